// The hunt runner's player lines: the rig at the start and a jump from the script.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Launches the built hunt runner through a shell, captures stdout and stderr together, and
// compares the printed digest of a run with a scripted jump against the same run without one.
// Level, seed and frame count match in both runs, so the script is the only difference. An exit
// code of -1 stands for a child that did not exit normally; if the pipe cannot be opened, the
// caller's exit code stays untouched.
std::string runHunt(const std::string& arguments, int& exitCode)
{
    const std::string command = std::string(ZH_BINARY_DIR) + "/tools/zh_runner hunt " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

TEST(RunnerLines, PlayerRigLineAndScriptedJump)
{
    support::TempFolder folder;
    const std::string script = folder.path() + "/jump.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the runner opens it.
    std::ofstream(script) << "40 jump\n";
    int exitCode = -1;
    const std::string jumping = runHunt("--level 2 --seed 3 --frames 60 --script " + script, exitCode);
    ASSERT_EQ(exitCode, 0) << jumping;
    EXPECT_NE(jumping.find("player: rig alien, bodies 2, height joint ("), std::string::npos) << jumping;
    const std::string standing = runHunt("--level 2 --seed 3 --frames 60", exitCode);
    // Takes the text from the last "digest: " to the end; without that marker substr throws and
    // the test fails.
    const auto digest = [](const std::string& out) { return out.substr(out.rfind("digest: ")); };
    EXPECT_NE(digest(jumping), digest(standing)) << "the jump moved the player";

}

} // namespace
