#pragma once
// The products the home base's arsenal makes: the stock each fills, its tier, time and smelting price.

#include <array>
#include <cstdint>

/// One product of the arsenal.
struct FactoryProductCfg {
    /// Arsenal level from which it can be made.
    int32_t arsenalLevel;
    /// The equipment whose stock it fills.
    int32_t itemId;
    /// 1 to 3; also the units one production adds.
    int32_t tier;
    /// Base production time.
    float minutes;
    /// Price in the smelting resource.
    int32_t smeltingPrice;
};

/// The arsenal's products by product index.
inline constexpr std::array<FactoryProductCfg, 17> arsenalProducts{{
    {1, 11, 1, 120, 10},  {2, 12, 1, 120, 15},  {3, 18, 1, 120, 30},  {4, 20, 1, 120, 50},  {5, 19, 1, 120, 120},
    {7, 14, 1, 120, 100}, {9, 21, 1, 120, 200}, {4, 11, 2, 150, 20},  {5, 12, 2, 150, 30},  {6, 18, 2, 150, 60},
    {6, 20, 2, 150, 100}, {7, 19, 2, 150, 240}, {9, 14, 2, 150, 200}, {7, 11, 3, 240, 30},  {7, 12, 3, 240, 150},
    {8, 18, 3, 240, 90},  {9, 20, 3, 240, 150},
}};
