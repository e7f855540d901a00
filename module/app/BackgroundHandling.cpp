/*
 * Both callbacks pass the same session check, then update the shared background flag, the
 * reminders and lastly the listeners.
 */
#include "module/app/BackgroundHandling.h"

#include "module/app/LocalNotificationHandler.h"
#include "module/data/GameState.h"
#include "module/net/QVStorageCloud.h"
#include "module/util/QVUtils.h"

namespace {

bool sessionOpened()
{
    return QVStorageCloud::sharedUtil()->userInfo.sessionOpened;
}

} // namespace

void BackgroundHandling::didEnterBackground()
{
    if (!sessionOpened())
        return;
    GameState::sharedState()->appInBackground = true;
    LocalNotificationHandler::scheduleNotifications();
    // Sent last, so the flag is already set when a listener hears of it.
    QVUtils::dispatchCustomEvent("DID_ENTER_BACKGROUND");
}

void BackgroundHandling::willEnterForeground()
{
    // Read afresh: a session opened since didEnterBackground lets this half run without the other.
    if (!sessionOpened())
        return;
    GameState::sharedState()->appInBackground = false;
    LocalNotificationHandler::cancelAllNotifications();
    QVUtils::dispatchCustomEvent("DID_ENTER_FOREGROUND");
}
