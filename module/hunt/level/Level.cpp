// The level's core: construction and borders, players and camera, zombie counts, the view layer, pause and
// teardown.
#include "module/hunt/level/Level.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/WorldThemes.h"
#include "module/data/tables/ZombieEscapePlaceInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/gear/ZombieLighting.h"
#include "module/hunt/level/LevelActionArea.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/scene/RaySurfaces.h"
#include "module/hunt/effects/MaskedActorContainer.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundEmitter.h"
#include "module/util/SoundPlayer.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

namespace {

/// The world's margin beyond the side borders, pixels.
constexpr float kWorldMargin = 100.0f;
// Replaces kWorldMargin in a zombie wave hunt; worldMargin() makes the choice for both the border
// edges and the bounds test.
constexpr float kZombieWaveWorldMargin = 500.0f;
/// The border edges' bottom and top, metres.
constexpr float kWorldFloor = -16.0f;
constexpr float kWorldCeiling = 64.0f;
constexpr int kViewLayerFrames = 420;
constexpr float kViewLayerRadius = 100.0f;
constexpr int kViewLayerZOrder = 1000000;


// One row of a theme's sound table. The rows are scanned in order and the first whose `below`
// exceeds a random 0 to 1 selector plays, so bounds must ascend. The final 2.0 catches whatever is
// left, a selector of exactly 1 included.
struct FaunaSound {
    float below;
    const char* file;
    /// Owls play a little louder.
    bool louder;
};

// A selector of 0.6 passes 0.25 and 0.5 and stops at 0.75, which plays the first frog.
constexpr FaunaSound kSwampSounds[] = {{0.25f, "env_fauna_birdie-1_01.aifc", false},
                                       {0.5f, "env_fauna_crow_01.aifc", false},
                                       {0.75f, "env_fauna_frog_01.aifc", false},
                                       {2.0f, "env_fauna_frog_02.aifc", false}};
// Six steps of 0.14 leave 0.84 to 1 for the last row, so the second seagull is slightly likelier
// than the others.
constexpr FaunaSound kBeachSounds[] = {{0.14f, "amb_beach_wave_01.aifc", false}, {0.28f, "amb_beach_wave_02.aifc", false},
                                       {0.42f, "amb_beach_wave_03.aifc", false}, {0.56f, "env_fauna_crow_01.aifc", false},
                                       {0.7f, "env_fauna_birdie-1_01.aifc", false},
                                       {0.84f, "amb_beach_seagull_01.aifc", false},
                                       {2.0f, "amb_beach_seagull_02.aifc", false}};
constexpr FaunaSound kSnowSounds[] = {{0.25f, "env_snow_wolf_howl_1.mp3", false},
                                      {0.5f, "env_snow_owl_001.aifc", true},
                                      {0.75f, "env_snow_owl_002.aifc", true},
                                      {2.0f, "env_fauna_crow_01.aifc", false}};
// Seven equal shares: a selector of 0.5 lies between 3/7 (0.429) and 4/7 (0.571) and plays the
// first dog bark.
constexpr FaunaSound kCitySounds[] = {{1.0f / 7.0f, "env_snow_owl_001.aifc", true}, {2.0f / 7.0f, "amb_car_alarm.mp3", false},
                                      {3.0f / 7.0f, "amb_crash_meow.mp3", false},   {4.0f / 7.0f, "amb_dog_bark_02.aifc", false},
                                      {5.0f / 7.0f, "amb_dog_bark_03.aifc", false}, {6.0f / 7.0f, "police_siren_1.mp3", false},
                                      {2.0f, "police_siren_2.mp3", false}};

} // namespace

// Static, so it is shared by all levels rather than owned by one; the destructor puts it back to
// its defaults.
Level::ZombieSpawnInfo Level::spawnData;

std::shared_ptr<Level> Level::createWithWorld(b2World* physicsWorld, const std::shared_ptr<MiddleGraphicsHolder>& holder)
{
    auto level = qv_engine_allocator<Level>::alloc();
    if (!level->initWithWorld(physicsWorld, holder))
        return nullptr;
    return level;
}

