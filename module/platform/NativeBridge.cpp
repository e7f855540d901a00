// The native result functions of the host's class com.talvessa.utils.NativeBridge. The host may call
// them on any of its threads: each answer is copied and re-posted to the main thread, where its waiting
// callback runs once. Only initActivity and the three notices act where they are called.

#include "module/platform/HostCall.h"
#include "module/platform/JNI.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "module/util/QVLog.h"

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// FindClass takes the name with slashes. The signature below repeats it between L and the
// semicolon, so the two have to change together.
constexpr const char* kAnalyticsClass = "com/quenvari/talvessa/vemo/basegameutils/TalkingDataHelp";
constexpr const char* kAnalyticsGetInstance = "()Lcom/quenvari/talvessa/vemo/basegameutils/TalkingDataHelp;";

// Returns string literals, so the pointer can be used on either thread without copying.
const char* flag(bool value) { return value ? "true" : "false"; }

// Logs an exception that is pending when a result function returns; it stays pending for the host.
void logPendingException(JNIEnv* env, const char* function)
{
    // ExceptionCheck is one of the few JNI calls allowed while an exception is pending, so it can
    // close a result function whatever happened before.
    if (env->ExceptionCheck())
        qv::log("JNI Exception detected in %s", function);
}

// Re-posts an answer: on the main thread the handle is looked up, and only a waiting callback of the
// expected type receives the copied answer; an unknown or already answered handle is ignored.
template <typename Callback, typename Deliver>
void postAnswer(jlong handle, Deliver deliver)
{
    // Handle 0 counts as nobody waiting: nothing is queued and nothing is logged.
    if (handle == 0)
        return;
    // The lambda owns the moved-in deliver, so whatever the answer copied lives until the main
    // thread has run it.
    engine::performInMainThread([handle, deliver = std::move(deliver)]() mutable {
        // The lookup waits for the main thread, so a result function does not touch the callback
        // table in the host's calling thread.
        std::optional<Callback> callback = Env::callbacks.take<Callback>(static_cast<std::uint64_t>(handle));
        if (!callback) {
            qv::log("JNI: ignored an answer to unknown or already answered handle %016llx",
                    static_cast<unsigned long long>(handle));
            return;
        }
        deliver(*callback);
    });
}

// An answer of one flag: logged with the format (one %s) on the main thread, then handed over.
template <typename Callback>
void postFlagAnswer(jlong handle, const char* format, jboolean value)
{
    // A jboolean is an 8-bit number, so the test is against JNI_FALSE and not JNI_TRUE: a value of
    // 2 still counts as true.
    const bool flagValue = value != JNI_FALSE;
    // Only the pointer to the format is captured, so callers have to pass a text that outlives the
    // queue, as a string literal does.
    postAnswer<Callback>(handle, [format, flagValue](Callback& callback) {
        qv::log(format, flag(flagValue));
        callback(flagValue);
    });
}

// An answer of one number for a JNI::CallbackInt: logged with the format (one %d), then handed over.
void postNumberAnswer(jlong handle, const char* format, int value)
{
    // Score, ad and verification answers share this callback type, so the handle alone tells which
    // waiting caller gets the number.
    postAnswer<JNI::CallbackInt>(handle, [format, value](JNI::CallbackInt& callback) {
        qv::log(format, value);
        callback(value);
    });
}

} // namespace

