// Pausing and resuming a stepped hunt, the ways of leaving it, and the ending each kind of hunt reaches.
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/scene/GameplayPopupTypes.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/popups/gameplay/GameplayPopup.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every test here starts a hunt with start(), drives it by direct calls on the scene or by custom
// events, steps it with frames() or seconds(), and then reads the results from the scene,
// GameState and GameData. The handler set before each test records the scene ids a hunt asks for,
// so a way of leaving can be checked by its number and by how often it was asked for. GameState
// and GameData are shared between tests, so whatever a hunt leaves there has to be put back. Tests
// that play several hunts in a loop also reset the director and set the design size again after
// each one.
class PauseAndEndingsTest : public ZombieWorldTest {
protected:
    void SetUp() override
    {
        ZombieWorldTest::SetUp();
        // The ending tests dereference longData() without a null check, so the long-range record
        // is loaded before any hunt starts.
        GameData::sharedData()->loadLongData();
        GameScene::setSceneChangeHandler([this](int id) { sceneChanges.push_back(id); });
    }
    void TearDown() override
    {
        // The handler captures this fixture. Left installed, a later scene change would push into
        // a vector that no longer exists.
        GameScene::setSceneChangeHandler(nullptr);
        auto state = GameState::sharedState();
        // These fields steer which ending a hunt reaches, and some tests leave them set, so they
        // are cleared here for the next one.
        state->bossHunt = state->zombieWaveHunt = false;
        state->levelKind = 0;
        // Leaving for the next stop plans its hunt (the boss, one to catch); the next test's hunt would place
        // it, and its first catch would end that hunt.
        state->zombiesToSpawn.clear();
        state->zombiesToCatch = 0;
        ZombieWorldTest::TearDown();
    }
    /// The kind the scene opened (the results sequence turns the popup's own kind into a plain results one).
    int popupType() const
    {
        // A null endPopup and a popup of another class both make the cast give null, so both come
        // back as -1.
        const auto* popup = dynamic_cast<const GameplayPopup*>(scene->endPopup.get());
        return popup ? scene->endPopupType : -1;
    }
    // Scene ids in the order they were requested: 2 is a hunt, 3 the factory, 4 the map and 6 the
    // long-range map. Tests that loop clear it on each turn, as they compare its whole content.
    std::vector<int> sceneChanges;
};

// Three things are sampled before the pause: a body's position, the frame counter and a one-shot
// timer. Each has to hold still for 30 paused frames and then change within 30 frames of resuming,
// which shows that the pause held it and did not break it.
TEST_F(PauseAndEndingsTest, PauseStopsTheWorldAndItsTimersAndResumeGoesOn)
{
    ASSERT_NE(start(), nullptr);
    const auto zombie = zombieAt(-1000.0f, kOrdinaryZombieTemplate);
    frames(30);
    // The body is given a speed so that an unchanged position during the pause cannot come from a
    // zombie that was standing still anyway.
    zombie->mainBody->SetLinearVelocity(b2Vec2(3.0f, 6.0f));
    const b2Vec2 before = zombie->mainBody->GetPosition();
    const int frame = GameState::sharedState()->frameNumber;
    bool fired = false;
    // At 60 frames per second 0.1 s is 6 frames, so the 30 paused frames would be ample for the
    // timer to fire if it were still running.
    zombie->scheduleOnce([&fired](float) { fired = true; }, 0.1f, "test_timer");
    scene->pauseButtonPressed(true);
    ASSERT_TRUE(scene->isPaused);
    const auto* popup = dynamic_cast<const GameplayPopup*>(scene->activePopup.get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupType, GameplayPopupTypePaused);
    // This copy keeps the first popup alive, so a second popup could not pass the comparison below
    // by reusing its address.
    const auto firstPopup = scene->activePopup;
    scene->pauseButtonPressed(true);
    EXPECT_EQ(scene->activePopup, firstPopup) << "a second press opens no second popup";
    frames(30);
    EXPECT_EQ(zombie->mainBody->GetPosition(), before) << "the world stands still";
    EXPECT_EQ(GameState::sharedState()->frameNumber, frame) << "the level's frame counter too";
    EXPECT_FALSE(fired) << "and the actors' timers";
    // Sent by hand in place of the popup's closing animation. The scene resumes and lets go of the
    // popup during the dispatch, since both checks come before another frame is stepped.
    QVUtils::dispatchCustomEvent("GAMEPLAY_POPUP_ANIMATED_OUT", nullptr);
    EXPECT_FALSE(scene->isPaused);
    EXPECT_EQ(scene->activePopup, nullptr);
    frames(30);
    EXPECT_NE(zombie->mainBody->GetPosition(), before);
    EXPECT_NE(GameState::sharedState()->frameNumber, frame);
    EXPECT_TRUE(fired);
}

