/*
 * Checks how sequences, spawns, repeats and eases order their inner actions, down to the frame in
 * which each callback fires. The fixture adds a frame counter and a list of calls: mark() makes
 * callbacks that write entries such as "a@30", and count() steps the manager while advancing the
 * counter. Times are chosen to fall on whole frames, so 0.5 s is 30 frames of 1/60 s. Several
 * tests also stop or restart an action from its own callback, where the rest of that step must not
 * run.
 */
#include "tests/engine/actions/ActionTestSupport.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using actiontest::ActionTest;
using actiontest::kFrame30;
using actiontest::TestNode;

class Composition : public ActionTest {
protected:
    /// A callback that appends its name and the current frame to `calls`.
    CallFunc* mark(const std::string& name)
    {
        // The name is copied because the callback runs after mark() has returned; `frame` is read
        // at the time of the call.
        return CallFunc::create([this, name] { calls.push_back(name + "@" + std::to_string(frame)); });
    }
    /// Steps n frames, counting them in `frame`.
    void count(int n, float dt = actiontest::kFrame60)
    {
        for (int i = 0; i < n; ++i) {
            // Counted before the update, so callbacks in the first step see frame 1.
            ++frame;
            frames(1, dt);
        }
    }

    // Tests that start numbering afresh set this back to 0 by hand.
    int frame = 0;
    std::vector<std::string> calls;
};

TEST_F(Composition, SequenceRunsItsActionsInTurnAtTheirTimes)
{
    // "start" needs no time and fires in frame 1. The delay ends in frame 30, and the move fills
    // frames 31 to 60, so it is halfway at frame 45.
    run(Sequence::create(mark("start"), DelayTime::create(0.5f), mark("a"), MoveBy::create(0.5f, {60, 0}),
                         mark("b")));
    count(29);
    EXPECT_EQ(calls, (std::vector<std::string>{"start@1"}));
    count(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start@1", "a@30"}));
    count(15);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    count(15);
    EXPECT_EQ(calls, (std::vector<std::string>{"start@1", "a@30", "b@60"}));
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(Composition, ZeroLengthSequenceRunsEveryCallbackOnceInOrderInOneStep)
{
    run(Sequence::create(mark("a"), Sequence::create(mark("b"), DelayTime::create(0)),
                         Spawn::create(mark("c"), mark("d")), Place::create({4, 5}), Repeat::create(mark("e"), 2),
                         mark("f")));
    count(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@1", "b@1", "c@1", "d@1", "e@1", "e@1", "f@1"}));
    EXPECT_EQ(node->getPosition(), Vec2(4, 5));
    EXPECT_EQ(running(), 0u);
    // More frames must add no call to the seven, since the sequence is finished.
    count(3);
    EXPECT_EQ(calls.size(), 7u);
}

TEST_F(Composition, AStepPastSeveralActionsFinishesEachAtItsEndValueInOrder)
{
    std::vector<Vec2> seen;
    auto see = [&] { return CallFunc::create([&] { seen.push_back(node->getPosition()); }); };
    run(Sequence::create(MoveBy::create(0.1f, {10, 0}), see(), MoveTo::create(0.2f, {10, 10}), see(),
                         MoveBy::create(0.3f, {5, 0})));
    // One step passes the ends at 0.1 s and 0.3 s and goes 0.05 s into the last move of 0.3 s, so
    // x is 10 + 5 * (0.05 / 0.3), about 10.83. The callbacks in between must see the exact end
    // positions.
    frames(1, 0.35f);
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 0}, {10, 10}}));
    EXPECT_NEAR(node->getPositionX(), 10.0f + 5.0f * (0.05f / 0.3f), 1e-4f);
    frames(1, 10.0f);
    EXPECT_EQ(node->getPosition(), Vec2(15, 10));
}

TEST_F(Composition, ACallbackThatStopsItsNodeCancelsTheRestOfTheSequence)
{
    auto stopAll = CallFunc::create([this] { manager->removeAllActionsFromTarget(node); });
    run(Sequence::create(mark("before"), stopAll, mark("after")));
    // Stands behind the stopping sequence on the same node, so it is removed along with it before
    // its delay is over.
    run(Sequence::create(DelayTime::create(0.1f), mark("other")));
    count(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"before@1"}));
    EXPECT_EQ(running(), 0u);
}

