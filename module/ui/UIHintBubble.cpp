/*
 * Builds a text bubble from a dark body, a border, a shine and an arrow, then scales it in and
 * out. The two text initialisers store the kind, text and starting size before they call `init`,
 * which reads them to wrap the text, grow the height and lay out the pieces. The pieces hang on
 * `contentNode`, shifted away from the bubble's origin, while `scaleNode` above it carries the
 * scale. A new bubble stays at scale 0 until `animateIn` runs, and `animateOut` ends by removing
 * it from its parent.
 */
#include "module/ui/UIHintBubble.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr const char* kEmptyFrame = "empty_general_hud.png";
constexpr float kFrameMargin = 12.0f;
constexpr float kTallestShine = 90.0f;

/// Where the content sits and where its arrow points, for a bubble of fitted width m and height h.
struct BubbleLayout {
    engine::Vec2 contentOffset;
    const char* arrowFrame;
    engine::Vec2 arrowAnchor;
    float arrowRotation;
    engine::Vec2 arrowPosition;
    int arrowZOrder;
};

// Both sizes come without the frame margin, unlike the `m` and `n` in `init`. The content offset
// and the arrow position nearly cancel out, which keeps the arrow beside the point. For direction
// 0 and a 240 x 140 bubble, the content sits at (0, -70) and the arrow at (0, 65) within it, so
// the arrow's anchor ends up 5 below the point.
BubbleLayout layoutFor(BubbleAnimateInDirection direction, float m, float h)
{
    constexpr const char* up = "hint_bubble_arrow_up.png";
    switch (direction) {
    case 0: return {{0, -h / 2}, up, {0.5f, 0}, 0, {0, h / 2 - 5}, 0};
    case 2: return {{0, h / 2}, up, {0.5f, 0}, -90, {-m / 2 + 5, 0}, 0};
    case 3: return {{-m / 2, 0}, up, {0.5f, 0}, 90, {m / 2 - 5, 0}, 0};
    case 4: return {{m / 2, -h / 2 + 33}, up, {0.5f, 0}, -90, {-m / 2 + 5, h / 2 - 35}, -1};
    case 5: return {{-m / 2, -h / 2 + 33}, up, {0.5f, 0}, 90, {m / 2 - 5, h / 2 - 35}, -1};
    default: return {{0, h / 2}, "hint_bubble_arrow_down.png", {0.5f, 1}, 0, {0, -h / 2 + 3}, 0};
    }
}

std::shared_ptr<engine::Sprite> emptySprite()
{
    std::shared_ptr<engine::Sprite> sprite =
        QVUtils::createSprite(kEmptyFrame, engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    // A plain sprite stands in when the empty frame yields none, so `init` gives up only if that
    // fails too.
    return sprite ? sprite : QVUtils::createSprite();
}

std::shared_ptr<ScalableBgSprite> bubblePiece(const char* prefix)
{
    return ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, prefix, 100, 100, 24, "", 0);
}

} // namespace

std::shared_ptr<UIHintBubble> UIHintBubble::createWithWithShortText(const std::string& text,
                                                                    BubbleAnimateInDirection direction)
{
    return qv_engine_allocator<UIHintBubble>::allocWith(
        [&](UIHintBubble& bubble) { return bubble.initWithWithShortText(text, direction); });
}

std::shared_ptr<UIHintBubble> UIHintBubble::createWithWithLongText(const std::string& text,
                                                                   BubbleAnimateInDirection direction)
{
    return qv_engine_allocator<UIHintBubble>::allocWith(
        [&](UIHintBubble& bubble) { return bubble.initWithWithLongText(text, direction); });
}

bool UIHintBubble::initWithWithShortText(const std::string& text, BubbleAnimateInDirection dir)
{
    bubbleKind = 1;
    direction = dir;
    hintText = text;
    bubbleSize = engine::Size(240, 140);
    return init();
}

bool UIHintBubble::initWithWithLongText(const std::string& text, BubbleAnimateInDirection dir)
{
    bubbleKind = 2;
    direction = dir;
    hintText = text;
    bubbleSize = engine::Size(300, 200);
    return init();
}

bool UIHintBubble::init()
{
    if (!engine::Sprite::init())
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    scaleNode = emptySprite();
    contentNode = emptySprite();
    if (!scaleNode || !contentNode)
        return false;
    addChild(scaleNode);
    scaleNode->addChild(contentNode.get());

    std::shared_ptr<TextContainer> text;
    if (bubbleKind == 1 || bubbleKind == 2) {
        text = TextContainer::create(hintText, 0, 0.3f, false, bubbleSize.width - 52.0f);
        const float textHeight = text ? text->contentHeight() : 0.0f;
        // The height must be settled here, because the frame, shine and layout below all derive
        // from it. A short bubble starts at 140 and grows once its text is taller than 100: a text
        // height of 120.3 gives 160. Without text the starting height stays.
        if (bubbleSize.height < textHeight + 40.0f)
            bubbleSize.height = std::round(textHeight + 40.0f);
    }

    const float m = bubbleSize.width + kFrameMargin, n = bubbleSize.height + kFrameMargin;
    std::shared_ptr<ScalableBgSprite> body = bubblePiece("generic_button_bg");
    std::shared_ptr<ScalableBgSprite> border = bubblePiece("generic_button_s_border");
    std::shared_ptr<ScalableBgSprite> shine = bubblePiece("generic_button_shine");
    if (body) {
        body->tintToColor(engine::Color3B(0, 0, 0));
        body->updateOpacity(0.7f);
        body->updateDimensionsWithWidth(m, n);
        contentNode->addChild(body.get());
    }
    if (border) {
        border->updateDimensionsWithWidth(m, n);
        contentNode->addChild(border.get());
    }
    if (shine) {
        shine->updateOpacity(0.25f);
        // The shine's height is made even so that half of it is a whole number, and the floored
        // half height then gives a whole y. A height of 140 makes n = 152, so 84.8 is rounded up
        // to 85, raised to 86, and y becomes 76 - 43 = 33. The cap of 90 is itself even.
        float s = std::ceil(0.4f * n + 24.0f);
        if (static_cast<int64_t>(s) % 2 != 0)
            s += 1.0f;
        s = std::min(s, kTallestShine);
        shine->updateDimensionsWithWidth(m, s);
        shine->setPosition(0.0f, std::floor(n / 2.0f) - s / 2.0f);
        contentNode->addChild(shine.get());
    }

    const BubbleLayout layout = layoutFor(direction, bubbleSize.width, bubbleSize.height);
    contentNode->setPosition(layout.contentOffset);
    if (text)
        contentNode->addChild(text.get());
    arrow = QVUtils::createSprite(layout.arrowFrame, layout.arrowPosition, 1.0f, layout.arrowAnchor);
    if (arrow) {
        arrow->setRotation(layout.arrowRotation);
        contentNode->addChild(arrow.get(), layout.arrowZOrder);
    }
    scaleNode->setScale(0.0f);
    return true;
}

void UIHintBubble::animateIn()
{
    scaleNode->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.0f)));
}

void UIHintBubble::animateOut()
{
    // A pop-in that is still running would keep writing the same scale, so it is stopped first.
    // Removal is the last step of the sequence and therefore waits for the shrink to finish.
    scaleNode->stopAllActions();
    scaleNode->runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(0.15f, 0.0f)),
                                                  engine::CallFunc::create([this] { removeFromParent(); })));
}