// Brings every list, counter and flag named here to its starting state before the timers are
// registered. The borders become zero, so their real values have to be set after this and before
// configureLevelWithWorld() builds the edges from them.
bool Level::init()
{
    if (!QVBase<engine::Sprite>::init())
        return false;
    zombies.clear();
    actors.clear();
    freezerBullets.clear();
    baitsOnGround.clear();
    players.clear();
    cameraFollowsPlayer = true;
    spawningEnabled = true;
    shootingRange = 600.0f;
    nextBaitNumber = 0;
    leftBorder = bottomBorder = rightBorder = topBorder = 0.0f;
    leftWallAreaWidth = rightWallAreaWidth = 200.0f;
    frontLayerSetting = 1;
    GameState::sharedState()->levelStarted();
    hazards.clear();
    zombieEscapePlaces.clear();
    roofEscapePoints.clear();
    roofLandingAreas.clear();
    doorActionAreas.clear();
    swampPoints.clear();
    soundEmitters.clear();
    actionAreas.clear();
    obsoleteActionAreas.clear();
    pendingExplosions.clear();
    spawnPoints.clear();
    pickableItems.clear();
    maskedActorContainers.clear();
    traps.clear();
    actionAreaDrawNode = qv_adopt(engine::Node::create());
    cameraTargetNode = qv_adopt(engine::Node::create());
    if (actionAreaDrawNode) {
        addChild(actionAreaDrawNode, 10);
        actionAreaDrawNode->setVisible(false);
    }
    // The target node stays invisible because only its position matters: cameraPoint() reads it
    // while the camera is not following the player.
    if (cameraTargetNode) {
        addChild(cameraTargetNode);
        cameraTargetNode->setVisible(false);
    }
    catchTargetReached = false;
    totalZombieCount = 0;
    breakableSpawnObjects.clear();
    equipmentThrowPowerScale = 500.0f;
    equipmentThrowBaseSpeed = 300.0f;
    spawnTickCountdown = 0;
    // The first sound comes 2 to 5 seconds after init; from then on randomFaunaSound() arranges
    // its own next call.
    scheduleOnce([this](float) { randomFaunaSound(); }, 2.0f + 3.0f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f), "random_fauna_sound");
    // A zombie wave hunt gets no 0.3 s spawn tick, so enemySpawnScheduler() is not driven from
    // here in that mode.
    if (!GameState::sharedState()->zombieWaveHunt)
        schedule([this](float) { enemySpawnScheduler(); }, 0.3f, "enemy_spawn_scheduler");
    scheduleUpdate();
    return true;
}

// Only stores the world and the holder. The ground body and the level's objects come later, from
// configureLevelWithWorld().
bool Level::initWithWorld(b2World* physicsWorld, const std::shared_ptr<MiddleGraphicsHolder>& holder)
{
    if (!init())
        return false;
    world = physicsWorld;
    middleGraphics = holder;
    return true;
}

namespace {

float worldMargin() { return GameState::sharedState()->zombieWaveHunt ? kZombieWaveWorldMargin : kWorldMargin; }

} // namespace

// Takes pixels and counts the limits themselves as inside. Slack widens all four sides, and a
// negative slack narrows them. With borders 0 and 2000, the margin of 100 and a slack of 50, x may
// run from -150 to 2150.
bool Level::liesInsideTheWorld(const engine::Vec2& point, float slack) const
{
    const float margin = worldMargin() + slack;
    const float floor = kWorldFloor * Box2dHelper::kPixelsPerMetre - slack;
    const float ceiling = kWorldCeiling * Box2dHelper::kPixelsPerMetre + slack;
    return point.x >= leftBorder - margin && point.x <= rightBorder + margin && point.y >= floor && point.y <= ceiling;
}

