// The long-range drone map: stop states from the record, a tap on the current stop, the unlock popup's
// three states with its battery spent once, and the upgrade popup's prices and levels.

#include "tests/module/scenes/map/LongeMapFixture.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "module/data/GameConfig.h"
#include "module/data/GameDataLonge.h"
#include "module/scenes/map/LongeMap.h"
#include "module/scenes/map/LongeMapPopups.h"
#include "module/scenes/map/LongeMapStops.h"
#include "module/platform/HardwareDetection.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/MachineBuildButton.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/net/IAPHelper.h"
#include "tests/support/VideoAnswer.h"

#include <gtest/gtest.h>

// Exercises the long-range map and its two popups from the shared record outward. Most tests write
// battery, level, stage or date into the record first and then create the map or popup, because
// that is when its state is worked out. Clicks are mostly sent straight to the popup's handler,
// and the outcome is read from the record, the shared game state, the scene observer or an event
// listener. Record, configuration and debug switches outlive a single popup, so tests that change
// the configuration or the switches put them back, even when a check fails. The price tests at the
// end load small upgrade tables of their own.
TEST(LongeStops, StatesFollowTheLevelAndStage)
{
    struct Case {
        int32_t level, stage;
        int32_t current, remaining;
    };
    // The expected values follow from whole division: the current stop is level / stage, and the
    // hunts left there are stage - level % stage. Level 14 at stage 5 gives 14 / 5 = 2 and 5 - 4 =
    // 1; level 2 at stage 2 has just reached stop 1, so both its hunts remain.
    const Case cases[] = {{0, 1, 0, 1}, {3, 2, 1, 1}, {2, 2, 1, 2}, {8, 1, 8, 1}, {16, 2, 8, 2}, {14, 5, 2, 1}};
    for (const Case& c : cases) {
        const LongeStops stops = longeStopsFor(c.level, c.stage);
        EXPECT_EQ(stops.current, c.current) << c.level << "/" << c.stage;
        EXPECT_EQ(stops.remaining, c.remaining) << c.level << "/" << c.stage;
        EXPECT_EQ(stops.total, c.stage);
        // Nine stops are checked even when the last one is current: at 8/1 and 16/2 stops 0 to 7
        // are cleared, stop 8 is current and none is waiting.
        for (int32_t i = 0; i < 9; ++i) {
            const LongeDroidState expected = i < c.current ? LongeStopCleared : i == c.current ? LongeStopCurrent : LongeStopWaiting;
            EXPECT_EQ(stops.states[static_cast<std::size_t>(i)], expected) << "stop " << i << " at " << c.level << "/" << c.stage;
        }
    }
}

// Level 3 at stage 2 clears stop 0 and leaves one of the two hunts on stop 1, so a cleared, a
// current and a waiting stop are on the same map.
TEST_F(LongeMapTest, TheStopsShowWaitingCurrentAndCleared)
{
    longe->level = 3;
    longe->stage = 2;
    LongeMap* built = showLongeMap();
    ASSERT_TRUE(built);
    // Five groups, three small drones and the long-range drone make up the nine stops. The sizes
    // are asserted, not merely expected, because the elements are indexed below.
    ASSERT_EQ(built->zombieGroups.size(), 5u);
    ASSERT_EQ(built->smallDroids.size(), 3u);
    ASSERT_TRUE(built->longeDroid);
    EXPECT_EQ(built->zombieGroups[0]->state, LongeStopCleared);
    EXPECT_EQ(built->zombieGroups[1]->state, LongeStopCurrent);
    ASSERT_TRUE(built->zombieGroups[1]->label);
    EXPECT_EQ(built->zombieGroups[1]->label->text(), "1/2");
    EXPECT_FALSE(built->zombieGroups[0]->label) << "only the current stop carries its count";
    EXPECT_EQ(built->smallDroids[0]->state, LongeStopWaiting);
    EXPECT_TRUE(built->smallDroids[0]->poleHole->isVisible()) << "a waiting drone hovers with its radar";
    EXPECT_EQ(built->bossStopIsCurrent, 0);
}

// Level 0 makes stop 0 the current one, so stop 1 is the nearest waiting stop to try. The refused
// tap comes first, while no popup is open that could take the touch instead.
TEST_F(LongeMapTest, OnlyTheCurrentStopTakesATap)
{
    longe->level = 0;
    longe->stage = 1;
    longe->battery = 2;
    LongeMap* built = showLongeMap();
    ASSERT_TRUE(built);
    // The stop points are in the coordinates of the stops' layer, while a tap is given in world
    // coordinates. The 30 added to y moves the tap up from the point itself.
    const engine::Vec2 waiting = built->stopsLayer->convertToWorldSpace(LongeMap::GeneralPoint[1] + engine::Vec2(0, 30));
    tapAt(waiting);
    EXPECT_FALSE(built->openPopup) << "a waiting stop ignores taps";
    engine::Vec2 at;
    ASSERT_TRUE(LongeMap::controlWorldPosition("longe-stop", at));
    tapAt(at);
    ASSERT_TRUE(std::dynamic_pointer_cast<UnlockLonge>(built->openPopup));
    // With the popup open the map's own touches are off, so a tap meant for the popup cannot also
    // reach a stop beneath it.
    EXPECT_FALSE(built->isUITouchEnabled);
}

