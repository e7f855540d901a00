// The engine's native entry points for the host's surface and frame loop (class engine.host.EngineRenderer).
// They live in the game module because it is the one library the host loads.

#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameState.h"
#include "module/guide/TutorialLayer.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/scene/GameScene.h"
#include "module/hunt/scene/GameplayPopupTypes.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/scene/WorldDigest.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/popups/PopupController.h"
#include "module/popups/gameplay/GameplayPopup.h"
#include "module/popups/rewards/PopupSlotMachine.h"
#include "module/platform/HostCall.h"
#include "module/ui/ButtonData.h"
#include "module/scenes/MainMenu.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/factory/KioskScene.h"
#include "module/scenes/home/HomeLand.h"
#include "module/scenes/map/LongeMap.h"
#include "module/scenes/map/WorldMap.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/util/Clock.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/Scene.h"

#include <jni.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <typeinfo>

namespace {

bool launched = false;
// What the host prints between frames: scene change requests, server requests and tutorial steps, in order.
std::vector<std::string> notes;

// A host that steps frames faster than real time sets the clock: it moves one frame's time each frame, and
// every server reply is in before the next frame, so a run gives the same results however fast it goes.
bool clockFixed = false;
double fixedNow = 0;
double fixedStep = 0;

// What the run did, for the host's closing line: each hunt's end and the last text of each save section.
struct RunRecord {
    int hunts = 0;
    int sectionsSaved = 0;
    uint64_t huntsDigest = 1469598103934665603ull;
    std::map<std::string, std::string> sections;
} run;

// The popups shown at the end of the last frame, so each one is told once, as it opens.
std::vector<const engine::Node*> openPopups;

uint64_t fnv(uint64_t hash, const std::string& text)
{
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return (hash ^ 0xff) * 1099511628211ull;
}

std::string demangled(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : type.name();
    // Nodes made through the module's allocator are its wrapper type: the host shows the node's own name.
    const std::string wrapper = "qv_engine_allocator<";
    if (text.rfind(wrapper, 0) == 0 && text.back() == '>')
        text = text.substr(wrapper.size(), text.size() - wrapper.size() - 1);
    return text;
}

template <typename Visit>
void walkShown(engine::Node* root, Visit visit)
{
    if (!root)
        return;
    std::vector<engine::Node*> open{root};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        if (!node->isVisible() || !visit(node))
            continue;
        for (engine::Node* child : node->getChildren())
            open.push_back(child);
    }
}

void notePopupsOpened()
{
    std::vector<const engine::Node*> shown;
    walkShown(engine::Director::instance().getRunningScene(), [&shown](engine::Node* node) {
        // The hunt's pause and results screens are popups of their own kind.
        if (!dynamic_cast<PopupController*>(node) && !dynamic_cast<GameplayPopup*>(node))
            return true;
        shown.push_back(node);
        if (std::find(openPopups.begin(), openPopups.end(), node) == openPopups.end())
            notes.push_back("popup       " + demangled(typeid(*node)));
        return true;
    });
    openPopups = std::move(shown);
}

