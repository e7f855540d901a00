// Equipment and accessories: their save ids and the default lists of a player.

#include "module/data/GameData.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "module/data/AnalyticsHelper.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/util/TimerController.h"

namespace {

// Holds one weapon or tool. An ammoId of -3 means the item has no separate ammunition item, and an
// empty introKey means it has no introduction text.
struct EquipmentSaveId {
    std::string_view textId;
    int32_t equipmentId;
    int32_t ammoId;
    std::string_view introKey;
};

// The save ids the section reader maps, with the item's ammunition and introduction text key.
constexpr std::array<EquipmentSaveId, 17> kEquipmentSaveIds{{
    {"eB", 0, -3, "TEXT_EQUIPMENT_NORMAL_NAME_HARPOON_1_INTRO"},
    {"eC", 1, -3, "TEXT_EQUIPMENT_NORMAL_NAME_HARPOON_2_INTRO"},
    {"eJ", 2, -3, "TEXT_EQUIPMENT_NORMAL_NAME_HARPOON_3_INTRO"},
    {"eD", 4, 11, "TEXT_EQUIPMENT_NORMAL_NAME_NET_GUN_INTRO"},
    {"eE", 5, 12, "TEXT_EQUIPMENT_NORMAL_NAME_TRANQUILIZER_INTRO"},
    {"eI", 7, 14, "TEXT_EQUIPMENT_NORMAL_NAME_TESLAGUN_INTRO"},
    {"eM", 8, 15, "TEXT_EQUIPMENT_NORMAL_NAME_FREEZERGUN_INTRO"},
    {"eF", 20, -3, ""},
    {"eK", 21, -3, ""},
    {"eG", 17, -3, ""},
    {"eN", 19, -3, ""},
    {"eO", 18, -3, ""},
    {"eH", 22, -3, "TEXT_EQUIPMENT_NORMAL_NAME_JETPACK_INTRO"},
    {"eL", 23, -3, "TEXT_EQUIPMENT_NORMAL_NAME_JETPACK_CITY_INTRO"},
    {"eT", 24, -3, ""},
    {"eV", 10, -3, ""},
    {"eU", 9, -3, ""},
}};

// Rows run in accessoryId order, not by letter, but the lookups compare text and don't rely on
// that order. Case matters: "aA" is 0 while "aa" is 19.
struct AccessorySaveId {
    std::string_view textId;
    int32_t accessoryId;
};

constexpr std::array<AccessorySaveId, 43> kAccessorySaveIds{{
    {"aA", 0},  {"aC", 1},  {"aB", 2},  {"aD", 3},  {"aE", 4},  {"aF", 5},  {"aG", 6},  {"aH", 7},  {"aI", 8},
    {"aJ", 9},  {"aK", 10}, {"aL", 11}, {"aM", 12}, {"aN", 13}, {"aO", 14}, {"aP", 15}, {"aX", 16}, {"aY", 17},
    {"aZ", 18}, {"aa", 19}, {"ab", 20}, {"ac", 21}, {"aQ", 22}, {"aR", 23}, {"ae", 24}, {"ad", 25}, {"af", 26},
    {"ag", 27}, {"ah", 28}, {"ai", 29}, {"aj", 30}, {"ak", 31}, {"aS", 32}, {"aT", 33}, {"aU", 34}, {"aV", 35},
    {"aW", 36}, {"am", 37}, {"an", 38}, {"ao", 39}, {"ap", 40}, {"aq", 41}, {"ar", 42},
}};

// Returns a pointer into the static table, so it stays valid for the whole run and must not be
// freed. An unknown id gives nullptr, which each caller turns into its own fallback.
const EquipmentSaveId* equipmentRow(const std::string& textId)
{
    for (const EquipmentSaveId& row : kEquipmentSaveIds) {
        if (row.textId == textId)
            return &row;
    }
    return nullptr;
}

} // namespace

