#pragma once
// A running hunt for the scene tests: the zombie world with waits that step frames until a condition holds, and
// the player on the ground past the ride-in among zombies that stay where they are put.

#include "module/hunt/scene/HuntTrace.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <functional>
#include <string>
#include <vector>

class RunningHuntTest : public ZombieWorldTest {
protected:
    /// Zombies that stay where they are put, so a shot finds them.
    static void stillZombies()
    {
        DebugVariables::sharedVariables()->zombieNoReaction = true;
        DebugVariables::sharedVariables()->zombiesStayInPlace = true;
    }
    /// Frames until the test holds, at most the limit; true when it held.
    bool within(int limit, const std::function<bool()>& test)
    {
        for (int i = 0; i < limit; ++i) {
            if (test())
                return true;
            frames(1);
        }
        return test();
    }
    /// The hunt with the player on the ground at its start, past the ride-in; zombies stay where they are put.
    GameScene* startOnGround(int fps = 60)
    {
        if (!start(fps))
            return nullptr;
        stillZombies();
        frames(400);
        putPlayerAt(-1400.0f);
        frames(30);
        return scene;
    }
};

/// A running hunt whose trace lines are kept in order, as "kind: detail".
class TracedHuntTest : public RunningHuntTest {
protected:
    void SetUp() override
    {
        RunningHuntTest::SetUp();
        hunt_trace::setWatcher([this](const std::string& kind, const std::string& detail) { events.push_back(kind + ": " + detail); });
    }
    void TearDown() override
    {
        hunt_trace::setWatcher(nullptr);
        RunningHuntTest::TearDown();
    }
    /// Trace lines that start with the prefix.
    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& event : events)
            n += event.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    std::vector<std::string> events;
};
