// The search clocks of an area's bar on a fixed clock: finds after an hour and a day, a clock set back, a
// stamp that was never set, the carried remainder, find-now prices and the paid find.

#include "tests/module/scenes/map/MapFixture.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "module/data/tables/DroidInfo.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "tests/support/VideoAnswer.h"

#include <gtest/gtest.h>

namespace {

// Serves both as the area's theme and as the slot of its normal search clock.
constexpr int32_t kBeach = 1;

} // namespace

// Sets up three normal drones that are all searching the beach, one progress bar for that area,
// and a listener that notes the found ids in order. Tests move the base fixture's clock or write
// to the timers, call a refresh by hand, and then compare records, timers and events.
class SearchProgressTest : public WorldMapTest {
protected:
    void SetUp() override
    {
        // The base fixture has to come first, because the player data and the fixed clock used
        // below belong to it.
        WorldMapTest::SetUp();
        settledPlayer(30);
        while (data->currentDroidCountForDroidType(DroidTypeNormal) < 3)
            data->droidBoughtWithType(DroidTypeNormal, false);
        for (const auto& drone : data->getDroidData(DroidTypeNormal)) {
            drone->updateCurrentTheme(kBeach);
            drone->hasFoundZombies = false;
        }
        interval = DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, static_cast<WorldThemes>(kBeach));
        // With the stamp at the current time and nothing accumulated, whatever a test adds to the
        // clock is exactly the time searched. This happens before the bar is created, so its
        // construction finds no time to count.
        timer().searchStart = now;
        timer().searchAdvance = 0;
        bar = WorldMapSearchProgress::createWithTheme(kBeach);
        ASSERT_TRUE(bar);
        found = QVUtils::addCustomEventListenerCallWithEventCustom(WorldMapSearchProgress::kDroidFoundZombiesEvent,
                                                                   [this](engine::EventCustom* event) {
                                                                       // The event carries a pointer to the id, so the
                                                                       // number is copied out while the callback runs.
                                                                       foundIds.push_back(*static_cast<int32_t*>(event->getUserData()));
                                                                   });
    }
    void TearDown() override
    {
        // The callback writes into this fixture, so the listener goes first, before the bar and
        // the base fixture are taken down.
        found.reset();
        bar.reset();
        WorldMapTest::TearDown();
    }
    DroidSearchTimer& timer() { return data->getGeneralInfo()->droidTimers[kBeach]; }
    // The ten timer slots hold the normal clocks in 0 to 4 and the boss clocks in 5 to 9, both in
    // area order. The beach uses slots 1 and 6.
    DroidSearchTimer& bossTimer() { return data->getGeneralInfo()->droidTimers[5 + kBeach]; }
    static double bossInterval()
    {
        return DroidInfo::zombieFindIntervalWithDroidType(DroidTypeBoss, static_cast<WorldThemes>(kBeach));
    }
    /// Buys boss drones until there are this many, all searching the beach.
    std::vector<std::shared_ptr<GameDataForDroids>> bossDronesInTheBeach(std::size_t count)
    {
        while (data->getDroidData(DroidTypeBoss).size() < count)
            data->droidBoughtWithType(DroidTypeBoss, false);
        const auto boss = data->getDroidData(DroidTypeBoss);
        for (const auto& drone : boss) {
            drone->updateCurrentTheme(kBeach);
            drone->hasFoundZombies = false;
        }
        return boss;
    }
    /// The find-now, boss find-now and shop buttons the map hands a bar.
    static void giveButtons(WorldMapSearchProgress& to)
    {
        to.addFindNowButton(BuyButton::createWithBuyButtonType(65, 20), ButtonData::create(), BuyButton::createWithBuyButtonType(65, 20),
                            ButtonData::create(), ButtonGraphics::create(132), ButtonData::create());
    }
    // Counts the marks on the records and not the events, so a find that is marked but not
    // announced, or the reverse, shows up as a difference from foundIds.
    int32_t foundCount() const
    {
        int32_t count = 0;
        for (const auto& drone : data->getDroidData(DroidTypeNormal))
            count += drone->hasFoundZombies ? 1 : 0;
        return count;
    }
    std::vector<int32_t> ids() const
    {
        std::vector<int32_t> all;
        for (const auto& drone : data->getDroidData(DroidTypeNormal))
            all.push_back(drone->droidId);
        // Sorted, because the order in which the records are stored need not follow the ids, while
        // finds are expected from the lowest id up.
        std::sort(all.begin(), all.end());
        return all;
    }

    // Seconds one normal drone needs for a find on the beach.
    double interval = 0;
    std::shared_ptr<WorldMapSearchProgress> bar;
    CustomListenerHandle found;
    std::vector<int32_t> foundIds;
};

