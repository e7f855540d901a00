#pragma once
// Rewarded video through the host: initialise, load, check and play.

#include <functional>

namespace qv {

/// The outcome of a rewarded video as the host reports it; 1 means watched to the end.
using FyberEndType = int;

/// The rewarded-video wrapper. All static; main thread only.
class FyberWrapper {
public:
    using Callback = std::function<void()>;
    using VideoEndedCallback = std::function<void(FyberEndType)>;

    /// Initialises the host's video SDK.
    static void initUnityAdsSDK();
    /// Keeps the callbacks for the run (empty ones allowed), replacing the last ones.
    static void setCallbacks(Callback first, Callback second, Callback third, VideoEndedCallback videoEnded);
    /// Asks the host to load a video unless one can already be played.
    static void cacheUnityAdsAd();
    /// 4 when a video can be played, otherwise 0.
    static int cacheUnityAdsCheck();
    /// Plays a video; the host's code reaches the video-ended callback on the main thread.
    static void playUnityAdsAd();
};

} // namespace qv
