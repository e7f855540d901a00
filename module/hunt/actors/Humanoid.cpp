/*
 * Drives a two-legged actor whose physics is a leg body and a torso body held by a prismatic
 * joint, and whose limbs follow moving target points. initWithWorld turns a template's pixel
 * geometry into bodies, then calls init for the layer nodes. Afterwards update applies crouching
 * and electric effects, while updateMovementSpeed picks standing or walking and moves the feet.
 * Jump, landing and kick poses are tagged tweens writing fields through updateTweenAction, so tags
 * decide what interrupts what. Harpoon and bullet hits change hit points and flags; death or
 * capture removes the limb solvers.
 */
#include "module/hunt/actors/Humanoid.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTween.h"
#include "engine/base/Log.h"
#include "module/util/QVLog.h"
#include "engine/render/SpriteFrame.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/actors/HumanoidCallbacks.h"
#include "module/hunt/actors/JointData.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/level/LevelFixtureData.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/hunt/scene/RaySurfaces.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr float kPi = 3.14159265f;

// Gives a value from 0 to 1. The cast to float rounds the largest draws up to 2147483648, so
// exactly 1 can occur and callers must not rely on a strict upper bound.
float uniform()
{
    return static_cast<float>(lrand48()) / 2147483648.0f;
}

bool isPlayerTemplate(ActorTemplates t)
{
    return t == ActorTemplatePlayer || t == ActorTemplatePlayerChristmas;
}

HumanoidTemplateGeometry row(float w, float q, float e, float h)
{
    // The fields are filled by position, so this depends on the order of the struct's first four
    // members. The fields not named here, such as the foot targets and the extra circle, keep the
    // struct's defaults until a case overrides them.
    HumanoidTemplateGeometry g{w, q, e, h};
    return g;
}

void stopAllTagged(engine::Node* node, int tag)
{
    if (node)
        node->stopAllActionsByTag(tag);
}

} // namespace

Humanoid::~Humanoid() = default;

// Yields a humanoid without bodies. initWithWorld has to follow before movement or hits mean
// anything, and it calls init itself once the geometry is known.
std::shared_ptr<Humanoid> Humanoid::create()
{
    return qv_engine_allocator<Humanoid>::allocWith([](Humanoid& made) { return made.init(); });
}

// Torso height in pixels for template 9, so the collision shape grows with what the player wears:
// accessory 4 gives 31, accessory 14 gives 44. Unlisted ids, including the 0 that initWithWorld
// passes when there is no misc data, get 26.
float Humanoid::playerTorsoHeightForAccessory(int accessory)
{
    switch (accessory) {
    case 1: case 2: case 7: case 12: return 34.0f;
    case 4: case 10: case 31: return 31.0f;
    case 5: case 13: return 43.0f;
    case 6: case 11: case 42: return 41.0f;
    case 8: case 9: case 22: case 33: case 36: case 37: case 38: case 39: case 40: return 28.0f;
    case 14: case 24: return 44.0f;
    case 15: return 38.0f;
    case 32: case 34: case 35: return 46.0f;
    default: return 26.0f;
    }
}

// Each row gives half width, leg circle centre, head line and torso height, in pixels relative to
// the actor's origin, so the leg centres are negative. Templates sharing a row share a collision
// shape, and an unknown one takes the default row instead of failing. The accessory id is read for
// template 9 alone.
HumanoidTemplateGeometry Humanoid::geometryForTemplate(ActorTemplates actorTemplate, int accessoryId)
{
    switch (static_cast<int>(actorTemplate)) {
    case 1: return row(7, -14, 23, 44);
    case 2: return row(6, -21, 30, 44);
    case 3: return row(7, -6, 18, 26);
    case 4: case 21: case 84: return row(20, -14, 34, 42);
    case 5: return row(12, -15, 34, 51);
    case 6: return row(9, -13, 30, 50);
    case 7: return row(8, -15, 38, 56);
    case 8: return row(10, -14, 23, 52);
    case 9: {
        auto g = row(10, -8, 20, playerTorsoHeightForAccessory(accessoryId));
        g.footTargets = {engine::Vec2{-3.0f, -38.0f}, engine::Vec2{3.0f, -38.0f}};
        return g;
    }
    case 10: {
        auto g = row(9, -30, 23, 34);
        g.torsoBaseOffsetY = 1.0f;
        g.footTargets = {engine::Vec2{-3.0f, -38.0f}, engine::Vec2{5.0f, -38.0f}};
        return g;
    }
    case 11: return row(10, -14, 20, 34);
    case 12: case 22: case 80: case 85: return row(10, -16, 30, 48);
    case 13: case 16: return row(11, -18, 38, 57);
    case 14: return row(10, -14, 19, 34);
    case 15: case 23: case 81: case 86: case 116: return row(10, -16, 30, 50);
    case 17: return row(10, -14, 16, 36);
    case 18: case 82: return row(12, -16, 27, 50);
    case 19: return row(14, -18, 30, 57);
    case 20: case 25: case 83: case 88: case 118: return row(10, -6, 18, 32);
    case 24: case 87: case 114: return row(10, -16, 30, 54);
    case 26: case 89: return row(15, -14, 34, 49);
    case 27: case 90: return row(10, -16, 26, 48);
    case 28: case 91: return row(10, -16, 30, 56);
    case 29: case 92: return row(10, -16, 28, 54);
    case 30: case 93: return row(10, -6, 18, 42);
    case 31: case 94: return row(15, -14, 39, 62);
    case 32: case 95: return row(10, -16, 26, 60);
    case 33: case 96: return row(10, -16, 28, 50);
    case 34: case 39: case 78: case 97: case 102: case 115: return row(12, -16, 28, 57);
    case 35: case 98: return row(10, -6, 18, 35);
    case 36: case 99: return row(16, -14, 46, 63);
    case 37: case 100: return row(10, -16, 22, 52);
    case 38: case 101: return row(10, -16, 24, 46);
    case 40: case 103: return row(10, -6, 21, 51);
    case 41: case 104: return row(16, -26, 28, 54);
    case 42: case 47: return row(20, -32, 60, 96);
    case 43: case 48: return row(20, -32, 60, 100);
    case 44: return row(24, -32, 54, 100);
    case 45: case 50: return row(20, -12, 36, 64);
    case 46: return row(40, -28, 68, 84);
    case 49: return row(20, -32, 60, 108);
    case 51: return row(30, -28, 68, 98);
    case 52: return row(20, -32, 52, 96);
    case 53: return row(20, -32, 60, 112);
    case 54: return row(20, -32, 56, 108);
    case 55: return row(20, -12, 36, 84);
    case 56: return row(30, -28, 78, 124);
    case 57: return row(20, -32, 52, 120);
    case 58: return row(20, -32, 56, 100);
    case 59: case 64: return row(24, -32, 56, 114);
    case 60: return row(20, -12, 36, 70);
    case 61: return row(32, -28, 92, 126);
    case 62: return row(20, -32, 44, 104);
    case 63: return row(20, -32, 48, 92);
    case 65: return row(40, -12, 42, 102);
    case 66: return row(32, -26, 56, 108);
    case 72: return row(12, -6, 28, 50);
    case 73: case 113: return row(12, -8, 30, 52);
    case 74: return row(14, -9, 29, 48);
    case 75: case 110: case 112: return row(12, -10, 24, 50);
    case 76: case 111: return row(12, -12, 20, 48);
    case 77: return row(15, -24, 39, 72);
    case 105: {
        auto g = row(12, -12, 20, 41);
        // The extra circle is in metres, unlike the row above it, because initWithWorld hands it
        // to Box2D unscaled. At 32 pixels to the metre this radius of 0.5625 is 18 pixels.
        g.extraCircleRadius = 0.5625f;
        g.extraCircleCenter = b2Vec2(0.4375f, 1.125f);
        return g;
    }
    case 106: return row(15, -9, 50, 84);
    case 107: {
        auto g = row(20, -12, 50, 55);
        g.extraCircleRadius = 0.75f;
        g.extraCircleCenter = b2Vec2(0.46875f, 1.71875f);
        return g;
    }
    case 108: {
        auto g = row(15, -19, 42, 47);
        g.extraCircleRadius = 0.75f;
        g.extraCircleCenter = b2Vec2(0.5f, 1.4375f);
        return g;
    }
    case 109: return row(15, -32, 40, 63);
    case 117: return row(37.5f, -35, 97.5f, 155);
    default: return row(10, -30, 23, 30);
    }
}

namespace {

b2Fixture* addFixture(b2Body* body, const b2Shape& shape, float friction, float restitution, float density,
                      const HuntFilter& filter)
{
    b2FixtureDef def;
    // Box2D clones the shape inside CreateFixture, so pointing at a caller's local shape is
    // enough. The world must not be in the middle of a step when this runs.
    def.shape = &shape;
    def.friction = friction;
    def.restitution = restitution;
    def.density = density;
    def.filter.categoryBits = filter.category;
    def.filter.maskBits = filter.mask;
    return body->CreateFixture(&def);
}

} // namespace

b2Fixture* Humanoid::addBox(b2Body* body, const b2Vec2& lower, const b2Vec2& upper, float friction,
                            float restitution, float density, const HuntFilter& filter)
{
    b2PolygonShape box;
    // SetAsBox wants half extents and a centre, so the two corners are converted here; lower must
    // not exceed upper on either axis. Corners at y -30 and 1, for example, become a half height
    // of 15.5 around a centre of -14.5.
    box.SetAsBox(0.5f * (upper.x - lower.x), 0.5f * (upper.y - lower.y), 0.5f * (lower + upper), 0.0f);
    return addFixture(body, box, friction, restitution, density, filter);
}

b2Fixture* Humanoid::addCircle(b2Body* body, float radius, const b2Vec2& centre, float friction, float restitution,
                               float density, const HuntFilter& filter)
{
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = centre;
    return addFixture(body, circle, friction, restitution, density, filter);
}

