/*
 * Carries the game from one scene to the next in stages. Entering silences the sounds and chooses
 * between a full purge and a selective one from the two ids in SceneInfo; update does the clean-up
 * and, one frame later, starts the preparation. That loads the target's atlases and schedules the
 * hand-over, which builds the target, sets its music and fades into it. Stages read targetScene
 * afresh, so it must be set before this scene is entered and must not change until the fade has
 * begun.
 */
#include "module/scenes/LoaderScene.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Random.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/scene/GameScene.h"
#include "module/net/GameCenterHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/MainMenu.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/SceneStandIns.h"
#include "module/scenes/factory/KioskScene.h"
#include "module/scenes/home/HomeLand.h"
#include "module/scenes/map/LongeMap.h"
#include "module/scenes/map/WorldMap.h"
#include "module/util/GameSettings.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

constexpr const char* kAdvice =
    "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。";
constexpr const char* kFont = "FZY4JW.TTF";
constexpr const char* kHandOverKey = "change_scene_key";
constexpr float kFadeOut = 0.3f;
constexpr float kFadeIntoFactoryBeforeIntro = 0.6f;
constexpr uint8_t kFactoryIntroTutorial = 'C';

// True when everything cached should go: on leaving the hunt, on a current id outside 0 to 6, or
// for a target not listed below. The hunt is not listed, so going there purges fully as well.
bool leavesFullPurge(int32_t current, int32_t target)
{
    if (current == SCENE_HUNT || current < 0 || current > 6)
        return true;
    switch (target) {
    case SCENE_MAIN_MENU:
    case SCENE_FACTORY:
    case SCENE_WORLD_MAP:
    case SCENE_HOME_BASE:
    case SCENE_LONGE_MAP: return false;
    default: return true;
    }
}

} // namespace

// Maps r evenly onto the whole numbers between 1 and m. With m = 5, r = 0.5 gives 1 + floor(2.5) =
// 3 and r = 0.99 gives 1 + 4 = 5.
int LoaderScene::tipNumber(int m, double r)
{
    if (m == 1)
        return 1;
    if (m > 1)
        return 1 + static_cast<int>(std::floor(m * r));
    // Below 1 the range runs upwards from m to 1 and has 2 - m values: with m = 0, r = 0.4 gives 0
    // and r = 0.6 gives 1.
    return m + static_cast<int>(std::floor((2 - m) * r));
}

LoaderScene* LoaderScene::create()
{
    auto* scene = new LoaderScene();
    return engine::autoreleaseIfInitialized(scene, scene->init());
}

bool LoaderScene::init()
{
    if (!Scene::init())
        return false;
    setName("LoaderScene");
    const engine::Size win = HardwareDetection::realWinSize();
    const float W = win.width;
    const float H = win.height;

    if (engine::Label* advice = engine::Label::createWithTTF(kAdvice, kFont, 18.0f, engine::Size(W, 60.0f),
                                                             engine::TextHAlignment::CENTER, engine::TextVAlignment::BOTTOM)) {
        advice->setAnchorPoint({0.5f, 0.0f});
        advice->setPosition(W / 2.0f, H - 30.0f);
        advice->setColor({166, 166, 166});
        addChild(advice, 100);
    }

    // A draw in [0, 1) gives 1, 2 or 3: 0.7 becomes 1 + floor(2.1) = 3.
    const int picture = 1 + static_cast<int>(std::floor(3.0 * engine::random01()));
    pictureName = QVUtils::sprintf("loding%d.jpg", picture);
    const auto sprite = QVUtils::createSprite(pictureName, {W / 2.0f, H / 2.0f}, 1.0f, {0.5f, 0.5f}, true);
    TextManager* texts = TextManager::sharedManager();
    // atoi reads text that is not a number as 0, in which case tipNumber picks 0 or 1.
    const int tipsMax = std::atoi(texts->localizedStringForKey("TEXT_LOADING_TIPS_MAX").c_str());
    tipKey = "TEXT_LOADING_TIPS_" + std::to_string(tipNumber(tipsMax, engine::random01()));
    if (sprite) {
        // The picture is fitted to the window's height alone, so its width may overhang or fall
        // short. A zero height would divide by zero and keeps the scale of 1.
        const float height = sprite->getContentSize().height;
        if (height > 0.0f)
            sprite->setScale(H / height);
        addChild(sprite.get());
        if (engine::Label* tip = engine::Label::createWithTTF(texts->localizedStringForKey(tipKey), kFont, 30.0f,
                                                              engine::Size(804.0f, 100.0f), engine::TextHAlignment::CENTER,
                                                              engine::TextVAlignment::CENTER)) {
            tip->setColor({0, 0, 0});
            // Coordinates of the picture, not of the window: as its child, the tip scales and
            // moves with it.
            tip->setPosition(683.0f, 86.0f);
            sprite->addChild(tip, 102);
        }
    }

    if (const auto word = TextContainer::create(texts->localizedStringForKey("TEXT_LOADING_L"), 3, 0.35f, true, 0.0f,
                                                TextContainer::kAlignCenter, TextContainer::kAlignMiddle)) {
        word->setPosition(W - 50.0f, 20.0f);
        addChild(word.get());
    }
    return true;
}

