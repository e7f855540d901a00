// Part of every test program that links the scenes: they answer the player record from the start.

#include "module/scenes/ScreenRegistration.h"
#include "tests/support/StartupRegistration.h"

namespace {

const ::testing::Environment* const registration =
    ::testing::AddGlobalTestEnvironment(new support::StartupRegistration<registerScreensWithPlayerData>);
const ::testing::Environment* const serverScreens =
    ::testing::AddGlobalTestEnvironment(new support::StartupRegistration<registerScreensWithServerClient>);

} // namespace
