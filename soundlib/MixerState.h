#pragma once
// Internal: the channel slots shared by the system and the channel handles that name them.

#include "soundlib/Mode.h"

#include <cstdint>
#include <vector>

namespace soundlib {
class Sound;
}

namespace soundlib::detail {

/// One voice. Each sound started on a slot gets a new generation, which makes older handles stale.
struct ChannelSlot {
    std::uint32_t generation = 0;
    bool playing = false;
    bool paused = false;
    Sound* sound = nullptr;
    float volume = 1.0f;
    float pan = 0.0f;
    float pitch = 1.0f;
    int loopCount = 0;
    double positionMs = 0.0;
    int priority = kDefaultPriority;
    std::uint64_t startOrder = 0;
};

/// The mixer; channel handles keep it weakly, so a handle outliving its system goes stale, not dangling.
struct MixerState {
    bool initialised = false;
    bool suspended = false;
    std::vector<ChannelSlot> channels;
    std::uint64_t playCounter = 0;
    std::uint32_t generations = 0;
    unsigned updates = 0;
    double stepMs = 1000.0 / 60.0;

    /// Ends the sound on the slot and invalidates its handles.
    static void stopSlot(ChannelSlot& slot)
    {
        slot.playing = false;
        slot.paused = false;
        slot.sound = nullptr;
    }
};

} // namespace soundlib::detail
