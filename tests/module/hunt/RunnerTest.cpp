// The runner's hunt mode, run as the program it is: the same seed and script give the same digest.
#include "module/data/tables/EquipmentIds.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using support::finishHunt;
using support::runHunt;
using support::RunnerOutput;
using support::startHunt;

std::string digestOf(const RunnerOutput& run) { return support::lastLineStarting(run, "digest: "); }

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
    // Level 220 starts with a zombie in the level; the player walks and shoots away from it.
    const std::string away = folder.path() + "/walk_and_shoot_away.txt";
    std::ofstream(away) << "5 move -1\n30 shoot 160\n90 move 0\n100 shoot 175\n";
    for (const char* fps : {"60", "30"}) {
        const std::string arguments = std::string("--level 220 --seed 5 --frames 150 --fps ") + fps + " --script " + away;
        const RunnerOutput first = runHunt(arguments);
        const RunnerOutput second = runHunt(arguments);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        ASSERT_FALSE(digestOf(first).empty()) << first.output;
        EXPECT_EQ(digestOf(first), digestOf(second)) << fps << " frames per second";
        EXPECT_NE(first.output.find("] spawn: "), std::string::npos) << first.output;
        EXPECT_NE(first.output.find("] shot: "), std::string::npos) << first.output;
    }
}

TEST_F(RunnerTest, AHarpoonHitOnAZombieReplaysTheSameWayInALaterSecond)
{
    // The hit's contact is the first to draw lrand48, which the game also seeds from the clock once; the runs lie
    // in different seconds so that such a seeding after the run's own would show. A bait between level 3's two
    // near holes brings out their zombies; the player walks up to the nearer one and shoots it before it flees.
    const std::string toward = folder.path() + "/bait_walk_and_shoot.txt";
    std::ofstream(toward) << "700 move 1\n760 move 0\n770 throw 17 0.4 45\n1100 move 1\n1140 move 0\n1160 shoot 0\n";
    const std::string arguments = "--level 3 --seed 1 --frames 1220 --still-zombies --script " + toward;
    const RunnerOutput first = runHunt(arguments);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const RunnerOutput second = runHunt(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_NE(first.output.find("] hit: harpoon on actor 2"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("] catch: actor 2 by 0"), std::string::npos) << first.output;
    EXPECT_EQ(digestOf(first), digestOf(second));
    EXPECT_EQ(eventLogOf(first), eventLogOf(second));
}

TEST_F(RunnerTest, TheFirstWorldHuntLiftsAHarpoonANetAndATrapCatchIntoTheCageAndStoresThemOnce)
{
    // Three catches by harpoon, net and trap, each lifted.
    const RunnerOutput run = runHunt("--level 3 --seed 1 --frames 3500 --zombies 3 --still-zombies --equip 4 --equip 22 "
                                     "--script " ZH_SOURCE_DIR "/tools/scripts/hunt_three_catches.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = eventLogOf(run);
    // Each gear's catch goes from the hook to the cage and into the ship, in that order, once.
    const std::regex catchLine(R"(\] catch: actor (\d+) by (\d+),)");
    std::map<int, int> gearOfActor;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), catchLine); it != std::sregex_iterator(); ++it)
        gearOfActor[std::stoi((*it)[1].str())] = std::stoi((*it)[2].str());
    std::multiset<int> gears;
    for (const auto& [actor, gear] : gearOfActor) {
        gears.insert(gear);
        const std::string id = "actor " + std::to_string(actor);
        const auto reel = log.find("] reel: " + id + " to the hook");
        const auto lift = log.find("] lift: " + id + " into the cage");
        const auto cage = log.find("] cage: " + id + " in the ship");
        ASSERT_NE(reel, std::string::npos) << id << "\n" << log;
        ASSERT_NE(lift, std::string::npos) << id << "\n" << log;
        ASSERT_NE(cage, std::string::npos) << id << "\n" << log;
        EXPECT_LT(reel, lift) << id;
        EXPECT_LT(lift, cage) << id;
        EXPECT_EQ(log.find("] lift: " + id + " ", lift + 1), std::string::npos) << id << " lifted twice";
    }
    EXPECT_EQ(gears, (std::multiset<int>{EquipmentIdHarpoon1, EquipmentIdNetGun, EquipmentIdGroundTrap}));
    // One ending, and the catches stored once.
    EXPECT_NE(log.find("] end: popup 3 (level ended), caught 3, escaped 0"), std::string::npos) << log;
    // (Both finds miss alike when nothing is stored: the line must be there.)
    ASSERT_NE(log.find("] stored: 3 caught zombies"), std::string::npos) << log;
    EXPECT_EQ(log.find("] stored: 3 caught zombies"), log.rfind("] stored: "));
    EXPECT_EQ(log.find("] end: popup "), log.rfind("] end: popup "));
}

