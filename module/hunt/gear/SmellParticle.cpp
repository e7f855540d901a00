/*
 * Moves and fades one puff of smell, one step per update. Each update grows the puff, probes for
 * ground below, casts a ray along the coming step, then either moves on or bounces, and finally
 * applies drift, damping and the speed limit. Setting life below zero is the shared signal to
 * fade: the leash, the speed limit and plain ageing all end in fadeParticle, which removes the
 * puff once it is transparent.
 */
#include "module/hunt/gear/SmellParticle.h"

#include "engine/render/SpriteFrameCache.h"
#include "module/data/GameState.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kLeash = 300.0f;
constexpr float kTopSpeed = 3.0f;

// From 0 to 1; the largest draws round up to exactly 1 as a float.
float uniform() { return static_cast<float>(lrand48()) / 2147483648.0f; }

} // namespace

bool QueryCallbackForParticle::ReportFixture(b2Fixture* found)
{
    // True continues the query and false ends it. Box2D matches bounding boxes here, so a puff
    // just beside a limb may count as inside it.
    if (!dynamic_cast<ActorBodyPart*>(Box2dHelper::nodeFromBody(found->GetBody())))
        return true;
    fixture = found;
    return false;
}

bool RayCastCallbackForParticles::accepts(b2Fixture* candidate) const
{
    engine::Node* node = Box2dHelper::nodeFromBody(candidate->GetBody());
    return dynamic_cast<Level*>(node) || dynamic_cast<CustomObstacle*>(node);
}

std::shared_ptr<SmellParticle> SmellParticle::createWithWorld(b2World* physicsWorld, const engine::Vec2& position,
                                                              const engine::Vec2& start, int id, float power,
                                                              bool fromBait)
{
    return qv_engine_allocator<SmellParticle>::allocWith([&](SmellParticle& made) {
        return made.initWithWorld(physicsWorld, position, start, id, power, fromBait);
    });
}

std::shared_ptr<SmellParticle> SmellParticle::create()
{
    return qv_engine_allocator<SmellParticle>::allocWith([](SmellParticle& made) { return made.init(); });
}

bool SmellParticle::init() { return hunt_sprites::initWithFrameOrEmpty(*this, "empty_smell_particle.png"); }

bool SmellParticle::initWithWorld(b2World* physicsWorld, const engine::Vec2& position, const engine::Vec2& start,
                                  int id, float power, bool fromBait)
{
    const char* picture = fromBait ? "bait_smell_particle_2.png" : "edible_item_smell_particle.png";
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(picture);
    // Calls the sprite's init directly, as this class's own init would load the empty picture
    // instead.
    if (!engine::Sprite::init() || !frame)
        return false;
    setSpriteFrame(frame);
    scheduleUpdate();
    strength = power;
    // At strength 1 the puff grows to between 0.7 and 1.0 and lives 0.7 seconds before fading.
    fullScale = 0.4f + 0.3f * uniform() + 0.3f * strength;
    setScale(0.0f);
    isBait = fromBait;
    smellId = id;
    growth = 0.0f;
    fadeStep = 0.02f;
    bounce = 0.1f;
    life = 0.4f + 0.3f * strength;
    growing = true;
    verticalDrift = fromBait ? -0.02f : -0.015f;
    horizontalDamping = fromBait ? 0.99f : 0.995f;
    const float spread = fromBait ? 1.5f : 0.7f;
    const float rise = fromBait ? 1.3f : 0.6f;
    velocity.x = start.x + (2.0f * uniform() - 1.0f) * spread;
    velocity.y = start.y + 0.2f + rise * uniform();
    liftTimer = 0.0f;
    world = physicsWorld;
    setPosition(position);
    return true;
}

void SmellParticle::updateBaitPosition(const engine::Vec2& position, int id)
{
    // initWithWorld leaves baitPosition at its default and update measures the leash from it, so
    // pass the position before the first update or the puff may start fading at once.
    if (id == smellId)
        baitPosition = position;
}

void SmellParticle::leave()
{
    unscheduleUpdate();
    // This may release the last owner of the puff, so no member should be touched after it.
    removeFromParent();
}