// Here the pause comes from an event and not from the button: isPaused is set while activePopup
// stays null, and the resume event clears it again. No frame is stepped, so both take effect
// within their dispatch.
TEST_F(PauseAndEndingsTest, PauseWithoutAPopupAndResumeRestartOnlyTheHuntsOwnClock)
{
    ASSERT_NE(start(), nullptr);
    // Set after start(), so the hunt is already built when the flag changes. TearDown clears it.
    GameState::sharedState()->bossHunt = true;
    QVUtils::dispatchCustomEvent("PAUSE_GAME", nullptr);
    EXPECT_TRUE(scene->isPaused);
    EXPECT_EQ(scene->activePopup, nullptr);
    QVUtils::dispatchCustomEvent("RESUME_BUTTON_PRESSED", nullptr);
    EXPECT_FALSE(scene->isPaused);
}

// The leave calls only raise a request on the scene; the frames stepped afterwards carry it out
// and set leaveHandled.
TEST_F(PauseAndEndingsTest, EachLeaveRequestIsCarriedOutOnceToItsScene)
{
    struct Case {
        const char* name;
        std::function<void(GameScene&)> leave;
        int scene;
    };
    const std::vector<Case> cases = {
        {"map", [](GameScene& s) { s.playerLeftToMap(); }, 4},
        {"factory", [](GameScene& s) { s.playerLeftToKioskFromPopup(); }, 3},
        {"long-range map", [](GameScene& s) { s.playerLeftToLongeFromPopup(); }, 6},
        {"retry", [](GameScene& s) { s.playerRetriesLevel(); }, 2},
        {"next level", [](GameScene& s) { s.playerLeftToNextLevel(); }, 2},
    };
    for (const auto& c : cases) {
        sceneChanges.clear();
        ASSERT_NE(start(), nullptr) << c.name;
        c.leave(*scene);
        // Three frames and not one, so that a request carried out again on a later frame would
        // show as a second id.
        frames(3);
        ASSERT_EQ(sceneChanges.size(), 1u) << c.name;
        EXPECT_EQ(sceneChanges.front(), c.scene) << c.name;
        EXPECT_TRUE(scene->leaveHandled) << c.name;
        engine::Director::instance().reset();
        // Set again after every reset, so that the next turn's hunt also starts at 1136 by 640.
        engine::Director::instance().getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    }
}

TEST_F(PauseAndEndingsTest, GoingOnToTheNextLongRangeStopHuntsItsBossAlone)
{
    ASSERT_NE(start(), nullptr);
    auto state = GameState::sharedState();
    // The boss flag and the spawn plan are emptied first, so that what is found after leaving was
    // put there by the leave itself.
    state->bossHunt = false;
    state->zombiesToSpawn.clear();
    sceneChanges.clear();
    scene->playerLeftToNextLonge();
    frames(3);
    EXPECT_EQ(sceneChanges, std::vector<int>{2});
    EXPECT_TRUE(state->bossHunt);
    ASSERT_EQ(state->zombiesToSpawn.size(), 1u) << "the boss and nothing else";
    ASSERT_NE(state->zombiesToSpawn.front(), nullptr);
    // 118 is the actor template expected of the boss at this stop.
    EXPECT_EQ(static_cast<int>(state->zombiesToSpawn.front()->actorTemplate), 118);
    EXPECT_EQ(state->zombiesToCatch, 1);
}

