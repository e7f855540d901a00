// Part of every test program that links the player data: each test starts in UTC on the real clock with
// the player data's seeding undone, whatever the test before it in the same process changed. Fixtures
// derived from `PlayerDataTest` then fix the clock for themselves.

#include "module/data/PlayerDataRandom.h"
#include "module/util/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class PlayerDataReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        qv::setClock(nullptr);
        PlayerDataRandom::resetSeeding();
    }
};

const bool appended = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PlayerDataReset);
    return true;
}();

} // namespace
