// The catch level's construction from the level definition.
#include "module/hunt/level/CatchLevel.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/render/Label.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/InitialZombieInfo.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/SpawnPositionInfo.h"
#include "module/data/tables/WorldThemes.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/level/SharedLists.h"
#include "module/hunt/level/RunningLevel.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVLog.h"
#include "module/util/DataNode.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool shipIntro() { return DebugVariables::sharedVariables()->shipIntro; }
bool skipTutorial() { return DebugVariables::sharedVariables()->skipTutorial; }

constexpr int kEntryAreaId = 1500;
constexpr int kCliffBottomAreaId = 1501;
constexpr int kLevelWithoutWalls = 205;
constexpr float kDeepGroundY = -450.0f;
/// Capacities beyond this are refused as level-definition mistakes (the zombie-wave point holds 100).
constexpr int32_t kMostZombiesPerPosition = 100;

/// Breakable objects with zombies, by theme: the chance a level gets them, objects at most, zombies each at most.
struct BreakableRule {
    float chance;
    int objects;
    int zombiesEach;
};

// The chance is compared with a draw from 0 to 1, so 2 succeeds whatever is drawn and 0 fails
// unless breakable objects are forced. In the lagoon a level with fewer than two spawn positions
// is certain to pass.
BreakableRule breakableRuleForTheme(int theme, std::size_t spawnPositionCount)
{
    switch (theme) {
    case WorldThemeBeach: return {0.2f, 1, 1};
    case WorldThemeSnow: return {0.35f, 1, 1};
    case WorldThemeCity: return {2.0f, 4, 2};
    case WorldThemeLagoon: return {spawnPositionCount < 2 ? 2.0f : 0.7f, 1, 2};
    default: return {0.0f, 1, 1};
    }
}

/// The pumpkin, coffin and bucket of a theme that has seasonal objects; 5706 elsewhere.
int seasonalObjectForTheme(int theme, float draw)
{
    int column;
    switch (theme) {
    case WorldThemeBeach: column = 0; break;
    case WorldThemeSnow: column = 1; break;
    case WorldThemeCity: column = 2; break;
    case WorldThemeLagoon: column = 3; break;
    default: return SpawnPositionTypeSeasonal;
    }
    const int row = draw < 0.33f ? 0 : draw < 0.66f ? 1 : 2;
    // The types run in rows of four themes: pumpkins from 5715, coffins from 5719, buckets from
    // 5723. City with a draw of 0.5 gives column 2 and row 1, so 5721, whose notice distance is
    // then the city's 400.
    return 5715 + column + 4 * row;
}

bool isSwamp(int type) { return type >= SpawnPositionTypeSwamp1 && type <= SpawnPositionTypeSwamp5; }


/// The four corners in pixels as a ground shape of the level.
void addGroundQuad(Level& level, std::initializer_list<engine::Vec2> corners)
{
    // Room for exactly four corners; a longer list would write past the end. Callers give them
    // counterclockwise, starting at the top right.
    b2Vec2 verts[4];
    int i = 0;
    for (const engine::Vec2& corner : corners)
        verts[i++] = Box2dHelper::toMeters(corner);
    level.createGroundShapeWithVerts(verts, 4, LevelMaterialSoftGround);
}

} // namespace

std::shared_ptr<CatchLevel> CatchLevel::create()
{
    return qv_engine_allocator<CatchLevel>::allocWith([](CatchLevel& made) { return made.init(); });
}

std::shared_ptr<CatchLevel> CatchLevel::createWithWorld(b2World* physicsWorld,
                                                        const std::shared_ptr<MiddleGraphicsHolder>& holder)
{
    return createThemeLevel<CatchLevel>(physicsWorld, holder);
}

// Completes the running level's definition before anything is built from it. Zombies are added to
// `levelInfo` itself, where `createSpawnPositions` and `placeZombies` read them later.
bool CatchLevel::init()
{
    // A layout's switches hold for the hunt it builds only.
    DebugVariables::sharedVariables()->restoreLayoutSwitches();
    if (!Level::init())
        return false;
    auto state = GameState::sharedState();
    levelInfo = running_level::definition();
    // Without a definition the level is not created; the code from here on uses `levelInfo`
    // unchecked.
    if (!levelInfo)
        return false;
    const auto variables = DebugVariables::sharedVariables();
    if (levelInfo->levelMode == LevelInfo::kNormalLevel) {
        // Zombies already chosen in the game state are taken as they are, and no random ones are
        // added.
        if (!state->zombiesToSpawn.empty()) {
            for (const auto& zombie : state->zombiesToSpawn)
                levelInfo->levelZombies.push_back(zombie);
        } else {
            if (variables->zombieCountOverride != -1)
                state->zombiesToCatch = static_cast<int>(
                    std::lround((levelInfo->minZombieCount + levelInfo->maxZombieCount) * 0.5));
            // Listed and initial zombies count towards the target: 12 to catch with 3 listed and 2
            // initial leaves 7 to draw. Zero or less adds none.
            const int missing = state->zombiesToCatch - static_cast<int>(levelInfo->levelZombies.size()) -
                                static_cast<int>(levelInfo->initialZombies.size());
            if (missing > 0)
                for (const auto& zombie :
                     GameData::sharedData()->arrayOfRandomZombiesWithZombieCount(missing, levelInfo->theme))
                    levelInfo->levelZombies.push_back(zombie);
        }
    }
    if (variables->levelNumberLabel && FrontGraphicsHolder::hasSharedHolder())
        showLevelNumberLabel();
    bottomFish.clear();
    shipFollowAvoidAreas.clear();
    breakablePositions.clear();
    branchAreas.clear();
    edibleAreas.clear();
    decorationAreas.clear();
    hazardAreas.clear();
    bottomFishAreas.clear();
    branchChance = 0.3f;
    introRideActive = levelInfo->isTutorialLevel && !skipTutorial();
    drawDebugAreas = DebugVariables::sharedVariables()->levelBuildDebug;
    return true;
}

