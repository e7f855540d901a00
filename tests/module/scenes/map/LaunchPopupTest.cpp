// The hunt launch popup over the running map: the storage check, the loadout the rolls leave in the player
// data, refills and trials, the jetpack choice, area swaps, and the level the map enters for a seeded draw.

#include "tests/module/scenes/map/LaunchPopupFixture.h"

#include "engine/events/EventCustom.h"

#include "module/data/tables/EquipmentIds.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/LevelInfo.h"
#include "module/scenes/map/PopupDroid.h"
#include "module/scenes/map/WeaponSelectionRoll.h"
#include "module/scenes/map/WorldMapRules.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/MachineBuildButton.h"
#include "module/ui/ScrollController.h"
#include "module/ui/UiTags.h"

#include <gtest/gtest.h>

#include <algorithm>

// Runs the launch popup against a live map and the real player data, and reads the popup's own
// fields to check it. Most tests open the popup through the map with openPopup. Those that need
// only its state after creation build one directly with createWithDroidData. Buttons go through
// buttonClicked and rolls are snapped by index, so no touch has to be played. Whether the drone's
// hasFoundZombies is set before creation decides which view opens: the loadout when true, the area
// swap when false. What a roll has selected settles over later steps, so tests call step between
// snapping and checking.
class LaunchPopupTest : public LaunchPopupFixture {
protected:
    void TearDown() override
    {
        // Both observers are static and the tests hand them lambdas that capture locals by
        // reference. Left in place, they would write into a stack frame that is gone as soon as a
        // later test changes scene. They are cleared before the base tear-down, so nothing done
        // there can reach them.
        SceneChanger::setObserver(nullptr);
        WorldMap::setLevelObserver(nullptr);
        LaunchPopupFixture::TearDown();
    }
    /// Brings the roll's item to the centre at once, as a finger that stopped there would.
    static void snapRoll(const std::shared_ptr<WeaponSelectionRoll>& roll, int index)
    {
        // The order matters: a tween still running would carry the roll on from the position set
        // on the next line.
        roll->scrollController->stopPossibleTween();
        // Snap positions run from zero downwards, so callers pass the negated item index: the item
        // at index 3 is reached with -3.
        roll->scrollController->scrollToSnapPosition(index);
    }
    /// Presses a button of the popup the way its release does.
    static void press(const std::shared_ptr<PopupDroid>& popup, int32_t id) { popup->buttonClicked(id); }
    void storeZombies(int32_t count, int32_t capacity)
    {
        // A single record replaces the whole store, so count is the complete number stored and
        // nothing from an earlier case is added to it.
        auto zombie = std::make_shared<StoredZombiesDataObject>();
        zombie->storedMark = count;
        zombie->zombieId = 1;
        data->replaceStoredZombiesWithArray({zombie});
        data->getGeneralInfo()->zombieCapacity = capacity;
    }
    /// Go pressed on a fresh popup of the drone that found zombies: how many hunts it started; -1 with no popup.
    int pressGo(std::shared_ptr<PopupDroid>& popup)
    {
        // Has to be set again for each popup, because a hunt that starts clears it, and without it
        // the popup would open on the area swap, which is not the view under test.
        drone->hasFoundZombies = true;
        popup = PopupDroid::createWithDroidData(drone, 0, nullptr);
        // Callers assert the popup before they look at the count, so the -1 only keeps a missing
        // popup from reading as a refused hunt.
        if (!popup)
            return -1;
        int sent = 0;
        // The counter is returned straight after the press with no step between, so this counts
        // only events dispatched inside the button's own handler.
        auto listener = QVUtils::addCustomEventListenerCallWithVoid("PLAYER_WENT_TO_DROID_LEVEL_26", [&sent] { ++sent; });
        press(popup, PopupDroid::ButtonGo);
        return sent;
    }
};

TEST_F(LaunchPopupTest, AFullStorageRefusesAndSendsThePlayerToTheFactory)
{
    // Ten zombies against a capacity of five puts the count well past the limit; the exact
    // boundary has its own test.
    storeZombies(10, 5);
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    int huntRequests = 0;
    // Only changes to the hunt scene are counted, so a refusal that went to some other scene would
    // not be mistaken for a hunt.
    SceneChanger::setObserver([&huntRequests](int32_t scene, bool) { huntRequests += scene == SCENE_HUNT ? 1 : 0; });
    press(popup, PopupDroid::ButtonGo);
    // Gives a delayed scene change or closing the time to happen before both are ruled out.
    step(10);
    EXPECT_EQ(huntRequests, 0);
    EXPECT_EQ(map()->droidPopup, popup) << "the popup stays open";
    EXPECT_FALSE(popup->closing);
    EXPECT_TRUE(drone->hasFoundZombies) << "the drone keeps its find";
    // A new player has not seen the storage tutorial: the map shows it, which ends at the factory button.
    EXPECT_TRUE(TutorialLayer::isCurrentTutorial('2'));
    EXPECT_EQ(map()->tutorialLayer->conversationId, 124);
    // Calls the map's handler for the end of the conversation directly instead of playing it
    // through; the arrow and the factory button have to be there as soon as it returns.
    map()->tutorialLayerAnimatedOut();
    EXPECT_TRUE(map()->tutorialLayer->arrowShown);
    EXPECT_TRUE(map()->kioskButton->isVisible());
}

TEST_F(LaunchPopupTest, StorageCountsWarnRefuseOrPass)
{
    struct Case {
        int32_t stored;
        bool starts;
    };
    // The capacity is set to 20000 for each count, yet 15002 is refused while 15001 still hunts,
    // so the refusal does not wait for the stored number to reach that capacity.
    for (const Case c : {Case{10001, true}, Case{10002, true}, Case{15001, true}, Case{15002, false}}) {
        storeZombies(c.stored, 20000);
        std::shared_ptr<PopupDroid> popup;
        const int sent = pressGo(popup);
        ASSERT_TRUE(popup);
        EXPECT_EQ(sent, c.starts ? 1 : 0) << c.stored << " stored";
        // The popup closes exactly when the hunt starts; a refusal leaves it open for another
        // choice.
        EXPECT_EQ(popup->closing, c.starts) << c.stored << " stored";
        // Lets a closing popup and whatever Go set off run out before the next case replaces the
        // store.
        step(30);
    }
}

TEST_F(LaunchPopupTest, AStorageExactlyFullStillHuntsAndOneMoreRefuses)
{
    // The zero count is a placeholder; this call is here to set the capacity from which the next
    // line reads the limit.
    storeZombies(0, 500);
    // Read from the player data instead of assuming 500, so the three cases stay on the boundary
    // whatever the data makes of the capacity.
    const int32_t limit = data->currentzombieMaxLimit();
    // A limit of zero would turn the first case into a stored count of -1.
    ASSERT_GT(limit, 0);
    struct Case {
        int32_t stored;
        bool starts;
    };
    // Only a count above the limit refuses. With a limit of 500, for instance, 499 and 500 would
    // hunt and 501 would not.
    for (const Case c : {Case{limit - 1, true}, Case{limit, true}, Case{limit + 1, false}}) {
        storeZombies(c.stored, 500);
        std::shared_ptr<PopupDroid> popup;
        const int sent = pressGo(popup);
        ASSERT_TRUE(popup);
        EXPECT_EQ(sent, c.starts ? 1 : 0) << c.stored << " stored of " << limit;
        EXPECT_EQ(popup->closing, c.starts) << c.stored << " stored of " << limit;
        step(30);
    }
}