extern "C" {

// The exported name spells the Java package, class and method, which is how the VM finds it, so
// renaming either side breaks the link. The activity is stored first; a later failure to get the
// analytics helper leaves that helper null and the activity in place.
JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_initActivity(JNIEnv* env, jclass, jobject activity)
{
    qv::log("initActivity");
    if (!activity) {
        qv::log("initActivity: no activity given; the bridge keeps what it had");
        return;
    }
    // The argument is a local reference that ends with this native call, so the activity is kept
    // through a global one.
    Env::activity = env->NewGlobalRef(activity);

    qv::log("FindClass");
    jclass analyticsClass = env->FindClass(kAnalyticsClass);
    qv::log("FindClass %p", static_cast<void*>(analyticsClass));
    // The exception check stands on the left so that it runs in either case; a failed FindClass
    // gives both a null class and a pending exception.
    if (hostcall::checkException(env, "initActivity FindClass", "%s: JNI Exception detected") || !analyticsClass) {
        Env::gameAnalyticsHelper = nullptr;
        qv::log("initActivityEnd");
        return;
    }
    qv::log("GetStaticMethodID");
    jmethodID getInstance = env->GetStaticMethodID(analyticsClass, "getInstance", kAnalyticsGetInstance);
    qv::log("GetStaticMethodID %p", static_cast<void*>(getInstance));
    jobject helper = nullptr;
    // Here too the check comes before the null test, since a missing method leaves an exception
    // behind as well as a null id.
    if (!hostcall::checkException(env, "initActivity GetStaticMethodID", "%s: JNI Exception detected") && getInstance) {
        qv::log("CallStaticObjectMethod");
        helper = env->CallStaticObjectMethod(analyticsClass, getInstance);
        // A result returned along with an exception has no meaning, so it is not kept.
        if (hostcall::checkException(env, "initActivity CallStaticObjectMethod", "%s: JNI Exception detected"))
            helper = nullptr;
    }
    // A helper that was not obtained is stored as null. Otherwise a global reference is made
    // before the local one, which is valid only in this thread and call, is released.
    Env::gameAnalyticsHelper = helper ? env->NewGlobalRef(helper) : nullptr;
    if (helper)
        env->DeleteLocalRef(helper);
    env->DeleteLocalRef(analyticsClass);
    qv::log("initActivityEnd");
}

// Only announces the pause; unlike gameResume it does not touch the director.
JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_gamePause(JNIEnv*, jclass)
{
    engine::Director::instance().getEventDispatcher()->dispatchCustomEvent("hms_gamePause");
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_gameResume(JNIEnv*, jclass)
{
    engine::Director& director = engine::Director::instance();
    // The director is started before the event goes out, so listeners are called with it already
    // resumed.
    director.resume();
    director.startAnimation();
    director.getEventDispatcher()->dispatchCustomEvent("hms_gameResume");
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_GsADcallback(JNIEnv*, jclass, jint value)
{
    // The event carries the address of this local, so a listener has to read the number during the
    // dispatch and must not keep the pointer.
    int copy = value;
    engine::Director::instance().getEventDispatcher()->dispatchCustomEvent("psGsADcallback", &copy);
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_signInResult(JNIEnv* env, jclass, jboolean success, jstring userId,
                                                                         jlong handle)
{
    // Tested before the text is converted, so an answer without a handle costs no JNI work.
    if (handle == 0)
        return;
    const bool ok = success != JNI_FALSE;
    // The jstring is valid only during this call, so its text is copied before the answer is
    // queued.
    std::string user = hostcall::jstringToString(env, userId, false);
    postAnswer<JNI::SignInCallback>(handle, [ok, user = std::move(user)](JNI::SignInCallback& callback) {
        qv::log("JNI::SignInCallback(success: %s, userId: \"%s\")", flag(ok), user.c_str());
        callback(ok, user);
    });
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_unlockResult(JNIEnv* env, jclass, jboolean unlocked, jlong handle)
{
    postFlagAnswer<UnlockAchievementCallback>(handle, "JNI::UnlockAchievementCallback(unlocked: %s)", unlocked);
    // Looked at after the answer is posted, so a pending exception does not hold the answer back.
    logPendingException(env, __PRETTY_FUNCTION__);
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_submitScoreResult(JNIEnv* env, jclass, jboolean success, jlong handle)
{
    postFlagAnswer<SubmitScoreCallback>(handle, "JNI::SubmitScoreCallback(success: %s)", success);
    logPendingException(env, __PRETTY_FUNCTION__);
}

// A score up to 2147483647 arrives unchanged, while 4294967301, which is 2 to the power of 32 plus
// 5, arrives as 5.
JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_getPlayerScoreResult(JNIEnv* env, jclass, jlong points, jlong handle)
{
    // The game's score callback takes an int: the lower 32 bits of the host's long.
    postNumberAnswer(handle, "JNI::GetPlayerScoreCallback(points: %d)",
                     static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(points))));
    logPendingException(env, __PRETTY_FUNCTION__);
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_playAdCallback(JNIEnv* env, jclass, jint result, jlong handle)
{
    postNumberAnswer(handle, "JNI::playAdCallback(result: %d)", result);
    logPendingException(env, __PRETTY_FUNCTION__);
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_verifyCallback(JNIEnv* env, jclass, jint level, jlong handle)
{
    postNumberAnswer(handle, "JNI::CallbackInt(verifyLevel: %d)", level);
    logPendingException(env, __PRETTY_FUNCTION__);
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_sdkLoginCallback(JNIEnv* env, jclass, jboolean success, jstring sdkId,
                                                                             jstring sdkToken, jstring extra, jlong handle)
{
    // Unlike the early return in signInResult, handle 0 skips only the copying, so the exception
    // check at the end still runs.
    if (handle != 0) {
        const bool ok = success != JNI_FALSE;
        // All three texts are read while their references are valid, then moved into the lambda so
        // that they are not copied again there.
        std::string id = hostcall::jstringToString(env, sdkId, false);
        std::string token = hostcall::jstringToString(env, sdkToken, false);
        std::string more = hostcall::jstringToString(env, extra, false);
        postAnswer<JNI::LoginCallback>(handle, [ok, id = std::move(id), token = std::move(token), more = std::move(more)](
                                                   JNI::LoginCallback& callback) {
            // The token is a secret: never logged.
            qv::log("JNI::LoginCallback(success: %s, sdkId: \"%s\")", flag(ok), id.c_str());
            callback(ok, id, token, more);
        });
    }
    logPendingException(env, __PRETTY_FUNCTION__);
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_sdkLogoutCallback(JNIEnv* env, jclass, jlong handle)
{
    // The answer carries no data: being called is the whole message, and the delivery writes no
    // log line.
    postAnswer<JNI::Callback>(handle, [](JNI::Callback& callback) { callback(); });
    logPendingException(env, __PRETTY_FUNCTION__);
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_adNoRefreshCallback(JNIEnv* env, jclass, jlong handle)
{
    postAnswer<JNI::Callback>(handle, [](JNI::Callback& callback) {
        qv::log("JNI::adNoRefreshCallback()");
        callback();
    });
    logPendingException(env, __PRETTY_FUNCTION__);
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_nativeCallback(JNIEnv* env, jclass, jlong handle)
{
    // This line pads the handle to 8 digits and postAnswer's line to 16, so handle 0x1234 appears
    // as 00001234 here and as 0000000000001234 there.
    qv::log("Enter %s (%08llx)", __PRETTY_FUNCTION__, static_cast<unsigned long long>(handle));
    postAnswer<JNI::Callback>(handle, [](JNI::Callback& callback) {
        qv::log("JNI::Callback()");
        callback();
    });
    logPendingException(env, __PRETTY_FUNCTION__);
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_nativeCallbackBool(JNIEnv* env, jclass, jboolean status, jlong handle)
{
    // Written in the host's thread even if nobody waits; the line with the format below appears
    // only when a callback is really run.
    qv::log("Enter %s (%s, %08llx)", __PRETTY_FUNCTION__, flag(status != JNI_FALSE), static_cast<unsigned long long>(handle));
    postFlagAnswer<CallbackBool>(handle, "JNI::CallbackBool(status: %s)", status);
    logPendingException(env, __PRETTY_FUNCTION__);
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_loadSnapshotCallback(JNIEnv* env, jclass, jboolean status, jbyteArray bytes,
                                                                                 jlong handle)
{
    const bool ok = status != JNI_FALSE;
    qv::log("Enter %s (%s, %08llx)", __PRETTY_FUNCTION__, flag(ok), static_cast<unsigned long long>(handle));
    if (handle != 0) {
        // A null array is taken as an empty one.
        std::vector<unsigned char> buffer(bytes ? static_cast<std::size_t>(env->GetArrayLength(bytes)) : 0u);
        // Skipping the empty case keeps a null array away from JNI, and there would be nothing to
        // copy. The status is not consulted, so a false one can still bring bytes.
        if (!buffer.empty())
            env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(buffer.size()), reinterpret_cast<jbyte*>(buffer.data()));
        postAnswer<LoadSnapshotCallback>(handle, [ok, buffer = std::move(buffer)](LoadSnapshotCallback& callback) {
            qv::log("JNI::LoadSnapshotCallback(status: %s)", flag(ok));
            // The pointer belongs to the buffer inside this lambda, so the callback has to copy
            // any bytes it wants to keep.
            callback(ok, buffer.data(), buffer.size());
        });
    }
    logPendingException(env, __PRETTY_FUNCTION__);
}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_preloadDictionaryCallback(JNIEnv* env, jclass, jboolean status, jstring text,
                                                                                      jlong handle)
{
    const bool ok = status != JNI_FALSE;
    qv::log("Enter %s (%s, %08llx)", __PRETTY_FUNCTION__, flag(ok), static_cast<unsigned long long>(handle));
    // Logged here as well as on delivery, so the status is on record even for handle 0.
    qv::log("JNI::PreloadDictionaryCallback(status: %s)", flag(ok));
    if (handle != 0) {
        std::string copy = hostcall::jstringToString(env, text, false);
        postAnswer<PreloadDictionaryCallback>(handle, [ok, copy = std::move(copy)](PreloadDictionaryCallback& callback) {
            qv::log("JNI::PreloadDictionaryCallback(status: %s)", flag(ok));
            callback(ok, copy);
        });
    }
    logPendingException(env, __PRETTY_FUNCTION__);
}

// The choice and the handle are not used, so no callback is run from here.
JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_dialogResult(JNIEnv* env, jclass, jint, jlong)
{
    logPendingException(env, __PRETTY_FUNCTION__);
}

JNIEXPORT jint JNICALL Java_com_talvessa_utils_NativeBridge_initSDKState(JNIEnv* env, jclass, jobjectArray states)
{
    // Only the length is taken, the entries are not read; a null array counts as 0.
    return states ? env->GetArrayLength(states) : 0;
}

// Does nothing with the answer. The symbol still has to exist for a host that calls it, because
// Java throws UnsatisfiedLinkError for a native method it cannot find.
JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_fbBestScoreCallback(JNIEnv*, jclass, jint, jlong) {}

JNIEXPORT void JNICALL Java_com_talvessa_utils_NativeBridge_fbLoginCallback(JNIEnv*, jclass, jboolean, jlong) {}

} // extern "C"
