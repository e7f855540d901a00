#include "module/util/FPSManager.h"

#include "engine/scene/Director.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<FPSManager> freshTracker()
{
    return qv_managed_allocator<FPSManager>::alloc();
}

void feed(FPSManager& tracker, float frameTime, int frames)
{
    for (int i = 0; i < frames; ++i)
        tracker.update(frameTime);
}

} // namespace

TEST(FPSManager, SteadyRatesGiveTheirRatios)
{
    auto tracker = freshTracker();
    EXPECT_FLOAT_EQ(tracker->FPSRatio(), 1.0f);
    feed(*tracker, 0.016667f, 200);
    EXPECT_NEAR(tracker->FPSRatio(), 1.0f, 1e-4);
    feed(*tracker, 0.0333f, 200);
    EXPECT_NEAR(tracker->FPSRatio(), 1.998f, 1e-4);
    EXPECT_LE(tracker->FPSRatio(), 1.99998f + 1e-6f);
    feed(*tracker, 0.008f, 300); // a 120 Hz display
    EXPECT_NEAR(tracker->FPSRatio(), 1.00002f, 1e-5);
    EXPECT_GT(tracker->FPSRatio(), 1.0f);
}

TEST(FPSManager, OneHitchMovesTheSmoothedTimeByATenth)
{
    auto tracker = freshTracker();
    feed(*tracker, 0.02f, 300);
    const float before = tracker->frameTime();
    tracker->update(0.5f);
    EXPECT_LE(tracker->frameTime() - before, 0.05f);
    EXPECT_LE(tracker->FPSRatio(), 1.99998f + 1e-6f);
}

TEST(FPSManager, DebugSwitchesPickMedianOrRawTimes)
{
    auto& switches = DebugVariables::sharedVariables()->fpsDebug;
    auto tracker = freshTracker();
    switches = {false, true}; // raw: no smoothing
    tracker->update(0.025f);
    EXPECT_FLOAT_EQ(tracker->frameTime(), 0.025f);
    switches = {true, true}; // median of the last three raw times
    tracker->update(0.03f);
    tracker->update(0.02f);
    EXPECT_FLOAT_EQ(tracker->frameTime(), 0.025f);
    switches = {false, false};
}

TEST(FPSManager, SharedTrackerRunsEveryFrame)
{
    engine::Director::instance().reset();
    auto tracker = FPSManager::sharedManager();
    EXPECT_EQ(tracker, FPSManager::sharedManager());
    engine::Director::instance().setAnimationInterval(1.0 / 30.0);
    engine::Director::instance().stepFrames(120);
    EXPECT_NEAR(tracker->FPSRatio(), 2.0f, 2e-3);
    tracker->setTargetFPS(30);
    EXPECT_EQ(tracker->getTargetFPS(), 30);
    engine::Director::instance().reset();
}
