/*
 * Checks what ItemsInfo works out for projectiles, harpoon shots and jetpacks, first from upgrade
 * levels and then from the long-range tables and props. The ordinary harpoon and jetpack lookups
 * get their levels as arguments, while the gun and long-range ones depend on the player record, so
 * those tests write the record before they read. The long-range tests also fill the shared
 * GameConfig, and have to reset it before parsing and again at the end, or their rows would reach
 * other tests. Expected values are mostly written as the formula that gives them.
 */
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/WeaponInfo.h"

#include "module/data/GameConfig.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameState.h"
#include "tests/module/data/tables/PlayerRecordFixture.h"

#include <limits>

namespace {

// One expected projectile. A weapon without an image of its own has "empty.png" as its name, not
// an empty string.
struct WeaponCase {
    int id;
    float speed, power;
    bool stretch, net;
    float anchorX, anchorY;
    const char* sprite;
    const char* stuckSprite;
};

// Builds on the fresh record without accessories, so upgrades are set by the tests themselves.
class WeaponStats : public PlayerRecordTest {
protected:
    // Writes both upgrade tracks of one gun straight into the player record. The levels are
    // narrowed to 8 bits, so they must lie within 0 to 255.
    void setGunLevels(EquipmentIds id, int level1, int level2)
    {
        const auto record = data->equipmentDataWithId(id);
        // Ends only this helper, not the test that called it: the test goes on with the levels
        // unset and is reported as failed.
        ASSERT_TRUE(record);
        record->upgradeLevel1 = static_cast<uint8_t>(level1);
        record->upgradeLevel2 = static_cast<uint8_t>(level2);
    }
};

TEST_F(WeaponStats, Projectiles)
{
    // The levels must be in the record before the loop, since weaponInfoById gets no levels. Each
    // gun has two different levels, which helps to tell its tracks apart.
    setGunLevels(EquipmentIdTranquilizerGun, 2, 4);
    setGunLevels(EquipmentIdFreezerGun, 4, 1);
    // Factors written out, as in 58 * 2.0f, are base value times upgrade. Ids 11 and -3 expect one
    // and the same record, which is what an id without a projectile of its own gets.
    const WeaponCase cases[] = {
        {0, 35, 0, false, false, 1.0f, 0.5f, "harpoon_v1.png", "harpoon_stuck_v1.png"},
        {3, 35, 0, false, false, 1.0f, 0.5f, "harpoon_v1.png", "harpoon_stuck_v1.png"},
        {2, 35, 0, false, false, 1.0f, 0.5f, "harpoon_v3.png", "harpoon_stuck_v3.png"},
        {10, 35, 0, false, false, 1.0f, 0.5f, "harpoon_Mysterious.png", "harpoon_stuck_Mysterious.png"},
        {4, 17, 0, false, true, 0.5f, 0.5f, "empty.png", "empty.png"},
        {5, 58 * 2.0f, 2 * 2.0f, false, false, 0.7f, 0.5f, "tranquilizer_arrow.png", "empty.png"},
        {6, 16, 0, false, false, 0.5f, 0.5f, "empty.png", "empty.png"},
        {7, 80, 5, false, false, 0.5f, 0.5f, "tesla_ammo_1.png", "empty.png"},
        {8, 15, 2 * 1.5f, false, false, 0.7f, 0.5f, "freezer_arrow.png", "empty.png"},
        {9, 58, 2, false, false, 0.7f, 0.5f, "tranquilizer_arrow.png", "empty.png"},
        {11, 50, 1, true, false, 1.0f, 0.5f, "empty.png", "empty.png"},
        {-3, 50, 1, true, false, 1.0f, 0.5f, "empty.png", "empty.png"},
    };
    for (const WeaponCase& c : cases) {
        SCOPED_TRACE(c.id);
        // The second argument is true for even ids and false for odd ones, so both values are used
        // across the list but each id is read with just one.
        const auto weapon = ItemsInfo::weaponInfoById(static_cast<EquipmentIds>(c.id), c.id % 2 == 0);
        EXPECT_FLOAT_EQ(weapon->speed, c.speed);
        EXPECT_FLOAT_EQ(weapon->power, c.power);
        EXPECT_EQ(weapon->stretchBySpeed, c.stretch);
        EXPECT_EQ(weapon->isNet, c.net);
        EXPECT_EQ(weapon->anchorX, c.anchorX);
        EXPECT_EQ(weapon->anchorY, c.anchorY);
        EXPECT_EQ(weapon->sprite, c.sprite);
        EXPECT_EQ(weapon->stuckSprite, c.stuckSprite);
    }
}

// The speed bonuses and the charge power follow level 1, the rope bonus follows level 2. Each
// bonus is the level's share of its cap times a maximum: harpoon 2 at level 1 of 3 gains 0.3 / 3 =
// 0.1 base speed.
TEST_F(WeaponStats, HarpoonShotsGrowWithTheLevels)
{
    struct Case {
        int id, level1, level2;
        float baseSpeed, chargeSpeed, reload;
        int rope;
        float baseBonus, chargeBonus;
        // The charge power is the base power plus level 1, with no share of a cap: harpoon 1 at
        // level 3 has 2 + 3 = 5. Whole rope pieces are rounded to the nearest.
        int ropeBonus, basePower, chargePower;
        bool harpoon;
    };
    // Id 10 ignores the levels and has no power, yet counts as a harpoon. Id 4 is the reverse: it
    // grows but is no harpoon, and its cap is 4, so level 2 gives 2 / 4 x 0.3 = 0.15.
    const Case cases[] = {
        {0, 0, 0, 1.3f, 0.8f, 1.0f, 9, 0, 0, 0, 1, 1, true},
        {0, 3, 1, 1.3f, 0.8f, 1.0f, 9, 0.3f, 0.2f, 1, 1, 4, true},
        {1, 3, 3, 1.4f, 1.2f, 0.5f, 10, 0.3f, 0.6f, 4, 2, 5, true},
        {2, 1, 2, 1.5f, 0.8f, 0.3f, 10, 0.1f, 0.4f / 3, 3, 3, 4, true}, // round(2.667) = 3
        {2, 0, 1, 1.5f, 0.8f, 0.3f, 10, 0, 0, 1, 3, 3, true},              // round(1.333) = 1
        {10, 0, 0, 1.5f, 0.8f, 0.3f, 30, 0, 0, 0, 0, 0, true},
        {10, 3, 3, 1.5f, 0.8f, 0.3f, 30, 0, 0, 0, 0, 0, true},
        {4, 2, 2, 1.5f, 0.8f, 0.3f, 10, 0.15f, 0.2f, 2, 3, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.level1) + "/" + std::to_string(c.level2));
        const auto shot = ItemsInfo::harpoonInfoWithId(static_cast<EquipmentIds>(c.id), c.level1, c.level2);
        EXPECT_FLOAT_EQ(shot->baseSpeed, c.baseSpeed);
        EXPECT_FLOAT_EQ(shot->chargeSpeed, c.chargeSpeed);
        EXPECT_FLOAT_EQ(shot->reloadSeconds, c.reload);
        EXPECT_EQ(shot->ropePieces, c.rope);
        EXPECT_FLOAT_EQ(shot->baseSpeedBonus, c.baseBonus);
        EXPECT_FLOAT_EQ(shot->chargeSpeedBonus, c.chargeBonus);
        EXPECT_EQ(shot->ropePiecesBonus, c.ropeBonus);
        EXPECT_EQ(shot->basePower, c.basePower);
        EXPECT_EQ(shot->chargePower, c.chargePower);
        EXPECT_EQ(shot->isHarpoon, c.harpoon);
    }
}

