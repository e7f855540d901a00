/*
 * Builds a stretchable plate behind a number from two end pieces, the right one a mirrored copy of
 * the left, and a slice scaled to fill the gap between them. The skin table supplies the frames
 * and measures, creation hands them on to the setup, and the setup finishes with the first width
 * update. Later width changes only rescale the slice and move the pieces, using the alignment and
 * measures stored at setup.
 */
#include "module/ui/NumberBackground.h"

#include "engine/actions/ActionInterval.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// One look of the plate. With insetEnds the requested width includes both ends; without it the
// ends are added outside that width.
struct NumberSkin {
    const char* plateFrame;
    const char* endFrame;
    const char* sliceFrame;
    bool insetEnds;
    float endWidth;
    float sliceWidth;
};

constexpr NumberSkin kHudSkin{
    "empty_hud.png", "number_background_border.png", "number_background_slice.png", false, 17, 5};
constexpr NumberSkin kCapacitySkin{
    "empty_kiosk.png", "machine_capacity_background_border.png", "machine_capacity_background_slice.png", true, 14, 10};

// Indexed by the skin type, so the order of the rows is part of the contract: a new row goes at
// the end, and the array size changes with it.
constexpr std::array<NumberSkin, 14> kSkins = {{
    kHudSkin,
    kHudSkin,
    {"empty_world_map_hud.png", "number_background_border_world_map.png", "number_background_slice_world_map.png",
     false, 17, 5},
    {"empty_general_hud.png", "number_background_border_small.png", "number_background_slice_small.png", false, 14, 10},
    {"empty_general_hud.png", "number_background_border_small.png", "number_background_slice_small.png", true, 14, 10},
    {"empty_general_hud.png", "number_background_border_medium.png", "number_background_slice_medium.png", true, 14,
     10},
    kCapacitySkin,
    {"empty_general_hud.png", "special_order_reward_bg_end.png", "special_order_reward_bg_slice.png", false, 13, 10},
    {"empty_popup.png", "number_background_border_small_popup.png", "number_background_slice_small_popup.png", false,
     14, 10},
    {"empty_popup.png", "number_background_border_small_popup.png", "number_background_slice_small_popup.png", true, 14,
     10},
    kCapacitySkin,
    kCapacitySkin,
    {"empty_popup.png", "number_background_machine_border_small.png", "number_background_machine_slice_small.png", true,
     14, 10},
    {"empty_popup.png", "number_background_machine_border_medium.png", "number_background_machine_slice_medium.png",
     true, 14, 10},
}};

constexpr uint8_t kPieceOpacity = 102;

} // namespace

std::shared_ptr<NumberBackground> NumberBackground::createWithType(NumberBackgroundTypes skinType, int align,
                                                                   float width)
{
    // A negative or too large type falls back to the HUD skin instead of reading outside the
    // table.
    const NumberSkin& skin = skinType >= 0 && skinType < static_cast<int>(kSkins.size())
        ? kSkins[static_cast<std::size_t>(skinType)]
        : kHudSkin;
    return qv_engine_allocator<NumberBackground>::allocWith([&](NumberBackground& plate) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(skin.plateFrame);
        // The plate's own frame is required and creation fails without it, whereas a missing end
        // or slice is merely left out.
        if (!frame || !plate.initWithSpriteFrame(frame))
            return false;
        plate._init(skin.endFrame, skin.sliceFrame, skin.sliceWidth, skin.endWidth, skin.insetEnds, align, width);
        return true;
    });
}

std::shared_ptr<NumberBackground> NumberBackground::createWithType(NumberBackgroundTypes skin,
                                                                   engine::TextHAlignment align, float width)
{
    // The setup reads 1 as centred, 2 as right-aligned and anything else as left-aligned, so the
    // enum's values have to agree with that.
    return createWithType(skin, static_cast<int>(align), width);
}