void observeForHost()
{
    SceneChanger::setObserver([](int32_t sceneId, bool immediate) {
        notes.push_back("scene change to id " + std::to_string(sceneId) + (immediate ? " (at once)" : ""));
    });
    NetDataMgr::getInstance()->setRequestObserver([](const std::string& path) { notes.push_back("server request " + path); });
    TutorialLayer::setObserver([](const std::string& note) { notes.push_back(note); });
    KioskScene::setObserver([](const std::string& note) { notes.push_back(note); });
    HomeLand::setObserver([](const std::string& note) { notes.push_back(note); });
    SlotMachineBase::setObserver([](const std::string& note) { notes.push_back(note); });
    NetDataMgr::getInstance()->setSectionObserver([](const std::string& key, const std::string& text) {
        ++run.sectionsSaved;
        run.sections[key] = text;
    });
    hunt_trace::setWatcher([](const std::string& kind, const std::string& detail) {
        if (kind == "spawn" || kind == "shot" || kind == "catch" || kind == "escape" || kind == "armour") {
            notes.push_back("hunt " + kind + std::string(10 - std::min<std::size_t>(kind.size(), 9), ' ') + detail);
            return;
        }
        // The level-end result closes a hunt, whatever ended it.
        if (kind != "end" || detail.rfind("popup ", 0) != 0)
            return;
        ++run.hunts;
        run.huntsDigest = fnv(run.huntsDigest, detail);
        // The hunt's own digest too: its world as it ended, so two runs with the same results but another hunt differ.
        if (auto* hunt = dynamic_cast<GameScene*>(engine::Director::instance().getRunningScene()); hunt && hunt->world) {
            int bodies = 0;
            run.huntsDigest = fnv(run.huntsDigest, std::to_string(hunt_digest::world(*hunt->world, bodies)));
        }
        notes.push_back("hunt end    " + detail);
    });
    WorldMap::setLevelObserver([](int32_t level, int32_t theme, int32_t zombies) {
        notes.push_back("level chosen " + std::to_string(level) + " (theme " + std::to_string(theme) + ", " +
                        std::to_string(zombies) + " zombies)");
    });
}

/// Whether a popup takes taps: not while it animates in, closes or waits for a reply.
bool takesTaps(const PopupController& popup)
{
    return popup.ready && !popup.closing && !popup.inputDisabled;
}

/// "popup-close": the close button of the topmost popup over the running scene that takes taps.
bool popupCloseWorldPosition(engine::Scene& scene, engine::Vec2& world)
{
    const PopupController* top = nullptr;
    for (engine::Node* child : scene.getChildren())
        if (const auto* popup = dynamic_cast<const PopupController*>(child);
            popup && popup->isVisible() && takesTaps(*popup) && (!top || child->getLocalZOrder() >= top->getLocalZOrder()))
            top = popup;
    const auto button = top ? top->buttonWithId(PopupController::kCloseButtonId) : nullptr;
    if (!button || !button->getContainerNode() || !button->getContainerNode()->isVisible())
        return false;
    const engine::Rect& rect = button->touchRect;
    world = button->getContainerNode()->convertToWorldSpace({rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2});
    return true;
}

/// Whether a scripted touch would be lost now: none reaches a scene between scenes, and the waiting layer takes
/// every touch that begins while it is up (one begun before it still goes to what took it, so a move or a
/// release is not held back for it). A step waits for that to pass rather than being swallowed.
bool touchesHeldBack(bool beginning = true)
{
    engine::Director& director = engine::Director::instance();
    return !director.getRunningScene() || director.isInTransition() || (beginning && loaderShown());
}

/// A shown node of the running scene named "control:NAME" (scenes name the controls a script may press so).
bool namedControlWorldPosition(const std::string& name, engine::Vec2& world)
{
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = director.getRunningScene();
    if (!scene || touchesHeldBack())
        return false;
    // The main menu names its own popups' close buttons; elsewhere the topmost popup's.
    if (name == "popup-close")
        return !dynamic_cast<MainMenu*>(scene) && popupCloseWorldPosition(*scene, world);
    const std::string wanted = "control:" + name;
    std::vector<engine::Node*> open{scene};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        if (!node->isVisible())
            continue;
        // "conversation": a tap anywhere ends the step of a running conversation once its bubble takes taps.
        if (auto* layer = dynamic_cast<TutorialLayer*>(node); layer && name == "conversation") {
            if (!layer->conversationRunning || !layer->bubbleClickable)
                return false;
            const engine::Size win = director.getWinSize();
            world = {win.width / 2, win.height / 2};
            return true;
        }
        if (auto* controls = dynamic_cast<Controls*>(node))
            if (controls->controlWorldPosition(name, world))
                return true;
        if (node->getName() == wanted) {
            // A popup's control takes no tap while the popup animates or waits for a reply.
            for (engine::Node* up = node->getParent(); up; up = up->getParent())
                if (const auto* popup = dynamic_cast<const PopupController*>(up); popup && !takesTaps(*popup))
                    return false;
            world = node->convertToWorldSpaceAR({0, 0});
            return true;
        }
        for (engine::Node* child : node->getChildren())
            open.push_back(child);
    }
    return false;
}

