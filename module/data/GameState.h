#pragma once
// The running state of the current hunt: level, mode, zombies to spawn and caught, loadout effects,
// a frame counter, and flags scenes leave for each other. Never saved.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "module/data/StoredZombiesDataObject.h"

class GameDataForReward;
class ZombieInfoForGameplay;

/// The one running-hunt record (main thread only).
class GameState {
public:
    /// The record, made on first use with its start values and the debug level override applied.
    static std::shared_ptr<GameState> sharedState();

    /// Applies the debug level override when it is set.
    void updateLevelNumber();
    /// Sets the level to play, or the debug level override when it is set.
    void updateLevelNumberWithNumber(int32_t level);
    /// Clears the mode flags and the loadout effects.
    void clearData();
    /// Clears the long-range props copied in for a hunt: each lasts that one hunt, so an ordinary hunt starts without them.
    void clearLongeProps();
    void addSpawnedZombie(const std::shared_ptr<ZombieInfoForGameplay>& zombie);
    /// Makes the caught zombie's storage record by the normal or boss rules and lists both.
    void addCaughtZombie(const std::shared_ptr<ZombieInfoForGameplay>& zombie);
    /// Empties the per-hunt result lists; the planned zombies stay.
    void levelStarted() { resetZombieArrays(); }
    void resetZombieArrays();
    /// Appends the rewards of the zombie wave just won (the wave rules, GameDataWaves.cpp).
    void getRandomZombieWaveRewards();
    void resetFrameNumber() { frameNumber = 1; }
    void resetSpawnedZombieCount() { spawnedZombieCount = 0; }
    void resetNeedShowPowerUpDialogFlag() { needShowPowerUpDialog = false; }
    /// Counts 1 to 500, then 1 again.
    void advanceOneFrame() { frameNumber = frameNumber < 500 ? frameNumber + 1 : 1; }
    /// True every n-th frame; n must be positive.
    bool matchesFrameNumber(int32_t n) const { return n > 0 && frameNumber % n == 0; }

    /// Set by the lose and time-out screens; the next world map offers the power-ups and clears it.
    bool needShowPowerUpDialog = false;
    /// The next world map opens the zombie-wave dialog again (set when a zombie-wave hunt starts).
    bool reopenZombieWaveDialog = false;
    /// The zombie list confirmed a machine loading; the factory reads and clears it.
    uint8_t squeezerConfirmed = 0;
    bool cityJetpack = false;
    bool bossHunt = false;
    bool zombieWaveHunt = false;
    /// The hunt about to be played is a mysterious-zombie level (set by the scene changer).
    bool mysteriousHunt = false;
    int32_t bloodSuckHeal = 0;
    float bloodSuckChance = 0;
    float christmasWeakening = 0;
    bool damageCap = false;
    /// The long-range props of the drops: every caught zombie drops part 16 half the time, or a coin worth 500.
    bool zombiesDropItems = false;
    bool zombiesDropCoins = false;
    /// The long-range mode's stun-time reduction; counts only on a long-range level.
    float stunReduction = 0;
    /// The kind of the running level: 0 to 4 the regular kinds, 6 the long-range mode.
    int32_t levelKind = 0;
    int32_t frameNumber = 1;
    int32_t zombiesToCatch = 0;
    /// Seconds the limited-view layer stays after a jellyfish touch; parked at -1.
    float viewLayerTimer = 0.0f;
    int32_t spawnedZombieCount = 0;
    /// Per area the normal drone whose search the map shows, then the same for boss drones; -1 for none.
    std::array<int32_t, 10> searchDroidIds{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    /// Per area 0 to 4: the map's drone search shows an enabled find-now video offer (written every frame).
    std::array<bool, 5> videoSpeedUpOffered{};
    bool startFlag = true;
    bool appInBackground = false;
    /// A rewarded video or an ad took the screen; the factory and the map read and clear it when the game comes
    /// back from the background, and only wait for their refresh.
    bool ignoreNextForeground = false;
    /// A banner or native ad answered; the factory does not rebuild when the game comes back from it.
    bool adReturn = false;
    int32_t levelNumber = 205;
    int32_t levelTheme = 0;
    std::vector<std::shared_ptr<ZombieInfoForGameplay>> zombiesToSpawn;
    std::vector<std::shared_ptr<ZombieInfoForGameplay>> spawnedZombies;
    std::vector<std::shared_ptr<ZombieInfoForGameplay>> caughtZombies;
    std::vector<StoredZombiePtr> caughtStoredZombies;
    std::vector<std::shared_ptr<GameDataForReward>> zombieWaveRewards;
    int32_t challengeWeapon = 0;
    bool openHomeLevelUp = false;

private:
    GameState();
};