bool Humanoid::initWithWorld(b2World* physicsWorld, const engine::Vec2& position, int kind,
                             ActorTemplates templateId, ActorSubTypes subType, float extraHeight)
{
    world = physicsWorld;
    actorKind = kind;
    actorTemplate = templateId;
    actorSubType = subType;
    defaultFootTargets = {engine::Vec2{-13.0f, -40.0f}, engine::Vec2{3.0f, -40.0f}};
    // A missing world fails here with the kind, template and subtype already stored, but before
    // there is any geometry, body or layer node.
    if (!world)
        return false;
    const auto misc = GameData::sharedData()->getMiscData();
    const auto geometry = geometryForTemplate(templateId, misc ? misc->selectedAccessoryId : 0);
    const float w = geometry.halfWidth;
    halfWidth = w;
    legCircleCenterY = geometry.legCircleCenterY;
    headLineY = geometry.headLineY;
    torsoBaseOffsetY = geometry.torsoBaseOffsetY;
    defaultFootTargets = geometry.footTargets;
    torsoHeight = geometry.torsoHeight + extraHeight;
    // For template 10 with no extra height: half width 9 and centre -30 give a lowest point of -30
    // - 4.5 = -34.5. Standing height is then 34 + 1 + 34.5 = 69.5, and the rectangle is 18 wide
    // and starts at (-9, -34.5). Ground tests, splashes and the hide and rise poses measure from
    // this lowest point.
    lowestPointY = legCircleCenterY - w / 2.0f;
    standingHeight = torsoHeight + torsoBaseOffsetY - lowestPointY;
    actorRect = engine::Rect{-w, lowestPointY, 2.0f * w, standingHeight};
    setPosition(position);

    const bool player = kind == ActorKindPlayer;
    const HuntFilter& legFilter = player ? hunt_filters::kPlayerLimbs : hunt_filters::kZombieLimbs;
    const HuntFilter& torsoFilter = player ? hunt_filters::kPlayerTorso : hunt_filters::kZombieTorso;
    constexpr float m = Box2dHelper::kMetresPerPixel;

    b2BodyDef legDef;
    legDef.type = b2_dynamicBody;
    legDef.position = Box2dHelper::toMeters(position);
    // Rotation is locked on both bodies, so contacts cannot tip a living humanoid over; its lean
    // is purely visual, through the rotation of the upper body node.
    legDef.fixedRotation = true;
    mainBody = world->CreateBody(&legDef);
    // The circle is one pixel wider than the box added next and has the friction, so the actor
    // grips the ground through it. The box has friction 0, which Box2D's mixing turns into no grip
    // at walls. The fixture is remembered because updateLegFrictionWithRatio changes its friction
    // later.
    legCircleFixture = addCircle(mainBody, (w + 1.0f) * m, b2Vec2(0.0f, legCircleCenterY * m), 0.8f, 0.0f, 0.1f,
                                 legFilter);
    addBox(mainBody, b2Vec2(-w * m, legCircleCenterY * m), b2Vec2(w * m, torsoBaseOffsetY * m), 0.0f, 0.1f, 0.5f,
           legFilter);
    // The mass is set after both fixtures because CreateFixture recomputes a body's mass from the
    // density of its fixtures and would overwrite a value set earlier.
    Box2dHelper::changeBodyMass(mainBody, 1.0f);

    b2BodyDef torsoDef;
    torsoDef.type = b2_dynamicBody;
    torsoDef.position = Box2dHelper::toMeters(position.x, position.y + torsoBaseOffsetY);
    torsoDef.fixedRotation = true;
    torsoBody = world->CreateBody(&torsoDef);
    // The box starts at the torso body's own origin, which lies torsoBaseOffsetY above the actor's
    // position. Unlike the two round shapes below, it carries the torso filter; they use the leg
    // filter.
    addBox(torsoBody, b2Vec2(-w * m, 0.0f), b2Vec2(w * m, torsoHeight * m), 0.0f, 0.1f, 0.1f, torsoFilter);
    if (geometry.extraCircleRadius > 0.0f)
        addCircle(torsoBody, geometry.extraCircleRadius, geometry.extraCircleCenter, 0.0f, 0.1f, 0.1f, legFilter);
    addCircle(torsoBody, w * m, b2Vec2(0.0f, (torsoHeight + torsoBaseOffsetY) * m), 0.0f, 0.1f, 0.1f, legFilter);
    Box2dHelper::changeBodyMass(torsoBody, 1.0f);

    // The joint keeps only the raw address of this data in its user data, so the member has to
    // stay alive as long as the joint does.
    heightJointData = JointData::create();
    b2PrismaticJointDef joint;
    // The axis points up and the anchors coincide at creation, so the translation starts at 0.
    // Limits of 0 to 0 hold the two bodies rigidly together until updateBodyHeight moves the
    // limits to lower the torso.
    joint.Initialize(torsoBody, mainBody, Box2dHelper::toMeters(position), b2Vec2(0.0f, 1.0f));
    joint.enableLimit = true;
    joint.lowerTranslation = 0.0f;
    joint.upperTranslation = 0.0f;
    joint.enableMotor = false;
    joint.collideConnected = false;
    joint.userData.pointer = reinterpret_cast<uintptr_t>(heightJointData.get());
    heightJoint = static_cast<b2PrismaticJoint*>(world->CreateJoint(&joint));

    // This template gets one more circle, 1.25 metres in radius, which keeps the torso's category
    // but collides through a mask of its own.
    if (static_cast<int>(templateId) == 107)
        outerCircleFixture = addCircle(torsoBody, 1.25f, b2Vec2(0.0f, 0.1875f), 0.0f, 0.1f, 0.1f,
                                       HuntFilter{torsoFilter.category, hunt_filters::kOuterCircleMask});

    // init comes after the geometry because it places the layers with torsoBaseOffsetY and
    // torsoHeight. It also comes after the bodies, which a subclass may want to tag there.
    if (!init())
        return false;
    // The armed humanoid tags its bodies in init; other humanoids get the two parts here.
    if (bodyParts.empty()) {
        // The actor passes itself as both owner and moved node of the root part, so it must
        // already be held by a shared pointer here. The torso part moves the upper body node
        // instead.
        auto self = std::static_pointer_cast<Humanoid>(sharedSelf());
        setupRootActorBodyPartWithOwner(self, mainBody, self);
        setupChildActorBodyPartWithOwner(self, ActorBodyKindTorso, torsoBody, mainBody, upperBodyNode);
    }
    return true;
}

bool Humanoid::init()
{
    if (!Actor::init())
        return false;
    footstepDone = {false, false};
    upperBodyRotationFromMeleeAttack = upperBodyRotationFromRunning = upperBodyRotationFromStun = 0.0f;
    upperBodyRotationExtras.fill(0.0f);
    bodyHeightBase = 70.0f;
    legFriction = 1.0f;
    armIKSmoothing = 1.0f;
    abortsMeleeWhenHit = true;
    hasRecoveredFromMelee = true;
    // Each layer is a sprite without a visible picture of its own that serves as a parent for
    // others. If the empty picture cannot be loaded, a bare sprite takes its place, so the layers
    // are normally present; users still test for null.
    auto makeLayer = [this](int z, float y) {
        auto node = hunt_sprites::spriteOrEmpty("empty.png");
        if (!node)
            node = qv_adopt(engine::Sprite::create());
        if (node) {
            node->setAnchorPoint({0.0f, 0.0f});
            node->setPosition(0.0f, y);
            addChild(node.get(), z);
        }
        return node;
    };
    upperBodyNode = makeLayer(2, torsoBaseOffsetY);
    backNode = makeLayer(-10, torsoBaseOffsetY);
    lightningNode = makeLayer(2, torsoBaseOffsetY);
    // The stun display moves under the upper body so that it follows the lean. Removing it without
    // cleanup keeps its running actions, and the member pointer keeps it alive between the two
    // parents. It ends up 25 pixels above the torso's height.
    if (stunContainer && upperBodyNode) {
        stunContainer->removeFromParentAndCleanup(false);
        upperBodyNode->addChild(stunContainer.get(), 100);
        stunContainer->setPosition(0.0f, torsoHeight + 25.0f);
    }
    // Gates humanoidTick from here until actorDied clears it.
    isHumanoidActive = true;
    return true;
}

void Humanoid::setupRootActorBodyPartWithOwner(const std::shared_ptr<Actor>& owner, b2Body* body,
                                               const std::shared_ptr<engine::Node>& node)
{
    auto part = ActorBodyPart::createActorBodyPartRootWithOwner(owner, body, node);
    // The list owns the part, while the body is given just its raw address. The part must
    // therefore stay in the list as long as the body can report contacts. A part that failed to
    // initialise goes in as null, which removeDeadBody skips.
    bodyParts.push_back(part);
    Box2dHelper::setBodyNode(body, part.get());
}

void Humanoid::setupChildActorBodyPartWithOwner(const std::shared_ptr<Actor>& owner, int kind, b2Body* body,
                                                b2Body* parentBody, const std::shared_ptr<engine::Node>& node)
{
    auto part = ActorBodyPart::createActorBodyPartChildWithOwner(owner, body, parentBody, node, kind);
    bodyParts.push_back(part);
    Box2dHelper::setBodyNode(body, part.get());
}

void Humanoid::changeMass(float mass)
{
    for (b2Body* body : {torsoBody, mainBody}) {
        if (!body || body->GetType() != b2_dynamicBody)
            continue;
        b2MassData data;
        body->GetMassData(&data);
        // Each of the two bodies gets half, so a mass of 3 becomes 1.5 and 1.5. Centre and inertia
        // are kept as read. Bodies that are not dynamic are passed over, since Box2D ignores mass
        // data on them.
        data.mass = mass * 0.5f;
        body->SetMassData(&data);
    }
}

// --- the frame ---

void Humanoid::update(float dt)
{
    // The base update runs first and the flag is read afterwards, so an actor that dies inside
    // Actor::update gets no humanoid tick in that same frame.
    Actor::update(dt);
    if (isHumanoidActive)
        humanoidTick(dt);
}

void Humanoid::humanoidTick(float)
{
    // While the shock lasts, the electric look is refreshed. On the first tick after it ends, the
    // bolts are removed and the body is tinted grey once, with hasGreyLook as the latch;
    // electrocute clears that latch so a second shock ends in grey again.
    if (isElectrocuted) {
        updateElectricLook();
    } else if (showsElectrocutedLook && !hasGreyLook) {
        if (lightningNode)
            lightningNode->removeAllChildrenWithCleanup(true);
        tintInstantlyToColor(engine::Color3B{150, 150, 150});
        hasGreyLook = true;
    }
    // The back layer is a sibling of the upper body, not its child, so the lean has to be copied
    // over each tick.
    if (backNode && upperBodyNode)
        backNode->setRotation(upperBodyNode->getRotation());
    if (!isImmobilized && !isHarpooned)
        updateBodyHeight();
}

void Humanoid::updateElectricLook()
{
    // The step is the frame ratio times a sixtieth of a second. Three separate countdowns use it:
    // at ratio 1 the bolts are redrawn every second frame, the limbs are pushed about every tenth
    // and the tint changes about every fifth. A timer is reset to its full period, not topped up,
    // so a long frame fires it once and the excess is dropped.
    const float step = frameRatio() * 0.016667f;
    lightningTimer -= step;
    if (lightningTimer <= 0.0f) {
        lightningTimer = 0.033334f;
        redrawLightning();
    }
    electricPushTimer -= step;
    if (electricPushTimer <= 0.0f) {
        electricPushTimer = 0.16667f;
        pushLimbsElectrically();
    }
    electricTintTimer -= step;
    if (electricTintTimer <= 0.0f) {
        electricTintTimer = 0.083335f;
        tintInstantlyToColor(electricTintPhase < 0.5f ? engine::Color3B{150, 255, 255} : engine::Color3B{116, 132, 255});
        // The phase takes just the values 0 and 1 and flips with each tint, which alternates the
        // two colours.
        electricTintPhase = electricTintPhase < 0.5f ? 1.0f : 0.0f;
    }
}

void Humanoid::redrawLightning()
{
    if (!lightningNode)
        return;
    // The old bolts go first, so a redraw replaces the set instead of piling up. A picture that
    // cannot be loaded merely leaves one bolt fewer.
    lightningNode->removeAllChildrenWithCleanup(true);
    const int count = static_cast<int>(VorbelMathUtil::randomNumberFrom(1, 3));
    for (int i = 0; i < count; ++i) {
        const int picture = static_cast<int>(VorbelMathUtil::randomNumberFrom(1, 5));
        auto bolt = hunt_sprites::spriteOrEmpty(QVUtils::sprintf("lighting_short_%d.png", picture));
        if (!bolt)
            continue;
        // Anchored at the middle of its left edge, a bolt turns around its starting point, which
        // lies on the body's centre line at a random height of the torso. Its length varies from a
        // fifth to the full picture, and about half of them are mirrored.
        bolt->setAnchorPoint({0.0f, 0.5f});
        bolt->setScaleX(0.2f + 0.8f * uniform());
        if (uniform() < 0.5f)
            bolt->setScaleY(-1.0f);
        bolt->setPosition(0.0f, uniform() * torsoHeight);
        bolt->setRotation(uniform() * 360.0f);
        lightningNode->addChild(bolt.get());
    }
}