TEST_F(LaunchPopupTest, EachRollLeavesItsItemInThePlayerData)
{
    // Bought before the popup opens, so that the rolls have owned items to offer besides the ones
    // the player already carries.
    for (int32_t id : {1, 5, 4, 20, 18})
        data->buyEquipmentWithId(id);
    const auto accessories = data->getAccessoryData();
    ASSERT_FALSE(accessories.empty());
    data->buyAccessoryWithId(accessories.front()->accessoryId, true);
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->primaryRoll && popup->secondaryRoll && popup->specialRoll && popup->accessoryRoll);
    // Held as a pointer to the live record, not a copy: the same fields show the old ids before
    // the popup closes and the new ones after.
    const auto misc = data->getMiscData();
    // Snaps the roll to the first owned item that differs from the one now carried and returns its
    // id. If there is none it returns the carried id, which the EXPECT_NE checks further down then
    // report.
    const auto chooseOwned = [this](const std::shared_ptr<WeaponSelectionRoll>& roll, int32_t notThis) {
        for (std::size_t i = 0; i < roll->items.size(); ++i) {
            const auto& item = roll->items[i];
            // A list entry without a record, which a lookup reports as null, counts as not owned,
            // so the none entry can't be picked here.
            const bool owned = item->isEquipment ? data->equipmentDataWithId(item->equipmentId) && data->equipmentDataWithId(item->equipmentId)->bought
                                                 : data->accessoryDataWithId(item->accessoryId) && data->accessoryDataWithId(item->accessoryId)->bought;
            const int32_t id = item->isEquipment ? item->equipmentId : item->accessoryId;
            if (owned && id != notThis) {
                snapRoll(roll, -static_cast<int>(i));
                return id;
            }
        }
        return notThis;
    };
    const int32_t primary = chooseOwned(popup->primaryRoll, misc->primaryWeaponId);
    const int32_t secondary = chooseOwned(popup->secondaryRoll, misc->secondaryWeaponId);
    const int32_t special = chooseOwned(popup->specialRoll, misc->specialEquipmentId);
    const int32_t accessory = chooseOwned(popup->accessoryRoll, misc->selectedAccessoryId);
    step(5);
    // These four do two jobs: they show that a different item was found for each roll, and that
    // snapping alone has not changed the player data yet.
    EXPECT_NE(primary, misc->primaryWeaponId);
    EXPECT_NE(secondary, misc->secondaryWeaponId);
    EXPECT_NE(special, misc->specialEquipmentId);
    EXPECT_NE(accessory, misc->selectedAccessoryId);
    // The loadout is written inside this call, not at the end of the closing animation; the checks
    // follow without a step.
    popup->animateOut();
    EXPECT_EQ(misc->primaryWeaponId, primary);
    EXPECT_EQ(misc->secondaryWeaponId, secondary);
    EXPECT_EQ(misc->specialEquipmentId, special);
    EXPECT_EQ(misc->selectedAccessoryId, accessory);
    // Enough steps for the closing animation to end, after which the map drops its pointer to the
    // popup and takes touches again.
    step(40);
    EXPECT_FALSE(map()->droidPopup) << "the hub forgot the closed popup";
    EXPECT_FALSE(map()->isPopupOpen);
    EXPECT_TRUE(map()->mapTouchEnabled);
}

TEST_F(LaunchPopupTest, AnOwnedTranquilizerStartsItsDragTutorialWhichChoosingItEnds)
{
    // Being constexpr lets the lambda below, which captures nothing, read it.
    constexpr int32_t kTranquilizer = 5;
    // The settled player may already have this tutorial behind them, and a completed one would not
    // start.
    data->removeCompletedTutorial('S');
    data->buyEquipmentWithId(kTranquilizer);
    // Takes away guns 4 and 6, leaving the tranquilizer gun as the owned one among the three. A
    // missing record is skipped.
    for (int32_t other : {4, 6})
        if (const auto record = data->equipmentDataWithId(other))
            record->bought = false;
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->secondaryRoll);
    EXPECT_TRUE(popup->secondaryDragTutorial);
    const auto& items = popup->secondaryRoll->items;
    const auto at = std::find_if(items.begin(), items.end(), [](const auto& item) { return item->equipmentId == kTranquilizer; });
    ASSERT_NE(at, items.end());
    // The distance from the start of the list is the item's index, negated for the snap position
    // as everywhere else.
    snapRoll(popup->secondaryRoll, -static_cast<int>(at - items.begin()));
    step(5);
    EXPECT_FALSE(popup->secondaryDragTutorial);
    EXPECT_TRUE(data->isTutorialCompleted('S'));
}

TEST_F(LaunchPopupTest, ANotBoughtItemLeavesTheHighestOwnedOne)
{
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    const auto& roll = popup->secondaryRoll;
    ASSERT_TRUE(roll);
    // Rest the roll on an item the player has not bought.
    for (std::size_t i = 0; i < roll->items.size(); ++i) {
        const auto record = data->equipmentDataWithId(roll->items[i]->equipmentId);
        if (record && !record->bought) {
            snapRoll(roll, -static_cast<int>(i));
            break;
        }
    }
    // Kept short on purpose: a roll left on an unusable item moves off by itself after a while,
    // and this test is about the choice made before that happens.
    step(3);
    const auto usable = roll->gamedataForUsableItem();
    int32_t expected = WeaponSelectionRoll::kNone;
    // The expected item is the last owned one in list order, found by walking backwards. Ids don't
    // decide it: in a list of 8, 7, 5, 4 the search begins at 4.
    for (auto it = roll->items.rbegin(); it != roll->items.rend(); ++it)
        if (const auto record = data->equipmentDataWithId((*it)->equipmentId); record && record->bought) {
            expected = record->equipmentId;
            break;
        }
    // A null result and an empty search both become kNone, so a player who owns no secondary gun
    // passes through the same comparison.
    EXPECT_EQ(usable ? usable->equipmentId : WeaponSelectionRoll::kNone, expected);
    popup->animateOut();
    // Closing stores what gamedataForUsableItem gives, not the item the roll rests on; with
    // nothing owned that is kNone.
    EXPECT_EQ(data->getMiscData()->secondaryWeaponId, expected);
}