bool CatchLevel::initWithWorld(b2World* physicsWorld, const std::shared_ptr<MiddleGraphicsHolder>& holder)
{
    // Runs first because the borders below come from the definition it loads.
    if (!init())
        return false;
    if (DebugVariables::sharedVariables()->testLevelBounds) {
        leftBorder = -1000.0f;
        bottomBorder = -300.0f;
        rightBorder = 1000.0f;
        topBorder = 600.0f;
    } else {
        leftBorder = levelInfo->leftBorder;
        bottomBorder = levelInfo->bottomBorder;
        rightBorder = levelInfo->rightBorder;
        topBorder = levelInfo->topBorder;
    }
    // A definition whose borders hold no room would leave the world without an inside.
    if (!(rightBorder > leftBorder) || !(topBorder > bottomBorder)) {
        qv::log("Level %d: borders (%.0f, %.0f)-(%.0f, %.0f) hold no room; kept one pixel apart",
                static_cast<int>(levelInfo->levelNumber), leftBorder, bottomBorder, rightBorder, topBorder);
        // Only the far side moves: a left and a right border both at 500 become 500 and 501.
        rightBorder = std::max(rightBorder, leftBorder + 1.0f);
        topBorder = std::max(topBorder, bottomBorder + 1.0f);
    }
    // Made before the background is built but added after it, so at equal z its objects draw over
    // children added there.
    objectLayer = qv_adopt(engine::Node::create());
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->configureLevelFrontGraphicsBatchNodeWithFileName(levelInfo->levelAssetsName +
                                                                                             ".png");
    createLevelBackground();
    if (objectLayer)
        addChild(objectLayer);
    // The way out lies 50 px beyond the border, at the height of the ground's end.
    addZombieEscapePlace(1, {leftBorder - 50.0f, levelInfo->leftEndHeight}, true);
    const bool mysteriousSwamp = levelInfo->mysteriousLevel == 1 && levelInfo->theme == WorldThemeSwamp;
    // In a wave hunt the right side stays shut, so zombies can leave only to the left; the
    // mysterious swamp keeps both ways open.
    if (!GameState::sharedState()->zombieWaveHunt || mysteriousSwamp)
        addZombieEscapePlace(1, {rightBorder + 50.0f, levelInfo->rightEndHeight}, false);
    // Comes last, when the borders, the object layer and the escape places are in place.
    configureLevelWithWorld(physicsWorld, holder);
    return true;
}

void CatchLevel::addZombieEscapePlace(int type, const engine::Vec2& position, bool leftSide)
{
    Level::addZombieEscapePlace(type, position, leftSide);
}

void CatchLevel::createWorld()
{
    const float left = levelInfo->leftBorder;
    const float right = levelInfo->rightBorder;
    const bool deep = levelInfo->deepGround;
    const float base = deep ? kDeepGroundY : 0.0f;
    // A slab 300 px thick with its top at the base height. It reaches 500 px beyond both borders,
    // so the ground does not end at the edge of the level.
    addGroundQuad(*this, {{right + 500.0f, base}, {left - 500.0f, base}, {left - 500.0f, base - 300.0f},
                          {right + 500.0f, base - 300.0f}});
    if (deep) {
        // A deep level has its ground at -450 and marks the lowest 50 px above it with the
        // cliff-bottom area. It returns here without raised ends.
        addCustomActionAreaWithId(kCliffBottomAreaId, engine::Rect{-10000.0f, base, 20000.0f, 50.0f}, true, false, false);
        return;
    }
    const float leftHeight = levelInfo->leftEndHeight;
    const float rightHeight = levelInfo->rightEndHeight;
    // A raised end is a block 200 px wide outside the border. With the left border at -600 and a
    // height of 80 it spans x -800 to -600 and y 80 to -220. At height 0 the main slab already
    // serves.
    if (leftHeight != 0.0f)
        addGroundQuad(*this, {{left, leftHeight}, {left - 200.0f, leftHeight}, {left - 200.0f, leftHeight - 300.0f},
                              {left, leftHeight - 300.0f}});
    if (rightHeight != 0.0f)
        addGroundQuad(*this, {{right + 200.0f, rightHeight}, {right, rightHeight}, {right, rightHeight - 300.0f},
                              {right + 200.0f, rightHeight - 300.0f}});
}

