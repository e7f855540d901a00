// The sound facade on the sound library: gate, music switching, positional effects, emitters and the cache.

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "module/util/GameSettings.h"
#include "module/util/PauseManager.h"
#include "module/util/SoundEmitter.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"
#include "soundlib/System.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Asset folders with a few placeholder sounds (16 bytes per millisecond) and the game's search paths.
class Sound : public ::testing::Test {
protected:
    // The player, the settings and the file utilities are shared instances, so whatever one test
    // leaves in them reaches the next. SetUp therefore puts back the state the tests count on:
    // nothing playing, effects not paused, the camera at the origin with scale 1, both sound
    // switches on and no transition pause.
    void SetUp() override
    {
        // The assets folder is made beside the scratch path, in its parent folder, and everything
        // below is written under it.
        root = std::filesystem::path(scratch.path()).parent_path();
        const std::filesystem::path assets = root / "assets";
        for (const char* folder : {"sounds/ui", "sounds/ambient", "sounds/music", "writable"})
            std::filesystem::create_directories(assets / folder);
        // The lengths carry meaning: the 100 ms click is over within eight frames, while 500 ms
        // and more outlast the few frames a test steps.
        write(assets / "sounds/ui/hit.ogg", 500);
        write(assets / "sounds/ui/click.ogg", 100);
        write(assets / "sounds/ambient/wind.ogg", 2000);
        for (const char* track : {"_music_map.ogg", "_music_gameplay.ogg", "_music_drivethru.ogg"})
            write(assets / "sounds/music" / track, 60000);
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setWritablePath((assets / "writable").string());
        files.setResourceRoot(assets.string());
        // The tests pass bare names such as "hit.ogg"; these folders are where such a name is
        // looked up.
        files.setSearchPaths({"sounds", "sounds/ambient", "sounds/ui", "sounds/music"});
        player = SoundPlayer::sharedPlayer();
        // Stopping also empties the sound cache, so a name cached by an earlier test is loaded
        // again from the new folder.
        player->stopAllSounds();
        player->setAllEffectsPaused(false);
        player->updateCameraPosition({0.0f, 0.0f}, 1.0f);
        GameSettings::sharedSettings().updateSounds(true);
        GameSettings::sharedSettings().updateMusic(true);
        GameSettings::sharedSettings().updateSoundsPausedForTransition(false);
    }
    // Runs before the fixture's members are destroyed, so the sounds are stopped while the
    // temporary folder still exists.
    void TearDown() override
    {
        player->stopAllSounds();
        engine::FileUtils::instance().setResourceRoot("");
    }
    // The temporary stream is closed at the end of the statement, so the file is complete on
    // return. A 100 ms sound becomes 1600 bytes. The parent folder must exist already, because a
    // stream that cannot open writes nothing and reports nothing here.
    static void write(const std::filesystem::path& path, unsigned lengthMs) { std::ofstream(path) << std::string(lengthMs * 16u, 's'); }
    static soundlib::System* system() { return qv::SoundWrapper::soundSystem(); }
    static int playing()
    {
        int channels = 0;
        system()->getChannelsPlaying(&channels);
        return channels;
    }
    // A null source counts as not playing, so a test can pass the result of a play call straight
    // in. One EXPECT_TRUE then covers both the open gate and a live channel.
    static bool isPlaying(const std::shared_ptr<qv::SoundSource>& source)
    {
        bool result = false;
        if (source)
            source->channel().isPlaying(&result);
        return result;
    }

    support::TempFolder scratch;
    std::filesystem::path root;
    std::shared_ptr<SoundPlayer> player;
};

TEST_F(Sound, OneSystemOfThirtyTwoChannelsUpdatedEveryFrame)
{
    ASSERT_NE(system(), nullptr);
    EXPECT_EQ(system()->channelCount(), 32);
    unsigned length = 0;
    int buffers = 0;
    system()->getDSPBufferSize(&length, &buffers);
    EXPECT_EQ(length, 512u);
    EXPECT_EQ(buffers, 2);
    // The system is shared by the tests, so the counter is compared with its value just before the
    // frames and not with zero.
    const unsigned before = system()->updateCount();
    engine::Director::instance().stepFrames(3);
    EXPECT_EQ(system()->updateCount(), before + 3);
}

