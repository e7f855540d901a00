// The runner's hunt mode, run as the program it is: the same seed and script give the same digest.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

namespace {

struct RunnerOutput {
    int exitCode = -1;
    std::string output;
};

RunnerOutput runHunt(const std::string& arguments)
{
    const std::string command = std::string(ZH_BINARY_DIR) + "/tools/zh_runner hunt " + arguments + " 2>&1";
    RunnerOutput run;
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

std::string digestOf(const RunnerOutput& run)
{
    const auto at = run.output.rfind("digest: ");
    return at == std::string::npos ? std::string() : run.output.substr(at, run.output.find('\n', at) - at);
}

/// The run's start line, its watched happenings and its digest, in order.
std::string eventLogOf(const RunnerOutput& run)
{
    std::istringstream lines(run.output);
    std::string log;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[frame", 0) == 0 || line.rfind("level ", 0) == 0 || line.rfind("digest: ", 0) == 0)
            log += line + "\n";
    return log;
}

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        script = folder.path() + "/walk_and_shoot.txt";
        std::ofstream(script) << "# walk right and fire twice\n5 move 1\n30 shoot 20\n90 move 0\n100 shoot 5\n";
    }
    support::TempFolder folder;
    std::string script;
};

TEST_F(RunnerTest, SameSeedAndScriptGiveTheSameDigestAtEitherFrameRate)
{
    for (const char* fps : {"60", "30"}) {
        const std::string arguments = std::string("--level 220 --seed 5 --frames 150 --fps ") + fps + " --script " + script;
        const RunnerOutput first = runHunt(arguments);
        const RunnerOutput second = runHunt(arguments);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        ASSERT_FALSE(digestOf(first).empty()) << first.output;
        EXPECT_EQ(digestOf(first), digestOf(second)) << fps << " frames per second";
        EXPECT_NE(first.output.find("] spawn: "), std::string::npos) << first.output;
        EXPECT_NE(first.output.find("] shot: "), std::string::npos) << first.output;
    }
}

TEST_F(RunnerTest, LevelsOfEachThemePlayAMinuteTheSameWayTwice)
{
    const std::regex startLine(
        R"(level (\d+): ground (\d+) fixtures, borders \((-?\d+), (-?\d+)\)-\((-?\d+), (-?\d+)\), spawn points (\d+), scheduled (\d+))");
    for (const char* level : {"2", "29", "100", "130", "71", "234"}) {
        const std::string arguments = std::string("--level ") + level + " --seed 11 --frames 3600 --script " + script;
        const RunnerOutput first = runHunt(arguments);
        const RunnerOutput second = runHunt(arguments);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        std::smatch match;
        const std::string log = eventLogOf(first);
        ASSERT_TRUE(std::regex_search(log, match, startLine)) << log;
        EXPECT_EQ(match[1].str(), level);
        EXPECT_GE(std::stoi(match[2].str()), 5) << "four border edges and the slab at least";
        EXPECT_LE(std::stoi(match[8].str()), std::stoi(match[7].str())) << "no more zombies waiting than holes";
        EXPECT_FALSE(digestOf(first).empty());
        EXPECT_EQ(log, eventLogOf(second)) << "level " << level;
    }
}

TEST_F(RunnerTest, DebugDrawingChangesThePicturesButNotThePhysics)
{
    const std::string plain = folder.path() + "/plain", drawn = folder.path() + "/drawn";
    ASSERT_EQ(std::system(("mkdir -p " + plain + " " + drawn).c_str()), 0);
    const std::string arguments = "--level 2 --seed 3 --frames 20 --png-every 20 --script " + script;
    const RunnerOutput without = runHunt(arguments + " --out " + plain);
    const RunnerOutput with = runHunt("--debug-draw " + arguments + " --out " + drawn);
    ASSERT_EQ(without.exitCode, 0) << without.output;
    ASSERT_EQ(with.exitCode, 0) << with.output;
    EXPECT_EQ(digestOf(with), digestOf(without));
    const auto bytes = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string a = bytes(plain + "/hunt_00020.png"), b = bytes(drawn + "/hunt_00020.png");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b) << "the outlines show in the picture";
}

TEST_F(RunnerTest, BadInputIsRefusedWithAMessage)
{
    std::ofstream(folder.path() + "/bad.txt") << "10 dance 3\n";
    const std::string cases[] = {
        "--level 999 --seed 1 --frames 10",
        "--level 2 --seed 1 --frames 0",
        "--level 2 --seed x --frames 10",
        "--level 2 --seed 1 --frames 10 --fps 45",
        "--level 2 --seed 1 --frames 10 --script " + folder.path() + "/bad.txt",
        "--level 2 --seed 1 --frames 10 --script " + folder.path() + "/missing.txt",
        "--level 2 --seed 1 --frames 10 --png-every 5",
    };
    for (const std::string& arguments : cases) {
        const RunnerOutput run = runHunt(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("hunt: "), std::string::npos) << arguments;
    }
    const RunnerOutput help = runHunt("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("usage: zh_runner hunt"), std::string::npos) << help.output;
}

} // namespace