void LoaderScene::onEnterTransitionDidFinish()
{
    const auto sound = SoundPlayer::sharedPlayer();
    // Stopped before unloading, so that no sound is still playing when its data goes.
    sound->stopAllSounds();
    sound->unloadAllSounds();
    cleanupFinished = false;
    fullPurge = false;
    proceedPending = false;
    purgeFrameCount = 0;
    const auto info = SceneInfo::sharedInfo();
    fullPurge = leavesFullPurge(info->currentScene, info->targetScene);
    // Updates begin only now, with the fade into this scene over and the clean-up mode chosen.
    scheduleUpdate();
    Scene::onEnterTransitionDidFinish();
}

void LoaderScene::update(float dt)
{
    // Clean-up and preparation never share a frame. proceedPending is cleared before the call, so
    // the preparation runs once although update keeps being called.
    if (cleanupFinished) {
        if (proceedPending) {
            proceedPending = false;
            prepareAndProceedToNextScene();
        }
    } else if (fullPurge) {
        // Purges fall on frames 10, 20 and 30; frame 31 marks the end and frame 32 starts the
        // preparation.
        ++purgeFrameCount;
        if (purgeFrameCount % kPurgeInterval == 0)
            engine::Director::instance().purgeCachedData();
        if (purgeFrameCount >= kPurgeFrames) {
            cleanupFinished = true;
            proceedPending = true;
        }
    } else {
        const int32_t target = SceneInfo::sharedInfo()->targetScene;
        // The selective way is done in a single frame.
        removeTexturesFromCache(atlasesToDropFor(target), texturesToDropFor(target));
        cleanupFinished = true;
        proceedPending = true;
    }
    Scene::update(dt);
}

void LoaderScene::prepareAndProceedToNextScene()
{
    GameCenterHelper::sharedHelper()->registerCachedAchievements();
    const int32_t target = SceneInfo::sharedInfo()->targetScene;
    if (target == SCENE_HOME_BASE || target == SCENE_LONGE_MAP)
        GameData::sharedData()->updateKioskSceneDataToCurrentTime();
    if (target == SCENE_HUNT) {
        const auto state = GameState::sharedState();
        // A level number without an entry leaves the previous theme in place.
        if (const auto level = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(state->levelNumber)))
            state->levelTheme = static_cast<int32_t>(level->theme);
    }
    loadTexturesToCache(atlasesToLoadFor(target));
    if (target == SCENE_HOME_BASE)
        SoundPlayer::sharedPlayer()->preloadBackgroundMusic();
    // The atlases are requested before the delay starts, so the target is built after they have
    // been asked for.
    scheduleOnce([this](float) { changeScene(); }, kHandOverDelay, kHandOverKey);
}

void LoaderScene::changeScene()
{
    GameSettings::sharedSettings().updateSoundsPausedForTransition(false);
    const auto info = SceneInfo::sharedInfo();
    // Set before the target is built, so code run by its create() already sees the new current
    // scene.
    info->currentScene = info->targetScene;
    engine::Scene* scene = createSceneFromSceneType(info->targetScene);
    // A target that cannot be built leaves the loading scene up rather than an empty screen.
    if (scene)
        transitionWithScene(scene);
}

engine::Scene* LoaderScene::createSceneFromSceneType(int32_t sceneId)
{
    switch (sceneId) {
    case SCENE_MAIN_MENU: return MainMenu::create();
    case SCENE_HUNT:
        if (GameScene* hunt = GameScene::create())
            return hunt;
        return HuntStandIn::create();
    case SCENE_FACTORY: return KioskScene::create();
    case SCENE_HOME_BASE: return HomeLand::create();
    case SCENE_LONGE_MAP: return LongeMap::create();
    case SCENE_WORLD_MAP:
    // An unknown id leads to the world map, so only a failed set-up yields null.
    default: return WorldMap::create();
    }
}

void LoaderScene::transitionWithScene(engine::Scene* scene)
{
    const auto info = SceneInfo::sharedInfo();
    // The fade into the factory takes 0.6 s instead of 0.3 s until tutorial 'C' is completed.
    const bool slowFade = info->targetScene == SCENE_FACTORY && !GameData::sharedData()->isTutorialCompleted(kFactoryIntroTutorial);
    const MusicIds music = SceneChanger::musicForTargetScene(info->targetScene);
    const auto sound = SoundPlayer::sharedPlayer();
    // A track that is already the current one is left playing rather than started again.
    if (sound->currentMusicId() != music)
        sound->playBackgroundMusic(music);
    info->currentScene = info->targetScene;
    engine::Director::instance().replaceSceneWithFade(scene, slowFade ? kFadeIntoFactoryBeforeIntro : kFadeOut,
                                                      engine::Color3B::black());
}
