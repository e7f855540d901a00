// The world map scene: what a visit builds, paging by drag at both frame rates, taps on drones, landing, a
// drone's smoke puff, the area unlock sequence, restarting, and leaving with the centred area remembered.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/data/tables/DroidInfo.h"
#include "module/data/tables/MachineInfo.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/rewards/PopupVideos.h"
#include "module/scenes/map/PopupDroid.h"
#include "module/scenes/map/WorldMapMarkers.h"
#include "module/ui/ButtonData.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/FPSManager.h"
#include "module/util/TextManager.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Hands back null when the player owns no normal drone, since front() on an empty vector is
// undefined. Callers therefore assert the result before they use it.
std::shared_ptr<GameDataForDroids> firstDrone(const std::shared_ptr<GameData>& data)
{
    const auto drones = data->getDroidData(DroidTypeNormal);
    return drones.empty() ? nullptr : drones.front();
}

} // namespace

TEST_F(WorldMapTest, FirstVisitStartsOnTheSwampWithEveryBadgeAndTheIntro)
{
    setLevel(1);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    EXPECT_EQ(running(), "WorldMap");
    EXPECT_TRUE(built->worldMapIntro);
    EXPECT_TRUE(built->mapIntroRunning);
    EXPECT_EQ(built->currentAreaIndex, 0);
    EXPECT_EQ(built->furthestUnlockedArea, 0);
    // lastAreaIndex is the furthest area the map may rest on, one beyond the newest reached, so 0
    // gives 1 here. For a veteran both are 4, because the five areas are numbered 0 to 4 and there
    // is nothing beyond the last.
    EXPECT_EQ(built->lastAreaIndex, 1);
    // A badge object exists just for an area whose level has not been reached. The pointers
    // themselves are the test for "locked", and they are null once the area is open.
    EXPECT_TRUE(built->beachLock && built->snowLock && built->cityLock && built->lagoonLock);
    ASSERT_TRUE(built->beachLock->text);
    EXPECT_EQ(built->beachLock->text->text(),
              TextManager::sharedManager()->localizedStringWithNumber("TEXT_WORLD_MAP_THEME_LOCKED_TILL_LEVEL", GameData::levelWhenBeachUnlocks()));
    EXPECT_FLOAT_EQ(built->areasNode->getPositionX(), built->mapStartX);
    ASSERT_EQ(built->droids.size(), 1u) << "the intro keeps the first drone only";

    // The intro conversation opens; once it is over the map still cannot be dragged.
    step(60);
    ASSERT_TRUE(built->tutorialLayer->conversationRunning);
    // Touches are switched on by hand, so that the closed touch gate cannot be what stops the drag
    // below. What is left to refuse it is the first-visit intro itself.
    built->mapTouchEnabled = true;
    input().touchBegan(1, {300, 300});
    step();
    EXPECT_FALSE(built->mapMovingTouch) << "no drag during the first visit";
    input().touchEnded(1, {300, 300});
    step();
}

// The test sets no lastWorldTheme, so it depends on starting without a remembered area. That
// member is static and outlives a single map; a value left in it would be centred instead of area
// 4.
TEST_F(WorldMapTest, AVeteranGetsNoBadgesAndEveryArea)
{
    settledPlayer(80);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    EXPECT_FALSE(built->beachLock || built->snowLock || built->cityLock || built->lagoonLock);
    EXPECT_EQ(built->lastAreaIndex, 4);
    EXPECT_EQ(built->furthestUnlockedArea, 4);
    EXPECT_EQ(built->currentAreaIndex, 4) << "with no remembered area the newest one is centred";
    EXPECT_TRUE(data->isTutorialCompleted('f'));
}

TEST_F(WorldMapTest, TheRememberedAreaIsCentred)
{
    settledPlayer(80);
    WorldMap::lastWorldTheme = 3;
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->currentAreaIndex, 3);
    // The strip moves left to show higher areas, one area width for each index. Area 3 therefore
    // stands three widths left of mapStartX, and area 0 exactly on it.
    EXPECT_FLOAT_EQ(built->areasNode->getPositionX(), built->mapStartX - 3 * built->areaWidth);
}

// The parameter is the frame rate in frames per second. Paging has to end on the same area and
// position at both rates.
class WorldMapDragTest : public WorldMapTest, public ::testing::WithParamInterface<int> {};

