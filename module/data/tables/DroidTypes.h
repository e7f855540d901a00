#pragma once
// The kinds of search drones.

#include <cstdint>

/// A search-drone kind; other values have no design row.
enum DroidTypes : int32_t {
    DroidTypeNone = 0,
    DroidTypeNormal = 100,
    DroidTypeBoss = 1000,
};
