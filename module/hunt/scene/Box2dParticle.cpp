/*
 * Makes, moves and fades small sprites that fly through the hunt without a physics body.
 * createWithWorld checks the launch values, and initWithWorld lets applyTypeLook turn the type
 * number into picture, size, spin and fade. From then on update does the work once per frame: sway
 * and wind, the ray-cast step in move, then damping, ageing, colour and fading. fadeStep takes one
 * step per call and hands over to particleStopped when nothing is left. That can destroy the
 * particle, so update returns without touching a member once fadeStep has ended it.
 */
#include "module/hunt/scene/Box2dParticle.h"

#include "module/data/GameState.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/effects/ParticleRayCastCallback.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/RaySurfaces.h"
#include "module/hunt/effects/EffectRandom.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"

#include <algorithm>
#include <cmath>

namespace {

// Seconds that pass at a frame ratio of 1, about a sixtieth; at a ratio of 2 an update ages a
// particle by 0.033 s.
constexpr float kFrameSeconds = 0.016667f;

using effect_random::uniform;

const char* pair(const char* first, const char* second)
{
    return uniform() < 0.5f ? first : second;
}

// One draw serves both tests, so 0.5 gives the second name and 0.7 the third; drawing again for
// the second test would skew the shares.
const char* byThirds(const char* first, const char* second, const char* third)
{
    const float r = uniform();
    return r < 0.33f ? first : r < 0.66f ? second : third;
}

const char* byQuarters(const char* first, const char* second, const char* third, const char* fourth)
{
    const float r = uniform();
    return r < 0.25f ? first : r < 0.5f ? second : r < 0.75f ? third : fourth;
}

bool finite(const engine::Vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

float frameRatio()
{
    return FPSManager::sharedManager()->FPSRatio();
}

} // namespace

std::shared_ptr<Box2dParticle> Box2dParticle::createWithWorld(b2World* world, int type, const engine::Vec2& position,
                                                              const engine::Vec2& velocity,
                                                              const engine::Vec2& acceleration, float life,
                                                              float damping, float bounce, bool hasWater,
                                                              float waterLineY)
{
    // This test has to come first: a NaN life compares false with both limits below and would pass
    // them, and a NaN position would spread through the later moves.
    if (!finite(position) || !finite(velocity) || !finite(acceleration) || !std::isfinite(damping) ||
        !std::isfinite(bounce) || !std::isfinite(waterLineY) || !std::isfinite(life)) {
        qv::log("Box2dParticle: type %d with a value that is not a number; dropped", type);
        return nullptr;
    }
    if (life <= 0.0f) {
        qv::log("Box2dParticle: type %d with a life of %g s; dropped", type, static_cast<double>(life));
        return nullptr;
    }
    if (life > kLongestLife) {
        qv::log("Box2dParticle: type %d with a life of %g s; cut to %g s", type, static_cast<double>(life),
                static_cast<double>(kLongestLife));
        life = kLongestLife;
    }
    return qv_engine_allocator<Box2dParticle>::allocWith([&](Box2dParticle& made) {
        return made.initWithWorld(world, type, position, velocity, acceleration, life, damping, bounce, hasWater,
                                  waterLineY);
    });
}

bool Box2dParticle::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    flutterPhase = uniform();
    return true;
}

