/*
 * Keeps the missions of the current player level in step with the game: it rebuilds their list,
 * measures progress, announces changes and completions as events, and stores scores in the general
 * record of `GameData`. Purchases trigger a full rebuild in `updateCurrentMissions`, which reads
 * ownership and levels back from `GameData`; sales, catches and plant upgrades adjust the scores
 * of the list at hand. A mission is tied to its stored score by its position, so the order within
 * a level has to stay the same between rebuilds.
 */
#include "module/guide/LevelProgressionInfo.h"

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/DroidTypes.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/net/GameCenterHelper.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#include <array>

namespace {

// Null without `GameData`; callers then read stored values as 0 and skip storing.
std::shared_ptr<GameDataForGeneralInfo> generalInfo()
{
    const auto data = GameData::sharedData();
    return data ? data->getGeneralInfo() : nullptr;
}

int32_t playerLevel()
{
    const auto data = GameData::sharedData();
    return data ? data->playerLevel() : 0;
}

void saveGeneralData()
{
    if (const auto data = GameData::sharedData())
        data->saveGeneralData();
}

/// Indexes 0 to 3 have a slot each; 4 and every other index share the last one.
std::size_t scoreSlot(int index)
{
    return index >= 0 && index < LevelProgressionInfo::kScoreSlots - 1 ? static_cast<std::size_t>(index)
                                                                        : LevelProgressionInfo::kScoreSlots - 1;
}

/// Index 0, index 1, and index 2 or higher.
std::size_t productTargetSlot(int index) { return index <= 0 ? 0 : index == 1 ? 1 : 2; }

// Drones of other types do not count towards a drone mission.
int32_t normalDroneCount()
{
    const auto data = GameData::sharedData();
    return data ? data->currentDroidCountForDroidType(DroidTypeNormal) : 0;
}

/// The item's level on the mission's track; -1 when the player has no record of it.
int32_t itemTrackLevel(const MissionData& mission)
{
    const auto data = GameData::sharedData();
    const auto item = data ? data->equipmentDataWithId(mission.equipmentId) : nullptr;
    if (!item)
        return -1;
    return mission.upgradeType == MissionUpgradeTypeSecond ? item->upgradeLevel2 : item->upgradeLevel1;
}

std::shared_ptr<GameDataForMachine> machineRecord(MachineIds machineId)
{
    const auto data = GameData::sharedData();
    return data ? data->machineDataWithIdNumber(machineId) : nullptr;
}

/// A settled ratio target never rises within a level: a lower stored one stays.
int32_t settledTarget(int32_t& stored, int32_t computed)
{
    // A stored 0 means nothing is settled yet. With 40 stored, a computed 55 returns 40, while a
    // computed 30 replaces it in the general record that `stored` refers to.
    if (stored >= 1 && stored <= computed)
        return stored;
    stored = computed;
    return computed;
}

} // namespace

std::shared_ptr<LevelProgressionInfo> LevelProgressionInfo::sharedInfo()
{
    // The first call creates the manager, which already settles the missions and may thereby
    // dispatch completion events and save.
    static std::shared_ptr<LevelProgressionInfo> shared = create();
    return shared;
}

std::shared_ptr<LevelProgressionInfo> LevelProgressionInfo::create()
{
    auto info = qv_managed_allocator<LevelProgressionInfo>::alloc();
    info->updateCurrentMissions();
    return info;
}

void LevelProgressionInfo::announce(const char* eventName) { QVUtils::dispatchCustomEvent(eventName, this); }

void LevelProgressionInfo::markDone(MissionData& mission, bool& completed)
{
    // The flag is set before the event goes out, so a listener that looks at this mission finds it
    // completed. `completed` tells `updateCurrentMissions` to save once after the whole list.
    mission.isCompleted = true;
    announce(kMissionCompletedEvent);
    completed = true;
}

