// Which zombies a hunt holds: kind lists per area, line-ups around a preferred count or to a fixed count,
// boss line-ups, hazards and the difficulty of a random zombie.

#include "module/data/GameData.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/base/Random.h"
#include "module/data/GameConfig.h"
#include "module/data/GameState.h"
#include "module/data/PlayerDataRandom.h"
#include "module/data/tables/GameplayDifficultyInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/util/DebugVariables.h"
#include "module/util/VorbelMathUtil.h"

namespace {

struct ThemeKinds {
    std::array<int32_t, 5> always;
    int32_t mysterious;
    /// Listed once unlocked; 0 for none.
    int32_t special;
};

constexpr std::array<ThemeKinds, 5> kThemeKinds = {{
    {{1, 2, 3, 4, 5}, 31, 26},
    {{6, 7, 8, 9, 10}, 32, 27},
    {{11, 13, 12, 14, 15}, 33, 28},
    {{16, 17, 18, 19, 20}, 34, 29},
    {{21, 22, 23, 24, 25}, 35, 0},
}};

constexpr std::array<int32_t, 3> kChristmasKinds = {5000, 5010, 5020};

constexpr std::array<std::array<int32_t, 5>, 5> kEliteKinds = {{
    {4000, 4020, 4040, 4060, 4080},
    {4100, 4120, 4140, 4160, 4180},
    {4200, 4240, 4220, 4260, 4280},
    {4300, 4320, 4340, 4360, 4380},
    {4400, 4420, 4440, 4460, 4480},
}};

constexpr std::array<int32_t, 6> kFiveStarKinds = {36, 37, 38, 39, 40, 41};

constexpr std::array<int32_t, 25> kBossKinds = {501, 521, 541, 560, 580, 600, 620, 640, 660, 680, 700, 740, 720,
                                                760, 780, 800, 820, 840, 860, 880, 900, 920, 940, 960, 980};

struct BossChain {
    /// Templates of the chain; the kind of template t is t - 41.
    std::array<int32_t, 5> templates;
    int32_t length;
    bool firstAlways;
    /// Left out of zombie waves; 0 for none.
    int32_t skippedInWaves;
};

constexpr std::array<BossChain, 5> kBossChains = {{
    {{42, 43, 44, 45, 46}, 5, true, 45},
    {{47, 48, 49, 50, 51}, 5, true, 48},
    {{52, 53, 54, 55, 56}, 5, true, 53},
    {{57, 58, 59, 60, 61}, 5, false, 60},
    {{62, 63, 64, 65, 66}, 5, false, 65},
}};

constexpr int32_t kChristmasBossTemplate = 117;

constexpr int kMaxLineUpPasses = 501;

using ProductList = GameData::ZombieProductList;

ProductList productsOf(const std::vector<int32_t>& kinds)
{
    ProductList list;
    list.reserve(kinds.size());
    for (int32_t kind : kinds)
        list.push_back(ZombieInfoForProducts::infoWithZombieId(static_cast<ZombieIds>(kind)));
    return list;
}

int32_t unlockLevelOf(int32_t kind)
{
    return ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(static_cast<ZombieIds>(kind));
}

bool isZombieWaveHunt()
{
    return GameState::sharedState()->zombieWaveHunt;
}

/// Whether a small- or big-zombie challenge with too few chances so far needs the line-up's help.
bool challengeNeedsHelp(const std::shared_ptr<GameDataForChallengeItem>& challenge)
{
    if (!challenge)
        return false;
    const int32_t completed = challenge->levelsCompleted;
    const int32_t chances = challenge->opportunities;
    return (completed >= 4 && chances < 3) || (completed == 3 && chances < 2)
        || ((completed == 1 || completed == 2) && chances < 1);
}

} // namespace

