/*
 * Tests file lookup, reading, writing and removal on real files in a temporary folder. The object
 * under test is a process-wide singleton, so the fixture points its resource root at that folder
 * before each test and resets root and search paths afterwards. Lookups go through the search
 * paths in order and then the root; reads tell a missing file from an empty one; writes must
 * replace a file completely or leave it as it was.
 */
#include "engine/platform/FileUtils.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>

namespace {

using engine::FileUtils;
using support::LogCapture;
using support::TempFolder;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops here when no folder could be made, because the tests build their paths by
        // appending to this one.
        ASSERT_FALSE(temp.path().empty());
        files.setResourceRoot(temp.path());
        files.setSearchPaths({});
    }
    void TearDown() override
    {
        // The singleton outlives the fixture, so later tests in this process would otherwise look
        // in a folder that is gone.
        files.setResourceRoot("");
        files.setSearchPaths({});
    }

    TempFolder temp;
    FileUtils& files = FileUtils::instance();
};

TEST_F(FileUtilsTest, ResolvesThroughSearchPathsInOrderThenTheRoot)
{
    // Each file contains the name of its folder, so a read shows which copy was chosen.
    temp.write("hd/both.txt", "hd");
    temp.write("sd/both.txt", "sd");
    temp.write("sd/only-sd.txt", "sd");
    temp.write("root.txt", "root");
    temp.write("hd/root.txt", "hd");
    // A directory with a file-like name, placed in the first search path to check that lookup does
    // not accept it.
    std::filesystem::create_directories(temp.path() + "hd/folder.txt");

    files.setSearchPaths({"hd", "sd/"});
    // A missing trailing slash is added when the paths are set, and an existing one is not
    // doubled.
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"hd/", "sd/"}));
    EXPECT_EQ(files.fullPathForFilename("both.txt"), temp.path() + "hd/both.txt");
    EXPECT_EQ(files.fullPathForFilename("only-sd.txt"), temp.path() + "sd/only-sd.txt");
    EXPECT_EQ(files.fullPathForFilename("root.txt"), temp.path() + "hd/root.txt");
    EXPECT_EQ(files.fullPathForFilename("folder.txt"), "") << "a folder is not a file";
    EXPECT_EQ(files.fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_FALSE(files.isFileExist("missing.txt"));

    files.setSearchPaths({"sd", "hd"});
    EXPECT_EQ(files.getStringFromFile("both.txt"), "sd");

    files.setSearchPaths({});
    EXPECT_EQ(files.fullPathForFilename("root.txt"), temp.path() + "root.txt");
    // With no search paths only the root itself is searched, not the folders in it.
    EXPECT_EQ(files.fullPathForFilename("both.txt"), "");
    files.addSearchPath("sd");
    // The flag puts the path in front of those already there, so hd wins again although it was
    // added last.
    files.addSearchPath("hd", true);
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"hd/", "sd/"}));
    EXPECT_EQ(files.getStringFromFile("both.txt"), "hd");
}

TEST_F(FileUtilsTest, TakesAbsoluteNamesAndSearchPathsAsTheyAre)
{
    TempFolder elsewhere;
    const std::string absolute = elsewhere.write("abs/file.txt", "far");
    // An absolute search path must be used as it stands, not appended to the resource root.
    files.setSearchPaths({elsewhere.path() + "abs"});
    EXPECT_EQ(files.fullPathForFilename("file.txt"), absolute);
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    EXPECT_TRUE(files.isFileExist(absolute));
    EXPECT_FALSE(files.isFileExist(elsewhere.path() + "abs/none.txt"));
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndTellsMissingFromEmpty)
{
    // The explicit length is needed because the text contains a zero byte. The six bytes would
    // expose a read that stops at zero or changes line endings.
    const std::string binary("a\0b\xff\r\n", 6);
    temp.write("data.bin", binary);
    temp.write("empty.txt", "");
    LogCapture log;

    bool found = false;
    EXPECT_EQ(files.getStringFromFile("data.bin", &found), binary);
    EXPECT_TRUE(found);
    const std::vector<uint8_t> bytes = files.getDataFromFile("data.bin", &found);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);
    EXPECT_TRUE(found);

    EXPECT_EQ(files.getStringFromFile("empty.txt", &found), "");
    EXPECT_TRUE(found);
    // Reading an empty file is a success and logs nothing, unlike the two missing reads below,
    // which log one line each.
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(files.getStringFromFile("missing.txt", &found), "");
    EXPECT_FALSE(found);
    EXPECT_TRUE(files.getDataFromFile("missing.txt", &found).empty());
    EXPECT_FALSE(found);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("missing.txt"), std::string::npos);
}

