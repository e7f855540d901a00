#pragma once
// Files: asset lookup through search paths, whole-file reads and writes, the writable folder, plists.

#include "engine/base/Value.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The shared file utilities. Main thread only.
///
/// A relative name is looked up in each search path in order, then in the resource root itself;
/// an absolute name is used as it is. Relative search paths and names are taken relative to the
/// resource root (empty by default: the current directory). Writes and removals take the path as
/// given, without the search paths.
class FileUtils {
public:
    /// The shared instance.
    static FileUtils& instance();

    /// Replaces the search paths; an entry is a folder, with or without a trailing '/'.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    /// Adds a search path at the end, or at the front when `front` is set.
    void addSearchPath(const std::string& path, bool front = false);

    /// The folder that relative search paths and names start from; empty means the current directory.
    void setResourceRoot(const std::string& path);
    const std::string& getResourceRoot() const { return _resourceRoot; }

    /// The path of the first regular file that the name resolves to, or empty when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    /// True when the name resolves to a regular file.
    bool isFileExist(const std::string& filename) const;

    /// The whole file as text. A missing or unreadable file gives "" and a log line; `found`,
    /// when given, tells that case apart from an empty file.
    std::string getStringFromFile(const std::string& filename, bool* found = nullptr) const;
    /// The whole file as bytes; missing files as for getStringFromFile.
    std::vector<uint8_t> getDataFromFile(const std::string& filename, bool* found = nullptr) const;

    /// Replaces the file with the text. Writes a temporary file beside it and renames it over the
    /// old one, so a failed write (answered false, with a log line) leaves the old file whole.
    bool writeStringToFile(std::string_view content, const std::string& path) const;
    /// Replaces the file with the bytes, as writeStringToFile does.
    bool writeDataToFile(std::span<const uint8_t> bytes, const std::string& path) const;
    /// Removes the file; false when it could not be removed (a missing file included).
    bool removeFile(const std::string& path) const;

    /// The folder for the game's own files, ending in '/'; created on first use. By default
    /// "$HOME/.local/share/zombiehunt/", or "writable/" in the current directory without HOME.
    std::string getWritablePath();
    /// Moves the writable folder (tests point it at a fresh folder); creates it when missing.
    void setWritablePath(const std::string& path);

    /// The dictionary of an XML plist found through the search paths. A missing or malformed
    /// file, or one whose root is not a dictionary, gives an empty map and a log line.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    /// The array of an XML plist, with the same rules as getValueMapFromFile.
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    /// Writes the map as an XML plist (see Plist.h for how each type is written); false on failure.
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    /// Writes the vector as an XML plist; false on failure.
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& path) const;

private:
    FileUtils() = default;

    std::string resolveRelative(const std::string& path) const;
    bool readFile(const std::string& filename, std::string& content) const;
    bool writeFileAtomically(const void* data, size_t size, const std::string& path) const;
    Value readPlist(const std::string& filename, Value::Type rootType) const;
    bool writePlistFile(const Value& root, const std::string& path) const;

    std::vector<std::string> _searchPaths;
    std::string _resourceRoot;
    std::string _writablePath;
};

} // namespace engine
