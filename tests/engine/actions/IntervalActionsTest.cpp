/*
 * Runs the actions that last some time and checks when they finish, the exact value they end on
 * and the values on the way. Two tables carry the bulk: one gives each action a factory and an end
 * check, the other gives durations, frame steps and the frame count that must finish them. The
 * tests that follow look at single behaviours, such as the direction of a rotation, relative moves
 * that overlap, jump and curve shapes, tweens delivered to different kinds of target, and
 * reverses. A table case starts from prepare(), so the expected ends of relative actions depend on
 * its values.
 */
#include "tests/engine/actions/ActionTestSupport.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/ActionTween.h"

#include <functional>

namespace {

using namespace engine;
using actiontest::ActionTest;
using actiontest::kFrame30;
using actiontest::kFrame60;
using actiontest::TestNode;

using IntervalActions = ActionTest;

// Start state of every case: chosen so that no end value equals a start value.
void prepare(Node* node)
{
    node->setPosition(10.0f, 20.0f);
    node->setScale(1.5f);
    // Close to a full turn on purpose: RotateTo 10 passes 360 on the shorter way and must still
    // end at exactly 10, not 370.
    node->setRotation(350.0f);
    node->setSkewX(5.0f);
    node->setSkewY(-5.0f);
    node->setOpacity(200);
    node->setColor({10, 20, 30});
}

struct EndCase {
    const char* name;
    // Taking the duration as an argument lets the same row serve all timings and the zero-duration
    // test.
    std::function<ActionInterval*(float duration)> make;
    // Takes a TestNode rather than a Node, because the tween row reads the values recorded in it.
    std::function<void(const TestNode&)> expectEnd;
};

// Relative ends follow from prepare(): BezierBy gives 10 - 4 = 6 and 20 + 8 = 28, RotateBy gives
// 350 - 45 = 305, and TintBy would give 310, -30 and 35 before clamping. Several absolute ends,
// such as 0.3 and -7.1, have no exact float form, so the last step has to set the end itself
// rather than add up to it. Change a start value and these rows change with it.
const EndCase kEndCases[] = {
    {"MoveTo", [](float d) { return MoveTo::create(d, {0.3f, -7.1f}); },
     [](const TestNode& n) { EXPECT_EQ(n.getPosition(), Vec2(0.3f, -7.1f)); }},
    {"MoveBy", [](float d) { return MoveBy::create(d, {0.1f, 0.7f}); },
     [](const TestNode& n) { EXPECT_EQ(n.getPosition(), Vec2(10.0f, 20.0f) + Vec2(0.1f, 0.7f)); }},
    {"JumpTo", [](float d) { return JumpTo::create(d, {5.5f, 6.25f}, 30.0f, 3); },
     [](const TestNode& n) { EXPECT_EQ(n.getPosition(), Vec2(5.5f, 6.25f)); }},
    {"JumpBy", [](float d) { return JumpBy::create(d, {3.0f, -4.0f}, 20.0f, 2); },
     [](const TestNode& n) { EXPECT_EQ(n.getPosition(), Vec2(13.0f, 16.0f)); }},
    {"BezierTo", [](float d) { return BezierTo::create(d, {{7.7f, 8.8f}, {0.0f, 100.0f}, {50.0f, -30.0f}}); },
     [](const TestNode& n) { EXPECT_EQ(n.getPosition(), Vec2(7.7f, 8.8f)); }},
    {"BezierBy", [](float d) { return BezierBy::create(d, {{-4.0f, 8.0f}, {0.0f, 100.0f}, {50.0f, -30.0f}}); },
     [](const TestNode& n) { EXPECT_EQ(n.getPosition(), Vec2(6.0f, 28.0f)); }},
    {"ScaleTo", [](float d) { return ScaleTo::create(d, 0.7f, 2.1f); },
     [](const TestNode& n) {
         EXPECT_EQ(n.getScaleX(), 0.7f);
         EXPECT_EQ(n.getScaleY(), 2.1f);
     }},
    {"ScaleBy", [](float d) { return ScaleBy::create(d, 3.0f); },
     [](const TestNode& n) {
         // ScaleBy multiplies, 1.5 * 3 = 4.5; adding would also give 4.5, so the product is told
         // apart in the reverse test, which uses other factors.
         EXPECT_EQ(n.getScaleX(), 4.5f);
         EXPECT_EQ(n.getScaleY(), 4.5f);
     }},
    {"RotateTo", [](float d) { return RotateTo::create(d, 10.0f); },
     [](const TestNode& n) { EXPECT_EQ(n.getRotation(), 10.0f); }},
    {"RotateBy", [](float d) { return RotateBy::create(d, -45.0f); },
     [](const TestNode& n) { EXPECT_EQ(n.getRotation(), 305.0f); }},
    {"SkewTo", [](float d) { return SkewTo::create(d, 10.3f, -20.0f); },
     [](const TestNode& n) {
         EXPECT_EQ(n.getSkewX(), 10.3f);
         EXPECT_EQ(n.getSkewY(), -20.0f);
     }},
    {"SkewBy", [](float d) { return SkewBy::create(d, 10.0f, 20.0f); },
     [](const TestNode& n) {
         // 5 + 10 and -5 + 20 both come to 15.
         EXPECT_EQ(n.getSkewX(), 15.0f);
         EXPECT_EQ(n.getSkewY(), 15.0f);
     }},
    {"FadeTo", [](float d) { return FadeTo::create(d, 17); },
     [](const TestNode& n) { EXPECT_EQ(n.getOpacity(), 17); }},
    {"FadeIn", [](float d) { return FadeIn::create(d); },
     [](const TestNode& n) { EXPECT_EQ(n.getOpacity(), 255); }},
    {"FadeOut", [](float d) { return FadeOut::create(d); },
     [](const TestNode& n) { EXPECT_EQ(n.getOpacity(), 0); }},
    {"TintTo", [](float d) { return TintTo::create(d, 200, 100, 0); },
     [](const TestNode& n) { EXPECT_EQ(n.getColor(), Color3B(200, 100, 0)); }},
    // Channels that would leave 0..255 stop at the bound.
    {"TintBy", [](float d) { return TintBy::create(d, 300, -50, 5); },
     [](const TestNode& n) { EXPECT_EQ(n.getColor(), Color3B(255, 0, 35)); }},
    {"OrbitCamera", [](float d) { return OrbitCamera::create(d, 1.0f, 0.0f, 270.0f, 90.0f, 0.0f, 0.0f); },
     [](const TestNode& n) { EXPECT_EQ(n.getRotation3DY(), 360.0f); }},
    {"ActionTween", [](float d) { return ActionTween::create(d, "width", 0.1f, 0.7f); },
     [](const TestNode& n) {
         // back() on an empty vector is undefined, so the check must come first. ASSERT returns
         // from this lambda only, and the calling loop goes on.
         ASSERT_FALSE(n.tweens.empty());
         EXPECT_EQ(n.tweens.back(), (std::pair<std::string, float>("width", 0.7f)));
     }},
};

// The frame count is duration / dt: 2 s in steps of 1/30 s takes 60 frames. A new row must divide
// evenly, or the check one frame before the end loses its meaning.
struct Timing {
    float duration;
    float dt;
    int frames; // frames after which the action is done
};

// 1/50 s rounds below its true value in float, so 50 frames sum to less than 1 s: the tolerance must count
// them as the full second.
const Timing kTimings[] = {{0.5f, kFrame60, 30}, {1.0f, kFrame60, 60}, {0.3f, kFrame60, 18},
                           {2.0f, kFrame30, 60}, {0.1f, kFrame30, 3},  {1.0f, 0.02f, 50}};

TEST_F(IntervalActions, EveryActionIsDoneAfterExactlyItsDurationAtItsExactEndValue)
{
    for (const EndCase& c : kEndCases) {
        for (const Timing& timing : kTimings) {
            SCOPED_TRACE(testing::Message() << c.name << " duration " << timing.duration << " dt " << timing.dt);
            // A new target for each pair of action and timing, so that relative actions don't
            // build on an earlier end.
            auto* target = TestNode::create();
            prepare(target);
            run(c.make(timing.duration), target);
            // Stops one frame short. Together with the last frame below this pins the finish to a
            // single frame: neither early nor late passes.
            frames(timing.frames - 1, timing.dt);
            EXPECT_EQ(running(target), 1u) << "done a frame early";
            frames(1, timing.dt);
            EXPECT_EQ(running(target), 0u) << "not done after its duration";
            c.expectEnd(*target);
        }
    }
}

TEST_F(IntervalActions, ZeroDurationActionsFinishInTheirFirstStep)
{
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(c.name);
        auto* target = TestNode::create();
        prepare(target);
        // Elapsed time divided by a duration of 0 gives no usable progress, so the action must go
        // straight to its end in the first step.
        run(c.make(0.0f), target);
        frames(1);
        EXPECT_EQ(running(target), 0u);
        c.expectEnd(*target);
    }
}

