#include "soundlib/System.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using soundlib::Channel;
using soundlib::Result;
using soundlib::Sound;
using soundlib::System;

// A system of a few channels and a folder of sound files of chosen sizes (16 bytes = 1 ms).
class SoundSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::path(scratch.path()).parent_path();
        std::filesystem::create_directories(folder / "assets");
        ASSERT_EQ(soundlib::createSystem(&system), Result::Ok);
        ASSERT_EQ(system->setDSPBufferSize(512, 2), Result::Ok);
        ASSERT_EQ(system->init(4, 0, nullptr), Result::Ok);
        system->setUpdateStepMs(10.0);
    }
    void TearDown() override
    {
        if (system)
            system->release();
    }
    std::string file(const std::string& name, unsigned lengthMs)
    {
        const std::filesystem::path path = folder / "assets" / name;
        std::ofstream(path, std::ios::binary) << std::string(lengthMs * 16u, 'x');
        return path.string();
    }
    Sound* sample(unsigned lengthMs, soundlib::Mode mode = soundlib::kModeCreateSample | soundlib::kMode2D | soundlib::kModeLoopNormal,
                  const std::string& name = "s.ogg")
    {
        Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(file(name, lengthMs).c_str(), mode, &sound), Result::Ok);
        return sound;
    }
    Channel play(Sound* sound, int loopCount = 0)
    {
        Channel channel;
        EXPECT_EQ(system->playSound(sound, false, &channel), Result::Ok);
        channel.setLoopCount(loopCount);
        return channel;
    }
    static bool playing(const Channel& channel)
    {
        bool result = false;
        channel.isPlaying(&result);
        return result;
    }

    support::TempFolder scratch;
    std::filesystem::path folder;
    System* system = nullptr;
};

TEST_F(SoundSystem, SetupOrderIsEnforced)
{
    unsigned length = 0;
    int count = 0;
    system->getDSPBufferSize(&length, &count);
    EXPECT_EQ(length, 512u);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(system->channelCount(), 4);
    EXPECT_EQ(system->setDSPBufferSize(256, 2), Result::ErrInitialised);
    EXPECT_EQ(system->init(8, 0, nullptr), Result::ErrInitialised);

    System* fresh = nullptr;
    soundlib::createSystem(&fresh);
    Sound* sound = nullptr;
    EXPECT_EQ(fresh->update(), Result::ErrNotInitialised);
    EXPECT_EQ(fresh->createSound(file("a.ogg", 5).c_str(), soundlib::kModeCreateSample, &sound), Result::ErrNotInitialised);
    EXPECT_EQ(fresh->init(0, 0, nullptr), Result::ErrInvalidParam);
    fresh->release();
}

TEST_F(SoundSystem, MissingFileGivesNoSoundAndPlayingNothingFails)
{
    Sound* sound = reinterpret_cast<Sound*>(1);
    EXPECT_EQ(system->createSound((folder / "none.ogg").c_str(), soundlib::kModeCreateSample, &sound), Result::ErrFileNotFound);
    EXPECT_EQ(sound, nullptr);
    Channel channel;
    EXPECT_EQ(system->playSound(nullptr, false, &channel), Result::ErrInvalidParam);
    EXPECT_TRUE(channel.isNull());
    EXPECT_EQ(channel.setVolume(1.0f), Result::ErrInvalidHandle);
}

TEST_F(SoundSystem, PackageAssetPathsReadTheAssetsFolder)
{
    file("hit.ogg", 5);
    const std::string packaged = folder.string() + "/file:///android_asset/hit.ogg";
    Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(packaged.c_str(), soundlib::kModeCreateSample, &sound), Result::Ok);
    EXPECT_EQ(sound->path(), packaged);
}

TEST_F(SoundSystem, ChannelKeepsItsSettingsAndDefaults)
{
    Sound* sound = sample(1000);
    ASSERT_EQ(sound->setDefaults(44100.0f, 64), Result::Ok);
    EXPECT_EQ(sound->setDefaults(44100.0f, 300), Result::ErrInvalidParam);
    Channel channel = play(sound);
    channel.setVolume(0.25f);
    channel.setPan(-3.0f);
    channel.setPitch(1.5f);
    float volume = 0, pan = 0, pitch = 0;
    channel.getVolume(&volume);
    channel.getPan(&pan);
    channel.getPitch(&pitch);
    EXPECT_FLOAT_EQ(volume, 0.25f);
    EXPECT_FLOAT_EQ(pan, -1.0f);
    EXPECT_FLOAT_EQ(pitch, 1.5f);
    EXPECT_EQ(channel.setLoopCount(-2), Result::ErrInvalidParam);

    system->update();
    unsigned position = 0;
    channel.getPosition(&position);
    EXPECT_EQ(position, 15u) << "pitch scales the advance";
}

