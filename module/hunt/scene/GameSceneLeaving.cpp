// Pausing, leaving and the end screens. The handlers only set leave requests; the frame loop carries out the
// first one once. The popups talk back through their named events, registered here as each one opens.
#include "module/hunt/scene/GameScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/events/EventCustom.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameConfig.h"
#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/PlayerDataScreens.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/ErrorNetMsg.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/guide/TutorialLayer.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/gear/Balloon.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "module/hunt/gear/Trap.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/CameraHelper.h"
#include "module/hunt/scene/GameplayPopupTypes.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/challenge/PopupMysteriousZombiesOnMap.h"
#include "module/net/NetDataMgr.h"
#include "module/popups/gameplay/GameplayPopup.h"
#include "module/popups/gameplay/PopupLongeProp.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVLog.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/SoundPlayer.h"

#include <cmath>

namespace {

constexpr int kSceneHunt = 2;
constexpr int kSceneWorldMap = 4;
constexpr int kLongeMode = 6;
constexpr int kPopupZOrder = 1;
/// The long-range prop offer stands over the level-end popups.
constexpr int kLongePropZOrder = 2;
// A request number, not a piece of gear: playerUsedEquipment catches it before the cast to
// EquipmentIds and has the first zombie use a brain bait instead.
constexpr int kBaitThiefRequest = 28;

// The type's value is the index, so the order of the names must follow the popup type values.
// Anything outside 0 to 9 gives "unknown"; a name added at the end needs the upper bound raised
// with it.
const char* popupName(int type)
{
    static const char* const kNames[] = {"paused", "lost", "boss battle out of time", "level ended",
                                         "level ended with a rank-up", "zombie wave won", "zombie wave lost",
                                         "long-range level won", "long-range stage complete", "long-range run over"};
    return type >= 0 && type <= 9 ? kNames[type] : "unknown";
}

/// The nodes the pause stops besides the actors: what moves on its own in the world.
bool pausesWithTheHunt(engine::Node* node)
{
    // A null node fails every cast and gives false, so setHuntPaused can pass on whatever
    // nodeFromBody returns for a body.
    return dynamic_cast<Bullet*>(node) || dynamic_cast<Trap*>(node) || dynamic_cast<Balloon*>(node) ||
        dynamic_cast<CustomObstacle*>(node) || dynamic_cast<GraphicItem*>(node) || dynamic_cast<LevelHazard*>(node);
}

// The node stays in the scene for another 0.1 seconds while it shrinks, so removeBullet takes the
// physics bodies away itself and doesn't wait for the node to go.
void scaleOutAndRemove(engine::Node& node)
{
    node.runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, 0.0f)),
                                            engine::RemoveSelf::create()));
}

/// The long-range record after a run ends without health: the run is over.
int longeRunOver()
{
    // The level reached is copied before it is zeroed, or the record would show 0. With stage 2,
    // level 11 the record keeps 2 and 11, the level becomes 0 and the stage stays 2. Without a
    // long-range record nothing is written, but the run-over type is still returned.
    if (const auto& longe = GameData::sharedData()->longData()) {
        longe->recordedLevel = longe->level;
        longe->recordedStage = longe->stage;
        longe->level = 0;
        longe->health = 0;
    }
    return GameplayPopupTypeLongeRunOver;
}

} // namespace

// --- pausing ---

namespace {

/// The level answers a share caught; the hunt's analytics report it in percent.
float caughtPercent(const Level* level) { return level ? 100.0f * level->currentCatchPercentage() : 0.0f; }

/// Pauses or resumes the level, its actors, the camera and everything with a body that pauses with the hunt.
void setHuntPaused(GameScene& scene, bool paused)
{
    // This flag is what the pause button, the resume button and the failure screens test before
    // they act. There is no such test here, so a repeated call sends gamePaused or gameResumed to
    // everything again.
    scene.isPaused = paused;
    if (scene.level) {
        if (paused)
            scene.level->gamePaused();
        else
            scene.level->gameResumed();
        for (const auto& actor : scene.level->actors) {
            if (paused)
                actor->gamePaused();
            else
                actor->gameResumed();
        }
    }
    if (scene.camera) {
        if (paused)
            scene.camera->gamePaused();
        else
            scene.camera->gameResumed();
    }
    // The world's body list serves as the register of moving things: a bullet, trap or balloon is
    // found through its body, and a node without one in this world is not reached from here.
    // Actors are left out of the filter because the loop above has already told them.
    if (scene.world)
        for (b2Body* body = scene.world->GetBodyList(); body; body = body->GetNext())
            if (engine::Node* node = Box2dHelper::nodeFromBody(body); pausesWithTheHunt(node)) {
                if (paused)
                    Actor::pauseSchedulersAndActions(node);
                else
                    Actor::resumeSchedulersAndActions(node);
            }
}

/// Pauses or resumes the hunt and, in a boss or a wave hunt, the clock its time runs on.
void setHuntAndClockPaused(GameScene& scene, bool paused)
{
    // The world and the clock are switched together so that no time runs off behind the pause
    // popup. If both hunt flags were set, the boss clock would be the one handled; a hunt with
    // neither has no clock to switch.
    if (paused)
        scene.pauseGame();
    else
        scene.resumeGame();
    const auto state = GameState::sharedState();
    if (state->bossHunt) {
        if (paused)
            scene.pauseBossBattleTimeCount();
        else
            scene.resumeBossBattleTimeCount();
    } else if (state->zombieWaveHunt) {
        if (paused)
            scene.pauseZombieWaveTimeCount();
        else
            scene.resumeZombieWaveTimeCount();
    }
}

} // namespace

