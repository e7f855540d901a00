// Equipment and accessories: their save ids and the default lists of a player.

#include "module/data/GameData.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/util/Clock.h"

namespace {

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

const EquipmentSaveId* equipmentRow(const std::string& textId)
{
    for (const EquipmentSaveId& row : kEquipmentSaveIds) {
        if (row.textId == textId)
            return &row;
    }
    return nullptr;
}

} // namespace

int32_t GameData::accessoryIdWithIdString(const std::string& textId) const
{
    for (const AccessorySaveId& row : kAccessorySaveIds) {
        if (row.textId == textId)
            return row.accessoryId;
    }
    return 0;
}

int32_t GameData::equipmentIdWithIdString(const std::string& textId) const
{
    const EquipmentSaveId* row = equipmentRow(textId);
    return row ? row->equipmentId : -3;
}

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

std::shared_ptr<GameDataForEquipment> GameData::equipmentDataWithId(int32_t equipmentId) const
{
    for (const auto& item : _equipment) {
        if (item->equipmentId == equipmentId || item->ammoId == equipmentId)
            return item;
    }
    return nullptr;
}

void GameData::updateAccessoryDefaultInfo()
{
    static constexpr std::array<int32_t, 42> kDefaultOrder{31, 2, 1, 9, 13, 14, 15, 3, 4, 12, 10, 5, 6, 7, 11, 8, 22, 23, 24, 26, 16,
                                                           17, 18, 19, 20, 21, 25, 27, 28, 29, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
    for (const int32_t id : kDefaultOrder) {
        const bool present = std::any_of(_accessories.begin(), _accessories.end(),
                                         [id](const auto& accessory) { return accessory->accessoryId == id; });
        if (present)
            continue;
        auto accessory = std::make_shared<GameDataForAccessory>();
        accessory->accessoryId = id;
        accessory->textId = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(id))->saveId;
        _accessories.push_back(std::move(accessory));
    }
    std::stable_sort(_accessories.begin(), _accessories.end(), [](const auto& a, const auto& b) {
        return ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(a->accessoryId))->sortOrder
               < ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(b->accessoryId))->sortOrder;
    });
    updateStatIncreaseValues();
}

void GameData::updateEquipmentDefaultInfo()
{
    static constexpr std::array<int32_t, 17> kDefaultOrder{0, 1, 2, 10, 4, 5, 9, 7, 8, 20, 21, 17, 19, 18, 22, 23, 24};
    for (const int32_t id : kDefaultOrder) {
        const bool present =
            std::any_of(_equipment.begin(), _equipment.end(), [id](const auto& item) { return item->equipmentId == id; });
        if (present)
            continue;
        const auto design = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(id));
        auto item = std::make_shared<GameDataForEquipment>();
        item->equipmentId = id;
        item->textId = design->saveId;
        item->ammoId = design->ammoItemId;
        item->infoId = equipmentInfoWithIdString(item->textId);
        item->amount = static_cast<int8_t>(design->baseAmmo);
        item->timeStamp = qv::clockNow();
        item->bought = id == EquipmentIdHarpoon1 || id == EquipmentIdBrainBait;
        _equipment.push_back(std::move(item));
    }
    for (const auto& item : _equipment)
        item->sortValue = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(item->equipmentId))->unlockLevel;
    std::stable_sort(_equipment.begin(), _equipment.end(),
                     [](const auto& a, const auto& b) { return a->sortValue < b->sortValue; });
}

void GameData::updateStatIncreaseValues()
{
    AccessoryStatTotals totals;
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
        totals.damageProtection = totals.damageProtection || design->capsDamage;
    }
    _accessoryTotals = totals;
}
