/*
 * Counts a limited player's time in two independent ways, by the gaps between server time stamps
 * and by summed frame times, and calls the host's notice when either reaches the limit. The counts
 * are static, so they can be restored or zeroed before the instance exists. Both counting paths
 * ask the registered hook whether the player is limited before they add anything.
 */
#include "module/platform/AntiIndulgence.h"

#include "engine/scene/Director.h"
#include "module/platform/JNI.h"

namespace {

constexpr int32_t kPlayLimitSeconds = 3600;

} // namespace

AntiIndulgence* AntiIndulgence::GetInstance()
{
    static AntiIndulgence* instance = [] {
        auto* limiter = new AntiIndulgence();
        limiter->init();
        return limiter;
    }();
    return instance;
}

void AntiIndulgence::init()
{
    // The two counts are left alone here, because they may already have been restored from the
    // save.
    _lastServerTime = 0;
    _listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("DID_ENTER_BACKGROUND", [this] { enteredBackground(); }));
    _listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("DID_ENTER_FOREGROUND", [this] { enteredForeground(); }));
    engine::Director::instance().getScheduler()->scheduleUpdate(this, 0, false, [this](float delta) { update(delta); });
}

void AntiIndulgence::setAntiIndulgencePlayTime(int32_t playSeconds, int32_t frameSeconds)
{
    _playSeconds = playSeconds;
    _frameSeconds = static_cast<float>(frameSeconds);
}

void AntiIndulgence::resetAntiIndulgenceData()
{
    // Called while the misc record is being read, which zeroes the record's counts itself: nothing to save yet.
    _playSeconds = 0;
    _frameSeconds = 0;
    _lastServerTime = 0;
}

void AntiIndulgence::saveMiscData(bool copyCounts)
{
    // The frame count loses its fraction here: 12.9 seconds are saved as 12.
    if (_hooks.saveMiscData)
        _hooks.saveMiscData(copyCounts, _playSeconds, static_cast<int32_t>(_frameSeconds));
}

void AntiIndulgence::SetCurrentSystime(int64_t time)
{
    // The first stamp, or the first after a stay in the background, only sets the starting point:
    // stamps 1000 and then 1300 add 300 seconds, but with a background stay between them they add
    // nothing.
    if (_lastServerTime == 0 || _backgroundSeen) {
        _lastServerTime = time;
        _backgroundSeen = false;
        saveMiscData(false);
        return;
    }
    if (!playTimeLimited())
        return;
    _playSeconds += static_cast<int32_t>(time - _lastServerTime);
    _lastServerTime = time;
    saveMiscData(true);
    if (_playSeconds >= kPlayLimitSeconds)
        JNI::antiIndulgence();
}

void AntiIndulgence::update(float delta)
{
    if (!playTimeLimited())
        return;
    _frameSeconds += delta;
    if (_frameSeconds >= static_cast<float>(kPlayLimitSeconds)) {
        saveMiscData(true);
        JNI::antiIndulgence();
    }
}

void AntiIndulgence::enteredBackground()
{
    saveMiscData(true);
    _backgroundSeen = true;
}
