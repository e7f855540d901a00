// The catch level's animals: single hazards the layouts and the hunt scene place, random hazards over the
// recorded areas within the level's budget, the passing-by flyers after the player enters, and the bottom
// fish it feeds each frame.
#include "module/hunt/level/CatchLevel.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/ActionAreaCliff.h"
#include "module/hunt/level/BottomFish.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

using level_pieces::random01;

constexpr int kHazardZOrder = 100;
// The scheduler compares this type with the running challenge, and both placement paths pass it
// with their opportunity counts, so the two uses have to stay on one number.
constexpr int kHazardChallenge = 2;
/// The tutorial mark of the first snow wolf.
constexpr uint8_t kSnowWolfMark = 'V';
// With five or more animals in the list a flyer's turn is skipped. A skip raises no counter, so
// the scheduler simply waits and tries again.
constexpr std::size_t kMostHazardsForPassingBy = 5;
constexpr int kMostPassingByHazards = 2;
constexpr float kBottomFishReach = 1000.0f;

} // namespace

WorldThemes CatchLevel::hazardTheme() const { return levelInfo ? levelInfo->theme : WorldThemeSwamp; }

// Built afresh from actionAreas on each call, so an animal gets just the cliffs registered by the
// time it is created. A layout has to add its cliffs before the hazards that need them.
LevelHazard::CliffAreas CatchLevel::cliffAreasOfLevel() const
{
    LevelHazard::CliffAreas cliffs;
    for (const auto& area : actionAreas)
        if (auto cliff = std::dynamic_pointer_cast<ActionAreaCliff>(area))
            cliffs.push_back(cliff);
    return cliffs;
}

// The add functions here all pass through this gate. A null result means the animal did not join
// the level, so callers that set something on it afterwards have to test the result first.
std::shared_ptr<LevelHazard> CatchLevel::addHazardToLevel(const std::shared_ptr<LevelHazard>& hazard)
{
    // Without a physics world the animal would have no body to move.
    if (!hazard || !world || !hazard->body) {
        // The rejected animal already exists at this point, so its challenge indicator is taken
        // down before the animal is dropped.
        if (hazard)
            hazard->removeChallengeIndicator();
        return nullptr;
    }
    // The size of this list is what holds back passing-by flyers, so animals placed singly count
    // towards that limit too, although they do not touch hazardsPlaced.
    hazards.push_back(hazard);
    if (auto front = level_pieces::front())
        front->addBatchNodeItem(hazard, kHazardZOrder);
    hunt_trace::note("hazard", QVUtils::sprintf("kind %d placed at %.0f %.0f", hazard->kind,
                                                static_cast<double>(hazard->getPositionX()),
                                                static_cast<double>(hazard->getPositionY())));
    return hazard;
}

void CatchLevel::addCirclingHazardToArea(const engine::Rect& rect)
{
    addHazardToLevel(LevelHazard::createCirclingFlyingHazardWithWorld(world, rect, hazardTheme()));
}

void CatchLevel::addCrawlingHazardToPosition(const engine::Vec2& position)
{
    addHazardToLevel(LevelHazard::createCrawlingHazardWithWorld(world, position, hazardTheme(), cliffAreasOfLevel()));
}

std::shared_ptr<LevelHazard> CatchLevel::addJellyFishHazardToPosition(const engine::Vec2& position)
{
    return addHazardToLevel(LevelHazard::createJellyFishHazardWithWorld(world, position, hazardTheme(), waterLevel, false));
}

std::shared_ptr<LevelHazard> CatchLevel::addJellyFishBossLittleToPosition(const engine::Vec2& position)
{
    auto hazard = addHazardToLevel(LevelHazard::createJellyFishHazardWithWorld(world, position, hazardTheme(), waterLevel, true));
    // The lifetime can be set only on an animal that was accepted; the result is null when the
    // level has no physics world.
    if (hazard)
        hazard->lifetime = 4.0f;
    return hazard;
}

std::shared_ptr<LevelHazard> CatchLevel::addStarFishHazardToPosition(const engine::Vec2& position, int colour, bool timed)
{
    auto hazard = addHazardToLevel(LevelHazard::createStarFishWithWorld(world, position, hazardTheme(), waterLevel, colour, true));
    // Without the timed flag the lifetime stays as the factory left it.
    if (hazard && timed)
        hazard->lifetime = 20.0f;
    return hazard;
}

std::shared_ptr<LevelHazard> CatchLevel::addSharkHazardToPosition(const engine::Vec2& position, bool boss)
{
    return addHazardToLevel(LevelHazard::createSharkHazardWithWorld(world, position, hazardTheme(), waterLevel, boss));
}