// An unknown text gives 0, the same answer as "aA", so the result alone can't show a miss.
// isAccessorySaveId tells the two apart.
int32_t GameData::accessoryIdWithIdString(const std::string& textId) const
{
    for (const AccessorySaveId& row : kAccessorySaveIds) {
        if (row.textId == textId)
            return row.accessoryId;
    }
    return 0;
}

// The fallback is -3 because 0 is a real id here, that of "eB".
int32_t GameData::equipmentIdWithIdString(const std::string& textId) const
{
    const EquipmentSaveId* row = equipmentRow(textId);
    return row ? row->equipmentId : -3;
}

// "eD" gives 11. A result of -3 covers both an unknown text and an item without ammunition, such
// as "eB".
int32_t GameData::ammoIdWithIdString(const std::string& textId) const
{
    const EquipmentSaveId* row = equipmentRow(textId);
    return row ? row->ammoId : -3;
}

std::string GameData::equipmentInfoWithIdString(const std::string& textId) const
{
    const EquipmentSaveId* row = equipmentRow(textId);
    return row ? std::string(row->introKey) : std::string();
}

// Accepts a weapon's own id or the id of its ammunition: a record with equipmentId 4 and ammoId 11
// is found by either number. The first match in list order wins. The pointer shares the stored
// record, so changes made through it change the player's data.
std::shared_ptr<GameDataForEquipment> GameData::equipmentDataWithId(int32_t equipmentId) const
{
    for (const auto& item : _equipment) {
        if (item->equipmentId == equipmentId || item->ammoId == equipmentId)
            return item;
    }
    return nullptr;
}

// Adds the accessories that the list lacks and leaves existing records, with their bought flags,
// as they are. Calling it again adds nothing. Id 0 is not part of the defaults.
void GameData::updateAccessoryDefaultInfo()
{
    static constexpr std::array<int32_t, 42> kDefaultOrder{31, 2, 1, 9, 13, 14, 15, 3, 4, 12, 10, 5, 6, 7, 11, 8, 22, 23, 24, 26, 16,
                                                           17, 18, 19, 20, 21, 25, 27, 28, 29, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
    for (const int32_t id : kDefaultOrder) {
        const bool present = std::any_of(_accessories.begin(), _accessories.end(),
                                         [id](const auto& accessory) { return accessory->accessoryId == id; });
        if (present)
            continue;
        addAccessoryWithItemId(id);
    }
    // The sort is stable, so accessories with equal sortOrder keep the order they had, which for
    // newly added ones is that of kDefaultOrder.
    std::stable_sort(_accessories.begin(), _accessories.end(), [](const auto& a, const auto& b) {
        return ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(a->accessoryId))->sortOrder
               < ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(b->accessoryId))->sortOrder;
    });
    // The list may already hold bought accessories, so the totals are rebuilt once it is complete.
    updateStatIncreaseValues();
}

// Works like updateAccessoryDefaultInfo, but sorts by unlock level. getUpgradeWeaponForPowerup2
// relies on this order when it searches from the back.
void GameData::updateEquipmentDefaultInfo()
{
    static constexpr std::array<int32_t, 17> kDefaultOrder{0, 1, 2, 10, 4, 5, 9, 7, 8, 20, 21, 17, 19, 18, 22, 23, 24};
    for (const int32_t id : kDefaultOrder) {
        const bool present =
            std::any_of(_equipment.begin(), _equipment.end(), [id](const auto& item) { return item->equipmentId == id; });
        if (present)
            continue;
        addEquipmentWithItemId(id);
    }
    // Records that were already in the list never pass through addEquipmentWithItemId here, so the
    // sort key is set again for all of them before sorting.
    for (const auto& item : _equipment)
        item->sortValue = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(item->equipmentId))->unlockLevel;
    std::stable_sort(_equipment.begin(), _equipment.end(),
                     [](const auto& a, const auto& b) { return a->sortValue < b->sortValue; });
}

