/*
 * Drives the two native dialog kinds with injected touches on a running scene, and checks what the
 * result callback receives, where the buttons sit and when the dialog leaves the scene. The usual
 * path is to show a dialog, step 0.4 seconds until it takes touches, tap through tapButton, and
 * read the ids that record pushed into results. Closing needs up to 0.3 seconds more. As show
 * refuses a second dialog while one is open, a test that wants a fresh one must first step through
 * that time. Button ids are 0 and 1 in NativeDialog and the table's keys in NativeDialogNew.
 */
#include "module/popups/NativeDialog.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/GLView.h"
#include "module/platform/HardwareDetection.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/UiTags.h"
#include "module/util/DebugVariables.h"
#include "tests/module/ui/UiFixture.h"

#include <vector>

namespace {

using engine::Vec2;

class DialogsTest : public UiTest {
protected:
    /// Taps the middle of the dialog button's touch rectangle, in scene coordinates.
    void tapButton(const NativeDialog& dialog, int buttonId)
    {
        const auto button = dialog.buttonWithId(buttonId);
        // A fatal assertion in a helper leaves only the helper, not the calling test. A missing
        // button therefore sends no touch, and the caller's checks on results still run.
        ASSERT_TRUE(button) << buttonId;
        const engine::Rect& rect = button->touchRect;
        // touchRect is in the container's own space, so the conversion applies the container's
        // position, rotation and scale, including those of its parents.
        const Vec2 point = button->getContainerNode()->convertToWorldSpace(
            Vec2(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2));
        engine::InputInjector& input = *engine::Director::instance().getInputInjector();
        input.touchBegan(9, point);
        // The finger rests for two frames between down and up. No frame is stepped after the
        // release, so callers that check results right away also check that the callback runs
        // within touchEnded.
        frames(2);
        input.touchEnded(9, point);
    }
    // Ids in the order they were reported. Comparing the whole vector catches a button that
    // reports twice as well as one that reports a wrong id.
    std::vector<int> results;
    NativeDialog::ResultCallback record = [this](int id) { results.push_back(id); };
};

} // namespace

TEST_F(DialogsTest, TwoButtonsReportZeroAndOneAndTheCornerItsOwnId)
{
    // The corner button goes through the same callback as the text buttons, so one loop covers all
    // three ids. Each pass must see its dialog off the scene, or the next show would return
    // nothing.
    for (int pressed : {0, 1, NativeDialog::kCloseButtonId}) {
        results.clear();
        auto dialog = NativeDialog::show("Leave?", "Really leave the game?", "Yes", "No", record);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->getParent(), scene);
        EXPECT_EQ(dialog->getLocalZOrder(), uitags::kDialogZOrder);
        seconds(0.4);
        ASSERT_TRUE(dialog->ready);
        tapButton(*dialog, pressed);
        EXPECT_EQ(results, (std::vector<int>{pressed}));
        seconds(0.3);
        EXPECT_EQ(dialog->getParent(), nullptr) << "closed after its button";
    }
    auto dialog = NativeDialog::show("t", "m", "Yes", "No", record);
    // Two buttons sit mirrored about the frame's middle, 132 to each side and 144 below it.
    EXPECT_EQ(dialog->buttonWithId(0)->getContainerNode()->getPosition(), Vec2(-132, -144));
    EXPECT_EQ(dialog->buttonWithId(1)->getContainerNode()->getPosition(), Vec2(132, -144));
    EXPECT_EQ(std::dynamic_pointer_cast<ButtonGraphics>(dialog->buttonWithId(1)->getContainerNode())->lookType, 176);
}

TEST_F(DialogsTest, OneTextGivesOneCentredButtonThatReportsZero)
{
    auto second = NativeDialog::show("t", "m", "", "Cancel", record);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->buttonWithId(1));
    // The text was given in second place, yet its button gets id 0 because it is the only one. It
    // still has look 176, the look that button 1 has in a two-button dialog, so the id alone does
    // not decide the look.
    auto only = second->buttonWithId(0);
    ASSERT_TRUE(only);
    EXPECT_EQ(only->getContainerNode()->getPosition(), Vec2(0, -144));
    EXPECT_EQ(std::dynamic_pointer_cast<ButtonGraphics>(only->getContainerNode())->lookType, 176);
    seconds(0.4);
    tapButton(*second, 0);
    EXPECT_EQ(results, (std::vector<int>{0}));
    // Lets the first dialog finish closing; while it is still open the next show would be dropped.
    seconds(0.3);

    auto none = NativeDialog::show("t", "m", "", "", nullptr);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->buttons.size(), 1u) << "only the corner button";
    seconds(0.4);
    tapButton(*none, NativeDialog::kCloseButtonId);
    seconds(0.3);
    EXPECT_EQ(none->getParent(), nullptr) << "a dialog without a callback just closes";
}