GameData::ZombieProductList GameData::arrayWithAllZombiesWithTheme(int32_t theme, bool includeMysterious) const
{
    if (theme == 8) {
        ZombieProductList all;
        for (int32_t area = 0; area <= 4; ++area) {
            ZombieProductList row = arrayWithAllZombiesWithTheme(area, includeMysterious);
            all.insert(all.end(), row.begin(), row.end());
        }
        return all;
    }
    std::vector<int32_t> kinds;
    if (theme == 6) {
        kinds.assign(kChristmasKinds.begin(), kChristmasKinds.end());
    } else if (theme >= 0 && theme <= 4) {
        const ThemeKinds& row = kThemeKinds[static_cast<std::size_t>(theme)];
        kinds.assign(row.always.begin(), row.always.end());
        if (includeMysterious)
            kinds.push_back(row.mysterious);
        if (row.special != 0 && playerLevel() >= unlockLevelOf(row.special))
            kinds.push_back(row.special);
    }
    return productsOf(kinds);
}

GameData::ZombieProductList GameData::arrayWithAllZombies(bool includeMysterious) const
{
    return arrayWithAllZombiesWithTheme(8, includeMysterious);
}

GameData::ZombieProductList GameData::arrayWithAllEliteZombiesWithTheme(int32_t theme) const
{
    std::vector<int32_t> kinds;
    if (theme == 8) {
        for (const auto& row : kEliteKinds)
            kinds.insert(kinds.end(), row.begin(), row.end());
    } else if (theme == 6) {
        kinds.assign(kEliteKinds[0].begin(), kEliteKinds[0].end());
    } else if (theme >= 0 && theme <= 4) {
        kinds.assign(kEliteKinds[static_cast<std::size_t>(theme)].begin(), kEliteKinds[static_cast<std::size_t>(theme)].end());
    }
    return productsOf(kinds);
}

GameData::ZombieProductList GameData::arrayWithCurrentlyUnlockedZombiesWithTheme(int32_t theme, bool includeMysterious) const
{
    ZombieProductList unlocked;
    for (const auto& kind : arrayWithAllZombiesWithTheme(theme, includeMysterious)) {
        if (playerLevel() >= unlockLevelOf(kind->zombieId) && (includeMysterious || !kind->isMysterious))
            unlocked.push_back(kind);
    }
    return unlocked;
}

GameData::ZombieProductList GameData::arrayWithCurrentlyUnlockedEliteZombiesWithTheme(int32_t theme) const
{
    ZombieProductList unlocked;
    for (const auto& kind : arrayWithAllEliteZombiesWithTheme(theme)) {
        if (playerLevel() >= unlockLevelOf(kind->zombieId))
            unlocked.push_back(kind);
    }
    return unlocked;
}

GameData::ZombieProductList GameData::arrayWithCurrentlyUnlockedZombies() const
{
    return arrayWithCurrentlyUnlockedZombiesWithTheme(8, false);
}

GameData::ZombieProductList GameData::arrayWithCurrentlyUnlockedZombies(int32_t band) const
{
    ZombieProductList inBand;
    for (const auto& kind : arrayWithCurrentlyUnlockedZombies()) {
        const int32_t level = unlockLevelOf(kind->zombieId);
        const bool matches = band == 1 ? level <= 17
            : band == 2                ? level >= 18 && level <= 31
            : band == 3                ? level >= 32 && level <= 45
            : band == 4                ? level >= 46 && level <= 67
                                       : true;
        if (matches)
            inBand.push_back(kind);
    }
    return inBand;
}

GameData::ZombieProductList GameData::arrayWithCurrentlyLockedZombies(int32_t theme) const
{
    ZombieProductList locked;
    for (const auto& kind : arrayWithAllZombiesWithTheme(theme, false)) {
        if (unlockLevelOf(kind->zombieId) > playerLevel())
            locked.push_back(kind);
    }
    return locked;
}

std::shared_ptr<ZombieInfoForProducts> GameData::nextUnlockedZombie(int32_t theme) const
{
    std::shared_ptr<ZombieInfoForProducts> next;
    int32_t lowest = 1000;
    for (const auto& kind : arrayWithCurrentlyLockedZombies(theme)) {
        const int32_t level = unlockLevelOf(kind->zombieId);
        if (level < lowest) {
            lowest = level;
            next = kind;
        }
    }
    return next;
}

