// Putting zombies into storage and giving each new zombie its quality, level, attribute and skills.

#include "module/data/GameData.h"

#include <algorithm>
#include <array>

#include "module/data/GameState.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/PlayerDataRandom.h"
#include "module/data/PlayerDataScreens.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/tables/ZombieInfoForProducts.h"

namespace {

// Turns catches, grants and boss rewards into stored zombie records. A new record gets its kind
// and serial first, then quality, level, attribute and skills in that order, because the level
// depends on the quality and the skills on both quality and kind. It then joins the shared list
// _storedZombies, and the callers raise the counters and save once the batch is in. Zombies caught
// on a hunt arrive as finished records and skip the rolls, while boss rewards are drawn by weight
// and handed to GameState instead of the list.
struct SkillBonus {
    int32_t skill;
    int bonusIndex;
    float amount;
};

// One row per skill: the stat bonus it raises and by how much.
constexpr std::array<SkillBonus, 24> kSkillBonuses{{
    {1, 2, 0.1f},   {2, 3, 0.1f},   {3, 5, 0.1f},   {4, 4, 0.1f},   {5, 6, 0.05f},  {6, 11, 1.0f},
    {7, 12, 1.0f},  {8, 13, 1.0f},  {9, 14, 1.0f},  {10, 15, 1.0f}, {11, 16, 1.0f}, {12, 17, 1.0f},
    {13, 2, 0.2f},  {14, 3, 0.2f},  {15, 5, 0.2f},  {16, 4, 0.2f},  {17, 7, 0.15f}, {18, 8, 0.15f},
    {19, 10, 0.15f}, {20, 9, 0.15f}, {21, 0, 0.1f},  {22, 1, 0.08f}, {23, 0, 0.05f}, {24, 1, 0.04f},
}};

// These bounds must match kSpecialSkills: 36 to 41 is six kinds for its six rows.
constexpr int32_t kFirstSpecialKind = 36;
constexpr int32_t kLastSpecialKind = 41;
// The fixed skills of the special kinds 36 to 41.
constexpr std::array<std::array<int32_t, 2>, 6> kSpecialSkills{{{13, 17}, {14, 18}, {16, 20}, {15, 19}, {21, 22}, {23, 24}}};
constexpr uint8_t kAttributeTutorial = 'o';
constexpr int kBossZombiesPerCatch = 10;

// Weights of the 1st to 5th offered boss, one row per number of offered bosses.
constexpr std::array<std::array<double, 5>, 5> kBossWeights{{
    {1, 0, 0, 0, 0},
    {0.5, 0.5, 0, 0, 0},
    {0.34, 0.33, 0.33, 0, 0},
    {0.3, 0.3, 0.3, 0.1, 0},
    {0.3, 0.3, 0.3, 0.05, 0.05},
}};

bool isSpecialKind(int32_t zombieId)
{
    return zombieId >= kFirstSpecialKind && zombieId <= kLastSpecialKind;
}

} // namespace

// Adds to the bonus instead of setting it, so applying the same skill twice counts twice. Skill
// 13, for example, adds 0.2 to entry 2. A skill without a row changes nothing.
void GameData::setZombieStatIncrease(StoredZombiesDataObject& zombie, int32_t skill)
{
    for (const SkillBonus& row : kSkillBonuses) {
        if (row.skill == skill) {
            zombie.statBonus[row.bonusIndex] += row.amount;
            return;
        }
    }
}

// Counts up before assigning, so each new record differs from the one before;
// removeStoredZombiesByID finds a zombie by this number.
void GameData::setStoreZombieOnlyID(StoredZombiesDataObject& zombie)
{
    zombie.serial = ++_storedZombieSerial;
}

void GameData::storeZombieSetQuality(StoredZombiesDataObject& zombie)
{
    // A plain catch is quality 2 one time in ten and otherwise 1, so it never reaches the
    // qualities that carry skills.
    zombie.quality = PlayerDataRandom::uniform() < 0.1 ? 2 : 1;
}

