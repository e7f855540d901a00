/*
 * Drives a private action manager by hand, so time passes only when a test steps it, and frames(1)
 * is one update of 1/60 s. The tests start actions with run(), change the manager from outside or
 * from a callback in the middle of an update, then check positions, counts and reference counts.
 * Recorder makes the order of steps visible by writing ids to a log. The lifetime checks rely on
 * clearing the shared release pool, which drops the reference an object holds from its creation,
 * so that the remaining ones can be counted.
 */
#include "tests/engine/actions/ActionTestSupport.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using actiontest::ActionTest;
using actiontest::TestNode;

using Manager = ActionTest;

/// Never done; each step appends its id to a shared log and then runs an optional hook.
class Recorder final : public Action {
public:
    // The result is autoreleased: run it or retain it before the pool is cleared, or it is gone.
    static Recorder* create(std::vector<int>* log, int id)
    {
        auto* recorder = new Recorder();
        recorder->_log = log;
        recorder->_id = id;
        recorder->autorelease();
        return recorder;
    }
    // The clone writes to the same log under the same id, but it does not carry over onStep.
    Recorder* clone() const override { return create(_log, _id); }
    bool isDone() const override { return false; }
    void step(float) override
    {
        // The id is logged before the hook runs, so a step that removes its own action still shows
        // up in the log.
        _log->push_back(_id);
        if (onStep)
            onStep();
    }

    // Lets a test call the manager from the middle of an update; it may be left empty.
    std::function<void()> onStep;

private:
    // Not owned. The tests pass a local vector, so no step may run once the test body has ended.
    std::vector<int>* _log = nullptr;
    int _id = 0;
};

TEST_F(Manager, HoldsItsTargetUntilTheLastActionEnds)
{
    int deaths = 0;
    auto* target = TestNode::create(&deaths);
    run(MoveBy::create(0.1f, {10, 0}), target);
    // This drops the node's creation reference, so from here on only the manager keeps the node
    // alive.
    ReleasePool::shared().clear();
    EXPECT_EQ(deaths, 0) << "a running action keeps its node";
    // 0.1 s at 60 frames per second is six updates, so the move ends in the last of them.
    frames(6);
    EXPECT_EQ(running(target), 0u);
    EXPECT_EQ(deaths, 0) << "released through the pool, not inside the update";
    ReleasePool::shared().clear();
    EXPECT_EQ(deaths, 1);
}

TEST_F(Manager, ActionsAddedDuringAnUpdateTakeTheirFirstStepInTheNext)
{
    auto* other = TestNode::create();
    // One target is new to the manager and the other is the node being stepped at that moment, so
    // both ways of adding during an update are covered.
    run(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                             run(MoveBy::create(0.5f, {30, 0}), other);
                             run(MoveBy::create(0.5f, {30, 0}));
                         })));
    // The delay of 0.5 s ends in frame 30, where the callback adds both moves; neither may have
    // moved yet.
    frames(30);
    EXPECT_EQ(other->getPositionX(), 0.0f);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    // Each move needs 30 steps. Had it taken one in frame 30 already, it would reach 30 after
    // these 29 frames and the checks below would fail.
    frames(29);
    EXPECT_LT(other->getPositionX(), 30.0f);
    EXPECT_LT(node->getPositionX(), 30.0f);
    frames(1);
    EXPECT_EQ(other->getPositionX(), 30.0f);
    EXPECT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
}

TEST_F(Manager, RemovalsDuringAnUpdateTakeEffectAtOnce)
{
    auto* before = TestNode::create();
    auto* after = TestNode::create();
    run(MoveBy::create(1, {60, 0}), before);
    auto* doomed = MoveBy::create(1, {60, 0});
    // The callback runs after `before` was stepped, ahead of `doomed` on the same node and ahead
    // of `after`. Its removals therefore hit a target already passed, the next action of the
    // current target and a target not yet reached.
    run(CallFunc::create([&] {
        manager->removeAction(doomed);
        manager->removeAllActionsFromTarget(before);
        manager->removeAllActionsFromTarget(after);
    }));
    run(doomed);
    run(MoveBy::create(1, {60, 0}), after);
    frames(60);
    EXPECT_NEAR(before->getPositionX(), 1.0f, 1e-4f) << "stepped once before the removal";
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(after->getPositionX(), 0.0f);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
}

