/*
 * Keeps settings in a map in memory and stores them as one plist file. The shared instance loads
 * the file when it is first asked for. Getters look a key up with find() and let Value convert it,
 * while setters pass through set(), which marks the map as changed. flush() writes the whole map,
 * and only when that mark is set.
 */
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

#include <memory>

namespace engine {

namespace {

// Holds the owner rather than the object, so the instance can be dropped and made again, and
// callers can test for one without creating it.
std::unique_ptr<UserDefault>& sharedInstance()
{
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

} // namespace

UserDefault& UserDefault::instance()
{
    std::unique_ptr<UserDefault>& shared = sharedInstance();
    // The path is fixed here; a writable folder moved later is not noticed until the instance is
    // dropped. The two parts are joined as they are, so the folder path must end with its
    // separator.
    if (!shared)
        shared.reset(new UserDefault(FileUtils::instance().getWritablePath() + kFileName));
    return *shared;
}

void UserDefault::destroyInstance()
{
    std::unique_ptr<UserDefault>& shared = sharedInstance();
    // Must precede reset(), as pending changes live only in the instance.
    if (shared)
        shared->flush();
    shared.reset();
}

bool UserDefault::flushInstance()
{
    std::unique_ptr<UserDefault>& shared = sharedInstance();
    // With no instance there is nothing pending, which counts as success.
    return !shared || shared->flush();
}

// Loading does not set _dirty, so a run that changes nothing never rewrites the file.
UserDefault::UserDefault(std::string filePath) : _filePath(std::move(filePath))
{
    // A missing file is a fresh device, not an error; only a present file is read (and its faults logged).
    const FileUtils& files = FileUtils::instance();
    if (files.isFileExist(_filePath))
        _values = files.getValueMapFromFile(_filePath);
}

// The pointer leads into _values, so use it before the map changes. Null means the key is absent,
// which sets it apart from a stored 0 or false.
const Value* UserDefault::find(const std::string& key) const
{
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

// The default stands in only for an absent key: a stored false is returned even when defaultValue
// is true. The other getters work the same way.
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    const Value* value = find(key);
    return value ? value->asString() : defaultValue;
}

// Replaces the old value along with its type. Storing an equal value still marks the settings as
// changed.
void UserDefault::set(const std::string& key, Value value)
{
    _values.insert_or_assign(key, std::move(value));
    _dirty = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, Value(value)); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, Value(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, Value(value)); }

bool UserDefault::flush()
{
    if (!_dirty)
        return true;
    // A key a plist cannot hold (read from a damaged file, or set so) would fail every write and lose
    // every later change: it is left out of the file instead.
    ValueMap writable;
    // A key left out of the file stays in _values and can be read until the instance is dropped.
    for (const auto& [key, value] : _values) {
        if (isXmlText(key))
            writable.emplace(key, value);
        else
            logMessage("UserDefault", "key of %zu bytes is not XML text; not stored", key.size());
    }
    if (!FileUtils::instance().writeValueMapToFile(writable, _filePath))
        return false;
    // Cleared only after a successful write; clearing it earlier would make the next flush() skip
    // the retry.
    _dirty = false;
    return true;
}

} // namespace engine