// Stops the world without a word to the boss or wave clock; setHuntAndClockPaused is the call that
// covers both.
void GameScene::pauseGame() { setHuntPaused(*this, true); }

void GameScene::resumeGame() { setHuntPaused(*this, false); }

void GameScene::pauseBossBattleTimeCount()
{
    if (controls)
        controls->pauseBossBattleTimeCount();
}

void GameScene::resumeBossBattleTimeCount()
{
    if (controls)
        controls->resumeBossBattleTimeCount();
}

void GameScene::pauseZombieWaveTimeCount()
{
    // The controls own the wave clock and know it as the homeland wave count.
    if (controls)
        controls->pauseHomelandWaveTimeCount();
}

void GameScene::resumeZombieWaveTimeCount()
{
    if (controls)
        controls->resumeHomelandWaveTimeCount();
}

void GameScene::pauseButtonPressed(bool showPopup)
{
    // An open popup blocks the pause as well, since openPopup would overwrite activePopup and the
    // earlier popup would lose its owner here.
    if (isPaused || activePopup)
        return;
    setHuntAndClockPaused(*this, true);
    if (controls)
        controls->gamePausedByPlayer();
    // Without the popup the hunt stays paused until resumeButtonPressed is called, as no popup
    // event will come to end it.
    if (showPopup)
        openPopup(GameplayPopupTypePaused);
}

void GameScene::resumeButtonPressed()
{
    // Keeps a stray press from sending gameResumed to a hunt that is already running.
    if (!isPaused)
        return;
    setHuntAndClockPaused(*this, false);
}

void GameScene::pauseScreenAnimatedOut()
{
    // The listeners belong to one opening of the popup. openPopup registers a new set next time,
    // and leftovers would run the handlers twice for one event.
    popupListeners.clear();
    if (activePopup)
        activePopup->removeFromParentAndCleanup(true);
    activePopup.reset();
    activePopupType = -1;
    setHuntAndClockPaused(*this, false);
    // The pause popup can finish closing after showEndingScreen has put up the end popup. The
    // controls have then been told of the end screen and must not be switched back to play.
    if (!endPopup && controls)
        controls->gameResumedByPlayer();
}

void GameScene::unPauseButtonPressed()
{
    // Restarts the animations of the controls alone; isPaused stays set until
    // pauseScreenAnimatedOut resumes the hunt.
    if (controls)
        controls->resumeAnimations();
}

