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
#include "module/util/QVLog.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// One area's row of kinds, as arrayWithAllZombiesWithTheme lists them. That method adds the first
// five whatever the player's level, so leaving out locked kinds is the work of its callers.
struct ThemeKinds {
    std::array<int32_t, 5> always;
    // Added only when the caller asks for mysterious kinds, and without a level check at that
    // point.
    int32_t mysterious;
    /// Listed once unlocked; 0 for none.
    int32_t special;
};

// The WorldThemes value is the index, so the rows must keep the order swamp, beach, snow, city,
// lagoon. The order inside a row is also the order of the returned lists.
constexpr std::array<ThemeKinds, 5> kThemeKinds = {{
    {{1, 2, 3, 4, 5}, 31, 26},
    {{6, 7, 8, 9, 10}, 32, 27},
    {{11, 13, 12, 14, 15}, 33, 28},
    {{16, 17, 18, 19, 20}, 34, 29},
    {{21, 22, 23, 24, 25}, 35, 0},
}};

constexpr std::array<int32_t, 3> kChristmasKinds = {5000, 5010, 5020};

// Indexed by area like kThemeKinds. Unlock levels are not looked at here;
// arrayWithCurrentlyUnlockedEliteZombiesWithTheme filters by them later.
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

// The bosses of one area in the order they unlock. arrayOfBossZombieWithTheme walks the chain from
// the front and stops at the first locked boss, so the order of the templates decides who can
// appear.
struct BossChain {
    /// Templates of the chain; the kind of template t is t - 41.
    std::array<int32_t, 5> templates;
    // How many entries of the array are walked, so a shorter chain needs no filler check.
    int32_t length;
    // When set, the first boss joins without a level check, so the chain cannot come out empty.
    // Without it, as in the city, a player below the level of kind 16 gets no boss at all.
    bool firstAlways;
    /// Left out of zombie waves; 0 for none.
    int32_t skippedInWaves;
};

// One row for each area, by WorldThemes value. The swamp skips template 45 in waves, which is kind
// 45 - 41 = 4.
constexpr std::array<BossChain, 5> kBossChains = {{
    {{42, 43, 44, 45, 46}, 5, true, 45},
    {{47, 48, 49, 50, 51}, 5, true, 48},
    {{52, 53, 54, 55, 56}, 5, true, 53},
    {{57, 58, 59, 60, 61}, 5, false, 60},
    {{62, 63, 64, 65, 66}, 5, false, 65},
}};

constexpr int32_t kChristmasBossTemplate = 117;

// Upper limit for redrawing a line-up whose size misses the preferred range. It keeps
// arrayOfRandomZombiesWithTheme from looping forever when the candidates can't reach that range.
constexpr int kMaxLineUpPasses = 501;

using ProductList = GameData::ZombieProductList;

// Looks up one product entry for each kind and keeps the order of the input.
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
    // The chances expected so far grow with the completed levels: one after one or two levels, two
    // after three, three from four on. With four levels done and two chances given, help is
    // needed; with none done it never is.
    return (completed >= 4 && chances < 3) || (completed == 3 && chances < 2)
        || ((completed == 1 || completed == 2) && chances < 1);
}

} // namespace

// Lists the kinds of an area, mostly without regard to the player's level. The exception is the
// special kind, which is missing until it is unlocked. A theme that is neither an area, christmas
// nor the all value gives an empty list.
GameData::ZombieProductList GameData::arrayWithAllZombiesWithTheme(WorldThemes theme, bool includeMysterious) const
{
    if (theme == WorldThemeAll) {
        ZombieProductList all;
        // Joins the lists of the areas by calling this method once for each, which needs their
        // enum values to be consecutive. The christmas kinds are not part of the result and have
        // to be asked for by their own theme.
        for (int32_t area = WorldThemeSwamp; area <= WorldThemeLagoon; ++area) {
            ZombieProductList row = arrayWithAllZombiesWithTheme(static_cast<WorldThemes>(area), includeMysterious);
            all.insert(all.end(), row.begin(), row.end());
        }
        return all;
    }
    std::vector<int32_t> kinds;
    if (theme == WorldThemeChristmas) {
        kinds.assign(kChristmasKinds.begin(), kChristmasKinds.end());
    } else if (isAreaTheme(theme)) {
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
    return arrayWithAllZombiesWithTheme(WorldThemeAll, includeMysterious);
}

GameData::ZombieProductList GameData::arrayWithAllEliteZombiesWithTheme(WorldThemes theme) const
{
    std::vector<int32_t> kinds;
    if (theme == WorldThemeAll) {
        for (const auto& row : kEliteKinds)
            kinds.insert(kinds.end(), row.begin(), row.end());
    } else if (theme == WorldThemeChristmas) {
        // The christmas area has no elite kinds of its own and borrows the swamp's.
        kinds.assign(kEliteKinds[WorldThemeSwamp].begin(), kEliteKinds[WorldThemeSwamp].end());
    } else if (isAreaTheme(theme)) {
        kinds.assign(kEliteKinds[static_cast<std::size_t>(theme)].begin(), kEliteKinds[static_cast<std::size_t>(theme)].end());
    }
    return productsOf(kinds);
}

GameData::ZombieProductList GameData::arrayWithCurrentlyUnlockedZombiesWithTheme(WorldThemes theme, bool includeMysterious) const
{
    ZombieProductList unlocked;
    for (const auto& kind : arrayWithAllZombiesWithTheme(theme, includeMysterious)) {
        // Mysterious kinds pass two tests here: the caller must want them, and the player must
        // have reached their unlock level, which the full list does not check.
        if (playerLevel() >= unlockLevelOf(kind->zombieId) && (includeMysterious || !kind->isMysterious))
            unlocked.push_back(kind);
    }
    return unlocked;
}

GameData::ZombieProductList GameData::arrayWithCurrentlyUnlockedEliteZombiesWithTheme(WorldThemes theme) const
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
    return arrayWithCurrentlyUnlockedZombiesWithTheme(WorldThemeAll, false);
}

