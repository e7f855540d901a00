// Roof jumpers: the mark a roof runner draws at its set-up, the jump areas kept for the marked ones, and a
// marked and an unmarked zombie crossing a city roof whose far end only the marked one leaps from.
#include "module/data/GameState.h"
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class RoofJumperTest : public ZombieWorldTest {
protected:
    void TearDown() override
    {
        zombie_setup::setRoofJumperDrawForTests(std::nullopt);
        ZombieWorldTest::TearDown();
    }
    /// A zombie of the template whose mark draw reads `draw`.
    std::shared_ptr<Zombie> drawn(int templ, float draw, float x)
    {
        zombie_setup::setRoofJumperDrawForTests(draw);
        auto zombie = zombieAt(x, templ);
        zombie_setup::setRoofJumperDrawForTests(std::nullopt);
        return zombie;
    }
    CatchLevel& level() { return static_cast<CatchLevel&>(*scene->level); }
};

TEST_F(RoofJumperTest, ARoofRunnerIsMarkedBelowThreeTenthsAndSomeKindsAlways)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        float draw;
        bool marked;
        bool roofRunner;
    };
    const Case cases[] = {
        {32, 0.2999f, true, true},  // regular zombie 16: only the draw marks it
        {32, 0.3f, false, true},    //
        {35, 0.9999f, true, true},  // regular zombie 19 is marked by its kind
        {34, 0.9999f, false, true}, // regular zombie 18 is not, whatever else its row sets
        {108, 0.9999f, true, true}, // so is the city's mysterious zombie
        {12, 0.0f, false, false},   // a ground zombie draws no mark and counts no landings
    };
    float x = -1200.0f;
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.templ) + " drawing " + std::to_string(c.draw);
        SCOPED_TRACE(name);
        const auto zombie = drawn(c.templ, c.draw, x);
        x += 250.0f;
        ASSERT_NE(zombie, nullptr);
        EXPECT_EQ(zombie->jumpsFromRoofs, c.roofRunner);
        EXPECT_EQ(zombie->roofJumper, c.marked);
        if (c.roofRunner) {
            EXPECT_GE(zombie->roofJumpsLeft, 1);
            EXPECT_LE(zombie->roofJumpsLeft, 5);
        } else {
            EXPECT_EQ(zombie->roofJumpsLeft, 0);
        }
    }
}

TEST_F(RoofJumperTest, EveryRoofRunnerKindCountsLandingsAndOnlyTheMarkedKindsCarryTheMarkWithoutTheDraw)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // Every kind that runs on roofs; the elites wear their regular twin's body (elite 19 is template 98).
    struct Row {
        int templ;
        bool markedByKind;
    };
    const Row rows[] = {
        {32, false}, {33, false}, {34, false}, {35, true},  {36, false}, // regular 16 .. 20
        {57, false}, {58, false}, {59, false}, {60, false}, {61, false}, // bosses 16 .. 20
        {78, false},                                                     // boss 20's split
        {95, false}, {96, false}, {97, false}, {98, true},  {99, false}, // elites 16 .. 20
        {75, true},                                                      // plutonium 4
        {108, true},                                                     // the city's mysterious zombie
        {113, false},                                                    // zombie 104
    };
    float x = -1400.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE("template " + std::to_string(row.templ));
        const auto zombie = drawn(row.templ, 0.3f, x);
        x += 120.0f;
        ASSERT_NE(zombie, nullptr);
        EXPECT_TRUE(zombie->jumpsFromRoofs);
        EXPECT_EQ(zombie->roofJumper, row.markedByKind);
        EXPECT_GE(zombie->roofJumpsLeft, 1);
        EXPECT_LE(zombie->roofJumpsLeft, 5);
    }
    // Kinds beside them that keep off roofs draw no mark, however low the draw would be.
    for (const int templ : {31, 37, 56, 62, 74, 76, 94, 100, 107, 112}) {
        SCOPED_TRACE("template " + std::to_string(templ));
        const auto zombie = drawn(templ, 0.0f, x);
        x += 120.0f;
        ASSERT_NE(zombie, nullptr);
        EXPECT_FALSE(zombie->jumpsFromRoofs);
        EXPECT_FALSE(zombie->roofJumper);
        EXPECT_EQ(zombie->roofJumpsLeft, 0);
    }
}