// Builds the static box around the level and then its contents. The borders are read once here, so
// changing them later moves the result of liesInsideTheWorld() but not the edges.
void Level::configureLevelWithWorld(b2World* physicsWorld, const std::shared_ptr<MiddleGraphicsHolder>& holder)
{
    const float margin = worldMargin();
    world = physicsWorld;
    middleGraphics = holder;
    // Without a world the call ends with the two members stored: no ground body, no createWorld()
    // and no level objects.
    if (!world)
        return;
    b2BodyDef def;
    def.type = b2_staticBody;
    groundBody = world->CreateBody(&def);
    // Makes the level itself the node behind the ground body, so code that goes from a body to its
    // node ends up here.
    Box2dHelper::setBodyNode(groundBody, this);

    // Borders are kept in pixels while Box2D works in metres, so the margin is applied first and
    // the sum converted.
    const float left = (leftBorder - margin) * Box2dHelper::kMetresPerPixel;
    const float right = (rightBorder + margin) * Box2dHelper::kMetresPerPixel;
    const b2Vec2 corners[] = {{left, kWorldFloor}, {right, kWorldFloor}, {right, kWorldCeiling}, {left, kWorldCeiling}};
    // The modulo closes the loop: edge 3 joins corner 3 back to corner 0. The shape can live on
    // the stack because CreateFixture clones it.
    for (int i = 0; i < 4; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(corners[i], corners[(i + 1) % 4]);
        edge.m_radius = 0.01f;
        b2FixtureDef fixture;
        fixture.shape = &edge;
        fixture.density = 0.0f;
        fixture.filter.categoryBits = hunt_filters::kGround.category;
        fixture.filter.maskBits = hunt_filters::kGround.mask;
        groundBody->CreateFixture(&fixture);
    }
    // Both calls come last so that the world, the holder and the ground body are already in place
    // for them.
    createWorld();
    addLevelObjectsAndShipToLevel();
}

// Everything the level made in the world belongs to the world, which the scene may already have deleted.
Level::~Level()
{
    ray_surfaces::nodeGone(this);
    camera.reset();
    players.clear();
    actors.clear();
    zombies.clear();
    firstPlayer.reset();
    player2.reset();
    // Bullets are shared and can outlive the level, so their targets are cleared before the list
    // lets go of them.
    for (const auto& bullet : freezerBullets)
        if (bullet)
            bullet->homingTarget.reset();
    freezerBullets.clear();
    // Dropping the pointer would only give up the level's own share, so each emitter is told to
    // remove itself first.
    for (const auto& emitter : soundEmitters)
        if (emitter)
            emitter->removeEmitter();
    soundEmitters.clear();
    traps.clear();
    maskedActorContainers.clear();
    hazards.clear();
    breakableSpawnObjects.clear();
    swampPoints.clear();
    // The spawn data is static and would otherwise carry this level's values into the next one.
    spawnData = ZombieSpawnInfo{};
}

// Gives null when there is no first player or that player has no controls, so callers test the
// result before using it.
std::shared_ptr<Controls> Level::hud() const
{
    const auto player = getPlayer1();
    return player ? player->getControls() : nullptr;
}

// Players are later removed by their place in the list, so the first player has to be added before
// the second. With a cage ship present, the player added last becomes the ship's player.
void Level::addPlayer(const std::shared_ptr<Player>& player, bool isFirst)
{
    if (!player)
        return;
    if (isFirst) {
        firstPlayer = player;
        cameraFocusPoint = player->getPosition();
    } else {
        player2 = player;
    }
    players.push_back(player);
    actors.push_back(player);
    if (cageShip)
        cageShip->player = player;
}

// Erases by position: index 0 for the first player, index 1 for the second. If the first has
// already gone, the second sits at index 0 and the size test leaves the list as it is. The actors
// list is not touched here.
void Level::playerRemoved(bool isFirst)
{
    if (isFirst) {
        firstPlayer.reset();
        if (!players.empty())
            players.erase(players.begin());
    } else {
        player2.reset();
        if (players.size() > 1)
            players.erase(players.begin() + 1);
    }
}

// Refreshes the stored focus point from the target node or the first player. When the chosen
// source is missing, the last stored point is returned, so the camera stays where it was.
engine::Vec2 Level::cameraPoint()
{
    if (!cameraFollowsPlayer) {
        if (cameraTargetNode)
            cameraFocusPoint = cameraTargetNode->getPosition();
    } else if (const auto player = getPlayer1()) {
        cameraFocusPoint = player->getPosition();
    }
    return cameraFocusPoint;
}

void Level::registerCamera(const std::shared_ptr<CameraHelper>& helper) { camera = helper; }