TEST_P(WorldMapDragTest, ADragSnapsToTheNearestArea)
{
    // The rate is set before the map is built, so that the construction and the frames that follow
    // run at the same interval.
    director().setAnimationInterval(1.0 / GetParam());
    settledPlayer(80);
    WorldMap::lastWorldTheme = 0;
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    const float A = built->areaWidth;
    // A searching drone may fly under the finger; this touch is meant for the empty map.
    built->droneTouchEnabled = false;
    // A slow drag of 0.8 areas to the left, in steps, then a release at rest. The release reads the page from
    // the strip's x without the centring offset, so 0.8 areas land on page 1.
    float x = 900;
    input().touchBegan(1, {x, 200});
    step();
    // The first touch on the empty map becomes the one that moves the strip. The release below has
    // to clear both this pointer and the list, or the next drag would start with a stale touch.
    ASSERT_EQ(built->mapMovingTouch, built->touchPoints.front());
    for (int i = 0; i < 40; ++i) {
        // Steps are a share of the area width, so the distance does not depend on the layout: 40
        // steps of 0.02 A make 0.8 A, whatever A is.
        x -= 0.02f * A;
        input().touchMoved(1, {x, 200});
        step();
    }
    // Five more frames at an unchanged x leave the finger without recent movement when it lifts.
    // The result then rests on where the strip is and not on how fast it was moving.
    for (int i = 0; i < 5; ++i) {
        input().touchMoved(1, {x, 200});
        step();
    }
    const float dragged = built->areasNode->getPositionX() - built->mapStartX;
    // The finger travelled 0.8 A, but the dead zone takes its part before the strip follows. The
    // check therefore asks for just over half an area and not for the full distance.
    EXPECT_LT(dragged, -0.5f * A) << "the strip followed the finger past the dead zone";
    input().touchEnded(1, {x, 200});
    // As many frames as the rate has in a second, so the snap gets one second of running at 60 and
    // at 30 alike.
    step(GetParam());
    EXPECT_EQ(built->currentAreaIndex, 1);
    EXPECT_NEAR(built->areasNode->getPositionX(), built->mapStartX - A, 0.5f);
    EXPECT_FALSE(built->mapMovingTouch);
    EXPECT_TRUE(built->touchPoints.empty());
    // The icons and bars follow: the centred area's bar sits at its base.
    EXPECT_NEAR(built->searchProgressBars[1]->getPositionY(), built->searchBarsPosition.y, 0.5f);
    // The bar of the area that was left has to sink well below the base line. Checking both bars
    // catches a strip that moves while its bars stay behind.
    EXPECT_LT(built->searchProgressBars[0]->getPositionY(), built->searchBarsPosition.y - 300);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, WorldMapDragTest, ::testing::Values(60, 30));

// The frame-rate tracker is made once a process, by whichever test reads it first: every test finds it at
// 60 fps and following the frames, also when an earlier one ran at 30 and the director was reset since.
TEST_F(WorldMapTest, EveryTestStartsTheFrameRateTrackerAtSixtyAndRunsIt)
{
    // The reference is kept across both rounds on purpose. It is the same tracker object that has
    // to come back to 60 fps after the director is reset.
    FPSManager& tracker = *FPSManager::sharedManager();
    // The second round is the real check. The first leaves the tracker at a ratio of 2, so the
    // second reads 1 at its start only if the restart at the end of the round worked.
    for (int round = 0; round < 2; ++round) {
        EXPECT_NEAR(tracker.FPSRatio(), 1.0f, 1e-3) << "round " << round;
        director().setAnimationInterval(1.0 / 30);
        step(120);
        // The ratio is 60 divided by the running rate, so 30 fps gives 2. The 120 frames before
        // this give the tracker time to follow the change, and the tolerance is a little wider
        // than at rest.
        EXPECT_NEAR(tracker.FPSRatio(), 2.0f, 2e-3) << "round " << round;
        // What the next test's start does.
        director().reset();
        restartFrameRateTracker();
    }
}

