/*
 * Runs one projectile from launch until it is spent: a factory checks the input and builds a
 * picture and a Box2D body by weapon, and update then ages, tints, steers and draws it.
 * lifeTimeRatio falls from 1 to 0 and fades a harpoon's held, straight flight into free fall; a
 * hit or a bounce cuts it to 0 at once. hasHit marks the shot as spent and gates the stall check,
 * the steering and the net's circles. The rope is drawn by the update after drawRopeFromPoint, the
 * net opens through bulletAdvanceFrame, and the lightning chain follows the targets given to
 * addElectrocuteTarget.
 */
#include "module/hunt/gear/Bullet.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/GameState.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/WeaponInfo.h"
#include "module/data/tables/WorldThemes.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFrameSeconds = 0.016667f;
constexpr uint16_t kProjectileCategory = 0x0040;
constexpr uint16_t kProjectileMask = 0x7E1C;
/// A spent shot meets only ground, scenery, zombie projectiles and items.
constexpr uint16_t kSpentMask = 0x6E00;
constexpr uint16_t kTeslaMask = 0x121C;
constexpr float kTrapBallSpeed = 20.0f;
/// Pixels below the surface at which a shot takes the full underwater tint.
constexpr float kTintDepth = 70.0f;
const engine::Color3B kUnderwaterTint{205, 220, 255};

/// Halves away from zero.
float nearest(float x)
{
    return std::round(x);
}

float unit()
{
    return static_cast<float>(VorbelMathUtil::lrand48Unit());
}

int wholeNumberFrom(int a, int b)
{
    return static_cast<int>(VorbelMathUtil::randomNumberFrom(a, b));
}

/// Each actor linked to the shot that is still alive.
template <typename Call>
void eachLinkedActor(const std::vector<std::weak_ptr<Actor>>& linked, Call call)
{
    // A copy: an actor told may change the list.
    for (const auto& weak : std::vector<std::weak_ptr<Actor>>(linked))
        if (const auto actor = weak.lock())
            call(*actor);
}

bool isShotOfAGun(int id)
{
    return id >= EquipmentIdHarpoon1 && id <= EquipmentIdMysteriousHarpoonGun;
}

void showFrame(engine::Sprite* sprite, const std::string& name)
{
    if (!sprite)
        return;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name))
        sprite->setSpriteFrame(frame);
    else
        qv::log("Sprite is Empty : %s", name.c_str());
}

/// An empty holder for the lightning drawings.
std::shared_ptr<engine::Sprite> emptyContainer()
{
    auto container = hunt_sprites::spriteOrEmpty("empty.png");
    if (!container)
        container = qv_adopt(engine::Sprite::create());
    if (container)
        container->setAnchorPoint({0.0f, 0.0f});
    return container;
}

/// One lightning piece of the frame family, anchored at its start; the caller draws its mirror in its turn.
std::shared_ptr<engine::Sprite> lightningPiece(const char* family)
{
    auto piece = hunt_sprites::spriteOrEmpty(QVUtils::sprintf(family, wholeNumberFrom(1, 5)));
    if (piece)
        piece->setAnchorPoint({0.0f, 0.5f});
    return piece;
}

void mirrorAtRandom(engine::Sprite& piece)
{
    if (unit() < 0.5f)
        piece.setScaleY(-1.0f);
}

} // namespace

std::shared_ptr<Bullet> Bullet::createWithWorld(b2World* world, EquipmentIds weapon, float chargeRatio,
                                                const engine::Vec2& position, float angle,
                                                const std::shared_ptr<Actor>& owner, bool water, float surfaceY)
{
    if (!world)
        return nullptr;
    if (!isShotOfAGun(weapon) && weapon != EquipmentIdFlyingTeslaTrap) {
        qv::log("Bullet: no projectile for weapon %d", static_cast<int>(weapon));
        return nullptr;
    }
    // Box2D asserts on a body at a position or angle that is not a number.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(angle) || !std::isfinite(chargeRatio)) {
        qv::log("Bullet: weapon %d shot from (%g, %g) at %g with charge %g is not in the world", static_cast<int>(weapon),
                static_cast<double>(position.x), static_cast<double>(position.y), static_cast<double>(angle),
                static_cast<double>(chargeRatio));
        return nullptr;
    }
    // init comes first because it resets damage, stretchWithSpeed and isNetShot, which
    // initWithWorld then fills from the weapon's record. If init fails, no body is created.
    return qv_engine_allocator<Bullet>::allocWith([&](Bullet& made) {
        return made.init() && made.initWithWorld(world, weapon, chargeRatio, position, angle, owner, water, surfaceY);
    });
}

Bullet::~Bullet() = default;

bool Bullet::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    lifeFrames = 0.0f;
    revealTimer = 0.0f;
    hasHit = false;
    damage = 1;
    recordScale = 1.0f;
    stretchWithSpeed = true;
    isNetShot = false;
    airDrag = 1.0f;
    ropeSubPieceCount = 4;
    balloon.reset();
    balloonPending = false;
    balloonCountdown = 0.0f;
    balloonAttached = false;
    balloonLiftUnderWay = false;
    linkedActors.clear();
    electrocuteTargets.clear();
    chainContainer = emptyContainer();
    flickerContainer = emptyContainer();
    if (!chainContainer || !flickerContainer)
        return false;
    addChild(chainContainer);
    addChild(flickerContainer, -1);
    scheduleUpdate();
    return true;
}

