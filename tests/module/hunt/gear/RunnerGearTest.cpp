// The runner's gear lines, run as the program: a fired weapon tells its ammunition, and ids outside the tables
// are refused before the hunt starts.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct RunnerRun {
    int exitCode = -1;
    std::string output;
};

RunnerRun runScript(const std::string& folder, const std::string& lines, int frames)
{
    const std::string script = folder + "/gear.txt";
    std::ofstream(script) << lines;
    const std::string command = std::string(ZH_BINARY_DIR) + "/tools/zh_runner hunt --level 2 --frames " +
        std::to_string(frames) + " --script " + script + " 2>&1";
    RunnerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(RunnerGearTest, AFiredWeaponTellsItsAmmunitionAndThrowsRun)
{
    support::TempFolder folder;
    const RunnerRun run = runScript(folder.path(), "10 fire 0 20\n30 throw 20 0.3 40\n40 throw 17 0.5 60\n", 120);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("shot: weapon 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ammo: weapon 0, "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("digest: "), std::string::npos);
}

TEST(RunnerGearTest, IdsOutsideTheTablesAreRefused)
{
    support::TempFolder folder;
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case& c : {Case{"5 fire 11 20\n", "weapon 11 is not in the tables"},
                          Case{"5 fire -2 20\n", "weapon -2 is not in the tables"},
                          Case{"5 throw 22 0.5 30\n", "item 22 is not in the tables"},
                          Case{"5 throw 20 1.5 30\n", "is not FRAME throw ITEM POWER DEGREES"},
                          Case{"5 fire 3\n", "is not FRAME fire WEAPON DEGREES"}}) {
        const RunnerRun run = runScript(folder.path(), c.line, 5);
        EXPECT_EQ(run.exitCode, 2) << c.line;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

} // namespace
