/*
 * Builds the record of an equipment item from two constant tables, one with keys and pictures, the
 * other with levels, ammunition and prices. An id is searched in the first table only, and the
 * index found there reads both, which works because a compile-time check holds the two in step.
 * Keys for names are turned into texts while the record is built, so a record keeps the language
 * of that moment. Two small tests classify ids by their number alone, without looking at the
 * tables.
 */
#include "module/data/tables/ItemsInfo.h"

#include "module/util/QVAllocator.h"
#include "module/util/TextManager.h"

#include <array>

namespace {

/// Keys and pictures of an item.
struct EquipmentLookRow {
    // Ids have gaps (3, 6, 13 and 16 are absent), so an id is not an index: id 4 is at index 3 and
    // id 24 at index 20.
    int8_t id;
    const char* saveId;
    // The number of an EquipmentTypes value, cast without a check when the record is built.
    int8_t type;
    const char* codeName;
    const char* nameKey;
    // Null makes the record use the localised name; the same holds for the select name.
    const char* gameplayNameKey;
    const char* selectNameKey;
    const char* icon;
    const char* missionIcon;
    // Passed on as a key, not as a text; null becomes an empty string.
    const char* effectTextKey;
    // Id of another row, or -3 (EquipmentIdNone). Only the guns 4, 5, 7 and 8 name one: 11, 12, 14
    // and 15.
    int8_t ammoItemId;
};

/// Levels, caps, ammunition and prices of an item.
struct EquipmentNumberRow {
    // Repeats the id of the first table so that the two can be compared; the search does not read
    // it.
    int8_t id;
    bool unlimited;
    int16_t unlockLevel;
    // Zero for items without upgrades, such as the ammunition and the baits.
    int8_t maxUpgradeLevel1;
    int8_t maxUpgradeLevel2;
    // By the rule in the header, id 9 with a base of 6 and 2 per level reaches 6 + 4 * 2 = 14 at
    // its cap of 4.
    int8_t ammoPerUpgrade;
    int8_t baseAmmo;
    int32_t coinPrice;
    int16_t premiumPrice;
    const char* premiumProductId;
};

// id, save id, type, code name, name key, gameplay name key, select name key, icon, mission icon,
// effect text key, ammunition item; a null key falls back to the name
constexpr EquipmentLookRow kEquipmentLooks[] = {
    {0, "eB", 1, "HarpoonM1", "TEXT_EQUIPMENT_NORMAL_NAME_HARPOON_1", "TEXT_EQUIPMENT_GAMEPLAY_NAME_HARPOON_1", "TEXT_EQUIPMENT_SELECT_NAME_HARPOON_1", "equipment_icon_harpoon1.png", "mission_icon_harpoon_v1.png", nullptr, -3},
    {1, "eC", 1, "HarpoonM2", "TEXT_EQUIPMENT_NORMAL_NAME_HARPOON_2", "TEXT_EQUIPMENT_GAMEPLAY_NAME_HARPOON_2", "TEXT_EQUIPMENT_SELECT_NAME_HARPOON_2", "equipment_icon_harpoon2.png", "mission_icon_harpoon_v2.png", nullptr, -3},
    {2, "eJ", 1, "HarpoonM3", "TEXT_EQUIPMENT_NORMAL_NAME_HARPOON_3", "TEXT_EQUIPMENT_GAMEPLAY_NAME_HARPOON_3", "TEXT_EQUIPMENT_SELECT_NAME_HARPOON_3", "equipment_icon_harpoon3.png", "mission_icon_harpoon_v3.png", nullptr, -3},
    {4, "eD", 2, "NetGun", "TEXT_EQUIPMENT_NORMAL_NAME_NET_GUN", "TEXT_EQUIPMENT_GAMEPLAY_NAME_NET_GUN", nullptr, "equipment_icon_net_gun.png", "mission_icon_netgun.png", nullptr, 11},
    {5, "eE", 2, "Tranquilizer", "TEXT_EQUIPMENT_NORMAL_NAME_TRANQUILIZER", nullptr, nullptr, "equipment_icon_tranquilizer.png", "mission_icon_tranquilizer.png", nullptr, 12},
    {7, "eI", 2, "TeslaGun", "TEXT_EQUIPMENT_NORMAL_NAME_TESLAGUN", nullptr, nullptr, "equipment_icon_tesla.png", "mission_icon_tesla.png", nullptr, 14},
    {8, "eM", 2, "FreezerGun", "TEXT_EQUIPMENT_NORMAL_NAME_FREEZERGUN", nullptr, nullptr, "equipment_icon_freezegun.png", "mission_icon_freezergun.png", nullptr, 15},
    {9, "eU", 2, "Tranquilizer", "TEXT_EQUIPMENT_NORMAL_NAME_TRANQUILIZER", nullptr, nullptr, "equipment_icon_tranquilizer.png", "mission_icon_tranquilizer.png", nullptr, -3},
    {10, "eV", 1, "HarpoonM3", "TEXT_EQUIPMENT_NORMAL_NAME_HARPOON_3", "TEXT_EQUIPMENT_GAMEPLAY_NAME_HARPOON_3", "TEXT_EQUIPMENT_SELECT_NAME_HARPOON_3", "equipment_icon_harpoon3.png", "mission_icon_harpoon_v3.png", nullptr, -3},
    {11, "eP", 5, "NetGunAmmo", "TEXT_EQUIPMENT_NORMAL_NAME_AMMO_NET_GUN", nullptr, nullptr, "equipment_icon_net_gun_ammo.png", "empty_popup.png", "TEXT_CONSUMABLE_NET_EFFECT", -3},
    {12, "eQ", 5, "TranquilizerGunAmmo", "TEXT_EQUIPMENT_NORMAL_NAME_AMMO_TRANQUILIZER", nullptr, nullptr, "equipment_icon_tranquilizer_ammo.png", "empty_popup.png", "TEXT_CONSUMABLE_TRANQUILIZER_BULLET_EFFECT", -3},
    {14, "eR", 5, "TeslaGunAmmo", "TEXT_EQUIPMENT_NORMAL_NAME_AMMO_TESLA", nullptr, nullptr, "equipment_icon_tesla_ammo.png", "empty_popup.png", "TEXT_CONSUMABLE_TESLA_BALL_EFFECT", -3},
    {15, "eS", 5, "FreezerGun", "TEXT_CONSUMABLE_ICE_BALL", nullptr, nullptr, "equipment_icon_freezer_gun_ammo.png", "empty_popup.png", "TEXT_CONSUMABLE_FREEZER_BULLET_EFFECT", -3},
    {17, "eG", 3, "NormalBait", "TEXT_EQUIPMENT_NORMAL_NAME_BAIT", nullptr, nullptr, "equipment_icon_bait.png", "empty_popup.png", nullptr, -3},
    {18, "eO", 4, "TranquilizerBait", "TEXT_EQUIPMENT_NORMAL_NAME_BAIT_TRANQUILIZER", nullptr, nullptr, "equipment_icon_bait_tranquilizer.png", "empty_popup.png", "TEXT_CONSUMABLE_SLEEPY_BRAIN_EFFECT", -3},
    {19, "eN", 4, "SuperBait", "TEXT_EQUIPMENT_NORMAL_NAME_BAIT_SUPER", nullptr, nullptr, "equipment_icon_bait_super.png", "empty_popup.png", "TEXT_CONSUMABLE_SUPER_BRAIN_EFFECT", -3},
    {20, "eF", 4, "NormalTrap", "TEXT_EQUIPMENT_NORMAL_NAME_TRAP", nullptr, nullptr, "equipment_icon_trap.png", "mission_icon_trap.png", "TEXT_CONSUMABLE_TRAP_EFFECT", -3},
    {21, "eK", 4, "FlyingTrap", "TEXT_EQUIPMENT_NORMAL_NAME_TESLA_TRAP", nullptr, nullptr, "equipment_icon_trap_flying.png", "mission_icon_flying_trap.png", "TEXT_CONSUMABLE_TRAP_FLYING_EFFECT", -3},
    {22, "eH", 6, "Jetpack", "TEXT_EQUIPMENT_NORMAL_NAME_JETPACK", nullptr, nullptr, "equipment_icon_jetpack.png", "mission_icon_jetpack.png", nullptr, -3},
    {23, "eL", 6, "JetpackCity", "TEXT_EQUIPMENT_NORMAL_NAME_JETPACK_CITY", nullptr, nullptr, "equipment_icon_jetpack_city.png", "mission_icon_jetpack_city.png", nullptr, -3},
    {24, "eT", 4, "IronDrug", "TEXT_EQUIPMENT_NORMAL_NAME_IRON_DRUG", nullptr, nullptr, "equipment_icon_iron_drug.png", "empty_popup.png", "TEXT_CONSUMABLE_IRON_DRUG_EFFECT", -3},
};

// id, unlimited, unlock level, max level 1, max level 2, ammunition per upgrade, base ammunition, coin price,
// premium price, premium product id
constexpr EquipmentNumberRow kEquipmentNumbers[] = {
    {0, true, 0, 3, 3, 1, 0, 0, 0, nullptr},
    {1, true, 15, 3, 3, 1, 0, 3500, 800, "product0051"},
    {2, true, 47, 3, 3, 1, 0, 20000, 800, "product0052"},
    {4, false, 6, 4, 4, 4, 4, 300, 100, nullptr},
    {5, false, 9, 4, 4, 4, 4, 800, 500, "product0054"},
    {7, false, 34, 4, 4, 4, 4, 10000, 800, "product0053"},
    {8, false, 69, 4, 4, 4, 4, 25000, 800, "product0055"},
    {9, false, 9, 4, 4, 2, 6, 1500, 500, nullptr},
    {10, true, 47, 3, 3, 1, 0, 20000, 800, nullptr},
    {11, false, 6, 0, 0, 1, 0, 0, 5, "product0031"},
    {12, false, 9, 0, 0, 1, 0, 0, 5, "product0032"},
    {14, false, 34, 0, 0, 1, 0, 0, 20, "product0037"},
    {15, false, 69, 0, 0, 1, 0, 0, 15, "product0039"},
    {17, true, 0, 0, 0, 1, 0, 0, 0, nullptr},
    {18, false, 14, 0, 0, 1, 0, 0, 10, "product0034"},
    {19, false, 25, 0, 0, 1, 0, 0, 25, "product0036"},
    {20, false, 20, 4, 4, 1, 0, 5000, 15, "product0035"},
    {21, false, 49, 4, 4, 1, 0, 10000, 30, "product0038"},
    {22, false, 2, 3, 3, 1, 0, 50, 0, nullptr},
    {23, false, 46, 3, 3, 1, 0, 10000, 0, nullptr},
    {24, false, 10, 0, 0, 1, 0, 0, 15, "product0033"},
};

// True when both tables have the same length and the same id at each index. It runs during
// compilation, so a row added to one table only, or moved in one of them, stops the build instead
// of pairing an item with another item's prices.
constexpr bool equipmentRowsMatch()
{
    // Must come first: with equal lengths, the one index below stays within both arrays.
    if (std::size(kEquipmentLooks) != std::size(kEquipmentNumbers))
        return false;
    for (std::size_t index = 0; index < std::size(kEquipmentLooks); ++index) {
        if (kEquipmentLooks[index].id != kEquipmentNumbers[index].id)
            return false;
    }
    return true;
}
// The two halves of a row are found by one index.
static_assert(equipmentRowsMatch());

constexpr const char* kEmptyPicture = "empty_popup.png";

/// The row index of an id; ids without a row read as id 0's row, the first.
std::size_t rowIndexForId(int id)
{
    // Searching the first table is enough, as the same index holds the same id in the second.
    for (std::size_t index = 0; index < std::size(kEquipmentLooks); ++index) {
        if (kEquipmentLooks[index].id == id)
            return index;
    }
    // A caller cannot tell this result from a real match of id 0. It also ties the tables to their
    // order: the row of id 0 has to stay first.
    return 0;
}

// Guards against null, from which a std::string must not be constructed.
std::string textOrEmpty(const char* text)
{
    return text ? text : "";
}

} // namespace