TEST_F(Manager, AnActionMayRemoveItselfAndItsTargetMayGetNewOnesMeanwhile)
{
    int late = 0;
    // Declared ahead of its creation because the callback captures it by reference and reads it
    // only when it runs.
    Sequence* sequence = nullptr;
    sequence = Sequence::create(CallFunc::create([&] {
                                    // For a moment the node has no action left while it is still
                                    // being stepped; the new move must survive that.
                                    manager->removeAction(sequence);
                                    run(MoveBy::create(0.1f, {10, 0}));
                                }),
                                CallFunc::create([&] { ++late; }));
    run(sequence);
    frames(1);
    // Both callbacks take no time and would run in the same step, so the removal must also cut off
    // the rest of the running sequence.
    EXPECT_EQ(late, 0);
    EXPECT_EQ(running(), 1u);
    frames(6);
    EXPECT_EQ(node->getPositionX(), 10.0f);
}

TEST_F(Manager, PausedTargetsHoldTheirActions)
{
    auto* held = TestNode::create();
    // The last argument adds the target in the paused state.
    manager->addAction(MoveBy::create(1, {60, 0}), held, true);
    run(MoveBy::create(1, {60, 0}));
    EXPECT_TRUE(manager->isTargetPaused(held));
    frames(30);
    // The two nodes swap roles halfway, so each is stepped in 30 of the 60 frames and covers half
    // of its 60 units.
    manager->pauseTarget(node);
    manager->resumeTarget(held);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_NEAR(held->getPositionX(), 30.0f, 1e-3f);

    // A target that runs already keeps its state when it gets another action.
    manager->addAction(RotateBy::create(0.5f, 90), node, false);
    frames(30);
    EXPECT_EQ(node->getRotation(), 0.0f);
    manager->resumeTarget(node);
    // The move has 30 frames left and the rotation of 0.5 s needs 30, so both end here.
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(node->getRotation(), 90.0f);
}

TEST_F(Manager, TagsFindAndStopActions)
{
    auto tagged = [](int tag) {
        auto* action = DelayTime::create(1);
        action->setTag(tag);
        return action;
    };
    DelayTime* first = run(tagged(5));
    run(tagged(5));
    run(tagged(6));
    run(tagged(5));
    // The tags on the node are 5, 5, 6, 5. Lookup and single removal take the earliest match,
    // which leaves three actions; removing all matches then leaves the one tagged 6.
    EXPECT_EQ(manager->getActionByTag(5, node), first);
    manager->removeActionByTag(5, node);
    EXPECT_EQ(running(), 3u);
    EXPECT_NE(manager->getActionByTag(5, node), first);
    manager->removeAllActionsByTag(5, node);
    EXPECT_EQ(running(), 1u);
    EXPECT_EQ(manager->getActionByTag(5, node), nullptr);
    EXPECT_NE(manager->getActionByTag(6, node), nullptr);
    EXPECT_EQ(manager->getActionByTag(6, TestNode::create()), nullptr);
    manager->removeAllActions();
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
}

TEST_F(Manager, BadCallsAreRefusedWithALogLine)
{
    auto* move = MoveBy::create(1, {60, 0});
    manager->addAction(nullptr, node, false);
    manager->addAction(move, nullptr, false);
    run(move);
    // An action that already runs is refused for a second target and stays on its first.
    run(move, TestNode::create());
    EXPECT_EQ(manager->getActionByTag(Action::kInvalidTag, node), nullptr);
    // One line each for the null action, the null target, the action already running and the
    // lookup of the invalid tag.
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 1u);
    // Removing null, an action that does not run or the actions of an unknown node changes nothing
    // and logs nothing: the count of five lines below leaves room only for the nested update.
    manager->removeAction(nullptr);
    manager->removeAction(MoveBy::create(1, {1, 1}));
    manager->removeAllActionsFromTarget(TestNode::create());
    EXPECT_EQ(manager->getNumberOfRunningActions(), 1u);

    // If this nested update went through, its full second would finish the move at 60 instead of
    // leaving it at 1.
    run(CallFunc::create([&] { manager->update(1.0f); }));
    frames(1);
    EXPECT_EQ(log.lines().size(), 5u);
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f) << "the nested update is ignored";
}