// Sums the bonuses of all bought accessories, whether or not they are selected. The sum starts
// from an empty local value and replaces _accessoryTotals at the end, so repeated calls don't add
// up. Call it after a bought flag changes.
void GameData::updateStatIncreaseValues()
{
    AccessoryStatTotals totals;
    // Zero and negative values are skipped, so a design can't lower a total that goes through this
    // helper.
    const auto addAbove0 = [](auto& total, auto value) {
        if (value > 0)
            total += value;
    };
    for (const auto& accessory : _accessories) {
        if (!accessory->bought)
            continue;
        const auto design = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(accessory->accessoryId));
        addAbove0(totals.coinBonus, design->increaseCoins);
        const std::array<int32_t, 5> themes{design->increaseProductCountSwamp, design->increaseProductCountBeach,
                                            design->increaseProductCountSnow, design->increaseProductCountCity,
                                            design->increaseProductCountLagoon};
        // The all-themes bonus is added to each theme on top of its own. With 2 for snow and 1 for
        // all themes, the five totals grow by 1, 1, 3, 1 and 1, in the order of the array above.
        for (std::size_t theme = 0; theme < themes.size(); ++theme) {
            addAbove0(totals.themeProductBonus[theme], themes[theme]);
            addAbove0(totals.themeProductBonus[theme], design->increaseProductCountAllThemes);
        }
        addAbove0(totals.zombieCountBonus, design->increaseZombieCount);
        addAbove0(totals.bossDroneCooldownBonus, design->increaseBossDroidCoolDown);
        addAbove0(totals.stunTimeReduction, design->increaseStunTimeReduce);
        addAbove0(totals.highQualityBonus, design->increaseHighQualityZombie);
        addAbove0(totals.homeDefenceHealthBonus, design->increaseHomelandPlayerHP);
        addAbove0(totals.weaponBonus, design->increaseHarpoonPower);
        addAbove0(totals.jetpackBonus, design->increaseJetpackThrust);
        // Added even when negative.
        totals.plantOutputBonus += design->increaseHomeProduction;
        // One bought accessory with capsDamage is enough, and later ones can't clear the flag.
        totals.damageProtection = totals.damageProtection || design->capsDamage;
    }
    _accessoryTotals = totals;
}

namespace {

constexpr int32_t kMostStock = 127;

struct TextIdValue {
    std::string_view textId;
    int32_t value;
};

// The array is taken by reference so that N is deduced from the table. The fallback is up to the
// caller, since a miss means something different for ids and for levels.
template <std::size_t N>
int32_t valueOf(const TextIdValue (&rows)[N], const std::string& textId, int32_t fallback)
{
    for (const TextIdValue& row : rows) {
        if (row.textId == textId)
            return row.value;
    }
    return fallback;
}

// Indexed by accessory id, so the position of a number is its meaning: id 33 gives 10. An
// accessory added to kAccessorySaveIds needs its entry at the matching index.
constexpr std::array<int8_t, 43> kAccessoryExtraLives = {0, 1, 1, 2, 2, 4, 2, 2, 4, 2, 3, 5, 2, 2, 5, 3, 0, 0, 0, 0, 0, 0,
                                                         5, 2, 5, 0, 8, 5, 4, 5, 6, 5, 5, 10, 3, 8, 8, 1, 2, 2, 3, 0, 4};

/// Stocks are one signed byte: sums stay within 0 to 127 instead of wrapping.
int8_t stockOf(int32_t amount)
{
    // Clamping has to come before the cast. A sum of 140 becomes 127 here, where the bare cast
    // would give -116, and -1 becomes 0.
    return static_cast<int8_t>(std::clamp(amount, 0, kMostStock));
}

bool isAccessorySaveId(const std::string& textId)
{
    return std::any_of(kAccessorySaveIds.begin(), kAccessorySaveIds.end(), [&textId](const AccessorySaveId& row) { return row.textId == textId; });
}

} // namespace


