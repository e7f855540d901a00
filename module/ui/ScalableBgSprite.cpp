/*
 * Builds a nine-slice background from child sprites and keeps them laid out, coloured and faded
 * together. Creation runs _init(), which loads the frames and ends in a layout; the layout stores
 * the resting position of each loaded piece, and the bar mode starts from those positions and from
 * the stored width. A timed fade passes through shared state: the action writes the tween value,
 * and the per-frame update copies it to the sprites until the end callback clears the flag. Slots
 * may be empty, so sprites are checked before use.
 */
#include "module/ui/ScalableBgSprite.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/ui/UiTags.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Ties the tween action to updateTweenAction(), which ignores values arriving under another key.
const char* const kOpacityTweenKey = "_opacityTweenValue";

/// Anchor of each piece: every anchor lies on the rectangle inset by the corner size.
constexpr engine::Vec2 kPieceAnchors[ScalableBgSprite::kPieceCount] = {
    {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f},
    {0.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f},
};

float rnd(float value) { return std::round(value); }

/// Rounded to a whole number, then made even.
float evenRounded(float value)
{
    // 101 becomes 102 and 100.4 becomes 100. Half of an even size is whole, so edges at plus and
    // minus half of it fall on whole coordinates.
    float whole = rnd(value);
    if (static_cast<int64_t>(whole) % 2 != 0)
        whole += 1.0f;
    return whole;
}

// The clamp comes first because converting a float outside the byte's range is undefined. The cast
// drops the fraction: 0.5 gives 127.5, stored as 127.
uint8_t opacityByte(float opacity) { return static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f); }

} // namespace

std::shared_ptr<ScalableBgSprite>
ScalableBgSprite::createWithEmptySpriteName(const std::string&, const std::string& piecePrefix, float width,
                                            float height, float cornerSize, const std::string& gradientFrameName,
                                            float gradientInset)
{
    return qv_engine_allocator<ScalableBgSprite>::allocWith([&](ScalableBgSprite& background) {
        return background.init() &&
            background._init(piecePrefix, width, height, cornerSize, gradientFrameName, gradientInset);
    });
}

std::shared_ptr<ScalableBgSprite> ScalableBgSprite::createWithEmptySpriteName(const std::string& emptySpriteName,
                                                                              const std::string& piecePrefix,
                                                                              float width, float height,
                                                                              float cornerSize, float gradientInset)
{
    return createWithEmptySpriteName(emptySpriteName, piecePrefix, width, height, cornerSize, "", gradientInset);
}

bool ScalableBgSprite::_init(const std::string& piecePrefix, float w, float h, float corner,
                             const std::string& gradientFrameName, float inset)
{
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    scheduleUpdate();
    // Every scale divides by the corner size.
    cornerSize = corner > 0.0f ? corner : 1.0f;
    gradientInset = inset;
    width = w;
    height = h;
    // The name alone decides this, so pieces 4 to 9 stay empty even when the gradient frame is not
    // found.
    hasGradient = !gradientFrameName.empty();
    gradientWidth = 1.0f;

    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    for (int number = 1; number <= kPieceCount; ++number) {
        if (hasGradient && number >= 4)
            break;
        engine::SpriteFrame* frame = cache.getSpriteFrameByName(piecePrefix + "_" + std::to_string(number) + ".png");
        // A missing frame leaves its slot null and the loop goes on, so the background can exist
        // with fewer pieces.
        if (!frame)
            continue;
        std::shared_ptr<engine::Sprite> sprite = qv_adopt(engine::Sprite::createWithSpriteFrame(frame));
        if (!sprite)
            continue;
        sprite->setAnchorPoint(kPieceAnchors[number - 1]);
        pieces[static_cast<std::size_t>(number - 1)] = sprite;
        addChild(sprite);
    }
    if (hasGradient) {
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(gradientFrameName)) {
            gradientSprite = qv_adopt(engine::Sprite::createWithSpriteFrame(frame));
            if (gradientSprite) {
                addChild(gradientSprite);
                // Hung by its top-left corner, so the layout can place it right under the top row
                // and stretch it rightwards and down.
                gradientSprite->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
                gradientWidth = gradientSprite->getContentSize().width;
                gradientHeight = gradientSprite->getContentSize().height;
                // Both sizes are divisors when the gradient is scaled, so a size of 0 is replaced
                // by 1.
                if (gradientWidth <= 0.0f)
                    gradientWidth = 1.0f;
                if (gradientHeight <= 0.0f)
                    gradientHeight = 1.0f;
            }
        }
    }
    // Has to come last: it needs the sprites, the corner size and the gradient size, and it fills
    // piecePositions.
    updateDimensionsWithWidth(width, height);
    return true;
}

