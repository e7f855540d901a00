// The level's looping sounds in a running hunt at 60 and 30 frames per second: an active emitter follows the
// player's distance, an inactive one (the lagoon's depth cross-fade) is left to its owner.
#include "engine/platform/FileUtils.h"
#include "module/util/SoundEmitter.h"
#include "tests/module/hunt/scene/RunningHunt.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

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

} // namespace