TEST_F(LongeMapTest, TheUnlockPopupsStateFollowsBatteriesAndTheDay)
{
    struct Case {
        int32_t battery;
        double date, today;
        int32_t state;
    };
    // No battery gives state 1. With a battery, the record's date decides: 50 is before today's
    // 100 and gives state 2, while 100 and 200 are not before it and give state 3. The last row
    // shows that a date ahead of today counts like today itself.
    for (const Case c : {Case{0, 0, 100, 1}, Case{1, 50, 100, 2}, Case{3, 100, 100, 3}, Case{3, 200, 100, 3}}) {
        longe->battery = c.battery;
        longe->date = c.date;
        longe->today = c.today;
        auto popup = UnlockLonge::create(nullptr);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->state, c.state);
        // The three checks together make the buttons exclusive: a popup has the way to the world
        // map, the spending button or the close button according to its state, and lacks the other
        // two.
        EXPECT_EQ(static_cast<bool>(popup->buttonWithId(UnlockLonge::ButtonToWorld)), c.state == 1);
        EXPECT_EQ(static_cast<bool>(popup->buttonWithId(UnlockLonge::ButtonSpend)), c.state == 2);
        EXPECT_EQ(static_cast<bool>(popup->buttonWithId(UnlockLonge::ButtonClose)), c.state == 3);
        // The title depends on the battery count alone, so states 2 and 3 share one.
        EXPECT_EQ(popup->titleString, c.battery < 1 ? "能量电池不足" : "解锁关卡");
    }
}

// State 2 appears twice among the cases because it has two buttons to compare, the video and the
// spending one, each with a look of its own.
TEST_F(LongeMapTest, TheUnlockPopupsButtonsWearTheirLooks)
{
    struct Case {
        int32_t battery;
        double date;
        int32_t button, look;
    };
    // The look 0 of the world-map button is the catalogue's default.
    for (const Case c : {Case{0, 0, UnlockLonge::ButtonToWorld, 0}, Case{1, 50, UnlockLonge::ButtonVideo, 131},
                         Case{1, 50, UnlockLonge::ButtonSpend, 108}, Case{3, 100, UnlockLonge::ButtonClose, 108}}) {
        longe->battery = c.battery;
        longe->date = c.date;
        longe->today = 100;
        auto popup = UnlockLonge::create(nullptr);
        ASSERT_TRUE(popup);
        const auto button = popup->buttonWithId(c.button);
        ASSERT_TRUE(button) << "button " << c.button;
        // The look is kept by the graphics node inside the button data, so the container has to be
        // cast before it can be read. A container of another type fails the null check instead of
        // crashing.
        const auto* graphics = dynamic_cast<const ButtonGraphics*>(button->getContainerNode().get());
        ASSERT_NE(graphics, nullptr) << "button " << c.button;
        EXPECT_EQ(static_cast<int>(graphics->lookType), c.look) << "button " << c.button;
    }
}

// The popup is opened on a real map so that the whole path runs: the click spends the battery, the
// map fills in the game state and the scene changer is asked for the hunt.
TEST_F(LongeMapTest, ABatteryIsSpentOnceAndTheHuntStarts)
{
    longe->level = 0;
    longe->stage = 1;
    longe->battery = 3;
    longe->date = 0;
    longe->today = 100;
    LongeMap* built = showLongeMap();
    ASSERT_TRUE(built);
    std::vector<int32_t> scenes;
    // The observer keeps a reference to this local list; the fixture's TearDown takes the observer
    // off again.
    SceneChanger::setObserver([&scenes](int32_t scene, bool) { scenes.push_back(scene); });
    auto popup = UnlockLonge::create(nullptr);
    ASSERT_TRUE(popup);
    built->openPopupWithPopupController(popup);
    step(30);
    popup->buttonClicked(UnlockLonge::ButtonSpend);
    // The second click stands for a quick double tap. Without a guard in the popup it would bring
    // the battery from 3 to 1 and ask for the hunt twice; the single entry in the list of scenes
    // rules out the latter.
    popup->buttonClicked(UnlockLonge::ButtonSpend);
    EXPECT_EQ(longe->battery, 2) << "one battery for one hunt";
    EXPECT_EQ(scenes, std::vector<int32_t>{SCENE_HUNT});
    const auto state = GameState::sharedState();
    EXPECT_EQ(state->levelTheme, 6);
    // The number of zombies is checked as a range, 5 to 12 with both ends included, not as one
    // fixed value.
    EXPECT_GE(state->zombiesToCatch, 5);
    EXPECT_LE(state->zombiesToCatch, 12);
    EXPECT_FALSE(state->bossHunt);
}

