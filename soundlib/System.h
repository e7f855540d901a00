#pragma once
// The sound system: a fixed set of channels, the sounds it made, and a mixer with silent output.
// Nothing is heard; every channel's state can be read back, so tests can see what would be heard.

#include "soundlib/Channel.h"
#include "soundlib/Mode.h"
#include "soundlib/Result.h"
#include "soundlib/Sound.h"

#include <memory>
#include <vector>

namespace soundlib {

namespace detail {
struct MixerState;
}

class System;

/// Makes a new, uninitialised system. Free it with System::release.
Result createSystem(System** system);

/// One sound system. Main thread only: the stand-in mixes inside update(), on the caller's thread.
class System {
public:
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    /// Mixer buffer: length in samples and number of buffers. Only before init.
    Result setDSPBufferSize(unsigned length, int count);
    Result getDSPBufferSize(unsigned* length, int* count) const;
    /// Opens output with the given number of channels (1 to 4095). Flags and driver data are accepted and unused.
    Result init(int maxChannels, unsigned flags, void* extraDriverData);
    /// Stops every channel and closes output; sounds stay loaded, init may be called again.
    Result close();
    /// Closes, frees every sound and then the system itself. Warning: the pointer dangles afterwards.
    Result release();
    /// Mixes one step: unpaused channels advance, finished ones stop. Call once per frame.
    Result update();

    /// Loads a sound. kModeCreateStream in the mode makes a stream, otherwise a sample.
    /// A path containing "file:///android_asset/" names the application package's asset folder:
    /// on this machine the "assets/" folder at the same place.
    Result createSound(const char* path, Mode mode, Sound** sound);
    /// createSound with kModeCreateStream added.
    Result createStream(const char* path, Mode mode, Sound** sound);
    /// Starts the sound on a free channel, or steals the least important busy one when it is not more
    /// important than the sound. A stream that is already playing restarts on its new channel.
    Result playSound(Sound* sound, bool paused, Channel* channel);
    /// The channel at an index as it is now (its handle goes stale when that sound stops).
    Result getChannel(int index, Channel* channel);
    /// Number of channels that play (paused ones included).
    Result getChannelsPlaying(int* channels) const;
    /// Stops all output at once; channels keep their state and do not advance until mixerResume.
    Result mixerSuspend();
    Result mixerResume();

    // Observable state of the stand-in.
    bool isInitialised() const;
    bool isMixerSuspended() const;
    /// Channel count given to init (0 before).
    int channelCount() const;
    /// Channels that would be heard: playing, not paused, volume above 0, mixer running.
    int audibleChannelCount() const;
    /// Sounds made and not yet released.
    std::size_t soundCount() const { return _sounds.size(); }
    /// Number of update calls that mixed.
    unsigned updateCount() const;
    /// Mixing time that one update stands for, in milliseconds (1000/60 by default).
    void setUpdateStepMs(double stepMs);

private:
    friend class Sound;
    friend Result createSystem(System**);
    System();
    ~System();
    Result releaseSound(Sound* sound);
    void stopChannelsPlaying(const Sound* sound);

    std::shared_ptr<detail::MixerState> _state;
    std::vector<std::unique_ptr<Sound>> _sounds;
    unsigned _dspLength = 1024;
    int _dspCount = 4;
};

} // namespace soundlib
