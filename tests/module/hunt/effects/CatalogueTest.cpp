// The front layer's one-shot effects: each burst's particle kinds, counts and lives, the bursts' caps and empty
// cases, hit flashes with their list and links, bubble pops, explosion rings and debris.
#include "engine/base/Value.h"
#include "module/hunt/effects/HitAnimation.h"
#include "module/hunt/effects/MotorCloud.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/GraphicItem.h"
#include "module/net/GameCenterHelper.h"
#include "tests/module/hunt/effects/EffectsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace {

// Adds ways of counting what the holder has put on its front batch node. The node holds sprites of
// several classes side by side, so the helpers pick theirs out by frame name or by class.
class CatalogueTest : public EffectsWorldTest {
protected:
    // Counts sprites by the frame they draw at this moment, so an animated sprite is found under
    // one name now and possibly under another a few frames later.
    int count(const std::string& frame) const
    {
        int found = 0;
        for (engine::Node* child : holder->frontBatchNode->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getDrawName() == frame)
                ++found;
        return found;
    }
    // Counts children by class. The cast also accepts classes derived from T, and other children
    // add nothing.
    template <typename T>
    int countOf() const
    {
        int found = 0;
        for (engine::Node* child : holder->frontBatchNode->getChildren())
            found += dynamic_cast<T*>(child) ? 1 : 0;
        return found;
    }
    // Reads the tally out of the achievement data under its key; a missing key counts as zero. The
    // tally may already hold hits, so callers compare it before and after.
    static int harpoonHeadshots()
    {
        const auto data = GameCenterHelper::sharedHelper()->createAchievementCustomDataDictionary();
        const auto found = data.find("sda12");
        return found == data.end() ? 0 : found->second.asInt();
    }
};

// One effect call and what it must leave behind. The two lives bound the particles of the whole
// burst, whatever their kind.
struct Burst {
    const char* name;
    std::function<void(FrontGraphicsHolder&)> make;
    // Particle type to number of particles. The map is compared as a whole, so an unexpected extra
    // kind fails just as a wrong count does, and an empty map means that nothing may be emitted.
    std::map<int, int> counts;
    float shortestLife, longestLife;
};