// Fills the level in a fixed order: ship, walls, objects, spawn positions, then zombies. Each step
// reads what earlier ones left, above all `placeZombies`, which needs the finished spawn points.
void CatchLevel::addLevelObjectsAndShipToLevel()
{
    const bool tutorial = levelInfo->isTutorialLevel && !skipTutorial();
    // In the tutorial the ship starts 400 px outside the left border, to ride in; otherwise it
    // starts 400 px inside.
    shipStart = {tutorial ? leftBorder - 400.0f : leftBorder + 400.0f, levelInfo->shipHeight};
    // Zero means that the definition gives no start of its own.
    if (levelInfo->shipStartX != 0.0f)
        shipStart.x = levelInfo->shipStartX;
    if (shipIntro() || tutorial)
        addEntryAreas(shipStart);
    addCageShip(shipIntro() || tutorial ? 9 : 20);
    if (tutorial)
        startRideIn();
    const bool conversation = levelInfo->startConversationId != ConversationIdNone;
    // With the tutorial skipped the task list is shown in any case. Otherwise it waits for no one
    // only when there is neither an opening conversation nor a tutorial.
    if (levelInfo->taskListId != TaskListIdNone && (skipTutorial() || (!conversation && !levelInfo->isTutorialLevel)))
        showCurrentTaskListWithDelay(1.0f);
    addWallsAndDoor();
    const int levelNumber = GameState::sharedState()->levelNumber;
    createLevelObjectsToLevelWithLevelNumber(levelNumber);
    if (!DebugVariables::sharedVariables()->testLevelBounds)
        createSpawnPositions();
    placeZombies();
    if (drawDebugAreas && FrontGraphicsHolder::hasSharedHolder())
        for (const auto& area : levelInfo->extraSpawnPositions)
            if (area)
                FrontGraphicsHolder::sharedHolder()->addDebugAreaToPosition(area->position, {area->areaWidth, 40.0f},
                                                                            engine::Color3B{0, 0, 255}, "zom");
    if (drawDebugAreas)
        GameData::sharedData()->printZombieArrayDescription(GameState::sharedState()->spawnedZombies);
    VorbelMathUtil::shuffleArray(spawnPoints);
    // Must follow `placeZombies`, which raises the total and may move zombies into the initial
    // list. Initial zombies are not in the total yet: 8 placed and 3 initial give 11, and
    // `spawnInititalEnemies` later brings the total up to the same figure.
    zombiesInPlayCount = totalZombieCount + static_cast<int32_t>(levelInfo->initialZombies.size()) +
                         DebugVariables::sharedVariables()->extraInitialZombies;
    // Placement is done, so the definition lets go of this level's points and objects and does not
    // keep them alive through its shared pointers.
    for (const auto& position : levelInfo->spawnPositions) {
        position->spawnPoints.clear();
        position->breakableObject.reset();
    }
    auto data = GameData::sharedData();
    if (GameState::sharedState()->zombieWaveHunt) {
        const int waveHealth = data->getZombieWaveData() ? data->getZombieWaveData()->maxHealth : 0;
        // The wave's own health is capped by the homeland's maximum: 500 against 300 gives 300.
        // Without wave data the durability is 0.
        homeDurability = std::min(waveHealth, data->getHomelandDurabilityMax());
    }
    createRandomHazards();
    createRandomBottomFish();
    createDecorationObjects();
    createRandomBranches();
    data->playerEnteredLevel(zombiesInPlayCount);
    if (DebugVariables::sharedVariables()->hiddenShip)
        hideShip();
}

void CatchLevel::hideShip()
{
    // With the ship hidden the camera stays fixed on one point instead of following the player.
    cameraFollowsPlayer = false;
    if (cameraTargetNode)
        cameraTargetNode->setPosition(0.0f, 100.0f);
    if (!cageShip)
        return;
    cageShip->setVisible(false);
    if (cageShip->base)
        cageShip->base->setVisible(false);
}

// Needs the shared front holder to exist; `init` checks that before calling.
void CatchLevel::showLevelNumberLabel()
{
    auto holder = hunt_sprites::spriteOrEmpty("empty.png");
    auto* number = engine::Label::createWithBMFont("double_font.fnt", QVUtils::sprintf("%d", static_cast<int>(levelInfo->levelNumber)));
    if (!holder || !number)
        return;
    number->setColor(engine::Color3B{255, 0, 0});
    number->setScale(0.5f);
    holder->addChild(number);
    holder->setPosition(0.0f, -80.0f);
    FrontGraphicsHolder::sharedHolder()->addFrontUIItem(holder);
}

