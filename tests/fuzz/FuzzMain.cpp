/*
 * Runs a fuzz target's set-up once, and holds the helpers that targets use for seeds and set-up.
 * LLVMFuzzerInitialize calls setUp first, then either returns so fuzzing can start or writes the
 * seeds and exits. The log sink, clock, time zone and scratch folder are process-wide, so what
 * setUp chooses applies to every input after it.
 */
#include "tests/fuzz/FuzzTarget.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "module/net/ServerClientRegistration.h"
#include "module/scenes/ScreenRegistration.h"
#include "module/util/Clock.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fuzz {

std::string fileContent(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::vector<std::string> assetContents(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> contents;
    // Subfolders are not entered, the order of files is unspecified, and a missing folder throws.
    for (const auto& entry : std::filesystem::directory_iterator(sourceFolder() + "/" + folder))
        if (entry.path().extension() == extension)
            contents.push_back(fileContent(entry.path().string()));
    return contents;
}

const std::string& scratchFolder()
{
    struct Folder {
        Folder()
        {
            // The process id keeps parallel fuzzers apart; a folder left by an earlier process
            // with the same id is cleared first.
            const auto made = std::filesystem::temp_directory_path() / ("zh_fuzz_" + std::to_string(::getpid()));
            std::filesystem::remove_all(made);
            std::filesystem::create_directories(made);
            path = made.string() + "/";
        }
        ~Folder() { std::filesystem::remove_all(path); }
        std::string path;
    };
    // Created on the first call and removed on a normal exit. A failed check aborts, which skips
    // the destructor and leaves the folder behind.
    static const Folder folder;
    return folder.path;
}

void silenceLogs()
{
    // ZH_FUZZ_LOGS keeps them, to see what one input did.
    if (!std::getenv("ZH_FUZZ_LOGS"))
        engine::setLogSink([](const std::string&, const std::string&) {});
}

void fixTime()
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    qv::setClock([] { return 1709634600.0; }); // 2024-03-05 10:30:00 UTC
}

void usePlayerData()
{
    fixTime();
    engine::FileUtils::instance().setWritablePath(scratchFolder());
    engine::FileUtils::instance().setSearchPaths({sourceFolder() + "/assets/values", sourceFolder() + "/assets/placeholder"});
    registerServerClient();
    registerScreensWithPlayerData();
}

namespace {

void writeSeeds(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    int n = 0;
    for (const std::string& seed : seeds()) {
        std::ofstream file(folder + "/seed-" + std::to_string(n++), std::ios::binary);
        // Written by length, since seeds may contain zero bytes.
        file.write(seed.data(), static_cast<std::streamsize>(seed.size()));
    }
    std::printf("%d seeds written to %s\n", n, folder.c_str());
}

} // namespace

} // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Seeds come from the same set-up as fuzzing, since some are made by our own writers.
    fuzz::setUp();
    if (const char* folder = std::getenv("ZH_FUZZ_SEEDS")) {
        fuzz::writeSeeds(folder);
        std::exit(0);
    }
    return 0;
}