// Runs one effect at a time on an emptied layer and compares the particles it made, before a frame
// can age or remove them.
TEST_F(CatalogueTest, EachBurstEmitsItsKindsCountsAndLives)
{
    const engine::Vec2 p{300.0f, 300.0f};
    const engine::Vec2 c{1.0f, 2.0f};
    // Besides ordinary bursts the rows cover the limits of the count. A splash of 0.1 still gives
    // one drop, while 0 gives none; negative and not-a-number amounts give none either; 100000 and
    // 1e30 stop at kMaxBurstParticles. The last two float cases matter because converting
    // not-a-number or 1e30 to int is undefined in C++.
    const Burst bursts[] = {
        {"bomb explosion", [&](FrontGraphicsHolder& h) { h.addExplosionGraphicsWithPosition(p); },
         {{ParticleTypeExplosionSmoke, 26}, {ParticleTypeSparkBig, 12}, {ParticleTypeExplosionSmokeBig, 12}}, 0.1f, 0.6f},
        {"plutonium explosion", [&](FrontGraphicsHolder& h) { h.addPlutoniumExplosionGraphicsWithPosition(p); },
         {{ParticleTypePlutoniumSmoke, 18}, {ParticleTypePlutoniumSmokeBig, 6}}, 0.1f, 0.3f},
        {"harpoon 3 muzzle", [&](FrontGraphicsHolder& h) { h.shootBulletType(EquipmentIdHarpoon3, p, 0.5f, 0); },
         {{ParticleTypeHarpoonFlame, 6}, {ParticleTypeHarpoonFlameSecond, 4}}, 0.1f, 0.3f},
        {"mysterious harpoon muzzle", [&](FrontGraphicsHolder& h) { h.shootBulletType(EquipmentIdMysteriousHarpoonGun, p, 0.5f, 0, true); },
         {{ParticleTypeHarpoonFlame, 6}, {ParticleTypeHarpoonFlameSecond, 4}}, 0.1f, 0.3f},
        {"tesla muzzle", [&](FrontGraphicsHolder& h) { h.shootBulletType(EquipmentIdTeslaGun, p, 0.5f, 0); },
         {{ParticleTypeTeslaFlame, 6}, {ParticleTypeTeslaFlameSecond, 4}}, 0.1f, 0.3f},
        {"harpoon 1 muzzle", [&](FrontGraphicsHolder& h) { h.shootBulletType(EquipmentIdHarpoon1, p, 0.5f, 0); },
         {{ParticleTypeGunFlame, 6}, {ParticleTypeGunFlameSecond, 4}}, 0.1f, 0.3f},
        {"muzzle bubbles", [&](FrontGraphicsHolder& h) { h.shootBubbles(p, 0.5f); }, {{ParticleTypeAirBubble, 6}}, 5.0f, 5.0f},
        {"headshot", [&](FrontGraphicsHolder& h) { h.addHeadShotParticlesToPosition(p); }, {{ParticleTypeHeadshot, 5}}, 0.1f, 0.3f},
        {"breathing bubble", [&](FrontGraphicsHolder& h) { h.addBreathingBubble(p); }, {{ParticleTypeAirBubble, 1}}, 5.0f, 5.0f},
        {"burp", [&](FrontGraphicsHolder& h) { h.createBurpBubbles(p); },
         {{ParticleTypeAirBubbleBig, 10}, {ParticleTypeAirBubble, 6}}, 5.0f, 5.0f},
        {"jetpack bubbles", [&](FrontGraphicsHolder& h) { h.createJetPackBubbles(p, 90.0f, 3, c); }, {{ParticleTypeAirBubble, 3}}, 5.0f, 5.0f},
        {"jetpack bubbles none", [&](FrontGraphicsHolder& h) { h.createJetPackBubbles(p, 90.0f, 0, c); }, {}, 0.0f, 0.0f},
        {"jetpack bubbles negative", [&](FrontGraphicsHolder& h) { h.createJetPackBubbles(p, 90.0f, -4, c); }, {}, 0.0f, 0.0f},
        {"jetpack bubbles over the cap", [&](FrontGraphicsHolder& h) { h.createJetPackBubbles(p, 90.0f, 100000, c); },
         {{ParticleTypeAirBubble, FrontGraphicsHolder::kMaxBurstParticles}}, 5.0f, 5.0f},
        {"water splash 0.1", [&](FrontGraphicsHolder& h) { h.addWaterSplashParticles(p, 0.1f); }, {{ParticleTypeWaterDrop, 1}}, 5.0f, 5.0f},
        {"water splash 1", [&](FrontGraphicsHolder& h) { h.addWaterSplashParticles(p, 1.0f); }, {{ParticleTypeWaterDrop, 6}}, 5.0f, 5.0f},
        {"water splash 0", [&](FrontGraphicsHolder& h) { h.addWaterSplashParticles(p, 0.0f); }, {}, 0.0f, 0.0f},
        {"water splash not a number", [&](FrontGraphicsHolder& h) { h.addWaterSplashParticles(p, std::nanf("")); }, {}, 0.0f, 0.0f},
        {"water splash over the cap", [&](FrontGraphicsHolder& h) { h.addWaterSplashParticles(p, 1e30f); },
         {{ParticleTypeWaterDrop, FrontGraphicsHolder::kMaxBurstParticles}}, 5.0f, 5.0f},
        {"rocket ring", [&](FrontGraphicsHolder& h) { h.addRocketRingToPosition(p, 90.0f, c, false); }, {{ParticleTypeJetpackRing, 1}}, 0.2f, 0.2f},
        {"faint rocket ring", [&](FrontGraphicsHolder& h) { h.addRocketRingToPosition(p, 90.0f, c, true); }, {{ParticleTypeJetpackRingFaint, 1}}, 0.2f, 0.2f},
        {"plutonium glow", [&](FrontGraphicsHolder& h) { h.createPlutoniumParticle(p, 90.0f, c); }, {{ParticleTypePlutoniumGlow, 1}}, 0.3f, 0.6f},
        {"snowflake", [&](FrontGraphicsHolder& h) { h.addSnowFlakeToPosition(p); }, {{ParticleTypeSnowflake, 1}}, 15.0f, 15.0f},
    };
    for (const Burst& burst : bursts) {
        SCOPED_TRACE(burst.name);
        // Leftovers from the previous row would be added to this row's counts.
        clearEffects();
        burst.make(*holder);
        EXPECT_EQ(countsByType(), burst.counts);
        for (Box2dParticle* made : particles()) {
            // No frame has run since the burst, so this is still the starting life. The small
            // tolerance covers float rounding at the ends of the range.
            EXPECT_GE(made->life, burst.shortestLife - 1e-5f);
            EXPECT_LE(made->life, burst.longestLife + 1e-5f);
            EXPECT_EQ(made->getLocalZOrder(), 0);
        }
    }
}