void Level::updateCameraPositionY(float cameraY, float scale)
{
    for (const auto& container : maskedActorContainers)
        if (container)
            container->updateCameraPositionY(cameraY, scale);
}

// The container goes into the tree to be drawn and into the list so that updateCameraPositionY()
// reaches it. Returns null, with neither done, when creation fails.
std::shared_ptr<MaskedActorContainer> Level::addMaskedActorContainerWithYOffset(float yOffset)
{
    auto container = MaskedActorContainer::createWithYOffset(yOffset);
    if (!container)
        return nullptr;
    addChild(container.get(), 5);
    maskedActorContainers.push_back(container);
    return container;
}

// The escape place lies 100 pixels outward from the given position, while the action area starts
// at the position itself. For a left side at x 0 the place is at -100 and the area covers -2000 to
// 0.
void Level::addZombieEscapePlace(int type, const engine::Vec2& position, bool leftSide)
{
    const engine::Vec2 place{leftSide ? position.x - 100.0f : position.x + 100.0f, position.y};
    zombieEscapePlaces.push_back(ZombieEscapePlaceInfo::createWithType(type, place));
    addLevelEscapeActionAreaToPosition(position, leftSide);
}

void Level::addLevelEscapeActionAreaToPosition(const engine::Vec2& position, bool leftSide)
{
    auto area = LevelActionArea::create();
    area->areaType = LevelActionArea::kEscape;
    // The rectangle reaches 2000 pixels outward from the position and always spans y -1000 to
    // 2000, whatever the position's own y is.
    area->actionRect = leftSide ? engine::Rect{position.x - 2000.0f, -1000.0f, 2000.0f, 3000.0f}
                                : engine::Rect{position.x, -1000.0f, 2000.0f, 3000.0f};
    actionAreas.push_back(area);
}

// Safe to call with any actor: those that are not zombies, and zombies that have no info or do not
// count as a catch, leave the counters, the display and the target flag unchanged.
void Level::actorEliminated(const std::shared_ptr<Actor>& actor)
{
    auto* zombie = dynamic_cast<Zombie*>(actor.get());
    // The scene reports a catch at each of its stages (knocked out, tied, registered): it counts once.
    if (!zombie || !zombie->info || !zombie->info->countsAsCatch || zombie->catchCounted)
        return;
    zombie->catchCounted = true;
    ++caughtZombieCount;
    ++zombiesWaitingForLift;
    updateZombieCounts();
    // The flag is only ever raised here, never lowered. With a target of 10 the tenth catch sets
    // it, and later catches set it again to no effect.
    if (caughtZombieCount >= catchTarget)
        catchTargetReached = true;
    firstZombieEliminated = true;
}

void Level::updateZombieCounts()
{
    hunt_trace::note("counts", QVUtils::sprintf("total %d, caught %d, escaped %d", totalZombieCount,
                                                caughtZombieCount, escapedZombieCount));
    if (const auto input = hud())
        input->updateZombieCountsWithTotalZombieCount(totalZombieCount, caughtZombieCount, escapedZombieCount);
}

// The icon and the homing targets are cleared on every call, even when actorEliminated() has
// already counted this zombie and returns early.
void Level::zombieCaught(const std::shared_ptr<Actor>& actor)
{
    if (const auto input = hud())
        if (auto zombie = std::dynamic_pointer_cast<Zombie>(actor))
            input->removeZombieIconFromZombie(zombie);
    actorEliminated(actor);
    forgetAsHomingTarget(actor.get());
}

// Compares by address only. A bullet whose target has expired locks to null, so it matches no
// living actor.
void Level::forgetAsHomingTarget(const Actor* actor)
{
    for (const auto& bullet : freezerBullets)
        if (bullet && bullet->homingTarget.lock().get() == actor)
            bullet->homingTarget.reset();
}

// A fraction, not a percentage: 5 caught of 20 gives 0.25. The guard avoids dividing by zero
// before any zombie has been counted.
float Level::currentCatchPercentage() const
{
    if (totalZombieCount <= 0)
        return 0.0f;
    return static_cast<float>(caughtZombieCount) / static_cast<float>(totalZombieCount);
}

