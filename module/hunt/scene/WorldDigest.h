#pragma once
// A digest of a hunt's physics world, so two runs of the same hunt can be told apart or found alike.

#include <cstdint>

class b2World;

namespace hunt_digest {

/// FNV-1a over the bit patterns of every body's position, angle and velocities, in the world's order;
/// `bodies` receives how many bodies it read.
uint64_t world(const b2World& world, int& bodies);

} // namespace hunt_digest
