#pragma once
// A rewarded-video service that always has a video ready and whose views the test ends by hand, with the
// day's view counts and view times cleared; the host's service comes back when it goes.

#include "module/net/FyberHelper.h"

namespace support {

class AnsweredVideos {
public:
    AnsweredVideos()
    {
        FyberHelper::setVideoHost({[] {}, [] { return 4; }, [] {}, [this] { ++shown; }});
        FyberHelper::sharedHelper()->clearAdData();
        FyberHelper::sharedHelper()->forgetViewTimes();
    }
    ~AnsweredVideos() { FyberHelper::setVideoHost({}); }
    AnsweredVideos(const AnsweredVideos&) = delete;
    AnsweredVideos& operator=(const AnsweredVideos&) = delete;

    /// The running video ends: 1 watched to the end, others closed early.
    static void end(int endType) { FyberHelper::sharedHelper()->rewardedVideoControllerVideoEnded(qv::FyberEndType(endType)); }

    int shown = 0;
};

} // namespace support