TEST_F(Manager, RemoveSelfWithoutCleanupKeepsTheSequenceRunning)
{
    auto* parent = Node::create();
    parent->addChild(node);
    bool after = false;
    // The removal takes no time, so the move starts in the same frame and ends in the sixth,
    // although the node has no parent by then.
    run(Sequence::create(RemoveSelf::create(false), MoveBy::create(0.1f, {10, 0}),
                         CallFunc::create([&] { after = true; })));
    frames(6);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getPositionX(), 10.0f);
    EXPECT_TRUE(after);
}

TEST_F(Manager, DestroyingTheManagerReleasesItsTargets)
{
    int deaths = 0;
    auto* target = TestNode::create(&deaths);
    // This action has no end, so the manager holds the target until it is destroyed itself.
    run(RepeatForever::create(RotateBy::create(1, 360)), target);
    ReleasePool::shared().clear();
    manager->release();
    // TearDown releases `manager`, so it needs a live one again.
    manager = new ActionManager();
    EXPECT_EQ(deaths, 1);
}

TEST_F(Manager, TargetsKeepTheOrderOfTheirFirstActionWhileEmptiedOnesAreDropped)
{
    // Hides the fixture's log capture of the same name within this test.
    std::vector<int> log;
    // The pool is not cleared in this test, so targets without actions stay valid and can be used
    // again.
    std::vector<TestNode*> targets;
    for (int i = 0; i < 6; ++i) {
        targets.push_back(TestNode::create());
        run(Recorder::create(&log, i), targets.back());
    }
    frames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // Half the targets lose their only action, so their places are given up; a returning target goes last.
    for (int i : {0, 2, 4})
        manager->removeAllActionsFromTarget(targets[i]);
    frames(1);
    auto* late = TestNode::create();
    run(Recorder::create(&log, 6), late);
    run(Recorder::create(&log, 7), targets[0]);
    run(Recorder::create(&log, 8), targets[3]);
    log.clear();
    frames(1);
    // Target 3 kept its place and runs 3 and then 8 there. Target 0 lost its place and comes after
    // `late`, so 7 follows 6.
    EXPECT_EQ(log, (std::vector<int>{1, 3, 8, 5, 6, 7}));
    EXPECT_EQ(running(targets[3]), 2u);
    EXPECT_EQ(running(targets[2]), 0u);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 6u);

    manager->removeAllActionsFromTarget(targets[3]);
    manager->pauseTarget(targets[5]);
    log.clear();
    frames(1);
    // Removing from target 3 takes out 3 and 8, and the pause silences 5, which still counts as a
    // paused target.
    EXPECT_EQ(log, (std::vector<int>{1, 6, 7}));
    EXPECT_TRUE(manager->isTargetPaused(targets[5]));

    run(Recorder::create(&log, 9), targets[3]);
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 6, 7, 9}));
}