bool Bullet::initWithWorld(b2World* physicsWorld, EquipmentIds weapon, float chargeRatio, const engine::Vec2& position,
                           float launchAngle, const std::shared_ptr<Actor>& owner, bool water, float surfaceY)
{
    // The trap's ball is a tesla ball in every other respect.
    fromTrap = weapon == EquipmentIdFlyingTeslaTrap;
    // From here on the weapon reads as the tesla gun; fromTrap is what still tells the ball apart,
    // and it selects the fixed launch speed below.
    if (fromTrap)
        weapon = EquipmentIdTeslaGun;
    waterSurfaceY = surfaceY;
    waterPresent = water;

    const auto record = ItemsInfo::weaponInfoById(weapon);
    if (!record)
        return false;
    shooter = owner;
    damage = static_cast<int32_t>(record->power);
    stretchWithSpeed = record->stretchBySpeed;
    float speed = fromTrap ? kTrapBallSpeed : record->speed;

    projectileSprite = hunt_sprites::spriteOrEmpty(record->sprite);
    if (!projectileSprite)
        return false;
    projectileSprite->setCascadeColorEnabled(true);
    if (weapon == EquipmentIdFreezerGun) {
        homingLight = hunt_sprites::spriteOrEmpty("freezer_arrow_light.png");
        if (!homingLight)
            return false;
        homingLight->setAnchorPoint({0.0f, 0.0f});
        homingLight->setPosition(0.0f, 0.0f);
        projectileSprite->addChild(homingLight.get());
    }
    stuckFrameName = record->stuckSprite;
    if (record->isNet)
        isNetShot = true;
    // A tranquilizer shot fired below the surface leaves at three quarters of its speed: 40
    // becomes 30. The cut comes before initialSpeed is stored, so that holds the reduced value
    // too.
    const bool tranquilizer = weapon == EquipmentIdTranquilizerGun || weapon == EquipmentIdMysteriousTranquilizerGun;
    if (tranquilizer && water && position.y < surfaceY)
        speed *= 0.75f;
    const auto level = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(GameState::sharedState()->levelNumber));
    mysteriousLevel = level && level->mysteriousLevel == 1;

    angle = launchAngle;
    initialSpeed = speed;
    world = physicsWorld;
    setPosition(position);
    addChild(projectileSprite);
    weaponId = weapon;
    if (weapon == EquipmentIdTeslaGun) {
        startScale = 0.3f;
        endScale = 0.9f;
    }
    // Reads world, angle and weaponId, so those must be set before the call. It also sets hasRope,
    // on which the harpoon lookup below and updatePropertiesWithLifeTimeRatio depend.
    makeBody(position, speed);
    projectileSprite->setAnchorPoint({record->anchorX, record->anchorY});

    if (hasRope) {
        const auto harpoon = ItemsInfo::harpoonInfoWithId(weapon, 0, 0);
        harpoonMarked = harpoon && harpoon->isHarpoon;
    }
    if (weapon == EquipmentIdHarpoon1 || weapon == EquipmentIdHarpoon2 || weapon == EquipmentIdHarpoon3) {
        const auto tuning = DebugVariables::sharedVariables();
        const float b = tuning->harpoonCountBase;
        const float e = tuning->harpoonCountScale;
        // With a whole-number base and scale both forms agree at full charge but differ below it.
        // For base 2 and scale 3, charge 1 gives 5 either way; charge 0.5 gives round(2) + 1 = 3
        // in the rounded form and 2 + round(1.5) = 4 in the other.
        damage = tuning->harpoonCountRounded ? static_cast<int32_t>(nearest((b + e - 1.0f) * chargeRatio) + 1.0f)
                                             : static_cast<int32_t>(b + nearest(e * chargeRatio));
    } else if (weapon == EquipmentIdTeslaGun) {
        damage = static_cast<int32_t>(record->power + nearest(5.0f * chargeRatio));
    } else if (weapon == EquipmentIdMysteriousHarpoonGun || weapon == EquipmentIdMysteriousTranquilizerGun) {
        damage = 1;
    }
    initialHitPower = damage;
    piercePower = damage;

    setPosition(Box2dHelper::toPixels(body->GetPosition()));
    setRotation(-body->GetAngle() * Box2dHelper::kDegreesPerRadian);
    lifeTimeRatio = 1.0f;
    // A fresh harpoon flies straight from its first step.
    updatePropertiesWithLifeTimeRatio(lifeTimeRatio);
    setScale(startScale);
    return true;
}

