// The hazard's construction by kind, its bodies, the small operations riders, baits, bullets and the level
// call, the ground probes and the removal.
#include "module/hunt/level/LevelHazard.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/actors/HumanoidCallbacks.h"
#include "module/hunt/effects/HitAnimation.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/level/FrameAnimation.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/level/LevelRays.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/ui/ChallengeIndicator.h"
#include "module/util/Clock.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <cmath>

namespace {

using level_pieces::random01;

// Upward speed in metres per second at a jumpStrength of 1; jump multiplies the two.
constexpr float kJumpSpeed = 15.0f;
constexpr float kJumpCooldownFrames = 20.0f;
// Both the length of a scare and the divisor that isScared uses to turn the remaining time into a
// share.
constexpr float kPigScareSeconds = 3.0f;
constexpr float kSightDistance = 600.0f;

float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Each coordinate is repaired separately: (NaN, 50) becomes (0, 50). The kind initialisers pass
// their positions through this before any body or sprite sees them.
engine::Vec2 finitePoint(const engine::Vec2& point)
{
    return {finiteOr(point.x, 0.0f), finiteOr(point.y, 0.0f)};
}

// The parent receives the sprite by raw pointer, and the returned shared pointer lets the caller
// keep it in a field for later frame or position changes.
std::shared_ptr<engine::Sprite> childSprite(engine::Node& parent, const std::string& frame, const engine::Vec2& anchor,
                                            const engine::Vec2& position, int z = 0)
{
    auto sprite = hunt_sprites::spriteOrEmpty(frame);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent.addChild(sprite.get(), z);
    return sprite;
}

// Shared tail of the factories: the common init has already run inside create when the kind's own
// initialiser is called. If either fails, the caller gets null.
template <typename Init>
std::shared_ptr<LevelHazard> made(Init&& init)
{
    auto hazard = LevelHazard::create();
    if (!hazard || !init(*hazard))
        return nullptr;
    return hazard;
}

/// The owl boss seeds the generator from the clock once per run.
bool owlSeeded = false;

} // namespace

// The frame names are built here so that the list is filled before initJellyFishHazardWithWorld
// takes its first entry.
LevelHazard::LevelHazard()
{
    for (int i = 1; i <= 8; ++i)
        tentacleFrameNames.push_back(QVUtils::sprintf("level_hazard_lagoon_jellyfish_tentacle_%d.png", i));
    tentacleFrameCount = static_cast<int32_t>(tentacleFrameNames.size());
}

LevelHazard::~LevelHazard() = default;

// Gives a bare hazard with no kind, body or main picture. The factories below add those through
// made.
std::shared_ptr<LevelHazard> LevelHazard::create()
{
    auto hazard = qv_engine_allocator<LevelHazard>::alloc();
    if (!hazard || !hazard->init())
        return nullptr;
    return hazard;
}

// Set-up common to all kinds, so it may not depend on kind, world or body. The challenge indicator
// starts hidden, and each kind's initialiser must then either show it or remove it.
bool LevelHazard::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    facingRight = true;
    jumpStrength = 1.0f;
    active = true;
    scheduleUpdateWithPriority(-1);
    runAnimationAllowed = true;
    // Added before the kind's pictures but with z 1, so it stays above mainSprite and frontSprite,
    // which are added to this node at z 0.
    lightningHolder = childSprite(*this, "empty.png", {0.0f, 0.0f}, {0.0f, 0.0f}, 1);
    challengeIndicator = ChallengeIndicator::createWithType(true);
    if (challengeIndicator) {
        challengeIndicator->setScale(1.0f);
        challengeIndicator->setVisible(false);
        if (auto front = level_pieces::front())
            front->addFrontUIItem(challengeIndicator);
    }
    return true;
}

// --- factories ---

std::shared_ptr<LevelHazard> LevelHazard::createCrawlingHazardWithWorld(b2World* world, const engine::Vec2& position,
                                                                        WorldThemes theme, const CliffAreas& cliffs)
{
    return made([&](LevelHazard& h) { return h.initCrawlingHazardWithWorld(world, position, theme, cliffs); });
}

// The theme is accepted but unused, as in the other factories that leave that parameter unnamed.
std::shared_ptr<LevelHazard> LevelHazard::createJellyFishHazardWithWorld(b2World* world, const engine::Vec2& position,
                                                                         WorldThemes, float water, bool boss)
{
    return made([&](LevelHazard& h) { return h.initJellyFishHazardWithWorld(world, position, water, boss); });
}

std::shared_ptr<LevelHazard> LevelHazard::createSharkHazardWithWorld(b2World* world, const engine::Vec2& position,
                                                                     WorldThemes, float water, bool boss)
{
    return made([&](LevelHazard& h) { return h.initSharkHazardWithWorld(world, position, water, boss); });
}

std::shared_ptr<LevelHazard> LevelHazard::createHostileHazardWithWorld(b2World* world, const engine::Vec2& position,
                                                                       WorldThemes, const CliffAreas& cliffs, bool boss)
{
    return made([&](LevelHazard& h) { return h.initHostileHazardWithWorld(world, position, cliffs, boss); });
}

std::shared_ptr<LevelHazard> LevelHazard::createHostileMysteriousHazardWithWorld(b2World* world,
                                                                                 const engine::Vec2& position,
                                                                                 WorldThemes, const CliffAreas& cliffs)
{
    return made([&](LevelHazard& h) { return h.initHostileMysteriousHazardWithWorld(world, position, cliffs); });
}

