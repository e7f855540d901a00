// The castaway ship that now and then crosses the beach's horizon: scheduled by the theme's build, it sails
// between seven tenths of the level's borders at 30 points a second, rocking on its water.

#include "tests/module/hunt/themes/ThemeFixture.h"

#include "engine/render/Sprite.h"
#include "module/hunt/themes/Catch_beach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

class CastawayShipTest : public ThemeTest {};

TEST_F(CastawayShipTest, ABeachBuildThatDrawsTheShipSailsItAcrossTheHorizonAtThirtyPointsASecond)
{
    // About one build in seven draws the ship: look for the first seed that does.
    GameScene* scene = nullptr;
    Catch_beach* beach = nullptr;
    int builds = 0;
    for (long seed = 1; seed < 200 && !beach; ++seed) {
        srand48(seed);
        scene = start(30);
        ASSERT_NE(scene, nullptr);
        auto* built = dynamic_cast<Catch_beach*>(scene->level.get());
        ASSERT_NE(built, nullptr);
        ++builds;
        if (built->isScheduled("CreateCastAway"))
            beach = built;
    }
    ASSERT_NE(beach, nullptr) << "no build of " << builds << " drew the ship";
    EXPECT_GT(builds, 1) << "the draw is rare, not every build's";

    engine::Node* horizon = beach->horizonLayer.get();
    ASSERT_NE(horizon, nullptr);
    std::set<engine::Node*> before(horizon->getChildren().begin(), horizon->getChildren().end());
    engine::Node* ship = nullptr;
    // The ship comes within 30 s of the build.
    for (int frame = 0; frame < 31 * 60 && !ship; frame += 30) {
        runFrames(30);
        for (engine::Node* child : horizon->getChildren())
            if (!before.count(child))
                ship = child;
    }
    ASSERT_NE(ship, nullptr) << "the scheduled ship never came";
    EXPECT_FALSE(beach->isScheduled("CreateCastAway")) << "scheduled once";

    ASSERT_EQ(ship->getChildren().size(), 2u);
    auto* water = dynamic_cast<engine::Sprite*>(ship->getChildren()[0]);
    auto* hull = dynamic_cast<engine::Sprite*>(ship->getChildren()[1]);
    ASSERT_TRUE(water && hull);
    EXPECT_EQ(water->getDrawName(), "castaway_ship_water.png") << "the water under the ship";
    EXPECT_EQ(hull->getDrawName(), "castaway_ship.png");
    for (engine::Sprite* part : {water, hull})
        EXPECT_EQ(part->getAnchorPoint(), (engine::Vec2{0.5f, 0.2642857f})) << part->getDrawName();

    const float left = 0.7f * beach->levelInfo->leftBorder;
    const float right = 0.7f * beach->levelInfo->rightBorder;
    const bool leftward = ship->getScaleX() < 0;
    const float from = leftward ? right : left;
    EXPECT_FLOAT_EQ(ship->getPositionY(), -130.0f);
    // Up to half a second has passed since it set out.
    EXPECT_LE(std::fabs(ship->getPositionX() - from), 16.0f);

    const float x0 = ship->getPositionX();
    runFrames(120);
    EXPECT_NEAR(std::fabs(ship->getPositionX() - x0), 60.0f, 1.0f) << "30 points a second";
    EXPECT_EQ(ship->getPositionX() > x0, !leftward) << "toward the far border";
    EXPECT_FLOAT_EQ(ship->getPositionY(), -130.0f);
    EXPECT_GT(std::fabs(hull->getSkewX()), 0.0f) << "the hull rocks";
    EXPECT_NE(water->getScaleX(), 1.0f) << "the water breathes";
}