TEST_F(RunnerTest, TheOneZombieScriptsPlayTheirHuntsToTheirEnds)
{
    struct Case {
        const char* arguments;
        const char* script;
        const char* closing; // the hunt's last word
        const char* fight;   // what the zombie did on the way
    };
    const Case cases[] = {
        {"--level 3 --kind 521 --frames 3000 --seed 1", "hunt_boss.txt", "] popup: 1 (lost)", " skill@"},
        {"--level 3 --kind 521 --frames 3700 --seed 1 --still-zombies", "hunt_boss_won.txt",
         "] end: popup 3 (level ended), caught 1, escaped 0", " skill@2910 "},
        {"--level 234 --kind 5000 --frames 2700 --seed 1", "hunt_christmas.txt",
         "] end: popup 3 (level ended), caught 1, escaped 0", " chase@"},
        // As tools/hunt.sh plays it: the zombie has to come out of its hole for the bait.
        {"--level 3 --seed 1 --frames 1600 --zombies 1 --still-zombies --equip 4 --equip 22", "hunt_first_world.txt",
         "] end: popup 3 (level ended), caught 1, escaped 0", " bait@"},
    };
    // The hunts run side by side.
    std::vector<FILE*> pipes;
    for (const auto& c : cases)
        pipes.push_back(startHunt(std::string(c.arguments) + " --script " ZH_SOURCE_DIR "/tools/scripts/" + c.script));
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        const RunnerOutput run = finishHunt(pipes[i]);
        SCOPED_TRACE(cases[i].script);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(cases[i].closing), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(cases[i].fight), std::string::npos) << run.output;
    }
}