void GameData::storeZombieSetLevel(StoredZombiesDataObject& zombie)
{
    // Set before the early return, so quality-1 zombies and those of players below level 19 still
    // get a level. The quality must already be set here.
    zombie.level = 1;
    const int32_t level = playerLevel();
    if (zombie.quality == 1 || level < 19)
        return;
    const double u = PlayerDataRandom::uniform();
    // Higher player levels open higher zombie levels: up to 2 for players of 19 to 32, up to 3
    // through 46, up to 4 beyond. At player level 40 a draw of 0.75 lies between 0.6 and 0.9 and
    // gives level 2.
    if (level <= 32)
        zombie.level = u <= 0.8 ? 1 : 2;
    else if (level <= 46)
        zombie.level = u <= 0.6 ? 1 : (u <= 0.9 ? 2 : 3);
    else
        zombie.level = u <= 0.4 ? 1 : (u <= 0.7 ? 2 : (u <= 0.9 ? 3 : 4));
}

void GameData::storeZombieSetAttribute(StoredZombiesDataObject& zombie)
{
    // During this tutorial the attribute is fixed at 1; otherwise it is one of 0 to 4, the range
    // baseStatOfZombie rotates by.
    zombie.attribute = PlayerDataScreens::shared().isCurrentTutorial(kAttributeTutorial) ? 1 : PlayerDataRandom::below(5);
}

void GameData::storeZombieSetSkill(StoredZombiesDataObject& zombie)
{
    // The other qualities leave before the clearing below, so their skills and bonuses stay as
    // they were.
    if (zombie.quality != 4 && zombie.quality != 5)
        return;
    // Old skills and bonuses go first, because setZombieStatIncrease only adds and a second run
    // would otherwise stack them.
    zombie.skills.clear();
    zombie.statBonus.fill(0);
    if (zombie.quality == 4) {
        zombie.skills.push_back(PlayerDataRandom::below(12) + 1);
    } else if (isSpecialKind(zombie.zombieId)) {
        // The kind check above keeps this index within the table. Kind 38 reads row 2, skills 16
        // and 20, which raise entry 4 by 0.2 and entry 9 by 0.15. A quality-5 zombie of another
        // kind ends up without skills.
        const auto& skills = kSpecialSkills[zombie.zombieId - kFirstSpecialKind];
        zombie.skills.assign(skills.begin(), skills.end());
    }
    for (const int32_t skill : zombie.skills)
        setZombieStatIncrease(zombie, skill);
}

void GameData::bossZombieSetQuality(StoredZombiesDataObject& zombie)
{
    const double bonus = statIncreaseHighQualityZombie();
    const double u = PlayerDataRandom::uniform();
    // The bonus lowers both limits alike, so its share moves from quality 1 to quality 3. A bonus
    // of 0.1 gives quality 1 below 0.65, quality 2 below 0.89 and quality 3 above.
    zombie.quality = u < 0.75 - bonus ? 1 : (u < 0.99 - bonus ? 2 : 3);
}

// Needs the quality set first, since quality 1 is held at level 1. The others get level 1, 2 or 3
// with chances of 75, 20 and 5 percent.
void GameData::bossZombieSetLevel(StoredZombiesDataObject& zombie)
{
    if (zombie.quality == 1) {
        zombie.level = 1;
        return;
    }
    const double u = PlayerDataRandom::uniform();
    zombie.level = u < 0.75 ? 1 : (u < 0.95 ? 2 : 3);
}

// Fills in only the kind and the serial; the remaining values are up to the caller.
StoredZombiePtr GameData::makeStoredZombie(int32_t zombieId)
{
    auto zombie = std::make_shared<StoredZombiesDataObject>();
    zombie->zombieId = zombieId;
    setStoreZombieOnlyID(*zombie);
    return zombie;
}

