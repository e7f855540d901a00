// A flier chooses a roof to land on: the nearest one far enough ahead, unless it has no roof jumps left.
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Puts a zombie above the ground with a hand-made list of roofs, calls checkSuitableLandingArea
// directly and reads the flight it plans. The flier helper replaces what the zombie knew of the
// level, so the listed roofs, the target and the jump count decide the outcome. Two tests stop at
// the planned curve or point path; another flies a path frame by frame at 60 and 30 frames per
// second and times the pauses. The dodge test uses no roofs and checks how a jump request is
// answered on flat ground.
class RoofLandingTest : public ZombieWorldTest {
protected:
    struct Roof {
        float x, y, width;
        bool precise = false;
    };
    /// A zombie at x 0 heading for the target, knowing these roofs.
    std::shared_ptr<Zombie> flier(const std::vector<Roof>& roofs, float targetX, int jumpsLeft, int templ = 20)
    {
        auto zombie = zombieAt(0.0f, templ);
        zombie->teleportToPosition({0.0f, groundY() + 40.0f});
        // Areas already gathered by the new zombie would compete with the listed roofs, so every
        // list is emptied before the roofs go in.
        zombie->roofAreas.clear();
        zombie->landingPlaces.clear();
        zombie->actionAreas.clear();
        zombie->actionAreasTouched.clear();
        for (const Roof& r : roofs) {
            auto area = ActionAreaRoofArea::create();
            area->actionRect = engine::Rect{r.x, r.y, r.width, 50.0f};
            area->areaWidth = r.width;
            area->preciseLanding = r.precise;
            zombie->roofAreas.push_back(area);
        }
        // The sign of targetX gives the flight direction: 1000 looks for roofs to the right of x
        // 0, -1000 to the left.
        zombie->moveTarget = {targetX, 0.0f};
        zombie->roofJumpsLeft = jumpsLeft;
        return zombie;
    }
};

TEST_F(RoofLandingTest, TheNearestRoofFarEnoughAheadIsChosen)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        const char* name;
        std::vector<Roof> roofs;
        float targetX;
        int jumpsLeft;
        float chosenX; // NAN: no roof
        int jumpsAfter;
    };
    // NaN never equals itself, so the loop has to test for it with isnan rather than compare
    // chosenX.
    const float none = std::nanf("");
    const std::vector<Case> cases = {
        {"too close ahead, the next one wins", {{100, 200, 80}, {400, 250, 200}, {900, 300, 100}}, 1000, 1, 400, 0},
        {"a precise roof may be close and gives a jump", {{100, 200, 80, true}, {400, 250, 200}}, 1000, 0, 100, 0},
        {"no jumps left", {{400, 250, 200}}, 1000, 0, none, 0},
        {"flying left, measured to the right edge", {{-800, 220, 300}, {-1500, 260, 300}}, -1000, 2, -800, 1},
        {"the roof it stands under is skipped", {{-50, 220, 100}, {600, 250, 100}}, 1000, 1, 600, 0},
        {"beyond 2500 points", {{3000, 250, 100}}, 4000, 1, none, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto zombie = flier(c.roofs, c.targetX, c.jumpsLeft);
        zombie->checkSuitableLandingArea();
        if (std::isnan(c.chosenX)) {
            EXPECT_FALSE(zombie->isFlying);
        } else {
            // Roofs are found again by their left edge, so each x must be unique within a case.
            // The exact float comparison holds because both sides come from the same whole
            // numbers.
            const Roof* roof = nullptr;
            for (const Roof& r : c.roofs)
                if (r.x == c.chosenX)
                    roof = &r;
            ASSERT_NE(roof, nullptr);
            EXPECT_TRUE(zombie->isFlying);
            EXPECT_FALSE(zombie->isGliding);
            EXPECT_GE(zombie->flightCurveEnd.x, roof->x);
            EXPECT_LE(zombie->flightCurveEnd.x, roof->x + roof->width);
            EXPECT_FLOAT_EQ(zombie->flightCurveEnd.y, roof->y);
            EXPECT_FLOAT_EQ(zombie->flightCurveStart.x, zombie->getPositionX());
            EXPECT_GE(zombie->flightCurveStart.y, roof->y) << "raised to a higher roof";
            // For the roof at 250 the first control point lies at 350 or higher, and at most at
            // 470 if the zombie itself is no higher than the roof.
            EXPECT_GE(zombie->flightCurveControl1.y, roof->y + 100.0f);
            EXPECT_LE(zombie->flightCurveControl1.y, std::max(zombie->getPositionY(), roof->y) + 220.0f);
        }
        // A flight costs one jump and a refusal costs none: the roof beyond 2500 leaves 1 at 1.
        // The precise roof starts at 0, gains one and spends it, ending at 0 again.
        EXPECT_EQ(zombie->roofJumpsLeft, c.jumpsAfter);
        zombie->removeActorInstantly();
        frames(1);
    }
}