TEST_F(SearchProgressTest, AnHourAndADayMarkEveryDroneLowestIdFirst)
{
    // The cases depend on this value. An hour holds 3600 / 900 = 4 intervals and a day 96, so both
    // are more than enough for three drones.
    ASSERT_EQ(interval, 900);
    for (const double away : {3600.0, 86400.0}) {
        for (const auto& drone : data->getDroidData(DroidTypeNormal))
            drone->hasFoundZombies = false;
        foundIds.clear();
        timer().searchStart = now;
        timer().searchAdvance = 0;
        now += away;
        bar->updateStatus();
        EXPECT_EQ(foundCount(), 3) << away << " s away";
        EXPECT_EQ(foundIds, ids()) << "one event per drone, lowest id first";
        // The hour leaves one interval over after the third find. It is dropped, so a drone that
        // starts searching later does not profit from time in which nobody searched.
        EXPECT_EQ(timer().searchAdvance, 0) << "no searcher is left: the clock stands at 0";
        EXPECT_EQ(timer().searchStart, now);
        EXPECT_TRUE(bar->allDronesFound);
        // With the clock at 0 the full 900 seconds are left, and at one unit per minute that makes
        // 15.
        EXPECT_EQ(bar->findNowPrice(), 15) << "the full interval's price, shown disabled";
    }
}

TEST_F(SearchProgressTest, ARemainderCarriesOverToTheNextDrone)
{
    // 1300 seconds hold one full interval of 900. The remaining 400 count for the next drone,
    // which needs just 500 more.
    now += interval + 400;
    bar->updateStatus();
    EXPECT_EQ(foundCount(), 1);
    ASSERT_EQ(foundIds.size(), 1u);
    EXPECT_EQ(foundIds.front(), ids().front());
    EXPECT_EQ(timer().searchAdvance, 400);
    EXPECT_EQ(GameState::sharedState()->searchDroidIds[kBeach], ids()[1]) << "the next searcher takes over";
    EXPECT_FALSE(bar->allDronesFound);
}

TEST_F(SearchProgressTest, AClockSetBackOrAStampNeverSetCountsNothing)
{
    timer().searchAdvance = 100;
    // The stamp now lies an hour ahead of the clock. The negative difference counts as zero, what
    // had accumulated stays at 100, and the stamp is moved to the present.
    now -= 3600;
    bar->updateStatus();
    EXPECT_EQ(foundCount(), 0);
    EXPECT_EQ(timer().searchAdvance, 100) << "no negative time";
    EXPECT_EQ(timer().searchStart, now);

    // A stamp of 0 would make the time away decades long and find zombies for every drone at once.
    // It is treated as not set: the refresh writes the current time and adds nothing.
    timer().searchStart = 0;
    now += 7200;
    bar->updateStatus();
    EXPECT_EQ(foundCount(), 0) << "a stamp before 2010 gives no progress";
    EXPECT_EQ(timer().searchAdvance, 100);
    // Shows that the stamp was really repaired. The next 60 seconds are counted from it, so 100
    // becomes 160.
    now += 60;
    bar->updateStatus();
    EXPECT_EQ(timer().searchAdvance, 160) << "the clock runs again from the repaired stamp";
}

TEST_F(SearchProgressTest, FindNowPricesFollowTheSecondsLeft)
{
    struct Case {
        double left;
        int32_t price;
    };
    // The price is the minutes left, rounded up: 59 s cost 1, 61 s already 2, 600 s cost 10, and
    // the full 900 s cost 15.
    for (const Case c : {Case{59, 1}, Case{61, 2}, Case{600, 10}, Case{interval, 15}}) {
        timer().searchStart = now;
        // The clock holds the time searched, not the time left. For 61 seconds left it is set to
        // 900 - 61 = 839.
        timer().searchAdvance = interval - c.left;
        bar->updateStatus();
        EXPECT_EQ(bar->findNowPrice(), c.price) << c.left << " s left";
        EXPECT_EQ(bar->secondsLeft, static_cast<int32_t>(c.left));
    }
}

