/*
 * Turns the game's requests into calls on methods of the Android host activity. JNI::init attaches
 * the thread and stores one method id per table row in Env; each operation then hands its id, with
 * a text naming the operation, to the hostcall helpers. Operations that pass strings or callbacks
 * go through hostcall::prepare first and return early when it gives no environment. A callback
 * crosses to the host as a number, its handle, and is paired with the outcome of the call. All of
 * this rests on static state in Env, so the VM and the activity must be set before init can do its
 * work.
 */
#include "module/platform/JNI.h"

#include "module/platform/HostCall.h"
#include "module/util/QVLog.h"

using hostcall::callBool;
using hostcall::callInt;
using hostcall::callString;
using hostcall::callVoid;
using hostcall::dropHandleIfFailed;
using hostcall::HostString;
using hostcall::issueHandle;

// The VM and the activity are only read or cleared here, never assigned a real value. Until both
// are set from elsewhere, init returns without an environment.
JavaVM* Env::jvm = nullptr;
// Also serves as the "table is filled" flag: init returns at once when it is set, so it must not
// be assigned before the lookups have run.
JNIEnv* Env::jni = nullptr;
jobject Env::activity = nullptr;
jobject Env::gameAnalyticsHelper = nullptr;
CallbackHandles Env::callbacks;
// These ids start null and are written through the pointers in hostMethods(). A new id needs its
// declaration, this definition and a table row; without the row it stays null.
jmethodID Env::mid_unlockAchievement = nullptr;
jmethodID Env::mid_incrementAchievement = nullptr;
jmethodID Env::mid_setAchievementSteps = nullptr;
jmethodID Env::mid_getLocalizedString = nullptr;
jmethodID Env::mid_getDefaultLocale = nullptr;
jmethodID Env::mid_setDefaultLocale = nullptr;
jmethodID Env::mid_getSHA256 = nullptr;
jmethodID Env::mid_openUrl = nullptr;
jmethodID Env::mid_showAchievements = nullptr;
jmethodID Env::mid_showLeaderboard = nullptr;
jmethodID Env::mid_getPlayerScoreOnLeaderboard = nullptr;
jmethodID Env::mid_submitScore = nullptr;
jmethodID Env::mid_showDialog = nullptr;
jmethodID Env::mid_scheduleNotification = nullptr;
jmethodID Env::mid_cancelAllNotifications = nullptr;
jmethodID Env::mid_registerForRemoteNotifications = nullptr;
jmethodID Env::mid_getVersionCode = nullptr;
jmethodID Env::mid_getVersionName = nullptr;
jmethodID Env::mid_discardSplashDialog = nullptr;
jmethodID Env::mid_quitApplication = nullptr;
jmethodID Env::mid_isSignedIn = nullptr;
jmethodID Env::mid_getPlayerId = nullptr;
jmethodID Env::mid_isAutoLoginEnabled = nullptr;
jmethodID Env::mid_signIn = nullptr;
jmethodID Env::mid_signOut = nullptr;
jmethodID Env::mid_getDeviceName = nullptr;
jmethodID Env::mid_getDeviceId = nullptr;
jmethodID Env::mid_getImei = nullptr;
jmethodID Env::mid_getMacAddress = nullptr;
jmethodID Env::mid_IP = nullptr;
jmethodID Env::mid_getCurrentPlatform = nullptr;
jmethodID Env::mid_haveNetwork = nullptr;
jmethodID Env::mid_showPermissionDialog = nullptr;
jmethodID Env::mid_hasWritePermission = nullptr;
jmethodID Env::mid_showRateDialog = nullptr;
jmethodID Env::mid_initAd = nullptr;
jmethodID Env::mid_loadAd = nullptr;
jmethodID Env::mid_canPlayAd = nullptr;
jmethodID Env::mid_playAd = nullptr;
jmethodID Env::mid_showSplashAd = nullptr;
jmethodID Env::mid_showNativeAd = nullptr;
jmethodID Env::mid_showBannerAd = nullptr;
jmethodID Env::mid_hideBannerAd = nullptr;
jmethodID Env::mid_qvRegister = nullptr;
jmethodID Env::mid_useSdkExit = nullptr;
jmethodID Env::mid_exit = nullptr;
jmethodID Env::mid_uploadUMCustomEvent = nullptr;
jmethodID Env::mid_setPlayerLevel = nullptr;
jmethodID Env::mid_compairVersion = nullptr;
jmethodID Env::mid_playerConsume = nullptr;
jmethodID Env::mid_openAccount = nullptr;
jmethodID Env::mid_openCommunity = nullptr;
jmethodID Env::mid_useSdkLogin = nullptr;
jmethodID Env::mid_doSdkLogin = nullptr;
jmethodID Env::mid_doVerify = nullptr;
jmethodID Env::mid_antiIndulgence = nullptr;
jmethodID Env::mid_getStatusBarHeight = nullptr;
// These two have no row in hostMethods(), so init leaves them alone. Their operations fill them
// through lookUpOnFirstUse.
jmethodID Env::mid_GsadPlay = nullptr;
jmethodID Env::mid_GsadClose = nullptr;

