/*
 * Flies a missile that homes in on the player until its life runs out. Each update first checks
 * and lowers the age, then steers, then runs the smoke step. steer adds a push to the body's
 * velocity and passes the result to flyAlong, which sets the body's angle and hands the velocity
 * to updateSpeed. A spent life ends through groundHit in the base class.
 */
#include "module/hunt/gear/ZombieMissile.h"

#include "module/hunt/actors/Player.h"
#include "module/hunt/gear/GearEffects.h"
#include "module/hunt/gear/ZombieLighting.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

#include <cmath>

namespace {

constexpr float kHalfPi = 1.5707963f;
constexpr float kFarAway = 1000000.0f;

/// Turns the nose along the flight and sets the velocity.
void flyAlong(ZombieMissile& missile, const b2Vec2& velocity)
{
    // Subtracting a quarter turn makes straight up the zero angle, so flight to the right gives
    // -90 degrees. The position is passed back unchanged.
    missile.body->SetTransform(missile.body->GetPosition(), std::atan2(velocity.y, velocity.x) - kHalfPi);
    missile.updateSpeed(velocity);
}

} // namespace

std::shared_ptr<ZombieMissile> ZombieMissile::createWithWorld(b2World* world, const engine::Vec2& position, bool,
                                                              const engine::Rect&,
                                                              const std::shared_ptr<Player>& target)
{
    return qv_engine_allocator<ZombieMissile>::allocWith(
        [&](ZombieMissile& made) { return made.initWithWorld(world, position, target); });
}

bool ZombieMissile::initWithWorld(b2World* physicsWorld, const engine::Vec2& position,
                                  const std::shared_ptr<Player>& player)
{
    if (gear_effects::notANumber("ZombieMissile", {position}))
        return false;
    target = player;
    if (!GraphicItem::initWithWorld(physicsWorld, hunt_sprites::spriteOrEmpty("boss_5_missile.png"), {1.0f, 1.0f},
                                    position, 0.0f, b2Vec2(0.0f, 0.0f), 0.0f, 0.4f, 1, false, false, false, 0.0f))
        return false;
    Box2dHelper::changeBodyFilterBits(body, 0x2000, 0x2603);
    explodesOnRemoval = true;
    if (auto flame = hunt_sprites::spriteOrEmpty("empty.png")) {
        flame->setScale(2.0f);
        flame->setPosition(22.5f, 0.0f);
        graphic->addChild(flame.get());
        gear_effects::loopFrames(*flame, "jetpack_flame_", 1, 4, 0.05f);
    }
    spark = hunt_sprites::spriteOrEmpty("zombie_weapon_2_spark_1.png");
    if (spark) {
        spark->setPosition(22.5f, 0.0f);
        graphic->addChild(spark.get());
    }
    ageFrames = kLifeFrames;
    return true;
}

void ZombieMissile::groundHit() { GraphicItem::groundHit(); }

void ZombieMissile::updateSpeed(const b2Vec2& velocity)
{
    if (!body)
        return;
    body->SetLinearVelocity(velocity);
    if (velocity.LengthSquared() > 0.0f && body->GetType() != b2_staticBody)
        body->SetAwake(true);
}

bool ZombieMissile::isGroundUnderTrap(float distance)
{
    if (!body || !world)
        return false;
    RayCastCallbackForLighting ray;
    const b2Vec2 from = body->GetPosition();
    // The distance is in pixels and must not be 0, as Box2D asserts on a ray without length.
    world->RayCast(&ray, from, from - b2Vec2(0.0f, distance * Box2dHelper::kMetresPerPixel));
    return ray.fraction > 0.0001f;
}

void ZombieMissile::update(float)
{
    if (removeRequested || !body)
        return;
    // The age counts the life down here; a life of nothing ends on the first update.
    if (ageFrames < 0.0f) {
        groundHit();
        return;
    }
    ageFrames -= level_pieces::ratio();
    steer();
    gear_effects::smokeStep(smokeCountdown, lastSmokePoint, *this, spark.get());
}

void ZombieMissile::steer()
{
    float angle = 0.0f;
    float distance = 0.0f;
    // Values for flight without a target: from rest and with no other force, pushes of 1 to the
    // right give speeds of 1, 2 and 3, then stop.
    float topSpeed = 3.0f;
    float push = 1.0f;
    const engine::Vec2 here = getPosition();
    engine::Vec2 aim = here;
    // The aim is half the standing height above the player's position: y 100 and height 80 give
    // 140.
    if (target)
        aim = target->getPosition() + engine::Vec2{0.0f, target->standingHeight * 0.5f};
    const float d = here.distance(aim);
    if (target && d < kFarAway) {
        angle = std::atan2(aim.y - here.y, aim.x - here.x);
        distance = d;
        // Losing 2 percent of the old velocity before the push wears down sideways drift, so the
        // missile curves towards a moving player.
        const b2Vec2 damped = 0.98f * body->GetLinearVelocity();
        flyAlong(*this, damped);
        if (!bleepPlayed) {
            level_pieces::playSoundAt("tesla_mine_bleep_03.aifc", 1.0f, here);
            bleepPlayed = true;
        }
        topSpeed = 12.0f;
        push = 2.0f;
    }
    const b2Vec2 velocity = body->GetLinearVelocity();
    // This gates the push and is no speed cap: at 11.9 with a target, nearly 2 is still added,
    // giving about 13.9 in straight flight.
    if (velocity.Length() < topSpeed) {
        // The push hardly fades with distance: 500 pixels away it is 2 x 0.9995 = 1.999.
        const float gain = push * (1.0f - distance / kFarAway);
        flyAlong(*this, velocity + b2Vec2(std::cos(angle) * gain, std::sin(angle) * gain));
    }
}
