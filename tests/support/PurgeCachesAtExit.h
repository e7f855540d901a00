#pragma once
// The engine's frame cache is a static that outlives the tests; a test program that includes this drops its
// placeholder frames after the last test, so that a leak check reports only what the code under test left
// behind.

#include "engine/scene/Director.h"

#include <gtest/gtest.h>

namespace support {

class PurgeCachesAtExit : public ::testing::Environment {
public:
    void TearDown() override { engine::Director::instance().purgeCachedData(); }
};

/// One registration per program, whichever of its files includes this.
inline const auto* const kPurgeCachesAtExit = ::testing::AddGlobalTestEnvironment(new PurgeCachesAtExit);

} // namespace support
