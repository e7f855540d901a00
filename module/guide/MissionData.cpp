/*
 * Builds the mission records that `LevelProgressionInfo` settles and composes the picture for a
 * mission. The factories go through `make`, which creates the node, sets the common fields and
 * puts in the localised title; they then add what the mission type needs and pass a null on when
 * creation failed. These fields decide how `LevelProgressionInfo::settleMission` measures the
 * mission. `iconForMissionData` reads them too, together with the player's current machine levels.
 */
#include "module/guide/MissionData.h"

#include "engine/render/Sprite.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextManager.h"

namespace {

// A null key yields an empty title, for missions that have none or set their own afterwards.
std::string localized(const char* key)
{
    return key ? TextManager::sharedManager()->localizedStringForKey(key) : std::string();
}

// The range test relies on no other equipment having an id between the first and the last harpoon.
bool isHarpoon(EquipmentIds item) { return item >= EquipmentIdHarpoon1 && item <= EquipmentIdHarpoon3; }
bool isJetpack(EquipmentIds item) { return item == EquipmentIdJetpack || item == EquipmentIdCityJetpack; }

int32_t equipmentKindOf(EquipmentIds item) { return ItemsInfo::infoWithEquipmentId(item)->type; }

// Harpoons and jetpacks have a title for each track; other equipment uses one title for both.
const char* upgradeTitleKey(EquipmentIds item, MissionUpgradeType track)
{
    const bool second = track == MissionUpgradeTypeSecond;
    if (isHarpoon(item))
        return second ? "TEXT_MISSIONS_TITLE_UPGRADE_HARPOON_ROPE" : "TEXT_MISSIONS_TITLE_UPGRADE_HARPOON_POWER";
    if (isJetpack(item))
        return second ? "TEXT_MISSIONS_TITLE_UPGRADE_JETPACK_FLYTIME" : "TEXT_MISSIONS_TITLE_UPGRADE_JETPACK_POWER";
    return "TEXT_MISSIONS_TITLE_UPGRADE_EQUIPMENT";
}

// The player levels are those for which `LevelProgressionInfo::productPlant` has a threshold, and
// the number ending the key equals it, for example 3 at levels 13 and 14. Any other level gives
// null and thus an empty title.
const char* plantTitleKey(int32_t playerLevel)
{
    switch (playerLevel) {
    case 8: return "TEXT_MISSIONS_TITLE_UPGRADE_PLANT_2";
    case 9: return "TEXT_MISSIONS_TITLE_UPGRADE_ARSENAL_2";
    case 13: return "TEXT_MISSIONS_TITLE_UPGRADE_PLANT_3";
    case 14: return "TEXT_MISSIONS_TITLE_UPGRADE_ARSENAL_3";
    case 19: return "TEXT_MISSIONS_TITLE_UPGRADE_PLANT_4";
    case 20: return "TEXT_MISSIONS_TITLE_UPGRADE_ARSENAL_4";
    default: return nullptr;
    }
}

int32_t currentPlayerLevel()
{
    const auto data = GameData::sharedData();
    return data ? data->playerLevel() : 0;
}

std::shared_ptr<GameDataForMachine> playerMachine(MachineIds machineId)
{
    const auto data = GameData::sharedData();
    return data ? data->machineDataWithIdNumber(machineId) : nullptr;
}

void addIconChild(engine::Sprite& icon, const std::string& frame, float scale,
                  const engine::Vec2& position = engine::Vec2(0, 0))
{
    if (frame.empty())
        return;
    if (const auto child = QVUtils::createSprite(frame, position, scale, engine::Vec2(0, 0)))
        icon.addChild(child.get());
}

// Type and machine level together select the product, so the picture can change as the machine is
// upgraded.
std::string productMissionIcon(ProductTypes type, int productLevel)
{
    return ProductsInfo::infoWithProductId(ProductsInfo::productIdWithProductType(type, productLevel))->missionIconFrame;
}

} // namespace

// Null when the node fails to initialise. The title is set last because `initWithMissionType`
// clears it.
std::shared_ptr<MissionData> MissionData::make(MissionType type, int target, const char* titleKey)
{
    auto mission = qv_engine_allocator<MissionData>::allocWith([](MissionData& node) { return node.init(); });
    if (!mission)
        return nullptr;
    mission->initWithMissionType(type, target);
    mission->title = localized(titleKey);
    return mission;
}