TEST_F(Composition, ACallbackThatStopsItsOwnSpawnOrRepeatCancelsTheirPendingActions)
{
    // The callback comes first in the spawn, so neither the second callback nor the move may take
    // even one step.
    auto* spawn = Spawn::create(CallFunc::create([this] { manager->removeAllActionsByTag(1, node); }), mark("spawn"),
                                MoveBy::create(1.0f, {10, 0}));
    spawn->setTag(1);
    run(spawn);
    // A pass takes no time, so without the stop all three would run in frame 1.
    auto* repeat = Repeat::create(Sequence::create(mark("pass"), CallFunc::create([this] {
                                                       manager->removeAllActionsByTag(2, node);
                                                   })),
                                  3);
    repeat->setTag(2);
    run(repeat);
    count(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"pass@1"}));
    EXPECT_EQ(node->getPositionX(), 0.0f);
}

TEST_F(Composition, ACompositeRunAgainByItsOwnCallbackStartsOverInTheNextStep)
{
    // The callback stops the running action and runs it again once, as a "replay" does. The step that
    // called it ends there; the new run starts from its beginning in the next step.
    struct Case {
        const char* name;
        // Builds the action around the replay callback it is given.
        std::function<Action*(FiniteTimeAction* replay)> make;
        int steps;
        std::vector<std::string> calls;
        // Expected end position; each slide that is played to its end adds 10.
        float x;
    };
    const auto slide = [] { return MoveBy::create(0.1f, {10, 0}); };
    // A slide takes 6 frames, and the nested delay adds 3, hence 9 and 18. The repeat is cut off
    // at frame 6 and then plays its two passes afresh, which makes three slides. The spawn calls
    // replay ahead of its slide, so the first run does not move the node and x ends at 10.
    const Case cases[] = {
        {"sequence", [&](FiniteTimeAction* r) { return Sequence::create(slide(), r); }, 30,
         {"replay@6", "replay@12"}, 20},
        {"nested sequence",
         [&](FiniteTimeAction* r) { return Sequence::create(DelayTime::create(0.05f), Sequence::create(slide(), r)); },
         30, {"replay@9", "replay@18"}, 20},
        {"repeat", [&](FiniteTimeAction* r) { return Repeat::create(Sequence::create(slide(), r), 2); }, 30,
         {"replay@6", "replay@12", "replay@18"}, 30},
        {"spawn", [&](FiniteTimeAction* r) { return Spawn::create(r, slide()); }, 30, {"replay@1", "replay@2"}, 10},
        {"repeat forever", [&](FiniteTimeAction* r) { return RepeatForever::create(Sequence::create(slide(), r)); },
         18, {"replay@6", "replay@12", "replay@18"}, 30},
        {"eased sequence", [&](FiniteTimeAction* r) { return EaseSineIn::create(Sequence::create(slide(), r)); }, 30,
         {"replay@6", "replay@12"}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        frame = 0;
        node->setPosition(0, 0);
        Action* top = nullptr;
        bool replayed = false;
        // The callback reads `top` through a reference, because it is assigned only when run()
        // returns; nothing calls it before the first step.
        top = run(c.make(CallFunc::create([&] {
            calls.push_back("replay@" + std::to_string(frame));
            // Later calls are recorded but do not restart, or the action would replay without end.
            if (replayed)
                return;
            replayed = true;
            manager->removeAction(top);
            run(top);
        })));
        top->retain();
        ReleasePool::shared().clear();
        count(c.steps);
        EXPECT_EQ(calls, c.calls);
        EXPECT_NEAR(node->getPositionX(), c.x, 1e-4f);
        // Needed for the endless repeat; the other actions have finished by now, and removing them
        // again does nothing.
        manager->removeAction(top);
        // The one reference left is the test's, so stopping and restarting lost none and leaked
        // none.
        EXPECT_EQ(top->referenceCount(), 1u);
        top->release();
    }
}

TEST_F(Composition, StoppingASequenceNeverRunsItsPendingCallbacks)
{
    auto* sequence = run(Sequence::create(DelayTime::create(0.5f), mark("late"), MoveBy::create(1, {10, 0})));
    sequence->setTag(7);
    // Stops one frame before the callback is due.
    count(29);
    manager->removeActionByTag(7, node);
    // Longer than the whole sequence of 1.5 s, so a leftover callback or move would show.
    count(120);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(node->getPositionX(), 0.0f);
}

TEST_F(Composition, SequenceCreationRules)
{
    EXPECT_NE(Sequence::create(DelayTime::create(1), nullptr), nullptr) << "a trailing null ends the list";
    EXPECT_EQ(Sequence::create(DelayTime::create(1), nullptr, DelayTime::create(1)), nullptr);
    EXPECT_EQ(Spawn::create(static_cast<FiniteTimeAction*>(nullptr), DelayTime::create(1)), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    // The four refused calls log one line each; the trailing null is allowed and logs nothing.
    EXPECT_EQ(log.lines().size(), 4u);

    std::vector<FiniteTimeAction*> steps{DelayTime::create(0.25f), DelayTime::create(0.5f)};
    // A sequence adds up its durations, a spawn takes the longest and a repeat multiplies, 3 *
    // 0.25. An empty list gives a valid action of length zero.
    EXPECT_EQ(Sequence::create(steps)->getDuration(), 0.75f);
    EXPECT_EQ(Spawn::create(steps)->getDuration(), 0.5f);
    EXPECT_EQ(Repeat::create(steps[0], 3)->getDuration(), 0.75f);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{})->getDuration(), 0.0f);
}