GameData::ZombieProductList GameData::arrayWithCurrentlyFiveStars() const
{
    std::vector<int32_t> kinds;
    for (int32_t kind : kFiveStarKinds) {
        if (playerLevel() >= unlockLevelOf(kind))
            kinds.push_back(kind);
    }
    return productsOf(kinds);
}

GameData::ZombieProductList GameData::arrayWithCurrentlyUnlockedBossZombies() const
{
    std::vector<int32_t> kinds;
    for (int32_t kind : kBossKinds) {
        if (playerLevel() >= unlockLevelOf(kind))
            kinds.push_back(kind);
    }
    return productsOf(kinds);
}

bool GameData::MysteriousCatchedAtleastOnce(int32_t theme) const
{
    if (!_generalInfo || theme < 0 || theme > 4)
        return false;
    return _generalInfo->mysteriousCaught[static_cast<std::size_t>(theme)];
}

int32_t GameData::getZombieCountWithZombieId(int32_t zombieId) const
{
    return static_cast<int32_t>(std::count_if(_storedZombies.begin(), _storedZombies.end(),
                                              [zombieId](const StoredZombiePtr& zombie) { return zombie->zombieId == zombieId; }));
}

std::pair<int32_t, int32_t> GameData::preferedZombieCountWithTheme(int32_t theme)
{
    const int32_t level = playerLevel();
    const auto reached = [level](int32_t kind) { return level >= unlockLevelOf(kind); };
    int32_t bottom = 4;
    int32_t top = 5;
    const auto set = [&bottom, &top](int32_t b, int32_t t) {
        bottom = b;
        top = t;
    };
    if (theme == 0) {
        if (reached(5)) set(5, 9);
        else if (reached(4)) set(5, 8);
        else if (reached(3)) set(5, 7);
        else if (reached(2)) set(5, 6);
    } else if (theme == 1) {
        if (reached(10)) set(5, 10);
        else if (reached(9)) set(5, 9);
        else if (reached(8)) set(5, 7);
        else if (reached(7)) set(5, 6);
    } else {
        // Snow, city and every other area share one pattern over their own kinds.
        const int32_t first = theme == 2 ? 11 : theme == 3 ? 16 : 21;
        const int32_t middle = theme == 2 ? 12 : first + 2;
        const int32_t second = theme == 2 ? 13 : first + 1;
        if (reached(first + 4) || reached(first + 3)) set(6, 10);
        else if (reached(middle)) set(6, 9);
        else if (reached(second)) set(5, 6);
    }
    const int32_t bonus = statIncreaseZombieCount();
    int32_t extra = 0;
    if (bonus > 0)
        extra = PlayerDataRandom::below(bonus + 1);
    else if (bonus < 0)
        extra = -PlayerDataRandom::below(-bonus + 1);
    return {bottom + extra, top - bottom};
}

