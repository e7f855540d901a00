#pragma once
// The play-time limit: for players the host's real-name verification limits, play time is counted from
// the server's clock and from frame times, kept in the misc record across restarts of a day, and the host's
// notice is called once either count reaches an hour.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "module/util/QVUtils.h"

/// The play-time limiter (main thread only). What it needs of the layers above (whether the player is
/// limited, saving the counts in the misc record) is registered by the server client at start-up.
class AntiIndulgence {
public:
    struct Hooks {
        /// The account record's play-time flag.
        std::function<bool()> playTimeLimited;
        /// Saves the misc record, with the two counts copied into it first when `copyCounts` is set.
        std::function<void(bool copyCounts, int32_t playSeconds, int32_t frameSeconds)> saveMiscData;
    };
    /// Connects the limiter to the account record and the player record; before this the player counts as
    /// not limited and nothing is saved.
    static void setHooks(Hooks hooks) { _hooks = std::move(hooks); }

    /// The shared limiter; the first call makes it, registers its frame update and its background listener.
    static AntiIndulgence* GetInstance();
    /// Hands over the two counts restored from "MISC_DATA" (before the limiter may exist).
    static void setAntiIndulgencePlayTime(int32_t playSeconds, int32_t frameSeconds);
    /// Zeroes the counts on a new day of play.
    static void resetAntiIndulgenceData();

    /// A server time stamp in seconds (the time and upload replies while the player is limited).
    void SetCurrentSystime(int64_t time);
    /// The per-frame count.
    void update(float delta);
    /// Saves the counts and forgets the last server time's run: time in the background never counts.
    void enteredBackground();
    void enteredForeground() {}

    static int32_t playSeconds() { return _playSeconds; }
    static float frameSeconds() { return _frameSeconds; }
    static int64_t lastServerTime() { return _lastServerTime; }

private:
    AntiIndulgence() = default;
    void init();
    /// Copies the counts into the misc record (when `copyCounts`) and saves it.
    static void saveMiscData(bool copyCounts);
    static bool playTimeLimited() { return _hooks.playTimeLimited && _hooks.playTimeLimited(); }

    static inline Hooks _hooks;
    static inline int32_t _playSeconds = 0;
    static inline float _frameSeconds = 0;
    static inline int64_t _lastServerTime = 0;
    static inline bool _backgroundSeen = false;
    std::vector<CustomListenerHandle> _listeners;
};
