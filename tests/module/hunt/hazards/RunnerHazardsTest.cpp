// The runner plays a minute of a level of each theme with its animals set around the player, twice alike.
#include "tests/support/RunnerProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using support::finishHunt;
using support::lastLineStarting;
using support::RunnerOutput;
using support::startHunt;

class RunnerHazardsTest : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(RunnerHazardsTest, AMinuteWithTheThemesAnimalsPlaysTheSameTwice)
{
    const std::string arguments = std::string("--level ") + GetParam() + " --seed 7 --frames 3600 --hazards";
    FILE* firstRun = startHunt(arguments);
    FILE* secondRun = startHunt(arguments);
    const RunnerOutput first = finishHunt(firstRun);
    const RunnerOutput second = finishHunt(secondRun);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::string placed = lastLineStarting(first, "hazards: ");
    ASSERT_FALSE(placed.empty()) << first.output;
    EXPECT_NE(placed, "hazards: 0 placed");
    EXPECT_NE(first.output.find("hazard: kind 4 placed"), std::string::npos) << "a wolf on every theme";
    EXPECT_FALSE(lastLineStarting(first, "digest: ").empty());
    EXPECT_EQ(lastLineStarting(first, "digest: "), lastLineStarting(second, "digest: "));
}

// Swamp, beach, snow, city and lagoon; the lagoon's adds its swimmers.
INSTANTIATE_TEST_SUITE_P(LevelsOfEachTheme, RunnerHazardsTest, ::testing::Values("2", "29", "100", "130", "71"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("Level") + info.param;
                         });
