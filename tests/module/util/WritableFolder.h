#pragma once
// Points the engine's writable folder at a fresh folder for one test and removes it afterwards.

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <filesystem>
#include <string>
#include <unistd.h>

class WritableFolder {
public:
    WritableFolder()
        : _path(std::filesystem::temp_directory_path()
                / ("util_tests_" + std::to_string(::getpid()) + "_" + std::to_string(_count++)))
    {
        std::filesystem::remove_all(_path);
        engine::FileUtils::instance().setWritablePath(_path.string() + "/");
        engine::UserDefault::destroyInstance();
    }
    ~WritableFolder()
    {
        engine::UserDefault::destroyInstance();
        std::filesystem::remove_all(_path);
    }
    /// The full path of a file in the folder.
    std::string file(const std::string& name) const { return (_path / name).string(); }

private:
    static inline int _count = 0;
    std::filesystem::path _path;
};