TEST_F(DialogsTest, OneDialogAtATimeAndNoneWithoutAScene)
{
    auto first = NativeDialog::show("a", "b", "OK", "", record);
    ASSERT_TRUE(first);
    EXPECT_FALSE(NativeDialog::show("c", "d", "OK", "", record)) << "a second dialog is dropped";
    // Resetting the director takes the running scene away, so this refusal comes from having no
    // scene to add the dialog to.
    engine::Director::instance().reset();
    EXPECT_FALSE(NativeDialog::show("c", "d", "OK", "", record));
    EXPECT_TRUE(results.empty());
}

TEST_F(DialogsTest, ButtonsWaitForTheOpeningAndTakenTouchesNeverReachBelow)
{
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    // This listener stands for whatever lies under the dialog. It counts the touches that the
    // dialog does not swallow.
    engine::Director::instance().getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    auto dialog = NativeDialog::show("a", "b", "OK", "", record);
    tapButton(*dialog, 0); // still opening: not taken, so not swallowed either
    EXPECT_TRUE(results.empty());
    seconds(0.4);
    // The tap during the opening may have been counted, so the count restarts here. From now on
    // the dialog is open and must keep touches to itself.
    below = 0;
    engine::Director::instance().getInputInjector()->keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    frames(20);
    EXPECT_EQ(dialog->getParent(), scene) << "the back key does not close it";
    engine::InputInjector& input = *engine::Director::instance().getInputInjector();
    input.tap(3, Vec2(1, 1)); // outside the frame
    frames(20);
    EXPECT_EQ(dialog->getParent(), scene) << "nor does a touch outside";
    // The touch outside the frame did not close the dialog, but it was swallowed all the same:
    // ignoring a touch and letting it through are different things.
    EXPECT_EQ(below, 0);
    tapButton(*dialog, 0);
    EXPECT_EQ(results, (std::vector<int>{0}));
}

TEST_F(DialogsTest, OpensAtTheRecordingOrPhoneScale)
{
    auto dialog = NativeDialog::show("a", "b", "OK", "", record);
    EXPECT_FLOAT_EQ(dialog->popupScale, HardwareDetection::contentScale() * 0.9f);
    seconds(0.4);
    EXPECT_FLOAT_EQ(dialog->contentRoot->getScale(), dialog->popupScale);
    seconds(0.1);
    // Closes without a button press, so that the recording case below can show a dialog of its
    // own.
    dialog->animateOut();
    seconds(0.3);

    DebugVariables::sharedVariables()->recording = true;
    auto recorded = NativeDialog::show("a", "b", "OK", "", record);
    // The flag is shared by the whole process, so it is cleared before the check. The scale was
    // already settled inside show, which is why 0.85 can still be expected afterwards.
    DebugVariables::sharedVariables()->recording = false;
    EXPECT_FLOAT_EQ(recorded->popupScale, 0.85f);
}

TEST_F(DialogsTest, TableDialogSpacesItsButtonsByKeyOrder)
{
    // The keys are inserted as 7, 2, 9, but the map iterates them as 2, 7, 9. The buttons follow
    // that order from left to right, 198 apart around 0, and each key is also the id its button
    // reports.
    std::map<int, json11::Json> table;
    table[7] = json11::Json::object{{"buttonText", "Later"}};
    table[2] = json11::Json::object{{"buttonText", "Now"}};
    table[9] = json11::Json::object{{"buttonText", "Never"}};
    auto dialog = NativeDialogNew::show("t", "m", table, record);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->buttonWithId(2)->getContainerNode()->getPositionX(), -198.0f);
    EXPECT_EQ(dialog->buttonWithId(7)->getContainerNode()->getPositionX(), 0.0f);
    EXPECT_EQ(dialog->buttonWithId(9)->getContainerNode()->getPositionX(), 198.0f);
    seconds(0.4);
    tapButton(*dialog, 9);
    EXPECT_EQ(results, (std::vector<int>{9}));
}

TEST_F(DialogsTest, HitTestsFollowTheButtonsRotationAndScale)
{
    auto dialog = NativeDialog::show("t", "m", "Yes", "No", record);
    seconds(0.4);
    // Turn the frame a quarter clockwise and halve it: the button at (-132, -144) of the frame moves.
    dialog->contentRoot->setRotation(90);
    // Relative to the frame's origin, the quarter turn takes (-132, -144) to (-144, 132) and the
    // halving then gives (-72, 66). The button is now on the other side of the middle in height.
    dialog->contentRoot->setScale(0.5f);
    const auto yes = dialog->buttonWithId(0);
    const Vec2 centre = yes->getContainerNode()->convertToWorldSpace(Vec2(0, 0));
    const Vec2 unturned = dialog->convertToWorldSpace(Vec2(-132, -144));
    // Guards the test itself: if the two points were close together, a tap at the old place could
    // hit the turned button and the next check would mean nothing.
    ASSERT_GT(centre.distance(unturned), 50.0f);
    engine::InputInjector& input = *engine::Director::instance().getInputInjector();
    input.tap(4, unturned);
    frames(2);
    EXPECT_TRUE(results.empty()) << "where the button was before it turned";
    // The look is 152 x 73: half of it turned upright is 36.5 wide and 76 high around its centre.
    input.tap(5, centre + Vec2(30, 0));
    frames(2);
    EXPECT_TRUE(results.empty()) << "beside the turned button";
    // The turned look reaches 18.25 to each side of its centre and 38 up and down, so 30 upwards
    // hits where 30 sideways missed. A hit test that ignored the rotation would give the opposite
    // answers.
    input.tap(6, centre + Vec2(0, 30));
    frames(2);
    EXPECT_EQ(results, (std::vector<int>{0}));
}