TEST_F(LaunchPopupTest, RefillsAddAmmunitionAndAreReportedOnClose)
{
    data->buyEquipmentWithId(5);
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->secondaryRoll);
    const auto& roll = popup->secondaryRoll;
    for (std::size_t i = 0; i < roll->items.size(); ++i)
        if (roll->items[i]->equipmentId == 5)
            snapRoll(roll, -static_cast<int>(i));
    // The record behind the selection follows the snap only after some steps, and the refill below
    // needs it.
    step(25);
    ASSERT_TRUE(roll->selectedEquipmentData);
    ASSERT_EQ(roll->selectedEquipmentData->equipmentId, 5);
    const int32_t before = roll->selectedEquipmentData->amount;
    // Overwrites the real price with a known one, so that the sum reported below can be worked
    // out: two refills at 5 make 10.
    roll->refillPrice = 5;
    popup->itemBought(EquipmentTypeSecondaryGun);
    popup->itemBought(EquipmentTypeSecondaryGun);
    // The stock grows by one for each refill, whatever the price; only the report below is
    // weighted by it.
    EXPECT_EQ(roll->selectedEquipmentData->amount, before + 2);
    const auto info = ItemsInfo::infoWithEquipmentId(EquipmentIdTranquilizerGun);
    ASSERT_TRUE(info);
    // The map is keyed by code name, and operator[] creates a zero for a missing key, so a refill
    // that was never reported fails as 0 against 10.
    EXPECT_EQ(popup->stockedAmmo[info->codeName], 10);
    EXPECT_EQ(roll->refillIndicator->itemCount, 2) << "one indicator counts up";
}

TEST_F(LaunchPopupTest, TheJetpackChoiceFollowsEveryToggle)
{
    data->buyEquipmentWithId(EquipmentIdCityJetpack);
    drone->updateCurrentTheme(3);
    auto popup = PopupDroid::createWithDroidData(drone, 0, nullptr);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->normalJetpackChosen) << "the city jetpack suits the city";
    // Already set when the popup is created, before any button is pressed, so a hunt started
    // without touching the jetpack still gets the right one.
    EXPECT_TRUE(GameState::sharedState()->cityJetpack);
    EXPECT_TRUE(popup->jetpackCheckIcon->isVisible());
    // The toggle switches to the normal jetpack. The icons tell whether the choice suits the area,
    // so in the city the check now gives way to the cross.
    press(popup, PopupDroid::ButtonJetpack);
    EXPECT_FALSE(GameState::sharedState()->cityJetpack);
    EXPECT_TRUE(popup->jetpackCrossIcon->isVisible());
    EXPECT_FALSE(popup->jetpackCheckIcon->isVisible());
}

TEST_F(LaunchPopupTest, TheCityJetpackIsPreselectedInTheTwoCityAreasOnly)
{
    data->buyEquipmentWithId(EquipmentIdCityJetpack);
    // Areas 2 and 5 sit just outside the city pair 3 and 4, so a range that is one too wide on
    // either side fails.
    for (const auto& [theme, city] : {std::pair{2, false}, std::pair{3, true}, std::pair{4, true}, std::pair{5, false}}) {
        SCOPED_TRACE(testing::Message() << "area " << theme);
        drone->updateCurrentTheme(theme);
        auto popup = PopupDroid::createWithDroidData(drone, 0, nullptr);
        ASSERT_TRUE(popup && popup->jetpackCheckIcon && popup->jetpackCrossIcon);
        EXPECT_EQ(popup->normalJetpackChosen, !city);
        // The shared state outlives each popup. The press at the end of area 3 leaves it false and
        // area 4 expects true, so creating a popup has to write the state and not just read it.
        EXPECT_EQ(GameState::sharedState()->cityJetpack, city);
        // The preselected one suits its area; the other one is crossed out.
        EXPECT_TRUE(popup->jetpackCheckIcon->isVisible());
        press(popup, PopupDroid::ButtonJetpack);
        EXPECT_TRUE(popup->jetpackCrossIcon->isVisible());
    }
}

TEST_F(LaunchPopupTest, GoEntersASeededLevelOfTheDronesArea)
{
    // Starts at -1, a value no level has, so an observer that was never called can't pass the
    // comparison below.
    int32_t reportedLevel = -1;
    int32_t reportedZombies = -1;
    WorldMap::setLevelObserver([&](int32_t level, int32_t, int32_t zombies) {
        reportedLevel = level;
        reportedZombies = zombies;
    });
    std::vector<int32_t> scenes;
    SceneChanger::setObserver([&scenes](int32_t scene, bool) { scenes.push_back(scene); });
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    // The level pickers seed the generator from the clock on their first use; after that a seed holds.
    LevelInfo::levelNumberForTheme(WorldThemeSwamp);
    worldmap::seedLevelEntryDraws(2024);
    press(popup, PopupDroid::ButtonGo);
    const auto state = GameState::sharedState();
    // Comparing the whole list requires exactly one scene change, and it has to be requested
    // within the press, since no step runs before this.
    ASSERT_EQ(scenes, std::vector<int32_t>{SCENE_HUNT});
    const auto level = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(state->levelNumber));
    ASSERT_TRUE(level);
    EXPECT_EQ(static_cast<int32_t>(level->theme), 1) << "a level of the beach";
    const auto band = worldmap::zombieBandForLevel(30);
    // The level's own maximum can cut the band short, hence the clamps. Were the band 5 to 9 and
    // the maximum 7, counts from 5 to 7 would pass; with a maximum of 3, counts from 3 to 5 would.
    EXPECT_GE(state->zombiesToCatch, std::min(band.low, level->maxZombieCount));
    EXPECT_LE(state->zombiesToCatch, std::max(band.low, std::min(band.high, level->maxZombieCount)));
    // The list of zombies to spawn has one entry for each one to catch.
    EXPECT_EQ(static_cast<int32_t>(state->zombiesToSpawn.size()), state->zombiesToCatch);
    EXPECT_EQ(reportedLevel, state->levelNumber);
    EXPECT_EQ(reportedZombies, state->zombiesToCatch);
    EXPECT_FALSE(drone->hasFoundZombies) << "the drone goes searching again";
    EXPECT_FALSE(state->bossHunt);
    EXPECT_EQ(WorldMap::lastWorldTheme, map()->currentAreaIndex);

    // The same seed gives the same level and zombies.
    const int32_t firstLevel = state->levelNumber;
    const int32_t firstCount = state->zombiesToCatch;
    // Without the zeroes a second entry that changed nothing would pass as a repeat of the first.
    state->levelNumber = 0;
    state->zombiesToCatch = 0;
    // The first Go cleared this flag, so the drone's state is put back to what it was at the first
    // entry.
    drone->hasFoundZombies = true;
    QVUtils::DoubleIntIdInfo info;
    info.firstId = drone->droidId;
    info.secondId = -1;
    // Seeded directly before the entry: a draw in between would shift the sequence and give
    // another level.
    worldmap::seedLevelEntryDraws(2024);
    // Goes straight to the map's handler, as the popup was used up by the first Go.
    map()->playerWentToDroidLevel(info);
    EXPECT_EQ(state->levelNumber, firstLevel);
    EXPECT_EQ(state->zombiesToCatch, firstCount);
}

