// Stored zombies grow by being fed other stored zombies; the base stats of every zombie; the orders of
// the stored-zombie lists and the feeding proposal.

#include "module/data/GameData.h"

#include <algorithm>
#include <array>
#include <map>

#include "module/util/QVLog.h"

namespace {

// Feeding turns the level and leftover experience of the foods into experience for a target,
// raises its level and takes the foods out of _storedZombies; two preview methods do the same sums
// without changing anything. Base stats come from a table rotated by attribute, and they lead the
// sort keys of the stat orders. The sorted lists are new vectors that share the stored records, so
// the storage order stays as it is, and the variants that take kinds filter a list after sorting
// it. The feeding proposal joins stacks of quality-1 zombies with low quality-2 ones, preferring
// the target's kind.
constexpr int32_t kMaxZombieLevel = 10;

/// Experience to go from level L to L + 1, for L 1 to 10 (the last is shown, never spent).
constexpr std::array<int32_t, 10> kLevelNeed = {40, 120, 360, 900, 2250, 4500, 9000, 18000, 36000, 40000};
/// What a zombie of level L is worth as food.
constexpr std::array<int32_t, 10> kFoodValue = {10, 26, 104, 338, 923, 2385, 5310, 11160, 22860, 46260};

/// Attribute-0 rows of qualities 1 to 3 by level 1 to 10; the other attributes rotate them right.
using StatRow = std::array<int8_t, 5>;
constexpr std::array<std::array<StatRow, 10>, 3> kBaseStats = {{
    {{{1, 0, 0, 0, 0}, {1, 0, 0, 0, 1}, {2, 1, 0, 0, 1}, {2, 1, 0, 1, 1}, {2, 2, 1, 1, 1},
      {3, 2, 1, 1, 1}, {3, 2, 2, 1, 2}, {3, 3, 2, 2, 2}, {4, 3, 2, 3, 2}, {4, 3, 3, 3, 3}}},
    {{{1, 1, 1, 0, 0}, {2, 1, 1, 0, 1}, {2, 2, 1, 1, 1}, {3, 2, 2, 1, 1}, {3, 3, 2, 2, 1},
      {4, 3, 2, 2, 2}, {4, 3, 3, 3, 2}, {5, 4, 4, 3, 2}, {5, 5, 4, 4, 3}, {6, 5, 5, 4, 4}}},
    {{{1, 1, 1, 1, 0}, {2, 2, 1, 1, 1}, {3, 2, 2, 2, 2}, {4, 3, 3, 3, 2}, {5, 4, 3, 3, 3},
      {6, 5, 4, 3, 3}, {6, 5, 5, 4, 4}, {7, 6, 5, 5, 4}, {7, 7, 6, 6, 5}, {8, 7, 7, 7, 6}}},
}};

/// `statBonus` entry of the product an arsenal row makes; -1 from row 17 up.
int32_t arsenalBonusIndexForRow(int32_t row)
{
    // Several rows share an entry: rows 0, 7 and 13 all give 11. The result -1 tells statKey to
    // leave the bonus out.
    static constexpr std::array<int8_t, 17> kIndex = {11, 12, 13, 14, 15, 16, 17, 11, 12, 13, 14, 15, 16, 11, 12, 13, 14};
    return row >= 0 && row < static_cast<int32_t>(kIndex.size()) ? kIndex[static_cast<std::size_t>(row)] : -1;
}

/// The need of a level; levels outside the table (from damaged data) need nothing more.
int32_t needOfLevel(int32_t level)
{
    // Because a need of 0 is always met, the levelling loops must bound the level themselves. They
    // stop at 10, and a level of 0 or less rises to 1 at no cost.
    return level >= 1 && level <= kMaxZombieLevel ? kLevelNeed[static_cast<std::size_t>(level - 1)] : 0;
}

int32_t foodValueOfLevel(int32_t level)
{
    // Levels outside the table count as the nearest end, so level 0 is worth 10 and level 12 is
    // worth 46260.
    return kFoodValue[static_cast<std::size_t>(std::clamp(level, 1, kMaxZombieLevel) - 1)];
}

using ZombieList = std::vector<StoredZombiePtr>;

// Copies the pointers and not the records. A null keep takes every zombie, and the stable sort
// leaves equal zombies in storage order.
ZombieList sortedCopy(const ZombieList& zombies, bool (*keep)(const StoredZombiesDataObject&),
                      bool (*before)(const StoredZombiesDataObject&, const StoredZombiesDataObject&))
{
    ZombieList sorted;
    for (const auto& zombie : zombies) {
        if (!keep || keep(*zombie))
            sorted.push_back(zombie);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [before](const StoredZombiePtr& a, const StoredZombiePtr& b) { return before(*a, *b); });
    return sorted;
}

bool aboveQualityOne(const StoredZombiesDataObject& zombie)
{
    return zombie.quality > 1;
}

/// The single-precision key of the stat orders.
float statKey(const StoredZombiesDataObject& zombie, int32_t stat, int32_t bonusIndex)
{
    const float bonus = bonusIndex >= 0 ? zombie.statBonus[static_cast<std::size_t>(bonusIndex)] : 0.0f;
    // The weights rank base stat first, then quality, then the finer terms. Base stat 3, quality
    // 2, bonus 0.1, level 5 and kind 7 give 300000 + 20000 + 10 + 50 - 7 = 320053. The kind is
    // subtracted, so lower kinds lead, and at equal base stat and quality a kind of 5000 outweighs
    // ten levels.
    return static_cast<float>(GameData::baseStatOfZombie(zombie, stat)) * 100000.0f + static_cast<float>(zombie.quality) * 10000.0f
        + bonus * 100.0f + static_cast<float>(zombie.level) * 10.0f - static_cast<float>(zombie.zombieId);
}

ZombieList sortedByStat(const ZombieList& zombies, int32_t stat, int32_t bonusIndex, bool reverse)
{
    ZombieList sorted;
    for (const auto& zombie : zombies) {
        // Quality-1 zombies are left out in both directions.
        if (aboveQualityOne(*zombie))
            sorted.push_back(zombie);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [stat, bonusIndex, reverse](const StoredZombiePtr& a, const StoredZombiePtr& b) {
        const float keyA = statKey(*a, stat, bonusIndex);
        const float keyB = statKey(*b, stat, bonusIndex);
        // Equal keys keep storage order both ways, so the reverse list is not an exact mirror of
        // the other.
        return reverse ? keyA < keyB : keyA > keyB;
    });
    return sorted;
}

// Keeps the order of the incoming list, so it can run after any sort. An empty list of kinds gives
// an empty result.
ZombieList filteredByKinds(const ZombieList& zombies, const std::vector<int32_t>& kinds)
{
    ZombieList filtered;
    for (const auto& zombie : zombies) {
        if (std::find(kinds.begin(), kinds.end(), zombie->zombieId) != kinds.end())
            filtered.push_back(zombie);
    }
    return filtered;
}

bool notWorking(const StoredZombiesDataObject& zombie)
{
    // Both plant values count as free; any other value keeps a quality-2 zombie out of the feeding
    // proposal.
    return zombie.plant == -1 || zombie.plant == 11;
}

} // namespace