// A burst can mix several kinds with different physics, so each row names one kind and the loop
// checks the particles of that kind alone.
TEST_F(CatalogueTest, EachBurstsParticlesTakeTheirSpeedAccelerationDampingAndBounce)
{
    const engine::Vec2 p{300.0f, 300.0f};
    const engine::Vec2 c{1.0f, 2.0f};
    // It works as a marker because no real bound in the table is -1; the accelerations lie between
    // -0.35 and 0.5.
    constexpr float kAny = -1.0f; // not checked: the kind sets its own, or the row gives no plain speed
    // Expected ranges for one kind of particle out of one call. Equal low and high bounds stand
    // for a fixed value.
    struct Row {
        const char* name;
        std::function<void(FrontGraphicsHolder&)> make;
        int kind;
        float speedLow, speedHigh, accelerationLow, accelerationHigh; // acceleration: its y, or its length for sparks
        float damping, bounce;
    };
    // These calls are named because several rows share them, each looking at another kind of
    // particle from the same burst.
    auto bomb = [&](FrontGraphicsHolder& h) { h.addExplosionGraphicsWithPosition(p); };
    auto plutonium = [&](FrontGraphicsHolder& h) { h.addPlutoniumExplosionGraphicsWithPosition(p); };
    auto muzzle = [&](FrontGraphicsHolder& h) { h.shootBulletType(EquipmentIdHarpoon1, p, 0.5f, 0); };
    // Builds the call for a given splash size. The size is captured by copy because the parameter
    // is gone once this outer lambda returns, whereas p lives until the end of the test and can be
    // held by reference.
    auto splash = [&](int size) { return [&, size](FrontGraphicsHolder& h) { h.addZombieSpawnAreaSplashToPoint(p, size); }; };
    // A ring flies straight back from a heading of 90 degrees with a share of its carrier's speed.
    const float ringSpeed = std::hypot(0.8f * c.x, 2.5f + 0.3f * c.y);
    // For the ring row both speed bounds are ringSpeed. With c = (1, 2) that is the length of
    // (0.8, 2.5 + 0.6), about 3.20. The rocket spark and plutonium glow rows pass a zero carrier
    // speed, so their ranges contain the particle's own speed alone.
    const Row rows[] = {
        {"bomb smoke", bomb, ParticleTypeExplosionSmoke, 44.0f, 58.0f, -0.2f, -0.1f, 0.75f, 0.9f},
        {"bomb sparks", bomb, ParticleTypeSparkBig, 10.0f, 40.0f, -0.2f, -0.05f, 0.8f, 0.8f},
        {"bomb big smoke", bomb, ParticleTypeExplosionSmokeBig, 7.0f, 12.0f, 0.0f, 0.1f, 0.9f, 0.8f},
        {"plutonium smoke", plutonium, ParticleTypePlutoniumSmoke, 24.0f, 38.0f, -0.2f, -0.1f, 0.75f, 0.9f},
        {"plutonium big smoke", plutonium, ParticleTypePlutoniumSmokeBig, 7.0f, 12.0f, 0.0f, 0.1f, 0.9f, 0.8f},
        {"headshot", [&](FrontGraphicsHolder& h) { h.addHeadShotParticlesToPosition(p); }, ParticleTypeHeadshot, kAny,
         kAny, -0.15f, -0.15f, 0.95f, 0.8f},
        {"muzzle flame", muzzle, ParticleTypeGunFlame, kAny, kAny, -0.15f, -0.15f, 0.95f, 0.8f},
        {"muzzle flame second", muzzle, ParticleTypeGunFlameSecond, kAny, kAny, -0.1f, -0.1f, 0.95f, 0.8f},
        {"muzzle bubbles", [&](FrontGraphicsHolder& h) { h.shootBubbles(p, 0.5f); }, ParticleTypeAirBubble, 4.0f, 6.0f,
         0.1f, 0.1f, kAny, 0.8f},
        {"water splash", [&](FrontGraphicsHolder& h) { h.addWaterSplashParticles(p, 1.0f); }, ParticleTypeWaterDrop,
         kAny, kAny, -0.2f, -0.2f, kAny, 0.8f},
        {"rocket ring", [&](FrontGraphicsHolder& h) { h.addRocketRingToPosition(p, 90.0f, c, false); },
         ParticleTypeJetpackRing, ringSpeed, ringSpeed, 0.0f, 0.0f, 0.99f, 0.0f},
        {"rocket spark", [&](FrontGraphicsHolder& h) {
             // A rocket call emits a spark only some of the time, so it is repeated until one
             // appears. At about four in ten, a hundred calls without a spark are practically
             // impossible, and the limit keeps a broken effect from looping forever.
             for (int i = 0; i < 100 && countsByType().empty(); ++i)
                 h.addRocketParticlesToPosition(p, 90.0f, {0.0f, 0.0f});
         },
         ParticleTypeSquareSpark, 0.5f, 1.5f, 0.5f, 0.5f, 0.99f, 0.0f},
        {"plutonium glow", [&](FrontGraphicsHolder& h) { h.createPlutoniumParticle(p, 90.0f, {0.0f, 0.0f}); },
         ParticleTypePlutoniumGlow, 0.0f, 1.2f, -0.05f, -0.05f, 0.99f, 0.0f},
        {"snowflake", [&](FrontGraphicsHolder& h) { h.addSnowFlakeToPosition(p); }, ParticleTypeSnowflake, 1.0f, 1.0f,
         kAny, kAny, 0.9f, 0.0f},
        {"small spawn splash drops", splash(1), ParticleTypeSwampBubbleSmall, 1.0f, 6.0f, -0.35f, -0.35f, 0.9f, 0.0f},
        {"small spawn splash bubbles", splash(1), ParticleTypeSwampBubble, 1.0f, 2.3f, -0.1f, -0.1f, 0.9f, 0.0f},
        {"big spawn splash drops", splash(2), ParticleTypeSwampBubbleSmall, 4.0f, 9.0f, -0.25f, -0.25f, 0.9f, 0.0f},
        {"big spawn splash bubbles", splash(2), ParticleTypeSwampBubble, 1.0f, 2.3f, -0.1f, -0.1f, 0.9f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearEffects();
        row.make(*holder);
        int found = 0;
        for (Box2dParticle* made : particles()) {
            // Other kinds from the same burst have rows of their own or are left to the count
            // test.
            if (made->particleType != row.kind)
                continue;
            ++found;
            const float speed = std::hypot(made->velocity.x, made->velocity.y);
            if (row.speedLow != kAny) {
                EXPECT_GE(speed, row.speedLow - 1e-4f);
                EXPECT_LE(speed, row.speedHigh + 1e-4f);
            }
            // A spark's acceleration may point in any direction, so its length is compared. The
            // other kinds accelerate vertically, which is why their x is required to be zero
            // further down.
            const float acceleration = row.kind == ParticleTypeSquareSpark
                                           ? std::hypot(made->acceleration.x, made->acceleration.y)
                                           : made->acceleration.y;
            if (row.accelerationLow != kAny) {
                EXPECT_GE(acceleration, row.accelerationLow - 1e-5f);
                EXPECT_LE(acceleration, row.accelerationHigh + 1e-5f);
                if (row.kind != ParticleTypeSquareSpark) {
                    EXPECT_FLOAT_EQ(made->acceleration.x, 0.0f);
                }
            }
            // One expected value serves both axes.
            if (row.damping != kAny) {
                EXPECT_FLOAT_EQ(made->dampingX, row.damping);
                EXPECT_FLOAT_EQ(made->dampingY, row.damping);
            }
            EXPECT_FLOAT_EQ(made->bounce, row.bounce);
        }
        // Without this a burst that no longer emits the kind would pass, since the checks above
        // would never run.
        EXPECT_GT(found, 0);
    }
}

// Random effects are repeated and held to ranges: a total for the chance of a spark, strict bounds
// for the number of bubbles.
TEST_F(CatalogueTest, ChanceAndRandomCountsStayInTheirRanges)
{
    int sparks = 0;
    for (int i = 0; i < 1000; ++i) {
        // Clearing before each call makes particles().size() the result of that call alone.
        clearEffects();
        holder->addRocketParticlesToPosition({0.0f, 300.0f}, 90.0f, {0.0f, 0.0f});
        sparks += static_cast<int>(particles().size());
    }
    // Four in ten of 1000 calls is 400. With at most one spark per call the usual spread is about
    // 15, so a margin of 60 on either side rarely fails by chance but still notices a changed
    // probability.
    EXPECT_GT(sparks, 340) << "about four calls in ten";
    EXPECT_LT(sparks, 460);
    for (int i = 0; i < 20; ++i) {
        clearEffects();
        holder->addPoppingBigBubbleAnimationToPosition({0.0f, 300.0f});
        const auto counts = countsByType();
        // The lookup is guarded because at() throws on a missing key; a burst without big bubbles
        // should fail the range check instead.
        const int bubbles = counts.count(ParticleTypeAirBubbleBig) ? counts.at(ParticleTypeAirBubbleBig) : 0;
        EXPECT_GE(bubbles, 10);
        EXPECT_LE(bubbles, 14);
        // Each of the two bubble sprites may be showing either frame, so the two names are added
        // up.
        EXPECT_EQ(count("air_bubble_big.png") + count("air_bubble_big_pop.png"), 2);
    }
}

// The height of the splash against the water surface decides its form. With the surface at 500, a
// point at 300 is under water and one at 600 is above it.
TEST_F(CatalogueTest, SpawnHoleSplashesRiseAsBubblesUnderWaterAndThrowDropsAbove)
{
    // Both values are needed: the flag says that the level has water, the height says where it
    // ends.
    holder->levelHasWater = true;
    holder->waterSurfaceY = 500.0f;
    int none = 0;
    for (int i = 0; i < 40; ++i) {
        clearEffects();
        holder->addZombieSpawnAreaSplashToPoint({0.0f, 300.0f}, 1);
        const auto counts = countsByType();
        const int bubbles = counts.count(ParticleTypeAirBubble) ? counts.at(ParticleTypeAirBubble) : 0;
        // Under water, air bubbles are the only kind allowed, so the map has one entry, or none
        // when the splash shows nothing.
        EXPECT_EQ(counts.size(), bubbles ? 1u : 0u);
        EXPECT_LE(bubbles, 3);
        none += bubbles == 0 ? 1 : 0;
    }
    // Around 20 of the 40 splashes should be empty. The bounds of 6 to 34 are wide enough for
    // chance and still rule out a splash that always or almost never shows.
    EXPECT_GT(none, 5) << "about half the splashes show nothing";
    EXPECT_LT(none, 35);
    for (int size : {1, 2}) {
        SCOPED_TRACE(size);
        clearEffects();
        holder->addZombieSpawnAreaSplashToPoint({0.0f, 600.0f}, size);
        const auto counts = countsByType();
        // Both kinds must be present above water; at() throws if one is missing, which also fails
        // the test.
        const int drops = counts.at(ParticleTypeSwampBubbleSmall);
        const int bubbles = counts.at(ParticleTypeSwampBubble);
        // Size 1 gives 2 to 4 drops and 2 to 3 bubbles, size 2 gives 4 to 9 drops and 4 to 6
        // bubbles.
        EXPECT_GE(drops, size == 1 ? 2 : 4);
        EXPECT_LE(drops, size == 1 ? 4 : 9);
        EXPECT_GE(bubbles, size == 1 ? 2 : 4);
        EXPECT_LE(bubbles, size == 1 ? 3 : 6);
        for (Box2dParticle* made : particles())
            EXPECT_GT(made->velocity.y, 0.0f) << "thrown upward";
    }
}

// Sets off both explosions together and tells their rings apart by frame name, following the
// largest scale reached over the first frames.
TEST_F(CatalogueTest, ExplosionRingsGrowByTheirKindAndGo)
{
    holder->addExplosionGraphicsWithPosition({100.0f, 100.0f});
    holder->addPlutoniumExplosionGraphicsWithPosition({400.0f, 100.0f});
    EXPECT_EQ(count("explosion_ring_1.png"), 1);
    EXPECT_EQ(count("plutonium_explosion_ring_2.png"), 1);
    // These hold the peak so far, so a ring that has already shrunk or gone when the sampling ends
    // still counts with its largest size.
    float bomb = 0.0f;
    float plutonium = 0.0f;
    for (int i = 0; i < 6; ++i) {
        // Sampled after each single frame, because the growth is short and one look at the end
        // could miss it.
        frames(1);
        for (engine::Node* child : holder->frontBatchNode->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getDrawName() == "explosion_ring_1.png")
                bomb = std::max(bomb, sprite->getScaleX());
            if (sprite && sprite->getDrawName() == "plutonium_explosion_ring_1.png")
                plutonium = std::max(plutonium, sprite->getScaleX());
        }
    }
    // The bomb's ring must grow well past its natural size, while the plutonium ring with frame 1
    // must not exceed it. The tolerance allows for rounding at exactly 1.
    EXPECT_GT(bomb, 1.3f);
    EXPECT_LE(plutonium, 1.0f + 1e-4f);
    // Forty more frames are about two thirds of a second, enough for both explosions to finish.
    frames(40);
    EXPECT_EQ(count("explosion_ring_1.png") + count("explosion_ring_2.png") + count("plutonium_explosion_ring_1.png") +
                  count("plutonium_explosion_ring_2.png"),
              0)
        << "the rings remove themselves";
}

