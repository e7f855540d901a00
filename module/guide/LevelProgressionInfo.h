#pragma once
// The one mission manager of the process: the current player level's missions, their scores kept in
// the general info (so they survive restarts), the hooks that raise them and the two progress events.
// The factory decides on levelling up; the manager only answers whether every mission is met.

#include "module/data/tables/AccessoryIds.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/data/tables/MachineIds.h"
#include "module/data/tables/ZombieKinds.h"
#include "module/guide/MissionData.h"

#include <cstdint>
#include <memory>
#include <vector>

class LevelProgressionInfo {
public:
    /// A score changed through a sales, catch or plant hook; the manager is the user data.
    static constexpr const char* kChangedEvent = "LEVEL_PROGRESSION_CHANGED";
    /// A mission was marked done; the manager is the user data.
    static constexpr const char* kMissionCompletedEvent = "LEVEL_PROGRESSION_MISSION_COMPLETED";
    /// The last player level with missions; no score is stored above it.
    static constexpr int32_t kLastMissionLevel = 105;
    /// Score slots: index 4 and every other index share the last one.
    static constexpr int kScoreSlots = 5;

    /// The process-wide manager, made with `create` on first use.
    static std::shared_ptr<LevelProgressionInfo> sharedInfo();
    /// A manager with the current level's missions built.
    static std::shared_ptr<LevelProgressionInfo> create();

    std::vector<MissionDataPtr>& currentMissionArray() { return missions; }
    /// Rebuilds the list from the table and settles each mission (targets, state scores, done flags).
    void updateCurrentMissions();

    int32_t currentMissionScoreWithIndex(int index) const;
    void updateMissionScoreWithIndex(int index, int score);
    int32_t currentMissionBaseScoreWithIndex(int index) const;
    void updateMissionBaseScoreWithIndex(int index, int score);
    /// Records where each state mission starts from at the beginning of a level.
    void resetBaseScores();
    void updateBaseScoresToCurrentMissions();

    // Hooks of the factory, the hunt and the shop.
    void productSold(ProductIds product, int count);
    void zombieCaught(ZombieIds zombie, EquipmentIds weapon);
    void productPlant(ProductIds product, int plantLevel);
    void machineBought(MachineIds machine);
    void machineUpgraded(MachineIds machine);
    void droidBought();
    void accessoryBought(AccessoryIds accessory);
    void itemBought(EquipmentIds item);
    void itemUpgraded(EquipmentIds item);

    /// True when every mission is met; true for an empty list.
    bool areAllMissionsCompleted() const;
    /// Starts the new level's missions right after the player record raised the level.
    void playerLevelUpped();
    /// Debug: every score set to its target and the general info saved; no events.
    void testUpdateAllMissionScore();

    // The table and its targets (MissionTable.cpp).
    /// The level's missions in table order; the single no-mission record outside 1 to 105.
    std::vector<MissionDataPtr> missionsForPlayerLevel(int32_t playerLevel) const;
    /// Products per batch of the machine at the product level, the accessory bonus included.
    int32_t productCountWithMachineId(MachineIds machine, int level) const;
    /// The same at the product level the player's machine has now.
    int32_t productCountWithCurrentMachine(MachineIds machine) const;
    /// Target of a sell-any ratio mission from the three biggest batches of the bought machines.
    int32_t anyProductTargetWithRatio(float ratio) const;
    /// Target of a sell-product-type ratio mission from one batch of the machine of that type.
    int32_t productTargetWithRatio(float ratio, ProductTypes type) const;

    /// The current level's missions; a mission's position is its index.
    std::vector<MissionDataPtr> missions;

private:
    void markDone(MissionData& mission, bool& completed);
    void settleMission(int index, MissionData& mission, bool& completed);
    void announce(const char* eventName);
};