TEST_F(IntervalActions, ANegativeDurationCountsAsZero)
{
    // The call still returns an action. It logs one line and then behaves like a move of duration
    // 0.
    auto* move = MoveTo::create(-1.0f, {5, 5});
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getDuration(), 0.0f);
    EXPECT_EQ(log.lines().size(), 1u);
    run(move);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
}

TEST_F(IntervalActions, OneBigStepFinishesAtTheEndValue)
{
    prepare(node);
    run(MoveTo::create(0.5f, {100, 100}));
    // The step is six times the duration. Without a limit on progress, x would run on to 10 + 6 *
    // 90 = 550.
    frames(1, 3.0f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    EXPECT_EQ(running(), 0u);
}

TEST_F(IntervalActions, RotateToTurnsTheShorterWay)
{
    struct Case {
        float from, to, halfway;
    };
    // The turn is the difference brought to within half a circle. From 350 to 10 it is +20 rather
    // than -340, so halfway is 360; from 0 to 270 it is -90, so halfway is -45. From 720 to 90 it
    // is +90, which passes 765.
    const Case cases[] = {{350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {720, 90, 765}, {-170, 170, -180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        node->setRotation(c.from);
        run(RotateTo::create(1.0f, c.to));
        frames(30);
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3f);
        frames(30);
        // The last step writes the requested angle itself: start plus turn would give 370 for the
        // first case and 810 for the fourth.
        EXPECT_EQ(node->getRotation(), c.to);
    }
}

TEST_F(IntervalActions, RelativeMovesOnOneNodeAddUp)
{
    // Three relative actions share the node, so each may add only its own change per step. One
    // that wrote start plus progress would wipe out the others.
    run(MoveBy::create(1.0f, {60, 0}));
    run(MoveBy::create(0.5f, {0, 30}));
    run(JumpBy::create(1.0f, {-20, 0}, 10.0f, 2));
    frames(30);
    // Halfway, the long move has given 30 of its 60 and the jump -10 of its -20. The short move is
    // complete.
    EXPECT_NEAR(node->getPositionX(), 30 - 10, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f); // the jump is between hops here
    // The shift of 1000 has to survive the remaining frames, which it does only if the actions
    // build on the current position.
    node->setPosition(node->getPosition() + Vec2(1000, 0)); // moved by someone else meanwhile
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 1000 + 60 - 20, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f);
}

TEST_F(IntervalActions, JumpRisesToItsHeightBetweenLandings)
{
    run(JumpBy::create(1.0f, {100, 0}, 50.0f, 2));
    // Two jumps in 1 s take 30 frames each, so frame 15 is the top of the first and frame 30 its
    // landing, with half of the distance covered.
    frames(15);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3f);
    frames(15);
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
}