void GameData::applyLineUpFeatures(ZombieGameplayList& lineUp, int32_t theme, bool fixedCount)
{
    const int32_t level = playerLevel();
    int32_t cap = 3;
    if (theme == 3 || theme == 4)
        cap = 2;
    else if (fixedCount ? level == GameplayDifficultyInfo::levelWhenZombieArmorLevel1Unlocks()
                        : level <= GameplayDifficultyInfo::levelWhenZombieArmorLevel1Unlocks())
        cap = 1;
    else if (level < GameplayDifficultyInfo::levelWhenZombieArmorsRaiseToNormalLevel())
        cap = 2;

    const bool armorChallenge = matchesCurrentChallengeType(4, 0);
    int32_t minimumArmored = 0;
    if (armorChallenge) {
        minimumArmored = static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(1, 3));
        const auto challenge = getCurrentChallengeDataInProgress();
        if (challenge && challenge->levelsCompleted >= 2 && challenge->opportunities < 2 * challenge->levelsCompleted)
            minimumArmored = static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(2, 3));
    }

    int32_t armored = 0;
    for (const auto& zombie : lineUp) {
        if (zombie->isSmallZombie)
            increaseOpportunityCountBy(1, 7, 0);
        else if (zombie->isBigZombie)
            increaseOpportunityCountBy(1, 8, 0);

        const int32_t kind = zombie->zombieId;
        int32_t feature = 0;
        switch (kind) {
        case 3:
            feature = level < GameplayDifficultyInfo::levelWhenZombiesThrowWeaponsFaster() || PlayerDataRandom::uniform() < 0.25 ? 2 : 3;
            break;
        case 7:
        case 12: feature = 8; break;
        case 8: feature = 4; break;
        case 13: feature = 5; break;
        case 18: feature = 6; break;
        case 22: feature = 11; break;
        case 23: feature = 10; break;
        case 5000: feature = 12; break;
        case 5010: feature = 13; break;
        case 5020: feature = 14; break;
        default: break;
        }

        int32_t secondFeature = 0;
        if (level >= GameplayDifficultyInfo::levelWhenZombiesEvadesToOtherDirection() && theme != 3 && theme != 4)
            secondFeature = PlayerDataRandom::uniform() < 0.025 ? 1 : 0;

        int32_t armor = 0;
        bool mayWear = false;
        float chance = 0.25f;
        switch (theme) {
        case 0: mayWear = kind != 26 && level >= GameplayDifficultyInfo::levelWhenZombieArmorLevel1Unlocks(); break;
        case 1:
            if (kind == 27)
                armor = 11;
            mayWear = kind != 27;
            break;
        case 2: mayWear = kind != 28; break;
        case 3:
            mayWear = kind == 16 || kind == 18;
            chance = 0.3f;
            break;
        case 4:
            mayWear = kind == 21 || kind == 22 || kind == 23;
            chance = 0.3f;
            break;
        default: break;
        }
        if (mayWear) {
            const double u = PlayerDataRandom::uniform();
            if ((armored < minimumArmored || u < chance) && armored < cap) {
                const double value = PlayerDataRandom::uniform();
                switch (theme) {
                case 0: armor = level < GameplayDifficultyInfo::levelWhenZombieArmorLevel2Unlocks() || value < 0.5 ? 1 : 2; break;
                case 1: armor = value < 0.65 ? 3 : 4; break;
                case 2: armor = value < 0.65 ? 5 : 6; break;
                case 3: armor = value < 0.65 ? 7 : 8; break;
                default: armor = value < 0.65 ? 9 : 10; break;
                }
                const int32_t counted = armorChallenge ? (zombie->canHaveArmor ? 1 : 0) : 1;
                armored += counted;
                // Each armour counts once toward the armour challenge, when it is given.
                if (counted > 0)
                    increaseOpportunityCountBy(counted, 4, 0);
            }
        }
        zombie->updateArmor(static_cast<ArmorTypes>(armor));
        zombie->updateSpecialFeature(static_cast<ZombieSpecialFeatures>(feature));
        zombie->updateSecondSpecialFeature(static_cast<ZombieSecondSpecialFeatures>(secondFeature));
    }
}