TEST_F(RunnerTest, TheScriptThrowsEveryBaitAndTrapThroughTheLevel)
{
    const std::string throws = folder.path() + "/throws.txt";
    std::ofstream(throws) << "5 move 1\n100 move 0\n110 throw 17 0.5 60\n120 throw 18 0.5 60\n130 throw 19 0.5 60\n"
                             "140 throw 20 0.3 30\n150 throw 21 0.3 30\n160 throw 29 0.3 30\n";
    // Still zombies: the traps must find the level's zombie where it came up, not after it fled.
    const RunnerOutput run = runHunt("--level 220 --seed 5 --frames 400 --still-zombies --script " + throws);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The tesla trap flies to the zombie and the ice trap (set off at the level's first zombie) to the player; the
    // ground trap lies where it fell.
    for (const char* trap : {"trap 2: armed@", "trap 3: armed@"})
        EXPECT_NE(run.output.find(trap), std::string::npos) << trap << "\n" << run.output;
}

/// One level of each theme per case, so each minute-long pair of runs keeps its own time limit.
class RunnerLevelTest : public RunnerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RunnerLevelTest, PlaysAMinuteTheSameWayTwice)
{
    const std::regex startLine(
        R"(level (\d+): ground (\d+) fixtures, borders \((-?\d+), (-?\d+)\)-\((-?\d+), (-?\d+)\), spawn points (\d+), scheduled (\d+))");
    const std::string level = GetParam();
    const std::string arguments = "--level " + level + " --seed 11 --frames 3600 --script " + script;
    // The two runs play side by side: a minute of hunt each is long in the sanitizer build.
    FILE* firstRun = startHunt(arguments);
    FILE* secondRun = startHunt(arguments);
    const RunnerOutput first = finishHunt(firstRun);
    const RunnerOutput second = finishHunt(secondRun);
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

INSTANTIATE_TEST_SUITE_P(LevelsOfEachTheme, RunnerLevelTest, ::testing::Values("2", "29", "100", "130", "71"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("Level") + info.param;
                         });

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

TEST_F(RunnerTest, TouchLinesOnTheHudsButtonsWalkAndShoot)
{
    // The right move button and the shoot button of a 1136 x 640 screen; two fingers at frame 40.
    const std::string touches = folder.path() + "/touches.txt";
    std::ofstream(touches) << "5 touch-down 250 100\n40 touch-down 893 100 1\n50 touch-up 893 100 1\n"
                              "90 touch-up 250 100\n";
    const RunnerOutput run = runHunt("--level 2 --seed 5 --frames 120 --script " + touches);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[frame   51] shot: "), std::string::npos) << "the frame after the lift\n" << run.output;
    EXPECT_EQ(run.output.find("[frame   50] shot: "), std::string::npos) << run.output;
}

TEST_F(RunnerTest, PlaceholderPicturesTakeTheManifestsSizesWhateverTheWorkingFolder)
{
    // The frame-size manifest; a later row for a name replaces an earlier one.
    std::map<std::string, std::pair<float, float>> listed;
    std::ifstream manifest(ZH_SOURCE_DIR "/assets/placeholder/placeholder_frames.txt");
    for (std::string line; std::getline(manifest, line);) {
        std::istringstream row(line.substr(0, line.find('#')));
        std::string name;
        float width = 0.0f, height = 0.0f;
        if (row >> name >> width >> height)
            listed[name] = {width, height};
    }
    ASSERT_FALSE(listed.empty());
    // Started in a folder without assets, as the tests and tools/hunt.sh start it.
    const std::string command = "cd " + folder.path() + " && " + ZH_BINARY_DIR +
                                "/tools/zh_runner hunt --level 3 --seed 1 --frames 900 --zombies 3 --still-zombies --verbose 2>&1";
    const RunnerOutput run = finishHunt(popen(command.c_str(), "r"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::regex supplied(R"(placeholder frame (\S+) \(([0-9.]+) x ([0-9.]+)\))");
    int faces = 0;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), supplied); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1].str();
        const auto row = listed.find(name);
        if (row == listed.end())
            continue;
        if (name.rfind("zombie_", 0) == 0 && name.find("_head_") != std::string::npos)
            ++faces;
        EXPECT_FLOAT_EQ(std::stof((*it)[2].str()), row->second.first) << (*it)[0];
        EXPECT_FLOAT_EQ(std::stof((*it)[3].str()), row->second.second) << (*it)[0];
    }
    EXPECT_GT(faces, 0) << "the zombies' faces are among the listed pictures\n" << run.output;
}

TEST_F(RunnerTest, BadInputIsRefusedWithAMessage)
{
    std::ofstream(folder.path() + "/bad.txt") << "10 dance 3\n";
    std::ofstream(folder.path() + "/bad_touch.txt") << "10 touch-down 100\n";
    std::ofstream(folder.path() + "/bad_finger.txt") << "10 touch-up 100 100 12\n";
    const std::string cases[] = {
        "--level 999 --seed 1 --frames 10",
        "--level 2 --seed 1 --frames 0",
        "--level 2 --seed x --frames 10",
        "--level 2 --seed 1 --frames 10 --fps 45",
        "--level 2 --seed 1 --frames 10 --script " + folder.path() + "/bad.txt",
        "--level 2 --seed 1 --frames 10 --script " + folder.path() + "/bad_touch.txt",
        "--level 2 --seed 1 --frames 10 --script " + folder.path() + "/bad_finger.txt",
        "--level 2 --seed 1 --frames 10 --script " + folder.path() + "/missing.txt",
        "--level 2 --seed 1 --frames 10 --png-every 5",
        "--level 2 --seed 1 --frames 10 --equip 3",
        "--level 2 --seed 1 --frames 10 --equip 22x",
        // No gear record: taken, the hunt would go on as if it had not been given.
        "--level 2 --seed 1 --frames 10 --equip 6",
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
