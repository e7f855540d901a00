// The running world map: its frame duties, the factory's five-second catch-up, leaving the scene, and the
// road from a "go" in the hunt launch popup to the hunt scene: the level and the zombies of a drone hunt,
// a zombie-wave hunt or a mysterious-zombie hunt.

#include "module/scenes/map/WorldMap.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/events/EventDispatcher.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/TalkingDataHelper.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/rewards/PopupVideos.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/map/Droid.h"
#include "module/scenes/map/MapPopups.h"
#include "module/scenes/map/WorldMapRules.h"
#include "module/ui/ButtonData.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"

#include "engine/base/Log.h"

// Each frame rebuilds the button states and steps the shared GameState, while the hunt starters
// hand their choices on through that same GameState. A starter sets the hunt flags, the number to
// catch and the spawn list, picks a level, and passes it to playerWentStraitToLevelNumber, which
// reports the level and changes scene. What a starter wants the hunt to see therefore has to be in
// GameState before that call. Both the hunt and the factory exits go through sceneChanged, which
// saves the data and pauses this node's event listeners before the scene change is requested.
void WorldMap::update(float)
{
    // A restart request waits here until the enter transition has finished. Clearing the flag
    // inside the block makes one request start one scene change instead of one per frame.
    if (restartRequested && didFinishEnterTransition) {
        SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP, true);
        getEventDispatcher()->pauseEventListenersForTarget(this);
        restartRequested = false;
        PopupCoinsVideo::showCionsAD = true;
    }
    // While a popup is open the arrow is held back; the flags are left alone, so the check simply
    // repeats next frame.
    if ((arrowToSearchingDroidAfterBeach || arrowToSearchingDroidAfterSnow) && !isPopupOpen)
        moveArrowToSearchingDroidLocation();
    // Pressed states are rebuilt from nothing every frame, so a button whose finger has slid off
    // or lifted falls back to released without any event of its own.
    for (const auto& button : buttons)
        button->pressed = false;
    // During a map drag no button is marked, so all of them show as released. Otherwise a touch
    // presses its button only while its current point still hits the button it is tied to.
    if (mapTouchEnabled && !mapMovingTouch) {
        for (const auto& point : touchPoints)
            if (point->buttonData && buttonAtTouchPosition(point->currentPoint) == point->buttonData)
                point->buttonData->pressed = true;
    }
    for (const auto& button : buttons) {
        if (button->pressed)
            button->showPressAnimation();
        else
            button->showReleaseAnimation();
    }
    layoutScrolledLayers();
    GameState::sharedState()->advanceOneFrame();
}

void WorldMap::updateKioskState()
{
    // During the intro the factory is not caught up and no cash is shown.
    if (worldMapIntro)
        return;
    const auto data = GameData::sharedData();
    // Cash is read on both sides of the catch-up so that only the gain is animated: 100 before and
    // 130 after adds 30 to the indicator. With no gain, or no indicator, the data is still updated
    // but nothing is shown.
    const int32_t before = data->currentCashAmount();
    data->updateKioskSceneDataToCurrentTime();
    const int32_t after = data->currentCashAmount();
    if (after > before && currencyIndicator)
        currencyIndicator->addCash(after - before, 0.5f);
}

namespace {

// Writes both values on every call, with zeros when there is no misc data or no matching
// accessory, so an effect from an earlier hunt cannot linger.
void copyAccessoryEffect()
{
    const auto state = GameState::sharedState();
    const auto& misc = GameData::sharedData()->getMiscData();
    const auto info = misc ? ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(misc->selectedAccessoryId)) : nullptr;
    state->bloodSuckHeal = info ? info->huntEffectKind : 0;
    state->bloodSuckChance = info ? info->huntEffectValue : 0;
}

} // namespace

