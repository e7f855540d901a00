/*
 * Checks ease curves in two ways: by calling easedProgress directly at chosen times, and by
 * running eased actions frame by frame on nodes until the manager reports them finished. One table
 * pairs a curve with a factory for it, and the first two tests put each row through the same
 * checks. The later tests take single curves through sequences with callbacks, reverses, unusable
 * arguments and clones. Time advances through frames(), whose default step is 1/60 s, so the frame
 * counts below are durations in sixtieths.
 */
#include "tests/engine/actions/ActionTestSupport.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"

#include <cmath>
#include <functional>

namespace {

using namespace engine;
using actiontest::ActionTest;
using actiontest::TestNode;

using Eases = ActionTest;

// A row's easing serves twice: as the value the built ease must report, and as the curve passed
// straight to easedProgress. A row whose factory and easing disagree fails the first test.
struct EaseCase {
    const char* name;
    Easing easing;
    // The factories return different ease classes. Converting each result to ActionEase* lets one
    // table hold them all.
    std::function<ActionEase*(ActionInterval*)> make;
};

// The parameter is the rate of the rate curves and the period of the elastic ones.
const EaseCase kEases[] = {
    {"In", Easing::In, [](ActionInterval* a) { return EaseIn::create(a, 2.5f); }},
    {"Out", Easing::Out, [](ActionInterval* a) { return EaseOut::create(a, 2.5f); }},
    {"InOut", Easing::InOut, [](ActionInterval* a) { return EaseInOut::create(a, 2.5f); }},
    {"SineIn", Easing::SineIn, [](ActionInterval* a) { return EaseSineIn::create(a); }},
    {"SineOut", Easing::SineOut, [](ActionInterval* a) { return EaseSineOut::create(a); }},
    {"SineInOut", Easing::SineInOut, [](ActionInterval* a) { return EaseSineInOut::create(a); }},
    {"ExponentialIn", Easing::ExponentialIn, [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
    {"ExponentialOut", Easing::ExponentialOut, [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
    {"ExponentialInOut", Easing::ExponentialInOut,
     [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
    {"BackIn", Easing::BackIn, [](ActionInterval* a) { return EaseBackIn::create(a); }},
    {"BackOut", Easing::BackOut, [](ActionInterval* a) { return EaseBackOut::create(a); }},
    {"BackInOut", Easing::BackInOut, [](ActionInterval* a) { return EaseBackInOut::create(a); }},
    {"ElasticIn", Easing::ElasticIn, [](ActionInterval* a) { return EaseElasticIn::create(a); }},
    {"ElasticOut", Easing::ElasticOut, [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); }},
    {"ElasticInOut", Easing::ElasticInOut, [](ActionInterval* a) { return EaseElasticInOut::create(a); }},
    {"BounceIn", Easing::BounceIn, [](ActionInterval* a) { return EaseBounceIn::create(a); }},
    {"BounceOut", Easing::BounceOut, [](ActionInterval* a) { return EaseBounceOut::create(a); }},
    {"BounceInOut", Easing::BounceInOut, [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
};

TEST_F(Eases, EveryEaseEndsAtTheExactEndValueOnTime)
{
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // A new target for each curve, so that no case starts from the end values the previous one
        // left behind.
        auto* target = TestNode::create();
        target->setPosition(1, 2);
        target->setOpacity(3);
        // The ease drives a float position and a whole-number opacity at once. 0.3 and -7.1 have
        // no exact float form, so an end computed as start plus difference could miss them by a
        // rounding step and fail the exact comparison.
        ActionEase* ease = c.make(Spawn::create(MoveTo::create(0.5f, {0.3f, -7.1f}), FadeTo::create(0.5f, 254)));
        // A null here would be dereferenced below, so the test stops instead of going on.
        ASSERT_NE(ease, nullptr);
        EXPECT_EQ(ease->getEasing(), c.easing);
        EXPECT_EQ(ease->getDuration(), 0.5f);
        run(ease, target);
        // 0.5 s is 30 frames, so the ease must still run after 29. Progress alone can't decide
        // this: bounce out already touches 1 at 1/2.75 of the time, long before the end.
        frames(29);
        EXPECT_EQ(running(target), 1u);
        frames(1);
        EXPECT_EQ(running(target), 0u);
        EXPECT_EQ(target->getPosition(), Vec2(0.3f, -7.1f));
        EXPECT_EQ(target->getOpacity(), 254);
    }
}

TEST_F(Eases, CurvesKeepTheirEndsAndMirrorTheirReverses)
{
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // The delay is there because an ease needs an action to wrap. It isn't run; the ease is
        // built to read the parameter its factory gave it, for instance 0.45 for elastic out.
        ActionEase* ease = c.make(DelayTime::create(1));
        const float p = ease->getParameter();
        // Exact on purpose. A plain 2^(10(t - 1)) gives about 0.001 at 0, so an exponential curve
        // has to treat its end as a special case.
        EXPECT_EQ(easedProgress(c.easing, 0.0f, p), 0.0f);
        EXPECT_EQ(easedProgress(c.easing, 1.0f, p), 1.0f);
        if (isRateEasing(c.easing))
            continue; // the rate curves reverse by rate, not by mirror
        // Run backwards, a curve traces its reverse: reversed(t) = 1 - curve(1 - t).
        for (float t = 0.05f; t < 1.0f; t += 0.1f)
            EXPECT_NEAR(easedProgress(reversedEasing(c.easing), t, p), 1.0f - easedProgress(c.easing, 1.0f - t, p),
                        1e-5f)
                << "t " << t;
    }
}

TEST_F(Eases, KnownPointsOfTheCurves)
{
    struct Point {
        Easing easing;
        // The rows hold the parameter before t, while easedProgress takes t first. Rows for curves
        // without a parameter carry 0.
        float parameter, t, expected;
    };
    // Worked by hand: In is 0.5^2 = 0.25 and Out is 0.25^(1/2) = 0.5. InOut squares the doubled
    // time and halves it, 0.5 * 0.5^2 = 0.125, and mirrors that to 0.875 in the second half. Sine
    // out is sin(30 degrees), exponential out is 1 - 2^-1. Elastic out crosses 1 a quarter of its
    // period in, 0.3 / 4 = 0.075.
    const Point points[] = {
        {Easing::In, 2, 0.5f, 0.25f},          {Easing::Out, 2, 0.25f, 0.5f},
        {Easing::InOut, 2, 0.25f, 0.125f},     {Easing::InOut, 2, 0.75f, 0.875f},
        {Easing::SineInOut, 0, 0.5f, 0.5f},    {Easing::SineOut, 0, 1.0f / 3.0f, 0.5f},
        {Easing::ExponentialOut, 0, 0.1f, 0.5f}, {Easing::BounceOut, 0, 1.0f / 2.75f, 1.0f},
        {Easing::ElasticOut, 0.3f, 0.075f, 1.0f}, {Easing::BackInOut, 0, 0.5f, 0.5f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(easedProgress(p.easing, p.t, p.parameter), p.expected, 1e-4f)
            << static_cast<int>(p.easing) << " at " << p.t;

    // Back curves overshoot before they settle; elastic ones ring about the end.
    EXPECT_LT(easedProgress(Easing::BackIn, 0.2f, 0), 0.0f);
    EXPECT_GT(easedProgress(Easing::BackOut, 0.8f, 0), 1.0f);
    // With a period of 0.3 the curve crosses 1 at 0.075, so a quarter period later, at 0.15, it is
    // in the middle of its swing above 1.
    EXPECT_GT(easedProgress(Easing::ElasticOut, 0.15f, 0.3f), 1.0f);
}

TEST_F(Eases, EaseOverASequenceRunsEachCallbackOnceAtTheEasedTime)
{
    int calls = 0;
    int calledAt = 0;
    int frame = 0;
    run(EaseSineOut::create(Sequence::create(MoveBy::create(0.5f, {100, 0}), CallFunc::create([&] {
                                                 ++calls;
                                                 calledAt = frame;
                                             }),
                                             MoveBy::create(0.5f, {0, 100}))));
    // The limit of 100 ends the loop even if the action never finishes. The frame is counted
    // before it runs, so the callback records the number of the frame it is called in.
    while (running() > 0 && frame < 100) {
        ++frame;
        frames(1);
    }
    EXPECT_EQ(frame, 60);
    EXPECT_EQ(calls, 1);
    // The first move takes half of the sequence, so the callback is due at progress 0.5. Without
    // the ease that would be frame 30; sin(90 degrees * 20/60) = 0.5 brings it forward to frame
    // 20.
    EXPECT_EQ(calledAt, 20); // sine out reaches half way at a third of the time
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

TEST_F(Eases, OvershootingEasesOverSequencesRunEdgeCallbacksOnce)
{
    // Back-in starts below 0 and elastic-out rings past 1: neither may skip or repeat a callback.
    int first = 0, last = 0;
    // The first callback sits at progress 0 and the last at 1, the two edges that an overshooting
    // curve can cross more than once.
    run(EaseBackIn::create(Sequence::create(CallFunc::create([&] { ++first; }), MoveBy::create(1, {60, 0}),
                                            CallFunc::create([&] { ++last; }))));
    auto* other = TestNode::create();
    run(EaseElasticOut::create(Sequence::create(MoveBy::create(1, {60, 0}), MoveBy::create(0.1f, {0, 10}),
                                                CallFunc::create([&] { ++last; }))),
        other);
    // The longer sequence lasts 1.1 s, which is 66 frames, so 70 finish both.
    frames(70);
    EXPECT_EQ(first, 1);
    // Both sequences count into this variable, one call from each.
    EXPECT_EQ(last, 2);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    EXPECT_EQ(other->getPosition(), Vec2(60, 10));
}

TEST_F(Eases, ReversesSwapInAndOut)
{
    ActionEase* sine = EaseSineIn::create(MoveBy::create(1, {10, 0}))->reverse();
    EXPECT_EQ(sine->getEasing(), Easing::SineOut);
    // A rate curve stays the same kind and takes the inverse rate: 1 / 4 = 0.25.
    ActionEase* rate = EaseIn::create(MoveBy::create(1, {10, 0}), 4.0f)->reverse();
    EXPECT_EQ(rate->getEasing(), Easing::In);
    EXPECT_EQ(rate->getParameter(), 0.25f);
    // An in-out curve is its own mirror image, so the kind and the period both stay.
    ActionEase* elastic = EaseElasticInOut::create(MoveBy::create(1, {10, 0}), 0.5f)->reverse();
    EXPECT_EQ(elastic->getEasing(), Easing::ElasticInOut);
    EXPECT_EQ(elastic->getParameter(), 0.5f);
    // An ease can be reversed only if its inner action can, and MoveTo has no reverse.
    EXPECT_EQ(EaseBounceOut::create(MoveTo::create(1, {0, 0}))->reverse(), nullptr);

    // The reversed move goes by -10, so starting at 10 must bring it to 0.
    node->setPosition(10, 0);
    run(sine);
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(Eases, BadArgumentsAreRefusedOrReplaced)
{
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    // A rate of 0 is replaced by 1, which makes the curve linear.
    EXPECT_EQ(EaseIn::create(MoveBy::create(1, {1, 0}), 0.0f)->getParameter(), 1.0f);
    EXPECT_EQ(EaseElasticOut::create(MoveBy::create(1, {1, 0}), -1.0f)->getParameter(), kDefaultElasticPeriod);
    // One line for each of the three calls above.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(Eases, ClonesKeepCurveAndParameter)
{
    ActionEase* ease = EaseInOut::create(MoveBy::create(1, {60, 0}), 3.0f);
    auto* copy = static_cast<EaseInOut*>(ease)->clone();
    EXPECT_EQ(copy->getEasing(), Easing::InOut);
    EXPECT_EQ(copy->getParameter(), 3.0f);
    auto* other = TestNode::create();
    run(ease);
    run(copy, other);
    frames(15);
    EXPECT_EQ(node->getPosition(), other->getPosition());
    // 15 of 60 frames is a quarter of the time. The first half of the curve gives 0.5 * (2 *
    // 0.25)^3 = 0.0625, so x is 3.75.
    EXPECT_NEAR(node->getPositionX(), 60.0f * 0.5f * std::pow(0.5f, 3.0f), 1e-3f);
}

} // namespace
