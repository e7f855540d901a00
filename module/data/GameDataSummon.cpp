// Summoning: ordinary summons bought once or ten times, forced summons granted by the server, and the
// weekly ladder of mysterious summons with its growing chances.

#include "module/data/GameData.h"

#include <algorithm>
#include <array>

#include "module/data/ConjureData.h"
#include "module/data/PlayerDataRandom.h"
#include "module/data/PlayerDataScreens.h"
#include "module/data/SaturatedCounts.h"
#include "module/data/PlayerDataTime.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/util/Clock.h"
#include "module/util/QVLog.h"

namespace {

/// The tutorial during which a summon is fixed (the character 'o').
constexpr uint8_t kSummonTutorial = 111;

constexpr int kLadderSteps = 24;

/// Chances of the five extra results per ladder row 0 to 24: quality-3 zombie, quality-4 zombie, coins,
/// resources, high-level zombie.
using LadderRow = std::array<double, 5>;
constexpr LadderRow kLadderRows[] = {
    {0.02, 0.01, 0.02, 0.02, 0.03}, {0.02, 0.01, 0.02, 0.02, 0.03}, {0.02, 0.01, 0.02, 0.02, 0.03},
    {0.02, 0.01, 0.02, 0.02, 0.03}, {0.02, 0.01, 0.02, 0.02, 0.03}, {0.02, 0.01, 0.02, 0.02, 0.03},
    {0.04, 0.02, 0.04, 0.04, 0.06}, {0.04, 0.02, 0.04, 0.04, 0.06}, {0.04, 0.02, 0.04, 0.04, 0.06},
    {0.06, 0.03, 0.06, 0.06, 0.09}, {0.06, 0.03, 0.06, 0.06, 0.09}, {0.06, 0.03, 0.06, 0.06, 0.09},
    {0.08, 0.04, 0.08, 0.08, 0.12}, {0.08, 0.04, 0.08, 0.08, 0.12},
    {0.10, 0.05, 0.10, 0.10, 0.15}, {0.10, 0.05, 0.10, 0.10, 0.15},
    {0.12, 0.06, 0.12, 0.12, 0.18}, {0.12, 0.06, 0.12, 0.12, 0.18},
    {0.14, 0.07, 0.14, 0.14, 0.21},
    {0.16, 0.08, 0.16, 0.16, 0.24}, {0.16, 0.08, 0.16, 0.16, 0.24},
    {0.18, 0.09, 0.18, 0.18, 0.27}, {0.18, 0.09, 0.18, 0.18, 0.27},
    {0.20, 0.10, 0.20, 0.20, 0.30}, {0.20, 0.10, 0.20, 0.20, 0.30},
};
static_assert(std::size(kLadderRows) == kLadderSteps + 1);

/// Coins of the coin result by ladder step, in hundreds.
constexpr std::array<int32_t, kLadderSteps> kLadderCoins = {1,  2,  4,  6,  8,  10, 12, 15, 18, 21, 24, 27,
                                                            30, 34, 38, 42, 46, 50, 55, 60, 65, 70, 75, 80};

int32_t qualityOfOrdinarySummon()
{
    const int32_t c = PlayerDataRandom::below(100);
    return c == 0 ? 4 : c <= 5 ? 3 : c <= 29 ? 2 : 1;
}

int32_t levelOfOrdinarySummon()
{
    const int32_t c = PlayerDataRandom::below(100);
    return c <= 29 ? 1 : c <= 69 ? 2 : c <= 89 ? 3 : c <= 94 ? 4 : 5;
}

/// 3 half of the time, 4 three times in ten, else 5.
int32_t levelOfHighLevelZombie()
{
    const double u = PlayerDataRandom::uniform();
    return u < 0.5 ? 3 : u < 0.8 ? 4 : 5;
}

ConjureDataPtr zombieResult(const StoredZombiePtr& zombie)
{
    auto result = std::make_shared<ConjureData>();
    result->setValue(zombie);
    return result;
}

} // namespace

int32_t GameData::randomUnlockedZombieKind(int32_t band) const
{
    const ZombieProductList kinds = band == 0 ? arrayWithCurrentlyUnlockedZombies() : arrayWithCurrentlyUnlockedZombies(band);
    if (kinds.empty())
        return 0;
    return kinds[static_cast<std::size_t>(PlayerDataRandom::below(static_cast<int32_t>(kinds.size())))]->zombieId;
}

