// The reminders worked out when the game goes to the background: found zombies, the daily return and a
// daily challenge about to end.

#include "module/app/LocalNotificationHandler.h"

#include <algorithm>

#include "module/data/GameData.h"
#include "module/platform/HardwareDetection.h"
#include "module/platform/JNI.h"
#include "module/platform/LocalNotificationWrapper.h"
#include "module/util/DebugVariables.h"
#include "module/util/GameSettings.h"
#include "module/util/TextManager.h"

namespace {

constexpr uint8_t kDroneTutorial = 'G';
constexpr unsigned kTestDelay = 15;
constexpr unsigned kFoundDelay = 900;
constexpr unsigned kOneDay = 86400;
constexpr unsigned kTwoDays = 172800;
constexpr int32_t kChallengeMargin = 900;
constexpr int32_t kShortestChallengeDelay = 120;
constexpr int32_t kChallengeLeftToRemind = 600;
constexpr const char* kChallengeMessage = "每日任务就要结束啦！快来挑战吧，让僵尸们知道你的厉害！";

} // namespace

std::vector<LocalNotificationHandler::Notification> LocalNotificationHandler::notificationsForPlayerData()
{
    std::vector<Notification> notifications;
    const auto data = GameData::sharedData();
    const int32_t found = data->timeUntilAllZombiesFound(true);
    const bool test = DebugVariables::sharedVariables()->notificationsBeforeTutorial;
    const std::string sound =
        HardwareDetection::platformType() == HardwareDetection::kPlatformTablet ? "zombies_found_01_notification.wav" : "";
    const bool english = TextManager::isEnglish();
    TextManager* texts = TextManager::sharedManager();

    // Stays true when no found reminder is made, which holds the daily reminder at one day.
    bool skipped = true;
    if (data->isTutorialCompleted(kDroneTutorial) || test) {
        // Test mode wins with 15 seconds. Otherwise the time still needed is the delay, and a time
        // of 0 becomes 900 seconds so that the reminder does not fire at once.
        const unsigned delay = test ? kTestDelay : found != 0 ? static_cast<unsigned>(found) : kFoundDelay;
        notifications.push_back({delay, texts->localizedStringForKey("TEXT_NOTIFICATION_ZOMBIES_FOUND"), english ? "catch" : "", sound, 0});
        skipped = false;
    }

    // Added in every case, so the list is never empty. Two days apply only when the found reminder
    // was added and `found` is 0; otherwise it is one day.
    notifications.push_back({found != 0 || skipped ? kOneDay : kTwoDays, texts->localizedStringForKey("TEXT_NOTIFICATION_REMINDER"), "", sound, 1});

    if (english && data->isAnyChallengeRunning()) {
        if (const auto challenge = data->getCurrentChallengeDataInProgress()) {
            const int32_t left = challenge->timeLeftForChallenge();
            if (left > kChallengeLeftToRemind) {
                // With 3600 seconds left the delay is 2700, which is 900 before the end. With 700
                // left the difference is -200 and is raised to 120. The test above drops anything
                // at 600 or less, so the reminder is due more than 480 seconds before the end.
                const auto delay = static_cast<unsigned>(std::max(left - kChallengeMargin, kShortestChallengeDelay));
                notifications.push_back({delay, kChallengeMessage, "", sound, 0});
            }
        }
    }
    return notifications;
}

void LocalNotificationHandler::scheduleNotifications()
{
    if (!GameSettings::sharedSettings().isNotificationsEnabled())
        return;
    // Cancelling first keeps repeated trips to the background from piling up duplicates. It also
    // precedes the permission test, so without write permission the old reminders go and no new
    // ones are set.
    qv::LocalNotificationWrapper::cancelAllNotifications();
    if (!JNI::hasWritePermission())
        return;
    for (const Notification& notification : notificationsForPlayerData())
        qv::LocalNotificationWrapper::scheduleNotification(notification.delaySeconds, notification.message, notification.action,
                                                           notification.sound, notification.repeatInterval);
}

void LocalNotificationHandler::cancelAllNotifications()
{
    qv::LocalNotificationWrapper::cancelAllNotifications();
}