void Humanoid::pushLimbsElectrically()
{
    for (std::size_t slot : {FirstShin, SecondShin, FirstLowerArm, SecondLowerArm}) {
        // Slots without a body, or whose body is not dynamic, are left out. The others get a
        // random force of up to 150 in either direction on each axis, so repeated pushes make the
        // limbs twitch without a steady drift.
        b2Body* body = limbBodies[slot];
        if (!body || body->GetType() != b2_dynamicBody)
            continue;
        body->SetAwake(true);
        const float fx = 150.0f * (2.0f * uniform() - 1.0f);
        const float fy = 150.0f * (2.0f * uniform() - 1.0f);
        body->ApplyForceToCenter(b2Vec2(fx, fy), true);
    }
    if (!mainBody || mainBody->GetType() == b2_staticBody)
        return;
    mainBody->SetAwake(true);
    // The velocity is replaced, not added to: sideways motion stops and the body is thrown upwards
    // at 8.5 metres per second.
    mainBody->SetLinearVelocity(b2Vec2(0.0f, 8.5f));
    const float angle = mainBody->GetAngle();
    // Beyond 0.2 radians of tilt the spin is set against it, so an angle of -0.5 gets +5 and one
    // of 0.5 gets -5. Within that band the spin is stopped.
    mainBody->SetAngularVelocity(angle < -0.2f ? 5.0f : (angle > 0.2f ? -5.0f : 0.0f));
}

void Humanoid::bodyHeight(float ratio, float duration)
{
    // Stopping the running crouch tween first keeps two tweens from writing currentHeightRatio in
    // turn.
    stopAllTagged(this, HumanoidTagCrouch);
    if (duration > 0.0f) {
        // With the target set at once and the current ratio following through the tween, the two
        // differ, and that difference is what lets updateBodyHeight work for a zombie on each
        // tick.
        targetHeightRatio = ratio;
        auto* tween = engine::ActionTween::create(duration, "currentHeightRatio", currentHeightRatio, ratio);
        tween->setTag(HumanoidTagCrouch);
        runAction(tween);
        return;
    }
    // The target is assigned last on purpose of the test in updateBodyHeight: for anyone but the
    // player, equal ratios return early, so setting it before the call would skip the change.
    currentHeightRatio = ratio;
    updateBodyHeight();
    targetHeightRatio = ratio;
}

void Humanoid::updateBodyHeight()
{
    // A zombie whose height has settled skips the joint and transform work. The player's is
    // recomputed on each call, which also re-aligns the torso with the leg body.
    if (currentHeightRatio == targetHeightRatio && actorKind != ActorKindPlayer)
        return;
    const float h = bodyHeightBase;
    // With a base of 70 pixels and a ratio of 0.6 the sprites sink by 28 pixels, and b is the same
    // distance in metres, 0.875. A ratio of 1 gives 0 for both, and a ratio above 1 makes b
    // negative.
    spriteOffsetYFromHeight = h * currentHeightRatio - h;
    const float b = (h - h * currentHeightRatio) * Box2dHelper::kMetresPerPixel;
    // Within a tenth of a metre of standing the limits coincide and the joint is rigid. Lower down
    // there is 0.015625 metres, half a pixel, of play: 0.875 to 0.890625 in the example.
    if (heightJoint)
        heightJoint->SetLimits(b, std::fabs(b) < 0.1f ? b : b + 0.015625f);
    // Limits alone would leave it to the solver to pull the torso down over several steps. Setting
    // the transform puts it in place at once, matching the new limits. Box2D forbids this during a
    // step.
    if (torsoBody && mainBody && heightJoint)
        torsoBody->SetTransform(b2Vec2(mainBody->GetPosition().x, mainBody->GetPosition().y - b),
                                torsoBody->GetAngle());
    if (heightJointData)
        heightJointData->offset = b;
}

float Humanoid::upperBodyRotationSum() const
{
    // The lean in degrees is the sum of independent sources, so stun, running and kicking can each
    // change their own term without undoing another's.
    float sum = upperBodyRotationFromStun + upperBodyRotationFromRunning + upperBodyRotationFromMeleeAttack;
    for (float term : upperBodyRotationExtras)
        sum += term;
    return sum;
}

void Humanoid::updateUpperBodyRotationAndScale()
{
    // The stun wobble follows the frames left, not elapsed time, so it reaches 0 exactly when the
    // stun ends. With 20 frames left it is 15 * sin(1.6), almost the full 15 degrees.
    upperBodyRotationFromStun = 15.0f * std::sin(0.08f * stunFramesLeft);
    float rotation = upperBodyRotationSum();
    // On a stationary level the player's lean is dropped altogether, though its terms are still
    // computed and kept.
    if (actorKind == ActorKindPlayer && isStationaryLevel)
        rotation = 0.0f;
    // The limit applies to the sum, since several terms together can pass what any one of them
    // reaches.
    rotation = std::clamp(rotation, -25.0f, 25.0f);
    if (upperBodyNode) {
        upperBodyNode->setScaleY(1.0f - upperBodyScaleOffset - upperBodyScaleExtra);
        upperBodyNode->setRotation(rotation);
    }
    // The stun display is a child of the upper body, so turning it back by half leaves it tilted
    // by half: a lean of 20 degrees shows as 10.
    if (stunContainer)
        stunContainer->setRotation(-0.5f * rotation);
}

void Humanoid::resetPose()
{
    // The extra terms are cleared before the rotation is recomputed below, or the old lean would
    // stay on the node until the next update. The stun, running and kick terms are not touched.
    upperBodyRotationExtras.fill(0.0f);
    if (torsoSprite)
        torsoSprite->setPosition(torsoRestPosition);
    updateUpperBodyRotationAndScale();
    legOffsetYFromLanding = 0.0f;
}

// --- walking ---

void Humanoid::updateMovementSpeed(float speed)
{
    // In these states other code moves the body. Returning here leaves movementSpeed and the
    // direction counter as they were.
    if (isDead || isHarpooned || isImmobilized || (actorKind == ActorKindPlayer && isStationaryLevel))
        return;
    movementSpeed = speed;
    const float r = frameRatio();
    // A change of sign, or a zero on either side, restarts the count. Starting from rest also
    // counts as a change, because the previous speed of 0 meets both tests.
    if ((previousMovementSpeed <= 0.0f && speed >= 0.0f) || (previousMovementSpeed >= 0.0f && speed <= 0.0f))
        sameDirectionFrames = 0.0f;
    else
        sameDirectionFrames += r;
    // A zombie sets off only after four frames in one direction; the player at once.
    const float startFrames = actorKind == ActorKindPlayer ? 0.0f : 4.0f;
    // At frame ratio 1 a zombie asked for speed 2 from rest counts 0, 1, 2, 3, 4 over five calls.
    // The first four give a movement speed of 0 and the fifth lets it walk. Brief flips of
    // direction therefore never start a step.
    if (sameDirectionFrames < startFrames)
        movementSpeed = 0.0f;
    // This stores the requested speed, not the one zeroed above. With the zeroed value the next
    // call would see a start from rest again and the count would never rise.
    previousMovementSpeed = speed;
    // Armed actors get their arm smoothing restored on each call, which undoes the 0.3 that the
    // ground hide pose sets. For unarmed ones the arms instead follow the swing points further
    // down.
    if (!isUnarmed)
        for (const auto& arm : armIKSystems)
            if (arm)
                arm->smoothingRatio = armIKSmoothing;
    // A kicked actor takes the standing pose again only once it has recovered.
    if (std::fabs(movementSpeed) < 1.0f && hasRecoveredFromMelee)
        stand();
    else
        walk();
    // This has to follow stand or walk, as it copies the foot points' positions into the leg
    // solvers and would otherwise use the last frame's.
    updateLegAnimation();
    if (isUnarmed && !isJumping)
        for (std::size_t i = 0; i < 2; ++i)
            if (armIKSystems[i] && armSwingPoints[i])
                armIKSystems[i]->setTargetPoint(armSwingPoints[i]->getPosition());
}

void Humanoid::stand()
{
    // The running lean fades on each call, before the early return: 10 degrees become 7, then 4.9.
    // The rest of the method runs once per stop.
    upperBodyRotationFromRunning *= 0.7f;
    if (isStandingPoseSet)
        return;
    runAction(engine::ActionTween::create(0.1f, "spriteOffsetYFromRunning", spriteOffsetYFromRunning, 0.0f));
    for (const auto& leg : legIKSystems)
        if (leg)
            leg->tweenSmoothingRatio(0.2f, 0.2f);
    // The walk's actions are stopped before tweenLegsToDefaultPosition starts its own, since the
    // other order would stop the new moves as well.
    for (const auto& point : legPoints)
        if (point)
            point->stopAllActions();
    tweenLegsToDefaultPosition();
    if (isUnarmed)
        for (const auto& point : armSwingPoints)
            if (point)
                point->runAction(engine::MoveTo::create(0.2f, engine::Vec2{3.0f, -5.0f}));
    // This flag makes stand a one-time change, and walk reads it to know that the walk cycle has
    // to be set up again.
    isStandingPoseSet = true;
}

