// How deep a zombie's ground poses reach at an ordinary spawn point: 50 points for the kinds that hide deep
// under the ground, 10 for the others; a deep hole is 50 for every kind.
#include "module/hunt/level/SpawnPoint.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GroundDepthTest : public ZombieWorldTest {};

TEST_F(GroundDepthTest, TheKindsThatHideDeepRiseFiftyDeepAtAnOrdinarySpawnPoint)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        bool deepHole;
        float depth;
    };
    // Regular 14 and 19, boss 14, plutonium 4 and the city's mysterious zombie hide deep; regular 1 and the
    // swamp's mysterious zombie do not.
    const Case cases[] = {
        {30, false, 50.0f}, {35, false, 50.0f},  {55, false, 50.0f},  {75, false, 50.0f},
        {108, false, 50.0f}, {12, false, 10.0f}, {105, false, 10.0f}, {12, true, 50.0f},
    };
    float x = -1200.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE("template " + std::to_string(c.templ) + (c.deepHole ? ", deep hole" : ", ordinary point"));
        const auto zombie = zombieAt(x, c.templ);
        ASSERT_NE(zombie, nullptr);
        const auto point = SpawnPoint::createWithPosition({x, groundY()}, GroundSpawnTypeHole, false);
        ASSERT_NE(point, nullptr);
        point->setPosition(x, groundY());
        point->isDeepHole = c.deepHole;
        x += 300.0f;
        zombie->spawnFromGroundAtSpawnPoint(point);
        ASSERT_TRUE(zombie->isRisingFromGround);
        // Three tenths of the way out of the ground the pose holds at its full depth.
        zombie->setActorGroundRisePoseWithRatio(0.7f, true);
        const float y = Box2dHelper::toPixels(zombie->mainBody->GetPosition()).y;
        EXPECT_NEAR(y + zombie->lowestPointY - zombie->spawnPosition.y, c.depth, 0.01f);
    }
}

} // namespace
