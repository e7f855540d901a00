#pragma once
// The hunt's front effects layer: particle bursts, splashes, hit flashes, the bait smell, the throw dots,
// catch and coin indicators, the crosshair, health bars and debug shapes. One per hunt scene, reached
// through sharedHolder(). Every effect operation returns at once; what it makes removes itself.

#include "engine/base/Color.h"
#include "engine/render/Sprite.h"
#include "module/hunt/level/LevelMaterialTypes.h"
#include "module/util/QVBase.h"
#include "module/util/QVShared.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class DrawNode;
}

class Actor;
class Box2dParticle;
class Bullet;
class CatchIndicator;
class ChallengeIndicator;
class CoinCollectIndicator;
class Crosshair;
class GraphicItem;
class HealthBar;
class HitAnimation;
class LevelMaterialInfo;
class Zombie;

class FrontGraphicsHolder : public QVBase<engine::Node>, public QVShared<FrontGraphicsHolder> {
public:
    /// Number of dots of the bait throw trajectory.
    static constexpr int kThrowIndicatorDotCount = 13;

    /// The holder of the running hunt; without one, a world-less holder that no scene shows.
    static std::shared_ptr<FrontGraphicsHolder> sharedHolder();
    /// True while a holder exists (tests check that teardown dropped it).
    static bool hasSharedHolder();
    static std::shared_ptr<FrontGraphicsHolder> createWithWorld(b2World* world);
    static std::shared_ptr<FrontGraphicsHolder> create();
    ~FrontGraphicsHolder() override;

    bool initWithWorld(b2World* world);
    /// Builds the node tree and becomes the shared holder.
    bool init() override;
    /// Redraws the smell glow.
    void update(float dt) override;
    /// Tears the layer down and drops the shared holder.
    void gameSceneRemoved();

    // --- containers ---
    void addBatchNodeItem(const std::shared_ptr<engine::Node>& node, int zOrder = 0);
    void removeBatchItem(const std::shared_ptr<engine::Node>& node);
    void ricochetAnimationFinished(const std::shared_ptr<engine::Node>& node) { removeBatchItem(node); }
    void debugSpriteFaded(const std::shared_ptr<engine::Node>& node) { removeBatchItem(node); }
    void configureLevelFrontGraphicsBatchNodeWithFileName(const std::string& name);
    std::shared_ptr<engine::Node> levelFrontGraphicsBatchNode() const { return levelFrontBatchNode; }
    void addLevelBatchNodeItem(const std::shared_ptr<engine::Node>& node, int zOrder = 0);
    void removeLevelBatchItem(const std::shared_ptr<engine::Node>& node);
    void addFrontUIItem(const std::shared_ptr<engine::Node>& node);
    void addFrontSprite(const std::shared_ptr<engine::Sprite>& sprite);
    std::shared_ptr<engine::Sprite> addFrontSpriteWithSpriteName(const std::string& name, const engine::Vec2& position);
    void addGraphicItem(const std::shared_ptr<GraphicItem>& item);
    void removeItem(const std::shared_ptr<engine::Node>& node);

    // --- HUD side ---
    std::shared_ptr<Crosshair> createCrosshair(bool experimentalControls);
    std::shared_ptr<HealthBar> addHealthBar();
    std::shared_ptr<CatchIndicator> addCatchIndicatorWithCount(int count, const std::shared_ptr<Zombie>& zombie);
    std::shared_ptr<CoinCollectIndicator> coinCollectedWithValue(int amount);
    void coinCollecDelayFinished() { coinCollectIndicator.reset(); }
    void coinPickedUpAtPosition(const engine::Vec2&) {}
    void addChallengeIndicatorForHud(const std::shared_ptr<ChallengeIndicator>& indicator);
    void checkMultiCatchChallengeAnimationFromZombies(const std::vector<std::weak_ptr<Actor>>& zombies);
    void showMultiCatchChallengeAnimationFromZombies(const std::vector<std::weak_ptr<Actor>>& zombies);

    // --- bait smell ---
    void emitSmellFromPosition(const engine::Vec2& position, int baitId, float strength, bool flag);
    void updateBaitPosition(const engine::Vec2& position, int baitId);

