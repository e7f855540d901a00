#pragma once
// Lookups into a fake server's requests that report a missing one as a test failure.

#include "tests/support/FakeServer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

/// The index of the server's last request for the path (a failure when there is none).
inline std::size_t lastRequestOf(const FakeServer& server, const std::string& path)
{
    for (std::size_t i = server.count(); i-- > 0;)
        if (server.path(i) == path)
            return i;
    ADD_FAILURE() << "no request " << path;
    return 0;
}