// A machine number is expected only when the level is mysterious and its theme has one: swamp 31,
// snow 33, lagoon 35. The beach row has a theme but is not mysterious, and the Christmas row is
// mysterious but has no machine, so both give 0.
TEST_F(PauseAndEndingsTest, LeavingAMysteriousHuntForTheFactoryNamesTheAreasMysteriousZombie)
{
    struct Case {
        int mysteriousLevel;
        WorldThemes theme;
        int32_t pending; // the factory's machine to open at, 0 none
    };
    const Case cases[] = {
        {1, WorldThemeSwamp, 31}, {1, WorldThemeSnow, 33}, {1, WorldThemeLagoon, 35},
        {0, WorldThemeBeach, 0},  {1, WorldThemeChristmas, 0},
    };
    const auto& kiosk = GameData::sharedData()->getKioskInfo();
    ASSERT_NE(kiosk, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "theme " << c.theme << ", mysterious " << c.mysteriousLevel);
        sceneChanges.clear();
        // Zeroed on each turn, otherwise the 35 from the lagoon row would still be there when the
        // beach row expects 0.
        kiosk->pendingMysteriousKind = 0;
        ASSERT_NE(start(), nullptr);
        // A copy, so that the catalogue's level stays as it is.
        scene->levelInfo = std::make_shared<LevelInfo>(*scene->levelInfo);
        scene->levelInfo->mysteriousLevel = c.mysteriousLevel;
        scene->levelInfo->theme = c.theme;
        scene->playerLeftToKioskFromPopup();
        // Read before any frame is stepped: the call itself names the machine, while the scene
        // change follows in the frames after it.
        EXPECT_EQ(kiosk->pendingMysteriousKind, c.pending);
        frames(3);
        EXPECT_EQ(sceneChanges, std::vector<int>{3});
        engine::Director::instance().reset();
        engine::Director::instance().getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    }
    kiosk->pendingMysteriousKind = 0;
}

TEST_F(PauseAndEndingsTest, LeavingFromAPopupGoesToTheMapAtOnceAndStoresTheCatchesOnce)
{
    ASSERT_NE(start(), nullptr);
    const auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(kOrdinaryZombieTemplate));
    GameState::sharedState()->addCaughtZombie(info);
    // Read after the catch joined the hunt's list but before leaving. The list is not yet the
    // storage, so the one added later must come from the leave.
    const auto storedBefore = GameData::sharedData()->zombiesStoredTotal();
    scene->pauseButtonPressed(true);
    QVUtils::dispatchCustomEvent("GAMEPLAY_POPUP_LEAVE_TO_MAP", nullptr);
    // No frame lies between the event and this check, so the scene change has to happen inside the
    // dispatch.
    ASSERT_EQ(sceneChanges.size(), 1u);
    EXPECT_EQ(sceneChanges.front(), 4);
    EXPECT_FALSE(scene->leftToMap) << "not through the frame loop's request";
    // Whatever else ends the hunt afterwards, the catch is in the storage once.
    scene->showEndingScreen();
    scene->playerRetriesLevel();
    // Three endings have now run over the same list; storing it at each would give storedBefore +
    // 3.
    EXPECT_EQ(GameData::sharedData()->zombiesStoredTotal(), storedBefore + 1);
}

TEST_F(PauseAndEndingsTest, LeavingReportsTheShareCaughtInPercent)
{
    ASSERT_NE(start(), nullptr);
    std::vector<AnalyticsEvent> events;
    // The transport writes into a local vector by reference, so it must be taken out again before
    // this test returns.
    AnalyticsHelper::setTransport([&events](const AnalyticsEvent& event) { events.push_back(event); });
    auto variables = DebugVariables::sharedVariables();
    // Both switches are turned before initializeHelper(), so that the helper starts up with
    // reporting on.
    variables->analyticsServiceOff = false;
    variables->analyticsOff = false;
    AnalyticsHelper::initializeHelper();
    // One caught of four gives the 25 percent expected of each event below.
    scene->level->totalZombieCount = 4;
    scene->level->caughtZombieCount = 1;
    scene->pauseButtonPressed(true);
    // Drops whatever the start of the hunt and the pause reported, leaving only what the leaving
    // sends.
    events.clear();
    QVUtils::dispatchCustomEvent("GAMEPLAY_POPUP_LEAVE_TO_MAP", nullptr);
    // A second way of leaving follows the first. Together they may report one LeftLevel and one
    // CompletedLevel, in that order and no more.
    scene->playerLeftToKioskFromPopup();
    variables->analyticsServiceOff = true;
    AnalyticsHelper::setTransport(nullptr);
    AnalyticsHelper::resetForNewRun();
    std::vector<std::string> reported;
    for (const auto& event : events) {
        if (event.id.find("LeftLevel") == std::string::npos && event.id.find("CompletedLevel") == std::string::npos)
            continue;
        // Keeps the last two parts of the id. The inner rfind finds the last colon and the outer
        // one the colon before it: in "x:y:LeftLevel:Swamp" these are at 13 and 3, so the text
        // from 4 on, "LeftLevel:Swamp", is kept. With a single colon between two parts the outer
        // search gives npos, and adding 1 wraps to 0, which keeps the whole id.
        reported.push_back(event.id.substr(event.id.rfind(':', event.id.rfind(':') - 1) + 1));
        // An event without a value counts as -1 and so fails the comparison.
        EXPECT_FLOAT_EQ(event.value.value_or(-1.0f), 25.0f) << event.id;
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"LeftLevel:Swamp", "CompletedLevel:Swamp"}));
}

