#pragma once
// The service addresses for a test program whose requests must reach no server: a loopback port this
// process keeps bound without listening, so a connection is refused at once and nothing else can start
// listening there while the program runs (the built-in port may have anything behind it on this machine).
// Tests that talk to a server start the stand-in on a free port of their own (ServerProcess.h).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace support {

/// The held port, the same for the whole process; 0 when none could be bound.
inline int refusingPort()
{
    static const int port = [] {
        // Never closed: the port must stay ours until the process ends. Programs it starts do not inherit it.
        const int held = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        if (held < 0 || ::bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(held, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
            if (held >= 0)
                ::close(held);
            return 0;
        }
        return static_cast<int>(ntohs(bound.sin_port));
    }();
    return port;
}

/// "http://127.0.0.1:PORT/" of the held port; port 1 (nothing listens on it either) when none was had.
inline std::string refusingAddress()
{
    const int port = refusingPort();
    return "http://127.0.0.1:" + std::to_string(port > 0 ? port : 1) + "/";
}

/// Points the addresses the module takes from the environment (the game server, the score server, the
/// ad-limit document) at the held port, for the module in this process and the programs it starts.
inline void refuseServicesByEnvironment()
{
    const std::string base = refusingAddress();
    ::setenv("ZH_GAME_SERVER_URL", base.c_str(), 1);
    ::setenv("ZH_SCORE_SERVER_URL", (base + "score").c_str(), 1);
    ::setenv("ZH_AD_LIMITS_URL", (base + "quenvari/ad_limits_ios.txt").c_str(), 1);
}

} // namespace support
