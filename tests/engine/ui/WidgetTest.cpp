/*
 * Sends simulated touches to buttons, check boxes and sliders in a running scene and checks their
 * state, their pictures and the events their listeners get. The fixture registers picture sizes
 * before a test creates any widget, because the expected sizes and touch areas follow from them.
 * Listeners count or collect events in local variables, which the tests compare with the widget's
 * state after each touch. Several tests also change state from code, to show how that differs from
 * a touch.
 */
#include "engine/events/InputInjector.h"
#include "engine/render/Label.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"

#include "tests/engine/render/RenderTestSupport.h"

namespace engine::ui {
namespace {

/// A running scene and the placeholder manifest sizes the widgets' pictures take.
class WidgetTest : public test::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // Each row is a picture name, its width and its height. A button made from button.png
        // therefore measures 100 by 40, and the coordinates in the tests depend on these numbers.
        PlaceholderAssets::instance().addManifestRows("button.png 100 40\nbar.png 200 20\nball.png 10 10\n"
                                                      "box.png 30 30\ncross.png 20 20\n",
                                                      "test");
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }

    InputInjector& input() { return *Director::instance().getInputInjector(); }

    Scene* scene = nullptr;
};

// A touch that begins inside stays with the button after it leaves: the button still receives
// MOVED and then CANCELED, but no click.
TEST_F(WidgetTest, ButtonClicksOnlyWhenLiftedInside)
{
    Button* button = Button::create("button.png", "", "", TextureResType::PLIST);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    button->setPosition(200, 100); // covers x 150..250, y 80..120
    scene->addChild(button);
    std::vector<TouchEventType> phases;
    int clicks = 0;
    // Both listeners capture locals by reference, so they must not be called once the test body
    // has returned.
    button->addTouchEventListener([&](Ref* sender, TouchEventType type) {
        EXPECT_EQ(sender, button);
        phases.push_back(type);
    });
    button->addClickEventListener([&](Ref*) { ++clicks; });

    input().tap(1, Vec2(160, 90));
    EXPECT_EQ(clicks, 1);
    input().tap(1, Vec2(260, 90)); // outside: not claimed
    EXPECT_EQ(clicks, 1);

    input().touchBegan(1, Vec2(200, 100));
    EXPECT_TRUE(button->isHighlighted());
    // x 300 lies beyond the right edge at 250, so the highlight goes while the finger is still
    // down.
    input().touchMoved(1, Vec2(300, 100));
    EXPECT_FALSE(button->isHighlighted());
    input().touchEnded(1, Vec2(300, 100)); // dragged off: cancelled
    EXPECT_EQ(clicks, 1);
    // The first two phases come from the tap inside, which sends no MOVED. The tap at x 260 adds
    // nothing, and the last three come from the drag.
    EXPECT_EQ(phases, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::ENDED, TouchEventType::BEGAN,
                                                   TouchEventType::MOVED, TouchEventType::CANCELED}));
}

// Each obstacle is removed before the next is set, so each of the first three taps is stopped by
// one cause alone. The last tap, with none left, shows that the button and its listener do work.
TEST_F(WidgetTest, DisabledHiddenOrUntouchableWidgetsIgnoreTaps)
{
    Node* parent = Node::create();
    scene->addChild(parent);
    Button* button = Button::create("button.png", "", "", TextureResType::PLIST);
    button->setPosition(200, 100);
    parent->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });

    button->setEnabled(false);
    input().tap(1, Vec2(200, 100));
    button->setEnabled(true);
    // The parent is hidden, not the button: a widget under a hidden ancestor must ignore touches
    // too.
    parent->setVisible(false);
    input().tap(1, Vec2(200, 100));
    parent->setVisible(true);
    button->setTouchEnabled(false);
    input().tap(1, Vec2(200, 100));
    EXPECT_EQ(clicks, 0);
    button->setTouchEnabled(true);
    input().tap(1, Vec2(200, 100));
    EXPECT_EQ(clicks, 1);
}