std::shared_ptr<LevelHazard> LevelHazard::createHostileHazardBoss(b2World* world, const engine::Vec2& position,
                                                                  WorldThemes, const CliffAreas& cliffs)
{
    return made([&](LevelHazard& h) { return h.initHostileHazardBoss(world, position, cliffs); });
}

// Neither the theme nor the unnamed float affects a starfish; its look comes from the colour index
// alone.
std::shared_ptr<LevelHazard> LevelHazard::createStarFishWithWorld(b2World* world, const engine::Vec2& position,
                                                                  WorldThemes, float, int colour, bool boss)
{
    return made([&](LevelHazard& h) { return h.initStartFishHazardWithWorld(world, position, colour, boss); });
}

std::shared_ptr<LevelHazard> LevelHazard::createFlyingHazardWithWorld(b2World* world, const engine::Vec2& position,
                                                                      WorldThemes theme)
{
    return made([&](LevelHazard& h) { return h.initFlyingHazardWithWorld(world, position, theme); });
}

std::shared_ptr<LevelHazard> LevelHazard::createCirclingFlyingHazardWithWorld(b2World* world, const engine::Rect& area,
                                                                              WorldThemes theme)
{
    return made([&](LevelHazard& h) { return h.initCirclingFlyingHazardWithWorld(world, area, theme); });
}

std::shared_ptr<LevelHazard> LevelHazard::createPassingByFlyingHazardWithWorld(b2World* world, const engine::Vec2& start,
                                                                               const engine::Vec2& target,
                                                                               WorldThemes theme, bool notFirst)
{
    return made([&](LevelHazard& h) { return h.initPassingByFlyingHazardWithWorld(world, start, target, theme, notFirst); });
}

// The cliffs are ignored. The flag only marks a little boss: initPassingByFlyingHazardBoss asks
// for the boss pictures whatever its value.
std::shared_ptr<LevelHazard> LevelHazard::createCirclingFlyingHazardBoss(b2World* world, const engine::Vec2& position,
                                                                         WorldThemes theme, const CliffAreas&, bool boss)
{
    return made([&](LevelHazard& h) { return h.initPassingByFlyingHazardBoss(world, position, theme, boss); });
}

// --- bodies ---

b2Body* LevelHazard::makeBody(const engine::Vec2& position, float gravityScale)
{
    // Null is an accepted result: addCircle and the methods that move the hazard test for it, so a
    // hazard without a world still gets its pictures.
    if (!world)
        return nullptr;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Contacts cannot turn the body, so a hazard shows its direction by a negative x scale on the
    // node instead.
    def.fixedRotation = true;
    def.allowSleep = true;
    def.awake = true;
    def.bullet = false;
    def.gravityScale = gravityScale;
    def.position = Box2dHelper::toMeters(position);
    b2Body* made = world->CreateBody(&def);
    // Ties the body to this node, so code that meets the body in the world can find the hazard.
    // removeFromWorld destroys the body again.
    Box2dHelper::setBodyNode(made, this);
    return made;
}

// Radius and centre are in metres, relative to the body; the shapes here use 32 pixels to the
// metre. Calling it several times on one body builds a compound outline. Box2D copies the circle,
// so the local one may go.
void LevelHazard::addCircle(b2Body* target, float radius, const b2Vec2& centre, float friction, float density)
{
    if (!target)
        return;
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = centre;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = friction;
    fixture.density = density;
    fixture.restitution = 0.0f;
    fixture.filter.categoryBits = hunt_filters::kHazard.category;
    fixture.filter.maskBits = hunt_filters::kHazard.mask;
    // Group 0 leaves the collision decision to the category and mask bits.
    fixture.filter.groupIndex = 0;
    target->CreateFixture(&fixture);
}

// Settles the hidden indicator from init: it is shown if the game data wants an icon for a hazard
// now, otherwise it is taken off the front layer and released.
void LevelHazard::offerChallengeIcon()
{
    const auto data = GameData::sharedData();
    if (challengeIndicator && data && data->shouldAddChallengeIconForHazard())
        showActiveChallengeIcon();
    else
        removeChallengeIndicator();
}

// --- kinds ---

bool LevelHazard::initCrawlingHazardWithWorld(b2World* physics, const engine::Vec2& rawPosition, WorldThemes theme,
                                              const CliffAreas& cliffs)
{
    const engine::Vec2 position = finitePoint(rawPosition);
    // Any theme but the swamp gives a crab.
    kind = theme == WorldThemeSwamp ? HazardKindSnake : HazardKindCrab;
    world = physics;
    cliffAreas = cliffs;
    movementType = HazardMovementCrawler;
    lastX = position.x;
    if (kind == HazardKindSnake)
        mainSprite = childSprite(*this, "level_hazard_swamp_snake.png", {0.5f, 0.225f}, {0.0f, -20.0f});
    else
        mainSprite = childSprite(*this, "level_hazard_beach_crab.png", {0.5f, 0.2857143f}, {0.0f, -6.0f});
    maxSpeed = 2.0f + random01() * 0.5f;
    acceleration = 1.0f;
    body = makeBody(position, 1.0f);
    // Two stacked circles make an upright outline from 0.625 metres below the body's origin to 0.5
    // + 0.4375 = 0.9375 metres above it.
    addCircle(body, 0.625f, {0.0f, 0.0f}, 0.1f, 1.0f);
    addCircle(body, 0.4375f, {0.0f, 0.5f}, 0.1f, 1.0f);
    touchRect = VorbelMathUtil::centeredRectFromWidth(30.0f, 30.0f);
    offerChallengeIcon();
    setPosition(position);
    return true;
}

