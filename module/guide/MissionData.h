#pragma once
// One mission of the player's current level: its kind, target, scores, done flag, title and the design
// ids it is about. Made only by the factories below; the mission manager keeps and scores them.

#include "module/data/tables/AccessoryIds.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/data/tables/MachineIds.h"
#include "module/util/QVBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
} // namespace engine

/// What a mission's score counts.
enum MissionType : int32_t {
    MissionTypeNone = 0,
    MissionTypeSellCertainProductType = 1,
    MissionTypeSellAnyProducts = 2,
    MissionTypeCatchZombies = 3,
    MissionTypeBuyItem = 4,
    MissionTypeBuyItemUpgrade = 5,
    MissionTypeBuyMachineUpgrade = 6,
    MissionTypeBuyMachine = 7,
    MissionTypeBuyAccessory = 8,
    MissionTypeBuyDroids = 9,
    MissionTypeUpgradePlant = 10,
    MissionTypeHasAccessoryNum = 11,
};

/// The equipment upgrade track of a kind-5 mission: 0 the first (power), 1 the second (rope, flying time).
enum MissionUpgradeType : int32_t {
    MissionUpgradeTypePower = 0,
    MissionUpgradeTypeSecond = 1,
};

class MissionData : public QVBase<engine::Node> {
public:
    static std::shared_ptr<MissionData> missionDataForSellCertainProductType(ProductTypes type, int count);
    static std::shared_ptr<MissionData> missionDataForSellCertainProductTypeWithRatio(ProductTypes type, float ratio);
    static std::shared_ptr<MissionData> missionDataForSellAnyProductsWithCount(int count);
    static std::shared_ptr<MissionData> missionDataForSellAnyProductsWithRatio(float ratio);
    static std::shared_ptr<MissionData> missionDataForBuyingItem(EquipmentIds item);
    static std::shared_ptr<MissionData> missionDataForBuyingItemUpgrade(EquipmentIds item, int level,
                                                                        MissionUpgradeType track);
    static std::shared_ptr<MissionData> missionDataForBuyingMachineUpgrade(MachineIds machine, int level);
    static std::shared_ptr<MissionData> missionDataForBuyingMachine(MachineIds machine);
    static std::shared_ptr<MissionData> missionDataForBuyingAccessory(AccessoryIds accessory);
    static std::shared_ptr<MissionData> missionDataForBuyingDroidWithCount(int count);
    /// The title follows the player level at creation (8, 9, 13, 14, 19, 20); other levels leave it empty.
    static std::shared_ptr<MissionData> missionDataForAnyPlantUpgrade(ProductTypes type, int count);
    static std::shared_ptr<MissionData> missionDataForhasAccessoryNum(int count);
    /// The one mission above the last player level: kind 0, target 1, nothing completes it.
    static std::shared_ptr<MissionData> missionDataForNoMission();

    /// The common start of every factory.
    void initWithMissionType(MissionType type, int target);

    /// A new icon sprite ("empty_kiosk.png", anchor (0, 0)) with the kind's pictures on it.
    static std::shared_ptr<engine::Sprite> iconForMissionData(const std::shared_ptr<MissionData>& mission);

    /// Met as the manager counts it: done, or the score at the target.
    bool isMet() const { return isCompleted || score >= target; }

    std::string title;
    AccessoryIds accessoryId = AccessoryIdNone;
    EquipmentIds equipmentId = EquipmentIdNone;
    /// Kinds 4 and 5: the kind value of the item's design record.
    int32_t equipmentKind = 0;
    ProductTypes productType = ProductTypeNone;
    MachineIds machineId = MachineIdNone;
    MissionType missionType = MissionTypeNone;
    /// Always 2; the missions panel hides an item with another value.
    int32_t displayState = 2;
    int32_t baseScore = 0;
    int32_t score = 0;
    /// 0 for a ratio mission until the manager settles it.
    int32_t target = 0;
    int32_t levelTarget = 0;
    float anyProductRatio = 0.0f;
    float productRatio = 0.0f;
    MissionUpgradeType upgradeType = MissionUpgradeTypePower;
    bool isCompleted = false;

protected:
    MissionData() = default;

private:
    static std::shared_ptr<MissionData> make(MissionType type, int target, const char* titleKey);
};

using MissionDataPtr = std::shared_ptr<MissionData>;
