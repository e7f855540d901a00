// How many zombies of a kind a random group gets, and how often weighted picks choose a kind.

#include "module/data/tables/ZombieInfoForGameplay.h"

#include "module/data/GameData.h"
#include "module/util/VorbelMathUtil.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

/// A count range for one list size; with the player's zombie-count bonus the maximum may widen.
struct CountRange {
    int8_t minimum;
    int8_t maximum;
    int8_t maximumWithBonus;
};

/// The ranges of a group of kinds for list sizes 1, 2, 3 and any other, and its skip chance.
struct CountRow {
    std::array<int8_t, 5> kinds;
    std::array<CountRange, 4> rangesByListSize;
    float skipChance;
};

constexpr CountRow kCountRows[] = {
    {{1, 6}, {{{2, 5, 5}, {1, 3, 3}, {0, 3, 4}, {0, 3, 4}}}, 0.0f},
    {{11, 16, 21}, {{{2, 5, 5}, {1, 3, 3}, {0, 4, 4}, {0, 4, 4}}}, 0.0f},
    {{2, 7}, {{{0, 3, 4}, {2, 3, 3}, {0, 3, 4}, {0, 3, 4}}}, 0.0f},
    {{13, 17, 22}, {{{0, 4, 4}, {2, 3, 3}, {0, 4, 4}, {0, 4, 4}}}, 0.0f},
    {{3, 8}, {{{0, 2, 3}, {0, 2, 3}, {0, 2, 2}, {0, 2, 3}}}, 0.0f},
    {{12, 18, 23}, {{{0, 3, 3}, {0, 3, 3}, {0, 3, 3}, {0, 3, 3}}}, 0.0f},
    {{4, 9, 14, 19, 24}, {{{0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}}}, 0.0f},
    {{5, 10, 15, 20, 25}, {{{0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}}}, 0.5f},
};

/// Every kind without a row of its own.
constexpr CountRow kOtherKindsCount = {{}, {{{1, 2, 2}, {1, 2, 2}, {1, 2, 2}, {1, 2, 2}}}, 0.0f};

/// A bonus at or below this is no bonus.
constexpr float kBonusThreshold = 0.1f;

/// Weights of the regular kinds 1 to 25, which their elite kinds share.
constexpr std::array<float, 25> kRegularWeights = {
    0.25f, 0.25f, 0.25f, 0.06f, 0.06f,    // swamp
    0.25f, 0.25f, 0.25f, 0.06f, 0.06f,    // beach
    0.25f, 0.25f, 0.25f, 0.025f, 0.025f,  // snow
    0.25f, 0.25f, 0.25f, 0.025f, 0.025f,  // city
    0.25f, 0.25f, 0.25f, 0.025f, 0.025f,  // lagoon
};

struct WeightRow {
    int16_t zombieId;
    float weight;
};

constexpr WeightRow kOtherWeights[] = {
    {26, 0.13f}, {27, 0.13f}, {28, 0.3f}, {29, 0.3f}, {5000, 0.33f}, {5010, 0.33f}, {5020, 0.33f},
};

const CountRow& countRowForKind(int zombieId)
{
    for (const CountRow& row : kCountRows) {
        for (int8_t kind : row.kinds) {
            if (kind != 0 && kind == zombieId)
                return row;
        }
    }
    return kOtherKindsCount;
}

/// Uniform in [0, 1) from the 48-bit generator.
double draw01()
{
    return static_cast<double>(lrand48()) / 2147483648.0;
}

} // namespace

int32_t ZombieInfoForGameplay::zombieCountWithZombieId(ZombieIds zombieId, int listSize, ZombieCountModifiers modifier)
{
    const bool hasBonus = static_cast<float>(GameData::sharedData()->statIncreaseZombieCount()) > kBonusThreshold;
    const CountRow& row = countRowForKind(zombieId);
    const CountRange& range = row.rangesByListSize[listSize >= 1 && listSize <= 3 ? listSize - 1 : 3];
    const int minimum = range.minimum;
    const int maximum = hasBonus ? range.maximumWithBonus : range.maximum;

    switch (modifier) {
    case ZombieCountMinimum: return minimum;
    case ZombieCountMaximum: return maximum;
    case ZombieCountMiddle: return minimum + (maximum - minimum) / 2;
    default: break;
    }

    bool skipped = false;
    int count = 0;
    if (draw01() < row.skipChance)
        skipped = true;
    else
        count = static_cast<int>(VorbelMathUtil::randomNumberFrom(minimum, maximum));

    switch (modifier) {
    case ZombieCountZeroToOneSometimes:
        if (skipped)
            return 0;
        if (count == 0 && draw01() < 0.5)
            count = 1;
        return count;
    case ZombieCountHalvedMostly:
        if (draw01() < 0.8)
            count /= 2;
        return count;
    case ZombieCountHalvedSometimes:
        if (count > 0 && draw01() < 0.5)
            count /= 2;
        return count;
    default:
        return count;
    }
}

float ZombieInfoForGameplay::zombieRandomProbability(ZombieIds zombieId)
{
    if (zombieId >= ZombieIdFirstRegular && zombieId <= ZombieIdLastRegular)
        return kRegularWeights[zombieId - 1];
    if (const int kind = regularKindForEliteZombieId(zombieId); kind != 0)
        return kRegularWeights[kind - 1];
    for (const WeightRow& row : kOtherWeights) {
        if (row.zombieId == zombieId)
            return row.weight;
    }
    return 0.0f;
}
