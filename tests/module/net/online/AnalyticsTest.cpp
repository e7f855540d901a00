// Analytics: event ids of each reporting family, and what reaches the sinks under the two switches.

#include "OnlineFixture.h"

#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/util/DebugVariables.h"

namespace {

// Collects what the helper sends by taking the place of its transport. AnalyticsHelper and the
// debug switches are static state shared by the whole process, so they are reset on the way in and
// on the way out.
class Analytics : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        AnalyticsHelper::resetForNewRun();
        // The lambda holds a pointer to this fixture, which is why TearDown has to remove the
        // transport before the object is destroyed.
        AnalyticsHelper::setTransport([this](const AnalyticsEvent& event) { events.push_back(event); });
    }
    void TearDown() override
    {
        // Off is the resting state between cases; the first case below relies on it without
        // setting it.
        DebugVariables::sharedVariables()->analyticsServiceOff = true;
        DebugVariables::sharedVariables()->analyticsOff = false;
        AnalyticsHelper::setTransport(nullptr);
        AnalyticsHelper::resetForNewRun();
        OnlineTest::TearDown();
    }
    /// Analytics on, the helper set up, and the events of the set-up forgotten.
    void turnOn()
    {
        // The order counts: the switch must be on before the helper is set up, and the list is
        // cleared last because the set-up itself reports StartGame.
        DebugVariables::sharedVariables()->analyticsServiceOff = false;
        AnalyticsHelper::initializeHelper();
        events.clear();
    }
    std::vector<std::string> ids() const
    {
        std::vector<std::string> out;
        for (const auto& event : events)
            out.push_back(event.id);
        return out;
    }

    std::vector<AnalyticsEvent> events;
};

} // namespace

TEST_F(Analytics, WithAnalyticsOffNothingReachesTheSinks)
{
    AnalyticsHelper::trackGameplayStartEventWithTheme(WorldThemeBeach);
    AnalyticsHelper::trackEarnedPlutoniumFromZombies(3);
    EXPECT_TRUE(events.empty());
    // With the service off, tracking does not even set the helper up, so a later switch to on
    // still finds a fresh run.
    EXPECT_FALSE(AnalyticsHelper::isInitialized());
}

