/*
 * Turns notification requests into calls on the host, each logged before it is made. Scheduling
 * first obtains a JNI environment, then wraps its texts as host strings, and only then makes the
 * call, so a failed preparation ends it with nothing sent. No state is kept here between calls.
 */
#include "module/platform/LocalNotificationWrapper.h"

#include "module/platform/HostCall.h"
#include "module/platform/JNI.h"
#include "module/util/QVLog.h"

namespace qv {

void LocalNotificationWrapper::registerForRemoteNotifications()
{
    qv::log("LocalNotificationWrapper::registerForRemoteNotifications()");
    hostcall::callVoid(Env::mid_registerForRemoteNotifications, "void LocalNotificationWrapper::registerForRemoteNotifications()");
}

void LocalNotificationWrapper::cancelAllNotifications()
{
    qv::log("LocalNotificationWrapper::cancelAllNotifications()");
    hostcall::callVoid(Env::mid_cancelAllNotifications, "void LocalNotificationWrapper::cancelAllNotifications()");
}

// The argument count picks the overload: a call without an id lands here and reaches no host
// method.
void LocalNotificationWrapper::scheduleNotification(unsigned, std::string, std::string, std::string, RepeatInterval) {}

void LocalNotificationWrapper::scheduleNotification(unsigned delaySeconds, const std::string& message, const std::string& action,
                                                    const std::string& sound, RepeatInterval repeat, int id)
{
    static const char* const operation = "void LocalNotificationWrapper::scheduleNotification(unsigned, const std::string&, "
                                         "const std::string&, const std::string&, RepeatInterval, int)";
    qv::log("LocalNotificationWrapper::scheduleNotification()");
    JNIEnv* env = hostcall::prepare(Env::mid_scheduleNotification, operation);
    // Host strings cannot be made without an environment, so the notification is dropped.
    if (!env)
        return;
    const hostcall::HostString hostMessage(env, message);
    const hostcall::HostString hostAction(env, action);
    const hostcall::HostString hostSound(env, sound);
    // The host strings are locals of this function, so they outlive the call that uses them.
    hostcall::callVoid(Env::mid_scheduleNotification, operation, static_cast<jint>(delaySeconds), hostMessage.get(), hostAction.get(),
                       hostSound.get(), static_cast<jboolean>(repeat == 1 ? JNI_TRUE : JNI_FALSE), static_cast<jint>(id));
}

} // namespace qv