engine::Sprite* ScalableBgSprite::piece(int number) const
{
    if (number < 1 || number > kPieceCount)
        return nullptr;
    return pieces[static_cast<std::size_t>(number - 1)].get();
}

// For 101 x 60 with corner 10, W is 102 and H is 60: the columns sit at -41, 0 and 41, the rows at
// 20, 0 and -20. The anchors make corner pieces grow outwards from these points, so the whole
// spans -51 to 51.
void ScalableBgSprite::updateDimensionsWithWidth(float w, float h)
{
    const float W = evenRounded(w);
    const float H = evenRounded(h);
    const float c = cornerSize;
    if (gradientSprite) {
        gradientPosition = engine::Vec2(-W / 2.0f + gradientInset, H / 2.0f - c);
        gradientSprite->setPosition(gradientPosition);
        gradientSprite->setScaleX((W - 2.0f * gradientInset) / gradientWidth);
        gradientSprite->setScaleY((H - 2.0f * c) / gradientHeight);
    }
    const float left = rnd(-W / 2.0f + c), right = rnd(W / 2.0f - c);
    const float top = rnd(H / 2.0f - c), bottom = rnd(-H / 2.0f + c);
    // Scales count in corner sizes, which assumes that the stretched frames measure one corner
    // size along the stretched axis: 82 units at corner 10 give 8.2.
    const float stretchX = (W - 2.0f * c) / c, stretchY = (H - 2.0f * c) / c;
    const engine::Vec2 positions[kPieceCount] = {
        {left, top},   {0.0f, top},    {right, top},   {left, 0.0f},    {0.0f, 0.0f},
        {right, 0.0f}, {left, bottom}, {0.0f, bottom}, {right, bottom},
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        engine::Sprite* sprite = pieces[i].get();
        if (!sprite)
            continue;
        sprite->setPosition(positions[i]);
        const int column = static_cast<int>(i % 3), row = static_cast<int>(i / 3);
        sprite->setScale(column == 1 ? stretchX : 1.0f, row == 1 ? stretchY : 1.0f);
        // Kept as the base for the bar mode; setPositionFor() moves a sprite without changing this
        // record.
        piecePositions[i] = positions[i];
    }
}

void ScalableBgSprite::applyOpacity(float opacity)
{
    const uint8_t value = opacityByte(opacity);
    for (const std::shared_ptr<engine::Sprite>& sprite : pieces)
        if (sprite)
            sprite->setOpacity(value);
    if (gradientSprite)
        gradientSprite->setOpacity(value);
}

// Lasts only while no tween is active, because update() writes the tween value again each frame.
void ScalableBgSprite::updateOpacity(float opacity) { applyOpacity(opacity); }

void ScalableBgSprite::updateOpacity(float target, float duration, float delay)
{
    opacityTweening = true;
    // Starting from the opacity now shown avoids a jump when a running fade is replaced. With
    // piece 1 empty, the last tween value serves instead.
    opacityTweenValue = pieces[0] ? pieces[0]->getOpacity() / 255.0f : opacityTweenValue;
    // A stopped sequence does not reach its closing callback, so the old fade cannot clear the
    // flag set above for the new one.
    stopActionByTag(uitags::kBackgroundOpacityTween);
    engine::Action* tween =
        engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::ActionTween::create(duration, kOpacityTweenKey, opacityTweenValue, target),
                                 engine::CallFunc::create([this] { opacityTweenEnded(); }));
    tween->setTag(uitags::kBackgroundOpacityTween);
    runAction(tween);
}

void ScalableBgSprite::opacityTweenEnded()
{
    // Applied here because update() stops copying the value once the flag is cleared.
    applyOpacity(opacityTweenValue);
    opacityTweening = false;
}

void ScalableBgSprite::tintToColor(const engine::Color3B& color)
{
    for (const std::shared_ptr<engine::Sprite>& sprite : pieces)
        if (sprite)
            sprite->setColor(color);
    if (gradientSprite)
        gradientSprite->setColor(color);
}