TEST_F(WorldMapTest, ADragWithinTheDeadZoneMovesNothing)
{
    settledPlayer(80);
    WorldMap::lastWorldTheme = 2;
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    const float before = built->areasNode->getPositionX();
    input().touchBegan(1, {900, 200});
    step();
    for (int i = 1; i <= 5; ++i) {
        // Five moves of 4 points take the finger from 900 to 880, 20 points in all, which is still
        // inside the dead zone. The release comes at the same 880 and so adds no movement of its
        // own.
        input().touchMoved(1, {900.0f - 4.0f * static_cast<float>(i), 200});
        step();
    }
    EXPECT_FLOAT_EQ(built->areasNode->getPositionX(), before);
    input().touchEnded(1, {880, 200});
    // The frames after the release give a wrongly started snap time to show, before the index is
    // compared with the remembered area 2.
    step(40);
    EXPECT_EQ(built->currentAreaIndex, 2);
}

TEST_F(WorldMapTest, TheBadgeOfTheAreaBeyondShowsCentredWhenDraggedThere)
{
    settledPlayer(GameData::levelWhenBeachUnlocks());
    // With 'N' and 'O' completed the beach unlock sequence does not run. Otherwise it would scroll
    // the map by itself and keep touches off while this test moves the strip.
    data->updateTutorialAsCompleted('N');
    data->updateTutorialAsCompleted('O');
    WorldMap::lastWorldTheme = 1;
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    ASSERT_TRUE(built->snowLock);
    EXPECT_FALSE(built->beachLock);
    // The newest area reached is 1, so this asks for the locked snow area at index 2. That is the
    // one step beyond which the map allows.
    built->tweenMapTopOffset(2, false);
    step(60);
    const engine::Vec2 badge = built->snowLock->convertToWorldSpace({0, 0});
    // The design width is 1366, so the middle of the screen lies at x = 683. The badge's own
    // origin is converted to world space, which takes the strip's offset and scale into account.
    EXPECT_NEAR(badge.x, 1366.0f / 2, 1.0f) << "the snow badge stands in the middle of the screen";
    EXPECT_EQ(built->currentAreaIndex, 2) << "the map may rest one area beyond the newest reached";
    built->tweenMapTopOffset(3, false);
    EXPECT_EQ(built->currentAreaIndex, 2) << "but not further";
}

TEST_F(WorldMapTest, ATapOnADroneWithZombiesOpensTheLaunchPopup)
{
    settledPlayer(30);
    const auto drone = firstDrone(data);
    ASSERT_TRUE(drone);
    // Set on the record before the map is built, so the visit starts with a drone that already has
    // zombies. This flag decides which view the tap opens: the loadout here, the area choice while
    // it is still searching.
    drone->hasFoundZombies = true;
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    step(5);
    engine::Vec2 at;
    // The position is looked up just before the tap, because a drone has no fixed place on the
    // map. The call returns false when there is no such control, and the assertion stops the test
    // before a meaningless point is tapped.
    ASSERT_TRUE(WorldMap::controlWorldPosition("drone", at));
    tapAt(at);
    auto popup = std::dynamic_pointer_cast<PopupDroid>(built->droidPopup);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->droidId, drone->droidId);
    EXPECT_EQ(popup->currentView, PopupDroid::ViewLoadout);
    // The same popup class has a size for each view: 880 wide for the loadout, 700 for the area
    // choice. The width shows that the popup was laid out for the view it reports.
    EXPECT_FLOAT_EQ(popup->popupSize.width, 880);
    EXPECT_TRUE(built->isPopupOpen);
    EXPECT_FALSE(built->mapTouchEnabled) << "the map takes no touches under a popup";
}

TEST_F(WorldMapTest, ATapOnASearchingDroneOpensTheAreaView)
{
    settledPlayer(40);
    // The swamp is centred so that a drone searching there is on screen. The expectations on the
    // area buttons further down also rely on the tapped drone belonging to area 0.
    WorldMap::lastWorldTheme = 0;
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    ASSERT_FALSE(built->droids.empty());
    step(30);
    engine::Vec2 at;
    ASSERT_TRUE(WorldMap::controlWorldPosition("drone", at));
    tapAt(at);
    auto popup = std::dynamic_pointer_cast<PopupDroid>(built->droidPopup);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->currentView, PopupDroid::ViewAreas);
    EXPECT_FLOAT_EQ(popup->popupSize.width, 700);
    // Snow is reached at 40, the city not: swamp, beach and a locked snow item, 960 wide.
    EXPECT_FLOAT_EQ(popup->areaContentWidth, 960);
    // Button ids are ButtonFirstArea plus the area index, so + 0 is the swamp and + 1 the beach. A
    // drone cannot be sent to the area it is already in.
    EXPECT_FALSE(popup->buttonWithId(PopupDroid::ButtonFirstArea + 0)) << "the drone's own area has no button";
    EXPECT_TRUE(popup->buttonWithId(PopupDroid::ButtonFirstArea + 1));
}