TEST_F(FileUtilsTest, WritesReplaceTheWholeFileAndLeaveNoTemporaryFile)
{
    const std::string path = temp.path() + "out.txt";
    ASSERT_TRUE(files.writeStringToFile("a longer first text", path));
    // The second text is shorter on purpose: overwriting in place without truncating would leave
    // "shortger first text".
    ASSERT_TRUE(files.writeStringToFile("short", path));
    EXPECT_EQ(temp.read("out.txt"), "short");

    const std::vector<uint8_t> bytes{0, 1, 2, 255};
    ASSERT_TRUE(files.writeDataToFile(bytes, path));
    EXPECT_EQ(files.getDataFromFile(path), bytes);
    ASSERT_TRUE(files.writeStringToFile("", path));
    EXPECT_EQ(temp.read("out.txt"), "");
    EXPECT_EQ(temp.list(), std::vector<std::string>{"out.txt"});
}

TEST_F(FileUtilsTest, AFailedWriteReportsFalseAndKeepsTheOldFile)
{
    LogCapture log;
    // Three ways to fail before any content is stored: the parent folder is missing, the name is
    // empty, and the target is a folder. Each must log exactly one line.
    EXPECT_FALSE(files.writeStringToFile("x", temp.path() + "no-such-folder/out.txt"));
    EXPECT_FALSE(files.writeStringToFile("x", ""));
    std::filesystem::create_directories(temp.path() + "a-folder");
    EXPECT_FALSE(files.writeStringToFile("x", temp.path() + "a-folder"));
    EXPECT_EQ(log.lines().size(), 3u);

    // A write that fails half-way (here: the file size limit) must not cut the existing file short.
    const std::string path = temp.write("save.txt", "the old, complete content");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // turns into an ordinary write error that the code can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, so it can be raised again without privileges. The 1000 bytes
    // written below cannot fit in 8.
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = files.writeStringToFile(std::string(1000, 'n'), path);
    // Restored before any expectation runs, because the limit holds for every file the process
    // writes, including a redirected test report.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(temp.read("save.txt"), "the old, complete content");
    EXPECT_EQ(temp.list().size(), 2u) << "only save.txt and a-folder remain";
}

TEST_F(FileUtilsTest, RemovesFiles)
{
    const std::string path = temp.write("gone.txt", "x");
    EXPECT_TRUE(files.removeFile(path));
    EXPECT_FALSE(files.isFileExist(path));
    // Removing a file that is already gone reports false.
    EXPECT_FALSE(files.removeFile(path));
}

TEST_F(FileUtilsTest, WritablePathEndsWithASlashAndExists)
{
    // Neither level exists yet, so both have to be created, and the trailing slash has to be
    // added.
    files.setWritablePath(temp.path() + "writable/nested");
    EXPECT_EQ(files.getWritablePath(), temp.path() + "writable/nested/");
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() + "writable/nested"));

    // Back to the default, which lives under HOME.
    const char* oldHome = std::getenv("HOME");
    // Copied because the setenv call below may invalidate the pointer that getenv returned.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", (temp.path() + "home").c_str(), 1);
    // An empty path selects the default location.
    files.setWritablePath("");
    const std::string fallback = files.getWritablePath();
    // HOME is put back before the checks, and one that was unset becomes unset again rather than
    // empty.
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
    EXPECT_EQ(fallback, temp.path() + "home/.local/share/zombiehunt/");
    EXPECT_TRUE(std::filesystem::is_directory(fallback));
    files.setWritablePath(temp.path());
}

} // namespace