StoredZombiePtr GameData::zombieConjureOnce(bool guaranteed)
{
    int32_t quality = 3;
    int32_t level = 1;
    int32_t kind = 0;
    if (PlayerDataScreens::shared().isCurrentTutorial(kSummonTutorial)) {
        const ZombieProductList kinds = arrayWithCurrentlyUnlockedZombies();
        kind = kinds.empty() ? 0 : kinds.front()->zombieId;
    } else {
        quality = guaranteed ? 4 : qualityOfOrdinarySummon();
        level = quality == 1 ? 1 : levelOfOrdinarySummon();
        kind = randomUnlockedZombieKind(0);
    }
    if (kind == 0)
        return nullptr;
    StoredZombiePtr zombie = makeRewardZombie(kind, quality, level);
    appendStoredZombie(zombie);
    return zombie;
}

std::vector<StoredZombiePtr> GameData::zombieConjureWithTimes(int32_t count, bool firstGuaranteed)
{
    std::vector<StoredZombiePtr> summoned;
    if (count < 1)
        return summoned;
    raiseStoredCounters();
    int32_t guaranteedAt = 0;
    if (firstGuaranteed)
        guaranteedAt = 1;
    else if (count >= 10)
        guaranteedAt = PlayerDataRandom::below(count) + 1;
    for (int32_t position = 1; position <= count; ++position) {
        if (StoredZombiePtr zombie = zombieConjureOnce(position == guaranteedAt))
            summoned.push_back(zombie);
    }
    saveZombieData();
    return summoned;
}

StoredZombiePtr GameData::zombieConjureOnce(int32_t level, int32_t quality)
{
    return zombieConjureOnce(level, quality, -1, 0);
}

StoredZombiePtr GameData::zombieConjureOnce(int32_t level, int32_t quality, int32_t zombieId, int32_t band)
{
    const int32_t kind = zombieId == -1 ? randomUnlockedZombieKind(band) : zombieId;
    if (kind == 0)
        return nullptr;
    // Server grants are kept inside what storage and the section can hold.
    StoredZombiePtr zombie = makeRewardZombie(kind, quality, level);
    appendStoredZombie(zombie);
    return zombie;
}

std::vector<StoredZombiePtr> GameData::zombieForceConjureWithTimes(int32_t count, int32_t level, int32_t quality, int32_t zombieId,
                                                                   int32_t band)
{
    std::vector<StoredZombiePtr> summoned;
    if (count < 1)
        return summoned;
    raiseStoredCounters();
    // Counts come from server grants too: never more than the storage could ever hold.
    for (int32_t i = 0; i < std::min(count, kMostZombieCapacity); ++i) {
        if (StoredZombiePtr zombie = zombieConjureOnce(level, quality, zombieId, band))
            summoned.push_back(zombie);
    }
    saveZombieData();
    return summoned;
}