// Last step for jellyfish and shark. It comes after the pictures because the cascade setting is
// applied to the children present at that moment. Without a game state, level number 0 is looked
// up.
bool LevelHazard::prepareSwimmer()
{
    const auto state = GameState::sharedState();
    levelInfo = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(state ? state->levelNumber : 0));
    calculateSwimTargets(false);
    QVUtils::setCascadeColorEnabledForAllChildren(this, true);
    return true;
}

bool LevelHazard::initJellyFishHazardWithWorld(b2World* physics, const engine::Vec2& rawPosition, float water, bool boss)
{
    const engine::Vec2 position = finitePoint(rawPosition);
    areaStart = position;
    // The strip starts at the spawn point and reaches 200 pixels to the right, with its far end as
    // the first target.
    areaEnd = flightTarget = {position.x + 200.0f, position.y};
    kind = HazardKindJellyfish;
    movementType = HazardMovementJellyfish;
    littleBoss = boss;
    world = physics;
    waterLevel = finiteOr(water, 0.0f);
    // A little boss draws the plain speed too before taking its own, so the draws after it stay the same.
    maxSpeed = 0.8f + random01() * 0.3f;
    acceleration = 0.02f;
    if (boss) {
        maxSpeed = 8.0f;
        acceleration = 1.0f;
    }
    mainSprite = childSprite(*this, "empty.png", {0.0f, 0.0f}, {0.0f, 0.0f});
    jellyTailSprite = childSprite(*mainSprite, "level_hazard_lagoon_jellyfish_tail.png", {0.5f, 0.86f}, {0.0f, 0.0f});
    // Four tentacles, each in its own holder. The negative x scales mirror the left pair, and as
    // the mirroring sits on the holder, the sprite inside can be animated without carrying the
    // sign itself.
    const engine::Vec2 holderAt[4] = {{-9.0f, 0.0f}, {-3.0f, 0.0f}, {4.0f, 0.0f}, {9.0f, 0.0f}};
    const engine::Vec2 holderScale[4] = {{-1.0f, 1.0f}, {-0.9f, 0.95f}, {0.9f, 1.05f}, {1.0f, 1.0f}};
    for (std::size_t i = 0; i < 4; ++i) {
        tentacleHolders[i] = childSprite(*mainSprite, "empty.png", {0.0f, 0.0f}, holderAt[i]);
        tentacleHolders[i]->setScaleX(holderScale[i].x);
        tentacleHolders[i]->setScaleY(holderScale[i].y);
        tentacleSprites[i] = childSprite(*tentacleHolders[i], tentacleFrameNames.front(), {0.5f, 0.8103448f}, {0.0f, 0.0f});
    }
    // Added after the tail and tentacles, so at equal z the body covers the places where they are
    // attached.
    jellyBodySprite = childSprite(*mainSprite, "level_hazard_lagoon_jellyfish_body.png", {0.5f, 0.27272728f}, {0.0f, 0.0f});
    frontSprite = childSprite(*this, "level_hazard_lagoon_jellyfish_membrane.png", {0.5f, 0.5f}, {0.0f, 0.0f});
    body = makeBody(position, 1.0f);
    // The circles reach 0.375 + 0.625 = 1 metre above and below the origin. That is 32 pixels, in
    // step with bodyRadius and the 66-pixel-high touch area.
    addCircle(body, 0.625f, {0.0f, 0.375f}, 0.02f, 0.5f);
    addCircle(body, 0.625f, {0.0f, -0.375f}, 0.02f, 0.5f);
    bodyRadius = 32.0f;
    touchRect = VorbelMathUtil::centeredRectFromWidth(32.0f, 66.0f);
    offerChallengeIcon();
    setPosition(position);
    return prepareSwimmer();
}

bool LevelHazard::initSharkHazardWithWorld(b2World* physics, const engine::Vec2& rawPosition, float water, bool boss)
{
    const engine::Vec2 position = finitePoint(rawPosition);
    kind = HazardKindShark;
    movementType = HazardMovementShark;
    littleBoss = boss;
    waterLevel = finiteOr(water, 0.0f);
    world = physics;
    maxSpeed = 3.0f + random01() * 0.5f;
    acceleration = 0.3f;
    const char* bodyFrame = boss ? "shark/lagoon_shark_00.png" : "lagoon_shark_00.png";
    const char* headFrame = boss ? "shark/lagoon_shark_head_normal.png" : "lagoon_shark_head_normal.png";
    mainSprite = childSprite(*this, bodyFrame, {0.5f, 0.44f}, {0.0f, 0.0f});
    frontSprite = childSprite(*this, headFrame, {0.5f, 0.44f}, {0.0f, 0.0f});
    if (boss)
        setScale(0.75f);
    // Spacing and radius of the circles in pixels, divided by 32 below. The plain shark has
    // centres at -45, -15, 15 and 45 with radius 20, so the row overlaps and spans 130 pixels; the
    // little boss spans 260.
    const float s = boss ? 60.0f : 30.0f;
    const float r = boss ? 40.0f : 20.0f;
    // A gravity scale of 0 means that the shark does not sink by itself.
    body = makeBody(position, 0.0f);
    for (float x : {-1.5f, -0.5f, 0.5f, 1.5f})
        addCircle(body, r / 32.0f, {s * x / 32.0f, 0.0f}, 0.0f, 0.5f);
    bodyRadius = r;
    touchRect = boss ? VorbelMathUtil::centeredRectFromWidth(220.0f, 60.0f) : VorbelMathUtil::centeredRectFromWidth(110.0f, 30.0f);
    offerChallengeIcon();
    setPosition(position);
    return prepareSwimmer();
}

