// Black-market offers: the pools of the offer table, offer amounts and prices, and the offers file.

#include "OnlineFixture.h"

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/net/GameDataNew.h"
#include "module/util/SaveLoadWrapper.h"

#include <fstream>

namespace {

// Offers pass through their whole life here: rows are read from the table into pools by position,
// copied into offers on display, given amounts and prices, then written to a file and read back.
// The tests work on the shared GameDataNew, so the offers on display are emptied before and after
// each of them. That matters for the order of calls, because BlackMarketDataloadTest reads the
// file only while no offers are on display.
class BlackMarket : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        mirror().blackMarketOffers().clear();
    }
    void TearDown() override
    {
        mirror().blackMarketOffers().clear();
        OnlineTest::TearDown();
    }
    GameDataNew& mirror() { return *GameDataNew::sharedData(); }
    /// One row of a table whose first line is skipped and whose second names the columns.
    static BlackMarkePtr rowOf(const std::string& columns, const std::string& cells)
    {
        std::string text = "ignored\n" + columns + "\n" + cells + "\n";
        CSV table;
        EXPECT_TRUE(table.parse(text.data()));
        table.setHeaderRow(1);
        auto offer = std::make_shared<BlackMarkeData>();
        // Lines count from zero: 0 is the ignored one, 1 holds the column names set as header, and
        // 2 is the row under test.
        offer->loadCsv(CSV::TableLine(&table, 2));
        return offer;
    }
};

} // namespace

TEST_F(BlackMarket, EveryRowOfTheOfferTableParses)
{
    mirror().loadblackMarke();
    const auto& pools = mirror().blackMarketPools();
    ASSERT_FALSE(pools.empty());
    // Stops the test here, since pools.at(1) below would throw without this position.
    ASSERT_TRUE(pools.count(1));
    int resourceRows = 0;
    for (const auto& row : pools.at(1))
        resourceRows += row->type == 0;
    EXPECT_GE(resourceRows, 2) << "the view draws one of the first two resource rows";
    for (const auto& [pos, rows] : pools) {
        for (const auto& row : rows) {
            // A pool's key and the position in its rows must agree, or an offer would be drawn for
            // the wrong slot.
            EXPECT_EQ(row->pos, pos);
            EXPECT_GE(row->type, 0);
            EXPECT_LE(row->type, 6);
            EXPECT_NE(row->type, 5) << "premium currency is never an offer";
            EXPECT_GT(row->rand, 0.0f);
            EXPECT_FALSE(row->icon.empty()) << "pos " << pos << " type " << row->type << " sub type " << row->subType;
            // This holds in both directions: a premium row without a product fails, and so does a
            // coin row that names one.
            EXPECT_EQ(row->isDiamond, !row->ProductId.empty()) << "a premium price needs its server product";
            if (row->type == 2) {
                // Only rows of type 2 have their string id looked up, and an answer of -3 fails
                // the row.
                EXPECT_NE(GameData::stringIdTranslatedPropId(row->stringId), -3) << row->stringId;
            }
        }
    }
}

TEST_F(BlackMarket, PoolsAreReadOnceAndAMissingTableIsTriedAgain)
{
    mirror().loadblackMarke();
    const std::size_t pools = mirror().blackMarketPools().size();
    // Without this, an empty first read would make the last comparison 0 against 0 and prove
    // nothing.
    ASSERT_GT(pools, 0u);
    // From here the table cannot be found, so the second call has to leave the pools of the first
    // as they are.
    engine::FileUtils::instance().setSearchPaths({"nowhere"});
    mirror().loadblackMarke();
    EXPECT_EQ(mirror().blackMarketPools().size(), pools);
}

