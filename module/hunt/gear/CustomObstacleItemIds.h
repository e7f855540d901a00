#pragma once
// The large props of the city and lagoon levels; any other value is an empty obstacle.

#include <cstdint>

enum CustomObstacleItemIds : int32_t {
    CustomObstacleFlyingBillboard = 0,
    CustomObstacleSmallFlyingBillboard = 1,
    CustomObstacleFlyingWaterTower = 2,
    CustomObstacleContainerOnChain = 3,
    CustomObstacleLagoonBoat1 = 4,
    CustomObstacleLagoonBoat2 = 5,
    CustomObstacleLagoonBoat3 = 6,
};