TEST_F(RoofJumperTest, ARestrictedJumpActsOnlyOnAMarkedZombieAnOpenOneOnBoth)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto marked = drawn(32, 0.2999f, -900.0f);
    const auto unmarked = drawn(32, 0.3f, -600.0f);
    ASSERT_TRUE(marked && unmarked);
    ASSERT_TRUE(marked->roofJumper);
    ASSERT_FALSE(unmarked->roofJumper);
    level().addRoofJumpAreaToPosition({400.0f, 300.0f}, 99.0f, true, true);
    const auto restricted = level().actionAreas.back();
    level().addRoofJumpAreaToPosition({-400.0f, 300.0f}, 99.0f, false);
    const auto open = level().actionAreas.back();
    for (const auto& zombie : {marked, unmarked})
        level().actionAreaHit(restricted, zombie);
    EXPECT_TRUE(marked->inRoofArea) << "in the area";
    EXPECT_TRUE(marked->roofEdgeOnRight) << "faces right";
    EXPECT_EQ(marked->roofEdge, engine::Vec2(499.0f, 300.0f)) << "takes off at the area's right end";
    EXPECT_FALSE(unmarked->inRoofArea) << "the area does not act on it";
    for (const auto& zombie : {marked, unmarked}) {
        level().actionAreaHitEnded(restricted, zombie);
        level().actionAreaHit(open, zombie);
        EXPECT_TRUE(zombie->inRoofArea) << zombie->roofJumper;
        EXPECT_FALSE(zombie->roofEdgeOnRight) << zombie->roofJumper;
        EXPECT_EQ(zombie->roofEdge, engine::Vec2(-400.0f, 300.0f)) << zombie->roofJumper;
    }
}

/// The city's default layout (level 185 has no layout of its own): a raised run from 480 to 720 at height 240
/// over a roof at 160, with jumps kept for the marked zombies at both ends; the right one, 99 wide from 621,
/// takes off at 720.
class CityRoofJumperTest : public RoofJumperTest, public ::testing::WithParamInterface<int> {
protected:
    GameScene* startCity(int fps)
    {
        fpsNow = fps;
        for (int i = 0; i < 120; ++i)
            FPSManager::sharedManager()->update(1.0f / static_cast<float>(fps));
        DebugVariables::sharedVariables()->extraInitialZombies = 0;
        GameState::sharedState()->spawnedZombies.clear();
        GameState::sharedState()->updateLevelNumberWithNumber(185);
        scene = GameScene::create();
        if (scene)
            engine::Director::instance().runWithScene(scene);
        frames(1);
        return scene;
    }
    /// What a zombie did crossing the run to the right, running away from the level.
    struct Crossing {
        std::optional<engine::Vec2> firstEdge;
        bool firstEdgeOnRight = false;
        /// Where it was when it left the raised run's height for a jump (none when it walked off).
        std::optional<float> leapFromX;
        bool flew = false;
    };
    Crossing cross(float draw)
    {
        auto zombie = drawn(32, draw, 600.0f);
        EXPECT_NE(zombie, nullptr);
        Crossing seen;
        if (!zombie)
            return seen;
        zombie->teleportToPosition({600.0f, 280.0f});
        zombie->runAwayFromLevel = true;
        zombie->idleWithTimer = false;
        zombie->targetMode = 0;
        zombie->moveTarget = {5000.0f, 0.0f};
        zombie->hidingPlacePosition = {5000.0f, 0.0f};
        for (int frame = 0; frame < 6 * fpsNow && zombie->getPositionX() < 1100.0f; ++frame) {
            frames(1);
            if (zombie->inRoofArea && !seen.firstEdge) {
                seen.firstEdge = zombie->roofEdge;
                seen.firstEdgeOnRight = zombie->roofEdgeOnRight;
            }
            if (!seen.leapFromX && zombie->jumpRequested && zombie->getPositionX() < 730.0f)
                seen.leapFromX = zombie->getPositionX();
            seen.flew = seen.flew || zombie->isFlying;
        }
        return seen;
    }
};

TEST_P(CityRoofJumperTest, OnlyTheMarkedZombieLeapsFromTheRunsRestrictedEnd)
{
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "marked" : "unmarked");
        ASSERT_NE(startCity(GetParam()), nullptr);
        putPlayerAt(-3000.0f);
        const Crossing seen = cross(marked ? 0.2999f : 0.3f);
        ASSERT_TRUE(seen.firstEdge) << "a jump area acted on it";
        EXPECT_TRUE(seen.firstEdgeOnRight);
        if (marked) {
            EXPECT_EQ(*seen.firstEdge, engine::Vec2(720.0f, 240.0f)) << "the restricted end of the run";
            ASSERT_TRUE(seen.leapFromX) << "it leaps off the run";
            EXPECT_GT(*seen.leapFromX, 621.0f - 20.0f);
            EXPECT_TRUE(seen.flew) << "for a roof ahead";
        } else {
            EXPECT_EQ(*seen.firstEdge, engine::Vec2(1039.0f, 160.0f)) << "the open jump of the roof below";
            EXPECT_FALSE(seen.leapFromX) << "it walks off the run";
        }
        TearDown();
        SetUp();
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, CityRoofJumperTest, ::testing::Values(60, 30),
                         [](const auto& info) { return "fps" + std::to_string(info.param); });

} // namespace
