#pragma once
// JSON for the server: request bodies parsed into RapidJSON documents, replies built as objects.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace server {

/// A parsed document, or empty when the text is not JSON (nesting is bounded so a hostile body cannot
/// exhaust the stack) or a string in it is not UTF-8, as `notUtf8` tells.
std::optional<rapidjson::Document> parseJson(std::string_view text, bool* notUtf8 = nullptr);
/// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isUtf8(std::string_view text);
/// The text with every byte that starts no well-formed UTF-8 sequence replaced by U+FFFD.
std::string repairedUtf8(std::string_view text);
/// Compact text of a value, always UTF-8: bytes that are not become U+FFFD.
std::string dumpJson(const rapidjson::Value& value);

/// A JSON object under construction; members keep the order they were set in.
class JsonObject {
public:
    JsonObject();
    JsonObject(const JsonObject& other);
    JsonObject& operator=(const JsonObject& other);

    JsonObject& set(std::string_view key, int64_t value);
    JsonObject& set(std::string_view key, int value) { return set(key, static_cast<int64_t>(value)); }
    JsonObject& set(std::string_view key, bool value);
    JsonObject& set(std::string_view key, std::string_view value);
    JsonObject& set(std::string_view key, const char* value) { return set(key, std::string_view(value)); }
    /// A deep copy of a value (an object, array or any other).
    JsonObject& set(std::string_view key, const rapidjson::Value& value);
    JsonObject& set(std::string_view key, const JsonObject& value) { return set(key, value.value()); }
    JsonObject& setNull(std::string_view key);

    /// Appends a copy of the value to the array member, made on first use.
    JsonObject& append(std::string_view key, const rapidjson::Value& value);
    JsonObject& append(std::string_view key, const JsonObject& value) { return append(key, value.value()); }
    JsonObject& appendText(std::string_view key, std::string_view text);
    /// Makes the member an empty array when it is not yet there.
    JsonObject& ensureArray(std::string_view key);

    const rapidjson::Value& value() const { return _document; }
    std::string dump() const { return dumpJson(_document); }

private:
    rapidjson::Value& member(std::string_view key);

    rapidjson::Document _document;
};

} // namespace server
