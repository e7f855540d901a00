// The start-up road: the host loads the module, hands over its activity and the launch fixes the screen,
// the search paths and the frame rate before the first scene fades in.

#include "tests/module/platform/HostJvm.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/app/GameApplication.h"
#include "module/net/NetDataMgr.h"
#include "module/platform/TalkingDataKit.h"
#include "module/util/Clock.h"
#include "module/util/DebugVariables.h"
#include "module/util/Json.h"
#include "module/util/PauseManager.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Covers the values the launch depends on, then the launch itself. The first tests call the scale
// factor and search path functions directly. The Launch suite runs the application once before its
// first test, with a fixed clock and a recorder in place of the network, and keeps what it saw in
// static members. Its tests compare those snapshots or look at the live director. Some of them run
// the application again or move the scene on, so their order matters.
TEST(ScreenScaleFactor, FollowsHeightAndDensityWithFloorAndCap)
{
    struct Case {
        float height;
        int dpi;
        float factor;
    };
    // The expected factors are rounded to four decimals, hence the tolerance of half a unit in the
    // last one. The row of 480 px at 240 dpi shows that results below 1 are possible.
    const Case cases[] = {
        {1080, 480, 1.4389f}, {720, 320, 1.0f}, {480, 240, 0.75f}, {1440, 560, 1.875f}, {1536, 264, 2.0f}, {768, 326, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GameApplication::scaleFactorForScreen(c.height, c.dpi), c.factor, 5e-5f) << c.height << " px, " << c.dpi << " dpi";
    EXPECT_EQ(GameApplication::scaleFactorForScreen(768, 326), 1.0f);
}

TEST(ScreenScaleFactor, IsComputedOnceFromTheViewAndCached)
{
    // Zero makes the next call compute the factor. A value left by an earlier launch or test would
    // otherwise be returned unchanged.
    GameApplication::m_scaleFactor = 0.0f;
    engine::GLView* view = engine::Director::instance().getOpenGLView();
    view->setFrameSize(1920.7f, 1080.9f); // the height is taken whole
    view->setScreenDensity(480);
    EXPECT_NEAR(GameApplication::getScreenScaleFactor(), 1.4389f, 5e-5f);
    // This view alone would give 1.0, as the 720 px row of the table above shows, so a second
    // answer of 1.4389 can come only from the cache.
    view->setFrameSize(1280, 720);
    view->setScreenDensity(320);
    EXPECT_NEAR(GameApplication::getScreenScaleFactor(), 1.4389f, 5e-5f) << "the cached value stays for the run";
}

TEST(SearchPaths, AreTheTwentyInOrderAndTheFirstMatchWins)
{
    // The order is part of the contract: a file name present in two of these folders resolves to
    // the earlier one.
    const std::vector<std::string> expected = {
        "resources-hd", "resources-hd/batchnodes", "resources-hd/titlescreen", "resources-hd/worldmap", "resources-hd/homeland",
        "resources-hd/breltoevent", "shaders", "sounds", "sounds/ambient", "sounds/city", "sounds/gameplay", "sounds/kiosk",
        "sounds/map", "sounds/ui", "sounds/zombie vo", "sounds/music", "sounds/challenges", "sounds/lagoon", "values", "particle",
    };
    EXPECT_EQ(GameApplication::assetSearchPaths(), expected);

    const support::TempFolder scratch;
    const std::filesystem::path root = std::filesystem::path(scratch.path()).parent_path();
    for (const char* folder : {"resources-hd", "resources-hd/titlescreen", "resources-hd/worldmap", "sounds/zombie vo"})
        std::filesystem::create_directories(root / folder);
    // The text in a file names the rank of its folder in the search list. logo.png lies in the
    // first and fourth folders and map.png in the third and fourth, so the text read back tells
    // which folder won. The second folder is not created, so the search also has to pass over a
    // missing one.
    std::ofstream(root / "resources-hd" / "logo.png") << "first";
    std::ofstream(root / "resources-hd/worldmap" / "logo.png") << "fourth";
    std::ofstream(root / "resources-hd/titlescreen" / "map.png") << "third";
    std::ofstream(root / "resources-hd/worldmap" / "map.png") << "fourth";
    std::ofstream(root / "sounds/zombie vo" / "groan.ogg") << "vo";
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(root.string());
    files.setSearchPaths(GameApplication::assetSearchPaths());
    EXPECT_EQ(files.getStringFromFile("logo.png"), "first");
    EXPECT_EQ(files.getStringFromFile("map.png"), "third");
    EXPECT_EQ(files.getStringFromFile("groan.ogg"), "vo") << "a folder name with a space";
    // FileUtils is shared by the whole program, so the root must not go on pointing into this
    // test's files.
    files.setResourceRoot("");
}

// The module loaded by the host's loader, the activity handed over and the launch run once per process.
class Launch : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(hosttest::env(), nullptr);
        activity = hosttest::sharedActivity();
        // The quarter second is there to show that the seed drops the fraction.
        qv::setClock([] { return 1700000000.25; });
        // A known seed other than the clock's. If the launch did not seed the generator, firstDraw
        // would follow from 1 and the seed test would fail.
        srand48(1);
        GameApplication::m_scaleFactor = 0.0f;
        engine::GLView* view = engine::Director::instance().getOpenGLView();
        view->setFrameSize(1920, 1080);
        view->setScreenDensity(480);
        callsBefore = hosttest::calls(activity);
        // Has to be read before run(), because the launch is expected to fill the table.
        tableFilledBefore = Env::jni != nullptr;
        // The server requests are recorded instead of sent.
        NetDataMgr::getInstance()->setSender([](engine::HttpRequest* request) {
            const std::vector<char>& data = request->getRequestData();
            // Copies the address and the body into strings of their own, so the record does not
            // depend on how long the request lives.
            sent.push_back({request->getUrl(), std::string(data.begin(), data.end())});
        });
        launched = engine::Application::getInstance()->run();
        // Must come straight after run(). One more draw between the seeding and this line would
        // shift the sequence, and the comparison with a freshly seeded generator would fail.
        firstDraw = lrand48();
        callsAfter = hosttest::calls(activity);
        // A copy, since tests further down run the application again and may add to sent.
        sentAtLaunch = sent;
    }
    // The clock and the sender are shared by the process, so later suites must not meet the fixed
    // time or this recorder.
    static void TearDownTestSuite()
    {
        qv::setClock({});
        NetDataMgr::getInstance()->setSender({});
    }

    struct SentRequest {
        std::string url;
        std::string body;
    };

    // Static because the suite's set-up has no fixture object, and GoogleTest makes a new fixture
    // object for every test.
    static inline jobject activity = nullptr;
    static inline bool launched = false;
    static inline bool tableFilledBefore = false;
    static inline long firstDraw = 0;
    static inline std::vector<std::string> callsBefore;
    static inline std::vector<std::string> callsAfter;
    static inline std::vector<SentRequest> sent;
    static inline std::vector<SentRequest> sentAtLaunch;
};