void GameData::appendStoredZombie(const StoredZombiePtr& zombie)
{
    _storedZombies.push_back(zombie);
}

void GameData::raiseStoredCounters()
{
    // Without the general section there is nothing to count in, and nothing is saved.
    if (!_generalInfo)
        return;
    _generalInfo->storedSinceLevelUp += 1;
    _generalInfo->storedTotal += 1;
    saveGeneralData();
}

void GameData::addZombieToStorageWithZombieInfo(const std::shared_ptr<ZombieInfoForGameplay>& zombie)
{
    addZombieToStorageWithZombieInfo(zombie, 1);
}

void GameData::addZombieToStorageWithZombieInfo(const std::shared_ptr<ZombieInfoForGameplay>& zombie, int32_t count)
{
    if (!zombie || count <= 0)
        return;
    // Raised once per call, whatever the count, and only after the check above, so an empty catch
    // counts nothing.
    raiseStoredCounters();
    const auto products = ZombieInfoForProducts::infoWithZombieId(zombie->zombieId);
    if (products && products->isMysterious)
        MysteriousCatched(products->theme);
    for (int32_t i = 0; i < count; ++i) {
        StoredZombiePtr stored = makeStoredZombie(zombie->zombieId);
        storeZombieSetQuality(*stored);
        storeZombieSetLevel(*stored);
        storeZombieSetAttribute(*stored);
        storeZombieSetSkill(*stored);
        appendStoredZombie(stored);
        // The caller's info object takes over the rolled values; with a count above 1 it keeps
        // those of the last zombie.
        zombie->quality = stored->quality;
        zombie->level = stored->level;
    }
    _zombiesStoredTotal += count;
    saveZombieData();
}

void GameData::addZombiesToStorageWithZombieInfo(const std::vector<StoredZombiePtr>& caught)
{
    for (const StoredZombiePtr& zombie : caught) {
        // Kinds that unlock above the player's level are not stored. The entries are read without
        // a null check, so the list must not hold null.
        if (playerLevel() < ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(static_cast<ZombieIds>(zombie->zombieId)))
            continue;
        raiseStoredCounters();
        appendStoredZombie(zombie);
    }
    const auto count = static_cast<int32_t>(caught.size());
    _zombiesStoredTotal += count;
    _zombiesStoredFromHunts += count;
    saveZombieData();
    // The hunt's coins went out with the periodic sends during the hunt: its catches go now, so a game ended
    // within the next 10 s keeps them with the coins.
    PlayerDataServer::sendGrantNow();
}

// Passes -1 as the level, which makes the longer form roll it from the quality and the player's
// level.
std::vector<StoredZombiePtr> GameData::addZombieToStorageWithZombieID(int32_t zombieId, int32_t quality, int32_t count)
{
    return addZombieToStorageWithZombieID(zombieId, quality, -1, count);
}

std::vector<StoredZombiePtr> GameData::addZombieToStorageWithZombieID(int32_t zombieId, int32_t quality, int32_t level,
                                                                      int32_t count)
{
    std::vector<StoredZombiePtr> added;
    if (count <= 0)
        return added;
    raiseStoredCounters();
    // Counts come from server grants too: never more than the storage could ever hold.
    for (int32_t i = 0; i < std::min(count, kMostZombieCapacity); ++i) {
        StoredZombiePtr stored = makeStoredZombie(zombieId);
        stored->quality = quality;
        // A level below 1 asks for the catch rule (the three-argument form).
        if (level < 1)
            storeZombieSetLevel(*stored);
        else
            stored->level = quality == 1 ? 1 : level;
        storeZombieSetAttribute(*stored);
        storeZombieSetSkill(*stored);
        appendStoredZombie(stored);
        // The returned pointers share the stored records, so a caller's change to one changes the
        // storage.
        added.push_back(stored);
    }
    _zombiesStoredTotal += count;
    saveZombieData();
    return added;
}