TEST_F(BlackMarket, TableCellsReadByColumnName)
{
    const std::string columns = "zombieId,pos,StoreType,subType,num,quality,level,rand,ProductId,cost,isDiamond,playad,stringId";
    // The isDiamond cell holds 2 and still reads as true. Icon and name key have no column: they
    // are derived from the row's type and sub type while it loads.
    const auto premium = rowOf(columns, "7,3,1,2,10,2,4,0.25,product0044,30,2,1,");
    EXPECT_EQ(premium->zombieId, 7);
    EXPECT_EQ(premium->pos, 3);
    EXPECT_EQ(premium->type, 1);
    EXPECT_EQ(premium->subType, 2);
    EXPECT_EQ(premium->num, 10);
    EXPECT_EQ(premium->quality, 2);
    EXPECT_EQ(premium->level, 4);
    EXPECT_FLOAT_EQ(premium->rand, 0.25f);
    EXPECT_EQ(premium->ProductId, "product0044");
    EXPECT_EQ(premium->cost, 30);
    EXPECT_TRUE(premium->isDiamond);
    EXPECT_TRUE(premium->playad);
    EXPECT_EQ(premium->icon, "zombies_gift_bag_1.png");
    EXPECT_EQ(premium->nameKey, "TEXT_BALCK_MARKET_ZOMBIES_BAG_1");

    // An empty position and the letters "abc" as type both read as 0 instead of failing, and the
    // empty cells between do not shift the last column, so "eN" still lands in stringId.
    const auto junk = rowOf(columns, "x,,abc,,,,,,,,0,0,eN");
    EXPECT_EQ(junk->pos, 0);
    EXPECT_EQ(junk->type, 0);
    EXPECT_FALSE(junk->isDiamond);
    EXPECT_EQ(junk->stringId, "eN");
}

TEST_F(BlackMarket, ResourceOffersScaleWithPlayerAndPlantLevel)
{
    data->setPlayerLevel(10);
    // Kind 1 (smelting) reads the plant at position 2.
    data->getHomeData()->plants.at(2)->plantLevel = 3;
    // At player level 10 a plant of level 3 contributes 30, and the first argument picks the
    // factor: 10 x 30 x 0.8 is 240, then 1.6 gives 480, 2.4 gives 720 and 0.4 gives 120. Any other
    // tier tried here yields 0.
    EXPECT_EQ(mirror().getBlackMarketResource(0, 1), 240);
    EXPECT_EQ(mirror().getBlackMarketResource(1, 1), 480);
    EXPECT_EQ(mirror().getBlackMarketResource(2, 1), 720);
    EXPECT_EQ(mirror().getBlackMarketResource(3, 1), 120);
    EXPECT_EQ(mirror().getBlackMarketResource(4, 1), 0);
    EXPECT_EQ(mirror().getBlackMarketResource(-1, 1), 0);

    data->setPlayerLevel(1);
    // The player level times the factor is cut to a whole number before the plant's share comes
    // in. Cut only at the end, 1 x 30 x 0.4 would give 12.
    EXPECT_EQ(mirror().getBlackMarketResource(3, 1), 0) << "trunc(0.4) is 0";
}

TEST_F(BlackMarket, PieceOffersArePricedByTier)
{
    auto offer = std::make_shared<BlackMarkeData>();
    struct Case {
        int32_t tier;
        bool premium;
        int32_t cost, pieces;
    };
    for (const Case& c : {Case{0, true, 20, 2}, Case{1, true, 30, 3}, Case{1, false, 30000, 3}, Case{2, false, 50000, 5}}) {
        // The currency has to be set before the call, which reads it and writes the matching price
        // into the offer while returning the number of pieces.
        offer->isDiamond = c.premium;
        EXPECT_EQ(GameDataNew::getBlackMarketZombiePart(offer, c.tier, 4), c.pieces);
        EXPECT_EQ(offer->cost, c.cost);
    }
    // A marker value: an unknown tier returns 0 pieces and must leave the price it finds
    // untouched.
    offer->cost = 77;
    EXPECT_EQ(GameDataNew::getBlackMarketZombiePart(offer, 3, 1), 0);
    EXPECT_EQ(offer->cost, 77);
}

TEST_F(BlackMarket, EachResourceKindReadsItsOwnPlant)
{
    data->setPlayerLevel(10);
    // Kind, the plant position it reads; kinds outside 1 to 3 read the fourth plant.
    const std::pair<int32_t, std::size_t> kinds[] = {{1, 2}, {2, 0}, {3, 1}, {0, 3}, {4, 3}, {-1, 3}};
    for (const auto& [kind, position] : kinds) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        for (std::size_t p = 0; p < 4; ++p)
            data->getHomeData()->plants.at(p)->plantLevel = p == position ? 5 : 1;
        EXPECT_EQ(mirror().getBlackMarketResource(0, kind), 400) << "10 x 50 x 0.8";
        EXPECT_EQ(mirror().getBlackMarketResource(2, kind), 1200) << "10 x 50 x 2.4";
    }
}

