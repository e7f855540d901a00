/*
 * Checks the order, reach and lifetime rules of event dispatch against a scene that is already
 * running. Most tests register listeners that append a label to one shared vector, dispatch the
 * custom event "ping" and compare the vector with the expected sequence, so a wrong order, a
 * missing call and an extra call all fail the same way. Delivery is synchronous: the expectations
 * read the vector as soon as the dispatch call returns. The keyboard tests enter through the input
 * injector instead, which reaches the same dispatcher.
 */
#include "tests/engine/scene/DirectorFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::EventCustom;
using engine::EventListenerCustom;
using engine::Node;
using enginetest::RunningSceneTest;

class EventDispatch : public RunningSceneTest {
protected:
    engine::EventDispatcher& dispatcher() { return *director().getEventDispatcher(); }

    // A custom listener that appends its label when called.
    EventListenerCustom* recorder(const std::string& label, const std::string& event = "ping")
    {
        // The label is captured by value because the caller often passes a temporary string. The
        // listener also holds the fixture pointer, and it hears nothing until the caller registers
        // it.
        return EventListenerCustom::create(event, [this, label](EventCustom*) { calls.push_back(label); });
    }

    Node* addNode(Node* parent, int z)
    {
        // The returned pointer is borrowed: the parent keeps the node alive once the release pool
        // has let go of it.
        auto* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // Labels in the order the listeners ran. It is not reset between dispatches, so a test that
    // wants only the latest ones clears it first.
    std::vector<std::string> calls;
};

TEST_F(EventDispatch, CustomEventsCarryUserDataToEveryListenerOfTheName)
{
    int payload = 42;
    void* seen = nullptr;
    std::string name;
    dispatcher().addCustomEventListener("ping", [&](EventCustom* event) {
        seen = event->getUserData();
        name = event->getEventName();
    });
    int others = 0;
    dispatcher().addCustomEventListener("pong", [&](EventCustom*) { ++others; });
    dispatcher().dispatchCustomEvent("ping", &payload);
    EXPECT_EQ(seen, &payload);
    EXPECT_EQ(name, "ping");
    EXPECT_EQ(others, 0);
    // A name without listeners must be accepted and simply do nothing.
    dispatcher().dispatchCustomEvent("nobody listens");
    dispatcher().removeCustomEventListeners("ping");
    // Forget the pointer from the first dispatch, or the check below would fail even when the
    // removal worked.
    seen = nullptr;
    dispatcher().dispatchCustomEvent("ping", &payload);
    EXPECT_EQ(seen, nullptr);
    // Removal by name must leave listeners of other names registered.
    EXPECT_TRUE(dispatcher().hasEventListener("pong"));
}

TEST_F(EventDispatch, FixedPrioritiesAroundTheSceneGraphTopmostFirst)
{
    // The tree under test is back (z 0), laterBack (z 0) and front (z 5) in the scene, with
    // frontChild (z 0) and underFront (z -1) inside front.
    Node* back = addNode(scene, 0);
    Node* front = addNode(scene, 5);
    Node* frontChild = addNode(front, 0);
    Node* underFront = addNode(front, -1);
    Node* laterBack = addNode(scene, 0); // same z as back, added later: on top of it
    // Registration is shuffled on purpose: a dispatcher that merely kept the order of the add
    // calls would fail the comparison below.
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed 2"), 2);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("back"), back);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed -3"), -3);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("front"), front);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("laterBack"), laterBack);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("frontChild"), frontChild);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("underFront"), underFront);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed 1"), 1);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed -7"), -7);
    // Zero is not a valid fixed priority, so this label must be absent from the expected list.
    dispatcher().addEventListenerWithFixedPriority(recorder("refused"), 0);

    // Negative priorities come first in ascending order (-7, -3), then the scene graph from the
    // top down, then the positive ones (1, 2). Within the graph front's subtree wins with z 5; a
    // child at z 0 lies over its parent and one at z -1 under it, which gives frontChild, front,
    // underFront.
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed -7", "fixed -3", "frontChild", "front", "underFront",
                                               "laterBack", "back", "fixed 1", "fixed 2"}));

    // Scene-graph order follows the tree as it is now.
    calls.clear();
    // At z 10 back now lies over front at 5, so it leads the scene-graph group. Index 2 is the
    // first place after the two negative priorities.
    back->setLocalZOrder(10);
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(calls[2], "back");
}

