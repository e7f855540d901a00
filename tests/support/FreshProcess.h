#pragma once
// For what a process does at its first call: runs a check in the test program started again for the
// running test alone, so whatever ran before it in this program cannot have made that call already.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace support {

inline void expectInAFreshProcess(const std::function<void()>& check)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            check();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "")
        << "the check failed in its own process; its failures are printed above";
}

} // namespace support
