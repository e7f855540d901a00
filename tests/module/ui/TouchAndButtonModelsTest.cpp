/*
 * Checks the two models behind touch handling: the samples a finger leaves as it moves, and the
 * press, release and highlight state of a button together with the scaling of its node. Both
 * groups run on the base fixture, whose frames() advances clock and director together, so short
 * animations are tested by stepping a few frames at 60 per second. Finger moves go through moveTo,
 * which keeps the order of save and write that the history relies on.
 */
#include "module/ui/ButtonData.h"
#include "module/ui/TouchPointInfo.h"

#include "engine/actions/Action.h"
#include "module/ui/UiTags.h"
#include "module/util/DataNode.h"
#include "module/util/QVAllocator.h"
#include "UiFixture.h"

namespace {

using engine::Vec2;

class TouchPointInfoTest : public UiTest { };
class ButtonDataTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        node = qv_adopt(engine::Node::create());
        // Must come before updateButtonWithSize, which takes the resting scale from the node; the
        // defaults test reads it back as normalScale 2.
        node->setScale(2.0f);
        scene->addChild(node.get());
        button = ButtonData::create();
        button->updateButtonWithSize(engine::Rect(-40, -20, 80, 40), node, node, 7, 2001);
    }
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<ButtonData> button;
};

/// Moves the finger as an owner does: save the previous position, then write the new one.
void moveTo(TouchPointInfo& touch, Vec2 point)
{
    // In the other order the newest sample would equal the current point and the last step would
    // measure zero.
    touch.saveLastPoint();
    touch.currentPoint = point;
}

} // namespace

TEST_F(TouchPointInfoTest, StartsWithOneSampleAndTheTimeOfCreation)
{
    auto touch = TouchPointInfo::create(Vec2(10, 20));
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->startPoint, Vec2(10, 20));
    EXPECT_EQ(touch->currentPoint, Vec2(10, 20));
    ASSERT_EQ(touch->pointHistory.size(), 1u);
    EXPECT_EQ(touch->timeStamp, now);
    EXPECT_EQ(touch->touchType, 0);
    EXPECT_FALSE(touch->buttonData);
    EXPECT_EQ(touch->touch, nullptr);
    for (int n : {2, 3, 4})
        EXPECT_EQ(touch->differenceFromOldPoints(n), Vec2(0, 0)) << "a touch that never moved, n = " << n;
}

TEST_F(TouchPointInfoTest, HistoryKeepsTheFourteenNewestCopies)
{
    auto touch = TouchPointInfo::create(Vec2(0, 0));
    // Twenty moves save the positions 0 to 19; the current 20 is not yet in the history. With
    // fourteen kept, the oldest one left is 6.
    for (int i = 1; i <= 20; ++i) {
        now += 0.01;
        moveTo(*touch, Vec2(float(i), 0));
    }
    ASSERT_EQ(touch->pointHistory.size(), 14u);
    EXPECT_EQ(touch->pointHistory.back()->point(0), Vec2(19, 0)) << "the position current at the last save";
    EXPECT_EQ(touch->pointHistory.front()->point(0), Vec2(6, 0));
    EXPECT_DOUBLE_EQ(touch->timeStamp, now);
    // Saved copies do not follow later changes of the current point.
    touch->currentPoint = Vec2(99, 99);
    EXPECT_EQ(touch->pointHistory.back()->point(0), Vec2(19, 0));
}

TEST_F(TouchPointInfoTest, DifferenceMeasuresFromTheSampleNMinusOneBack)
{
    const struct {
        int saves, n;
        float expected; // current x minus the reference sample's x; samples are 0, 1, 2, ... and current = saves
    } cases[] = {
        {9, 4, 3}, // ten samples: reference entry 7
        {2, 4, 2}, // three samples: entry 0
        {1, 4, 1}, // two samples: entry 1, the newest
        {9, 2, 1}, // n = 2: the last step
        {9, 3, 2}, {0, 4, 0}, // one sample
    };
    // The creation sample and the first save both hold 0, so nine saves give 0, 0, 1 to 8. For n =
    // 4 the entry is 10 - 3 = 7, which holds 6, and 9 - 6 = 3. With two samples 2 - 3 is negative,
    // and the newest entry serves instead.
    for (const auto& c : cases) {
        auto touch = TouchPointInfo::create(Vec2(0, 0));
        for (int i = 1; i <= c.saves; ++i)
            moveTo(*touch, Vec2(float(i), 0));
        EXPECT_EQ(touch->differenceFromOldPoints(c.n), Vec2(c.expected, 0)) << c.saves << " saves, n = " << c.n;
    }
}

