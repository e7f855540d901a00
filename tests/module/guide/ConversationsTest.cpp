// The guides' conversations: every scripted conversation tapped to its end, taps that come too early or
// outside a conversation, the error step, the guides changing sides and kinds, the machine display.

#include "tests/module/guide/GuideFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/render/Sprite.h"
#include "module/guide/TutorialBubble.h"
#include "module/guide/TutorialScript.h"
#include "module/util/GameSettings.h"
#include "module/util/TextContainer.h"

#include <map>

namespace {

using ConversationsTest = GuideTest;

/// The number of steps each scripted conversation has.
std::map<int, int> scriptedSteps()
{
    // Counts the rows per conversation id. An id without any row never enters the map, so callers
    // have to look it up with find or count.
    std::map<int, int> steps;
    for (const ConversationStep& row : TutorialScript::allSteps())
        ++steps[row.conversation];
    return steps;
}

// Runs the ids 0 to 132, which is 133 ids. 128 of them have rows; the other five (0, 20, 29, 80
// and 132) fall back to a single error step, hence the expected 1 for an id that is not found.
TEST_F(ConversationsTest, EveryConversationEndsByTaps)
{
    const auto steps = scriptedSteps();
    ASSERT_EQ(steps.size(), 128u);
    for (int id = 0; id <= 132; ++id) {
        SCOPED_TRACE("conversation " + std::to_string(id));
        const auto found = steps.find(id);
        const int expected = found == steps.end() ? 1 : found->second;
        // stepsChanged is never set back between conversations, so only the difference belongs to
        // this one.
        const int changedBefore = stepsChanged;
        layer->showConversationWithId(id, 1);
        EXPECT_TRUE(layer->isVisible());
        // tapThrough gives -1 when a step never becomes clickable or the hidden event does not
        // come exactly once, so this comparison covers the ending too. It also lets half a second
        // pass before the visibility check.
        EXPECT_EQ(tapThrough(), expected);
        EXPECT_EQ(stepsChanged - changedBefore, expected);
        EXPECT_FALSE(layer->isVisible()) << "nothing is left on the overlay";
        layer->removegiftBagAction();
    }
    for (int id : {20, 29, 80})
        EXPECT_EQ(steps.count(id), 0u);
}

TEST_F(ConversationsTest, EarlyTapsAndTapsOutsideAConversationDoNothing)
{
    // Counts the touches that get past the overlay; it stands for the scene underneath.
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    engine::Director::instance().getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);

    tap();
    EXPECT_EQ(below, 1) << "a new overlay takes no touch";
    layer->showConversationWithId(1, 1);
    // 30 frames are 0.5 s. StepTimings finds the first bubble clickable only after 81 frames.
    frames(30);
    tap();
    EXPECT_EQ(layer->stepIndex, 0) << "the first bubble is still growing";
    EXPECT_EQ(below, 1) << "the overlay swallows taps during a conversation";
    ASSERT_TRUE(waitUntilClickable());
    tap();
    EXPECT_EQ(layer->stepIndex, 1);
    // One frame after the step change the new bubble is not ready. The tap is dropped, not kept
    // for later.
    tap();
    EXPECT_EQ(layer->stepIndex, 1) << "the next bubble is not clickable yet";
    // Conversation 1 has five steps and one tap has counted so far, so four are left.
    EXPECT_EQ(tapThrough(), 4);
    tap();
    EXPECT_EQ(below, 2) << "after the conversation the scene gets its touches again";
    // The callback holds a reference to the local counter, so the listener has to go before the
    // test returns.
    engine::Director::instance().getEventDispatcher()->removeEventListener(listener);
}

TEST_F(ConversationsTest, StepTimings)
{
    layer->showConversationWithId(2, 1);
    ASSERT_TRUE(layer->leftBubble);
    // At 60 frames a second the wait of 0.8 s is 48 frames, so 47 is the last frame before growth.
    // The whole way to a clickable bubble is 0.8 + 0.45 + 0.1 = 1.35 s, or 81 frames: the 47 here,
    // 27 for the 0.45 s and the last 7.
    frames(47);
    EXPECT_EQ(layer->leftBubble->getScale(), 0.0f) << "the first bubble waits 0.8 s";
    seconds(0.45);
    EXPECT_FALSE(layer->bubbleClickable) << "it grows for 0.45 s and waits 0.1 s";
    frames(7);
    EXPECT_TRUE(layer->bubbleClickable);
    tap();
    // The tap has already stepped one frame, so this makes 11, just under the 12 frames of 0.2 s.
    // Three more make 14, and growth has begun.
    frames(10);
    EXPECT_EQ(layer->leftBubble->getScale(), 0.0f) << "later bubbles wait 0.2 s";
    frames(3);
    EXPECT_GT(layer->leftBubble->getScale(), 0.01f);
}