// Level 8 at stage 1 puts the current stop at 8 / 1 = 8, past the eight ordinary stops, which is
// the long-range drone.
TEST_F(LongeMapTest, TheLongRangeDroneStartsTheBossHunt)
{
    longe->level = 8;
    longe->stage = 1;
    LongeMap* built = showLongeMap();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->longeDroid->state, LongeStopCurrent);
    EXPECT_EQ(built->bossStopIsCurrent, 1);
    const auto state = GameState::sharedState();
    state->levelKind = 0; // as a world-map hunt leaves it
    // What the stage's last hunt copied in stays: the boss stop clears and sets nothing else.
    state->zombiesDropCoins = state->damageCap = true;
    state->stunReduction = 0.25f;
    built->playerWentToDroidLevel(0);
    EXPECT_TRUE(state->bossHunt);
    EXPECT_EQ(state->levelKind, 6) << "the stage's boss is fought under the long-range rules";
    EXPECT_EQ(state->zombiesToCatch, 1);
    EXPECT_EQ(state->zombiesToSpawn.size(), 1u);
    EXPECT_TRUE(state->zombiesDropCoins);
    EXPECT_TRUE(state->damageCap);
    EXPECT_EQ(state->stunReduction, 0.25f);
    // The game state is shared by the whole process, so the boss hunt and the flags set by hand
    // above are cleared before another test meets them.
    state->clearData();
}

// A prop passes through two places: the configuration holds it until it is used up, and starting a
// hunt from a stop copies its effect into the game state. The test follows both, then checks that
// neither kind of later hunt inherits an effect.
TEST_F(LongeMapTest, TheHuntsPropsLastThatHuntAndTheNextWorldMapHuntStartsWithoutThem)
{
    auto config = GameConfig::sharedData();
    config->resetForNewRun();
    // The reset sits in a destructor because a failed assertion returns from the test at once; the
    // props and tables added here are then still removed from the shared configuration.
    struct ForgetTables {
        ~ForgetTables() { GameConfig::sharedData()->resetForNewRun(); }
    } forget;
    config->parseConfig(json11::Json::object{});
    // Props are added by their index in the table but wanted by kind. The result is -1 when no
    // prop has the kind, which the caller's check for 0 or more catches.
    const auto propOfKind = [&config](LongePropType kind) {
        for (const auto& prop : config->props())
            if (prop->kind == kind)
                return prop->index;
        return -1;
    };
    for (LongePropType kind : {LongePropDropCoins, LongePropDropItems, LongePropDamageCap, LongePropStunReduction,
                               LongePropChristmasWeakening}) {
        const int32_t index = propOfKind(kind);
        ASSERT_GE(index, 0) << "the prop table has kind " << kind;
        config->longePropAdd(index, false);
    }
    longe->level = 0;
    longe->stage = 1;
    LongeMap* built = showLongeMap();
    ASSERT_TRUE(built);
    // The stop must be an ordinary one, since the boss stop copies no props into the state and the
    // checks below would then prove nothing.
    ASSERT_EQ(built->bossStopIsCurrent, 0);
    built->playerWentToDroidLevel(0);
    const auto state = GameState::sharedState();
    const auto expectNoProps = [&state](const char* hunt) {
        EXPECT_FALSE(state->zombiesDropCoins) << hunt;
        EXPECT_FALSE(state->zombiesDropItems) << hunt;
        EXPECT_FALSE(state->damageCap) << hunt;
        EXPECT_EQ(state->stunReduction, 0.0f) << hunt;
        EXPECT_EQ(state->christmasWeakening, 0.0f) << hunt;
    };
    EXPECT_TRUE(state->zombiesDropCoins);
    EXPECT_TRUE(state->zombiesDropItems);
    EXPECT_TRUE(state->damageCap);
    // The two strengths come from the prop table, so they are only required to be above zero; the
    // other three effects are plain switches.
    EXPECT_GT(state->stunReduction, 0.0f);
    EXPECT_GT(state->christmasWeakening, 0.0f);

    // The hunt's set-up uses up the props of one hunt; the world map's next hunt is an ordinary one.
    config->longePropClearOnceLevel();
    // Showing the world map replaces the running scene, but the fixture still holds the long-range
    // map, which is why it can be used again at the end of this test.
    WorldMap* map = showMap();
    ASSERT_TRUE(map);
    map->playerWentStraitToLevelNumber(3);
    expectNoProps("a world-map hunt");

    // Nor does a stop's next hunt keep them once used up, whatever the state still holds.
    state->zombiesDropCoins = state->zombiesDropItems = state->damageCap = true;
    state->stunReduction = state->christmasWeakening = 0.5f;
    // All five effects were just set by hand while the configuration holds no prop any more.
    // Starting the hunt must therefore write the effects anew, switching them off too, and not
    // merely add those that are present.
    built->playerWentToDroidLevel(0);
    expectNoProps("a stop's next hunt");
}