void CatchLevel::addEntryAreas(const engine::Vec2& start)
{
    if (levelInfo->mysteriousLevel == 1) {
        // A mysterious level has a single entry area, which begins 1300 px right of the ship's
        // start.
        addCustomActionAreaWithId(kEntryAreaId, engine::Rect{start.x + 1300.0f, -1000.0f, 20000.0f, 10000.0f}, false,
                                  false, true);
        return;
    }
    // A strip from 350 to 250 px below the ship, wide enough to be crossed wherever the player
    // drops. For a start at (400, 500) it covers y 150 to 250.
    addCustomActionAreaWithId(kEntryAreaId, engine::Rect{-10000.0f, start.y - 350.0f, 20000.0f, 100.0f}, false, false,
                              true);
    // Outside the tutorial, everything more than 200 px right of the start carries the same entry
    // id, so a player who leaves sideways is covered too.
    if (!levelInfo->isTutorialLevel)
        addCustomActionAreaWithId(kEntryAreaId, engine::Rect{start.x + 200.0f, -1000.0f, 20000.0f, 10000.0f}, false,
                                  false, true);
}

void CatchLevel::addCageShip(int baseZOrder)
{
    const auto middle = getGameBatchNode();
    // Without a world or a middle layer there is no ship, so other methods check `cageShip` before
    // using it.
    if (!world || !middle)
        return;
    cageShip = CageShip::createWithWorld(world, shipStart, middle->batchNode.get(), baseZOrder,
                                         {leftBorder, levelInfo->leftEndHeight}, {rightBorder, levelInfo->rightEndHeight});
    if (!cageShip)
        return;
    middle->addBatchNodeItem(cageShip, 4);
    if (levelInfo->mysteriousLevel == 1)
        cageShip->updateToMysteriousShip();
    cageShip->hoverBaseY = levelInfo->shipBaseHeight;
    cageShip->backgroundTint = levelInfo->tintColor;
    // The player may not exist yet at this point; then the link is left alone.
    if (const auto player = getPlayer1())
        cageShip->player = player;
}

void CatchLevel::startRideIn()
{
    // Following is switched off while the camera makes its own move: 1 s of rest, then half a
    // second upwards at the left border. The last step of the sequence hands it back to the
    // player.
    cameraFollowsPlayer = false;
    if (cameraTargetNode) {
        cameraTargetNode->setPosition(leftBorder, -50.0f);
        cameraTargetNode->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.0f),
            engine::EaseSineInOut::create(engine::MoveTo::create(0.5f, {leftBorder, 150.0f})),
            engine::CallFunc::create([this] { cameraFollowsPlayer = true; })));
    }
    scheduleOnce([this](float) { shipEnteringSound(); }, 1.5f, "ship_entering_sound_delayed");
    if (!cageShip)
        return;
    // Matches the camera's first second of rest. The trip then takes 2.5 s, with the sound
    // starting 1.5 s into the scene.
    cageShip->arrivalDelay = 1.0f;
    cageShip->arrivalDuration = 2.5f;
    // From the usual start 400 px outside, the ship travels 800 px to stop 400 px inside; in the
    // level without walls it stops after 600 px.
    const float inset = GameState::sharedState()->levelNumber == kLevelWithoutWalls ? 200.0f : 400.0f;
    cageShip->moveToPosition({leftBorder + inset, shipStart.y}, {leftBorder, shipStart.y + 150.0f});
}

void CatchLevel::addWallsAndDoor()
{
    const int levelNumber = GameState::sharedState()->levelNumber;
    if (levelNumber == kLevelWithoutWalls)
        return;
    const bool wave = GameState::sharedState()->zombieWaveHunt;
    const engine::Vec2 leftEnd{leftBorder, levelInfo->leftEndHeight};
    const engine::Vec2 rightEnd{rightBorder, levelInfo->rightEndHeight};
    // City levels have no bushes or walls except in a wave hunt. There the door sits 90 px above
    // the left end's ground height.
    if (levelInfo->theme == WorldThemeCity) {
        if (!wave)
            return;
        addWallBushActionAreaToPosition(leftEnd, true);
        addWallBushActionAreaToPosition(rightEnd, false);
        addDoorToPosition({leftEnd.x, leftEnd.y + 90.0f});
        addWallToPosition(rightEnd, false, false);
        return;
    }
    addWallBushActionAreaToPosition(leftEnd, true);
    addWallBushActionAreaToPosition(rightEnd, false);
    // In a wave hunt the door takes the place of the left wall, and only the right end gets a
    // wall.
    if (wave) {
        addDoorToPosition(leftEnd);
        addWallToPosition(rightEnd, false, false);
        return;
    }
    const bool mysteriousSwamp = levelInfo->mysteriousLevel == 1 && levelInfo->theme == WorldThemeSwamp;
    const bool special = (levelNumber == 238 || levelNumber == 239) && !mysteriousSwamp;
    addWallToPosition(leftEnd, true, special);
    addWallToPosition(rightEnd, false, special);
}