TEST_F(SearchProgressTest, FindNowMarksExactlyTheCurrentSearcher)
{
    timer().searchAdvance = 300;
    bar->findZombiesNow();
    EXPECT_EQ(foundCount(), 1);
    // The 300 seconds already searched belong to the find that was paid for. The next drone starts
    // from zero, unlike after a normal find, where the remainder carries over.
    EXPECT_EQ(timer().searchAdvance, 0) << "what had accumulated is dropped";
    for (const auto& drone : data->getDroidData(DroidTypeNormal))
        drone->hasFoundZombies = true;
    foundIds.clear();
    bar->findZombiesNow();
    EXPECT_TRUE(foundIds.empty()) << "without a searcher nothing happens";
}

TEST_F(SearchProgressTest, OnlyDronesNumberedBelowTenThousandSearch)
{
    const auto drones = data->getDroidData(DroidTypeNormal);
    ASSERT_FALSE(drones.empty());
    // With the other drones marked as found, the one unmarked drone is the sole candidate. The
    // result then depends on its id alone.
    for (const auto& drone : drones)
        drone->hasFoundZombies = true;
    const auto drone = drones.front();
    drone->hasFoundZombies = false;
    // The two ids on either side of the limit: 9999 still searches, 10000 does not.
    for (const auto& [id, searches] : {std::pair{9999, true}, std::pair{10000, false}}) {
        drone->droidId = id;
        const auto searcher = WorldMapSearchProgress::searcherOf(kBeach, DroidTypeNormal);
        EXPECT_EQ(searcher == drone, searches) << id;
    }
}

TEST_F(SearchProgressTest, AnAreaWithoutDronesHoldsItsClock)
{
    auto swamp = WorldMapSearchProgress::createWithTheme(0);
    ASSERT_TRUE(swamp);
    auto& clock = data->getGeneralInfo()->droidTimers[0];
    clock.searchStart = now;
    clock.searchAdvance = 50;
    // The fixture's drones are all on the beach, so nobody searches the swamp. Its 50 seconds must
    // neither grow nor be reset, however long the player is away.
    now += 5000;
    swamp->updateStatus();
    EXPECT_EQ(clock.searchAdvance, 50);
    EXPECT_EQ(swamp->currentView, WorldMapSearchProgress::kViewNoDroids);
}

TEST_F(SearchProgressTest, TheBossClockHalvesItsPriceWhileTheDailyDiscountIsOpen)
{
    const auto boss = bossDronesInTheBeach(1);
    ASSERT_FALSE(boss.empty());
    auto& clock = bossTimer();
    clock.searchStart = now;
    // One second more than six minutes is left. The boss prices checked in this file fit one unit
    // per started 360 seconds, so 361 seconds cost 2, and half of that with the discount.
    clock.searchAdvance = bossInterval() - 361;
    bar->updateStatusBoss();
    EXPECT_EQ(bar->bossFindNowPrice(), data->checkSpecialBossCD() ? 1 : 2);
    // 400 seconds are more than the 361 that were left, so this refresh completes the find.
    now += 400;
    bar->updateStatusBoss();
    EXPECT_TRUE(boss.front()->hasFoundZombies);
    EXPECT_TRUE(bar->allBossDronesFound);
}