int32_t GameData::baseStatOfZombie(const StoredZombiesDataObject& zombie, int32_t stat)
{
    // A stat outside 0 to 4 has no column in the table and counts as 0.
    if (stat < 0 || stat > 4)
        return 0;
    const int32_t level = std::clamp(zombie.level, 1, kMaxZombieLevel);
    const int32_t attribute = std::clamp(zombie.attribute, 0, 4);
    if (zombie.quality >= 5) {
        // Attribute 4 is treated as 3 here, so stat 4 is never the doubled one. At level 6 with
        // attribute 1, stat 1 is 12 and the others are 6.
        const int32_t strong = std::min(attribute, 3);
        return stat == strong ? 2 * level : level;
    }
    // Quality 4 is even: each stat equals the level and the attribute plays no part.
    if (zombie.quality == 4)
        return level;
    // Quality and level are clamped before indexing, so values outside the table read its nearest
    // row.
    const auto& row = kBaseStats[static_cast<std::size_t>(std::clamp(zombie.quality, 1, 3) - 1)][static_cast<std::size_t>(level - 1)];
    // Rotated right by the attribute: stat i of attribute a is stat (i - a) of attribute 0.
    return row[static_cast<std::size_t>((stat - attribute + 5) % 5)];
}

float GameData::foodSumForTarget(const StoredZombiesDataObject& target, const std::vector<StoredZombiePtr>& foods) const
{
    float sum = 0;
    for (const auto& food : foods) {
        // Leftover experience counts at 65 percent on top of the level's value, and a food of the
        // target's kind counts half as much again. A level-3 food with 100 experience is worth 104
        // + 65 = 169, or 253.5 for its own kind.
        float worth = static_cast<float>(foodValueOfLevel(food->level)) + 0.65f * static_cast<float>(food->experience);
        if (food->zombieId == target.zombieId)
            worth *= 1.5f;
        sum += worth;
    }
    return sum;
}

