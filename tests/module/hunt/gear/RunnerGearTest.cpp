// The runner's gear lines, run as the program: a fired weapon tells its ammunition, ids outside the tables
// are refused before the hunt starts, and hunts with throwing zombies and a throwing boss play to their end.
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using support::RunnerOutput;
using support::runHunt;

// Each call overwrites gear.txt in the given folder, so several scripts can run one after another
// in the same one. The temporary stream closes at the end of its statement, which puts the whole
// script on disk before the runner starts.
RunnerOutput runScript(const std::string& folder, const std::string& lines, int frames)
{
    const std::string script = folder + "/gear.txt";
    std::ofstream(script) << lines;
    return runHunt("--level 2 --frames " + std::to_string(frames) + " --script " + script);
}

TEST(RunnerGearTest, AFiredWeaponTellsItsAmmunitionAndThrowsRun)
{
    support::TempFolder folder;
    // A script line is a frame number, a verb and its values: "30 throw 20 0.3 40" throws item 20
    // in frame 30 with power 0.3 at 40 degrees. The 120 frames leave time after the last throw in
    // frame 40.
    const RunnerOutput run = runScript(folder.path(), "10 fire 0 20\n30 throw 20 0.3 40\n40 throw 17 0.5 60\n", 120);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("shot: weapon 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ammo: weapon 0, "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("digest: "), std::string::npos);
}

TEST(RunnerGearTest, AThrownTrapTellsWhenItArmedAndWhomItClosedOn)
{
    // On level 3 the one zombie comes up for a bait and, fleeing from the player, steps on the trap thrown past it.
    support::TempFolder folder;
    const std::string script = folder.path() + "/trap.txt";
    // The player walks from frame 700 to 1025 and then throws twice at 45 degrees: item 20, the
    // trap, with power 0.9, and item 17, the bait, with 0.6. The stronger throw puts the trap
    // beyond the bait. The catch depends on these frames and powers together.
    std::ofstream(script) << "700 move 1\n1025 move 0\n1030 throw 20 0.9 45\n1035 throw 17 0.6 45\n";
    const RunnerOutput run = runHunt("--level 3 --frames 1400 --zombies 1 --script " + script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t line = run.output.find("trap 1: armed@");
    ASSERT_NE(line, std::string::npos) << run.output;
    // Cuts out the trap's own line, so that a match further down cannot count for it. If no
    // newline follows, the length is still larger than what is left and substr takes the rest.
    const std::string rest = run.output.substr(line, run.output.find('\n', line) - line);
    EXPECT_NE(rest.find(" closed on actor 2@"), std::string::npos) << rest;
    EXPECT_NE(run.output.find("catch: actor 2 by 20"), std::string::npos) << run.output;
}

TEST(RunnerGearTest, TheScriptUsesTheDrugAndBothPoisons)
{
    // On level 3 the one zombie comes up for the bait at about frame 1150; the poison row goes to it.
    support::TempFolder folder;
    const std::string script = folder.path() + "/poisons.txt";
    // Item 27 is the single poison and item 26 the row. The item thrown in frame 20 is covered by
    // the exit code alone. The run stops at 1310, soon after the row is laid.
    std::ofstream(script) << "20 throw 24 0 0\n30 throw 27 0 0\n700 move 1\n1030 move 0\n1040 throw 17 0.6 45\n"
                             "1300 throw 26 0 0\n";
    const RunnerOutput run = runHunt("--level 3 --frames 1310 --zombies 1 --script " + script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Counts the poison lines of one frame. The number is padded to four places, so frame 30 is
    // looked for as "[frame   30]". The text takes 25 characters with a four-digit frame and fits
    // the buffer of 32. Each search starts one character after the last match.
    auto poisonsAt = [&run](int frame) {
        char line[32];
        std::snprintf(line, sizeof line, "[frame %4d] poison: at (", frame);
        int found = 0;
        for (std::size_t at = run.output.find(line); at != std::string::npos; at = run.output.find(line, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(poisonsAt(30), 1) << "the single poison at the player\n" << run.output;
    EXPECT_GE(poisonsAt(1300), 3) << "a row of three to five at the zombie\n" << run.output;
    EXPECT_LE(poisonsAt(1300), 5);
}

TEST(RunnerGearTest, IdsOutsideTheTablesAreRefused)
{
    support::TempFolder folder;
    struct Case {
        const char* line;
        const char* message;
    };
    // The first three lines are well formed but name a weapon or item that has no entry. The other
    // two fail earlier, on their form: a power of 1.5 counts as a malformed line, just as a
    // missing angle does.
    for (const Case& c : {Case{"5 fire 11 20\n", "weapon 11 is not in the tables"},
                          Case{"5 fire -2 20\n", "weapon -2 is not in the tables"},
                          Case{"5 throw 22 0.5 30\n", "item 22 is not in the tables"},
                          Case{"5 throw 20 1.5 30\n", "is not FRAME throw ITEM POWER DEGREES"},
                          Case{"5 fire 3\n", "is not FRAME fire WEAPON DEGREES"}}) {
        const RunnerOutput run = runScript(folder.path(), c.line, 5);
        EXPECT_EQ(run.exitCode, 2) << c.line;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(RunnerGearTest, AHuntWithThrowingZombiesPlaysToItsEnd)
{
    const RunnerOutput run = runHunt("--level 3 --frames 1500 --zombies 1 --throwers 2 --script " +
                                  std::string(ZH_SOURCE_DIR) + "/tools/scripts/hunt_throwers.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("thrown: kind 0 at"), std::string::npos) << "the zombie throws a hammer\n" << run.output;
    // The newlines at both ends make this match the whole line, so it also rules out a second
    // throw and any other kind.
    EXPECT_NE(run.output.find("\nthrown weapons: 1 (kind 0: 1)\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("end: popup 3 (level ended), caught 1"), std::string::npos) << run.output;
    // 9 is not among the accepted values, so the runner has to stop with exit code 2 and list
    // those that are.
    const RunnerOutput refused = runHunt("--level 3 --frames 10 --throwers 9");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("--throwers is 2, 3, 4, 5, 6 or 12"), std::string::npos) << refused.output;
}

TEST(RunnerGearTest, ABossHuntWithThrowsPlaysToItsEndAndCountsTheThrows)
{
    const RunnerOutput run = runHunt("--level 3 --kind 680 --frames 2000 --script " + std::string(ZH_SOURCE_DIR) +
                                  "/tools/scripts/hunt_boss_throws.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("thrown: kind 1 at"), std::string::npos) << "the boss throws dynamite\n" << run.output;
    int total = 0, dynamite = 0;
    const auto closing = run.output.find("\nthrown weapons: ");
    ASSERT_NE(closing, std::string::npos) << run.output;
    // sscanf gives 2 only if both numbers were read, which needs kind 1 to come first in the list.
    // A total equal to its count then leaves no room for other kinds.
    ASSERT_EQ(std::sscanf(run.output.c_str() + closing, "\nthrown weapons: %d (kind 1: %d)", &total, &dynamite), 2)
        << run.output.substr(closing);
    EXPECT_GE(dynamite, 1);
    EXPECT_EQ(total, dynamite) << "a dynamite boss throws nothing else";
    const auto ended = run.output.find("popup: ");
    ASSERT_NE(ended, std::string::npos) << "the fight reaches the level-end screen\n" << run.output;
    // Compares just the nine characters at the first popup line. The space after the 0 belongs to
    // the comparison, so the number is matched as a whole.
    EXPECT_NE(run.output.compare(ended, 9, "popup: 0 "), 0) << "not the pause popup";
}

} // namespace