// Creates the body already moving, then adds fixtures by weapon. harpoonShaft points at the
// fixture whose mask the hit code narrows later, whatever its shape; a weapon without a case does
// not assign it.
void Bullet::makeBody(const engine::Vec2& position, float speed)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = Box2dHelper::toMeters(position);
    // Along the flight, so the node's rotation (minus the body angle) points the picture where it goes.
    def.angle = angle;
    def.linearVelocity = b2Vec2(speed * std::cos(angle), speed * std::sin(angle));
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.bullet = true;
    def.gravityScale = 1.0f;
    body = world->CreateBody(&def);
    Box2dHelper::setBodyNode(body, this);

    b2FixtureDef fixture;
    fixture.friction = 0.8f;
    fixture.restitution = 0.0f;
    fixture.density = 0.02f;
    fixture.filter.categoryBits = kProjectileCategory;
    fixture.filter.maskBits = kProjectileMask;
    auto circle = [&](float radius, uint16_t mask) {
        b2CircleShape shape;
        shape.m_radius = radius;
        fixture.shape = &shape;
        fixture.filter.maskBits = mask;
        return body->CreateFixture(&fixture);
    };

    switch (weaponId) {
    case EquipmentIdHarpoon1:
    case EquipmentIdHarpoon2:
    case EquipmentIdHarpoon3:
    case EquipmentIdMysteriousHarpoonGun: {
        b2PolygonShape shaft;
        // The box reaches from x = -1.59375 to 0.03125, so the body's origin lies near the
        // harpoon's front and the shaft trails behind it.
        shaft.SetAsBox(0.8125f, 0.0625f, b2Vec2(-0.78125f, 0.0f), 0.0f);
        fixture.shape = &shaft;
        harpoonShaft = body->CreateFixture(&fixture);
        b2PolygonShape tip;
        tip.SetAsBox(0.0625f, 0.0625f);
        fixture.shape = &tip;
        fixture.density = 1.0f;
        // With no category and no mask the tip touches nothing; it puts weight at the front.
        // Before the mass is changed the tip has about 0.0156 against 0.0041 for the much larger
        // shaft.
        fixture.filter.categoryBits = 0;
        fixture.filter.maskBits = 0;
        harpoonTip = body->CreateFixture(&fixture);
        const bool light = weaponId == EquipmentIdHarpoon3 || weaponId == EquipmentIdMysteriousHarpoonGun;
        Box2dHelper::changeBodyMass(body, light ? 0.75f : 1.0f);
        hasRope = true;
        break;
    }
    case EquipmentIdNetGun:
        // One circle is open at a time, and bulletAdvanceFrame moves the mask to the wider ones as
        // the net unfolds. harpoonShaft is the smallest circle, so the code shared with other
        // shots works on it as well.
        netCircles[0] = circle(0.3f, kProjectileMask);
        netCircles[1] = circle(0.8f, 0);
        netCircles[2] = circle(1.2f, 0);
        harpoonShaft = netCircles[0];
        isNet = true;
        body->SetGravityScale(1.2f);
        break;
    case EquipmentIdTranquilizerGun:
        harpoonShaft = circle(0.1f, kProjectileMask);
        body->SetGravityScale(0.1f);
        break;
    case EquipmentIdBombGun:
        harpoonShaft = circle(0.3f, kProjectileMask);
        body->SetAngularDamping(30.0f);
        break;
    case EquipmentIdTeslaGun:
        harpoonShaft = circle(0.6f, kTeslaMask);
        // With neither gravity nor rotation the ball flies straight; its spin is given to the
        // picture instead, in updateTeslaFlicker.
        body->SetFixedRotation(true);
        body->SetGravityScale(0.0f);
        break;
    case EquipmentIdFreezerGun:
    case EquipmentIdMysteriousTranquilizerGun:
        harpoonShaft = circle(0.1f, kProjectileMask);
        body->SetGravityScale(1.0f);
        break;
    default:
        // The plain harpoon has no fixture: it never collides and ends by its stall or age.
        break;
    }
}

// The order matters: water is checked before the gravity step, which reads underwater, and the
// rope is drawn last, because drawRope reacts to a hit that checkStall may have just declared.
void Bullet::update(float)
{
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    if (lifeFrames < kMaxAge)
        lifeFrames += ratio;
    if (waterPresent)
        updateWater();
    if (weaponId == EquipmentIdTeslaGun)
        updateTeslaFlicker(ratio);
    if (hasRope && waterPresent && body) {
        gravityFactor = underwater ? 0.5f : 1.0f;
        updateHarpoonGravityScale();
    }
    checkStall();
    if (shockDelay > 0.0f)
        shockDelay -= ratio;
    drawChain(ratio);
    if (stuckGently) {
        gentleStickTimer -= ratio;
        if (gentleStickTimer <= 0.0f)
            unstuckFromActor();
    }
    // Runs down the delay set by harpoonUnstuck, then swaps the stuck picture for the flying one.
    // At one frame unit an update, 1.9 is used up on the second update.
    if (revealTimer > 0.0f) {
        revealTimer -= ratio;
        if (revealTimer <= 0.0f) {
            projectileSprite->setVisible(true);
            if (stuckSprite)
                stuckSprite->setVisible(false);
        }
    }
    // Straight flight fades over about 20 frame units, or about 20 updates on the mysterious
    // level, where the frame rate is ignored. The clamp makes the last call pass exactly 0, which
    // means full gravity and no angular damping.
    if (lifeTimeRatio > 0.0f) {
        lifeTimeRatio = std::max(lifeTimeRatio - (mysteriousLevel ? 0.05f : 0.05f * ratio), 0.0f);
        updatePropertiesWithLifeTimeRatio(lifeTimeRatio);
    }
    // A slow bounce keeps its mask for a moment: the 2.9 frame units from bounceFromSurface run
    // out on the third update at one unit each.
    if (bounced) {
        bounceTimer -= ratio;
        if (bounceTimer <= 0.0f) {
            bounced = false;
            if (harpoonShaft)
                Box2dHelper::changeFixtureMaskBits(harpoonShaft, kSpentMask);
        }
    }
    if (ropeDrawRequested)
        drawRope();
    else if (ropeContainer)
        ropeContainer->setVisible(false);
}

