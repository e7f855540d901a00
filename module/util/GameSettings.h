#pragma once
// Settings of the device, not of the saved game: sound, music, notifications, cloud save, language.

#include <string>

/// The device settings, kept in the engine's stored settings under opaque keys and written back on
/// every change. Never part of the save sections uploaded to the game server.
class GameSettings {
public:
    /// The shared settings; the first call creates them and loads the stored values.
    static GameSettings& sharedSettings();

    /// Settings with the defaults, not yet loaded (the shared instance loads itself).
    GameSettings() = default;

    /// Reads the six stored keys, with their defaults for missing keys.
    void loadSettings();
    /// Writes every stored key, the language only when not empty, marks the save and flushes.
    void saveSettings();
    /// There is no older settings format to migrate: always false.
    bool loadOldData();

    bool isSoundsEnabled() const { return _soundsEnabled; }
    bool isMusicEnabled() const { return _musicEnabled; }
    bool isNotificationsEnabled() const { return _notificationsEnabled; }
    bool isCloudSaveEnabled() const { return _cloudSaveEnabled; }
    int lastIgnoredSaveId() const { return _lastIgnoredSaveId; }
    /// The language the player chose; empty means the device language.
    std::string savedLanguage() const { return _savedLanguage; }
    /// True while a scene change is under way; never stored.
    bool isSoundsPausedForTransition() const { return _soundsPausedForTransition; }

    /// Sets the switch; saves only when it changes.
    void updateSounds(bool enabled);
    /// Sets the switch; saves only when it changes.
    void updateMusic(bool enabled);
    /// Sets the switch; saves only when it changes.
    void updateNotifications(bool enabled);
    /// Sets the switch; saves only when it changes.
    void updateCloudSave(bool enabled);
    /// Sets the id and saves.
    void updateLastIgnoredSave(int saveId);
    /// Sets the language and saves (an empty language is not written, so it cannot clear a stored one).
    void updateLanguage(const std::string& language);
    /// Sets the unstored transition flag.
    void updateSoundsPausedForTransition(bool paused) { _soundsPausedForTransition = paused; }

private:
    /// Sets a switch and saves when its value changes.
    void updateSwitch(bool& field, bool enabled);

    bool _soundsEnabled = true;
    bool _musicEnabled = true;
    bool _cloudSaveEnabled = true;
    bool _notificationsEnabled = true;
    std::string _savedLanguage;
    int _lastIgnoredSaveId = 0;
    bool _soundsPausedForTransition = false;
};
