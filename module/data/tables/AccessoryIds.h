#pragma once
// The accessories the player wears, the two ships and the reward-only items.

#include <cstdint>

/// An accessory; 0 is none and 1 to 42 have design rows.
enum AccessoryIds : int32_t {
    AccessoryIdNone = 0,
    AccessoryIdFirst = 1,
    AccessoryIdLast = 42,
};