TEST_F(Sound, EffectGateFollowsSettingsAndPause)
{
    EXPECT_TRUE(isPlaying(player->playGlobalSoundWithFile("hit.ogg", 0.5f)));

    GameSettings::sharedSettings().updateSounds(false);
    EXPECT_EQ(player->playGlobalSoundWithFile("hit.ogg", 0.5f), nullptr);
    EXPECT_EQ(player->playLoopingGlobalSoundWithFile("wind.ogg", 0.5f), nullptr);
    // Played while the effects switch is off, to show that this switch does not touch music.
    player->playBackgroundMusic(MUSIC_MAP);
    EXPECT_TRUE(isPlaying(player->musicSource())) << "music is gated only by the music switch";
    GameSettings::sharedSettings().updateSounds(true);

    GameSettings::sharedSettings().updateSoundsPausedForTransition(true);
    EXPECT_EQ(player->playGlobalSoundWithFile("hit.ogg", 0.5f), nullptr);
    GameSettings::sharedSettings().updateSoundsPausedForTransition(false);

    // Pausing acts twice: new effects are refused, and channels that are already running go
    // silent. The manager is shared, so the matching popupResumed is also what leaves the gate
    // open for later tests.
    PauseManager::sharedManager()->popupPaused();
    EXPECT_EQ(player->playGlobalSoundWithFile("hit.ogg", 0.5f), nullptr);
    EXPECT_EQ(system()->audibleChannelCount(), 0) << "a paused game suspends all output";
    PauseManager::sharedManager()->popupResumed();
    // The map music started above was not stopped, so resuming has to bring back at least one
    // audible channel.
    EXPECT_GT(system()->audibleChannelCount(), 0);
}

TEST_F(Sound, EffectsPlayWithTheirSettingsAndOneShotsEnd)
{
    const std::shared_ptr<qv::SoundSource> once = player->playGlobalSoundWithFile("click.ogg", 0.25f);
    // Both sources play the same 100 ms file, so after 133 ms only the loop setting can explain
    // why one has ended and the other has not.
    const std::shared_ptr<qv::SoundSource> loop = player->playLoopingGlobalSoundWithFile("click.ogg", 0.75f);
    EXPECT_FLOAT_EQ(once->getGain(), 0.25f);
    int loopCount = 0;
    loop->channel().getLoopCount(&loopCount);
    // A loop count of -1 means the channel repeats without end.
    EXPECT_EQ(loopCount, -1);
    engine::Director::instance().stepFrames(8); // 133 ms > 100 ms
    EXPECT_FALSE(isPlaying(once));
    EXPECT_TRUE(isPlaying(loop));
    loop->stop();
    EXPECT_FALSE(isPlaying(loop));
    EXPECT_EQ(loop->getGain(), 0.0f) << "a stopped source answers 0 and does nothing";
    // Calls on a source that has already stopped must be tolerated, and isPaused answers true
    // afterwards.
    loop->setPaused(true);
    EXPECT_TRUE(loop->isPaused());
}

TEST_F(Sound, BackgroundMusicSwitchesTracks)
{
    player->playBackgroundMusic(MUSIC_MAP);
    const std::shared_ptr<qv::SoundSource> map = player->musicSource();
    ASSERT_TRUE(isPlaying(map));
    EXPECT_FLOAT_EQ(map->getGain(), 0.55f);
    player->playBackgroundMusic(MUSIC_MAP);
    // Comparing the source pointers shows that the running track was kept; a restart would have
    // made a new source.
    EXPECT_EQ(player->musicSource(), map) << "the current track is not started again";
    EXPECT_EQ(playing(), 1);

    player->updateBackgroundMusicVolume(0.5f);
    // The volume passed in multiplies the track's own level: 0.55 x 0.5 = 0.275.
    EXPECT_FLOAT_EQ(map->getGain(), 0.275f);
    player->pauseBackgroundMusic();
    EXPECT_TRUE(map->isPaused());
    player->resumeBackgroundMusic();
    EXPECT_FALSE(map->isPaused());

    GameSettings::sharedSettings().updateMusic(false);
    // With music off, the request is dropped as a whole: it neither starts the new track nor stops
    // the old one, and the current id stays.
    player->playBackgroundMusic(MUSIC_DRIVETHRU);
    EXPECT_EQ(player->currentMusicId(), MUSIC_MAP) << "with music off the old track keeps playing";
    EXPECT_TRUE(isPlaying(map));
    GameSettings::sharedSettings().updateMusic(true);

    player->playBackgroundMusic(MUSIC_DRIVETHRU);
    // The test still holds the old source, so it can see that the switch stopped that channel and
    // did not merely replace the pointer.
    EXPECT_FALSE(isPlaying(map));
    EXPECT_FLOAT_EQ(player->musicSource()->getGain(), 0.4f);
    player->playBackgroundMusic(MUSIC_NONE);
    EXPECT_EQ(player->currentMusicId(), MUSIC_NONE);
    EXPECT_EQ(player->musicSource(), nullptr);
    EXPECT_EQ(playing(), 0);
}