TEST_F(Analytics, TheFirstEventOfARunSetsUpReportsStartGameAndIsDropped)
{
    DebugVariables::sharedVariables()->analyticsServiceOff = false;
    AnalyticsHelper::trackGameplayStartEventWithTheme(WorldThemeBeach);
    EXPECT_TRUE(AnalyticsHelper::isInitialized());
    // The call that triggers the set-up is lost and only StartGame arrives. The second, identical
    // call goes through and brings the total to two.
    EXPECT_EQ(ids(), std::vector<std::string>{"StartGame"});
    AnalyticsHelper::trackGameplayStartEventWithTheme(WorldThemeBeach);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Analytics, EventIdsOfEachFamily)
{
    turnOn();
    // The level appears in the ids with two digits, so 7 becomes ValueAtLevel07.
    data->setPlayerLevel(7);
    AnalyticsHelper::trackGameplayCatchEvent(4, 3, WorldThemeSnow);
    // Theme 9 is reported as Swamp in this family.
    AnalyticsHelper::trackGameplayLeftEventWithCatchPercentage(40, static_cast<WorldThemes>(9));
    AnalyticsHelper::trackSpawnedPlutoniumZombieWithTheme(WorldThemeCity);
    AnalyticsHelper::trackNavigationCredits(false);
    AnalyticsHelper::trackNavigationGameCenter(true);
    // The theme names depend on the family: WorldThemeChristmas comes out as Lagoon here and in
    // the watch-video id, but as Swamp in the failed mysterious level below.
    AnalyticsHelper::trackBuyItemEventForWatchVideoForZombiesWithTheme(WorldThemeChristmas);
    AnalyticsHelper::trackBuyItemEventForDroid(2);
    AnalyticsHelper::trackBuyItemEventForWatchVideoWithTheme(WorldThemeChristmas, 5);
    AnalyticsHelper::trackTutorialTaskEventWithTutorialId(5, 3);
    // Tutorial id 12 has no name of its own and falls back to NotDefined, while id 5 above gives
    // TutorialWorldMap.
    AnalyticsHelper::trackTutorialStartEventWithTutorialId(12);
    // The number 7 is reported as Failed3, whereas the 2 in the success call is passed on
    // unchanged.
    AnalyticsHelper::trackMysteriousLevelFail(WorldThemeChristmas, 7);
    AnalyticsHelper::trackMysteriousLevelSuccess(WorldThemeSwamp, 2);
    AnalyticsHelper::trackGameplayTimePassedInHours(2);
    EXPECT_EQ(ids(), (std::vector<std::string>{
                         "Gameplay:ValueAtLevel07:CatchWithNetGun:Snow",
                         "Gameplay:ValueAtLevel07:LeftLevel:Swamp",
                         "Gameplay:PlutZombie:Spawned:City",
                         "Navigation:Credits:Continue",
                         "Navigation:GameCenterOpened:FromMainMenu",
                         "Navigation:FreeZombiesLagoon",
                         "BuyItem:Plutonium:DroidBought2",
                         "BuyItem:Plutonium:WatchVideoLagoon",
                         "Tutorial:TutorialWorldMap:Task03",
                         "Tutorial:NotDefined:Begin",
                         "Mysterious:Failed3:Swamp",
                         "Mysterious:Success2:Swamp",
                         "GameplayTime:Hours2",
                     }));
    // An event without a value would yield -1 and fail the comparison instead of throwing.
    EXPECT_FLOAT_EQ(events[0].value.value_or(-1), 3.0f) << "the catch carries its count";
    EXPECT_FALSE(events[2].value.has_value());
}

TEST_F(Analytics, PremiumSpendingAndEarningsAreResourceEvents)
{
    turnOn();
    AnalyticsHelper::trackBuyItemEventForFindZombiesWithTheme(WorldThemeChristmas, 12);
    AnalyticsHelper::trackUsedPlutoniumForBossDrone(40, 3);
    AnalyticsHelper::trackEarnedPlutoniumFromLevelup(5);
    // Three calls make four events: finding zombies sends a purchase event and a resource event
    // with the amount, while the boss drone and the level-up send only a resource event.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].id, "BuyItem:Plutonium:FindZombiesFromLagoon");
    EXPECT_EQ(events[1].kind, AnalyticsEvent::Kind::UsedPremium);
    EXPECT_EQ(events[1].amount, 12);
    EXPECT_EQ(events[1].itemType, "FindZombies");
    EXPECT_EQ(events[1].itemId, "Swamp") << "theme 6 names the swamp here";
    EXPECT_EQ(events[2].itemId, "BossDrone3");
    EXPECT_EQ(events[3].kind, AnalyticsEvent::Kind::EarnedPremium);
    EXPECT_EQ(events[3].itemType, "Gameplay");
    EXPECT_EQ(events[3].itemId, "LevelUp");
}