TEST_F(Composition, SpawnRunsTogetherAndEachActionEndsAtItsOwnTime)
{
    run(Spawn::create(MoveTo::create(1.0f, {60, 0}), FadeTo::create(0.5f, 0), mark("now"),
                      Sequence::create(DelayTime::create(0.25f), mark("quarter"))));
    count(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"now@1"}));
    count(29);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"now@1", "quarter@15"}));
    // The spawn counts as one action for the manager, however many it contains.
    EXPECT_EQ(running(), 1u);
    count(30);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    EXPECT_EQ(running(), 0u);
}

TEST_F(Composition, ReversedSpawnRunsItsShorterActionsLast)
{
    auto* spawn = Spawn::create(MoveBy::create(1.0f, {60, 0}), MoveBy::create(0.5f, {0, 30}));
    // The reversed spawn starts where the forward one would have ended.
    node->setPosition(60, 30);
    run(spawn->reverse());
    count(30);
    // The shorter move waits for the last 30 frames, so halfway through x has gone from 60 to 30
    // while y is still 30.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30.0f, 1e-3f);
    count(30);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3f);
}

TEST_F(Composition, ReversedSequenceRunsBackwards)
{
    auto* sequence = Sequence::create(MoveBy::create(0.5f, {60, 0}), mark("between"), RotateBy::create(0.5f, 90));
    // Forward, it moves in frames 1 to 30 and rotates up to 60. Backwards, it rotates first, calls
    // the callback at 90 and moves back up to 120.
    run(Sequence::create(sequence, sequence->reverse()));
    count(60);
    EXPECT_EQ(node->getRotation(), 90.0f);
    count(30);
    EXPECT_EQ(node->getRotation(), 0.0f);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    count(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"between@30", "between@90"}));
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-3f);
    // One step that cannot be reversed, here the move to a fixed position, makes the whole reverse
    // null.
    EXPECT_EQ(Sequence::create(MoveTo::create(1, {0, 0}), DelayTime::create(1))->reverse(), nullptr);
}