TEST_F(ConversationsTest, UnknownConversationShowsTheErrorStep)
{
    for (int id : {-1, 0, 20, 29, 80, 132}) {
        layer->showConversationWithId(id, 1);
        EXPECT_EQ(layer->bodyText, "I am error");
        EXPECT_TRUE(layer->speakerLeft);
        EXPECT_EQ(layer->leftKind, 2);
        EXPECT_EQ(layer->rightKind, 0);
        EXPECT_TRUE(layer->lastStep);
        EXPECT_FALSE(layer->dimShown);
        // Ends the error conversation, so that the next id starts with none running.
        EXPECT_EQ(tapThrough(), 1);
    }
}

TEST_F(ConversationsTest, GuidesStayWhileTheirKindStaysAndChangeWithIt)
{
    // Conversation 1: kinds 3 and 1 through five steps, the bubble moving from left to right.
    layer->showConversationWithId(1, 1);
    // These copies keep the first nodes alive. A guide built anew could therefore not get the same
    // address and pass for the old one.
    const auto left = layer->leftCharacter;
    const auto right = layer->rightCharacter;
    ASSERT_TRUE(left && right);
    std::string sides;
    for (int step = 0; step < 5; ++step) {
        sides += layer->speakerLeft ? 'L' : 'R';
        EXPECT_EQ(layer->leftCharacter, left);
        EXPECT_EQ(layer->rightCharacter, right);
        EXPECT_FALSE(layer->dimShown);
        ASSERT_TRUE(waitUntilClickable());
        tap();
    }
    EXPECT_EQ(sides, "LLRRR");
    // The loop taps by hand, so the pause that tapThrough makes after the last step has to be made
    // here.
    seconds(0.5);

    // Conversation 127: the right guide goes from kind 1 to the black figure (6) to kind 5.
    layer->showConversationWithId(127, 1);
    std::vector<int> rightKinds;
    // Starts empty, so the guide of the first step counts as a replacement as well: first showing,
    // 1 to 6 and 6 to 5 give 3.
    std::shared_ptr<engine::Node> lastRight;
    int replaced = 0;
    for (int step = 0; step < 9; ++step) {
        rightKinds.push_back(layer->shownRightKind);
        if (layer->rightCharacter != lastRight)
            ++replaced;
        lastRight = layer->rightCharacter;
        ASSERT_TRUE(waitUntilClickable());
        tap();
    }
    EXPECT_EQ(rightKinds, (std::vector<int>{1, 1, 6, 6, 5, 5, 5, 5, 5}));
    EXPECT_EQ(replaced, 3);

    // Conversation 130 sends the right guide away at step 2, and step 3 speaks from the right without one.
    seconds(0.5);
    // Three taps lead from step 0 to step 3. The bubble's side does not depend on a guide standing
    // there.
    layer->showConversationWithId(130, 1);
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(waitUntilClickable());
        tap();
    }
    EXPECT_EQ(layer->stepIndex, 3);
    EXPECT_FALSE(layer->rightCharacter);
    EXPECT_TRUE(layer->rightBubble);
}