TEST_F(LongeMapTest, NoBatteryLeadsToTheWorldMap)
{
    longe->battery = 0;
    LongeMap* built = showLongeMap();
    ASSERT_TRUE(built);
    std::vector<int32_t> scenes;
    SceneChanger::setObserver([&scenes](int32_t scene, bool) { scenes.push_back(scene); });
    auto popup = UnlockLonge::create(nullptr);
    built->openPopupWithPopupController(popup);
    step(30);
    popup->buttonClicked(UnlockLonge::ButtonToWorld);
    EXPECT_EQ(scenes, std::vector<int32_t>{SCENE_WORLD_MAP});
}

TEST_F(LongeMapTest, TheBatteryCounterShowsTheRecord)
{
    longe->battery = 12;
    auto counter = BatteryIndicator::createWithPosition({100, 100});
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->text(), "12");
}

// The prices are read from the popup instead of being written here, so the test holds for whatever
// upgrade table is loaded.
TEST_F(LongeMapTest, AnUpgradeSpendsItsPricesAndRaisesTheKind)
{
    auto popup = PopupLongeUp::create();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->tabButtons.size(), 5u) << "the laser has no tab";
    popup->createSubViewWithType(0);
    EXPECT_EQ(popup->currentKind, 0);
    // Give the player exactly what the next step costs.
    const auto& home = data->getHomeData();
    ASSERT_TRUE(home);
    home->power = home->smelting = home->laboratory = home->water = 10000;
    longe->battery = popup->batteryCost;
    data->getGeneralInfo()->cash = popup->cashCost + 100000;
    // Affordability belongs to the view that was built, so after the stocks change the views are
    // built again; going to kind 1 and back ends on kind 0 with the new stocks counted.
    popup->createSubViewWithType(1);
    popup->createSubViewWithType(0);
    ASSERT_TRUE(popup->canAfford);
    // Cash and cost are copied before the click, because a successful upgrade moves the popup on
    // to the next step and its prices.
    const int32_t cash = data->currentCashAmount();
    const int32_t cost = popup->cashCost;
    popup->buttonClicked(PopupLongeUp::kUpgradeButton);
    // One upgrade is worth five levels, so the harpoon power goes from 0 to 5.
    EXPECT_EQ(longe->hPower, 5);
    EXPECT_EQ(longe->battery, 0);
    EXPECT_EQ(data->currentCashAmount(), cash - cost);
    // Not affordable any more (no battery left, when a step costs one): nothing happens.
    if (popup->batteryCost > 0) {
        // The last battery went into the first step, so a next step that asks for one must refuse,
        // and a click on it leaves the level at 5.
        EXPECT_FALSE(popup->canAfford);
        popup->buttonClicked(PopupLongeUp::kUpgradeButton);
        EXPECT_EQ(longe->hPower, 5);
    }
}

// Kind 4 raises the added health by 5, from 20 to 25, and a further call stays at 25. It also sets
// the carried health to 0, here from 2.
TEST_F(LongeMapTest, LevelUpCapsAtTwentyFiveAndHealthEmptiesTheCarriedHealth)
{
    longe->addHealth = 20;
    longe->health = 2;
    longe->levelUp(4);
    EXPECT_EQ(longe->addHealth, 25);
    EXPECT_EQ(longe->health, 0);
    longe->levelUp(4);
    EXPECT_EQ(longe->addHealth, 25);
    const int32_t power = longe->hPower;
    longe->levelUp(9);
    EXPECT_EQ(longe->hPower, power) << "another kind changes nothing";
    EXPECT_EQ(longe->addHealth, 25);
}

