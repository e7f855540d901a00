#pragma once
// The animal hazards of the levels.

#include <cstdint>

enum HazardKinds : int32_t {
    HazardKindFlyer = 0,
    HazardKindCrawler = 3,
    HazardKindHostileWalker = 4,
    HazardKindFlyerSecond = 6,
    HazardKindJellyfish = 7,
    HazardKindShark = 8,
    HazardKindMysteriousHostileWalker = 9,
    HazardKindStarfish = 10,
    HazardKindFlyerThird = 11,
};
