/*
 * Follows the settings from their defaults through changes to a later run, which is imitated by
 * dropping the store object and opening it again. Loading fills a GameSettings object from the
 * store, and an update that changes a value writes the settings back, so a second object shows
 * what was really kept.
 */
#include "module/util/GameSettings.h"

#include "tests/support/WritableFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Reads the stored settings back as a fresh run would.
engine::UserDefault& reopenedStore()
{
    engine::UserDefault::destroyInstance();
    return engine::UserDefault::instance();
}

} // namespace

TEST(GameSettings, FreshDeviceHasDefaultsAndTheFirstChangeWritesEveryKey)
{
    support::WritableFolder folder;
    GameSettings settings;
    settings.loadSettings();
    EXPECT_TRUE(settings.isSoundsEnabled());
    EXPECT_TRUE(settings.isMusicEnabled());
    EXPECT_TRUE(settings.isNotificationsEnabled());
    EXPECT_TRUE(settings.isCloudSaveEnabled());
    EXPECT_EQ(settings.savedLanguage(), "");
    EXPECT_EQ(settings.lastIgnoredSaveId(), 0);
    EXPECT_FALSE(settings.isSoundsPausedForTransition());

    settings.updateMusic(true); // unchanged: nothing written
    EXPECT_FALSE(std::filesystem::exists(engine::UserDefault::instance().getFilePath()));

    settings.updateMusic(false);
    engine::UserDefault& store = reopenedStore();
    // Here, in the loop and in the integer check the fallback differs from the expected value, so
    // a key that was not written fails the test.
    EXPECT_FALSE(store.getBoolForKey("jdsnfjs2", true));
    for (const char* key : {"jdsnfjs1", "jdsnfjs3", "jdsnfjs4", "jdsnfjs7"})
        EXPECT_TRUE(store.getBoolForKey(key, false)) << key;
    EXPECT_EQ(store.getIntegerForKey("jdsnfjs6", -1), 0);
    EXPECT_EQ(store.getStringForKey("jdsnfjs5", "absent"), "absent"); // an empty language is never written
}

TEST(GameSettings, StoredValuesComeBackInTheNextRun)
{
    support::WritableFolder folder;
    {
        // The block ends this object before the store is reopened, so the values checked below
        // come from what was stored.
        GameSettings settings;
        settings.loadSettings();
        settings.updateSounds(false);
        settings.updateNotifications(false);
        settings.updateCloudSave(false);
        settings.updateLastIgnoredSave(42);
        settings.updateLanguage("ko");
        // This flag is not kept: the next run reads false.
        settings.updateSoundsPausedForTransition(true);
    }
    reopenedStore();
    GameSettings next;
    next.loadSettings();
    EXPECT_FALSE(next.isSoundsEnabled());
    EXPECT_TRUE(next.isMusicEnabled());
    EXPECT_FALSE(next.isNotificationsEnabled());
    EXPECT_FALSE(next.isCloudSaveEnabled());
    EXPECT_EQ(next.lastIgnoredSaveId(), 42);
    EXPECT_EQ(next.savedLanguage(), "ko");
    EXPECT_FALSE(next.isSoundsPausedForTransition());
    EXPECT_FALSE(next.loadOldData());

    next.updateLanguage(""); // cannot clear a stored language
    // The change holds in memory only; the third object finds ko again.
    EXPECT_EQ(next.savedLanguage(), "");
    reopenedStore();
    GameSettings third;
    third.loadSettings();
    EXPECT_EQ(third.savedLanguage(), "ko");
}