std::shared_ptr<LevelHazard> CatchLevel::addHostileHazardToPosition(const engine::Vec2& position, bool boss)
{
    // The boss has a factory of its own. The boolean that ends the ordinary factory's arguments
    // marks the little companions, which addHostileBossLittleToPosition creates.
    if (boss)
        return addHazardToLevel(LevelHazard::createHostileHazardBoss(world, position, hazardTheme(), cliffAreasOfLevel()));
    return addHazardToLevel(
        LevelHazard::createHostileHazardWithWorld(world, position, hazardTheme(), cliffAreasOfLevel(), false));
}

std::shared_ptr<LevelHazard> CatchLevel::addHostileBossLittleToPosition(const engine::Vec2& position)
{
    return addHazardToLevel(
        LevelHazard::createHostileHazardWithWorld(world, position, hazardTheme(), cliffAreasOfLevel(), true));
}

std::shared_ptr<LevelHazard> CatchLevel::addHostileOwlBossLittleToPosition(const engine::Vec2& position)
{
    return addHazardToLevel(
        LevelHazard::createCirclingFlyingHazardBoss(world, position, hazardTheme(), cliffAreasOfLevel(), true));
}

std::shared_ptr<LevelHazard> CatchLevel::addHostileMysteriousHazardToPosition(const engine::Vec2& position)
{
    return addHazardToLevel(
        LevelHazard::createHostileMysteriousHazardWithWorld(world, position, hazardTheme(), cliffAreasOfLevel()));
}

// Shuffles the recorded areas and gives the first few one try each. An area that places nothing
// still uses up its turn, so the budget is an upper bound and not a promised number.
void CatchLevel::createRandomHazards()
{
    const auto data = GameData::sharedData();
    // A negative number from the data becomes zero, and so does missing game data; outside the
    // lagoon that means no random hazards at all.
    hazardBudget = data ? std::max(0, data->numberOfHazardsOnLevel()) : 0;
    const float sharkDraw = random01();
    // One draw sets the limit for the whole level: 0.1 allows two sharks, 0.4 allows one and 0.8
    // allows none.
    const int sharkLimit = sharkDraw < 0.15f ? 2 : sharkDraw < 0.6f ? 1 : 0;
    const int jellyLimit = static_cast<int>(VorbelMathUtil::randomNumberFrom(2, 4));
    const WorldThemes theme = hazardTheme();
    // The lagoon ignores the budget here. With 12 areas and a budget of 3, a lagoon tries all 12
    // and another theme tries 3.
    const int cap = theme == WorldThemeLagoon ? 20 : hazardBudget;
    const int count = std::min(static_cast<int>(hazardAreas.size()), cap);
    if (count >= 1) {
        // Areas were recorded in layout order, so taking the first ones unshuffled would favour
        // the same places every time. The shuffle changes the member list itself.
        VorbelMathUtil::shuffleArray(hazardAreas);
        int sharks = 0;
        int jellyfish = 0;
        for (int i = 0; i < count; ++i) {
            const auto& area = hazardAreas[static_cast<std::size_t>(i)];
            if (!area)
                continue;
            const float x = area->position.x;
            const float y = area->position.y;
            const float w = area->width;
            // This draw serves twice: as the wolf's chance in the snow, and elsewhere as the place
            // along the area's width.
            const float r = random01();
            if (theme == WorldThemeSnow) {
                // Until the tutorial mark is set, the first usable area gets the wolf whatever the
                // draw. After that each area has its own chance, and the area's kind does not
                // matter.
                if (r < 0.3f || (data && !data->isTutorialCompleted(kSnowWolfMark))) {
                    if (data)
                        data->updateTutorialAsCompleted(kSnowWolfMark);
                    addHostileHazardToPosition({x, y}, false);
                    ++hazardsPlaced;
                    // One wolf is the most a snow level gets from this loop, so the remaining
                    // areas are left alone.
                    break;
                }
                continue;
            }
            switch (area->randomAreaType) {
            case RandomAreaTypeCrawlingHazards:
                addCrawlingHazardToPosition({x + w * r, y});
                ++hazardsPlaced;
                break;
            case RandomAreaTypeFlyingHazards: {
                // Each side is trimmed by up to a fifth of the width. For a width of 500 and two
                // draws of 0.5, the circling range starts 50 in and is 400 wide.
                const float m = random01() * w * 0.2f;
                const float r2 = random01();
                addCirclingHazardToArea(engine::Rect{x + m, y, w - m - r2 * w * 0.2f, 0.0f});
                ++hazardsPlaced;
                break;
            }
            case RandomAreaTypeJellyFish:
                // Once the limit is reached, further areas of this kind place nothing and leave
                // hazardsPlaced as it is.
                if (jellyfish < jellyLimit) {
                    ++jellyfish;
                    addJellyFishHazardToPosition({x + w * r, y});
                    ++hazardsPlaced;
                }
                break;
            case RandomAreaTypeSharks:
                if (sharks < sharkLimit) {
                    ++sharks;
                    addSharkHazardToPosition({x + w * r, y}, false);
                    ++hazardsPlaced;
                }
                break;
            default:
                // Hostile areas share this list, yet outside the snow they are passed over
                // silently; only kinds the switch does not know are logged.
                if (area->randomAreaType != RandomAreaTypeHostileHazards && area->randomAreaType != RandomAreaTypeBottomFish)
                    engine::logMessage(qv::kLogTag, "CatchLevel: hazard area of unknown kind %d skipped",
                                       static_cast<int>(area->randomAreaType));
                break;
            }
        }
    }
    // Reports the running total in one go, so this function is meant to run once per level; a
    // second run would report the earlier hazards again.
    if (data)
        data->increaseOpportunityCountBy(hazardsPlaced, kHazardChallenge, 0);
}

