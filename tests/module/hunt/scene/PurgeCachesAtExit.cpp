// The engine's frame cache is a static that outlives the tests; its placeholder frames are dropped after the
// last test so that the leak check reports only what the hunt itself left behind.
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

namespace {

class PurgeCaches : public ::testing::Environment {
public:
    void TearDown() override { engine::Director::instance().purgeCachedData(); }
};

const auto* const kPurge = ::testing::AddGlobalTestEnvironment(new PurgeCaches);

} // namespace
