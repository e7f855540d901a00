// Every program and script of the project, as a newcomer starts it: --help prints the usage and does nothing
// else, and a wrong argument is one line naming it with exit status 2, before anything is built or run.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What one command left behind. The status stays -1 when the shell could not be started or did not
// exit normally, so a test that expects 0, 1 or 2 fails in both cases.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs the command line in the folder through the shell, standard output and error apart.
Outcome run(const std::string& folder, const std::string& command)
{
    // The error file gets a folder of its own: tests count the entries of the folder the command
    // ran in, and a file of run() there would look like something the command left.
    support::TempFolder scratch;
    const std::string errors = scratch.file("stderr");
    // The redirections belong to the command after &&, not to cd. The command itself stays
    // unquoted, so that the shell splits its arguments and takes leading assignments such as
    // BUILD_DIR='...'. With /dev/null as its input, a command that reads standard input meets the
    // end of file instead of waiting.
    const std::string line = "cd '" + folder + "' && " + command + " 2>'" + errors + "' </dev/null";
    Outcome outcome;
    // popen hands back standard output alone, which is why standard error takes the way through a
    // file.
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe)
        return outcome;
    std::array<char, 4096> buffer{};
    // A piece holds at most 4095 characters, so a line of 5000, its newline included, arrives as
    // 4095 and 905 and is joined again here. The output is read to its end before pclose, which
    // closes the pipe under a command still writing.
    while (fgets(buffer.data(), buffer.size(), pipe))
        outcome.out += buffer.data();
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit status: WEXITSTATUS takes the 2 of a refusal out
    // of it. Where the shell outlives a command killed by a signal, the shell's own exit status,
    // above 128, is what shows.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after pclose has waited for the command, when its messages are complete. When cd
    // failed the file was never made, and err stays empty.
    FILE* file = std::fopen(errors.c_str(), "r");
    while (file && fgets(buffer.data(), buffer.size(), file))
        outcome.err += buffer.data();
    if (file)
        std::fclose(file);
    return outcome;
}

// The macros here must hold absolute paths, since run() changes into another folder before the
// shell looks the command up.
std::string tool(const std::string& name) { return std::string(ZH_BINARY_DIR) + "/tools/" + name; }
std::string script(const std::string& name) { return std::string(ZH_SOURCE_DIR) + "/tools/" + name; }
std::string hostJar() { return std::string(ZH_BINARY_DIR) + "/host/host.jar"; }

// One line of a refusal table. The text is searched for anywhere in standard error, so "--frames"
// accepts any message that mentions the option, while "--frames needs a value" also pins the
// wording.
struct Case {
    std::string command;
    /// What the one line of a refusal names.
    std::string named;
};

/// A script's build folder, which neither --help nor a refusal may create.
class CommandLines : public ::testing::Test {
protected:
    // Points all three build folder variables at the same missing folder, whichever of them the
    // script reads. They are assignments before bash, so they hold for this one command, and a
    // caller can put more in front, as "SEED=x " does.
    std::string scripted(const std::string& command) const
    {
        return "BUILD_DIR='" + build + "' FUZZ_BUILD_DIR='" + build + "' COVERAGE_BUILD_DIR='" + build + "' bash " + command;
    }
    // Must stay declared before build: members are initialised in this order, and build asks
    // folder for its path.
    support::TempFolder folder;
    // Only a name; nothing creates it, so its existence after a run means that a command started a
    // build.
    std::string build = folder.file("never-built");
};

