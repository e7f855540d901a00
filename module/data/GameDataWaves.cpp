// The home-defence zombie waves: line-ups, how many waves and how much defence the player level opens,
// the daily reset, the rewards of a won wave, and the damage of a stun.

#include "module/data/GameData.h"

#include <algorithm>
#include <array>

#include "module/data/ErrorNetMsg.h"
#include "module/data/GameDataForReward.h"
#include "module/data/GameState.h"
#include "module/data/PlayerDataRandom.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/PlayerDataTime.h"
#include "module/data/ProductOrderData.h"
#include "module/util/Clock.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"

namespace {

constexpr int32_t kWaveHealth = 1000;
constexpr int32_t kRestoresPerDay = 2;

/// Normal zombies, elite zombies and bosses of each wave by waves won.
constexpr std::array<std::array<int32_t, 3>, 25> kWaveLineUps = {{
    {5, 1, 0}, {6, 2, 0}, {8, 0, 1}, {8, 1, 1}, {10, 2, 1}, {10, 2, 0}, {8, 1, 1}, {8, 2, 1}, {10, 3, 1},
    {15, 3, 2}, {10, 3, 0}, {8, 2, 1}, {10, 2, 1}, {10, 3, 1}, {10, 3, 2}, {10, 4, 0}, {10, 2, 1},
    {10, 4, 1}, {10, 2, 2}, {15, 3, 2}, {10, 6, 0}, {10, 4, 1}, {12, 5, 1}, {10, 4, 2}, {10, 4, 3},
}};

/// Shows the server's message when a grant failed.
void tipOnFailure(const ErrorNetMsg& error)
{
    if (error.code != 0)
        displayTipsMsg(error.message);
}

} // namespace

// Starts again from wave zero at full health and spends one reset. resetCount stops at 0 and is
// not tested here, so a call with none left still restores.
void GameDataForZombieWave::restore()
{
    active = true;
    waveNumber = 0;
    health = kWaveHealth;
    maxHealth = kWaveHealth;
    resetCount = std::max(resetCount - 1, 0);
}

void GameDataForZombieWave::fullHealth()
{
    health = kWaveHealth;
    maxHealth = kWaveHealth;
}

// The index is the count of waves won, so 0 gives the first line-up {5, 1, 0} and 24 the last,
// {10, 4, 3}. A count of 25 or a negative one has no row and gives three zeros.
std::vector<int32_t> GameData::getZombieNumbersByCurrentWaveNumber(int32_t wave) const
{
    if (wave < 0 || wave >= static_cast<int32_t>(kWaveLineUps.size()))
        return {0, 0, 0};
    const auto& row = kWaveLineUps[static_cast<std::size_t>(wave)];
    return {row[0], row[1], row[2]};
}

// Each upper bound belongs to its band: level 29 opens 5 waves and level 30 opens 10. Levels up to
// 16 stand apart and get 25. getHomelandDurabilityMax cuts at the same levels, so a bound moved
// here has to move there too.
int32_t GameData::getMaxWaveForZombieWaves() const
{
    const int32_t level = playerLevel();
    if (level <= 16)
        return 25;
    if (level <= 29)
        return 5;
    if (level <= 44)
        return 10;
    if (level <= 59)
        return 15;
    if (level <= 79)
        return 20;
    return 25;
}

// Works from a count of open waves: 5 fails the first test and gives level 30. With 25 open no
// band is left and the answer is 999.
int32_t GameData::getLevelForNextWave(int32_t wavesOpen) const
{
    if (wavesOpen < 5)
        return 17;
    if (wavesOpen < 10)
        return 30;
    if (wavesOpen < 15)
        return 44;
    if (wavesOpen < 20)
        return 60;
    if (wavesOpen < 25)
        return 80;
    return 999;
}

// The level band sets a base and each bought accessory adds 2: level 35 with 3 bought gives 20 + 6
// = 26. Up to level 16 the base is 0 and accessories add nothing.
int32_t GameData::getHomelandDurabilityMax() const
{
    const int32_t level = playerLevel();
    const int32_t base = level <= 16 ? 0 : level <= 29 ? 15 : level <= 44 ? 20 : level <= 59 ? 25 : level <= 79 ? 30 : 35;
    if (base == 0)
        return 0;
    const auto bought = std::count_if(_accessories.begin(), _accessories.end(), [](const auto& accessory) { return accessory->bought; });
    return base + 2 * static_cast<int32_t>(bought);
}