TEST_F(LaunchPopupTest, EachAreaOfTheSwapHasItsButtonLookAndTheSpacerNone)
{
    // Areas 0 and 4 are the two ends of each run of looks. Buttons of areas to fly to go from 118
    // to 122, those of the drone's own area from 123 to 127; both ends lie four apart, like the
    // areas themselves.
    const struct {
        int32_t theme;
        bool current;
        ButtonGraphicTypes look; // 0: no look
    } cases[] = {{0, false, 118}, {0, true, 123}, {4, false, 122}, {4, true, 127}, {5, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.theme << (c.current ? ", the drone's" : ""));
        // The second argument is false for the spacer alone. A locked area would show its locked
        // text, which is why the spacer is checked for having no children at all.
        auto item = DroidSelectItem::createWithDroidCount(1, c.theme < 5, c.current, c.theme);
        ASSERT_TRUE(item);
        // An item without graphics is compared as 0, the value the spacer's case expects.
        EXPECT_EQ(item->graphics ? item->graphics->lookType : 0, c.look);
        if (c.theme == 5) {
            EXPECT_EQ(item->getChildrenCount(), 0u) << "the spacer shows no locked text either";
        }
    }
}

TEST_F(LaunchPopupTest, ASwapSendsTheDroneToTheChosenArea)
{
    drone->hasFoundZombies = false;
    auto popup = PopupDroid::createWithDroidData(drone, 0, nullptr);
    ASSERT_TRUE(popup);
    // This popup was not opened by a tap, so the test hands it to the map and records it as the
    // drone's popup by hand.
    map()->openPopupWithPopupController(popup);
    map()->droidPopup = popup;
    step(30);
    // The drone is in area 1, so area 0 is one with a button; the drone's own area has none.
    ASSERT_TRUE(popup->buttonWithId(PopupDroid::ButtonFirstArea + 0));
    press(popup, PopupDroid::ButtonFirstArea + 0);
    // The area changes in the data at once, while the drone on the map is still on its way, as the
    // last checks show.
    EXPECT_EQ(drone->theme, 0);
    EXPECT_TRUE(data->isTutorialCompleted('O'));
    EXPECT_TRUE(popup->closing);
    const auto droid = map()->droidWithDroidId(drone->droidId);
    ASSERT_TRUE(droid);
    // While it changes area the drone takes no taps, so no second popup can be opened on it in
    // flight.
    EXPECT_TRUE(droid->isChangingArea);
    EXPECT_FALSE(droid->canBeClicked());
}

TEST_F(LaunchPopupTest, AFindClosesTheDronesOpenPopup)
{
    drone->hasFoundZombies = false;
    auto popup = PopupDroid::createWithDroidData(drone, 0, nullptr);
    ASSERT_TRUE(popup);
    map()->droidPopup = popup;
    map()->openPopupWithPopupController(popup);
    step(30);
    // Reports the find to the map directly. No step follows, so the closing has to begin inside
    // this call.
    map()->droidFoundZombies(drone->droidId);
    EXPECT_TRUE(popup->closing);
}

TEST_F(LaunchPopupTest, EachLoadoutHasItsOwnGoButtonAndOnlyTheDronesTakesTheFirstHuntArrow)
{
    // Set before either popup exists, because the arrow is decided while the popup is being
    // created.
    TutorialLayer::setCurrentTutorial('r');
    const auto layer = map()->tutorialLayer;
    ASSERT_TRUE(layer);
    struct Case {
        bool wave;
        int32_t go, other;
        bool arrow;
    };
    for (const Case c : {Case{false, PopupDroid::ButtonGo, PopupDroid::ButtonGoWave, true},
                         Case{true, PopupDroid::ButtonGoWave, PopupDroid::ButtonGo, false}}) {
        SCOPED_TRACE(c.wave ? "the zombie wave" : "a drone's hunt");
        // Both cases share this layer and the first leaves its arrow shown; without hiding it the
        // wave's case would see an arrow that isn't its own.
        layer->hideUiArrow();
        auto popup = c.wave ? PopupDroid::createWithoutDroidData(layer) : PopupDroid::createWithDroidData(drone, 0, layer);
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->buttonWithId(c.go));
        // The two Go buttons never stand together: a lookup by the other loadout's id has to give
        // null.
        EXPECT_FALSE(popup->buttonWithId(c.other));
        EXPECT_EQ(layer->arrowShown, c.arrow);
    }
}

