// A drone's radar upgraded while its popup is open: a landed drone lifts off and searches again, one in
// flight keeps flying; the burst that marks an upgrade takes its draws in order.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/scenes/map/PopupDroid.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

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

TEST_F(WorldMapTest, TheUpgradeBurstDrawsEachParticlesGrowthBeforeItsFlight)
{
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built && built->effectsNode);
    step(5);
    built->effectsNode->removeAllChildren();
    // Eight draws per particle: offset x and y, rotation, life, delay, the size it grows to, angle, distance.
    constexpr long kSeed = 4711;
    srand48(kSeed);
    std::vector<float> sizes;
    for (int i = 0; i < 30; ++i) {
        float draws[8];
        for (float& u : draws)
            u = static_cast<float>(VorbelMathUtil::lrand48Unit());
        sizes.push_back(0.7f + 0.3f * draws[5]);
    }
    srand48(kSeed);
    built->addUpgradeParticleExplosionAtPosition({200, 200});
    const auto particles = built->effectsNode->getChildren();
    ASSERT_EQ(particles.size(), 30u);
    // The delay is at most 0.05 s and the growth takes 0.1 s.
    step(12);
    for (std::size_t i = 0; i < particles.size(); ++i)
        EXPECT_NEAR(particles[i]->getScale(), sizes[i], 1e-4) << "particle " << i;
}

TEST_F(WorldMapTest, TheUpgradeBurstDrawsEachParticlesStartXBeforeItsY)
{
    // Both offsets in one call would leave their order to the compiler, and GCC and clang differ.
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built && built->effectsNode);
    step(5);
    built->effectsNode->removeAllChildren();
    constexpr long kSeed = 90210;
    srand48(kSeed);
    std::vector<engine::Vec2> starts;
    std::vector<float> rotations;
    for (int i = 0; i < 30; ++i) {
        float draws[8];
        for (float& u : draws)
            u = static_cast<float>(VorbelMathUtil::lrand48Unit());
        starts.emplace_back(200 + (2 * draws[0] - 1) * 6, 200 + (2 * draws[1] - 1) * 6);
        rotations.push_back((2 * draws[2] - 1) * 20);
    }
    srand48(kSeed);
    built->addUpgradeParticleExplosionAtPosition({200, 200});
    const auto particles = built->effectsNode->getChildren();
    ASSERT_EQ(particles.size(), 30u);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        EXPECT_NEAR(particles[i]->getPositionX(), starts[i].x, 1e-3) << "particle " << i;
        EXPECT_NEAR(particles[i]->getPositionY(), starts[i].y, 1e-3) << "particle " << i;
        EXPECT_NEAR(particles[i]->getRotation(), rotations[i], 1e-3) << "particle " << i;
    }
}

} // namespace