// Brings one mission's score up to date and completes it when the goal is reached. The purchase
// cases read their state from `GameData` and return with their own verdict; the others break out
// of the switch to the shared comparison of score and target at the end.
void LevelProgressionInfo::settleMission(int index, MissionData& mission, bool& completed)
{
    const auto general = generalInfo();
    switch (mission.missionType) {
    case MissionTypeSellCertainProductType:
        // A target of 0 marks a mission defined by a ratio. The amount has to be worked out before
        // the shared check, where a score of 0 would otherwise meet a target of 0.
        if (mission.target == 0 && general) {
            const int32_t computed = productTargetWithRatio(mission.productRatio, mission.productType);
            mission.target = settledTarget(general->productMissionTargets[productTargetSlot(index)], computed);
        }
        break;
    case MissionTypeSellAnyProducts:
        if (mission.target == 0 && general)
            mission.target = settledTarget(general->anyProductMissionTarget, anyProductTargetWithRatio(mission.anyProductRatio));
        break;
    case MissionTypeBuyItem: {
        if (mission.equipmentId == EquipmentIdNone)
            return;
        const auto data = GameData::sharedData();
        const auto item = data ? data->equipmentDataWithId(mission.equipmentId) : nullptr;
        // Special items (kind 4) count as bought whether owned or not.
        if (item && (item->bought || mission.equipmentKind == EquipmentTypeSpecialItem)) {
            updateMissionScoreWithIndex(index, 1);
            markDone(mission, completed);
        }
        return;
    }
    case MissionTypeBuyItemUpgrade: {
        if (mission.equipmentId == EquipmentIdNone)
            return;
        const int32_t level = itemTrackLevel(mission);
        // Without a record of the item the stored score stays as it is; a level of 0 is a valid
        // score.
        if (level < 0)
            return;
        updateMissionScoreWithIndex(index, level);
        if (level >= mission.levelTarget)
            markDone(mission, completed);
        return;
    }
    case MissionTypeBuyMachineUpgrade: {
        const auto machine = mission.machineId == MachineIdNone ? nullptr : machineRecord(mission.machineId);
        if (!machine)
            return;
        // The score is the level itself, not the number of upgrades bought: a machine at level 2
        // with a level target of 3 scores 2 and stays open.
        updateMissionScoreWithIndex(index, machine->productLevel);
        if (machine->productLevel >= mission.levelTarget)
            markDone(mission, completed);
        return;
    }
    case MissionTypeBuyMachine: {
        const auto machine = mission.machineId == MachineIdNone ? nullptr : machineRecord(mission.machineId);
        if (machine && machine->bought) {
            updateMissionScoreWithIndex(index, 1);
            markDone(mission, completed);
        }
        return;
    }
    case MissionTypeBuyAccessory: {
        const auto data = GameData::sharedData();
        const auto accessory =
            mission.accessoryId == AccessoryIdNone || !data ? nullptr : data->accessoryDataWithId(mission.accessoryId);
        if (accessory && accessory->bought) {
            updateMissionScoreWithIndex(index, 1);
            markDone(mission, completed);
        }
        return;
    }
    case MissionTypeBuyDroids: {
        const int32_t drones = normalDroneCount();
        updateMissionScoreWithIndex(index, drones);
        if (drones >= mission.target)
            markDone(mission, completed);
        return;
    }
    case MissionTypeHasAccessoryNum: {
        // A score already at the target ends the case without another event. Otherwise the score
        // can only rise and is capped: with target 3 and score 1, two owned accessories give 2,
        // while five give 3 and complete the mission.
        if (mission.score >= mission.target)
            return;
        const auto data = GameData::sharedData();
        const int32_t owned = data ? data->numberOfBoughtAccessories() : 0;
        if (owned > mission.score) {
            if (owned >= mission.target) {
                markDone(mission, completed);
                updateMissionScoreWithIndex(index, mission.target);
            } else {
                updateMissionScoreWithIndex(index, owned);
            }
        }
        return;
    }
    case MissionTypeNone:
    case MissionTypeCatchZombies:
    case MissionTypeUpgradePlant: break;
    }
    if (mission.score >= mission.target && !mission.isCompleted)
        markDone(mission, completed);
}

// Stored scores are loaded before `settleMission`, whose comparisons rely on them. Scores that
// change without a completion are not saved here; they wait in the general record for a later
// save.
void LevelProgressionInfo::updateCurrentMissions()
{
    missions = missionsForPlayerLevel(playerLevel());
    bool completed = false;
    // A listener of the completion event may rebuild the list; settle the records built here.
    const std::vector<MissionDataPtr> built = missions;
    for (std::size_t i = 0; i < built.size(); ++i) {
        MissionData& mission = *built[i];
        mission.score = currentMissionScoreWithIndex(static_cast<int>(i));
        settleMission(static_cast<int>(i), mission, completed);
    }
    updateBaseScoresToCurrentMissions();
    if (completed)
        saveGeneralData();
}