// Not interchangeable with equipmentIdWithIdString: "eM" is -1 here but 8 there, and any id
// outside these four gives -3.
int32_t GameData::stringIdTranslatedEquipmentId(const std::string& textId)
{
    static constexpr TextIdValue kIds[] = {{"eD", 4}, {"eE", 5}, {"eI", 7}, {"eM", -1}};
    return valueOf(kIds, textId, -3);
}

// Covers the four weapons of stringIdTranslatedEquipmentId with the same values, and adds five
// props.
int32_t GameData::stringIdTranslatedPropId(const std::string& textId)
{
    static constexpr TextIdValue kIds[] = {{"eF", 20}, {"eK", 21}, {"eT", 24}, {"eN", 19}, {"eO", 18},
                                           {"eD", 4},  {"eE", 5},  {"eI", 7},  {"eM", -1}};
    return valueOf(kIds, textId, -3);
}

// An unknown id gives level 0, the same as "zb1".
int32_t GameData::stringIdTranslatedPlayLevel(const std::string& textId)
{
    static constexpr TextIdValue kLevels[] = {{"eO", 14}, {"eT", 10}, {"eF", 20}, {"eN", 25}, {"eK", 49},
                                              {"zb1", 0}, {"zb2", 18}, {"zb3", 32}, {"zb4", 48}};
    return valueOf(kLevels, textId, 0);
}

bool GameData::isValidEquipmentIdString(const std::string& textId)
{
    // Every save id but "eU".
    return equipmentRow(textId) != nullptr && textId != "eU";
}

// Differs from accessoryIdWithIdString for three ids: "ai", "aj" and "ak" give 0 here instead of
// 29, 30 and 31. The test must stay ahead of the search, which would find them in the table.
int32_t GameData::stringIdTranslatedAccessoryId(const std::string& textId)
{
    if (textId == "ai" || textId == "aj" || textId == "ak")
        return 0;
    for (const AccessorySaveId& row : kAccessorySaveIds) {
        if (row.textId == textId)
            return row.accessoryId;
    }
    return 0;
}

// These three are in the table, as ids 0, 25 and 42, so they must be refused before the lookup
// accepts them.
bool GameData::isValidAccessoryIdString(const std::string& textId)
{
    if (textId == "aA" || textId == "ad" || textId == "ar")
        return false;
    return isAccessorySaveId(textId);
}

// Ids outside 0 to 42 give 0 rather than reading past the table.
int32_t GameData::getAccessoryExtraLifeById(int32_t accessoryId)
{
    return accessoryId >= 0 && accessoryId < static_cast<int32_t>(kAccessoryExtraLives.size())
        ? kAccessoryExtraLives[static_cast<std::size_t>(accessoryId)]
        : 0;
}

std::shared_ptr<GameDataForAccessory> GameData::accessoryDataWithId(int32_t id) const
{
    for (const auto& accessory : _accessories) {
        if (accessory->accessoryId == id)
            return accessory;
    }
    return nullptr;
}

// Appends a new record built from the item's design, without sorting or saving. An id that is
// already present is ignored, so stock and upgrades survive a second call. The check compares
// equipmentId only, unlike equipmentDataWithId, which would also match ammunition ids.
void GameData::addEquipmentWithItemId(int32_t id)
{
    if (std::any_of(_equipment.begin(), _equipment.end(), [id](const auto& item) { return item->equipmentId == id; }))
        return;
    const auto design = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(id));
    auto item = std::make_shared<GameDataForEquipment>();
    item->equipmentId = id;
    item->amount = stockOf(design->baseAmmo);
    item->textId = design->saveId;
    item->infoId = equipmentInfoWithIdString(design->saveId);
    item->ammoId = design->ammoItemId;
    item->timeStamp = TimerController::currentTimeStamp();
    // Ids 0 and 17 are owned from the start. Other items stay locked until their bought flag is
    // set.
    item->bought = id == 0 || id == 17;
    item->sortValue = design->unlockLevel;
    _equipment.push_back(item);
}

