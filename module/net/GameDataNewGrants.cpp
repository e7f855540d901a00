// Reward grants through the account mirror: each reward kind reaches the player record's own rule.

#include "module/net/GameDataNew.h"

#include <algorithm>
#include <array>

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"

namespace {

/// Coins of the gold bag by player level band.
struct LevelCoins {
    int32_t highestLevel;
    int32_t coins;
};
constexpr std::array<LevelCoins, 7> kLevelCoins = {{
    {10, 200},
    {20, 500},
    {30, 1000},
    {40, 2000},
    {50, 3000},
    {60, 4000},
    {106, 5000},
}};

/// An item's stock is one signed byte.
constexpr int32_t kMostStock = 127;

} // namespace

bool GameDataNew::getProduct(const QVStoreData& entry, int32_t times)
{
    const int32_t amount = entry.num * times;
    switch (entry.type) {
    case 0:
        addRes(entry.subType, amount);
        return true;
    case 1:
        addRess(entry.subType, amount);
        return true;
    case 2:
        addZombies(amount, entry.level, entry.quality, entry.subType, 10);
        return true;
    case 3:
        addZombies(amount, entry.level, entry.quality, 0, entry.subType);
        return true;
    case 4:
        addProperty(entry.subType, amount);
        return true;
    case 5:
        addFashion(entry.subType);
        return true;
    case 6:
        addGloda(entry.subType, amount);
        return true;
    case 8:
        addPlayerLevel(entry.subType, entry.num);
        return true;
    default:
        return false;
    }
}

void GameDataNew::addRes(int32_t kind, int32_t amount)
{
    const auto data = GameData::sharedData();
    switch (kind) {
    case 0:
        data->addMachinePart1Amount(amount);
        break;
    case 1:
        data->addMachinekSmelting(amount);
        break;
    case 2:
        data->addMachinePart2Amount(amount);
        break;
    case 3:
        data->addMachinePart3Amount(amount);
        break;
    default:
        break;
    }
}

void GameDataNew::addRess(int32_t kind, int32_t amount)
{
    if (kind == 0)
        GameData::sharedData()->addMachinekAllres(amount);
}

void GameDataNew::addZombies(int32_t count, int32_t level, int32_t quality, int32_t zombieId, int32_t conjureKind)
{
    _showGrantedZombies = true;
    const auto data = GameData::sharedData();
    _grantedZombies = zombieId != 0 ? data->addZombieToStorageWithZombieID(zombieId, quality, level, count)
                                    : data->zombieForceConjureWithTimes(count, level, quality, -1, conjureKind);
}

void GameDataNew::addProperty(int32_t equipmentId, int32_t amount)
{
    const auto data = GameData::sharedData();
    if (!GameData::isEquipment(equipmentId)) {
        data->buyFiveAmmoForEquipment(equipmentId, amount, true);
        return;
    }
    const auto item = data->equipmentDataWithId(equipmentId);
    if (!item) {
        qv::log("granted item %d has no record; nothing stocked", equipmentId);
        return;
    }
    item->amount = static_cast<int8_t>(std::clamp(item->amount + amount, 0, kMostStock));
    data->saveEquipmentData();
}

void GameDataNew::addFashion(int32_t accessoryId)
{
    const auto data = GameData::sharedData();
    data->buyAccessoryWithId(accessoryId, true);
    data->updateSelectedAccessoryWithId(accessoryId);
    QVUtils::dispatchCustomEvent("al");
}

void GameDataNew::addGloda(int32_t kind, int32_t amount)
{
    const auto data = GameData::sharedData();
    if (kind == 0) {
        data->cashBoughtWithAmount(amount);
    } else if (kind == 1) {
        const int32_t level = data->playerLevel();
        for (const LevelCoins& band : kLevelCoins) {
            if (level <= band.highestLevel) {
                data->cashBoughtWithAmount(band.coins);
                break;
            }
        }
    }
}

void GameDataNew::addPlayerLevel(int32_t mode, int32_t value)
{
    const auto data = GameData::sharedData();
    if (mode == 1)
        data->setPlayerLevel(value);
    else if (mode == 0)
        data->setPlayerLevel(data->playerLevel() + value);
}
