/*
 * Decides whether a sound may start and hands it to SoundWrapper. Effects pass the effect gate,
 * and positioned ones also a screen test that uses the last camera given to
 * updateCameraPosition(). Music skips the gate and obeys its own setting; its source, id and
 * default gain are kept together here so that one track plays at a time.
 */
#include "module/util/SoundPlayer.h"

#include "engine/scene/Director.h"
#include "module/util/GameSettings.h"
#include "module/util/PauseManager.h"
#include "module/util/QVAllocator.h"

namespace {

struct MusicTrack {
    MusicIds id;
    const char* file;
    float defaultGain;
};

constexpr MusicTrack kMusicTracks[] = {
    {MUSIC_GAMEPLAY, "_music_gameplay.ogg", 0.5f},
    {MUSIC_DRIVETHRU, "_music_drivethru.ogg", 0.4f},
    {MUSIC_MAP, "_music_map.ogg", 0.55f},
    {MUSIC_GAMEPLAY_BEACH, "_music_gameplay_beach.ogg", 0.5f},
    {MUSIC_GAMEPLAY_SNOW, "_music_gameplay_snow.ogg", 0.4f},
    {MUSIC_GAMEPLAY_CITY, "_music_gameplay_city.ogg", 0.3f},
    {MUSIC_GAMEPLAY_LAGOON, "_music_gameplay_lagoon.ogg", 0.3f},
    {MUSIC_MYSTERIOUS, "_music_Mysterious.ogg", 0.4f},
};
// Any other id plays the gameplay track at full gain.
constexpr MusicTrack kOtherMusic = {MUSIC_NONE, "_music_gameplay.ogg", 1.0f};

// Falls back to kOtherMusic, so even MUSIC_NONE yields a file name; playBackgroundMusic()
// therefore handles that id before any lookup. The reference points at constant data and stays
// valid.
const MusicTrack& trackWithId(MusicIds musicId)
{
    for (const MusicTrack& track : kMusicTracks)
        if (track.id == musicId)
            return track;
    return kOtherMusic;
}

constexpr float kOnScreenMargin = 20.0f;

} // namespace

std::shared_ptr<SoundPlayer> SoundPlayer::sharedPlayer()
{
    // The initializer runs once, on the first call, so the sound system is up before any caller
    // can play through the player.
    static const std::shared_ptr<SoundPlayer> player = [] {
        std::shared_ptr<SoundPlayer> created = qv_managed_allocator<SoundPlayer>::alloc();
        qv::SoundWrapper::initWrapper();
        return created;
    }();
    return player;
}

// Checked only when an effect starts. Closing the gate later does not stop sounds that are already
// playing.
bool SoundPlayer::isEffectGateOpen()
{
    const GameSettings& settings = GameSettings::sharedSettings();
    return settings.isSoundsEnabled() && !settings.isSoundsPausedForTransition() && !PauseManager::sharedManager()->isGamePaused();
}

std::shared_ptr<qv::SoundSource> SoundPlayer::playGlobalSoundWithFile(const std::string& soundName, float volume)
{
    if (!isEffectGateOpen())
        return nullptr;
    return qv::SoundWrapper::playEffect(soundName, volume, 1.0f, 0.0f, false);
}

std::shared_ptr<qv::SoundSource> SoundPlayer::playGlobalSoundWithFile(const std::string& soundName, float volume,
                                                                      const engine::Vec2& point)
{
    return playGlobalSoundWithFile(soundName, volume, point, 1.0f);
}

std::shared_ptr<qv::SoundSource> SoundPlayer::playGlobalSoundWithFile(const std::string& soundName, float volume,
                                                                      const engine::Vec2& point, float pitch)
{
    if (!isEffectGateOpen() || !isPointOnScreen(point, kOnScreenMargin))
        return nullptr;
    return qv::SoundWrapper::playEffect(soundName, volume, pitch, 0.0f, false);
}

std::shared_ptr<qv::SoundSource> SoundPlayer::playLoopingGlobalSoundWithFile(const std::string& soundName, float volume)
{
    if (!isEffectGateOpen())
        return nullptr;
    return qv::SoundWrapper::playEffect(soundName, volume, 1.0f, 0.0f, true);
}

void SoundPlayer::stopGlobalSoundWithId(const soundlib::Channel&) {}