void SmellParticle::fadeParticle()
{
    // From here growth means opacity. A puff caught half grown at 0.5 drops straight to 0.48, an
    // opacity of 122; a full one needs about 50 updates to vanish.
    growing = false;
    if (growth < fadeStep) {
        growth = 0.0f;
        leave();
        return;
    }
    growth -= fadeStep;
    if (growth > 0.0f)
        setOpacity(static_cast<uint8_t>(growth * 255.0f));
    else
        leave();
}

void SmellParticle::update(float dt)
{
    if (growing) {
        growth += 0.1f;
        if (growth > 1.0f) {
            growth = 1.0f;
            growing = false;
        }
        setScale(growth * fullScale);
    }
    const float x = getPositionX();
    const float y = getPositionY();
    // Copies of the velocity before lift and stirring change it, so that the ray and the move
    // cover the same step.
    const float vx = velocity.x;
    const float vy = velocity.y;
    if (vx == 0.0f && vy == 0.0f) {
        fadeParticle();
        return;
    }
    if (getPosition().distance(baitPosition) > kLeash)
        life = -1.0f;
    if (world && GameState::sharedState()->matchesFrameNumber(2)) {
        // Looks from 2 above the puff to between 20 and 40 below; ground in that range gives 0.5
        // to 0.9 seconds of lift.
        RayCastCallbackForParticles ground;
        world->RayCast(&ground, Box2dHelper::toMeters(x, y + 2.0f), Box2dHelper::toMeters(x, y - 20.0f - 20.0f * uniform()));
        if (ground.fixture)
            liftTimer = 0.5f + 0.4f * uniform();
    }
    if (liftTimer > 0.0f) {
        liftTimer -= dt;
        // For bait, 0.05 up against a drift of 0.02 down leaves a net gain of 0.03 per update,
        // until the rise reaches 0.4.
        if (velocity.y < 0.4f)
            velocity.y += 0.05f;
    }
    RayCastCallbackForParticles move;
    if (world && (vx != 0.0f || vy != 0.0f))
        world->RayCast(&move, Box2dHelper::toMeters(x, y), Box2dHelper::toMeters(x + vx, y + vy));
    if (!move.fixture) {
        if (world) {
            QueryCallbackForParticle inside;
            const b2Vec2 at = Box2dHelper::toMeters(x + vx, y + vy);
            b2AABB box;
            box.lowerBound = at - b2Vec2(0.01f, 0.01f);
            box.upperBound = at + b2Vec2(0.01f, 0.01f);
            world->QueryAABB(&inside, box);
            if (inside.fixture) {
                const b2Vec2 body = inside.fixture->GetBody()->GetLinearVelocity();
                // A passing limb adds up to a tenth of its sideways speed, and between -0.05 and
                // 0.15 of its vertical speed.
                velocity.x += body.x * 0.1f * uniform();
                velocity.y += body.y * ((2.0f * uniform() - 1.0f) * 0.1f + 0.05f);
            }
        }
        setPosition(x + vx, y + vy);
    } else {
        // Mirrored about the ground's normal and slowed to the bounce share.
        const float a = std::atan2(move.normal.y, move.normal.x);
        const float b = std::atan2(velocity.y, velocity.x);
        const float s = velocity.length() * bounce;
        // On flat ground the normal is at 90 degrees; a puff heading down at -45 leaves at 180 +
        // 45 - 180 = 45, with a tenth of its speed.
        const float direction = 2.0f * a - b - kPi;
        velocity = {s * std::cos(direction), s * std::sin(direction)};
        // Placed slightly off the hit point, along the new direction, so the next ray does not
        // start on the surface.
        setPosition(Box2dHelper::toPixels(move.point) + velocity * 0.1f);
    }
    velocity.y += verticalDrift;
    velocity.x *= horizontalDamping;
    if (velocity.length() > kTopSpeed) {
        // Keeps the direction: (3, 4) has length 5 and becomes (1.8, 2.4). Reaching the limit also
        // starts the fade.
        velocity = velocity * (kTopSpeed / velocity.length());
        life = -1.0f;
    }
    life -= dt;
    if (life < 0.0f)
        fadeParticle();
}