TEST_F(LongeMapTest, ATapOnATabShowsItsKindAndADragOrAMissChangesNothing)
{
    auto popup = PopupLongeUp::create();
    ASSERT_TRUE(popup);
    popup->createSubViewWithType(0);
    ASSERT_TRUE(popup->stripContent);
    ASSERT_EQ(popup->tabButtons.size(), 5u);
    // As when its opening animation has run.
    popup->enableButtons();
    // Tabs are placed inside the strip's content, so the point goes through that node to become a
    // world position. The offset dx is applied before the conversion, in the strip's own units.
    auto tabPoint = [&](std::size_t index, float dx) {
        const auto& tab = popup->tabButtons[index];
        return popup->stripContent->convertToWorldSpace({tab->getPositionX() + dx, tab->getPositionY()});
    };
    // The end of a touch is handed to the popup directly, with its start and its last point set
    // separately; the distance between them is what tells a tap from a drag.
    auto touch = [&](const engine::Vec2& from, const engine::Vec2& to) {
        auto point = TouchPointInfo::create(from);
        point->currentPoint = to;
        popup->touchEndedWithTouchInfo(point);
    };
    // A drag of 30 or more is a scroll of the strip, not a choice.
    touch(tabPoint(2, 0), tabPoint(2, 30));
    EXPECT_EQ(popup->currentKind, 0);
    // Past the tab's edge plus its 3-point margin nothing is hit; just inside it the tab is.
    const float half = (popup->tabWidth + 6) / 2;
    touch(tabPoint(2, -half - 4), tabPoint(2, -half - 4));
    EXPECT_EQ(popup->currentKind, 0) << "the gap between tabs belongs to no tab";
    touch(tabPoint(2, half - 1), tabPoint(2, half - 1));
    // The kind is compared with the tab's own upgrade type, not with its index, so the test does
    // not rely on the tabs standing in the order of the kinds.
    EXPECT_EQ(popup->currentKind, popup->tabButtons[2]->upgradeType);
    // Touches are ignored while the popup is locked.
    popup->disableButtons();
    touch(tabPoint(4, 0), tabPoint(4, 0));
    EXPECT_EQ(popup->currentKind, popup->tabButtons[2]->upgradeType);
    popup->enableButtons();
    // The finger starts 10 points off the centre and ends on it, which is under the limit of 30
    // and still chooses the tab. It also shows that unlocking the popup brings its touches back.
    touch(tabPoint(4, 10), tabPoint(4, 0));
    EXPECT_EQ(popup->currentKind, popup->tabButtons[4]->upgradeType);
    // Just under 30 is still a tap; and only the chosen tab has its shine off.
    touch(tabPoint(1, 0), tabPoint(1, 29));
    EXPECT_EQ(popup->currentKind, popup->tabButtons[1]->upgradeType);
    for (const auto& tab : popup->tabButtons) {
        ASSERT_TRUE(tab->shine);
        EXPECT_EQ(tab->shine->isVisible(), tab != popup->tabButtons[1]) << "kind " << tab->upgradeType;
    }
}

