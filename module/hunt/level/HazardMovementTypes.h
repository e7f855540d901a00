#pragma once
// How an animal hazard moves (the branch of its frame update); 6 is not used. The boss runner asks for a
// rider before it joins a tesla chain.

#include <cstdint>

enum HazardMovementTypes : int32_t {
    HazardMovementCirclingFlyer = 0,
    HazardMovementPassingFlyer = 1,
    HazardMovementCrawler = 2,
    HazardMovementHostileRunner = 3,
    HazardMovementBossRunner = 4,
    HazardMovementJellyfish = 5,
    HazardMovementShark = 7,
    HazardMovementStarfish = 8,
};