TEST_F(WorldMapTest, ADroneThatFoundZombiesLandsAndShowsThem)
{
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    const auto droid = firstDroneAfter(*built, 30);
    ASSERT_TRUE(droid);
    ASSERT_FALSE(droid->isLanded);
    EXPECT_TRUE(droid->canBeClicked());
    // The search clock of its area runs out.
    const auto& general = data->getGeneralInfo();
    // The clocks of normal drones are indexed by area, so the drone's own record tells which one
    // to run out. Another slot would leave this drone searching.
    const int32_t area = droid->getDroidData()->theme;
    // The accumulated seconds are pushed past the search interval instead of moving the clock. The
    // next refresh then books the find as if the time had passed.
    general->droidTimers[static_cast<std::size_t>(area)].searchAdvance = 10000;
    step(10);
    EXPECT_TRUE(droid->getDroidData()->hasFoundZombies);
    EXPECT_TRUE(droid->isLanded);
    // isLanded turns true as soon as the landing starts, while landingFinished follows with its
    // end. Taps are refused between the two, so code that asks whether a drone can be used has to
    // go by canBeClicked() and not by isLanded.
    EXPECT_FALSE(droid->canBeClicked()) << "not while it lands";
    step(40);
    EXPECT_TRUE(droid->landingFinished);
    EXPECT_TRUE(droid->canBeClicked());
    ASSERT_TRUE(droid->foundMarker);
    EXPECT_TRUE(droid->foundMarker->isVisible());
    EXPECT_TRUE(droid->glowNode->isVisible());
    // The search bar has nothing left to count once zombies are found, so it gives way to the
    // marker and the glow.
    EXPECT_FALSE(droid->progressBar->isVisible());
    // It stays where it landed on the next visit.
    const float ratioX = droid->getDroidData()->spotX;
    // The landing spot is kept on the record as two ratios. A sum above zero shows that at least
    // one of them was written, which is what the next visit needs to place the drone again.
    EXPECT_GT(ratioX + droid->getDroidData()->spotY, 0.0f);
}

TEST_F(WorldMapTest, ASmokePuffDrawsItsFlightTimeBeforeItsEndPoint)
{
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    const auto droid = firstDroneAfter(*built, 30);
    ASSERT_TRUE(droid && droid->isFlying && droid->getParent());
    engine::Node* layer = droid->getParent();
    // The children are noted before the puff is let out. The new one is then found as the child
    // that is missing from this list, with no need for a name or tag.
    std::vector<engine::Node*> before(layer->getChildren().begin(), layer->getChildren().end());
    // Standing still since its last frame: no flame lean, so the end point is start x + 10 (2r - 1).
    droid->lastPosition = droid->getPosition();
    // A countdown of zero makes the very next update let out a puff, so the test does not have to
    // wait for a random delay.
    droid->smokeCountdown = 0;
    constexpr long kSeed = 2718;
    // The generator is seeded twice with the same value. The first run records five draws in r,
    // the second lets the drone take the same five, so r[i] is the i-th number the puff used. One
    // more draw in between, or a changed order, shifts the values and fails the checks.
    srand48(kSeed);
    double r[5]; // countdown, scale, opacity, flight time, end point
    for (double& u : r)
        u = VorbelMathUtil::lrand48Unit();
    srand48(kSeed);
    // A step of zero seconds triggers the puff without letting time pass for the drone.
    droid->update(0);
    // The end point takes the drone's height at the puff's start; the drone flies on meanwhile.
    const float endY = droid->getPositionY();
    engine::Node* puff = nullptr;
    for (engine::Node* child : layer->getChildren())
        if (std::find(before.begin(), before.end(), child) == before.end())
            puff = child;
    ASSERT_TRUE(puff) << "a puff is let out";
    const engine::Vec2 start = puff->getPosition();
    // The second draw sets the scale between 0.45 and 0.80. A draw of 0.5, for example, gives 0.45
    // + 0.175 = 0.625.
    EXPECT_NEAR(puff->getScale(), 0.45 + 0.35 * r[1], 1e-4);
    step(10);
    ASSERT_TRUE(puff->getParent()) << "still on its way";
    // Both control points sit at (start x, drone y): with e the eased share of the way, y has gone
    // 1 - (1 - e)^3 of its way and x e^3 of its own, so the y reached gives e and x tells the end point.
    const float endX = start.x + 10 * static_cast<float>(2 * r[4] - 1);
    const engine::Vec2 now = puff->getPosition();
    // Solves the y equation for e. With e = 0.5, y has covered 1 - 0.125 = 0.875 of its way; the
    // cube root of the remaining 0.125 is 0.5, which gives e back. At that moment x has covered
    // 0.125 of its own way.
    const float e = 1 - std::cbrt(1 - (now.y - start.y) / (endY - start.y));
    // Close to the start e cubed is so small that x says nothing about the end point, so the puff
    // must have made some way before x is compared.
    ASSERT_GT(e, 0.05f);
    EXPECT_NEAR(now.x, start.x + e * e * e * (endX - start.x), 1e-2);
}

