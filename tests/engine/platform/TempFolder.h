#pragma once
// Test helpers: a fresh folder removed afterwards, and captured log lines.

#include "engine/base/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

/// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zh-platform-XXXXXX").string();
        _path = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder, ending in '/'.
    const std::string& path() const { return _path; }

    /// Writes a file below the folder, creating its folders; returns its full path.
    std::string write(const std::string& name, const std::string& content) const
    {
        const std::filesystem::path full = _path + name;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return full.string();
    }

    /// The whole content of a file below the folder.
    std::string read(const std::string& name) const
    {
        std::ifstream in(_path + name, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    /// The names of the files directly in a folder below this one.
    std::vector<std::string> list(const std::string& folder = "") const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_path + folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::string _path;
};

/// Collects log lines while alive.
class LogCapture {
public:
    LogCapture()
    {
        engine::setLogSink([this](const std::string& tag, const std::string& line) { lines.push_back(tag + ": " + line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

} // namespace testing_support