// Three head hits on the same zombie with different guns. Nothing is cleared in between, so the
// list grows by one flash per hit and the index picks out the flash of the latest one.
TEST_F(CatalogueTest, HeadHitsCountHarpoonHeadshotsButNotTheMysteriousHarpoon)
{
    auto zombie = humanoidAt({200.0f, 100.0f});
    const int before = harpoonHeadshots();
    // The final true marks a head hit. For this gun a flash still appears, but neither the tally
    // nor the headshot particles follow.
    holder->addZombieHitAnimation(EquipmentIdMysteriousHarpoonGun, {200.0f, 140.0f}, 0.0f, zombie, true);
    EXPECT_EQ(harpoonHeadshots(), before);
    EXPECT_TRUE(countsByType().empty()) << "no headshot particles";
    ASSERT_EQ(holder->hitAnimations.size(), 1u);
    EXPECT_EQ(holder->hitAnimations[0]->getColor(), engine::Color3B(255, 255, 255)) << "a plain flash";

    holder->addZombieHitAnimation(EquipmentIdHarpoon2, {200.0f, 140.0f}, 0.0f, zombie, true);
    EXPECT_EQ(harpoonHeadshots(), before + 1);
    // The first hit left no particles, so the five found here belong to the second.
    EXPECT_EQ(countsByType()[ParticleTypeHeadshot], 5);
    ASSERT_EQ(holder->hitAnimations.size(), 2u);
    EXPECT_EQ(holder->hitAnimations[1]->getColor(), engine::Color3B(255, 255, 100)) << "the head flash";

    holder->addZombieHitAnimation(EquipmentIdTranquilizerGun, {200.0f, 140.0f}, 0.0f, zombie, true);
    EXPECT_EQ(harpoonHeadshots(), before + 1) << "only harpoons count";
    EXPECT_FLOAT_EQ(holder->hitAnimations[2]->getScaleX(), 0.4f) << "a dart's flash starts larger";
}

