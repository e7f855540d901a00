#pragma once
// The world areas of the map; each level, zombie kind and machine belongs to one.

#include <cstdint>

/// A world area. 5 and values above 6 have no area of their own; tables answer their defaults.
enum WorldThemes : int32_t {
    WorldThemeSwamp = 0,
    WorldThemeBeach = 1,
    WorldThemeSnow = 2,
    WorldThemeCity = 3,
    WorldThemeLagoon = 4,
    WorldThemeChristmas = 6,
    /// Stands for all areas in zombie lists.
    WorldThemeAll = 8,
};

/// One of the five areas of the map, whose rows the area tables hold.
constexpr bool isAreaTheme(WorldThemes theme)
{
    return theme >= WorldThemeSwamp && theme <= WorldThemeLagoon;
}
