#pragma once
// The bridge to the host activity: its global record and every call the game makes to the host.

#include "module/platform/CallbackHandles.h"

#include <jni.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// Answer of showAchievements and showLeaderboard.
using CallbackBool = std::function<void(bool)>;
/// Answer of the achievement requests: whether the achievement is unlocked.
using UnlockAchievementCallback = std::function<void(bool)>;
/// Answer of submitScore: whether the score was taken.
using SubmitScoreCallback = std::function<void(bool)>;
/// Answer of a cloud snapshot load: status and the snapshot's bytes.
using LoadSnapshotCallback = std::function<void(bool, const unsigned char*, std::size_t)>;
/// Answer of a host dictionary preload: status and the dictionary's text.
using PreloadDictionaryCallback = std::function<void(bool, const std::string&)>;

/// The host bridge's global record: the Java VM, the main thread's JNI environment, the activity and
/// one method id per host method (null until looked up, or when the host lacks the method).
struct Env {
    static JavaVM* jvm;
    /// Environment of the thread that filled the method table (the engine's main thread); every call uses it.
    static JNIEnv* jni;
    static jobject activity;
    /// The host's analytics object; kept for the run, not used further.
    static jobject gameAnalyticsHelper;
    /// Callbacks waiting for the host's answer.
    static CallbackHandles callbacks;

    static jmethodID mid_unlockAchievement;
    static jmethodID mid_incrementAchievement;
    static jmethodID mid_setAchievementSteps;
    static jmethodID mid_getLocalizedString;
    static jmethodID mid_getDefaultLocale;
    static jmethodID mid_setDefaultLocale;
    static jmethodID mid_getSHA256;
    static jmethodID mid_openUrl;
    static jmethodID mid_showAchievements;
    static jmethodID mid_showLeaderboard;
    static jmethodID mid_getPlayerScoreOnLeaderboard;
    static jmethodID mid_submitScore;
    static jmethodID mid_showDialog;
    static jmethodID mid_scheduleNotification;
    static jmethodID mid_cancelAllNotifications;
    static jmethodID mid_registerForRemoteNotifications;
    static jmethodID mid_getVersionCode;
    static jmethodID mid_getVersionName;
    static jmethodID mid_discardSplashDialog;
    static jmethodID mid_quitApplication;
    static jmethodID mid_isSignedIn;
    static jmethodID mid_getPlayerId;
    static jmethodID mid_isAutoLoginEnabled;
    static jmethodID mid_signIn;
    static jmethodID mid_signOut;
    static jmethodID mid_getDeviceName;
    static jmethodID mid_getDeviceId;
    static jmethodID mid_getImei;
    static jmethodID mid_getMacAddress;
    static jmethodID mid_IP;
    static jmethodID mid_getCurrentPlatform;
    static jmethodID mid_haveNetwork;
    static jmethodID mid_showPermissionDialog;
    static jmethodID mid_hasWritePermission;
    static jmethodID mid_showRateDialog;
    static jmethodID mid_initAd;
    static jmethodID mid_loadAd;
    static jmethodID mid_canPlayAd;
    static jmethodID mid_playAd;
    static jmethodID mid_showSplashAd;
    static jmethodID mid_showNativeAd;
    static jmethodID mid_showBannerAd;
    static jmethodID mid_hideBannerAd;
    static jmethodID mid_qvRegister;
    static jmethodID mid_useSdkExit;
    static jmethodID mid_exit;
    static jmethodID mid_uploadUMCustomEvent;
    static jmethodID mid_setPlayerLevel;
    static jmethodID mid_compairVersion;
    static jmethodID mid_playerConsume;
    static jmethodID mid_openAccount;
    static jmethodID mid_openCommunity;
    static jmethodID mid_useSdkLogin;
    static jmethodID mid_doSdkLogin;
    static jmethodID mid_doVerify;
    static jmethodID mid_antiIndulgence;
    static jmethodID mid_getStatusBarHeight;
    // Looked up on first use by their own operation.
    static jmethodID mid_GsadPlay;
    static jmethodID mid_GsadClose;
};