TEST_F(SearchProgressTest, AFindNowOrderForAnAreaOutsideTheFiveFinishesNothing)
{
    // A recovered order names its area, and a damaged save can put a drone anywhere: only the five areas have
    // clocks, and slot 5 is the swamp's boss clock.
    const auto drone = data->getDroidData(DroidTypeNormal).front();
    struct Case {
        int32_t area;
        bool finishes;
    };
    for (const Case c : {Case{-1, false}, Case{0, true}, Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(testing::Message() << "area " << c.area);
        // Written straight to the field, so that a searching drone really stands in the area asked
        // for. The refusal for -1 and 5 then has to come from the area itself and not from a
        // missing searcher.
        drone->theme = c.area;
        drone->hasFoundZombies = false;
        // The same recognisable 7 seconds go into each slot, so a clock that was touched by
        // mistake stands out.
        for (auto& clock : data->getGeneralInfo()->droidTimers)
            clock = DroidSearchTimer{now, 7};
        EXPECT_EQ(WorldMapSearchProgress::finishSearchNow(c.area, DroidTypeNormal), c.finishes);
        for (std::size_t slot = 0; slot < 10; ++slot) {
            const auto& clock = data->getGeneralInfo()->droidTimers[slot];
            // The one slot left unchecked is that of an area whose search was finished. For area 5
            // slot 5 is compared as well, because an unchecked index would have reset the swamp's
            // boss clock there.
            if (!c.finishes || static_cast<int32_t>(slot) != c.area) {
                EXPECT_EQ(clock.searchAdvance, 7) << "slot " << slot;
            }
        }
    }
}

TEST_F(SearchProgressTest, TheVideoFindNeedsThirtySecondsLeftAndTheVideoLevel)
{
    support::AnsweredVideos videos;
    bar->addFindNowButton2(ButtonGraphics::create(128), ButtonData::create());
    ASSERT_TRUE(bar->videoButton);
    const int32_t videoLevel = GameData::levelWhenCanWatchVideos();
    struct Case {
        int32_t level;
        double left;
        bool offered;
    };
    // The limit of 30 seconds is inclusive: 30 is still offered, 29 is not. The last case has
    // plenty of time left, so the level alone withholds the offer.
    for (const Case c : {Case{videoLevel, 31, true}, Case{videoLevel, 30, true}, Case{videoLevel, 29, false},
                         Case{videoLevel - 1, 600, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.left << " s left");
        setLevel(c.level);
        // Shown again before each refresh, so that a hidden button in the last case is the work of
        // that refresh.
        bar->videoButton->setVisible(true);
        timer().searchStart = now;
        timer().searchAdvance = interval - c.left;
        bar->updateStatus();
        EXPECT_EQ(GameState::sharedState()->videoSpeedUpOffered[kBeach], c.offered);
        // Below the video level the whole button is hidden, so its inner state is not checked
        // there.
        if (c.level >= videoLevel) {
            EXPECT_EQ(bar->videoUnavailable, !c.offered);
            EXPECT_FALSE(bar->videoWaitText->isVisible()) << "no video watched yet: no wait to show";
        }
        EXPECT_EQ(bar->videoButton->isVisible(), c.level >= videoLevel) << "below the video level it is hidden";
    }
}

TEST_F(SearchProgressTest, TheFindTitleShowsWhileADroneOfTheAreaStillSearches)
{
    auto drones = data->getDroidData(DroidTypeNormal);
    ASSERT_EQ(drones.size(), 3u);
    // Here found is the number of drones already marked, and it hides the fixture's listener of
    // the same name. With 2, drones 0 and 1 are marked and drone 2 still searches, so the title
    // stays.
    for (const int found : {0, 2, 3}) {
        for (int i = 0; i < 3; ++i)
            drones[static_cast<std::size_t>(i)]->hasFoundZombies = i < found;
        // The clock starts afresh in each round, so the refresh itself completes no find and the
        // count stays as set.
        timer().searchStart = now;
        timer().searchAdvance = 0;
        bar->updateStatus();
        EXPECT_EQ(bar->findZombiesTitle->isVisible(), found < 3) << found << " of 3 found";
    }
}

TEST_F(SearchProgressTest, AnAreaWithoutBossDronesHoldsItsBossClock)
{
    auto& clock = bossTimer();
    clock.searchStart = now;
    clock.searchAdvance = 50;
    // The beach does have three normal drones searching. They move their own clock and must not
    // move that of the boss drones.
    now += 30000;
    bar->updateStatusBoss();
    EXPECT_EQ(clock.searchAdvance, 50) << "longer than a boss find, yet no boss drone searched";
}

TEST_F(SearchProgressTest, TheBossClockCarriesItsRemainderAndFindNowMarksAtOnce)
{
    const auto boss = bossDronesInTheBeach(2);
    ASSERT_EQ(boss.size(), 2u);
    auto& clock = bossTimer();
    clock.searchStart = now;
    // One full interval plus 400 seconds is enough for one of the two drones. The first refresh
    // takes the interval off and leaves 400.
    clock.searchAdvance = bossInterval() + 400;
    bar->updateStatusBoss();
    // The two flags are added as 0 or 1, so the check asks for exactly one find without saying
    // which drone made it.
    EXPECT_EQ(boss[0]->hasFoundZombies + boss[1]->hasFoundZombies, 1);
    EXPECT_EQ(clock.searchAdvance, 400) << "the rest goes on for the other boss drone";
    bar->findZombiesNowboss();
    EXPECT_TRUE(boss[0]->hasFoundZombies && boss[1]->hasFoundZombies) << "a paid find lands at once, not a refresh later";
}

TEST_F(SearchProgressTest, AnAreaWithoutDronesEndsBothRefreshesOnTheNoDronesView)
{
    auto swamp = WorldMapSearchProgress::createWithTheme(0);
    ASSERT_TRUE(swamp);
    swamp->updateStatus();
    // The boss refresh runs second and could switch the view back. Both have to agree that an area
    // with no drone of either kind shows the empty view.
    swamp->updateStatusBoss();
    EXPECT_EQ(swamp->currentView, WorldMapSearchProgress::kViewNoDroids);
    EXPECT_TRUE(swamp->noDroidsView->isVisible());
    EXPECT_FALSE(swamp->findNowView->isVisible());
}

TEST_F(SearchProgressTest, TheBossTitleShowsWhileABossDroneOfTheAreaStillSearches)
{
    const auto boss = bossDronesInTheBeach(2);
    ASSERT_EQ(boss.size(), 2u);
    // The boss drones are in place before the buttons are handed over, so the boss button is
    // visible from the start. The titles are checked after that.
    giveButtons(*bar);
    ASSERT_TRUE(bar->bossFindNowButton && bar->bossFindNowButton->isVisible());
    for (const int found : {0, 1, 2}) {
        for (int i = 0; i < 2; ++i)
            boss[static_cast<std::size_t>(i)]->hasFoundZombies = i < found;
        // Time searched is zero, so the refresh marks nobody and just shows the state set above.
        bossTimer() = DroidSearchTimer{now, 0};
        bar->updateStatusBoss();
        EXPECT_EQ(bar->findBossTitle->isVisible(), found < 2) << found << " of 2 found";
        EXPECT_EQ(bar->allBossDronesFound, found == 2) << found << " of 2 found";
    }
}

TEST_F(SearchProgressTest, TheVideoWaitShowsDownToItsLastSecond)
{
    support::AnsweredVideos videos;
    bar->addFindNowButton2(ButtonGraphics::create(128), ButtonData::create());
    ASSERT_TRUE(bar->videoWaitText);
    const auto helper = FyberHelper::sharedHelper();
    // The wait is counted from a watched video, so one has to be played and ended first. The
    // callback is empty, because its result plays no part here.
    helper->playAdWithPlacementId(VideoPlacementFindNow, [](qv::FyberEndType) {});
    support::AnsweredVideos::end(1);
    const double watched = now;
    const auto frequency = static_cast<int32_t>(helper->frequencyMap);
    for (const int32_t wait : {2, 1, 0}) {
        // Places the clock so that exactly this many seconds of the wait remain. With a frequency
        // of 60, a wait of 2 puts it 58 seconds after the video. The text is still shown at 1 and
        // gone at 0.
        now = watched + frequency - wait;
        // The search stamp moves along with the clock, which keeps the full interval left. The
        // video is then not withheld for a search that is nearly done.
        timer().searchStart = now;
        timer().searchAdvance = 0;
        bar->updateStatus();
        EXPECT_EQ(bar->videoWaitText->isVisible(), wait > 0) << wait << " s to wait";
    }
}

TEST_F(SearchProgressTest, ADroneArrivingTurnsTheNoDronesViewIntoTheFindNowView)
{
    auto swamp = WorldMapSearchProgress::createWithTheme(0);
    ASSERT_TRUE(swamp);
    swamp->updateStatus();
    ASSERT_EQ(swamp->currentView, WorldMapSearchProgress::kViewNoDroids);
    data->getDroidData(DroidTypeNormal).front()->updateCurrentTheme(0);
    // This call alone has to change the view. No status refresh comes in between, so the bar must
    // look for its drones again when positions change.
    swamp->droidPositionsUpdated();
    EXPECT_TRUE(swamp->findNowView->isVisible());
    EXPECT_FALSE(swamp->noDroidsView->isVisible());
}

TEST_F(SearchProgressTest, TheBossDiscountHalvesThePriceAndShowsItsMarkerOnlyUntilTaken)
{
    bossDronesInTheBeach(1);
    // Without a stamp the day's discount has not been taken. The open case has to run first,
    // because taking the discount writes the stamp for the second round.
    data->getMiscData()->specialBossStamp.clear();
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "discount open" : "discount taken");
        if (!open)
            data->updateLastSpecialBossCDTime();
        ASSERT_EQ(data->checkSpecialBossCD() != 0, open);
        // A new bar for each state, so the marker is also checked at the moment the buttons are
        // handed over and not just after a later change.
        auto beach = WorldMapSearchProgress::createWithTheme(kBeach);
        ASSERT_TRUE(beach);
        giveButtons(*beach);
        ASSERT_TRUE(beach->bossDiscountMarker);
        EXPECT_EQ(beach->bossDiscountMarker->isVisible(), open) << "as the buttons come";
        beach->droidBought(DroidTypeBoss);
        EXPECT_EQ(beach->bossDiscountMarker->isVisible(), open) << "after a drone was bought";
        // With 3600 seconds left, at one unit per started 360, the price is 10, and 5 while the
        // discount is open.
        bossTimer() = DroidSearchTimer{now, bossInterval() - 3600};
        beach->updateStatusBoss();
        EXPECT_EQ(beach->bossDiscountMarker->isVisible(), open) << "after a refresh";
        EXPECT_EQ(beach->bossFindNowPrice(), open ? 5 : 10) << "an hour left: 10, or 5 on the day's discount";
    }
}

