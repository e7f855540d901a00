#pragma once
// A fresh folder for one test, removed with its contents at the end.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace support {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zh-test-XXXXXX").string();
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
    /// The full path of a file below the folder.
    std::string file(const std::string& name) const { return _path + name; }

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

} // namespace support