TEST_F(SoundSystem, LoopCountDecidesWhenASoundEnds)
{
    struct Case {
        int loopCount;
        soundlib::Mode mode;
        int updatesUntilEnd; // 30 ms sound, 10 ms per update; 0 = still playing after 100 updates
    };
    const Case cases[] = {
        {0, soundlib::kModeCreateSample | soundlib::kModeLoopNormal, 3},
        {2, soundlib::kModeCreateSample | soundlib::kModeLoopNormal, 9},
        {-1, soundlib::kModeCreateSample | soundlib::kModeLoopNormal, 0},
        {-1, soundlib::kModeCreateSample | soundlib::kModeLoopOff, 3},
        {-1, soundlib::kModeCreateSample, 3},
    };
    for (const Case& c : cases) {
        Sound* sound = sample(30, c.mode);
        Channel channel = play(sound, c.loopCount);
        int updates = 0;
        while (playing(channel) && updates < 100) {
            system->update();
            ++updates;
        }
        EXPECT_EQ(c.updatesUntilEnd == 0 ? playing(channel) : updates == c.updatesUntilEnd, true)
            << "loop count " << c.loopCount << ", mode " << c.mode << ", ended after " << updates;
        channel.stop();
    }
}

TEST_F(SoundSystem, PausedChannelsAndASuspendedMixerDoNotAdvance)
{
    Channel paused = play(sample(1000));
    Channel running = play(sample(1000, soundlib::kModeCreateSample, "b.ogg"));
    paused.setPaused(true);
    system->update();
    EXPECT_EQ(system->audibleChannelCount(), 1);

    ASSERT_EQ(system->mixerSuspend(), Result::Ok);
    EXPECT_EQ(system->audibleChannelCount(), 0);
    system->update();
    system->update();
    ASSERT_EQ(system->mixerResume(), Result::Ok);

    unsigned pausedAt = 0, runningAt = 0;
    paused.getPosition(&pausedAt);
    running.getPosition(&runningAt);
    EXPECT_EQ(pausedAt, 0u);
    EXPECT_EQ(runningAt, 10u) << "a suspended mixer keeps channel state and does not mix";
    bool isPaused = false;
    paused.getPaused(&isPaused);
    EXPECT_TRUE(isPaused);
    EXPECT_EQ(system->audibleChannelCount(), 1);
}

TEST_F(SoundSystem, StaleHandlesNeverReachTheNextSound)
{
    Sound* sound = sample(20);
    Channel first = play(sound);
    int index = -1;
    first.getIndex(&index);
    system->update();
    system->update(); // ends
    EXPECT_FALSE(playing(first));

    Channel second = play(sound);
    int secondIndex = -1;
    second.getIndex(&secondIndex);
    EXPECT_EQ(secondIndex, index) << "the freed channel is reused";
    EXPECT_EQ(first.setVolume(0.0f), Result::ErrInvalidHandle);
    EXPECT_EQ(first.stop(), Result::ErrInvalidHandle);
    EXPECT_TRUE(playing(second));

    // A handle outliving its system goes stale instead of dangling.
    system->release();
    system = nullptr;
    EXPECT_FALSE(playing(second));
    EXPECT_EQ(second.stop(), Result::ErrInvalidHandle);
}

TEST_F(SoundSystem, BusySystemStealsTheLeastImportantOldestChannel)
{
    Sound* important = sample(1000, soundlib::kModeCreateSample, "i.ogg");
    Sound* common = sample(1000, soundlib::kModeCreateSample, "c.ogg");
    important->setDefaults(44100.0f, 10);
    common->setDefaults(44100.0f, 128);
    Channel a = play(important);
    Channel b = play(common);
    Channel c = play(common);
    Channel d = play(important);

    Channel stolen = play(important);
    EXPECT_FALSE(playing(b)) << "the oldest of the least important goes first";
    EXPECT_TRUE(playing(c));
    EXPECT_TRUE(playing(stolen));

    c.stop();
    play(important);
    Channel refused;
    EXPECT_EQ(system->playSound(common, false, &refused), Result::ErrChannelUnavailable);
    EXPECT_TRUE(refused.isNull());
    int busy = 0;
    system->getChannelsPlaying(&busy);
    EXPECT_EQ(busy, 4);
}

TEST_F(SoundSystem, StreamPlaysOnOneChannelAtATime)
{
    Sound* stream = nullptr;
    std::filesystem::create_directories(folder / "assets" / "music");
    ASSERT_EQ(system->createStream(file("music/track.ogg", 1000).c_str(), soundlib::kMode2D | soundlib::kModeLoopNormal, &stream),
              Result::Ok);
    Channel first = play(stream, -1);
    Channel again = play(stream, -1);
    EXPECT_FALSE(playing(first));
    EXPECT_TRUE(playing(again));
}

TEST_F(SoundSystem, ReleasingASoundStopsItsChannelsAndCloseStopsAll)
{
    Sound* one = sample(1000, soundlib::kModeCreateSample, "1.ogg");
    Sound* two = sample(1000, soundlib::kModeCreateSample, "2.ogg");
    Channel a = play(one);
    Channel b = play(two);
    EXPECT_EQ(system->soundCount(), 2u);
    ASSERT_EQ(one->release(), Result::Ok);
    EXPECT_FALSE(playing(a));
    EXPECT_TRUE(playing(b));
    EXPECT_EQ(system->soundCount(), 1u);

    ASSERT_EQ(system->close(), Result::Ok);
    EXPECT_FALSE(playing(b));
    EXPECT_FALSE(system->isInitialised());
    ASSERT_EQ(system->init(4, 0, nullptr), Result::Ok);
    EXPECT_FALSE(playing(b)) << "a new init does not revive old handles";
}

} // namespace