TEST_F(Composition, RepeatRunsEachPassToItsEnd)
{
    // Each pass is 15 frames long, so the fourth ends in frame 60 and the action with it.
    run(Repeat::create(Sequence::create(MoveBy::create(0.25f, {10, 0}), mark("pass")), 4));
    count(59);
    EXPECT_EQ(calls, (std::vector<std::string>{"pass@15", "pass@30", "pass@45"}));
    EXPECT_EQ(running(), 1u);
    count(1);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(node->getPositionX(), 40.0f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(Composition, RepeatOfInstantsOrOfZeroTimes)
{
    run(Repeat::create(mark("x"), 3));
    // With a count of zero it finishes without calling its inner action.
    run(Repeat::create(mark("never"), 0));
    count(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"x@1", "x@1", "x@1"}));
    EXPECT_EQ(running(), 0u);
}

TEST_F(Composition, RepeatForeverKeepsItsRhythmAcrossPasses)
{
    struct Case {
        float dt;
        int steps;
        std::size_t passes;
    };
    // A pass of 0.1 s: six frames at 60 per second, three at 30, and three whole passes in a 0.35 s step.
    const Case cases[] = {{actiontest::kFrame60, 60, 10}, {kFrame30, 30, 10}, {0.35f, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        calls.clear();
        auto* forever = run(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), mark("pass"))));
        count(c.steps, c.dt);
        EXPECT_EQ(calls.size(), c.passes);
        // Otherwise this repeat would go on adding passes to the next case.
        manager->removeAction(forever);
    }
    // A pass without length could loop without end inside one step, so it is held to one pass per
    // step.
    run(RepeatForever::create(Sequence::create(mark("instant"))));
    calls.clear();
    count(3);
    EXPECT_EQ(calls.size(), 3u) << "a pass without length runs once a step";
}

TEST_F(Composition, RepeatAndRepeatForeverStartEachPassInTheFrameThePreviousOneEnds)
{
    auto pass = [this] { return Sequence::create(mark("pass"), DelayTime::create(0.1f)); };
    run(Repeat::create(pass(), 3));
    count(18);
    const std::vector<std::string> repeated = calls;
    // The next pass begins in the frame that ends the one before, hence 6 and 12 rather than 7 and
    // 13. After the third pass the repeat stops in frame 18.
    EXPECT_EQ(repeated, (std::vector<std::string>{"pass@1", "pass@6", "pass@12"}));

    calls.clear();
    frame = 0;
    run(RepeatForever::create(pass()));
    // Stops at 12 because in frame 18 the endless repeat would begin a fourth pass, which the
    // finite one does not have.
    count(12);
    EXPECT_EQ(calls, repeated);
}

TEST_F(Composition, RepeatedPulseHitsItsExactScalesAtEveryTurn)
{
    run(RepeatForever::create(Sequence::create(EaseSineInOut::create(ScaleTo::create(0.1f, 1.1f)),
                                               EaseSineInOut::create(ScaleTo::create(0.15f, 0.9f)))));
    for (int pass = 0; pass < 3; ++pass) {
        count(6);
        // Compared exactly: the turns fall after 6 and 9 frames, and each scale must land on its
        // end value without drifting over the passes.
        EXPECT_EQ(node->getScale(), 1.1f);
        count(9);
        EXPECT_EQ(node->getScale(), 0.9f);
    }
    EXPECT_EQ(running(), 1u);
}

TEST_F(Composition, ClonesRunIndependentlyAndAFinishedActionCanRunAgain)
{
    auto* original = Sequence::create(MoveBy::create(0.5f, {10, 0}), mark("done"));
    // The test needs its own reference because it runs the action again after the manager has
    // finished with it.
    original->retain();
    auto* other = TestNode::create();
    other->setPosition(100, 0);
    run(original);
    count(15);
    // Cloned halfway through the original, it still starts from the beginning and ends 30 frames
    // later, in frame 45.
    run(original->clone(), other);
    count(30);
    EXPECT_EQ(node->getPositionX(), 10.0f);
    EXPECT_EQ(other->getPositionX(), 110.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"done@30", "done@45"}));

    run(original, other);
    count(30);
    // A relative move starts from wherever the target is now, so the second run goes from 110 to
    // 120.
    EXPECT_EQ(other->getPositionX(), 120.0f);
    EXPECT_EQ(calls.size(), 3u);
    original->release();
}

} // namespace