void Level::updateClosestActiveSpawnPointToPlayer()
{
    const auto input = hud();
    if (!input)
        return;
    // No null test is needed, since hud() only returns controls when getPlayer1() found a player.
    const engine::Vec2 from = getPlayer1()->getPosition();
    std::shared_ptr<SpawnPoint> nearest;
    float best = 0.0f;
    for (const auto& point : spawnPoints) {
        if (!point || !point->active)
            continue;
        const float distance = point->getPosition().distance(from);
        // Ties keep the earlier hole.
        if (!nearest || distance < best) {
            nearest = point;
            best = distance;
        }
    }
    if (!nearest) {
        input->hideZombieIconForClosestSpawnPoint();
        return;
    }
    // A hole's position is relative to its parent, so it is converted to world space for the
    // display; a hole without a parent is passed on unchanged.
    const engine::Node* parent = nearest->getParent();
    input->updateZombieIconForClosestSpawnPointPosition(parent ? parent->convertToWorldSpace(nearest->getPosition())
                                                               : nearest->getPosition());
}

void Level::updateClosestZombieSpawnIconStatus()
{
    // Starts true, so an empty zombie list counts as all out of play. A single zombie that is
    // neither frozen nor harpooned is enough to hide the icon.
    bool allOutOfPlay = true;
    for (const auto& zombie : zombies)
        if (zombie && !zombie->hasFrozenLook && !zombie->isHarpooned)
            allOutOfPlay = false;
    const bool anyActive = std::any_of(spawnPoints.begin(), spawnPoints.end(),
                                       [](const std::shared_ptr<SpawnPoint>& point) { return point && point->active; });
    const auto input = hud();
    if (allOutOfPlay && anyActive) {
        // The icon is placed before it is shown, so it does not appear at an old spot first.
        updateClosestActiveSpawnPointToPlayer();
        if (input)
            input->showZombieIconForClosestSpawnPoint();
    } else if (input) {
        input->hideZombieIconForClosestSpawnPoint();
    }
}

// Builds the shade with its round hole on the first call and reuses it afterwards. The frame count
// is reloaded on every call, also when no front holder exists and nothing can be drawn.
void Level::showViewlayer()
{
    viewLayerFrames = kViewLayerFrames;
    if (viewLayer) {
        viewLayer->setVisible(true);
        if (viewLayerShade)
            viewLayerShade->runAction(engine::FadeIn::create(1.0f));
        return;
    }
    if (!FrontGraphicsHolder::hasSharedHolder())
        return;
    auto* circle = engine::DrawNode::create();
    auto* stencil = engine::Node::create();
    auto* clipping = engine::ClippingNode::create();
    auto* content = engine::Node::create();
    const engine::Size size = engine::Director::instance().getWinSize();
    // Three windows wide and high, and centred below on the clipping node's origin. In a window
    // 1000 wide it runs from -1500 to 1500, so it still covers the screen when the node moves to
    // either edge.
    auto* shade = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, size.width * 3.0f, size.height * 3.0f);
    if (!circle || !stencil || !clipping || !content || !shade)
        return;
    circle->drawSolidCircle({0.0f, 0.0f}, kViewLayerRadius, 0.0f, 50, engine::Color4F{0.0f, 0.0f, 0.0f, 1.0f});
    stencil->addChild(circle, -1);
    clipping->setStencil(stencil);
    // Inverting the stencil draws the shade everywhere but inside the circle, which leaves the
    // hole of kViewLayerRadius clear.
    clipping->setInverted(true);
    clipping->setAnchorPoint({0.5f, 0.5f});
    clipping->setPosition(0.0f, 0.0f);
    clipping->addChild(content);
    shade->setPosition(-shade->getContentSize().width * 0.5f, -shade->getContentSize().height * 0.5f);
    content->addChild(shade, -1, "content");
    FrontGraphicsHolder::sharedHolder()->addChild(clipping, kViewLayerZOrder);
    viewLayer = clipping;
    viewLayerShade = shade;
    shade->runAction(engine::FadeIn::create(1.0f));
}

