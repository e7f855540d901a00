// Touch routing: which button a finger presses and clicks, outside touches, scroll areas and several fingers.

#include "tests/module/popups/PopupFixture.h"

#include "module/ui/ScrollController.h"
#include "module/ui/TouchPointInfo.h"

namespace {

// Puts simulated fingers on a recording popup and checks which button is pressed or clicked, when
// an outside touch closes the popup, and how a scroll area holds on to one finger. SetUp opens a
// popup with button 1 left and button 2 right of the content origin; the tests then read the
// outcome from its clicked, touchPoints and closing. Positions are content coordinates turned into
// screen points, so the tests don't depend on where the popup sits on the screen.
class Touches : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        popup = RecordingPopup::create(0);
        listen(popup);
        open(popup);
        left = popup->createButtonWithType(1, 1);
        left->setPosition(-120, 0);
        right = popup->createButtonWithType(1, 2);
        right->setPosition(120, 0);
    }
    /// A point of the screen at content coordinates of the popup.
    engine::Vec2 at(float x, float y) const { return popup->contentRoot->convertToWorldSpace(engine::Vec2(x, y)); }
    engine::Vec2 outside() const { return at(0, popup->popupSize.height / 2 + 100); }

    /// A scroll area over the popup's lower half, for the drag tests.
    std::shared_ptr<ScrollController> addScrollArea()
    {
        auto content = qv_adopt(engine::Node::create());
        popup->contentRoot->addChild(content.get());
        auto info = ScrollInfo::create();
        info->contentNode = content;
        info->hostNode = popup->contentRoot;
        // The area covers x from -200 to 200 and y from -190 to -70. A finger at y -130 therefore
        // lands in its middle, while both buttons at y 0 stay clear of it.
        info->touchRect = engine::Rect(-200, -190, 400, 120);
        return popup->addScrollControllerWithScrollInfo(info, engine::Size(2000, 120));
    }

    std::shared_ptr<RecordingPopup> popup;
    std::shared_ptr<ButtonGraphics> left;
    std::shared_ptr<ButtonGraphics> right;
};

TEST_F(Touches, AClickNeedsTheFingerToGoDownAndUpOnTheSameButton)
{
    tap(screenPoint(left));
    EXPECT_EQ(popup->clicked, std::vector<int32_t>{1});

    // Clicks pile up in the list, so each part clears it to see only its own.
    popup->clicked.clear();
    input().touchBegan(1, screenPoint(left));
    frames(1);
    EXPECT_LT(left->innerNode->getScale(), 1.0f) << "pressed while the finger is on it";
    input().touchMoved(1, at(0, 100));
    // The button eases back to full size over some frames, so the exact scale is checked only
    // after six.
    frames(6);
    EXPECT_FLOAT_EQ(left->innerNode->getScale(), 1.0f) << "released as soon as the finger left";
    input().touchMoved(1, screenPoint(left));
    frames(1);
    input().touchEnded(1, screenPoint(left));
    EXPECT_EQ(popup->clicked, std::vector<int32_t>{1}) << "slid off and back on: still a click";

    popup->clicked.clear();
    input().touchBegan(1, screenPoint(left));
    input().touchMoved(1, screenPoint(right));
    input().touchEnded(1, screenPoint(right));
    EXPECT_TRUE(popup->clicked.empty()) << "ending on another button clicks neither";
}

TEST_F(Touches, DisabledHiddenAndBusyButtonsAreNotHit)
{
    // Each button is out of reach for a different reason: one disabled, one hidden, one showing
    // its loader. Each tap must therefore raise plainTouches by one, which gives 3.
    popup->buttonWithId(1)->disableButton();
    tap(screenPoint(left));
    right->setVisible(false);
    tap(screenPoint(right));
    auto price = popup->createBuybuttonWithType(71, 3, 10);
    price->setPosition(0, 100);
    price->showLoader();
    tap(screenPoint(price));
    EXPECT_TRUE(popup->clicked.empty());
    EXPECT_EQ(popup->plainTouches, 3) << "the touches went to the plain-touch hook";
}