// Reads particleType and returns its result in two ways: size, colour, start alpha and fade step
// go back through the references, while spin, fade kind, growth and the behaviour flags are set on
// the particle itself. initWithWorld must have written its defaults into those fields before,
// because a case sets only what differs. r0 is the caller's single draw, shared by the colours and
// snow pictures that depend on it.
std::string Box2dParticle::applyTypeLook(float r0, float& scale, engine::Color3B& colour, float& startAlpha, int& step)
{
    const int theme = GameState::sharedState()->levelTheme;
    auto spinning = [this](float range, float damping) {
        spinRange = range;
        spinDamping = damping;
    };
    // Fade kind 4 shrinks to half size; a speed of 0.02 takes about 50 fade steps, 0.06 about 17.
    auto shrinking = [this] {
        fadeKind = 4;
        fadeSpeed = 0.02f + 0.04f * uniform();
    };
    // Smoke starts orange and update whitens it over colourChangeTime. The step is in 255ths of
    // opacity: a start alpha of 0.9 with a step of 3 lasts 77 fade steps, 0.6 with a step of 8
    // only 20. A growth of 0 keeps the 0.01 that initWithWorld set.
    auto smoke = [&](float growth, float changeBase, float changeSpread) {
        spinning(0.9f, 1.0f);
        fadeKind = 2;
        step = static_cast<int>(std::lround(3.0f + 5.0f * uniform()));
        colour = {255, 100, 0};
        startAlpha = 0.9f - 0.3f * uniform();
        if (growth > 0.0f)
            scaleGrowth = growth;
        colourChangeTime = changeBase + changeSpread * uniform();
    };
    auto bubble = [this] {
        isAirBubble = true;
        fadeKind = 3;
    };
    const auto sparkleColour = engine::Color3B{255, 255, static_cast<uint8_t>(r0 * 0.1f * 255.0f)};
    switch (particleType) {
    case 0:
    case 1:
        scale = 1.0f - 0.7f * uniform();
        spinning(10.0f, 1.0f);
        return pair("blood_drop_big_1.png", "blood_drop_big_2.png");
    case 2:
        scale = 0.5f + 0.5f * uniform();
        spinning(20.0f, 0.95f);
        return pair("spark_particle_1.png", "spark_particle_4.png");
    case 3:
        scale = 0.2f + 0.8f * uniform();
        spinning(20.0f, 0.95f);
        return pair("spark_particle_2.png", "spark_particle_3.png");
    case 4:
        scale = 1.0f + 0.8f * uniform();
        spinning(20.0f, 0.95f);
        return pair("spark_particle_2.png", "spark_particle_3.png");
    case 5:
        scale = 0.5f;
        step = 90;
        return "spark_square_2.png";
    case 6:
    case 7:
        scale = 0.7f;
        fadeKind = 1;
        step = 15;
        scaleGrowth = particleType == 6 ? 0.025f : 0.015f;
        if (particleType == 7)
            startAlpha = 0.6f;
        return "jetpack_ring.png";
    case 8:
    case 9:
        scale = particleType == 8 ? 0.2f + 0.4f * uniform() : 0.2f + 0.8f * uniform();
        fadeKind = 3;
        collidesWithActors = true;
        return "swamp_bubble.png";
    case 10:
        scale = 0.5f + 0.5f * uniform();
        spinning(40.0f, 0.98f);
        return byQuarters("wood_particle_1.png", "wood_particle_2.png", "wood_particle_3.png", "wood_particle_4.png");
    case 11:
        scale = 0.5f + 0.5f * uniform();
        spinning(20.0f, 0.95f);
        if (theme == 0)
            return byThirds("ground_particle_swamp_1.png", "ground_particle_swamp_2.png", "ground_particle_swamp_4.png");
        if (theme == 1)
            return byQuarters("ground_particle_beach_1.png", "ground_particle_beach_2.png", "ground_particle_beach_3.png",
                              "ground_particle_beach_4.png");
        if (theme == 2)
            return byQuarters("ground_particle_snow_1.png", "ground_particle_snow_2.png", "ground_particle_snow_3.png",
                              "ground_particle_snow_4.png");
        return byThirds("swamp_particle_swamp_1.png", "swamp_particle_swamp_2.png", "swamp_particle_swamp_3.png");
    case 12:
        scale = 0.5f + 0.5f * uniform();
        spinning(20.0f, 0.95f);
        if (theme == 0)
            return byThirds("swamp_particle_swamp_1.png", "swamp_particle_swamp_2.png", "swamp_particle_swamp_3.png");
        return byThirds("swamp_particle_beach_1.png", "swamp_particle_beach_2.png", "swamp_particle_beach_3.png");
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18: {
        const bool second = particleType % 2 == 0;
        scale = second ? 0.7f + 0.3f * uniform() : 0.7f + 0.2f * uniform();
        spinning(20.0f, 0.95f);
        shrinking();
        if (particleType == 17)
            colour = {255, 180, 60};
        if (particleType == 18)
            colour = {255, 210, 60};
        static const char* const names[6][2] = {
            {"gun_flame_spark_1.png", "gun_flame_spark_2.png"},
            {"gun_flame_spark_3.png", "gun_flame_spark_4.png"},
            {"gun_flame_spark_tesla_1.png", "gun_flame_spark_tesla_2.png"},
            {"gun_flame_spark_tesla_3.png", "gun_flame_spark_tesla_4.png"},
            {"gun_flame_spark_harpoon_3_1.png", "gun_flame_spark_harpoon_3_2.png"},
            {"gun_flame_spark_harpoon_3_3.png", "gun_flame_spark_harpoon_3_4.png"},
        };
        // Rows follow the type numbers from 13 on, so type 16 reads row 3; the order of the table
        // must match the order of the types.
        const auto& row = names[particleType - 13];
        return pair(row[0], row[1]);
    }
    case 19:
        scale = 0.5f + 0.5f * uniform();
        fadeKind = 3;
        colour = sparkleColour;
        return "coin_sparkle_1.png";
    case 20:
        scale = 0.5f + 0.6f * uniform();
        colour = sparkleColour;
        return "coin_sparkle_2.png";
    case 21:
    case 23:
        scale = 0.2f + 0.8f * uniform();
        smoke(0.008f, 0.2f, 0.2f);
        return particleType == 21 ? "explosion_smoke_2.png" : "plutonium_explosion_smoke_2.png";
    case 22:
    case 24:
        scale = 0.5f + 0.5f * uniform();
        smoke(0.0f, 0.3f, 0.15f);
        return particleType == 22 ? "explosion_smoke_1.png" : "plutonium_explosion_smoke_1.png";
    case 25:
        scale = 0.5f + 0.5f * uniform();
        fadeKind = 4;
        colour = {255, 255, static_cast<uint8_t>(r0 * 255.0f)};
        return "headshot_particle.png";
    case 26:
    case 27:
        scale = 0.8f + 0.3f * uniform();
        fadeKind = 3;
        flutters = true;
        flutterVariation = uniform();
        // Replaces the acceleration the caller gave, so snow falls at its own rate: a variation of
        // 0.4 gives -0.16.
        acceleration = {0.0f, -0.1f - 0.15f * flutterVariation};
        if (particleType == 27)
            return r0 < 0.5f ? "snow_kiosk_f.png" : "snow_kiosk_g.png";
        collidesWithActors = true;
        isPersistent = true;
        return r0 < 0.33f ? "snowflake_1.png" : r0 < 0.66f ? "snowflake_2.png" : "snowflake_4.png";
    case 28:
    case 29:
        scale = particleType == 28 ? 0.3f + 0.4f * uniform() : 0.7f + 0.3f * uniform();
        bubble();
        return "air_bubble.png";
    case 30:
        scale = 0.4f + 0.5f * uniform();
        fadeKind = 3;
        isWaterDrop = true;
        orientsToVelocity = true;
        return "water_drop.png";
    case 31:
        scale = 0.7f + 0.3f * uniform();
        fadesIn = true;
        fadeInDuration = 0.1f;
        return "plutonium_zombie_particle.png";
    default:
        scale = 0.75f;
        return "empty.png";
    }
}