TEST_F(LaunchPopupTest, GoPulsesBelowTheNetGunsLevelAndUpgradesWaitForLevelFour)
{
    struct Case {
        int32_t level;
        bool pulses, upgrades;
    };
    // The two rules change at different levels. Upgrades appear from 4, while the pulse lasts
    // through 5 and is gone at 6, so levels 4 and 5 have both.
    for (const Case c : {Case{3, true, false}, Case{4, true, true}, Case{5, true, true}, Case{6, false, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        // Set before the popup is created, which is why each case builds a new one.
        setLevel(c.level);
        auto popup = PopupDroid::createWithDroidData(drone, 0, nullptr);
        ASSERT_TRUE(popup);
        ASSERT_FALSE(popup->secondaryDragTutorial) << "the drag tutorial alone would stop the pulse";
        const auto go = popup->buttonWithId(PopupDroid::ButtonGo);
        ASSERT_TRUE(go);
        EXPECT_EQ(go->isHighlighted(), c.pulses);
        for (const auto& roll : {popup->primaryRoll, popup->secondaryRoll, popup->specialRoll, popup->accessoryRoll}) {
            ASSERT_TRUE(roll);
            EXPECT_EQ(roll->upgradeHiddenForTutorial, !c.upgrades);
        }
    }
}

TEST_F(LaunchPopupTest, EachLaterAreaOpensToSwapsAtItsOwnUnlockLevel)
{
    drone->hasFoundZombies = false;
    // The unlock levels are read from the game data, so the cases one below and exactly at each
    // level follow when the data changes.
    const int32_t snow = GameData::levelWhenSnowUnlocks();
    const int32_t city = GameData::levelWhenCityUnlocks();
    const int32_t lagoon = GameData::levelWhenLagoonUnlocks();
    struct Case {
        int32_t level;
        int areasOpen; // swamp and beach are always open
        float width;
    };
    // Each open area adds 230 to the content width: two give 730, three 960, four 1190 and five
    // 1420.
    for (const Case c : {Case{snow - 1, 2, 730}, Case{snow, 3, 960}, Case{city - 1, 3, 960}, Case{city, 4, 1190},
                         Case{lagoon - 1, 4, 1190}, Case{lagoon, 5, 1420}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        setLevel(c.level);
        auto popup = PopupDroid::createWithDroidData(drone, 0, nullptr);
        ASSERT_TRUE(popup);
        // A drone that has found nothing opens on the areas and not on a loadout; the rest of the
        // loop relies on that.
        ASSERT_EQ(popup->currentView, PopupDroid::ViewAreas);
        EXPECT_FLOAT_EQ(popup->areaContentWidth, c.width);
        ASSERT_EQ(popup->areaItems.size(), c.areasOpen == 5 ? 6u : 5u) << "an item per area, and the spacer after the lagoon";
        for (int32_t area = 0; area < 5; ++area) {
            const bool open = area < c.areasOpen;
            // The drone's own area (the beach) has no button; the first closed one shows its locked text.
            EXPECT_EQ(static_cast<bool>(popup->buttonWithId(PopupDroid::ButtonFirstArea + area)), open && area != 1) << "area " << area;
            const auto& item = popup->areaItems[static_cast<std::size_t>(area)];
            EXPECT_EQ(item->unlocked, open) << "area " << area;
            // One closed area stays in sight after the open ones. With two open, areas 0, 1 and 2
            // are visible and 3 and 4 are hidden.
            EXPECT_EQ(item->isVisible(), area <= c.areasOpen) << "area " << area;
        }
    }
}

TEST_F(LaunchPopupTest, TheSwapViewOpensScrolledToTheDronesArea)
{
    // At the last unlock level all five areas are open, so the content has its full width and each
    // area can be the drone's.
    setLevel(GameData::levelWhenLagoonUnlocks());
    drone->hasFoundZombies = false;
    // The first two areas share the resting position at the left. Areas 2 and 3 lie 230 apart, one
    // area's width, but area 4 moves only 65 further, from -485 to -550, where a full step would
    // have given -715.
    const float start[] = {20, 20, -255, -485, -550};
    for (int32_t area = 0; area < 5; ++area) {
        drone->updateCurrentTheme(area);
        auto popup = PopupDroid::createWithDroidData(drone, 0, nullptr);
        ASSERT_TRUE(popup && popup->areaContent);
        EXPECT_FLOAT_EQ(popup->areaContent->getPositionX(), start[area]) << "area " << area;
    }
}

TEST_F(LaunchPopupTest, EachRollsUpgradeButtonCarriesItsOwnRequestAndTheAccessoriesCountTheirs)
{
    auto popup = PopupDroid::createWithDroidData(drone, 0, nullptr);
    ASSERT_TRUE(popup);
    // The three equipment rolls share a look and have eight stars; the accessory roll has its own
    // look and a star for each accessory there is.
    const struct {
        std::shared_ptr<WeaponSelectionRoll> roll;
        int32_t id;
        ButtonGraphicTypes look;
        std::size_t stars;
    } cases[] = {{popup->primaryRoll, PopupDroid::ButtonUpgradePrimary, 17, 8},
                 {popup->secondaryRoll, PopupDroid::ButtonUpgradeSecondary, 17, 8},
                 {popup->specialRoll, PopupDroid::ButtonUpgradeSpecial, 17, 8},
                 {popup->accessoryRoll, PopupDroid::ButtonUpgradeAccessory, 18,
                  static_cast<std::size_t>(data->totalNumberOfAccessories())}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.id);
        ASSERT_TRUE(c.roll && c.roll->upgradeButton);
        const auto button = popup->buttonWithId(c.id);
        ASSERT_TRUE(button);
        // Compares addresses, so the id must lead to this very roll's button and not to one that
        // merely looks the same. The cast brings both sides to the same pointer type.
        EXPECT_EQ(button->getContainerNode().get(), static_cast<engine::Node*>(c.roll->upgradeButton.get()));
        EXPECT_EQ(c.roll->upgradeButton->buildLook, c.look);
        EXPECT_EQ(c.roll->upgradeButton->emptyStars.size(), c.stars);
    }
}

TEST_F(LaunchPopupTest, AStorageOfTenThousandAndTwoOrMoreShowsADialog)
{
    engine::Scene* scene = director().getRunningScene();
    ASSERT_TRUE(scene);
    struct Case {
        int32_t stored;
        bool dialog;
    };
    // Together with the test of which counts start a hunt: 10001 passes silently, 10002 and 15001
    // warn but still hunt, and 15002 shows a dialog and refuses.
    for (const Case c : {Case{10001, false}, Case{10002, true}, Case{15001, true}, Case{15002, true}}) {
        storeZombies(c.stored, 20000);
        std::shared_ptr<PopupDroid> popup;
        pressGo(popup);
        engine::Node* dialog = scene->getChildByTag(uitags::kDialogTag);
        EXPECT_EQ(dialog != nullptr, c.dialog) << c.stored << " stored";
        // A dialog left behind would be found again by the next case and let it pass without
        // showing one of its own.
        if (dialog)
            dialog->removeFromParent();
    }
}

TEST_F(LaunchPopupTest, EachUpgradeButtonAsksForItsOwnRollsItem)
{
    for (int32_t id : {1, 5, 4, 20, 18})
        data->buyEquipmentWithId(id);
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->specialRoll);
    // The special roll also has a none entry, which has no record to upgrade, so it is moved to an
    // owned item first.
    for (std::size_t i = 0; i < popup->specialRoll->items.size(); ++i)
        if (popup->specialRoll->items[i]->equipmentId == 18)
            snapRoll(popup->specialRoll, -static_cast<int>(i));
    step(40);
    std::vector<int32_t> asked;
    // The event carries its data as an untyped pointer, so the cast has to match the type the
    // sender used. The id is copied out during the call instead of keeping the pointer.
    auto listener = QVUtils::addCustomEventListenerCallWithEventCustom("WANTS_TO_UPGRADE_EQUIPMENT_26", [&asked](engine::EventCustom* event) {
        asked.push_back(static_cast<QVUtils::IntIdInfo*>(event->getUserData())->id);
    });
    const struct {
        int32_t button;
        std::shared_ptr<WeaponSelectionRoll> roll;
    } cases[] = {{PopupDroid::ButtonUpgradePrimary, popup->primaryRoll},
                 {PopupDroid::ButtonUpgradeSecondary, popup->secondaryRoll},
                 {PopupDroid::ButtonUpgradeSpecial, popup->specialRoll}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        ASSERT_TRUE(c.roll && c.roll->selectedEquipmentData);
        // Emptied for each button, so the one-element comparison fails both for a missing request
        // and for a doubled one.
        asked.clear();
        press(popup, c.button);
        EXPECT_EQ(asked, std::vector<int32_t>{c.roll->selectedEquipmentData->equipmentId});
    }
}

TEST_F(LaunchPopupTest, TheSwapViewPointsAtTheBeachUntilItsTutorialIsDone)
{
    data->removeCompletedTutorial('O');
    const auto layer = map()->tutorialLayer;
    ASSERT_TRUE(layer);
    for (const bool found : {false, true}) {
        SCOPED_TRACE(found ? "the loadout" : "the swap view");
        layer->hideUiArrow();
        // The drone is moved off the beach because its own area gets no button, and then there
        // would be nothing to point at.
        drone->updateCurrentTheme(0);
        drone->hasFoundZombies = found;
        auto popup = PopupDroid::createWithDroidData(drone, 0, layer);
        ASSERT_TRUE(popup);
        // Called by hand since this popup never goes through the map's opening, at the end of
        // which the pointing is expected.
        popup->animateInComplete();
        const auto beach = popup->buttonWithId(PopupDroid::ButtonFirstArea + 1);
        // In the loadout the beach button doesn't exist, so the null lookup gives false, the same
        // answer as a button that isn't highlighted.
        EXPECT_EQ(beach && beach->isHighlighted(), !found);
        EXPECT_EQ(layer->arrowShown, !found);
    }
}

TEST_F(LaunchPopupTest, TheZombieWavesLoadoutIsStoredOnCloseToo)
{
    const auto misc = data->getMiscData();
    // A marker that the close must overwrite; the test asks only that something was written, not
    // which gun.
    misc->secondaryWeaponId = 999;
    auto wave = PopupDroid::createWithoutDroidData(nullptr);
    ASSERT_TRUE(wave && wave->secondaryRoll);
    wave->animateOut();
    EXPECT_NE(misc->secondaryWeaponId, 999) << "the roll's usable item, or none";
}

TEST_F(LaunchPopupTest, ASpecialItemsRefillIsReportedAtItsPriceAndAHarpoonsAtOne)
{
    for (int32_t id : {1, 18})
        data->buyEquipmentWithId(id);
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->specialRoll && popup->primaryRoll);
    for (std::size_t i = 0; i < popup->specialRoll->items.size(); ++i)
        if (popup->specialRoll->items[i]->equipmentId == 18)
            snapRoll(popup->specialRoll, -static_cast<int>(i));
    step(25);
    const struct {
        std::shared_ptr<WeaponSelectionRoll> roll;
        int32_t type, reported;
    } cases[] = {{popup->specialRoll, EquipmentTypeSpecialItem, 7}, {popup->primaryRoll, EquipmentTypeHarpoonGun, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.type);
        ASSERT_TRUE(c.roll->selectedEquipmentData);
        // Both rolls get the same price on purpose: the special item is then reported as 7, while
        // the harpoon still counts as 1, so its report can't come from the price.
        c.roll->refillPrice = 7;
        popup->itemBought(c.type);
        const auto info = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(c.roll->selectedEquipmentData->equipmentId));
        ASSERT_TRUE(info);
        EXPECT_EQ(popup->stockedAmmo[info->codeName], c.reported);
    }
}

