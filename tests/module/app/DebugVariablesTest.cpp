// The tuning switches' defaults and the gameplay recording's state machine.

#include "engine/scene/Director.h"
#include "module/util/DebugVariables.h"

#include <gtest/gtest.h>

namespace {

// Checks the shared DebugVariables object in two parts: the values it holds by default, and the
// recording states it passes through. The recording tests drive that one object by hand and read
// its four flags as a short text such as "-R--". A run goes from enabled to recording, then to
// finished and processing, and back to enabled when processing reports success. Because the object
// is shared, the fixture brings it back to idle both before and after a test.
TEST(DebugVariables, DefaultsAreTheReleaseBuildsValues)
{
    const std::shared_ptr<DebugVariables> v = DebugVariables::sharedVariables();
    EXPECT_EQ(v, DebugVariables::sharedVariables());
    EXPECT_TRUE(v->releaseBuild && v->debugOverlayLocked && v->analyticsServiceOff && v->gamesServiceOff && v->realTimings);
    EXPECT_FALSE(v->thirtyFps || v->fpsDebug[0] || v->fpsDebug[1] || v->videoAdsOff || v->analyticsOff);
    EXPECT_EQ(v->levelOverride, -1);
    EXPECT_FLOAT_EQ(v->harpoonBaseSpeed, 1.3f);
    EXPECT_EQ(v->ropePieceCount, 10);
    EXPECT_EQ(v->maxZombiesOnLevel, 20);
    EXPECT_EQ(v->surfboardWaitMin, 120);
    EXPECT_EQ(v->surfboardMoveMax, 60);
    EXPECT_EQ(v->mysteriousZombieArmourLeft, v->mysteriousZombieArmour);
    EXPECT_TRUE(v->firstChallengeFixed && v->zombiesHide && v->skyLayers[1] && v->spawnPointsActive[0]);
    EXPECT_FALSE(v->harpoonStunMode || v->spawnTestZombie);
    EXPECT_EQ(v->getFreeSpace(), 0);
}

TEST(DebugVariables, ThePlayersSwitchesGoBackToTheirDefaults)
{
    const std::shared_ptr<DebugVariables> v = DebugVariables::sharedVariables();
    v->playerSpeedFactor = 2.0f;
    v->infiniteAmmo = true;
    v->tabletLowFraming = true;
    v->oneTouchControls = true;
    v->harpoonStunMode = true;
    v->spawnTestZombie = true;
    // Works on the existing shared object, so pointers handed out earlier see the defaults again.
    v->_init();
    EXPECT_FLOAT_EQ(v->playerSpeedFactor, 1.0f);
    EXPECT_FALSE(v->infiniteAmmo);
    EXPECT_FALSE(v->tabletLowFraming);
    EXPECT_FALSE(v->oneTouchControls);
    EXPECT_FALSE(v->harpoonStunMode);
    EXPECT_FALSE(v->spawnTestZombie);
}

class Recording : public ::testing::Test {
protected:
    void SetUp() override
    {
        v = DebugVariables::sharedVariables();
        v->stopRecording();
        // A successful end of processing switches recordingEnabled on again, so the flag has to be
        // cleared after this call. In the opposite order a test would start enabled.
        v->videoFinishedProcessing(true);
        v->recordingEnabled = false;
    }
    void TearDown() override { SetUp(); }
    std::string state() const
    {
        // The letters stand for enabled, recording, finished and processing, in that order, with a
        // dash for a flag that is off.
        return std::string(v->recordingEnabled ? "E" : "-") + (v->recording ? "R" : "-") + (v->recordingFinished ? "F" : "-") +
               (v->recordingProcessing ? "P" : "-");
    }
    std::shared_ptr<DebugVariables> v;
};

TEST_F(Recording, RunsOnlyWhenEnabledAndIdle)
{
    v->startRecording();
    EXPECT_EQ(state(), "----") << "not enabled: nothing starts";
    v->stopRecording();
    EXPECT_EQ(state(), "----") << "nothing to stop";

    v->recordingEnabled = true;
    v->startRecording();
    EXPECT_EQ(state(), "-R--");
    v->startRecording();
    EXPECT_EQ(state(), "-R--");
    v->stopRecording();
    EXPECT_EQ(state(), "--FP");
    // A failed result leaves the state as it was, so a later success can still complete it.
    v->videoFinishedProcessing(false);
    EXPECT_EQ(state(), "--FP");
    v->videoFinishedProcessing(true);
    EXPECT_EQ(state(), "E---");
}

TEST_F(Recording, EndsByItselfAfterTwoMinutes)
{
    engine::Director& director = engine::Director::instance();
    director.setAnimationInterval(1.0 / 60.0);
    v->recordingEnabled = true;
    v->startRecording();
    // Two minutes at 60 frames a second are 7200 frames. After 7198 the recording still runs, and
    // three more frames bring it to 7201, past the limit.
    director.stepFrames(120 * 60 - 2);
    EXPECT_EQ(state(), "-R--");
    director.stepFrames(3);
    EXPECT_EQ(state(), "--FP");
    // The timer is an action with tag 501 on the object itself, and it must not stay behind once
    // it has fired.
    EXPECT_EQ(v->getActionByTag(501), nullptr);
}

TEST_F(Recording, StoppingEarlyCancelsTheTimer)
{
    engine::Director& director = engine::Director::instance();
    v->recordingEnabled = true;
    v->startRecording();
    director.stepFrames(60);
    v->stopRecording();
    // Without this the state would stay finished and processing, with recordingEnabled off, and
    // the next startRecording would do nothing.
    v->videoFinishedProcessing(true);
    v->startRecording();
    director.stepFrames(120 * 60 - 61);
    EXPECT_EQ(state(), "-R--") << "the first recording's timer is gone";
}

} // namespace
