#pragma once
// The game's road to the sound library: one system of 32 channels and a cache of loaded sounds by name.

#include "soundlib/Channel.h"

#include <memory>
#include <string>

namespace soundlib {
class System;
}

namespace qv {

/// Handle of one playing channel; without a usable channel every operation does nothing.
class SoundSource {
public:
    explicit SoundSource(soundlib::Channel channel) : _channel(channel) {}

    /// Stops the channel and forgets it.
    void stop();
    /// The channel's volume; 0 without a channel.
    float getGain() const;
    void setGain(float gain);
    /// The paused flag as last set through this source.
    bool isPaused() const { return _paused; }
    void setPaused(bool paused);
    /// The channel, null once stopped.
    const soundlib::Channel& channel() const { return _channel; }

private:
    soundlib::Channel _channel;
    bool _paused = false;
};

/// The sound system and the sound cache. All static; main thread only.
class SoundWrapper {
public:
    virtual ~SoundWrapper();

    /// Once per run: the instance, its per-frame update (priority -1), the cache and a system of 32 channels.
    static void initWrapper();
    /// Mixes one frame.
    static void update(float dt);
    /// Loads a sound into the cache under the name as given.
    static void preloadSound(const std::string& soundName);
    /// Plays a sound (loaded on first use) on a free channel; loop repeats it for ever.
    static std::shared_ptr<SoundSource> playEffect(const std::string& soundName, float volume, float pitch, float pan, bool loop);
    /// True suspends all output (music included); false resumes it. Channel states survive.
    static void setAllEffectsPaused(bool paused);
    /// Stops every channel and empties the cache.
    static void stopAllSounds();
    /// The library path a sound name loads from: ".aifc" becomes ".ogg", the search paths resolve it, and
    /// the package's "assets/" folder takes the library's package form. Empty when no file is found.
    static std::string soundPathForName(const std::string& soundName);

    /// Music goes through playEffect; these do nothing.
    static void preloadBackgroundMusic(const std::string& fileName);
    static void playBackgroundMusic(const std::string& fileName, bool loop);
    static void stopBackgroundMusic();
    static void setBackgroundMusicPaused(bool paused);
    static void setBackgroundMusicVolume(float volume);
    static void unloadAllSounds();

    /// The sound system (null before initWrapper), for diagnostics and tests.
    static soundlib::System* soundSystem();
    /// Whether the cache holds the name (also after a failed load).
    static bool isCached(const std::string& soundName);

protected:
    SoundWrapper() = default;
};

} // namespace qv
