#pragma once
// What a picture tool needs: `<tool> <source folder> <out folder>` read (usage for --help), the asset search
// paths of the source folder, a fresh scratch folder as the writable folder, and English texts.

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "module/util/TextManager.h"
#include "tools/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace picture_setup {

struct Folders {
    std::string source;
    std::string out;
};

/// The two paths a picture tool takes, `<source folder> <second>`, against the working folder; empty with
/// `exitCode` set (0 after --help, 2 for a wrong command line) when the tool should end. The engine's and the
/// game's log lines are dropped unless --verbose asks for them.
inline std::optional<Folders> arguments(int argc, char** argv, const std::string& second, int& exitCode)
{
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    command_line::Parser parser(program, program + " [--verbose] <source folder> <" + second + ">");
    std::vector<std::string> paths;
    bool verbose = false;
    parser.positionals(paths, {"source folder", second}, true).flag("--verbose", verbose);
    if (const auto status = parser.parse(argc, argv)) {
        exitCode = *status;
        return std::nullopt;
    }
    if (!verbose)
        engine::setLogSink([](const std::string&, const std::string&) {});
    return Folders{paths[0], paths[1]};
}

/// The two paths, or the tool ends here (after --help, or with status 2 for a wrong command line).
inline Folders foldersOrExit(int argc, char** argv, const std::string& second)
{
    int exitCode = 0;
    if (auto folders = arguments(argc, argv, second, exitCode))
        return *folders;
    std::exit(exitCode);
}

/// The folders, set up; empty with `exitCode` set (0 after --help, 2 for wrong arguments) when the tool should end.
inline std::optional<Folders> start(int argc, char** argv, const char* scratchName, int& exitCode)
{
    auto folders = arguments(argc, argv, "out folder", exitCode);
    if (!folders)
        return std::nullopt;
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths({folders->source + "/assets/resources-hd", folders->source + "/assets/placeholder",
                          folders->source + "/assets/values"});
    // A fresh install: the account record and settings go to a scratch folder.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / scratchName;
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    files.setWritablePath(scratch.string() + "/");
    TextManager::sharedManager()->setLanguage("en");
    return *folders;
}

/// Drops the scratch folder `start` made.
inline void removeScratch(const char* scratchName)
{
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / scratchName);
}

} // namespace picture_setup
