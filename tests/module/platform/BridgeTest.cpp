// Calls to the host over real JNI, with the Java stand-in activity answering as its script says.

#include "tests/module/platform/HostJvm.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "module/platform/JNI.h"
#include "module/platform/LocalNotificationWrapper.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <set>
#include <thread>

namespace {

using hosttest::calls;
using hosttest::LogCapture;

class HostBridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here ends the set-up at once and keeps the test body from running, so later
        // lines need not check for a missing JVM.
        ASSERT_NE(hosttest::env(), nullptr) << "the JVM did not start";
        activity = hosttest::sharedActivity();
        hosttest::clearCalls(activity);
        hosttest::drainMainThread();
    }
    jobject activity = nullptr;
};

TEST_F(HostBridge, FirstCallFillsTheWholeTableOnceWithExactSignatures)
{
    JNI::init();
    const std::vector<HostMethod>& table = JNI::hostMethods();
    ASSERT_EQ(table.size(), 57u);
    for (const HostMethod& method : table)
        EXPECT_NE(*method.id, nullptr) << method.name << method.signature;
    EXPECT_STREQ(table.front().name, "unlockAchievement");
    // A method id being set does not prove that it belongs to the right field. These rows pin
    // field and name together, so a shifted or swapped entry is noticed.
    EXPECT_EQ(table[27].id, &Env::mid_getImei);
    EXPECT_STREQ(table[27].name, "getIMEI");
    EXPECT_EQ(table[31].id, &Env::mid_haveNetwork);
    EXPECT_STREQ(table.back().signature, "()I");

    // The capture starts after the first init(), so any lookup it holds would come from the second
    // init() or from the call that follows.
    LogCapture log;
    JNI::init();
    JNI::isSignedIn();
    EXPECT_EQ(log.count("getMethodID"), 0u) << "a second init looks nothing up";
    EXPECT_NE(Env::gameAnalyticsHelper, nullptr) << "initActivity kept the host's analytics object";
}

