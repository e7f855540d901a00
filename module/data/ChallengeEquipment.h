#pragma once
// The equipment a daily challenge of type 5 names by its sub-type, shared by the challenge rules and
// their texts and icons.

#include <cstdint>

/// One sub-type: its equipment, whether it is a trap (selected as special equipment rather than as
/// the second weapon), and the stock accepting it guarantees: the target times `stockFactor`,
/// divided by `stockDivisor`, rounded up.
struct EquipmentChallenge {
    int32_t subType;
    int32_t equipmentId;
    bool trap;
    double stockFactor;
    double stockDivisor;
};

inline constexpr EquipmentChallenge kEquipmentChallenges[] = {
    {4, 4, false, 0.5, 1}, {5, 5, false, 1.5, 1}, {6, 7, false, 1, 2.5}, {7, 20, true, 1, 1}, {8, 21, true, 0.5, 1}, {9, 8, false, 1, 1},
};

/// The row of a sub-type; empty for a sub-type without equipment.
constexpr const EquipmentChallenge* equipmentChallengeOf(int32_t subType)
{
    for (const EquipmentChallenge& row : kEquipmentChallenges) {
        if (row.subType == subType)
            return &row;
    }
    return nullptr;
}