void GameData::checkRestoreTime()
{
    if (!_zombieWave)
        return;
    GameDataForZombieWave& wave = *_zombieWave;
    // A damaged stamp counts as an earlier day, so the day's reset repairs it.
    if (!dayStampBeforeTodayUtc8(wave.resetStamp))
        return;
    const auto now = static_cast<int64_t>(qv::clockSeconds());
    // restore() lowers resetCount by one, so the daily 2 is assigned after it; the other way round
    // the day would start with 1.
    wave.restore();
    wave.resetCount = kRestoresPerDay;
    wave.resetStamp = dayStampText(localTimeOf(static_cast<double>(now)));
    saveZombieWaveData();
}

// Hands out each listed reward by its kind. The list is not emptied here;
// GameState::resetZombieArrays does that, so a second call before it would grant the same rewards
// again.
void GameData::claimRewardFromZombieWaveReward()
{
    // The pointer returned by sharedState() is a temporary that can end before the loop body runs;
    // the list outlives it because sharedState() keeps its own static reference.
    for (const auto& reward : GameState::sharedState()->zombieWaveRewards) {
        if (!reward)
            continue;
        switch (reward->rewardKind) {
        case GameDataForReward::Item: buyOneAmmoForEquipment(reward->itemId, reward->itemCount); break;
        case GameDataForReward::Zombie:
            if (reward->zombie)
                addZombiesToStorageWithZombieInfo({reward->zombie});
            break;
        case GameDataForReward::Power: addMachinePart1Amount(reward->powerAmount); break;
        case GameDataForReward::Smelting: addMachinekSmelting(reward->smeltingAmount); break;
        case GameDataForReward::Water: addMachinePart3Amount(reward->waterAmount); break;
        case GameDataForReward::Laboratory: addMachinePart2Amount(reward->laboratoryAmount); break;
        case GameDataForReward::ResourceBag:
            addMachinePart1Amount(reward->powerAmount);
            addMachinekSmelting(reward->smeltingAmount);
            addMachinePart2Amount(reward->laboratoryAmount);
            addMachinePart3Amount(reward->waterAmount);
            break;
        case GameDataForReward::SpecialPart:
            if (!reward->partGranted)
                PlayerDataServer::sharedServer().pieceGet(reward->partId, reward->partCount, 3, tipOnFailure);
            break;
        case GameDataForReward::Coins: addCashWithAmount(reward->coins, false); break;
        case GameDataForReward::Premium: {
            const auto order = reward->getProductOrderData(0);
            addOrderData(order, true);
            PlayerDataServer::sharedServer().productBuy(reward->productId, order->orderId, tipOnFailure, 0);
            break;
        }
        default: break;
        }
    }
}

// Looks the reason up, resolves the area case, then applies the cap: reason 5 costs 2, or 1 under
// protection, while reason 14 stays at 0. Reasons outside 0 to 15 cost nothing.
int32_t GameData::getDamageByReasn(int32_t reason) const
{
    // Damage to the defence by the reason it was hit; reason 1 hurts by the area of the hunt.
    constexpr int32_t kByArea = -1;
    constexpr std::array<int32_t, 16> kDamageByReason = {1, kByArea, 1, 1, 1, 2, 2, 1, 2, 1, 2, 2, 2, 1, 0, 2};
    constexpr std::array<int32_t, 5> kDamageByArea = {1, 1, 1, 2, 1};
    int32_t damage = reason >= 0 && reason < static_cast<int32_t>(kDamageByReason.size()) ? kDamageByReason[static_cast<std::size_t>(reason)] : 0;
    // The marker has to be replaced before the cap, since min(-1, 1) would keep -1 as the damage.
    if (damage == kByArea) {
        const auto theme = static_cast<WorldThemes>(GameState::sharedState()->levelTheme);
        damage = isAreaTheme(theme) ? kDamageByArea[static_cast<std::size_t>(theme)] : 0;
    }
    if (_accessoryTotals.damageProtection || GameState::sharedState()->damageCap)
        damage = std::min(damage, 1);
    return damage;
}

void GameData::clearProbation()
{
    for (const auto& item : _equipment)
        item->fullAmmoBought = false;
    for (const auto& accessory : _accessories)
        accessory->probation = false;
}

