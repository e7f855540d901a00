#pragma once
// Stored settings: a small key-value store kept as a plist in the writable folder.

#include "engine/base/Value.h"

#include <string>

namespace engine {

/// The device's stored settings. Changes stay in memory until flush() or destroyInstance();
/// nothing is written at process exit. Main thread only.
///
/// A key stored with another type than the one asked for converts as Value does ("1" read as an int
/// is 1). A missing file means no keys; a corrupt one is logged and treated as missing, and the next
/// flush replaces it.
class UserDefault {
public:
    /// The file name inside the writable folder.
    static constexpr const char* kFileName = "UserDefault.xml";

    /// The shared instance; the first call reads the file in the current writable folder.
    static UserDefault& instance();
    /// Flushes and drops the shared instance, so the next instance() reads the file again
    /// (tests call it after moving the writable folder).
    static void destroyInstance();
    /// Flushes the shared instance if there is one, making none (a periodic retry of a refused write).
    static bool flushInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    /// Writes the settings when they changed since the last flush. On failure (answered false) the
    /// changes stay pending and the next flush tries again.
    bool flush();

    /// The file the settings live in.
    const std::string& getFilePath() const { return _filePath; }

private:
    explicit UserDefault(std::string filePath);
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);

    std::string _filePath;
    ValueMap _values;
    bool _dirty = false;
};

} // namespace engine