TEST_F(HostBridge, EveryNativeOfTheHostsBridgeClassIsExportedByTheModule)
{
    // The host's class declares them; a name the module does not export fails only when the host calls it.
    const std::set<std::string> expected = {
        "initActivity", "gamePause", "gameResume", "GsADcallback", "signInResult", "unlockResult", "submitScoreResult",
        "getPlayerScoreResult", "playAdCallback", "verifyCallback", "sdkLoginCallback", "sdkLogoutCallback", "adNoRefreshCallback",
        "nativeCallback", "nativeCallbackBool", "loadSnapshotCallback", "preloadDictionaryCallback", "dialogResult", "initSDKState",
        "fbBestScoreCallback", "fbLoginCallback",
    };
    JNIEnv* e = hosttest::env();
    jclass bridge = hosttest::findClass("com/talvessa/utils/NativeBridge");
    jclass classClass = hosttest::findClass("java/lang/Class");
    jclass methodClass = hosttest::findClass("java/lang/reflect/Method");
    // Reflection lists the methods the Java class really declares, so the list above is checked
    // against the host and not just against the module.
    auto methods = static_cast<jobjectArray>(
        e->CallObjectMethod(bridge, e->GetMethodID(classClass, "getDeclaredMethods", "()[Ljava/lang/reflect/Method;")));
    const jmethodID getName = e->GetMethodID(methodClass, "getName", "()Ljava/lang/String;");
    const jmethodID getModifiers = e->GetMethodID(methodClass, "getModifiers", "()I");
    // The bit that java.lang.reflect.Modifier uses for native methods; methods without it have a
    // Java body and need no export.
    constexpr jint kNative = 0x100;
    std::set<std::string> declared;
    for (jsize i = 0; i < e->GetArrayLength(methods); ++i) {
        jobject method = e->GetObjectArrayElement(methods, i);
        if (e->CallIntMethod(method, getModifiers) & kNative)
            declared.insert(hosttest::toString(static_cast<jstring>(e->CallObjectMethod(method, getName))));
    }
    // An exact comparison works both ways: a native added to the Java class fails here until it
    // joins the list, and so does one that was removed.
    EXPECT_EQ(declared, expected);

    // RTLD_NOLOAD loads nothing and answers null unless the library is already in the process, so
    // the symbols are looked up in the very copy the JVM uses.
    void* module = dlopen(ZH_MODULE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(module, nullptr);
    for (const std::string& name : expected)
        EXPECT_NE(dlsym(module, ("Java_com_talvessa_utils_NativeBridge_" + name).c_str()), nullptr) << name;
    // Gives back the reference that dlopen() took; the library stays loaded.
    dlclose(module);
}

TEST_F(HostBridge, AnswersAreConvertedBackToGameValues)
{
    // Scripts are plain text, which the activity turns into the type its method returns, so one
    // helper serves booleans, numbers and strings.
    hosttest::scriptAnswer(activity, "isSignedIn", "true");
    hosttest::scriptAnswer(activity, "getVersionCode", "1234");
    // These four bytes are one character in UTF-8, but JNI's own modified UTF-8 writes it as two
    // surrogates of three bytes each. Passing the bytes through unconverted would damage the name.
    hosttest::scriptAnswer(activity, "getDeviceName", "Pixel \xF0\x9F\x98\x80 7");
    hosttest::scriptAnswer(activity, "getPlayerId", "<null>");
    EXPECT_TRUE(JNI::isSignedIn());
    EXPECT_EQ(JNI::getVersionCode(), 1234);
    EXPECT_EQ(JNI::getDeviceName(), "Pixel \xF0\x9F\x98\x80 7") << "characters outside the BMP survive";
    EXPECT_EQ(JNI::getPlayerId(), "") << "a null host string is an empty text";
    // No answer is scripted for this call, and the activity gives the key back, so the text
    // crosses the bridge in both directions.
    EXPECT_EQ(JNI::getLocalizedString("TEXT_\xE4\xB8\xAD"), "TEXT_\xE4\xB8\xAD");
    EXPECT_EQ(JNI::getSHA256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    JNI::qvRegister("user-7", true);
    JNI::playerConsume("AmmoStock", 3, 1.5);
    JNI::showNativeAd(false, nullptr);
    // The list also holds the getters called above, so the three calls are searched for instead of
    // comparing the whole list.
    const std::vector<std::string> recorded = calls(activity);
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "qvRegister(user-7, true)"), recorded.end());
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "playerConsume(AmmoStock, 3, 1.5)"), recorded.end());
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "showNativeAd(false, 0)"), recorded.end()) << "an empty callback is handle 0";
}

TEST_F(HostBridge, AThrowingHostIsLoggedAndAnswersFalseZeroOrEmpty)
{
    // One failing method for each kind of result: a boolean, a number, a string and a request with
    // a callback.
    hosttest::scriptFail(activity, "isNetworkAvailable");
    hosttest::scriptFail(activity, "getStatusBarHeight");
    hosttest::scriptFail(activity, "getVersionName");
    hosttest::scriptFail(activity, "playAd");
    LogCapture log;
    EXPECT_FALSE(JNI::checHasNetwork());
    EXPECT_EQ(JNI::getStatusBarHeight(), 0);
    EXPECT_EQ(JNI::getVersionName(), "");
    bool answered = false;
    // The count is compared with this reading and not with 0, because another test may leave a
    // request unanswered for good.
    const std::size_t waiting = Env::callbacks.pending();
    JNI::playAd([&](int) { answered = true; });
    EXPECT_TRUE(log.contains("JNI Exception detected in bool JNI::checHasNetwork()"));
    EXPECT_TRUE(log.contains("JNI Exception detected in int JNI::getStatusBarHeight()"));
    EXPECT_TRUE(log.contains("JNI Exception detected in std::string JNI::getVersionName()"));
    EXPECT_EQ(Env::callbacks.pending(), waiting) << "a request the host refused leaves nothing waiting";

    hosttest::scriptAnswer(activity, "getVersionName", "2.0");
    // JNI forbids most calls while an exception is pending, so one left uncleared would spoil this
    // next call.
    EXPECT_EQ(JNI::getVersionName(), "2.0") << "the exception was cleared; the next call works";
    // Waiting and draining once more shows that the refused request is not answered late either.
    hosttest::awaitAnswers(activity);
    hosttest::drainMainThread();
    EXPECT_FALSE(answered);
}

