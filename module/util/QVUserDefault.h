#pragma once
// A small key-value store kept on the game server: its whole content is one JSON object, uploaded
// as the save section "USER_DEFAULT" on every change.

#include "module/util/Json.h"

#include <functional>
#include <string>

/// The per-account flags and counters store. In memory and on the server only; no local file.
class QVUserDefault {
public:
    /// Hands a section text and its name to the server client.
    using Uploader = std::function<void(const std::string& text, const std::string& section)>;

    /// The name of the save section the store is uploaded as.
    static constexpr const char* kSectionName = "USER_DEFAULT";

    /// The single store, created on first use with an empty object.
    static QVUserDefault* getInstance();

    /// A store with an empty object that uploads through the game-server client.
    QVUserDefault();

    /// The boolean under the key; the default when absent, false for a value of another kind.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    /// The number under the key as an int; the default when absent, 0 for another kind.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    /// The number under the key as a float; the default when absent, 0 for another kind.
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    /// The number under the key as a double; the default when absent, 0 for another kind.
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    /// The string under the key; the default when absent, empty for another kind.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;

    // Each setter adds the key only when it is absent (a present key keeps its value), then flushes.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    /// Uploads the whole object as the section "USER_DEFAULT".
    void flush();
    /// Empties the store without uploading.
    void clear();
    /// Makes the downloaded section text the content without uploading. Text that is not a JSON
    /// object is refused with a log line and the content stays as it was; answers whether it was taken.
    bool setValueDict(const std::string& text);
    /// Does nothing.
    void initDict();

    /// The content as it would be uploaded.
    std::string dump() const { return _content.dump(); }
    /// Replaces where uploads go (tests capture them); an empty uploader restores the server client.
    void setUploader(Uploader uploader);
    /// Where every store's default uploader sends the section: the game-server client registers itself
    /// here at start-up, since it lives above this folder.
    static void setServerUploader(Uploader uploader);

private:
    /// Inserts the value when the key is absent, then flushes.
    void insertAndFlush(const std::string& key, const json11::Json& value);
    /// The value under the key, or null.
    const json11::Json& valueFor(const std::string& key) const { return _content[key]; }

    json11::Json _content;
    Uploader _uploader;
};