// Compares the side of the surface with the one last seen, so a crossing is handled once and not
// on every update. splashSpeed takes the velocity from before the mysterious level's slowdown.
void Bullet::updateWater()
{
    // The body's height: an electrocuting ball's node stands at the layer's origin.
    const float y = body ? body->GetPosition().y * Box2dHelper::kPixelsPerMetre : getPositionY();
    const bool below = y < waterSurfaceY;
    const b2Vec2 velocity = body ? body->GetLinearVelocity() : b2Vec2(0.0f, 0.0f);
    bool crossed = false;
    if (below && !underwater) {
        underwater = true;
        splashSpeed = velocity;
        crossed = true;
        if (mysteriousLevel) {
            lifeTimeRatio = 0.0f;
            updatePropertiesWithLifeTimeRatio(0.0f);
            if (body)
                body->SetLinearVelocity(0.7f * body->GetLinearVelocity());
        }
    } else if (!below && underwater) {
        underwater = false;
        splashSpeed = velocity;
        crossed = true;
    }
    // A shot fired under water makes no splash where it starts.
    if (crossed && waterSeen)
        splashPending = true;
    waterSeen = true;
    // f is 1 at or above the surface, where the picture is untinted, and 0 from 70 pixels down. At
    // 35 pixels f is 0.5 and red becomes 205 + 0.5 * 50 = 230.
    const float f = 1.0f - std::clamp((waterSurfaceY - y) / kTintDepth, 0.0f, 1.0f);
    auto channel = [f](uint8_t c) { return static_cast<uint8_t>(static_cast<float>(c) + f * (255.0f - static_cast<float>(c))); };
    projectileSprite->setColor({channel(kUnderwaterTint.r), channel(kUnderwaterTint.g), channel(kUnderwaterTint.b)});
}

void Bullet::updateTeslaFlicker(float ratio)
{
    // Grown in over five frames; the frame that passes five ends at the full size, at any frame rate.
    if (lifeFrames - ratio <= 5.0f)
        setScale(startScale + std::min(lifeFrames / 5.0f, 1.0f) * (endScale - startScale));
    // This timer runs in seconds. At one frame unit an update, 0.03 lasts two updates, so the arcs
    // are redrawn and the ball turned on every third.
    if (teslaFlickerTimer > 0.0f) {
        teslaFlickerTimer -= ratio * kFrameSeconds;
        return;
    }
    teslaFlickerTimer = 0.0300006f;
    flickerContainer->removeAllChildren();
    const bool movingLeft = body && body->GetLinearVelocity().x < 0.0f;
    projectileSprite->setRotation(projectileSprite->getRotation() + (movingLeft ? -10.0f : 10.0f) * ratio);
    for (int i = 0; i < 4; ++i) {
        auto piece = lightningPiece("lighting_short_%d.png");
        if (!piece)
            continue;
        // The draws go number, x scale, mirror, turn.
        piece->setScaleX(0.3f + 0.5f * unit());
        mirrorAtRandom(*piece);
        piece->setPosition(0.0f, 0.0f);
        piece->setRotation(unit() * 360.0f);
        flickerContainer->addChild(piece.get());
    }
}

// Retires a shot that has slowed down or flown too long. slowFrames measures an unbroken slow
// spell, since one faster update sets it back to 0. The quick pair is allowed 15 slow frames and
// an age of 90; the others 40, and an age of 120, or 180 in the city.
void Bullet::checkStall()
{
    if (hasHit || !body)
        return;
    const bool quick = weaponId == EquipmentIdHarpoon3 || weaponId == EquipmentIdMysteriousHarpoonGun;
    const float stallSpeed = quick ? 2.0f : 1.5f;
    const float stallFrames = quick ? 15.0f : 40.0f;
    const bool city = GameState::sharedState()->levelTheme == WorldThemeCity;
    const float ageLimit = quick ? 90.0f : city ? 180.0f : 120.0f;
    if (body->GetLinearVelocity().Length() < stallSpeed)
        slowFrames += FPSManager::sharedManager()->FPSRatio();
    else
        slowFrames = 0.0f;
    if (slowFrames > stallFrames || lifeFrames > ageLimit)
        bulletHit();
}

