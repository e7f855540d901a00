#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/platform/Plist.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kTag = "FileUtils";

std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool createFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        logMessage(kTag, "cannot create the folder %s: %s", path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

std::string defaultWritablePath()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return withTrailingSlash(home) + ".local/share/zombiehunt/";
    return "writable/";
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

FileUtils& FileUtils::instance()
{
    static FileUtils utils;
    return utils;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths)
{
    _searchPaths.clear();
    for (std::string& path : paths)
        _searchPaths.push_back(withTrailingSlash(std::move(path)));
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    if (front)
        _searchPaths.insert(_searchPaths.begin(), withTrailingSlash(path));
    else
        _searchPaths.push_back(withTrailingSlash(path));
}

void FileUtils::setResourceRoot(const std::string& path)
{
    _resourceRoot = withTrailingSlash(path);
}

std::string FileUtils::resolveRelative(const std::string& path) const
{
    if (!path.empty() && path.front() == '/')
        return path;
    return _resourceRoot + path;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty())
        return {};
    if (filename.front() == '/')
        return isRegularFile(filename) ? filename : std::string();
    for (const std::string& searchPath : _searchPaths) {
        std::string candidate = resolveRelative(searchPath + filename);
        if (isRegularFile(candidate))
            return candidate;
    }
    std::string candidate = resolveRelative(filename);
    return isRegularFile(candidate) ? candidate : std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::readFile(const std::string& filename, std::string& content) const
{
    content.clear();
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        logMessage(kTag, "file not found: %s", filename.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        logMessage(kTag, "cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    char buffer[64 * 1024];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, count);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        logMessage(kTag, "cannot read %s", path.c_str());
        content.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename, bool* found) const
{
    std::string content;
    const bool ok = readFile(filename, content);
    if (found)
        *found = ok;
    return content;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename, bool* found) const
{
    std::string content;
    const bool ok = readFile(filename, content);
    if (found)
        *found = ok;
    return std::vector<uint8_t>(content.begin(), content.end());
}

bool FileUtils::writeFileAtomically(const void* data, size_t size, const std::string& path) const
{
    if (path.empty()) {
        logMessage(kTag, "cannot write a file without a name");
        return false;
    }
    // The temporary file sits beside the target so that the rename stays on one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        logMessage(kTag, "cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        logMessage(kTag, "cannot write %s: %s", path.c_str(), std::strerror(savedErrno));
    }
    return ok;
}

bool FileUtils::writeStringToFile(std::string_view content, const std::string& path) const
{
    return writeFileAtomically(content.data(), content.size(), path);
}

bool FileUtils::writeDataToFile(std::span<const uint8_t> bytes, const std::string& path) const
{
    return writeFileAtomically(bytes.data(), bytes.size(), path);
}

bool FileUtils::removeFile(const std::string& path) const
{
    if (std::remove(path.c_str()) == 0)
        return true;
    if (errno != ENOENT)
        logMessage(kTag, "cannot remove %s: %s", path.c_str(), std::strerror(errno));
    return false;
}

std::string FileUtils::getWritablePath()
{
    if (_writablePath.empty()) {
        _writablePath = defaultWritablePath();
        createFolder(_writablePath);
    }
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path)
{
    _writablePath = withTrailingSlash(path);
    if (!_writablePath.empty())
        createFolder(_writablePath);
}

Value FileUtils::readPlist(const std::string& filename, Value::Type rootType) const
{
    std::string content;
    if (!readFile(filename, content))
        return {};
    Value root;
    std::string error;
    if (!parsePlist(content, root, error)) {
        logMessage(kTag, "malformed plist %s: %s", filename.c_str(), error.c_str());
        return {};
    }
    if (root.getType() != rootType) {
        logMessage(kTag, "plist %s does not hold %s at its root", filename.c_str(),
                   rootType == Value::Type::MAP ? "a dictionary" : "an array");
        return {};
    }
    return root;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const
{
    return readPlist(filename, Value::Type::MAP).asValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const
{
    return readPlist(filename, Value::Type::VECTOR).asValueVector();
}

bool FileUtils::writePlistFile(const Value& root, const std::string& path) const
{
    std::string xml;
    std::string error;
    if (!writePlist(root, xml, error)) {
        logMessage(kTag, "cannot write %s as a plist: %s", path.c_str(), error.c_str());
        return false;
    }
    return writeStringToFile(xml, path);
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const
{
    return writePlistFile(Value(map), path);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) const
{
    return writePlistFile(Value(vector), path);
}

} // namespace engine
