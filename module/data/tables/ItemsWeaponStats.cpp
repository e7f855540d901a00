// The projectile of each gun, the harpoon shot and the jetpacks, growing with the upgrade levels.

#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/WeaponInfo.h"

#include "module/data/GameConfig.h"
#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/SaturatedCounts.h"
#include "module/util/QVAllocator.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// A gun without upgrade growth: weaponInfoById copies the row over its defaults when the id
// matches, so each row has to be complete. Both sprite names must be real strings, since
// "empty.png" stands for no picture.
struct WeaponRow {
    int8_t id;
    float speed;
    float power;
    float anchorX;
    float anchorY;
    const char* sprite;
    const char* stuckSprite;
};

// Rows of guns whose values do not grow; the tranquilliser (5) and freezer (8) guns grow with their levels.
constexpr WeaponRow kWeapons[] = {
    {0, 35, 0, 1.0f, 0.5f, "harpoon_v1.png", "harpoon_stuck_v1.png"},
    {3, 35, 0, 1.0f, 0.5f, "harpoon_v1.png", "harpoon_stuck_v1.png"},
    {1, 35, 0, 1.0f, 0.5f, "harpoon_v2.png", "harpoon_stuck_v2.png"},
    {2, 35, 0, 1.0f, 0.5f, "harpoon_v3.png", "harpoon_stuck_v3.png"},
    {10, 35, 0, 1.0f, 0.5f, "harpoon_Mysterious.png", "harpoon_stuck_Mysterious.png"},
    {4, 17, 0, 0.5f, 0.5f, "empty.png", "empty.png"},
    {6, 16, 0, 0.5f, 0.5f, "empty.png", "empty.png"},
    {7, 80, 5, 0.5f, 0.5f, "tesla_ammo_1.png", "empty.png"},
    {9, 58, 2, 0.7f, 0.5f, "tranquilizer_arrow.png", "empty.png"},
};

/// A harpoon gun's shot: base values and the bonuses reached at full upgrade.
struct HarpoonRow {
    int8_t id;
    float baseSpeed;
    float chargeSpeed;
    float reloadSeconds;
    int8_t ropePieces;
    // The three full bonuses are scaled by level / cap, the two speeds by the first upgrade track
    // and the rope pieces by the second.
    float fullBaseSpeedBonus;
    float fullChargeSpeedBonus;
    int8_t fullRopePiecesBonus;
    int8_t basePower;
    /// Added to the power level to give the charge power.
    int8_t chargePowerBase;
};

// Only ids 0 and 1 have rows here; harpoonInfoWithId starts from kOtherHarpoons and replaces it on
// a match. Row 0 at the full first level gives base speed 1.3 with a bonus of 0.3.
constexpr HarpoonRow kHarpoons[] = {
    {0, 1.3f, 0.8f, 1.0f, 9, 0.3f, 0.2f, 3, 1, 1},
    {1, 1.4f, 1.2f, 0.5f, 10, 0.3f, 0.6f, 4, 2, 2},
};
constexpr HarpoonRow kOtherHarpoons = {-1, 1.5f, 0.8f, 0.3f, 10, 0.3f, 0.4f, 4, 3, 3};

// Kind, base thrust and base fuel are written into each jetpack record whatever its own formula,
// so the city jetpack carries them too although its level 0 values are 0.15 and 180.
constexpr int8_t kJetpackKind = 20;
constexpr float kJetpackBaseThrust = 0.25f;
constexpr float kJetpackBaseFuel = 30.0f;

/// level / cap; a cap of 0 (an item without that upgrade track) gives 0 rather than a division by zero.
float upgradeRatio(int level, int cap)
{
    // Both operands become floats first, as integer division would turn level 2 of 4 into 0
    // instead of 0.5. The ratio is not clamped: a level above the cap gives more than 1 and so
    // more than the full bonus.
    return cap == 0 ? 0.0f : static_cast<float>(level) / static_cast<float>(cap);
}

// Decides only the isHarpoon flag. harpoonInfoWithId fills in speeds and rope for other ids as
// well.
bool isHarpoonGun(int id)
{
    return id == EquipmentIdHarpoon1 || id == EquipmentIdHarpoon2 || id == EquipmentIdHarpoon3 ||
        id == EquipmentIdPlainHarpoon || id == EquipmentIdMysteriousHarpoonGun;
}

/// The player's two upgrade levels of an item, 0 and 0 when the player has no record of it.
void playerUpgradeLevels(EquipmentIds id, int& level1, int& level2)
{
    // Zeroed before the lookup so that a missing record leaves valid level 0 values in the
    // caller's variables.
    level1 = 0;
    level2 = 0;
    if (const auto record = GameData::sharedData()->equipmentDataWithId(id)) {
        // The levels pass through a signed byte, so a stored value outside -128 to 127 would wrap.
        level1 = static_cast<int8_t>(record->upgradeLevel1);
        level2 = static_cast<int8_t>(record->upgradeLevel2);
    }
}

