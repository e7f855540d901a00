// Machines of the player: their records as the restore makes them.

#include "module/data/GameData.h"

#include <algorithm>

#include "module/data/SaveImage.h"
#include "module/data/tables/MachineInfo.h"
#include "module/util/Clock.h"

void GameData::machineDataWithIdString(const std::string& textId, SaveImageReader* entries, bool withCounters)
{
    auto machine = std::make_shared<GameDataForMachine>();
    machine->textId = textId;
    machine->machineId = machineIdNumberWithString(textId);
    if (entries) {
        machine->readEntry(*entries, withCounters);
    } else {
        machine->bought = textId == "mA";
        machine->stateTime = qv::clockNow();
    }
    const auto design = MachineInfo::infoWithMachineId(static_cast<MachineIds>(machine->machineId));
    machine->designValues = {design->zombieId1,        design->zombieId2,  design->zombieId3,
                             design->zombieCapacity1,  design->zombieCapacity2, design->productType,
                             design->zombieCapacity3,  design->juiceType,  design->mysteriousZombieId};
    machine->productLevel = static_cast<uint8_t>(std::min<int32_t>(machine->productLevel, design->maxProductLevel));
    machine->speedLevel = static_cast<uint8_t>(std::min<int32_t>(machine->speedLevel, design->maxSpeedLevel));
    _machines.push_back(std::move(machine));
}