TEST_F(IntervalActions, BezierPassesThroughTheCurvesMidpoint)
{
    // Midpoint of a cubic: (p0 + 3 c1 + 3 c2 + p3) / 8.
    run(BezierBy::create(1.0f, {{80, 0}, {0, 40}, {80, 40}}));
    frames(30);
    // The braces list the end point first and then the two control points. With a start at 0 that
    // makes x 320 / 8 = 40 and y 240 / 8 = 30.
    EXPECT_NEAR(node->getPositionX(), (0 + 0 + 240 + 80) / 8.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), (0 + 120 + 120 + 0) / 8.0f, 1e-3f);
}

TEST_F(IntervalActions, BezierWeighsTheFirstControlPointMoreInTheFirstHalf)
{
    // At a quarter the weights are 27, 27, 9 and 1 in 64, at three quarters 1, 9, 27 and 27: control
    // points taken the other way round put x at 35 and 45 instead.
    const struct Case {
        const char* name;
        Vec2 start;
        std::function<ActionInterval*()> make;
    } cases[] = {
        {"BezierBy", {0, 0}, [] { return BezierBy::create(1.0f, {{80, 0}, {0, 40}, {80, 40}}); }},
        {"BezierTo", {10, 10}, [] { return BezierTo::create(1.0f, {{90, 10}, {10, 50}, {90, 50}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(c.start);
        run(c.make());
        frames(15);
        // (9 * 80 + 1 * 80) / 64 = 12.5. Only x reveals the order of the control points: both lie
        // at height 40, so y is (27 + 9) * 40 / 64 = 22.5 either way.
        EXPECT_NEAR(node->getPositionX() - c.start.x, 12.5f, 1e-3f);
        EXPECT_NEAR(node->getPositionY() - c.start.y, 22.5f, 1e-3f);
        frames(30);
        // (27 * 80 + 27 * 80) / 64 = 67.5.
        EXPECT_NEAR(node->getPositionX() - c.start.x, 67.5f, 1e-3f);
        EXPECT_NEAR(node->getPositionY() - c.start.y, 22.5f, 1e-3f);
        frames(15);
        // An action still running would go on moving the node in the next case, so the test stops
        // here.
        ASSERT_EQ(running(), 0u);
    }
}

TEST_F(IntervalActions, FadeAndTintRoundAndClampTheirChannels)
{
    node->setOpacity(0);
    node->setColor({250, 0, 0});
    run(FadeTo::create(1.0f, 255));
    // Halfway the red channel is at 250 + 10 = 260. Cut to a byte without a clamp, that would wrap
    // to 4.
    run(TintBy::create(1.0f, 20, 0, 0));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 128); // 127.5 rounds up
    EXPECT_EQ(node->getColor().r, 255);  // 260 clamps
}

TEST_F(IntervalActions, BlinkTogglesAndRestoresVisibility)
{
    run(Blink::create(1.0f, 2));
    std::vector<bool> seen;
    // Runs 59 of the 60 frames and leaves the last one, which restores the visibility, to its own
    // check below.
    for (int i = 0; i < 59; ++i) {
        frames(1);
        seen.push_back(node->isVisible());
    }
    // Each of the two blinks is hidden for its first half.
    EXPECT_FALSE(seen[5]);
    EXPECT_TRUE(seen[20]);
    EXPECT_FALSE(seen[35]);
    EXPECT_TRUE(seen[50]);
    frames(1);
    EXPECT_TRUE(node->isVisible());

    node->setVisible(false);
    auto* blink = run(Blink::create(1.0f, 4));
    // A blink now takes 15 frames, so frame 10 lies in its shown half. Removal therefore has to
    // hide the node again, not just leave it alone.
    frames(10);
    manager->removeAction(blink);
    EXPECT_FALSE(node->isVisible()) << "a stopped blink leaves the node as it found it";
}

TEST_F(IntervalActions, TweenDeliversEveryStepsValueUnderItsKey)
{
    run(ActionTween::create(0.05f, "_opacityTweenValue", 10.0f, 40.0f));
    // 0.05 s is three frames, so the values rise by a third of 30 each time: 20, 30 and then
    // exactly 40.
    frames(3);
    ASSERT_EQ(node->tweens.size(), 3u);
    EXPECT_EQ(node->tweens[0].first, "_opacityTweenValue");
    EXPECT_NEAR(node->tweens[0].second, 20.0f, 1e-3f);
    EXPECT_NEAR(node->tweens[1].second, 30.0f, 1e-3f);
    EXPECT_EQ(node->tweens[2].second, 40.0f);
}

TEST_F(IntervalActions, TweenOnANodeWithoutDelegateDoesNothing)
{
    auto* plain = Node::create();
    run(ActionTween::create(0.1f, "scale", 0, 1), plain);
    frames(10);
    EXPECT_EQ(running(plain), 0u);
    // One line for the whole run, not one per step: the target is looked up when the action
    // starts.
    EXPECT_EQ(log.lines().size(), 1u);
}

/// A delegate whose tween base comes before its node base, so it sits at another offset than TestNode's.
class DelegateFirst : public ActionTweenDelegate, public Node {
public:
    static DelegateFirst* create()
    {
        auto* made = new DelegateFirst();
        // Gives the creating reference to the release pool, so the caller owns none and must
        // retain the object to keep it past the next clear.
        made->autorelease();
        return made;
    }
    void updateTweenAction(float value, const std::string& key) override { tweens.emplace_back(key, value); }
    std::vector<std::pair<std::string, float>> tweens;
};

// Repeating tweens restart on each pass; targets of three kinds take turns, so each start must find its own
// target's delegate (or none) whatever kinds started before it.
TEST_F(IntervalActions, RepeatingTweensReachEachKindOfTargetsDelegateOnEveryPass)
{
    auto* first = DelegateFirst::create();
    auto* plain = Node::create();
    auto* second = TestNode::create();
    // Builds a new action per call, since each target needs one of its own. The tween lasts two
    // frames.
    const auto pass = [] { return RepeatForever::create(ActionTween::create(2 * kFrame60, "k", 0.0f, 1.0f)); };
    run(pass(), plain);
    run(pass(), first);
    // Without a target argument this runs on the fixture's node, the third to start and of another
    // type than the one before it.
    run(pass());
    run(pass(), second);
    // Six frames are three passes. Each pass records two steps and the 0 that opens the next,
    // which makes nine values.
    frames(6);
    // Each frame delivers its step's value; a pass that ends starts the next one at once, at 0.
    const std::vector<float> expected = {0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f, 1.0f, 0.0f};
    for (const auto* tweens : {&first->tweens, &node->tweens, &second->tweens}) {
        // Checked first, because the loop below indexes by the expected size.
        ASSERT_EQ(tweens->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ((*tweens)[i].first, "k");
            EXPECT_NEAR((*tweens)[i].second, expected[i], 1e-4f) << i;
        }
    }
    // The plain node's first start and its three restarts each log and deliver nothing.
    EXPECT_EQ(log.lines().size(), 4u);
    // A target without a delegate doesn't end the repetition.
    EXPECT_EQ(running(plain), 1u);
}

// A card turn: the back turns edge-on and hides, the front shows edge-on and turns face up.
TEST_F(IntervalActions, OrbitFlipTurnsAboutTheVerticalAxis)
{
    auto* back = TestNode::create();
    auto* front = TestNode::create();
    front->setVisible(false);
    int turnedAt = 0;
    int frame = 0;
    // The callback comes right after Hide, so the frame it records is the one in which the back
    // disappears.
    run(Sequence::create(OrbitCamera::create(0.3f, 1, 0, 0, 90, 0, 0), Hide::create(),
                         CallFunc::create([&] { turnedAt = frame; }), DelayTime::create(0.3f)),
        back);
    // The delay equals the back's turn of 0.3 s, so the front appears in the frame in which the
    // back hides.
    run(Sequence::create(DelayTime::create(0.3f), Show::create(), OrbitCamera::create(0.3f, 1, 0, 270, 90, 0, 0)),
        front);
    // Uses the outer variable, because the callback reads it by reference. Nine of 18 frames give
    // half of the 90 degrees.
    for (frame = 1; frame <= 9; ++frame)
        frames(1);
    EXPECT_NEAR(back->getRotation3DY(), 45.0f, 1e-3f);
    // Carries on from frame 10 up to 36, the 0.6 s that both sequences last.
    for (; frame <= 36; ++frame)
        frames(1);
    EXPECT_EQ(turnedAt, 18);
    EXPECT_EQ(back->getRotation3DY(), 90.0f);
    EXPECT_FALSE(back->isVisible());
    // 270 + 90 is kept as 360 and not wrapped to 0.
    EXPECT_EQ(front->getRotation3DY(), 360.0f);
    EXPECT_TRUE(front->isVisible());
    EXPECT_EQ(running(back) + running(front), 0u);
}

TEST_F(IntervalActions, ReversesUndoTheirAction)
{
    prepare(node);
    const Vec2 start = node->getPosition();
    FiniteTimeAction* forward[] = {MoveBy::create(0.5f, {30, -40}), JumpBy::create(0.5f, {10, 0}, 5, 2),
                                   BezierBy::create(0.5f, {{20, 20}, {0, 50}, {10, 60}}),
                                   ScaleBy::create(0.5f, 2.0f, 4.0f), RotateBy::create(0.5f, 30),
                                   SkewBy::create(0.5f, 3, 4), TintBy::create(0.5f, 20, 30, 40)};
    // Each pair takes 0.5 s forward and 0.5 s back, and finishes before the next begins, so an
    // error left by one pair stays visible in the checks at the end.
    for (FiniteTimeAction* action : forward) {
        run(Sequence::create(action, action->reverse()));
        frames(60);
    }
    EXPECT_NEAR(node->getPositionX(), start.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), start.y, 1e-3f);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5f);
    EXPECT_NEAR(node->getScaleY(), 1.5f, 1e-5f);
    EXPECT_NEAR(node->getRotation(), 350.0f, 1e-3f);
    EXPECT_NEAR(node->getSkewX(), 5.0f, 1e-4f);
    // The tint only reaches (30, 50, 70), inside the bounds. A channel that had been clamped on
    // the way up would not come back to its start.
    EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
}

TEST_F(IntervalActions, ActionsWithoutAnInverseHaveNoReverse)
{
    EXPECT_EQ(MoveTo::create(1, {0, 0})->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1, 0)->reverse(), nullptr);
    // Undoing a scale means scaling by 1 / factor, which doesn't exist for 0.
    EXPECT_EQ(ScaleBy::create(1, 0.0f)->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    // The reverse swaps the ends and runs from 2 to 1, so the last value delivered is 1.
    auto* tween = ActionTween::create(1, "k", 1, 2)->reverse();
    run(tween);
    frames(60);
    EXPECT_EQ(node->tweens.back().second, 1.0f);
}

} // namespace