// The commands run one after another in the same empty folder, and what they left there is checked
// once at the end. A failure of those last checks therefore does not tell which command was at
// fault.
TEST_F(CommandLines, HelpPrintsTheUsageAndDoesNothingElse)
{
    const std::string java = "java -cp '" + hostJar() + "' com.quenvari.talvessa.vemo.";
    // Some entries put --help behind other arguments, even ones refused without it: "hunt.sh
    // --equip 3" and "mutants.sh no-such-commit" each give status 2 in the next test, yet must
    // print the usage here. A program thus has to look for --help before it judges the rest.
    const std::string commands[] = {
        scripted(script("run.sh") + " --help"),
        scripted(script("run.sh") + " --frames 10 --help"),
        scripted(script("server.sh") + " --help"),
        scripted(script("test.sh") + " --help"),
        scripted(script("test.sh") + " -R Scheduler --help"),
        scripted(script("fuzz.sh") + " --help"),
        scripted(script("coverage.sh") + " --help"),
        scripted(script("coverage.sh") + " -L playthrough --top 5 --help"),
        scripted(script("shuffled.sh") + " --help"),
        scripted(script("overlay.sh") + " --help"),
        scripted(script("setup.sh") + " --help"),
        scripted(script("playthrough.sh") + " --kill-at 10 --help"),
        scripted(script("hunt.sh") + " --help"),
        scripted(script("hunt.sh") + " --equip 3 --help"),
        scripted(script("mutants.sh") + " no-such-commit --help"),
        scripted(script("pictures.sh") + " --check --help"),
        tool("zh_runner") + " --help",
        tool("zh_runner") + " hunt --help",
        tool("zh_runner") + " hunt --level 2 --help",
        std::string(ZH_SERVER_PROGRAM) + " --help",
        java + "HostMain --help",
        tool("zh_toolkit_picture") + " --help",
        tool("zh_same_pixels") + " --help",
        tool("zh_frontend_pictures") + " --help",
        tool("zh_shop_pictures") + " --help",
        tool("zh_hud_pictures") + " --help",
        tool("zh_popup_pictures") + " --help",
        tool("zh_guide_pictures") + " --help",
        tool("zh_actor_picture") + " --help",
        tool("zh_heads") + " --help",
        "python3 " + script("check_layers.py") + " --help",
        "python3 " + script("check_docs.py") + " --help",
        "python3 " + script("placeholder_atlases.py") + " --help",
        "python3 " + script("case_table/case_table.py") + " --help",
        "python3 " + script("member_check/member_check.py") + " --help",
    };
    // Copied into a vector because the array cannot grow by the tool that is not built everywhere.
    std::vector<std::string> all(std::begin(commands), std::end(commands));
    if (std::filesystem::exists(tool("zh_case_table"))) // built where ICU is installed
        all.push_back(tool("zh_case_table") + " --help");
    for (const std::string& command : all) {
        const Outcome help = run(folder.path(), command);
        // EXPECT rather than ASSERT, so one failing command does not hide the results of those
        // after it.
        EXPECT_EQ(help.status, 0) << command << "\n" << help.err;
        // Searching backwards from position 0 can match only there: the result is 0 when the
        // output begins with the usage and npos otherwise, even if the word comes later.
        EXPECT_EQ(help.out.rfind("usage: ", 0), 0u) << command << "\n" << help.out;
        EXPECT_EQ(help.err, "") << command;
    }
    // Nothing was built, and no picture or database was left where the tools ran.
    EXPECT_FALSE(std::filesystem::exists(build));
    // Counts the entries up to the default-constructed iterator, which is the end of any listing;
    // 0 means the folder is still empty.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
}

