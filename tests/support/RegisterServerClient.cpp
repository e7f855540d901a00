// Part of every test program that links the server client: the client answers the layers below from the
// start, as the module's start-up hook arranges.

#include "module/net/ServerClientRegistration.h"

#include <gtest/gtest.h>

namespace {

class ServerClientRegistration : public ::testing::Environment {
public:
    void SetUp() override { registerServerClient(); }
};

const ::testing::Environment* const registration = ::testing::AddGlobalTestEnvironment(new ServerClientRegistration);

} // namespace
