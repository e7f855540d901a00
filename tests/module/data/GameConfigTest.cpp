// The long-range tables: upgrades and awards from the server settings, props and offer chances from
// the asset files, and the active props of the long-range record.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/GameConfig.h"
#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameState.h"
#include "module/data/tables/ZombieKinds.h"
#include "module/popups/PopupLucky.h"

#include <limits>

namespace {

// Upgrade rows: kind, step, two numbers, four costs, bonus.
constexpr const char* kUpgrades = "0,2,0,0,10,5.7,0,0,0.1\n"
                                  "0,3,0,0,20,0,0,0,0.2\n"
                                  "0,4,0,0,30,0,0,0,0.3\n"
                                  "0,5,0,0,40,0,0,0,0.4\n"
                                  "0,6,0,0,50,0,0,9,0.5\n"
                                  "7,2,0,0,1,1,1,1,9\n"
                                  "1,9,0,0,1,1,1,1,9\n";
// Three header rows (kind, sub kind, third value), then rows of level index, slot, stages, amounts.
constexpr const char* kAwards = "h,h,h,1,9,7\n"
                                "h,h,h,0,0,2\n"
                                "h,h,h,0,0,0\n"
                                "0,0,4,10,1,0\n"
                                "0,1,4,20,0,0.3\n"
                                "1,0,0,50,50,50\n";

// One stage of level 1 pays one column of each granted type: laboratory, all resources, coins, a piece,
// premium currency and zombies of kind 1 at quality 3.
constexpr const char* kGrantAwards = "h,h,h,0,1,6,7,9,2\n"
                                     "h,h,h,2,0,0,0,0,1\n"
                                     "h,h,h,0,0,0,0,0,3\n"
                                     "0,0,1,30,4,50,2,3,2\n";

class LongRange : public PlayerDataTest {
protected:
    void SetUp() override
    {
        PlayerDataTest::SetUp();
        engine::FileUtils::instance().setResourceRoot(ZH_SOURCE_DIR "/assets");
        engine::FileUtils::instance().setSearchPaths({"values"});
        server = std::make_unique<FakeServer>();
        config = GameConfig::sharedData();
        config->resetForNewRun();
        config->parseConfig(json11::Json::object{{"longeAct", kUpgrades}, {"longeAward", kAwards}});
        GameData::sharedData()->loadLongData();
        record = GameData::sharedData()->longData();
        *record = GameDataLonge{};
    }
    void TearDown() override
    {
        GameState::sharedState()->levelTheme = 0;
        config->resetForNewRun();
        server.reset();
        engine::FileUtils::instance().setResourceRoot("");
        engine::FileUtils::instance().setSearchPaths({});
        PlayerDataTest::TearDown();
    }

    std::unique_ptr<FakeServer> server;
    std::shared_ptr<GameConfig> config;
    std::shared_ptr<GameDataLonge> record;
};

} // namespace

TEST_F(LongRange, UpgradeBonusesSumOneSlotPerFiveLevels)
{
    struct Case {
        int32_t level;
        float sum;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 0.2f}, {5, 0.2f}, {7, 0.5f}, {15, 0.9f}, {20, 1.4f}, {25, 1.4f}})
        EXPECT_NEAR(config->getAddValues(LongUpHarpoonPower, c.level), c.sum, 1e-6) << c.level;
    EXPECT_EQ(config->getAddValues(LongUpHarpoonRange, 10), 0);
    ASSERT_TRUE(config->LongCfg(LongUpHarpoonPower, 0));
    EXPECT_EQ(config->LongCfg(LongUpHarpoonPower, 0)->smeltingCost, 5);
    EXPECT_EQ(config->LongCfg(LongUpHarpoonPower, 99)->step, 6);
    EXPECT_EQ(config->LongCfg(LongUpHarpoonPower, 99)->getrestype(), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(config->LongCfg(LongUpHarpoonPower, 99)->getrescout(), (std::vector<int32_t>{50, 9}));
    EXPECT_FALSE(config->LongCfg(LongUpHarpoonRange, 5));

    // A second settings reply in the same run changes nothing.
    config->parseConfig(json11::Json::object{{"longeAct", "0,2,0,0,0,0,0,0,7\n"}});
    EXPECT_NEAR(config->getAddValues(LongUpHarpoonPower, 1), 0.2f, 1e-6);
}