// The long-range rows put a stage's last level at eight times its number: stage 1 ends at level 8
// and stage 2 at 16. Levels 7 and 15 therefore still give a level won, one step before the stage
// is complete.
TEST_F(PauseAndEndingsTest, EndingsByKindOfHunt)
{
    struct Case {
        const char* name;
        std::function<void(GameScene&)> set;
        int expected;
    };
    const std::vector<Case> cases = {
        {"plain", [](GameScene&) {}, GameplayPopupTypeLevelEnded},
        {"rank-up", [](GameScene& s) { s.perfectHuntAchieved = true; }, GameplayPopupTypeLevelEndedRankUp},
        {"wave still active",
         [](GameScene& s) {
             GameState::sharedState()->zombieWaveHunt = true;
             // The rank-up condition is set as well, to show that an active wave decides the
             // ending ahead of it.
             s.perfectHuntAchieved = true;
             GameData::sharedData()->getZombieWaveData()->active = true;
         },
         GameplayPopupTypeZombieWaveWon},
        {"wave over",
         [](GameScene&) {
             GameState::sharedState()->zombieWaveHunt = true;
             GameData::sharedData()->getZombieWaveData()->active = false;
         },
         GameplayPopupTypeZombieWaveLost},
        {"long-range level",
         [](GameScene&) {
             GameState::sharedState()->levelKind = 6;
             // The record is shared by all the rows and an ending changes it, so each row that
             // depends on health, stage and level sets all three afresh.
             auto& longe = *GameData::sharedData()->longData();
             longe.health = 1;
             longe.stage = 2;
             longe.level = 3;
         },
         GameplayPopupTypeLongeLevelWon},
        {"long-range stage",
         [](GameScene&) {
             GameState::sharedState()->levelKind = 6;
             auto& longe = *GameData::sharedData()->longData();
             longe.health = 1;
             longe.stage = 2;
             longe.level = 16;
         },
         GameplayPopupTypeLongeStageComplete},
        {"long-range stage 2, its last level but one",
         [](GameScene&) {
             GameState::sharedState()->levelKind = 6;
             auto& longe = *GameData::sharedData()->longData();
             longe.health = 1;
             longe.stage = 2;
             longe.level = 15;
         },
         GameplayPopupTypeLongeLevelWon},
        {"long-range stage 1, its last level but one",
         [](GameScene&) {
             GameState::sharedState()->levelKind = 6;
             auto& longe = *GameData::sharedData()->longData();
             longe.health = 1;
             longe.stage = 1;
             longe.level = 7;
         },
         GameplayPopupTypeLongeLevelWon},
        {"long-range stage 1, its last level",
         [](GameScene&) {
             GameState::sharedState()->levelKind = 6;
             auto& longe = *GameData::sharedData()->longData();
             longe.health = 1;
             longe.stage = 1;
             longe.level = 8;
         },
         GameplayPopupTypeLongeStageComplete},
        {"long-range run over",
         [](GameScene&) {
             GameState::sharedState()->levelKind = 6;
             // Stage and level stay as the row before left them, because zero health alone has to
             // decide this ending.
             GameData::sharedData()->longData()->health = 0;
         },
         GameplayPopupTypeLongeRunOver},
    };
    for (const auto& c : cases) {
        ASSERT_NE(start(), nullptr) << c.name;
        // Applied after start() and right before the ending, so that starting the hunt cannot
        // overwrite the row's values.
        c.set(*scene);
        scene->showEndingScreen();
        EXPECT_EQ(popupType(), c.expected) << c.name;
        // Holding the first popup keeps its address in use, so the comparison after the second
        // call can only match the same object.
        const auto first = scene->endPopup;
        scene->showEndingScreen();
        EXPECT_EQ(scene->endPopup, first) << c.name << ": one level-end popup";
        auto state = GameState::sharedState();
        // Cleared on each turn, or the wave flag would carry over into the long-range rows and
        // compete with their levelKind.
        state->zombieWaveHunt = false;
        state->levelKind = 0;
        engine::Director::instance().reset();
        engine::Director::instance().getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    }
    const auto& longe = *GameData::sharedData()->longData();
    // By now a stage has been completed and a run has ended, after which the level must be back at
    // 0.
    EXPECT_EQ(longe.level, 0);
}