void Bullet::drawChain(float ratio)
{
    if (!isElectrocuting)
        return;
    // The chain is drawn between the targets' own positions, in the layer's space.
    projectileSprite->setVisible(false);
    flickerContainer->setVisible(false);
    // The arcs use the targets' positions unchanged, so this node must have no turn, offset or
    // scale of its own. It is reset on every update of the chain, even when the arcs are not
    // redrawn.
    setRotation(0.0f);
    setPosition(0.0f, 0.0f);
    setScale(1.0f);
    if (chainFlickerTimer > 0.0f) {
        chainFlickerTimer -= ratio * kFrameSeconds;
        return;
    }
    chainFlickerTimer = 0.0500011f;
    chainContainer->removeAllChildren();
    std::vector<engine::Vec2> points;
    // A target that no longer exists drops out and its neighbours are joined directly: with A, B
    // and C and B gone, one arc runs from A to C.
    for (const auto& weak : electrocuteTargets)
        if (const auto target = weak.lock())
            points.push_back(target->getPosition());
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        auto piece = lightningPiece("lighting_long_%d.png");
        if (!piece)
            continue;
        mirrorAtRandom(*piece);
        const engine::Vec2 step = points[i + 1] - points[i];
        piece->setScaleX(step.length() / 200.0f);
        piece->setPosition(points[i]);
        piece->setRotation(-std::atan2(step.y, step.x) * Box2dHelper::kDegreesPerRadian);
        chainContainer->addChild(piece.get());
    }
}

// Lays the rope as one curve per link, each made of a segment's small straight pieces. Link j
// begins at body j and is drawn with the pictures of ropePieces[j + 1]; link -1 begins at
// ropeStart.
void Bullet::drawRope()
{
    ropeDrawRequested = false;
    if (!ropeContainer || ropePieces.empty())
        return;
    ropeContainer->setVisible(true);
    int last = -1;
    for (std::size_t i = 0; i + 1 < ropePieces.size(); ++i) {
        const bool hasBody = ropePieces[i]->body != nullptr;
        ropePieces[i]->setVisible(hasBody);
        // Finds the highest segment with a body, leaving out the spare at the end of the list.
        // Bodies must run from index 0 without a gap, because the loop below reads them without a
        // null check.
        if (hasBody)
            last = static_cast<int>(i);
    }
    if (last < 0)
        return;
    // With bodies 0 to 4, n is 4 and the links are ropeStart to 0, 0 to 1, 1 to 2, 2 to 3 and 3 to
    // ropeEnd, which takes the place of body 4.
    const int n = last;
    bool slowDown = false;
    if (hasHit && !ropeSlowed) {
        ropeSlowed = true;
        slowDown = weaponId == EquipmentIdMysteriousHarpoonGun;
    }
    auto pixels = [](const b2Body* body) { return Box2dHelper::toPixels(body->GetPosition()); };
    for (int j = -1; j <= n - 1; ++j) {
        engine::Vec2 p0;
        engine::Vec2 p1;
        engine::Vec2 q;
        b2Body* first = j < 0 ? ropePieces[0]->body : ropePieces[static_cast<std::size_t>(j)]->body;
        if (j == -1) {
            p0 = ropeStart;
            p1 = pixels(first);
            q = (p0 + p1) * 0.5f;
        } else if (j == n - 1) {
            p0 = pixels(first);
            p1 = ropeEnd;
            const float theta = first->GetAngle();
            q = p0 - engine::Vec2{std::cos(theta), std::sin(theta)} * ropePieceLength;
        } else {
            p0 = pixels(first);
            p1 = pixels(ropePieces[static_cast<std::size_t>(j + 1)]->body);
            const float theta = first->GetAngle();
            // The control point lies on the body's own axis, half a link behind it, so the curve
            // leaves p0 in line with the body's angle. The first link has its control point midway
            // and is straight.
            q = p0 - engine::Vec2{std::cos(theta), std::sin(theta)} * (p1.distance(p0) / 2.0f);
        }
        if (waterPresent)
            updateWaterStatusForRopeBody(first);
        if (slowDown && j < n - 1) {
            b2Body* next = ropePieces[static_cast<std::size_t>(j + 1)]->body;
            // The brake eases off along the rope: with n = 4, bodies 0 to 3 keep 0.5, 0.625, 0.75
            // and 0.875 of their speed. ropeSlowed limits it to the first draw after the hit.
            const float f = 0.5f + 0.5f * static_cast<float>(j + 1) / static_cast<float>(std::max(n, 1));
            next->SetLinearVelocity(f * next->GetLinearVelocity());
            next->SetAngularVelocity(f * next->GetAngularVelocity());
        }
        const auto& segment = ropePieces[static_cast<std::size_t>(j + 1)];
        const auto& pieces = segment->ropePieces;
        const int s = static_cast<int>(pieces.size());
        engine::Vec2 from = p0;
        for (int k = 0; k < s; ++k) {
            const float t = static_cast<float>(k + 1) / static_cast<float>(s);
            // A quadratic Bezier curve: at t = 0.5 the weights are 0.25, 0.5 and 0.25. The last
            // piece ends on p1 itself, so rounding leaves no gap before the next link.
            const engine::Vec2 to = k == s - 1 ? p1 : p0 * ((1 - t) * (1 - t)) + q * (2 * t * (1 - t)) + p1 * (t * t);
            const engine::Vec2 step = to - from;
            pieces[static_cast<std::size_t>(k)]->setPosition(from);
            pieces[static_cast<std::size_t>(k)]->setScaleX(step.length());
            pieces[static_cast<std::size_t>(k)]->setRotation(-std::atan2(step.y, step.x) * Box2dHelper::kDegreesPerRadian);
            from = to;
        }
    }
}