// Sorts the unlocked kinds by their unlock level: band 1 up to 17, band 2 from 18 to 31, band 3
// from 32 to 45, band 4 from 46 to 67. A kind that unlocks at 20 is in band 2. Any other band
// number returns the whole unlocked list, and kinds unlocking above 67 show up only there.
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

// Mysterious kinds are left out. A locked special kind is absent as well, because
// arrayWithAllZombiesWithTheme does not list it before its level, so nextUnlockedZombie never
// names one either.
GameData::ZombieProductList GameData::arrayWithCurrentlyLockedZombies(WorldThemes theme) const
{
    ZombieProductList locked;
    for (const auto& kind : arrayWithAllZombiesWithTheme(theme, false)) {
        if (unlockLevelOf(kind->zombieId) > playerLevel())
            locked.push_back(kind);
    }
    return locked;
}

std::shared_ptr<ZombieInfoForProducts> GameData::nextUnlockedZombie(WorldThemes theme) const
{
    std::shared_ptr<ZombieInfoForProducts> next;
    // Start value above the unlock levels looked for; a kind that unlocks at 1000 or later would
    // not be found.
    int32_t lowest = 1000;
    for (const auto& kind : arrayWithCurrentlyLockedZombies(theme)) {
        const int32_t level = unlockLevelOf(kind->zombieId);
        // The strict comparison lets the first kind in list order win when two unlock at the same
        // level. If nothing is locked, the result stays null and callers have to handle that.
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

bool GameData::MysteriousCatchedAtleastOnce(WorldThemes theme) const
{
    // Both tests guard the array access below: the general info may not be there, and the all and
    // christmas themes have no entry of their own.
    if (!_generalInfo || !isAreaTheme(theme))
        return false;
    return _generalInfo->mysteriousCaught[static_cast<std::size_t>(theme)];
}

// Scans the whole storage on each call. arrayOfRandomZombiesWithTheme calls it for each candidate
// in each pass, so the cost grows with the storage size.
int32_t GameData::getZombieCountWithZombieId(int32_t zombieId) const
{
    return static_cast<int32_t>(std::count_if(_storedZombies.begin(), _storedZombies.end(),
                                              [zombieId](const StoredZombiePtr& zombie) { return zombie->zombieId == zombieId; }));
}

// Returns the smallest wanted count and the width of the range, not its two ends. A swamp player
// who has kind 3 but not kind 4 gets 5 to 7; with an extra of 1 that becomes {6, 2}, which the
// caller reads as 6 to 8.
std::pair<int32_t, int32_t> GameData::preferedZombieCountWithTheme(WorldThemes theme)
{
    const int32_t level = playerLevel();
    const auto reached = [level](int32_t kind) { return level >= unlockLevelOf(kind); };
    int32_t bottom = 4;
    int32_t top = 5;
    const auto set = [&bottom, &top](int32_t b, int32_t t) {
        bottom = b;
        top = t;
    };
    // The tests run from the latest kind to the earliest, so the first match is the furthest
    // progress. If none is reached, the starting range of 4 to 5 stays.
    if (theme == WorldThemeSwamp) {
        if (reached(5)) set(5, 9);
        else if (reached(4)) set(5, 8);
        else if (reached(3)) set(5, 7);
        else if (reached(2)) set(5, 6);
    } else if (theme == WorldThemeBeach) {
        if (reached(10)) set(5, 10);
        else if (reached(9)) set(5, 9);
        else if (reached(8)) set(5, 7);
        else if (reached(7)) set(5, 6);
    } else {
        // Snow, city and every other area share one pattern over their own kinds.
        const int32_t first = theme == WorldThemeSnow ? 11 : theme == WorldThemeCity ? 16 : 21;
        // The snow area lists its second and third kinds the other way round.
        const int32_t middle = theme == WorldThemeSnow ? 12 : first + 2;
        const int32_t second = theme == WorldThemeSnow ? 13 : first + 1;
        // In the snow area kind 14 or 15 gives 6 to 10, kind 12 gives 6 to 9 and kind 13 gives 5
        // to 6. For the city the same steps fall on kinds 19 or 20, 18 and 17.
        if (reached(first + 4) || reached(first + 3)) set(6, 10);
        else if (reached(middle)) set(6, 9);
        else if (reached(second)) set(5, 6);
    }
    // The bonus is a limit, not a fixed addition: a bonus of 2 draws an extra of 0, 1 or 2, and a
    // bonus of -2 draws 0, -1 or -2. The extra moves the whole range and leaves its width alone.
    const int32_t bonus = statIncreaseZombieCount();
    int32_t extra = 0;
    if (bonus > 0)
        extra = PlayerDataRandom::below(bonus + 1);
    else if (bonus < 0)
        extra = -PlayerDataRandom::below(-bonus + 1);
    return {bottom + extra, top - bottom};
}

namespace {

/// The feature a line-up zombie gets by its kind; kind 3 draws between its two (specialFeatureOf).
struct KindFeature {
    int32_t kind;
    int32_t feature;
};
// The second numbers are cast straight to ZombieSpecialFeatures, so they must follow any
// renumbering of that enum. Kinds without a row get no special feature.
constexpr KindFeature kKindFeatures[] = {
    {7, 8}, {12, 8}, {8, 4}, {13, 5}, {18, 6}, {22, 11}, {23, 10}, {5000, 12}, {5010, 13}, {5020, 14},
};
constexpr int32_t kHammerThrowerKind = 3;

ZombieSpecialFeatures specialFeatureOf(int32_t kind, int32_t level)
{
    if (kind == kHammerThrowerKind) {
        // Below the level for faster throwing the slow version is certain and no random number is
        // drawn. From that level on, a quarter of the draws still give the slow one.
        const bool slow = level < GameplayDifficultyInfo::levelWhenZombiesThrowWeaponsFaster() || PlayerDataRandom::uniform() < 0.25;
        return slow ? ZombieSpecialFeatureThrowsHammer : ZombieSpecialFeatureThrowsHammerFast;
    }
    for (const KindFeature& row : kKindFeatures) {
        if (row.kind == kind)
            return static_cast<ZombieSpecialFeatures>(row.feature);
    }
    return ZombieSpecialFeatureNone;
}

/// City and lagoon zombies never turn to the other side.
ZombieSecondSpecialFeatures secondFeatureOf(WorldThemes theme, int32_t level)
{
    if (level < GameplayDifficultyInfo::levelWhenZombiesEvadesToOtherDirection() || theme == WorldThemeCity || theme == WorldThemeLagoon)
        return ZombieSecondSpecialFeatureNone;
    // One zombie in forty on average, decided separately for each zombie.
    return PlayerDataRandom::uniform() < 0.025 ? ZombieSecondSpecialFeatureEvadesToOtherDirection : ZombieSecondSpecialFeatureNone;
}

/// The most armoured zombies of one line-up.
int32_t armorCap(WorldThemes theme, int32_t level, bool fixedCount)
{
    const int32_t firstArmorLevel = GameplayDifficultyInfo::levelWhenZombieArmorLevel1Unlocks();
    if (theme == WorldThemeCity || theme == WorldThemeLagoon)
        return 2;
    // With a fixed count only the exact first armour level limits the line-up to one; lower levels
    // go on to the tests below. With a preferred count every level up to and including the first
    // one has that limit.
    if (fixedCount ? level == firstArmorLevel : level <= firstArmorLevel)
        return 1;
    if (level < GameplayDifficultyInfo::levelWhenZombieArmorsRaiseToNormalLevel())
        return 2;
    return 3;
}

/// The armour of each area: the chance of a zombie that may wear it, and the wooden and metal kinds.
struct ThemeArmor {
    float chance;
    ArmorTypes wooden;
    ArmorTypes metal;
    /// Below this draw the zombie gets the wooden armour.
    double woodenShare;
};
// Indexed by WorldThemes value in area order, with no row for christmas. Callers must ask
// mayWearArmor first, because it refuses the themes that have no row.
constexpr std::array<ThemeArmor, 5> kThemeArmor = {{
    {0.25f, ArmorTypeSwampWood, ArmorTypeSwampMetal, 0.5},
    {0.25f, ArmorTypeBeachWood, ArmorTypeBeachMetal, 0.65},
    {0.25f, ArmorTypeSnowWood, ArmorTypeSnowMetal, 0.65},
    {0.3f, ArmorTypeCityWood, ArmorTypeCityMetal, 0.65},
    {0.3f, ArmorTypeLagoonWood, ArmorTypeLagoonMetal, 0.65},
}};

/// The special kind of the beach always wears its own armour, without a draw.
constexpr int32_t kBeachArmoredKind = 27;

bool mayWearArmor(WorldThemes theme, int32_t kind, int32_t level)
{
    // The default case does more than refuse armour: applyLineUpFeatures and drawnArmor index
    // kThemeArmor only after this returned true, so a theme allowed here also needs a row there.
    switch (theme) {
    case WorldThemeSwamp: return kind != 26 && level >= GameplayDifficultyInfo::levelWhenZombieArmorLevel1Unlocks();
    // The excluded kind already has its own metal armour from applyLineUpFeatures; letting it draw
    // could replace that armour. As it skips the draw, it does not count toward the cap either.
    case WorldThemeBeach: return kind != kBeachArmoredKind;
    case WorldThemeSnow: return kind != 28;
    case WorldThemeCity: return kind == 16 || kind == 18;
    case WorldThemeLagoon: return kind == 21 || kind == 22 || kind == 23;
    default: return false;
    }
}

/// Wooden or metal armour of the area; the swamp gives only wood below the second armour level.
ArmorTypes drawnArmor(WorldThemes theme, int32_t level)
{
    const ThemeArmor& row = kThemeArmor[static_cast<std::size_t>(theme)];
    // Drawn before the swamp test, so one random number is used whichever way the armour is
    // chosen.
    const double u = PlayerDataRandom::uniform();
    if (theme == WorldThemeSwamp && level < GameplayDifficultyInfo::levelWhenZombieArmorLevel2Unlocks())
        return row.wooden;
    // On the beach a draw of 0.6 gives wood and 0.7 gives metal, as the share there is 0.65; the
    // swamp splits evenly.
    return u < row.woodenShare ? row.wooden : row.metal;
}

/// The armoured zombies an armour challenge in progress asks for at least.
int32_t minimumArmoredForChallenge(const GameData& data)
{
    if (!data.matchesCurrentChallengeType(4, 0))
        return 0;
    int32_t minimum = static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(1, 3));
    const auto challenge = data.getCurrentChallengeDataInProgress();
    // From two completed levels on, the player should have seen two chances for each of them. With
    // three levels done and five chances given, 5 is below 6 and the minimum is drawn again from
    // the higher range.
    if (challenge && challenge->levelsCompleted >= 2 && challenge->opportunities < 2 * challenge->levelsCompleted)
        minimum = static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(2, 3));
    return minimum;
}

} // namespace