void Humanoid::walk()
{
    const float r = frameRatio();
    const int templ = static_cast<int>(actorTemplate);
    // The first walking call after standing ends the moves into the standing pose and returns the
    // leg solvers to the quicker smoothing of 0.8; stand had eased them to 0.2.
    if (isStandingPoseSet) {
        for (const auto& point : legPoints)
            if (point)
                point->stopAllActions();
        for (const auto& leg : legIKSystems)
            if (leg)
                leg->tweenSmoothingRatio(0.8f, 0.2f);
        for (std::size_t i = 0; i < 2; ++i) {
            if (!legPoints[i])
                continue;
            legPoints[i]->killTweenToPhase();
            // The feet start half a cycle apart, so that one swings while the other is planted.
            legPoints[i]->updatePhaseTo(i == 0 ? 0.0f : 0.5f);
        }
        isStandingPoseSet = false;
    }
    // Everyone is capped at 10 except a mysterious actor, who may reach 15, or 10 with template
    // 109.
    const float cap = isMysterious ? (templ == 109 ? 10.0f : 15.0f) : 10.0f;
    movementSpeed = std::clamp(movementSpeed, -cap, cap);
    // Stride length grows with speed relative to maxSpeed. At 4.5 of 10 it is 0.55; the added 0.1
    // keeps very slow walking from freezing the feet, and from 90 per cent upwards the stride is
    // full. A maxSpeed of 0 would divide by zero, so it gives a full stride.
    const float g = maxSpeed > 0.0f ? std::min(std::fabs(movementSpeed / maxSpeed) + 0.1f, 1.0f) : 1.0f;
    float stride = g;
    // Just after a landing the stride is shortened. With a base of 20, an offset of 20 gives half
    // the stride, 10 gives 0.75, and it is back to full as the offset reaches 0.
    if (legOffsetYFromLanding > 0.0f && landingLegOffsetBase > 0.0f)
        stride = g * ((landingLegOffsetBase - legOffsetYFromLanding) / landingLegOffsetBase * 0.5f + 0.5f);
    // This divisor turns speed into the step of the walk cycle, so a smaller one moves the legs
    // faster: speed 5 gives 0.025 with 200 but 0.02 with 250.
    float d = 200.0f;
    if (templ == 2)
        d = runningVariant ? 200.0f : 250.0f;
    else if (templ == 9)
        d = 190.0f;
    else if (templ == 10)
        d = 210.0f;
    float o = std::fabs(movementSpeed) / d;
    // Moving against the facing direction makes the step negative, so the cycle runs backwards and
    // the actor appears to step back.
    if ((movementSpeed > 0.0f && !facingRight) || (movementSpeed < 0.0f && facingRight))
        o = -o;
    if (isInWater && !walksNormallyInWater)
        o *= 0.7f;
    for (const auto& point : legPoints) {
        if (!point)
            continue;
        point->waypointScale = stride;
        // The effect speed factor scales the legs' cycle but not that of the arms or the secondary
        // points below.
        point->updateAnimation(r * o * effectSpeedFactor);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        if (!legPoints[i])
            continue;
        // A footstep is counted in the stretch of the cycle between 0.45 and 0.55. Leaving it
        // clears the flag, which allows one footstep for each pass.
        const float phase = legPoints[i]->phase;
        const bool inWindow = phase > 0.45f && phase < 0.55f;
        if (!inWindow) {
            footstepDone[i] = false;
            continue;
        }
        // The flag is set on the window's first frame, ground or not: a foot that lands later within it waits
        // for its next step.
        if (footstepDone[i])
            continue;
        footstepDone[i] = true;
        // Besides answering, this call refreshes groundMaterial from the ground it finds, and the
        // splash below reads that value.
        if (!isGroundUnderLegs())
            continue;
        if (FrontGraphicsHolder::hasSharedHolder() && mainBody)
            FrontGraphicsHolder::sharedHolder()->addWalkSplashToPosition(
                engine::Vec2{getPositionX(), mainBody->GetPosition().y * 32.0f + lowestPointY + 3.0f},
                mainBody->GetLinearVelocity().x, templ, static_cast<LevelMaterialTypes>(groundMaterial));
    }
    if (isUnarmed)
        for (const auto& point : armSwingPoints) {
            if (!point)
                continue;
            point->waypointScale = g;
            point->updateAnimation(r * o);
        }
    for (const auto& point : secondaryPoints) {
        if (!point)
            continue;
        point->waypointScale = templ == 109 ? 1.5f * g : g;
        point->updateAnimation(templ == 109 ? 0.9f * r * o : r * o);
    }
    // The body's bob follows the first foot's cycle. The absolute sine peaks twice per cycle, once
    // per step, while the lean swings at double frequency: at phase 0.25 the bob is full and the
    // lean 0, at 0.125 the lean is full. Without leg points the phase stays 0 and there is no bob.
    const float p = legPoints[0] ? legPoints[0]->phase : 0.0f;
    const float vx = mainBody ? std::fabs(mainBody->GetLinearVelocity().x) : 0.0f;
    const float s2 = std::sin(2.0f * kPi * p);
    const float s4 = std::sin(4.0f * kPi * p);
    if (templ == 9) {
        spriteOffsetYFromRunning = 5.5f * g * std::fabs(s2);
        // Template 9 leans further with horizontal speed, while template 10 subtracts the same
        // amount and leans the other way.
        upperBodyRotationFromRunning = 4.0f * g * s4 + vx;
    } else if (templ == 10) {
        spriteOffsetYFromRunning = 4.0f * g * std::fabs(s2);
        upperBodyRotationFromRunning = 2.0f * g * s4 - vx;
    } else if (templ == 12 || templ == 42) {
        spriteOffsetYFromRunning = 5.0f * g * std::fabs(s2);
        upperBodyRotationFromRunning = runningVariant ? 4.0f * g * s4 - 7.0f : 5.0f * g * s4 + 10.0f;
    } else {
        // Later tests win: in water the damping node overrides template 41's value, and a
        // mysterious actor overrides both, with no bob in ball mode. Template 109 is the exception
        // and keeps what it had.
        float bob = g;
        if (isInWater && templ == 41)
            bob = 0.5f;
        if (isInWater && bobDampingNode)
            bob = 0.3f;
        if (isMysterious)
            bob = isInBallMode ? 0.0f : (templ == 109 ? bob : 0.75f);
        spriteOffsetYFromRunning = 5.0f * bob * std::fabs(s2);
        upperBodyRotationFromRunning = 2.0f * bob * s4;
    }
}

void Humanoid::updateLegAnimation()
{
    if (isDead || isHarpooned || isImmobilized)
        return;
    for (std::size_t i = 0; i < 2; ++i) {
        if (legIKSystems[i] && legPoints[i]) {
            // The landing offset lifts the foot targets, so the knees bend while the landing tween
            // lowers the sprites.
            engine::Vec2 target = legPoints[i]->getPosition();
            target.y += legOffsetYFromLanding + legOffsetYExtra;
            legIKSystems[i]->setTargetPoint(target);
        }
        if (!footNodes[i] || !shinSprites[i])
            continue;
        const float shin = shinSprites[i]->getRotation();
        const float foot = footNodes[i]->getRotation();
        // While a landing is active the foot closes half of its gap to a level position, where
        // shin and foot add up to 90 degrees. A shin at 60 and a foot at 10 leave 20, so the foot
        // goes to 20, then 25.
        if (legOffsetYFromLanding > 0.0f) {
            footNodes[i]->setRotation(foot + 0.5f * (90.0f - shin - foot));
        } else if (isJumping && airTime > 0.4f) {
            // In a long jump the feet level out gradually: no effect up to 0.4 seconds in the air,
            // half the gap per call at 0.9 and the whole gap from 1.4 on.
            const float weight = std::min(airTime - 0.4f, 1.0f);
            footNodes[i]->setRotation(foot + weight * ((90.0f - shin) - foot));
        } else {
            // Otherwise the foot's own angle is halved on each call, so it returns to lying in
            // line with the shin's attachment without a jump.
            footNodes[i]->setRotation(foot * 0.5f);
        }
    }
}

void Humanoid::updateArmAnimation()
{
    if (!isUnarmed || isDead)
        return;
    for (const auto& arm : armIKSystems)
        if (arm)
            arm->setTargetPoint(engine::Vec2{0.0f, -4.0f});
}

void Humanoid::tweenLegsToDefaultPosition()
{
    stopAllTagged(this, HumanoidTagJumpLegs);
    stopAllTagged(this, HumanoidTagAirLegs);
    for (std::size_t i = 0; i < 2; ++i) {
        if (!legPoints[i])
            continue;
        // Jump and mid-air moves run on the foot points themselves, so stopping the tags on the
        // actor is not enough. Were they left running, two moves would fight over each foot's
        // position.
        legPoints[i]->stopAllActionsByTag(HumanoidTagJumpLegs);
        legPoints[i]->stopAllActionsByTag(HumanoidTagAirLegs);
        // The new move carries no tag, so the stops by tag leave it alone; walk ends it with
        // stopAllActions when the actor sets off.
        legPoints[i]->runAction(engine::MoveTo::create(0.15f, defaultFootTargets[i]));
    }
}

// --- jump, mid-air, landing ---

void Humanoid::showJumpingAnimation()
{
    applyJumpForce(false);
    // Each tag is one bit, so the sum names the whole set to stop. The landing tween is among
    // them, and its offset is cleared right after because a stopped tween leaves its field at the
    // last value.
    stopActionsByIdSum(HumanoidTagJumpLegs + HumanoidTagJumpOffsets + HumanoidTagJumpRunningOffset +
                       HumanoidTagAirLegs + HumanoidTagLanding);
    legOffsetYFromLanding = 0.0f;
    const int templ = static_cast<int>(actorTemplate);
    std::array<engine::Vec2, 2> up{engine::Vec2{-15.0f, -16.0f}, engine::Vec2{0.0f, -18.0f}};
    std::array<engine::Vec2, 2> down{engine::Vec2{-10.0f, -33.0f}, engine::Vec2{5.0f, -32.0f}};
    // In order: seconds for pulling the feet up, seconds of holding them there, seconds for
    // letting them down, and how much of the torso's height is squeezed.
    float e = 0.1f, a = 0.3f, b = 0.3f, d = 0.15f;
    if (templ == 10) {
        up = {engine::Vec2{-26.0f, -10.0f}, engine::Vec2{8.0f, -16.0f}};
    } else if (templ == 9) {
        // For template 9 the factor is 1 when moving faster than 100 pixels a second and 0
        // otherwise. Standing, the feet rise 12 pixels in 0.35 seconds and spread by 5 each way;
        // running, they rise 9 in 0.25 seconds, with shifts of -6 and 1.
        const float f = mainBody && std::fabs(mainBody->GetLinearVelocity().x) * 32.0f > 100.0f ? 1.0f : 0.0f;
        const engine::Vec2 rest0 = legPoints[0] ? legPoints[0]->defaultPosition : defaultFootTargets[0];
        const engine::Vec2 rest1 = legPoints[1] ? legPoints[1]->defaultPosition : defaultFootTargets[1];
        up = {rest0 + engine::Vec2{-5.0f - f, 12.0f - 3.0f * f}, rest1 + engine::Vec2{5.0f - 4.0f * f, 12.0f - 3.0f * f}};
        down = {rest0 + engine::Vec2{-1.0f, 2.0f}, rest1 + engine::Vec2{-1.0f, 2.0f}};
        e = 0.35f - 0.1f * f;
        a = 0.0f;
        b = 0.45f;
        d = 0.1f;
    } else if (templ == 37 || templ == 62) {
        up = {engine::Vec2{-10.0f, -20.0f}, engine::Vec2{0.0f, -18.0f}};
        down = {engine::Vec2{10.0f, -30.0f}, engine::Vec2{5.0f, -32.0f}};
    } else if (templ >= 42 && templ <= 56) {
        up = {engine::Vec2{-30.0f, -32.0f}, engine::Vec2{0.0f, -36.0f}};
        down = {engine::Vec2{-20.0f, -66.0f}, engine::Vec2{10.0f, -64.0f}};
    } else if (templ == 117) {
        up = {engine::Vec2{-37.5f, -40.0f}, engine::Vec2{0.0f, -45.0f}};
        down = {engine::Vec2{-25.0f, -82.5f}, engine::Vec2{12.5f, -80.0f}};
    }
    for (std::size_t i = 0; i < 2; ++i) {
        if (!legPoints[i])
            continue;
        auto* moves = engine::Sequence::create(engine::EaseOut::create(engine::MoveTo::create(e, up[i]), 2.0f),
                                               engine::DelayTime::create(a),
                                               engine::EaseInOut::create(engine::MoveTo::create(b, down[i]), 2.0f));
        moves->setTag(HumanoidTagJumpLegs);
        legPoints[i]->runAction(moves);
    }
    // The tweens go from 0 to 0: their effect is to clear whatever sprite offset a landing stopped
    // above had left behind.
    auto* hold = engine::Sequence::create(
        engine::ActionTween::create(0.1f, "spriteOffsetYFromJumpingAndLanding", 0.0f, 0.0f),
        engine::DelayTime::create(0.05f),
        engine::ActionTween::create(0.2f, "spriteOffsetYFromJumpingAndLanding", 0.0f, 0.0f));
    hold->setTag(HumanoidTagJumpOffsets);
    runAction(hold);
    auto* running = engine::ActionTween::create(0.1f, "spriteOffsetYFromRunning", spriteOffsetYFromRunning, 0.0f);
    running->setTag(HumanoidTagJumpRunningOffset);
    runAction(running);
    // The upper body's scale is 1 minus this offset, so a value of 0.15 shrinks it to 85 per cent
    // after 0.3 seconds and releases it over the next 0.3. It starts from the current offset, so
    // an interrupted squeeze does not snap.
    auto* scale = engine::Sequence::create(
        engine::EaseInOut::create(engine::ActionTween::create(0.3f, "upperBodyScaleOffset", upperBodyScaleOffset, d), 2.0f),
        engine::EaseInOut::create(engine::ActionTween::create(0.3f, "upperBodyScaleOffset", d, 0.0f), 2.0f));
    scale->setTag(HumanoidTagJumpOffsets);
    runAction(scale);
}