int32_t LevelProgressionInfo::currentMissionScoreWithIndex(int index) const
{
    const auto general = generalInfo();
    return general ? general->missionScores[scoreSlot(index)] : 0;
}

// Writes the score into the current record and into the general record, from which the next
// rebuild restores it. An index outside the list skips the first but still writes a stored slot.
// Above `kLastMissionLevel` both stay untouched.
void LevelProgressionInfo::updateMissionScoreWithIndex(int index, int score)
{
    if (playerLevel() > kLastMissionLevel)
        return;
    if (index >= 0 && static_cast<std::size_t>(index) < missions.size())
        missions[static_cast<std::size_t>(index)]->score = score;
    if (const auto general = generalInfo())
        general->missionScores[scoreSlot(index)] = score;
}

int32_t LevelProgressionInfo::currentMissionBaseScoreWithIndex(int index) const
{
    const auto general = generalInfo();
    return general ? general->missionBaseScores[scoreSlot(index)] : 0;
}

void LevelProgressionInfo::updateMissionBaseScoreWithIndex(int index, int score)
{
    if (playerLevel() > kLastMissionLevel)
        return;
    if (index >= 0 && static_cast<std::size_t>(index) < missions.size())
        missions[static_cast<std::size_t>(index)]->baseScore = score;
    if (const auto general = generalInfo())
        general->missionBaseScores[scoreSlot(index)] = score;
}

// Upgrade missions get the level already reached as base: a machine at level 2 with a level target
// of 4 gets 2, one already at 4 keeps 0. Drone missions get the current drone count, other types
// 0. The initial fill clears just the stored values, so `updateBaseScoresToCurrentMissions` has to
// follow to bring the zeros into the records.
void LevelProgressionInfo::resetBaseScores()
{
    if (const auto general = generalInfo())
        general->missionBaseScores.fill(0);
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const MissionData& mission = *missions[i];
        const int index = static_cast<int>(i);
        switch (mission.missionType) {
        case MissionTypeBuyItemUpgrade: {
            const int32_t level = mission.equipmentId == EquipmentIdNone ? -1 : itemTrackLevel(mission);
            if (level >= 0 && level < mission.levelTarget)
                updateMissionBaseScoreWithIndex(index, level);
            break;
        }
        case MissionTypeBuyMachineUpgrade: {
            const auto machine = mission.machineId == MachineIdNone ? nullptr : machineRecord(mission.machineId);
            if (machine && machine->productLevel < mission.levelTarget)
                updateMissionBaseScoreWithIndex(index, machine->productLevel);
            break;
        }
        case MissionTypeBuyDroids: updateMissionBaseScoreWithIndex(index, normalDroneCount()); break;
        default: break;
        }
    }
}

void LevelProgressionInfo::updateBaseScoresToCurrentMissions()
{
    for (std::size_t i = 0; i < missions.size(); ++i)
        missions[i]->baseScore = currentMissionBaseScoreWithIndex(static_cast<int>(i));
}

// One sale can advance a mission for its product type and one for any product together. With score
// 8 and target 10, selling 3 gives 11 and completes the mission; later sales still raise the score
// but send no event for it.
void LevelProgressionInfo::productSold(ProductIds product, int count)
{
    if (const auto helper = GameCenterHelper::sharedHelper())
        helper->productsSold(count);
    const ProductTypes soldType = ProductsInfo::infoWithProductId(product)->productType;
    bool announced = false;
    // The copy keeps these records alive if an event listener rebuilds `missions` during the loop.
    const std::vector<MissionDataPtr> current = missions;
    for (std::size_t i = 0; i < current.size(); ++i) {
        MissionData& mission = *current[i];
        const bool counts = mission.missionType == MissionTypeSellAnyProducts ||
                            (mission.missionType == MissionTypeSellCertainProductType && mission.productType == soldType);
        if (!counts)
            continue;
        const int index = static_cast<int>(i);
        // The comparisons below use this local value because `updateMissionScoreWithIndex` writes
        // to the current list, which may no longer hold this record, and writes nothing above the
        // last mission level.
        const int32_t value = currentMissionScoreWithIndex(index) + count;
        updateMissionScoreWithIndex(index, value);
        if (value < mission.target) {
            announce(kChangedEvent);
            announced = true;
        } else if (!mission.isCompleted) {
            saveGeneralData();
            mission.isCompleted = true;
            announce(kChangedEvent);
            announce(kMissionCompletedEvent);
            announced = true;
        }
    }
    if (announced)
        saveGeneralData();
}

