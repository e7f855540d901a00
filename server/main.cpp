// zh_server: the stand-in game server. zh_server --port P --db FILE [options]; port 0 picks a free port.
// Prints "listening on HOST:PORT" once it answers, and stops cleanly on SIGINT or SIGTERM.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include "server/GameServer.h"

namespace {

void usage()
{
    std::printf("usage: zh_server --port P --db FILE [--host ADDRESS] [--settings FOLDER]\n"
                "                 [--start-balance N] [--min-version N] [--notice TEXT] [--grant-alphabet TEXT]\n"
                "                 [--score-salt TEXT] [--parent PID] [--verbose]\n"
                "                 [--max-body-bytes N] [--max-header-bytes N] [--max-headers N] [--max-connections N]\n"
                "                 [--idle-timeout-ms N] [--read-timeout-ms N] [--threads N]\n");
}

/// A wrong command line: one line saying what is wrong, and the exit status for it.
int refuse(const std::string& problem)
{
    std::fprintf(stderr, "zh_server: %s (--help shows the usage)\n", problem.c_str());
    return 2;
}

/// The whole text as a number within [lowest, highest], or false.
bool parseNumber(const std::string& text, long long lowest, long long highest, long long& number)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    number = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && number >= lowest && number <= highest;
}

} // namespace

int main(int argc, char** argv)
{
    server::ServerSettings settings;
    bool havePort = false;
    pid_t parent = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            usage();
            return 0;
        }
        if (option == "--verbose") {
            settings.verbose = true;
            continue;
        }
        if (i + 1 >= argc)
            return refuse(option + " needs a value");
        const std::string value = argv[++i];
        long long number = 0;
        const auto numberIn = [&](long long lowest, long long highest) {
            if (parseNumber(value, lowest, highest, number))
                return true;
            refuse(option + " needs a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) + ", not \""
                   + value + "\"");
            return false;
        };
        constexpr long long kMost = std::numeric_limits<int>::max();
        constexpr long long kMostThreads = 64;
        if (option == "--port") {
            if (!numberIn(0, 65535))
                return 2;
            settings.port = static_cast<int>(number);
            havePort = true;
        } else if (option == "--db") {
            settings.databasePath = value;
        } else if (option == "--host") {
            settings.host = value;
        } else if (option == "--settings") {
            settings.settingsFolder = value;
        } else if (option == "--start-balance") {
            if (!numberIn(0, kMost))
                return 2;
            settings.startingBalance = number;
        } else if (option == "--min-version") {
            if (!numberIn(0, kMost))
                return 2;
            settings.minimumVersion = number;
        } else if (option == "--notice") {
            settings.noticeText = value;
        } else if (option == "--parent") {
            if (!numberIn(1, kMost))
                return 2;
            parent = static_cast<pid_t>(number);
        } else if (option == "--grant-alphabet") {
            settings.grantAlphabet = value;
        } else if (option == "--score-salt") {
            settings.scoreSalt = value;
        } else if (option == "--max-body-bytes" || option == "--max-header-bytes" || option == "--max-headers"
                   || option == "--max-connections" || option == "--idle-timeout-ms" || option == "--read-timeout-ms"
                   || option == "--threads") {
            // More loops than cores only contend for the database; a huge count would exhaust the threads.
            if (!numberIn(1, option == "--threads" ? kMostThreads : kMost))
                return 2;
            const auto size = static_cast<std::size_t>(number);
            if (option == "--max-body-bytes")
                settings.largestBody = size;
            else if (option == "--max-header-bytes")
                settings.largestHeader = size;
            else if (option == "--max-headers")
                settings.mostHeaders = size;
            else if (option == "--max-connections")
                settings.mostConnections = size;
            else if (option == "--idle-timeout-ms")
                settings.idleTimeoutMs = static_cast<int>(number);
            else if (option == "--read-timeout-ms")
                settings.readTimeoutMs = static_cast<int>(number);
            else
                settings.threads = static_cast<int>(number);
        } else {
            return refuse("unknown option \"" + option + "\"");
        }
    }
    if (!havePort || settings.databasePath.empty())
        return refuse("--port and --db are required");
    if (settings.grantAlphabet.size() != 64) {
        std::fprintf(stderr, "zh_server: the grant alphabet needs 64 characters\n");
        return 2;
    }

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

    server::GameServer game(settings);
    std::string error;
    if (!game.open(error)) {
        std::fprintf(stderr, "zh_server: %s\n", error.c_str());
        return 1;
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
    return 0;
}