GameData::ZombieGameplayList GameData::arrayOfRandomZombiesWithTheme(int32_t theme)
{
    ZombieProductList candidates = arrayWithCurrentlyUnlockedZombiesWithTheme(theme, false);
    if (candidates.empty())
        return {};
    VorbelMathUtil::shuffleArray(candidates);

    const auto [minimum, spread] = preferedZombieCountWithTheme(theme);
    const bool smallChallenge = matchesCurrentChallengeType(7, 0);
    const bool bigChallenge = matchesCurrentChallengeType(8, 0);
    const bool needsHelp = (smallChallenge || bigChallenge) && challengeNeedsHelp(getCurrentChallengeDataInProgress());

    ZombieGameplayList lineUp;
    for (int pass = 0; pass < kMaxLineUpPasses; ++pass) {
        lineUp.clear();
        for (const auto& kind : candidates) {
            const int32_t owned = getZombieCountWithZombieId(kind->zombieId);
            ZombieCountModifiers modifier = ZombieCountPlainDraw;
            if (owned >= kind->manyStoredThreshold)
                modifier = ZombieCountHalvedMostly;
            else if (owned >= kind->fewStoredThreshold)
                modifier = ZombieCountHalvedSometimes;
            else if (owned == 0)
                modifier = ZombieCountZeroToOneSometimes;
            int32_t count = ZombieInfoForGameplay::zombieCountWithZombieId(kind->zombieId, static_cast<int>(candidates.size()), modifier);
            const auto sample = ZombieInfoForGameplay::createWithZombieTemplate(kind->actorTemplate);
            if ((smallChallenge && sample->isSmallZombie) || (bigChallenge && sample->isBigZombie)) {
                if (needsHelp)
                    count = 1;
                else if (count < 1 && PlayerDataRandom::uniform() < 0.5)
                    count = 1;
            }
            for (int32_t i = 0; i < count; ++i)
                lineUp.push_back(ZombieInfoForGameplay::createWithZombieTemplate(kind->actorTemplate));
        }
        const auto size = static_cast<int32_t>(lineUp.size());
        if (size >= minimum && size <= minimum + spread)
            break;
    }
    VorbelMathUtil::shuffleArray(lineUp);
    applyLineUpFeatures(lineUp, theme, false);
    return lineUp;
}

GameData::ZombieGameplayList GameData::arrayOfRandomZombiesWithZombieCount(int32_t count, int32_t theme)
{
    ZombieGameplayList lineUp = arrayOfRandomZombiesWithTheme(theme);
    VorbelMathUtil::shuffleArray(lineUp);
    if (static_cast<std::size_t>(std::max(count, 0)) < lineUp.size())
        lineUp.resize(static_cast<std::size_t>(std::max(count, 0)));
    return lineUp;
}

GameData::ZombieGameplayList GameData::arrayOfRandomZombiesWithThemeAndCount(int32_t theme, int32_t count, bool elite, bool masks)
{
    ZombieProductList candidates =
        elite ? arrayWithCurrentlyUnlockedEliteZombiesWithTheme(theme) : arrayWithCurrentlyUnlockedZombiesWithTheme(theme, false);
    if (candidates.empty())
        return {};
    VorbelMathUtil::shuffleArray(candidates);
    const bool smallChallenge = matchesCurrentChallengeType(7, 0);
    const bool bigChallenge = matchesCurrentChallengeType(8, 0);
    const bool needsHelp = (smallChallenge || bigChallenge) && challengeNeedsHelp(getCurrentChallengeDataInProgress());
    const bool wave = isZombieWaveHunt();
    const int32_t level = playerLevel();

    struct Candidate {
        ActorTemplates actorTemplate;
        float raw;
        bool small;
        bool big;
    };
    std::vector<Candidate> weighted;
    for (const auto& kind : candidates) {
        const auto sample = ZombieInfoForGameplay::createWithZombieTemplate(kind->actorTemplate);
        weighted.push_back({kind->actorTemplate, ZombieInfoForGameplay::zombieRandomProbability(kind->zombieId),
                            sample->isSmallZombie, sample->isBigZombie});
    }
    const auto adjusted = [this, &candidates, &weighted](std::size_t i) {
        float q = weighted[i].raw;
        if (weighted[i].small || weighted[i].big) {
            const int32_t owned = getZombieCountWithZombieId(candidates[i]->zombieId);
            q = owned < 5 ? 0.125f : owned < 10 ? 0.1f : owned == 10 ? q : 0.05f;
        }
        return std::max(q, 0.0f);
    };

    ZombieGameplayList lineUp;
    const int32_t target = std::max(count, 0);
    float rawSum = 0;
    for (std::size_t i = 0; i < weighted.size() && static_cast<int32_t>(lineUp.size()) < target; ++i) {
        int32_t k = static_cast<int32_t>(static_cast<float>(target) * adjusted(i));
        if ((smallChallenge && weighted[i].small) || (bigChallenge && weighted[i].big)) {
            if (needsHelp)
                k = 1;
            else if (k == 0 && PlayerDataRandom::uniform() < 0.5)
                k = 1;
        }
        k = std::min(k, target - static_cast<int32_t>(lineUp.size()));
        for (int32_t j = 0; j < k; ++j) {
            const bool plutonium = PlayerDataRandom::below(100) < 10 && theme != 6 && !wave && level > 15;
            lineUp.push_back(ZombieInfoForGameplay::createWithZombieTemplate(
                plutonium ? static_cast<ActorTemplates>(plutoniumZombieWithTheme(theme)) : weighted[i].actorTemplate));
        }
        rawSum += weighted[i].raw;
    }

    const int32_t open = target - static_cast<int32_t>(lineUp.size());
    for (int32_t place = 0; place < open; ++place) {
        float v = rawSum * static_cast<float>(engine::random01());
        for (std::size_t i = 0; i < weighted.size(); ++i) {
            v -= adjusted(i);
            if (v <= 0) {
                lineUp.push_back(ZombieInfoForGameplay::createWithZombieTemplate(weighted[i].actorTemplate));
                break;
            }
        }
    }

    VorbelMathUtil::shuffleArray(lineUp);
    applyLineUpFeatures(lineUp, theme, true);
    if (masks && GameConfig::sharedData()->rowsLoaded()) {
        for (const auto& zombie : lineUp)
            zombie->updateHalloweenMask(true);
    }
    return lineUp;
}