std::shared_ptr<JetpackInfo> jetpackInfo(float thrust, float fuel)
{
    std::shared_ptr<JetpackInfo> info = qv_managed_allocator<JetpackInfo>::alloc();
    info->thrust = thrust;
    info->fuel = fuel;
    info->kind = kJetpackKind;
    info->baseThrust = kJetpackBaseThrust;
    info->baseFuel = kJetpackBaseFuel;
    return info;
}

/// The player's long-range record, made on first use.
const GameDataLonge& longRangeProgress()
{
    // loadLongData has to run before longData is dereferenced. The returned reference points into
    // the record held by the shared game data; callers read it at once and do not own it.
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->loadLongData();
    return *data->longData();
}

} // namespace

// Fills in defaults first, then overrides them from the growing guns' formulas or from kWeapons.
// An id found in neither keeps speed 50, power 1, speed stretching and the empty sprites.
std::shared_ptr<WeaponInfo> ItemsInfo::weaponInfoById(EquipmentIds id)
{
    std::shared_ptr<WeaponInfo> info = qv_managed_allocator<WeaponInfo>::alloc();
    info->speed = 50;
    info->power = 1;
    info->stretchBySpeed = true;
    info->isNet = false;
    info->anchorX = 1.0f;
    info->anchorY = 0.5f;
    info->sprite = "empty.png";
    info->stuckSprite = "empty.png";
    // These two guns return early and never reach the table. The vertical anchor and the empty
    // stuck sprite stay at the defaults set above.
    if (id == EquipmentIdTranquilizerGun || id == EquipmentIdFreezerGun) {
        int level1 = 0, level2 = 0;
        playerUpgradeLevels(id, level1, level2);
        const bool tranquilizer = id == EquipmentIdTranquilizerGun;
        // Tranquilliser speed grows by a quarter of 58 per second-track level: level 2 gives 58 x
        // 1.5 = 87. The freezer's speed is fixed.
        info->speed = tranquilizer ? 58.0f * (1.0f + 0.25f * level2) : 15.0f;
        // Power grows by 1 per level, from the first track for the tranquilliser but from the
        // second for the freezer: level 3 gives 2 x 2.5 = 5.
        info->power = 2.0f * (1.0f + 0.5f * (tranquilizer ? level1 : level2));
        info->stretchBySpeed = false;
        info->anchorX = 0.7f;
        info->sprite = tranquilizer ? "tranquilizer_arrow.png" : "freezer_arrow.png";
        return info;
    }
    for (const WeaponRow& row : kWeapons) {
        if (row.id != id)
            continue;
        info->speed = row.speed;
        info->power = row.power;
        info->stretchBySpeed = false;
        // Set only while copying a row, so the net gun needs a row in kWeapons to be marked as a
        // net.
        info->isNet = id == EquipmentIdNetGun;
        info->anchorX = row.anchorX;
        info->anchorY = row.anchorY;
        info->sprite = row.sprite;
        info->stuckSprite = row.stuckSprite;
        break;
    }
    return info;
}

// The flag has no effect; both overloads give the same record.
std::shared_ptr<WeaponInfo> ItemsInfo::weaponInfoById(EquipmentIds id, bool)
{
    return weaponInfoById(id);
}

// Base values and bonuses stay in separate fields, so a reader of the record has to combine them.
// The speed and rope bonuses depend on the share of the item's level cap reached, whereas the
// charge power uses the plain level.
std::shared_ptr<HarpoonInfo> ItemsInfo::harpoonInfoWithId(EquipmentIds id, int level1, int level2)
{
    const std::shared_ptr<ItemsInfo> item = infoWithEquipmentId(id);
    const float r1 = upgradeRatio(level1, item->maxUpgradeLevel1);
    const float r2 = upgradeRatio(level2, item->maxUpgradeLevel2);
    std::shared_ptr<HarpoonInfo> info = qv_managed_allocator<HarpoonInfo>::alloc();
    info->isHarpoon = isHarpoonGun(id);
    // Returns before bonuses and powers are assigned, so those keep the values a new HarpoonInfo
    // starts with.
    if (id == EquipmentIdMysteriousHarpoonGun) {
        // The mysterious harpoon gun ignores both levels.
        info->baseSpeed = 1.5f;
        info->chargeSpeed = 0.8f;
        info->reloadSeconds = 0.3f;
        info->ropePieces = 30;
        return info;
    }
    // The fallback is chosen before the search, so the pointer is never null and an unlisted id
    // needs no special case.
    const HarpoonRow* row = &kOtherHarpoons;
    for (const HarpoonRow& candidate : kHarpoons) {
        if (candidate.id == id)
            row = &candidate;
    }
    info->baseSpeed = row->baseSpeed;
    info->chargeSpeed = row->chargeSpeed;
    info->reloadSeconds = row->reloadSeconds;
    info->ropePieces = row->ropePieces;
    info->baseSpeedBonus = row->fullBaseSpeedBonus * r1;
    info->chargeSpeedBonus = row->fullChargeSpeedBonus * r1;
    // Rope pieces are whole, so the scaled bonus is rounded, halves away from zero: row 0 at half
    // its cap gives 3 x 0.5 = 1.5, which becomes 2.
    info->ropePiecesBonus = static_cast<int32_t>(std::round(row->fullRopePiecesBonus * r2));
    info->basePower = row->basePower;
    // Row 1 at level 3 gives 3 + 2 = 5, whatever the cap is.
    info->chargePower = level1 + row->chargePowerBase;
    return info;
}

