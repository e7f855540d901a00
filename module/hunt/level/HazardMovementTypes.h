#pragma once
// How an animal hazard moves; 4 asks for a rider before it joins a tesla chain.

#include <cstdint>

enum HazardMovementTypes : int32_t {
    HazardMovementCirclingFlyer = 0,
    HazardMovementPassingFlyer = 1,
    HazardMovementCrawler = 2,
    HazardMovementHostileWalker = 3,
    HazardMovementHostileBoss = 4,
    HazardMovementJellyfish = 5,
    HazardMovementShark = 7,
    HazardMovementStarfish = 8,
};
