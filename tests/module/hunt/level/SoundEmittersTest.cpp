// The level's looping sounds in a running hunt at 60 and 30 frames per second: an active emitter follows the
// player's distance, an inactive one (the lagoon's depth cross-fade) is left to its owner; and who makes which
// kind in the themes that have ambience.
#include "engine/platform/FileUtils.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/themes/Catch_city.h"
#include "module/hunt/themes/Catch_lagoon.h"
#include "module/util/SoundEmitter.h"
#include "tests/module/hunt/scene/RunningHunt.h"
#include "tests/module/hunt/themes/ThemeFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class SoundEmittersTest : public RunningHuntTest, public testing::WithParamInterface<int> {
protected:
    /// An emitter of a placeholder loop, 300 points right of the player: full within 100, silent from 400.
    std::shared_ptr<SoundEmitter> emitterBesideThePlayer(bool active)
    {
        const std::filesystem::path assets = std::filesystem::path(scratch.path()) / "assets";
        std::filesystem::create_directories(assets / "sounds/ambient");
        std::ofstream(assets / "sounds/ambient/amb_test_loop.ogg") << std::string(16000, 's');
        engine::FileUtils& files = engine::FileUtils::instance();
        const std::string root = files.getResourceRoot();
        const std::vector<std::string> paths = files.getSearchPaths();
        files.setResourceRoot(assets.string());
        files.setSearchPaths({"sounds", "sounds/ambient"});
        auto emitter = scene->level->createSoundEmitterToPosition(playerAt() + engine::Vec2(300.0f, 0.0f), "amb_test_loop.aifc",
                                                                  0.7f, 400.0f, 300.0f, active);
        files.setResourceRoot(root);
        files.setSearchPaths(paths);
        return emitter;
    }
    support::TempFolder scratch;
};