// The host answers a video on the thread that asked (the main thread, inside the call) and a verification from
// its own answer thread: either way the callback runs once, on the main thread, at the next drain.
TEST_F(HostBridge, AnAnswerFromEitherThreadRunsOnceOnTheMainThread)
{
    hosttest::scriptReply(activity, "playAd", {"1"});
    hosttest::scriptReply(activity, "doVerify", {"1"});
    const std::thread::id mainThread = std::this_thread::get_id();
    // Lambdas without captures turn into plain function pointers, so both requests fit one table
    // and go through the same checks.
    const std::pair<const char*, void (*)(JNI::CallbackInt)> requests[] = {
        {"playAd", [](JNI::CallbackInt callback) { JNI::playAd(std::move(callback)); }},
        {"doVerify", [](JNI::CallbackInt callback) { JNI::doVerify(std::move(callback)); }},
    };
    for (const auto& [name, ask] : requests) {
        int runs = 0;
        int code = -1;
        std::thread::id ranOn;
        ask([&](int result) {
            ++runs;
            code = result;
            ranOn = std::this_thread::get_id();
        });
        const long long handle = hosttest::lastHandle(activity);
        // A handle lies above 32 bits, so if any step on the way cut it to an int, the answer
        // would no longer find its callback.
        EXPECT_GT(static_cast<unsigned long long>(handle), 0xFFFFFFFFull) << name << ": the handle travels whole (64 bits)";

        // The answer must have arrived before the count is checked; otherwise 0 runs might just
        // mean that the host was slow.
        hosttest::awaitAnswers(activity);
        EXPECT_EQ(runs, 0) << name << ": the answer waits for the main thread's drain";
        hosttest::drainMainThread();
        EXPECT_EQ(runs, 1) << name;
        EXPECT_EQ(code, 1) << name;
        EXPECT_EQ(ranOn, mainThread) << name;

        // A new capture for each request, so a message logged for playAd cannot satisfy the check
        // for doVerify.
        LogCapture log;
        hosttest::answerAgain(activity);
        hosttest::awaitAnswers(activity);
        hosttest::drainMainThread();
        // The first answer used up the handle, so the repeat finds no callback and is merely
        // logged.
        EXPECT_EQ(runs, 1) << name << ": a handle answered twice runs its callback once";
        EXPECT_TRUE(log.contains("already answered handle")) << name;
    }
}

TEST_F(HostBridge, AnOldAnswerNeverReachesALaterRequest)
{
    hosttest::scriptReply(activity, "playAd", {"1"});
    std::vector<std::string> answers;
    JNI::playAd([&](int code) { answers.push_back("first " + std::to_string(code)); });
    const long long first = hosttest::lastHandle(activity);
    hosttest::awaitAnswers(activity);
    hosttest::drainMainThread();

    // The second request of the same kind stays unanswered; the host then repeats the first answer.
    hosttest::scriptSilent(activity, "playAd");
    JNI::playAd([&](int code) { answers.push_back("second " + std::to_string(code)); });
    EXPECT_NE(hosttest::lastHandle(activity), first) << "a handle is never issued twice";
    hosttest::answerAgain(activity);
    hosttest::awaitAnswers(activity);
    hosttest::drainMainThread();
    // The list would hold "second 1" if answers were matched by the kind of request instead of by
    // handle.
    EXPECT_EQ(answers, std::vector<std::string>{"first 1"});
    // The activity is shared with other tests, so playAd is set back to answering.
    hosttest::scriptReply(activity, "playAd", {"1"});
}