TEST_F(WeaponStats, ItemsWithoutUpgradeTracksGiveNoBonusInsteadOfNaN)
{
    // The brain bait has caps of 0: the level ratios would divide by zero.
    const auto shot = ItemsInfo::harpoonInfoWithId(EquipmentIdBrainBait, 2, 2);
    // NaN equals nothing, itself included, so a plain comparison with 0 is enough to catch it.
    EXPECT_EQ(shot->baseSpeedBonus, 0.0f);
    EXPECT_EQ(shot->chargeSpeedBonus, 0.0f);
    EXPECT_EQ(shot->ropePiecesBonus, 0);
    // The level is added directly and needs no cap, so the charge power still grows by 2 here.
    EXPECT_EQ(shot->chargePower, 5);
}

// Level 1 raises thrust and level 2 raises fuel, each in thirds. The ordinary jetpack goes from
// 0.25 to 0.5 and from 30 to 60; the city one from 0.15 to 0.25 and from 180 to 300, so its fuel
// at level 1 is 180 + 40 = 220.
TEST_F(WeaponStats, Jetpacks)
{
    struct Case {
        bool city;
        int level1, level2;
        float thrust, fuel;
    };
    const Case cases[] = {
        {false, 0, 0, 0.25f, 30}, {false, 3, 3, 0.5f, 60}, {false, 1, 2, 0.25f / 3 + 0.25f, 50},
        {true, 0, 3, 0.15f, 300}, {true, 3, 0, 0.25f, 180}, {true, 2, 1, 0.2f / 3 + 0.15f, 220},
    };
    for (const Case& c : cases) {
        const auto jetpack = c.city ? ItemsInfo::jetpackCityInfoWithGeneralLevel1(c.level1, c.level2)
                                    : ItemsInfo::jetpackInfoWithGeneralLevel1(c.level1, c.level2);
        EXPECT_FLOAT_EQ(jetpack->thrust, c.thrust) << c.city << " " << c.level1;
        EXPECT_FLOAT_EQ(jetpack->fuel, c.fuel) << c.city << " " << c.level2;
        EXPECT_EQ(jetpack->kind, 20);
        // The base fields are the same for both jetpacks, even though the city one starts from
        // 0.15 and 180. They do not tell where its own thrust and fuel begin.
        EXPECT_EQ(jetpack->baseThrust, 0.25f);
        EXPECT_EQ(jetpack->baseFuel, 30.0f);
    }
}

