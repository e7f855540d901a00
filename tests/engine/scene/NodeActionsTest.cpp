/*
 * Runs moves, turns and a delayed callback on nodes of a running scene and checks what cancels
 * them, what only holds them and what leaves them alone. The tests start actions, change the node
 * or the director before or between frame steps, then read positions and action counts.
 */
#include "tests/engine/scene/DirectorFixture.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Vec2;
using enginetest::RunningSceneTest;

class NodeActions : public RunningSceneTest {
protected:
    Node* addNode(Node* parent)
    {
        auto* node = Node::create();
        parent->addChild(node);
        return node;
    }

    // Moves 60 points along x in one second (60 frames).
    static engine::MoveBy* slide() { return engine::MoveBy::create(1.0f, {60, 0}); }

};

TEST_F(NodeActions, CleanupCancelsActionsAndTheirPendingCallbacks)
{
    Node* node = addNode(scene);
    // Removal drops the parent's reference, so the test holds its own to go on reading the node
    // and to add it again.
    node->retain();
    bool called = false;
    // The callback is due after half a second, 30 frames, so it is still pending at frame 10 when
    // the node is cleaned up.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                             engine::CallFunc::create([&] { called = true; })));
    node->runAction(slide());
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    director().stepFrames(10);
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    const Vec2 stoppedAt = node->getPosition();
    // Back on the stage a merely paused action would run on; 60 more frames show that both are
    // gone for good.
    scene->addChild(node);
    director().stepFrames(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(node->getPosition(), stoppedAt);
    node->release();
}

TEST_F(NodeActions, ActionsSurviveAMoveToANewParentAndHiding)
{
    Node* node = addNode(scene);
    Node* other = addNode(scene);
    node->runAction(slide());
    director().stepFrames(30);
    // Keeps the node alive between its two parents; once other has taken it, this reference can
    // go.
    node->retain();
    node->removeFromParentAndCleanup(false);
    other->addChild(node);
    node->release();
    node->setVisible(false);
    director().stepFrames(31);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeActions, NodePauseHoldsItsActionsButNotItsChildren)
{
    Node* parent = addNode(scene);
    Node* child = addNode(parent);
    parent->runAction(slide());
    child->runAction(slide());
    parent->pause();
    director().stepFrames(61);
    EXPECT_EQ(parent->getPositionX(), 0.0f);
    EXPECT_NEAR(child->getPositionX(), 60.0f, 1e-3f);
    parent->resume();
    director().stepFrames(61);
    EXPECT_NEAR(parent->getPositionX(), 60.0f, 1e-3f);
}

TEST_F(NodeActions, DirectorPauseStopsActions)
{
    Node* node = addNode(scene);
    node->runAction(slide());
    director().stepFrames(10);
    const float x = node->getPositionX();
    director().pause();
    director().stepFrames(30);
    EXPECT_EQ(node->getPositionX(), x);
    director().resume();
    director().stepFrames(60);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
}

TEST_F(NodeActions, StopByTagAndLookUp)
{
    Node* node = addNode(scene);
    auto* tagged = slide();
    tagged->setTag(3);
    node->runAction(tagged);
    node->runAction(engine::RotateBy::create(1.0f, 90));
    EXPECT_EQ(node->getActionByTag(3), tagged);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    director().stepFrames(61);
    // The move was stopped before its first frame, so x is exactly 0, while the untagged turn runs
    // to its end.
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_NEAR(node->getRotation(), 90.0f, 1e-3f);
}

} // namespace
