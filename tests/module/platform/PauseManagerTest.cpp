// Pause sources stacking and releasing: the director and the sound output follow the arbitration.

#include "engine/scene/Director.h"
#include "module/util/PauseManager.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"
#include "soundlib/System.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test gets a manager of its own, but the director and the sound output are shared by the
// process. SetUp therefore sets both running first: a pause left by an earlier test would disagree
// with a manager that has no source set.
class Pausing : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundPlayer::sharedPlayer();
        engine::Director::instance().resume();
        qv::SoundWrapper::setAllEffectsPaused(false);
        manager = PauseManager::create();
    }
    // The game counts as paused only when the arbitration, the director and the sound output agree.
    bool paused() const
    {
        // These are EXPECT checks, so a mismatch is reported and the caller still gets the
        // manager's answer.
        const bool directorPaused = engine::Director::instance().isPaused();
        const bool soundPaused = qv::SoundWrapper::soundSystem()->isMixerSuspended();
        EXPECT_EQ(directorPaused, manager->isGamePaused());
        EXPECT_EQ(soundPaused, manager->isGamePaused());
        return manager->isGamePaused();
    }
    std::shared_ptr<PauseManager> manager;
};

TEST_F(Pausing, GameStaysPausedUntilTheLastSourceClears)
{
    manager->devicePaused();
    EXPECT_TRUE(paused());
    manager->fyberPaused();
    manager->deviceResumed();
    EXPECT_TRUE(paused()) << "the video still holds the pause";
    manager->fyberResumed();
    EXPECT_FALSE(paused());
}

TEST_F(Pausing, EachSourcePausesAndReleasesOnItsOwn)
{
    using Step = void (PauseManager::*)();
    // The six rows run on one manager, so each clear must leave no flag behind, or the next row's
    // release check fails. The last row has no resume of its own: fyberResumed also clears the
    // opening flag.
    const std::pair<Step, Step> sources[] = {
        {&PauseManager::playHavenPaused, &PauseManager::playHavenResumed},
        {&PauseManager::chartboostPaused, &PauseManager::chartboostResumed},
        {&PauseManager::popupPaused, &PauseManager::popupResumed},
        {&PauseManager::devicePaused, &PauseManager::deviceResumed},
        {&PauseManager::fyberPaused, &PauseManager::fyberResumed},
        {&PauseManager::pauseForVideoOpening, &PauseManager::fyberResumed},
    };
    for (const auto& [set, clear] : sources) {
        (manager.get()->*set)();
        EXPECT_TRUE(paused());
        (manager.get()->*clear)();
        EXPECT_FALSE(paused());
    }
}

TEST_F(Pausing, VideoOpeningIsClearedByTheVideoStartingOrEnding)
{
    manager->pauseForVideoOpening();
    EXPECT_TRUE(paused()) << "a video that never starts keeps the game paused";
    manager->fyberPaused();
    EXPECT_TRUE(paused());
    manager->fyberResumed();
    EXPECT_FALSE(paused()) << "every flag is clear again";

    // The second round looks for a leftover through another source. An opening flag still set here
    // would keep the game paused after deviceResumed.
    manager->pauseForVideoOpening();
    manager->fyberPaused();
    manager->fyberResumed();
    manager->devicePaused();
    manager->deviceResumed();
    EXPECT_FALSE(paused());
}

TEST_F(Pausing, ARepeatedSourceIsOneFlagAndDirectPausesAreNotTracked)
{
    // Set twice and cleared once, a counter would stand at 2 - 1 = 1 and still pause; a flag is
    // simply clear.
    manager->devicePaused();
    manager->devicePaused();
    manager->deviceResumed();
    EXPECT_FALSE(paused()) << "flags do not count";

    // Someone else paused the director: with no source set the arbitration leaves it alone.
    engine::Director::instance().pause();
    // paused() can't be used here, because it expects the director and the manager to agree, and
    // now only the director is paused.
    manager->checkStatus();
    EXPECT_TRUE(engine::Director::instance().isPaused());
    engine::Director::instance().resume();
}

TEST_F(Pausing, SharedManagerIsOneInstance)
{
    EXPECT_EQ(PauseManager::sharedManager(), PauseManager::sharedManager());
    EXPECT_TRUE(PauseManager::sharedManager()->init());
}

} // namespace