// Leaves the score, the completion flag, the ratios, the product type and the machine alone, so
// running it on a used record would carry those over; `make` runs it on a new node.
void MissionData::initWithMissionType(MissionType type, int targetValue)
{
    missionType = type;
    target = targetValue;
    baseScore = 0;
    accessoryId = AccessoryIdNone;
    equipmentKind = 0;
    equipmentId = EquipmentIdNone;
    title.clear();
    displayState = 2;
}

// A `count` of 0 is reserved for the ratio variant, because `settleMission` replaces a target of
// 0. The machine is looked up here so that the icon can later find the level of the player's
// machine for this type.
std::shared_ptr<MissionData> MissionData::missionDataForSellCertainProductType(ProductTypes type, int count)
{
    auto mission = make(MissionTypeSellCertainProductType, count, "TEXT_MISSIONS_TITLE_CERTAIN_PRODUCT");
    if (mission) {
        mission->productType = type;
        mission->machineId = MachineInfo::machineIdWithProductType(type);
    }
    return mission;
}

// The target stays 0 until `settleMission` turns the ratio into an amount; the 0 is what makes it
// do so.
std::shared_ptr<MissionData> MissionData::missionDataForSellCertainProductTypeWithRatio(ProductTypes type, float ratio)
{
    auto mission = missionDataForSellCertainProductType(type, 0);
    if (mission)
        mission->productRatio = ratio;
    return mission;
}

std::shared_ptr<MissionData> MissionData::missionDataForSellAnyProductsWithCount(int count)
{
    return make(MissionTypeSellAnyProducts, count, "TEXT_MISSIONS_TITLE_ANY_PRODUCT");
}

std::shared_ptr<MissionData> MissionData::missionDataForSellAnyProductsWithRatio(float ratio)
{
    auto mission = missionDataForSellAnyProductsWithCount(0);
    if (mission)
        mission->anyProductRatio = ratio;
    return mission;
}

// An item is either bought or not, so the target is 1, matching the score of 1 that
// `settleMission` writes. The kind is kept because special items are settled differently there.
std::shared_ptr<MissionData> MissionData::missionDataForBuyingItem(EquipmentIds item)
{
    auto mission = make(MissionTypeBuyItem, 1,
                        isJetpack(item) ? "TEXT_MISSIONS_TITLE_BUY_JETPACK" : "TEXT_MISSIONS_TITLE_BUY_EQUIPMENT");
    if (mission) {
        mission->equipmentId = item;
        mission->equipmentKind = equipmentKindOf(item);
    }
    return mission;
}

// The level is stored twice: `settleMission` completes the mission against `levelTarget`, while
// `target` keeps the written score comparable, as in level 2 of 3. The track selects the title and
// also which of the item's two levels is read.
std::shared_ptr<MissionData> MissionData::missionDataForBuyingItemUpgrade(EquipmentIds item, int level,
                                                                          MissionUpgradeType track)
{
    auto mission = make(MissionTypeBuyItemUpgrade, level, upgradeTitleKey(item, track));
    if (mission) {
        mission->equipmentId = item;
        mission->equipmentKind = equipmentKindOf(item);
        mission->levelTarget = level;
        mission->upgradeType = track;
    }
    return mission;
}

// As for items, the level goes into both `target` and `levelTarget`, which have to stay equal.
std::shared_ptr<MissionData> MissionData::missionDataForBuyingMachineUpgrade(MachineIds machine, int level)
{
    auto mission = make(MissionTypeBuyMachineUpgrade, level, "TEXT_MISSIONS_TITLE_UPGRADE_SQUEEZER");
    if (mission) {
        mission->machineId = machine;
        mission->levelTarget = level;
    }
    return mission;
}

std::shared_ptr<MissionData> MissionData::missionDataForBuyingMachine(MachineIds machine)
{
    auto mission = make(MissionTypeBuyMachine, 1, "TEXT_MISSIONS_TITLE_BUY_SQUEEZER");
    if (mission)
        mission->machineId = machine;
    return mission;
}

std::shared_ptr<MissionData> MissionData::missionDataForBuyingAccessory(AccessoryIds accessory)
{
    auto mission = make(MissionTypeBuyAccessory, 1, "TEXT_MISSIONS_TITLE_BUY_ACCESSORY_HAT");
    if (mission)
        mission->accessoryId = accessory;
    return mission;
}