/// One host method of the table that JNI::init looks up.
struct HostMethod {
    jmethodID* id;
    const char* name;
    const char* signature;
};

/// Every call to the host. Main thread only. Each call fills the method table first; a call that cannot be
/// made (no activity, a method the host lacks) or that raises a host exception is logged as
/// "JNI Exception detected in <operation>" and answers false, 0 or an empty text; nothing is retried.
/// A callback handed over is answered at most once, on the main thread, through the result functions.
class JNI {
public:
    using Callback = std::function<void()>;
    using CallbackInt = std::function<void(int)>;
    using SignInCallback = std::function<void(bool success, const std::string& userId)>;
    using LoginCallback =
        std::function<void(bool success, const std::string& sdkId, const std::string& sdkToken, const std::string& extra)>;

    /// The host methods JNI::init looks up, in lookup order.
    static const std::vector<HostMethod>& hostMethods();

    /// Attaches the calling thread and looks the host methods up, once; waits (does nothing) until the
    /// Java VM and the activity are known.
    static void init();
    /// Drops the activity's reference and detaches the calling thread. Nothing calls it in this edition.
    static void deinit();

    static void unlockAchievement(const std::string& achievementId, UnlockAchievementCallback callback);
    static void incrementAchievement(const std::string& achievementId, int steps, UnlockAchievementCallback callback);
    static void setAchievementSteps(const std::string& achievementId, int steps, UnlockAchievementCallback callback);
    static std::string getLocalizedString(const std::string& key);
    static std::string getDefaultLocale();
    static void setDefaultLocale(const std::string& locale);
    /// The host's SHA-256 digest text of the text.
    static std::string getSHA256(const std::string& text);
    static void openUrl(const std::string& url);
    static void showAchievements(CallbackBool callback);
    static void showLeaderboard(const std::string& boardId, CallbackBool callback);
    static void getPlayerScoreOnLeaderboard(const std::string& boardId, CallbackInt callback);
    static void submitScore(const std::string& boardId, int score, SubmitScoreCallback callback);
    static int getVersionCode();
    static std::string getVersionName();
    static void discardSplashDialog(int delay);
    static void quitApplication();
    static bool isSignedIn();
    static std::string getPlayerId();
    static bool isAutoLoginEnabled();
    static void signIn(SignInCallback callback);
    static void signOut();
    static std::string getDeviceName();
    static std::string getDeviceId();
    static std::string getImei();
    static std::string getMacAddress();
    static std::string getIP();
    /// The channel's platform code.
    static std::string GetCurrentPlatform();
    static bool checHasNetwork();
    /// Skipped while the host lacks the method.
    static void showPermissionDialog();
    static bool hasWritePermission();
    static void ShowRateDialogIfMeetsConditions();
    static void initAd();
    static void loadAd();
    static bool canPlayAd();
    /// The callback gets the host's result code unchanged (1: watched to the end).
    static void playAd(CallbackInt callback);
    static void showSplashAd();
    static void showNativeAd(bool show, Callback callback);
    static void showBannerAd(Callback callback);
    static void hideBannerAd();
    static void qvRegister(const std::string& userId, bool success);
    /// True when the channel SDK shows its own exit dialog.
    static bool useSdkExit();
    static void exit();
    static void uploadUMCustomEvent(const std::string& eventId, const std::string& label);
    static void setPlayerLevel(int level);
    /// Hands the host the server's version number.
    static void compairVersion(int version);
    static void playerConsume(const std::string& itemName, int count, double price);
    static bool openAccount();
    static void openCommunity();
    static bool useSdkLogin();
    static void doSdkLogin(LoginCallback loginCallback, Callback logoutCallback);
    /// The callback gets the verification level.
    static void doVerify(CallbackInt callback);
    static void antiIndulgence();
    /// Height of the status bar in pixels.
    static int getStatusBarHeight();
    static void GsadPlayDialog(int value);
    static void GsadCloseDialog(int value);
    /// Takes its argument and does nothing on this platform.
    static void showAdOnWorldMap(bool show);
};
