/*
 * Creates and resets the single hunt record and turns caught zombies into storage records. The
 * constructor prepares the lists, and sharedState then applies the debug level override once.
 * addCaughtZombie reads bossHunt to choose its rules, so the mode has to be set before the first
 * catch and clearData has to wait until after the last.
 */
#include "module/data/GameState.h"

#include "module/data/GameData.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/util/DebugVariables.h"

namespace {

constexpr std::size_t kListRoom = 30;

// -1 means that no override is set, so 0 counts as a real level.
int32_t levelOverride()
{
    return DebugVariables::sharedVariables()->levelOverride;
}

} // namespace

GameState::GameState()
{
    resetZombieArrays();
}

std::shared_ptr<GameState> GameState::sharedState()
{
    static const std::shared_ptr<GameState> instance = [] {
        std::shared_ptr<GameState> state(new GameState());
        state->updateLevelNumber();
        return state;
    }();
    return instance;
}

void GameState::updateLevelNumber()
{
    if (levelOverride() != -1)
        levelNumber = levelOverride();
}

void GameState::updateLevelNumberWithNumber(int32_t level)
{
    levelNumber = levelOverride() != -1 ? levelOverride() : level;
}

void GameState::clearData()
{
    bossHunt = false;
    zombieWaveHunt = false;
    bloodSuckHeal = 0;
    bloodSuckChance = 0;
    clearLongeProps();
}

void GameState::clearLongeProps()
{
    christmasWeakening = 0;
    damageCap = false;
    zombiesDropItems = false;
    zombiesDropCoins = false;
    stunReduction = 0;
}

void GameState::addSpawnedZombie(const std::shared_ptr<ZombieInfoForGameplay>& zombie)
{
    spawnedZombies.push_back(zombie);
}

void GameState::addCaughtZombie(const std::shared_ptr<ZombieInfoForGameplay>& zombie)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    auto stored = std::make_shared<StoredZombiesDataObject>();
    // An elite or a boss is stored as the regular kind it is built on.
    stored->zombieId = zombie->storedZombieId;
    // The id goes in first, then quality and level, and the attribute and skill calls follow so
    // that they receive a record with all three set.
    data->setStoreZombieOnlyID(*stored);
    if (bossHunt) {
        data->bossZombieSetQuality(*stored);
        data->bossZombieSetLevel(*stored);
    } else {
        data->storeZombieSetQuality(*stored);
        data->storeZombieSetLevel(*stored);
    }
    data->storeZombieSetAttribute(*stored);
    data->storeZombieSetSkill(*stored);
    // The drawn values are copied back so that the gameplay record and the storage record agree.
    zombie->quality = stored->quality;
    zombie->level = stored->level;
    caughtZombies.push_back(zombie);
    caughtStoredZombies.push_back(std::move(stored));
}

void GameState::resetZombieArrays()
{
    // The reserve only avoids early reallocation; a list may grow past 30.
    for (auto* list : {&spawnedZombies, &caughtZombies}) {
        list->clear();
        list->reserve(kListRoom);
    }
    caughtStoredZombies.clear();
    caughtStoredZombies.reserve(kListRoom);
    zombieWaveRewards.clear();
}
