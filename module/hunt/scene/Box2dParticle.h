#pragma once
// The hunt's debris and spray particle: one sprite with its own velocity, acceleration and damping that
// bounces off the level by ray casts (it has no body), spins and fades out in one of five ways.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"
#include "module/util/QVShared.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>

/// The particle looks; each fixes the picture, size, spin and fade of a particle.
enum ParticleTypes : int32_t {
    ParticleTypeBlood = 0,
    ParticleTypeBloodSecond = 1,
    ParticleTypeSpark = 2,
    ParticleTypeSparkSmall = 3,
    ParticleTypeSparkBig = 4,
    ParticleTypeSquareSpark = 5,
    ParticleTypeJetpackRing = 6,
    ParticleTypeJetpackRingFaint = 7,
    ParticleTypeSwampBubbleSmall = 8,
    ParticleTypeSwampBubble = 9,
    ParticleTypeWood = 10,
    ParticleTypeGround = 11,
    ParticleTypeMud = 12,
    ParticleTypeGunFlame = 13,
    ParticleTypeGunFlameSecond = 14,
    ParticleTypeTeslaFlame = 15,
    ParticleTypeTeslaFlameSecond = 16,
    ParticleTypeHarpoonFlame = 17,
    ParticleTypeHarpoonFlameSecond = 18,
    ParticleTypeCoinSparkle = 19,
    ParticleTypeCoinSparkleSecond = 20,
    ParticleTypeExplosionSmoke = 21,
    ParticleTypeExplosionSmokeBig = 22,
    ParticleTypePlutoniumSmoke = 23,
    ParticleTypePlutoniumSmokeBig = 24,
    ParticleTypeHeadshot = 25,
    ParticleTypeSnowflake = 26,
    ParticleTypeKioskSnow = 27,
    ParticleTypeAirBubble = 28,
    ParticleTypeAirBubbleBig = 29,
    ParticleTypeWaterDrop = 30,
    ParticleTypePlutoniumGlow = 31,
};

class Box2dParticle : public QVBase<engine::Sprite>, public QVShared<Box2dParticle> {
public:
    /// The longest life in seconds a particle is given: a guard, since no caller asks for more.
    static constexpr float kLongestLife = 60.0f;

    /// A particle of the type at the position (pixels) with its velocity (pixels per frame), acceleration
    /// (pixels per frame per frame at 60 fps), life (seconds), damping (per-frame velocity factor) and bounce
    /// (share of speed kept off a surface). The world may be null. Empty when the values are not numbers or
    /// the sprite cannot be made; a life that is not positive is refused, a longer one than kLongestLife cut.
    static std::shared_ptr<Box2dParticle> createWithWorld(b2World* world, int type, const engine::Vec2& position,
                                                          const engine::Vec2& velocity, const engine::Vec2& acceleration,
                                                          float life, float damping, float bounce, bool hasWater,
                                                          float waterLineY);
    bool initWithWorld(b2World* world, int type, const engine::Vec2& position, const engine::Vec2& velocity,
                       const engine::Vec2& acceleration, float life, float damping, float bounce, bool hasWater,
                       float waterLineY);
    /// The engine's plain set-up: "empty.png" and a random flutter phase.
    bool init() override;
    void update(float dt) override;
    /// One fade step (the argument is not used).
    void fadeParticle(float dt);
    /// Stops the updates and, unless persistent, leaves the parent.
    void particleStopped();
    /// The line a world-less particle lands on.
    void addGroundPositionY(float y) { groundY = y; }
    /// Starts a gust unless one runs; only fluttering particles feel it.
    void addWindWithRatio(float strength, bool toRight);

    // The fields every frame reads come first and together, in the order the frame reads them, so that a
    // frame over a few thousand particles touches as few cache lines of each as it can.
    bool isFinished = false;
    bool hasLanded = false;
    bool flutters = false;
    bool collidesWithActors = false;
    bool orientsToVelocity = false;
    bool hasWater = false;
    bool isAirBubble = false;
    bool isWaterDrop = false;
    bool isWhite = false;
    bool fadesIn = false;
    bool hasWind = false;
    bool isPopped = false;
    float life = 0.0f;
    engine::Vec2 velocity;
    b2World* world = nullptr;
    engine::Vec2 acceleration;
    float spin = 0.0f;
    float spinDamping = 1.0f;
    float waterLineY = 0.0f;
    float dampingX = 1.0f;
    float dampingY = 1.0f;
    float age = 0.0f;
    int fadeKind = 0;
    float fadeTime = 0.0f;
    float scaleGrowth = 0.01f;
    float colourChangeTime = 0.2f;
    float alpha = 1.0f;
    float alphaStep = 0.0f;
    float fadeProgress = 1.0f;
    float fadeSpeed = 0.1f;
    float baseScale = 1.0f;
    float bounce = 0.0f;
    bool isPersistent = false;
    // Read when a particle bounces, flutters, fades in or is set up.
    bool windToRight = false;
    bool hasNoWorld = false;
    ParticleTypes particleType = ParticleTypeBlood;
    float spinRange = 0.0f;
    float fadeInTime = 0.0f;
    float fadeInDuration = 0.0f;
    float flutterPhase = 0.0f;
    float flutterVariation = 0.0f;
    float windStrength = 0.0f;
    float windTime = 0.0f;
    float groundY = 0.0f;

protected:
    Box2dParticle() = default;

private:
    /// The picture and look of the type; the picture's name is returned.
    std::string applyTypeLook(float r0, float& scale, engine::Color3B& colour, float& startAlpha, int& step);
    /// Moves by one frame's velocity, bouncing off what the ray meets.
    void move();
    void land();
    /// One fade step; true when it finished the particle (which may then be gone).
    bool fadeStep();
};
