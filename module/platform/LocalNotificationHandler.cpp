/*
 * Forwards the launch's remote-notification registration straight to the platform wrapper and
 * keeps no state.
 */
#include "module/platform/LocalNotificationHandler.h"

#include "module/platform/LocalNotificationWrapper.h"

void LocalNotificationHandler::registerForRemoteNotifications()
{
    qv::LocalNotificationWrapper::registerForRemoteNotifications();
}