void GameScene::openPopup(int type, bool defeat)
{
    // The pause and the time-out take no level; a defeat prices the next revival by the revivals bought.
    auto popup = defeat ? GameplayPopup::createWithGameplayPopupType(type, resurrectionCount)
                        : GameplayPopup::createWithGameplayPopupType(type, std::shared_ptr<LevelInfo>());
    if (!popup)
        return;
    // The link is made before the popup joins the scene, so it has its scene, tutorial layer and
    // store callback from its first moment on screen.
    linkPopup(*popup);
    activePopup = popup;
    activePopupType = type;
    addChild(popup.get(), kPopupZOrder);
    // Keeping the listener in popupListeners is what lets the closing handlers drop the whole set
    // in one go.
    auto add = [this](const char* name, std::function<void()> handler) {
        popupListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(name, std::move(handler)));
    };
    auto changeWeapon = [this] {
        popupListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
            "GAMEPLAY_POPUP_CHANGE_WEAPON", [this](engine::EventCustom* event) {
                // The event carries a pointer to the weapon id, read at once and not kept. An
                // event without data is ignored.
                if (const auto* id = static_cast<const int*>(event->getUserData()))
                    playerChangedWeapon(*id);
            }));
    };
    if (type == GameplayPopupTypePaused) {
        add("GAMEPLAY_POPUP_LEAVE_TO_MAP", [this] { playerLeftToMapFromPopup(); });
        add("GAMEPLAY_POPUP_ANIMATED_OUT", [this] { pauseScreenAnimatedOut(); });
        changeWeapon();
    } else {
        // These screens close by leaving or by a revival, so unlike the pause they don't listen
        // for the animated-out event.
        add("GAMEPLAY_POPUP_LEAVE_TO_KIOSK", [this] { playerLeftToKioskFromPopup(); });
        add("PLAY_POPUP_LEAVE_TO_LONG", [this] { playerLeftToLongeFromPopup(); });
        add("GAMEPLAY_POPUP_LEAVE_TO_MAP", [this] { playerLeftToMapFromPopup(); });
        // A run-over screen after a time-out can revive too (with the long-range revival prop): the hunt must
        // hear it, or it stays paused behind no popup.
        if (defeat || type == GameplayPopupTypeLongeRunOver)
            add("GAMEPLAY_POPUP_Resurrection", [this] { ResurrectionAnimatedOut(); });
        changeWeapon();
    }
    hunt_trace::note("popup", QVUtils::sprintf("%d (%s)", type, popupName(type)));
}

void GameScene::linkPopup(GameplayPopup& popup)
{
    // The popup gets a bare pointer and a callback that captures this scene. Neither keeps the
    // scene alive, so unlinkPopups has to clear both before the scene goes.
    popup.gameScene = this;
    if (controls)
        popup.tutorialLayer = controls->tutorialLayer;
    // Every popup stores through the scene, which stores a hunt's catches once.
    popup.storeCatches = [this] { storeCaughtZombies(); };
}

// Cuts the way back from popups that something else may still hold. Otherwise a late call to
// storeCatches would run on a destroyed scene. The cast is needed because the members are held as
// plain nodes; an empty one is skipped.
void GameScene::unlinkPopups()
{
    for (const auto* node : {&activePopup, &endPopup})
        if (auto* popup = dynamic_cast<GameplayPopup*>(node->get())) {
            popup->gameScene = nullptr;
            popup->storeCatches = nullptr;
        }
}

// --- leaving ---

void GameScene::playerLeftToNextLevel()
{
    DebugVariables::sharedVariables()->stopRecording();
    // Only the request is set here; the catches are not stored in this handler.
    leaveToNextLevel = true;
    resumeGame();
}

void GameScene::playerLeftToMap()
{
    DebugVariables::sharedVariables()->stopRecording();
    leaveToMap();
    resumeGame();
}

void GameScene::leaveToMap()
{
    // Shared by the map, long-range and kiosk exits. The last two set their own flag beside this
    // one, so leftToMap alone doesn't tell where the player is going.
    leftToMap = true;
    auto variables = DebugVariables::sharedVariables();
    // An override of -1 means none is set; hunts started with an overridden level are kept out of
    // the count.
    if (variables->levelOverride == -1)
        ++variables->huntsLeftToMap;
}

void GameScene::playerLeftToMapFromPopup()
{
    const float caught = caughtPercent(level.get());
    const WorldThemes theme = levelInfo ? levelInfo->theme : WorldThemeSwamp;
    // An active popup means the player left from the pause or a failure screen, which counts as
    // leaving. Without one the call came from the end popup and counts as a completed hunt. A
    // catch share of 0.75 is reported as 75.
    if (activePopup)
        AnalyticsHelper::trackGameplayLeftEventWithCatchPercentage(caught, theme);
    else
        AnalyticsHelper::trackGameplayCompletedEventWithCatchPercentage(caught, theme);
    auto data = GameData::sharedData();
    data->increaseCompletedLevelCountForChallenge();
    data->clearProbation();
    // Has to come before changeScene, while this scene still handles its own catches.
    storeCaughtZombies();
    // Straight to the map: the frame loop's request is not used for this one.
    changeScene(kSceneWorldMap);
    DebugVariables::sharedVariables()->stopRecording();
}

void GameScene::playerLeftToLongeFromPopup()
{
    storeCaughtZombies();
    // Two requests are raised: this one for the destination and, through leaveToMap, the general
    // one, which also updates the count of hunts left to the map.
    leaveToLonge = true;
    leaveToMap();
    resumeGame();
    DebugVariables::sharedVariables()->stopRecording();
}