void Humanoid::showMidAirAnimation()
{
    stopAllTagged(this, HumanoidTagJumpLegs);
    stopAllTagged(this, HumanoidTagAirLegs);
    const int templ = static_cast<int>(actorTemplate);
    for (std::size_t i = 0; i < 2; ++i) {
        if (!legPoints[i])
            continue;
        // The old moves are cleared from each point before the new one starts. The new move has
        // its own tag, by which tweenLegsToDefaultPosition can end it on landing.
        legPoints[i]->stopAllActionsByTag(HumanoidTagJumpLegs);
        legPoints[i]->stopAllActionsByTag(HumanoidTagAirLegs);
        engine::Vec2 target = i == 0 ? engine::Vec2{-10.0f, -38.0f} : engine::Vec2{5.0f, -37.0f};
        if (templ == 10)
            target = i == 0 ? engine::Vec2{-10.0f, -33.0f} : engine::Vec2{5.0f, -32.0f};
        else if (templ == 9)
            target = legPoints[i]->defaultPosition;
        auto* move = engine::MoveTo::create(0.15f, target);
        move->setTag(HumanoidTagAirLegs);
        legPoints[i]->runAction(move);
    }
}

void Humanoid::showLandingAnimation(float strength)
{
    // During a kick the legs belong to the kick's moves, so a landing in the middle of one shows
    // nothing.
    if (isDead || isHarpooned || isImmobilized || isMeleeAttacking)
        return;
    // An infinite or undefined strength would pass through the tweens into the sprite and leg
    // offsets, and from there into the leg solvers' targets.
    if (!std::isfinite(strength))
        return;
    const int templ = static_cast<int>(actorTemplate);
    if (FrontGraphicsHolder::hasSharedHolder() && mainBody)
        FrontGraphicsHolder::sharedHolder()->addLandingSplashToPosition(
            engine::Vec2{getPositionX(), mainBody->GetPosition().y * 32.0f + lowestPointY + 3.0f}, strength, templ,
            static_cast<LevelMaterialTypes>(groundMaterial));
    // These stops come before the tweens below, which reuse two of the tags and would otherwise be
    // stopped themselves.
    stopActionsByIdSum(HumanoidTagJumpLegs + HumanoidTagJumpOffsets + HumanoidTagAirLegs + HumanoidTagSubclassLegs +
                       HumanoidTagLanding);
    // walk divides by this base to shorten the stride, so it has to be the value the tween below
    // uses. The player templates bend less: 7 pixels when running, 9 when standing.
    landingLegOffsetBase = 20.0f;
    if (isPlayerTemplate(actorTemplate))
        landingLegOffsetBase = std::fabs(previousMovementSpeed) > 0.5f ? 7.0f : 9.0f;
    // Seconds going down, seconds coming back and the depth in pixels. At strength 0.5 most
    // templates sink 5 pixels in 0.07 seconds, lift the legs by 10 and recover over 0.2.
    float a = 0.07f, d = 0.2f, k = 10.0f;
    if (templ == 9) {
        a = 0.04f;
        d = 0.23f;
        k = 8.0f;
        // Tagged with the other scale tweens, so that the next jump takes the scale over.
        auto* squash = engine::Sequence::create(
            engine::ActionTween::create(0.2f, "upperBodyScaleOffset", upperBodyScaleOffset, 0.1f * strength),
            engine::ActionTween::create(0.1f, "upperBodyScaleOffset", 0.1f * strength, 0.0f));
        squash->setTag(HumanoidTagJumpOffsets);
        runAction(squash);
    }
    // Both sequences run side by side with equal timings, so body and legs reach their lowest pose
    // together and end at 0 together.
    auto* landing = engine::Spawn::create(
        engine::Sequence::create(engine::ActionTween::create(a, "spriteOffsetYFromJumpingAndLanding", 0.0f, -k * strength),
                                 engine::ActionTween::create(d, "spriteOffsetYFromJumpingAndLanding", -k * strength, 0.0f)),
        engine::Sequence::create(
            engine::ActionTween::create(a, "legOffsetYFromLanding", 0.0f, landingLegOffsetBase * strength),
            engine::ActionTween::create(d, "legOffsetYFromLanding", landingLegOffsetBase * strength, 0.0f)));
    landing->setTag(HumanoidTagLanding);
    runAction(landing);
    // The feet return to the standing points at the same time; the offset tweened above is added
    // on top of them in updateLegAnimation.
    tweenLegsToDefaultPosition();
}

// --- ground tests ---

bool Humanoid::isGroundUnderLegs()
{
    if (!mainBody || !world)
        return false;
    const bool player = isPlayerTemplate(actorTemplate);
    // How far below the lowest point the rays reach, in pixels. For a zombie with half width 10
    // the outer rays end 4 pixels to either side and 8 below; the player's reach deeper, and in
    // water much wider.
    const float depth = player ? (isInWater ? 14.0f : 16.0f) : 8.0f;
    const float side = player ? (isInWater ? 1.1f : 0.48f) * halfWidth : 0.4f * halfWidth;
    const b2Vec2 p = mainBody->GetPosition();
    const float bottom = p.y + (lowestPointY - depth) * Box2dHelper::kMetresPerPixel;
    // The middle ray goes first, and the first ray with a usable hit settles the answer. All three
    // start at the body's centre and fan out, so the outer ones find ground when the centre hangs
    // over an edge.
    const b2Vec2 ends[3] = {b2Vec2(p.x, bottom), b2Vec2(p.x - side * Box2dHelper::kMetresPerPixel, bottom),
                            b2Vec2(p.x + side * Box2dHelper::kMetresPerPixel, bottom)};
    const auto self = sharedSelf();
    for (const b2Vec2& end : ends) {
        RayCastCallbackForTouchingGround callback(self);
        world->RayCast(&callback, p, end);
        // A hit at the very start of the ray, or in its last hundredth, does not count as ground.
        if (callback.fixture && callback.fraction > 0.0001f && callback.fraction < 0.99f) {
            // The material changes only when the ground hit has level data. In every other case,
            // including no ground at all, the earlier material stays.
            if (auto* data = static_cast<LevelFixtureData*>(Box2dHelper::fixtureData(callback.fixture)))
                groundMaterial = static_cast<int32_t>(data->material);
            return true;
        }
    }
    return false;
}

bool Humanoid::isGroundFrontOfActor()
{
    if (!mainBody || !world)
        return false;
    const b2Vec2 p = mainBody->GetPosition();
    // Half of the half width, in metres: dividing by 64 is halving and then dividing by 32. The
    // box starts there and reaches 1.25 metres, or 40 pixels, towards the facing side, 10 pixels
    // high from the body's origin.
    const float inset = halfWidth / 64.0f;
    b2AABB box;
    if (facingRight) {
        box.lowerBound = b2Vec2(p.x + inset, p.y);
        box.upperBound = b2Vec2(p.x + inset + 1.25f, p.y + 0.3125f);
    } else {
        box.lowerBound = b2Vec2(p.x - inset - 1.25f, p.y);
        box.upperBound = b2Vec2(p.x - inset, p.y + 0.3125f);
    }
    // Asked by walkers every frame in the crowd's part of the tree, where most proxies are actors': the few
    // ground bodies' proxies give the query's answer without the walk.
    switch (ray_surfaces::boxMeets(world, box, ray_surfaces::kGroundKinds)) {
    case ray_surfaces::BoxAnswer::None:
        return false;
    case ray_surfaces::BoxAnswer::Some:
        return true;
    case ray_surfaces::BoxAnswer::AskWorld:
        break;
    }
    // Reached when the quick answer was undecided. The query compares bounding boxes, not exact
    // shapes, so a slope whose box merely overlaps already counts.
    QueryCallbackForOnlyGround callback;
    world->QueryAABB(&callback, box);
    return callback.fixture != nullptr;
}

bool Humanoid::isOnAirForAirShot()
{
    // Without a body or world the actor counts as airborne, which agrees with isGroundUnderLegs
    // answering false in that case.
    if (!mainBody || !world)
        return true;
    const b2Vec2 p = mainBody->GetPosition();
    const float inset = halfWidth / 64.0f;
    const float lowest = p.y + lowestPointY * Box2dHelper::kMetresPerPixel;
    b2AABB box;
    // The box reaches 0.4375 metres, 14 pixels, below the lowest point, so an actor hovering just
    // above the ground is not yet in the air.
    box.lowerBound = b2Vec2(p.x - inset, lowest - 0.4375f);
    box.upperBound = b2Vec2(p.x + inset, lowest);
    QueryCallbackForGroundMaterial callback;
    world->QueryAABB(&callback, box);
    return callback.fixture == nullptr;
}

void Humanoid::updateLegFrictionWithRatio(float ratio)
{
    if (!legCircleFixture || !mainBody)
        return;
    // Any positive ratio makes the legs frictionless so that they slide freely; 0 or less restores
    // legFriction.
    legCircleFixture->SetFriction(ratio > 0.0f ? 0.0f : legFriction);
    // Box2D stores the mixed friction in each contact when it is created. Without this reset, the
    // ground already being touched would keep the old value until the contact ended.
    for (b2ContactEdge* edge = mainBody->GetContactList(); edge; edge = edge->next)
        if (edge->contact)
            edge->contact->ResetFriction();
}

// --- kicks ---

void Humanoid::performMeleeAttack(int kind)
{
    // A kick cannot be restarted while it runs; meleeAttackFinished or an abort clears the flag.
    if (isMeleeAttacking)
        return;
    isMeleeAttacking = true;
    // Everything that moves the legs or the kick's lean on the actor is stopped before the new
    // actions start, because those reuse the same tags.
    stopActionsByIdSum(HumanoidTagJumpLegs + HumanoidTagAirLegs + HumanoidTagKickLegs + HumanoidTagSubclassLegs +
                       HumanoidTagKickUpperBody);
    legOffsetYFromLanding = 0.0f;
    auto* upper = engine::Sequence::create(
        engine::DelayTime::create(0.1f),
        engine::ActionTween::create(0.2f, "upperBodyRotationFromMeleeAttack", 0.0f, -20.0f),
        engine::ActionTween::create(0.2f, "upperBodyRotationFromMeleeAttack", -20.0f, 0.0f));
    upper->setTag(HumanoidTagKickUpperBody);
    runAction(upper);
    // The standing foot is brought to its place within 0.1 seconds, and its sequence waits out the
    // rest of the 0.5 seconds that the lean takes.
    if (legPoints[0]) {
        auto* first = engine::Sequence::create(engine::MoveTo::create(0.1f, engine::Vec2{-13.0f, -40.0f}),
                                               engine::DelayTime::create(0.4f));
        first->setTag(HumanoidTagKickLegs);
        legPoints[0]->runAction(first);
    }
    // The kicking leg's moves carry the kick's tag too, so that an aborted kick stops the leg where it is.
    auto kickLeg = [this](float duration, const engine::Vec2& to) {
        if (!legPoints[1])
            return;
        auto* move = engine::MoveTo::create(duration, to);
        move->setTag(HumanoidTagKickLegs);
        legPoints[1]->runAction(move);
    };
    // The leg is drawn up for 0.1 seconds and thrust out in 0.05. The hit is tested once, at 0.15
    // seconds, when the foot is furthest forward. It returns over 0.3 seconds, and at about 0.45
    // the kick counts as finished.
    auto* second = engine::Sequence::create(
        engine::CallFunc::create([kickLeg] { kickLeg(0.1f, engine::Vec2{5.0f, -20.0f}); }),
        engine::DelayTime::create(0.1f),
        engine::CallFunc::create([kickLeg] { kickLeg(0.05f, engine::Vec2{50.0f, -10.0f}); }),
        engine::DelayTime::create(0.05f), engine::CallFunc::create([this, kind] { checkObjectsInsideMeleeAttackArea(kind); }),
        engine::CallFunc::create([kickLeg] { kickLeg(0.3f, engine::Vec2{3.0f, -40.0f}); }),
        engine::DelayTime::create(0.3f), engine::CallFunc::create([this] { meleeAttackFinished(); }));
    // The kick's sequence runs on the actor so that one tag stops it whatever the leg points hold.
    second->setTag(HumanoidTagKickLegs);
    runAction(second);
}