TEST_F(HostBridge, UnknownZeroAndMistypedHandlesAreIgnored)
{
    jclass bridge = hosttest::findClass("com/talvessa/utils/NativeBridge");
    JNIEnv* e = hosttest::env();
    const std::size_t queued = engine::MainThreadQueue::shared().pending();
    // The arguments pass through C varargs, which convert nothing: the handle must be given as a
    // 64-bit jlong, as a plain 0 would be read with the wrong width.
    e->CallStaticVoidMethod(bridge, e->GetStaticMethodID(bridge, "playAdCallback", "(IJ)V"), 1, jlong{0});
    EXPECT_EQ(engine::MainThreadQueue::shared().pending(), queued) << "handle 0 posts nothing";

    // A number the bridge never issued: looked up, not dereferenced.
    e->CallStaticVoidMethod(bridge, e->GetStaticMethodID(bridge, "nativeCallback", "(J)V"), jlong{0x7fffdeadbeefLL});
    hosttest::drainMainThread();

    int points = 0;
    // The host stays silent, so the two answers below arrive in this order and no other.
    hosttest::scriptSilent(activity, "getPlayerScoreOnLeaderboard");
    // The callback is set up to take a number, which is why the boolean answer of unlockResult
    // below does not fit its handle.
    JNI::getPlayerScoreOnLeaderboard("board", [&](int value) { points = value; });
    const jlong handle = hosttest::lastHandle(activity);
    // The wrong answering function for this handle: ignored, and the callback keeps waiting.
    e->CallStaticVoidMethod(bridge, e->GetStaticMethodID(bridge, "unlockResult", "(ZJ)V"), JNI_TRUE, handle);
    hosttest::drainMainThread();
    // The mistyped answer must not use up the handle; the right one that follows still needs it.
    EXPECT_EQ(points, 0);
    e->CallStaticVoidMethod(bridge, e->GetStaticMethodID(bridge, "getPlayerScoreResult", "(JJ)V"), jlong{4294967301LL}, handle); // 2^32 + 5
    hosttest::drainMainThread();
    EXPECT_EQ(points, 5) << "the score is cut to its lower 32 bits";
}

TEST_F(HostBridge, TwoAnswersInOneFrameRunInArrivalOrder)
{
    hosttest::scriptReply(activity, "doVerify", {"2"});
    hosttest::scriptReply(activity, "submitScore", {"true"});
    std::vector<std::string> order;
    JNI::doVerify([&](int level) { order.push_back("verify " + std::to_string(level)); });
    JNI::submitScore("board", 10, [&](bool ok) { order.push_back(ok ? "score ok" : "score failed"); });
    // Both answers are in the queue before the single drain, so the order seen is the order of the
    // queue.
    hosttest::awaitAnswers(activity);
    hosttest::drainMainThread();
    EXPECT_EQ(order, (std::vector<std::string>{"verify 2", "score ok"}));
}

TEST_F(HostBridge, SdkLoginDeliversTheTokenWithoutLoggingIt)
{
    hosttest::scriptReply(activity, "doSdkLogin", {"true", "sdk-id-9", "secret-token-42", "more"});
    // The capture has to start before the request, so that it covers the call as well as the
    // answer.
    LogCapture log;
    std::string token;
    JNI::doSdkLogin([&](bool, const std::string&, const std::string& sdkToken, const std::string&) { token = sdkToken; }, [] {});
    hosttest::awaitAnswers(activity);
    hosttest::drainMainThread();
    EXPECT_EQ(token, "secret-token-42");
    // Finding the id proves that the login was logged and captured; without it, the missing token
    // below would prove nothing.
    EXPECT_TRUE(log.contains("sdk-id-9"));
    EXPECT_FALSE(log.contains("secret-token-42"));
}