TEST_F(LongeMapTest, EachIntroductionShowsOnceAndTheSecondOnlyFromStageTwo)
{
    struct Visit {
        bool firstDone;
        int32_t stage;
        int expected; // the conversation shown, 0 for none
    };
    // The fixture marks both introductions as completed, so the second is reopened here once and
    // the first inside the loop.
    data->removeCompletedTutorial('7');
    // The order of the visits matters, since completions carry over. The first shows 127 and
    // completes '3'; the second finds nothing due at stage 1; the third reaches stage 2 and shows
    // 131, completing '7'; the fourth finds both done.
    for (const Visit v : {Visit{false, 1, 127}, Visit{true, 1, 0}, Visit{true, 2, 131}, Visit{true, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << "stage " << v.stage << " expected " << v.expected);
        if (!v.firstDone)
            data->removeCompletedTutorial('3');
        longe->stage = v.stage;
        LongeMap* built = showLongeMap();
        ASSERT_TRUE(built && built->tutorialLayer);
        EXPECT_EQ(built->tutorialLayer->conversationId, v.expected == 0 ? ConversationIdNone : v.expected);
        EXPECT_TRUE(data->isTutorialCompleted('3'));
        EXPECT_EQ(data->isTutorialCompleted('7'), v.stage > 1);
    }
}

TEST_F(LongeMapTest, OnAPhoneTheButtonsKeepFourPointsFromTheEdges)
{
    LongeMap* built = showLongeMap();
    ASSERT_TRUE(built);
    EXPECT_FLOAT_EQ(built->screenMargin, 4);
    const float X = HardwareDetection::ipXmatching();
    const float H = director().getWinSize().height;
    for (const int32_t id : {LongeMap::ButtonUpgrade, LongeMap::ButtonBack}) {
        const auto button = built->buttonDataWithId(id);
        ASSERT_TRUE(button && button->getContainerNode());
        // The node's position is its centre, so half the button's size is added to the margin. A
        // button 60 high would sit at y 34 at the bottom and at H - 34 at the top. The extra X
        // shifts both buttons sideways only.
        const engine::Size b = button->touchRect.size;
        const engine::Vec2 at = button->getContainerNode()->getPosition();
        EXPECT_FLOAT_EQ(at.x, 4 + X + b.width / 2) << id;
        EXPECT_FLOAT_EQ(at.y, id == LongeMap::ButtonUpgrade ? 4 + b.height / 2 : H - 4 - b.height / 2) << id;
    }
}

// A running recording fits both popups at 0.85 with no offset; the league ladder's layout switch does not
// touch them, so with only that one on they keep the phone's fit.
TEST_F(LongeMapTest, ARecordingFitsThePopupsAndTheLadderSwitchDoesNot)
{
    struct Row {
        bool recording, ladderLayout;
        float scale, offsetY;
    };
    const float phone = HardwareDetection::contentScale() * 0.9f;
    const Row rows[] = {
        {false, false, phone, -26},
        {false, true, phone, -26},
        {true, false, 0.85f, 0},
        {true, true, 0.85f, 0},
    };
    DebugVariables& tuning = *DebugVariables::sharedVariables();
    for (const Row& row : rows) {
        tuning.recording = row.recording;
        tuning.rankListLayout = row.ladderLayout;
        auto unlock = UnlockLonge::create(nullptr);
        auto upgrade = PopupLongeUp::create();
        // Both switches go back before the assertions, so a failing row cannot leave a recording
        // on for later tests. The popups have already taken their fit when they were created.
        tuning.recording = false;
        tuning.rankListLayout = false;
        ASSERT_TRUE(unlock && upgrade);
        EXPECT_FLOAT_EQ(unlock->popupScale, row.scale) << row.recording << row.ladderLayout;
        EXPECT_FLOAT_EQ(upgrade->popupScale, row.scale) << row.recording << row.ladderLayout;
        EXPECT_FLOAT_EQ(unlock->openOffset.y, row.offsetY) << row.recording << row.ladderLayout;
        EXPECT_FLOAT_EQ(upgrade->openOffset.y, row.offsetY) << row.recording << row.ladderLayout;
    }
}

TEST_F(LongeMapTest, TheUpgradeButtonIsTheOneNodeAScriptFindsByItsControlName)
{
    LongeMap* built = showLongeMap();
    ASSERT_TRUE(built);
    std::vector<engine::Node*> named;
    // The tree is walked with a list of open nodes instead of recursion. Every node below the map
    // is visited, hidden ones included, so a second node with the same name would be counted
    // wherever it sat.
    std::vector<engine::Node*> open{built};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        if (node->getName() == "control:longe-upgrade")
            named.push_back(node);
        for (engine::Node* child : node->getChildren())
            open.push_back(child);
    }
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0], built->upgradeButtonGraphics.get());
    EXPECT_TRUE(named[0]->isVisible());
}

TEST_F(LongeMapTest, EachUnlockStateExplainsItself)
{
    const char* keys[] = {"TEXT_LONGE_ABOUT_1", "TEXT_LONGE_ABOUT_2", "TEXT_LONGE_ABOUT_3"};
    struct Case {
        int32_t battery;
        double date;
        int32_t state;
    };
    for (const Case c : {Case{0, 0, 1}, Case{1, 50, 2}, Case{3, 100, 3}}) {
        longe->battery = c.battery;
        longe->date = c.date;
        longe->today = 100;
        auto popup = UnlockLonge::create(nullptr);
        ASSERT_TRUE(popup);
        // States count from 1 and the keys from 0, so state 2 takes the second key.
        const std::string expected = TextManager::sharedManager()->localizedStringForKey(keys[c.state - 1]);
        int shown = 0;
        for (engine::Node* child : popup->contentRoot->getChildren())
            if (const auto* text = dynamic_cast<const TextContainer*>(child))
                shown += text->text() == expected ? 1 : 0;
        // Exactly one text must match: 0 means the explanation is absent, 2 that it was added
        // twice.
        EXPECT_EQ(shown, 1) << "state " << c.state;
    }
}

// This is the lower limit of spending: the count goes from 1 to 0, and the empty record afterwards
// must not stop the hunt just paid for.
TEST_F(LongeMapTest, TheLastBatteryStillStartsAHunt)
{
    longe->battery = 1;
    longe->date = 0;
    longe->today = 100;
    auto popup = UnlockLonge::create(nullptr);
    ASSERT_TRUE(popup);
    int hunts = 0;
    // The event name is asked of this popup, and no map is needed: the listener counts the hunts
    // the popup announces.
    auto listener = QVUtils::addCustomEventListenerCallWithVoid(popup->eventName("PLAYER_WENT_TO_DROID_LEVEL"), [&hunts] { ++hunts; });
    popup->buttonClicked(UnlockLonge::ButtonSpend);
    EXPECT_EQ(longe->battery, 0);
    EXPECT_EQ(hunts, 1);
}