// Fills in just the id and the save text; the remaining fields keep the defaults of
// GameDataForAccessory. A duplicate id is ignored.
void GameData::addAccessoryWithItemId(int32_t id)
{
    if (accessoryDataWithId(id))
        return;
    auto accessory = std::make_shared<GameDataForAccessory>();
    accessory->accessoryId = id;
    accessory->textId = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(id))->saveId;
    _accessories.push_back(accessory);
}

// The id may also be that of the ammunition. An unknown id changes nothing and triggers no save.
void GameData::buyEquipmentWithId(int32_t id)
{
    if (const auto item = equipmentDataWithId(id)) {
        item->bought = true;
        saveEquipmentData();
    }
}

// Sets the flag only; the current stock is not touched.
void GameData::buyFullAmmoForEquipment(int32_t id)
{
    if (const auto item = equipmentDataWithId(id))
        item->fullAmmoBought = true;
}

// The limit comes from one of two sources. The ids listed in the switch follow the home weapons
// level, in steps: level 3 gives 5, level 7 gives 15 and level 9 gives 20. Other ids grow with
// their own first upgrade: a base of 10 with 5 per upgrade at level 2 gives 20.
int32_t GameData::getMaxAmmoForEquipmen(int32_t id) const
{
    switch (id) {
    case 5: case 12: case 18: case 19: case 20: case 21: case 24: {
        const int32_t level = getGameDataForHomeWeaponsLeve();
        return level <= 3 ? 5 : level <= 6 ? 10 : level <= 8 ? 15 : 20;
    }
    default: break;
    }
    // An item the player has no record of counts as level 0, which leaves the base amount.
    const auto design = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(id));
    const auto item = equipmentDataWithId(id);
    return design->baseAmmo + (item ? item->upgradeLevel1 : 0) * design->ammoPerUpgrade;
}

// Adds count, which need not be five, and stops at the item's limit unless overMax is set. With 8
// in stock, a count of 5 and a limit of 10, the result is 10, or 13 with overMax. stockOf still
// holds either result to 127.
void GameData::buyFiveAmmoForEquipment(int32_t id, int32_t count, bool overMax)
{
    const auto item = equipmentDataWithId(id);
    if (!item)
        return;
    const int32_t sum = item->amount + count;
    const int32_t cap = getMaxAmmoForEquipmen(id);
    item->amount = stockOf(sum <= cap || overMax ? sum : cap);
    item->timeStamp = TimerController::currentTimeStamp();
    AnalyticsHelper::trackBuyItemEventForSingleAmmoStock(id);
    saveEquipmentData();
}

// Unlike buyFiveAmmoForEquipment, this ignores getMaxAmmoForEquipmen, so only the 0 to 127 range
// limits the stock.
void GameData::buyOneAmmoForEquipment(int32_t id, int32_t count)
{
    const auto item = equipmentDataWithId(id);
    if (!item)
        return;
    item->amount = stockOf(item->amount + count);
    item->timeStamp = TimerController::currentTimeStamp();
    // Uses the record's own id because the id passed in may be that of the ammunition.
    const auto design = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(item->equipmentId));
    // The price belongs to the ammunition item where there is one, otherwise to the weapon itself.
    // The name reported with it is the weapon's in both cases.
    const auto priced = design->ammoItemId != -3 ? ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(design->ammoItemId)) : design;
    AnalyticsHelper::trackUsedPlutoniumForAmmoStock(priced->premiumPrice, design->name);
    saveEquipmentData();
}

// Takes one from the stock. At 0 it stays at 0, since stockOf turns -1 back into 0.
void GameData::itemUsedWithEquipmentWithId(int32_t id)
{
    if (const auto item = equipmentDataWithId(id)) {
        item->amount = stockOf(item->amount - 1);
        saveEquipmentData();
    }
}

