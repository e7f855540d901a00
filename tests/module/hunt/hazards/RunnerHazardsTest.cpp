// The runner plays a minute of a level of each theme with its animals set around the player, twice alike.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct RunnerRun {
    int exitCode = -1;
    std::string output;
};

FILE* start(const std::string& arguments)
{
    return popen((std::string(ZH_BINARY_DIR) + "/tools/zh_runner hunt " + arguments + " 2>&1").c_str(), "r");
}

RunnerRun finish(FILE* pipe)
{
    RunnerRun run;
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string lineStarting(const RunnerRun& run, const std::string& prefix)
{
    const auto at = run.output.rfind(prefix);
    return at == std::string::npos ? std::string() : run.output.substr(at, run.output.find('\n', at) - at);
}

class RunnerHazardsTest : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(RunnerHazardsTest, AMinuteWithTheThemesAnimalsPlaysTheSameTwice)
{
    const std::string arguments = std::string("--level ") + GetParam() + " --seed 7 --frames 3600 --hazards";
    FILE* firstRun = start(arguments);
    FILE* secondRun = start(arguments);
    const RunnerRun first = finish(firstRun);
    const RunnerRun second = finish(secondRun);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::string placed = lineStarting(first, "hazards: ");
    ASSERT_FALSE(placed.empty()) << first.output;
    EXPECT_NE(placed, "hazards: 0 placed");
    EXPECT_NE(first.output.find("hazard: kind 4 placed"), std::string::npos) << "a wolf on every theme";
    EXPECT_FALSE(lineStarting(first, "digest: ").empty());
    EXPECT_EQ(lineStarting(first, "digest: "), lineStarting(second, "digest: "));
}

// Swamp, beach, snow, city and lagoon; the lagoon's adds its swimmers.
INSTANTIATE_TEST_SUITE_P(LevelsOfEachTheme, RunnerHazardsTest, ::testing::Values("2", "29", "100", "130", "71"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("Level") + info.param;
                         });
