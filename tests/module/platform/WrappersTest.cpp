// The platform wrappers over the host bridge, and the inert ones.

#include "tests/module/platform/HostJvm.h"

#include "engine/scene/Director.h"
#include "module/platform/FyberWrapper.h"
#include "module/platform/HardwareDetection.h"
#include "module/platform/HardwareDetectionWrapper.h"
#include "module/platform/InertWrappers.h"
#include "module/platform/MiscWrapper.h"
#include "module/platform/SDKHelper.h"
#include "module/platform/TalkingDataHelper.h"

#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

namespace {

using hosttest::calls;

// One activity serves the tests of the process, and SetUp clears its call record without setting
// any answers. A test has to script the answers it depends on and allow for what it leaves to the
// next.
class PlatformWrappers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // env() is null when the JVM could not be created. The assertion ends the test here,
        // before sharedActivity() would call through that pointer.
        ASSERT_NE(hosttest::env(), nullptr);
        activity = hosttest::sharedActivity();
        hosttest::clearCalls(activity);
    }
    jobject activity = nullptr;
};

TEST_F(PlatformWrappers, RewardedVideoReadinessIsFourOrZeroAndLoadsOnlyWhenNeeded)
{
    hosttest::scriptAnswer(activity, "canPlayAd", "true");
    EXPECT_EQ(qv::FyberWrapper::cacheUnityAdsCheck(), 4);
    qv::FyberWrapper::cacheUnityAdsAd();
    // The check and the load request each ask the host themselves, hence two canPlayAd entries.
    // When the answer is false, loadAd follows the second one.
    EXPECT_EQ(calls(activity), (std::vector<std::string>{"canPlayAd()", "canPlayAd()"})) << "a ready video is not loaded again";

    hosttest::clearCalls(activity);
    hosttest::scriptAnswer(activity, "canPlayAd", "false");
    EXPECT_EQ(qv::FyberWrapper::cacheUnityAdsCheck(), 0);
    qv::FyberWrapper::cacheUnityAdsAd();
    EXPECT_EQ(calls(activity), (std::vector<std::string>{"canPlayAd()", "canPlayAd()", "loadAd()"}));

    // The Java method now throws. The wrapper has to turn that into 0, the same result as a plain
    // false.
    hosttest::scriptFail(activity, "canPlayAd");
    EXPECT_EQ(qv::FyberWrapper::cacheUnityAdsCheck(), 0) << "a failed call counts as not ready";
    // Replaces the scripted failure, since the activity outlives this test.
    hosttest::scriptAnswer(activity, "canPlayAd", "true");
}

TEST_F(PlatformWrappers, AWatchedVideoReachesTheStoredCallbackWithTheHostsCode)
{
    std::vector<int> ended;
    // The callback holds a reference to the local vector, so it is taken out again before the test
    // returns.
    qv::FyberWrapper::setCallbacks(nullptr, nullptr, nullptr, [&](qv::FyberEndType code) { ended.push_back(code); });
    hosttest::scriptReply(activity, "playAd", {"3"});
    qv::FyberWrapper::playUnityAdsAd();
    // The answer takes two steps: the activity's answer thread hands it over, then the main thread
    // queue runs the callback. Without this wait the drain could find the queue still empty;
    // before the drain the list must be empty, which shows the callback does not run on the answer
    // thread.
    hosttest::awaitAnswers(activity);
    EXPECT_TRUE(ended.empty());
    hosttest::drainMainThread();
    EXPECT_EQ(ended, std::vector<int>{3}) << "the code passes unchanged";
    qv::FyberWrapper::setCallbacks(nullptr, nullptr, nullptr, nullptr);
}

TEST_F(PlatformWrappers, AnalyticsAndWebAddresses)
{
    TalkingDataHelper::OnPlayVideo(4);
    TalkingDataHelper::OnPlayVideo(27);
    TalkingDataHelper::OnPlayVideo(99);
    TalkingDataHelper::SetLevel(12);
    TalkingDataHelper::onPurchase("Drone", 1, 30.0);
    TalkingDataHelper::OnStageBegin("level 1");
    qv::MiscWrapper::openURL("https://example.org/event");
    // Comparing the whole list checks the order and that no further call was made. The three video
    // codes give three different texts, written as UTF-8 bytes; for such three-byte characters the
    // JNI's own form has the same bytes, so toString() returns them unchanged.
    EXPECT_EQ(calls(activity), (std::vector<std::string>{
                                   "uploadUMCustomEvent(play_video, \xE5\xB9\xB8\xE8\xBF\x90\xE6\x8A\xBD\xE5\xA5\x96)",
                                   "uploadUMCustomEvent(play_video, \xE4\xBB\x93\xE5\xBA\x93\xE6\x8F\x90\xE5\x8D\x87)",
                                   "uploadUMCustomEvent(play_video, \xE6\x9C\xAA\xE7\x9F\xA5)",
                                   "setPlayerLevel(12)",
                                   "playerConsume(Drone, 1, 30.0)",
                                   "uploadUMCustomEvent(OpenBreltoEvent, )",
                                   "openUrl(https://example.org/event)",
                               }));
}