TEST_F(ButtonDataTest, StartsEnabledInvisibleWithTheDefaultRectangle)
{
    auto fresh = ButtonData::create();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->isVisible());
    EXPECT_FALSE(fresh->isDisabled());
    EXPECT_FALSE(fresh->isHighlighted());
    EXPECT_EQ(fresh->touchRect, engine::Rect(-50, -50, 100, 100));
    EXPECT_EQ(fresh->ownerValue1, -1);
    EXPECT_EQ(fresh->ownerValue2, -1);
    EXPECT_TRUE(fresh->acceptsTouches);
    // Without a node there is no scale to read, so the resting scale is 1; the kind left out of
    // the call is 0.
    fresh->updateButtonWithSize(engine::Rect(0, 0, 1, 1), nullptr, nullptr, 3);
    EXPECT_EQ(fresh->normalScale, 1.0f);
    EXPECT_EQ(fresh->buttonKind, 0);
    EXPECT_EQ(button->normalScale, 2.0f);
    EXPECT_EQ(button->buttonId, 7);
    EXPECT_EQ(button->buttonKind, 2001);
}

TEST_F(ButtonDataTest, PressScalesToNineTenthsAndReleaseScalesBack)
{
    button->showPressAnimation();
    EXPECT_TRUE(button->pressed);
    ASSERT_NE(node->getActionByTag(uitags::kButtonPress), nullptr);
    frames(1);
    EXPECT_GT(node->getScale(), 1.8f);
    EXPECT_LT(node->getScale(), 2.0f) << "the press runs over 0.05 s";
    frames(5);
    EXPECT_FLOAT_EQ(node->getScale(), 1.8f);
    button->showReleaseAnimation();
    EXPECT_FALSE(button->pressed);
    frames(6);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
}

TEST_F(ButtonDataTest, DisabledButtonsIgnorePressAndHighlightButReleaseStillScalesBack)
{
    button->disableButton();
    button->showPressAnimation();
    EXPECT_FALSE(button->pressed);
    button->highlightButton();
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    button->enableButton();
    button->showPressAnimation();
    frames(6);
    // Disabled while held down: if the release were ignored too, the node would stay at 1.8.
    button->disableButton();
    button->showReleaseAnimation();
    frames(6);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_FALSE(button->pressed);
}

TEST_F(ButtonDataTest, HighlightPulsesAndReleaseRestartsThePulse)
{
    button->highlightButton();
    EXPECT_TRUE(button->isHighlighted());
    float highest = 0.0f, lowest = 10.0f;
    for (int i = 0; i < 72; ++i) { // 1.2 s, two pulses
        frames(1);
        highest = std::max(highest, node->getScale());
        lowest = std::min(lowest, node->getScale());
    }
    // Five percent either side of 2. The tolerance is there because frames sample the pulse and
    // may miss its exact peak.
    EXPECT_NEAR(highest, 2.1f, 0.01f);
    EXPECT_NEAR(lowest, 1.9f, 0.01f);

    button->showPressAnimation();
    EXPECT_EQ(node->getActionByTag(uitags::kButtonHighlight), nullptr) << "a press stops the pulse";
    frames(6);
    // No frame is stepped before the next two checks: the release swaps the actions at once.
    button->showReleaseAnimation();
    EXPECT_NE(node->getActionByTag(uitags::kButtonHighlight), nullptr) << "a highlighted button pulses again";
    EXPECT_EQ(node->getActionByTag(uitags::kButtonPress), nullptr);

    button->stopHighlightingButton();
    EXPECT_FALSE(button->isHighlighted());
    frames(6);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
}

TEST_F(ButtonDataTest, HighlightingAgainReplacesTheRunningPulse)
{
    // Screens highlight a button whenever their state is refreshed; the pulses must not pile up.
    button->highlightButton();
    // Lets the pulse get under way first. A restart that measured from the scale of that moment
    // could shift the peak away from 2.1.
    frames(10);
    button->highlightButton();
    button->highlightButton();
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    float highest = 0.0f;
    for (int i = 0; i < 72; ++i) {
        frames(1);
        highest = std::max(highest, node->getScale());
    }
    EXPECT_NEAR(highest, 2.1f, 0.01f);
}

TEST_F(ButtonDataTest, ButtonsWithoutANodeOnlyTrackTheirPressedState)
{
    auto bare = ButtonData::create();
    bare->showPressAnimation();
    EXPECT_TRUE(bare->pressed);
    // A second press is not counted: one release clears the state.
    bare->showPressAnimation();
    bare->showReleaseAnimation();
    EXPECT_FALSE(bare->pressed);
}
