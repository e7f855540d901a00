#pragma once
// A new player with the game's own assets on the search path, a fake game server, and the log captured.

#include "tests/support/LogCapture.h"
#include "tests/support/PlayerDataFixture.h"

#include "engine/platform/FileUtils.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

class OnlineTest : public NewPlayerTest {
protected:
    void SetUp() override
    {
        NewPlayerTest::SetUp();
        engine::FileUtils::instance().setResourceRoot(ZH_SOURCE_DIR "/assets");
        engine::FileUtils::instance().setSearchPaths({"values"});
        log.emplace();
    }
    void TearDown() override
    {
        log.reset();
        engine::FileUtils::instance().setResourceRoot("");
        engine::FileUtils::instance().setSearchPaths({});
        NewPlayerTest::TearDown();
    }

    /// Sets the clock to a wall time of the zone.
    void atLocalTime(const char* zone, int year, int month, int day, int hour, int minute, int second = 0)
    {
        setTimeZone(zone);
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        local.tm_isdst = -1;
        now = static_cast<double>(std::mktime(&local));
    }
    /// True when some log line holds the text.
    bool logged(const std::string& text) const { return log->contains(text); }

    std::optional<support::LogCapture> log;
};