// Shared by the plain wolf and the full boss. The flag here is the full boss: it changes size,
// movement type and chasing, and keeps the hazard from being removed outside the level. A little
// boss comes in with false.
void LevelHazard::setUpWolf(b2World* physics, const engine::Vec2& position, const CliffAreas& cliffs, bool boss)
{
    kind = HazardKindWolf;
    // Far beyond kSightDistance, so canSeePlayer fails for a hazard in the usual level range until
    // a real player position is stored.
    playerPosition = {-10000.0f, 0.0f};
    playerVelocity = {0.0f, 0.0f};
    world = physics;
    cliffAreas = cliffs;
    movementType = boss ? HazardMovementBossRunner : HazardMovementHostileRunner;
    lastX = position.x;
    const float draw = random01();
    // One draw picks one of three variants in nearly equal shares: 0.2 gives 4, 0.5 gives 5 and
    // 0.9 gives 6.
    hostileVariant = draw < 0.33f ? 4 : draw < 0.66f ? 5 : 6;
    removeOutsideLevel = !boss;
    if (boss)
        chasingPlayer = true;
    frontSprite = childSprite(*this, "empty.png", {0.5f, 0.5f}, {0.0f, 7.0f});
    mainSprite = childSprite(*this, "empty.png", {0.5f, 0.5f}, {0.0f, 7.0f});
    // Must match the position given to the two sprites above, because resetWolfSprite puts both
    // back here.
    mainSpriteBasePosition = {0.0f, 7.0f};
    riderHeight = boss ? 46.0f : 23.0f;
    maxSpeed = 10.0f;
    acceleration = 0.5f;
    body = makeBody(position, 1.0f);
    addCircle(body, boss ? 1.875f : 0.9375f, {0.0f, 0.0f}, 0.05f, 1.0f);
    // Replaces the plain gravity given to makeBody, so the wolf falls faster than an ordinary
    // body.
    if (body)
        body->SetGravityScale(1.5f);
    bodyRadius = boss ? 60.0f : 30.0f;
    touchRect = boss ? VorbelMathUtil::centeredRectFromWidth(160.0f, 100.0f) : VorbelMathUtil::centeredRectFromWidth(80.0f, 50.0f);
    updateDirectionInstantly(false);
    offerChallengeIcon();
    setPosition(position);
}

bool LevelHazard::initHostileHazardWithWorld(b2World* physics, const engine::Vec2& rawPosition, const CliffAreas& cliffs,
                                             bool boss)
{
    // The mark is the sole difference from a plain wolf in this set-up: size, speed and movement
    // come from setUpWolf with its boss flag off.
    littleBoss = boss;
    setUpWolf(physics, finitePoint(rawPosition), cliffs, false);
    return true;
}

// Uses the wolf's runner movement type, but with twice the top speed, a fixed variant and a touch
// area of one pixel. Its front picture hangs on a separate holder instead of directly on the
// hazard.
bool LevelHazard::initHostileMysteriousHazardWithWorld(b2World* physics, const engine::Vec2& rawPosition,
                                                       const CliffAreas& cliffs)
{
    const engine::Vec2 position = finitePoint(rawPosition);
    kind = HazardKindMysteriousPig;
    playerPosition = {-10000.0f, 0.0f};
    world = physics;
    cliffAreas = cliffs;
    movementType = HazardMovementHostileRunner;
    lastX = position.x;
    hostileVariant = 5;
    removeOutsideLevel = true;
    frontHolder = childSprite(*this, "empty.png", {0.0f, 0.0f}, {0.0f, 0.0f});
    mainSprite = childSprite(*this, "empty.png", {0.5f, 0.33333334f}, {0.0f, 0.0f});
    frontSprite = childSprite(*frontHolder, "empty.png", {0.5f, 0.33333334f}, {0.0f, 0.0f});
    mainSpriteBasePosition = {0.0f, 0.0f};
    riderHeight = 42.0f;
    maxSpeed = 20.0f;
    acceleration = 0.5f;
    body = makeBody(position, 1.0f);
    addCircle(body, 0.9375f, {0.0f, 0.0f}, 0.05f, 1.0f);
    if (body)
        body->SetGravityScale(1.5f);
    bodyRadius = 30.0f;
    touchRect = VorbelMathUtil::centeredRectFromWidth(1.0f, 1.0f);
    updateDirectionInstantly(true);
    // The pig never carries a challenge icon.
    removeChallengeIndicator();
    setPosition(position);
    return true;
}

bool LevelHazard::initHostileHazardBoss(b2World* physics, const engine::Vec2& rawPosition, const CliffAreas& cliffs)
{
    setUpWolf(physics, finitePoint(rawPosition), cliffs, true);
    return true;
}