// The order matters: defaults are written first, applyTypeLook overrides some of them, then the
// picture is loaded and the fade and spin values are derived from the chosen look.
bool Box2dParticle::initWithWorld(b2World* physicsWorld, int type, const engine::Vec2& position,
                                  const engine::Vec2& startVelocity, const engine::Vec2& startAcceleration,
                                  float startLife, float damping, float startBounce, bool levelHasWater,
                                  float surfaceY)
{
    hasNoWorld = physicsWorld == nullptr;
    hasWater = levelHasWater;
    waterLineY = surfaceY;
    colourChangeTime = 0.2f;
    const float r0 = uniform();
    particleType = static_cast<ParticleTypes>(type);
    acceleration = startAcceleration;
    fadeKind = 0;
    scaleGrowth = 0.01f;
    spinRange = 0.0f;
    spinDamping = 1.0f;
    float scale = 1.0f;
    float startAlpha = 1.0f;
    int step = 30;
    engine::Color3B colour{255, 255, 255};
    const std::string picture = applyTypeLook(r0, scale, colour, startAlpha, step);

    if (!hunt_sprites::initWithFrameOrEmpty(*this, picture))
        return false;
    scheduleUpdate();
    baseScale = scale;
    setScale(scale);
    setColor(colour);
    // The water tint in update applies only to white particles; sparkles and smoke would lose
    // their own colour to it.
    isWhite = colour == engine::Color3B(255, 255, 255);
    bounce = startBounce;
    // Bubbles and drops ignore the caller's damping: 0.98 slows them sideways while their rise or
    // fall is left undamped.
    const bool ownDamping = particleType >= ParticleTypeAirBubble && particleType <= ParticleTypeWaterDrop;
    dampingX = ownDamping ? 0.98f : damping;
    dampingY = ownDamping ? 1.0f : damping;
    // Kinds 0 to 2 count alpha down by alphaStep, kinds 3 and 4 run fadeProgress down from 1. The
    // default step of 30 makes 30/255, so a full alpha is used up on the ninth fade step.
    if (fadeKind <= 2) {
        alphaStep = static_cast<float>(step) / 255.0f;
        alpha = startAlpha;
    } else {
        fadeProgress = 1.0f;
    }
    life = startLife;
    // Every look but the jetpack rings draws both, also at a range of 0, so the draws after it do not hang on
    // the look.
    if (particleType == ParticleTypeJetpackRing || particleType == ParticleTypeJetpackRingFaint) {
        spin = 0.0f;
    } else {
        setRotation(uniform() * 360.0f * spinRange);
        spin = (2.0f * uniform() - 1.0f) * spinRange;
    }
    if (fadesIn)
        setOpacity(0);
    velocity = startVelocity;
    world = physicsWorld;
    setPosition(position);
    return true;
}