void GameScene::playerLeftToKioskFromPopup()
{
    const WorldThemes theme = levelInfo ? levelInfo->theme : WorldThemeSwamp;
    AnalyticsHelper::trackGameplayCompletedEventWithCatchPercentage(caughtPercent(level.get()), theme);
    storeCaughtZombies();
    // The factory opens at the machine for the area's mysterious zombie.
    if (levelInfo && levelInfo->mysteriousLevel != 0 && isAreaTheme(theme))
        if (const auto& kiosk = GameData::sharedData()->getKioskInfo())
            kiosk->pendingMysteriousKind = PopupMysteriousZombiesOnMap::mysteriousKindOfTheme(theme);
    leaveToKiosk = true;
    leaveToMap();
    resumeGame();
    DebugVariables::sharedVariables()->stopRecording();
}

void GameScene::playerRetriesLevel()
{
    retryLevel = true;
    // Takes back an earlier request for the map, so that the two don't stand side by side.
    leftToMap = false;
    // The armour the first zombie has left is put in the shared variables because this scene's
    // level won't last into the retry. With no zombie there, the earlier value stays.
    if (level && !level->zombies.empty() && level->zombies.front())
        DebugVariables::sharedVariables()->mysteriousZombieArmourLeft = level->zombies.front()->armorPoints;
    resumeGame();
    DebugVariables::sharedVariables()->stopRecording();
}

void GameScene::playerLeftToNextWave()
{
    DebugVariables::sharedVariables()->stopRecording();
    leaveToNextWave = true;
    resumeGame();
    auto state = GameState::sharedState();
    state->bossHunt = false;
    state->zombieWaveHunt = true;
    auto data = GameData::sharedData();
    // showEndingScreen has already raised the wave number after a win, so this is the wave to come
    // and not the one just fought. Missing wave data counts as wave 0.
    const int wave = data->getZombieWaveData() ? data->getZombieWaveData()->waveNumber : 0;
    engine::logMessage(qv::kLogTag, "CurrentWave: %d", wave);
    // Integer division gives five waves to a theme: waves 0 to 4 give theme 0, 5 to 9 give theme
    // 1, and wave 12 gives theme 2.
    const auto theme = static_cast<WorldThemes>(wave / 5);
    const LevelNumbers next = LevelInfo::levelNumberForZombieWave(theme);
    // The counts come in the order regular, elite, boss; an entry that is absent counts as zero.
    const std::vector<int32_t> counts = data->getZombieNumbersByCurrentWaveNumber(wave);
    const int regular = counts.size() > 0 ? counts[0] : 0;
    const int elite = counts.size() > 1 ? counts[1] : 0;
    const int boss = counts.size() > 2 ? counts[2] : 0;
    const auto nextInfo = LevelInfo::levelInfoForLevelNumber(next);
    // The goal can't exceed what the level allows. With 6 regular, 2 elite and 1 boss the sum is
    // 9; a level maximum of 8 makes the goal 8, while a level without info leaves it at 9.
    state->zombiesToCatch = std::min(nextInfo ? nextInfo->maxZombieCount : regular + elite + boss, regular + elite + boss);
    // The lists below are appended one after another, so leftovers of the last hunt must go first.
    state->zombiesToSpawn.clear();
    for (const auto& list : {data->arrayOfRandomZombiesWithThemeAndCount(theme, regular, false, false),
                             data->arrayOfRandomZombiesWithThemeAndCount(theme, elite, true, false),
                             data->arrayOfBossZombieWithTheme(theme, boss, false)})
        state->zombiesToSpawn.insert(state->zombiesToSpawn.end(), list.begin(), list.end());
    state->updateLevelNumberWithNumber(next);
    // The catches of the wave just ended are stored before the scene changes; the new spawn list
    // and goal don't touch them.
    storeCaughtZombies();
    changeScene(kSceneHunt);
}

void GameScene::playerLeftToNextLonge()
{
    resumeGame();
    auto state = GameState::sharedState();
    state->bossHunt = true;
    const auto boss = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(118));
    // Assigning the list replaces the old one, so this boss is the single zombie to spawn and
    // matches the goal of 1.
    state->zombiesToSpawn = {boss};
    state->zombiesToCatch = 1;
    state->updateLevelNumberWithNumber(LevelInfo::levelNumberForBossBattle(boss->zombieId, static_cast<WorldThemes>(6)));
    storeCaughtZombies();
    changeScene(kSceneHunt);
}

// --- lose, time-out and end screens ---

void GameScene::showLoseingScreen()
{
    openFailureScreen(GameplayPopupTypeLost);
}

void GameScene::showTimeOutScreen()
{
    openFailureScreen(GameplayPopupTypeBossOutOfTime);
}