void Humanoid::abortMeleeAttack()
{
    // Stopping the sequence also cancels its pending callbacks, so a kick aborted before the
    // thrust ends never tests for a victim. Its finishing callback is lost too, which is why the
    // flag is cleared by hand below.
    stopAllTagged(this, HumanoidTagKickLegs);
    stopAllTagged(this, HumanoidTagKickUpperBody);
    for (const auto& point : legPoints)
        if (point)
            point->stopAllActionsByTag(HumanoidTagKickLegs);
    // The stopped tween would leave the upper body leaning at whatever angle it had reached.
    upperBodyRotationFromMeleeAttack = 0.0f;
    meleeAttackFinished();
}

void Humanoid::meleeAttackFinished()
{
    isMeleeAttacking = false;
}

void Humanoid::checkObjectsInsideMeleeAttackArea(int kind)
{
    if (!mainBody || !world)
        return;
    const b2Vec2 p = mainBody->GetPosition();
    b2AABB box;
    // The area extends 35 pixels to the facing side, 35 below the body's origin and 15 above it.
    box.lowerBound = b2Vec2(facingRight ? p.x : p.x - 1.09375f, p.y - 1.09375f);
    box.upperBound = b2Vec2(facingRight ? p.x + 1.09375f : p.x, p.y + 0.46875f);
    const auto self = sharedSelf(); // held through the query, or the callback's owner could lapse at once
    QueryCallback callback(self);
    world->QueryAABB(&callback, box);
    // The callback hands over a single fixture, so one kick strikes at most one actor. A fixture
    // without an actor, or an actor that is no enemy, ends the kick without effect.
    const auto victim = Actor::actorFromFixture(callback.fixture);
    if (!victim || !isActorEnemy(victim))
        return;
    // The kicker passes its own facing, so the victim is thrown in the direction of the kick.
    victim->meleeHitReceived(facingRight, kind);
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addPlayerHitAnimationToPosition(victim->getPosition(), victim);
}

void Humanoid::meleeHitReceived(bool fromRight, int)
{
    // Removing the pending recovery first makes a second kick restart the 1.2 seconds instead of
    // letting the earlier timer end them too soon.
    unschedule("melee_delayed_recovery");
    scheduleOnce([this](float) { recoverFromMeleeAttack(); }, 1.2f, "melee_delayed_recovery");
    // Until recovery this keeps updateMovementSpeed from choosing the standing pose, even at a
    // speed of 0.
    hasRecoveredFromMelee = false;
    // A true first argument pushes towards positive x, with a small lift that helps the victim off
    // the ground.
    addSpeed(b2Vec2(fromRight ? 15.0f : -15.0f, 1.5f));
    if (abortsMeleeWhenHit)
        abortMeleeAttack();
}

// --- damage and hits ---

void Humanoid::damageDone(int amount)
{
    // Hit points stop at 0: 3 points hit for 5 give 0, and later damage changes nothing.
    if (hitPoints < 1)
        return;
    hitPoints = std::max(hitPoints - amount, 0);
}

void Humanoid::trySuckBlood()
{
    // The comparison is strict, so a chance of 0 never succeeds, while 0.25 succeeds for about a
    // quarter of the calls.
    if (GameState::sharedState()->bloodSuckChance > uniform())
        QVUtils::dispatchCustomEvent("EVENT_PLAYER_SUCK_BLOOD");
}

namespace {

bool bloodSuckingOn()
{
    const auto state = GameState::sharedState();
    return state->bloodSuckChance > 0.0f && state->bloodSuckHeal > 0;
}

b2Vec2 bulletVelocity(const std::shared_ptr<Bullet>& bullet)
{
    // A missing bullet or body counts as standing still, so the hit code can go on without a test
    // of its own.
    return bullet && bullet->body ? bullet->body->GetLinearVelocity() : b2Vec2(0.0f, 0.0f);
}

float bulletAngleDegrees(const std::shared_ptr<Bullet>& bullet)
{
    return bullet ? bullet->getRotation() : 0.0f;
}

} // namespace

void Humanoid::knockBackHarpoon(const std::shared_ptr<Bullet>& bullet)
{
    if (!bullet || !bullet->body || !mainBody)
        return;
    b2Vec2 away = bullet->body->GetPosition() - mainBody->GetPosition();
    // When the two centres coincide there is no direction to push in. Otherwise the vector now has
    // length 1, and the harpoon leaves at 3 metres per second whatever its speed was.
    if (away.Normalize() < b2_epsilon)
        return;
    bullet->body->SetLinearVelocity(3.0f * away);
}

void Humanoid::markHarpoonTies(Bullet& bullet, bool sticks, bool head)
{
    // Joints cannot be made inside the step: the body pass ties the ropes, and the harpoon when it sticks.
    harpoonPierceOrder = ++bullet.piercedCount;
    // The harpoon tells the actors it holds when it is spent or nails them to the ground.
    const auto self = std::static_pointer_cast<Actor>(sharedSelf());
    // A harpoon can hit the same actor again, for instance while it is reeled in, and a second
    // entry would have that actor told twice. The list holds weak references, so it keeps nobody
    // alive.
    const bool linked = std::any_of(bullet.linkedActors.begin(), bullet.linkedActors.end(),
                                    [&self](const std::weak_ptr<Actor>& held) { return held.lock() == self; });
    if (!linked)
        bullet.linkedActors.push_back(self);
    harpoonRopePending = true;
    // The flags below are requests that are picked up outside the physics step. Head and body are
    // marked just for a harpoon that sticks, never for one that passes through.
    harpoonCatchPending = actorKind != ActorKindPlayer;
    harpoonStickPending = sticks;
    harpoonInHead = sticks && head;
    harpoonInBody = sticks && !head;
    // Uses harpoonHitPoint, so callers have to set that first. The result is the hit's distance
    // from the torso's origin, in pixels.
    if (b2Body* torso = currentTorsoBody())
        harpoonBodyOffset = getPosition() + harpoonHitPoint - Box2dHelper::toPixels(torso->GetPosition());
}

void Humanoid::harpoonHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet, int kind)
{
    if (hitPoints < 1 || !bullet)
        return;
    // The flight velocity is taken before anything below stops or bounces the harpoon, because the
    // push at the end is computed from it.
    const b2Vec2 velocity = bulletVelocity(bullet);
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(position.x) ||
        !std::isfinite(position.y))
        return;
    // The outcome is 0 for passing through while holding the actor, 1 for sticking deep and 2 for
    // bouncing off; the remaining case sticks gently. Later steps may overrule earlier ones, so
    // their order matters.
    int k = kind;
    if (k != 2) {
        // With 5 damage against 3 hit points the requested outcome stands, the actor drops to 0
        // and 2 damage remain for the next one. An exact match sticks. With 2 against 5 the actor
        // keeps 3 and the harpoon, now spent, sticks gently, or deep in stun mode.
        const int remaining = bullet->damage;
        if (remaining < 1)
            k = 2;
        else if (remaining == hitPoints)
            k = 1;
        else if (remaining < hitPoints)
            k = DebugVariables::sharedVariables()->harpoonStunMode ? 1 : 3;
        if (k != 2) {
            const int n = std::min(hitPoints, remaining);
            damageDone(n);
            if (actorKind != ActorKindPlayer && bloodSuckingOn())
                trySuckBlood();
            bullet->damage -= n;
        }
    }
    const float y = position.y;
    const bool head = isHeadHit(y);
    int effect = actorKind == ActorKindPlayer ? 4 : 1;
    // Turns passing through into sticking; bounces and gentle hits are unaffected.
    if (harpoonAlwaysSticks && k == 0)
        k = 1;
    // Permanent armour guards its own part, head or body, while hasArmor guards both. Either one
    // makes the harpoon bounce, whatever was decided above.
    const bool armourDeflects = (head && hasPermanentHeadArmor) || (!head && hasPermanentBodyArmor);
    if (armourDeflects || hasArmor) {
        k = 2;
        effect = 3;
    } else if (head) {
        wasShotInHeadWithHarpoon();
    }
    // Each hit costs a mysterious actor one armour point. While any remain the harpoon sticks
    // gently, even where it would have bounced: 2 points become 1 and it sticks gently, then 1
    // becomes 0 and the earlier outcome counts.
    if (isMysterious && armorPoints > 0) {
        --armorPoints;
        if (armorPoints > 0) {
            armorDamageDone(1);
            k = 3;
        }
        if (const auto shooter = bullet->shooter.lock())
            shooter->makeFace(static_cast<FaceTypes>(6));
    }
    harpoonHitFromRight = position.x >= 0.0f;
    // The strength is half the speed in metres per second, held between 0.2 and 1, so anything
    // from 2 upwards counts as full.
    harpoonHitStrength = std::clamp(0.5f * velocity.Length(), 0.2f, 1.0f);
    const bool front = FrontGraphicsHolder::hasSharedHolder();
    const auto self = std::static_pointer_cast<Actor>(sharedSelf());
    const engine::Vec2 bulletPosition = bullet->getPosition();
    switch (k) {
    case 2:
        if (effect == 3 && front)
            FrontGraphicsHolder::sharedHolder()->bulletHit(3, bullet, bulletPosition, bulletAngleDegrees(bullet), self);
        bullet->bounceFromSurface();
        // A harpoon being reeled in keeps its course after the bounce, unless permanent armour
        // turned it away.
        if (bullet->isReelingIn && !armourDeflects)
            return;
        knockBackHarpoon(bullet);
        return;
    case 1:
        if (front)
            FrontGraphicsHolder::sharedHolder()->bulletHit(effect, bullet, bulletPosition, bulletAngleDegrees(bullet), self);
        isHarpoonStuck = true;
        isHarpoonStuckDeep = true;
        stuckHarpoon = bullet;
        // The position is relative to the actor. 1 means hit on the side it faces and 0 from
        // behind; a hit exactly at 0 counts as the facing side. A harpoon that passes through is
        // recorded as 2 below.
        harpoonHitSide = (position.x <= 0.0f && !facingRight) || (position.x >= 0.0f && facingRight) ? 1 : 0;
        bullet->stuckActor = self;
        catchType = bullet->weaponId;
        actorHarpooned();
        // The rope point is moved to the centre line and kept within the torso, at most 6 pixels
        // below its top. The inner maximum keeps the upper bound from falling below the lower one
        // on a torso under 6 pixels, which std::clamp does not allow.
        harpoonHitPoint = {0.0f, std::clamp(y, torsoBaseOffsetY, std::max(torsoBaseOffsetY, torsoBaseOffsetY + torsoHeight - 6.0f))};
        markHarpoonTies(*bullet, true, head);
        break;
    case 0:
        isHeldByHarpoon = true;
        stuckHarpoon = bullet;
        harpoonHitSide = 2;
        catchType = bullet->weaponId;
        actorHarpooned();
        // Here the height has a lower bound only, so a harpoon through the head keeps its real
        // height.
        harpoonHitPoint = {0.0f, std::max(y, torsoBaseOffsetY)};
        markHarpoonTies(*bullet, false, head);
        break;
    // A gentle hit leaves a mark but no rope: markHarpoonTies and actorHarpooned are not called,
    // so the actor can walk on.
    default:
        if (front)
            FrontGraphicsHolder::sharedHolder()->bulletHit(effect, bullet, bulletPosition, bulletAngleDegrees(bullet), self);
        isHarpoonStuckGently = true;
        isHarpoonStuck = true;
        stuckHarpoon = bullet;
        bullet->stuckGentlyToActor();
        bullet->bounceFromSurface();
        if (isMysterious)
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("Mysterious_zombie_hit.ogg", 1.0f);
        if (!bullet->isReelingIn)
            knockBackHarpoon(bullet);
        break;
    }
    if (front) {
        if (isMysterious)
            FrontGraphicsHolder::sharedHolder()->addMysteriousZombieHitAnimation(bullet->getPosition(),
                                                                                bulletAngleDegrees(bullet), self);
        else
            FrontGraphicsHolder::sharedHolder()->addZombieHitAnimation(bullet->weaponId, bullet->getPosition(),
                                                                      bulletAngleDegrees(bullet), self, head);
    }
    if (isMysterious) {
        hitSoundPlayed = false;
        hitSoundDelay = 60;
    }
    // Bounces have returned already, so this lets gentle hits go without a push or a change of
    // maxSpeed.
    if (k != 1 && k != 0)
        return;
    // The harpoon stops in the body; the actor takes over part of its motion below.
    if (k == 1 && bullet->body)
        bullet->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    const b2Vec2 push = 0.5f * velocity;
    const float pixelsPerSecond = push.Length() * 32.0f;
    // Heavier pushes lower the speed limit. A flight speed of 20 metres per second gives a push of
    // 10, which is 320 pixels per second, and a limit of 2000 / 320 = 6.25. Up to 200 pixels per
    // second it stays 10.
    maxSpeed = pixelsPerSecond > 200.0f ? 10.0f * 200.0f / pixelsPerSecond : 10.0f;
    addSpeed(push);
    if (hitPoints < 1)
        for (b2Body* body : {torsoBody, mainBody}) {
            if (!body)
                continue;
            // An actor killed by the hit takes the ragdoll filter on each fixture of both bodies,
            // so from here on it collides as a ragdoll and no longer as a living target.
            for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
                Box2dHelper::changeFixtureFilterBits(fixture, hunt_filters::kRagdoll.category, hunt_filters::kRagdoll.mask);
        }
}

