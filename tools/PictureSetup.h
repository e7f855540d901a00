#pragma once
// What a picture tool needs: `<tool> <source folder> <out folder>` read (usage for --help), the asset search
// paths of the source folder, a fresh scratch folder as the writable folder, and English texts.

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "module/util/Clock.h"
#include "module/util/TextManager.h"
#include "module/util/VorbelMathUtil.h"
#include "tools/CommandLine.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace picture_setup {

struct Folders {
    std::string source;
    std::string out;
};

/// A picture needs no server: every service address (game server, score server, ad limits) points at a
/// loopback port this process holds without listening, so a request is refused at once instead of reaching
/// whatever listens on the built-in port. Answers false when no such port could be had.
inline bool withoutServer()
{
    static const int holder = [] {
        const int held = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (held < 0 || ::bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            if (held >= 0)
                ::close(held);
            return -1;
        }
        return held;
    }();
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (holder < 0 || ::getsockname(holder, reinterpret_cast<sockaddr*>(&bound), &length) != 0)
        return false;
    const std::string base = "http://127.0.0.1:" + std::to_string(ntohs(bound.sin_port));
    ::setenv("ZH_GAME_SERVER_URL", (base + "/").c_str(), 1);
    ::setenv("ZH_SCORE_SERVER_URL", (base + "/score").c_str(), 1);
    ::setenv("ZH_AD_LIMITS_URL", (base + "/ad_limits.txt").c_str(), 1);
    return true;
}

/// The clock and the draws of a picture tool: a clock that starts at a fixed day and runs with the frames (60
/// a second), and every generator the game draws from seeded, so a tool paints the same pictures on every run.
inline void fixClockAndDraws()
{
    constexpr double kStart = 1767268800.0; // 2026-01-01 12:00 UTC
    qv::setClock([] { return kStart + static_cast<double>(engine::Director::instance().getTotalFrames()) / 60.0; });
    srand48(1);
    std::srand(1);
    engine::setRandomSeed(1);
    static std::mt19937 draws;
    draws.seed(1);
    VorbelMathUtil::setArc4randomSource([] { return static_cast<uint32_t>(draws()); });
}

/// The two paths a picture tool takes, `<source folder> <second>`, against the working folder; empty with
/// `exitCode` set (0 after --help, 2 for a wrong command line, 1 without services) when the tool should end.
/// The engine's and the game's log lines are dropped unless --verbose asks for them.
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
    fixClockAndDraws();
    if (!withoutServer()) {
        std::fprintf(stderr, "%s: no loopback port to hold for the services\n", program.c_str());
        exitCode = command_line::kFailed;
        return std::nullopt;
    }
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

/// The source folder's asset search paths, a fresh scratch folder of the name as the writable folder, and
/// English texts.
inline void useFolders(const Folders& folders, const char* scratchName)
{
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths({folders.source + "/assets/resources-hd", folders.source + "/assets/placeholder",
                          folders.source + "/assets/values"});
    // A fresh install: the account record and settings go to a scratch folder.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / scratchName;
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    files.setWritablePath(scratch.string() + "/");
    TextManager::sharedManager()->setLanguage("en");
}

/// The folders, set up; empty with `exitCode` set (0 after --help, 2 for wrong arguments) when the tool should end.
inline std::optional<Folders> start(int argc, char** argv, const char* scratchName, int& exitCode)
{
    auto folders = arguments(argc, argv, "out folder", exitCode);
    if (!folders)
        return std::nullopt;
    useFolders(*folders, scratchName);
    return *folders;
}

/// `start` for a tool that paints from the source folder's assets: refuses (status 2) a source folder without
/// them, and makes the out folder.
inline std::optional<Folders> startWithAssets(int argc, char** argv, const char* scratchName, int& exitCode)
{
    auto folders = start(argc, argv, scratchName, exitCode);
    if (!folders)
        return std::nullopt;
    if (!std::filesystem::is_directory(folders->source + "/assets")) {
        std::fprintf(stderr, "%s: %s holds no assets folder\n", argv[0], folders->source.c_str());
        exitCode = 2;
        return std::nullopt;
    }
    std::filesystem::create_directories(folders->out);
    return folders;
}

/// Drops the scratch folder `start` made.
inline void removeScratch(const char* scratchName)
{
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / scratchName);
}

/// Writes the last frame to the path and says so (on stderr when it could not).
inline bool writePicture(const std::string& path)
{
    if (!engine::writeLastFramePng(path)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

/// A window of the size, designed at that size with a fixed height, at 60 frames a second.
inline engine::Director& setScreen(float width, float height)
{
    engine::Director& director = engine::Director::instance();
    director.getOpenGLView()->setFrameSize(width, height);
    director.getOpenGLView()->setDesignResolutionSize(width, height, engine::ResolutionPolicy::FIXED_HEIGHT);
    director.setAnimationInterval(1.0 / 60.0);
    return director;
}

/// `setScreen` with an empty scene running, for a tool that replaces it with what it paints.
inline engine::Director& runBlankScreen(float width, float height)
{
    engine::Director& director = setScreen(width, height);
    director.runWithScene(engine::Scene::create());
    return director;
}

/// Opens the popup on a fresh scene, lets it run for the frames (then `midway` and as many frames again) and
/// writes the last one to the path.
template <typename Popup>
bool paintPopup(const std::shared_ptr<Popup>& popup, const std::string& path, int frames, const std::function<void()>& midway = nullptr)
{
    if (!popup) {
        std::fprintf(stderr, "could not build the popup of %s\n", path.c_str());
        return false;
    }
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = engine::Scene::create();
    director.replaceScene(scene);
    director.stepFrames(2);
    scene->addChild(popup.get(), 800);
    popup->animateIn();
    director.stepFrames(frames);
    if (midway) {
        midway();
        director.stepFrames(frames);
    }
    return writePicture(path);
}

} // namespace picture_setup
