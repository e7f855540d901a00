// Part of every test program that links the server client: it answers the layers below from the start.

#include "module/net/FyberHelper.h"
#include "module/net/GameCenterHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/net/ServerClientRegistration.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/StartupRegistration.h"

namespace {

/// The module's start-up, with the built-in service addresses replaced: they name a fixed port. The game
/// server's is a port that refuses (also when the client was made before the environment named it); a
/// test that needs a server, the ad-limit document or the score server points them at its own.
void registerForTests()
{
    registerServerClient();
    NetDataMgr::getInstance()->setBaseUrl(support::refusingAddress());
    FyberHelper::setSettingsAddress("");
    GameCenterHelper::setScoreServer({});
}

const ::testing::Environment* const registration =
    ::testing::AddGlobalTestEnvironment(new support::StartupRegistration<registerForTests>);

} // namespace