// Works in three passes: drop unusable positions, retire surplus swamps, then build the swamps and
// wave points. Breakable positions are only collected here.
void CatchLevel::createSpawnPositions()
{
    const int theme = levelInfo->theme;
    std::vector<std::shared_ptr<SpawnPositionInfo>> accepted;
    for (const auto& position : levelInfo->spawnPositions) {
        if (!position)
            continue;
        const engine::Vec2 at = position->position;
        if (!liesInsideTheWorld(at)) {
            qv::log("Level %d: spawn position %d at (%.0f, %.0f) lies outside the world's border; skipped",
                    static_cast<int>(levelInfo->levelNumber), static_cast<int>(position->spawnPositionType), at.x, at.y);
            continue;
        }
        // The default capacity passes through as a marker for "not given"; 250 would be cut to
        // 100.
        position->capacity = std::clamp(position->capacity, SpawnPositionInfo::kDefaultCapacity, kMostZombiesPerPosition);
        accepted.push_back(position);
    }
    // Later loops over the definition see the accepted positions only and so use them without null
    // checks.
    levelInfo->spawnPositions = accepted;

    if (levelInfo->levelMode == LevelInfo::kNormalLevel && (theme == WorldThemeSnow || theme == WorldThemeCity)) {
        std::vector<std::shared_ptr<SpawnPositionInfo>> swamps;
        for (const auto& position : accepted)
            if (isSwamp(position->spawnPositionType))
                swamps.push_back(position);
        // Shuffled so that chance decides which swamps are used and which are retired.
        VorbelMathUtil::shuffleArray(swamps);
        int toPlace = static_cast<int>(levelInfo->levelZombies.size());
        int spare = 0;
        for (const auto& swamp : swamps) {
            // With 5 zombies and six swamps of capacity 2, the first three bring the count to -1
            // and the other three are spare, so two are retired.
            if (toPlace > 0)
                toPlace -= swamp->capacity;
            else
                ++spare;
        }
        // Each such level keeps one spare swamp.
        const std::size_t skip = std::min<std::size_t>(spare >= 2 ? static_cast<std::size_t>(spare - 1) : 0, swamps.size());
        // The spare swamps lie at the end of the shuffled list, so cutting from the tail leaves
        // those counted for zombies alone.
        for (std::size_t i = swamps.size() - skip; i < swamps.size(); ++i) {
            // The flag stops `addSwampWithInfo` from building the swamp, and capacity 0 keeps
            // `placeZombies` from using it.
            swamps[i]->capacity = 0;
            swamps[i]->skipped = true;
        }
    }
    for (const auto& position : accepted) {
        if (position->spawnPositionType == SpawnPositionTypeZombieWave)
            addZombieWaveSpawnPointWithInfo(position);
        else if (isSwamp(position->spawnPositionType))
            addSwampWithInfo(position);
        else
            breakablePositions.push_back(position);
    }
}

void CatchLevel::addSwampWithInfo(const std::shared_ptr<SpawnPositionInfo>& info)
{
    if (!info || info->skipped)
        return;
    auto points = addSwampToPosition(info->position, info->spawnPositionType, info->variant);
    // A capacity of 1 on a swamp with three holes drops two points. They were shuffled, so which
    // hole remains is random. A negative capacity keeps them all.
    while (info->capacity >= 0 && info->capacity < static_cast<int32_t>(points.size()))
        points.erase(points.begin());
    // From here the capacity is the number of points really made, whatever the definition said.
    info->capacity = static_cast<int32_t>(points.size());
    info->spawnPoints = points;
}

void CatchLevel::addZombieWaveSpawnPointWithInfo(const std::shared_ptr<SpawnPositionInfo>& info)
{
    if (!info)
        return;
    info->capacity = kMostZombiesPerPosition;
    // All these points share one position, so up to 100 zombies can come from a single place, one
    // per point.
    info->spawnPoints = addZombieWaveSpawnObjectToPosition(info->position, info->variant, kMostZombiesPerPosition);
}

std::shared_ptr<BreakableSpawnObject> CatchLevel::addBreakableSpawnObjectWithInfo(const std::shared_ptr<SpawnPositionInfo>& info)
{
    if (!info)
        return nullptr;
    // No capacity was given, so two zombies fit.
    if (info->capacity == -1)
        info->capacity = 2;
    engine::Vec2 at = surfacePointAtPosition(info->position);
    const float angle = surfaceAngleAtPosition(info->position);
    // On a slope the height is taken 50 px to the right, because the object's pictures stand 50 to
    // 60 px right of its position.
    if (angle != 0.0f)
        at.y = surfacePointAtPosition({at.x + 50.0f, at.y}).y;
    // The variant's second bit mirrors the object, so 2 and 3 are mirrored while 0 and 1 are not.
    info->breakableObject = addBreakableSpawnObjectWithId(info->spawnPositionType, at, (info->variant & 2) != 0, angle);
    return info->breakableObject;
}

std::shared_ptr<BreakableSpawnObject> CatchLevel::addBreakableSpawnObjectWithId(SpawnPositionTypes type,
                                                                                const engine::Vec2& position,
                                                                                bool flipped, float angle)
{
    auto object = BreakableSpawnObject::createWithWorld(world, type, position, flipped, angle);
    if (!object)
        return nullptr;
    if (objectLayer)
        objectLayer->addChild(object.get());
    breakableSpawnObjects.push_back(object);
    if (hasWater && object->getPositionY() < waterLevel) {
        // The cascade must be on before the colour is set, or it would stop at the object and miss
        // its two pictures.
        QVUtils::setCascadeColorEnabledForAllChildren(object.get(), true);
        object->setColor(engine::Color3B{0, 0, 0});
    }
    return object;
}