TEST_F(Analytics, AnUpgradeBoughtWithPremiumCurrencyAlsoReportsItsPrice)
{
    turnOn();
    struct Case {
        // A function pointer lets both upgrade functions run through one table, as they take the
        // same two arguments.
        void (*track)(int32_t, int32_t);
        int32_t item;
        int32_t level;
        int32_t spent; // 0: no resource event
        const char* codeName = "";
    };
    // The level passed in is one above the level given in the notes beside the rows: a call with 2
    // concerns ammunition level 1, a call with 3 refill level 2. Whether a resource event follows
    // depends on item, level and kind of upgrade together, since the same tesla gun refill costs
    // coins at one level and premium currency at the next.
    const Case cases[] = {
        {AnalyticsHelper::trackBuyItemEventForEquipmentUpgrade1, 7, 2, 30, "TeslaGun"},  // tesla gun, ammunition level 1
        {AnalyticsHelper::trackBuyItemEventForEquipmentUpgrade1, 20, 1, 30, "NormalTrap"}, // trap, ammunition level 0
        {AnalyticsHelper::trackBuyItemEventForEquipmentUpgrade1, 1, 2, 0},    // a harpoon gun's upgrades cost coins
        {AnalyticsHelper::trackBuyItemEventForEquipmentUpgrade2, 7, 2, 0},    // refill level 1 is bought with coins
        {AnalyticsHelper::trackBuyItemEventForEquipmentUpgrade2, 7, 3, 120, "TeslaGun"}, // refill level 2 costs premium currency
        {AnalyticsHelper::trackBuyItemEventForEquipmentUpgrade2, 22, 3, 0},   // the jetpack
    };
    for (const Case& c : cases) {
        // Cleared for each row so that positions 0 and 1 belong to this call alone.
        events.clear();
        c.track(c.item, c.level);
        ASSERT_FALSE(events.empty());
        // An rfind from position 0 that returns 0 means the text starts with the prefix. The first
        // event has it in every row, also when the price was paid in premium currency.
        EXPECT_EQ(events[0].id.rfind("BuyItem:Coins:", 0), 0u) << events[0].id;
        if (c.spent == 0) {
            EXPECT_EQ(events.size(), 1u) << "item " << c.item << " level " << c.level;
            continue;
        }
        ASSERT_EQ(events.size(), 2u) << "item " << c.item << " level " << c.level;
        EXPECT_EQ(events[1].kind, AnalyticsEvent::Kind::UsedPremium);
        EXPECT_EQ(events[1].amount, c.spent) << "item " << c.item << " level " << c.level;
        EXPECT_EQ(events[1].itemType, "ItemUpgrade");
        EXPECT_EQ(events[1].itemId, c.codeName);
    }
}

TEST_F(Analytics, TheLevelUpReportCountsTheLevelBeingLeft)
{
    turnOn();
    data->setPlayerLevel(9);
    // Seeded so that two lines of the report can be told apart by value: the 4 must arrive in
    // LevelsPlayed and the 2 in ChallengesFailed.
    data->getGeneralInfo()->levelStartsSinceLevelUp = 4;
    data->getCompetitionInfo()->failCount = 2;
    AnalyticsHelper::trackCurrentLevelUpInformation();
    // An exact count, needed before the fixed positions 10 and 13 are read below. The order of the
    // report is thus part of what this case holds in place.
    ASSERT_EQ(events.size(), 14u);
    EXPECT_EQ(events[0].kind, AnalyticsEvent::Kind::Progression);
    EXPECT_EQ(events[0].amount, 9);
    EXPECT_EQ(events[10].id, "LevelUp:ValueAtLevel09:LevelsPlayed");
    EXPECT_FLOAT_EQ(events[10].value.value_or(-1), 4.0f);
    EXPECT_EQ(events[13].id, "LevelUp:ValueAtLevel09:ChallengesFailed");
    EXPECT_FLOAT_EQ(events[13].value.value_or(-1), 2.0f);

    events.clear();
    // This is the second switch: the service stays on, but gameplay events are held back. The
    // start event is dropped, while the level-up report still sends its one line.
    DebugVariables::sharedVariables()->analyticsOff = true;
    AnalyticsHelper::trackCurrentLevelUpInformation();
    AnalyticsHelper::trackGameplayStartEventWithTheme(WorldThemeSwamp);
    ASSERT_EQ(events.size(), 1u) << "gameplay analytics off: only the levels-played line";
    EXPECT_EQ(events[0].id, "LevelUp:ValueAtLevel09:LevelsPlayed");
    // The value was 4 in the first report and is 1 now, so reporting a level-up restarts the count
    // of level starts.
    EXPECT_FLOAT_EQ(events[0].value.value_or(-1), 1.0f);
}