void GameData::StoredZombiesReinforcement(const StoredZombiePtr& target, const std::vector<StoredZombiePtr>& foods, int32_t multiplier)
{
    if (!target)
        return;
    // Rounded up before the multiplier applies: 253.5 becomes 254, and doubled it is 508. The
    // 64-bit type keeps the product from overflowing.
    const auto gained = static_cast<int64_t>(std::ceil(foodSumForTarget(*target, foods)));
    int64_t experience = static_cast<int64_t>(multiplier) * gained + target->experience;
    // Pays for one level after another. A level-1 zombie with 508 pays 40 and 120, reaches level 3
    // and keeps 348, short of the 360 for level 4.
    while (target->level <= kMaxZombieLevel - 1 && experience >= needOfLevel(target->level)) {
        experience -= needOfLevel(target->level);
        target->level += 1;
    }
    // At level 10 the rest is dropped; below it, the rest is capped to fit the 32-bit field.
    target->experience = target->level >= kMaxZombieLevel ? 0 : static_cast<int32_t>(std::min<int64_t>(experience, INT32_MAX));
    for (const auto& food : foods) {
        // The target stays in storage even if it is listed among its own foods.
        if (food == target)
            continue;
        // Foods are matched by pointer, so they must be the stored records themselves; an equal
        // copy would not be found.
        const auto found = std::find(_storedZombies.begin(), _storedZombies.end(), food);
        if (found != _storedZombies.end())
            _storedZombies.erase(found);
    }
    // Only plants 0 to 4 are passed on; the values notWorking accepts, -1 and 11, are not.
    if (target->plant >= 0 && target->plant <= 4)
        setProducPrepareLvup(target->plant, true);
}

// A preview that changes nothing. It leaves out the multiplier and drops the fraction, so a sum of
// 253.5 shows as 253. Without a target it is 0.
int32_t GameData::ExGet(const StoredZombiePtr& target, const std::vector<StoredZombiePtr>& foods) const
{
    return target ? static_cast<int32_t>(foodSumForTarget(*target, foods)) : 0;
}

// Gives the number of levels gained, not the level reached, by the same steps as
// StoredZombiesReinforcement but without touching the target. A level-1 zombie without experience
// that gains 508 gives 2.
int32_t GameData::LevelGet(const StoredZombiePtr& target, int32_t gained) const
{
    if (!target)
        return 0;
    int64_t experience = static_cast<int64_t>(gained) + target->experience;
    int32_t count = 0;
    while (target->level + count < kMaxZombieLevel && experience >= needOfLevel(target->level + count)) {
        experience -= needOfLevel(target->level + count);
        ++count;
    }
    return count;
}

int32_t GameData::GetMaxExpWithLevel(int32_t level) const
{
    return needOfLevel(level);
}