std::vector<std::shared_ptr<SpawnPoint>> CatchLevel::addSwampToPosition(const engine::Vec2& position, int type,
                                                                        int variant)
{
    // The variant's lowest bit, when set, makes the points shallow; the debug label marks such a
    // swamp.
    const bool deep = (variant & 1) == 0;
    if (!deep && drawDebugAreas && FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addDebugAreaToPosition({position.x, position.y - 100.0f}, {200.0f, 40.0f},
                                                                    engine::Color3B{255, 0, 0}, "NO JUMP");
    std::vector<float> holes;
    float spread = 10.0f;
    engine::Rect rect{0.0f, 0.0f, 0.0f, 0.0f};
    if (levelInfo->theme == WorldThemeCity) {
        // Hatches stand 50 px apart, starting 25 px in. Type 3 at x 100 gives 125, 175 and 225;
        // other types than 2, 3 and 4 get one hatch.
        const int count = type == SpawnPositionTypeSwamp2 ? 2 : type == SpawnPositionTypeSwamp3 ? 3
                                                              : type == SpawnPositionTypeSwamp4 ? 4 : 1;
        for (int i = 0; i < count; ++i)
            holes.push_back(position.x + 25.0f + 50.0f * static_cast<float>(i));
        rect = {position.x + 25.0f, position.y, 50.0f * static_cast<float>(count), 10.0f};
    } else {
        switch (type) {
        case SpawnPositionTypeSwamp1:
            rect = {position.x + 15.0f, position.y, 70.0f, 10.0f};
            holes = {position.x + 50.0f};
            spread = 5.0f;
            break;
        case SpawnPositionTypeSwamp2:
            rect = {position.x + 25.0f, position.y, 150.0f, 10.0f};
            holes = {position.x + 60.0f, position.x + 140.0f};
            break;
        case SpawnPositionTypeSwamp3:
            rect = {position.x + 25.0f, position.y, 250.0f, 10.0f};
            holes = {position.x + 80.0f, position.x + 150.0f, position.x + 220.0f};
            break;
        case SpawnPositionTypeSwamp4:
            rect = {position.x + 25.0f, position.y, 350.0f, 10.0f};
            holes = {position.x + 80.0f, position.x + 150.0f, position.x + 250.0f, position.x + 320.0f};
            break;
        // A type without an entry has no holes here, so it gets no swamp picture, no container and
        // no spawn points.
        default: break;
        }
        if (!holes.empty() && FrontGraphicsHolder::hasSharedHolder())
            FrontGraphicsHolder::sharedHolder()->addSwampAreaWithRect(rect);
    }
    auto swamp = DataNode::create();
    if (swamp)
        swamp->setRect(rect);
    // One clipping container is shared by all holes of the swamp; an empty swamp does without.
    const auto container = holes.empty() ? nullptr : addMaskedActorContainerWithYOffset(position.y);
    std::vector<std::shared_ptr<SpawnPoint>> points;
    for (float x : holes) {
        // Turns a draw from 0 to 1 into a shift to either side: 0.75 with a spread of 10 moves the
        // hole 5 px right.
        const float jitter = (2.0f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f) - 1.0f) * spread;
        if (auto point = addEnemyGroundSpawnPointAtPosition({x + jitter, position.y}, false, deep, container,
                                                            GroundSpawnTypeHole))
            points.push_back(point);
    }
    if (levelInfo->theme == WorldThemeCity)
        for (const auto& point : points)
            point->groundSpawnType = GroundSpawnTypeHatch;
    // Callers take points from the front, so the shuffle makes the choice of hole random.
    VorbelMathUtil::shuffleArray(points);
    if (swamp)
        swampPoints.push_back(swamp);
    return points;
}

std::vector<std::shared_ptr<SpawnPoint>> CatchLevel::addSwampToPosition(const engine::Vec2& position, int type)
{
    return addSwampToPosition(position, type, 0);
}

// Makes `count` points at one spot behind one shared container and records the area once. Points
// that cannot be made are left out, so the result may be shorter than asked.
std::vector<std::shared_ptr<SpawnPoint>> CatchLevel::addZombieWaveSpawnObjectToPosition(const engine::Vec2& position,
                                                                                      int variant, int count)
{
    const bool deep = (variant & 1) == 0;
    const engine::Rect rect{position.x + 15.0f, position.y, 70.0f, 10.0f};
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addSwampAreaWithRect(rect);
    auto wave = DataNode::create();
    if (wave)
        wave->setRect(rect);
    const auto container = addMaskedActorContainerWithYOffset(position.y);
    std::vector<std::shared_ptr<SpawnPoint>> points;
    for (int i = 0; i < count; ++i)
        if (auto point = addEnemyGroundSpawnPointAtPosition(position, false, deep, container, GroundSpawnTypeHole))
            points.push_back(point);
    if (wave)
        waveSpawnPoints.push_back(wave);
    return points;
}