// Follows flashes through their life: moving with the actor, being cut loose when it is removed,
// and leaving both the node and the list at the end.
TEST_F(CatalogueTest, ZombieFlashesRideOnTheirActorAndLeaveTheListWhenDone)
{
    auto zombie = humanoidAt({200.0f, 100.0f});
    auto other = humanoidAt({500.0f, 100.0f});
    holder->addZombieHitAnimation(EquipmentIdHarpoon1, {210.0f, 130.0f}, 0.0f, zombie, false);
    holder->addMysteriousZombieHitAnimation({210.0f, 130.0f}, 0.0f, zombie);
    // One flash from the harpoon hit and two from the mysterious one, a ring and a flash.
    ASSERT_EQ(holder->hitAnimations.size(), 3u);
    // A shared pointer of its own keeps the flash alive after the holder drops it, so its parent
    // can still be asked for below.
    std::shared_ptr<HitAnimation> flash = holder->hitAnimations[0];
    EXPECT_EQ(flash->getLinkedActor(), zombie);
    // Moving the zombie by 30 should carry the flash from 210 to 240 on the next frame, keeping
    // its offset from the actor.
    zombie->setPosition(zombie->getPositionX() + 30.0f, zombie->getPositionY());
    frames(1);
    EXPECT_NEAR(flash->getPositionX(), 240.0f, 0.01f);
    EXPECT_NEAR(flash->getPositionY(), 130.0f, 0.01f);
    holder->actorRemoved(other);
    EXPECT_EQ(flash->getLinkedActor(), zombie) << "another actor's removal leaves the link";
    // The removal clears the link but not the flash, which goes on playing where it stands. The
    // next move of the zombie must therefore leave it at 240.
    holder->actorRemoved(zombie);
    EXPECT_EQ(flash->getLinkedActor(), nullptr);
    zombie->setPosition(zombie->getPositionX() + 30.0f, zombie->getPositionY());
    frames(1);
    EXPECT_NEAR(flash->getPositionX(), 240.0f, 0.01f) << "an unlinked flash stays";
    frames(20); // the harpoon flash's 0.25 s
    EXPECT_EQ(flash->getParent(), nullptr);
    // By now 22 frames have run, about 0.37 s. Both short flashes, 0.25 s and 0.2 s, are over,
    // while the ring waits 0.05 s and then grows for 0.4 s.
    EXPECT_EQ(holder->hitAnimations.size(), 1u) << "the mysterious ring lasts longer";
    frames(30);
    EXPECT_TRUE(holder->hitAnimations.empty());
    EXPECT_EQ(countOf<HitAnimation>(), 0);
}