// Seconds a host script moved the module's clock ahead; a device never does, so its clock stays the device's.
double clockAhead = 0.0;

double deviceSeconds()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(since).count()) * 0.000001;
}

/// A test step of a host script: "clock SECONDS" moves the clock ahead, "level N" sets the player level,
/// "coins N" the coins, "zombies N" stores N regular zombies of quality 2, "tutorials 1" marks every tutorial
/// done, "parts 1" prints the machine parts held and changes nothing, "batteries N" gives the long-range record N batteries, "seed N" makes the draws that cannot be seeded (the shuffles of a hunt's spawn points) come from a
/// generator seeded with N, so a scripted hunt plays the same each run. The note the host prints, or an empty
/// text when refused.
std::string debugStep(const std::string& what, const std::string& value)
{
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !(number >= 0.0) || number > 1.0e9)
        return {};
    const std::shared_ptr<GameData> data = GameData::sharedData();
    if (what == "clock") {
        clockAhead += number;
        // A fixed clock moves on from where it is, so the run stays the same however fast it goes.
        if (clockFixed)
            fixedNow += number;
        else
            qv::setClock([] { return deviceSeconds() + clockAhead; });
        return "clock ahead by " + std::to_string(static_cast<long long>(clockAhead)) + " s";
    }
    const auto whole = static_cast<int32_t>(number);
    if (what == "seed" && static_cast<double>(whole) == number) {
        auto draws = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(whole));
        VorbelMathUtil::setArc4randomSource([draws] { return static_cast<uint32_t>((*draws)()); });
        return "draws seeded with " + std::to_string(whole);
    }
    // "reseed N": every generator the game draws from starts again from N, and a fixed clock moves on to the
    // next whole hour, as zombies reseed lrand48 from the clock's seconds; a hunt launched after it plays
    // alike however many frames and draws the road before it took.
    if (what == "reseed" && static_cast<double>(whole) == number) {
        const auto seed = static_cast<uint32_t>(whole);
        srand48(static_cast<long>(seed));
        std::srand(seed);
        engine::setRandomSeed(seed);
        theme::seedSegmentShuffle(seed);
        auto draws = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(seed));
        VorbelMathUtil::setArc4randomSource([draws] { return static_cast<uint32_t>((*draws)()); });
        if (!clockFixed)
            return "every draw seeded with " + std::to_string(whole);
        fixedNow = std::ceil(fixedNow / 3600.0) * 3600.0;
        return "every draw seeded with " + std::to_string(whole) + ", clock at " + std::to_string(static_cast<long long>(fixedNow));
    }
    if (what == "level" && data && whole >= 1 && static_cast<double>(whole) == number) {
        data->setPlayerLevel(whole);
        // Sent at once, so a run killed soon after starts again at this level.
        NetDataMgr::getInstance()->Uploaddata();
        return "player level " + std::to_string(data->playerLevel());
    }
    if (what == "coins" && data && static_cast<double>(whole) == number) {
        data->updateCurrentCashAmount(whole);
        NetDataMgr::getInstance()->Uploaddata();
        return "coins " + std::to_string(data->currentCashAmount());
    }
    // "zombies N": that many regular zombies stored, as caught in the hunts before; of quality 2, so that they
    // may work in the plants too.
    if (what == "zombies" && data && whole >= 1 && whole <= 100 && static_cast<double>(whole) == number) {
        data->addZombieToStorageWithZombieID(1, 2, 1, whole);
        NetDataMgr::getInstance()->Uploaddata();
        return "zombies stored " + std::to_string(data->getStoredZombies().size());
    }
    // "parts 1": what a restarted run holds of the parts, which the checkpoints' possessions do not count.
    if (what == "parts" && data && whole == 1 && static_cast<double>(whole) == number)
        return "machine parts " + std::to_string(data->currentMachinePart1Amount()) + ", " +
               std::to_string(data->currentMachinePart2Amount()) + ", " + std::to_string(data->currentMachinePart3Amount()) +
               ", smelting " + std::to_string(data->currentMachinekSmelting());
    // "batteries N": the long-range record holds N energy batteries, each opening one long-range hunt.
    if (what == "batteries" && data && whole <= 100 && static_cast<double>(whole) == number) {
        data->loadLongData();
        data->longData()->battery = whole;
        NetDataMgr::getInstance()->longeUpload();
        return "batteries " + std::to_string(data->longData()->battery);
    }
    // "tutorials 1": every tutorial and conversation counts as done, as for a player long past them.
    if (what == "tutorials" && data && whole == 1 && static_cast<double>(whole) == number) {
        for (const char* ids : {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"})
            for (const char* id = ids; *id; ++id)
                data->updateTutorialAsCompleted(static_cast<uint8_t>(*id));
        TutorialLayer::setCurrentTutorial(0);
        NetDataMgr::getInstance()->Uploaddata();
        return "tutorials done";
    }
    return {};
}

/// A touch or key is handled as it comes, before the frame: on a fixed clock the replies to what it sent are
/// in before the frame starts, so they land in that frame however fast the server answers.
void awaitRepliesOnFixedClock()
{
    if (clockFixed)
        engine::HttpClient::instance().waitUntilAnswered(20000);
}

engine::Vec2 designPoint(float x, float y)
{
    return engine::Director::instance().getOpenGLView()->convertFramePointToDesign({x, y});
}

std::string sceneName(const engine::Scene* scene)
{
    if (!scene)
        return {};
    if (!scene->getName().empty())
        return scene->getName();
    return demangled(typeid(*scene));
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeSetResourceRoot(JNIEnv* env, jclass, jstring root)
{
    engine::FileUtils::instance().setResourceRoot(hostcall::jstringToString(env, root, false));
}

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height, jint dpi)
{
    engine::GLView* view = engine::Director::instance().getOpenGLView();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->setScreenDensity(dpi);
    // A surface made again later only resizes; the application launches once.
    if (launched)
        return;
    if (engine::Application* application = engine::Application::getInstance()) {
        launched = true;
        observeForHost();
        application->run();
    }
}

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeRender(JNIEnv*, jclass)
{
    engine::Director::instance().mainLoop();
}

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeSetFixedClock(JNIEnv*, jclass, jdouble start, jdouble frameSeconds)
{
    clockFixed = true;
    fixedNow = start;
    fixedStep = frameSeconds;
    qv::setClock([] { return fixedNow; });
}

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeAdvanceClock(JNIEnv*, jclass, jdouble seconds)
{
    if (clockFixed && seconds > 0)
        fixedNow += seconds;
}

JNIEXPORT jdouble JNICALL Java_engine_host_EngineRenderer_nativeClock(JNIEnv*, jclass)
{
    return qv::clockNow();
}

JNIEXPORT jboolean JNICALL Java_engine_host_EngineRenderer_nativeEndFrame(JNIEnv*, jclass)
{
    // Outside the frame the host times: the walk over the scene is the host's, not the game's.
    notePopupsOpened();
    if (!clockFixed)
        return JNI_TRUE;
    fixedNow += fixedStep;
    // A server that does not answer in this time makes the request fail as a stopped one would.
    return engine::HttpClient::instance().waitUntilAnswered(20000) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeSendSaves(JNIEnv*, jclass)
{
    NetDataMgr::getInstance()->Uploaddata();
}

JNIEXPORT jobjectArray JNICALL Java_engine_host_EngineRenderer_nativeSentSections(JNIEnv* env, jclass)
{
    jobjectArray lines = env->NewObjectArray(static_cast<jsize>(run.sections.size()), env->FindClass("java/lang/String"), nullptr);
    jsize i = 0;
    for (const auto& [key, text] : run.sections) {
        jstring line = env->NewStringUTF((key + "\t" + text).c_str());
        env->SetObjectArrayElement(lines, i++, line);
        env->DeleteLocalRef(line);
    }
    return lines;
}

JNIEXPORT jstring JNICALL Java_engine_host_EngineRenderer_nativeRunSummary(JNIEnv* env, jclass)
{
    const auto data = GameData::sharedData();
    const auto account = GameDataNew::sharedData();
    const int coins = data ? data->currentCashAmount() : 0;
    const int premium = account ? account->currentPremiumCurrencyAmount() : 0;
    const int level = data ? data->playerLevel() : 0;
    const int caught = data ? data->zombiesStoredFromHunts() : 0;
    const int stored = data ? static_cast<int>(data->getStoredZombies().size()) : 0;
    uint64_t digest = run.huntsDigest;
    for (const auto& [key, text] : run.sections)
        digest = fnv(fnv(digest, key), text);
    digest = fnv(digest, std::to_string(coins) + " " + std::to_string(premium) + " " + std::to_string(level) + " " +
                             std::to_string(caught) + " " + std::to_string(stored));
    char line[256];
    std::snprintf(line, sizeof line, "hunts %d, caught %d, zombies %d, coins %d, premium %d, level %d, sections saved %d, digest %016" PRIx64,
                  run.hunts, caught, stored, coins, premium, level, run.sectionsSaved, digest);
    return env->NewStringUTF(line);
}

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeOnPause(JNIEnv*, jclass)
{
    if (engine::Application* application = engine::Application::getInstance(); application && launched)
        application->enterBackground();
}

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeOnResume(JNIEnv*, jclass)
{
    if (engine::Application* application = engine::Application::getInstance(); application && launched)
        application->enterForeground();
}

JNIEXPORT jboolean JNICALL Java_engine_host_EngineRenderer_nativeWriteFramePng(JNIEnv* env, jclass, jstring path)
{
    return engine::writeLastFramePng(hostcall::jstringToString(env, path, false)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_engine_host_EngineRenderer_nativeLastFrameHidden(JNIEnv*, jclass)
{
    engine::Director& director = engine::Director::instance();
    const std::vector<engine::DrawCommand>& commands = director.getRenderer()->commands();
    // The fade's colour layer is painted last; opaque, it hides all the rest. Told by its address alone: a node the
    // frame drew may have left the tree or gone since, as a touch between frames closed its popup.
    if (director.fadeLayer() && !commands.empty()) {
        const engine::DrawCommand& top = commands[engine::paintOrder(commands).back()];
        if (top.node == director.fadeLayer() && (top.color.a == 255 || commands.size() == 1))
            return 1;
    }
    engine::Image frame;
    return engine::paintLastFrame(frame) && frame.isOneColour() ? 2 : 0;
}

JNIEXPORT jintArray JNICALL Java_engine_host_EngineRenderer_nativeHuntFrame(JNIEnv* env, jclass)
{
    // The hunt's frame count moves only on a frame the hunt ran, so the host can tell the frames its pause screen
    // took from those it played.
    jint state[2] = {-1, 0};
    if (auto* hunt = dynamic_cast<GameScene*>(engine::Director::instance().getRunningScene())) {
        state[0] = GameState::sharedState()->frameNumber;
        state[1] = hunt->activePopupType == GameplayPopupTypePaused ? 1 : 0;
    }
    jintArray answer = env->NewIntArray(2);
    env->SetIntArrayRegion(answer, 0, 2, state);
    return answer;
}

JNIEXPORT jstring JNICALL Java_engine_host_EngineRenderer_nativeRunningScene(JNIEnv* env, jclass)
{
    return env->NewStringUTF(sceneName(engine::Director::instance().getRunningScene()).c_str());
}

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeTouch(JNIEnv*, jclass, jint phase, jint id, jfloat x, jfloat y)
{
    engine::InputInjector& input = *engine::Director::instance().getInputInjector();
    const engine::Vec2 at = designPoint(x, y);
    switch (phase) {
    case 0: input.touchBegan(id, at); break;
    case 1: input.touchMoved(id, at); break;
    case 2: input.touchEnded(id, at); break;
    default: input.touchCancelled(id, at); break;
    }
    awaitRepliesOnFixedClock();
}

JNIEXPORT void JNICALL Java_engine_host_EngineRenderer_nativeKey(JNIEnv*, jclass, jint code)
{
    engine::Director::instance().getInputInjector()->keyPress(static_cast<engine::EventKeyboard::KeyCode>(code));
    awaitRepliesOnFixedClock();
}

JNIEXPORT jboolean JNICALL Java_engine_host_EngineRenderer_nativeTouchesHeldBack(JNIEnv*, jclass, jboolean beginning)
{
    return touchesHeldBack(beginning == JNI_TRUE) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jobjectArray JNICALL Java_engine_host_EngineRenderer_nativeTakeNotes(JNIEnv* env, jclass)
{
    jobjectArray lines = env->NewObjectArray(static_cast<jsize>(notes.size()), env->FindClass("java/lang/String"), nullptr);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        jstring line = env->NewStringUTF(notes[i].c_str());
        env->SetObjectArrayElement(lines, static_cast<jsize>(i), line);
        env->DeleteLocalRef(line);
    }
    notes.clear();
    return lines;
}

JNIEXPORT jfloatArray JNICALL Java_engine_host_EngineRenderer_nativeControlPosition(JNIEnv* env, jclass, jstring name)
{
    engine::Vec2 world;
    const std::string control = hostcall::jstringToString(env, name, false);
    // Over every scene's own controls too: a press the waiting layer swallows would be lost.
    if (touchesHeldBack())
        return nullptr;
    if (!MainMenu::controlWorldPosition(control, world) && !WorldMap::controlWorldPosition(control, world)
        && !LongeMap::controlWorldPosition(control, world)
        && !HomeLand::controlWorldPosition(control, world) && !GameplayPopup::controlWorldPosition(control, world)
        && !KioskScene::controlWorldPosition(control, world) && !ShopScreen::controlWorldPosition(control, world)
        && !namedControlWorldPosition(control, world))
        return nullptr;
    // Back to the surface's pixels, origin top left, as the host's touches come.
    const engine::GLView* view = engine::Director::instance().getOpenGLView();
    const engine::Size frame = view->getFrameSize();
    const engine::Size design = engine::Director::instance().getWinSize();
    const float scale = design.height > 0 ? frame.height / design.height : 1.0f;
    const jfloat pixels[2] = {world.x * scale, frame.height - world.y * scale};
    // No finger reaches a control off the screen (a drone far along the map, an interface slid away while a
    // conversation runs): it is not shown until the player brings it into view.
    if (!(pixels[0] >= 0 && pixels[0] < frame.width && pixels[1] >= 0 && pixels[1] < frame.height))
        return nullptr;
    jfloatArray result = env->NewFloatArray(2);
    env->SetFloatArrayRegion(result, 0, 2, pixels);
    return result;
}

JNIEXPORT jstring JNICALL Java_engine_host_EngineRenderer_nativeDebugStep(JNIEnv* env, jclass, jstring what, jstring value)
{
    const std::string note = debugStep(hostcall::jstringToString(env, what, false), hostcall::jstringToString(env, value, false));
    return note.empty() ? nullptr : env->NewStringUTF(note.c_str());
}

} // extern "C"
