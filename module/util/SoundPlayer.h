#pragma once
// The game's one sound facade: effects, effects heard only near the screen, and one music track.

#include "engine/base/Geometry.h"
#include "module/util/SoundWrapper.h"

#include <memory>
#include <string>

/// The music tracks; 0 means no music.
enum MusicIds {
    MUSIC_NONE = 0,
    MUSIC_GAMEPLAY = 1,
    MUSIC_DRIVETHRU = 2,
    MUSIC_MAP = 3,
    MUSIC_GAMEPLAY_BEACH = 4,
    MUSIC_GAMEPLAY_SNOW = 5,
    MUSIC_GAMEPLAY_CITY = 6,
    MUSIC_GAMEPLAY_LAGOON = 7,
    MUSIC_MYSTERIOUS = 8,
};

/// Plays effects through the effect gate (effects enabled, not paused for a scene change, game not
/// paused) and music through the music switch. Main thread only.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    /// The shared player; the first call also starts the sound system.
    static std::shared_ptr<SoundPlayer> sharedPlayer();

    /// Plays once at the volume, pitch 1, pan 0; an empty source when the gate is closed.
    std::shared_ptr<qv::SoundSource> playGlobalSoundWithFile(const std::string& soundName, float volume);
    /// As below with pitch 1.
    std::shared_ptr<qv::SoundSource> playGlobalSoundWithFile(const std::string& soundName, float volume, const engine::Vec2& point);
    /// Plays once when the gate is open and the hunt point is on screen with a 20-point margin.
    std::shared_ptr<qv::SoundSource> playGlobalSoundWithFile(const std::string& soundName, float volume, const engine::Vec2& point,
                                                             float pitch);
    /// Plays looping for ever at the volume; an empty source when the gate is closed.
    std::shared_ptr<qv::SoundSource> playLoopingGlobalSoundWithFile(const std::string& soundName, float volume);
    /// Does nothing: callers stop their sounds through their source.
    void stopGlobalSoundWithId(const soundlib::Channel& channel);

    /// Whether a hunt point lies on the screen the camera shows, widened by the margin on every side.
    bool isPointOnScreen(const engine::Vec2& point, float margin) const;
    /// The hunt camera's position and scale, used by isPointOnScreen.
    void updateCameraPosition(const engine::Vec2& position, float scale);

    static std::string musicFileNameWithMusicId(MusicIds musicId);
    static float defaultMusicVolumeWithMusicId(MusicIds musicId);
    /// Switches the track: nothing while music is disabled, stops for 0, keeps a track that is current.
    void playBackgroundMusic(MusicIds musicId);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    /// Unpauses the current track while music is enabled.
    void resumeBackgroundMusic();
    /// The music's gain becomes its default gain times the factor.
    void updateBackgroundMusicVolume(float factor);
    MusicIds currentMusicId() const { return _currentMusicId; }
    /// The current track's source, empty when none plays.
    const std::shared_ptr<qv::SoundSource>& musicSource() const { return _musicSource; }

    /// Suspends or resumes all output; the pause arbitration calls it.
    void setAllEffectsPaused(bool paused);
    /// Stops the music and every sound and empties the cache (between scenes).
    void stopAllSounds();
    void preloadSound(const std::string& soundName);
    void unloadAllSounds();
    void preloadBackgroundMusic();
    void gameSceneRemoved();

protected:
    SoundPlayer() = default;

private:
    static bool isEffectGateOpen();

    float _cameraScale = 0.0f;
    float _cameraX = 0.0f;
    float _cameraY = 0.0f;
    float _musicDefaultGain = 0.0f;
    std::shared_ptr<qv::SoundSource> _musicSource;
    MusicIds _currentMusicId = MUSIC_NONE;
};