void GameScene::openFailureScreen(int type)
{
    // A defeat or time-out that arrives while the hunt is paused or a popup is open is dropped
    // here, which keeps one popup on screen and the long-range record untouched.
    if (isPaused || activePopup)
        return;
    pauseGame();
    if (controls)
        controls->gamePausedByPlayer();
    GameState::sharedState()->needShowPowerUpDialog = true;
    // Taken from the type asked for, not the type shown. A long-range defeat opens the run-over
    // popup but is still priced by the revivals bought, while a long-range time-out is created
    // without that count.
    const bool defeat = type == GameplayPopupTypeLost;
    // longeRunOver does more than choose the type: it closes the run in the record, so it must be
    // called in the long-range mode alone.
    openPopup(GameState::sharedState()->levelKind == kLongeMode ? longeRunOver() : type, defeat);
}

void GameScene::ResurrectionAnimatedOut()
{
    if (player) {
        // showEndingScreen may have switched this on; a revived player has to be open to stuns
        // again.
        player->stunImmune = false;
        player->Resurrection();
    }
    if (controls && controls->currencyIndicator)
        controls->currencyIndicator->updateCurrencyLabels();
    popupListeners.clear();
    // Both pointers must end up empty: a filled activePopup would block the pause and failure
    // screens, and a filled endPopup would stop showEndingScreen from opening.
    for (auto* popup : {&activePopup, &endPopup})
        if (*popup) {
            (*popup)->removeFromParentAndCleanup(true);
            popup->reset();
        }
    activePopupType = -1;
    resumeGame();
    if (controls)
        controls->gameResumedByPlayer();
    // Raised after the revival, so the first defeat popup is priced with 0 and the next one with
    // 1.
    ++resurrectionCount;
}

void GameScene::prepareShowingEndingScreen()
{
    // One sound at most: a perfect hunt takes the rank-up sound, even on a mysterious level. A
    // level whose mysteriousLevel is 1 otherwise gets none from here, and the rest get the jingle.
    if (perfectHuntAchieved)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_rank_up.aifc", 1.0f);
    else if (!(levelInfo && levelInfo->mysteriousLevel == 1))
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("jingle-1.aifc", 1.0f);
    // The half second lets the last catch be seen before the music drops and the end screen opens.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { allZombiesCaughtFromTheLevel(); })));
}

void GameScene::offerLongePropsOrEnd()
{
    // A run that is over offers no props, and draws nothing for them.
    const bool longe = GameState::sharedState()->levelKind == kLongeMode;
    // The record is loaded again before its health decides whether the run is still alive.
    if (longe)
        GameData::sharedData()->loadLongData();
    if (longe && GameData::sharedData()->longData()->health >= 1 && GameConfig::sharedData()->LongeGetProp()) {
        if (auto popup = PopupLongeProp::create()) {
            addChild(popup.get(), kLongePropZOrder);
            popup->animateIn();
            hunt_trace::note("popup", "long-range props");
            // With the offer open the end screen is not prepared here. If the popup can't be
            // created, the code falls through and the hunt ends as usual.
            return;
        }
    }
    prepareShowingEndingScreen();
}

void GameScene::allZombiesCaughtFromTheLevel()
{
    SoundPlayer::sharedPlayer()->updateBackgroundMusicVolume(0.5f);
    showEndingScreen();
}

void GameScene::showEndingScreen()
{
    // This guards more than the display: a second pass would raise the long-range level or the
    // wave number again and claim the wave's rewards twice.
    if (endPopup)
        return;
    // Keeps the player from being stunned behind the end screen; ResurrectionAnimatedOut takes it
    // back.
    if (player)
        player->stunImmune = true;
    // The popup is asked to close but activePopup is not emptied here; for the pause popup,
    // pauseScreenAnimatedOut does that.
    if (auto* popup = dynamic_cast<GameplayPopup*>(activePopup.get()))
        popup->animateOut();
    if (controls)
        controls->endScreenShowing();
    int type = perfectHuntAchieved ? GameplayPopupTypeLevelEndedRankUp : GameplayPopupTypeLevelEnded;
    auto state = GameState::sharedState();
    auto data = GameData::sharedData();
    if (state->levelKind == kLongeMode) {
        if (const auto& longe = data->longData()) {
            const int stage = longe->stage;
            // The level just played is recorded before the numbers move on.
            longe->recordedLevel = longe->level;
            longe->recordedStage = longe->stage;
            if (longe->health >= 1) {
                ++longe->level;
                // A stage's last level number is eight times the stage. In stage 2, winning level
                // 15 leads to 16, still in the stage; winning 16 gives 17, which is over the
                // limit, so the level returns to 0 and the stage goes to 3.
                if (longe->level > 8 * stage) {
                    longe->level = 0;
                    // The stage stops rising at 5; after that, completing it starts the same stage
                    // again from level 0.
                    if (longe->stage <= 4)
                        ++longe->stage;
                    type = GameplayPopupTypeLongeStageComplete;
                } else {
                    type = GameplayPopupTypeLongeLevelWon;
                }
            } else {
                longe->level = 0;
                longe->health = 0;
                type = GameplayPopupTypeLongeRunOver;
            }
        }
    }
    // Comes after the long-range block, so in a wave hunt the wave result replaces any type chosen
    // above.
    if (state->zombieWaveHunt) {
        if (controls)
            controls->stopHomelandWaveTimeCount();
        const auto& wave = data->getZombieWaveData();
        if (wave && wave->active) {
            // Number, armour and home durability are all set before the save, so the stored wave
            // is the next one with what is left of this one. A missing player or level is saved as
            // 0.
            ++wave->waveNumber;
            wave->health = player ? player->armorPoints : 0;
            wave->maxHealth = level ? level->homeDurability : 0;
            data->saveZombieWaveData();
            // The rewards have to be drawn before the next call can claim them.
            state->getRandomZombieWaveRewards();
            data->claimRewardFromZombieWaveReward();
            type = GameplayPopupTypeZombieWaveWon;
        } else {
            type = GameplayPopupTypeZombieWaveLost;
        }
    }
    openEndPopup(type);
}

