/*
 * Holds the device settings in memory and mirrors them to the engine's UserDefault store. The
 * shared instance loads once on first use; after that the getters answer from memory and the
 * stored settings are written back as a whole by saveSettings. An instance that has not been
 * loaded must not be updated, since its defaults would overwrite the stored values.
 */
#include "module/util/GameSettings.h"

#include "engine/platform/UserDefault.h"

namespace {

// These strings locate values already stored on devices: after a key changes, its old value is no
// longer found and the default applies.
constexpr const char* kSoundsKey = "jdsnfjs1";
constexpr const char* kMusicKey = "jdsnfjs2";
constexpr const char* kNotificationsKey = "jdsnfjs3";
constexpr const char* kCloudSaveKey = "jdsnfjs4";
constexpr const char* kLanguageKey = "jdsnfjs5";
constexpr const char* kLastIgnoredSaveKey = "jdsnfjs6";
constexpr const char* kSavedOnceKey = "jdsnfjs7";

} // namespace

GameSettings& GameSettings::sharedSettings()
{
    static GameSettings* settings = [] {
        // Never deleted, so the returned reference stays valid even while other statics are
        // destroyed at exit.
        auto* created = new GameSettings();
        created->loadSettings();
        return created;
    }();
    return *settings;
}

void GameSettings::loadSettings()
{
    const engine::UserDefault& store = engine::UserDefault::instance();
    _soundsEnabled = store.getBoolForKey(kSoundsKey, true);
    _musicEnabled = store.getBoolForKey(kMusicKey, true);
    _cloudSaveEnabled = store.getBoolForKey(kCloudSaveKey, true);
    _notificationsEnabled = store.getBoolForKey(kNotificationsKey, true);
    _savedLanguage = store.getStringForKey(kLanguageKey, "");
    _lastIgnoredSaveId = store.getIntegerForKey(kLastIgnoredSaveKey, 0);
}

void GameSettings::saveSettings()
{
    engine::UserDefault& store = engine::UserDefault::instance();
    store.setBoolForKey(kSoundsKey, _soundsEnabled);
    store.setBoolForKey(kMusicKey, _musicEnabled);
    store.setBoolForKey(kCloudSaveKey, _cloudSaveEnabled);
    store.setBoolForKey(kNotificationsKey, _notificationsEnabled);
    store.setIntegerForKey(kLastIgnoredSaveKey, _lastIgnoredSaveId);
    // An empty choice therefore lasts only for this run: a language stored earlier is read back by
    // the next loadSettings.
    if (!_savedLanguage.empty())
        store.setStringForKey(kLanguageKey, _savedLanguage);
    store.setBoolForKey(kSavedOnceKey, true);
    store.flush();
}

bool GameSettings::loadOldData()
{
    return false;
}

void GameSettings::updateSwitch(bool& field, bool enabled)
{
    // Setting the same value again skips the write of all settings and the flush.
    if (field == enabled)
        return;
    // The field refers to the member itself and must change first, because saveSettings writes
    // what the members hold.
    field = enabled;
    saveSettings();
}

void GameSettings::updateSounds(bool enabled)
{
    updateSwitch(_soundsEnabled, enabled);
}

void GameSettings::updateMusic(bool enabled)
{
    updateSwitch(_musicEnabled, enabled);
}

void GameSettings::updateNotifications(bool enabled)
{
    updateSwitch(_notificationsEnabled, enabled);
}

void GameSettings::updateCloudSave(bool enabled)
{
    updateSwitch(_cloudSaveEnabled, enabled);
}

void GameSettings::updateLastIgnoredSave(int saveId)
{
    // Unlike the switches, this saves even when the id is unchanged.
    _lastIgnoredSaveId = saveId;
    saveSettings();
}

void GameSettings::updateLanguage(const std::string& language)
{
    _savedLanguage = language;
    saveSettings();
}