TEST_F(WorldMapTest, ReachingTheBeachPlaysItsUnlockSequence)
{
    settledPlayer(GameData::levelWhenBeachUnlocks());
    // The sequence is tied to these two completion marks. They are taken away so that a settled
    // player at exactly the beach level sees it on this visit.
    data->removeCompletedTutorial('N');
    data->removeCompletedTutorial('O');
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    EXPECT_TRUE(built->unlockBeachPending);
    EXPECT_EQ(built->furthestUnlockedArea, 1);
    // The mark is already set when the map has been built, while the scroll and the mist are still
    // to come. Leaving halfway through therefore does not bring the sequence back.
    EXPECT_TRUE(data->isTutorialCompleted('N')) << "the sequence runs once";
    EXPECT_FALSE(built->mapTouchEnabled);
    EXPECT_FALSE(built->beachLock) << "the beach level has been reached";
    // 190 frames are a little over three seconds at 60 fps, enough for the scroll to end. The mist
    // is checked two seconds later, because it withdraws after the map has arrived.
    step(60 * 3 + 10);
    EXPECT_NEAR(built->areasNode->getPositionX(), built->mapStartX - built->areaWidth, 0.5f) << "scrolled to the beach";
    EXPECT_EQ(built->currentAreaIndex, 1);
    step(60 * 2);
    // Swamp and beach are open now, so the mist starts two area widths along the strip, plus its
    // fixed start offset.
    EXPECT_NEAR(built->mistOffsetX, 2 * built->areaWidth + built->mistStartOffset, 0.5f) << "the mist withdrew one area";
    EXPECT_EQ(built->tutorialLayer->conversationId, 13);
}

TEST_F(WorldMapTest, ForegroundRebuildsTheMapUnlessAVideoWasShowing)
{
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    // The flag covers one return to the foreground. The first call uses it up and sets
    // needWaitRefresh instead of restarting, so the second, identical call asks for the rebuild.
    GameState::sharedState()->ignoreNextForeground = true;
    built->enteredForeground();
    EXPECT_FALSE(built->restartRequested);
    EXPECT_TRUE(WorldMap::needWaitRefresh);
    built->enteredForeground();
    EXPECT_TRUE(built->restartRequested);
    int requests = 0;
    SceneChanger::setObserver([&requests](int32_t scene, bool immediate) {
        // Counts just the immediate changes to the world map; other scene requests add 0. Two
        // frames are stepped afterwards, so a total of 1 also shows that the restart request is
        // not repeated on the next frame.
        requests += scene == SCENE_WORLD_MAP && immediate ? 1 : 0;
    });
    step(2);
    // The observer holds a reference to the local counter, so it has to be taken off before this
    // function returns.
    SceneChanger::setObserver(nullptr);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(PopupCoinsVideo::showCionsAD);
}