// Gives the zombies of a finished line-up their armour and features, changing them in place. It
// also counts and saves challenge chances, so it must run once for each line-up, and after the
// size is settled.
void GameData::applyLineUpFeatures(ZombieGameplayList& lineUp, WorldThemes theme, bool fixedCount)
{
    const int32_t level = playerLevel();
    const int32_t cap = armorCap(theme, level, fixedCount);
    const bool armorChallenge = matchesCurrentChallengeType(4, 0);
    // Drawn once ahead of the loop, since the loop itself raises the chances this minimum depends
    // on.
    const int32_t minimumArmored = minimumArmoredForChallenge(*this);

    int32_t armored = 0;
    for (const auto& zombie : lineUp) {
        if (zombie->isSmallZombie)
            increaseOpportunityCountBy(1, 7, 0);
        else if (zombie->isBigZombie)
            increaseOpportunityCountBy(1, 8, 0);

        const int32_t kind = zombie->zombieId;
        const ZombieSpecialFeatures feature = specialFeatureOf(kind, level);
        const ZombieSecondSpecialFeatures secondFeature = secondFeatureOf(theme, level);
        ArmorTypes armor = theme == WorldThemeBeach && kind == kBeachArmoredKind ? ArmorTypeBeachSecondMetal : ArmorTypeNone;
        if (mayWearArmor(theme, kind, level)) {
            const double u = PlayerDataRandom::uniform();
            // Zombies early in the line-up are armoured without luck until the challenge minimum
            // is met; later ones need the draw. The cap holds for both, so a minimum of 3 with a
            // cap of 2 ends at two counted zombies. The theme's row is safe to index only because
            // mayWearArmor said yes.
            if ((armored < minimumArmored || u < kThemeArmor[static_cast<std::size_t>(theme)].chance) && armored < cap) {
                armor = drawnArmor(theme, level);
                // During an armour challenge a zombie that can't have armour adds nothing, neither
                // to the cap nor to the chances. Otherwise each armoured zombie adds one.
                const int32_t counted = armorChallenge ? (zombie->canHaveArmor ? 1 : 0) : 1;
                armored += counted;
                // Each armour counts once toward the armour challenge, when it is given.
                if (counted > 0)
                    increaseOpportunityCountBy(counted, 4, 0);
            }
        }
        // The three updates run for zombies without armour or feature too, passing the none
        // values.
        zombie->updateArmor(armor);
        zombie->updateSpecialFeature(feature);
        zombie->updateSecondSpecialFeature(secondFeature);
    }
}

