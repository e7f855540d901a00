// The hunt runner walks the player across one level of each theme, jumping over what stands in the way, to
// the far end of the level: its ground and elements leave a way through.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Walk {
    int level;
    FILE* pipe = nullptr;
    std::string output;
};

} // namespace

TEST(RunnerWalkTest, APlayerWalksEachThemesLevelToItsFarEnd)
{
    // Swamp, christmas, beach and snow, side by side.
    std::vector<Walk> walks;
    for (int level : {3, 238, 40, 203})
        walks.push_back(Walk{level, nullptr, {}});
    const std::string script = std::string(ZH_SOURCE_DIR) + "/tools/theme_layouts/scripts/walk_right.txt";
    for (Walk& walk : walks) {
        const std::string command = std::string(ZH_BINARY_DIR) + "/tools/zh_runner hunt --level " +
                                    std::to_string(walk.level) + " --frames 2600 --seed 3 --script " + script + " 2>&1";
        walk.pipe = popen(command.c_str(), "r");
        ASSERT_NE(walk.pipe, nullptr);
    }
    for (Walk& walk : walks) {
        SCOPED_TRACE(walk.level);
        std::array<char, 4096> buffer{};
        while (fgets(buffer.data(), buffer.size(), walk.pipe))
            walk.output += buffer.data();
        const int status = pclose(walk.pipe);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << walk.output;
        const auto at = walk.output.find("player: at (");
        ASSERT_NE(at, std::string::npos) << walk.output;
        float x = 0.0f, y = 0.0f, left = 0.0f, right = 0.0f;
        ASSERT_EQ(std::sscanf(walk.output.c_str() + at, "player: at (%f, %f) of the level's (%f, %f)", &x, &y, &left,
                              &right),
                  4);
        EXPECT_GT(x, right - 250.0f) << "the walk ends at " << x << " of " << right;
        EXPECT_GT(y, -50.0f) << "on the ground, not fallen through it";
    }
}