TEST_F(HostBridge, SnapshotAnswerWithAnEmptyArrayGivesAZeroLengthBuffer)
{
    // 99 and false are values the answer does not give, so the 0 and true checked below must have
    // come from the callback.
    std::size_t length = 99;
    bool status = false;
    // The handle is issued directly, without asking the host, so the test can choose the array
    // itself and call the native function with it.
    const auto handle = static_cast<jlong>(Env::callbacks.issue(LoadSnapshotCallback([&](bool ok, const unsigned char*, std::size_t size) {
        status = ok;
        length = size;
    })));
    jclass bridge = hosttest::findClass("com/talvessa/utils/NativeBridge");
    JNIEnv* e = hosttest::env();
    e->CallStaticVoidMethod(bridge, e->GetStaticMethodID(bridge, "loadSnapshotCallback", "(Z[BJ)V"), JNI_TRUE, e->NewByteArray(0), handle);
    hosttest::drainMainThread();
    EXPECT_TRUE(status);
    EXPECT_EQ(length, 0u);
    // The three elements are null, and the answer is still 3: it follows the length of the array.
    EXPECT_EQ(e->CallStaticIntMethod(bridge, e->GetStaticMethodID(bridge, "initSDKState", "([Ljava/lang/String;)I"),
                                     e->NewObjectArray(3, hosttest::findClass("java/lang/String"), nullptr)),
              3);
}

TEST_F(HostBridge, HostNoticesActAtOnce)
{
    engine::Director& director = engine::Director::instance();
    std::vector<std::string> heard;
    int adValue = 0;
    engine::EventDispatcher* dispatcher = director.getEventDispatcher();
    // The callbacks of the other tests wait for a drain, but these notices reach their listeners
    // inside the native call, so nothing is drained here.
    auto* pause = dispatcher->addCustomEventListener("hms_gamePause", [&](engine::EventCustom*) { heard.push_back("pause"); });
    auto* resume = dispatcher->addCustomEventListener("hms_gameResume", [&](engine::EventCustom*) { heard.push_back("resume"); });
    auto* ad = dispatcher->addCustomEventListener("psGsADcallback",
                                                  [&](engine::EventCustom* event) { adValue = *static_cast<int*>(event->getUserData()); });
    jclass bridge = hosttest::findClass("com/talvessa/utils/NativeBridge");
    JNIEnv* e = hosttest::env();

    e->CallStaticVoidMethod(bridge, e->GetStaticMethodID(bridge, "gamePause", "()V"));
    EXPECT_FALSE(director.isPaused()) << "the pause notice only tells";
    // Paused by hand, because gamePause does not do it; otherwise gameResume would have nothing to
    // undo and the checks below would pass without it.
    director.pause();
    e->CallStaticVoidMethod(bridge, e->GetStaticMethodID(bridge, "gameResume", "()V"));
    EXPECT_FALSE(director.isPaused());
    EXPECT_TRUE(director.isAnimating());
    e->CallStaticVoidMethod(bridge, e->GetStaticMethodID(bridge, "GsADcallback", "(I)V"), 17);
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(adValue, 17);
    // The listeners refer to local variables, so they must be gone before the test returns.
    for (auto* listener : {pause, resume, ad})
        dispatcher->removeEventListener(listener);
}

TEST_F(HostBridge, NotificationRepeatFlagIsTrueOnlyForIntervalOne)
{
    qv::LocalNotificationWrapper::scheduleNotification(15u, "msg", "catch", "", 1, 3);
    qv::LocalNotificationWrapper::scheduleNotification(15u, "msg", "", "", 0, 4);
    qv::LocalNotificationWrapper::scheduleNotification(15u, "msg", "", "", 2, 5);
    // The std::string argument picks another overload. It records no call, which the exact list
    // below confirms: three schedules and the cancel.
    qv::LocalNotificationWrapper::scheduleNotification(15u, std::string("handler form"), "", "", 1); // does nothing here
    qv::LocalNotificationWrapper::cancelAllNotifications();
    // The interval arrives as a boolean: 1 gives true, while 0 and 2 both give false. The last
    // argument passes through unchanged.
    EXPECT_EQ(calls(activity), (std::vector<std::string>{"scheduleNotification(15, msg, catch, , true, 3)",
                                                         "scheduleNotification(15, msg, , , false, 4)",
                                                         "scheduleNotification(15, msg, , , false, 5)", "cancelAllNotifications()"}));
}