namespace {

/// The line-up's help for a small- or big-zombie challenge: which kinds it wants, and whether its
/// chances so far are too few.
struct ChallengeHelp {
    bool small = false;
    bool big = false;
    bool urgent = false;

    bool wants(const ZombieInfoForGameplay& sample) const { return (small && sample.isSmallZombie) || (big && sample.isBigZombie); }
    /// A wanted kind gets at least one zombie when urgent, and half of the time when it drew none.
    int32_t countFor(const ZombieInfoForGameplay& sample, int32_t count) const
    {
        if (!wants(sample))
            return count;
        if (urgent)
            return 1;
        // The random number is drawn only for a wanted kind that came out empty; kinds with a
        // count keep it.
        if (count < 1 && PlayerDataRandom::uniform() < 0.5)
            return 1;
        return count;
    }
};

/// How a kind's stored count changes its count draw.
ZombieCountModifiers countModifierOf(const ZombieInfoForProducts& kind, int32_t owned)
{
    // The higher threshold has to be tested first, or a large stock would already match the lower
    // one. With thresholds of 5 and 10, owning 12 halves mostly, 7 halves sometimes, 3 draws
    // plainly and 0 takes the zero-to-one draw.
    if (owned >= kind.manyStoredThreshold)
        return ZombieCountHalvedMostly;
    if (owned >= kind.fewStoredThreshold)
        return ZombieCountHalvedSometimes;
    if (owned == 0)
        return ZombieCountZeroToOneSometimes;
    return ZombieCountPlainDraw;
}

/// A candidate of a fixed-count line-up with its raw and adjusted weight.
struct WeightedKind {
    ActorTemplates actorTemplate;
    float raw;
    float weight;
    std::shared_ptr<ZombieInfoForGameplay> sample;
};

/// Small and big kinds weigh by how many the player owns, so the storage fills with them slowly.
float adjustedWeight(float raw, const ZombieInfoForGameplay& sample, int32_t owned)
{
    float q = raw;
    // The stock replaces the raw weight for small and big kinds; other kinds keep theirs. For 16
    // places, owning 3 gives 16 * 0.125 = 2 sure places, while owning 12 gives 16 * 0.05 = 0.8,
    // which is cut to none.
    if (sample.isSmallZombie || sample.isBigZombie)
        q = owned < 5 ? 0.125f : owned < 10 ? 0.1f : owned == 10 ? q : 0.05f;
    return std::max(q, 0.0f);
}

/// The second pass of a fixed-count line-up: each open place drawn by the weights.
void fillByWeightedDraws(GameData::ZombieGameplayList& lineUp, const std::vector<WeightedKind>& weighted, float rawSum, int32_t target)
{
    const int32_t open = target - static_cast<int32_t>(lineUp.size());
    for (int32_t place = 0; place < open; ++place) {
        // The draw spans the raw sum, but the adjusted weights are subtracted from it. When those
        // add up to less, a high draw passes the last kind and the place stays open: with a raw
        // sum of 1.0, weights totalling 0.8 and a draw of 0.9, nothing is added. A line-up can
        // therefore be shorter than its target.
        float v = rawSum * static_cast<float>(engine::random01());
        for (const WeightedKind& kind : weighted) {
            v -= kind.weight;
            if (v <= 0) {
                lineUp.push_back(ZombieInfoForGameplay::createWithZombieTemplate(kind.actorTemplate));
                break;
            }
        }
    }
}

ChallengeHelp lineUpChallengeHelp(const GameData& data)
{
    ChallengeHelp help;
    help.small = data.matchesCurrentChallengeType(7, 0);
    help.big = data.matchesCurrentChallengeType(8, 0);
    // Looks at the challenge in progress only when it is about small or big zombies, so help for
    // other challenge types never becomes urgent.
    help.urgent = (help.small || help.big) && challengeNeedsHelp(data.getCurrentChallengeDataInProgress());
    return help;
}

} // namespace

