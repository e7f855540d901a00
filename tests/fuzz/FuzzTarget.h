#pragma once
// What every fuzz target shares. A target defines its seeds, its set-up and LLVMFuzzerTestOneInput;
// FuzzMain.cpp runs the set-up once, or writes the seeds out and exits when ZH_FUZZ_SEEDS names a folder.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

/// Inputs the target starts from: the output of our own writers, or our assets.
std::vector<std::string> seeds();
/// Once per process, before the first input.
void setUp();

/// The project's source folder, for assets.
inline std::string sourceFolder() { return ZH_SOURCE_DIR; }
/// A file's whole content; empty when it cannot be read.
std::string fileContent(const std::string& path);
/// The contents of the files of a project folder whose names end with the extension (".plist").
std::vector<std::string> assetContents(const std::string& folder, const std::string& extension);
/// A fresh private folder for files the target writes (removed at exit).
const std::string& scratchFolder();
/// Game and engine log lines are dropped (unless ZH_FUZZ_LOGS is set): they would drown libFuzzer's
/// output and slow each run.
void silenceLogs();
/// The clock fixed and the time zone UTC, so one input always runs the same way.
void fixTime();
/// What the player record needs, as the start-up gives it: fixed time, the scratch folder as the
/// writable folder, the assets on the search path, and the server client and screens registered.
void usePlayerData();

/// Aborts, so libFuzzer keeps the input, when a round trip or an invariant fails.
[[noreturn]] inline void fail(const char* what, std::string_view detail = {})
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    if (!detail.empty())
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(std::min<size_t>(detail.size(), 2000)), detail.data());
    std::abort();
}

inline void check(bool condition, const char* what, std::string_view detail = {})
{
    if (!condition)
        fail(what, detail);
}

} // namespace fuzz
