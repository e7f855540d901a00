/*
 * Drives touches through the input injector and checks which listeners claim, swallow, follow or
 * lose them. Most tests place square buttons in the running scene, feed touch phases with chosen
 * ids and points, and compare a log of labels with the expected sequence. The answer a listener
 * gives when a touch begins decides the rest: a claimer gets that touch's later phases, and a
 * swallowing claimer also keeps it from the listeners after it. The last tests change listeners,
 * nodes or touches while a dispatch is running.
 */
#include "tests/engine/scene/DirectorFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using engine::Event;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Touch;
using engine::Vec2;
using enginetest::RunningSceneTest;

// A 100 x 100 button at a z-order that claims touches inside itself and logs every phase.
class TouchTest : public RunningSceneTest {
protected:
    // Builds node and listener together and returns the listener, so that a test can replace a
    // handler or remove it; its node is reached through getAssociatedNode.
    EventListenerTouchOneByOne* button(const std::string& name, const Vec2& position, int z, bool swallow)
    {
        auto* node = Node::create();
        node->setContentSize({100, 100});
        node->setPosition(position);
        scene->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, node](Touch* touch, Event*) {
            // The hit test runs in the node's own space: for a button at (50, 50) a touch at (75,
            // 75) becomes (25, 25) and is inside, while (10, 10) becomes (-40, -40) and is
            // declined.
            const Vec2 local = node->convertTouchToNodeSpace(touch);
            const bool inside = engine::Rect{0, 0, 100, 100}.containsPoint(local);
            log.push_back(name + (inside ? " began" : " declined"));
            // The result is the claim. After false this listener hears nothing more of the touch,
            // and the next one is asked.
            return inside;
        };
        listener->onTouchMoved = [this, name](Touch* touch, Event*) {
            // Logs only the horizontal step since the previous position, cut to a whole number.
            log.push_back(name + " moved " + std::to_string(static_cast<int>(touch->getDelta().x)));
        };
        listener->onTouchEnded = [this, name](Touch* touch, Event*) {
            log.push_back(name + " ended " + std::to_string(touch->getID()));
        };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    engine::InputInjector& input() { return *director().getInputInjector(); }

};

TEST_F(TouchTest, TheTopmostClaimerSwallowsAndAloneGetsTheRest)
{
    button("bottom", {0, 0}, 0, true);
    button("top", {50, 50}, 1, true);
    // The top button lies above and swallows, so the bottom one is not even asked and logs no
    // "declined".
    input().touchBegan(1, {75, 75}); // inside both
    // The logged step is 80 - 75 = 5.
    input().touchMoved(1, {80, 75});
    input().touchEnded(1, {80, 75});
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "top moved 5", "top ended 1"}));

    log.clear();
    // A tap is a begin and an end at the same point, without a move between them.
    input().tap(2, {10, 10}); // only inside the bottom one
    EXPECT_EQ(log, (std::vector<std::string>{"top declined", "bottom began", "bottom ended 2"}));
}

TEST_F(TouchTest, WithoutSwallowingEveryClaimerFollowsTheTouch)
{
    button("bottom", {0, 0}, 0, false);
    button("top", {50, 50}, 1, false);
    // Neither button swallows, so both claim the touch and both must hear its cancellation, the
    // upper one first.
    input().touchBegan(1, {75, 75});
    input().touchCancelled(1, {75, 75});
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "bottom began", "top cancelled", "bottom cancelled"}));
}

TEST_F(TouchTest, ASwallowingClaimerBelowAnOpenOneStopsTheTouchThere)
{
    button("bottom", {0, 0}, 0, false);
    button("middle", {0, 0}, 1, true);
    button("top", {0, 0}, 2, false);
    // The top button claims without swallowing, so the touch goes on to the middle one, which
    // claims and swallows it. The bottom button therefore leaves no entry at all, although the
    // point is inside it.
    input().touchBegan(1, {10, 10});
    input().touchMoved(1, {12, 10});
    input().touchEnded(1, {12, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "middle began", "top moved 2", "middle moved 2",
                                             "top ended 1", "middle ended 1"}));
}