// Draws a count for each unlocked kind and repeats the whole draw until the total fits the
// preferred range. The result is empty if the player has no unlocked kind in this theme.
GameData::ZombieGameplayList GameData::arrayOfRandomZombiesWithTheme(WorldThemes theme)
{
    ZombieProductList candidates = arrayWithCurrentlyUnlockedZombiesWithTheme(theme, false);
    if (candidates.empty())
        return {};
    VorbelMathUtil::shuffleArray(candidates);

    // Drawn once for all passes, as the range has a random extra of its own and would otherwise
    // move between tries.
    const auto [minimum, spread] = preferedZombieCountWithTheme(theme);
    const ChallengeHelp help = lineUpChallengeHelp(*this);
    ZombieGameplayList lineUp;
    for (int pass = 0; pass < kMaxLineUpPasses; ++pass) {
        // A rejected try is thrown away completely; counts are not carried over to the next one.
        // If no pass fits, the line-up of the last pass is used whatever its size.
        lineUp.clear();
        for (const auto& kind : candidates) {
            const ZombieCountModifiers modifier = countModifierOf(*kind, getZombieCountWithZombieId(kind->zombieId));
            const int32_t drawn = ZombieInfoForGameplay::zombieCountWithZombieId(kind->zombieId, static_cast<int>(candidates.size()), modifier);
            const int32_t count = help.countFor(*ZombieInfoForGameplay::createWithZombieTemplate(kind->actorTemplate), drawn);
            for (int32_t i = 0; i < count; ++i)
                lineUp.push_back(ZombieInfoForGameplay::createWithZombieTemplate(kind->actorTemplate));
        }
        const auto size = static_cast<int32_t>(lineUp.size());
        if (size >= minimum && size <= minimum + spread)
            break;
    }
    VorbelMathUtil::shuffleArray(lineUp);
    // Placed after the loop so that rejected tries don't count as challenge chances.
    applyLineUpFeatures(lineUp, theme, false);
    return lineUp;
}

