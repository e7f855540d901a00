// A drone's radar upgraded while its popup is open: a landed drone lifts off and searches again, one in
// flight keeps flying; the burst that marks an upgrade takes its draws in order.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/scenes/map/PopupDroid.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

#include <array>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

class RadarUpgrade : public WorldMapTest {
protected:
    /// Taps the drone, as a player does, and reports the radar upgrade from its popup.
    void upgradeFromItsPopup(WorldMap& map, const Droid& droid)
    {
        engine::Vec2 at;
        ASSERT_TRUE(WorldMap::controlWorldPosition("drone", at));
        tapAt(at);
        ASSERT_TRUE(map.droidPopup) << "the drone's popup opens";
        QVUtils::IntIdInfo info;
        info.id = droid.getDroidData()->droidId;
        QVUtils::dispatchCustomEvent(map.droidPopup->eventName("DROID_RADAR_UPGRADED"), &info);
    }
};

TEST_F(RadarUpgrade, ALandedDroneLiftsOffAndCanBeTappedOnlyOnceItFliesAgain)
{
    settledPlayer(30);
    const auto drones = data->getDroidData(DroidTypeNormal);
    ASSERT_FALSE(drones.empty());
    drones.front()->hasFoundZombies = true;
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    const auto droid = firstDroneAfter(*built, 40);
    ASSERT_TRUE(droid);
    ASSERT_TRUE(droid->isLanded);
    ASSERT_TRUE(droid->landingFinished);
    upgradeFromItsPopup(*built, *droid);
    EXPECT_FALSE(droid->isLanded);
    EXPECT_FALSE(droid->landingFinished);
    EXPECT_FALSE(droid->isFlying) << "not before the lift-off ends";
    EXPECT_FALSE(droid->canBeClicked());
    ASSERT_TRUE(droid->foundMarker && droid->glowNode && droid->progressBar);
    EXPECT_FALSE(droid->foundMarker->isVisible());
    EXPECT_FALSE(droid->glowNode->isVisible());
    EXPECT_TRUE(droid->progressBar->isVisible());
    step(30); // 0.5 s
    EXPECT_FALSE(droid->canBeClicked()) << "still lifting off";
    step(30); // 1.0 s, past the 0.9 s the lift-off takes
    EXPECT_TRUE(droid->isFlying);
    EXPECT_TRUE(droid->canBeClicked());
}

TEST_F(RadarUpgrade, ADroneInFlightKeepsFlying)
{
    settledPlayer(40);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    const auto droid = firstDroneAfter(*built, 30);
    ASSERT_TRUE(droid);
    ASSERT_FALSE(droid->isLanded);
    const bool flying = droid->isFlying;
    upgradeFromItsPopup(*built, *droid);
    EXPECT_FALSE(droid->isLanded);
    EXPECT_EQ(droid->isFlying, flying) << "a raise of a drone that is not landed does nothing";
    EXPECT_FALSE(droid->foundMarker && droid->foundMarker->isVisible());
}

} // namespace

namespace {

// Eight draws per particle: offset x and y, rotation, life, delay, the size it grows to, angle, distance.
using ParticleDraws = std::array<float, 8>;

/// Bursts 30 particles at (200, 200) on an emptied effects layer from a seeded generator; the draws each
/// particle should have taken, in order.
std::vector<ParticleDraws> burstFromSeed(WorldMap& built, long seed)
{
    built.effectsNode->removeAllChildren();
    srand48(seed);
    std::vector<ParticleDraws> draws(30);
    for (ParticleDraws& particle : draws)
        for (float& u : particle)
            u = static_cast<float>(VorbelMathUtil::lrand48Unit());
    srand48(seed);
    built.addUpgradeParticleExplosionAtPosition({200, 200});
    return draws;
}

TEST_F(WorldMapTest, TheUpgradeBurstDrawsEachParticlesGrowthBeforeItsFlight)
{
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built && built->effectsNode);
    step(5);
    const auto draws = burstFromSeed(*built, 4711);
    const auto particles = built->effectsNode->getChildren();
    ASSERT_EQ(particles.size(), 30u);
    // The delay is at most 0.05 s and the growth takes 0.1 s.
    step(12);
    for (std::size_t i = 0; i < particles.size(); ++i)
        EXPECT_NEAR(particles[i]->getScale(), 0.7f + 0.3f * draws[i][5], 1e-4) << "particle " << i;
}

TEST_F(WorldMapTest, TheUpgradeBurstDrawsEachParticlesStartXBeforeItsY)
{
    // Both offsets in one call would leave their order to the compiler, and GCC and clang differ.
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built && built->effectsNode);
    step(5);
    const auto draws = burstFromSeed(*built, 90210);
    const auto particles = built->effectsNode->getChildren();
    ASSERT_EQ(particles.size(), 30u);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        EXPECT_NEAR(particles[i]->getPositionX(), 200 + (2 * draws[i][0] - 1) * 6, 1e-3) << "particle " << i;
        EXPECT_NEAR(particles[i]->getPositionY(), 200 + (2 * draws[i][1] - 1) * 6, 1e-3) << "particle " << i;
        EXPECT_NEAR(particles[i]->getRotation(), (2 * draws[i][2] - 1) * 20, 1e-3) << "particle " << i;
    }
}

} // namespace