// Erases at most one record and returns how many went, 0 or 1. It does not save, and a pointer
// held elsewhere keeps the record alive.
int32_t GameData::removeStoredZombiesByID(int32_t serial)
{
    const auto found = std::find_if(_storedZombies.begin(), _storedZombies.end(),
                                    [serial](const StoredZombiePtr& zombie) { return zombie->serial == serial; });
    if (found == _storedZombies.end())
        return 0;
    _storedZombies.erase(found);
    return 1;
}

// Leaves out quality-1 zombies. Ties go to the higher quality and then the lower kind.
std::vector<StoredZombiePtr> GameData::sortStoredZombiesByLevel() const
{
    return sortedCopy(_storedZombies, aboveQualityOne, [](const StoredZombiesDataObject& a, const StoredZombiesDataObject& b) {
        if (a.level != b.level)
            return a.level > b.level;
        if (a.quality != b.quality)
            return a.quality > b.quality;
        return a.zombieId < b.zombieId;
    });
}

// Unlike the descending list this one includes quality 1, so the two can differ in length. The
// kind still ascends.
std::vector<StoredZombiePtr> GameData::sortStoredZombiesByLevelReverse() const
{
    return sortedCopy(_storedZombies, nullptr, [](const StoredZombiesDataObject& a, const StoredZombiesDataObject& b) {
        if (a.level != b.level)
            return a.level < b.level;
        if (a.quality != b.quality)
            return a.quality < b.quality;
        return a.zombieId < b.zombieId;
    });
}

std::vector<StoredZombiePtr> GameData::sortStoredZombiesByQuality() const
{
    return sortedCopy(_storedZombies, nullptr, [](const StoredZombiesDataObject& a, const StoredZombiesDataObject& b) {
        if (a.quality != b.quality)
            return a.quality > b.quality;
        if (a.level != b.level)
            return a.level > b.level;
        return a.zombieId < b.zombieId;
    });
}

// Compares the kind before the level, so zombies of one kind stand together within a quality.
std::vector<StoredZombiePtr> GameData::sortStoredZombiesByQualityReverse() const
{
    return sortedCopy(_storedZombies, nullptr, [](const StoredZombiesDataObject& a, const StoredZombiesDataObject& b) {
        if (a.quality != b.quality)
            return a.quality < b.quality;
        if (a.zombieId != b.zombieId)
            return a.zombieId < b.zombieId;
        return a.level < b.level;
    });
}

// The two numbers must belong together: stats 0 to 3 pair with bonus entries 2 to 5, here and in
// the reverse forms.
std::vector<StoredZombiePtr> GameData::sortStoredZombiesByStrength() const { return sortedByStat(_storedZombies, 0, 2, false); }
std::vector<StoredZombiePtr> GameData::sortStoredZombiesByPower() const { return sortedByStat(_storedZombies, 1, 3, false); }
std::vector<StoredZombiePtr> GameData::sortStoredZombiesByIntelligence() const { return sortedByStat(_storedZombies, 2, 4, false); }
std::vector<StoredZombiePtr> GameData::sortStoredZombiesByAgile() const { return sortedByStat(_storedZombies, 3, 5, false); }
std::vector<StoredZombiePtr> GameData::sortStoredZombiesByStrengthReverse() const { return sortedByStat(_storedZombies, 0, 2, true); }
std::vector<StoredZombiePtr> GameData::sortStoredZombiesByPowerReverse() const { return sortedByStat(_storedZombies, 1, 3, true); }
std::vector<StoredZombiePtr> GameData::sortStoredZombiesByIntelligenceReverse() const { return sortedByStat(_storedZombies, 2, 4, true); }
std::vector<StoredZombiePtr> GameData::sortStoredZombiesByAgileReverse() const { return sortedByStat(_storedZombies, 3, 5, true); }

// Sorts by stat 4 with the bonus entry of the given row; from row 17 up, or for a negative row,
// the bonus does not count.
std::vector<StoredZombiePtr> GameData::sortStoredZombiesByMaster(int32_t row) const
{
    return sortedByStat(_storedZombies, 4, arsenalBonusIndexForRow(row), false);
}