GameData::ZombieGameplayList GameData::arrayOfRandomZombiesWithZombieCount(int32_t count, WorldThemes theme)
{
    ZombieGameplayList lineUp = arrayOfRandomZombiesWithTheme(theme);
    VorbelMathUtil::shuffleArray(lineUp);
    // Only shortens: if fewer zombies were drawn than asked for, the line-up stays as it is. A
    // negative count is treated as zero and gives an empty list. The shuffle before it makes the
    // cut fall on random zombies.
    if (static_cast<std::size_t>(std::max(count, 0)) < lineUp.size())
        lineUp.resize(static_cast<std::size_t>(std::max(count, 0)));
    return lineUp;
}

// Fills a set number of places in two steps: sure shares by weight first, then weighted draws for
// what is left. The count is an upper limit, since a draw may leave its place open.
GameData::ZombieGameplayList GameData::arrayOfRandomZombiesWithThemeAndCount(WorldThemes theme, int32_t count, bool elite, bool masks)
{
    ZombieProductList candidates =
        elite ? arrayWithCurrentlyUnlockedEliteZombiesWithTheme(theme) : arrayWithCurrentlyUnlockedZombiesWithTheme(theme, false);
    if (candidates.empty())
        return {};
    VorbelMathUtil::shuffleArray(candidates);
    const ChallengeHelp help = lineUpChallengeHelp(*this);
    // Plutonium zombies take a tenth of the places in the areas, outside waves, once the player is past level 15.
    const bool plutoniumAllowed = theme != WorldThemeChristmas && !isZombieWaveHunt() && playerLevel() > 15;

    std::vector<WeightedKind> weighted;
    for (const auto& kind : candidates) {
        auto sample = ZombieInfoForGameplay::createWithZombieTemplate(kind->actorTemplate);
        const float raw = ZombieInfoForGameplay::zombieRandomProbability(kind->zombieId);
        // The sample is still needed here, so the weight must be worked out before the sample is
        // moved into the list.
        const float weight = adjustedWeight(raw, *sample, getZombieCountWithZombieId(kind->zombieId));
        weighted.push_back({kind->actorTemplate, raw, weight, std::move(sample)});
    }

    // First pass: each kind its share of the places, in candidate order.
    ZombieGameplayList lineUp;
    const int32_t target = std::max(count, 0);
    float rawSum = 0;
    for (std::size_t i = 0; i < weighted.size() && static_cast<int32_t>(lineUp.size()) < target; ++i) {
        // The share is cut to a whole number: ten places at a weight of 0.125 give 1.25, so one
        // zombie. The places lost this way are left to the second step.
        const int32_t share = help.countFor(*weighted[i].sample, static_cast<int32_t>(static_cast<float>(target) * weighted[i].weight));
        // Keeps the shares from running past the target when the weights add up to more than one.
        const int32_t k = std::min(share, target - static_cast<int32_t>(lineUp.size()));
        for (int32_t j = 0; j < k; ++j) {
            // The draw comes before the permission test, so each place uses one random number even
            // where plutonium zombies are not allowed. Such a zombie takes a place from the share
            // of the current kind.
            const bool plutonium = PlayerDataRandom::below(100) < 10 && plutoniumAllowed;
            lineUp.push_back(ZombieInfoForGameplay::createWithZombieTemplate(
                plutonium ? static_cast<ActorTemplates>(plutoniumZombieWithTheme(theme)) : weighted[i].actorTemplate));
        }
        // Covers only the kinds reached so far. That is enough, because the loop ends early only
        // when the line-up is full and then no place is left to draw.
        rawSum += weighted[i].raw;
    }
    fillByWeightedDraws(lineUp, weighted, rawSum, target);

    VorbelMathUtil::shuffleArray(lineUp);
    applyLineUpFeatures(lineUp, theme, true);
    if (masks && GameConfig::sharedData()->rowsLoaded()) {
        for (const auto& zombie : lineUp)
            zombie->updateHalloweenMask(true);
    }
    return lineUp;
}