// Keeps three records in step for a placed zombie: the running total, the game state's list and
// the list of those still waiting.
void CatchLevel::placeZombie(const std::shared_ptr<ZombieInfoForGameplay>& zombie,
                             std::vector<std::shared_ptr<ZombieInfoForGameplay>>& working)
{
    ++totalZombieCount;
    GameState::sharedState()->addSpawnedZombie(zombie);
    // Must stay last: a caller may pass a reference into `working` itself, which this erase
    // invalidates.
    shared_lists::eraseFirst(working, zombie.get());
}

// Hands out the zombies in order of priority: fixed assignments, breakable objects, extra starting
// areas, then the free spawn points. What is still waiting shrinks at each stage, so no zombie is
// placed twice.
void CatchLevel::placeZombies()
{
    const auto& listed = levelInfo->levelZombies;
    // A copy, since `zombieIndices` point into the original list, which must keep its order and
    // length while they are read.
    std::vector<std::shared_ptr<ZombieInfoForGameplay>> working(listed.begin(), listed.end());
    std::vector<std::shared_ptr<SpawnPoint>> free;
    for (const auto& position : levelInfo->spawnPositions)
        if (position->capacity >= 1 &&
            (isSwamp(position->spawnPositionType) || position->spawnPositionType == SpawnPositionTypeZombieWave))
            free.insert(free.end(), position->spawnPoints.begin(), position->spawnPoints.end());

    for (const auto& position : levelInfo->spawnPositions) {
        for (int32_t index : position->zombieIndices) {
            // An index outside the list is ignored.
            if (index < 0 || index >= static_cast<int32_t>(listed.size()))
                continue;
            const auto& zombie = listed[static_cast<std::size_t>(index)];
            if (const auto& object = position->breakableObject) {
                if (static_cast<int32_t>(object->zombiesInside.size()) < position->capacity) {
                    object->addZombieInsideWithZombieInfo(zombie);
                    placeZombie(zombie, working);
                }
                // A zombie that finds its object full stays in `working` and is placed at random
                // later.
                continue;
            }
            if (position->spawnPoints.empty())
                continue;
            const auto point = position->spawnPoints.front();
            if (std::find(free.begin(), free.end(), point) == free.end())
                continue;
            point->enableSpawnPoint();
            point->updateZombieInfoWithObject(zombie);
            // The point leaves both the free list and its position's list, so no second zombie
            // gets it.
            shared_lists::eraseFirst(free, point.get());
            position->spawnPoints.erase(position->spawnPoints.begin());
            placeZombie(zombie, working);
        }
    }
    // Shuffling waits until the fixed assignments are done; from here on, taking the front entry
    // is a random pick.
    VorbelMathUtil::shuffleArray(working);
    VorbelMathUtil::shuffleArray(free);
    VorbelMathUtil::shuffleArray(levelInfo->spawnPositions);
    VorbelMathUtil::shuffleArray(breakablePositions);
    placeInBreakableObjects(working);

    // Leftovers are cut to the hunt's count; when the pre-assigned zombies alone pass it, none are cut.
    if (levelInfo->levelMode == LevelInfo::kNormalLevel) {
        // With 12 to catch and 4 placed there is room for 8, so a list of 10 loses its first two.
        const int room = GameState::sharedState()->zombiesToCatch - totalZombieCount;
        while (room >= 0 && !working.empty() && static_cast<int>(working.size()) > room)
            working.erase(working.begin());
    }

    int extra = static_cast<int>(VorbelMathUtil::randomNumberFrom(0, std::max(0, levelInfo->maxExtraZombies)));
    const int waiting = static_cast<int>(working.size());
    // Raises the number of extras to what the points cannot hold: 10 waiting, 6 points and a draw
    // of 2 would leave 8 for 6, so extra becomes 4. If the draw exceeds those waiting, say 5
    // against 3 with 6 points, the result is -3 and the loop below does not run.
    if (extra > waiting || waiting - extra > static_cast<int>(free.size()))
        extra = waiting - static_cast<int>(free.size());
    const auto& areas = levelInfo->extraSpawnPositions;
    while (!working.empty() && extra > 0 && !areas.empty()) {
        // The limit covers a draw of exactly 1, which with three areas would give index 3.
        const auto& area = areas[std::min(areas.size() - 1, static_cast<std::size_t>(VorbelMathUtil::randomFloatFrom(0.0f, 1.0f) * areas.size()))];
        const engine::Vec2 at{area->position.x + VorbelMathUtil::randomFloatFrom(0.0f, 1.0f) * area->areaWidth, area->position.y};
        // Not added to the total here; `spawnInititalEnemies` counts the initial zombies when it
        // sends them out.
        levelInfo->initialZombies.push_back(InitialZombieInfo::createWithZombieInfo(working.front(), at));
        working.erase(working.begin());
        --extra;
    }

    // One zombie per point until either list is empty. Any zombies still left then are not placed.
    while (!working.empty() && !free.empty()) {
        ++totalZombieCount;
        free.front()->enableSpawnPoint();
        free.front()->updateZombieInfoWithObject(working.front());
        GameState::sharedState()->addSpawnedZombie(working.front());
        working.erase(working.begin());
        free.erase(free.begin());
    }
}