std::vector<StoredZombiePtr> GameData::sortStoredZombiesByMasterReverse(int32_t row) const
{
    return sortedByStat(_storedZombies, 4, arsenalBonusIndexForRow(row), true);
}

std::vector<StoredZombiePtr> GameData::GetStoredZombiesByLevelWithIds(const std::vector<int32_t>& kinds, bool reverse) const
{
    // Quality-1 zombies can appear only when reverse is set, because the descending level order
    // has already dropped them.
    return filteredByKinds(reverse ? sortStoredZombiesByLevelReverse() : sortStoredZombiesByLevel(), kinds);
}

std::vector<StoredZombiePtr> GameData::GetStoredZombiesByQualityWithIds(const std::vector<int32_t>& kinds, bool reverse) const
{
    // Both quality orders include quality 1, so here the direction does not change which zombies
    // appear.
    return filteredByKinds(reverse ? sortStoredZombiesByQualityReverse() : sortStoredZombiesByQuality(), kinds);
}

std::vector<StoredZombiePtr> GameData::GetStoredZombiesByStrengthWithIds(const std::vector<int32_t>& kinds, bool reverse) const
{
    return filteredByKinds(reverse ? sortStoredZombiesByStrengthReverse() : sortStoredZombiesByStrength(), kinds);
}

std::vector<StoredZombiePtr> GameData::GetStoredZombiesByPowerWithIds(const std::vector<int32_t>& kinds, bool reverse) const
{
    return filteredByKinds(reverse ? sortStoredZombiesByPowerReverse() : sortStoredZombiesByPower(), kinds);
}

std::vector<StoredZombiePtr> GameData::GetStoredZombiesByIntelligenceWithIds(const std::vector<int32_t>& kinds, bool reverse) const
{
    return filteredByKinds(reverse ? sortStoredZombiesByIntelligenceReverse() : sortStoredZombiesByIntelligence(), kinds);
}

std::vector<StoredZombiePtr> GameData::GetStoredZombiesByAgileWithIds(const std::vector<int32_t>& kinds, bool reverse) const
{
    return filteredByKinds(reverse ? sortStoredZombiesByAgileReverse() : sortStoredZombiesByAgile(), kinds);
}

std::vector<StoredZombiePtr> GameData::GetStoredZombiesByMasterWithIds(const std::vector<int32_t>& kinds, bool reverse, int32_t row) const
{
    return filteredByKinds(reverse ? sortStoredZombiesByMasterReverse(row) : sortStoredZombiesByMaster(row), kinds);
}

// Puts the given kind first, then higher levels, and among equal levels the lower quality. With
// kind 7, a level-1 zombie of kind 7 comes before a level-9 one of kind 3.
std::vector<StoredZombiePtr> GameData::sortStoredZombiesForFeedZombies(int32_t kind) const
{
    ZombieList sorted = _storedZombies;
    std::stable_sort(sorted.begin(), sorted.end(), [kind](const StoredZombiePtr& a, const StoredZombiePtr& b) {
        const bool aKind = a->zombieId == kind;
        const bool bKind = b->zombieId == kind;
        if (aKind != bKind)
            return aKind;
        if (a->level != b->level)
            return a->level > b->level;
        if (a->quality != b->quality)
            return a->quality < b->quality;
        return a->zombieId < b->zombieId;
    });
    return sorted;
}