void WorldMap::playerWentToDroidLevel(const QVUtils::DoubleIntIdInfo& info)
{
    const auto state = GameState::sharedState();
    state->bossHunt = false;
    state->zombieWaveHunt = false;
    copyAccessoryEffect();
    const auto droid = droidWithDroidId(info.firstId);
    // Without a droid or its record no scene change starts, though the hunt flags and accessory
    // values above have already been written.
    if (!droid || !droid->getDroidData())
        return;
    const auto record = droid->getDroidData();
    // A record without an area is played with theme 0.
    const auto theme = static_cast<WorldThemes>(record->theme == kNoArea ? 0 : record->theme);
    droid->playerWentToGameWithZombieId(info.secondId);
    const auto data = GameData::sharedData();
    if (record->droidType == DroidTypeBoss) {
        state->bossHunt = true;
        // The boss has to be drawn before the level is chosen, because the level depends on which
        // zombie came out as well as on the theme.
        state->zombiesToSpawn = data->arrayOfBossZombieWithTheme(theme, 1, info.flag);
        const ZombieIds kind = state->zombiesToSpawn.empty() ? ZombieIdNone : state->zombiesToSpawn.front()->zombieId;
        const LevelNumbers level = LevelInfo::levelNumberForBossBattle(kind, theme);
        state->zombiesToCatch = 1;
        TalkingDataHelper::OnStageBegin(engine::formatString("Boss %s", ZombieInfoForProducts::zombieNameWithId(kind).c_str()));
        playerWentStraitToLevelNumber(level);
        // The counter goes up after sceneChanged has already saved the general data inside the
        // call above, so the second save below is needed to keep it.
        if (const auto general = data->getGeneralInfo())
            general->bossBattlesStarted += 1;
        data->saveGeneralData();
        return;
    }
    const LevelNumbers level = LevelInfo::levelNumberForTheme(theme);
    const auto levelInfo = LevelInfo::levelInfoForLevelNumber(level);
    // A missing level record gives a range of 0 to 0 to the count rule, which also weighs the
    // player's zombie-count bonus and level.
    const int32_t low = levelInfo ? levelInfo->minZombieCount : 0;
    const int32_t high = levelInfo ? levelInfo->maxZombieCount : 0;
    const int32_t count = worldmap::levelZombieCount(low, high, data->statIncreaseZombieCount(), data->playerLevel());
    state->zombiesToCatch = count;
    state->zombiesToSpawn = data->arrayOfRandomZombiesWithThemeAndCount(theme, count, false, true);
    playerWentStraitToLevelNumber(level);
}

void WorldMap::playerWentToZombieWaveLevel()
{
    const auto state = GameState::sharedState();
    state->bossHunt = false;
    state->zombieWaveHunt = true;
    state->reopenZombieWaveDialog = true;
    copyAccessoryEffect();
    const auto data = GameData::sharedData();
    const int32_t wave = data->getZombieWaveData() ? data->getZombieWaveData()->waveNumber : 0;
    // Five waves share a theme: waves 0 to 4 give theme 0, wave 12 gives 12 / 5 = 2, and from wave
    // 20 on the clamp holds it at 4.
    const auto theme = static_cast<WorldThemes>(std::clamp(wave / 5, 0, 4));
    const LevelNumbers level = LevelInfo::levelNumberForZombieWave(theme);
    const auto levelInfo = LevelInfo::levelInfoForLevelNumber(level);
    const std::vector<int32_t> counts = data->getZombieNumbersByCurrentWaveNumber(wave);
    // The counts are read by position as normal, elite and boss; a shorter list counts as zero for
    // the entries it lacks.
    const int32_t normal = counts.size() > 0 ? counts[0] : 0;
    const int32_t elite = counts.size() > 1 ? counts[1] : 0;
    const int32_t bosses = counts.size() > 2 ? counts[2] : 0;
    int32_t total = normal + elite + bosses;
    // The level's maximum limits only the number to catch. With 20, 5 and 1 and a maximum of 24,
    // the goal is 24, while the lists below are still requested with the separate counts.
    if (levelInfo)
        total = std::min(total, levelInfo->maxZombieCount);
    state->zombiesToCatch = total;
    std::vector<std::shared_ptr<ZombieInfoForGameplay>> zombies;
    const auto append = [&zombies](const std::vector<std::shared_ptr<ZombieInfoForGameplay>>& more) {
        zombies.insert(zombies.end(), more.begin(), more.end());
    };
    // Wave 0 has a fixed opening of four zombies with id 1 and one with id 2 in place of the
    // random normal ones; elites and bosses are appended the same way for every wave.
    if (wave == 0) {
        for (int i = 0; i < 4; ++i)
            if (auto zombie = ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(1)))
                zombies.push_back(zombie);
        if (auto zombie = ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(2)))
            zombies.push_back(zombie);
    } else {
        append(data->arrayOfRandomZombiesWithThemeAndCount(theme, normal, false, false));
    }
    append(data->arrayOfRandomZombiesWithThemeAndCount(theme, elite, true, false));
    append(data->arrayOfBossZombieWithTheme(theme, bosses, false));
    state->zombiesToSpawn = std::move(zombies);
    playerWentStraitToLevelNumber(level);
}

