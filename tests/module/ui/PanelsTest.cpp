/*
 * Builds the panel widgets in code, drives them through their own calls and compares positions,
 * scales and labels with numbers worked out by hand. Layout is read straight after the call that
 * sets it, while an animation needs its node under scene and then frames() or seconds() to move
 * time on. Two pieces of state outlive a test: the screen scale factor source and the score in
 * GameDataNew. The tests that touch them set the value they need first, and put it back where they
 * leave it changed.
 */
#include "module/ui/MaskedContainer.h"
#include "module/ui/ProgressBarController.h"
#include "module/ui/RankProgressBar.h"
#include "module/ui/UIHintBubble.h"

#include "engine/render/Label.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Renderer.h"
#include "module/net/GameDataNew.h"
#include "module/platform/HardwareDetection.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/UiTags.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"
#include "UiFixture.h"

namespace {

using engine::Vec2;
using Kind = engine::DrawCommand::Kind;

// The empty subclass gives the suite its own name; scene, frames() and seconds() come in through
// UiFixture.h.
class PanelsTest : public UiTest { };

// Returns a shared_ptr, so a test keeps its own hold on the sprite and can read it after handing
// it to a widget.
std::shared_ptr<engine::Sprite> sprite(const char* frame)
{
    return qv_adopt(engine::Sprite::createWithSpriteFrameName(frame));
}

/// The bar of the progress-bar examples: caps 12.5 wide, a 10-point piece, 280 long.
struct Bar {
    // Member initialisers run before the constructor body, so the three sprites exist by the time
    // they go into info. They are the same objects the controller scales, which lets a test read
    // the layout from them.
    Bar()
    {
        auto info = ProgressBarInfo::create();
        info->capWidth = 12.5f;
        info->pieceWidth = 10;
        info->maxWidth = 280;
        info->leftCapSprite = left;
        info->rightCapSprite = right;
        info->middleSprite = middle;
        controller = ProgressBarController::createWithProgressBarInfo(info);
    }
    // Both caps use the same picture; the controller turns the right one round with a negative x
    // scale.
    std::shared_ptr<engine::Sprite> left = sprite("cap.png"), right = sprite("cap.png"), middle = sprite("piece.png");
    std::shared_ptr<ProgressBarController> controller;
};

} // namespace

TEST_F(PanelsTest, MaskedContainerBracketsItsChildrenWithScissorCommands)
{
    // Window pixels per point are the application's screen scale factor.
    HardwareDetection::setScreenScaleFactorSource([] { return 2.0f; });
    // A destructor does the reset because a failing ASSERT returns from the test early, and the
    // factor of 2 would otherwise stay on for later tests.
    struct ResetFactor {
        ~ResetFactor() { HardwareDetection::setScreenScaleFactorSource(nullptr); }
    } resetFactor;
    auto holder = qv_adopt(engine::Node::create());
    holder->setPosition(100, 50);
    scene->addChild(holder.get());
    auto mask = MaskedContainer::create();
    holder->addChild(mask.get());
    // The mask must already hang under holder, as the box is converted through its parents: 100 +
    // 10 = 110 across and 50 + 20 = 70 up.
    mask->updateScissorRectWithRect(engine::Rect(10, 20, 200, 100.7f));
    EXPECT_EQ(mask->currentMaskRectInPoints(), engine::Rect(110, 70, 200, 100.7f));
    auto inside = sprite("cell.png");
    inside->setGlobalZOrder(5); // a child drawn above everything else still stays inside the box
    mask->addChild(inside.get());
    frames(1);

    const auto& commands = engine::Director::instance().getRenderer()->commands();
    std::vector<Kind> kinds;
    for (const auto& command : commands)
        kinds.push_back(command.kind);
    // An ASSERT, since commands[0] is read next and must exist. The two scissor commands have to
    // enclose the child's quad, or the clipping would miss it or leak onto whatever is drawn
    // later.
    ASSERT_EQ(kinds, (std::vector<Kind>{Kind::ScissorOn, Kind::Quad, Kind::ScissorOff}));
    EXPECT_EQ(commands[0].rect, engine::Rect(220, 140, 400, 201)) << "window pixels at two per point, truncated";
    // Checks the order after sorting too: a global z of 5 must not carry the quad past the command
    // that ends the clipping.
    EXPECT_EQ(engine::paintOrder(commands), (std::vector<std::size_t>{0, 1, 2}));

    // Moving keeps the old window rectangle until it is recomputed; a half scale halves it.
    holder->setPosition(0, 0);
    EXPECT_EQ(mask->currentMaskRectInPoints().origin, Vec2(110, 70));
    holder->setScale(0.5f);
    // Reuses the box given before, (10, 20, 200, 100.7), with the parent's present place and
    // scale, so it halves to (5, 10, 100, 50.35). In window pixels the width is 100 * 2 = 200.
    mask->updateScissorRectWithPreviousRect();
    EXPECT_EQ(mask->currentMaskRectInPoints(), engine::Rect(5, 10, 100, 50.35f));
    EXPECT_EQ(mask->currentScissorRect().size.width, 200.0f);
}