GameData::ZombieGameplayList GameData::arrayOfBossZombieWithTheme(int32_t theme, int32_t count, bool single)
{
    _bossZombieIds.clear();
    if (single) {
        _bossZombieIds.push_back(1);
        return {ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(42))};
    }
    std::vector<int32_t> chain;
    if (theme == 6) {
        chain.push_back(kChristmasBossTemplate);
        _bossZombieIds.push_back(gettypereawboss(kChristmasBossTemplate));
    } else if (theme >= 0 && theme <= 4) {
        const BossChain& row = kBossChains[static_cast<std::size_t>(theme)];
        const bool wave = isZombieWaveHunt();
        for (int32_t i = 0; i < row.length; ++i) {
            const int32_t actorTemplate = row.templates[static_cast<std::size_t>(i)];
            const int32_t kind = actorTemplate - 41;
            if (!(i == 0 && row.firstAlways) && playerLevel() < unlockLevelOf(kind))
                break;
            if (wave && actorTemplate == row.skippedInWaves)
                continue;
            chain.push_back(actorTemplate);
            _bossZombieIds.push_back(kind);
        }
    }
    ZombieGameplayList lineUp;
    if (chain.empty())
        return lineUp;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t pick = PlayerDataRandom::below(static_cast<int32_t>(chain.size()));
        lineUp.push_back(ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(chain[static_cast<std::size_t>(pick)])));
    }
    return lineUp;
}

int32_t GameData::numberOfHazardsOnLevel()
{
    if (DebugVariables::sharedVariables()->hazardTest)
        return 10;
    const auto challenge = getCurrentChallengeDataInProgress();
    if (challenge && challenge->type == 2) {
        int32_t hazards = static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(0, 3));
        if (challenge->levelsCompleted < 1)
            return hazards;
        if (hazards == 0 && challenge->lastLevelOpportunities == 0)
            hazards = static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(1, 3));
        if (challenge->levelsCompleted >= 2 && challenge->opportunities < 2 * challenge->levelsCompleted)
            return static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(2, 3));
        return hazards;
    }
    const int32_t level = playerLevel();
    if (level >= GameplayDifficultyInfo::levelWhenHazardsRaiseToNormalLevel())
        return PlayerDataRandom::uniform() < 0.7 ? static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(1, 3)) : 0;
    if (level < GameplayDifficultyInfo::levelWhenHazardsUnlock())
        return 0;
    return PlayerDataRandom::uniform() < 0.5 ? 1 : 0;
}