    // --- ground, materials and surface hits ---
    void addSwampAreaWithRect(const engine::Rect& rect);
    /// Whether the point lies in a swamp area (no lower bound).
    bool isPointInSwampArea(const engine::Vec2& point) const;
    void addWalkSplashToPosition(const engine::Vec2& foot, float value, int actorTemplate, LevelMaterialTypes material);
    void addLandingSplashToPosition(const engine::Vec2& foot, float value, int actorTemplate,
                                    LevelMaterialTypes material);
    void addGroundSplashAtPosition(const engine::Vec2& position, float angle, bool big = false);
    void bulletHit(int hitKind, const std::shared_ptr<Bullet>& bullet, const engine::Vec2& position, float angleDegrees,
                   const std::shared_ptr<Actor>& actor);
    void addWoodSplintersAtPosition(const engine::Vec2& position, float angle);
    void addSnowSplashAtPosition(const engine::Vec2& position, bool flag);
    void addSparklesAtPosition(const engine::Vec2& position, float angle);

    // --- debug drawing ---
    void addDebugAreaToPosition(const engine::Vec2& position, const engine::Size& size, const engine::Color3B& color,
                                const std::string& label = std::string());
    void addDebugSpriteToPosition(const engine::Vec2& position);
    std::shared_ptr<engine::Sprite> addDebugLineFromPosition(const engine::Vec2& from, const engine::Vec2& to);
    std::shared_ptr<engine::Sprite> addDebugLineFromPosition(const engine::Vec2& from, const engine::Vec2& to,
                                                             bool quick);

    // --- the effect catalogue (module/hunt/effects/FrontGraphicsEffects.cpp) ---
    /// The most particles one burst emits; a larger count is cut with a log line.
    static constexpr int kMaxBurstParticles = 64;

    void addExplosionGraphicsWithPosition(const engine::Vec2& position);
    void addPlutoniumExplosionGraphicsWithPosition(const engine::Vec2& position);
    void addZombieHitAnimation(int weaponId, const engine::Vec2& position, float angle,
                               const std::shared_ptr<Actor>& actor, bool headHit);
    void addMysteriousZombieHitAnimation(const engine::Vec2& position, float angle, const std::shared_ptr<Actor>& actor);
    void addPlayerHitAnimationToPosition(const engine::Vec2& position, const std::shared_ptr<Actor>& actor);
    void addLevelHazardHitAnimation(int weaponId, const engine::Vec2& position);
    void addSurfboardHitAnimationToPoint(const engine::Vec2& point);
    void addBalloonPopToPosition(const engine::Vec2& position);
    void addHeadShotParticlesToPosition(const engine::Vec2& position);
    /// The muzzle flame of a shot; the angle in radians.
    void shootBulletType(int equipmentId, const engine::Vec2& position, float angle, int actorKind);
    void shootBulletType(int equipmentId, const engine::Vec2& position, float angle, int actorKind, bool weakShot);
    /// The muzzle bubbles of a shot under water.
    void shootBubbles(const engine::Vec2& position, float angle);
    void addPoppingBigBubbleAnimationToPosition(const engine::Vec2& position);
    /// False when the bubble is more than 20 pixels below the surface (nothing shows).
    bool addPoppingBubbleAnimationToPosition(const engine::Vec2& position, float scale);
    void addBreathingBubble(const engine::Vec2& position);
    void createBurpBubbles(const engine::Vec2& position);
    void addWaterSplashParticles(const engine::Vec2& surfacePoint, float strength);
    void addZombieSpawnAreaSplashToPoint(const engine::Vec2& point, int splashSize);
    /// Headings in degrees (node rotations); carrier velocities in pixels per frame.
    void createJetPackBubbles(const engine::Vec2& position, float heading, int count, const engine::Vec2& carrierVelocity);
    void addRocketRingToPosition(const engine::Vec2& position, float heading, const engine::Vec2& carrierVelocity,
                                 bool faint);
    void addRocketParticlesToPosition(const engine::Vec2& position, float heading, const engine::Vec2& carrierVelocity);
    void createPlutoniumParticle(const engine::Vec2& position, float heading, const engine::Vec2& carrierVelocity);
    std::shared_ptr<Box2dParticle> addSnowFlakeToPosition(const engine::Vec2& position);
    void addMotorCloudToPosition(const engine::Vec2& position, float heading, const engine::Vec2& carrierVelocity,
                                 bool driftsBack);
    void addBeakingArmorToPosition(const engine::Vec2& position, int armorType, int zombieId);
    void addBeakingWingsToPosition(const engine::Vec2& position);
    void addBreakingSpawnObjectParticlesToPosition(const engine::Vec2& position, int spawnPositionType);
    /// The number of crumbs thrown.
    int addBaitEatingParticlesToPosition(const engine::Vec2& position);
    void addUmbrellaToPosition(const engine::Vec2& position, const std::shared_ptr<engine::Sprite>& sprite);
    void addHalloweenMaskToPosition(const engine::Vec2& position, const std::shared_ptr<engine::Sprite>& sprite,
                                    bool flip);
    void addBreakingTapParticlesToPosition(const engine::Vec2&, int) {}
    /// A finished hit flash leaves the list and its parent.
    void hitSpriteRemoved(const std::shared_ptr<HitAnimation>& hitAnimation);
    /// Unlinks the flashes that follow the actor.
    void actorRemoved(const std::shared_ptr<Actor>& actor);