bool LevelHazard::initStartFishHazardWithWorld(b2World* physics, const engine::Vec2& rawPosition, int colour, bool boss)
{
    const engine::Vec2 position = finitePoint(rawPosition);
    kind = HazardKindStarfish;
    movementType = HazardMovementStarfish;
    starfishColour = colour;
    // The first target lies 50 pixels straight above the spawn point.
    flightTarget = {position.x, position.y + 50.0f};
    passFlag = true;
    littleBoss = boss;
    world = physics;
    static const char* const kColours[] = {"starfish_blue.png", "starfish_red.png", "starfish_green.png"};
    // A colour outside 0 to 2 leaves mainSprite unset, so code that uses a starfish's picture has
    // to allow for null.
    if (colour >= 0 && colour <= 2)
        mainSprite = childSprite(*this, kColours[colour], {0.5f, 0.225f}, {0.0f, -20.0f});
    acceleration = 0.05f;
    body = makeBody(position, 0.0f);
    addCircle(body, 1.5625f, {0.0f, 0.0f}, 0.0f, 0.5f);
    // A second body at the same place, with a radius of 30 pixels inside the first one's 50. They
    // are separate bodies with no joint made here, so whatever moves the starfish has to keep them
    // together.
    hitBody = makeBody(position, 0.0f);
    addCircle(hitBody, 0.9375f, {0.0f, 0.0f}, 0.0f, 1.0f);
    touchRect = VorbelMathUtil::centeredRectFromWidth(50.0f, 50.0f);
    offerChallengeIcon();
    setPosition(position);
    return true;
}

// Chooses by kind, so kind must be set first; finishFlyerSetUp does that just before the call.
void LevelHazard::addFlyerPictures(bool boss)
{
    switch (kind) {
    case HazardKindPigeon: mainSprite = childSprite(*this, "level_hazard_city_pigeon_00.png", {0.5f, 0.5f}, {8.0f, 6.0f}); break;
    case HazardKindOwl: mainSprite = childSprite(*this, "level_hazard_snow_owl_00.png", {0.5f, 0.5f}, {8.0f, 6.0f}); break;
    case HazardKindPelican:
        mainSprite = childSprite(*this, "level_hazard_beach_pelican_00.png", {0.5f, 0.5f}, {8.0f, 6.0f});
        break;
    case HazardKindBat: mainSprite = childSprite(*this, "level_hazard_swamp_bat_00.png", {0.5f, 0.5f}, {0.0f, 0.0f}); break;
    default: {
        mainSprite = childSprite(*this, "christmas_hazard.png", {0.5f, 0.5f}, {0.0f, 0.0f});
        // Kept alive by mainSprite alone, since no field refers to it. Four frames of 0.05 seconds
        // give a flame loop of 0.2 seconds.
        auto flame = childSprite(*mainSprite, "empty.png", {0.5f, 0.5f}, {40.0f, 13.0f});
        flame->setScale(1.5f);
        std::vector<std::string> frames;
        for (int i = 1; i <= 4; ++i)
            frames.push_back(QVUtils::sprintf("jetpack_flame_%d.png", i));
        flame->runAction(engine::RepeatForever::create(
            static_cast<engine::ActionInterval*>(frame_animation::once(frames, 0.05f))));
        // Created with an empty frame for an ordinary flyer, so flamePoint exists for every flyer
        // of this kind and just the boss shows a spark.
        flamePoint = childSprite(*mainSprite, boss ? "zombie_weapon_2_spark_1.png" : "empty.png", {0.5f, 0.5f},
                                 {40.0f, 13.0f});
        break;
    }
    }
}

// Common end of all flyer set-ups. The world must be stored before this call, or makeBody returns
// null. The speed is passed in, so each caller decides when its random draw happens.
void LevelHazard::finishFlyerSetUp(const engine::Vec2& position, WorldThemes theme, bool boss, float speed)
{
    switch (theme) {
    case WorldThemeSwamp: kind = HazardKindBat; break;
    case WorldThemeBeach: kind = HazardKindPelican; break;
    case WorldThemeSnow: kind = HazardKindOwl; break;
    case WorldThemeChristmas: kind = HazardKindChristmasFlyer; break;
    default: kind = HazardKindPigeon; break;
    }
    maxSpeed = speed;
    acceleration = 0.05f;
    addFlyerPictures(boss);
    body = makeBody(position, 0.0f);
    addCircle(body, 0.625f, {0.0f, 0.0f}, 0.0f, 0.5f);
    // Two bodies of equal size share the spawn point, and gravity pulls neither. removeFromWorld
    // has to destroy both.
    hitBody = makeBody(position, 0.0f);
    addCircle(hitBody, 0.625f, {0.0f, 0.0f}, 0.0f, 1.0f);
    touchRect = VorbelMathUtil::centeredRectFromWidth(30.0f, 30.0f);
    offerChallengeIcon();
    setPosition(position);
}

bool LevelHazard::initFlyingHazardWithWorld(b2World* physics, const engine::Vec2& position, WorldThemes theme)
{
    world = physics;
    // The top speed lies between 3.5 and 4.5. The movement type is left alone, so the circling and
    // passing variants can set theirs before calling this.
    finishFlyerSetUp(finitePoint(position), theme, false, 3.5f + random01());
    return true;
}

// Takes only the origin and width of the area; its height plays no part. An origin of (100, 300)
// with width 400 gives a level path from (100, 300) to (500, 300).
bool LevelHazard::initCirclingFlyingHazardWithWorld(b2World* physics, const engine::Rect& area, WorldThemes theme)
{
    const engine::Vec2 corner = finitePoint(area.origin);
    const float width = finiteOr(area.size.width, 0.0f);
    areaStart = corner;
    areaEnd = flightTarget = {corner.x + width, corner.y};
    movementType = HazardMovementCirclingFlyer;
    return initFlyingHazardWithWorld(physics, corner, theme);
}