// Swaps the bridge's activity for another object for one test, then puts the real one back.
class SwappedActivity : public HostBridge {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as it makes sure that the JVM and the real activity exist
        // before they are remembered.
        HostBridge::SetUp();
        saved = Env::activity;
        savedEnv = Env::jni;
        // A lookup against another object overwrites the ids in the table, so they are kept here,
        // by position, along with the activity.
        for (const HostMethod& method : JNI::hostMethods())
            savedIds.push_back(*method.id);
    }
    void TearDown() override
    {
        // Runs even when a check in the test body has failed, so the tests that follow find the
        // real activity and its method ids again.
        Env::activity = saved;
        Env::jni = savedEnv;
        for (std::size_t i = 0; i < savedIds.size(); ++i)
            *JNI::hostMethods()[i].id = savedIds[i];
    }
    jobject saved = nullptr;
    JNIEnv* savedEnv = nullptr;
    std::vector<jmethodID> savedIds;
};

TEST_F(SwappedActivity, WithoutAnActivityEveryCallFailsQuietly)
{
    Env::activity = nullptr;
    // A null environment marks the table as not yet filled, so the next call tries to set it up
    // again. Without an activity it cannot, and `jni` stays null.
    Env::jni = nullptr;
    LogCapture log;
    bool answered = false;
    const std::size_t waiting = Env::callbacks.pending();
    EXPECT_FALSE(JNI::isSignedIn());
    EXPECT_EQ(JNI::getVersionCode(), 0);
    EXPECT_EQ(JNI::getDeviceId(), "");
    JNI::openUrl("https://example.org");
    JNI::playAd([&](int) { answered = true; });
    JNI::unlockAchievement("a", [&](bool) { answered = true; });
    JNI::GsadPlayDialog(1);
    // Neither playAd nor unlockAchievement leaves a callback behind, as no host is there to answer
    // it.
    EXPECT_EQ(Env::callbacks.pending(), waiting);
    EXPECT_EQ(Env::jni, nullptr) << "the table waits for an activity";
    EXPECT_TRUE(log.contains("JNI Exception detected in bool JNI::isSignedIn()"));
    EXPECT_TRUE(log.contains("JNI Exception detected in void JNI::playAd(CallbackInt)"));
    hosttest::drainMainThread();
    EXPECT_FALSE(answered);
}

TEST_F(SwappedActivity, AHostWithoutTheMethodsLeavesTheirIdsNullAndSkipsTheCalls)
{
    JNIEnv* e = hosttest::env();
    jclass objectClass = hosttest::findClass("java/lang/Object");
    // A plain java.lang.Object has none of the host's methods, so each lookup fails. The global
    // reference keeps it valid for as long as the bridge holds it.
    Env::activity = e->NewGlobalRef(e->NewObject(objectClass, e->GetMethodID(objectClass, "<init>", "()V")));
    Env::jni = nullptr;
    LogCapture log;
    // Any call would do: it finds no environment, runs the lookups for the whole table and then
    // has no id of its own to call.
    JNI::showPermissionDialog();
    for (const HostMethod& method : JNI::hostMethods())
        EXPECT_EQ(*method.id, nullptr) << method.name;
    EXPECT_TRUE(log.contains("getMethodID: JNI Exception detected"));
    // With a null id the call into Java is skipped and the default is answered, because JNI does
    // not allow a call with a null method id.
    EXPECT_FALSE(JNI::canPlayAd());
    EXPECT_EQ(JNI::getSHA256("x"), "");
    // Each failed GetMethodID raises a NoSuchMethodError in the JVM, which has to be cleared
    // before the next lookup.
    EXPECT_FALSE(e->ExceptionCheck()) << "failed lookups leave no exception pending";
    // Released here because TearDown() overwrites the pointer, after which nothing could free the
    // reference.
    e->DeleteGlobalRef(Env::activity);
}

} // namespace
