#pragma once
// The play-time limit's counters, as far as the player record restores them.

#include <cstdint>

/// The play-time limiter (main thread only).
class AntiIndulgence {
public:
    /// Hands over the two counters restored from "MISC_DATA".
    static void setAntiIndulgencePlayTime(int32_t wallSeconds, int32_t frameSeconds)
    {
        _wallSeconds = wallSeconds;
        _frameSeconds = frameSeconds;
    }
    /// Clears the counters on a new day of play.
    static void resetAntiIndulgenceData() { _wallSeconds = _frameSeconds = 0; }
    static int32_t wallSeconds() { return _wallSeconds; }
    static int32_t frameSeconds() { return _frameSeconds; }

private:
    static inline int32_t _wallSeconds = 0;
    static inline int32_t _frameSeconds = 0;
};