namespace {

/// One roll of the ladder: a hit puts the chance back to its step's row, a miss raises it by the next
/// step's row. The two zombie rolls hit at half their chance until it reaches certainty.
bool ladderRoll(std::array<double, 5>& chances, std::size_t roll, std::size_t step, bool halved)
{
    const double p = chances[roll];
    const double effective = halved && p < 0.999999 ? p * 0.5 : p;
    if (PlayerDataRandom::uniform() < effective) {
        chances[roll] = kLadderRows[step][roll];
        return true;
    }
    chances[roll] += kLadderRows[step + 1][roll];
    return false;
}

ConjureDataPtr ladderCoins(GameData& data, std::size_t step)
{
    const int32_t amount = kLadderCoins[step] * 100;
    data.addCashWithAmount(amount, false);
    auto coins = std::make_shared<ConjureData>();
    coins->setValue(ConjureData::Coins, amount);
    return coins;
}

/// A random plant resource, more of it the higher that plant's level.
ConjureDataPtr ladderResource(GameData& data, std::size_t step)
{
    GameDataForHome& home = *data.getHomeData();
    const int32_t plant = PlayerDataRandom::below(4);
    const int32_t plantLevel = static_cast<std::size_t>(plant) < home.plants.size() ? home.plants[static_cast<std::size_t>(plant)]->plantLevel : 1;
    const int32_t f = 10 * plantLevel;
    const auto amount = static_cast<int32_t>(static_cast<int64_t>(f) * f * kLadderCoins[step] / 120);
    int32_t* resources[] = {&home.power, &home.smelting, &home.laboratory, &home.water};
    *resources[plant] = saturatedSum(*resources[plant], amount);
    data.saveHomeData();
    auto resource = std::make_shared<ConjureData>();
    resource->setValue(static_cast<ConjureData::Type>(plant), amount);
    return resource;
}

/// The high-level zombie: its own roll unless the four others all hit, and a sure one after six
/// summons in a row without any hit.
void settleHighLevelZombie(GameData& data, GameDataForMiscData& misc, int hits, std::size_t step, std::vector<ConjureDataPtr>& results)
{
    // It carries the level it was drawn with, so it needs quality 2 (a quality-1 zombie is always level 1).
    const auto summon = [&data, &results]() {
        if (StoredZombiePtr zombie = data.zombieConjureOnce(levelOfHighLevelZombie(), 2))
            results.push_back(zombieResult(zombie));
    };
    if (hits >= 4) {
        misc.mysteriousSummonsB = 0;
        return;
    }
    if (ladderRoll(misc.mysteriousChances, 4, step, false)) {
        summon();
        ++hits;
    }
    if (hits > 0) {
        misc.mysteriousSummonsB = 0;
        return;
    }
    misc.mysteriousSummonsB += 1;
    if (misc.mysteriousSummonsB >= 6) {
        summon();
        misc.mysteriousChances[4] = kLadderRows[step][4];
        misc.mysteriousSummonsB = 0;
    }
}

} // namespace

std::vector<ConjureDataPtr> GameData::zombieMysteriousConjure()
{
    std::vector<ConjureDataPtr> results;
    if (!_miscData || !_home)
        return results;
    GameDataForMiscData& misc = *_miscData;
    // The step comes from the saved section: keep table reads inside the ladder.
    const auto step = static_cast<std::size_t>(std::clamp(misc.mysteriousSummons, 0, kLadderSteps - 1));
    auto& chances = misc.mysteriousChances;
    int hits = 0;

    // The base zombie: quality 1 is the bottom of the range the record can carry.
    if (StoredZombiePtr base = zombieConjureOnce(1, 1))
        results.push_back(zombieResult(base));
    for (std::size_t roll = 0; roll < 2; ++roll) {
        if (ladderRoll(chances, roll, step, true)) {
            if (StoredZombiePtr zombie = zombieConjureOnce(1, roll == 0 ? 3 : 4))
                results.push_back(zombieResult(zombie));
            ++hits;
        }
    }
    if (ladderRoll(chances, 2, step, false)) {
        results.push_back(ladderCoins(*this, step));
        ++hits;
    }
    if (ladderRoll(chances, 3, step, false)) {
        results.push_back(ladderResource(*this, step));
        ++hits;
    }
    settleHighLevelZombie(*this, misc, hits, step, results);

    misc.mysteriousSummons = std::min(static_cast<int32_t>(step) + 1, kLadderSteps - 1);
    saveZombieData();
    saveMiscData();
    return results;
}

void GameData::checkAndUpdateMysteriousConjureTime()
{
    if (!_miscData)
        return;
    GameDataForMiscData& misc = *_miscData;
    const std::optional<int64_t> stamp = parsedDayStamp(misc.mysteriousWeekStamp);
    const auto now = static_cast<int64_t>(qv::clockSeconds());
    // A damaged stamp restarts the ladder too, which also repairs the stamp.
    if (stamp && now - *stamp < 604801)
        return;
    misc.mysteriousSummons = 0;
    misc.mysteriousSummonsB = 0;
    misc.mysteriousChances = kLadderRows[0];
    std::tm monday = localTimeOf(static_cast<double>(now));
    monday.tm_mday -= (monday.tm_wday + 6) % 7;
    monday.tm_hour = 0;
    monday.tm_min = 0;
    monday.tm_sec = 0;
    monday.tm_isdst = -1;
    const std::time_t mondaySeconds = std::mktime(&monday);
    misc.mysteriousWeekStamp = dayStampText(localTimeOf(static_cast<double>(mondaySeconds)));
    saveMiscData();
}
