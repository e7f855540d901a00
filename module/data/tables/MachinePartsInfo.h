#pragma once
// A count of each of the four machine parts: a price in parts, or a stock of them.

#include "module/data/tables/MachineIds.h"

#include <cstdint>

/// Four part counts in the order of parts 0, 2, 3 and 1. Counts may go below zero: the slot machine counts
/// a record down and reads a negative count as that part being used up.
struct MachinePartsInfo {
    int32_t machinePart1 = 0;
    int32_t machinePart2 = 0;
    int32_t machinePart3 = 0;
    int32_t machinePartSmelting = 0;

    /// Adds a count above 0 to the part; other counts and unknown parts change nothing.
    void addPartsWithPartId(MachinePartIds partId, int32_t count);
    /// Subtracts a count above 0 from the part, below zero if need be; unknown parts change nothing.
    void removePartsWithPartId(MachinePartIds partId, int32_t count);
    /// The part's count; 0 for an unknown part.
    int32_t partCountWithMachinePartsId(MachinePartIds partId) const;
};