TEST_F(BlackMarket, EveryPieceTierHasItsPriceInEitherCurrency)
{
    auto offer = std::make_shared<BlackMarkeData>();
    struct Row {
        int32_t tier, premiumCost, coinCost, pieces;
    };
    for (const Row& row : {Row{0, 20, 20000, 2}, Row{1, 30, 30000, 3}, Row{2, 50, 50000, 5}}) {
        for (const bool premium : {true, false}) {
            SCOPED_TRACE("tier " + std::to_string(row.tier) + (premium ? ", premium" : ", coins"));
            offer->isDiamond = premium;
            // Cleared so that a price left by the previous round cannot pass for a new one.
            offer->cost = 0;
            EXPECT_EQ(GameDataNew::getBlackMarketZombiePart(offer, row.tier, 1), row.pieces);
            EXPECT_EQ(offer->cost, premium ? row.premiumCost : row.coinCost);
        }
    }
}

TEST_F(BlackMarket, TheOffersOnDisplaySurviveARestart)
{
    mirror().loadblackMarke();
    const auto& pool = mirror().blackMarketPools().at(2);
    for (int i = 0; i < 2; ++i) {
        auto offer = std::make_shared<BlackMarkeData>();
        // The slot and the ad flag are set before the copy, which must take over the row's content
        // without touching either; the flag is checked once the file has been read back.
        offer->pos = 40 + i;
        offer->canPlayAd = true;
        offer->copydata(pool.at(static_cast<std::size_t>(i)));
        EXPECT_EQ(offer->pos, 40 + i) << "copying a row keeps the slot";
        mirror().blackMarketOffers().push_back(offer);
    }
    // Only the second offer is marked as taken, so the flag must be stored per offer and the order
    // must survive the file.
    mirror().blackMarketOffers()[1]->isGet = true;
    ASSERT_TRUE(mirror().saveBlackMaketData());

    mirror().blackMarketOffers().clear(); // a new run starts with no offers
    mirror().BlackMarketDataloadTest();
    const auto& back = mirror().blackMarketOffers();
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i]->pos, 40 + static_cast<int32_t>(i));
        EXPECT_EQ(back[i]->type, pool[i]->type);
        EXPECT_EQ(back[i]->subType, pool[i]->subType);
        EXPECT_EQ(back[i]->cost, pool[i]->cost);
        EXPECT_EQ(back[i]->ProductId, pool[i]->ProductId);
        EXPECT_EQ(back[i]->zombieId, pool[i]->zombieId);
        EXPECT_TRUE(back[i]->canPlayAd);
        EXPECT_EQ(back[i]->icon, pool[i]->icon);
        EXPECT_EQ(back[i]->rand, 0.0f) << "the weight is not written";
    }
    EXPECT_FALSE(back[0]->isGet);
    EXPECT_TRUE(back[1]->isGet);

    // Offers on display are not replaced by the file.
    mirror().blackMarketOffers().pop_back();
    mirror().BlackMarketDataloadTest();
    EXPECT_EQ(mirror().blackMarketOffers().size(), 1u);
}

TEST_F(BlackMarket, OffersFilesThatAreOldOrBrokenReadSafely)
{
    // The list mixes one usable object with a text and a number. The latter two are skipped with a
    // log line, and the object lacks the ad keys, which then read as false.
    qv::SaveLoadWrapper::writeStringToFile(R"([{"pos":2,"storeType":4,"num":9},"junk",7])", "saveBlackMaketData.json");
    mirror().BlackMarketDataloadTest();
    ASSERT_EQ(mirror().blackMarketOffers().size(), 1u);
    // This refers into the offer list, so it must not be used after the clear() below.
    const auto& old = *mirror().blackMarketOffers()[0];
    EXPECT_EQ(old.type, 4);
    EXPECT_FALSE(old.playad);
    EXPECT_FALSE(old.canPlayAd);
    EXPECT_TRUE(logged("not an object"));

    // Needed before the next load, which would otherwise skip the file because an offer is on
    // display. An object in place of the list must then yield no offers.
    mirror().blackMarketOffers().clear();
    qv::SaveLoadWrapper::writeStringToFile(R"({"pos":2})", "saveBlackMaketData.json");
    mirror().BlackMarketDataloadTest();
    EXPECT_TRUE(mirror().blackMarketOffers().empty());
}