// Out-of-range arguments are clamped: quality 7 with level 12 becomes 5 and 10. Quality is settled
// first because quality 1 forces level 1; attributes and skills come last so that those calls see
// the final quality and level.
StoredZombiePtr GameData::makeRewardZombie(int32_t zombieId, int32_t quality, int32_t level)
{
    StoredZombiePtr zombie = makeStoredZombie(zombieId);
    zombie->quality = std::clamp(quality, 1, 5);
    zombie->level = zombie->quality == 1 ? 1 : std::clamp(level, 1, 10);
    storeZombieSetAttribute(*zombie);
    storeZombieSetSkill(*zombie);
    return zombie;
}

// Coins come first, then one of three branches adds more: a draw out of 100 for waves not
// divisible by 5, premium with a part for 10, 15, 20 and 25, and a draw out of 80 for the rest,
// such as wave 5. Wave 7 at level 20 gives 7 * 20 * 5 = 700 coins.
void GameState::getRandomZombieWaveRewards()
{
    const auto data = GameData::sharedData();
    const auto wave = data->getZombieWaveData();
    if (!wave)
        return;
    const int32_t w = wave->waveNumber;
    zombieWaveRewards.push_back(GameDataForReward::createRewardCoin(w * data->playerLevel() * 5));
    if (w % 5 != 0) {
        const int32_t n = w <= 10 ? 1 : w <= 15 ? 2 : w <= 20 ? 3 : 4;
        const int32_t r = PlayerDataRandom::below(100);
        // Of the 100 values, 30 give items, 39 zombies, 30 resources and 1 a special part.
        if (r <= 29) {
            zombieWaveRewards.push_back(GameDataForReward::createRewardItem(n));
        } else if (r <= 68) {
            for (int32_t i = 0; i < n; ++i)
                zombieWaveRewards.push_back(GameDataForReward::createRewardZombieWithQuality(2));
        } else if (r <= 98) {
            for (int32_t i = 0; i < n; ++i)
                zombieWaveRewards.push_back(GameDataForReward::createRewardRandomResource());
        } else {
            zombieWaveRewards.push_back(GameDataForReward::createRewardRandomSpecialZombiePart(n));
        }
    } else if (w >= 10 && w <= 25) {
        // One draw picks both the product and the part. At wave 15 with i = 2, step is 1, so the
        // rewards are 15 premium under product1107 and part 7 with second argument 2. The first
        // products lie 4 apart, which leaves room for i from 0 to 3 without overlap.
        const int32_t i = PlayerDataRandom::below(4);
        static constexpr std::array<int32_t, 4> kPremium = {5, 15, 30, 50};
        static constexpr std::array<int32_t, 4> kFirstProduct = {1101, 1105, 1109, 1113};
        const auto step = static_cast<std::size_t>(w / 5 - 2);
        zombieWaveRewards.push_back(
            GameDataForReward::createRewardPlutonium(kPremium[step], "product" + std::to_string(kFirstProduct[step] + i)));
        zombieWaveRewards.push_back(GameDataForReward::createRewardSpecialZombiePart(5 + i, static_cast<int32_t>(step) + 1, true));
    } else {
        const int32_t v = PlayerDataRandom::below(80);
        if (v <= 14) {
            zombieWaveRewards.push_back(GameDataForReward::createRewardRandomSpecialZombiePart(1));
        } else if (v <= 19) {
            zombieWaveRewards.push_back(GameDataForReward::createRewardZombie(3, 1));
        } else if (v <= 39) {
            // Each amount draws: one statement each, in the order of the kinds.
            const int32_t power = data->getResourceBaseNumber(0, 1);
            const int32_t smelting = data->getResourceBaseNumber(1, 1);
            const int32_t laboratory = data->getResourceBaseNumber(2, 1);
            const int32_t water = data->getResourceBaseNumber(3, 1);
            // Written as arguments of this call, the four draws could run in any order, since C++
            // leaves the order of argument evaluation open.
            zombieWaveRewards.push_back(GameDataForReward::createRewardResource(power, smelting, laboratory, water));
        } else if (v <= 59) {
            zombieWaveRewards.push_back(GameDataForReward::createRewardItem(2));
        } else {
            zombieWaveRewards.push_back(GameDataForReward::createRewardZombieWithLevel(5));
        }
    }
}
