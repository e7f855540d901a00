// Reward grants through the account mirror: each reward kind reaches the player record's own rule.

#include "module/net/GameDataNew.h"

#include <algorithm>
#include <array>

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/PlayerDataScreens.h"
#include "module/data/tables/ZombieKinds.h"
#include "module/net/JsonReading.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"

namespace {

/// Coins of the gold bag by player level band.
struct LevelCoins {
    // The band's last level, itself included. A band starts just after the one before it, so the
    // rows must stay in ascending order.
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

// False tells `getProduct` that the sub type is unknown, which it then logs.
bool GameDataNew::grantResourceAward(int32_t subType, int32_t amount)
{
    if (subType >= 0 && subType <= 3) {
        addRes(subType, amount);
        return true;
    }
    if (subType == 4 || subType == 5) {
        GameData::sharedData()->addMachinekAllres(amount);
        return true;
    }
    return false;
}

// `times` is 1, or 2 when doubled; `amount` is the award's number already multiplied by it. Each
// sub type uses one of them or neither, and that decides whether doubling has an effect.
bool GameDataNew::grantZombieAward(const ActivityAwardData& award, int32_t times, int32_t amount)
{
    const int32_t subType = award.subType;
    switch (subType) {
    case 0:
    case 1:
    case 6:
    case 7:
        // The conjure kind is the sub type less one, so sub type 0 passes -1 and sub type 7 passes
        // 6. A doubled award of 3 conjures 6 times.
        addZombie(subType - 1, award.level, award.quality, award.zombieId, amount);
        return true;
    case 2:
    case 3:
    case 4:
    case 5:
        // A bag is a fixed ten conjures, so neither the award's number nor doubling changes it.
        addZombies(subType - 1, award.level, award.quality, award.zombieId);
        return true;
    case 12:
        GameData::sharedData()->addSpecialZombieToStorageWithZombieID(40, 1);
        return true;
    case 13:
        // Of the three super zombie cases only this one follows doubling; the other two store a
        // single zombie.
        GameData::sharedData()->addSpecialZombieToStorageWithZombieID(ZombieIdFirstSuper, times);
        return true;
    case 14:
        GameData::sharedData()->addSpecialZombieToStorageWithZombieID(ZombieIdLastSuper, 1);
        return true;
    default:
        return false;
    }
}

// Pays one award by its type. Cases that break out of the switch reach the log line and return
// false, while premium currency returns false without logging.
bool GameDataNew::getProduct(const ActivityAwardPtr& award, bool doubled)
{
    if (!award)
        return false;
    const int32_t m = doubled ? 2 : 1;
    // A server amount near the int32 limit saturates instead of overflowing when doubled.
    const int32_t amount = jsonreading::saturatedProduct(award->num, m);
    const int32_t subType = award->subType;
    switch (award->type) {
    case 0:
        if (grantResourceAward(subType, amount))
            return true;
        break;
    case 1:
        if (grantZombieAward(*award, m, amount))
            return true;
        break;
    case 2:
        // Items are never doubled.
        addProperty(award->stringId, award->num);
        return true;
    case 3:
        // For an accessory the sub type is the accessory id, used when the award has no id text.
        addFashion(award->stringId, subType);
        return true;
    case 4:
        addGlod(amount);
        return true;
    case 5:
        // Premium currency is paid by the server's reply, never here.
        return false;
    case 6:
        if (subType >= 1 && subType <= 4) {
            // Pieces take the plain number, not the doubled one. `canPlayAD` likewise refuses a
            // video for events with items, accessories or pieces.
            addzombiesChip(subType, award->num);
            return true;
        }
        break;
    default:
        break;
    }
    qv::log("award of type %d, sub type %d grants nothing here", award->type, subType);
    return false;
}

// Pays a reward entry, whose type numbers differ from those of an activity award: type 4 is an
// item here but coins there.
bool GameDataNew::getProduct(const QVStoreData& entry, int32_t times)
{
    const int32_t amount = jsonreading::saturatedProduct(entry.num, times);
    switch (entry.type) {
    case 0:
        addRes(entry.subType, amount);
        return true;
    case 1:
        addRess(entry.subType, amount);
        return true;
    case 2:
        addZombies(amount, entry.level, entry.quality, entry.subType, 10);
        // The sub type is the zombie id. Conjure kind 10 matters only when that id is 0, because
        // `addZombies` then conjures instead of storing.
        return true;
    case 3:
        // Zombie id 0 forces the conjuring branch, and the sub type becomes the conjure kind.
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
        // The number is passed without `times`, since in mode 1 it is the level to set and not an
        // amount.
        addPlayerLevel(entry.subType, entry.num);
        return true;
    case 7:
    case 9:
        // Pieces and premium currency are granted by the server's requests.
        return false;
    default:
        qv::log("reward entry of type %d grants nothing", entry.type);
        return false;
    }
}

// Kind 1 has a call of its own, so kinds and part numbers do not line up throughout: kind 0 is
// part 1, while kinds 2 and 3 are parts 2 and 3. Other kinds change nothing.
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

void GameDataNew::addZombie(int32_t kind, int32_t level, int32_t quality, int32_t zombieId, int32_t times)
{
    _showGrantedZombies = true;
    // The list is replaced, not extended, so it holds the zombies of the latest grant only.
    _grantedZombies = GameData::sharedData()->zombieForceConjureWithTimes(times, level, quality, zombieId, kind);
}

void GameDataNew::addZombies(int32_t kind, int32_t level, int32_t quality, int32_t zombieId)
{
    addZombie(kind, level, quality, zombieId, 10);
}

// The fifth argument selects this overload over the bag one. The first argument is a count here
// but a conjure kind there, so dropping an argument would still compile with another meaning.
void GameDataNew::addZombies(int32_t count, int32_t level, int32_t quality, int32_t zombieId, int32_t conjureKind)
{
    _showGrantedZombies = true;
    const auto data = GameData::sharedData();
    // Storing takes quality before level, conjuring takes level before quality. All are plain
    // integers, so the compiler would not notice a swap.
    _grantedZombies = zombieId != 0 ? data->addZombieToStorageWithZombieID(zombieId, quality, level, count)
                                    : data->zombieForceConjureWithTimes(count, level, quality, -1, conjureKind);
}

void GameDataNew::addProperty(const std::string& stringId, int32_t amount)
{
    GameData::sharedData()->buyFiveAmmoForEquipment(GameData::stringIdTranslatedPropId(stringId), amount, false);
}

void GameDataNew::addProperty(int32_t equipmentId, int32_t amount)
{
    const auto data = GameData::sharedData();
    // Only equipment has a record with a stock to raise; other ids go through the ammunition
    // purchase.
    if (!GameData::isEquipment(equipmentId)) {
        data->buyFiveAmmoForEquipment(equipmentId, amount, true);
        return;
    }
    const auto item = data->equipmentDataWithId(equipmentId);
    if (!item) {
        qv::log("granted item %d has no record; nothing stocked", equipmentId);
        return;
    }
    // The sum is clamped as an int before it is narrowed: 120 plus 20 is stored as 127, where a
    // bare cast to a signed byte would give -116. A negative sum becomes 0.
    item->amount = static_cast<int8_t>(std::clamp(item->amount + amount, 0, kMostStock));
    // The record was changed directly, so its section has to be saved here.
    data->saveEquipmentData();
}

void GameDataNew::addFashion(const std::string& stringId, int32_t accessoryId)
{
    addFashion(stringId.empty() ? accessoryId : GameData::stringIdTranslatedAccessoryId(stringId));
}

// The accessory is bought before it is selected, and the event goes out last, so its listeners run
// after both steps.
void GameDataNew::addFashion(int32_t accessoryId)
{
    const auto data = GameData::sharedData();
    data->buyAccessoryWithId(accessoryId, true);
    data->updateSelectedAccessoryWithId(accessoryId);
    PlayerDataScreens::shared().accessoryBought(accessoryId);
    QVUtils::dispatchCustomEvent("al");
}

void GameDataNew::addGlod(int32_t amount) { GameData::sharedData()->cashBoughtWithAmount(amount); }

// Kind 1 ignores `amount` and pays by player level: level 25 falls in the band up to 30 and gets
// 1000 coins.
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
                // Without this stop the higher bands would pay as well. A level above the last
                // band is paid nothing.
                break;
            }
        }
    }
}

// With value 5 at level 20, mode 1 sets level 5 and mode 0 sets level 25. Other modes leave the
// level alone.
void GameDataNew::addPlayerLevel(int32_t mode, int32_t value)
{
    const auto data = GameData::sharedData();
    if (mode == 1)
        data->setPlayerLevel(value);
    else if (mode == 0)
        data->setPlayerLevel(data->playerLevel() + value);
}

void GameDataNew::addzombiesChip(int32_t piece, int32_t amount)
{
    if (piece < 1 || piece > 4) {
        qv::log("piece %d does not exist; nothing granted", piece);
        return;
    }
    // Pieces count from 1 but `pieceIdOfIndex` counts from 0, so piece 1 becomes index 0 and
    // "piece0001". A piece not held yet is entered with 0.
    int32_t& count = _account->pieces[pieceIdOfIndex(piece - 1)];
    // Adding in 64 bits lets a count near the int32 limit stop there instead of overflowing; a
    // negative amount cannot take it below 0. Only the mirror in memory changes here, not its
    // file.
    count = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(count) + amount, 0, INT32_MAX));
}