bool SoundPlayer::isPointOnScreen(const engine::Vec2& point, float margin) const
{
    // The window size `HardwareDetection::realWinSize` answers, read here below the platform folder.
    const engine::Size window = engine::Director::instance().getWinSize();
    // The point is scaled before the test, so the margin is in screen units at any zoom. With a
    // window 1000 wide, scale 0.5, camera x -100 and margin 20, the left edge is 100 - 20 - 250 =
    // -170 and the right edge 870, which admits hunt x from -340 to 1740. Before the first camera
    // update the scale is 0 and every point lands on the origin, inside the rectangle.
    const engine::Rect screen(-_cameraX - margin - (window.width - window.width * _cameraScale) * 0.5f,
                              -_cameraY - margin - (window.height - window.height * _cameraScale) * 0.5f,
                              window.width + 2.0f * margin, window.height + 2.0f * margin);
    return screen.containsPoint(point * _cameraScale);
}

void SoundPlayer::updateCameraPosition(const engine::Vec2& position, float scale)
{
    _cameraX = position.x;
    _cameraY = position.y;
    _cameraScale = scale;
}

std::string SoundPlayer::musicFileNameWithMusicId(MusicIds musicId) { return trackWithId(musicId).file; }

float SoundPlayer::defaultMusicVolumeWithMusicId(MusicIds musicId) { return trackWithId(musicId).defaultGain; }

void SoundPlayer::playBackgroundMusic(MusicIds musicId)
{
    // Comes before the MUSIC_NONE test, so with music disabled that id does not stop a track
    // either; stopBackgroundMusic() does not look at the setting.
    if (!GameSettings::sharedSettings().isMusicEnabled())
        return;
    if (musicId == MUSIC_NONE) {
        stopBackgroundMusic();
        return;
    }
    // Asking for the current track does not restart it, nor unpause it if it was paused;
    // resumeBackgroundMusic() does that.
    if (musicId == _currentMusicId)
        return;
    if (_musicSource) {
        _musicSource->stop();
        _musicSource.reset();
    }
    _currentMusicId = musicId;
    _musicSource = qv::SoundWrapper::playEffect(musicFileNameWithMusicId(musicId), 1.0f, 1.0f, 0.0f, true);
    _musicDefaultGain = defaultMusicVolumeWithMusicId(musicId);
    // playEffect() returns a source object even when it has no channel, so no null test is needed.
    // A new track starts at its default gain, whatever factor the previous one had.
    _musicSource->setGain(_musicDefaultGain);
}

void SoundPlayer::stopBackgroundMusic()
{
    if (_musicSource) {
        _musicSource->stop();
        _musicSource.reset();
    }
    _currentMusicId = MUSIC_NONE;
}

void SoundPlayer::pauseBackgroundMusic()
{
    // The id is kept while paused, which is what lets resumeBackgroundMusic() find a track to
    // continue.
    if (_currentMusicId != MUSIC_NONE && _musicSource)
        _musicSource->setPaused(true);
}

void SoundPlayer::resumeBackgroundMusic()
{
    if (_currentMusicId != MUSIC_NONE && _musicSource && GameSettings::sharedSettings().isMusicEnabled())
        _musicSource->setPaused(false);
}

void SoundPlayer::updateBackgroundMusicVolume(float factor)
{
    // Scales the stored default, not the present gain, so factors do not pile up: a default of 0.5
    // gives 0.25 at factor 0.5 and returns to 0.5 at factor 1.
    if (_musicSource)
        _musicSource->setGain(_musicDefaultGain * factor);
}

void SoundPlayer::setAllEffectsPaused(bool paused) { qv::SoundWrapper::setAllEffectsPaused(paused); }

void SoundPlayer::stopAllSounds()
{
    // Resets the track id as well as the source. If only the channels were stopped,
    // playBackgroundMusic() would take the same id for the current track and stay silent.
    stopBackgroundMusic();
    qv::SoundWrapper::stopAllSounds();
}

void SoundPlayer::preloadSound(const std::string& soundName) { qv::SoundWrapper::preloadSound(soundName); }

void SoundPlayer::unloadAllSounds() {}

void SoundPlayer::preloadBackgroundMusic() {}

void SoundPlayer::gameSceneRemoved() {}