TEST_F(PanelsTest, HintBubblePlacementInEachDirection)
{
    // For a bubble of 240 by 140 the offsets come from half its size: 70 up or down, 120 sideways.
    // The arrow sits slightly inside the edge, as in 120 - 5 = 115 and 70 - 5 = 65. Directions 4
    // and 5 put it near a corner with z -1, below siblings at 0. Direction 7 gives the same result
    // as 1.
    const struct {
        BubbleAnimateInDirection direction;
        Vec2 content;
        const char* arrow;
        float rotation;
        Vec2 arrowAt;
        int arrowZ;
    } cases[] = {
        {0, {0, -70}, "hint_bubble_arrow_up.png", 0, {0, 65}, 0},
        {1, {0, 70}, "hint_bubble_arrow_down.png", 0, {0, -67}, 0},
        {7, {0, 70}, "hint_bubble_arrow_down.png", 0, {0, -67}, 0},
        {2, {0, 70}, "hint_bubble_arrow_up.png", -90, {-115, 0}, 0},
        {3, {-120, 0}, "hint_bubble_arrow_up.png", 90, {115, 0}, 0},
        {4, {120, -37}, "hint_bubble_arrow_up.png", -90, {-115, 35}, -1},
        {5, {-120, -37}, "hint_bubble_arrow_up.png", 90, {115, 35}, -1},
    };
    for (const auto& c : cases) {
        auto bubble = UIHintBubble::createWithWithShortText("Hi", c.direction);
        ASSERT_TRUE(bubble) << c.direction;
        EXPECT_EQ(bubble->bubbleSize, engine::Size(240, 140));
        EXPECT_EQ(bubble->contentNode->getPosition(), c.content) << c.direction;
        ASSERT_TRUE(bubble->arrow);
        EXPECT_EQ(bubble->arrow->getDrawName(), c.arrow) << c.direction;
        EXPECT_EQ(bubble->arrow->getRotation(), c.rotation) << c.direction;
        EXPECT_EQ(bubble->arrow->getPosition(), c.arrowAt) << c.direction;
        EXPECT_EQ(bubble->arrow->getLocalZOrder(), c.arrowZ) << c.direction;
        EXPECT_EQ(bubble->scaleNode->getScale(), 0.0f) << "hidden until it pops in";
    }
    auto wide = UIHintBubble::createWithWithLongText("Hi", 1);
    EXPECT_EQ(wide->bubbleSize, engine::Size(300, 200));
}

TEST_F(PanelsTest, HintBubbleGrowsToFitItsTextWithTheShineCapped)
{
    // Twenty lines of text: far taller than the bubble's 140 points.
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "line\n";
    auto bubble = UIHintBubble::createWithWithShortText(text, 1);
    // Measures the same text in a separate container, so the expected height does not depend on
    // the bubble's own arithmetic.
    const float textHeight = [&] {
        auto probe = TextContainer::create(text, 0, 0.3f, false, 188);
        return probe->contentHeight();
    }();
    // Guards the test itself: if the text fitted into 140 points, the next check would say nothing
    // about growing.
    ASSERT_GT(textHeight + 40, 140.0f);
    EXPECT_EQ(bubble->bubbleSize.height, std::round(textHeight + 40));
    // The shine is found by its place among the children, so adding or reordering children of
    // contentNode changes what index 2 means; the cast then gives null and the test stops.
    auto* shine = dynamic_cast<ScalableBgSprite*>(bubble->contentNode->getChildren()[2]);
    ASSERT_NE(shine, nullptr);
    // Adding 24 to the piece's y gives half the shine's height, so 45 stands for 90 however tall
    // the bubble gets.
    EXPECT_EQ(shine->getPositionFrom(2).y + 24, 45.0f) << "90 points high at most";
    EXPECT_EQ(bubble->contentNode->getPositionY(), bubble->bubbleSize.height / 2);
}