TEST_F(LongeMapTest, OnlyAVideoWatchedToItsEndOpensTheHunt)
{
    if (!IAPHelper::isShowAd())
        GTEST_SKIP() << "this platform offers no videos";
    support::AnsweredVideos videos;
    longe->battery = 1;
    longe->date = 50;
    longe->today = 100;
    // Of the two ways for a video to end, only 1 starts the hunt; 3 must start none. Each pass
    // uses a new popup and a hunt count of its own.
    for (const int end : {3, 1}) {
        auto popup = UnlockLonge::create(nullptr);
        ASSERT_TRUE(popup && popup->buttonWithId(UnlockLonge::ButtonVideo));
        int hunts = 0;
        auto listener = QVUtils::addCustomEventListenerCallWithVoid(popup->eventName("PLAYER_WENT_TO_DROID_LEVEL"), [&hunts] { ++hunts; });
        // The number of videos shown runs on across the passes, so it is noted before the click
        // and one more is expected after it.
        const int shown = videos.shown;
        popup->buttonClicked(UnlockLonge::ButtonVideo);
        ASSERT_EQ(videos.shown, shown + 1);
        support::AnsweredVideos::end(end);
        EXPECT_EQ(hunts, end == 1 ? 1 : 0) << "video end " << end;
        EXPECT_EQ(longe->battery, 1) << "a video takes no battery";
        // The helper is shared, so the view times it remembers are dropped after each pass and do
        // not carry into the next.
        FyberHelper::sharedHelper()->forgetViewTimes();
    }
}

TEST_F(LongeMapTest, EveryUpgradeKindsTabShowsItsIcon)
{
    // The range goes one past each end: -1 and 6 still yield a tab, but without an icon. Kind 5
    // has an icon although the popup gives it no tab.
    for (int32_t kind = -1; kind <= 6; ++kind) {
        auto tab = EquipTabButton::createWithItemId(kind);
        ASSERT_TRUE(tab);
        EXPECT_EQ(static_cast<bool>(tab->iconShadow), kind >= 0 && kind < 6) << "kind " << kind << ": none past the six kinds";
    }
}

// The upgrade table arrives from the server: these tests load their own rows and leave none behind.
class LongeUpgradePricesTest : public LongeMapTest {
protected:
    void SetUp() override
    {
        LongeMapTest::SetUp();
        GameConfig::sharedData()->resetForNewRun();
    }
    // The configuration is reset before the base fixture is taken down, so the rows a test loaded
    // are gone whether it passed or failed.
    void TearDown() override
    {
        GameConfig::sharedData()->resetForNewRun();
        LongeMapTest::TearDown();
    }
    /// Rows of kind, step, batteries, cash, power, smelting, laboratory, water, bonus.
    static void loadRows(const std::string& csv) { GameConfig::sharedData()->parseConfig(json11::Json::object{{"longeAct", csv}}); }
    // All four stocks are set together so that nothing is left from an earlier case. A failed
    // assertion in here returns from this helper only, not from the test that called it.
    void stock(int32_t power, int32_t smelting, int32_t laboratory, int32_t water)
    {
        const auto& home = data->getHomeData();
        ASSERT_TRUE(home);
        home->power = power;
        home->smelting = smelting;
        home->laboratory = laboratory;
        home->water = water;
    }
};

TEST_F(LongeUpgradePricesTest, AnUpgradeIsAffordableAtExactlyItsPricesAndTakesEachFromItsOwnStock)
{
    // Kind 0 at level 0: 2 batteries, 500 cash, 30 smelting and 1 water; kind 2: 7 laboratory alone.
    loadRows("0,2,2,500,0,30,0,1,0\n2,2,0,0,0,0,7,0,0\n");
    auto popup = PopupLongeUp::create();
    ASSERT_TRUE(popup);
    struct Case {
        const char* shortOf;
        int32_t battery, cash, smelting, water;
        bool affordable;
    };
    // The first case has exactly the prices; each of the others is short of a single unit of one
    // of them, so a refusal can only come from that price.
    const Case cases[] = {{"nothing", 2, 500, 30, 1, true},  {"a battery", 1, 500, 30, 1, false},
                          {"a coin", 2, 499, 30, 1, false},  {"a smelting", 2, 500, 29, 1, false},
                          {"a water", 2, 500, 30, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortOf);
        stock(9, c.smelting, 9, c.water);
        longe->battery = c.battery;
        data->getGeneralInfo()->cash = c.cash;
        popup->createSubViewWithType(0);
        EXPECT_EQ(popup->canAfford, c.affordable);
        const int32_t level = longe->hPower;
        popup->buttonClicked(PopupLongeUp::kUpgradeButton);
        EXPECT_EQ(longe->hPower, level + (c.affordable ? 5 : 0));
        if (c.affordable) {
            const auto& home = data->getHomeData();
            EXPECT_EQ(home->smelting, 0);
            EXPECT_EQ(home->water, 0) << "a second price of 1 is taken too";
            EXPECT_EQ(home->power, 9) << "the stocks the step does not ask for stay";
            EXPECT_EQ(home->laboratory, 9);
            EXPECT_EQ(longe->battery, 0);
            EXPECT_EQ(data->currentCashAmount(), 0);
            // The table has a single step for kind 0, the one that follows level 0, so the level
            // is put back for the next case.
            longe->hPower = 0;
        }
    }

    stock(50, 50, 7, 50);
    popup->createSubViewWithType(2);
    // Resources are numbered power 0, smelting 1, laboratory 2, water 3. With one price there is
    // no second resource, and its kind of 0 means nothing while its cost is 0.
    EXPECT_EQ(popup->firstResourceKind, 2);
    EXPECT_EQ(popup->secondResourceKind, 0);
    EXPECT_EQ(popup->secondResourceCost, 0);
    ASSERT_TRUE(popup->canAfford);
    popup->buttonClicked(PopupLongeUp::kUpgradeButton);
    EXPECT_EQ(longe->jPower, 5);
    const auto& home = data->getHomeData();
    EXPECT_EQ(home->laboratory, 0) << "a single price is the step's own resource";
    // Three stocks of 50 are left whole, 150 in all, so the single price was taken from the
    // laboratory alone.
    EXPECT_EQ(home->power + home->smelting + home->water, 150);
}