// Both buttons cover the same area, and the higher z order puts one on top. It swallows touches
// unless told otherwise.
TEST_F(WidgetTest, SwallowingStopsTouchesReachingWidgetsBelow)
{
    Button* below = Button::create("button.png", "", "", TextureResType::PLIST);
    Button* above = Button::create("button.png", "", "", TextureResType::PLIST);
    below->setPosition(200, 100);
    above->setPosition(200, 100);
    scene->addChild(below, 0);
    scene->addChild(above, 1);
    int belowClicks = 0, aboveClicks = 0;
    below->addClickEventListener([&](Ref*) { ++belowClicks; });
    above->addClickEventListener([&](Ref*) { ++aboveClicks; });
    input().tap(1, Vec2(200, 100));
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    // The upper button still gets its own click. Turning swallowing off only lets the same touch
    // go on to the one below, so the counts become 2 and 1.
    above->setSwallowTouches(false);
    input().tap(1, Vec2(200, 100));
    EXPECT_EQ(aboveClicks, 2);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(WidgetTest, ButtonShowsThePictureOfItsState)
{
    Button* button = Button::create("button.png", "pressed.png", "disabled.png", TextureResType::PLIST);
    button->setPosition(200, 100);
    scene->addChild(button);
    EXPECT_EQ(button->getShownPicture()->getDrawName(), "button.png");
    // With this on, the picture is also enlarged to 1.1 while the button is held down.
    button->setPressedActionEnabled(true);
    input().touchBegan(1, Vec2(200, 100));
    EXPECT_EQ(button->getShownPicture()->getDrawName(), "pressed.png");
    EXPECT_FLOAT_EQ(button->getShownPicture()->getScale(), 1.1f);
    input().touchEnded(1, Vec2(200, 100));
    button->setEnabled(false);
    EXPECT_EQ(button->getShownPicture()->getDrawName(), "disabled.png");

    button->setTitleText("OK");
    button->setTitleColor(Color3B(0, 255, 0));
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getTitleColor(), Color3B(0, 255, 0));
    // The title sits at the middle of the button in the button's own coordinates: half of 100 by
    // 40.
    EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(50, 20));

    // Content adaptation off: the size asked for stays.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(300, 60));
    EXPECT_EQ(button->getContentSize(), Size(300, 60));
    // Turning adaptation back on drops the 300 by 60 set by hand and returns to the picture's size
    // at once.
    button->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
}

TEST_F(WidgetTest, CheckBoxTogglesOnTap)
{
    CheckBox* box = CheckBox::create("box.png", "cross.png", TextureResType::PLIST);
    ASSERT_NE(box, nullptr);
    // The size comes from box.png, not from the smaller 20 by 20 cross.
    EXPECT_EQ(box->getContentSize(), Size(30, 30));
    box->setPosition(50, 50);
    scene->addChild(box);
    std::vector<CheckBox::EventType> events;
    box->addEventListener([&](Ref*, CheckBox::EventType type) { events.push_back(type); });
    // The cross exists from the start and is shown or hidden with the selection, so getCross can
    // be used while the box is unselected.
    EXPECT_FALSE(box->getCross()->isVisible());
    input().tap(1, Vec2(50, 50));
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getCross()->isVisible());
    input().tap(1, Vec2(50, 50));
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(events, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED, CheckBox::EventType::UNSELECTED}));
    box->setSelected(true); // no event
    EXPECT_EQ(events.size(), 2u);
}

// The percentage is the finger's distance along the bar, held between 0 and the maximum. A touch
// on the bar sets it at once, without a drag.
TEST_F(WidgetTest, SliderFollowsTheFinger)
{
    Slider* slider = Slider::create("bar.png", "ball.png", TextureResType::PLIST);
    ASSERT_NE(slider, nullptr);
    slider->setPosition(200, 100); // bar from x 100 to 300
    scene->addChild(slider);
    int changes = 0;
    // The comparison adds 1 for a percentage change and 0 for other event types, so those do not
    // disturb the count.
    slider->addEventListener([&](Ref*, Slider::EventType type) { changes += type == Slider::EventType::ON_PERCENTAGE_CHANGED; });

    input().touchBegan(1, Vec2(150, 100));
    // x 150 is 50 points into a bar of 200, which gives 25 percent.
    EXPECT_EQ(slider->getPercent(), 25);
    input().touchMoved(1, Vec2(400, 100)); // past the end: clamped
    EXPECT_EQ(slider->getPercent(), 100);
    // The ball's position is in the slider's own coordinates: x 200 is the right end of the bar,
    // and y 10 is half its height of 20.
    EXPECT_EQ(slider->getBall()->getPosition(), Vec2(200, 10));
    input().touchEnded(1, Vec2(400, 100));
    // One change came from the touch down and one from the move. Lifting the finger at the same
    // place adds none.
    EXPECT_EQ(changes, 2);

    // Lowering the maximum pulls the current value down with it, here from 100 to 10. The negative
    // value below is raised to 0 in the same way.
    slider->setMaxPercent(10);
    EXPECT_EQ(slider->getPercent(), 10);
    slider->setPercent(-3);
    EXPECT_EQ(slider->getPercent(), 0);
    EXPECT_EQ(changes, 2); // set by code: no event
}

} // namespace
} // namespace engine::ui