bool Bullet::isHarpoon(int id)
{
    return id == EquipmentIdHarpoon1 || id == EquipmentIdHarpoon2 || id == EquipmentIdHarpoon3 ||
           id == EquipmentIdMysteriousHarpoonGun;
}

bool Bullet::isDart(int id)
{
    return id == EquipmentIdTranquilizerGun || id == EquipmentIdFreezerGun || id == EquipmentIdMysteriousTranquilizerGun;
}

// Sets how firmly a roped shot is held on its course, from r = 1 (held) to 0 (free); shots without
// a rope are left alone. Before the hit it steers on each call; after the hit it makes the body
// light and damped, once.
void Bullet::updatePropertiesWithLifeTimeRatio(float r)
{
    if (!hasRope || !body)
        return;
    if (!hasHit) {
        body->SetAngularDamping(30.0f * r);
        gravityRatio = 1.0f - r;
        updateHarpoonGravityScale();
        const b2Vec2 v = body->GetLinearVelocity();
        const float s = v.Length();
        const float h = std::atan2(v.y, v.x);
        // Closes 30 percent of the gap to the launch speed, scaled by r, along the present
        // heading. With 40 wanted, 30 flown and r at 0.5, it adds 10 * 0.3 * 0.5 = 1.5.
        body->SetLinearVelocity(v + ((initialSpeed - s) * 0.3f * r) * b2Vec2(std::cos(h), std::sin(h)));
        float e = h - body->GetAngle();
        // Wraps the error into -pi to pi so the harpoon turns the short way. A heading of 3.0 and
        // a body angle of -3.0 differ by 6.0, which becomes about -0.28.
        e = std::remainder(e, 2.0f * b2_pi);
        body->SetAngularVelocity(e * 60.0f * r);
        return;
    }
    if (afterHitApplied)
        return;
    afterHitApplied = true;
    if (weaponId == EquipmentIdHarpoon1 || weaponId == EquipmentIdHarpoon2) {
        Box2dHelper::changeBodyMass(body, 0.2f);
        body->SetAngularDamping(3.0f);
    } else {
        Box2dHelper::changeBodyMass(body, 0.1f);
        body->SetAngularDamping(3.0f);
        body->SetLinearDamping(0.75f);
    }
    const bool linked = std::any_of(linkedActors.begin(), linkedActors.end(),
                                    [](const std::weak_ptr<Actor>& actor) { return !actor.expired(); });
    if (linked) {
        body->SetAngularDamping(4.0f);
        body->SetLinearDamping(3.0f);
    }
}

void Bullet::updateHarpoonGravityScale()
{
    // Flight phase and water each own one factor, so either can change without losing the other:
    // 0.5 from flight and 0.5 from water give 0.25.
    if (body)
        body->SetGravityScale(gravityRatio * gravityFactor);
}

// May be called again: the sound and the notice to linked actors belong to a shot not yet spent,
// while ageAtHit is taken anew each time.
void Bullet::bulletHit()
{
    if (!hasHit) {
        if (weaponId == EquipmentIdTranquilizerGun || weaponId == EquipmentIdMysteriousTranquilizerGun) {
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("wpn_dartgun_generic_impact.aifc", 0.7f, getPosition());
        } else if (weaponId != EquipmentIdFreezerGun) {
            const auto id = static_cast<EquipmentIds>(weaponId);
            eachLinkedActor(linkedActors, [id](Actor& actor) { actor.linkedEquipmentWasMadeIneffective(id); });
        }
    }
    // On a first hit hasHit is still false here, so this call takes the flight branch with r at 0:
    // full gravity, no angular damping. The light, damped setup comes with a later call, once
    // hasHit is set.
    lifeTimeRatio = 0.0f;
    updatePropertiesWithLifeTimeRatio(0.0f);
    // An electrocuting ball keeps colliding with nothing.
    if (harpoonShaft && !isElectrocuting)
        Box2dHelper::changeFixtureMaskBits(harpoonShaft, kSpentMask);
    hasHit = true;
    // netCircles[0] is also harpoonShaft, so this replaces the spent mask set just above: a net
    // that has hit goes on colliding through its smallest circle with the full mask.
    if (isNet) {
        Box2dHelper::changeFixtureMaskBits(netCircles[0], kProjectileMask);
        Box2dHelper::changeFixtureMaskBits(netCircles[1], 0);
        Box2dHelper::changeFixtureMaskBits(netCircles[2], 0);
    }
    ageAtHit = lifeFrames;
}