TEST_F(WorldMapTest, LeavingRemembersOnlyAReachedArea)
{
    struct Case {
        int32_t level;
        int32_t expected;
    };
    // The two levels lie on either side of the one that opens area 4. At 67 the area is still
    // locked and the remembered 1 stays; at 68 it is reached and 4 is stored.
    for (const Case c : {Case{67, 1}, Case{68, 4}}) {
        settledPlayer(c.level);
        WorldMap::lastWorldTheme = 1;
        WorldMap* built = showMap();
        ASSERT_TRUE(built);
        // The map may rest on a locked area one beyond the newest, so the centred index alone does
        // not prove that the area was reached. Setting it by hand creates that state at both
        // levels.
        built->currentAreaIndex = 4;
        built->sceneChanged();
        EXPECT_EQ(WorldMap::lastWorldTheme, c.expected) << "level " << c.level;
    }
}

TEST_F(WorldMapTest, ADroneRecordBeyondTheReachedAreasIsBroughtBack)
{
    settledPlayer(30);
    data->droidBoughtWithType(DroidTypeBoss, false);
    const auto boss = data->getDroidData(DroidTypeBoss);
    ASSERT_FALSE(boss.empty());
    // At level 30 area 4 is not open, so this record points beyond what the map can show. Building
    // the map corrects the record itself to the furthest unlocked area, not just the drone drawn
    // for it.
    boss.front()->updateCurrentTheme(4);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    EXPECT_EQ(boss.front()->theme, built->furthestUnlockedArea);
    EXPECT_EQ(built->droids.size(), data->getDroidData(DroidTypeNone).size()) << "one drone per record";
}

TEST_F(WorldMapTest, TheIntrosDroneFindsZombiesAtOnceAndCanBeTapped)
{
    setLevel(1);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    // The introduction's steps tapped through.
    for (int tap = 0; tap < 2; ++tap) {
        engine::Vec2 at;
        // Waits up to 300 frames for the conversation to offer its control, and stops as soon as
        // it does. The same query is asserted after the loop, so running out of frames fails the
        // test instead of tapping a wrong point.
        for (int i = 0; i < 300 && !WorldMap::controlWorldPosition("conversation", at); ++i)
            step();
        ASSERT_TRUE(WorldMap::controlWorldPosition("conversation", at)) << "step " << tap;
        tapAt(at);
    }
    step(60);
    EXPECT_TRUE(built->mapTouchEnabled);
    EXPECT_TRUE(built->mapIntroRunning) << "the intro stays on for the visit";
    // Five seconds on the clock are enough for the intro's drone to find zombies. The frames that
    // follow let the map notice it and the landing finish.
    now += 5;
    step(120);
    ASSERT_EQ(built->droids.size(), 1u);
    const auto droid = built->droids.front();
    EXPECT_TRUE(droid->getDroidData()->hasFoundZombies);
    EXPECT_TRUE(droid->landingFinished);
    engine::Vec2 at;
    ASSERT_TRUE(WorldMap::controlWorldPosition("drone", at));
    tapAt(at);
    EXPECT_TRUE(built->droidPopup) << "drones can be tapped during the intro";
}

// Products finished while the map is shown are paid every five seconds, but not during the first-visit intro.
class MapKioskTest : public WorldMapTest {
protected:
    /// Runs a map with two products finished on the clock; the cash before and after four and six seconds.
    void runWithTwoFinishedProducts()
    {
        machine = data->machineDataWithIdNumber(2);
        ASSERT_TRUE(machine);
        const auto design = MachineInfo::infoWithMachineId(MachineIds(2), 0, 0);
        ASSERT_TRUE(design);
        // Two products have to come out of a single batch, so a design that makes just one would
        // not fit this test.
        ASSERT_GT(design->productAmount, 1);
        data->buyMachine(machine);
        data->startMachineProduction(machine);
        machine->machineValueA = 0;
        data->getKioskInfo()->lastSaveTime = now - 1;
        ASSERT_TRUE(showMap());
        // One product takes productionSeconds / productAmount. For a batch of 10 in 100 s, two
        // take 20 s and the clock moves 20.1 s; the extra tenth keeps rounding from leaving the
        // second one unfinished.
        now += 2.0 * design->productionSeconds / design->productAmount + 0.1;
        // Read after the machine was bought, so its price is not part of the comparison. The later
        // readings at four and six seconds lie on either side of the five-second payment.
        cashBefore = data->currentCashAmount();
        step(60 * 4);
        cashAtFour = data->currentCashAmount();
        step(60 * 2);
        cashAtSix = data->currentCashAmount();
    }
    std::shared_ptr<GameDataForMachine> machine;
    int32_t cashBefore = 0, cashAtFour = 0, cashAtSix = 0;
};