// Target, flag and movement type are stored first, and the plain flyer set-up that follows leaves
// them as they are.
bool LevelHazard::initPassingByFlyingHazardWithWorld(b2World* physics, const engine::Vec2& start,
                                                     const engine::Vec2& target, WorldThemes theme, bool notFirst)
{
    flightTarget = finitePoint(target);
    passFlag = notFirst;
    movementType = HazardMovementPassingFlyer;
    return initFlyingHazardWithWorld(physics, start, theme);
}

bool LevelHazard::initPassingByFlyingHazardBoss(b2World* physics, const engine::Vec2& rawPosition, WorldThemes theme,
                                                bool boss)
{
    engine::Vec2 position = finitePoint(rawPosition);
    littleBoss = boss;
    world = physics;
    // The speed is drawn before the clock seed and the side.
    const float speed = 3.5f + random01();
    // Seeding happens once because the clock is cut to whole seconds: seeding again within the
    // same second would repeat the same side.
    if (!owlSeeded) {
        srand48(static_cast<long>(qv::clockSeconds()));
        owlSeeded = true;
    }
    const float visibleWidth = engine::Director::instance().getVisibleSize().width;
    // An odd draw flies left from a start moved right, an even draw the reverse. With a visible
    // width of 500, x 1000 becomes 1470 or 500. Near the level's ends a 100-pixel step inwards
    // replaces the large one: 1700 becomes 1600, and -3600 becomes -3500.
    if (lrand48() % 2 == 1) {
        flightTarget = {-10000.0f, 0.0f};
        position.x += position.x >= 1600.0f ? -100.0f : visibleWidth - 30.0f;
    } else {
        flightTarget = {10000.0f, 0.0f};
        position.x += position.x <= -3500.0f ? 100.0f : -visibleWidth;
    }
    movementType = HazardMovementCirclingFlyer;
    finishFlyerSetUp(position, theme, true, speed);
    facingRight = false;
    setScaleX(-1.0f);
    return true;
}

// --- operations ---

bool LevelHazard::playerTouchedHazard()
{
    // The answer does not depend on the mouth: a touch while it is open also starts closing it.
    if (mouthOpenTime > 0.0f)
        animateSharkMouthClosed();
    return true;
}

void LevelHazard::putZombieOnBack(const std::shared_ptr<Zombie>& zombie)
{
    riderOnBack = true;
    rider = zombie;
    rideTime = VorbelMathUtil::randomNumberFrom(300, 1000);
}

// The point where a rider belongs: above the hazard by riderHeight, plus the current bob of the
// run.
engine::Vec2 LevelHazard::riderPosition() const
{
    return {getPositionX(), getPositionY() + riderHeight + bobOffsetY};
}

void LevelHazard::updateToRiderPosition(const engine::Vec2& position)
{
    riderPositionTarget = finitePoint(position);
    teleportToRiderPosition();
}

// Stops the body before moving it, so old speed does not carry it away from the new place. The
// node's position is then read back from the body, which keeps picture and physics in agreement.
void LevelHazard::teleportToRiderPosition()
{
    if (!body)
        return;
    body->SetAwake(true);
    if (body->GetType() != b2_staticBody)
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->SetTransform(Box2dHelper::toMeters(riderPositionTarget), 0.0f);
    setPosition(Box2dHelper::toPixels(body->GetPosition()));
}

// The position is the zombie's, so the hazard goes riderHeight below it: y 200 with a height of 23
// puts it at 177, and riderPosition then gives 200 again while there is no bob. The rising flag is
// set even without a body.
void LevelHazard::spawningFromGroundWithZombiePosition(const engine::Vec2& position)
{
    risingFromGround = true;
    if (!body)
        return;
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    const engine::Vec2 at{position.x, position.y - riderHeight};
    body->SetTransform(Box2dHelper::toMeters(finitePoint(at)), body->GetAngle());
    setPosition(Box2dHelper::toPixels(body->GetPosition()));
}

// Turns at once, without the turning state that runAwayFromLevel starts. Both direction fields and
// the scale have to change together, or the picture would disagree with the logic.
void LevelHazard::updateDirectionInstantly(bool right)
{
    facingRight = right;
    setScaleX(right ? 1.0f : -1.0f);
    flippedRight = right;
}

void LevelHazard::zombiePaniced()
{
    // riderOnBack stays true here, which makes runAwayFromLevel choose the side away from the
    // player.
    riderPanicked = true;
    runAwayFromLevel();
}

// riderOnBack is cleared before runAwayFromLevel, which reads it to choose the side. Any bait is
// let go first as well.
void LevelHazard::zombieCaught()
{
    riderOnBack = false;
    rider.reset();
    rideTime = 60.0f;
    risingFromGround = false;
    baitRemoved();
    runAwayFromLevel();
    if (movementType == HazardMovementShark) {
        // A shark turns towards the player's side; at equal x it keeps its direction. The swim
        // targets are worked out afterwards, so they can follow the new one.
        if (playerPosition.x != getPositionX())
            swimRight = playerPosition.x > getPositionX();
        calculateSwimTargets(true);
    }
}

// The flag is raised only for bait that can be taken now. This method does not lower it;
// baitRemoved does.
void LevelHazard::updateBaitOnGround(const std::shared_ptr<Bait>& bait)
{
    baitTarget = bait;
    if (bait && bait->canZombieTakeBait())
        hasBaitTarget = true;
}

// Carried bait is told that it was dropped before the reference goes. Code that wants another
// outcome must release carriedBait first, as removeFromWorld does.
void LevelHazard::baitRemoved()
{
    if (carriedBait) {
        carriedBait->zombieDroppedBaitWhileRunningAway();
        carriedBait.reset();
    }
    baitTarget.reset();
    hasBaitTarget = false;
}

