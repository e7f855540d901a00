/*
 * Checks the key and value settings store: its defaults, its persistence across a simulated
 * restart, and how it behaves when its file is damaged or cannot be written. The store is a
 * singleton kept in a file below the writable folder, so the fixture points that folder at a
 * temporary one and drops the instance around each test. A restart is played by destroyInstance()
 * followed by instance(), which loads the file again. Setters change memory at once; flush(),
 * flushInstance() or destroying the instance brings the changes to disk.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::FileUtils;
using engine::UserDefault;
using support::LogCapture;
using support::TempFolder;

// Gives each test an empty writable folder and no live store, so neither settings nor files carry
// over from one test to the next.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both steps come before the test's first instance() call, so the store it creates belongs
        // to this test's folder.
        FileUtils::instance().setWritablePath(temp.path());
        UserDefault::destroyInstance();
    }
    // Destroying the store can still write a file. TearDown runs before the fixture's members are
    // destroyed, so the folder exists at that moment.
    void TearDown() override { UserDefault::destroyInstance(); }

    TempFolder temp;
};

TEST_F(UserDefaultTest, AFreshStoreAnswersTheDefaults)
{
    UserDefault& settings = UserDefault::instance();
    EXPECT_EQ(settings.getFilePath(), temp.path() + "UserDefault.xml");
    EXPECT_TRUE(settings.getBoolForKey("jdsnfjs1", true));
    EXPECT_FALSE(settings.getBoolForKey("jdsnfjs1"));
    EXPECT_EQ(settings.getIntegerForKey("n", 7), 7);
    EXPECT_EQ(settings.getIntegerForKey("n"), 0);
    EXPECT_EQ(settings.getFloatForKey("f", 1.5f), 1.5f);
    EXPECT_EQ(settings.getDoubleForKey("d", 2.5), 2.5);
    EXPECT_EQ(settings.getStringForKey("s", "fallback"), "fallback");
    EXPECT_EQ(settings.getStringForKey("s"), "");
    // Having nothing to save counts as success. Asking for a key with a default does not store
    // that default, or a file would appear here.
    EXPECT_TRUE(settings.flush());
    EXPECT_FALSE(FileUtils::instance().isFileExist(settings.getFilePath())) << "nothing changed, nothing written";
}

TEST_F(UserDefaultTest, ValuesSurviveARestart)
{
    {
        UserDefault& settings = UserDefault::instance();
        settings.setBoolForKey("flag", true);
        settings.setIntegerForKey("count", -12);
        settings.setFloatForKey("ratio", 0.1f);
        settings.setDoubleForKey("precise", 1.0 / 3.0);
        settings.setStringForKey("language", "es <&>");
        settings.setIntegerForKey("count", 13);
        EXPECT_EQ(settings.getIntegerForKey("count"), 13) << "a set is seen before the flush";
        ASSERT_TRUE(settings.flush());
    }
    // The reference taken above is invalid from here on; the inner block keeps it from being used
    // by mistake.
    UserDefault::destroyInstance();

    UserDefault& reloaded = UserDefault::instance();
    EXPECT_TRUE(reloaded.getBoolForKey("flag"));
    EXPECT_EQ(reloaded.getIntegerForKey("count"), 13);
    // Exact comparisons on purpose: 0.1f and 1.0 / 3.0 have no finite short binary form, so a file
    // that kept too few digits would bring back a neighbouring number.
    EXPECT_EQ(reloaded.getFloatForKey("ratio"), 0.1f);
    EXPECT_EQ(reloaded.getDoubleForKey("precise"), 1.0 / 3.0);
    EXPECT_EQ(reloaded.getStringForKey("language"), "es <&>");
    // The default of 5 is for a key that is absent. This key exists with text that is no number,
    // so the answer is the converted 0.
    EXPECT_EQ(reloaded.getIntegerForKey("language", 5), 0) << "another type converts as a value does";
}

TEST_F(UserDefaultTest, DestroyingTheInstanceFlushesPendingChanges)
{
    UserDefault::instance().setStringForKey("k", "v");
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::instance().getStringForKey("k"), "v");
}

TEST_F(UserDefaultTest, ACorruptFileMeansDefaultsAndIsReplacedByTheNextFlush)
{
    temp.write("UserDefault.xml", "<plist><dict><key>a</key>");
    // The capture begins before the store is created, so a line logged while the damaged file
    // loads is counted.
    LogCapture log;
    UserDefault& settings = UserDefault::instance();
    EXPECT_EQ(settings.getIntegerForKey("a", 4), 4);
    EXPECT_EQ(log.lines().size(), 1u);

    settings.setIntegerForKey("a", 5);
    ASSERT_TRUE(settings.flush());
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("a"), 5);
}

TEST_F(UserDefaultTest, AKeyThatIsNotXmlTextIsLeftOutAndTheRestIsStored)
{
    // A damaged file can hold a key with a byte that is not UTF-8; it must not stop every later save.
    temp.write("UserDefault.xml", "<plist><dict><key>By\xb4tes</key><integer>1</integer>"
                                  "<key>kept</key><integer>2</integer></dict></plist>");
    UserDefault& settings = UserDefault::instance();
    settings.setIntegerForKey("new", 3);
    // A control character that XML text cannot hold, added through a setter. With the damaged key
    // from the file, two keys now have to be left out.
    settings.setIntegerForKey(std::string("ctl\x01", 4), 4);
    {
        LogCapture log;
        ASSERT_TRUE(settings.flush());
        // One line for each key left out, while flush() still returns true because the other
        // entries were stored.
        EXPECT_EQ(log.lines().size(), 2u);
    }
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("kept"), 2);
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("new"), 3);
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("By\xb4tes", -1), -1);
}

TEST_F(UserDefaultTest, AFailedFlushKeepsTheChangesForTheNextOne)
{
    UserDefault& settings = UserDefault::instance();
    // A folder where the file belongs makes the write fail.
    std::filesystem::create_directories(settings.getFilePath());
    settings.setBoolForKey("saved", true);
    {
        LogCapture log;
        EXPECT_FALSE(settings.flush());
        EXPECT_FALSE(log.lines().empty());
    }
    // The folder is empty, so remove() can delete it and the path becomes free for the file. The
    // next flush succeeds without setting the value again, which shows that the failed one left it
    // pending.
    std::filesystem::remove(settings.getFilePath());
    EXPECT_TRUE(settings.flush());
    UserDefault::destroyInstance();
    EXPECT_TRUE(UserDefault::instance().getBoolForKey("saved"));
}

TEST_F(UserDefaultTest, FollowsTheWritableFolderAfterAReset)
{
    UserDefault::instance().setIntegerForKey("where", 1);
    UserDefault::destroyInstance();

    TempFolder other;
    FileUtils::instance().setWritablePath(other.path());
    // The value 1 was saved in the first folder. The new folder has no file, so the default of -1
    // comes back.
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("where", -1), -1);
    EXPECT_EQ(UserDefault::instance().getFilePath(), other.path() + "UserDefault.xml");
    // Drops the store while its folder still exists; the local folder is removed when the test
    // body ends, before TearDown runs.
    UserDefault::destroyInstance();
}

} // namespace

namespace {

// The periodic retry flushes pending changes, but makes no store: one made then would hold the file as it was,
// and miss what is written there before the store is first used.
TEST_F(UserDefaultTest, FlushingTheSharedStoreMakesNone)
{
    // The path is put together by hand, because asking the store for it would create the very
    // instance that this test needs to be absent.
    const std::string path = temp.path() + UserDefault::kFileName;
    EXPECT_TRUE(UserDefault::flushInstance());
    ASSERT_TRUE(FileUtils::instance().writeValueMapToFile({{"count", engine::Value(4)}}, path));
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("count"), 4);

    UserDefault::instance().setIntegerForKey("count", 5);
    EXPECT_TRUE(UserDefault::flushInstance());
    UserDefault::destroyInstance();
    // Reads the file through FileUtils, so the check does not depend on a store's copy in memory.
    EXPECT_EQ(FileUtils::instance().getValueMapFromFile(path).at("count").asInt(), 5);
}

} // namespace
