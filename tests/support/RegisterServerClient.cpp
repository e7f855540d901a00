// Part of every test program that links the server client: it answers the layers below from the start.

#include "module/net/FyberHelper.h"
#include "module/net/GameCenterHelper.h"
#include "module/net/ServerClientRegistration.h"
#include "tests/support/StartupRegistration.h"

namespace {

/// The module's start-up, with the built-in service addresses cleared: they name a fixed port, and a test
/// that needs the ad-limit document or the score server points them at its own loopback server.
void registerForTests()
{
    registerServerClient();
    FyberHelper::setSettingsAddress("");
    GameCenterHelper::setScoreServer({});
}

const ::testing::Environment* const registration =
    ::testing::AddGlobalTestEnvironment(new support::StartupRegistration<registerForTests>);

} // namespace