TEST_F(WeaponStats, LongRangeShotsAndJetpackFollowTheLongRangeTables)
{
    const auto config = GameConfig::sharedData();
    config->resetForNewRun(); // the tables are parsed once per run: an earlier case's would stay
    // Bonuses by kind: harpoon power 1.5 + 2 (two steps), range 3, jetpack power 0.5, fly time 1.
    config->parseConfig(json11::Json::object{
        {"longeAct", "0,3,0,0,0,0,0,0,1.5\n0,4,0,0,0,0,0,0,2\n1,3,0,0,0,0,0,0,3\n2,3,0,0,0,0,0,0,0.5\n"
                     "3,3,0,0,0,0,0,0,1\n"},
    });
    data->loadLongData();
    GameDataLonge& progress = *data->longData();
    // With no step reached, the reads below show the bare values that the bonuses are later added
    // to.
    progress.hPower = progress.hRange = progress.jPower = progress.jFlytime = 0;

    const auto plain = ItemsInfo::harpoonInfLonge(EquipmentIdHarpoon3);
    EXPECT_EQ(plain->baseSpeed, 1.5f);
    EXPECT_EQ(plain->chargeSpeed, 0.8f);
    EXPECT_EQ(plain->reloadSeconds, 0.3f);
    EXPECT_EQ(plain->ropePieces, 10);
    EXPECT_EQ(plain->baseSpeedBonus, 0.0f);
    EXPECT_EQ(plain->ropePiecesBonus, 0);
    EXPECT_EQ(plain->basePower, 3);
    EXPECT_EQ(plain->chargePower, 3);
    EXPECT_TRUE(plain->isHarpoon);
    EXPECT_FALSE(ItemsInfo::harpoonInfLonge(EquipmentIdHarpoon2)->isHarpoon);
    EXPECT_EQ(ItemsInfo::jetpackInfoLonge()->thrust, 0.25f);
    EXPECT_EQ(ItemsInfo::jetpackInfoLonge()->fuel, 30.0f);

    struct Case {
        int level;
        float power; // the summed harpoon power of the steps reached
    };
    // Level 5 reaches one step, 6 to 25 two (the steps beyond hold nothing here).
    for (const Case& c : {Case{5, 1.5f}, Case{6, 3.5f}, Case{25, 3.5f}}) {
        SCOPED_TRACE(c.level);
        // Only harpoon power has a second step, so range, thrust and fuel must stay the same at 5,
        // 6 and 25.
        progress.hPower = progress.hRange = progress.jPower = progress.jFlytime = c.level;
        const auto grown = ItemsInfo::harpoonInfLonge(EquipmentIdHarpoon3);
        // The summed power is taken as a share of 4.5: at level 5 the bonus is 1.5 / 4.5 x 0.3 =
        // 0.1.
        EXPECT_FLOAT_EQ(grown->baseSpeedBonus, c.power / 4.5f * 0.3f);
        EXPECT_FLOAT_EQ(grown->chargeSpeedBonus, c.power / 4.5f * 0.4f);
        EXPECT_EQ(grown->ropePiecesBonus, 1); // 3 x 0.5, cut
        const auto jetpack = ItemsInfo::jetpackInfoLonge();
        EXPECT_FLOAT_EQ(jetpack->thrust, 0.375f); // 0.25 x 0.5 + 0.25
        EXPECT_FLOAT_EQ(jetpack->fuel, 60.0f);    // 30 x 1 + 30
    }
    // The power level alone goes down from 25; the other three do not enter the values read here.
    progress.hPower = 6;
    EXPECT_FLOAT_EQ(ItemsInfo::harpoonInfLonge(EquipmentIdHarpoon3)->baseSpeedBonus, 7.0f / 30); // 3.5 / 4.5 x 0.3
    EXPECT_EQ(ItemsInfo::harpoonInfLonge(EquipmentIdHarpoon3)->chargePower, 10);                  // 2 x 3.5 + 3
    progress.hPower = 5;
    EXPECT_EQ(ItemsInfo::harpoonInfLonge(EquipmentIdHarpoon3)->chargePower, 6); // 2 x 1.5 + 3
    config->resetForNewRun();
}