void GameData::addSpecialZombieToStorageWithZombieID(int32_t zombieId, int32_t count)
{
    if (!isSpecialKind(zombieId) || count <= 0)
        return;
    // Quality 5 is what makes storeZombieSetSkill give these kinds their fixed pair of skills.
    addZombieToStorageWithZombieID(zombieId, 5, 1, count);
}

void GameData::addZombieToStorageForBoss(const std::shared_ptr<ZombieInfoForGameplay>&)
{
    // Counts as one catch although ten zombies follow. Each is a separate draw, so kinds can
    // repeat.
    raiseStoredCounters();
    for (int i = 0; i < kBossZombiesPerCatch; ++i)
        GameState::sharedState()->addCaughtZombie(
            ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(getbossidrandom())));
}

int32_t GameData::getbossidrandom()
{
    // Before any boss line-up of the run there is nothing to draw from: the single boss, kind 1.
    if (_bossZombieIds.empty())
        return 1;
    // Only the first five bosses take part. The empty case has returned already, so offered is at
    // least 1 and picks a valid row.
    const std::size_t offered = std::min<std::size_t>(_bossZombieIds.size(), kBossWeights.size());
    const auto& weights = kBossWeights[offered - 1];
    const double u = PlayerDataRandom::uniform();
    double sum = 0;
    for (std::size_t i = 0; i < offered; ++i) {
        // Walks the running sum until it passes the draw. With three bosses and a draw of 0.5,
        // 0.34 is too low and 0.67 picks the second.
        sum += weights[i];
        if (sum > u)
            return _bossZombieIds[i];
    }
    // Reached if rounding leaves the sum at or below the draw; the last offered boss takes it.
    return _bossZombieIds[offered - 1];
}

// Returns the first record of the kind in storage order, or null if there is none.
StoredZombiePtr GameData::getStoredZombieDataWithZombieId(int32_t zombieId) const
{
    for (const StoredZombiePtr& zombie : _storedZombies) {
        if (zombie->zombieId == zombieId)
            return zombie;
    }
    return nullptr;
}

void GameData::replaceStoredZombieWithDataObject(const StoredZombiePtr& zombie)
{
    if (!zombie || !isValidZombieId(zombie->zombieId))
        return;
    // Once the kind is stored, the passed record is dropped and the existing one is only marked.
    if (const StoredZombiePtr stored = getStoredZombieDataWithZombieId(zombie->zombieId)) {
        stored->storedMark = 1;
        return;
    }
    appendStoredZombie(zombie);
    saveZombieData();
}

void GameData::replaceStoredZombiesWithArray(const std::vector<StoredZombiePtr>& zombies)
{
    _storedZombies = zombies;
    saveZombieData();
}

// Reorders the storage itself, unlike the sorted lists that return copies. Equal zombies may
// change places, as std::sort is not stable.
void GameData::sortStoredZombies()
{
    std::sort(_storedZombies.begin(), _storedZombies.end(), [](const StoredZombiePtr& a, const StoredZombiePtr& b) {
        return a->quality != b->quality ? a->quality > b->quality : a->level > b->level;
    });
}

// Kind 30 and the special kinds 36 to 41 do not pass this check.
bool GameData::isValidZombieId(int32_t zombieId)
{
    return (zombieId >= 1 && zombieId <= 29) || (zombieId >= 31 && zombieId <= 35) || zombieId == 5000
           || zombieId == 5010 || zombieId == 5020;
}

void GameData::raiseCaughtZombiesCount()
{
    raiseStoredCounters();
}

void GameData::raiseLevelStartTimeCount()
{
    if (!_generalInfo)
        return;
    _generalInfo->levelStartsSinceLevelUp += 1;
    _generalInfo->levelStartsTotal += 1;
    saveGeneralData();
}

void GameData::MysteriousCatched(WorldThemes theme)
{
    // The theme is checked before it serves as an index into the flags.
    if (_generalInfo && isAreaTheme(theme))
        _generalInfo->mysteriousCaught[theme] = true;
}