void WorldMap::playerWentToMysteriousLevel(const QVUtils::DoubleIntIdInfo& info)
{
    const auto debug = DebugVariables::sharedVariables();
    // Refills the remaining armour from the full value, so each of these hunts starts with it
    // whole.
    debug->mysteriousZombieArmourLeft = debug->mysteriousZombieArmour;
    const auto data = GameData::sharedData();
    const auto theme = static_cast<WorldThemes>(info.firstId);
    // The theme's perfect hunts are used up by adding the negated current count: a count of 3 gets
    // -3.
    data->addPerfectHuntsForTheme(theme, -data->perfectHuntsForTheme(theme));
    playerWentStraitToLevelNumber(worldmap::mysteriousLevelNumberForTheme(info.firstId));
}

void WorldMap::playerWentStraitToLevelNumber(int32_t levelNumber)
{
    if (worldMapIntro) {
        AnalyticsHelper::trackTutorialEndEventWithTutorialId(5);
        GameData::sharedData()->updateTutorialAsCompleted('G');
    }
    // Spawn runs the move and the zoom side by side, both over 0.35 seconds.
    runAction(engine::Spawn::create(engine::EaseSineIn::create(engine::MoveTo::create(0.35f, {0, 0})),
                                    engine::EaseSineIn::create(engine::ScaleTo::create(0.35f, 1.35f)), nullptr));
    const auto state = GameState::sharedState();
    state->updateLevelNumberWithNumber(levelNumber);
    // The level number is read back from the state after the update, so the theme follows the
    // number the state actually holds. If that level has no record, the previous theme stays.
    if (const auto info = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(state->levelNumber)))
        state->levelTheme = static_cast<int32_t>(info->theme);
    // Only the long-range map starts long-range hunts: a run played before must not carry its kind or its
    // props (drops, damage cap, stun reduction, christmas weakening) over here.
    state->levelKind = 0;
    state->clearLongeProps();
    reportLevel(state->levelNumber, state->zombiesToCatch);
    DebugVariables::sharedVariables()->stopRecording();
    sceneChanged();
    SceneChanger::sharedChanger()->changeScene(SCENE_HUNT, false);
}

void WorldMap::sceneChanged()
{
    DebugVariables::sharedVariables()->stopRecording();
    const auto data = GameData::sharedData();
    data->saveGeneralData();
    data->saveKioskData();
    QVStorageCloud::sharedUtil()->tryToprofileUploadToCloud();
    const int32_t level = data->playerLevel();
    // Indexed by area, so area 2 is checked against the snow level; the 0 keeps the first area
    // open from the start. The range test comes first in the condition below and guards the array
    // access. An area still locked for the player leaves lastWorldTheme as it was.
    const int32_t unlockLevels[5] = {0, GameData::levelWhenBeachUnlocks(), GameData::levelWhenSnowUnlocks(),
                                     GameData::levelWhenCityUnlocks(), GameData::levelWhenLagoonUnlocks()};
    if (currentAreaIndex >= 0 && currentAreaIndex <= 4 && level >= unlockLevels[currentAreaIndex])
        lastWorldTheme = currentAreaIndex;
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void WorldMap::changeToKiosk()
{
    // Has to come before the scene change, since it saves the general and kiosk data and stops
    // further events reaching the map.
    sceneChanged();
    SceneChanger::sharedChanger()->changeScene(SCENE_FACTORY);
}