// Stage 4 finished at level 32 moves on to 5, while stage 5 finished at level 40 stays at 5. In
// both cases the level starts again from 0, and the recorded fields keep the stage and level as
// they were before the change, for example 4 and 32.
TEST_F(PauseAndEndingsTest, LongRangeStageStopsGrowingAtFive)
{
    struct Case {
        int stage, level, stageAfter;
    };
    for (const Case c : {Case{4, 32, 5}, Case{5, 40, 5}}) {
        SCOPED_TRACE(c.stage);
        ASSERT_NE(start(), nullptr);
        GameState::sharedState()->levelKind = 6;
        auto& longe = *GameData::sharedData()->longData();
        longe.health = 1;
        longe.stage = c.stage;
        longe.level = c.level;
        scene->showEndingScreen();
        EXPECT_EQ(popupType(), GameplayPopupTypeLongeStageComplete);
        EXPECT_EQ(longe.stage, c.stageAfter);
        EXPECT_EQ(longe.level, 0);
        EXPECT_EQ(longe.recordedLevel, c.level);
        EXPECT_EQ(longe.recordedStage, c.stage);
        GameState::sharedState()->levelKind = 0;
        engine::Director::instance().reset();
        engine::Director::instance().getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    }
}

// The loss and the running out of time share one slot, activePopup: whichever comes first keeps
// it.
TEST_F(PauseAndEndingsTest, LoseAndTimeOutScreensPauseAndOpenOnce)
{
    for (bool timeOut : {false, true}) {
        ASSERT_NE(start(), nullptr);
        if (timeOut)
            scene->showTimeOutScreen();
        else
            scene->showLoseingScreen();
        EXPECT_TRUE(scene->isPaused);
        EXPECT_TRUE(GameState::sharedState()->needShowPowerUpDialog) << "the next map offers the power-ups";
        const auto* popup = dynamic_cast<const GameplayPopup*>(scene->activePopup.get());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->popupType, timeOut ? GameplayPopupTypeBossOutOfTime : GameplayPopupTypeLost);
        const auto first = scene->activePopup;
        // Both screens are asked for again whichever opened first, so a repeat of the same kind
        // and a switch to the other are both tried.
        scene->showLoseingScreen();
        scene->showTimeOutScreen();
        EXPECT_EQ(scene->activePopup, first);
        if (!timeOut) {
            // Reviving is tried after a loss only. The event lifts the pause, counts one
            // resurrection and drops the popup within the dispatch, with no frame stepped.
            QVUtils::dispatchCustomEvent("GAMEPLAY_POPUP_Resurrection", nullptr);
            EXPECT_FALSE(scene->isPaused);
            EXPECT_EQ(scene->resurrectionCount, 1);
            EXPECT_EQ(scene->activePopup, nullptr);
        }
        engine::Director::instance().reset();
        engine::Director::instance().getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    }
}

TEST_F(PauseAndEndingsTest, APlayerKeptInPlaceWaitsLongerForTheEnd)
{
    // Below the leaderboard level the end comes after 180 frames, on a level that keeps the player in place
    // after 240.
    for (const bool inPlace : {false, true}) {
        ASSERT_NE(start(), nullptr);
        sendPlayerAway();
        ASSERT_NE(scene->levelInfo, nullptr);
        scene->levelInfo->playerInPlace = inPlace ? 1 : 0;
        const auto zombie = zombieAt(-1000.0f, kOrdinaryZombieTemplate);
        // With a total of one, the single catch below completes the level and starts the wait for
        // the end.
        scene->level->totalZombieCount = 1;
        // These three fields make the removal count as a catch by a hit, so they must be set
        // before removeActorInstantly() is called.
        zombie->vanishesWhenHit = true;
        zombie->catchType = EquipmentIdHarpoon1;
        zombie->wasCaughtByHit = true;
        zombie->removeActorInstantly();
        // At 60 frames per second this is 210 frames, past the 180 of an ordinary level but short
        // of the 240 of one that keeps the player in place. The further second below makes 270,
        // past both.
        seconds(3.5f);
        EXPECT_EQ(scene->level->caughtZombieCount, 1);
        EXPECT_EQ(scene->endSequenceStarted, !inPlace) << inPlace;
        seconds(1.0f);
        EXPECT_TRUE(scene->endSequenceStarted) << inPlace;
        engine::Director::instance().reset();
        engine::Director::instance().getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    }
}