TEST_F(TouchTest, ASwallowedTouchStaysSwallowedWhenItsClaimerGoesAwayOnTheLift)
{
    // A close button that removes its popup when the finger lifts: the lift must not reach the layers
    // below, which never saw the touch begin.
    auto* close = button("close", {0, 0}, 1, true);
    Node* popup = close->getAssociatedNode();
    // Replaces the handler that button() installed, which is why the log reads "close ended"
    // without a touch id.
    close->onTouchEnded = [this, popup](Touch*, Event*) {
        log.push_back("close ended");
        popup->removeFromParent();
    };
    auto* below = engine::EventListenerTouchAllAtOnce::create();
    below->onTouchesBegan = [this](const std::vector<Touch*>&, Event*) { log.push_back("below began"); };
    below->onTouchesEnded = [this](const std::vector<Touch*>&, Event*) { log.push_back("below ended"); };
    // Positive fixed priorities come after the scene graph, so this listener would get whatever
    // the button does not swallow.
    director().getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    director().mainLoop(); // the scene alone holds the popup, so removing it destroys it
    // On the lift the popup and its listener go away inside the callback. The touch must still
    // count as swallowed afterwards, or "below ended" would appear without a "below began".
    input().tap(1, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"close began", "close ended"}));
}

TEST_F(TouchTest, AllAtOnceListenersGetTheTouchesNoOneSwallowed)
{
    button("button", {0, 0}, 0, true);
    auto* all = engine::EventListenerTouchAllAtOnce::create();
    std::vector<std::vector<int>> began;
    all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
        std::vector<int> ids;
        for (const Touch* touch : touches)
            ids.push_back(touch->getID());
        began.push_back(ids);
    };
    director().getEventDispatcher()->addEventListenerWithFixedPriority(all, 1);
    // Only touch 1 falls on the button, which spans 0 to 100 on both axes. The other two must
    // arrive together in one call, not one call each.
    input().touchesBegan({{1, {10, 10}}, {2, {500, 500}}, {3, {600, 10}}});
    EXPECT_EQ(began, (std::vector<std::vector<int>>{{2, 3}}));
    // A swallowed touch is still a finger that is down, so all three count as active.
    EXPECT_EQ(input().activeTouchCount(), 3u);
    input().touchesEnded({{1, {10, 10}}, {2, {500, 500}}, {3, {600, 10}}});
    EXPECT_EQ(input().activeTouchCount(), 0u);
}

TEST_F(TouchTest, TouchesKeepTheirIdsAndLocations)
{
    auto* listener = EventListenerTouchOneByOne::create();
    // Holds the Touch pointers themselves, to show that one object serves a finger through all its
    // phases. They are read below while both fingers are still down.
    std::vector<Touch*> seen;
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        seen.push_back(touch);
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, Event*) { seen.push_back(touch); };
    director().getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    input().touchesBegan({{7, {1, 2}}, {9, {5, 5}}});
    input().touchMoved(7, {4, 6});
    // One entry each for the beginnings of 7 and 9, then one for the move of 7, so indexes 0 and 2
    // belong to the same finger.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], seen[2]);
    EXPECT_EQ(seen[2]->getID(), 7);
    EXPECT_EQ(seen[2]->getStartLocation(), (Vec2{1, 2}));
    // After a single move the previous location is still the start; the delta is (4 - 1, 6 - 2) =
    // (3, 4).
    EXPECT_EQ(seen[2]->getPreviousLocation(), (Vec2{1, 2}));
    EXPECT_EQ(seen[2]->getLocation(), (Vec2{4, 6}));
    EXPECT_EQ(seen[2]->getDelta(), (Vec2{3, 4}));
    // In view points y runs down from the top of the window; converting back gives the window point.
    const float height = director().getWinSize().height;
    EXPECT_EQ(seen[2]->getLocationInView(), (Vec2{4, height - 6}));
    EXPECT_EQ(seen[2]->getStartLocationInView(), (Vec2{1, height - 2}));
    EXPECT_EQ(director().convertToGL(seen[2]->getLocationInView()), seen[2]->getLocation());
    input().touchBegan(7, {0, 0}); // already down: ignored
    input().touchMoved(42, {0, 0}); // unknown: ignored
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TouchTest, TwoFingersOnTwoButtonsEachStayWithTheirOwnButton)
{
    button("left", {0, 0}, 0, true);
    button("right", {200, 0}, 0, true);
    // Right is asked first. Finger 1 is at (-190, 10) in its space, so it declines and left
    // claims. Finger 2 is at (10, 10) in it, so it claims and swallows, and left is never asked
    // about that finger.
    input().touchesBegan({{1, {10, 10}}, {2, {210, 10}}});
    input().touchEnded(1, {10, 10});
    input().touchBegan(1, {20, 20}); // the lifted id goes down again while the other finger holds
    // The steps differ, 23 - 20 = 3 and 214 - 210 = 4, so a move delivered to the wrong button
    // would show in the log.
    input().touchesMoved({{1, {23, 20}}, {2, {214, 10}}});
    // Finger 2 is listed first here, and the log must end in that same order.
    input().touchesEnded({{2, {214, 10}}, {1, {23, 20}}});
    // Each listener declines the other's finger; right sits above left (added later at the same z).
    EXPECT_EQ(log, (std::vector<std::string>{"right declined", "left began", "right began", "left ended 1",
                                             "right declined", "left began", "left moved 3", "right moved 4",
                                             "right ended 2", "left ended 1"}));
    EXPECT_EQ(input().activeTouchCount(), 0u);
}

