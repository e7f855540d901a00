#pragma once
// How a catch is registered with the level. An actor's own catch type holds an equipment id instead.

#include <cstdint>

/// The road by which caught zombies reach the cage ship.
enum CatchTypes : int32_t {
    CatchTypeHarpoon = 0,
    CatchTypeBalloonLift = 1,
    /// Net, trap, bomb group or tesla catch.
    CatchTypeGroup = 2,
};