TEST_F(LaunchPopupTest, EachLoadoutItemShowsWhetherItIsReadyEmptyLockedOrNotBought)
{
    // Labels are fetched through the same text manager the item uses, so the test holds in
    // whatever language is loaded.
    const TextManager* texts = TextManager::sharedManager();
    const std::string none = texts->localizedStringForKey("TEXT_UI_EQUIPMENT_SELECTION_NONE");
    const std::string notBought = texts->localizedStringForKey("TEXT_SELECT_EQUIPMENT_NOT_BOUGHT");
    struct Case {
        const char* what;
        int32_t id, playerLevel;
        bool bought;
        int32_t amount;
        bool usable, counter;
        uint8_t opacity;
        std::string label; // empty: not checked
    };
    // Opacity 102 is four tenths of 255. Usable and dimmed are separate: the empty net gun is
    // dimmed yet still usable. The tesla gun is unusable on both sides of its level, but its label
    // changes from naming level 34 to not bought. The unbought trap is usable at full opacity with
    // nothing in stock.
    const Case cases[] = {
        {"no gun", WeaponSelectionRoll::kNone, 30, false, 0, true, false, 255, none},
        {"a net gun with one shot", EquipmentIdNetGun, 30, true, 1, true, true, 255, ""},
        {"an empty net gun", EquipmentIdNetGun, 30, true, 0, true, true, 102, ""},
        {"a tesla gun a level short", EquipmentIdTeslaGun, 33, false, 0, false, false, 102,
         texts->localizedStringWithNumber("TEXT_UI_EQUIPMENT_SELECTION_UNLOCKS_AT_LEVEL", 34)},
        {"a tesla gun at its level", EquipmentIdTeslaGun, 34, false, 0, false, false, 102, notBought},
        {"a trap not bought, past its level", 20, 30, false, 0, true, true, 255, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLevel(c.playerLevel);
        // The none entry has no record, so its case is left to the item itself.
        if (const auto record = data->equipmentDataWithId(c.id)) {
            record->bought = c.bought;
            record->fullAmmoBought = false;
            record->amount = c.amount;
        }
        // Built after the level and the record are set, because what is checked is the state the
        // item takes on at creation.
        const auto item = WeaponSelectionItem::createWithEquipmentId(c.id);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->isUsable, c.usable);
        EXPECT_EQ(item->showsCounter, c.counter);
        EXPECT_EQ(item->iconOpacity(), c.opacity);
        ASSERT_TRUE(item->nameLabel);
        if (!c.label.empty()) {
            EXPECT_EQ(item->nameLabel->text(), c.label);
        }
    }

    // Accessory id 0 stands for none and is usable, as no gun is, whereas a real accessory needs
    // to be owned.
    const auto noAccessory = WeaponSelectionItem::createWithAccessoryId(0);
    ASSERT_TRUE(noAccessory && noAccessory->nameLabel);
    EXPECT_TRUE(noAccessory->isUsable);
    EXPECT_EQ(noAccessory->nameLabel->text(), none);
    const auto accessory = WeaponSelectionItem::createWithAccessoryId(1);
    ASSERT_TRUE(accessory && accessory->nameLabel);
    EXPECT_FALSE(accessory->isUsable) << "accessory 1 is not owned";
    EXPECT_EQ(accessory->nameLabel->text(), notBought);
}

