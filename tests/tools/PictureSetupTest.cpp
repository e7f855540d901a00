// The picture tools run the game without a server: no request of theirs may reach whatever listens on the
// built-in service port of this machine.
#include "tools/PictureSetup.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

/// The port of an "http://127.0.0.1:PORT/..." address, or 0.
int loopbackPort(const char* address)
{
    const std::string prefix = "http://127.0.0.1:";
    const std::string text = address ? address : "";
    if (text.rfind(prefix, 0) != 0)
        return 0;
    return std::atoi(text.c_str() + prefix.size());
}

TEST(PictureSetup, EveryServiceAddressIsALoopbackPortThatRefuses)
{
    ASSERT_TRUE(picture_setup::withoutServer());
    const int port = loopbackPort(std::getenv("ZH_GAME_SERVER_URL"));
    ASSERT_GT(port, 0) << std::getenv("ZH_GAME_SERVER_URL");
    EXPECT_NE(port, 8080) << "never the built-in port";
    for (const char* variable : {"ZH_SCORE_SERVER_URL", "ZH_AD_LIMITS_URL"})
        EXPECT_EQ(loopbackPort(std::getenv(variable)), port) << variable;

    // The port stays held, unlistened: a connection is refused at once, and a second call keeps it.
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(client, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const int connected = ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const int error = errno;
    ::close(client);
    EXPECT_EQ(connected, -1);
    EXPECT_EQ(error, ECONNREFUSED);
    ASSERT_TRUE(picture_setup::withoutServer());
    EXPECT_EQ(loopbackPort(std::getenv("ZH_GAME_SERVER_URL")), port);
}

} // namespace