// The fill runs through three zones: left column up to one corner size, then the middle, then the
// right column. With width 200 and corner 20, ratio 0.5 fills 100: the middle scale is (100 - 20)
// / 20 = 4 and the right is 0. Ratio 0.95 fills 190: the middle is full at 8 and the right is 1 -
// 10 / 20 = 0.5.
void ScalableBgSprite::updateWidthAsProgressBarWithRatio(float ratio)
{
    const float W = width, c = cornerSize, i = gradientInset;
    float F = evenRounded(W * ratio);
    F = std::clamp(F, 0.0f, W);
    float G = evenRounded((W - 2.0f * i) * ratio);
    // Rounding up to even can pass the full width, hence the clamps. std::clamp needs ordered
    // bounds, so the stored width must be at least twice the inset.
    G = std::clamp(G, 0.0f, W - 2.0f * i);

    const float middle = F < c ? 0.0f : (F >= W - c ? (W - 2.0f * c) / c : (F - c) / c);
    const float right = F < W - c ? 0.0f : 1.0f - (W - F) / c;
    float leftX = 0.0f, leftY = 0.7f, gradientScale = 0.0f;
    if (F > 0.0f) {
        gradientScale = G / gradientWidth;
        if (F > c) {
            leftX = 1.0f;
            leftY = 1.0f;
        } else {
            // A fill shorter than the corner squeezes the left column and flattens its two
            // corners: a fill of 10 at corner 20 gives 0.5 across and 0.85 in height.
            leftX = F / c;
            leftY = 0.7f + 0.3f * leftX;
        }
    }
    auto scaleX = [this](int number, float value) { setScaleXFor(number - 1, value); };
    for (int number : {1, 7}) {
        scaleX(number, leftX);
        setScaleYFor(number - 1, leftY);
    }
    scaleX(4, leftX);
    for (int number : {2, 5, 8})
        scaleX(number, middle);
    for (int number : {3, 6, 9})
        scaleX(number, right);

    // The left pieces are anchored at their right edge, so a squeeze would pull in their outer
    // edge; this shift makes up for it, less the inset. With corner 20, inset 5 and scale 0.5 the
    // column moves 7.5 to the left.
    const float leftColumnX = piecePositions[0].x - (1.0f - leftX) * (c - i);
    for (int number : {1, 4, 7})
        if (engine::Sprite* sprite = piece(number))
            sprite->setPositionX(leftColumnX);
    for (int number : {2, 5, 8}) {
        if (engine::Sprite* sprite = piece(number)) {
            // Anchored at the left edge, the middle column grows rightwards from the left corner
            // instead of from its centre.
            sprite->setAnchorPoint(engine::Vec2(0.0f, sprite->getAnchorPoint().y));
            sprite->setPositionX(-W / 2.0f + c);
        }
    }
    if (gradientSprite) {
        gradientSprite->setPositionX(-W / 2.0f + i);
        gradientSprite->setAnchorPoint(engine::Vec2(0.0f, gradientSprite->getAnchorPoint().y));
        gradientSprite->setScaleX(gradientScale);
    }
}

void ScalableBgSprite::setPositionFor(int index, const engine::Vec2& position)
{
    // Index 0 is piece 1. piece() answers null for an index out of range, so such a call does
    // nothing.
    if (engine::Sprite* sprite = piece(index + 1))
        sprite->setPosition(position);
}

void ScalableBgSprite::setScaleXFor(int index, float scaleX)
{
    if (engine::Sprite* sprite = piece(index + 1))
        sprite->setScaleX(scaleX);
}

void ScalableBgSprite::setScaleYFor(int index, float scaleY)
{
    if (engine::Sprite* sprite = piece(index + 1))
        sprite->setScaleY(scaleY);
}

void ScalableBgSprite::setAnchorPointFor(int index, const engine::Vec2& anchor)
{
    if (engine::Sprite* sprite = piece(index + 1))
        sprite->setAnchorPoint(anchor);
}

engine::Vec2 ScalableBgSprite::getPositionFrom(int index) const
{
    const engine::Sprite* sprite = piece(index + 1);
    return sprite ? sprite->getPosition() : engine::Vec2(0.0f, 0.0f);
}

engine::Vec2 ScalableBgSprite::getAnchorFrom(int index) const
{
    const engine::Sprite* sprite = piece(index + 1);
    return sprite ? sprite->getAnchorPoint() : engine::Vec2(0.0f, 0.0f);
}

void ScalableBgSprite::update(float dt)
{
    engine::Sprite::update(dt);
    if (opacityTweening)
        applyOpacity(opacityTweenValue);
}

void ScalableBgSprite::updateTweenAction(float value, const std::string& key)
{
    if (key == kOpacityTweenKey)
        opacityTweenValue = value;
}