bool Humanoid::wasHitOnArmorWithBullet(const std::shared_ptr<Bullet>& bullet)
{
    // Nothing is changed when there is no armour or no damage left. The result is true here as on
    // the other paths, so it does not tell whether armour took the hit.
    if (!bullet || armorPoints <= 0 || bullet->damage <= 0)
        return true;
    // Armour and bullet are reduced by the same amount. Armour 5 against damage 3 leaves 2 and 0;
    // armour 2 against damage 3 leaves 0 and 1, and that 1 can still reach the hit points.
    const int n = std::min(armorPoints, static_cast<int>(bullet->damage));
    armorPoints -= n;
    bullet->damage -= n;
    armorDamageDone(n);
    const int templ = static_cast<int>(actorTemplate);
    // These actors lose the armour flag without any of the picture changes or the breaking below.
    if (vanishesWhenHit || templ == 114 || templ == 115 || templ == 116) {
        if (armorPoints <= 0)
            hasArmor = false;
        return true;
    }
    if (armorPoints <= 0) {
        // Armour of this type swallows the whole of the shot that breaks it, so no remainder gets
        // through.
        if (armorType == 12)
            bullet->damage = 0;
        armorBroken();
        isArmorBroken = true;
        hasArmor = false;
        return true;
    }
    // Exactly half counts as damaged: with a maximum of 10 the change comes at 5, not at 6.
    const bool half = static_cast<float>(armorPoints) <= 0.5f * static_cast<float>(maxArmorPoints);
    auto& first = armorSprites[0];
    auto& second = armorSprites[1];
    auto& third = armorSprites[2];
    // With a second picture, the first stands for armour above half and the second for armour at
    // or below it; the third is a cover that any hit removes. Without a second picture, the third
    // stays until half and the first then replaces it.
    if (second) {
        if (!half) {
            if (third && third->isVisible() && FrontGraphicsHolder::hasSharedHolder())
                FrontGraphicsHolder::sharedHolder()->addSnowSplashAtPosition(getPosition(), false);
            if (third)
                third->setVisible(false);
            if (first)
                first->setVisible(true);
            second->setVisible(false);
        } else {
            if (third)
                third->setVisible(false);
            if (first)
                first->setVisible(false);
            second->setVisible(true);
        }
    } else if (half) {
        if (third)
            third->setVisible(false);
        if (first)
            first->setVisible(true);
    }
    flashArmorSprites();
    return true;
}

void Humanoid::flashArmorSprites()
{
    for (std::size_t i : {3u, 2u, 0u, 1u}) {
        const auto& sprite = armorSprites[i];
        if (!sprite)
            continue;
        // Stopping the previous flash first keeps quick hits from overlapping, and since each
        // flash ends in white the sprite cannot stay red.
        sprite->stopAllActions();
        sprite->runAction(engine::Sequence::create(engine::TintTo::create(0.05f, 255, 100, 100),
                                                   engine::TintTo::create(0.1f, 255, 255, 255)));
    }
}

void Humanoid::armorBroken()
{
    for (auto& sprite : armorSprites) {
        // Each sprite leaves the scene and its slot is emptied, so a second call finds nothing to
        // do. The armour points and flags are left to the caller.
        if (sprite)
            sprite->removeFromParentAndCleanup(true);
        sprite.reset();
    }
    if (armorPieceNode)
        armorPieceNode->setVisible(false);
}

void Humanoid::bulletHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet)
{
    if (!bullet || !std::isfinite(position.x) || !std::isfinite(position.y))
        return;
    const bool zombie = actorKind != ActorKindPlayer;
    const bool suck = zombie && bloodSuckingOn();
    const int effect = zombie ? 1 : 4;
    const bool head = isHeadHit(position.y);
    // Taken as a shared pointer because the effect layer and the bullet's target list are handed
    // the actor itself.
    const auto self = std::static_pointer_cast<Actor>(sharedSelf());
    // Spent before this hit: the front layer's hit effect below marks the bullet spent itself.
    const bool spent = bullet->hasHit || bullet->removed;
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->bulletHit(hasArmor ? 3 : effect, bullet, bullet->getPosition(),
                                                       bulletAngleDegrees(bullet), self);
    if (spent)
        return;
    auto hitFlash = [&] {
        if (FrontGraphicsHolder::hasSharedHolder())
            FrontGraphicsHolder::sharedHolder()->addZombieHitAnimation(bullet->weaponId, bullet->getPosition(),
                                                                      bulletAngleDegrees(bullet), self, head);
    };
    const int templ = static_cast<int>(actorTemplate);
    // Only the dart, tesla and freezer weapons act through this method; any other weapon gets the
    // hit effect above and no damage here.
    switch (bullet->weaponId) {
    case EquipmentIdTranquilizerGun:
    case EquipmentIdMysteriousTranquilizerGun: {
        // A dart shield (a boss's closed wings) stops darts like armour on that part.
        if ((head && (hasPermanentHeadArmor || upperDartShield)) || (!head && (hasPermanentBodyArmor || lowerDartShield))) {
            bullet->bulletHit();
            bullet->stopped = true;
            return;
        }
        if (hasArmor && armorPoints > 0) {
            // The dart stops at the armour even if it had damage to spare, so one dart never takes
            // armour and hit points together.
            wasHitOnArmorWithBullet(bullet);
            bullet->bulletHit();
            bullet->stopped = true;
            return;
        }
        hitFlash();
        damageDone(bullet->damage);
        if (bullet->weaponId == EquipmentIdTranquilizerGun && suck)
            trySuckBlood();
        // The catch is recorded under the plain gun's id for both dart guns.
        if (hitPoints < 1)
            catchType = EquipmentIdTranquilizerGun;
        ++tranquilizerDartCount;
        const float angle = bullet->body ? bullet->body->GetAngle() : 0.0f;
        // The dart's picture is placed 5 pixels further along the flight direction, so that it
        // appears sunk into the body: at angle 0 that is 5 pixels to the right.
        const engine::Vec2 tip{position.x + 5.0f * std::cos(angle), position.y + 5.0f * std::sin(angle)};
        addTraquilizerArrowToPosition(tip, bulletAngleDegrees(bullet));
        bullet->isStuck = true;
        // A dart that stays flying would pass through and sting again; the body pass removes a spent one.
        bullet->bulletHit();
        bullet->hitActor = true;
        return;
    }
    case EquipmentIdTeslaGun:
        // These two templates are finished by a single tesla hit, whatever their armour and hit
        // points were.
        if (templ == 111 || templ == 112) {
            hasArmor = false;
            armorPoints = 0;
            hitPoints = 0;
        } else if (hasArmor && armorPoints > 0) {
            wasHitOnArmorWithBullet(bullet);
        }
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("wpn_tesla_hit_zombie.aifc", 1.0f);
        bullet->addElectrocuteTarget(self);
        ++bullet->teslaTargetCount;
        bullet->bulletHit();
        // The armour has already taken its share of bullet->damage, so just the remainder reaches
        // the hit points.
        damageDone(bullet->damage);
        // The flying tesla trap's ball sucks no blood and catches as the trap.
        if (suck && !bullet->fromTrap)
            trySuckBlood();
        hitFlash();
        electrocute();
        if (hitPoints < 1 && bullet->fromTrap)
            catchType = EquipmentIdFlyingTeslaTrap;
        return;
    case EquipmentIdFreezerGun:
        // For template 41 the first freezer hit costs the armour and nothing else: this path
        // returns without freezing, damage or bulletHit.
        if (templ == 41 && hasArmor) {
            armorBroken();
            isArmorBroken = true;
            hasArmor = false;
            armorPoints = 0;
            armorDamageDone(0);
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("freezer_gun_hit.aifc", 0.7f, getPosition());
            return;
        }
        if (templ == 41) {
            hitFlash();
            freezeActor();
            if (suck)
                trySuckBlood();
        } else if (!isPlutoniumZombie && !vanishesWhenHit) {
            hitFlash();
            freezeActor();
        } else {
            // Plutonium zombies and those that vanish when hit are not frozen but removed at once,
            // counted as caught by this weapon.
            if (head) {
                wasHitToHead();
                catchType = bullet->weaponId;
            } else {
                catchType = EquipmentIdFreezerGun;
            }
            wasCaughtByHit = true;
            removeActorInstantly();
        }
        bullet->bulletHit();
        damageDone(bullet->damage);
        if (suck)
            trySuckBlood();
        if (hitPoints < 1)
            catchType = EquipmentIdFreezerGun;
        return;
    default:
        return;
    }
}

void Humanoid::addTraquilizerArrowToPosition(const engine::Vec2& position, float angle)
{
    auto dart = hunt_sprites::spriteOrEmpty("tranquilizer_arrow_hit.png");
    if (!dart || !upperBodyNode)
        return;
    dart->setAnchorPoint({0.9f, 0.5f});
    // A low hit is raised to the torso's base, since the dart hangs on the upper body node and
    // would otherwise float beneath it.
    const float y = std::max(position.y, torsoBaseOffsetY);
    if (facingRight) {
        dart->setRotation(angle);
        dart->setPosition(position.x, y);
    } else {
        // For an actor facing left, scale, angle and x are all mirrored together. A hit at x -6 is
        // placed at 6, on the side the actor faces.
        dart->setScaleX(-dart->getScaleX());
        dart->setRotation(-angle);
        dart->setPosition(-position.x, y);
    }
    upperBodyNode->addChild(dart.get());
}

// --- ground hide and rise ---

float Humanoid::groundHoleDepth() const
{
    // A shallow hole is 10 pixels deep, but an actor that hides deep still uses 50. Without a
    // spawn point the deep value applies.
    if (!spawnPoint || spawnPoint->isDeepHole)
        return 50.0f;
    return hidesDeepUnderGround ? 50.0f : 10.0f;
}