TEST_F(LaunchPopupTest, ARollOffersARefillBelowAFullStockAtTheStocksOwnPremiumPrice)
{
    data->buyEquipmentWithId(EquipmentIdNetGun);
    data->buyEquipmentWithId(20);
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->secondaryRoll && popup->specialRoll);
    // Selects through updateSelectedItem, with no scrolling or waiting, so the refill state can be
    // checked right after. It returns false when the roll doesn't list the id, which the caller
    // asserts.
    const auto select = [](const std::shared_ptr<WeaponSelectionRoll>& roll, int32_t id) {
        for (const auto& item : roll->items)
            if (item->equipmentId == id) {
                roll->updateSelectedItem(item);
                return true;
            }
        return false;
    };
    // The net gun's refill is its ammunition's price; a special item's its own, bought or not.
    const int32_t netAmmo = ItemsInfo::infoWithEquipmentId(ItemsInfo::infoWithEquipmentId(EquipmentIdNetGun)->ammoItemId)->premiumPrice;
    const int32_t trap = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(20))->premiumPrice;
    const int32_t otherTrap = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(21))->premiumPrice;
    // If both prices were equal, a roll that used the wrong one would go unnoticed.
    ASSERT_NE(netAmmo, trap);
    struct Case {
        const char* what;
        std::shared_ptr<WeaponSelectionRoll> roll;
        int32_t id, playerLevel, belowFull;
        bool refill;
        int32_t price;
    };
    // A full stock only switches the refill off; its price is still filled in. For the unbought
    // trap the level decides: at 49 it can be refilled, at 48 it can't and the price stays 0.
    const Case cases[] = {
        {"a net gun one shot short", popup->secondaryRoll, EquipmentIdNetGun, 30, 1, true, netAmmo},
        {"a full net gun", popup->secondaryRoll, EquipmentIdNetGun, 30, 0, false, netAmmo},
        {"a bought trap one short", popup->specialRoll, 20, 30, 1, true, trap},
        {"a full bought trap", popup->specialRoll, 20, 30, 0, false, trap},
        {"a trap not bought at its level", popup->specialRoll, 21, 49, 1, true, otherTrap},
        {"a full trap not bought", popup->specialRoll, 21, 49, 0, false, otherTrap},
        {"a trap not bought a level short", popup->specialRoll, 21, 48, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLevel(c.playerLevel);
        const auto record = data->equipmentDataWithId(c.id);
        ASSERT_TRUE(record);
        record->amount = data->getMaxAmmoForEquipmen(c.id) - c.belowFull;
        // The cases reuse the same rolls, so a price left from the case before would hide that the
        // locked trap sets none.
        c.roll->refillPrice = 0;
        ASSERT_TRUE(select(c.roll, c.id));
        EXPECT_EQ(c.roll->canRefill, c.refill);
        EXPECT_EQ(c.roll->refillPrice, c.price);
    }
}

TEST_F(LaunchPopupTest, EachRollListsItsOwnKindAndOnlyTheSpecialAndAccessoryRollsEndWithNone)
{
    // Items 9 and 10 share the looks of other guns and are never offered.
    for (int32_t id : {9, 10})
        data->buyEquipmentWithId(id);
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->primaryRoll && popup->secondaryRoll && popup->specialRoll && popup->accessoryRoll);
    const TextManager* texts = TextManager::sharedManager();
    struct Case {
        std::shared_ptr<WeaponSelectionRoll> roll;
        EquipmentTypes type;
        const char* title;
        bool endsWithNone, counterShown, infinity, upgradeShown;
    };
    // Counter and infinity sign are never both shown: the harpoons have the sign, secondary guns
    // and special items the counter, and accessories neither.
    const Case cases[] = {
        {popup->primaryRoll, EquipmentTypeHarpoonGun, "TEXT_UI_EQUIPMENT_SELECTION_PRIMARY", false, false, true, true},
        // The new player carries no secondary gun: nothing to upgrade.
        {popup->secondaryRoll, EquipmentTypeSecondaryGun, "TEXT_UI_EQUIPMENT_SELECTION_SECONDARY", false, true, false, false},
        {popup->specialRoll, EquipmentTypeSpecialItem, "TEXT_UI_EQUIPMENT_SELECTION_SPECIAL", true, true, false, false},
        {popup->accessoryRoll, EquipmentTypeAccessory, "TEXT_UI_EQUIPMENT_SELECTION_ACCESSORY", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.type);
        ASSERT_FALSE(c.roll->items.empty());
        for (const auto& item : c.roll->items) {
            EXPECT_EQ(item->isEquipment, c.type != EquipmentTypeAccessory);
            EXPECT_NE(item->equipmentId, 9);
            EXPECT_NE(item->equipmentId, 10);
        }
        const auto& last = c.roll->items.back();
        // The two kinds mark none differently, accessories with id 0 and equipment with kNone, so
        // the last entry is tested according to the roll.
        EXPECT_EQ(c.type == EquipmentTypeAccessory ? last->accessoryId == 0 : last->equipmentId == WeaponSelectionRoll::kNone, c.endsWithNone);
        ASSERT_TRUE(c.roll->titleLabel && c.roll->counterNode && c.roll->infinitySprite);
        EXPECT_EQ(c.roll->titleLabel->text(), texts->localizedStringForKey(c.title));
        EXPECT_EQ(c.roll->counterNode->isVisible(), c.counterShown);
        EXPECT_EQ(c.roll->infinitySprite->isVisible(), c.infinity) << "the harpoons never run out";
        ASSERT_TRUE(c.roll->upgradeButton);
        EXPECT_EQ(c.roll->upgradeButton->isVisible(), c.upgradeShown);
    }
}

TEST_F(LaunchPopupTest, ARollAtRestShowsTheRefillPriceAndLeavesAnUnusableItemForAUsableOne)
{
    data->buyEquipmentWithId(EquipmentIdNetGun);
    // This is the live record the roll reads, so changing its amount further down is like shooting
    // or refilling while the popup is open.
    const auto record = data->equipmentDataWithId(EquipmentIdNetGun);
    ASSERT_TRUE(record);
    const int32_t full = data->getMaxAmmoForEquipmen(EquipmentIdNetGun);
    record->amount = full - 1;
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->secondaryRoll);
    const auto& roll = popup->secondaryRoll;
    ASSERT_TRUE(roll->buyButton && roll->counterLabel);
    ASSERT_FALSE(roll->videoButton) << "no video host here";
    // Gives -1 for an item that isn't listed. The asserts before each snap catch that, since
    // negating it would otherwise ask for position 1.
    const auto indexOf = [&roll](int32_t id) {
        for (std::size_t i = 0; i < roll->items.size(); ++i)
            if (roll->items[i]->equipmentId == id)
                return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(indexOf(EquipmentIdNetGun), 0);
    snapRoll(roll, -indexOf(EquipmentIdNetGun));
    step(25);
    ASSERT_EQ(roll->selectedItem->equipmentId, EquipmentIdNetGun);
    EXPECT_TRUE(roll->buyButton->isVisible()) << "one shot short of full";
    EXPECT_EQ(roll->buyButton->price, ItemsInfo::infoWithEquipmentId(ItemsInfo::infoWithEquipmentId(EquipmentIdNetGun)->ammoItemId)->premiumPrice);
    EXPECT_EQ(roll->counterLabel->text(), std::to_string(full - 1));
    EXPECT_EQ(roll->selectedItem->iconOpacity(), 255);
    record->amount = full;
    // Nothing tells the roll about the new amount; it has to notice by itself while the steps run.
    step(25);
    EXPECT_FALSE(roll->buyButton->isVisible()) << "full: nothing to refill";
    record->amount = 0;
    step(25);
    EXPECT_EQ(roll->selectedItem->iconOpacity(), 102) << "an empty gun is dimmed";
    EXPECT_TRUE(roll->buyButton->isVisible());

    // The tesla gun is locked at level 30: the roll stays on it a while, then moves on to a usable item.
    ASSERT_GE(indexOf(EquipmentIdTeslaGun), 0);
    snapRoll(roll, -indexOf(EquipmentIdTeslaGun));
    // Short enough that the roll is still waiting on the locked gun; the 90 steps further down
    // take it past the wait.
    step(20);
    ASSERT_EQ(roll->selectedItem->equipmentId, EquipmentIdTeslaGun);
    EXPECT_FALSE(roll->selectedItem->isUsable);
    step(90);
    EXPECT_TRUE(roll->selectedItem->isUsable) << "now on item " << roll->selectedItem->equipmentId;
}