// Fades the shade out and only then hides the layer and zeroes the frame count. The nodes are
// kept, so the next showViewlayer() takes its short path.
void Level::hideViewlayer()
{
    if (!viewLayerShade)
        return;
    engine::Node* layer = viewLayer;
    viewLayerShade->runAction(engine::Sequence::create(engine::FadeOut::create(1.0f), engine::CallFunc::create([this, layer] {
        if (layer)
            layer->setVisible(false);
        viewLayerFrames = 0;
    })));
}

// Plays one sound for the theme and then queues its own next call. Each call leaves exactly one
// successor, so calling it from elsewhere as well would start a second chain running beside the
// first.
void Level::randomFaunaSound()
{
    // Ranges from 0 to 0.25; rows marked louder add 0.2 and so range from 0.2 to 0.45.
    const float volume = 0.25f * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f);
    const float selector = VorbelMathUtil::randomFloatFrom(0.0f, 1.0f);
    // The level info may not be set yet when the timer fires, and the swamp sounds stand in for
    // it.
    const int theme = levelInfo ? static_cast<int>(levelInfo->theme) : WorldThemeSwamp;
    std::span<const FaunaSound> sounds;
    float shortest = 2.0f;
    float longest = 9.0f;
    switch (theme) {
    case WorldThemeSwamp: sounds = kSwampSounds; break;
    case WorldThemeBeach: sounds = kBeachSounds; break;
    case WorldThemeSnow: sounds = kSnowSounds; break;
    // The table stays empty, so nothing plays, but the next call is still queued in case the theme
    // differs by then.
    case WorldThemeLagoon: break;
    // Any theme without a case of its own gets the city sounds, at the longer interval.
    default:
        sounds = kCitySounds;
        shortest = 4.0f;
        longest = 10.0f;
        break;
    }
    for (const FaunaSound& sound : sounds) {
        if (selector < sound.below) {
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(sound.file, sound.louder ? volume + 0.2f : volume);
            break;
        }
    }
    // A random 0.5 gives 2 + 7 * 0.5 = 5.5 seconds, or 4 + 6 * 0.5 = 7 seconds with the city's
    // limits.
    const float delay = shortest + (longest - shortest) * VorbelMathUtil::randomFloatFrom(0.0f, 1.0f);
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { randomFaunaSound(); })));
}

namespace {

/// Thunder warnings have no body, so the scene's pause misses them; their strike waits with the hunt.
void pauseThunderWarnings(bool paused)
{
    // Pausing must not bring a holder into being after the scene took it away.
    if (!FrontGraphicsHolder::hasSharedHolder())
        return;
    const auto front = FrontGraphicsHolder::sharedHolder();
    if (!front->frontBatchNode)
        return;
    for (engine::Node* child : front->frontBatchNode->getChildren()) {
        if (!dynamic_cast<ZombieLightingGroundSign*>(child))
            continue;
        if (paused)
            child->pause();
        else
            child->resume();
    }
}

} // namespace

// The level's own pause() is not relied on for actors, the cage ship or spawn points: each gets
// its own call. Whatever is paused here needs its counterpart in gameResumed(), or it stays
// stopped.
void Level::gamePaused()
{
    pauseThunderWarnings(true);
    for (const auto& actor : actors)
        if (actor)
            actor->gamePaused();
    pause();
    if (cageShip)
        cageShip->gamePaused();
    for (const auto& point : spawnPoints)
        if (point)
            point->gamePaused();
}

// Mirrors gamePaused() step for step and in the same order.
void Level::gameResumed()
{
    pauseThunderWarnings(false);
    for (const auto& actor : actors)
        if (actor)
            actor->gameResumed();
    resume();
    if (cageShip)
        cageShip->gameResumed();
    for (const auto& point : spawnPoints)
        if (point)
            point->gameResumed();
}

// Entered each frame through the scheduleUpdate() call in init(); the work itself is in
// levelTick().
void Level::update(float dt) { levelTick(dt); }

// Spawns nothing in this version: it only sends the current totals to the display, so the counts
// are right before the first catch.
void Level::spawnInititalEnemies() { updateZombieCounts(); }

engine::Vec2 Level::playerStartingPosition() { return {0.0f, 0.0f}; }