TEST_P(SoundEmittersTest, TheLevelSteersOnlyItsActiveEmittersByThePlayersDistance)
{
    ASSERT_TRUE(startOnGround(GetParam()));
    auto followed = emitterBesideThePlayer(true);
    auto ownersOwn = emitterBesideThePlayer(false);
    ASSERT_TRUE(followed && followed->soundSource());
    ASSERT_TRUE(ownersOwn && ownersOwn->soundSource());
    EXPECT_TRUE(followed->isActive());
    EXPECT_FALSE(ownersOwn->isActive());
    seconds(0.2f);
    // 300 points is 200 into the 300-point fade: a third of the gain.
    EXPECT_FALSE(followed->soundSource()->isPaused());
    EXPECT_NEAR(followed->soundSource()->getGain(), 0.7f / 3.0f, 0.02f);
    EXPECT_TRUE(ownersOwn->soundSource()->isPaused()) << "the level leaves it as its owner set it";
    EXPECT_FLOAT_EQ(ownersOwn->soundSource()->getGain(), 0.0f);

    // Its owner's listener point is the only one it hears.
    ownersOwn->updatePlayerPosition(ownersOwn->getPosition());
    seconds(0.2f);
    EXPECT_FALSE(ownersOwn->soundSource()->isPaused());
    EXPECT_FLOAT_EQ(ownersOwn->soundSource()->getGain(), 0.7f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SoundEmittersTest, testing::Values(60, 30),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

// The themes that make emitters: the city's house ambience is the level's to steer, the lagoon's two loops are its
// own, cross-faded by the player's depth (50 wide with a 25 fade, the surface loop 25 above the listener's zero).
constexpr float kHouseVolumes[] = {0.5f, 0.5f, 0.8f, 0.25f}; // cooking, two parties, a western on the TV

class ThemeAmbienceTest : public ThemeTest {
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        const std::filesystem::path loops = std::filesystem::path(scratch.path()) / "loops";
        std::filesystem::create_directories(loops);
        for (const char* name : {"amb_lagoon_surface.ogg", "amb_lagoon_underwater.ogg", "amb_cooking.ogg",
                                 "amb_houseparty-1.ogg", "amb_houseparty-2.ogg", "amb_tv_western.ogg"})
            std::ofstream(loops / name) << std::string(16000, 's');
        savedPaths = engine::FileUtils::instance().getSearchPaths();
        engine::FileUtils::instance().addSearchPath(loops.string(), true);
    }
    void TearDown() override
    {
        engine::FileUtils::instance().setSearchPaths(savedPaths);
        ThemeTest::TearDown();
    }
    support::TempFolder scratch;
    std::vector<std::string> savedPaths;
};

TEST_F(ThemeAmbienceTest, TheCitysHouseLoopsFollowThePlayersDistance)
{
    // A house gets a loop on one draw in four, so a build may have none: build again until one has.
    GameScene* scene = nullptr;
    for (int build = 0; build < 20 && (!scene || scene->level->soundEmitters.empty()); ++build) {
        scene = start(130);
        ASSERT_TRUE(scene && dynamic_cast<Catch_city*>(scene->level.get()));
    }
    const auto& emitters = scene->level->soundEmitters;
    ASSERT_FALSE(emitters.empty());
    auto player = scene->level->getPlayer1();
    ASSERT_TRUE(player);
    for (const auto& emitter : emitters)
        ASSERT_TRUE(emitter && emitter->isActive() && emitter->soundSource());

    // Near the first house with a loop, then far from every one.
    for (const engine::Vec2 spot : {emitters.front()->getPosition() + engine::Vec2(0, 150), engine::Vec2(-20000, 2000)}) {
        player->teleportToPosition(spot);
        runFrames(1);
        if (!GameState::sharedState()->matchesFrameNumber(2))
            runFrames(1);
        int heard = 0;
        for (const auto& emitter : emitters) {
            // Range 600 and fade 600: the gain falls straight from the loop's volume to 0 at 600 points.
            const float distance = emitter->getPosition().distance(player->getPosition());
            const auto& source = emitter->soundSource();
            EXPECT_EQ(source->isPaused(), distance >= 600.0f) << distance;
            if (distance >= 600.0f)
                continue;
            ++heard;
            const float volume = source->getGain() / (1.0f - distance / 600.0f);
            EXPECT_TRUE(std::any_of(std::begin(kHouseVolumes), std::end(kHouseVolumes),
                                    [volume](float v) { return std::abs(volume - v) < 0.002f; }))
                << "gain " << source->getGain() << " at " << distance;
        }
        EXPECT_EQ(heard > 0, spot.x > -20000) << "only the first spot is near a house";
    }
}

TEST_F(ThemeAmbienceTest, TheLagoonsTwoLoopsFollowOnlyThePlayersDepth)
{
    GameScene* scene = start(71);
    auto* lagoon = scene ? dynamic_cast<Catch_lagoon*>(scene->level.get()) : nullptr;
    ASSERT_TRUE(lagoon);
    ASSERT_EQ(lagoon->soundEmitters.size(), 2u);
    ASSERT_TRUE(lagoon->surfaceAmbience && lagoon->surfaceAmbience->soundSource());
    ASSERT_TRUE(lagoon->underwaterAmbience && lagoon->underwaterAmbience->soundSource());
    EXPECT_FALSE(lagoon->surfaceAmbience->isActive());
    EXPECT_FALSE(lagoon->underwaterAmbience->isActive());
    auto player = lagoon->getPlayer1();
    ASSERT_TRUE(player);

    // The cross-fade by the player's height d over the water line, clamped to +-25: each loop is full within 25
    // of the listener and silent (paused) from 50; the surface loop sits at +25, the underwater one at -25.
    const auto gain = [](float volume, float distance) {
        return distance <= 25.0f ? volume : distance >= 50.0f ? -1.0f : volume * (1.0f - (distance - 25.0f) / 25.0f);
    };
    // Over open water, away from docks and ground.
    ASSERT_FALSE(lagoon->waterAreas.empty());
    const float x = lagoon->waterAreas[0]->x + lagoon->waterAreas[0]->width / 2;
    for (const float aboveWater : {-5.0f, -300.0f, 300.0f}) {
        player->teleportToPosition({x, lagoon->waterLevel + aboveWater});
        // Held where it is put: how the water pulls a player follows how it moved before (a fall, a walk out of
        // the ship), which the earlier frames of the hunt set; the loops follow only the height.
        for (b2Body* body : {player->mainBody, player->currentTorsoBody()}) {
            if (!body)
                continue;
            body->SetType(b2_kinematicBody);
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            body->SetAngularVelocity(0.0f);
        }
        // Up to the frame that cross-fades (every even one), with the height it read.
        runFrames(1);
        if (!GameState::sharedState()->matchesFrameNumber(2))
            runFrames(1);
        const float at = player->getPositionY() - lagoon->waterLevel;
        // The middle row must stay inside the band below the line, where the surface loop fades.
        if (std::abs(aboveWater) < 25.0f) {
            ASSERT_LT(std::abs(at), 25.0f) << aboveWater;
            ASSERT_GT(at * aboveWater, 0.0f) << aboveWater;
        }
        const float d = std::clamp(at, -25.0f, 25.0f);
        for (const auto& [emitter, expected] : {std::pair{lagoon->surfaceAmbience, gain(0.4f, std::abs(25.0f - d))},
                                                std::pair{lagoon->underwaterAmbience, gain(1.0f, std::abs(-25.0f - d))}}) {
            const auto& source = emitter->soundSource();
            EXPECT_EQ(source->isPaused(), expected < 0) << aboveWater;
            if (expected >= 0) {
                EXPECT_NEAR(source->getGain(), expected, 0.001f) << aboveWater;
            }
        }
    }
}

} // namespace
