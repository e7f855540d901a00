// zh_server: the stand-in game server. zh_server --port P --db FILE [options]; port 0 picks a free port.
// Prints "listening on HOST:PORT" once it answers, and stops cleanly on SIGINT or SIGTERM.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include "server/GameServer.h"
#include "server/ServerTime.h"
#include "tools/CommandLine.h"

namespace {

constexpr const char* kUsage =
    "zh_server --port P --db FILE [--host ADDRESS] [--settings FOLDER]\n"
    "                 [--start-balance N] [--min-version N] [--notice TEXT] [--grant-alphabet TEXT]\n"
    "                 [--score-salt TEXT] [--parent PID] [--verbose]\n"
    "                 [--max-body-bytes N] [--max-header-bytes N] [--max-headers N] [--max-connections N]\n"
    "                 [--idle-timeout-ms N] [--read-timeout-ms N] [--threads N] [--clock-file FILE]\n"
    "port 0 picks a free port; relative paths are taken from the working folder (docs/server.md).";

} // namespace

int main(int argc, char** argv)
{
    server::ServerSettings settings;
    settings.port = -1;
    pid_t parent = 0;
    std::string clockFile;
    constexpr long long kMost = std::numeric_limits<int>::max();
    // More loops than cores only contend for the database; a huge count would exhaust the threads.
    constexpr long long kMostThreads = 64;
    command_line::Parser arguments("zh_server", kUsage);
    arguments.number("--port", settings.port, 0, 65535)
        .path("--db", settings.databasePath)
        .text("--host", settings.host)
        .path("--settings", settings.settingsFolder)
        .number("--start-balance", settings.startingBalance, 0, kMost)
        .number("--min-version", settings.minimumVersion, 0, kMost)
        .text("--notice", settings.noticeText)
        .number("--parent", parent, 1, kMost)
        .text("--grant-alphabet", settings.grantAlphabet)
        .text("--score-salt", settings.scoreSalt)
        .flag("--verbose", settings.verbose)
        .number("--max-body-bytes", settings.largestBody, 1, kMost)
        .number("--max-header-bytes", settings.largestHeader, 1, kMost)
        .number("--max-headers", settings.mostHeaders, 1, kMost)
        .number("--max-connections", settings.mostConnections, 1, kMost)
        .number("--idle-timeout-ms", settings.idleTimeoutMs, 1, kMost)
        .number("--read-timeout-ms", settings.readTimeoutMs, 1, kMost)
        .number("--threads", settings.threads, 1, kMostThreads)
        .path("--clock-file", clockFile);
    if (const auto status = arguments.parse(argc, argv))
        return *status;
    if (settings.port < 0 || settings.databasePath.empty())
        return arguments.refuse("--port and --db are required");
    if (settings.grantAlphabet.size() != 64)
        return arguments.refuse("--grant-alphabet needs 64 characters");
    // A folder that is not there would serve no tables and no ad-limit document without a word.
    if (!settings.settingsFolder.empty() && !std::filesystem::is_directory(settings.settingsFolder))
        return arguments.refuse("--settings names no folder: " + settings.settingsFolder);

    // A request allocates and frees a few hundred kilobytes; without a pad glibc gives the top of the heap
    // back after each one and faults it in again for the next (bodies up to the bound stay off mmap too).
    mallopt(M_TOP_PAD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 4 << 20);

    // Signals are taken by a thread of their own, so stopping runs outside any signal handler.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

    server::setClockFile(clockFile);
    server::GameServer game(settings);
    std::string error;
    if (!game.open(error)) {
        return arguments.fail(error);
    }
    std::thread([&game, stopping] {
        int signal = 0;
        sigwait(&stopping, &signal);
        game.stop();
    }).detach();
    std::printf("listening on %s:%d\n", settings.host.c_str(), game.port());
    std::fflush(stdout);
    if (parent > 0) {
        // A test that starts the server and then dies must not leave it running.
        std::thread([&game, parent] {
            while (::getppid() == parent)
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            game.stop();
        }).detach();
    }
    game.serve();
    return command_line::kDone;
}