TEST_F(Touches, EachFingerHasItsOwnTouchPoint)
{
    input().touchBegan(1, screenPoint(left));
    input().touchBegan(2, screenPoint(right));
    frames(1);
    ASSERT_EQ(popup->touchPoints.size(), 2u);
    input().touchEnded(1, screenPoint(left));
    frames(6);
    EXPECT_EQ(popup->clicked, std::vector<int32_t>{1});
    // Six frames were enough for the left button to grow back, so a right button still below full
    // size is really held by finger 2.
    EXPECT_LT(right->innerNode->getScale(), 1.0f) << "the other finger's button stays pressed";
    input().touchEnded(2, screenPoint(right));
    EXPECT_EQ(popup->clicked, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(popup->touchPoints.empty());
}

TEST_F(Touches, OutsideTouchesCloseOnlyWhenTheyStartAndEndOutside)
{
    // The touch that must not close comes first, because the second pair needs a popup that is
    // still open.
    input().touchBegan(1, outside());
    input().touchEnded(1, at(0, 0));
    EXPECT_FALSE(popup->closing) << "ended inside";
    input().touchBegan(1, outside());
    input().touchEnded(1, outside());
    EXPECT_TRUE(popup->closing);
}

TEST_F(Touches, AButtonOutsideTheFrameWorksOnlyWhenPressableThere)
{
    auto far = popup->createButtonWithType(1, 4);
    // This is the same spot that outside() returns, and pressableOutsideFrame is left as created.
    far->setPosition(0, popup->popupSize.height / 2 + 100);
    tap(screenPoint(far));
    EXPECT_TRUE(popup->clicked.empty());
    EXPECT_TRUE(popup->closing) << "it counted as a touch outside";
}

TEST_F(Touches, TheCloseButtonClosesEvenOutsideTheFrame)
{
    ASSERT_TRUE(popup->closeButton);
    EXPECT_TRUE(popup->closeButton->pressableOutsideFrame);
    tapButton(popup->closeButton);
    EXPECT_TRUE(popup->closing);
    EXPECT_TRUE(popup->clicked.empty());
    EXPECT_EQ(events["START_ANIMATING_OUT"], 1);
}

TEST_F(Touches, ATouchWhileInputIsOffIsNotTakenAndAReleaseOnlyForgetsIt)
{
    input().touchBegan(1, screenPoint(left));
    // Input goes off while finger 1 is still down, so its release must clear the touch point
    // without clicking.
    popup->disableButtons();
    input().touchEnded(1, screenPoint(left));
    EXPECT_TRUE(popup->clicked.empty());
    EXPECT_TRUE(popup->touchPoints.empty());
    tap(screenPoint(left));
    EXPECT_TRUE(popup->touchPoints.empty());
    popup->enableButtons();
    // A normal click after switching input on again shows that the forgotten touches left nothing
    // behind.
    tap(screenPoint(left));
    EXPECT_EQ(popup->clicked, std::vector<int32_t>{1});
}

TEST_F(Touches, OneFingerDrivesAScrollAreaAndTheCloseButtonWaitsForIt)
{
    auto scroll = addScrollArea();
    ASSERT_TRUE(scroll);
    input().touchBegan(1, at(0, -130));
    ASSERT_EQ(popup->activeScrollController, scroll);
    input().touchBegan(2, at(50, -130));
    EXPECT_EQ(popup->activeScrollTouch, popup->touchPoints.front()) << "the second finger does not take over";

    tapButton(popup->closeButton);
    EXPECT_FALSE(popup->closing) << "no closing while a finger scrolls";

    input().touchMoved(1, at(-100, -130));
    EXPECT_EQ(popup->activeScrollTouch->currentPoint, at(-100, -130));
    EXPECT_EQ(popup->activeScrollTouch->pointHistory.size(), 2u);
    // Finger 2 still rests on the area here, yet lifting the driving finger alone must free the
    // controller.
    input().touchEnded(1, at(-100, -130));
    EXPECT_FALSE(popup->activeScrollController);
    EXPECT_FALSE(scroll->hasTouchPoint());
    input().touchEnded(2, at(50, -130));

    tapButton(popup->closeButton);
    EXPECT_TRUE(popup->closing);
}

TEST_F(Touches, APopupOfATypeThatKeepsOutsideTouchesIgnoresThem)
{
    // Type 6 differs from the type 0 popup of SetUp, which closes on a tap that starts and ends
    // outside.
    auto kept = RecordingPopup::create(6);
    open(kept);
    tap(kept->contentRoot->convertToWorldSpace(engine::Vec2(0, 400)));
    EXPECT_FALSE(kept->closing);
}

} // namespace
