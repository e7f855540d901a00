#pragma once
// The module's own files, each directly under the engine's writable folder and named by its owner.

#include "engine/base/Value.h"
#include "module/util/Json.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

/// Whole-file reads and writes of dictionaries (XML property lists), texts and raw bytes.
/// Writes replace the whole file and answer whether it was written; callers that must not lose
/// data keep it and retry.
class SaveLoadWrapper {
public:
    /// Writes the map as the whole file; false when the write failed.
    static bool writeDictionary(const engine::ValueMap& dictionary, const std::string& fileName);
    /// The map in the file; an empty map when the file is missing or unreadable.
    static engine::ValueMap loadDictionary(const std::string& fileName);
    /// Writes the text's bytes as the whole file; false when the write failed.
    static bool writeStringToFile(const std::string& text, const std::string& fileName);
    /// Replaces the text with the file's content and answers true; false (text unchanged) when the file is missing.
    static bool loadStringFromFile(std::string& text, const std::string& fileName);
    /// Writes the bytes as the whole file; false when the write failed.
    static bool writeDataToFile(const unsigned char* bytes, std::size_t length, const std::string& fileName);
    /// Parses the file as JSON into the value when it exists (not JSON: the null value); answers false.
    static bool createUserDefaultDictionary(json11::Json& value, const std::string& fileName);
    /// Cloud storage is not used in this edition: answers true and does nothing.
    static bool getUploadFilestorageData(const std::vector<uint8_t>& data);
    /// Cloud storage is not used in this edition: answers true and does nothing.
    static bool getDownloadFilesTOGame(const std::string& fileName);
    /// Cloud storage is not used in this edition: answers true and does nothing.
    static bool getDownloadDict(const std::string& fileName, engine::ValueMap& dictionary);

private:
    /// The writable folder followed by the name.
    static std::string fullPath(const std::string& fileName);
};

} // namespace qv