// Arms one wait at a time and calls itself again after each try. The chain ends for good when a
// condition below holds, and customActionAreaHit starts it when the entry area is first reached.
void CatchLevel::passingByHazardScheduler()
{
    const bool mysterious = levelInfo && levelInfo->mysteriousLevel == 1;
    // Flyers use what the random hazards left of the budget. With a budget of 4 and 3 placed, one
    // flyer can still come, and the next check then stops the chain.
    if (mysterious || hazardTheme() == WorldThemeLagoon || hazardsPlaced >= hazardBudget ||
        passingByHazardsCreated >= kMostPassingByHazards)
        return;
    const auto data = GameData::sharedData();
    const auto challenge = data ? data->getCurrentChallengeDataInProgress() : nullptr;
    const float r = random01();
    // During a hazard challenge the wait is 2.5 to 5 seconds, otherwise 5 to 8.
    const float delay = challenge && challenge->type == kHazardChallenge ? 2.5f + 2.5f * r : 5.0f + 3.0f * r;
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
        createPassingByHazard();
        passingByHazardScheduler();
    })));
}

void CatchLevel::createPassingByHazard()
{
    if (hazards.size() >= kMostHazardsForPassingBy || !levelInfo)
        return;
    // Read before the counter is raised, so the first flyer is created with false and the second
    // with true.
    const bool later = passingByHazardsCreated > 0;
    ++passingByHazardsCreated;
    ++hazardsPlaced;
    if (const auto data = GameData::sharedData())
        data->increaseOpportunityCountBy(1, kHazardChallenge, 0);
    // The flight line lies 150 above the higher of the two level ends and starts 70 outside a
    // border, so the flyer enters from beyond the level's edge.
    const float y = std::max(levelInfo->leftEndHeight, levelInfo->rightEndHeight) + 150.0f;
    const engine::Vec2 left{levelInfo->leftBorder - 70.0f, y};
    const engine::Vec2 right{levelInfo->rightBorder + 70.0f, y};
    // About one flyer in five comes from the left.
    const bool fromLeft = random01() > 0.8f;
    addHazardToLevel(LevelHazard::createPassingByFlyingHazardWithWorld(world, fromLeft ? left : right,
                                                                       fromLeft ? right : left, hazardTheme(), later));
}

// --- bottom fish ---

void CatchLevel::bottomFishAddedToGame(const std::shared_ptr<BottomFish>& fish)
{
    if (fish)
        bottomFish.push_back(fish);
}

void CatchLevel::feedBottomFish()
{
    if (bottomFish.empty())
        return;
    const auto player = getPlayer1();
    for (const auto& fish : bottomFish) {
        if (!fish)
            continue;
        // With no player the fish is simply not told a new position.
        if (player)
            fish->updatePlayerPosition(player->getPosition());
        // Stays null when no free zombie is within reach, and null is passed on too, so a fish
        // does not keep an earlier target. The pointer is borrowed from the zombies list and is
        // looked up anew on every call.
        Zombie* nearest = nullptr;
        float nearestDistance = kBottomFishReach;
        for (const auto& zombie : zombies) {
            if (!zombie || zombie->isCaught || zombie->isHarpooned)
                continue;
            const float d = zombie->getPosition().distance(fish->getPosition());
            // Starting from the reach makes this one test serve both as range limit and as minimum
            // search. With distances 1200, 700 and 400, the first is ignored and the last wins.
            if (d < nearestDistance) {
                nearestDistance = d;
                nearest = zombie.get();
            }
        }
        fish->updateClosestZombie(nearest);
    }
}