// Adds one level to the first or second upgrade track and stops at the design's maximum: with a
// maximum of 5, level 4 becomes 5 and 5 stays 5. A negative maximum counts as 0. It does not save,
// so callers do that once all their changes are made.
void GameData::raiseUpgradeLevel(GameDataForEquipment& item, bool first) const
{
    const auto design = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(item.equipmentId));
    if (first)
        item.upgradeLevel1 = static_cast<uint8_t>(std::min<int32_t>(item.upgradeLevel1 + 1, std::max(design->maxUpgradeLevel1, 0)));
    else
        item.upgradeLevel2 = static_cast<uint8_t>(std::min<int32_t>(item.upgradeLevel2 + 1, std::max(design->maxUpgradeLevel2, 0)));
}

// The first track also feeds getMaxAmmoForEquipmen and currentHarpoonPowerUpgradeRatio, so raising
// it can change the ammunition limit and the default angle.
void GameData::equipmentUpgradedGeneralLevel1(int32_t id)
{
    if (const auto item = equipmentDataWithId(id)) {
        raiseUpgradeLevel(*item, true);
        saveEquipmentData();
    }
}

void GameData::equipmentUpgradedGeneralLevel2(int32_t id)
{
    if (const auto item = equipmentDataWithId(id)) {
        raiseUpgradeLevel(*item, false);
        saveEquipmentData();
    }
}

void GameData::equipmentUpgradedAmmoCount(int32_t id)
{
    if (const auto item = equipmentDataWithId(id)) {
        // The level has to rise first, because getMaxAmmoForEquipmen reads it. For an item limited
        // by its own upgrades, with base 10, 5 per upgrade and 10 in stock, going to level 1 lifts
        // the limit to 15 and the stock can follow.
        raiseUpgradeLevel(*item, true);
        const auto design = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(item->equipmentId));
        item->amount = stockOf(std::min(item->amount + design->ammoPerUpgrade, getMaxAmmoForEquipmen(id)));
        saveEquipmentData();
    }
}

// The refill rate is kept in the second upgrade track.
void GameData::equipmentUpgradedRefillRate(int32_t id)
{
    equipmentUpgradedGeneralLevel2(id);
}

// Raises the first track and then grants ammunition by weapon. Ids 4 and 7 take a bonus from the
// table, up to their limit; 5 and 8 gain the level alone; the rest add ammoPerUpgrade, held only
// by stockOf. The tests look at the id passed in, so pass the weapon's own id, not its
// ammunition's.
void GameData::equipmentUpgradedSecondaryWeapon1(int32_t id)
{
    const auto item = equipmentDataWithId(id);
    if (!item)
        return;
    raiseUpgradeLevel(*item, true);
    if (id == 4 || id == 7) {
        static constexpr std::array<int32_t, 5> kBonus = {0, 3, 6, 10, 15};
        // Indexed by the level just reached: going from 1 to 2 grants 6. Levels past 4 have no
        // entry and grant nothing.
        const int32_t bonus = item->upgradeLevel1 < kBonus.size() ? kBonus[item->upgradeLevel1] : 0;
        item->amount = stockOf(std::min(item->amount + bonus, getMaxAmmoForEquipmen(id)));
    } else if (id != 5 && id != 8) {
        const auto design = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(item->equipmentId));
        item->amount = stockOf(item->amount + design->ammoPerUpgrade);
    }
    saveEquipmentData();
}

void GameData::equipmentUpgradedSecondaryWeapon2(int32_t id)
{
    equipmentUpgradedGeneralLevel2(id);
}