void GameScene::openEndPopup(int type)
{
    // The titles are made once per scene and reused if the end popup is opened again. They are
    // added hidden and handed to the popup; in other languages both pointers stay empty.
    if (TextContainer::useOneLinerTextForLongText() && !endingOneLinerText) {
        // Languages with one-line titles hand the popup titles made here.
        endingOneLinerText = GameplayPopup::oneLinerEndingText(levelInfo && levelInfo->mysteriousLevel == 1);
        rankUpOneLinerText = GameplayPopup::rankUpText();
        for (const auto& text : {endingOneLinerText, rankUpOneLinerText})
            if (text) {
                text->setVisible(false);
                addChild(text.get());
            }
    }
    auto popup = GameplayPopup::createWithGameplayPopupType(type, levelInfo, endingOneLinerText, rankUpOneLinerText);
    if (!popup)
        return;
    linkPopup(*popup);
    endPopup = popup;
    endPopupType = type;
    if (type == GameplayPopupTypeLevelEndedRankUp && popup->rankRewardAmount >= 1) {
        // The answer can arrive after the popup is gone, so the amount is copied and the callback
        // holds the scene through keep.
        const int reward = popup->rankRewardAmount;
        auto keep = qv_adopt(static_cast<GameScene*>(this));
        NetDataMgr::getInstance()->designationFinish(
            popup->rankDesignationId,
            [keep, reward](const ErrorNetMsg& outcome) {
                // Any kind other than 0 is a failure: nothing is credited, and the message sends
                // the player to the title screen to collect the reward by hand.
                if (outcome.kind != 0) {
                    displayTipsMsg("称号奖励领取失败，请到称号界面手动领取");
                    return;
                }
                // The controls get the amount as a delayed one for their display, while the
                // balance in GameData is raised whether or not there are controls.
                if (keep->controls)
                    keep->controls->addDelayedPremiumCurrency(reward);
                GameData::sharedData()->addEarnedPremiumCurrencyFromRankUp(reward);
            },
            false);
    }
    if (controls)
        popup->updatePlutoniumEndPosition(controls->plutoniumPosition());
    addChild(popup.get(), kPopupZOrder);
    // Kept apart from popupListeners, so a pause popup that closes late and clears its own set
    // leaves the end screen's handlers in place.
    auto add = [this](const char* name, std::function<void()> handler) {
        endPopupListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(name, std::move(handler)));
    };
    add("GAMEPLAY_POPUP_LEAVE_TO_MAP", [this] { playerLeftToMapFromPopup(); });
    add("GAMEPLAY_POPUP_LEAVE_TO_NEXT_WAVE", [this] { playerLeftToNextWave(); });
    add("GAMEPLAY_POPUP_LEAVE_TO_KIOSK", [this] { playerLeftToKioskFromPopup(); });
    add("PLAY_POPUP_LEAVE_TO_LONG", [this] { playerLeftToLongeFromPopup(); });
    add("GAMEPLAY_POPUP_Resurrection", [this] { ResurrectionAnimatedOut(); });
    endPopupListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom("PLUTONIUM_EARNED", [this](engine::EventCustom* event) {
        const auto* values = static_cast<const engine::ValueMap*>(event->getUserData());
        if (!values)
            return;
        // An event without the key counts as 0, and amounts of 0 or less are ignored.
        const auto found = values->find("KEY_PLUTONIUM_AMOUNT");
        const int amount = found == values->end() ? 0 : found->second.asInt();
        if (amount > 0 && controls)
            controls->addDelayedPremiumCurrency(amount);
    }));
    // The second half of the pair: PLUTONIUM_EARNED adds an amount as delayed, and this event
    // applies the part it names.
    endPopupListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom("ADD_ONE_PLUTONIUM_TO_PLAYER", [this](engine::EventCustom* event) {
        if (const auto* amount = static_cast<const int*>(event->getUserData()); amount && controls)
            controls->applyDelayedPremiumCurrency(*amount);
    }));
    add("GAMEPLAY_DEBUG_ANIMATION", [this] { debugEndScreenAnimation(); });
    add("GAMEPLAY_POPUP_RETRY_LEVEL", [this] { playerRetriesLevel(); });
    if (dimLayer) {
        // A fade still running would pull the opacity against the new one, so it is stopped first.
        dimLayer->stopAllActions();
        dimLayer->setVisible(true);
        dimLayer->runAction(engine::EaseSineInOut::create(engine::FadeTo::create(0.6f, 76)));
    }
    // Asked before the current tutorial is set to 0 below.
    if (type == GameplayPopupTypeZombieWaveWon && PlayerDataScreens::shared().isCurrentTutorial('t') && controls)
        controls->showEndConversationWithId(101);
    TutorialLayer::setCurrentTutorial(0);
    const int caught = level ? level->caughtZombieCount : 0;
    const int escaped = level ? level->escapedZombieCount : 0;
    hunt_trace::note("end", QVUtils::sprintf("popup %d (%s), caught %d, escaped %d", type, popupName(type), caught, escaped));
}