TEST_F(LaunchPopupTest, ARollLeftOnAnUnusableItemMovesToTheNextOwnedOneOrElseToNone)
{
    struct Case {
        const char* what;
        EquipmentTypes type;
        int32_t start; // an equipment id, or an accessory id on the accessory roll
        std::vector<int32_t> bought;
        int32_t settled;
    };
    // The secondary guns are listed as 8, 7, 5, 4 and the roll moves towards the end. From 7 it
    // passes the unowned 5 and settles on 4; from 8 it passes the unowned 7 and settles on 5,
    // without going on to 4.
    const Case cases[] = {
        {"the tesla gun, past the unowned tranquilizer gun to the net gun", EquipmentTypeSecondaryGun, EquipmentIdTeslaGun, {4}, 4},
        {"the freezer gun, to the first owned gun after it", EquipmentTypeSecondaryGun, 8, {4, 5}, 5},
        {"a locked trap: special items are not owned, so to none", EquipmentTypeSpecialItem, 21, {}, WeaponSelectionRoll::kNone},
        {"an accessory not owned, to none", EquipmentTypeAccessory, 19, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Purchases stay in the player data from one case to the next, so the order of the cases
        // counts: the first needs gun 5 unowned, and the second buys it.
        for (const int32_t id : c.bought)
            data->buyEquipmentWithId(id);
        auto popup = openPopup();
        ASSERT_TRUE(popup);
        const auto roll = c.type == EquipmentTypeSecondaryGun ? popup->secondaryRoll
                          : c.type == EquipmentTypeSpecialItem ? popup->specialRoll
                                                               : popup->accessoryRoll;
        ASSERT_TRUE(roll);
        // One comparison serves all three rolls, since the start and settled values are accessory
        // ids on the accessory roll and equipment ids elsewhere.
        const auto idOf = [&c](const std::shared_ptr<WeaponSelectionItem>& item) {
            return c.type == EquipmentTypeAccessory ? item->accessoryId : item->equipmentId;
        };
        int start = -1;
        for (std::size_t i = 0; i < roll->items.size(); ++i)
            if (idOf(roll->items[i]) == c.start)
                start = static_cast<int>(i);
        ASSERT_GE(start, 0);
        snapRoll(roll, -start);
        step(20);
        ASSERT_TRUE(roll->selectedItem);
        EXPECT_EQ(idOf(roll->selectedItem), c.start) << "it waits at rest first";
        step(90);
        EXPECT_EQ(idOf(roll->selectedItem), c.settled);
        // Each case opens its popup through the map, so this one has to be closed and its
        // animation finished before the next can open.
        popup->animateOut();
        step(30);
    }
}

TEST_F(LaunchPopupTest, TheRefillCountLeavesSixTenthsOfASecondAfterTheLastRefill)
{
    const auto indicator = RefillIndicator::create();
    ASSERT_TRUE(indicator);
    indicator->ammoStockedWithId(EquipmentIdNetGun);
    ASSERT_TRUE(indicator->isActive);
    indicator->update(0.5f);
    // Half a second has passed by now. Without the restart the next 0.59 would bring the total to
    // 1.09 and the count would be gone; with it the wait stands at 0.59, and the last 0.02 takes
    // it to 0.61, past the limit.
    indicator->increaseItemCount();
    indicator->update(0.59f);
    EXPECT_TRUE(indicator->isActive) << "a refill starts the wait again";
    indicator->update(0.02f);
    EXPECT_FALSE(indicator->isActive);
}

TEST_F(LaunchPopupTest, TheHuntTakesTheChosenItemWhenUsableElseTheLastOwnedOneAndNothingForNone)
{
    data->buyEquipmentWithId(EquipmentIdNetGun);
    data->buyEquipmentWithId(5);
    data->buyAccessoryWithId(3, true);
    auto popup = openPopup();
    ASSERT_TRUE(popup && popup->secondaryRoll && popup->specialRoll && popup->accessoryRoll);
    // The kind is compared as well as the id, because equipment and accessories number their items
    // separately: 19 is used for both in this test.
    const auto choose = [](const std::shared_ptr<WeaponSelectionRoll>& roll, bool equipment, int32_t id) {
        for (const auto& item : roll->items)
            if (item->isEquipment == equipment && (equipment ? item->equipmentId : item->accessoryId) == id) {
                roll->updateSelectedItem(item);
                return true;
            }
        return false;
    };
    // Returns -1 when the hunt would take nothing, so that a null record can be compared like an
    // id.
    const auto carried = [](const std::shared_ptr<WeaponSelectionRoll>& roll) {
        const auto record = roll->gamedataForUsableItem();
        return record ? record->equipmentId : -1;
    };
    // The secondary roll lists 8, 7, 5, 4: past an unowned choice the hunt takes the last owned, the net gun.
    ASSERT_TRUE(choose(popup->secondaryRoll, true, 5));
    EXPECT_EQ(carried(popup->secondaryRoll), 5);
    // This differs from a roll that moves on by itself: from 7 that would stop at the next owned
    // gun, 5, but the hunt takes the last owned one in the list, 4.
    ASSERT_TRUE(choose(popup->secondaryRoll, true, EquipmentIdTeslaGun));
    EXPECT_EQ(carried(popup->secondaryRoll), EquipmentIdNetGun);
    // None is a valid choice and not an unusable item, so there is no falling back to something
    // owned.
    ASSERT_TRUE(choose(popup->specialRoll, true, WeaponSelectionRoll::kNone));
    EXPECT_EQ(carried(popup->specialRoll), -1) << "none chosen: nothing taken";
    ASSERT_TRUE(choose(popup->specialRoll, true, 19));
    EXPECT_EQ(carried(popup->specialRoll), 19) << "a special item is taken unowned";

    const auto wearing = [](const std::shared_ptr<WeaponSelectionRoll>& roll) {
        const auto record = roll->accessoryDataForUsableItem();
        return record ? record->accessoryId : -1;
    };
    ASSERT_TRUE(choose(popup->accessoryRoll, false, 3));
    EXPECT_EQ(wearing(popup->accessoryRoll), 3);
    // Accessory 3 is the one bought above, so the fallback has a single candidate, and with none
    // chosen below even that is left at home.
    ASSERT_TRUE(choose(popup->accessoryRoll, false, 19));
    EXPECT_EQ(wearing(popup->accessoryRoll), 3) << "an accessory not owned: the one owned";
    ASSERT_TRUE(choose(popup->accessoryRoll, false, 0));
    EXPECT_EQ(wearing(popup->accessoryRoll), -1);
}