TEST_F(Launch, TheLoadHookMadeTheApplicationAndHandedOverTheVm)
{
    EXPECT_NE(dynamic_cast<GameApplication*>(engine::Application::getInstance()), nullptr);
    ASSERT_NE(Env::jvm, nullptr);
    // The analytics kit and the engine must hold the same VM pointer as the module's own Env.
    EXPECT_EQ(talkingdata::javaVM(), Env::jvm);
    EXPECT_EQ(engine::getJavaVM(), Env::jvm);
    EXPECT_NE(Env::activity, nullptr);
}

TEST_F(Launch, RegisteringForRemoteNotificationsIsTheFirstHostCallAndFillsTheTable)
{
    // Other suites of this program call the host too; in a process of its own the launch comes first.
    support::expectInAFreshProcess([] {
        EXPECT_TRUE(launched);
        EXPECT_FALSE(tableFilledBefore);
        EXPECT_TRUE(callsBefore.empty());
        ASSERT_FALSE(callsAfter.empty());
        // Looks at the front of the list only, so the launch may go on to make other host calls.
        EXPECT_EQ(callsAfter.front(), "registerForRemoteNotifications()");
        EXPECT_NE(Env::mid_getStatusBarHeight, nullptr);
    });
}

TEST_F(Launch, SeedsTheGeneratorFromTheClockInWholeSeconds)
{
    // The fixed clock says 1700000000.25 and the seed is the whole part. The same seed gives the
    // same first lrand48 value, so equal draws prove the seed.
    srand48(1700000000);
    EXPECT_EQ(firstDraw, lrand48());
}