void GameScene::debugEndScreenAnimation()
{
    // The end popup has to be emptied with its listeners, as showEndingScreen returns at once
    // while endPopup is set. The dimming goes back to 0 so the fade plays from the start.
    endPopupListeners.clear();
    if (endPopup)
        endPopup->removeFromParentAndCleanup(true);
    endPopup.reset();
    endPopupType = -1;
    if (dimLayer) {
        dimLayer->stopAllActions();
        dimLayer->setOpacity(0);
    }
    showEndingScreen();
}

void GameScene::storeCaughtZombies()
{
    // Whatever ends the hunt, its catches reach the storage once.
    if (catchesStored)
        return;
    // The exits and the popups' storeCatches callback all come through here, often more than once
    // per hunt. The flag is set even when there is nothing to store, so the first call settles it.
    catchesStored = true;
    auto state = GameState::sharedState();
    if (!state->caughtStoredZombies.empty())
        GameData::sharedData()->addZombiesToStorageWithZombieInfo(state->caughtStoredZombies);
    hunt_trace::note("stored", QVUtils::sprintf("%zu caught zombies", state->caughtStoredZombies.size()));
}

// --- play events ---

void GameScene::playerUsedEquipment(int equipmentId)
{
    if (!level)
        return;
    // The bait thief asks for a bait thrown at its feet.
    if (equipmentId == kBaitThiefRequest) {
        if (!level->zombies.empty() && level->zombies.front())
            level->actorUsedEquipment(level->zombies.front(), EquipmentIdBrainBait);
        // Returns whether or not a zombie was there, so the request number never reaches the
        // player's gear below.
        return;
    }
    if (player)
        level->actorUsedEquipment(player, static_cast<EquipmentIds>(equipmentId));
}

void GameScene::playerShotLastHarpoon()
{
    // Tutorial levels keep their zombies after the last harpoon. A level without info is treated
    // as an ordinary one.
    if (level && !(levelInfo && levelInfo->levelMode == LevelInfo::kTutorialLevel))
        level->makeAllZombieRunAwayAfterDelay(2.0f);
}

void GameScene::playerSuckBlood()
{
    if (player)
        player->addHitPoint(GameState::sharedState()->bloodSuckHeal);
}

void GameScene::playerChangedWeapon(int equipmentId)
{
    if (controls)
        controls->updatePrimaryWeaponWithWeaponId(static_cast<EquipmentIds>(equipmentId));
}

// --- drops and bullets ---