TEST_F(RoofLandingTest, ABossKeepsARoofJumpAndTheCitysMysteriousZombieSwoopsOnSixPoints)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    auto boss = flier({{400, 250, 200}}, 1000, 1);
    // The same roof and count take an ordinary zombie from 1 to 0; the boss flag alone keeps it at
    // 1.
    boss->info->isBoss = true;
    boss->checkSuitableLandingArea();
    EXPECT_TRUE(boss->isFlying);
    EXPECT_EQ(boss->roofJumpsLeft, 1);

    auto mysterious = flier({{400, 250, 200}}, 1000, 0);
    mysterious->isMysterious = true;
    mysterious->info->zombieId = static_cast<ZombieIds>(34);
    mysterious->checkSuitableLandingArea();
    ASSERT_TRUE(mysterious->isFlying) << "a mysterious zombie needs no roof jumps";
    ASSERT_EQ(mysterious->flightPath.size(), 6u);
    EXPECT_EQ(mysterious->flightPath.front(), mysterious->flightCurveStart);
    EXPECT_EQ(mysterious->flightPath.back(), mysterious->flightCurveEnd);
    // Inner points are measured from the mean height of both ends. With both ends at 250, point 1
    // would be at 600, point 4 at 400, and points 2 and 3 anywhere from 250 to 750.
    const float m = (mysterious->flightCurveStart.y + mysterious->flightCurveEnd.y) / 2.0f;
    EXPECT_FLOAT_EQ(mysterious->flightPath[1].y, m + 350.0f);
    EXPECT_FLOAT_EQ(mysterious->flightPath[4].y, m + 150.0f);
    for (int i = 2; i <= 3; ++i) {
        EXPECT_GE(mysterious->flightPath[i].y, m);
        EXPECT_LE(mysterious->flightPath[i].y, m + 500.0f);
    }
    EXPECT_EQ(mysterious->flightPathIndex, 0);
    EXPECT_EQ(mysterious->lastFlightPathIndex, -1);
}

TEST_F(RoofLandingTest, TheCitysMysteriousZombieJumpsOnlyOffRoofEdges)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // Asked to dodge on flat ground: another mysterious zombie jumps, the city's one drops the request.
    struct Case {
        int templ;
        int kind;
        bool jumps;
    };
    float x = -1200.0f;
    for (const Case& c : {Case{106, 32, true}, Case{108, 34, false}}) {
        const auto zombie = zombieAt(x, c.templ);
        x += 600.0f;
        ASSERT_EQ(static_cast<int>(zombie->info->zombieId), c.kind);
        frames(30);
        ASSERT_FALSE(zombie->inRoofArea) << c.kind;
        // Cleared after the 30 frames, so a jump seen below can only come from the single frame
        // that handles the dodge request.
        zombie->jumpRequested = false;
        zombie->evadeJumpRequested = true;
        frames(1);
        EXPECT_EQ(zombie->jumpRequested, c.jumps) << c.kind;
        EXPECT_FALSE(zombie->evadeJumpRequested) << c.kind;
    }
}

TEST_F(RoofLandingTest, TheCitysMysteriousZombieStopsBetweenItsSegmentsWhileThePlayerIsFar)
{
    for (const int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        ASSERT_NE(start(fps), nullptr);
        putPlayerAt(-1550.0f);
        auto swooper = flier({{900, 250, 100}}, 1600, 0, 108);
        ASSERT_EQ(static_cast<int>(swooper->info->zombieId), 34);
        swooper->checkSuitableLandingArea();
        ASSERT_TRUE(swooper->isFlying);
        ASSERT_EQ(swooper->flightPath.size(), 6u);
        const float startX = swooper->flightCurveStart.x;
        const float span = swooper->flightCurveEnd.x - startX;
        // Per segment: how far along the curve it ended (in segments), and how long the zombie then hung still.
        std::vector<float> endsAt;
        std::vector<float> stillFor;
        int index = swooper->flightPathIndex;
        float still = 0.0f;
        // Progress in segments: six points make five, so on a span of 950 points, 380 points from
        // the start reads 2.0.
        auto along = [&] { return (swooper->getPositionX() - startX) / span * 5.0f; };
        // The cap of 20 seconds of frames ends the loop even if the zombie never lands.
        for (int frame = 0; frame < 20 * fps && swooper->isFlying; ++frame) {
            const float before = along();
            frames(1);
            if (swooper->flightPathIndex != index) {
                ASSERT_EQ(swooper->flightPathIndex, index + 1) << "one segment after the other";
                index = swooper->flightPathIndex;
                // No pause precedes the first segment's end, so nothing is stored there. That
                // makes stillFor[i] the pause after segment i, with the last one added behind the
                // loop.
                if (!endsAt.empty())
                    stillFor.push_back(still);
                // The segment ends in the frame that passes its last twentieth, however long the frame's step.
                const float end = static_cast<float>(index) - 0.05f;
                // Progress before and after the frame must bracket the mark: 0.95 for the first
                // segment, 4.95 for the last. This holds for both frame lengths.
                EXPECT_LE(before, end + 0.01f) << "segment " << index - 1;
                EXPECT_GT(along(), end - 0.01f) << "segment " << index - 1;
                endsAt.push_back(along());
                still = 0.0f;
            } else if (!endsAt.empty() && std::fabs(swooper->mainBody->GetLinearVelocity().x) < 0.5f) {
                still += 1.0f / static_cast<float>(fps);
            }
        }
        stillFor.push_back(still);
        ASSERT_EQ(endsAt.size(), 5u) << "five segments";
        // The first pause is short, the next three last three seconds (the first tenth of it slowing down),
        // and after the last segment it flies straight on to its roof.
        const float frame = 1.0f / static_cast<float>(fps);
        // Tolerances are counted in frames because the pause is summed in whole frames: two are
        // about 0.033 seconds at 60 and 0.067 at 30.
        EXPECT_NEAR(stillFor[0], 0.1f, 2.0f * frame);
        for (std::size_t i = 1; i <= 3; ++i)
            EXPECT_NEAR(stillFor[i], 2.9f, 3.0f * frame) << "after segment " << i;
        EXPECT_LT(stillFor[4], 2.0f * frame);
        // The second rate needs a fresh world, so the fixture is cycled by hand. Ending on SetUp
        // leaves it ready for the TearDown that the framework runs itself.
        TearDown();
        SetUp();
    }
}

} // namespace
