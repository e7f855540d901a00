// A zombie made from its gameplay record: difficulty and health drawn or raised, the frame dispatch by kind,
// the tween keys and the first evade delays.
#include "module/data/GameState.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

class CreationTest : public ZombieWorldTest {
protected:
    std::shared_ptr<Zombie> fromRecord(int templ, int difficulty, int health = 0)
    {
        auto info = ZombieInfoForGameplay::createWithZombieTemplate(
            static_cast<ActorTemplates>(templ), ZombieSpecialFeatures{}, ZombieSecondSpecialFeatures{}, ArmorTypes{},
            static_cast<ZombieDifficyltyLevel>(difficulty), static_cast<ZombieHealthLevel>(health));
        x += 150.0f;
        return scene->addZombieWithCoords({x, groundY() + 40.0f}, info);
    }
    float x = -1000.0f;
};

TEST_F(CreationTest, MissingDifficultyAndHealthAreDrawnAndTheDebugMinimumHolds)
{
    ASSERT_NE(start(), nullptr);
    const auto drawn = fromRecord(20, 0, 0);
    EXPECT_GE(static_cast<int>(drawn->info->difficulty), 1);
    EXPECT_EQ(static_cast<int>(drawn->info->healthLevel), 1);
    DebugVariables::sharedVariables()->difficultyFloor = 3;
    EXPECT_EQ(static_cast<int>(fromRecord(20, 2)->info->difficulty), 3);
    EXPECT_EQ(static_cast<int>(fromRecord(20, 5)->info->difficulty), 5);
    DebugVariables::sharedVariables()->difficultyFloor = 1;
    DebugVariables::sharedVariables()->forceHardZombies = true;
    EXPECT_EQ(static_cast<int>(fromRecord(20, 2)->info->difficulty), 4);
    DebugVariables::sharedVariables()->forceHardZombies = false;
}

TEST_F(CreationTest, TheTemplateChoosesTheFrameAndADeadZombieOnlyCountsFrames)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // The christmas kinds and the christmas boss run their frames by template, whatever the kind flags say.
    for (int templ : {115, 117}) {
        const auto christmas = fromRecord(templ, 3);
        christmas->isRegularZombie = christmas->isBossZombie = false;
        christmas->aliveTime = 0.0f;
        frames(10);
        EXPECT_GT(christmas->aliveTime, 0.0f) << templ;
        EXPECT_EQ(christmas->frameCount, 10) << templ;
    }

    const auto regular = fromRecord(20, 3);
    frames(10);
    EXPECT_GT(regular->aliveTime, 0.0f);
    regular->actorDied();
    EXPECT_FALSE(regular->isRegularZombie);
    const float alive = regular->aliveTime;
    const int counted = regular->frameCount;
    // Death stops the scheduled update; a call that still comes runs no behaviour.
    for (int i = 0; i < 5; ++i)
        regular->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(regular->aliveTime, alive) << "no behaviour runs for the dead";
    EXPECT_EQ(regular->frameCount, counted + 5);

    const auto elite = fromRecord(83, 3);
    EXPECT_TRUE(elite->isBossZombie) << "an elite runs the boss frame";
    EXPECT_NE(elite->shineSprite, nullptr) << "and glows like plutonium";
}

TEST_F(CreationTest, TweenKeysReachTheirMembersAndUnknownKeysChangeNothing)
{
    ASSERT_NE(start(), nullptr);
    const auto zombie = fromRecord(20, 3);
    zombie->updateTweenAction(3.0f, "_noticeMarkOffset");
    zombie->updateTweenAction(7.0f, "_arm2AttackTargetY");
    zombie->updateTweenAction(0.4f, "_surfbaordAnimationPhase");
    EXPECT_FLOAT_EQ(zombie->noticeMarkOffset, 3.0f);
    EXPECT_FLOAT_EQ(zombie->arm2AttackTarget.y, 7.0f);
    EXPECT_FLOAT_EQ(zombie->surfboardAnimationPhase, 0.4f);
    zombie->updateTweenAction(9.0f, "_nothing");
    EXPECT_FLOAT_EQ(zombie->noticeMarkOffset, 3.0f);
    EXPECT_FLOAT_EQ(zombie->umbrellaScale, 0.0f);
    EXPECT_FLOAT_EQ(zombie->arm1AttackTarget.x, 0.0f);
}

TEST_F(CreationTest, FirstEvadeDelayIsHalvedExceptKindTwentyTwoWhichDrawsAgain)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // Templates of kinds 16, 21 and 22 (kind = template - 16).
    EXPECT_FLOAT_EQ(fromRecord(32, 3)->evadeJumpDelay, 10000.0f);
    EXPECT_FLOAT_EQ(fromRecord(37, 3)->evadeJumpDelay, 0.0f);
    for (int i = 0; i < 5; ++i) {
        const float delay = fromRecord(38, 3)->evadeJumpDelay;
        EXPECT_GE(delay, 60.0f);
        EXPECT_LE(delay, 300.0f);
    }
    const auto zombie = fromRecord(20, 3); // kind 4: 60 to 300, halved the first time
    EXPECT_LE(zombie->evadeJumpDelay, 150.0f);
    zombie->resetZombieEvadeJumpDelay();
    EXPECT_GE(zombie->evadeJumpDelay, 60.0f);
    EXPECT_LE(zombie->evadeJumpDelay, 300.0f);
}