void LevelHazard::runAwayFromLevel()
{
    // With a rider the hazard flees from the player, without one it runs towards the player's
    // side. For a player at x 500 and a hazard at 300, that means left with a rider and right
    // without. Equal x gives right in both cases.
    if (riderOnBack)
        runToRight = !(playerPosition.x > getPositionX());
    else
        runToRight = playerPosition.x >= getPositionX();
    // Placed after the choice above so that it overrides it.
    if (kind == HazardKindMysteriousPig)
        runToRight = true;
    // A turn already under way is not started again, so facingRight does not flip back in the
    // middle of it.
    if (runToRight != facingRight && !turning) {
        turning = true;
        facingRight = !facingRight;
    }
    runningAway = true;
    rider.reset();
}

// The throw is recorded even if the velocity is not finite; then the body just keeps its motion.
// The picture springs from 0.6 to full size in 0.2 seconds.
void LevelHazard::jellyFishWasThrown(const b2Vec2& velocity)
{
    thrown = true;
    if (body && std::isfinite(velocity.x) && std::isfinite(velocity.y)) {
        body->SetLinearVelocity(velocity);
        if (velocity.LengthSquared() > 0.0f)
            body->SetAwake(true);
    }
    setScale(0.6f);
    runAction(engine::EaseOut::create(engine::ScaleTo::create(0.2f, 1.0f), 2.0f));
}

// Ignored while a scare is running, so repeated calls do not extend it. If jump is still cooling
// down, the sound and the timer start all the same.
void LevelHazard::hazardScared()
{
    if (scaredTime > 0.0f)
        return;
    jump();
    level_pieces::playSound("pig_hit.ogg", 1.0f);
    scaredTime = kPigScareSeconds;
}

// A share rather than a yes or no: 1 right after the scare, 0.5 with 1.5 seconds left, and 0 once
// the time is used up.
float LevelHazard::isScared() const { return scaredTime / kPigScareSeconds; }

void LevelHazard::gotHitByHarpoonAtWorldPosition(const engine::Vec2& point)
{
    auto hit = HitAnimation::createWithType(5);
    if (!hit)
        return;
    // Converted to local coordinates because the picture becomes a child and so moves along with
    // the hazard.
    hit->setPosition(convertToNodeSpace(finitePoint(point)));
    hit->setScale(0.2f);
    addChild(hit);
    // Growth takes 0.2 seconds; the fade waits 0.1 and lasts 0.1, so both end together and the
    // picture then removes itself.
    hit->runAction(engine::Spawn::create(
        engine::EaseOut::create(engine::ScaleTo::create(0.2f, 1.1f), 2.0f),
        engine::Sequence::create(engine::DelayTime::create(0.1f), engine::FadeTo::create(0.1f, 0),
                                 engine::RemoveSelf::create())));
}

// An electrocuted hazard stays silent. Wolf and pig add a hurt cry to the harpoon sound; the rest
// have the harpoon sound alone.
void LevelHazard::playDeathSound()
{
    if (electrocuted)
        return;
    if (kind == HazardKindWolf || kind == HazardKindMysteriousPig) {
        level_pieces::playSound("wpn_harpoon_hit_zombie_01.aifc", 1.0f);
        level_pieces::playSound("wolf_hurt_002.aifc", 1.0f);
    } else {
        level_pieces::playSound("wpn_harpoon_hit_zombie_02.aifc", 1.0f);
    }
}

// Does nothing during the cooldown, and a jumpStrength set meanwhile stays in place for the next
// jump that succeeds.
void LevelHazard::jump()
{
    if (jumpCooldownActive)
        return;
    jumpCooldownActive = true;
    jumpCooldownFrames = kJumpCooldownFrames;
    jumpAnimationProgress = 0.0f;
    landingBobProgress = 0.0f;
    runAnimationAllowed = false;
    jumpAnimationActive = true;
    if (body) {
        // Sideways speed is kept and vertical speed replaced, so a fall does not weaken the jump.
        // A jumpStrength of 1.2 gives 18 metres per second.
        const b2Vec2 v(body->GetLinearVelocity().x, jumpStrength * kJumpSpeed);
        body->SetLinearVelocity(v);
        if (v.LengthSquared() > 0.0f)
            body->SetAwake(true);
    }
    // A special strength lasts for one jump.
    jumpStrength = 1.0f;
}

// The distance is tested before the ray, which spares the world query for far players. A player at
// exactly 600 pixels can still be seen.
bool LevelHazard::canSeePlayer()
{
    const engine::Vec2 at = getPosition();
    if (at.distance(playerPosition) > kSightDistance || !world)
        return false;
    level_rays::VisionRay ray;
    // Hostile runners look from 42 pixels above their position; the boss runner is a different
    // movement type and looks from its own position.
    const float raise = movementType == HazardMovementHostileRunner ? 42.0f : 0.0f;
    return ray.clearBetween(*world, {at.x, at.y + raise}, {playerPosition.x, playerPosition.y + 15.0f});
}

void LevelHazard::playWolfGrowlingSound()
{
    if (electrocuted || kind == HazardKindMysteriousPig)
        return;
    level_pieces::playSound(random01() < 0.5f ? "wolf_growl_001.aifc" : "wolf_growl_002.aifc", 1.0f);
}