TEST_F(PanelsTest, HintBubblePopsInAndShrinksAwayFromWhereItIs)
{
    auto holder = qv_adopt(engine::Node::create());
    scene->addChild(holder.get());
    auto bubble = UIHintBubble::createWithWithShortText("Hi", 4);
    holder->addChild(bubble.get());
    bubble->animateIn();
    frames(6);
    // Stops the pop-in part of the way, so that animateOut has to start from a scale that is
    // neither 0 nor final.
    const float midway = bubble->scaleNode->getScale();
    EXPECT_GT(midway, 0.3f);
    bubble->animateOut();
    frames(1);
    // One frame later the scale must not have jumped up; the 0.05 leaves room for a single frame's
    // movement.
    EXPECT_LT(bubble->scaleNode->getScale(), midway + 0.05f);
    seconds(0.2);
    EXPECT_EQ(bubble->getParent(), nullptr) << "removed once shrunk";
}

TEST_F(PanelsTest, ProgressBarLaysItsThreePiecesOutForAWidth)
{
    // The filled width is 280 * ratio. At 0.5 that is 140, less the left cap 127.5, over a
    // 10-point piece 12.75. At 1 both caps come off: 255 / 10 = 25.5, and the right cap appears,
    // mirrored. At 0.02 the 5.6 points become 6, which is less than a cap, so the cap itself
    // shrinks to 6 / 12.5 = 0.48 with a height of 0.8 + 0.2 * 0.48 = 0.896. Ratios outside 0 to 1
    // act like the nearer end.
    const struct {
        float ratio;
        float leftX, leftY, middle, right;
    } cases[] = {
        {0.5f, 1, 1, 12.75f, 0}, {0.0f, 0, 0.8f, 0, 0},   {0.02f, 0.48f, 0.896f, 0, 0},
        {1.0f, 1, 1, 25.5f, -1}, {1.7f, 1, 1, 25.5f, -1}, {-0.3f, 0, 0.8f, 0, 0},
    };
    for (const auto& c : cases) {
        Bar bar;
        bar.controller->updateBarWidthWithRatio(c.ratio);
        EXPECT_FLOAT_EQ(bar.left->getScaleX(), c.leftX) << c.ratio;
        EXPECT_FLOAT_EQ(bar.left->getScaleY(), c.leftY) << c.ratio;
        EXPECT_FLOAT_EQ(bar.middle->getScaleX(), c.middle) << c.ratio;
        EXPECT_FLOAT_EQ(bar.right->getScaleX(), c.right) << c.ratio;
        // The bar is centred on its node: it starts at -280 / 2, and the middle follows one cap
        // further on, at -140 + 12.5.
        EXPECT_EQ(bar.left->getPositionX(), -140.0f);
        EXPECT_EQ(bar.middle->getPositionX(), -127.5f);
        EXPECT_FLOAT_EQ(bar.controller->currentRatio, std::clamp(c.ratio, 0.0f, 1.0f));
    }
    Bar odd;
    // An odd width goes up to the next even one, so half of it is a whole number: 282 / 2 = 141.
    odd.controller->updateBarMaxWidth(281);
    EXPECT_EQ(odd.controller->maxWidth, 282.0f);
}

TEST_F(PanelsTest, ProgressBarTweensFromTheRatioDrawnLast)
{
    Bar bar;
    // The controller has to be in the scene, or its tween would not advance with the frames.
    scene->addChild(bar.controller.get());
    bar.controller->updateBarWidthInstantlyWithRatio(0.2f);
    bar.controller->tweenBarToWidthWithRatio(1.0f, 0.5f);
    ASSERT_NE(bar.controller->getActionByTag(uitags::kProgressBarTween), nullptr);
    seconds(0.25);
    // Half way from 0.2 to 1.0 is 0.2 + 0.8 * 0.5 = 0.6.
    const float halfway = bar.controller->currentRatio;
    EXPECT_NEAR(halfway, 0.6f, 0.05f) << "sine in-out is half way at half time";
    // A new tween starts where the bar is, so it never jumps.
    bar.controller->tweenBarToWidthWithRatio(0.0f, 0.5f, 0.1f);
    frames(1);
    EXPECT_NEAR(bar.controller->currentRatio, halfway, 0.001f);
    // Longer than the 0.1 wait plus the 0.5 tween, so the bar must have come to rest.
    seconds(0.7);
    EXPECT_EQ(bar.controller->currentRatio, 0.0f);
    EXPECT_FALSE(bar.controller->tweening);
    EXPECT_EQ(bar.left->getScaleX(), 0.0f);

    bar.controller->tweenBarToWidthWithRatio(1.0f, 1.0f);
    frames(3);
    // An instant update has to cancel the running tween; otherwise the following frames would
    // overwrite the 0.5 just set.
    bar.controller->updateBarWidthInstantlyWithRatio(0.5f);
    EXPECT_EQ(bar.controller->getActionByTag(uitags::kProgressBarTween), nullptr);
    frames(3);
    EXPECT_FLOAT_EQ(bar.middle->getScaleX(), 12.75f);
}