// Gives the share of first-track upgrades done on the selected primary weapon, so level 2 of 5 is
// 0.4. The result is 0 when there is no misc data to read the selection from.
float GameData::currentHarpoonPowerUpgradeRatio() const
{
    if (!_miscData)
        return 0;
    const auto item = equipmentDataWithId(_miscData->primaryWeaponId);
    const int32_t most = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(_miscData->primaryWeaponId))->maxUpgradeLevel1;
    // A weapon without upgrades has no ratio to show.
    if (!item || most <= 0)
        return 0;
    return static_cast<float>(item->upgradeLevel1) / static_cast<float>(most);
}

float GameData::weaponDefaultAngleWithId(int32_t id) const
{
    // The angle falls with the harpoon-power upgrade; the flat-shot accessory (21) gives its own angle.
    struct DefaultAngle {
        int32_t id;
        float angle;
        float perPowerRatio;
        float flatAngle;
    };
    // Weapon 0 at half of its upgrades gets 5 - 2 * 0.5 = 4, and 3 when fully upgraded.
    constexpr DefaultAngle kAngles[] = {
        {0, 5, 2, 0}, {1, 4, 1, 0}, {2, 3, 1, 0}, {10, 3, 1, 0}, {4, 30, 0, 30},
        {5, 2, 0, 0}, {9, 2, 0, 0}, {7, 0, 0, 0}, {8, 40, 0, 30},
    };
    // Covers ids without a row: 3 normally, 0 with the accessory.
    constexpr DefaultAngle kOtherAngle = {-1, 3, 0, 0};
    const bool flat = _miscData && _miscData->selectedAccessoryId == 21;
    // The ratio is that of the selected primary weapon, whichever id is asked for.
    const float r = currentHarpoonPowerUpgradeRatio();
    const DefaultAngle* row = &kOtherAngle;
    for (const DefaultAngle& candidate : kAngles) {
        if (candidate.id == id)
            row = &candidate;
    }
    return flat ? row->flatAngle : row->angle - row->perPowerRatio * r;
}

// Both tracks must be at their maximum. A track whose maximum is 0 or less counts as done at level
// 0.
bool GameData::isEquipmentComplete(const GameDataForEquipment& item) const
{
    const auto design = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(item.equipmentId));
    return item.upgradeLevel1 >= design->maxUpgradeLevel1 && item.upgradeLevel2 >= design->maxUpgradeLevel2;
}

// Picks the primary weapon while it still has upgrades left, then the secondary, even if that one
// is complete too. Without misc data the answer is -3.
int32_t GameData::getUpgradeWeaponForPowerup() const
{
    if (!_miscData)
        return -3;
    const auto primary = equipmentDataWithId(_miscData->primaryWeaponId);
    if (primary && !isEquipmentComplete(*primary))
        return _miscData->primaryWeaponId;
    return _miscData->secondaryWeaponId;
}

// Goes one step further than getUpgradeWeaponForPowerup: when both selected weapons are complete,
// it looks for another bought item that can still be upgraded. If there is none, the secondary
// weapon is returned after all.
int32_t GameData::getUpgradeWeaponForPowerup2() const
{
    if (!_miscData)
        return -3;
    const auto primary = equipmentDataWithId(_miscData->primaryWeaponId);
    if (primary && !isEquipmentComplete(*primary))
        return _miscData->primaryWeaponId;
    const auto secondary = equipmentDataWithId(_miscData->secondaryWeaponId);
    if (secondary && isEquipmentComplete(*secondary)) {
        // The list is sorted by rising unlock level, so going backwards offers the item with the
        // highest level first.
        for (auto it = _equipment.rbegin(); it != _equipment.rend(); ++it) {
            if ((*it)->bought && !isEquipmentComplete(**it))
                return (*it)->equipmentId;
        }
    }
    return _miscData->secondaryWeaponId;
}

// The member pointer names the field to write, so the selection setters share one null check and
// one save. The id is stored as given, without checking that the player owns the item.
void GameData::updateSelection(int32_t GameDataForMiscData::*field, int32_t id)
{
    if (!_miscData)
        return;
    (*_miscData).*field = id;
    saveMiscData();
}