void NumberBackground::_init(const std::string& endFrame, const std::string& sliceFrame, float sliceW, float endW,
                             bool inset, int align, float width)
{
    // The width update divides by this, so zero or less is replaced by 1.
    sliceWidth = sliceW > 0.0f ? sliceW : 1.0f;
    endWidth = endW;
    insetEnds = inset;
    alignment = align;
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    leftEnd = QVUtils::createSprite(endFrame, engine::Vec2(0, 0), 1.0f, engine::Vec2(1.0f, 0.5f));
    if (leftEnd) {
        addChild(leftEnd);
        leftEnd->setOpacity(kPieceOpacity);
    }
    rightEnd = QVUtils::createSprite(endFrame, engine::Vec2(0, 0), 1.0f, engine::Vec2(1.0f, 0.5f));
    if (rightEnd) {
        addChild(rightEnd);
        // Both ends are anchored at their right edge. Mirroring about that anchor makes this one
        // extend to the right of its position, away from the slice.
        rightEnd->setScaleX(-1.0f);
        rightEnd->setOpacity(kPieceOpacity);
    }
    // The slice is anchored on the side it is aligned to, so scaling makes it grow away from that
    // edge, or evenly both ways when centred.
    const float anchorX = alignment == 1 ? 0.5f : (alignment == 2 ? 1.0f : 0.0f);
    slice = QVUtils::createSprite(sliceFrame, engine::Vec2(0, 0), 1.0f, engine::Vec2(anchorX, 0.5f));
    if (slice) {
        slice->setOpacity(kPieceOpacity);
        addChild(slice);
    }
    updateWidth(width);
}

// Fits the pieces to a new width. For a centred, inset plate with ends of 14 and a slice of 10, a
// width of 101 is raised to 102, less 28 leaves 74: the slice is scaled by 7.4 and the ends sit at
// -37 and 37, covering 102 in all.
void NumberBackground::updateWidth(float x)
{
    float a = std::round(x);
    // An odd width would put the centred ends on half units, so it is made even.
    if (alignment == 1 && static_cast<int64_t>(a) % 2 != 0)
        a += 1.0f;
    if (insetEnds)
        a -= 2.0f * endWidth;
    // A width narrower than the two ends (or not a number) would mirror the slice over them.
    if (!(a > 0.0f))
        a = 0.0f;
    if (slice)
        slice->setScaleX(a / sliceWidth);
    const float e = endWidth;
    // The aligned outer edge stays at x = 0. With ends of 17 and an inner width of 100, left
    // alignment puts the joints at 17 and 117, and right alignment at -117 and -17.
    float left = e, right = e + a, middle = e;
    if (alignment == 1) {
        left = -a / 2.0f;
        right = a / 2.0f;
        middle = 0.0f;
    } else if (alignment == 2) {
        left = -a - e;
        right = -e;
        middle = -e;
    }
    if (leftEnd)
        leftEnd->setPosition(left, 0.0f);
    if (rightEnd)
        rightEnd->setPosition(right, 0.0f);
    if (slice)
        slice->setPosition(middle, 0.0f);
    // Holds the width of the slice after rounding and inset, not the width that was asked for.
    innerWidth = a;
}

// Expects 0 to 1, since the product must fit a byte; 0.4 gives 102, the opacity the pieces start
// with. The plate's own sprite is not changed.
void NumberBackground::updateOpacity(float opacity)
{
    const auto value = static_cast<uint8_t>(opacity * 255.0f);
    for (engine::Sprite* piece : {leftEnd.get(), rightEnd.get(), slice.get()})
        if (piece)
            piece->setOpacity(value);
}

void NumberBackground::updateOpacity(float opacity, float duration)
{
    const auto value = static_cast<uint8_t>(opacity * 255.0f);
    // Each piece gets a FadeTo of its own, because a running action belongs to a single node.
    for (engine::Sprite* piece : {leftEnd.get(), rightEnd.get(), slice.get()})
        if (piece)
            piece->runAction(engine::FadeTo::create(duration, value));
}