void Box2dParticle::addWindWithRatio(float strength, bool toRight)
{
    if (hasWind || !std::isfinite(strength))
        return;
    windToRight = toRight;
    windStrength = strength;
    windTime = 0.0f;
    hasWind = true;
}

// Fade kind 3 gives up its remaining life, so its fade starts with the next update; the others lie
// still until their life runs out. The velocity can stay as it is, since update no longer reaches
// move for a landed particle.
void Box2dParticle::land()
{
    hasLanded = true;
    spin = 0.0f;
    if (fadeKind == 3)
        life = 0.0f;
}

// Casts a ray from the present position to the next one, so that a fast particle does not jump
// over a thin wall between two frames. Without a world it stops at groundY and lands there without
// a bounce.
void Box2dParticle::move()
{
    const engine::Vec2 from = getPosition();
    const engine::Vec2 next{from.x + velocity.x, from.y + velocity.y};
    if (hasNoWorld || !world) {
        if (next.y <= groundY) {
            setPosition(next.x, groundY);
            land();
        } else {
            setPosition(next);
        }
        return;
    }
    ParticleRayCastCallback ray(collidesWithActors);
    const b2Vec2 start = Box2dHelper::toMeters(from);
    const b2Vec2 end = Box2dHelper::toMeters(next);
    if (collidesWithActors)
        world->RayCast(&ray, start, end);
    else
        ray_surfaces::rayCast(world, &ray, start, end, ray_surfaces::kParticleKinds);
    if (!ray.fixture) {
        setPosition(next);
        return;
    }
    // Mirrors the flight angle at the surface. Falling at -45 degrees onto a floor whose normal
    // points to 90 gives 180 + 45 - 180 = 45 degrees, up and onward. The bounce scales the speed,
    // so 6 at 0.5 leaves 3.
    const float n = std::atan2(ray.normal.y, ray.normal.x);
    const float v = std::atan2(velocity.y, velocity.x);
    const float s = std::hypot(velocity.x, velocity.y);
    const float m = 2.0f * n - v - b2_pi;
    const float speed = s * bounce;
    velocity = {std::cos(m) * speed, std::sin(m) * speed};
    // A bubble thrown back downwards has met something above it; update pops it in the same frame.
    if (isAirBubble && std::sin(m) < -0.2f)
        isPopped = true;
    bool kicked = false;
    // An actor passes on its body's velocity plus a kick of 3 along the reflected direction.
    // kicked then keeps the particle from landing on the actor, however slow it was.
    if (ray.hitActor) {
        const b2Vec2 push = ray.fixture->GetBody()->GetLinearVelocity();
        velocity.x += push.x + 3.0f * std::cos(m);
        velocity.y += push.y + 3.0f * std::sin(m);
        kicked = true;
    }
    const engine::Vec2 at = Box2dHelper::toPixels(ray.point);
    // A tenth of the new velocity carries the particle off the surface, so that the next ray does
    // not begin on it.
    setPosition(at.x + 0.1f * velocity.x, at.y + 0.1f * velocity.y);
    if (!kicked && (bounce == 0.0f || speed < 0.5f))
        land();
    else
        spin = (2.0f * uniform() - 1.0f) * spinRange;
}

