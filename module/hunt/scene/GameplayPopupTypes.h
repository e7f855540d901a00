/*
 * Ten popup kinds with explicit values from 0 to 9; the enum is unscoped over int32_t, so a kind
 * converts to a plain integer without a cast.
 */
#pragma once
// The hunt's popup kinds, as the scene chooses them.

#include <cstdint>

enum GameplayPopupTypes : int32_t {
    GameplayPopupTypePaused = 0,
    GameplayPopupTypeLost = 1,
    GameplayPopupTypeBossOutOfTime = 2,
    GameplayPopupTypeLevelEnded = 3,
    GameplayPopupTypeLevelEndedRankUp = 4,
    GameplayPopupTypeZombieWaveWon = 5,
    GameplayPopupTypeZombieWaveLost = 6,
    GameplayPopupTypeLongeLevelWon = 7,
    GameplayPopupTypeLongeStageComplete = 8,
    GameplayPopupTypeLongeRunOver = 9,
};