TEST_F(LongRange, AwardsPayStagesRowByRow)
{
    // Level 1: the first row covers 4 stages, so 2 stages pay half of it.
    auto awards = config->LongeGetAward(1, 2, false, 0);
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0].type, 1);
    EXPECT_EQ(awards[0].num, 5);
    // Six stages: the whole first row, then half of the second; totals below 1 pay nothing.
    awards = config->LongeGetAward(1, 3, false, 3);
    ASSERT_EQ(awards.size(), 2u);
    EXPECT_EQ(awards[0].num, 20);
    EXPECT_EQ(awards[1].type, 9);
    EXPECT_EQ(awards[1].num, 1);
    // A row that covers no stage pays nothing; levels outside the table pay nothing.
    EXPECT_TRUE(config->LongeGetAward(2, 5, false, 0).empty());
    EXPECT_TRUE(config->LongeGetAward(0, 5, false, 0).empty());
    EXPECT_TRUE(config->LongeGetAward(11, 5, false, 0).empty());
    // Every call uploads the long-range record.
    EXPECT_EQ(server->path(server->count() - 1), "longe/data/upload");

    // Granting sends the premium part to the server and moves the record's date to today.
    record->date = 5;
    const std::size_t sent = server->count();
    config->LongeGetAward(1, 3, true, 3);
    EXPECT_EQ(server->path(sent), "titan/zeus");
    EXPECT_EQ(server->body(sent)["reward"].string_value(), "longRange") << "so the server can check the amount";
    EXPECT_EQ(record->date, 1709596800.0);
}

TEST_F(LongRange, ActivePropsTravelAsLetters)
{
    ASSERT_GE(config->props().size(), 3u);
    config->longePropAdd(0, true);
    config->longePropAdd(2, false);
    EXPECT_EQ(record->prop, "aC");
    config->longePropData("");
    EXPECT_TRUE(config->activeProps().empty());
    config->longePropData("aC~z");
    ASSERT_EQ(config->activeProps().size(), 2u);
    EXPECT_TRUE(config->activeProps()[0]->secondForm);
    EXPECT_EQ(config->activeProps()[1]->index, 2);

    // Values count only in long-range hunts.
    const int32_t kind = config->props()[2]->kind;
    EXPECT_EQ(config->longePropValues(kind), 0);
    GameState::sharedState()->levelTheme = 6;
    EXPECT_FLOAT_EQ(config->longePropValues(kind), config->props()[2]->value);
    config->longePropCleartype(kind);
    EXPECT_EQ(config->longePropValues(kind), 0);
    EXPECT_EQ(record->prop, "a");
}

TEST_F(LongRange, TheRecordTravelsAsJsonWithItsDate)
{
    record->hPower = 5;
    record->battery = 7;
    record->stage = 2;
    record->date = 1709596800.0;
    record->prop = "B";
    const json11::Json json = record->to_json();
    EXPECT_EQ(json["date"].string_value(), "20240305");
    EXPECT_EQ(json.object_items().size(), 12u);
    GameDataLonge back;
    back.jsonTo(json);
    EXPECT_EQ(back.hPower, 5);
    EXPECT_EQ(back.battery, 7);
    EXPECT_EQ(back.stage, 2);
    EXPECT_EQ(back.date, 1709596800.0);
    EXPECT_EQ(back.today, 1709596800.0);
    ASSERT_EQ(config->activeProps().size(), 1u);
    EXPECT_EQ(config->activeProps()[0]->index, 1);
}

TEST_F(LongRange, PropsAreOfferedByTheChanceTable)
{
    record->level = 0;
    record->stage = 9;
    EXPECT_FALSE(config->LongeGetProp());
    record->stage = 1;
    int offered = 0;
    for (int i = 0; i < 200; ++i) {
        if (config->LongeGetProp()) {
            ++offered;
            ASSERT_EQ(config->offeredProps().size(), 2u);
            EXPECT_NE(config->offeredProps()[0], config->offeredProps()[1]);
        }
    }
    // The placeholder's first chance is 0.25.
    EXPECT_GT(offered, 20);
    EXPECT_LT(offered, 90);
    record->level = 8; // beyond stage 1's span of 8 levels
    EXPECT_FALSE(config->LongeGetProp());
}

namespace {

/// The long-range award table of every granted type, paid to a new player.
class LongRangeGrants : public LongRange {
protected:
    void SetUp() override
    {
        LongRange::SetUp();
        config->resetForNewRun();
        config->parseConfig(json11::Json::object{{"longeAward", kGrantAwards}});
        data = GameData::sharedData();
        data->updateGameProgressWithDictionary(json11::Json::object{});
        NetDataMgr::getInstance()->Uploaddata();
        data->loadLongData();
        record = data->longData();
        *record = GameDataLonge{};
    }
    /// The four plant resources and the coins.
    std::array<int32_t, 5> wealth() const
    {
        const auto& home = *data->getHomeData();
        return {home.power, home.smelting, home.laboratory, home.water, data->getGeneralInfo()->cash};
    }
    std::vector<std::string> pathsSince(std::size_t first) const
    {
        std::vector<std::string> paths;
        for (std::size_t i = first; i < server->count(); ++i)
            paths.push_back(server->path(i));
        return paths;
    }
    int storedOfKindOne() const
    {
        int count = 0;
        for (const auto& zombie : data->getStoredZombies())
            count += zombie->zombieId == ZombieIdFirstRegular && zombie->quality == 3;
        return count;
    }