TEST_F(EventDispatch, ListenersAddedOrRemovedDuringADispatchAreSafe)
{
    EventListenerCustom* later = nullptr;
    EventListenerCustom* self = nullptr;
    EventListenerCustom* added = nullptr;
    // The lambda reads the pointers by reference, because self and later get their values only
    // after it has been built.
    self = dispatcher().addCustomEventListener("ping", [&](EventCustom*) {
        calls.push_back("self");
        dispatcher().removeEventListener(self); // removes itself while it runs
        dispatcher().removeEventListener(later);
        added = dispatcher().addCustomEventListener("ping", [&](EventCustom*) { calls.push_back("added"); });
        // Removal has to take effect at once: if self could still be called here, this nested
        // dispatch would recurse without end.
        dispatcher().dispatchCustomEvent("ping"); // nested: neither removed nor added listeners run
    });
    later = dispatcher().addCustomEventListener("ping", [&](EventCustom*) { calls.push_back("later"); });
    dispatcher().dispatchCustomEvent("ping");
    // later was registered second and removed before its turn; added does not join the dispatch in
    // which it was registered.
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    // The vector was not cleared, so the leading "self" still comes from the first dispatch, and
    // only "added" is new.
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
    dispatcher().removeEventListener(added);
    dispatcher().removeEventListener(added); // twice is harmless
}

TEST_F(EventDispatch, StopPropagationEndsTheDispatch)
{
    // Priority -1 puts the stopping listener before the one at 1; in the reverse order both would
    // run and the test would prove nothing.
    dispatcher().addEventListenerWithFixedPriority(
        EventListenerCustom::create("ping", [&](EventCustom* event) {
            calls.push_back("first");
            event->stopPropagation();
        }),
        -1);
    dispatcher().addEventListenerWithFixedPriority(recorder("second"), 1);
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(EventDispatch, NodeListenersPauseWithTheirNodeAndGoWithIt)
{
    Node* parent = addNode(scene, 0);
    Node* child = addNode(parent, 0);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("parent"), parent);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("child"), child);
    // Pausing does not reach down the tree: the child of the paused parent still hears the event.
    parent->pause();
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"child"}));
    parent->resume();

    // Off the stage a node's listeners are paused; destroyed, they are removed.
    calls.clear();
    // The extra reference keeps the child alive while it is off the stage, so that the silence
    // checked next comes from pausing and not from destruction.
    child->retain();
    child->removeFromParent();
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"parent"}));
    child->release();
    // With the extra reference given back, only the parent and the pool may still hold these
    // nodes. Clearing the pool destroys them here, instead of at some later frame, and their
    // listeners must be gone right after it.
    parent->removeFromParent();
    engine::ReleasePool::shared().clear();
    EXPECT_FALSE(dispatcher().hasEventListener("ping"));

    // A listener for a node not yet on the stage starts paused.
    calls.clear();
    auto* offStage = Node::create();
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("offStage"), offStage);
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_TRUE(calls.empty());
    // Entering the running scene resumes the listener without any explicit call.
    scene->addChild(offStage);
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"offStage"}));
}