/// A zombie whose body gives it start hit points of its own, as the boss bodies will.
class ToughZombie : public Zombie {
public:
    static inline int bodyHitPoints = 1;
    bool init() override
    {
        if (!Zombie::init())
            return false;
        startHitPoints = bodyHitPoints;
        return true;
    }
};

TEST_F(CreationTest, AZombieWaveTakesThirtyPercentOffABossButNotOffAnElite)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        bool wave, boss, elite;
        int bodyPoints, hitPoints;
    };
    for (const Case& c : {Case{false, true, false, 10, 10}, Case{true, true, false, 10, 7}, Case{true, true, false, 15, 10},
                          Case{true, false, true, 10, 10}, Case{true, false, false, 10, 10}}) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << " boss " << c.boss << " elite " << c.elite << " points "
                                        << c.bodyPoints);
        GameState::sharedState()->zombieWaveHunt = c.wave;
        ToughZombie::bodyHitPoints = c.bodyPoints;
        auto record = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(20));
        record->isBoss = c.boss;
        record->isElite = c.elite;
        auto zombie = qv_engine_allocator<ToughZombie>::alloc();
        ASSERT_TRUE(zombie->initWithWorld(scene->world, {x += 150.0f, groundY() + 40.0f}, record));
        EXPECT_EQ(zombie->startHitPoints, c.hitPoints) << "0.7 of the body's points, truncated";
        EXPECT_EQ(zombie->hitPoints, c.hitPoints);
        EXPECT_EQ(zombie->maxHitPoints, c.hitPoints);
    }
    GameState::sharedState()->zombieWaveHunt = false;
}

// The body grows by what the headwear adds: the christmas helmet's height, whole points, and nothing for a
// bare head, whatever height the peeking head has. The torso's box reaches the grown height in play.
TEST_F(CreationTest, TheChristmasHelmetRaisesTheBodyAndABareHeadLeavesIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        bool mask;
        int armour;
        float grows;
    };
    // Every kind that wears the christmas helmet, by its height; kinds 18 and 23 peek 2 and 4 points high but
    // wear helmets of 8 and 12. Over armour no helmet is worn, and kinds without one (zombie 1; zombie 11,
    // whose wish for it takes off its own hat) stay as they are.
    for (const Case& c : {Case{17, true, 0, 8.0f}, Case{18, true, 0, 8.0f}, Case{19, true, 0, 8.0f},
                          Case{23, true, 0, 12.0f}, Case{28, true, 0, 4.0f}, Case{32, true, 0, 6.0f},
                          Case{39, true, 0, 4.0f}, Case{23, false, 0, 0.0f}, Case{12, false, 0, 0.0f},
                          Case{12, true, 0, 0.0f}, Case{27, true, 0, 0.0f}, Case{28, true, 1, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "template " << c.templ << " mask " << c.mask << " armour " << c.armour);
        auto record = ZombieInfoForGameplay::createWithZombieTemplate(
            static_cast<ActorTemplates>(c.templ), ZombieSpecialFeatures{}, ZombieSecondSpecialFeatures{},
            static_cast<ArmorTypes>(c.armour), static_cast<ZombieDifficyltyLevel>(3), static_cast<ZombieHealthLevel>(1));
        record->canHaveArmor = true;
        record->updateHalloweenMask(c.mask);
        x += 150.0f;
        const auto zombie = scene->addZombieWithCoords({x, groundY() + 40.0f}, record);
        ASSERT_NE(zombie, nullptr);
        const auto geometry = Humanoid::geometryForTemplate(static_cast<ActorTemplates>(c.templ), 0);
        EXPECT_FLOAT_EQ(zombie->torsoHeight, geometry.torsoHeight + c.grows);
        EXPECT_FLOAT_EQ(zombie->standingHeight,
                        geometry.torsoHeight + c.grows + geometry.torsoBaseOffsetY - zombie->lowestPointY);
        frames(30);
        ASSERT_NE(zombie->currentTorsoBody(), nullptr);
        float top = -1.0e9f;
        for (const b2Fixture* f = zombie->currentTorsoBody()->GetFixtureList(); f; f = f->GetNext())
            if (f->GetShape()->GetType() == b2Shape::e_polygon) {
                const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
                for (int i = 0; i < box->m_count; ++i)
                    top = std::max(top, box->m_vertices[i].y * 32.0f);
            }
        EXPECT_NEAR(top, geometry.torsoHeight + c.grows, 0.01f) << "the torso's box";
    }
}

// The headwear adds whole points only, cut toward zero; none adds nothing.
TEST(HeadwearGrowthTest, WholePointsCutTowardZero)
{
    for (const auto& [height, grows] : {std::pair{0.0f, 0.0f}, std::pair{4.0f, 4.0f}, std::pair{6.9f, 6.0f},
                                        std::pair{12.0f, 12.0f}, std::pair{0.5f, 0.0f}, std::pair{-1.5f, -1.0f}})
        EXPECT_FLOAT_EQ(Zombie::bodyGrowthForHeadwear(height), grows) << height;
}

} // namespace