TEST_F(Launch, FixesScreenColourAndFrameRate)
{
    engine::Director& director = engine::Director::instance();
    const engine::Size design = director.getOpenGLView()->getDesignResolutionSize();
    // The design size is the frame divided by the scale factor: 1920 / 1.4389 is about 1334.3 and
    // 1080 / 1.4389 about 750.6.
    EXPECT_NEAR(design.width, 1334.3f, 0.1f);
    EXPECT_NEAR(design.height, 750.6f, 0.1f);
    EXPECT_EQ(director.getContentScaleFactor(), 1.0f);
    EXPECT_EQ(engine::FileUtils::instance().getSearchPaths().size(), 20u);
    const engine::Color4F clear = director.getClearColor();
    EXPECT_EQ(clear.r + clear.g + clear.b, 0.0f);
    EXPECT_EQ(clear.a, 1.0f);
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    const engine::GLContextAttrs& attrs = engine::Application::getGLContextAttrs();
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
}

TEST_F(Launch, AsksTheServerForItsSettingsOnce)
{
    // Uses the snapshot taken right after the launch, so requests from later runs do not count.
    ASSERT_EQ(sentAtLaunch.size(), 1u);
    EXPECT_NE(sentAtLaunch[0].url.find("settings/fetch"), std::string::npos) << sentAtLaunch[0].url;
    std::string error;
    const json11::Json body = json11::Json::parse(sentAtLaunch[0].body, error);
    EXPECT_EQ(body["platform"].string_value(), "android");
    EXPECT_EQ(body["version"].string_value(), "1.5.0");
    // Checks the type and not the content, because an empty token is valid here while a missing
    // field is not.
    EXPECT_TRUE(body["sessionToken"].is_string()) << "the account record's token, empty before login";
    EXPECT_FALSE(body["gameId"].string_value().empty());
}

TEST_F(Launch, TheHealthNoticeFadesInFromBlack)
{
    engine::Director& director = engine::Director::instance();
    // Depends on the tests above not stepping any frames: the fade begun by the launch is still
    // waiting at its start.
    EXPECT_TRUE(director.isInTransition());
    director.stepFrames(18); // 0.3 s at 60 frames per second
    ASSERT_NE(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getRunningScene()->getName(), "NoticeGameOfHealth");
    EXPECT_FALSE(director.isInTransition());
}

TEST_F(Launch, ThirtyFpsSwitchHalvesTheFrameRate)
{
    // The switch is read during run(), so changing it has no effect on the interval until the
    // application runs again. The second half puts both the switch and the interval back for the
    // tests that follow.
    DebugVariables::sharedVariables()->thirtyFps = true;
    engine::Application::getInstance()->run();
    EXPECT_DOUBLE_EQ(engine::Director::instance().getAnimationInterval(), 1.0 / 30.0);
    DebugVariables::sharedVariables()->thirtyFps = false;
    engine::Application::getInstance()->run();
    EXPECT_DOUBLE_EQ(engine::Director::instance().getAnimationInterval(), 1.0 / 60.0);
}

TEST_F(Launch, BackgroundPausesTheGameAndForegroundResumesIt)
{
    engine::Director& director = engine::Director::instance();
    engine::Application::getInstance()->enterBackground();
    EXPECT_TRUE(director.isPaused());
    // The director and the pause manager keep separate paused states, and going to the background
    // or coming back has to change both.
    EXPECT_TRUE(PauseManager::sharedManager()->isGamePaused());
    engine::Application::getInstance()->enterForeground();
    EXPECT_FALSE(director.isPaused());
    EXPECT_FALSE(PauseManager::sharedManager()->isGamePaused());
}

} // namespace
