#pragma once
// The kind of a spawn hole; both kinds make the zombie rise out of the ground.

#include <cstdint>

enum GroundSpawnTypes : int32_t {
    /// A swamp, beach, snow, lagoon or christmas hole, and the zombie-wave object's: indicator ellipse, bubbles.
    GroundSpawnTypeHole = 0,
    /// A city hatch: no indicator ellipse, no bubbles.
    GroundSpawnTypeHatch = 1,
};