TEST_F(MapKioskTest, FinishedProductsArePaidAfterFiveSeconds)
{
    settledPlayer(30);
    runWithTwoFinishedProducts();
    EXPECT_FALSE(map()->worldMapIntro);
    EXPECT_EQ(cashAtFour, cashBefore) << "nothing before five seconds";
    // Both finished products are booked by the same payment, since just one five-second mark falls
    // within the six seconds.
    EXPECT_EQ(machine->machineValueA, 2);
    EXPECT_GT(cashAtSix, cashBefore);
}

TEST_F(MapKioskTest, NothingIsPaidDuringTheFirstVisitIntro)
{
    setLevel(1);
    // The products are just as finished as in the test above, and the same six seconds pass. The
    // player's level, and with it the intro, is what makes the difference.
    runWithTwoFinishedProducts();
    EXPECT_TRUE(map()->worldMapIntro);
    EXPECT_EQ(machine->machineValueA, 0);
    EXPECT_EQ(cashAtSix, cashBefore);
}

TEST_F(WorldMapTest, TheMapRunsWithoutTheBossChallengeRecord)
{
    settledPlayer(30);
    // The accessor returns a const reference to the stored pointer. The cast makes it possible to
    // clear that member itself and not a copy of it.
    auto& record = const_cast<std::shared_ptr<BossChallengeInfo>&>(data->bossChallengeInfo());
    // This second owner keeps the record alive while the stored pointer is empty, so the same
    // object can be put back at the end.
    const auto kept = record;
    record.reset();
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    EXPECT_TRUE(built->getBossChallengestate()) << "an unknown challenge counts as open";
    // Building the map is not enough: these two seconds of frames also run the code that reads the
    // challenge state regularly with no record behind it.
    step(120);
    EXPECT_TRUE(built->mapTouchEnabled);
    record = kept;
}

TEST_F(WorldMapTest, OnAShorterWindowEveryDroneStaysInItsOwnArea)
{
    // 540 points high: the strip is scaled below 1, and the drones' spots are measured in the scaled strip.
    engine::GLView* view = director().getOpenGLView();
    // The window is changed before the map is built, because the map takes its scale from the size
    // it finds then.
    view->setFrameSize(960, 540);
    view->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::FIXED_HEIGHT);
    settledPlayer(80);
    // Buys until there are five normal drones, one for each area. The limit of ten tries ends the
    // loop even when purchases are refused.
    for (int i = 0; i < 10 && data->currentDroidCountForDroidType(DroidTypeNormal) < 5; ++i)
        data->droidBoughtWithType(DroidTypeNormal, false);
    const auto records = data->getDroidData(DroidTypeNormal);
    // The remainder by 5 deals the drones out over areas 0 to 4, so the first five records cover
    // every area and a sixth would start again at 0.
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i]->updateCurrentTheme(static_cast<int32_t>(i % 5));
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    // Makes sure the window is short enough to matter. With a scale of 1, scaled and unscaled
    // coordinates would agree and a mix-up would go unnoticed.
    ASSERT_LT(built->areasNode->getScale(), 0.9f);
    step(3);
    const float A = built->areaWidth;
    // The strip's origin in world space. Subtracting it from a drone's world position gives the
    // place along the scaled strip, independent of how far the map is scrolled.
    const engine::Vec2 strip = built->areasNode->convertToWorldSpace({0, 0});
    ASSERT_GE(built->droids.size(), 5u);
    for (const auto& droid : built->droids) {
        const int32_t area = droid->getDroidData()->theme;
        SCOPED_TRACE(area);
        const engine::Vec2 at = droid->getParent()->convertToWorldSpace(droid->getPosition());
        const engine::Rect move = built->moveAreaForWorldTheme(area);
        // The area's own stretch runs from area × A up to, but not including, (area + 1) × A, so a
        // drone of area 2 has to lie between 2 A and 3 A.
        EXPECT_GE(at.x - strip.x, static_cast<float>(area) * A);
        EXPECT_LT(at.x - strip.x, static_cast<float>(area + 1) * A);
        // Being at most half the width from the middle means being inside the rectangle; the extra
        // point allows for rounding. The same holds for the height.
        EXPECT_NEAR(at.x - strip.x, move.midX(), move.size.width / 2 + 1);
        EXPECT_NEAR(at.y - strip.y, move.midY(), move.size.height / 2 + 1);
        // The time label travels with the drone, 40 points below it.
        const engine::Vec2 label = droid->statusText->getParent()->convertToWorldSpace(droid->statusText->getPosition());
        EXPECT_NEAR(label.x, at.x, 1.0f);
        EXPECT_NEAR(label.y, at.y - 40, 1.0f);
    }
}

