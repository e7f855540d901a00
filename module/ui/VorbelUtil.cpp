/*
 * Turns colours into tints, shrinks labels until they fit, swaps sprite frames and carries angles
 * between a node's space and the world. Both rotation methods share one template and differ only
 * in the point conversion they hand to it. Nothing is kept between calls.
 */
#include "module/ui/VorbelUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "module/util/TextManager.h"

namespace {

constexpr float kMinimumScale = 0.05f;
constexpr float kScaleStep = 0.02f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

uint8_t tintChannel(uint8_t base, uint8_t wanted)
{
    if (base == 0)
        return 255;
    // Capped before the cast, so a wanted channel brighter than the base gives 255 instead of
    // wrapping. Base 200 and wanted 100 give 127.5, cut to 127.
    return static_cast<uint8_t>(std::min(255, static_cast<int>(static_cast<float>(wanted) / base * 255)));
}

/// The angle of the unit direction of `angle` after both points pass through `convert`.
template <typename Convert>
float convertRotation(float angle, Convert convert)
{
    const float radians = angle * kDegreesToRadians;
    // The origin is converted too, so subtracting it cancels the node's position and leaves only
    // the direction.
    const engine::Vec2 origin = convert(engine::Vec2(0, 0));
    // Clockwise degrees need the negated sine: 90 gives the tip (0, -1), and the negated atan2
    // below turns that back into 90.
    const engine::Vec2 tip = convert(engine::Vec2(std::cos(radians), std::sin(-radians)));
    return -std::atan2(tip.y - origin.y, tip.x - origin.x) * kRadiansToDegrees;
}

} // namespace

engine::Color3B VorbelUtil::colorForTintingColor(const engine::Color3B& base, const engine::Color3B& wanted)
{
    return {tintChannel(base.r, wanted.r), tintChannel(base.g, wanted.g), tintChannel(base.b, wanted.b)};
}

float VorbelUtil::scaleLabel(engine::Label* label, float maxWidth, float startScale)
{
    return TextManager::scaleBmLabel(label, maxWidth, startScale);
}

float VorbelUtil::scaleLabels(engine::Label* labelA, engine::Label* labelB, float maxWidth, float startScale)
{
    if (!labelA || !labelB)
        return startScale;
    float scale = std::max(startScale, kMinimumScale);
    const float width = std::max(maxWidth, 1.0f);
    labelA->setScale(scale);
    labelB->setScale(scale);
    // The content widths do not include the scale, hence the product. Widths of 60 and 60 against
    // 100 start at 1.0 and stop at 0.82, where the sum is 98.4.
    while ((labelA->getContentSize().width + labelB->getContentSize().width) * scale > width) {
        scale -= kScaleStep;
        labelA->setScale(scale);
        labelB->setScale(scale);
    }
    return scale;
}

void VorbelUtil::changeFrameForSprite(engine::Sprite* sprite, const std::string& frameName)
{
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(frameName))
        sprite->setSpriteFrame(frame);
}

float VorbelUtil::convertRotationToWorldSpace(float angle, const engine::Node* node)
{
    return convertRotation(angle, [node](const engine::Vec2& point) { return node->convertToWorldSpace(point); });
}

float VorbelUtil::convertRotationToNodeSpace(float angle, const engine::Node* node)
{
    return convertRotation(angle, [node](const engine::Vec2& point) { return node->convertToNodeSpace(point); });
}