TEST_F(Manager, AnActionThatStopsItselfOrItsTargetInItsStepIsReleasedOnceWhateverTheWay)
{
    // The stepping action (tag 3) is the first of two on its node; a third runs on another node.
    struct Case {
        const char* name;
        std::function<void(ActionManager&, Node*, Action*)> during;
        // Ids logged in the frame where action 1 acts, and in the frame after it.
        std::vector<int> first, second;
        std::size_t kept; // actions left on the node
    };
    // Removing everything also stops 3, which is still to come in that update. Pausing skips 2 at
    // once but keeps both actions on the node.
    const Case cases[] = {
        {"itself", [](ActionManager& m, Node*, Action* a) { m.removeAction(a); }, {1, 2, 3}, {2, 3}, 1},
        {"by tag", [](ActionManager& m, Node* n, Action*) { m.removeActionByTag(3, n); }, {1, 2, 3}, {2, 3}, 1},
        {"all by tag", [](ActionManager& m, Node* n, Action*) { m.removeAllActionsByTag(3, n); }, {1, 2, 3}, {2, 3},
         1},
        {"its target's", [](ActionManager& m, Node* n, Action*) { m.removeAllActionsFromTarget(n); }, {1, 3}, {3}, 0},
        {"every action", [](ActionManager& m, Node*, Action*) { m.removeAllActions(); }, {1}, {}, 0},
        {"pauses its target", [](ActionManager& m, Node* n, Action*) { m.pauseTarget(n); }, {1, 3}, {3}, 2},
    };
    // The second round reaches the manager from a callback nested in a sequence and an endless
    // repeat, not straight from the action's own step.
    for (const bool endless : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (endless ? " (repeated for ever)" : ""));
            manager->removeAllActions();
            // The last case leaves the node paused, which would silence the next round.
            manager->resumeTarget(node);
            std::vector<int> log;
            auto* other = TestNode::create();
            Action* stepping = nullptr;
            const auto during = [&] { c.during(*manager, node, stepping); };
            if (endless) {
                stepping = RepeatForever::create(Sequence::create(CallFunc::create([&] {
                                                                      log.push_back(1);
                                                                      during();
                                                                  }),
                                                                  DelayTime::create(1)));
            } else {
                auto* recorder = Recorder::create(&log, 1);
                recorder->onStep = during;
                stepping = recorder;
            }
            stepping->setTag(3);
            // Keeps the action alive so that its count can be read after the manager has let go.
            stepping->retain();
            run(stepping);
            run(Recorder::create(&log, 2));
            run(Recorder::create(&log, 3), other);
            ReleasePool::shared().clear();
            frames(1);
            EXPECT_EQ(log, c.first);
            EXPECT_EQ(running(), c.kept);
            const bool stillRunning = manager->getActionByTag(3, node) == stepping;
            // Two references are the manager's and the test's, which is right only for the case
            // that pauses; one is the test's alone.
            EXPECT_EQ(stepping->referenceCount(), stillRunning ? 2u : 1u);
            EXPECT_EQ(stepping->isRunning(), stillRunning);
            log.clear();
            frames(1);
            EXPECT_EQ(log, c.second);
            manager->removeAllActions();
            EXPECT_EQ(stepping->referenceCount(), 1u);
            stepping->release();
        }
    }
}

TEST_F(Manager, AnActionRemovedDuringItsOwnStepOutlivesTheStepAndIsReleasedOnce)
{
    std::vector<int> log;
    auto* recorder = Recorder::create(&log, 1);
    recorder->retain();
    ReleasePool::shared().clear();
    // Removed, run again and removed again from inside its step: one reference is dropped for each
    // removal once the step has returned, so only the test's own remains.
    recorder->onStep = [&] {
        manager->removeAction(recorder);
        EXPECT_EQ(recorder->referenceCount(), 2u) << "alive until the step returns";
        run(recorder);
        manager->removeAction(recorder);
    };
    run(recorder);
    frames(1);
    // The references of both runs are gone by now; a missing release would leave more than one and
    // a double one would destroy the recorder.
    EXPECT_EQ(recorder->referenceCount(), 1u);
    EXPECT_EQ(running(), 0u);

    // Run again from its step, it stays: the manager holds it and steps it from the next update on.
    bool again = true;
    recorder->onStep = [&] {
        if (!again)
            return;
        again = false;
        manager->removeAction(recorder);
        run(recorder);
    };
    run(recorder);
    frames(1);
    EXPECT_EQ(recorder->referenceCount(), 2u);
    EXPECT_EQ(running(), 1u);
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<int>{1}));
    manager->removeAction(recorder);
    EXPECT_EQ(recorder->referenceCount(), 1u);
    recorder->release();
}

} // namespace