// Ends the straight flight without spending the shot: hasHit and the collision mask stay as they
// are.
void Bullet::bulletHitFirstObject()
{
    if (firstObjectHit)
        return;
    firstObjectHit = true;
    lifeTimeRatio = 0.0f;
    updatePropertiesWithLifeTimeRatio(0.0f);
}

void Bullet::bounceFromSurface()
{
    if (bounced || hasHit)
        return;
    lifeTimeRatio = 0.0f;
    updatePropertiesWithLifeTimeRatio(0.0f);
    // Below 100 pixels a second the shot counts as spent, though its mask is narrowed later, by
    // update. A faster bounce just loses its steering and may bounce again.
    if (body && body->GetLinearVelocity().Length() * Box2dHelper::kPixelsPerMetre < 100.0f) {
        hasHit = true;
        bounced = true;
        bounceTimer = 2.9f;
    }
}

void Bullet::makeBulletIneffective()
{
    if (harpoonShaft)
        Box2dHelper::changeFixtureMaskBits(harpoonShaft, kSpentMask);
}

void Bullet::stuckGentlyToActor()
{
    if (body) {
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->SetAngularVelocity(0.0f);
    }
    hasHit = true;
    stuckGently = true;
    // Clears the pointer, so a joint made for this hold has to be stored after the call.
    gentleStickJoint = nullptr;
    gentleStickTimer = static_cast<float>(wholeNumberFrom(15, 50));
}

void Bullet::unstuckFromActor()
{
    stuckGently = false;
    if (gentleStickJoint && world && !world->IsLocked())
        world->DestroyJoint(gentleStickJoint);
    gentleStickJoint = nullptr;
}

void Bullet::harpoonStuck()
{
    // Made on the first call and reused afterwards. The anchor at the right edge puts that end of
    // the picture at the node's origin.
    if (!stuckSprite) {
        stuckSprite = hunt_sprites::spriteOrEmpty(stuckFrameName);
        if (stuckSprite) {
            stuckSprite->setAnchorPoint({1.0f, 0.5f});
            addChild(stuckSprite);
        }
    }
    if (stuckSprite)
        stuckSprite->setVisible(true);
    projectileSprite->setVisible(false);
    eachLinkedActor(linkedActors, [](Actor& actor) { actor.wasStuckOnGroundWithHarpoon(); });
}

void Bullet::harpoonUnstuck()
{
    revealTimer = 1.9f;
}

// The first target turns the flying ball into a chain: it stops, drops out of collisions and
// shrinks away. Later targets extend the list, and the arcs follow its order. Each added target
// restarts shockDelay at 10 frame units.
void Bullet::addElectrocuteTarget(const std::shared_ptr<engine::Node>& target)
{
    if (!target)
        return;
    if (!hasShockedTarget) {
        isElectrocuting = true;
        if (b2Fixture* first = harpoonShaft ? harpoonShaft : body ? body->GetFixtureList() : nullptr)
            Box2dHelper::changeFixtureMaskBits(first, 0);
        if (body) {
            body->SetGravityScale(0.0f);
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        }
        projectileSprite->runAction(engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, 0.0f)));
        chainContainer->setVisible(true);
        hasShockedTarget = true;
    }
    electrocuteTargets.push_back(target);
    shockDelay = 10.0f;
}

engine::Vec2 Bullet::lastElectrocuteTargetPosition() const
{
    // Searches from the newest target back and skips those that no longer exist.
    for (auto it = electrocuteTargets.rbegin(); it != electrocuteTargets.rend(); ++it)
        if (auto target = it->lock())
            return target->getPosition();
    return getPosition();
}

void Bullet::electrocutingEnded()
{
    isElectrocuting = false;
    electrocuteTargets.clear();
    chainContainer->setVisible(false);
}

void Bullet::blinkHomingLight(bool on)
{
    if (!homingLight)
        return;
    if (!on) {
        homingLight->setVisible(false);
        return;
    }
    // Counts calls, not time. Going on sets the counter to 3, so the third call after that
    // switches the light off; going off sets 6, and the sixth switches it on again.
    const int was = homingBlinkCounter--;
    if (was > 1)
        return;
    homingLight->setVisible(!homingLight->isVisible());
    homingBlinkCounter = homingLight->isVisible() ? 3 : 6;
}

void Bullet::clearHomingTarget()
{
    homingTarget.reset();
}

