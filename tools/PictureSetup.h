#pragma once
// What a picture tool needs: `<tool> <source folder> <out folder>` read (usage for --help), the asset search
// paths of the source folder, a fresh scratch folder as the writable folder, and English texts.

#include "engine/platform/FileUtils.h"
#include "module/util/TextManager.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace picture_setup {

struct Folders {
    std::string source;
    std::string out;
};

/// The folders, set up; empty with `exitCode` set (0 after --help, 2 for wrong arguments) when the tool should end.
inline std::optional<Folders> start(int argc, char** argv, const char* scratchName, int& exitCode)
{
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::printf("usage: %s <source folder> <out folder>\n", argv[0]);
        exitCode = 0;
        return std::nullopt;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source folder> <out folder>\n", argv[0]);
        exitCode = 2;
        return std::nullopt;
    }
    Folders folders{argv[1], argv[2]};
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths({folders.source + "/assets/resources-hd", folders.source + "/assets/placeholder",
                          folders.source + "/assets/values"});
    // A fresh install: the account record and settings go to a scratch folder.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / scratchName;
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    files.setWritablePath(scratch.string() + "/");
    TextManager::sharedManager()->setLanguage("en");
    return folders;
}

/// Drops the scratch folder `start` made.
inline void removeScratch(const char* scratchName)
{
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / scratchName);
}

} // namespace picture_setup
