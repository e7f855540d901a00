// Poison puddles in a stepped world at 60 and 30 frames per second: they settle 2.2 s after touching the
// ground, bubble, poison the player who walks into them while they lie there, and go after 10 s.
#include "module/data/GameState.h"
#include "module/hunt/gear/Poisons.h"
#include "tests/module/hunt/gear/GearWorld.h"

namespace {

// Makes Poisons in the Box2D world that GearWorldTest owns, steps that world frame by frame, and
// reads the puddle's body, flags and child nodes in between. Waits are given in seconds and turned
// into frames, so one test body serves both frame rates. The level theme sits in the shared
// GameState and would outlast a test, so it goes back to 0 before the base class cleans up.
class PoisonTest : public GearWorldTest {
protected:
    void TearDown() override
    {
        GameState::sharedState()->levelTheme = 0;
        GearWorldTest::TearDown();
    }
    std::shared_ptr<Poisons> puddleAt(const engine::Vec2& at)
    {
        // A puddle that could not be made is not added to the layer but is still passed on, so
        // callers have to assert the result before they use it.
        auto puddle = Poisons::createWithWorld(world.get(), at, 0.0f);
        if (puddle)
            middle->addBatchNodeItem(puddle, 6);
        return keep(puddle);
    }
    // Rounds up, so a wait never falls short of the time asked for: 1.5 s is 90 frames at 60 per
    // second and 45 at 30.
    int secondsToFrames(float seconds) const { return static_cast<int>(std::ceil(seconds * static_cast<float>(fps))); }
};

TEST_P(PoisonTest, APuddlePoisonsOnlyAPlayerWhoWalksIntoItWhileItLies)
{
    groundTopAt(0.0f);
    auto player = addPlayer({-300.0f, 60.0f});
    ASSERT_TRUE(player);
    auto puddle = puddleAt({0.0f, 30.0f});
    ASSERT_TRUE(puddle);
    EXPECT_EQ(puddle->body->GetFixtureList()->GetFilterData().categoryBits, 0x4000);
    EXPECT_EQ(puddle->body->GetFixtureList()->GetFilterData().maskBits, 0x2E3F);
    // Two waits of 1.5 s enclose the 2.2 s: after the first the puddle cannot have settled even if
    // it had touched at once, and after the second 0.8 s were left for the fall from y = 30.
    frames(secondsToFrames(1.5f));
    EXPECT_FALSE(puddle->settled) << "it settles 2.2 s after it touched the ground";
    frames(secondsToFrames(1.5f));
    ASSERT_TRUE(puddle->settled);
    EXPECT_EQ(puddle->body->GetType(), b2_staticBody);
    EXPECT_FALSE(player->poisonGuard) << "a player away from it is not poisoned";

    // The test player stands where it is put; it steps right onto the puddle.
    player->teleportToPosition({0.0f, 5.0f});
    player->setSpeed(b2Vec2(0.0f, -0.1f));
    EXPECT_GE(framesUntil(secondsToFrames(1.0f), [&] { return player->poisonGuard; }), 0) << "walking into it poisons";

    // These 10 s come on top of the 3 s already stepped, so the lifetime is over whether it counts
    // from the contact or from settling.
    frames(secondsToFrames(10.0f));
    EXPECT_FALSE(puddle->isVisible()) << "after its 10 s it is hidden";
    EXPECT_FALSE(puddle->body) << "and has no body left";
    EXPECT_TRUE(puddle->getParent()) << "the hidden node stays until the level goes";
}

TEST_P(PoisonTest, APuddleThatNeverTouchesGroundNeverSettlesButBubbles)
{
    auto puddle = puddleAt({0.0f, 300.0f});
    ASSERT_TRUE(puddle);
    // Without gravity, and with no ground laid, the puddle hangs at y = 300 and its settling time
    // cannot begin.
    puddle->body->SetGravityScale(0.0f);
    const std::size_t before = puddle->getChildrenCount();
    frame();
    EXPECT_EQ(puddle->getChildrenCount(), before) << "no bubbles on the first update";
    frame();
    EXPECT_GT(puddle->getChildrenCount(), before) << "the first burst comes on the second update";
    EXPECT_GE(puddle->bubbleCountdown, 19);
    EXPECT_LE(puddle->bubbleCountdown, 79);
    // 15 s is longer than the 10 s a settled puddle lasts, so this shows that age alone does not
    // end one.
    frames(secondsToFrames(15.0f));
    EXPECT_FALSE(puddle->settled);
    EXPECT_TRUE(puddle->isVisible());
    EXPECT_TRUE(puddle->body) << "it never expires";
}

TEST_P(PoisonTest, TheLevelLaysARowOrASinglePoisonTintedByTheTheme)
{
    struct Case {
        EquipmentIds id;
        int theme;
        std::size_t fewest, most;
        bool single;
        engine::Color3B tint;
    };
    const Case cases[] = {
        {EquipmentIdPoisonArea1, 0, 3, 5, false, {150, 90, 170}},
        {EquipmentIdPoisonArea2, 3, 1, 1, true, {190, 130, 200}},
    };
    for (const Case& c : cases) {
        GameState::sharedState()->levelTheme = c.theme;
        const auto before = bodiesOf<Poisons>().size();
        level->spawnEquipmentToGameWidthId(c.id, {100.0f, 200.0f}, false, -1.0f, 0.0f);
        auto made = bodiesOf<Poisons>();
        const std::size_t count = made.size() - before;
        EXPECT_GE(count, c.fewest) << c.id;
        EXPECT_LE(count, c.most) << c.id;
        // Reading from index 0 takes the new puddles to stand at the front of the list.
        for (std::size_t i = 0; i < count; ++i) {
            Poisons* puddle = made[i];
            EXPECT_EQ(puddle->singlePoison, c.single) << c.id;
            EXPECT_TRUE(puddle->getParent()) << "in the middle layer";
            EXPECT_EQ(puddle->graphic->getColor(), c.tint) << c.id;
            EXPECT_GE(puddle->getPositionX(), 140.0f) << "thrown facing left, each lies 40 to 70 px right";
            // DestroyBody frees the body while the puddle stays in its layer, so its pointer is
            // cleared at once.
            world->DestroyBody(puddle->body);
            puddle->body = nullptr;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PoisonTest, ::testing::Values(60, 30));

} // namespace