// Undoes the run and jump poses. Clearing the bob matters beyond the pictures, because
// riderPosition adds it to the rider's height.
void LevelHazard::resetWolfSprite()
{
    if (mainSprite) {
        mainSprite->setScaleY(1.0f);
        mainSprite->setPosition(mainSpriteBasePosition);
        mainSprite->setRotation(0.0f);
    }
    if (frontSprite) {
        frontSprite->setScaleY(mainSprite ? mainSprite->getScaleY() : 1.0f);
        frontSprite->setPosition(mainSpriteBasePosition);
        frontSprite->setRotation(0.0f);
    }
    bobOffsetY = 0.0f;
}

void LevelHazard::showActiveChallengeIcon()
{
    if (!challengeIndicator)
        return;
    challengeIndicator->setVisible(true);
    challengeIndicator->activateIcon(true);
    challengeIndicator->animateIn();
}

// Releasing the pointer makes later calls harmless, since the indicator methods return on null.
void LevelHazard::removeChallengeIndicator()
{
    if (!challengeIndicator)
        return;
    challengeIndicator->setVisible(false);
    challengeIndicator->removeFromParent();
    challengeIndicator.reset();
}

// Passes the indicator to the front layer and lets go of it, so a later removeChallengeIndicator
// does not take it off the screen again.
void LevelHazard::addPossibleChallengeAnimationToHud()
{
    if (!challengeIndicator)
        return;
    if (auto front = level_pieces::front())
        front->addChallengeIndicatorForHud(challengeIndicator);
    challengeIndicator.reset();
}

// The flag makes a second call do nothing, so bodies are not destroyed twice. Box2D forbids
// destroying bodies during a step, so this must not run from a contact callback. The caller needs
// its own reference, as fields are still used after removeFromParent.
void LevelHazard::removeFromWorld()
{
    if (removedFromWorld)
        return;
    removedFromWorld = true;
    if (world) {
        if (hitBody)
            world->DestroyBody(hitBody);
        if (body)
            world->DestroyBody(body);
    }
    // Cleared even without a world; from here on the other methods take their no-body path.
    hitBody = nullptr;
    body = nullptr;
    if (killed) {
        const auto data = GameData::sharedData();
        // Asked before the score is raised, so the answer does not yet count this kill.
        if (data && data->shouldAddChallengeIconForHazard())
            addPossibleChallengeAnimationToHud();
        if (data)
            data->increaseChallengeScoreBy(1, 2, 0);
        // A killed hazard shrinks away for 0.1 seconds before it leaves its parent, while one that
        // got away goes at once.
        runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.0f), engine::RemoveSelf::create()));
    } else {
        removeChallengeIndicator();
        removeFromParent();
        if (carriedBait) {
            // Reported and released here, so baitRemoved below does not also report it as dropped.
            // After a kill the bait is still held, and baitRemoved does report the drop.
            carriedBait->zombieRanAwayWithBait();
            carriedBait.reset();
        }
    }
    baitRemoved();
    active = false;
    unscheduleUpdate();
}

// --- ground probes ---

bool LevelHazard::isGroundUnderLegsWithDebug(bool)
{
    if (!body || !world)
        return false;
    // In metres. For a wolf with bodyRadius 30, the middle ray ends 34 pixels below the centre,
    // and the slanted side rays end 31 below and 24 to each side, so a foot over an edge still
    // finds ground.
    const float r = bodyRadius / 32.0f;
    const b2Vec2 centre = body->GetWorldCenter();
    const b2Vec2 ends[3] = {b2Vec2(0.0f, -(r + 0.125f)), b2Vec2(-0.75f, -(r + 0.03125f)), b2Vec2(0.75f, -(r + 0.03125f))};
    bool ground = false;
    for (const b2Vec2& end : ends) {
        level_rays::VisionRay ray;
        ray.cast(*world, centre, centre + end);
        // A fraction above 0.0001 counts as a hit, so a contact right at the start of the ray does
        // not.
        ground = ground || ray.fraction > 0.0001f;
    }
    return ground;
}

bool LevelHazard::isGroundFrontOfHazard()
{
    if (!body || !world)
        return false;
    // Reaches 10 pixels past the radius on the side the node's scale faces: bodyRadius 30 gives 40
    // / 32 = 1.25 metres, negative when facing left.
    const float c = (bodyRadius + 10.0f) / 32.0f * (getScaleX() < 0.0f ? -1.0f : 1.0f);
    const b2Vec2 centre = body->GetWorldCenter();
    level_rays::VisionRay low;
    low.cast(*world, centre, centre + b2Vec2(c, 0.0f));
    level_rays::VisionRay high;
    // The second ray runs 0.625 metres higher and finds ground that the one at centre height
    // passes below.
    high.cast(*world, centre + b2Vec2(0.0f, 0.625f), centre + b2Vec2(c, 0.625f));
    return low.fraction > 0.0001f || high.fraction > 0.0001f;
}

bool LevelHazard::isInsideGround()
{
    if (!body || !world)
        return false;
    const b2Vec2 centre = body->GetWorldCenter();
    QueryCallbackForOnlyGround query;
    b2AABB box;
    // A fixed box of 40 by 30 pixels around the centre, whatever the hazard's size. QueryAABB
    // offers fixtures to the callback by bounding box, not by exact outline.
    box.lowerBound = centre - b2Vec2(0.625f, 0.46875f);
    box.upperBound = centre + b2Vec2(0.625f, 0.46875f);
    world->QueryAABB(&query, box);
    return query.fixture != nullptr;
}
