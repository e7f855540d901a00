#pragma once
// The animal hazards of the levels, by animal; the kind decides the picture, the sounds and some rules.

#include <cstdint>

enum HazardKinds : int32_t {
    HazardKindBat = 0,
    HazardKindSnake = 1,
    HazardKindPelican = 2,
    HazardKindCrab = 3,
    HazardKindWolf = 4,
    HazardKindOwl = 5,
    HazardKindPigeon = 6,
    HazardKindJellyfish = 7,
    HazardKindShark = 8,
    HazardKindMysteriousPig = 9,
    HazardKindStarfish = 10,
    HazardKindChristmasFlyer = 11,
};

/// Wolves, sharks and the mysterious pig can carry a riding zombie.
constexpr bool hazardKindCarriesRiders(int32_t kind)
{
    return kind == HazardKindWolf || kind == HazardKindShark || kind == HazardKindMysteriousPig;
}