void GameScene::dropItemsFromZombie(const std::shared_ptr<Zombie>& zombie)
{
    if (!zombie || !zombie->info || !level)
        return;
    // The body's position is in physics units and is converted to pixels; the node's own position
    // serves when there is no body.
    const engine::Vec2 at = zombie->mainBody ? Box2dHelper::toPixels(zombie->mainBody->GetPosition()) : zombie->getPosition();
    auto data = GameData::sharedData();
    const WorldThemes theme = levelInfo ? levelInfo->theme : WorldThemeSwamp;
    const int value = theme == WorldThemeSwamp ? 10 : 20;
    const int cash = data->cashAmountForZombieInfo(*zombie->info);
    // The cash is split into coins of one value and rounded to the nearest coin. Cash of 130 gives
    // 13 coins of 10 in the swamp, but 6.5, rounded to 7 coins of 20, elsewhere. Cash of 8 at
    // value 20 gives 0.4 and so no coin.
    const int coins = static_cast<int>(zombie->info->zombieId) == 881
                          ? 0
                          : static_cast<int>(std::roundf(static_cast<float>(cash) / static_cast<float>(value)));
    for (int i = 0; i < coins; ++i)
        level->dropCoinAtPosition(at, value);
    // An item the zombie already carries, of kind 5 or higher, takes the place of the activity
    // drop. Otherwise the data chooses a part, and a number outside 4 to 999998 drops nothing.
    if (zombie->droppedItemKind >= 5) {
        level->dropMachinePartAtPosition(at, zombie->droppedItemKind, 1);
    } else {
        const int part = data->activitiesPartToDropFromZombie(theme);
        if (part >= 4 && part <= 999998)
            level->dropMachinePartAtPosition(at, part, 1);
    }
    // The long-range drop props, as the long-range map copied them in for this hunt.
    auto state = GameState::sharedState();
    // These come on top of the coins and the part above, not instead of them.
    if (state->zombiesDropCoins)
        level->dropCoinAtPosition(at, 500);
    // The random number is drawn only when the prop is on; half of the zombies then drop the part
    // on average.
    if (state->zombiesDropItems && engine::random01() < 0.5)
        level->dropMachinePartAtPosition(at, 16, 1);
}

void GameScene::removeBullet(const std::shared_ptr<Bullet>& bullet, bool removeAtOnce)
{
    // Several events can end the same bullet; the flag makes later calls do nothing.
    if (!bullet || bullet->removed)
        return;
    // The parameter is a reference, perhaps to a pointer that is emptied during the removal. This
    // copy keeps the bullet alive to the end of the function.
    auto keep = bullet;
    if (Bullet::isHarpoon(bullet->weaponId)) {
        // Leaves out the last piece, whose body goes in the loop further down: with 4 pieces this
        // frees 0, 1 and 2. Writing the bound as i + 1 also keeps an empty rope from wrapping
        // below zero.
        for (std::size_t i = 0; i + 1 < bullet->ropePieces.size(); ++i)
            if (const auto& piece = bullet->ropePieces[i]; piece && piece->body) {
                b2Body* body = piece->body;
                // Cleared before the body is destroyed, so nothing can reach a dead body through
                // the piece.
                piece->body = nullptr;
                destroyBody(body);
            }
        // A copy of the pointer, so the balloon can still be shrunk away while the bullet lets go
        // of it.
        if (const auto balloon = bullet->balloon) {
            balloon->removedFromGame();
            if (balloon->balloonBody) {
                b2Body* body = balloon->balloonBody;
                balloon->balloonBody = nullptr;
                destroyBody(body);
            }
            scaleOutAndRemove(*balloon);
            bullet->balloon.reset();
        }
        // Lets go of the actors and bait the harpoon was tied to before its rope is taken away.
        bullet->stuckActor.reset();
        bullet->harpoonedBait = nullptr;
        bullet->linkedActors.clear();
        bullet->caughtActors.clear();
        // The rope shrinks towards the cage ship when there is one and time for it; otherwise it
        // goes at once.
        if (removeAtOnce || !level || !level->cageShip)
            bullet->removeRope();
        else
            bullet->removeRopeWithScaleToPosition(level->cageShip->getPosition());
    }
    // The last rope segment's body and any other piece still in the world go with the bullet.
    for (const auto& piece : bullet->ropePieces)
        if (piece && piece->body) {
            b2Body* body = piece->body;
            piece->body = nullptr;
            destroyBody(body);
        }
    // Set before the level is told, so a call back into removeBullet for this bullet returns at
    // the first check.
    bullet->removed = true;
    if (bullet->weaponId == EquipmentIdFreezerGun && level)
        level->freezerGunBulletRemoved(bullet);
    if (bullet->body)
        destroyBody(bullet->body);
    // By now the bodies are gone; without removeAtOnce just the picture lingers while it shrinks.
    if (removeAtOnce)
        bullet->removeFromParentAndCleanup(true);
    else
        scaleOutAndRemove(*bullet);
}