// The time step comes from the frame ratio, not from the argument. The order of the tests is part
// of the behaviour: finished, landed, still, and only then the move.
void Box2dParticle::update(float)
{
    if (isFinished)
        return;
    const float ratio = frameRatio();
    const float t = ratio * kFrameSeconds;
    if (flutters) {
        // The phase gains 0.005 to 0.01 per update for a variation from 0 to 1, and a full sway
        // takes a gain of 2, so 200 to 400 updates.
        flutterPhase += 0.005f + 0.005f * flutterVariation;
        velocity.x -= (0.1f + 0.1f * flutterVariation) * std::cos(flutterPhase * b2_pi);
        if (hasWind) {
            // windTime passes 1 after about 100 updates, one full circle. With a positive strength
            // the gust pushes to its side, back, and to its side again, while it lifts in the
            // first half and presses down in the second.
            windTime += 0.01f;
            const float sign = windToRight ? 1.0f : -1.0f;
            velocity.x += sign * std::cos(2.0f * b2_pi * windTime) * windStrength * (0.25f + 0.25f * flutterVariation);
            velocity.y += std::sin(2.0f * b2_pi * windTime) * windStrength * (0.35f + 0.25f * flutterVariation);
            if (windTime > 1.0f)
                hasWind = false;
        }
    }
    // A landed particle only waits for its life; it is tested before the still one, so that a particle that
    // stopped dead on landing keeps the rest of its life.
    if (hasLanded) {
        life -= t;
        if (life < 0.0f)
            fadeStep();
        return;
    }
    // Neither acceleration nor life is touched on this path, so a particle launched at rest that
    // does not flutter stays in place and fades from its first update.
    if (std::fabs(velocity.x) < 0.02f && std::fabs(velocity.y) < 0.02f) {
        fadeStep();
        return;
    }
    move();
    if (orientsToVelocity) {
        setRotation(-std::atan2(velocity.y, velocity.x) * Box2dHelper::kDegreesPerRadian);
    } else {
        setRotation(getRotation() + spin);
        spin *= spinDamping;
    }
    // Under water 30 percent of the acceleration is lost and the speed drops by 5 percent per
    // update: -10 with an acceleration of -0.2, at a ratio of 1 and undamped, becomes -10.14 *
    // 0.95 = -9.63. Bubbles are exempt.
    const bool slowedByWater = hasWater && !isAirBubble && getPositionY() < waterLineY;
    const float f = slowedByWater ? 0.95f : 1.0f;
    const float g = slowedByWater ? 0.7f : 1.0f;
    velocity.x = (velocity.x + g * ratio * acceleration.x) * f * dampingX;
    velocity.y = (velocity.y + g * ratio * acceleration.y) * f * dampingY;
    life -= t;
    age += t;
    if (fadeKind == 1) {
        setScale(getScaleX() + scaleGrowth);
    } else if (fadeKind == 2) {
        // Halfway through colourChangeTime the colour is (255, 177, 127); the min holds it at
        // white afterwards.
        const float o = std::min(1.0f, age / colourChangeTime);
        setColor({255, static_cast<uint8_t>(100.0f + 155.0f * o), static_cast<uint8_t>(255.0f * o)});
    }
    if (isWhite && hasWater)
        setColor(getPositionY() < waterLineY ? engine::Color3B{0, 0, 0} : engine::Color3B{255, 255, 255});
    if (life < 0.0f && fadeStep())
        return;
    if (isAirBubble) {
        // Larger bubbles may rise faster: a scale of 0.5 allows 4 pixels per frame, a scale of 1
        // allows 5.
        velocity.y = std::min(velocity.y, 2.0f * getScaleX() + 3.0f);
        velocity.x = std::clamp(velocity.x, -8.0f, 8.0f);
        if (getPositionY() > waterLineY || isPopped) {
            fadeStep();
            return;
        }
    } else if (isWaterDrop && getPositionY() < waterLineY) {
        fadeStep();
        return;
    }
    // fadeStep adds to fadeTime, so the fade-in stops writing the opacity as soon as a fade-out
    // has begun; otherwise the two would overwrite each other.
    if (fadesIn && fadeTime <= 0.001f) {
        fadeInTime += t;
        const float share = fadeInDuration > 0.0f ? std::clamp(fadeInTime / fadeInDuration, 0.0f, 1.0f) : 1.0f;
        setOpacity(static_cast<uint8_t>(255.0f * share));
        if (fadeInTime >= fadeInDuration)
            fadesIn = false;
    }
}