TEST_F(EventDispatch, TreesOffTheStageComeAfterItInTheOrderTheyFirstListenedWhereverTheyLie)
{
    // Layers kept off the stage, their listeners resumed by hand, still hear events: after the stage's, and
    // among themselves never by their addresses, or a run would follow the allocator. Registered here from
    // the highest address down.
    std::vector<Node*> offStage;
    for (int i = 0; i < 6; ++i) {
        offStage.push_back(Node::create());
        // These nodes have no parent to hold them, so the test keeps its own reference and gives
        // it back at the end.
        offStage.back()->retain();
    }
    // Registering in descending address order makes the expected sequence the exact opposite of an
    // ascending pointer sort, so a dispatcher that compared pointers that way would call "off 5"
    // before "off 0".
    std::sort(offStage.begin(), offStage.end(), std::greater<>());
    // The loop appends the rest, so the full expectation is stage, child of off 0, off 0, off 1
    // and so on up to off 5.
    std::vector<std::string> expected{"stage", "child of off 0"};
    for (std::size_t i = 0; i < offStage.size(); ++i) {
        dispatcher().addEventListenerWithSceneGraphPriority(recorder("off " + std::to_string(i)), offStage[i]);
        // Needed because a listener whose node is not on the stage starts paused and would stay
        // silent.
        dispatcher().resumeEventListenersForTarget(offStage[i]);
        expected.push_back("off " + std::to_string(i));
    }
    // A later listener in the first tree stays with its tree, on top of its parent.
    Node* child = addNode(offStage[0], 0);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("child of off 0"), child);
    dispatcher().resumeEventListenersForTarget(child);
    // Registered last but expected first: being on the stage outranks having listened earlier.
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("stage"), addNode(scene, 0));

    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(calls, expected);
    calls.clear();
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(calls, expected) << "the same order again";
    for (Node* node : offStage)
        node->release();
}

TEST_F(EventDispatch, DisabledListenersAndDispatcherDeliverNothing)
{
    auto* listener = recorder("one");
    dispatcher().addEventListenerWithFixedPriority(listener, 1);
    listener->setEnabled(false);
    // This event meets only the disabled listener and the next one only the disabled dispatcher,
    // so each switch is tested alone.
    dispatcher().dispatchCustomEvent("ping");
    listener->setEnabled(true);
    dispatcher().setEnabled(false);
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_TRUE(calls.empty());
    dispatcher().setEnabled(true);
    // A registered listener is not registered a second time.
    dispatcher().addEventListenerWithFixedPriority(listener, 2);
    // One label proves two things: the second registration was ignored, and the events missed
    // while disabled were dropped rather than kept for later.
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"one"}));
}

TEST_F(EventDispatch, KeyboardListenersGetTheBackKey)
{
    auto* listener = engine::EventListenerKeyboard::create();
    std::vector<std::pair<int, bool>> keys;
    listener->onKeyPressed = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        keys.push_back({static_cast<int>(code), true});
    };
    listener->onKeyReleased = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        keys.push_back({static_cast<int>(code), false});
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    // A single keyPress call delivers both the press and the release, in that order.
    director().getInputInjector()->keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    // This also pins the numeric value of KEY_BACK to 6; renumbering the enum breaks the test.
    EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{6, true}, {6, false}}));
}

TEST_F(EventDispatch, TheTopmostNodeTakesTheBackKeyAndKeepsItFromTheOnesBelow)
{
    // Two popups answer the back key; each closes itself and stops the key while it is on the stage.
    std::vector<std::string> closed;
    const auto popup = [&](const std::string& name, int z) {
        Node* node = addNode(scene, z);
        auto* listener = engine::EventListenerKeyboard::create();
        // name and node are copied because they belong to the popup call, which has returned by
        // the time a key arrives; closed outlives the listeners' use of it.
        listener->onKeyReleased = [&closed, name, node](engine::EventKeyboard::KeyCode code, engine::Event* event) {
            // Returning before stopPropagation lets every other key travel on to the nodes below.
            if (code != engine::EventKeyboard::KeyCode::KEY_BACK)
                return;
            event->stopPropagation();
            closed.push_back(name);
            // Leaving the stage silences this popup's listener, so the next back key finds the
            // popup underneath on top.
            node->removeFromParent();
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    };
    popup("lower", 800);
    popup("upper", 801);
    engine::InputInjector& input = *director().getInputInjector();
    input.keyPress(engine::EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_TRUE(closed.empty());
    input.keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(closed, (std::vector<std::string>{"upper"}));
    // The first of these two presses closes "lower"; the second finds no popup left and must add
    // nothing.
    input.keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    input.keyPress(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(closed, (std::vector<std::string>{"upper", "lower"}));
}

} // namespace