std::vector<std::vector<StoredZombiePtr>> GameData::getQualityOneLevelOneZombieCount(int32_t kind) const
{
    constexpr std::size_t kStackSize = 20;
    // Stack numbers end at 99 because the key is kind * 100 + number; 100 would run into the next
    // kind's keys.
    constexpr int32_t kLastStack = 99;
    std::map<int32_t, ZombieList> stacks;
    for (const auto& zombie : _storedZombies) {
        // Only the quality is tested; the level is not.
        if (zombie->quality != 1)
            continue;
        int32_t n = 0;
        // Finds the first stack of the kind with room. 45 zombies of kind 7 fill keys 700 and 701
        // with 20 each and leave 5 in 702. The last stack, 99, takes everything beyond the limit.
        while (n < kLastStack && stacks[zombie->zombieId * 100 + n].size() >= kStackSize)
            ++n;
        stacks[zombie->zombieId * 100 + n].push_back(zombie);
        qv::log("AddqualityOneLevelOneZombies : %d", zombie->zombieId);
    }
    std::vector<ZombieList> own;
    std::vector<ZombieList> others;
    for (auto& [key, stack] : stacks) {
        if (stack.empty())
            continue;
        (stack.front()->zombieId == kind ? own : others).push_back(std::move(stack));
    }
    // The own kind's stacks come largest first; the others keep the map's order, ascending by kind
    // and then stack number.
    std::stable_sort(own.begin(), own.end(), [](const ZombieList& a, const ZombieList& b) { return a.size() > b.size(); });
    own.insert(own.end(), others.begin(), others.end());
    return own;
}

// Proposes at most ten foods in four passes: quality-1 stacks of the kind, its free quality-2
// zombies up to level 3, then the same two groups from other kinds. Earlier passes win when the
// places run out.
std::vector<StoredZombiePtr> GameData::GetStroedZombiesForFeedZombies(int32_t kind) const
{
    constexpr std::size_t kMostFoods = 10;
    ZombieList foods;
    const ZombieList ordered = sortStoredZombiesForFeedZombies(kind);
    const auto stacks = getQualityOneLevelOneZombieCount(kind);
    const auto add = [&foods](const StoredZombiePtr& zombie) {
        if (foods.size() < kMostFoods)
            foods.push_back(zombie);
    };
    for (const auto& stack : stacks) {
        // Each stack offers only its first zombie. The size is checked before marking, so a zombie
        // that finds no place stays unmarked; the mark lands on the shared stored record although
        // the method is const.
        if (stack.front()->zombieId == kind && foods.size() < kMostFoods) {
            stack.front()->listSelected = true;
            add(stack.front());
        }
    }
    for (const auto& zombie : ordered) {
        if (zombie->zombieId == kind && notWorking(*zombie) && zombie->quality == 2 && zombie->level <= 3)
            add(zombie);
    }
    for (const auto& stack : stacks) {
        if (stack.front()->zombieId != kind && foods.size() < kMostFoods) {
            stack.front()->listSelected = true;
            add(stack.front());
        }
    }
    for (const auto& zombie : ordered) {
        // The limit below 30 keeps higher kinds out of this last pass, among them 31 to 35, which
        // playerHasMysteriousZombie looks for.
        if (zombie->zombieId < 30 && zombie->zombieId != kind && notWorking(*zombie) && zombie->quality == 2 && zombie->level <= 3)
            add(zombie);
    }
    return foods;
}

bool GameData::playerHasMysteriousZombie() const
{
    return std::any_of(_storedZombies.begin(), _storedZombies.end(),
                       [](const StoredZombiePtr& zombie) { return zombie->zombieId >= 31 && zombie->zombieId <= 35; });
}

int32_t GameData::GetCurrentUpgradeZombieId() const
{
    // Takes the first selected zombie in storage order; 0 means none is selected.
    const auto found = std::find_if(_storedZombies.begin(), _storedZombies.end(), [](const StoredZombiePtr& zombie) { return zombie->selected; });
    return found == _storedZombies.end() ? 0 : (*found)->zombieId;
}

bool GameData::getIsVioletZombie() const
{
    return std::any_of(_storedZombies.begin(), _storedZombies.end(), [](const StoredZombiePtr& zombie) { return zombie->quality == 3; });
}

bool GameData::getIsGoldenZombie() const
{
    // Tests for quality 4 exactly, so a quality-5 zombie does not count.
    return std::any_of(_storedZombies.begin(), _storedZombies.end(), [](const StoredZombiePtr& zombie) { return zombie->quality == 4; });
}

int32_t GameData::getMaxLevelZombie() const
{
    // Starting from 0 makes an empty storage return 0.
    int32_t highest = 0;
    for (const auto& zombie : _storedZombies)
        highest = std::max(highest, zombie->level);
    return highest;
}
