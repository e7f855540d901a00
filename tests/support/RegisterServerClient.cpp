// Part of every test program that links the server client: it answers the layers below from the start.

#include "module/net/ServerClientRegistration.h"
#include "tests/support/StartupRegistration.h"

namespace {

const ::testing::Environment* const registration =
    ::testing::AddGlobalTestEnvironment(new support::StartupRegistration<registerServerClient>);

} // namespace
