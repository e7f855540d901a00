#include "tests/engine/actions/ActionTestSupport.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"

namespace {

using namespace engine;
using actiontest::ActionTest;
using actiontest::TestNode;

using Manager = ActionTest;

TEST_F(Manager, HoldsItsTargetUntilTheLastActionEnds)
{
    int deaths = 0;
    auto* target = TestNode::create(&deaths);
    run(MoveBy::create(0.1f, {10, 0}), target);
    ReleasePool::shared().clear();
    EXPECT_EQ(deaths, 0) << "a running action keeps its node";
    frames(6);
    EXPECT_EQ(running(target), 0u);
    EXPECT_EQ(deaths, 0) << "released through the pool, not inside the update";
    ReleasePool::shared().clear();
    EXPECT_EQ(deaths, 1);
}

TEST_F(Manager, ActionsAddedDuringAnUpdateTakeTheirFirstStepInTheNext)
{
    auto* other = TestNode::create();
    run(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
                             run(MoveBy::create(0.5f, {30, 0}), other);
                             run(MoveBy::create(0.5f, {30, 0}));
                         })));
    frames(30);
    EXPECT_EQ(other->getPositionX(), 0.0f);
    EXPECT_EQ(node->getPositionX(), 0.0f);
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
    Sequence* sequence = nullptr;
    sequence = Sequence::create(CallFunc::create([&] {
                                    manager->removeAction(sequence);
                                    run(MoveBy::create(0.1f, {10, 0}));
                                }),
                                CallFunc::create([&] { ++late; }));
    run(sequence);
    frames(1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(running(), 1u);
    frames(6);
    EXPECT_EQ(node->getPositionX(), 10.0f);
}

TEST_F(Manager, PausedTargetsHoldTheirActions)
{
    auto* held = TestNode::create();
    manager->addAction(MoveBy::create(1, {60, 0}), held, true);
    run(MoveBy::create(1, {60, 0}));
    EXPECT_TRUE(manager->isTargetPaused(held));
    frames(30);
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
    run(move, TestNode::create());
    EXPECT_EQ(manager->getActionByTag(Action::kInvalidTag, node), nullptr);
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 1u);
    manager->removeAction(nullptr);
    manager->removeAction(MoveBy::create(1, {1, 1}));
    manager->removeAllActionsFromTarget(TestNode::create());
    EXPECT_EQ(manager->getNumberOfRunningActions(), 1u);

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
    run(RepeatForever::create(RotateBy::create(1, 360)), target);
    ReleasePool::shared().clear();
    manager->release();
    manager = new ActionManager();
    EXPECT_EQ(deaths, 1);
}

} // namespace