// A catch counts as one, whatever the zombie kind or equipment. Unlike a sale, a catch below the
// target sends no event and is not saved here; the one that reaches the target saves and announces
// the completion.
void LevelProgressionInfo::zombieCaught(ZombieIds, EquipmentIds)
{
    const std::vector<MissionDataPtr> current = missions;
    for (std::size_t i = 0; i < current.size(); ++i) {
        MissionData& mission = *current[i];
        if (mission.missionType != MissionTypeCatchZombies)
            continue;
        const int index = static_cast<int>(i);
        const int32_t value = currentMissionScoreWithIndex(index) + 1;
        updateMissionScoreWithIndex(index, value);
        if (value < mission.target)
            continue;
        if (!mission.isCompleted) {
            saveGeneralData();
            mission.isCompleted = true;
            announce(kChangedEvent);
            announce(kMissionCompletedEvent);
        } else {
            announce(kChangedEvent);
        }
    }
}

// Sets the score to the plant level instead of adding to it. The level needed depends on the
// player level: at player level 13, plant level 2 announces just a change and 3 completes the
// mission. `plantTitleKey` covers the same player levels, so both tables have to change together.
// A rebuild judges the stored score by the mission's target instead, so that has to agree with the
// threshold too.
void LevelProgressionInfo::productPlant(ProductIds, int plantLevel)
{
    int32_t threshold = 0;
    switch (playerLevel()) {
    case 8: case 9: threshold = 2; break;
    case 13: case 14: threshold = 3; break;
    case 19: case 20: threshold = 4; break;
    default: break;
    }
    bool announced = false;
    const std::vector<MissionDataPtr> current = missions;
    for (std::size_t i = 0; i < current.size(); ++i) {
        MissionData& mission = *current[i];
        if (mission.missionType != MissionTypeUpgradePlant)
            continue;
        updateMissionScoreWithIndex(static_cast<int>(i), plantLevel);
        // At other player levels the score is stored without an event, a completion or a save.
        if (threshold == 0)
            continue;
        saveGeneralData();
        if (plantLevel >= threshold) {
            mission.isCompleted = true;
            announce(kChangedEvent);
            announce(kMissionCompletedEvent);
        } else {
            announce(kChangedEvent);
        }
        announced = true;
    }
    if (announced)
        saveGeneralData();
}

// The purchase hooks ignore their ids because the rebuild reads the owned state from `GameData`. A
// purchase must therefore be recorded there before its hook is called.
void LevelProgressionInfo::machineBought(MachineIds) { updateCurrentMissions(); }
void LevelProgressionInfo::machineUpgraded(MachineIds) { updateCurrentMissions(); }
void LevelProgressionInfo::droidBought() { updateCurrentMissions(); }
void LevelProgressionInfo::accessoryBought(AccessoryIds) { updateCurrentMissions(); }
void LevelProgressionInfo::itemBought(EquipmentIds) { updateCurrentMissions(); }
void LevelProgressionInfo::itemUpgraded(EquipmentIds) { updateCurrentMissions(); }

// An empty list counts as completed.
bool LevelProgressionInfo::areAllMissionsCompleted() const
{
    for (const auto& mission : missions) {
        if (!mission->isMet())
            return false;
    }
    return true;
}

// The raised level must already be in `GameData`, since the new list is built from it. Old
// progress is cleared first: a leftover score of 20 would complete a new sales mission for 15, and
// a leftover target of 20 would win over a computed 50 in `settledTarget`. Base scores come after
// the rebuild because they are derived from the new missions.
void LevelProgressionInfo::playerLevelUpped()
{
    if (const auto general = generalInfo()) {
        general->missionScores.fill(0);
        general->anyProductMissionTarget = 0;
        general->productMissionTargets.fill(0);
    }
    updateCurrentMissions();
    resetBaseScores();
    updateBaseScoresToCurrentMissions();
    saveGeneralData();
}

// Raises the scores without setting `isCompleted` or sending events. Sales and catch missions
// complete at the next `updateCurrentMissions`; item, machine and drone missions are measured
// against the owned state again.
void LevelProgressionInfo::testUpdateAllMissionScore()
{
    for (std::size_t i = 0; i < missions.size(); ++i)
        updateMissionScoreWithIndex(static_cast<int>(i), missions[i]->target);
    saveGeneralData();
}
