#pragma once
// The home-base plants' level table and the resources a level-up consumes, read by the level-up rules
// and by the level-up popup.

#include <array>
#include <cstdint>

/// Row r: the price of levelling up from level r, and the stats of level r + 1.
struct PlantLevelRow {
    int32_t coins;
    int32_t resourceA;
    int32_t resourceB;
    int32_t playerLevel;
    int32_t workers;
    int32_t productionBase;
};

inline constexpr int32_t kMostPlantLevel = 9;

inline constexpr std::array<PlantLevelRow, 9> plantLevelTable{{
    {0, 0, 0, 4, 2, 10},
    {500, 0, 0, 8, 3, 20},
    {1500, 60, 60, 12, 4, 30},
    {4000, 320, 320, 19, 5, 40},
    {7000, 800, 800, 24, 6, 50},
    {10000, 2000, 2000, 29, 7, 60},
    {15000, 5000, 5000, 33, 8, 70},
    {25000, 10000, 10000, 39, 9, 80},
    {50000, 20000, 20000, 48, 10, 90},
}};

/// The two plant resources (0 power, 1 smelting, 2 laboratory, 3 water) a level-up of each plant consumes;
/// -1 for none.
inline constexpr std::array<std::array<int32_t, 2>, 5> plantLevelUpResources{{{0, 2}, {1, 0}, {2, 3}, {3, 1}, {1, -1}}};