    std::shared_ptr<GameData> data;
};

} // namespace

TEST_F(LongRangeGrants, EveryTypeReachesThePlayerBeforeTheRecordIsReset)
{
    // Listed only: nothing is granted and nothing but the record goes to the server.
    const auto before = wealth();
    std::size_t sent = server->count();
    const auto listed = config->LongeGetAward(1, 1, false, 0);
    ASSERT_EQ(listed.size(), 6u);
    EXPECT_EQ(listed[0].icon, "reslaboratoryIcons.png");
    EXPECT_EQ(listed[5].quality, 3);
    EXPECT_EQ(wealth(), before);
    EXPECT_EQ(pathsSince(sent), (std::vector<std::string>{"longe/data/upload"}));

    record->date = 5;
    record->prop = "A";
    const int zombiesBefore = storedOfKindOne();
    sent = server->count();
    const auto awards = config->LongeGetAward(1, 1, true, 0);
    ASSERT_EQ(awards.size(), 6u);
    const auto after = wealth();
    EXPECT_EQ(after[0] - before[0], 4);
    EXPECT_EQ(after[1] - before[1], 4);
    EXPECT_EQ(after[2] - before[2], 34);
    EXPECT_EQ(after[3] - before[3], 4);
    EXPECT_EQ(after[4] - before[4], 50);
    EXPECT_EQ(storedOfKindOne() - zombiesBefore, 2);

    // The piece and the premium currency go to the server, then the reset record is uploaded.
    EXPECT_EQ(pathsSince(sent), (std::vector<std::string>{"piece/get", "titan/zeus", "longe/data/upload"}));
    const QVStoreData& piece = awards[3];
    EXPECT_EQ(piece.type, 7);
    // Item ids 5 to 8 are the pieces "piece0001" to "piece0004".
    EXPECT_EQ(server->body(sent)["piece_id"].string_value(),
              "piece000" + std::to_string(PopupLucky::getZombieChipIdBySubType(piece.subType) - 4));
    EXPECT_EQ(server->body(sent)["piece_nums"].int_value(), 2);
    EXPECT_EQ(record->date, 1709596800.0);
    EXPECT_TRUE(record->prop.empty());
    EXPECT_EQ(server->body(sent + 2)["data"]["date"].string_value(), "20240305");
}

TEST_F(LongRangeGrants, HugeOrNonNumericAmountsAreClampedToWhatTheRecordHolds)
{
    // One stage of level 1 paying zombies of kind 1, an item, coins, a resource and levels, far past
    // anything the record holds; a NaN amount pays nothing.
    config->resetForNewRun();
    config->parseConfig(json11::Json::object{{"longeAct", "0,2,0,0,10,1e16,0,0,0.1\n"},
                                             {"longeAward", "h,h,h,2,4,6,0,0,8\n"
                                                            "h,h,h,1,0,0,2,1,0\n"
                                                            "h,h,h,1,0,0,0,0,0\n"
                                                            "0,0,1,1e16,inf,1e16,nan,1e16,1e16\n"}});
    ASSERT_TRUE(config->LongCfg(0, 0));
    EXPECT_EQ(config->LongCfg(0, 0)->smeltingCost, std::numeric_limits<int32_t>::max());

    const auto listed = config->LongeGetAward(1, 1, false, 0);
    std::vector<std::pair<int32_t, int32_t>> counts;
    for (const QVStoreData& award : listed)
        counts.emplace_back(award.type, award.num);
    const int32_t most = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(counts, (std::vector<std::pair<int32_t, int32_t>>{{2, 4000}, {4, 127}, {6, most}, {0, most}, {8, 106}}));
    // Stage counts from the record and the caller add without overflowing.
    EXPECT_EQ(config->LongeGetAward(1, most, false, most).size(), 5u);

    const std::size_t storedBefore = data->getStoredZombies().size();
    config->LongeGetAward(1, 1, true, 0);
    EXPECT_EQ(data->getStoredZombies().size() - storedBefore, 4000u);
    EXPECT_EQ(data->getGeneralInfo()->cash, most);
    EXPECT_EQ(data->getHomeData()->smelting, most);
    EXPECT_EQ(data->equipmentDataWithId(0)->amount, 127);
    EXPECT_EQ(data->playerLevel(), 106);
}

DATA_TEST(LongRangePieces, SubTypesNameTheSpecialZombieParts)
{
    for (const auto& [subType, partId] : std::vector<std::pair<int32_t, int32_t>>{{0, 5}, {1, 6}, {2, 7}, {3, 8}, {-1, 5}, {4, 5}})
        EXPECT_EQ(PopupLucky::getZombieChipIdBySubType(subType), partId) << subType;
}