namespace {

// Resolves one instance method by name and exact signature. GetMethodID does not find static
// methods, and a changed parameter or return type on the Java side makes the lookup fail just as a
// wrong name does.
jmethodID getMethodID(JNIEnv* env, jclass hostClass, const char* name, const char* signature)
{
    jmethodID id = env->GetMethodID(hostClass, name, signature);
    // The signature follows the name directly, so signIn is logged as "signIn(J)V" and then the
    // id. A null id in this line marks a method the host class does not have.
    qv::log("getMethodID %s%s : %p", name, signature, static_cast<void*>(id));
    // A failed GetMethodID returns null and leaves a Java exception pending. Most JNI calls are
    // not allowed in that state, so the check has to come before the next lookup of the loop in
    // init.
    hostcall::checkException(env, "getMethodID", "%s: JNI Exception detected");
    return id;
}

// The two methods outside the table are looked up when first used, then kept.
jmethodID& lookUpOnFirstUse(jmethodID& id, const char* name, const char* signature)
{
    // The lookup below needs the environment and the activity, and this operation may be the first
    // one the game makes.
    JNI::init();
    // Init may have returned without an environment, in which case the id stays null and a later
    // call tries again. An id that was found is not looked up twice, but one the host lacks is
    // searched for on each use.
    if (!id && Env::jni && Env::activity) {
        jclass hostClass = Env::jni->GetObjectClass(Env::activity);
        id = getMethodID(Env::jni, hostClass, name, signature);
        Env::jni->DeleteLocalRef(hostClass);
    }
    // The reference is to the Env field itself, so it stays valid after the return and shows the
    // id just stored.
    return id;
}

} // namespace

