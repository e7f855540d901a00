/*
 * Assembles a speech bubble from separate pictures and swaps the texts inside it. Creation runs
 * the init, which looks up the measurements for the bubble's type, adds the pieces around one
 * centre and finally makes the text holder there. Texts go only into that holder, so a change can
 * empty it without touching the pieces, but the init must have succeeded before a text is set.
 */
#include "module/guide/TutorialBubble.h"

#include "engine/render/Label.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"

namespace {

struct BubbleShape {
    engine::Vec2 centre;
    float halfWidth;
    const char* spike;
    engine::Vec2 spikeOffset;
    /// How far top, bottom and fill stretch across (the pieces are 60 points wide).
    float across;
};

// halfWidth and across belong together, in the proportion of 245 to 980 and 70 to 280, so change
// them as a pair. Left and right mirror each other around x = 0; the default case serves the left
// type and any value not listed.
BubbleShape shapeOf(BubbleTypes type)
{
    switch (type) {
    case BubbleTypeRight:
        return {{-166, 125}, 245, "tutorial_bubble_spike_right.png", {164, -104}, 980.0f / 60.0f};
    case BubbleTypeNarrow: return {{-126, 125}, 70, "tutorial_bubble_spike_left.png", {52, -104}, 280.0f / 60.0f};
    default: return {{166, 125}, 245, "tutorial_bubble_spike_left.png", {-164, -104}, 980.0f / 60.0f};
    }
}

} // namespace

std::shared_ptr<TutorialBubble> TutorialBubble::createWithType(BubbleTypes type)
{
    return qv_engine_allocator<TutorialBubble>::allocWith([type](TutorialBubble& bubble) { return bubble.initWithType(type); });
}

bool TutorialBubble::initWithType(BubbleTypes bubbleType)
{
    if (!initWithSpriteFrameName("empty_general_hud.png"))
        return false;
    type = bubbleType;
    setAnchorPoint(engine::Vec2(0, 0));
    const BubbleShape shape = shapeOf(bubbleType);
    centre = shape.centre;
    auto piece = [this](const char* frame, const engine::Vec2& position, const engine::Vec2& anchor) {
        auto sprite = QVUtils::createSprite(frame, position, 1.0f, anchor);
        if (sprite)
            addChild(sprite.get());
        return sprite;
    };
    // The anchor puts the piece outside the body: for a left bubble its inner side is at x = 166 -
    // 245 = -79, and the right edge piece starts at 166 + 245 = 411.
    piece("tutorial_bubble_left_edge.png", centre - engine::Vec2(shape.halfWidth, 0), engine::Vec2(1, 0.5f));
    piece("tutorial_bubble_right_edge.png", centre + engine::Vec2(shape.halfWidth, 0), engine::Vec2(0, 0.5f));
    if (const auto top = piece("tutorial_bubble_top_edge.png", centre + engine::Vec2(0, 95), engine::Vec2(0.5f, 0)))
        top->setScaleX(shape.across);
    if (const auto bottom = piece("tutorial_bubble_bottom_edge.png", centre - engine::Vec2(0, 95), engine::Vec2(0.5f, 1)))
        bottom->setScaleX(shape.across);
    if (const auto fill = piece("tutorial_bubble_fill.png", centre, engine::Vec2(0.5f, 0.5f))) {
        fill->setScaleX(shape.across);
        fill->setScaleY(380.0f / 60.0f);
    }
    piece(shape.spike, centre + shape.spikeOffset, engine::Vec2(0.5f, 1));
    textHolder = qv_adopt<engine::Node>(engine::Node::create());
    textHolder->setPosition(centre);
    addChild(textHolder.get());
    return true;
}

// Reads textScaleDivisor on each call, so set it beforehand and never to 0. A divisor of 2 takes
// the title from 0.75 to 0.375 and the body from 0.5 to 0.25, while the hint keeps 0.4.
void TutorialBubble::updateTitleText(const std::string& title, const std::string& body)
{
    textHolder->removeAllChildren();
    if (!title.empty()) {
        if (auto* label = engine::Label::createWithBMFont("double_font.fnt", title, engine::TextHAlignment::CENTER, 980)) {
            label->setScale(0.75f / textScaleDivisor);
            label->setColor(engine::Color3B(60, 160, 35));
            textHolder->addChild(label);
        }
    }
    // An empty body also means no tap hint, since both are added after this return.
    if (body.empty())
        return;
    std::shared_ptr<TextContainer> text;
    if (TextContainer::useOneLinerTextForLongText())
        text = TextContainer::create(body, 10, 0.5f / textScaleDivisor, false, 560.0f);
    else
        text = TextContainer::create(body, 10, 0.5f / textScaleDivisor, false, 490.0f, TextContainer::kAlignCenter,
                                     TextContainer::kAlignMiddle);
    if (text) {
        text->setPosition(engine::Vec2(0, 0));
        textHolder->addChild(text.get());
    }
    if (const auto hint = TextContainer::create("点击屏幕继续......", 4, 0.4f, false, 490.0f, TextContainer::kAlignCenter,
                                                TextContainer::kAlignMiddle)) {
        hint->setPosition(engine::Vec2(0, -82));
        textHolder->addChild(hint.get());
    }
}