void Bullet::bulletAdvanceFrame()
{
    if (!isNet)
        return;
    // A spent net keeps colliding with its smallest circle only.
    auto open = [this](int circle) {
        if (hasHit)
            return;
        for (int i = 0; i < 3; ++i)
            Box2dHelper::changeFixtureMaskBits(netCircles[i], i == circle ? kProjectileMask : 0);
    };
    // Opens at most one stage a call, at 6 and then 12 frame units, so a long frame cannot skip
    // one. After a hit the pictures still change but the masks do not.
    if (netStage == 0 && netOpenFrames >= 6.0f) {
        netStage = 1;
        showFrame(projectileSprite.get(), "net_frame_1.png");
        open(1);
    } else if (netStage == 1 && netOpenFrames >= 12.0f) {
        netStage = 2;
        showFrame(projectileSprite.get(), "net_frame_2.png");
        open(2);
    } else if (netStage >= 2 && netOpenFrames >= 16.0f) {
        // From 16 frame units on, netStage serves as a call counter, and the picture is drawn anew
        // at random whenever it is a multiple of 4.
        ++netStage;
        if (netStage % 4 == 0)
            showFrame(projectileSprite.get(), QVUtils::sprintf("net_frame_%d.png", 3 + static_cast<int>(std::floor(4.0f * unit()))));
    }
    netOpenFrames += FPSManager::sharedManager()->FPSRatio();
}

void Bullet::transformBullet()
{
    if (stretchWithSpeed && body)
        projectileSprite->setScaleX(body->GetLinearVelocity().Length() * 0.04f);
}

void Bullet::updateBulletWithChargeRatio(float ratio)
{
    float factor = 1.0f;
    // Below 0.2 the shot keeps 56 percent of its speed, from 0.2 to just under 0.9 it keeps 80
    // percent, and above that all of it: 30 at charge 0.5 becomes 24. initialSpeed is unchanged,
    // so a roped shot in held flight is still drawn towards it.
    if (ratio < 0.2f) {
        factor = 0.56f;
        airDrag = 0.93f;
    } else if (ratio < 0.9f) {
        factor = 0.8f;
        airDrag = 0.94f;
    } else {
        airDrag = 0.95f;
    }
    if (body)
        body->SetLinearVelocity(factor * body->GetLinearVelocity());
}

void Bullet::updateInitialSpeed(float speed, float launchAngle)
{
    // Changed together with the velocity; otherwise the steering would pull a roped shot back to
    // its old speed. The body's angle is not turned here.
    initialSpeed = speed;
    angle = launchAngle;
    if (body)
        body->SetLinearVelocity(b2Vec2(speed * std::cos(launchAngle), speed * std::sin(launchAngle)));
}

void Bullet::drawRopeFromPoint(const engine::Vec2& from, const engine::Vec2& to)
{
    // Stores the ends for the next update, which draws and clears the request. A rope that should
    // stay visible needs this call before every update.
    ropeStart = from;
    ropeEnd = to;
    ropeDrawRequested = true;
}

void Bullet::removeRope()
{
    ropePieces.clear();
    if (ropeContainer)
        ropeContainer->removeFromParent();
    ropeContainer.reset();
}

void Bullet::removeRopeWithScaleToPosition(const engine::Vec2& point)
{
    if (ropeContainer) {
        // Moving the children back and the container forward by the same amount leaves the picture
        // in place but makes point the centre of the shrinking. With point at 200, a piece at 300
        // goes to 100 inside a container at 200.
        for (engine::Node* child : ropeContainer->getChildren())
            child->setPosition(child->getPosition() - point);
        ropeContainer->setPosition(point);
        ropeContainer->runAction(engine::Sequence::create(
            engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 0.0f)), engine::RemoveSelf::create()));
    }
    ropePieces.clear();
    // Let go at once, so update no longer touches the container while it shrinks and removes
    // itself from its parent.
    ropeContainer.reset();
}

void Bullet::configureRopeContainer(const std::shared_ptr<engine::Sprite>& parent)
{
    // Has to run before configureRopeWithTotalRopePieceCount, which adds its segments to the
    // container present at that moment.
    ropeContainer = hunt_sprites::spriteOrEmpty("empty.png");
    if (!ropeContainer)
        ropeContainer = qv_adopt(engine::Sprite::create());
    ropeContainer->setAnchorPoint({0.0f, 0.0f});
    ropeContainer->setVisible(false);
    if (parent)
        parent->addChild(ropeContainer.get());
}

void Bullet::configureRopeWithTotalRopePieceCount(int count, float pieceLength)
{
    for (const auto& piece : ropePieces)
        piece->removeFromParent();
    ropePieces.clear();
    ropePieceLength = pieceLength;
    ropePieceCount = count;
    // Makes one segment more than asked: a count of 5 gives six, and the last is a hidden spare
    // that drawRope passes over when it looks for bodies. A negative count is treated as 0.
    for (int i = 0; i <= std::max(count, 0); ++i) {
        auto segment = RopeDrawData::createWithRopePosition({0.0f, 0.0f}, pieceLength, ropeSubPieceCount);
        if (!segment)
            continue;
        if (ropeContainer)
            ropeContainer->addChild(segment.get());
        segment->setVisible(i < count);
        ropePieces.push_back(segment);
    }
}

void Bullet::updateWaterStatusForRopeBody(b2Body* ropeBody)
{
    if (!waterPresent || !ropeBody)
        return;
    const bool below = ropeBody->GetPosition().y * Box2dHelper::kPixelsPerMetre < waterSurfaceY;
    // Set afresh on each call, so a piece that leaves the water loses its damping again.
    ropeBody->SetLinearDamping(below ? (mysteriousLevel ? 5.0f : 2.0f) : 0.0f);
}

