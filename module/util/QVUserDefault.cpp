/*
 * Keeps flags and counters in one JSON object and pushes the whole of it out through a replaceable
 * function. A setter goes through insertAndFlush, which touches the object and then calls flush,
 * so each setter call costs one full upload. Uploads start at the store's own _uploader, by
 * default uploadToServer, which looks up the function shared between stores. Downloaded text comes
 * in by setValueDict and sends nothing back.
 */
#include "module/util/QVUserDefault.h"

#include "module/util/QVLog.h"

namespace {

/// The game-server client's upload, which the client registers at start-up from its higher layer.
QVUserDefault::Uploader& serverUploader()
{
    static QVUserDefault::Uploader uploader;
    return uploader;
}

void uploadToServer(const std::string& text, const std::string& section)
{
    // Looked up at each upload, so a store built before the client registers still reaches it
    // afterwards. Until then the upload is dropped with a log line and not queued.
    if (serverUploader())
        serverUploader()(text, section);
    else
        qv::log("no game-server client registered: section %s not uploaded", section.c_str());
}

} // namespace

QVUserDefault* QVUserDefault::getInstance()
{
    static QVUserDefault* store = new QVUserDefault();
    return store;
}

QVUserDefault::QVUserDefault() : _content(json11::Json::object{}), _uploader(uploadToServer) {}

bool QVUserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    // Presence is tested first because an absent key reads as null, hence false: with a default of
    // true, a missing key would otherwise answer false.
    if (!_content.hasObject(key))
        return defaultValue;
    return valueFor(key).bool_value();
}

int QVUserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    if (!_content.hasObject(key))
        return defaultValue;
    return valueFor(key).int_value();
}

float QVUserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    if (!_content.hasObject(key))
        return defaultValue;
    return static_cast<float>(valueFor(key).number_value());
}

double QVUserDefault::getDoubleForKey(const std::string& key, double defaultValue) const
{
    if (!_content.hasObject(key))
        return defaultValue;
    return valueFor(key).number_value();
}

std::string QVUserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    if (!_content.hasObject(key))
        return defaultValue;
    return valueFor(key).string_value();
}

void QVUserDefault::setBoolForKey(const std::string& key, bool value)
{
    insertAndFlush(key, json11::Json(value));
}

void QVUserDefault::setIntegerForKey(const std::string& key, int value)
{
    insertAndFlush(key, json11::Json(value));
}

void QVUserDefault::setFloatForKey(const std::string& key, float value)
{
    // JSON numbers are doubles. Widening a float is exact, so getFloatForKey narrows back to the
    // same float, though 0.1f shows up in the text as roughly 0.10000000149.
    insertAndFlush(key, json11::Json(static_cast<double>(value)));
}

void QVUserDefault::setDoubleForKey(const std::string& key, double value)
{
    insertAndFlush(key, json11::Json(value));
}

void QVUserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    insertAndFlush(key, json11::Json(value));
}

void QVUserDefault::insertAndFlush(const std::string& key, const json11::Json& value)
{
    _content.inster(key, value);
    flush();
}

void QVUserDefault::flush()
{
    _uploader(_content.dump(), kSectionName);
}

void QVUserDefault::clear()
{
    // The server keeps its copy until the next flush, which then sends only what was added after
    // this point.
    _content = json11::Json::object{};
}

bool QVUserDefault::setValueDict(const std::string& text)
{
    std::string error;
    json11::Json parsed = json11::Json::parse(text, error);
    // Taking anything but an object would upload it over the server's copy at the next change.
    if (!parsed.is_object()) {
        // An empty error means the text did parse, as [1] or 5 would, but into something other
        // than an object.
        qv::log("USER_DEFAULT section is not a JSON object (%s); the store keeps its content",
                error.empty() ? "another kind of value" : error.c_str());
        return false;
    }
    _content = std::move(parsed);
    return true;
}

void QVUserDefault::initDict() {}

void QVUserDefault::setUploader(Uploader uploader)
{
    // Affects this store alone, while setServerUploader reaches every store still on the default.
    _uploader = uploader ? std::move(uploader) : Uploader(uploadToServer);
}

void QVUserDefault::setServerUploader(Uploader uploader)
{
    serverUploader() = std::move(uploader);
}
