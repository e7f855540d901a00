#pragma once
// The missions of the current player level, as far as the shop reads them and tells them of purchases.
// The mission manager's own rules (scores, targets, level-ups) build on this record.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// The kinds of mission.
enum MissionType : int32_t {
    MISSION_NONE = 0,
    MISSION_SELL_PRODUCT_TYPE = 1,
    MISSION_SELL_ANY_PRODUCT = 2,
    MISSION_CATCH_ZOMBIES = 3,
    MISSION_BUY_EQUIPMENT = 4,
    MISSION_UPGRADE_EQUIPMENT = 5,
    MISSION_UPGRADE_MACHINE = 6,
    MISSION_BUY_MACHINE = 7,
    MISSION_BUY_ACCESSORY = 8,
    MISSION_OWN_DRONES = 9,
};

/// One mission of the current player level.
struct MissionData {
    std::string title;
    int32_t accessoryId = 0;
    int32_t equipmentId = -3;
    /// The kind of the equipment's design record (4: traps, baits and other consumables).
    int32_t equipmentKind = 0;
    int32_t machineId = 0;
    int32_t missionType = MISSION_NONE;
    int32_t score = 0;
    int32_t target = 0;
    /// Kind 5: 0 the first upgrade track, 1 the second.
    int32_t upgradeType = 0;
    bool isCompleted = false;

    /// Neither done nor at its target.
    bool isOpen() const { return !isCompleted && score < target; }
};

/// The one mission manager of the process.
class LevelProgressionInfo {
public:
    static std::shared_ptr<LevelProgressionInfo> sharedInfo()
    {
        static const std::shared_ptr<LevelProgressionInfo> info = std::make_shared<LevelProgressionInfo>();
        return info;
    }

    std::vector<std::shared_ptr<MissionData>>& currentMissionArray() { return missions; }

    // Purchase hooks: each re-evaluates the current missions.
    void itemBought(int32_t /*equipmentId*/) { ++purchaseHookCalls; }
    void itemUpgraded(int32_t /*equipmentId*/) { ++purchaseHookCalls; }
    void accessoryBought(int32_t /*accessoryId*/) { ++purchaseHookCalls; }
    void machineBought(int32_t /*machineId*/) { ++purchaseHookCalls; }
    void machineUpgraded(int32_t /*machineId*/) { ++purchaseHookCalls; }
    void droidBought() { ++purchaseHookCalls; }

    std::vector<std::shared_ptr<MissionData>> missions;
    /// How often a purchase hook ran.
    int32_t purchaseHookCalls = 0;
};
