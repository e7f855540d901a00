// Part of every test program that links the scenes: they answer the player record from the start, as
// the module's start-up hook arranges.

#include "module/scenes/ScreenRegistration.h"

#include <gtest/gtest.h>

namespace {

class ScreenRegistration : public ::testing::Environment {
public:
    void SetUp() override { registerScreensWithPlayerData(); }
};

const ::testing::Environment* const registration = ::testing::AddGlobalTestEnvironment(new ScreenRegistration);

} // namespace
