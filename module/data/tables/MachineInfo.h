#pragma once
// The design data of a juice machine at a product level: its product, the zombies it is loaded with,
// batch size and time, unlock levels, and its build and upgrade costs.

#include "module/data/tables/MachineIds.h"
#include "module/data/tables/ZombieKinds.h"

#include <cstdint>
#include <memory>
#include <string>

struct MachinePartsInfo;

/// One machine at one product level. Ids without a row read as machine 1 and keep the asked id.
/// Every call builds a fresh record.
class MachineInfo {
public:
    /// The machine at product level 0, theme bonus included.
    static std::shared_ptr<MachineInfo> infoWithMachineId(MachineIds machineId);
    /// The machine at a product level (clamped to its range), theme bonus included; the speed level has no effect.
    static std::shared_ptr<MachineInfo> infoWithMachineId(MachineIds machineId, int productLevel, int speedLevel);
    /// As above; with `withoutBonus` the accessories' theme bonus is left out.
    static std::shared_ptr<MachineInfo> infoWithMachineId(MachineIds machineId, int productLevel, int speedLevel,
        bool withoutBonus);
    /// Fills this record.
    void initWithMachineId(MachineIds machineId, int productLevel, int speedLevel, bool withoutBonus);

    /// The product the machine makes at a product level.
    static ProductIds productIdWithMachineId(MachineIds machineId, int productLevel);
    /// The pumping factor: 0.3 when boosted, else 1.
    static float pumpingSpeedWithId(MachineIds machineId, int productLevel, int speedLevel, bool boosted);
    /// The first of the player's machines that makes the product type; 0 when none does.
    static MachineIds machineIdWithProductType(ProductTypes productType);

    /// Coins to build the machine; 0 for ids without a row.
    static int32_t buildCostWithId(MachineIds machineId);
    /// Coins to raise the machine from a product level to the next; 0 beyond the machine's top level.
    static int32_t upgradeCostWithId(MachineIds machineId, int productLevel);
    /// The same number of parts of each kind to build the machine (`upgrade` false) or raise it from a level.
    static std::shared_ptr<MachinePartsInfo> partsNeededForUpgradeWithId(MachineIds machineId, int productLevel,
        bool upgrade);

    MachineIds machineId = MachineIdNone;
    /// One product grade only, top product level 3 and the short batch ladder.
    bool threeLevelMachine = false;
    ProductTypes productType = ProductTypeNone;
    /// Products per batch at this level, theme bonus included.
    int32_t productAmount = 0;
    /// Seconds one batch takes at this level.
    int32_t productionSeconds = 0;
    /// 1 to 4: picks the machine's pictures.
    int32_t machineSize = 0;
    JuiceTypes juiceType = JuiceTypeNone;
    /// The stored-zombie kinds the machine is loaded with; 0 is no such slot.
    ZombieIds zombieId1 = ZombieIdNone;
    ZombieIds zombieId2 = ZombieIdNone;
    ZombieIds zombieId3 = ZombieIdNone;
    /// How many zombies of the matching kind one batch needs.
    int32_t zombieCapacity1 = 0;
    int32_t zombieCapacity2 = 0;
    int32_t zombieCapacity3 = 0;
    /// The mysterious kind the machine also accepts; 0 for the placeholder.
    ZombieIds mysteriousZombieId = ZombieIdNone;
    int32_t maxProductLevel = 0;
    int32_t maxSpeedLevel = 0;
    int32_t levelWhenCanBuild = 0;
    int32_t levelWhenCanUpgrade = 0;
    /// Premium price first shown on the boost button.
    int32_t boostPrice = 0;
    /// A boost is offered only while more than this many seconds remain.
    int32_t boostMinSeconds = 0;
    /// Name under which purchases, upgrades and boosts are reported.
    std::string analyticsName;
    std::string titleGraphics;

protected:
    MachineInfo() = default;
};
