/*
 * Brings the game up on its GL view, then pauses and resumes it as the device sends it away and
 * brings it back. The launch depends on its order: the scale factor is worked out from the view's
 * frame and density, the design resolution is set from that factor, and search paths and frame
 * rate are in place before the first scene is made. The factor is cached in a static member, so
 * later callers get the value the launch used.
 */
#include "module/app/GameApplication.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "module/app/BackgroundHandling.h"
#include "module/app/LocalNotificationHandler.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/scenes/NoticeGameOfHealth.h"
#include "module/util/Clock.h"
#include "module/util/DebugVariables.h"
#include "module/util/PauseManager.h"

#include <cmath>
#include <cstdlib>

float GameApplication::m_scaleFactor = 0.0f;

namespace {

constexpr float kReferenceHeight = 768.0f;
constexpr float kReferenceDensity = 326.0f;
constexpr float kMinimumDesignHeight = 640.0f;
constexpr float kFirstSceneFade = 0.3f;

std::vector<std::string> buildSearchPaths()
{
    std::vector<std::string> paths = {"resources-hd"};
    for (const char* folder : {"batchnodes", "titlescreen", "worldmap", "homeland", "breltoevent"})
        paths.push_back(std::string("resources-hd/") + folder);
    // Unlike the folders above, these carry no "resources-hd/" prefix.
    for (const char* folder : {"shaders", "sounds", "sounds/ambient", "sounds/city", "sounds/gameplay", "sounds/kiosk", "sounds/map",
                               "sounds/ui", "sounds/zombie vo", "sounds/music", "sounds/challenges", "sounds/lagoon", "values",
                               "particle"})
        paths.push_back(folder);
    return paths;
}

} // namespace

const std::vector<std::string>& GameApplication::assetSearchPaths()
{
    // Built on the first call and kept for the run, so the returned reference stays valid.
    static const std::vector<std::string> paths = buildSearchPaths();
    return paths;
}

// For a positive height the design height, frame height over scale, ends up between 640 and 768. A
// 1080-pixel frame at 480 dpi has a ratio of 1.41 and a root of about 1.44, below the cap of 1.69,
// so its design height is about 750.
float GameApplication::scaleFactorForScreen(float frameHeight, int dpi)
{
    float ratio = frameHeight / kReferenceHeight;
    float scale = std::sqrt((static_cast<float>(dpi) / kReferenceDensity) * ratio);
    if (ratio < 1.0f)
        ratio = 1.0f;
    if (scale < ratio)
        scale = ratio;
    // The cap comes last so that it wins over the floor of 1: a 480-pixel frame ends at 480 / 640
    // = 0.75.
    if (scale > frameHeight / kMinimumDesignHeight)
        scale = frameHeight / kMinimumDesignHeight;
    return scale;
}

float GameApplication::getScreenScaleFactor()
{
    if (m_scaleFactor != 0.0f)
        return m_scaleFactor;
    const engine::GLView* view = engine::Director::instance().getOpenGLView();
    const auto height = static_cast<float>(static_cast<int>(view->getFrameSize().height));
    m_scaleFactor = scaleFactorForScreen(height, view->getScreenDensity());
    return m_scaleFactor;
}

void GameApplication::initGLContextAttrs()
{
    setGLContextAttrs(
        {.redBits = 8, .greenBits = 8, .blueBits = 8, .alphaBits = 8, .depthBits = 24, .stencilBits = 8, .multisamplingCount = 0});
}

bool GameApplication::applicationDidFinishLaunching()
{
    srand48(static_cast<long>(qv::clockSeconds()));
    LocalNotificationHandler::registerForRemoteNotifications();
    // Seeding again restarts the sequence, so numbers drawn during the registration do not shift
    // the ones that follow.
    srand48(static_cast<long>(qv::clockSeconds()));

    engine::Director& director = engine::Director::instance();
    // The host made the GL view before the launch; the headless director always has one.
    engine::GLView* view = director.getOpenGLView();
    const float factor = getScreenScaleFactor();
    const engine::Size frame = view->getFrameSize();
    // Both sides are divided by the same factor, which keeps the frame's aspect ratio.
    view->setDesignResolutionSize(frame.width / factor, frame.height / factor, engine::ResolutionPolicy::FIXED_HEIGHT);
    director.setContentScaleFactor(1.0f);

    engine::FileUtils::instance().setSearchPaths(assetSearchPaths());
    director.setClearColor(engine::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    director.setDisplayStats(false);
    director.setAnimationInterval(DebugVariables::sharedVariables()->thirtyFps ? 1.0 / 30.0 : 1.0 / 60.0);

    NetDataMgr::getInstance()->GameConfig();
    QVStorageCloud::sharedUtil();

    // Without a notice no scene is started here, and the launch still reports success.
    if (engine::Scene* notice = NoticeGameOfHealth::create()) {
        // A first scene's fade starts from an empty scene: black, then the notice fades in.
        if (!director.getRunningScene())
            director.runWithScene(engine::Scene::create());
        director.replaceSceneWithFade(notice, kFirstSceneFade, engine::Color3B::black());
    }
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    engine::Director::instance().pause();
    PauseManager::sharedManager()->devicePaused();
    BackgroundHandling::didEnterBackground();
}

void GameApplication::applicationWillEnterForeground()
{
    engine::Director::instance().resume();
    PauseManager::sharedManager()->deviceResumed();
    BackgroundHandling::willEnterForeground();
}
