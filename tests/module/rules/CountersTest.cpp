// The clock-driven counters: black-market refreshes at 6:00 and 18:00, the special boss's UTC+8 day,
// the sign-in week and the summon countdown.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/PlayerDataTime.h"

namespace {

class CountersTest : public RulesTest {
protected:
    /// Seconds since the epoch of a local date and time.
    static double localTime(int year, int month, int day, int hour, int minute)
    {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        return static_cast<double>(std::mktime(&local));
    }
};

TEST_F(CountersTest, BlackMarketRefreshesAtSixAndEighteen)
{
    setTimeZone("Europe/Berlin");
    auto& misc = *data->getMiscData();
    misc.blackMarketStamp = "2024-3-5-6-0-0";
    now = localTime(2024, 3, 5, 5, 59);
    EXPECT_EQ(data->checkBlackMarketUpdateTime(), 0);
    EXPECT_TRUE(saved().empty());

    now = localTime(2024, 3, 5, 6, 0);
    EXPECT_EQ(data->checkBlackMarketUpdateTime(), 1);
    EXPECT_EQ(misc.blackMarketStamp, "2024-3-5-18-0-0");
    EXPECT_EQ(saved().count(GameData::kMiscDataKey), 1u);
    EXPECT_EQ(data->checkBlackMarketUpdateTime(), 0);

    // After 18:00 the next refresh is 6:00 the next day, across the month's end too.
    misc.blackMarketStamp = "2024-3-31-18-0-0";
    now = localTime(2024, 3, 31, 20, 0);
    EXPECT_EQ(data->checkBlackMarketUpdateTime(), 1);
    EXPECT_EQ(misc.blackMarketStamp, "2024-4-1-6-0-0");

    now = localTime(2024, 4, 2, 3, 0);
    EXPECT_EQ(data->checkBlackMarketUpdateTime(), 1);
    EXPECT_EQ(misc.blackMarketStamp, "2024-4-2-6-0-0");

    misc.blackMarketStamp = "not a stamp";
    EXPECT_EQ(data->checkBlackMarketUpdateTime(), 1);
    EXPECT_EQ(misc.blackMarketStamp, "2024-4-2-6-0-0");
}

TEST_F(CountersTest, SpecialBossReturnsOnTheNextUtc8Day)
{
    // Local time is UTC: 15:30 UTC is 23:30 in UTC+8.
    now = 1709652600.0; // 2024-03-05 15:30 UTC
    data->updateLastSpecialBossCDTime();
    EXPECT_EQ(saved().count(GameData::kMiscDataKey), 1u);
    EXPECT_EQ(data->checkSpecialBossCD(), 0);
    now = 1709654399.0; // 23:59:59 UTC+8
    EXPECT_EQ(data->checkSpecialBossCD(), 0);
    now = 1709654400.0; // 0:00 UTC+8 the next day, still 16:00 UTC on the same local day
    EXPECT_EQ(data->checkSpecialBossCD(), 1);
}

TEST_F(CountersTest, SignInWeekStartsAgainOnTheEighthDay)
{
    setTimeZone("America/New_York");
    auto& misc = *data->getMiscData();
    misc.createdTime = static_cast<int32_t>(localTime(2024, 3, 4, 23, 0));
    misc.signInDay = 4;
    misc.signInValueB = 0;
    // Seven local days later (across the change to summer time): day 0 of the second week.
    now = localTime(2024, 3, 11, 0, 30);
    EXPECT_EQ(data->HowManyDays(), 7);
    EXPECT_EQ(data->checkHowManyDays(), 0);
    EXPECT_EQ(misc.signInDay, 0);
    EXPECT_EQ(misc.signInValueB, 1);
    EXPECT_EQ(saved().count(GameData::kMiscDataKey), 1u);

    clearSaved();
    misc.signInDay = 2;
    now = localTime(2024, 3, 13, 12, 0);
    EXPECT_EQ(data->checkHowManyDays(), 2);
    EXPECT_EQ(misc.signInDay, 2);
    EXPECT_TRUE(saved().empty());

    misc.createdTime = static_cast<int32_t>(localTime(2024, 5, 1, 12, 0));
    EXPECT_EQ(data->HowManyDays(), 0);
    EXPECT_EQ(data->checkHowManyDays(), 0);
}

TEST_F(CountersTest, SummonCountdownAndUpdateCounter)
{
    EXPECT_EQ(data->tenRemainingtimes(), 2);
    data->removeOneRemainingtimes();
    data->removeOneRemainingtimes();
    data->removeOneRemainingtimes();
    EXPECT_EQ(data->tenRemainingtimes(), -1);
    data->resetOneRemainingtimes();
    EXPECT_EQ(data->tenRemainingtimes(), 9);
    data->addUpdateNum();
    data->addUpdateNum();
    EXPECT_EQ(data->getUpdateNum(), 2);
    data->initUpdateNum();
    EXPECT_EQ(data->getUpdateNum(), 0);
    EXPECT_EQ(saved(), (std::set<std::string>{GameData::kMiscDataKey}));
}

} // namespace