void GameData::updateSelectedPrimaryWeaponWithId(int32_t id)
{
    updateSelection(&GameDataForMiscData::primaryWeaponId, id);
}

void GameData::updateSelectedSecondaryWeaponWithId(int32_t id)
{
    updateSelection(&GameDataForMiscData::secondaryWeaponId, id);
}

void GameData::updateSelectedSpecialEquipmentWithId(int32_t id)
{
    updateSelection(&GameDataForMiscData::specialEquipmentId, id);
}

void GameData::updateSelectedShipWithId(int32_t id)
{
    updateSelection(&GameDataForMiscData::selectedShipId, id);
}

// Ships are ignored here, so they never take the accessory slot; they have their own field, set by
// updateSelectedShipWithId.
void GameData::updateSelectedAccessoryWithId(int32_t id)
{
    if (!ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(id))->isShip)
        updateSelection(&GameDataForMiscData::selectedAccessoryId, id);
}

// The bought flag must be set before the totals are rebuilt, because updateStatIncreaseValues
// skips anything not bought. silent suppresses the analytics event only; the purchase still counts
// and is saved.
void GameData::buyAccessoryWithId(int32_t id, bool silent)
{
    const auto accessory = accessoryDataWithId(id);
    if (!accessory)
        return;
    accessory->bought = true;
    if (!silent)
        AnalyticsHelper::trackBuyItemEventForAccessory(id);
    updateStatIncreaseValues();
    if (id == 34 || id == 35) {
        // Plants 0 to 3 are all handled, and only the last call passes true.
        for (int32_t plant = 0; plant <= 2; ++plant)
            setProducPrepareLvup(plant, false);
        setProducPrepareLvup(3, true);
    }
    saveAccessoryData();
}

// Accessory 11 is offered first, even when it has no record. After that the first unbought one in
// list order is taken, and 2 is the answer when everything is owned.
int32_t GameData::getUnboughtAccessory() const
{
    const auto hat = accessoryDataWithId(11);
    if (!hat || !hat->bought)
        return 11;
    for (const auto& accessory : _accessories) {
        if (!accessory->bought)
            return accessory->accessoryId;
    }
    return 2;
}

int32_t GameData::totalNumberOfAccessories() const
{
    int32_t total = 0;
    for (const auto& accessory : _accessories) {
        const auto design = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(accessory->accessoryId));
        // Ships are left out, and reward-only accessories count only once owned. Anything
        // numberOfBoughtAccessories counts is therefore counted here too, so that number can't
        // exceed this total.
        if (!design->isShip && (!design->rewardOnly || accessory->bought))
            ++total;
    }
    return total;
}

int32_t GameData::numberOfBoughtAccessories() const
{
    int32_t bought = 0;
    for (const auto& accessory : _accessories) {
        if (accessory->bought && !ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(accessory->accessoryId))->isShip)
            ++bought;
    }
    return bought;
}

void GameData::unlockAllEquipment()
{
    for (const auto& item : _equipment) {
        const auto design = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(item->equipmentId));
        item->bought = true;
        // A negative maximum is raised to 0 first, since the cast would turn -1 into 255.
        item->upgradeLevel1 = static_cast<uint8_t>(std::max(design->maxUpgradeLevel1, 0));
        item->upgradeLevel2 = static_cast<uint8_t>(std::max(design->maxUpgradeLevel2, 0));
        // Set directly, without regard to the item's own limit; 99 fits the signed byte range.
        item->amount = 99;
    }
    saveEquipmentData();
}

// Marks only accessories already in the list, so updateAccessoryDefaultInfo has to run first if
// the full set is wanted.
void GameData::unlockAllAccessories()
{
    for (const auto& accessory : _accessories)
        accessory->bought = true;
    saveAccessoryData();
}