TEST_F(WorldMapTest, TheZombieWaveTutorialEndsWhenItsButtonOpensTheDialog)
{
    settledPlayer(20);
    TutorialLayer::setCurrentTutorial('s');
    const auto& wave = data->getZombieWaveData();
    ASSERT_TRUE(wave);
    // With no restores counted and no stamp, the daily check is due. The count above zero at the
    // end then proves that opening the dialog ran it.
    wave->resetCount = 0;
    wave->resetStamp.clear();
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    // While this tutorial is current, drones take no taps and the currency display is hidden, so
    // the wave button is the one way on. Opening the dialog brings the display back.
    EXPECT_FALSE(built->droneTouchEnabled);
    EXPECT_FALSE(built->currencyIndicator->isVisible());
    const auto button = built->buttonDataWithId(WorldMap::ButtonZombieWave);
    ASSERT_TRUE(button && button->getContainerNode()->isVisible()) << "only the wave button is offered";
    tapAt(built->zombieWaveButtonPosition);
    ASSERT_TRUE(built->zombieWavePopup);
    EXPECT_EQ(built->tutorialLayer->conversationId, 99);
    EXPECT_TRUE(built->currencyIndicator->isVisible());
    // Ending the tutorial takes two steps: it stops being the current one, and it is recorded as
    // completed. Without the record it could be started again.
    EXPECT_FALSE(TutorialLayer::isCurrentTutorial('s'));
    EXPECT_TRUE(data->isTutorialCompleted('s'));
    EXPECT_GT(wave->resetCount, 0) << "the day's restores were checked before the dialog opened";
}

TEST_F(WorldMapTest, AVisitLeavesTheHomeBasesLevelUpRequestForTheHomeBase)
{
    settledPlayer(30);
    // The request is raised before the visit to show that building the map leaves it standing. The
    // map does clear startFlag, so the two flags must not be reset together.
    GameState::sharedState()->openHomeLevelUp = true;
    ASSERT_TRUE(showMap());
    EXPECT_TRUE(GameState::sharedState()->openHomeLevelUp);
    EXPECT_FALSE(GameState::sharedState()->startFlag);
    // GameState is shared and outlives this test, so the request is withdrawn before another test
    // can act on it.
    GameState::sharedState()->openHomeLevelUp = false;
}

TEST_F(WorldMapTest, OnAPhoneTheInterfaceKeepsFourPointsFromTheEdges)
{
    // The margin depends on the platform, so the numbers below hold just for a phone.
    ASSERT_EQ(HardwareDetection::platformType(), HardwareDetection::kPlatformPhone);
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    const engine::Size win = director().getWinSize();
    // This inset is taken off horizontal positions and not off vertical ones, as the expectations
    // for the kiosk button and the shop element show.
    const float X = HardwareDetection::ipXmatching();
    EXPECT_FLOAT_EQ(built->uiMargin, 4);
    const auto kiosk = built->buttonDataWithId(WorldMap::ButtonKiosk);
    ASSERT_TRUE(kiosk && kiosk->getContainerNode());
    // The button is placed by its centre, so half its size is added to the margin: one 100 points
    // high would stand at y = 54. The bars, icons and shop element are placed by their edge and
    // keep the plain 4.
    const engine::Size b = kiosk->touchRect.size;
    EXPECT_FLOAT_EQ(built->kioskButtonPosition.x, win.width - X - 4 - b.width / 2);
    EXPECT_FLOAT_EQ(built->kioskButtonPosition.y, 4 + b.height / 2);
    EXPECT_FLOAT_EQ(built->searchBarsPosition.y, 4);
    EXPECT_FLOAT_EQ(built->availableZombieIconsPosition.y, win.height - 4);
    EXPECT_FLOAT_EQ(built->droidShopElementPosition.x, win.width - X - 4);
}