TEST_F(SearchProgressTest, TheAreasDroneKindsChooseItsFindButtonsAndTheShopWaitsForRoom)
{
    const auto boss = bossDronesInTheBeach(1).front();
    // The boss drone is sent to the swamp before the buttons arrive, so the beach starts with
    // normal drones alone.
    boss->theme = 0;
    giveButtons(*bar);
    ASSERT_TRUE(bar->findNowButton && bar->bossFindNowButton && bar->shopButton);
    EXPECT_FALSE(bar->bossFindNowButton->isVisible()) << "no boss drone here as the buttons come";
    struct Case {
        bool normal, boss;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << (c.normal ? "normal drones " : "") << (c.boss ? "a boss drone" : ""));
        for (const auto& drone : data->getDroidData(DroidTypeNormal))
            drone->theme = c.normal ? kBeach : 0;
        boss->theme = c.boss ? kBeach : 0;
        // Nothing is bought here. The call stands for the message after a purchase, which makes
        // the bar look at its drones again and arrange its buttons.
        bar->droidBought(DroidTypeNormal);
        EXPECT_EQ(bar->findNowButton->isVisible(), c.normal);
        EXPECT_EQ(bar->bossFindNowButton->isVisible(), c.boss);
        // True when exactly one kind is present. Its button then moves to the middle at x = 0;
        // with both kinds the two share the row, and no position is checked.
        if (c.normal != c.boss) {
            EXPECT_FLOAT_EQ((c.normal ? bar->findNowButton : bar->bossFindNowButton)->getPositionX(), 0) << "alone: centred";
        }
    }
    // The shop button stays while either kind has room for one more drone.
    while (data->currentDroidCountForDroidType(DroidTypeNormal) < DroidInfo::maxDroidCountWithDroidType(DroidTypeNormal))
        data->droidBoughtWithType(DroidTypeNormal, false);
    // Guards the check that follows: the normal drones are at their limit, so the shop button can
    // stay just because there is still room for a boss drone.
    ASSERT_LT(data->currentDroidCountForDroidType(DroidTypeBoss), DroidInfo::maxDroidCountWithDroidType(DroidTypeBoss));
    bar->droidBought(DroidTypeNormal);
    EXPECT_TRUE(bar->shopButton->isVisible()) << "room for a boss drone";
    while (data->currentDroidCountForDroidType(DroidTypeBoss) < DroidInfo::maxDroidCountWithDroidType(DroidTypeBoss))
        data->droidBoughtWithType(DroidTypeBoss, false);
    bar->droidBought(DroidTypeBoss);
    EXPECT_FALSE(bar->shopButton->isVisible()) << "no room for either kind";
}