TEST_F(Sound, MusicTableAndOtherIds)
{
    EXPECT_EQ(SoundPlayer::musicFileNameWithMusicId(MUSIC_MYSTERIOUS), "_music_Mysterious.ogg");
    EXPECT_FLOAT_EQ(SoundPlayer::defaultMusicVolumeWithMusicId(MUSIC_GAMEPLAY_CITY), 0.3f);
    // An id without a row in the table falls back to the gameplay track's file name and to full
    // volume.
    EXPECT_EQ(SoundPlayer::musicFileNameWithMusicId(static_cast<MusicIds>(42)), "_music_gameplay.ogg");
    EXPECT_FLOAT_EQ(SoundPlayer::defaultMusicVolumeWithMusicId(static_cast<MusicIds>(42)), 1.0f);
}

TEST_F(Sound, PositionalEffectsPlayOnlyNearTheScreen)
{
    // A point is given in world coordinates and moved by the camera before it is compared with the
    // window. The first two rows put the tolerated margin at the left edge between 15 and 30. In
    // the row with camera 600, -500 + 600 = 100 lies on the screen. The last two rows fit a scale
    // taken about the window's centre: 1.4 widths become 0.5 + 0.9 x 0.5 = 0.95, inside, and 1.6
    // become 1.05, outside.
    struct Case {
        engine::Vec2 point;
        engine::Vec2 camera;
        float scale;
        bool played;
    };
    const engine::Size window = engine::Director::instance().getWinSize();
    const Case cases[] = {
        {{-30.0f, 100.0f}, {0.0f, 0.0f}, 1.0f, false},
        {{-15.0f, 100.0f}, {0.0f, 0.0f}, 1.0f, true},
        {{window.width + 15.0f, 100.0f}, {0.0f, 0.0f}, 1.0f, true},
        {{100.0f, -25.0f}, {0.0f, 0.0f}, 1.0f, false},
        {{-500.0f, 100.0f}, {600.0f, 0.0f}, 1.0f, true},
        {{1.4f * window.width, 100.0f}, {0.0f, 0.0f}, 0.5f, true},
        {{1.6f * window.width, 100.0f}, {0.0f, 0.0f}, 0.5f, false},
    };
    for (const Case& c : cases) {
        player->updateCameraPosition(c.camera, c.scale);
        // An effect too far from the screen yields a null source, the same answer as a closed
        // gate.
        EXPECT_EQ(player->playGlobalSoundWithFile("hit.ogg", 1.0f, c.point) != nullptr, c.played)
            << c.point.x << "," << c.point.y << " camera " << c.camera.x << " scale " << c.scale;
    }
}

TEST_F(Sound, EmitterFadesWithTheDistanceToThePlayer)
{
    // The numbers are the full gain 0.8, the radius 400 where the sound ends and the width 100 of
    // the fade inside it. Up to 300 the gain stays at 0.8; at 350 it is 0.8 x (400 - 350) / 100 =
    // 0.4; from 400 on it is 0.
    const std::shared_ptr<SoundEmitter> emitter = SoundEmitter::createWithSoundFileName("wind.ogg", 0.8f, 400.0f, 100.0f, 1);
    ASSERT_NE(emitter->soundSource(), nullptr);
    EXPECT_TRUE(emitter->soundSource()->isPaused()) << "an emitter starts silent";
    EXPECT_FALSE(emitter->isVisible());
    emitter->setPosition(0.0f, 0.0f);
    struct Case {
        float distance;
        float gain;
        bool paused;
    };
    // The order of the cases matters: the last one comes back from 900 to 100 and shows that a
    // source paused by distance resumes.
    for (const Case& c : {Case{250.0f, 0.8f, false}, Case{350.0f, 0.4f, false}, Case{400.0f, 0.0f, true}, Case{900.0f, 0.0f, true},
                          Case{100.0f, 0.8f, false}}) {
        emitter->updatePlayerPosition({0.0f, c.distance});
        EXPECT_NEAR(emitter->soundSource()->getGain(), c.gain, 1e-5f) << c.distance;
        EXPECT_EQ(emitter->soundSource()->isPaused(), c.paused) << c.distance;
    }
    emitter->removeEmitter();
    EXPECT_EQ(emitter->soundSource(), nullptr);
    // The source is gone after removal, and a late position update must cope with that.
    emitter->updatePlayerPosition({0.0f, 0.0f});

    GameSettings::sharedSettings().updateSounds(false);
    // Creation does not fail when the gate is closed: the emitter exists and merely has no source,
    // so callers need no special case.
    const std::shared_ptr<SoundEmitter> silent = SoundEmitter::createWithSoundFileName("wind.ogg", 0.8f, 400.0f, 100.0f, 1);
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->soundSource(), nullptr) << "with the gate closed the emitter has no source";
}