std::shared_ptr<MissionData> MissionData::missionDataForBuyingDroidWithCount(int count)
{
    return make(MissionTypeBuyDroids, count, "TEXT_MISSIONS_TITLE_BUY_DRONE");
}

// The title follows the player level at the time of the call, not `count`, so the record has to be
// built while the level it belongs to is current.
std::shared_ptr<MissionData> MissionData::missionDataForAnyPlantUpgrade(ProductTypes type, int count)
{
    auto mission = make(MissionTypeUpgradePlant, count, plantTitleKey(currentPlayerLevel()));
    if (mission) {
        mission->productType = type;
        mission->machineId = MachineInfo::machineIdWithProductType(type);
    }
    return mission;
}

std::shared_ptr<MissionData> MissionData::missionDataForhasAccessoryNum(int count)
{
    auto mission = make(MissionTypeHasAccessoryNum, count, nullptr);
    if (mission) {
        // The text table's entry is checked against the one int before it is used as a format.
        mission->title = TextManager::sharedManager()->localizedStringWithNumber("TEXT_MISSIONS_TITLE_HAVE_ACCESSORY_NUM",
                                                                                 count);
    }
    return mission;
}

// With a target of 1, a score of 0 does not pass the final comparison in `settleMission`; a target
// of 0 would complete this record at once.
std::shared_ptr<MissionData> MissionData::missionDataForNoMission()
{
    return make(MissionTypeNone, 1, nullptr);
}

// Hangs the pictures for the mission type as children on an empty base sprite. Without a mission
// the bare base is returned, and null when the base itself cannot be created. Machine levels are
// read at the time of the call, so an icon built earlier does not follow a later upgrade.
std::shared_ptr<engine::Sprite> MissionData::iconForMissionData(const std::shared_ptr<MissionData>& mission)
{
    auto icon = QVUtils::createSprite("empty_kiosk.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    if (!icon || !mission)
        return icon;
    engine::Sprite& sprite = *icon;
    switch (mission->missionType) {
    case MissionTypeSellCertainProductType:
        // Without a machine record there is no level to choose a product picture by, and the base
        // stays empty.
        if (const auto machine = playerMachine(mission->machineId))
            addIconChild(sprite, productMissionIcon(mission->productType, machine->productLevel), 1.0f);
        break;
    case MissionTypeSellAnyProducts: addIconChild(sprite, "mission_icon_any_product.png", 1.0f); break;
    case MissionTypeCatchZombies: addIconChild(sprite, "zombies_found_icon.png", 0.5f); break;
    case MissionTypeBuyItem:
    case MissionTypeBuyItemUpgrade:
        addIconChild(sprite, ItemsInfo::infoWithEquipmentId(mission->equipmentId)->missionIcon, 1.0f);
        break;
    case MissionTypeBuyMachineUpgrade:
        // The product picture needs the player's machine record, but the upgrade picture is added
        // without one as well. It is added second, after the product.
        if (const auto machine = playerMachine(mission->machineId))
            addIconChild(sprite,
                         productMissionIcon(static_cast<ProductTypes>(machine->productType()), machine->productLevel), 1.0f);
        addIconChild(sprite, "mission_icon_upgrade_machine.png", 1.0f);
        break;
    case MissionTypeBuyMachine:
        // The player may not own this machine yet, so the picture comes from its product at level
        // 0 and no player record is consulted.
        addIconChild(sprite,
                     ProductsInfo::infoWithProductId(MachineInfo::productIdWithMachineId(mission->machineId, 0))->missionIconFrame,
                     1.0f);
        addIconChild(sprite, "mission_icon_build_machine.png", 1.0f);
        break;
    case MissionTypeBuyAccessory:
        addIconChild(sprite, ItemsInfo::accessoryInfoWithId(mission->accessoryId)->missionIcon, 1.0f);
        break;
    case MissionTypeBuyDroids: addIconChild(sprite, "mission_icon_drone.png", 1.0f); break;
    case MissionTypeUpgradePlant:
        addIconChild(sprite, "factory_hmoelvup_icon.png", 0.5f, engine::Vec2(0.5f, 0.2833f));
        break;
    case MissionTypeHasAccessoryNum:
        // This mission counts accessories of any kind, so the picture of accessory 2 stands for
        // them all.
        addIconChild(sprite, ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(2))->missionIcon, 1.0f);
        break;
    case MissionTypeNone: break;
    }
    return icon;
}