void Humanoid::setActorGroundHidePoseWithRatio(float x)
{
    if (isDead || isHarpooned || isImmobilized)
        return;
    const float a = groundHoleDepth();
    // The path has three stretches: up by the hole's depth until 0.3, a pause until 0.4, then down
    // by 200 pixels until 1. With depth 50 and a lowest point of -17.5 the height is 42.5 at 0.15,
    // 67.5 during the pause and -132.5 at the end.
    float targetY = x < 0.3f ? a * x / 0.3f - lowestPointY : a - lowestPointY;
    if (x >= 0.4f)
        targetY -= (x - 0.4f) / 0.6f * 200.0f;
    if (upperBodyNode)
        upperBodyNode->setRotation(0.0f);
    const engine::Vec2 target = spawnPoint ? engine::Vec2{spawnPoint->getPositionX(), spawnPoint->getPositionY() + targetY}
                                           : engine::Vec2{0.0f, targetY};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!armIKSystems[i])
            continue;
        armIKSystems[i]->smoothingRatio = 0.3f;
        // Both hands reach up while the body sinks, with a low smoothing so the arms follow
        // slowly.
        armIKSystems[i]->setTargetPoint(i == 0 ? engine::Vec2{-5.0f, 50.0f} : engine::Vec2{5.0f, 50.0f});
    }
    const engine::Vec2 here = getPosition();
    // Each call covers a fifth of the remaining distance, so the method has to be called
    // repeatedly and the body trails the ideal path a little.
    moveInstantlyToPosition(here + 0.2f * (target - here));
}

float Humanoid::actorGroundRiseRatioForOffset(float offset)
{
    const float a = groundHoleDepth();
    // Solves the falling stretch of the rise pose for the ratio at which the target height equals
    // the offset. With depth 50, lowest point -17.5 and offset 0, x is 67.5 * 0.65 / 200 + 0.35 =
    // 0.569, so the ratio is about 0.431. It holds for offsets up to the depth minus the lowest
    // point.
    return 1.0f - ((a - offset - lowestPointY) * 0.65f / 200.0f + 0.35f);
}

void Humanoid::setActorGroundRisePoseWithRatio(float ratio)
{
    setActorGroundRisePoseWithRatio(ratio, false);
}

void Humanoid::setActorGroundRisePoseWithRatio(float ratio, bool jump)
{
    if (isDead || isHarpooned || isImmobilized)
        return;
    const float a = groundHoleDepth();
    // Rising is a path like hiding run backwards, with its bends at 0.2 and 0.35. At ratio 0 the
    // actor is deepest, from 0.65 to 0.8 it is at the top, and at 1 its lowest point stands level
    // with the spawn position.
    const float x = 1.0f - ratio;
    float targetY = x < 0.2f ? a * x / 0.2f - lowestPointY : a - lowestPointY;
    if (x >= 0.35f)
        targetY -= (x - 0.35f) / 0.65f * 200.0f;
    if (upperBodyNode)
        upperBodyNode->setRotation(0.0f);
    const engine::Vec2 target{spawnPosition.x, spawnPosition.y + targetY};
    // A jump puts the actor on the path at once; without it the actor eases in by a fifth per
    // call.
    if (jump)
        teleportToPosition(target);
    const engine::Vec2 here = getPosition();
    moveInstantlyToPosition(here + (jump ? 1.0f : 0.2f) * (target - here));
}

// --- harpooned, caught, dying ---

void Humanoid::actorHarpooned()
{
    Actor::actorHarpooned();
    // From here the body hangs on the harpoon, so the solvers must no longer pull the limbs
    // towards walking targets.
    removeLimbIKs();
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("wpn_harpoon_hit_zombie_01.aifc", 1.0f);
}

void Humanoid::catchOnNetOrTrap()
{
    Actor::catchOnNetOrTrap();
    removeLimbIKs();
}

void Humanoid::actorDied()
{
    if (isDead)
        return;
    // Stops humanoidTick, while Actor::update goes on for the dead actor. The isDead test above
    // makes repeated calls harmless.
    isHumanoidActive = false;
    Actor::actorDied();
    if (headNode)
        headNode->stopAllActions();
    if (upperBodyNode)
        upperBodyNode->stopAllActions();
    removeLimbIKs();
}

void Humanoid::removeLimbIKs()
{
    // Several events can lead here, such as being harpooned and then dying, so the flag makes the
    // removal happen once.
    if (limbIKsRemoved)
        return;
    limbIKsRemoved = true;
    for (const auto& leg : legIKSystems)
        if (leg) {
            // Calculation is stopped before the solver leaves the scene. The arrays keep their
            // pointers, so later code still finds non-null solvers and has to rely on the state
            // flags.
            leg->stopCalculation();
            leg->removeFromParentAndCleanup(true);
        }
    for (const auto& arm : armIKSystems)
        if (arm) {
            arm->stopCalculation();
            arm->removeFromParentAndCleanup(true);
        }
    for (const auto& node : ikHelperNodes)
        if (node)
            node->removeFromParentAndCleanup(true);
    for (const auto& point : legPoints)
        if (point)
            point->removeFromParentAndCleanup(true);
    for (const auto& point : secondaryPoints)
        if (point)
            point->removeFromParentAndCleanup(true);
}

void Humanoid::electrocute()
{
    // Cleared before the new shock, so that humanoidTick can apply the grey tint again when it
    // ends.
    hasGreyLook = false;
    Actor::electrocute();
}

void Humanoid::liftedToCage()
{
    Actor::liftedToCage();
    updateGravityScale(1.5f);
}

void Humanoid::gameEnded()
{
    Actor::gameEnded();
    // The match is over, so a recovery still pending from a kick must not fire afterwards.
    unschedule("melee_delayed_recovery");
}

void Humanoid::enteredScreen()
{
    if (isDead)
        return;
    // Undoes leftScreen: limb solvers are suspended off screen to save work and resume here. The
    // dead are skipped, since their solvers are already removed.
    for (const auto& ik : {legIKSystems[0], legIKSystems[1], armIKSystems[0], armIKSystems[1]})
        if (ik)
            ik->isSuspended = false;
}

void Humanoid::leftScreen()
{
    if (isDead)
        return;
    for (const auto& ik : {legIKSystems[0], legIKSystems[1], armIKSystems[0], armIKSystems[1]})
        if (ik)
            ik->isSuspended = true;
}

std::vector<engine::Vec2> Humanoid::pointsToTestExplosionHit()
{
    // Three points on the centre line, relative to the actor: the origin, the legs and the head
    // line. An explosion can thus reach an actor of whom just the head or the legs are exposed.
    return {engine::Vec2{0.0f, 0.0f}, engine::Vec2{0.0f, legCircleCenterY}, engine::Vec2{0.0f, headLineY}};
}

bool Humanoid::allowSpriteTint(const std::shared_ptr<engine::Sprite>& sprite)
{
    // The lightning layer is left out, so its bolts keep their own colour while the body is
    // tinted.
    return sprite != lightningNode;
}

void Humanoid::updateTweenAction(float value, const std::string& key)
{
    // Tweens deliver every frame; a view compares the lengths first, and the keys mostly differ in length.
    const std::string_view name = key;
    // These names must match the strings passed to ActionTween::create letter for letter. An
    // unknown name is ignored without a message, and its field simply never moves.
    if (name == "spriteOffsetYFromRunning")
        spriteOffsetYFromRunning = value;
    else if (name == "currentHeightRatio")
        currentHeightRatio = value;
    else if (name == "spriteOffsetYFromJumpingAndLanding")
        spriteOffsetYFromJumpingAndLanding = value;
    else if (name == "upperBodyScaleOffset")
        upperBodyScaleOffset = value;
    else if (name == "upperBodyRotationFromMeleeAttack")
        upperBodyRotationFromMeleeAttack = value;
    else if (name == "legOffsetYFromLanding")
        legOffsetYFromLanding = value;
}

void Humanoid::stopActionsByIdSum(int idSum)
{
    // Tags are single bits up to 0x8000, so a sum of 5 stops tags 1 and 4. Each tag may appear in
    // a sum just once: 4 + 4 would carry over and stop tag 8 instead.
    for (int bit = 1; bit <= 0x8000; bit <<= 1)
        if ((idSum & bit) != 0)
            stopAllActionsByTag(bit);
}

void Humanoid::stopActionsExceptIdSum(int idSum)
{
    // The reverse: every bit tag not in the sum is stopped. Actions without a tag, or with one
    // that is not a single bit in this range, keep running.
    for (int bit = 1; bit <= 0x8000; bit <<= 1)
        if ((idSum & bit) == 0)
            stopAllActionsByTag(bit);
}

// Does nothing at this level; harpoonHitAtPosition calls it for a head hit that no armour turned
// away.
void Humanoid::wasShotInHeadWithHarpoon() {}
void Humanoid::wasShotOnPermanentArmorWithHarpoon(const std::shared_ptr<Bullet>&) {}
void Humanoid::linkHealthBar(const std::shared_ptr<HealthBar>&) {}

// --- dead body ---

void Humanoid::removeDeadBody()
{
    while (!bodyParts.empty()) {
        // The local copy keeps the part alive until its body has been dealt with, because the
        // body's user data still points at it.
        const auto part = bodyParts.front();
        bodyParts.erase(bodyParts.begin());
        if (!part || !part->body)
            continue;
        b2Body* body = part->body;
        // The part lets go of the body before anyone is told, so a lookup during bodyDestroyed
        // cannot reach a body that is about to go.
        part->body = nullptr;
        bodyDestroyed(body);
        // Box2D does not allow a body to be destroyed during a step, hence the test for a locked
        // world.
        if (world && !world->IsLocked())
            world->DestroyBody(body);
    }
    // Destroying a body also destroys its fixtures and joints, so the pointers to them are dropped
    // here and must not be used after this call.
    torsoBody = nullptr;
    headBody = nullptr;
    limbBodies.fill(nullptr);
    ragdollJoints.clear();
    heightJoint = nullptr;
    legCircleFixture = outerCircleFixture = nullptr;
}

std::shared_ptr<engine::Sprite> Humanoid::modifySpriteForBaking(const std::shared_ptr<engine::Sprite>& sprite)
{
    if (!sprite)
        return sprite;
    engine::Node* layer = getParent();
    // The position is taken through world space into the space of the actor's own layer, since the
    // sprite will be drawn there without its present parents. With no parent it is used as it
    // stands.
    const engine::Vec2 world = sprite->getParent() ? sprite->getParent()->convertToWorldSpace(sprite->getPosition())
                                                   : sprite->getPosition();
    // The sprite itself is changed, not a copy, so a second call would convert an already
    // converted position.
    sprite->setPosition(layer ? layer->convertToNodeSpace(world) : world);
    sprite->setRotation(getRotation() + sprite->getRotation());
    return sprite;
}

std::vector<std::shared_ptr<engine::Sprite>> Humanoid::spritesToBakeWholeBodyToLevel()
{
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    // A head that is not a sprite yields null here and is skipped by the test below.
    auto headPicture = std::dynamic_pointer_cast<engine::Sprite>(headNode);
    // The list runs from back to front, with the legs and one arm before the torso and the other
    // arm last, and the result keeps that order. Hidden or missing sprites are left out.
    for (const auto& sprite : {thighSprites[0], shinSprites[0], thighSprites[1], shinSprites[1], upperArmSprites[1],
                               lowerArmSprites[1], torsoSprite, headPicture, upperArmSprites[0], lowerArmSprites[0]})
        if (sprite && sprite->isVisible())
            sprites.push_back(modifySpriteForBaking(sprite));
    return sprites;
}