TEST_F(Sound, NamesMapToAssetsAndStayCachedUnderTheCallersName)
{
    // The caller's extension is replaced: "hit.aifc" ends up at the .ogg file that the search
    // paths find in sounds/ui.
    const std::string path = qv::SoundWrapper::soundPathForName("hit.aifc");
    EXPECT_NE(path.find("file:///android_asset/sounds/ui/hit.ogg"), std::string::npos) << path;
    EXPECT_TRUE(isPlaying(player->playGlobalSoundWithFile("hit.aifc", 1.0f)));
    EXPECT_TRUE(qv::SoundWrapper::isCached("hit.aifc"));
    // The cache key is the name as the caller wrote it, so the resolved file name is not a key.
    EXPECT_FALSE(qv::SoundWrapper::isCached("hit.ogg"));

    struct Case {
        const char* name;
        soundlib::Mode mode;
        int priority;
    };
    // Mode and priority follow from the file and not from the method called: all three are played
    // as plain effects below, yet the music track is still a stream of priority 0.
    const Case cases[] = {
        {"_music_map.ogg", soundlib::kModeUnique | soundlib::kModeCreateStream | soundlib::kMode2D | soundlib::kModeLoopNormal, 0},
        {"wind.ogg", soundlib::kModeCreateSample | soundlib::kMode2D | soundlib::kModeLoopNormal, 64},
        {"click.ogg", soundlib::kModeCreateSample | soundlib::kMode2D | soundlib::kModeLoopNormal, 128},
    };
    // Pins the flags to numbers. The two masks share 0x0A; the music one adds 0x20080 and the
    // effect one 0x100.
    EXPECT_EQ(cases[0].mode, 0x2008Au);
    EXPECT_EQ(cases[2].mode, 0x10Au);
    for (const Case& c : cases) {
        // A one-shot's sound carries the loop mode as well. Whether it repeats is settled on its
        // channel, which is why the single click in the earlier test still ended.
        const std::shared_ptr<qv::SoundSource> source = player->playGlobalSoundWithFile(c.name, 1.0f);
        soundlib::Sound* sound = nullptr;
        // An assertion, because the sound pointer is dereferenced next and would be null if the
        // call failed.
        ASSERT_EQ(source->channel().getCurrentSound(&sound), soundlib::Result::Ok) << c.name;
        soundlib::Mode mode = 0;
        float frequency = 0.0f;
        // Starts at -1 so that the expected priority 0 cannot come from a call that wrote nothing.
        int priority = -1;
        sound->getMode(&mode);
        sound->getDefaults(&frequency, &priority);
        EXPECT_EQ(mode, c.mode) << c.name;
        EXPECT_EQ(priority, c.priority) << c.name;
        EXPECT_EQ(frequency, 44100.0f) << c.name;
    }
}

TEST_F(Sound, AMissingSoundIsCachedAndPlaysNothing)
{
    const std::shared_ptr<qv::SoundSource> source = player->playGlobalSoundWithFile("nothing.ogg", 1.0f);
    // Null is the answer of a closed gate; a file that cannot be found gives a source whose
    // channel is null.
    ASSERT_NE(source, nullptr) << "the gate was open: a source without a channel";
    EXPECT_TRUE(source->channel().isNull());
    EXPECT_TRUE(qv::SoundWrapper::isCached("nothing.ogg"));
    // No expectation follows: setting the gain and stopping without a channel just have to return.
    source->setGain(1.0f);
    source->stop();
}

TEST_F(Sound, StopAllSoundsStopsEveryChannelAndEmptiesTheCache)
{
    // Preloading fills the cache without taking a channel, so two channels play below and not
    // three.
    player->preloadSound("wind.ogg");
    player->playBackgroundMusic(MUSIC_GAMEPLAY);
    player->playLoopingGlobalSoundWithFile("hit.ogg", 1.0f);
    EXPECT_EQ(playing(), 2);
    player->stopAllSounds();
    EXPECT_EQ(playing(), 0);
    // The library itself holds no sounds any more, so they were released and not merely dropped
    // from the cache's index.
    EXPECT_EQ(system()->soundCount(), 0u);
    EXPECT_FALSE(qv::SoundWrapper::isCached("wind.ogg"));
    EXPECT_EQ(player->currentMusicId(), MUSIC_NONE);
}

} // namespace