// The long-range counterpart of harpoonInfoWithId: upgrade and property values from the
// configuration replace the level ratios. The base numbers equal those of kOtherHarpoons, so a
// change to one usually concerns the other. The id affects nothing but the isHarpoon flag.
std::shared_ptr<HarpoonInfo> ItemsInfo::harpoonInfLonge(EquipmentIds id)
{
    const GameDataLonge& progress = longRangeProgress();
    const std::shared_ptr<GameConfig> config = GameConfig::sharedData();
    const float power = config->getAddValues(LongUpHarpoonPower, progress.hPower) +
        config->longePropValues(LongePropHarpoonPower);
    const float range = config->getAddValues(LongUpHarpoonRange, progress.hRange) +
        config->longePropValues(LongePropHarpoonRange);
    std::shared_ptr<HarpoonInfo> info = qv_managed_allocator<HarpoonInfo>::alloc();
    info->baseSpeed = 1.5f;
    info->chargeSpeed = 0.8f;
    info->reloadSeconds = 0.3f;
    info->ropePieces = 10;
    // Double precision from the single-precision constants, as the long-range tables were tuned with.
    info->baseSpeedBonus = static_cast<float>(power / 4.5 * static_cast<double>(0.3f));
    // A power of 4.5 yields the full bonuses of kOtherHarpoons, 0.3 and 0.4. Nothing caps it: a
    // power of 9 yields twice as much.
    info->chargeSpeedBonus = static_cast<float>(power / 4.5 * static_cast<double>(0.4f));
    // The bonuses come from the server's settings: a huge or infinite one saturates rather than overflows.
    info->ropePiecesBonus = saturatedCount(range * 0.5f);
    // A power of 3 gives 2 x 3 + 3 = 9, and a power of 0 leaves 3, the same as the base power.
    info->chargePower = saturatedCount(2.0f * power + 3.0f);
    info->basePower = 3;
    info->isHarpoon = id == EquipmentIdHarpoon3;
    return info;
}

// Thrust runs from 0.25 at level 0 to 0.5 at the first cap, and fuel from 30 to 60 at the second.
// The two tracks are independent.
std::shared_ptr<JetpackInfo> ItemsInfo::jetpackInfoWithGeneralLevel1(int level1, int level2)
{
    const std::shared_ptr<ItemsInfo> item = infoWithEquipmentId(EquipmentIdJetpack);
    const float r1 = upgradeRatio(level1, item->maxUpgradeLevel1);
    const float r2 = upgradeRatio(level2, item->maxUpgradeLevel2);
    return jetpackInfo(0.25f * r1 + 0.25f, 30.0f * r2 + 30.0f);
}

// Thrust runs from 0.15 to 0.25 and fuel from 180 to 300, so this jetpack pushes less but lasts
// longer than the plain one.
std::shared_ptr<JetpackInfo> ItemsInfo::jetpackCityInfoWithGeneralLevel1(int level1, int level2)
{
    const std::shared_ptr<ItemsInfo> item = infoWithEquipmentId(EquipmentIdCityJetpack);
    const float r1 = upgradeRatio(level1, item->maxUpgradeLevel1);
    const float r2 = upgradeRatio(level2, item->maxUpgradeLevel2);
    return jetpackInfo(0.1f * r1 + 0.15f, 120.0f * r2 + 180.0f);
}

// Uses the plain jetpack's formulas with configuration values in place of the capped ratios, so
// results can pass 0.5 and 60: a fly time of 2 gives 90. Only the power has a property value added
// to it.
std::shared_ptr<JetpackInfo> ItemsInfo::jetpackInfoLonge()
{
    const GameDataLonge& progress = longRangeProgress();
    const std::shared_ptr<GameConfig> config = GameConfig::sharedData();
    const float power = config->getAddValues(LongUpJetpackPower, progress.jPower) +
        config->longePropValues(LongePropJetpack);
    const float flyTime = config->getAddValues(LongUpJetpackFlytime, progress.jFlytime);
    return jetpackInfo(0.25f * power + 0.25f, 30.0f * flyTime + 30.0f);
}