// Plays one flash per row from its first state to its removal, with the row's times turned into
// frames.
TEST_F(CatalogueTest, EachHitFlashStartsGrowsAndEndsByItsRow)
{
    settle(60);
    auto zombie = humanoidAt({240.0f, 100.0f});
    const engine::Vec2 p{240.0f, 120.0f};
    // The start state, the bookkeeping and the timing expected of one flash.
    struct Row {
        const char* name;
        std::function<void(FrontGraphicsHolder&)> make;
        // Needed because a mysterious hit makes two flashes: index 0 is the ring, index 1 the
        // flash itself.
        std::size_t index; // among the flashes the call made, in order
        int type;
        float startScale;
        uint8_t opacity;
        // Linked flashes follow an actor; listed ones are kept in hitAnimations. The two are
        // independent: the player's flash is linked but not listed.
        bool linked, listed;
        float waits, scaleTo, scaleTime, shows; // seconds: before it starts, growing, until it ends
    };
    const Row rows[] = {
        {"dart", [&](FrontGraphicsHolder& h) { h.addZombieHitAnimation(EquipmentIdTranquilizerGun, p, 0.0f, zombie, false); },
         0, HitAnimationZombie, 0.4f, 255, true, true, 0.0f, 1.4f, 0.15f, 0.15f},
        {"freezer head", [&](FrontGraphicsHolder& h) { h.addZombieHitAnimation(EquipmentIdFreezerGun, p, 0.0f, zombie, true); },
         0, HitAnimationZombieHead, 0.4f, 255, true, true, 0.0f, 1.4f, 0.15f, 0.15f},
        {"harpoon", [&](FrontGraphicsHolder& h) { h.addZombieHitAnimation(EquipmentIdHarpoon1, p, 0.0f, zombie, false); },
         0, HitAnimationZombie, 0.0f, 255, true, true, 0.0f, 1.4f, 0.25f, 0.25f},
        {"mysterious ring", [&](FrontGraphicsHolder& h) { h.addMysteriousZombieHitAnimation(p, 0.0f, zombie); }, 0,
         HitAnimationMysteriousRing, 0.0f, 200, true, true, 0.05f, 1.4f, 0.4f, 0.4f},
        {"mysterious flash", [&](FrontGraphicsHolder& h) { h.addMysteriousZombieHitAnimation(p, 0.0f, zombie); }, 1,
         HitAnimationMysterious, 0.2f, 255, true, true, 0.0f, 1.1f, 0.2f, 0.2f},
        {"player", [&](FrontGraphicsHolder& h) { h.addPlayerHitAnimationToPosition(p, zombie); }, 0, HitAnimationPlayer,
         0.0f, 255, true, false, 0.0f, 1.4f, 0.25f, 0.25f},
        {"hazard", [&](FrontGraphicsHolder& h) { h.addLevelHazardHitAnimation(0, p); }, 0, HitAnimationHazard, 0.0f, 255,
         false, false, 0.0f, 1.4f, 0.25f, 0.25f},
        {"surfboard", [&](FrontGraphicsHolder& h) { h.addSurfboardHitAnimationToPoint(p); }, 0, HitAnimationZombie, 0.2f,
         255, false, false, 0.0f, 1.4f, 0.2f, 0.2f},
        {"balloon", [&](FrontGraphicsHolder& h) { h.addBalloonPopToPosition(p); }, 0, HitAnimationBalloon, 0.0f, 255,
         false, false, 0.0f, 1.5f, 0.1f, 0.1f},
    };
    // Collects the flashes in child order, which is what the row's index counts on. It is called
    // again at the end to see which are left.
    auto flashes = [this] {
        std::vector<HitAnimation*> found;
        for (engine::Node* child : holder->frontBatchNode->getChildren())
            if (auto* flash = dynamic_cast<HitAnimation*>(child))
                found.push_back(flash);
        return found;
    };
    // Sixty frames make a second. Rounding keeps a product such as 0.15 * 60 at 9 frames even if
    // float arithmetic lands just below it.
    auto frameCount = [](float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearEffects();
        // The list is emptied along with the layer, so that a flash from the previous row cannot
        // be mistaken for a listed one.
        holder->hitAnimations.clear();
        row.make(*holder);
        const auto made = flashes();
        // Has to stop the test when it fails, since the next line indexes the vector.
        ASSERT_GT(made.size(), row.index);
        // A plain pointer that does not keep the flash alive. Once the flash may be gone, the code
        // below only compares the address and never reads through it.
        HitAnimation* flash = made[row.index];
        // A fresh flash of the expected type supplies the image and colour to compare with, so the
        // table does not have to repeat them.
        const auto sample = HitAnimation::createWithType(row.type);
        EXPECT_EQ(flash->getDrawName(), sample->getDrawName());
        EXPECT_EQ(flash->getColor(), sample->getColor());
        EXPECT_FLOAT_EQ(flash->getScale(), row.startScale);
        EXPECT_EQ(flash->getOpacity(), row.opacity);
        EXPECT_EQ(flash->getLinkedActor() == zombie, row.linked);
        const bool listed = std::any_of(holder->hitAnimations.begin(), holder->hitAnimations.end(),
                                        [flash](const auto& entry) { return entry.get() == flash; });
        EXPECT_EQ(listed, row.listed);
        // A frame before its growth ends it is close to its final scale; a little later it has gone.
        frames(frameCount(row.waits + row.scaleTime) - 1);
        // At least 70 per cent of the growth must be done by now. The harpoon flash has run 15 - 1
        // = 14 frames and must lie between 0.98 and 1.4; the dart's, starting at 0.4, has run 8
        // and must have reached 1.1.
        EXPECT_GE(flash->getScale(), row.startScale + 0.7f * (row.scaleTo - row.startScale));
        EXPECT_LE(flash->getScale(), row.scaleTo + 1e-4f);
        // In the present rows growth and showing end together, so the difference is zero and this
        // runs three frames past the end.
        frames(frameCount(row.shows - row.scaleTime) + 3);
        const auto left = flashes();
        EXPECT_EQ(std::find(left.begin(), left.end(), flash), left.end()) << "gone after its fade";
        // Covers listed flashes, which must leave the list as well as the node; for the others it
        // confirms that they never joined it.
        EXPECT_FALSE(std::any_of(holder->hitAnimations.begin(), holder->hitAnimations.end(),
                                 [flash](const auto& entry) { return entry.get() == flash; }));
    }
}

