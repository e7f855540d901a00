/*
 * Forwards rewarded-video requests to the host through JNI and keeps one shared set of callbacks
 * for the answers. Of the four stored callbacks, only the video-ended one is called here. It is
 * looked up when the host answers, so replacing the set during a video redirects that video's
 * result.
 */
#include "module/platform/FyberWrapper.h"

#include "module/platform/JNI.h"

namespace qv {

namespace {

constexpr int kVideoReady = 4;

struct StoredCallbacks {
    FyberWrapper::Callback first;
    FyberWrapper::Callback second;
    FyberWrapper::Callback third;
    FyberWrapper::VideoEndedCallback videoEnded;
};

StoredCallbacks& storedCallbacks()
{
    static StoredCallbacks callbacks;
    return callbacks;
}

} // namespace

void FyberWrapper::initUnityAdsSDK() { JNI::initAd(); }

void FyberWrapper::setCallbacks(Callback first, Callback second, Callback third, VideoEndedCallback videoEnded)
{
    storedCallbacks() = {std::move(first), std::move(second), std::move(third), std::move(videoEnded)};
}

void FyberWrapper::cacheUnityAdsAd()
{
    if (!JNI::canPlayAd())
        JNI::loadAd();
}

int FyberWrapper::cacheUnityAdsCheck() { return JNI::canPlayAd() ? kVideoReady : 0; }

void FyberWrapper::playUnityAdsAd()
{
    // An empty video-ended callback is skipped, so a video may be played before any callbacks are
    // set.
    JNI::playAd([](int code) {
        // Read when the answer comes, so the callbacks stored last are the ones told.
        if (const VideoEndedCallback& ended = storedCallbacks().videoEnded)
            ended(code);
    });
}

} // namespace qv