// Fills _bossZombieIds with the kinds that could be picked, not with those that were. The same
// boss can come up several times, since each place draws from the whole chain.
GameData::ZombieGameplayList GameData::arrayOfBossZombieWithTheme(WorldThemes theme, int32_t count, bool single)
{
    _bossZombieIds.clear();
    if (single) {
        _bossZombieIds.push_back(1);
        return {ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(42))};
    }
    std::vector<int32_t> chain;
    if (theme == WorldThemeChristmas) {
        chain.push_back(kChristmasBossTemplate);
        _bossZombieIds.push_back(gettypereawboss(kChristmasBossTemplate));
    } else if (isAreaTheme(theme)) {
        const BossChain& row = kBossChains[static_cast<std::size_t>(theme)];
        const bool wave = isZombieWaveHunt();
        for (int32_t i = 0; i < row.length; ++i) {
            const int32_t actorTemplate = row.templates[static_cast<std::size_t>(i)];
            const int32_t kind = actorTemplate - 41;
            // Ends the chain at the first locked boss, even if a later one had a lower unlock
            // level.
            if (!(i == 0 && row.firstAlways) && playerLevel() < unlockLevelOf(kind))
                break;
            // Leaves out one boss but goes on with the chain, unlike the break above. In a swamp
            // wave with everything unlocked, templates 42, 43, 44 and 46 remain and the ids are 1,
            // 2, 3 and 5.
            if (wave && actorTemplate == row.skippedInWaves)
                continue;
            chain.push_back(actorTemplate);
            _bossZombieIds.push_back(kind);
        }
    }
    ZombieGameplayList lineUp;
    // An empty chain would leave the pick below with nothing to draw from or index.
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
    // This branch returns before the level tests further down, so a challenge of this type can
    // bring hazards to a player who has not unlocked them yet.
    if (challenge && challenge->type == 2) {
        int32_t hazards = static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(0, 3));
        if (challenge->levelsCompleted < 1)
            return hazards;
        // Avoids a second level in a row without hazards: if the last one offered no chance, a
        // zero is drawn again from one upwards.
        if (hazards == 0 && challenge->lastLevelOpportunities == 0)
            hazards = static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(1, 3));
        // Two chances are expected for each completed level. With two levels done and three
        // chances given, 3 is below 4 and the higher range is used in place of the earlier draw.
        if (challenge->levelsCompleted >= 2 && challenge->opportunities < 2 * challenge->levelsCompleted)
            return static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(2, 3));
        return hazards;
    }
    const int32_t level = playerLevel();
    // The normal level is tested before the unlock level. Between the two, a level has one hazard
    // half of the time and never more.
    if (level >= GameplayDifficultyInfo::levelWhenHazardsRaiseToNormalLevel())
        return PlayerDataRandom::uniform() < 0.7 ? static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(1, 3)) : 0;
    if (level < GameplayDifficultyInfo::levelWhenHazardsUnlock())
        return 0;
    return PlayerDataRandom::uniform() < 0.5 ? 1 : 0;
}

namespace {

/// The difficulty of a random zombie by its template: `low` below the first share of one draw,
/// `middle` below the second, else `high`.
struct DifficultyRow {
    std::array<int32_t, 7> templates;
    int32_t low;
    double lowShare;
    int32_t middle;
    double middleShare;
    int32_t high;
};
// Fills the unused places of a row. The lookup compares all seven places, so this must stay a
// value that no template has.
constexpr int32_t kNoTemplate = -1;
// A share of 1.0 takes in every draw below one, so the values after it are not reached. For
// template 25, a draw of 0.2 gives 3, 0.4 gives 4 and 0.7 gives 5.
constexpr std::array<DifficultyRow, 9> kDifficultyRows = {{
    {{12, 21, 80, 84, 110, 111, 112}, 2, 1.0, 2, 1.0, 2},
    {{15, 81, kNoTemplate, kNoTemplate, kNoTemplate, kNoTemplate, kNoTemplate}, 2, 0.4, 3, 1.0, 3},
    {{18, 26, 82, 89, kNoTemplate, kNoTemplate, kNoTemplate}, 3, 1.0, 3, 1.0, 3},
    {{20, 83, kNoTemplate, kNoTemplate, kNoTemplate, kNoTemplate, kNoTemplate}, 3, 0.5, 4, 1.0, 4},
    {{22, 85, kNoTemplate, kNoTemplate, kNoTemplate, kNoTemplate, kNoTemplate}, 3, 0.7, 4, 1.0, 4},
    {{23, 24, 28, 86, 87, 91, kNoTemplate}, 3, 0.4, 4, 1.0, 4},
    {{25, 88, kNoTemplate, kNoTemplate, kNoTemplate, kNoTemplate, kNoTemplate}, 3, 0.25, 4, 0.5, 5},
    {{27, 90, kNoTemplate, kNoTemplate, kNoTemplate, kNoTemplate, kNoTemplate}, 3, 0.2, 4, 1.0, 4},
    {{29, 30, 92, 93, kNoTemplate, kNoTemplate, kNoTemplate}, 3, 0.3, 4, 1.0, 4},
}};
/// Mysterious, super, plutonium and elite templates without a row of their own.
constexpr int32_t kStrongDifficulty = 4;
constexpr int32_t kOtherDifficulty = 6;

int32_t difficultyOfTemplate(int32_t actorTemplate, double u)
{
    for (const DifficultyRow& row : kDifficultyRows) {
        if (std::find(row.templates.begin(), row.templates.end(), actorTemplate) != row.templates.end())
            return u < row.lowShare ? row.low : u < row.middleShare ? row.middle : row.high;
    }
    const int32_t t = actorTemplate;
    if ((t >= 31 && t <= 41) || (t >= 72 && t <= 76) || (t >= 94 && t <= 109))
        return kStrongDifficulty;
    return kOtherDifficulty;
}

} // namespace