TEST_F(ConversationsTest, MachineBuildShowsTheMachineThenTheGuides)
{
    layer->showConversationWithId(54, 1);
    EXPECT_EQ(layer->displayStep, TutorialLayer::Display::Machine);
    EXPECT_EQ(layer->displayMachine, 25);
    ASSERT_TRUE(layer->displayNode);
    EXPECT_FALSE(layer->leftBubble || layer->rightBubble);
    EXPECT_FALSE(layer->leftCharacter || layer->rightCharacter);
    // 0.4 of the full opacity 255 is 102.
    seconds(0.3);
    EXPECT_EQ(layer->dim->getOpacity(), 102) << "a machine display dims to 0.4";
    ASSERT_TRUE(waitUntilClickable());
    // Kept so that the node's parent can still be asked for after the layer has let go of it. The
    // layer drops its pointer at the tap, while the node itself leaves the scene later, during its
    // fade.
    const auto display = layer->displayNode;
    tap();
    EXPECT_FALSE(layer->displayNode);
    EXPECT_EQ(layer->shownLeftKind, 3);
    EXPECT_EQ(layer->shownRightKind, 1);
    seconds(0.5);
    EXPECT_FALSE(display->getParent()) << "the display has faded out";
    EXPECT_FALSE(layer->dimShown) << "the guides speak undimmed";
    std::string sides;
    // Step 0 was the machine, so nine steps of the guides remain, one letter each.
    for (int step = 1; step < 10; ++step) {
        sides += layer->speakerLeft ? 'L' : 'R';
        ASSERT_TRUE(waitUntilClickable());
        tap();
    }
    EXPECT_EQ(sides, "LRLRLRLRL");
    EXPECT_FALSE(layer->conversationRunning);
}

TEST_F(ConversationsTest, BackKeyAdvancesLikeATap)
{
    layer->showConversationWithId(17, 1);
    ASSERT_TRUE(waitUntilClickable());
    backKey();
    EXPECT_FALSE(layer->conversationRunning);
    // The running flag falls with the key press; the hidden event is only checked after the fade
    // has had time to finish.
    seconds(0.5);
    EXPECT_EQ(bubblesHidden, 1);
}

TEST_F(ConversationsTest, ConversationStartedWhenTheLastOneEndsCanBeTappedThrough)
{
    // The callback also runs when conversation 3 ends. Without this flag it would start that
    // conversation again and the overlay would never become hidden.
    bool chained = false;
    auto next = QVUtils::addCustomEventListenerCallWithVoid(TutorialLayer::kBubbleHiddenEvent, [&] {
        if (!chained) {
            chained = true;
            layer->showConversationWithId(3, 1);
        }
    });
    layer->showConversationWithId(2, 1);
    // The half second that tapThrough waits after the last tap is when the hidden event fires and
    // conversation 3 begins.
    EXPECT_EQ(tapThrough(), 2);
    ASSERT_TRUE(chained);
    EXPECT_TRUE(layer->conversationRunning);
    EXPECT_TRUE(layer->leftCharacter) << "the new conversation keeps its guide";
    EXPECT_EQ(tapThrough(), 2);
    EXPECT_FALSE(layer->isVisible());
}

TEST_F(ConversationsTest, BubbleLooks)
{
    const auto left = TutorialBubble::createWithType(BubbleTypeLeft);
    const auto right = TutorialBubble::createWithType(BubbleTypeRight);
    const auto narrow = TutorialBubble::createWithType(BubbleTypeNarrow);
    ASSERT_TRUE(left && right && narrow);
    EXPECT_EQ(left->centre, engine::Vec2(166, 125));
    EXPECT_EQ(right->centre, engine::Vec2(-166, 125));
    EXPECT_EQ(narrow->centre, engine::Vec2(-126, 125));
    // An empty title gets no child of its own, and with an empty body the tap hint goes as well.
    // The counts of 2, 3 and 0 also show that each call replaces the earlier children instead of
    // adding to them.
    left->updateTitleText("", "body");
    EXPECT_EQ(left->textHolder->getChildrenCount(), 2u) << "body and the tap hint";
    left->updateTitleText("Title", "body");
    EXPECT_EQ(left->textHolder->getChildrenCount(), 3u);
    left->updateTitleText("", "");
    EXPECT_EQ(left->textHolder->getChildrenCount(), 0u);

    // Korean and Japanese get the wider box.
    const std::string saved = GameSettings::sharedSettings().savedLanguage();
    for (const auto& [language, width] : {std::pair{"ko", 560.0f}, {"ja", 560.0f}, {"en", 490.0f}, {"de", 490.0f}}) {
        GameSettings::sharedSettings().updateLanguage(language);
        // The last check left the holder empty, so the text is set again, now under the new
        // language. The body has to be the first child for the lookup below.
        left->updateTitleText("", "body");
        const auto* body = dynamic_cast<TextContainer*>(left->textHolder->getChildren().front());
        ASSERT_TRUE(body);
        EXPECT_EQ(body->maxWidth(), width) << language;
    }
    // The settings are shared by the whole process, so the language must not leak into other
    // tests.
    GameSettings::sharedSettings().updateLanguage(saved);
}

} // namespace