// Each case is run by itself and must give status 2, a single line on standard error that contains
// the expected text, and a pointer to --help.
TEST_F(CommandLines, AWrongArgumentIsOneLineNamingItAndStatusTwo)
{
    // Holds the files the cases themselves need, apart from the folder the commands run in. They
    // are passed by full path for that reason.
    support::TempFolder data;
    // Begins with a space so that it can be appended to a command as it is. The server cases share
    // the one database path, which works because none of them may get as far as creating it.
    const std::string db = " --db " + data.file("server.db");
    int scripts = 0;
    // Writes the lines to a new file and returns its full path. The number matters: the whole
    // table is built before the first command runs, so with one shared name every case would read
    // the last content. The first call writes script1.txt, the second script2.txt.
    const auto bad = [&](const std::string& lines) { return data.write("script" + std::to_string(++scripts) + ".txt", lines); };
    const std::string java = "java -cp '" + hostJar() + "' com.quenvari.talvessa.vemo.";
    // Where a command has several arguments, those before the wrong one are meant to pass, so that
    // the message can be tied to one of them: in "--equip 4 --equip 23" the expected text is the
    // quoted "23", not just the option. Keep that when adding a case, or it may pass for another
    // reason than the one it is there for.
    const Case cases[] = {
        {scripted(script("run.sh") + " --frames abc"), "--frames"},
        {scripted(script("run.sh") + " --frames"), "--frames needs a value"},
        {scripted(script("run.sh") + " --script no-such-script.txt"), "no-such-script.txt"},
        {scripted(script("run.sh") + " --fast"), "unknown option \"--fast\""},
        {scripted(script("run.sh") + " --server"), "--server needs a value"},
        {scripted(script("run.sh") + " --server localhost:8080"), "--server"},
        {scripted(script("run.sh") + " --png 120"), "--png"},
        {scripted(script("run.sh") + " --size 1920"), "--size"},
        {scripted(script("test.sh") + " --filter Scheduler"), "unknown option \"--filter\""},
        {scripted(script("overlay.sh") + " --all"), "unexpected argument \"--all\""},
        {scripted(script("test.sh") + " -R"), "-R needs a value"},
        {scripted(script("test.sh") + " -j many"), "-j"},
        {scripted(script("test.sh") + " Scheduler"), "\"Scheduler\""},
        {scripted(script("fuzz.sh") + " soon"), "\"soon\""},
        {scripted(script("fuzz.sh") + " 5 no_such_target"), "no_such_target"},
        {scripted(script("fuzz.sh") + " 5 --all"), "--all"},
        {scripted(script("coverage.sh") + " --top 0"), "--top"},
        {scripted(script("coverage.sh") + " -R"), "-R needs a value"},
        {scripted(script("coverage.sh") + " hunt"), "unexpected argument \"hunt\""},
        {scripted(script("coverage.sh") + " --report -L playthrough"), "--report runs no test"},
        {"SEED=x " + scripted(script("shuffled.sh")), "SEED"},
        {scripted(script("shuffled.sh") + " extra"), "extra"},
        {scripted(script("setup.sh") + " extra"), "extra"},
        // zh_server's options, as its source declares them, checked before the server is built.
        {scripted(script("server.sh") + " --port 0 --db x.db --threads 0"), "--threads"},
        {scripted(script("server.sh") + " --port 0 --db"), "--db needs a value"},
        {scripted(script("server.sh") + " --port 0"), "--port and --db are required"},
        {scripted(script("server.sh") + " --db x.db --verbose"), "--port and --db are required"},
        {scripted(script("mutants.sh")), "the BASE commit is missing"},
        {scripted(script("mutants.sh") + " --file tests/CMakeLists.txt"), "--file needs a product file"},
        {scripted(script("mutants.sh") + " no-such-commit"), "\"no-such-commit\" is no commit"},
        {scripted(script("mutants.sh") + " HEAD --count 0"), "--count"},
        {scripted(script("mutants.sh") + " HEAD --budget soon"), "--budget"},
        {scripted(script("mutants.sh") + " HEAD --boundaries --seed 2"), "--boundaries tries every boundary slip: no --seed"},
        {scripted(script("mutants.sh") + " HEAD --only 3,,4"), "--only needs pick numbers separated by commas"},
        {scripted(script("playthrough.sh") + " --kill-at 0"), "--kill-at"},
        {scripted(script("playthrough.sh") + " --script no-such-script.txt"), "no-such-script.txt"},
        {scripted(script("playthrough.sh") + " --outage"), "unknown argument \"--outage\""},
        // Beyond the host's own bound, which it would refuse only after the build.
        {scripted(script("playthrough.sh") + " --kill-at 1000001"), "--kill-at"},
        {scripted(script("hunt.sh") + " --zombies 0"), "--zombies"},
        {scripted(script("hunt.sh") + " --script no-such-script.txt"), "no-such-script.txt"},
        {scripted(script("hunt.sh") + " --fast"), "unknown argument \"--fast\""},
        // What the runner would refuse is refused before the build.
        {scripted(script("hunt.sh") + " --equip 3"), "--equip"},
        {scripted(script("hunt.sh") + " --equip 4 --equip 23"), "\"23\""},
        {scripted(script("hunt.sh") + " --equip 6"), "\"6\""},
        {scripted(script("hunt.sh") + " --zombies 101"), "--zombies"},
        {scripted(script("hunt.sh") + " --frames 10000001"), "--frames"},
        {scripted(script("hunt.sh") + " --level 10000"), "--level"},
        {scripted(script("hunt.sh") + " --seed 99999999999999999999"), "--seed"},
        {scripted(script("hunt.sh") + " --png-every 30"), "--png-every K needs --out DIR"},
        {scripted(script("pictures.sh")), "needs --check or --write"},
        {scripted(script("pictures.sh") + " --check --write"), "exclude each other"},
        {scripted(script("pictures.sh") + " --fix"), "unknown argument \"--fix\""},
        {tool("zh_runner") + " --frames abc", "--frames"},
        {tool("zh_runner") + " --frames 0", "--frames"},
        {tool("zh_runner") + " --demo", "unknown option \"--demo\""},
        {tool("zh_runner") + " --png 5", "--png"},
        {tool("zh_runner") + " hunt --level", "--level needs a value"},
        {tool("zh_runner") + " hunt --level 2 --frames 5 --fps 45", "--fps"},
        {tool("zh_runner") + " hunt --level 2 --frames 5 --speed 2", "unknown option \"--speed\""},
        {tool("zh_runner") + " hunt --level 2 --frames 5 --script missing.txt", "missing.txt"},
        {tool("zh_runner") + " hunt --level 2 --frames 5 --script " + bad("10 button two\n"), "FRAME button ID"},
        {std::string(ZH_SERVER_PROGRAM) + " --port abc" + db, "--port"},
        {std::string(ZH_SERVER_PROGRAM) + " --port 0 --verbos" + db, "unknown option \"--verbos\""},
        {std::string(ZH_SERVER_PROGRAM) + " --port 0 --settings no-such-folder" + db, "no-such-folder"},
        {java + "HostMain --frames 1e3", "--frames"},
        {java + "HostMain --dpi", "--dpi needs a value"},
        {java + "HostMain --fast", "unknown option \"--fast\""},
        {java + "HostMain --script no-such-script.txt", "no-such-script.txt"},
        {java + "HostMain --script " + bad("tap 10 left 5\n"), "tap FRAME X Y"},
        {java + "HostMain --script " + bad("touch 10 down 1 5\n"), "touch FRAME"},
        {java + "HostMain --script " + bad("stop-after KioskScene soon\n"), "stop-after"},
        {java + "HostMain --clock soon", "--clock"},
        {java + "HostMain --kill-at 0", "--kill-at"},
        // The built-in road's backgrounds it cannot go on from, at the edges of each span.
        {java + "HostMain --background-at 2111", "frames 2111 to 2179 (the world map's first second)"},
        {java + "HostMain --background-at 2179", "frames 2111 to 2179"},
        {java + "HostMain --background-at 2293", "frames 2293 to 2301 (the hunt being set up)"},
        {java + "HostMain --background-at 2301", "frames 2293 to 2301"},
        {java + "HostMain --background-at 2612", "frames 2612 to 3468 (the hunt from its first bait until its last shot is held)"},
        {java + "HostMain --background-at 3468", "frames 2612 to 3468"},
        {scripted(script("run.sh") + " --background-at 3000"), "frames 2612 to 3468"},
        {scripted(script("run.sh") + " --server http://127.0.0.1:9/ --background-at 900"), "--background-at with --server"},
        {java + "HostMain --script " + bad("hold +10 shoot\n"), "hold FRAME CONTROL FRAMES"},
        {java + "HostMain --script " + bad("outage 10 disk 60\n"), "outage FRAME server|folder FRAMES"},
        {java + "HostMain --script " + bad("restart wait soon KioskScene\n"), "wait FRAME SCENE"},
        {java + "HostMain --script " + bad("press 300 play\ndebug +10 level four\n"), "debug FRAME clock SECONDS|level N|seed N"},
        {java + "HostMain --script " + bad("debug 1 seed -3\n"), "debug FRAME clock SECONDS|level N|seed N"},
        {java + "HostMain --script " + bad("debug 1 reseed 2.5\n"), "debug FRAME clock SECONDS|level N|seed N|reseed N"},
        {java + "HostMain --script " + bad("debug 1 reseed\n"), "debug FRAME clock SECONDS|level N|seed N|reseed N"},
        {java + "HostMain --script " + bad("answer getVersionName 1.0\nwave 10\n"), "unknown script line: wave 10"},
        {tool("zh_toolkit_picture") + " .", "missing"},
        {tool("zh_frontend_pictures") + " . out extra", "\"extra\""},
        {tool("zh_shop_pictures") + " --dark . out", "unknown option \"--dark\""},
        {tool("zh_hud_pictures"), "missing"},
        {tool("zh_popup_pictures") + " . out extra", "\"extra\""},
        {tool("zh_guide_pictures") + " . out extra", "\"extra\""},
        {tool("zh_actor_picture") + " --x", "unknown option \"--x\""},
        {tool("zh_heads") + " sheets . out", "sheets"},
        {tool("zh_same_pixels") + " one.png", "missing"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Asked of the disk at run time, so the same test passes with and without the tool.
    if (std::filesystem::exists(tool("zh_case_table"))) {
        all.push_back({tool("zh_case_table") + " --all", "unknown option \"--all\""});
        all.push_back({tool("zh_case_table") + " six", "\"six\" is no Unicode version"});
    }
    for (const Case& c : all) {
        const Outcome refused = run(folder.path(), c.command);
        EXPECT_EQ(refused.status, 2) << c.command << "\n" << refused.out << refused.err;
        // Counts newlines, so the message must also end with one: text without a final newline
        // counts 0 and fails, just as two lines do.
        EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << c.command << "\n" << refused.err;
        EXPECT_NE(refused.err.find(c.named), std::string::npos) << c.command << "\n" << refused.err;
        EXPECT_NE(refused.err.find("--help"), std::string::npos) << c.command << ": says where the usage is\n" << refused.err;
    }
    // The Python tools answer as their argument parser does: the usage line, then the error naming it.
    for (const std::string name : {"check_layers.py", "check_docs.py", "placeholder_atlases.py", "case_table/case_table.py",
                                   "member_check/member_check.py"}) {
        // Python's argparse by default takes an unambiguous beginning of an option for the option
        // itself. The bogus argument is therefore a misspelling and not a shortened name, which
        // could be accepted.
        const std::string command = "python3 " + script(name) + " --chek";
        const Outcome refused = run(folder.path(), command);
        // The count of one line is not asked for here, because argparse writes its usage to
        // standard error before the error.
        EXPECT_EQ(refused.status, 2) << command << "\n" << refused.out << refused.err;
        EXPECT_NE(refused.err.find("unrecognized arguments: --chek"), std::string::npos) << command << "\n" << refused.err;
        EXPECT_EQ(refused.out, "") << command << ": nothing done";
    }
    EXPECT_FALSE(std::filesystem::exists(build));
    // No refused server command may have opened its database, which would have left this file.
    EXPECT_FALSE(std::filesystem::exists(data.file("server.db")));
}

// Every script of tools/ and every program built in tools/, found by listing them, so a new one is held to the
// same answers: its usage for --help, and one line with status 2 for an option nobody has, nothing built.
TEST_F(CommandLines, EveryScriptAndProgramAnswersHelpAndRefusesABogusOption)
{
    std::vector<std::pair<std::string, std::string>> commands; // the command, what its usage line starts with
    // Lists the folder itself and not its subfolders, so scripts kept deeper are not found here.
    // The usage is expected to name the script as tools/NAME although it is started by its full
    // path.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZH_SOURCE_DIR) + "/tools")) {
        const std::string name = entry.path().filename().string();
        // Goes by the ending alone: a file meant only to be used by other scripts, such as
        // common.sh, is held to the same answers if it ends in .sh.
        if (entry.path().extension() == ".sh")
            commands.emplace_back(scripted(entry.path().string()), "usage: tools/" + name);
    }
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZH_BINARY_DIR) + "/tools")) {
        const std::string name = entry.path().filename().string();
        // Passes over folders and the build system's own files beside the programs. A program
        // whose name does not begin with zh_ would go unchecked.
        if (name.rfind("zh_", 0) == 0 && entry.is_regular_file())
            commands.emplace_back(entry.path().string(), "usage: " + name);
    }
    // The server has a path macro of its own, so it is added by hand instead of relying on the
    // listings.
    commands.emplace_back(ZH_SERVER_PROGRAM, "usage: zh_server");
    // CI's own script: asked for its usage it must not start the checks.
    commands.emplace_back(scripted(std::string(ZH_SOURCE_DIR) + "/.ci/run"), "usage: .ci/run");
    // A floor, not the exact number. Without it a wrong folder with few or no matches would leave
    // the loop little to do and the test would pass.
    ASSERT_GE(commands.size(), 10u);
    for (const auto& [command, usage] : commands) {
        const Outcome help = run(folder.path(), command + " --help");
        EXPECT_EQ(help.status, 0) << command << "\n" << help.err;
        EXPECT_EQ(help.out.rfind(usage, 0), 0u) << command << "\n" << help.out;
        EXPECT_EQ(help.err, "") << command;
        // Run in the same folder as the --help before it, so the closing checks cover both
        // answers.
        const Outcome bogus = run(folder.path(), command + " --no-such-option");
        EXPECT_EQ(bogus.status, 2) << command << "\n" << bogus.out << bogus.err;
        // Stricter than the table of wrong arguments, which does not look at standard output.
        EXPECT_EQ(bogus.out, "") << command;
        EXPECT_EQ(std::count(bogus.err.begin(), bogus.err.end(), '\n'), 1) << command << "\n" << bogus.err;
        // The option has to appear in double quotes, exactly as it was given.
        EXPECT_NE(bogus.err.find("\"--no-such-option\""), std::string::npos) << command << "\n" << bogus.err;
        EXPECT_NE(bogus.err.find("--help"), std::string::npos) << command << "\n" << bogus.err;
    }
    EXPECT_FALSE(std::filesystem::exists(build));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
}

