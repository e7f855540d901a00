// zh_server: the stand-in game server. zh_server --port P --db FILE [options]; port 0 picks a free port.
// Prints "listening on HOST:PORT" once it answers, and stops cleanly on SIGINT or SIGTERM.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <unistd.h>

#include "server/GameServer.h"

namespace {

server::GameServer* running = nullptr;

void stopOnSignal(int)
{
    // httplib's stop only flags the listener and shuts its socket, which is safe from a signal handler.
    if (running)
        running->stop();
}

void usage()
{
    std::fprintf(stderr,
                 "usage: zh_server --port P --db FILE [--host ADDRESS] [--settings FOLDER]\n"
                 "                 [--start-balance N] [--min-version N] [--notice TEXT] [--grant-alphabet TEXT]\n"
                 "                 [--score-salt TEXT] [--parent PID] [--verbose]\n");
}

} // namespace

int main(int argc, char** argv)
{
    server::ServerSettings settings;
    bool havePort = false;
    pid_t parent = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--verbose") {
            settings.verbose = true;
            continue;
        }
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        const std::string value = argv[++i];
        if (option == "--port") {
            settings.port = std::atoi(value.c_str());
            havePort = true;
        } else if (option == "--db") {
            settings.databasePath = value;
        } else if (option == "--host") {
            settings.host = value;
        } else if (option == "--settings") {
            settings.settingsFolder = value;
        } else if (option == "--start-balance") {
            settings.startingBalance = std::atoll(value.c_str());
        } else if (option == "--min-version") {
            settings.minimumVersion = std::atoll(value.c_str());
        } else if (option == "--notice") {
            settings.noticeText = value;
        } else if (option == "--parent") {
            parent = static_cast<pid_t>(std::atoi(value.c_str()));
        } else if (option == "--grant-alphabet") {
            settings.grantAlphabet = value;
        } else if (option == "--score-salt") {
            settings.scoreSalt = value;
        } else {
            usage();
            return 2;
        }
    }
    if (!havePort || settings.databasePath.empty() || settings.port < 0 || settings.port > 65535) {
        usage();
        return 2;
    }
    if (settings.grantAlphabet.size() != 64) {
        std::fprintf(stderr, "zh_server: the grant alphabet needs 64 characters\n");
        return 2;
    }

    server::GameServer game(settings);
    std::string error;
    if (!game.open(error)) {
        std::fprintf(stderr, "zh_server: %s\n", error.c_str());
        return 1;
    }
    running = &game;
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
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
    running = nullptr;
    return 0;
}