TEST_F(PanelsTest, RankBarShowsTheStepAndAnimatesLaterChanges)
{
    // The score is shared by the whole process, so the test sets its own starting point.
    GameDataNew::sharedData()->updateCurrentScore(0);
    auto bar = RankProgressBar::create();
    ASSERT_TRUE(bar);
    scene->addChild(bar.get());
    EXPECT_EQ(bar->badgeNode->getPosition(), Vec2(-135, 0));
    EXPECT_EQ(bar->titleText->getPosition(), Vec2(0, 43));

    // "One more" before any record is held reads a fresh record instead.
    bar->updateStatus(true);
    ASSERT_TRUE(bar->rankRecord);
    // No points and the one more: 1 of the first rank's 5.
    EXPECT_EQ(bar->currentAmount, 1);
    EXPECT_EQ(bar->numberLabel->getString(), "1/5");
    EXPECT_FALSE(bar->fillController->tweening) << "the first refresh jumps";

    // The score is still 0, so reaching 2 shows that the call adds one to the record already held
    // and does not read the score again.
    bar->updateStatus(true);
    EXPECT_TRUE(bar->fillController->tweening) << "later ones tween";
    EXPECT_EQ(bar->totalAmount, 2);
    EXPECT_EQ(bar->currentAmount, 2);
    EXPECT_EQ(bar->numberLabel->getString(), "2/5");
    frames(3);
    EXPECT_GT(bar->perfectHuntIcon->getScale(), 0.8f) << "and bounce the icon";
    seconds(0.5);
    EXPECT_FLOAT_EQ(bar->perfectHuntIcon->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(bar->fillController->currentRatio, 0.4f);

    // With true as the last argument the ratio is there at once, with no frames in between: 3 / 10
    // = 0.3.
    bar->updateCurrentAmount(3, 10, true);
    EXPECT_EQ(bar->numberLabel->getString(), "3/10");
    EXPECT_FLOAT_EQ(bar->fillController->currentRatio, 0.3f);
    bar->updateCurrentAmount(0, 0, true);
    EXPECT_FLOAT_EQ(bar->fillController->currentRatio, 1.0f) << "a step of 0 counts as full";
}

TEST_F(PanelsTest, RankBarAtTheRankBoundaries)
{
    // The first rank spans 5 points and the second 10; the 21 ranks together 16780.
    const struct {
        int score;
        std::string label;
        float ratio;
    } cases[] = {
        {4, "4/5", 0.8f},
        {5, "0/10", 0.0f},
        {16779, "4999/5000", 0.9998f},
        {16780, "16780", 1.0f}, // the last rank full: the total, and a full bar
        {16785, "16785", 1.0f},
    };
    for (const auto& c : cases) {
        GameDataNew::sharedData()->updateCurrentScore(c.score);
        auto bar = RankProgressBar::create();
        scene->addChild(bar.get());
        bar->updateStatus(false);
        EXPECT_EQ(bar->numberLabel->getString(), c.label) << c.score;
        EXPECT_FLOAT_EQ(bar->fillController->currentRatio, c.ratio) << c.score;
    }
    // Puts the shared score back for the tests that run later.
    GameDataNew::sharedData()->updateCurrentScore(0);

    auto button = RankProgressButton::create();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->button->lookType, 136);
    // The badge hangs under the button's iconNode, so it moves and scales along with the button's
    // own icon.
    EXPECT_EQ(button->badgeHolder->getParent(), button->button->iconNode.get());
    EXPECT_EQ(button->badgeHolder->getChildrenCount(), 2u);
}
