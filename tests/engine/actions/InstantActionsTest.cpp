/*
 * Runs actions that take no time, mostly chained in sequences, and checks that a whole chain
 * finishes within one frame. It also covers reverses, clones, targets that can't flip and empty
 * callbacks. The callbacks write to locals captured by reference, so a test must finish its
 * actions before it returns.
 */
#include "tests/engine/actions/ActionTestSupport.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"

namespace {

using namespace engine;
using actiontest::ActionTest;
using actiontest::TestNode;

using InstantActions = ActionTest;

TEST_F(InstantActions, EachTakesEffectInItsOneStep)
{
    Node* calledWith = nullptr;
    run(Sequence::create(Hide::create(), CallFuncN::create([&](Node* n) { calledWith = n; }), Place::create({3, 4}),
                         FlipX::create(true), FlipY::create(true)));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(calledWith, node);
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    EXPECT_TRUE(node->flippedX);
    EXPECT_TRUE(node->flippedY);
    EXPECT_EQ(running(), 0u);

    run(ToggleVisibility::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
    // The toggle hides the visible node and Show brings it back within the same frame.
    run(Sequence::create(ToggleVisibility::create(), Show::create()));
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(InstantActions, ReversesUndoTheVisibleOnesAndRepeatTheRest)
{
    int calls = 0;
    FiniteTimeAction* actions[] = {Show::create(), FlipX::create(true), FlipY::create(true),
                                   CallFunc::create([&] { ++calls; })};
    // Hidden at first, so that Show has an effect for its reverse to undo.
    node->setVisible(false);
    // Each action is paired with its own reverse, and all four pairs run in the same frame. The
    // callback's reverse calls it again, hence 2 calls.
    for (FiniteTimeAction* action : actions)
        run(Sequence::create(action, action->reverse()));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_FALSE(node->flippedX);
    EXPECT_FALSE(node->flippedY);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Place::create({1, 1})->reverse(), nullptr);
}

TEST_F(InstantActions, FlipOfATargetThatCannotFlipIsLoggedAndIgnored)
{
    auto* plain = Node::create();
    // Flipping to false is logged as well, although it would change nothing.
    run(Sequence::create(FlipX::create(true), FlipY::create(false)), plain);
    frames(1);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(running(plain), 0u);
}

TEST_F(InstantActions, EmptyCallbacksDoNothing)
{
    // Calling an empty std::function throws, so the actions have to test for one first.
    run(Sequence::create(CallFunc::create(nullptr), CallFuncN::create(nullptr)));
    frames(1);
    EXPECT_EQ(running(), 0u);
}

TEST_F(InstantActions, ClonesCallTheSameFunction)
{
    int calls = 0;
    // The original is never run. Both clones reach the same counter, because copies of the
    // function share the captured reference.
    auto* call = CallFunc::create([&] { ++calls; });
    run(call->clone());
    run(call->clone(), TestNode::create());
    frames(1);
    EXPECT_EQ(calls, 2);
}

} // namespace