// These four flashes are not in hitAnimations, so their removal cannot depend on the list.
TEST_F(CatalogueTest, UnlistedFlashesRemoveThemselves)
{
    holder->addPlayerHitAnimationToPosition({100.0f, 100.0f}, humanoidAt({100.0f, 100.0f}));
    holder->addLevelHazardHitAnimation(0, {100.0f, 100.0f});
    holder->addSurfboardHitAnimationToPoint({100.0f, 100.0f});
    holder->addBalloonPopToPosition({100.0f, 100.0f});
    EXPECT_EQ(countOf<HitAnimation>(), 4);
    EXPECT_TRUE(holder->hitAnimations.empty());
    // Twenty frames are a third of a second, longer than the slowest of the four at 0.25 s.
    frames(20);
    EXPECT_EQ(countOf<HitAnimation>(), 0);
    // A flash that is not listed only leaves its parent.
    auto stray = HitAnimation::createWithType(HitAnimationZombie);
    holder->frontBatchNode->addChild(stray.get());
    // Calls the removal with a flash that was put on the node by hand and never listed. The list
    // lookup finds nothing, and the flash must still be detached.
    holder->hitSpriteRemoved(stray);
    EXPECT_EQ(stray->getParent(), nullptr);
}

// With the surface at 200, a bubble 21 below it is refused and one 19 below it pops, so the limit
// lies between the two. The return value tells the caller which happened.
TEST_F(CatalogueTest, BubblePopsOnlyNearTheSurface)
{
    holder->waterSurfaceY = 200.0f;
    EXPECT_FALSE(holder->addPoppingBubbleAnimationToPosition({0.0f, 179.0f}, 1.0f)) << "too deep";
    // The pop is measured as a change in the number of children, because the node may already hold
    // others.
    const std::size_t before = holder->frontBatchNode->getChildrenCount();
    EXPECT_TRUE(holder->addPoppingBubbleAnimationToPosition({0.0f, 181.0f}, 0.5f));
    EXPECT_EQ(holder->frontBatchNode->getChildrenCount(), before + 1);
    frames(10);
    EXPECT_EQ(holder->frontBatchNode->getChildrenCount(), before) << "the pop plays once and goes";
}

