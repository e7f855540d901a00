/*
 * Checks the droid table: pictures, purchase prices, how many droids a player may have, and how
 * long a search for zombies takes. Pictures and prices depend only on the arguments passed, while
 * the boss limit and the search intervals also follow the player's record. Those tests therefore
 * change the level, the stored zombies or the owned accessories before each query. Within a test
 * these changes add up, so the order of the steps is part of what is checked.
 */
#include "module/data/tables/DroidInfo.h"

#include "tests/module/data/tables/PlayerRecordFixture.h"

namespace {

class DroidTable : public PlayerRecordTest {
protected:
    /// Stores zombies until the player holds the count.
    void storeZombies(std::size_t count)
    {
        // Tops up to a total and does not add that many: a call with 20 after one with 19 stores a
        // single zombie more. It cannot lower the count, so checks that need few zombies must come
        // first.
        while (data->getStoredZombies().size() < count)
            data->addZombieToStorageWithZombieID(1, 1, 1);
    }
};

TEST_F(DroidTable, Pictures)
{
    const auto normal = DroidInfo::droidInfoWithDroidType(DroidTypeNormal, 3);
    EXPECT_EQ(normal->iconBaseFrame, "swamp_droid_icon_base.png");
    EXPECT_EQ(normal->landedBaseFrame, "droid_1_base_landed.png");
    EXPECT_EQ(normal->flameFrame, "droid_1_flame.png");
    EXPECT_EQ(normal->radarFrame, "droid_1_radar_v_1.png");
    const auto boss = DroidInfo::droidInfoWithDroidType(DroidTypeBoss, 0);
    EXPECT_EQ(boss->landedBaseFrame, "droid_1_base_landed_b.png");
    EXPECT_EQ(boss->flameFrame, "droid_boss_1_flame.png");
    EXPECT_EQ(boss->radarFrame, "droid_boss_1_radar_v_1.png");
    EXPECT_EQ(boss->pole1Frame, "droid_1_pole_1_v_1.png");
    // No picture set exists for type 7, so it gets the placeholder frames. Its radar frame is the
    // exception and is the same as the normal droid's.
    const auto other = DroidInfo::droidInfoWithDroidType(DroidTypes(7), 0);
    EXPECT_EQ(other->iconBaseFrame, "empty_popup.png");
    EXPECT_EQ(other->baseFrame, "world_map_empty.png");
    EXPECT_EQ(other->poleHoleFrame, "world_map_empty.png");
    EXPECT_EQ(other->radarFrame, "droid_1_radar_v_1.png");
    EXPECT_EQ(other->name, "Droid");
    EXPECT_EQ(other->radarStyle, 0);
    EXPECT_EQ(DroidInfo::droidIconFrameWithDroidType(DroidTypeBoss), "droid_icon_swamp_b.png");
    EXPECT_EQ(DroidInfo::droidIconFrameWithDroidType(DroidTypeNormal), "droid_icon_swamp.png");
    EXPECT_EQ(DroidInfo::minimumZombieFindCost(DroidTypeBoss), 2);
    EXPECT_EQ(DroidInfo::minimumZombieFindCost(DroidTypeNormal), 1);
}

TEST_F(DroidTable, PricesOfTheNextDrone)
{
    struct Case {
        // The owned count is the number held before buying, so {100, 1, 200, ...} means that the
        // second one costs 200.
        int type, owned, price, currency;
        const char* productId;
    };
    // For type 100 the price stays at 790 from the fifth droid on, but the product id ends after
    // five owned. For type 1000 the price itself drops to 0 at six owned, and type 5 has no prices
    // at all.
    const Case cases[] = {
        {100, 0, 790, 0, ""}, {100, 1, 200, 0, ""}, {100, 2, 180, 1, "product0041"}, {100, 3, 390, 1, "product0042"},
        {100, 4, 790, 1, "product0043"}, {100, 5, 790, 1, "product0044"}, {100, 6, 790, 1, ""}, {100, 40, 790, 1, ""},
        {1000, 0, 0, 1, ""}, {1000, 1, 180, 1, "product0045"}, {1000, 2, 300, 1, "product0046"},
        {1000, 3, 400, 1, "product0047"}, {1000, 4, 600, 1, "product0048"}, {1000, 5, 800, 1, "product0049"},
        {1000, 6, 0, 1, ""}, {1000, 9, 0, 1, ""}, {5, 2, 0, 1, ""},
        // A count below zero reads as none owned.
        {100, -1, 790, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " with " + std::to_string(c.owned));
        const auto type = static_cast<DroidTypes>(c.type);
        EXPECT_EQ(DroidInfo::droidCostWithDroidType(type, c.owned), c.price);
        EXPECT_EQ(DroidInfo::droidCostCurrencyTypeWithDroidType(type, c.owned), c.currency);
        EXPECT_EQ(DroidInfo::droidCostJewelProductID(type, c.owned), c.productId);
    }
}

TEST_F(DroidTable, DronesAllowedGrowWithTheAreasReached)
{
    EXPECT_EQ(DroidInfo::maxDroidCountWithDroidType(DroidTypeNormal), 6);
    EXPECT_EQ(DroidInfo::maxDroidCountWithDroidType(DroidTypes(7)), 0);
    // The pairs sit on both sides of each step, at levels 18, 32, 46 and 68. The last step goes
    // from 4 straight to 6.
    const std::pair<int, int> cases[] = {{1, 1}, {17, 1}, {18, 2}, {31, 2}, {32, 3}, {45, 3}, {46, 4}, {67, 4}, {68, 6},
        {106, 6}};
    for (const auto& [level, count] : cases) {
        setPlayerLevel(level);
        EXPECT_EQ(DroidInfo::maxDroidCountWithDroidType(DroidTypeBoss), count) << level;
    }
}

TEST_F(DroidTable, SearchIntervals)
{
    setPlayerLevel(3);
    storeZombies(19);
    EXPECT_EQ(DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, WorldThemeSwamp), 30.0f);
    // The short search lasts up to level 4 with fewer than 20 stored zombies.
    setPlayerLevel(4);
    EXPECT_EQ(DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, WorldThemeSwamp), 30.0f);
    // Still 19 zombies stored, so the level alone ends the short search.
    setPlayerLevel(5);
    EXPECT_EQ(DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, WorldThemeSwamp), 300.0f);
    setPlayerLevel(4);
    // Back at level 4, the twentieth zombie alone is now enough to end the short search. Both
    // conditions must hold for 30 seconds.
    storeZombies(20);
    EXPECT_EQ(DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, WorldThemeSwamp), 300.0f);
    setPlayerLevel(6);
    EXPECT_EQ(DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, WorldThemeSwamp), 300.0f);
    setPlayerLevel(7);
    EXPECT_EQ(DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, WorldThemeSwamp), 600.0f);
    // These themes have one fixed interval, whereas the swamp's has just changed with level and
    // storage.
    for (int theme = 1; theme <= 4; ++theme)
        EXPECT_EQ(DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, static_cast<WorldThemes>(theme)), 900.0f);

    for (int theme = 0; theme <= 4; ++theme)
        EXPECT_EQ(DroidInfo::zombieFindIntervalWithDroidType(DroidTypeBoss, static_cast<WorldThemes>(theme)), 21600.0f);
    // Must follow the loop above, which expects the full 21600 seconds. The two cool-downs add up
    // to 0.3, leaving 21600 * 0.7 = 15120 seconds.
    ownAccessories({22, 23}); // boss-drone cool-down 0.2 + 0.1
    // Allows for rounding, since summing 0.2 and 0.1 in float need not give exactly the same
    // result as multiplying by 0.7f.
    EXPECT_FLOAT_EQ(DroidInfo::zombieFindIntervalWithDroidType(DroidTypeBoss, WorldThemeCity), 21600.0f * 0.7f);

    // Theme values outside the table give an interval of 0 for both droid types, and so does an
    // unknown droid type below.
    for (int theme : {5, 6, -1, 8}) {
        EXPECT_EQ(DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, static_cast<WorldThemes>(theme)), 0.0f);
        EXPECT_EQ(DroidInfo::zombieFindIntervalWithDroidType(DroidTypeBoss, static_cast<WorldThemes>(theme)), 0.0f);
    }
    EXPECT_EQ(DroidInfo::zombieFindIntervalWithDroidType(DroidTypes(7), WorldThemeSwamp), 0.0f);

    // A new search takes its interval from the same table, 900 seconds for the beach, and starts
    // with nothing found and no seconds left.
    const auto search = DroidSearchInfo::searchInfoWithDroidType(DroidTypeNormal, WorldThemeBeach);
    EXPECT_EQ(search->droidType, DroidTypeNormal);
    EXPECT_EQ(search->theme, WorldThemeBeach);
    EXPECT_EQ(search->interval, 900.0f);
    EXPECT_EQ(search->secondsLeft, 0);
    EXPECT_FALSE(search->found);
}

} // namespace