void CatchLevel::placeInBreakableObjects(std::vector<std::shared_ptr<ZombieInfoForGameplay>>& working)
{
    const int theme = levelInfo->theme;
    const BreakableRule rule = breakableRuleForTheme(theme, levelInfo->spawnPositions.size());
    // The number of objects is drawn before the chance is tested; in the city it is 1 to 4, in the
    // other themes 1.
    const int objects = static_cast<int>(VorbelMathUtil::randomNumberFrom(1, rule.objects));
    if (objects < 1 ||
        !(VorbelMathUtil::randomFloatFrom(0.0f, 1.0f) < rule.chance || DebugVariables::sharedVariables()->forceBreakableObjects))
        return;
    // `placeZombies` has shuffled the positions, so the first few are a random choice. Fewer
    // positions than objects simply end the loop.
    for (int i = 0; i < objects && i < static_cast<int>(breakablePositions.size()); ++i) {
        const auto& position = breakablePositions[static_cast<std::size_t>(i)];
        if (position->spawnPositionType == SpawnPositionTypeSeasonal)
            position->spawnPositionType = static_cast<SpawnPositionTypes>(seasonalObjectForTheme(theme, VorbelMathUtil::randomFloatFrom(0.0f, 1.0f)));
        const auto made = addBreakableSpawnObjectWithInfo(position);
        if (!made)
            continue;
        const int inside = static_cast<int>(VorbelMathUtil::randomNumberFrom(1, rule.zombiesEach));
        for (int m = 0; m < inside; ++m) {
            if (working.empty())
                return;
            made->addZombieInsideWithZombieInfo(working.front());
            placeZombie(working.front(), working);
        }
    }
}

void CatchLevel::spawnInititalEnemies()
{
    const auto variables = DebugVariables::sharedVariables();
    const int extra = std::max(0, variables->extraInitialZombies);
    // Taken before the loops below, from the list's size plus the extra test zombies.
    catchTarget = static_cast<int32_t>(levelInfo->initialZombies.size()) + extra;
    auto state = GameState::sharedState();
    for (int i = 0; i < extra; ++i) {
        ++totalZombieCount;
        auto zombie = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
        if (variables->zombieTemplateOverride != 0)
            zombie->updateInfoWithZombieTemplate(static_cast<ActorTemplates>(variables->zombieTemplateOverride),
                                                 ZombieSpecialFeatureNone, ZombieSecondSpecialFeatureNone,
                                                 ArmorTypeNone, ZombieDifficultyDrawn, ZombieHealthDrawn);
        state->addSpawnedZombie(zombie);
        ZombieSpawnInfo spawn;
        // Test zombies stand in a row from 1000 px inside the left border, 20 px apart; the third
        // is at 1040.
        spawn.position = {leftBorder + 1000.0f + 20.0f * static_cast<float>(i), 70.0f};
        spawn.zombieInfo = zombie;
        // The event carries a pointer to a local variable, so a listener must copy what it wants
        // to keep.
        QVUtils::dispatchCustomEvent("EVENT_ZOMBIE_SPAWNED", &spawn);
    }
    // Loops over a copy, so a listener that changes the initial list while handling the event does
    // not upset the iteration.
    for (const auto& initial : std::vector<std::shared_ptr<InitialZombieInfo>>(levelInfo->initialZombies)) {
        if (!initial || !initial->zombieInfo)
            continue;
        ++totalZombieCount;
        state->addSpawnedZombie(initial->zombieInfo);
        ZombieSpawnInfo spawn;
        spawn.position = initial->position;
        spawn.zombieInfo = initial->zombieInfo;
        QVUtils::dispatchCustomEvent("EVENT_ZOMBIE_SPAWNED", &spawn);
    }
    Level::spawnInititalEnemies();
}

engine::Vec2 CatchLevel::playerStartingPosition()
{
    // Uses the ship's start, so `addLevelObjectsAndShipToLevel` must have run. The player begins
    // 200 px below it, 50 px above the entry strip that `addEntryAreas` lays in ordinary levels.
    if (shipIntro())
        return {shipStart.x + 100.0f, shipStart.y - 200.0f};
    return {leftBorder + 500.0f, 150.0f};
}

void CatchLevel::shipEnteringSound()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("ship_enter_level.aifc", 1.0f);
}

// The theme builders do nothing in the base level.
void CatchLevel::createDecorationObjects() {}
void CatchLevel::createRandomBranches() {}
void CatchLevel::createRandomBottomFish() {}
void CatchLevel::createLevelObjectsToLevelWithLevelNumber(int) {}
void CatchLevel::createLevelObjectsWithJsonData(json11::Json&) {}
void CatchLevel::createLevelBackground() {}
void CatchLevel::addWallToPosition(const engine::Vec2&, bool, bool) {}
void CatchLevel::addGroundBlockWithId(int, const engine::Vec2&, bool) {}
// The plain level is flat: the position is its own surface point and the angle below is 0, so the
// slope correction for breakable objects does not apply.
engine::Vec2 CatchLevel::surfacePointAtPosition(const engine::Vec2& position) { return position; }
float CatchLevel::surfaceAngleAtPosition(const engine::Vec2&) { return 0.0f; }