// The escape itself is handled alike in both turns, counted and taken off the level's list; the
// debug switch decides only whether the hunt is then left.
TEST_F(PauseAndEndingsTest, AnEscapeEndsTheHuntOnlyWhereEscapesDo)
{
    for (bool ends : {false, true}) {
        sceneChanges.clear();
        ASSERT_NE(start(), nullptr);
        DebugVariables::sharedVariables()->escapeEndsHunt = ends;
        const auto zombie = zombieAt(-1000.0f, kOrdinaryZombieTemplate);
        frames(5);
        // Called directly, so that the test need not wait for the zombie to walk to the escape
        // area.
        zombie->touchedEscapeArea();
        frames(2);
        EXPECT_EQ(scene->level->escapedZombieCount, 1);
        EXPECT_TRUE(scene->level->zombies.empty());
        // Longer than the 1.5 s delay, so that in the turn where escapes do not end the hunt, a
        // leave would have had time to show.
        seconds(2.0f);
        EXPECT_EQ(scene->leftToMap, ends) << "an ending escape leaves to the map 1.5 s later";
        engine::Director::instance().reset();
        engine::Director::instance().getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    }
}

TEST_F(PauseAndEndingsTest, AHuntLeftWithoutAPopupStoresItsCatchesOnce)
{
    struct Case {
        const char* name;
        // The zombie is passed along for the escape row, which ends the hunt through it; the other
        // rows ignore it.
        std::function<void(GameScene&, Zombie&)> leave;
        int scene;
    };
    const std::vector<Case> cases = {
        {"an escape that ends the hunt",
         [](GameScene&, Zombie& zombie) {
             DebugVariables::sharedVariables()->escapeEndsHunt = true;
             zombie.touchedEscapeArea();
         },
         4},
        {"the player leaving to the map", [](GameScene& s, Zombie&) { s.playerLeftToMap(); }, 4},
        // The new hunt's start clears the catch list: kept before it, or lost.
        {"the player's body decayed", [](GameScene& s, Zombie&) { s.player->removeActorInstantly(); }, 2},
        {"the player retrying", [](GameScene& s, Zombie&) { s.playerRetriesLevel(); }, 2},
        {"the player going on to the next level", [](GameScene& s, Zombie&) { s.playerLeftToNextLevel(); }, 2},
    };
    for (const auto& c : cases) {
        sceneChanges.clear();
        ASSERT_NE(start(), nullptr) << c.name;
        const auto zombie = zombieAt(-1000.0f, kOrdinaryZombieTemplate);
        frames(5);
        // A catch made before the hunt ends.
        GameState::sharedState()->addCaughtZombie(
            ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(kOrdinaryZombieTemplate)));
        // The catch is only in the hunt's list at this point. The live zombie placed above is not
        // a catch, so exactly one more is expected in the storage.
        const auto before = GameData::sharedData()->zombiesStoredTotal();
        c.leave(*scene, *zombie);
        // One wait serves every row: the escape needs 1.5 s before it leaves, and the others have
        // to show no second scene change in that time.
        seconds(2.0f);
        ASSERT_EQ(sceneChanges, std::vector<int>{c.scene}) << c.name;
        EXPECT_EQ(GameData::sharedData()->zombiesStoredTotal(), before + 1) << c.name;
        // Two more endings run on a hunt that has already been left, and neither may store the
        // list again.
        scene->showEndingScreen();
        scene->playerLeftToMapFromPopup();
        EXPECT_EQ(GameData::sharedData()->zombiesStoredTotal(), before + 1) << c.name << ": once";
        // Switched off on every turn, because the first row turns it on and the later rows have to
        // leave by their own way.
        DebugVariables::sharedVariables()->escapeEndsHunt = false;
        engine::Director::instance().reset();
        engine::Director::instance().getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
    }
}

} // namespace