// Never returns null and reports no unknown id. For id 3, for example, the search falls back to
// index 0, so the record says id 3 but carries the code name HarpoonM1 and that row's prices.
std::shared_ptr<ItemsInfo> ItemsInfo::infoWithEquipmentId(EquipmentIds id)
{
    std::shared_ptr<ItemsInfo> info = qv_managed_allocator<ItemsInfo>::alloc();
    info->id = id;
    info->ammoPerUpgrade = 1;
    info->icon = kEmptyPicture;
    info->missionIcon = kEmptyPicture;

    const std::size_t index = rowIndexForId(id);
    // References into the constant tables, so nothing is copied until the single fields are
    // assigned.
    const EquipmentLookRow& look = kEquipmentLooks[index];
    const EquipmentNumberRow& numbers = kEquipmentNumbers[index];
    const TextManager* texts = TextManager::sharedManager();
    info->saveId = look.saveId;
    // Set before the two fallbacks at the end, which copy it.
    info->name = texts->localizedStringForKey(look.nameKey);
    info->type = static_cast<EquipmentTypes>(look.type);
    info->codeName = look.codeName;
    info->icon = look.icon;
    info->missionIcon = look.missionIcon;
    info->effectTextKey = textOrEmpty(look.effectTextKey);
    info->ammoItemId = static_cast<EquipmentIds>(look.ammoItemId);
    info->unlimited = numbers.unlimited;
    info->unlockLevel = numbers.unlockLevel;
    info->maxUpgradeLevel1 = numbers.maxUpgradeLevel1;
    info->maxUpgradeLevel2 = numbers.maxUpgradeLevel2;
    info->ammoPerUpgrade = numbers.ammoPerUpgrade;
    info->baseAmmo = numbers.baseAmmo;
    info->coinPrice = numbers.coinPrice;
    info->premiumPrice = numbers.premiumPrice;
    info->premiumProductId = textOrEmpty(numbers.premiumProductId);
    // A null key takes the name already looked up. Unlike the accessories, this label is looked up
    // in every language, and a missing text is not replaced by the name.
    info->selectName = look.selectNameKey ? texts->localizedStringForKey(look.selectNameKey) : info->name;
    info->gameplayName = look.gameplayNameKey ? texts->localizedStringForKey(look.gameplayNameKey) : info->name;
    return info;
}

bool ItemsInfo::isValidEquipment(int value)
{
    // One comparison for both ends: adding 1 moves -1..24 to 0..25, and a lower value wraps to a
    // huge unsigned number. So -1 gives 0 and passes, 25 gives 26 and fails, and -2 gives
    // 4294967295 and fails. It is a range test only; 3 or 13 pass without having a row.
    return static_cast<unsigned>(value + 1) < 26u;
}

bool ItemsInfo::isWeaponWithItemId(EquipmentIds id)
{
    // Relies on the numbering and not on the type field, so the number chosen for a new item
    // decides the answer: 15 passes, while 17 and the jetpack 22 do not.
    return id < 16;
}