// Each row ties an Env field to a Java name and a JNI signature. The arguments an operation passes
// must match that signature in number, order and type, because the C++ compiler cannot compare
// them with a string. For example, "(Ljava/lang/String;IJ)V" takes a String, an int and a long and
// returns nothing; in this table a J is the place of a callback handle. Field and Java names may
// differ: mid_haveNetwork is filled from isNetworkAvailable.
const std::vector<HostMethod>& JNI::hostMethods()
{
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held. The rows store addresses of static fields, which do not move.
    static const std::vector<HostMethod> methods = {
        {&Env::mid_unlockAchievement, "unlockAchievement", "(Ljava/lang/String;J)V"},
        {&Env::mid_incrementAchievement, "incrementAchievement", "(Ljava/lang/String;IJ)V"},
        {&Env::mid_setAchievementSteps, "setAchievementSteps", "(Ljava/lang/String;IJ)V"},
        {&Env::mid_getLocalizedString, "getLocalizedString", "(Ljava/lang/String;)Ljava/lang/String;"},
        {&Env::mid_getDefaultLocale, "getDefaultLocale", "()Ljava/lang/String;"},
        {&Env::mid_setDefaultLocale, "setDefaultLocale", "(Ljava/lang/String;)V"},
        {&Env::mid_getSHA256, "getSHA256", "(Ljava/lang/String;)Ljava/lang/String;"},
        {&Env::mid_openUrl, "openUrl", "(Ljava/lang/String;)V"},
        {&Env::mid_showAchievements, "showAchievements", "(J)V"},
        {&Env::mid_showLeaderboard, "showLeaderboard", "(Ljava/lang/String;J)V"},
        {&Env::mid_getPlayerScoreOnLeaderboard, "getPlayerScoreOnLeaderboard", "(Ljava/lang/String;J)V"},
        {&Env::mid_submitScore, "submitScore", "(Ljava/lang/String;IJ)V"},
        {&Env::mid_showDialog, "showDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V"},
        {&Env::mid_scheduleNotification, "scheduleNotification", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;ZI)V"},
        {&Env::mid_cancelAllNotifications, "cancelAllNotifications", "()V"},
        {&Env::mid_registerForRemoteNotifications, "registerForRemoteNotifications", "()V"},
        {&Env::mid_getVersionCode, "getVersionCode", "()I"},
        {&Env::mid_getVersionName, "getVersionName", "()Ljava/lang/String;"},
        {&Env::mid_discardSplashDialog, "discardSplashDialog", "(I)V"},
        {&Env::mid_quitApplication, "quitApplication", "()V"},
        {&Env::mid_isSignedIn, "isSignedIn", "()Z"},
        {&Env::mid_getPlayerId, "getPlayerId", "()Ljava/lang/String;"},
        {&Env::mid_isAutoLoginEnabled, "isAutoLoginEnabled", "()Z"},
        {&Env::mid_signIn, "signIn", "(J)V"},
        {&Env::mid_signOut, "signOut", "()V"},
        {&Env::mid_getDeviceName, "getDeviceName", "()Ljava/lang/String;"},
        {&Env::mid_getDeviceId, "getDeviceId", "()Ljava/lang/String;"},
        {&Env::mid_getImei, "getIMEI", "()Ljava/lang/String;"},
        {&Env::mid_getMacAddress, "getMacAddress", "()Ljava/lang/String;"},
        {&Env::mid_IP, "getIP", "()Ljava/lang/String;"},
        {&Env::mid_getCurrentPlatform, "getCurrentPlatform", "()Ljava/lang/String;"},
        {&Env::mid_haveNetwork, "isNetworkAvailable", "()Z"},
        {&Env::mid_showPermissionDialog, "showPermissionDialog", "()V"},
        {&Env::mid_hasWritePermission, "hasWritePermission", "()Z"},
        {&Env::mid_showRateDialog, "ShowRateDialogIfMeetsConditions", "()V"},
        {&Env::mid_initAd, "initAd", "()V"},
        {&Env::mid_loadAd, "loadAd", "()V"},
        {&Env::mid_canPlayAd, "canPlayAd", "()Z"},
        {&Env::mid_playAd, "playAd", "(J)V"},
        {&Env::mid_showSplashAd, "showSplashAd", "()V"},
        {&Env::mid_showNativeAd, "showNativeAd", "(ZJ)V"},
        {&Env::mid_showBannerAd, "showBannerAd", "(J)V"},
        {&Env::mid_hideBannerAd, "hideBannerAd", "()V"},
        {&Env::mid_qvRegister, "qvRegister", "(Ljava/lang/String;Z)V"},
        {&Env::mid_useSdkExit, "useSdkExit", "()Z"},
        {&Env::mid_exit, "exit", "()V"},
        {&Env::mid_uploadUMCustomEvent, "uploadUMCustomEvent", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {&Env::mid_setPlayerLevel, "setPlayerLevel", "(I)V"},
        {&Env::mid_compairVersion, "compairVersion", "(I)V"},
        {&Env::mid_playerConsume, "playerConsume", "(Ljava/lang/String;ID)V"},
        {&Env::mid_openAccount, "openAccount", "()Z"},
        {&Env::mid_openCommunity, "openCommunity", "()V"},
        {&Env::mid_useSdkLogin, "useSdkLogin", "()Z"},
        {&Env::mid_doSdkLogin, "doSdkLogin", "(JJ)V"},
        {&Env::mid_doVerify, "doVerify", "(J)V"},
        {&Env::mid_antiIndulgence, "antiIndulgence", "()V"},
        {&Env::mid_getStatusBarHeight, "getStatusBarHeight", "()I"},
    };
    return methods;
}

// Runs the lookups once and leaves the state untouched when it has to give up early, so it can be
// called before each host call at little cost.
void JNI::init()
{
    // A set environment ends the matter even if some ids came out null: methods missing at the
    // first pass are not searched for again.
    if (Env::jni)
        return;
    qv::log("JNI::init()");
    if (!Env::jvm || !Env::activity) {
        // Without the VM or the activity there is nothing to look up; a later call tries again.
        qv::log("JNI::init(): no Java VM or host activity yet");
        return;
    }
    // A local variable holds the environment until the table is complete, so Env::jni never
    // announces a half-filled table.
    JNIEnv* env = nullptr;
    // The two nulls are the thread name and the thread group; both are optional in JNI.
    JavaVMAttachArgs attach{JNI_VERSION_1_6, nullptr, nullptr};
    // On a thread that is already attached this only fetches its environment. A JNIEnv is valid on
    // its own thread alone, so the thread that gets here first fixes which thread may make host
    // calls.
    if (Env::jvm->AttachCurrentThread(reinterpret_cast<void**>(&env), &attach) != JNI_OK || !env) {
        qv::log("JNI::init(): the thread could not be attached to the Java VM");
        return;
    }
    // The class comes from the activity object, not from a class name, so methods of its real
    // class and those it inherits are all found.
    jclass hostClass = env->GetObjectClass(Env::activity);
    // A missing method stores null in its own field and the loop goes on, so one absent host
    // method does not block the others.
    for (const HostMethod& method : hostMethods())
        *method.id = getMethodID(env, hostClass, method.name, method.signature);
    // Local references are otherwise freed only when control returns to Java or the thread
    // detaches, which may be much later on a long-running native thread.
    env->DeleteLocalRef(hostClass);
    Env::jni = env;
}

// Undoes init in reverse: the reference is deleted while the environment is still usable, and the
// thread is detached afterwards. The method ids keep their values.
void JNI::deinit()
{
    if (!Env::jni)
        return;
    // The activity must be a global reference for this delete to be legal. Clearing the field also
    // means that init can only succeed again after a new activity has been set.
    if (Env::activity) {
        Env::jni->DeleteGlobalRef(Env::activity);
        Env::activity = nullptr;
    }
    hostcall::checkException(Env::jni, "void JNI::deinit()");
    // The environment becomes invalid here, so no JNI call may follow and the pointer is cleared
    // next.
    Env::jvm->DetachCurrentThread();
    Env::jni = nullptr;
}

// The pattern for operations with a string and a callback: prepare, build the Java string, issue
// the handle, call, then settle the handle. When prepare gives no environment the callback is
// destroyed without running, so a caller must not count on an answer.
void JNI::unlockAchievement(const std::string& achievementId, UnlockAchievementCallback callback)
{
    static const char* const operation = "void JNI::unlockAchievement(const std::string&, UnlockAchievementCallback)";
    qv::log("JNI::unlockAchievement(\"%s\")", achievementId.c_str());
    JNIEnv* env = hostcall::prepare(Env::mid_unlockAchievement, operation);
    if (!env)
        return;
    // A named local keeps the Java string alive until the call has returned; it is released at the
    // end of the function.
    const HostString id(env, achievementId);
    // Issued only after prepare has succeeded, so an impossible call leaves no callback waiting.
    // The parameter is moved from here and must not be used below.
    const jlong handle = issueHandle(std::move(callback));
    // The call runs first, as the argument, and its result decides about the handle. After a
    // failed call the host will not answer, so the handle would otherwise stay registered for
    // nothing.
    dropHandleIfFailed(callVoid(Env::mid_unlockAchievement, operation, id.get(), handle), handle);
}

void JNI::incrementAchievement(const std::string& achievementId, int steps, UnlockAchievementCallback callback)
{
    static const char* const operation = "void JNI::incrementAchievement(const std::string&, int, UnlockAchievementCallback)";
    qv::log("JNI::incrementAchievement(\"%s\", %d)", achievementId.c_str(), steps);
    JNIEnv* env = hostcall::prepare(Env::mid_incrementAchievement, operation);
    if (!env)
        return;
    const HostString id(env, achievementId);
    const jlong handle = issueHandle(std::move(callback));
    // The order String, int, long follows the signature. With steps 5, the host gets the id, 5 and
    // the handle.
    dropHandleIfFailed(callVoid(Env::mid_incrementAchievement, operation, id.get(), static_cast<jint>(steps), handle), handle);
}

// Has the same signature as incrementAchievement, so swapping their method ids would pass every
// type check and show only in the host's behaviour.
void JNI::setAchievementSteps(const std::string& achievementId, int steps, UnlockAchievementCallback callback)
{
    static const char* const operation = "void JNI::setAchievementSteps(const std::string&, int, UnlockAchievementCallback)";
    qv::log("JNI::setAchievementSteps(\"%s\", %d)", achievementId.c_str(), steps);
    JNIEnv* env = hostcall::prepare(Env::mid_setAchievementSteps, operation);
    if (!env)
        return;
    const HostString id(env, achievementId);
    const jlong handle = issueHandle(std::move(callback));
    dropHandleIfFailed(callVoid(Env::mid_setAchievementSteps, operation, id.get(), static_cast<jint>(steps), handle), handle);
}

// An empty result can also mean that the call could not be made, so callers cannot take it as
// proof that the host has an empty text for the key.
std::string JNI::getLocalizedString(const std::string& key)
{
    static const char* const operation = "std::string JNI::getLocalizedString(const std::string&)";
    qv::log("JNI::getLocalizedString(\"%s\")", key.c_str());
    JNIEnv* env = hostcall::prepare(Env::mid_getLocalizedString, operation);
    if (!env)
        return {};
    const HostString hostKey(env, key);
    return callString(Env::mid_getLocalizedString, operation, hostKey.get());
}

std::string JNI::getDefaultLocale()
{
    qv::log("JNI::getDefaultLocale()");
    return callString(Env::mid_getDefaultLocale, "std::string JNI::getDefaultLocale()");
}

void JNI::setDefaultLocale(const std::string& locale)
{
    static const char* const operation = "void JNI::setDefaultLocale(const std::string&)";
    qv::log("JNI::setDefaultLocale(\"%s\")", locale.c_str());
    JNIEnv* env = hostcall::prepare(Env::mid_setDefaultLocale, operation);
    if (!env)
        return;
    const HostString hostLocale(env, locale);
    callVoid(Env::mid_setDefaultLocale, operation, hostLocale.get());
}

// A real digest is never empty, so an empty result tells the caller that none was produced.
std::string JNI::getSHA256(const std::string& text)
{
    static const char* const operation = "std::string JNI::getSHA256(const std::string&)";
    // The text carries the score salt: only its length is logged.
    qv::log("JNI::getSHA256(%zu bytes)", text.size());
    JNIEnv* env = hostcall::prepare(Env::mid_getSHA256, operation);
    if (!env)
        return {};
    const HostString hostText(env, text);
    return callString(Env::mid_getSHA256, operation, hostText.get());
}

void JNI::openUrl(const std::string& url)
{
    static const char* const operation = "void JNI::openUrl(const std::string&)";
    qv::log("JNI::openUrl(\"%s\")", url.c_str());
    JNIEnv* env = hostcall::prepare(Env::mid_openUrl, operation);
    if (!env)
        return;
    const HostString hostUrl(env, url);
    callVoid(Env::mid_openUrl, operation, hostUrl.get());
}

// Without a string to build, the environment itself is not needed; prepare serves only as the test
// that must pass before a handle is issued.
void JNI::showAchievements(CallbackBool callback)
{
    static const char* const operation = "void JNI::showAchievements(CallbackBool)";
    qv::log("JNI::showAchievements()");
    if (!hostcall::prepare(Env::mid_showAchievements, operation))
        return;
    const jlong handle = issueHandle(std::move(callback));
    dropHandleIfFailed(callVoid(Env::mid_showAchievements, operation, handle), handle);
}

void JNI::showLeaderboard(const std::string& boardId, CallbackBool callback)
{
    static const char* const operation = "void JNI::showLeaderboard(const std::string&, CallbackBool)";
    qv::log("JNI::showLeaderboard(\"%s\")", boardId.c_str());
    JNIEnv* env = hostcall::prepare(Env::mid_showLeaderboard, operation);
    if (!env)
        return;
    const HostString board(env, boardId);
    const jlong handle = issueHandle(std::move(callback));
    dropHandleIfFailed(callVoid(Env::mid_showLeaderboard, operation, board.get(), handle), handle);
}

// The score does not come back as a return value: it reaches the caller only through the callback,
// and not at all when the call fails.
void JNI::getPlayerScoreOnLeaderboard(const std::string& boardId, CallbackInt callback)
{
    static const char* const operation = "void JNI::getPlayerScoreOnLeaderboard(const std::string&, CallbackInt)";
    qv::log("JNI::getPlayerScoreOnLeaderboard(\"%s\")", boardId.c_str());
    JNIEnv* env = hostcall::prepare(Env::mid_getPlayerScoreOnLeaderboard, operation);
    if (!env)
        return;
    const HostString board(env, boardId);
    const jlong handle = issueHandle(std::move(callback));
    dropHandleIfFailed(callVoid(Env::mid_getPlayerScoreOnLeaderboard, operation, board.get(), handle), handle);
}

void JNI::submitScore(const std::string& boardId, int score, SubmitScoreCallback callback)
{
    static const char* const operation = "void JNI::submitScore(const std::string&, int, SubmitScoreCallback)";
    qv::log("JNI::submitScore(\"%s\", %d)", boardId.c_str(), score);
    JNIEnv* env = hostcall::prepare(Env::mid_submitScore, operation);
    if (!env)
        return;
    const HostString board(env, boardId);
    const jlong handle = issueHandle(std::move(callback));
    dropHandleIfFailed(callVoid(Env::mid_submitScore, operation, board.get(), static_cast<jint>(score), handle), handle);
}

// Calls without strings or callbacks have nothing to create beforehand, so they go straight to the
// helper without a separate prepare.
int JNI::getVersionCode()
{
    qv::log("JNI::getVersionCode()");
    return callInt(Env::mid_getVersionCode, "int JNI::getVersionCode()");
}

std::string JNI::getVersionName()
{
    qv::log("JNI::getVersionName()");
    return callString(Env::mid_getVersionName, "std::string JNI::getVersionName()");
}

// The delay is passed on unchanged, with no range check and no unit conversion.
void JNI::discardSplashDialog(int delay)
{
    qv::log("JNI::discardSplashDialog(%d)", delay);
    callVoid(Env::mid_discardSplashDialog, "void JNI::discardSplashDialog(int)", static_cast<jint>(delay));
}

void JNI::quitApplication()
{
    qv::log("JNI::quitApplication()");
    callVoid(Env::mid_quitApplication, "void JNI::quitApplication()");
}

// False covers both a signed-out player and a call that failed; the second log line shows the
// value the caller gets.
bool JNI::isSignedIn()
{
    qv::log("JNI::isSignedIn()");
    const bool signedIn = callBool(Env::mid_isSignedIn, "bool JNI::isSignedIn()");
    qv::log("JNI::isSignedIn() returned %s", signedIn ? "true" : "false");
    return signedIn;
}

std::string JNI::getPlayerId()
{
    qv::log("JNI::getPlayerId()");
    return callString(Env::mid_getPlayerId, "std::string JNI::getPlayerId()");
}

bool JNI::isAutoLoginEnabled()
{
    qv::log("JNI::isAutoLoginEnabled()");
    return callBool(Env::mid_isAutoLoginEnabled, "bool JNI::isAutoLoginEnabled()");
}

void JNI::signIn(SignInCallback callback)
{
    static const char* const operation = "void JNI::signIn(SignInCallback)";
    qv::log("JNI::signIn()");
    if (!hostcall::prepare(Env::mid_signIn, operation))
        return;
    const jlong handle = issueHandle(std::move(callback));
    dropHandleIfFailed(callVoid(Env::mid_signIn, operation, handle), handle);
}

void JNI::signOut()
{
    qv::log("JNI::signOut()");
    callVoid(Env::mid_signOut, "void JNI::signOut()");
}

std::string JNI::getDeviceName()
{
    qv::log("JNI::getDeviceName()");
    return callString(Env::mid_getDeviceName, "std::string JNI::getDeviceName()");
}

std::string JNI::getDeviceId()
{
    qv::log("JNI::getDeviceId()");
    return callString(Env::mid_getDeviceId, "std::string JNI::getDeviceId()");
}

std::string JNI::getImei()
{
    qv::log("JNI::getImei()");
    return callString(Env::mid_getImei, "std::string JNI::getImei()");
}

std::string JNI::getMacAddress()
{
    qv::log("JNI::getMacAddress()");
    return callString(Env::mid_getMacAddress, "std::string JNI::getMacAddress()");
}

std::string JNI::getIP()
{
    qv::log("JNI::getIP()");
    return callString(Env::mid_IP, "std::string JNI::getIP()");
}

std::string JNI::GetCurrentPlatform()
{
    qv::log("JNI::GetCurrentPlatform()");
    return callString(Env::mid_getCurrentPlatform, "std::string JNI::GetCurrentPlatform()");
}

// A failed call also gives false, so it looks the same to the caller as a missing network.
bool JNI::checHasNetwork()
{
    qv::log("JNI::checHasNetwork()");
    return callBool(Env::mid_haveNetwork, "bool JNI::checHasNetwork()");
}

void JNI::showPermissionDialog()
{
    qv::log("JNI::showPermissionDialog()");
    callVoid(Env::mid_showPermissionDialog, "void JNI::showPermissionDialog()");
}

bool JNI::hasWritePermission()
{
    qv::log("JNI::hasWritePermission()");
    return callBool(Env::mid_hasWritePermission, "bool JNI::hasWritePermission()");
}

void JNI::ShowRateDialogIfMeetsConditions()
{
    qv::log("JNI::ShowRateDialogIfMeetsConditions()");
    callVoid(Env::mid_showRateDialog, "void JNI::ShowRateDialogIfMeetsConditions()");
}

void JNI::initAd()
{
    qv::log("JNI::initAd()");
    callVoid(Env::mid_initAd, "void JNI::initAd()");
}

void JNI::loadAd()
{
    qv::log("JNI::loadAd()");
    callVoid(Env::mid_loadAd, "void JNI::loadAd()");
}

// Logged only after the call, because the line carries the answer as 1 or 0.
bool JNI::canPlayAd()
{
    const bool canPlay = callBool(Env::mid_canPlayAd, "bool JNI::canPlayAd()");
    qv::log("JNI CanPlayAD : %d", canPlay ? 1 : 0);
    return canPlay;
}

void JNI::playAd(CallbackInt callback)
{
    static const char* const operation = "void JNI::playAd(CallbackInt)";
    qv::log("JNI call to playAd(CallbackInt callback)");
    if (!hostcall::prepare(Env::mid_playAd, operation))
        return;
    const jlong handle = issueHandle(std::move(callback));
    dropHandleIfFailed(callVoid(Env::mid_playAd, operation, handle), handle);
}

void JNI::showSplashAd()
{
    qv::log("JNI::showSplashAd()");
    callVoid(Env::mid_showSplashAd, "void JNI::showSplashAd()");
}

// A handle is issued for hiding as well as for showing: with show false the host gets JNI_FALSE
// and a handle.
void JNI::showNativeAd(bool show, Callback callback)
{
    static const char* const operation = "void JNI::showNativeAd(bool, Callback)";
    qv::log("JNI::showNativeAd(%s)", show ? "true" : "false");
    if (!hostcall::prepare(Env::mid_showNativeAd, operation))
        return;
    const jlong handle = issueHandle(std::move(callback));
    // The handle follows the flag as in "(ZJ)V", and the bool is turned into the JNI constant the
    // Z stands for.
    dropHandleIfFailed(callVoid(Env::mid_showNativeAd, operation, static_cast<jboolean>(show ? JNI_TRUE : JNI_FALSE), handle), handle);
}

void JNI::showBannerAd(Callback callback)
{
    static const char* const operation = "void JNI::showBannerAd(Callback)";
    qv::log("JNI::showBannerAd()");
    if (!hostcall::prepare(Env::mid_showBannerAd, operation))
        return;
    const jlong handle = issueHandle(std::move(callback));
    dropHandleIfFailed(callVoid(Env::mid_showBannerAd, operation, handle), handle);
}

void JNI::hideBannerAd()
{
    qv::log("JNI::hideBannerAd()");
    callVoid(Env::mid_hideBannerAd, "void JNI::hideBannerAd()");
}

void JNI::qvRegister(const std::string& userId, bool success)
{
    static const char* const operation = "void JNI::qvRegister(const std::string&, bool)";
    qv::log("JNI::qvRegister(\"%s\", %s)", userId.c_str(), success ? "true" : "false");
    JNIEnv* env = hostcall::prepare(Env::mid_qvRegister, operation);
    if (!env)
        return;
    const HostString user(env, userId);
    callVoid(Env::mid_qvRegister, operation, user.get(), static_cast<jboolean>(success ? JNI_TRUE : JNI_FALSE));
}

bool JNI::useSdkExit()
{
    qv::log("JNI::useSdkExit()");
    return callBool(Env::mid_useSdkExit, "bool JNI::useSdkExit()");
}

// Calls a different host method from quitApplication. Inside this class an unqualified exit means
// this function, not the C library's.
void JNI::exit()
{
    qv::log("JNI::exit()");
    callVoid(Env::mid_exit, "void JNI::exit()");
}

void JNI::uploadUMCustomEvent(const std::string& eventId, const std::string& label)
{
    static const char* const operation = "void JNI::uploadUMCustomEvent(const std::string&, const std::string&)";
    qv::log("JNI::uploadUMCustomEvent(event : %s, label : %s)", eventId.c_str(), label.c_str());
    JNIEnv* env = hostcall::prepare(Env::mid_uploadUMCustomEvent, operation);
    if (!env)
        return;
    // Both arguments are Java strings, so exchanging event and label would match the signature and
    // go unnoticed.
    const HostString hostEvent(env, eventId);
    const HostString hostLabel(env, label);
    callVoid(Env::mid_uploadUMCustomEvent, operation, hostEvent.get(), hostLabel.get());
}

void JNI::setPlayerLevel(int level)
{
    qv::log("JNI::setPlayerLevel(%d)", level);
    callVoid(Env::mid_setPlayerLevel, "void JNI::setPlayerLevel(int)", static_cast<jint>(level));
}

void JNI::compairVersion(int version)
{
    qv::log("JNI::compairVersion(%d)", version);
    callVoid(Env::mid_compairVersion, "void JNI::compairVersion(int)", static_cast<jint>(version));
}

// Count and price travel separately as an int and a double; no total is formed here. For 3 items
// at 0.5 the host gets 3 and 0.5.
void JNI::playerConsume(const std::string& itemName, int count, double price)
{
    static const char* const operation = "void JNI::playerConsume(const std::string&, int, double)";
    qv::log("JNI::playerConsume(\"%s\", %d, %f)", itemName.c_str(), count, price);
    JNIEnv* env = hostcall::prepare(Env::mid_playerConsume, operation);
    if (!env)
        return;
    const HostString item(env, itemName);
    callVoid(Env::mid_playerConsume, operation, item.get(), static_cast<jint>(count), static_cast<jdouble>(price));
}

bool JNI::openAccount()
{
    qv::log("JNI::openAccount()");
    return callBool(Env::mid_openAccount, "bool JNI::openAccount()");
}

void JNI::openCommunity()
{
    qv::log("JNI::openCommunity()");
    callVoid(Env::mid_openCommunity, "void JNI::openCommunity()");
}

bool JNI::useSdkLogin()
{
    qv::log("JNI::useSdkLogin()");
    return callBool(Env::mid_useSdkLogin, "bool JNI::useSdkLogin()");
}

// Registers two callbacks for one host call, so both handles share its outcome.
void JNI::doSdkLogin(LoginCallback loginCallback, Callback logoutCallback)
{
    static const char* const operation = "void JNI::doSdkLogin(LoginCallback, Callback)";
    qv::log("JNI::doSdkLogin()");
    if (!hostcall::prepare(Env::mid_doSdkLogin, operation))
        return;
    // Login goes first and logout second. Both are plain longs in "(JJ)V", so a swap would go
    // unnoticed until the host answered through the wrong one.
    const jlong login = issueHandle(std::move(loginCallback));
    const jlong logout = issueHandle(std::move(logoutCallback));
    // The result is kept in a variable because two handles depend on it; nesting the call as
    // elsewhere would make it twice.
    const bool called = callVoid(Env::mid_doSdkLogin, operation, login, logout);
    dropHandleIfFailed(called, login);
    dropHandleIfFailed(called, logout);
}

void JNI::doVerify(CallbackInt callback)
{
    static const char* const operation = "void JNI::doVerify(CallbackInt)";
    qv::log("JNI::doVerify()");
    if (!hostcall::prepare(Env::mid_doVerify, operation))
        return;
    const jlong handle = issueHandle(std::move(callback));
    dropHandleIfFailed(callVoid(Env::mid_doVerify, operation, handle), handle);
}

void JNI::antiIndulgence()
{
    qv::log("JNI::antiIndulgence()");
    callVoid(Env::mid_antiIndulgence, "void JNI::antiIndulgence()");
}

// 0 may mean a failed call, so a layout built on this value has to cope with it.
int JNI::getStatusBarHeight()
{
    qv::log("JNI::getStatusBarHeight()");
    return callInt(Env::mid_getStatusBarHeight, "int JNI::getStatusBarHeight()");
}

// The lookup runs while the arguments are evaluated, so the id is filled before callVoid starts.
// With no activity yet, callVoid receives a null id.
void JNI::GsadPlayDialog(int value)
{
    qv::log("JNI::GsadPlayDialog(%d)", value);
    callVoid(lookUpOnFirstUse(Env::mid_GsadPlay, "GsadPlay", "(I)V"), "void JNI::GsadPlayDialog(int)", static_cast<jint>(value));
}

// Keeps its own id apart from GsadPlay's, so a host that has only one of the two methods still
// serves that one.
void JNI::GsadCloseDialog(int value)
{
    qv::log("JNI::GsadCloseDialog(%d)", value);
    callVoid(lookUpOnFirstUse(Env::mid_GsadClose, "GsadClose", "(I)V"), "void JNI::GsadCloseDialog(int)", static_cast<jint>(value));
}

// Neither the host nor the log is reached, and init is not triggered.
void JNI::showAdOnWorldMap(bool) {}
