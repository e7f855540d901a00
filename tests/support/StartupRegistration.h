#pragma once
// A layer's start-up registration run once at the start of a test program, as the module's start-up hook
// runs it: the test programs that link the layer include one (RegisterServerClient.cpp, RegisterScreens.cpp).

#include <gtest/gtest.h>

namespace support {

template <void (*registerLayer)()>
class StartupRegistration : public ::testing::Environment {
public:
    void SetUp() override { registerLayer(); }
};

} // namespace support