// Counts the pieces each kind of debris throws, for fixed amounts and for one random amount.
TEST_F(CatalogueTest, DebrisFliesAsGraphicItems)
{
    groundAt(0.0f);
    // A negative piece count marks an effect whose amount is random. There the number the call
    // returns is the expected value; in the other rows the returned 0 is ignored.
    struct Case {
        const char* name;
        std::function<int(FrontGraphicsHolder&)> make;
        int pieces;
    };
    const engine::Vec2 p{200.0f, 200.0f};
    // The three armour rows differ in a single piece: the helmet makes it 8, while zombie 12 and
    // an unknown armour type get 7.
    const Case cases[] = {
        {"armour with a helmet", [&](FrontGraphicsHolder& h) { h.addBeakingArmorToPosition(p, 3, 1); return 0; }, 8},
        {"armour of zombie 12", [&](FrontGraphicsHolder& h) { h.addBeakingArmorToPosition(p, 3, 12); return 0; }, 7},
        {"armour of an unknown type", [&](FrontGraphicsHolder& h) { h.addBeakingArmorToPosition(p, 40, 1); return 0; }, 7},
        {"wings", [&](FrontGraphicsHolder& h) { h.addBeakingWingsToPosition(p); return 0; }, 4},
        {"spawn object", [&](FrontGraphicsHolder& h) { h.addBreakingSpawnObjectParticlesToPosition(p, 5714); return 0; }, 10},
        {"bait crumbs", [&](FrontGraphicsHolder& h) { return h.addBaitEatingParticlesToPosition(p); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearEffects();
        const int answered = c.make(*holder);
        const int items = countOf<GraphicItem>();
        if (c.pieces < 0) {
            // The crumbs' return value must agree with what was really added, besides lying
            // between 3 and 6.
            EXPECT_EQ(items, answered);
            EXPECT_GE(items, 3);
            EXPECT_LE(items, 6);
        } else {
            EXPECT_EQ(items, c.pieces);
        }
    }
}

// Passes a vertical speed of 20 to show that the cloud stores 5, and checks that it starts at the
// given point.
TEST_F(CatalogueTest, MotorCloudsStartFromTheLayer)
{
    holder->addMotorCloudToPosition({100.0f, 100.0f}, 0.0f, {0.0f, 20.0f}, false);
    ASSERT_EQ(countOf<MotorCloud>(), 1);
    for (engine::Node* child : holder->frontBatchNode->getChildren())
        if (auto* cloud = dynamic_cast<MotorCloud*>(child)) {
            EXPECT_FLOAT_EQ(cloud->speed.y, 5.0f) << "a vertical speed over 5 is limited";
            EXPECT_FLOAT_EQ(cloud->minSpeedX, 1.5f);
            EXPECT_EQ(cloud->getPosition(), engine::Vec2(100.0f, 100.0f));
        }
}

// Goes through the actors' own hit methods instead of calling the holder, which shows that a real
// hit reaches the effects layer.
TEST_F(CatalogueTest, HarpoonDartAndKickHitsShowTheirFlashes)
{
    auto zombie = humanoidAt({0.0f, 200.0f});
    // Five hit points against shots of one damage each leave the zombie room to take the harpoon
    // and the dart.
    zombie->setMaximumHitPoints(5);
    // Makes a bullet of damage 1 flying right from x = -10 towards the zombie at 0. It is stored
    // in nodes so that it stays alive for the rest of the test.
    auto shot = [&](EquipmentIds id) {
        auto bullet = Bullet::createWithWorld(world.get(), id, 0.0f, {-10.0f, 220.0f}, 0.0f, nullptr, false, 0.0f);
        bullet->damage = 1;
        bullet->body->SetLinearVelocity(b2Vec2(20.0f, 0.0f));
        nodes.push_back(bullet);
        return bullet;
    };
    auto harpoon = shot(EquipmentIdHarpoon1);
    // The hit is reported by hand, so the test does not depend on the physics step producing a
    // contact.
    zombie->harpoonHitAtPosition({-5.0f, 10.0f}, harpoon, 0);
    ASSERT_EQ(holder->hitAnimations.size(), 1u) << "a harpoon hit flashes on the zombie";
    EXPECT_EQ(holder->hitAnimations[0]->getLinkedActor(), zombie);
    auto dart = shot(EquipmentIdTranquilizerGun);
    // Read after the harpoon hit, so the difference checked below is the dart's damage alone.
    const int hitPoints = zombie->hitPoints;
    zombie->bulletHitAtPosition({-5.0f, 10.0f}, dart);
    // The layer's hit effect marks the dart spent; the dart still takes effect, being fresh when it hit.
    EXPECT_EQ(zombie->hitPoints, hitPoints - 1);
    EXPECT_EQ(zombie->tranquilizerDartCount, 1);
    ASSERT_EQ(holder->hitAnimations.size(), 2u) << "and so does a dart";
    auto spent = shot(EquipmentIdTranquilizerGun);
    // Marks this dart as spent before it reaches the zombie, unlike the previous one, which was
    // still fresh on arrival. The count must therefore stay at 1.
    spent->bulletHit();
    zombie->bulletHitAtPosition({-5.0f, 10.0f}, spent);
    EXPECT_EQ(zombie->tranquilizerDartCount, 1) << "a dart spent before it hit does nothing";
    EXPECT_FLOAT_EQ(holder->hitAnimations[1]->getScaleX(), 0.4f);
    // A kick flashes on its victim without joining the list.
    auto kicker = humanoidAt({-30.0f, 200.0f}, ActorKindPlayer);
    // Flashes from the hits above may still be on the node, so the kick is measured as one more
    // than before. The list must stay at two, since the kick's flash is not listed.
    const int before = countOf<HitAnimation>();
    kicker->checkObjectsInsideMeleeAttackArea(0);
    EXPECT_EQ(countOf<HitAnimation>(), before + 1);
    EXPECT_EQ(holder->hitAnimations.size(), 2u);
}

} // namespace