// run() changes into the test's folder first, so a tool that took a relative path from its own
// place would put the picture elsewhere and fail the checks for the file.
TEST_F(CommandLines, RelativePathsLandInTheCallersFolder)
{
    // Frame 3 lies within the 5 frames of the run and the arguments are well formed, so the
    // missing folder is the only obstacle. That makes it status 1, a failed job, and not 2, a
    // wrong argument.
    const Outcome demo = run(folder.path(), tool("zh_runner") + " --frames 5 --png 3=pictures/three.png");
    // The folder is not there: the job fails and says so.
    EXPECT_EQ(demo.status, 1) << demo.out << demo.err;
    EXPECT_NE(demo.err.find("could not be written"), std::string::npos) << demo.err;

    // The one change between the two runs: the same command now succeeds, which ties the failure
    // above to the folder.
    std::filesystem::create_directory(folder.file("pictures"));
    const Outcome written = run(folder.path(), tool("zh_runner") + " --frames 5 --png 3=pictures/three.png");
    EXPECT_EQ(written.status, 0) << written.out << written.err;
    EXPECT_TRUE(std::filesystem::exists(folder.file("pictures/three.png"))) << written.out;

    // Unlike the folder of --png, the one named by --out need not exist: nothing here creates
    // shots, and the run must still succeed.
    const Outcome hunt = run(folder.path(), tool("zh_runner") + " hunt --level 2 --frames 4 --png-every 2 --out shots");
    EXPECT_EQ(hunt.status, 0) << hunt.out << hunt.err;
    // With a picture every 2 frames, the last of 4 frames is due one. Its name carries the frame
    // number padded to five digits.
    EXPECT_TRUE(std::filesystem::exists(folder.file("shots/hunt_00004.png")));
    // The engine's and the game's chatter stays behind --verbose.
    EXPECT_EQ(hunt.err, "");

    // Frame 9 of a run of 5 is only a wish that cannot be met, not a malformed argument, hence
    // status 1 again.
    const Outcome late = run(folder.path(), tool("zh_runner") + " --frames 5 --png 9=nine.png");
    EXPECT_EQ(late.status, 1) << "a frame the run never reaches fails it\n" << late.out;
}