// Turning a float that does not fit into an int is undefined in C++, so the limit has to be
// applied before the conversion. One row is finite but far too large, the other infinite, and both
// must end at the largest 32-bit value.
TEST_F(WeaponStats, HugeLongRangeBonusesFromTheServerSaturateTheShot)
{
    const auto config = GameConfig::sharedData();
    config->resetForNewRun();
    config->parseConfig(json11::Json::object{{"longeAct", "0,3,0,0,0,0,0,0,1e16\n1,3,0,0,0,0,0,0,inf\n"}});
    data->loadLongData();
    GameDataLonge& progress = *data->longData();
    // Level 5 is enough to reach the single step of each kind.
    progress.hPower = progress.hRange = 5;
    const auto shot = ItemsInfo::harpoonInfLonge(EquipmentIdHarpoon3);
    EXPECT_EQ(shot->chargePower, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(shot->ropePiecesBonus, std::numeric_limits<int32_t>::max());
    config->resetForNewRun();
}

TEST_F(WeaponStats, LongRangePropsFeedTheirOwnValuesOnlyInALongRangeHunt)
{
    // Three props of distinct values, so that a prop read for the wrong value shows.
    engine::FileUtils::instance().setResourceRoot(ZH_SOURCE_DIR "/tests/module/data/tables/fixtures");
    engine::FileUtils::instance().setSearchPaths({"values"});
    const auto config = GameConfig::sharedData();
    config->resetForNewRun();
    // Has to run while the resource root points at the fixtures, as the props come from there. The
    // paths are cleared right after, so later file lookups do not end up in the test folder.
    config->parseConfig(json11::Json::object{}); // no upgrade rows: only the props count
    engine::FileUtils::instance().setResourceRoot("");
    engine::FileUtils::instance().setSearchPaths({});
    // Finds the first prop of a kind, or null if the fixture has none. Looking props up by kind
    // keeps the test free of their order in the file.
    auto propOfKind = [&](int kind) -> LongePropPtr {
        for (const LongePropPtr& prop : config->props()) {
            if (prop->kind == kind)
                return prop;
        }
        return nullptr;
    };
    const LongePropPtr power = propOfKind(LongePropHarpoonPower);
    const LongePropPtr range = propOfKind(LongePropHarpoonRange);
    const LongePropPtr thrust = propOfKind(LongePropJetpack);
    // The index of each prop is read below to build the selection string, one letter per prop:
    // index 0 is 'A', or 'a' for the second form.
    ASSERT_TRUE(power && range && thrust);
    data->loadLongData();
    GameDataLonge& progress = *data->longData();
    progress.hPower = progress.hRange = progress.jPower = progress.jFlytime = 0;
    // The jetpack prop in its second form.
    config->longePropData(std::string{static_cast<char>('A' + power->index), static_cast<char>('A' + range->index),
        static_cast<char>('a' + thrust->index)});

    // Theme 6 makes this a long-range hunt. The bonuses are worked out during the two reads, so
    // the shared theme can go back to 0 before the results are compared.
    GameState::sharedState()->levelTheme = 6;
    const auto shot = ItemsInfo::harpoonInfLonge(EquipmentIdHarpoon3);
    const auto jetpack = ItemsInfo::jetpackInfoLonge();
    GameState::sharedState()->levelTheme = 0;
    // The fixture's props: harpoon power 0.9, range 7, jetpack 0.6 or 0.8 in its second form.
    EXPECT_FLOAT_EQ(shot->baseSpeedBonus, 0.06f); // 0.9 / 4.5 x 0.3
    EXPECT_EQ(shot->chargePower, 4);              // 2 x 0.9 + 3, cut
    EXPECT_EQ(shot->ropePiecesBonus, 3);          // 7 x 0.5, cut
    // The first form would give 0.25 x 0.6 + 0.25 = 0.4, so this also proves that the lower-case
    // letter was understood.
    EXPECT_FLOAT_EQ(jetpack->thrust, 0.45f);      // 0.25 x 0.8 + 0.25
    // No fly time prop was selected, and the thrust prop must not leak into the fuel.
    EXPECT_EQ(jetpack->fuel, 30.0f);

    // Outside a long-range hunt the props give nothing.
    EXPECT_EQ(ItemsInfo::harpoonInfLonge(EquipmentIdHarpoon3)->ropePiecesBonus, 0);
    EXPECT_EQ(ItemsInfo::jetpackInfoLonge()->thrust, 0.25f);
    // The selected props sit in the shared config, so they are dropped along with the parsed
    // tables.
    config->longePropClearAll();
    config->resetForNewRun();
}

} // namespace
