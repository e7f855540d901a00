/*
 * Passes the launch's registration for remote notifications on to the platform wrapper.
 */
#include "module/app/LocalNotificationHandler.h"

#include "module/platform/LocalNotificationWrapper.h"

void LocalNotificationHandler::registerForRemoteNotifications()
{
    qv::LocalNotificationWrapper::registerForRemoteNotifications();
}