TEST_F(LongeUpgradePricesTest, TheViewShowsTheLevelsStarsItsBonusesAndNoUpgradePastTheLast)
{
    std::string rows;
    // Five steps for each of five kinds, all free and each with a bonus of 2.5, so the texts below
    // depend on the level and the kind's unit only.
    for (int kind = 0; kind < 5; ++kind)
        for (int step = 2; step <= 6; ++step)
            rows += engine::formatString("%d,%d,0,0,0,0,0,0,2.5\n", kind, step);
    loadRows(rows);
    auto popup = PopupLongeUp::create();
    ASSERT_TRUE(popup);

    longe->hPower = 12;
    popup->createSubViewWithType(0);
    std::vector<int> golden;
    for (engine::Node* node : popup->viewNode->getChildren())
        if (auto* stars = dynamic_cast<MachineBuildButton*>(node)) {
            int shown = 0;
            for (const auto& star : stars->goldenStars)
                shown += star->isVisible() ? 1 : 0;
            golden.push_back(shown);
        }
    EXPECT_EQ(golden, (std::vector<int>{5, 5, 2, 0, 0})) << "five rows of five stars for level 12";

    // Harpoon range and health count in units; the others in percent.
    const char* keys[] = {"TEXT_LONGE_T1", "TEXT_LONGE_T2", "TEXT_LONGE_T4", "TEXT_LONGE_T5", "TEXT_LONGE_T3"};
    for (int32_t kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        const bool plain = kind == 1 || kind == 4;
        // All five levels are set to 5, one step up, so each kind shows one bonus of 2.5 now and
        // another to come. In units that is cut to 2, in percent it is 250.
        longe->hPower = longe->hRange = longe->jPower = longe->jFlytime = longe->addHealth = 5;
        popup->createSubViewWithType(kind);
        EXPECT_EQ(popup->bonusText, TextManager::sharedManager()->localizedStringWithNumber(keys[kind], plain ? 2 : 250));
        EXPECT_EQ(popup->nextText, plain ? "   (+2)" : "   (+250%)");
        std::vector<float> scales;
        // The two pictures are recognised by their shared position, and their scales are gathered
        // in the order of the children, so the comparison also fixes which comes first.
        for (engine::Node* node : popup->viewNode->getChildren())
            if (dynamic_cast<engine::Sprite*>(node) && node->getPosition() == engine::Vec2(-300, 190))
                scales.push_back(node->getScale());
        EXPECT_EQ(scales, (std::vector<float>{1.5f, kind == 4 ? 0.9f : 0.6f})) << "the glow, then the kind's picture";
    }

    // Level 20 has one upgrade left and level 25 none, so the button and the text for the next
    // step must vanish between them. At level 20 four bonuses of 2.5 make 10, shown as 1000
    // percent.
    for (const int32_t level : {20, 25}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        longe->hPower = level;
        popup->createSubViewWithType(0);
        ASSERT_TRUE(popup->upgradeButtonGraphics);
        EXPECT_EQ(popup->upgradeButtonGraphics->isVisible(), level < 25);
        EXPECT_EQ(popup->nextText.empty(), level == 25);
        EXPECT_EQ(popup->bonusText, TextManager::sharedManager()->localizedStringWithNumber("TEXT_LONGE_T1", 1000))
            << "steps 1 to 4 summed";
    }
}