void Box2dParticle::fadeParticle(float)
{
    fadeStep();
}

bool Box2dParticle::fadeStep()
{
    if (isFinished)
        return true;
    fadeTime += frameRatio() * kFrameSeconds;
    // Bubbles and drops have no gradual fade: the first call adds the popping animation, if the
    // holder exists, and ends them whatever their fade kind.
    if (isAirBubble || isWaterDrop) {
        if (FrontGraphicsHolder::hasSharedHolder())
            FrontGraphicsHolder::sharedHolder()->addPoppingBubbleAnimationToPosition(getPosition(), getScaleX());
        particleStopped();
        return true;
    }
    if (fadeKind <= 2) {
        alpha = alpha < alphaStep ? 0.0f : alpha - alphaStep;
        if (fadeKind == 2)
            setScale(getScaleX() + scaleGrowth);
        if (alpha > 0.0f) {
            setOpacity(static_cast<uint8_t>(255.0f * alpha));
            return false;
        }
        particleStopped();
        return true;
    }
    if (fadeProgress < fadeSpeed) {
        fadeProgress = 0.0f;
        particleStopped();
        return true;
    }
    fadeProgress -= fadeSpeed;
    if (fadeProgress <= 0.0f) {
        particleStopped();
        return true;
    }
    // Kind 4 shrinks evenly towards half its size, kind 3 loses only its height. At a progress of
    // 0.5 and a base scale of 0.8 that is 0.6 overall against a height of 0.4.
    if (fadeKind == 4)
        setScale((0.5f + 0.5f * fadeProgress) * baseScale);
    else
        setScaleY(fadeProgress * baseScale);
    setOpacity(static_cast<uint8_t>(255.0f * fadeProgress));
    return false;
}

void Box2dParticle::particleStopped()
{
    // Both lines come before the removal, so that a later update or fade step on a particle
    // somebody still holds returns at once.
    unscheduleUpdate();
    isFinished = true;
    if (isPersistent) {
        setVisible(false);
        return;
    }
    // Leaving the parent may drop the last reference: nothing of this particle is touched after it.
    removeFromParent();
}