int32_t GameData::zombieDifficultyLevelForRandomZombie(const std::shared_ptr<ZombieInfoForGameplay>& zombie) const
{
    const double u = PlayerDataRandom::uniform();
    // A null zombie is looked up as template 0, which is in no row or range and so gets
    // kOtherDifficulty.
    int32_t difficulty = difficultyOfTemplate(zombie ? zombie->actorTemplate : 0, u);
    // Early players get one step less, so the results run from 1 to 6 over all levels.
    if (playerLevel() < GameplayDifficultyInfo::levelWhenZombiesWalkNormalSpeed())
        difficulty -= 1;
    return difficulty;
}

int32_t GameData::zombieHealthForHealthLevel(int32_t level) const
{
    // Keeps the health at one or more, even for a zero or negative level.
    return level <= 0 ? 1 : level;
}

// The count depends on the player's level alone; the theme is accepted but not used. It is
// separate from the range that preferedZombieCountWithTheme works out from unlocked kinds.
int32_t GameData::randomZombieCountWithTheme(WorldThemes) const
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

int32_t GameData::plutoniumZombieWithTheme(WorldThemes theme) const
{
    constexpr std::array<int32_t, 4> kPlutoniumTemplates = {72, 73, 74, 75};
    constexpr int32_t kOtherPlutoniumTemplate = 76;
    // Swamp to city index the array by their enum value; the lagoon and any other theme share the
    // last template.
    return theme >= WorldThemeSwamp && theme <= WorldThemeCity ? kPlutoniumTemplates[static_cast<std::size_t>(theme)] : kOtherPlutoniumTemplate;
}

int32_t GameData::gettypereawboss(int32_t actorTemplate) const
{
    // The boss chains' templates 42-66 name kinds 1-25 in order; the other bosses have rows.
    if (actorTemplate >= 42 && actorTemplate <= 66)
        return actorTemplate - 41;
    struct BossKind {
        int32_t actorTemplate;
        int32_t kind;
    };
    constexpr BossKind kOtherBossKinds[] = {{77, 11}, {78, 20}, {79, 25}, {117, 15}, {118, 14}};
    for (const BossKind& row : kOtherBossKinds) {
        if (row.actorTemplate == actorTemplate)
            return row.kind;
    }
    // Unknown templates fall back to kind 1, which is also the answer for template 42, so callers
    // can't tell the two apart.
    return 1;
}

// Adds to the running total of the challenge and to the count of the current level, then saves. It
// does nothing unless the challenge in progress has this type, so callers may report chances
// without checking first. Each successful call saves once, even several times within one line-up.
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

// Draws a new line-up just to print it. That draw goes through applyLineUpFeatures, so calling
// this can raise and save the chances of a running challenge.
void GameData::printCurrentRandomZombieArrayWithTheme(WorldThemes theme)
{
    for (const auto& zombie : arrayOfRandomZombiesWithTheme(theme))
        zombie->printDescription();
}

void GameData::printZombieArrayDescription(const std::vector<std::shared_ptr<ZombieInfoForGameplay>>& zombies) const
{
    qv::log("zombies: %zu", zombies.size());
    for (std::size_t i = 0; i < zombies.size(); ++i) {
        const auto& zombie = zombies[i];
        // Null entries are logged and skipped, so the printed numbers, which start at one, still
        // match the positions in the list.
        if (!zombie) {
            qv::log("zombie %zu: none", i + 1);
            continue;
        }
        qv::log("zombie %zu: kind %d, template %d, difficulty %d, health %d, armour %d, features %d and %d%s%s%s", i + 1,
                static_cast<int>(zombie->zombieId), static_cast<int>(zombie->actorTemplate),
                static_cast<int>(zombie->difficulty), static_cast<int>(zombie->healthLevel),
                static_cast<int>(zombie->armorType), static_cast<int>(zombie->specialFeature),
                static_cast<int>(zombie->secondSpecialFeature), zombie->isBoss ? ", boss" : "",
                zombie->isElite ? ", elite" : "", zombie->hasHalloweenMask ? ", mask" : "");
    }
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