int32_t GameData::zombieDifficultyLevelForRandomZombie(const std::shared_ptr<ZombieInfoForGameplay>& zombie) const
{
    const double u = PlayerDataRandom::uniform();
    const int32_t t = zombie ? zombie->actorTemplate : 0;
    int32_t difficulty = 6;
    switch (t) {
    case 12: case 21: case 80: case 84: case 110: case 111: case 112: difficulty = 2; break;
    case 15: case 81: difficulty = u < 0.4 ? 2 : 3; break;
    case 18: case 26: case 82: case 89: difficulty = 3; break;
    case 20: case 83: difficulty = u < 0.5 ? 3 : 4; break;
    case 22: case 85: difficulty = u < 0.7 ? 3 : 4; break;
    case 23: case 24: case 28: case 86: case 87: case 91: difficulty = u < 0.4 ? 3 : 4; break;
    case 25: case 88: difficulty = u < 0.25 ? 3 : u < 0.5 ? 4 : 5; break;
    case 27: case 90: difficulty = u < 0.2 ? 3 : 4; break;
    case 29: case 30: case 92: case 93: difficulty = u < 0.3 ? 3 : 4; break;
    default:
        if ((t >= 31 && t <= 41) || (t >= 72 && t <= 76) || (t >= 94 && t <= 109))
            difficulty = 4;
        break;
    }
    if (playerLevel() < GameplayDifficultyInfo::levelWhenZombiesWalkNormalSpeed())
        difficulty -= 1;
    return difficulty;
}

int32_t GameData::zombieHealthForHealthLevel(int32_t level) const
{
    return level <= 0 ? 1 : level;
}

int32_t GameData::randomZombieCountWithTheme(int32_t) const
{
    const int32_t level = playerLevel();
    const auto draw = [](int a, int b) { return static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(a, b)); };
    if (level <= 3)
        return draw(4, 5);
    if (level <= 6)
        return draw(4, 6);
    if (level <= 9)
        return draw(5, 6);
    if (level <= 13)
        return draw(5, 7);
    return draw(6, 8);
}

int32_t GameData::plutoniumZombieWithTheme(int32_t theme) const
{
    return theme >= 0 && theme <= 3 ? 72 + theme : 76;
}

int32_t GameData::gettypereawboss(int32_t actorTemplate) const
{
    if (actorTemplate >= 42 && actorTemplate <= 66)
        return actorTemplate - 41;
    switch (actorTemplate) {
    case 77: return 11;
    case 78: return 20;
    case 79: return 25;
    case 117: return 15;
    case 118: return 14;
    default: return 1;
    }
}

void GameData::increaseOpportunityCountBy(int32_t count, int32_t type, int32_t subType)
{
    if (!matchesCurrentChallengeType(type, subType))
        return;
    const auto challenge = getCurrentChallengeDataInProgress();
    if (!challenge)
        return;
    challenge->opportunities += count;
    challenge->levelOpportunities += count;
    saveCompetitionData();
}

void GameData::printCurrentRandomZombieArrayWithTheme(int32_t theme)
{
    for (const auto& zombie : arrayOfRandomZombiesWithTheme(theme))
        zombie->printDescription();
}

void GameData::printAllZombieCountVariations() const
{
    for (int32_t kind = 1; kind <= 5; ++kind) {
        for (int candidates = 1; candidates <= 5; ++candidates) {
            ZombieInfoForGameplay::zombieCountWithZombieId(static_cast<ZombieIds>(kind), candidates, ZombieCountMinimum);
            ZombieInfoForGameplay::zombieCountWithZombieId(static_cast<ZombieIds>(kind), candidates, ZombieCountMaximum);
        }
    }
}
