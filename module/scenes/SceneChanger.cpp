/*
 * Carries out a change of scene by id: it works out the target's music, sets the hunt flags in the
 * game state and puts a LoaderScene in front. The target travels in the shared SceneInfo. For a
 * hunt, the level number must already be in GameState before changeScene runs, because both the
 * music and the mysterious flag are derived from it.
 */
#include "module/scenes/SceneChanger.h"

#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/scenes/LoaderScene.h"
#include "module/util/GameSettings.h"

namespace {

constexpr float kFadeIntoLoader = 0.3f;
constexpr float kFadeIntoLoaderBeforeIntro = 0.5f;
// The factory introduction's tutorial id.
constexpr uint8_t kFactoryIntroTutorial = 'C';

// One slot, built on first use. Setting another observer replaces the one before, and an empty
// function turns the reporting off.
std::function<void(int32_t, bool)>& observer()
{
    static std::function<void(int32_t, bool)> held;
    return held;
}

// Themes 1 to 4 have tracks of their own; every other value falls back to the general gameplay
// track.
MusicIds musicForTheme(int32_t theme)
{
    switch (theme) {
    case 1: return MUSIC_GAMEPLAY_BEACH;
    case 2: return MUSIC_GAMEPLAY_SNOW;
    case 3: return MUSIC_GAMEPLAY_CITY;
    case 4: return MUSIC_GAMEPLAY_LAGOON;
    default: return MUSIC_GAMEPLAY;
    }
}

} // namespace

std::shared_ptr<SceneInfo> SceneInfo::sharedInfo()
{
    static const std::shared_ptr<SceneInfo> info = std::make_shared<SceneInfo>();
    return info;
}

std::shared_ptr<SceneChanger> SceneChanger::sharedChanger()
{
    static const std::shared_ptr<SceneChanger> changer = std::make_shared<SceneChanger>();
    return changer;
}

void SceneChanger::setObserver(std::function<void(int32_t, bool)> held)
{
    observer() = std::move(held);
}

MusicIds SceneChanger::musicForTargetScene(int32_t sceneId)
{
    switch (sceneId) {
    case SCENE_MAIN_MENU:
    case SCENE_WORLD_MAP: return MUSIC_MAP;
    case SCENE_FACTORY:
    case SCENE_HOME_BASE:
    case SCENE_LONGE_MAP: return MUSIC_DRIVETHRU;
    case SCENE_HUNT: {
        const auto level = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(GameState::sharedState()->levelNumber));
        if (!level)
            return MUSIC_GAMEPLAY;
        // Tested before the theme, so a mysterious level with theme 2 gets MUSIC_MYSTERIOUS and
        // not the snow track.
        if (level->mysteriousLevel == 1)
            return MUSIC_MYSTERIOUS;
        return musicForTheme(static_cast<int32_t>(level->theme));
    }
    default: return MUSIC_NONE;
    }
}

void SceneChanger::changeScene(int32_t sceneId, bool immediate)
{
    // Called before the record changes, so an observer that reads targetScene still sees the
    // previous target.
    if (observer())
        observer()(sceneId, immediate);
    SceneInfo::sharedInfo()->targetScene = sceneId;
    const auto state = GameState::sharedState();
    // Cleared on every change and set again only when the target's track is the mysterious one, so
    // the flag cannot outlive its hunt. That hunt also clears bossHunt, so the two flags do not
    // stand together.
    state->mysteriousHunt = false;

    const MusicIds music = musicForTargetScene(sceneId);
    if (music == MUSIC_MYSTERIOUS) {
        state->bossHunt = false;
        state->mysteriousHunt = true;
    }
    const auto sound = SoundPlayer::sharedPlayer();
    // Factory, home base and SCENE_LONGE_MAP share a track, so moving between them leaves the
    // music playing without a break.
    if (sound->currentMusicId() != music)
        sound->stopBackgroundMusic();

    const bool introDone = GameData::sharedData()->isTutorialCompleted(kFactoryIntroTutorial);
    GameSettings::sharedSettings().updateSoundsPausedForTransition(true);

    LoaderScene* loader = LoaderScene::create();
    if (!loader)
        return;
    engine::Director& director = engine::Director::instance();
    if (immediate)
        director.replaceScene(loader);
    else
        director.replaceSceneWithFade(loader, introDone ? kFadeIntoLoader : kFadeIntoLoaderBeforeIntro, engine::Color3B::black());
}