/// A loopback port held without listening while it lives: a connection to it is refused.
class DeafPort {
public:
    DeafPort()
    {
        // Zeroed, so the port is 0 and bind lets the system choose a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Goes in as the room available and comes back as the size getsockname filled in.
        socklen_t length = sizeof address;
        // Each step runs only if the one before it worked, and getsockname is what tells the port
        // chosen by bind. After any failure port_ stays 0, which a user of the class must check.
        if (held_ >= 0 && ::bind(held_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(held_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    // The port is free for other programs from here on, so the object has to outlive every command
    // that is given the port.
    ~DeafPort() { ::close(held_); }
    // A copy would close the same descriptor a second time.
    DeafPort(const DeafPort&) = delete;
    DeafPort& operator=(const DeafPort&) = delete;
    int port() const { return port_; }

private:
    // Opened before the constructor's body runs, which binds it. Nobody calls listen() on it, and
    // that is what makes connections fail.
    int held_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int port_ = 0;
};

// Status 1 stands for a job that was understood but could not be done. The last two runs are the
// contrast: a level or a script the runner cannot accept still gives 2.
TEST_F(CommandLines, AFailedJobExitsOne)
{
    // A server nobody answers on fails the run before anything is built, in one line on standard error.
    const DeafPort deaf;
    // Port 0 would mean that none is held, and the address below would prove nothing.
    ASSERT_GT(deaf.port(), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(deaf.port()) + "/";
    const Outcome unreachable = run(folder.path(), scripted(script("run.sh") + " --server " + url));
    EXPECT_EQ(unreachable.status, 1) << unreachable.out << unreachable.err;
    // Compared whole, unlike the refusals above, so a second line or another wording fails.
    EXPECT_EQ(unreachable.err, "run.sh: the game server at " + url + " cannot be reached\n");
    EXPECT_EQ(unreachable.out, "");
    EXPECT_FALSE(std::filesystem::exists(build));

    // A report with no run before it has no profiles to read.
    const Outcome unmeasured = run(folder.path(), scripted(script("coverage.sh") + " --report"));
    EXPECT_EQ(unmeasured.status, 1) << unmeasured.out << unmeasured.err;
    EXPECT_EQ(unmeasured.err, "coverage.sh: no profiles in " + build + ": run without --report first\n");
    EXPECT_FALSE(std::filesystem::exists(build));

    // A folder of another build is refused as it is, run or report: the coverage preset would make it over.
    const std::string cache = "CMAKE_BUILD_TYPE:STRING=Release\nCMAKE_CXX_FLAGS:STRING=\n";
    // Two lines are enough to make the folder look configured by CMake. The text is kept in a
    // variable to be compared with the file after each run.
    folder.write("other-build/CMakeCache.txt", cache);
    const std::string otherFolder = folder.file("other-build");
    // Both ways into the script are tried on the same folder. The command is put together without
    // scripted(), since the coverage folder must be this one and not the missing one.
    for (const char* options : {" -R nothing", " --report"}) {
        const Outcome refused =
            run(folder.path(), "COVERAGE_BUILD_DIR='" + otherFolder + "' bash " + script("coverage.sh") + options);
        EXPECT_EQ(refused.status, 1) << options << refused.out << refused.err;
        EXPECT_EQ(refused.err, "coverage.sh: " + otherFolder + " is not a coverage build: name another folder or remove it\n");
        // The refusal must leave the cache as it was, and the next check allows no new file beside
        // it.
        EXPECT_EQ(folder.read("other-build/CMakeCache.txt"), cache);
        EXPECT_EQ(folder.list("other-build"), std::vector<std::string>{"CMakeCache.txt"});
    }

    // Nobody can create a folder in Linux's /proc, not even root, so this fails whichever user
    // runs the tests.
    const Outcome unwritable = run(folder.path(), tool("zh_runner") + " hunt --level 2 --frames 4 --png-every 2 --out /proc/no");
    EXPECT_EQ(unwritable.status, 1) << unwritable.out << unwritable.err;
    EXPECT_NE(unwritable.err.find("/proc/no"), std::string::npos) << unwritable.err;

    // A level that does not exist is refused with the list of those that do.
    const Outcome level = run(folder.path(), tool("zh_runner") + " hunt --level 1 --frames 4");
    EXPECT_EQ(level.status, 2);
    // The expected text stops after "2-", so the last level can change without touching the test.
    EXPECT_NE(level.err.find("there is no level 1; the levels are 2-"), std::string::npos) << level.err;

    // Frame 10 is a valid start, which leaves the word after it as the only fault. The script is
    // then given by its bare name, found because the runner starts in this folder.
    const std::string lines = folder.write("bad.txt", "10 jmp\n");
    const Outcome script = run(folder.path(), tool("zh_runner") + " hunt --level 2 --frames 4 --script bad.txt");
    EXPECT_EQ(script.status, 2);
    EXPECT_NE(script.err.find("line 1 has the unknown command \"jmp\""), std::string::npos) << script.err;
}

} // namespace

// tools/compilers.sh plays every script of tools/scripts/: each has its line, and a script no line plays (a new
// road) fails the run before anything is built, so a road added later is compared on both compilers too.
TEST_F(CommandLines, CompilersFailsOnAScriptNoLinePlays)
{
    // Skipping the build lets the script come to its own checks quickly. The second build folder
    // is a missing one too.
    const std::string skip = "ZH_SKIP_BUILD=1 CLANG_BUILD_DIR='" + folder.file("never-built-clang") + "' ";
    const Outcome every = run(folder.path(), skip + scripted(script("compilers.sh")));
    EXPECT_EQ(every.status, 1) << every.out << every.err;
    // Getting as far as the missing game module means that every script had its line: the run
    // below lacks the module as well, yet is stopped by the script without a line.
    EXPECT_EQ(every.err, "compilers.sh: no game module in " + build + ": build it first, or leave ZH_SKIP_BUILD unset\n");

    // The tool in a copy of tools/ whose scripts hold one road more.
    support::TempFolder tree;
    // A copy, so that the extra road never appears in the source tree. The tool has to take its
    // scripts from beside itself, or it would not see the added one.
    const std::filesystem::path tools = tree.file("tools");
    std::filesystem::create_directories(tools);
    for (const char* name : {"compilers.sh", "common.sh"})
        std::filesystem::copy_file(script(name), tools / name);
    // With its default options copy creates the target folder and copies the files directly in it,
    // without going down into subfolders.
    std::filesystem::copy(script("scripts"), tools / "scripts");
    tree.write("tools/scripts/roof_road.txt", "press 300 play\n");
    const Outcome added = run(folder.path(), skip + scripted((tools / "compilers.sh").string()));
    EXPECT_EQ(added.status, 1) << added.out << added.err;
    EXPECT_EQ(added.err, "compilers.sh: no line of compilers.sh plays tools/scripts/roof_road.txt: give it one\n");
    EXPECT_EQ(added.out, "");
    EXPECT_FALSE(std::filesystem::exists(build));
}