    b2World* world = nullptr;
    std::shared_ptr<engine::Node> levelFrontBatchNode;
    std::shared_ptr<engine::Node> frontBatchNode;
    std::shared_ptr<engine::Node> frontUINode;
    std::shared_ptr<engine::Node> smellNode;
    std::shared_ptr<engine::DrawNode> smellTintNode;
    bool levelHasWater = false;
    float waterSurfaceY = 0.0f;
    std::vector<std::shared_ptr<LevelMaterialInfo>> swampAreas;
    std::shared_ptr<CoinCollectIndicator> coinCollectIndicator;
    std::vector<std::shared_ptr<HitAnimation>> hitAnimations;
    bool leftFootStep = false;
    std::vector<std::shared_ptr<ChallengeIndicator>> hudChallengeIndicators;
    std::vector<std::shared_ptr<engine::Sprite>> throwIndicatorDots;
    std::shared_ptr<engine::Sprite> throwIndicatorContainer;
    /// The level's value for this layer (set by some layouts).
    float levelValue = 0.0f;

protected:
    FrontGraphicsHolder() = default;

private:
    void emitParticle(int kind, const engine::Vec2& position, float direction, float speed,
                      const engine::Vec2& acceleration, float first, float second, float third);
    std::shared_ptr<Box2dParticle> emitParticleWithVelocity(int kind, const engine::Vec2& position,
                                                            const engine::Vec2& velocity, const engine::Vec2& acceleration,
                                                            float first, float second, float third);
    /// `count` bubbles let go beside `position`: each placed up to `placeSpread` to either side, drifting up to
    /// `driftSpread` sideways and rising at up to `rise`. Draws place, drift, rise for each bubble in turn.
    void emitRisingBubbles(int count, int kind, const engine::Vec2& position, float placeSpread, float driftSpread,
                           float rise);
    /// Two rings and the smoke and sparks of a bomb's or a plutonium zombie's explosion.
    void addExplosion(const engine::Vec2& position, bool plutonium);
    /// A flash of the type at the point, scaled up and faded out by actions; linked flashes ride on the actor.
    std::shared_ptr<HitAnimation> addHitFlash(int type, const engine::Vec2& position, float startScale,
                                              const std::shared_ptr<Actor>& actor, float scaleTo, float scaleTime,
                                              float delay, float fade, bool listed, float startDelay = 0.0f);
    void addDebris(const std::string& frame, const engine::Vec2& factors, const engine::Vec2& position, float angle,
                   const b2Vec2& velocity, float spin);
    void addDebris(const std::shared_ptr<engine::Sprite>& sprite, const engine::Vec2& factors,
                   const engine::Vec2& position, float angle, const b2Vec2& velocity, float spin);
    void playFootstep(const char* material, float volume);
};
