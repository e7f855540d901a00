/*
 * Adds to, subtracts from and reads the four part counters, with one shared switch finding the
 * counter for a part id.
 */
#include "module/data/tables/MachinePartsInfo.h"

namespace {

/// The counter of a part in a record, const or not; null for an unknown part.
template <typename Parts>
auto* counterForPart(Parts& parts, MachinePartIds partId)
{
    switch (partId) {
    case MachinePart1: return &parts.machinePart1;
    case MachinePartSmelting: return &parts.machinePartSmelting;
    case MachinePart2: return &parts.machinePart2;
    case MachinePart3: return &parts.machinePart3;
    }
    // The cast gives null the same pointer type as the cases above, as the deduced return type
    // requires.
    return static_cast<decltype(&parts.machinePart1)>(nullptr);
}

} // namespace

void MachinePartsInfo::addPartsWithPartId(MachinePartIds partId, int32_t count)
{
    if (int32_t* counter = counterForPart(*this, partId); counter && count > 0)
        *counter += count;
}

void MachinePartsInfo::removePartsWithPartId(MachinePartIds partId, int32_t count)
{
    // Ignoring counts below 1 keeps a removal from turning into an addition.
    if (int32_t* counter = counterForPart(*this, partId); counter && count > 0)
        *counter -= count;
}

int32_t MachinePartsInfo::partCountWithMachinePartsId(MachinePartIds partId) const
{
    const int32_t* counter = counterForPart(*this, partId);
    return counter ? *counter : 0;
}