TEST_F(DialogsTest, ACancelledTouchReleasesTheButtonWithoutAResult)
{
    auto dialog = NativeDialog::show("t", "m", "Yes", "", record);
    seconds(0.4);
    const auto yes = dialog->buttonWithId(0);
    const Vec2 centre = yes->getContainerNode()->convertToWorldSpace(Vec2(0, 0));
    engine::InputInjector& input = *engine::Director::instance().getInputInjector();
    input.touchBegan(6, centre);
    // Six frames are enough for the press animation to reach its end value, which the exact scale
    // check relies on.
    frames(6);
    EXPECT_TRUE(yes->pressed);
    EXPECT_FLOAT_EQ(yes->getButtonNode()->getScale(), 0.9f);
    // Sliding off releases it visually; sliding back presses it again.
    input.touchMoved(6, centre + Vec2(300, 0));
    frames(6);
    EXPECT_FALSE(yes->pressed);
    input.touchMoved(6, centre);
    frames(6);
    EXPECT_TRUE(yes->pressed);
    // The finger is over the button when the touch is cancelled, so a normal release here would
    // report 0. A cancel must undo the press and report nothing.
    input.touchCancelled(6, centre);
    frames(6);
    EXPECT_FALSE(yes->pressed);
    EXPECT_FLOAT_EQ(yes->getButtonNode()->getScale(), 1.0f);
    EXPECT_TRUE(results.empty());
}

TEST_F(DialogsTest, ClosingTellsListenersOfItsTypeLikeEveryPopup)
{
    struct Heard {
        std::string word;
        void* popup;
        bool onScene;
    };
    std::vector<Heard> heard;
    std::vector<engine::EventListenerCustom*> listening;
    auto* dispatcher = engine::Director::instance().getEventDispatcher();
    for (const char* word : {"START_ANIMATING_OUT", "ANIMATED_OUT"}) {
        // The event name is the word followed by the popup's type number. Both dialog kinds here
        // send theirs with 18, so the same listeners serve the second half of the test.
        const std::string name = std::string(word) + "_18";
        listening.push_back(dispatcher->addCustomEventListener(name, [&heard, word, this](engine::EventCustom* event) {
            auto* node = static_cast<engine::Node*>(event->getUserData());
            // The parent is read while the event is being delivered, because the dialog leaves the
            // scene right afterwards and a later look could not tell the order.
            heard.push_back({word, event->getUserData(), node && node->getParent() == scene});
        }));
    }
    auto dialog = NativeDialog::show("Leave?", "Really leave?", "Yes", "No", record);
    ASSERT_TRUE(dialog);
    seconds(0.4);
    EXPECT_TRUE(heard.empty()) << "opening says nothing";
    tapButton(*dialog, 1);
    ASSERT_EQ(heard.size(), 1u) << "the press starts the closing at once";
    EXPECT_EQ(heard[0].word, "START_ANIMATING_OUT");
    EXPECT_EQ(heard[0].popup, static_cast<void*>(dialog.get()));
    seconds(0.3);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].word, "ANIMATED_OUT");
    EXPECT_EQ(heard[1].popup, static_cast<void*>(dialog.get()));
    EXPECT_TRUE(heard[1].onScene) << "heard before it leaves the scene";
    EXPECT_EQ(dialog->getParent(), nullptr);

    // Closed while still opening: each event once, and the dialog goes.
    heard.clear();
    auto early = NativeDialogNew::show("t", "m", {{3, json11::Json::object{{"buttonText", "A"}}}}, record);
    ASSERT_TRUE(early);
    // A tenth of a second is well inside the opening, so the closing has to take over from a
    // running animation. The second animateOut must not send the events again.
    seconds(0.1);
    early->animateOut();
    early->animateOut();
    seconds(0.5);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].word, "START_ANIMATING_OUT");
    EXPECT_EQ(heard[1].word, "ANIMATED_OUT");
    EXPECT_EQ(early->getParent(), nullptr);
    EXPECT_FALSE(early->ready) << "the opening never completes once it closes";
    // The callbacks hold a reference to the local heard vector, so they must be gone before this
    // function returns.
    for (auto* listener : listening)
        dispatcher->removeEventListener(listener);
}
