#pragma once
// The level numbers of the level catalogue.

#include <cstdint>

/// A level number. Regular levels by area: swamp 2-24, beach 39-68, lagoon 71-95, snow 98-127,
/// city 130-154, christmas 234-236; zombie waves 33-37; mysterious-zombie levels 228-232; tutorials
/// 205 and 206. Numbers without a layout play the first tutorial's.
enum LevelNumbers : int32_t {
    LevelNumberNone = 0,
    LevelNumberFirst = 2,
    LevelNumberZombieWaveSwamp = 33,
    LevelNumberZombieWaveLagoon = 37,
    LevelNumberFirstTutorial = 205,
    LevelNumberSecondTutorial = 206,
    LevelNumberLast = 239,
};