TEST_F(PlatformWrappers, DeviceFactsFallBackWhenTheHostAnswersNothing)
{
    struct Case {
        const char* answer;
        const char* device;
        const char* id;
    };
    // The name and the id have separate fallbacks, so a row carries two expected values. A usable
    // answer such as "Tab S" passes unchanged into both.
    const Case cases[] = {{"", "Android device", "unknownDevice"}, {"<null>", "Android device", "unknownDevice"}, {"Tab S", "Tab S", "Tab S"}};
    for (const Case& c : cases) {
        hosttest::scriptAnswer(activity, "getDeviceName", c.answer);
        hosttest::scriptAnswer(activity, "getDeviceId", c.answer);
        EXPECT_EQ(qv::HardwareDetectionWrapper::getCurrentDevice(), c.device) << c.answer;
        EXPECT_EQ(qv::HardwareDetectionWrapper::getCurrentDeviceId(), c.id) << c.answer;
    }
    // The script still answers "Tab S" at this point, and the interface counts as a phone all the
    // same.
    EXPECT_TRUE(qv::HardwareDetectionWrapper::isPhoneInterface());
    EXPECT_FALSE(qv::HardwareDetectionWrapper::isTabletInterface());
    EXPECT_EQ(qv::HardwareDetectionWrapper::getScreenBounds().size.width, 960.0f);
}

// The margin is worked out once, so each screen is asked in a process of its own.
TEST_F(PlatformWrappers, AVeryWideScreenKeepsTheStatusBarClearInDesignPoints)
{
    struct Case {
        float width, height;
        float margin;
    };
    // 96 px of status bar at a factor of 2: 48 points on 2400 x 1080 (0.45), none on 1920 x 1080 (0.5625)
    // nor on exactly one half.
    const Case cases[] = {{2400.0f, 1080.0f, 48.0f}, {1920.0f, 1080.0f, 0.0f}, {2160.0f, 1080.0f, 0.0f}};
    for (const Case& c : cases) {
        support::expectInAFreshProcess([&] {
            // The status bar height, the scale factor and the frame size must be in place before
            // the first ipXmatching() call, because that call fixes the result for the rest of the
            // process.
            hosttest::scriptAnswer(activity, "getStatusBarHeight", "96");
            HardwareDetection::setScreenScaleFactorSource([] { return 2.0f; });
            engine::GLView* view = engine::Director::instance().getOpenGLView();
            view->setFrameSize(c.width, c.height);
            EXPECT_FLOAT_EQ(HardwareDetection::ipXmatching(), c.margin) << c.width;
            // Only the first row can tell a kept value from a new one: worked out again at 1920 x
            // 1080 its 48 would become 0, while the other rows expect 0 either way.
            hosttest::scriptAnswer(activity, "getStatusBarHeight", "200");
            view->setFrameSize(1920.0f, 1080.0f);
            EXPECT_FLOAT_EQ(HardwareDetection::ipXmatching(), c.margin) << "worked out at the first call only";
        });
    }
}

TEST(InertWrappers, AnswerNeutralValuesAndNeverCallBack)
{
    bool called = false;
    qv::WeChatWrapper::setCallback([&](bool) { called = true; });
    qv::WeChatWrapper::shareImage("shot.png", "text", 1, 0);
    qv::GCManagerWrapper::presentGameCenterControllerWithDelegateAchievements([&] { called = true; });
    // Draining first means that a callback merely queued for the main thread would be noticed too,
    // not just one made during the calls above.
    hosttest::drainMainThread();
    EXPECT_FALSE(called);
    EXPECT_FALSE(qv::GCManagerWrapper::gameCenterFullyFunctional());
    EXPECT_EQ(qv::GCManagerWrapper::getLocalPlayerId(), "");
    EXPECT_FALSE(qv::VungleWrapper::isCachedAdAvailable());
    EXPECT_EQ(qv::TimeWrapper::getElapsedRealTime(), 0.0);
    for (const char* name : {"UC", "", "huawei"})
        EXPECT_FALSE(SDKHelper::shareHelper().ContainerSDK(name)) << name;
    // Unlike the fixed answers above, this one hands its argument back.
    EXPECT_EQ(SDKHelper::shareHelper().getCurPalform("oppo"), "oppo");
}

} // namespace