TEST_F(TouchTest, AListenerRemovedMidTouchHearsNoMore)
{
    auto* top = button("top", {0, 0}, 1, true);
    input().touchBegan(1, {10, 10});
    // The claim goes with the listener: the finger is still down, but its lift finds nobody to
    // tell.
    director().getEventDispatcher()->removeEventListener(top);
    input().touchEnded(1, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"top began"}));
}

TEST_F(TouchTest, ANodeDestroyedInsideAnotherDispatchIsNeverLookedAtAgain)
{
    // The doomed button lies above the kept one, so it would be the first to be asked about the
    // tap if its listener still counted.
    auto* doomed = button("doomed", {0, 0}, 2, true);
    button("kept", {0, 0}, 1, true);
    director().mainLoop(); // the pool lets go: the scene alone holds the buttons
    Node* doomedNode = doomed->getAssociatedNode();
    director().getEventDispatcher()->addCustomEventListener("destroy", [&](engine::EventCustom*) {
        doomedNode->removeFromParent(); // destroyed here; its listener waits for the dispatch to end
        // This tap is dispatched while the custom event is still running, so the listeners are put
        // in order at a moment when one of them has lost its node. Only the kept button may
        // answer.
        input().tap(1, {10, 10});
    });
    director().getEventDispatcher()->dispatchCustomEvent("destroy");
    EXPECT_EQ(log, (std::vector<std::string>{"kept began", "kept ended 1"}));
}

TEST_F(TouchTest, ListenersMayCancelEveryTouchFromInsideADispatch)
{
    auto* listener = EventListenerTouchOneByOne::create();
    // Makes only the very first beginning cancel; the second batch can then be claimed normally.
    bool cancelOnBegan = true;
    std::vector<std::string> calls;
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        calls.push_back("began " + std::to_string(touch->getID()));
        if (cancelOnBegan) {
            cancelOnBegan = false;
            input().cancelAllTouches();
        }
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        calls.push_back("moved " + std::to_string(touch->getID()));
        // Cancels every touch that is down, not just the moving one: finger 4 never moved but is
        // cancelled too.
        input().cancelAllTouches();
    };
    listener->onTouchCancelled = [&](Touch* touch, Event*) { calls.push_back("cancelled " + std::to_string(touch->getID())); };
    director().getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);

    // Cancelled before anyone claimed it, the touch leaves no claim behind.
    input().touchesBegan({{1, {1, 1}}, {2, {2, 2}}});
    EXPECT_EQ(input().activeTouchCount(), 0u);
    input().touchesBegan({{3, {1, 1}}, {4, {2, 2}}});
    // Both 3 and 4 were claimed, so the cancellation made inside this move reaches the listener
    // once for each, after "moved 3".
    input().touchMoved(3, {5, 5});
    EXPECT_EQ(input().activeTouchCount(), 0u);
    EXPECT_EQ(calls, (std::vector<std::string>{"began 1", "began 2", "began 3", "began 4", "moved 3", "cancelled 3",
                                               "cancelled 4"}));
}

} // namespace
