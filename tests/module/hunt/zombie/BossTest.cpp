// Bosses in a real hunt: skill timings at 60 and 30 frames per second, releases and their clean stop, the
// attack cycle and its breaks, boss splits with their parts caught one by one, and the christmas boss's two
// phases.
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/util/QVUtils.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

/// Counts one event word of a zombie, and the frame of each arrival.
struct EventCount {
    EventCount(const std::shared_ptr<Zombie>& zombie, const char* word, const int* clock)
        : clock(clock)
    {
        listener = QVUtils::addCustomEventListenerCallWithVoid(zombie->eventName(word), [this] {
            ++count;
            frames.push_back(*this->clock);
        });
    }
    int count = 0;
    std::vector<int> frames;
    const int* clock;
    CustomListenerHandle listener;
};

class BossTest : public ZombieWorldTest {
protected:
    /// A boss of the template in its attack cycle, far from the player, with its skill ready.
    std::shared_ptr<Zombie> fightingBoss(int templ, float x = 0.0f)
    {
        auto boss = zombieAt(x, templ);
        frames(2);
        boss->attackCycleOn = true;
        boss->attackActionChosen = true;
        boss->attackAction = 0;
        boss->attackActionTimer = 1000.0f;
        return boss;
    }
    /// Steps frames one by one, counting them.
    void step(int count)
    {
        for (int i = 0; i < count; ++i) {
            frames(1);
            ++clock;
        }
    }
    int clock = 0;
};

class BossSkillTimingTest : public BossTest, public ::testing::WithParamInterface<int> {};

TEST_P(BossSkillTimingTest, SealLastsItsDurationInFramesAndEndsOnceThoughTheBossHides)
{
    ASSERT_NE(start(GetParam()), nullptr);
    sendPlayerAway();
    const auto boss = fightingBoss(53); // boss 12: a seal of 5 s, cool-down 10 s; it hides rather than chases
    ASSERT_EQ(static_cast<int>(boss->info->zombieId), 720);
    EventCount sealed(boss, "SEAL_PLAYER", &clock);
    EventCount over(boss, "SEAL_OVER", &clock);
    ASSERT_TRUE(boss->bossSkillReady);
    boss->useBossSkill();
    boss->useBossSkill(); // a second call in the same frame starts nothing
    EXPECT_EQ(sealed.count, 1);
    EXPECT_EQ(boss->attackAction, 4);
    EXPECT_FLOAT_EQ(boss->attackActionTimer, 300.0f);
    EXPECT_FLOAT_EQ(boss->bossSkillTimer, 900.0f);
    EXPECT_FALSE(boss->bossSkillReady);
    step(320);
    ASSERT_EQ(over.count, 1) << "the seal is lifted when the skill ends, even by a boss that goes hiding";
    // The skill clocks count frames, whatever the frame rate.
    EXPECT_NEAR(over.frames.front(), 300, 1);
    step(700);
    EXPECT_EQ(over.count, 1);
    EXPECT_EQ(sealed.count, 1);
    EXPECT_TRUE(boss->bossSkillReady) << "ready again once the cool-down has run";
    EXPECT_FALSE(boss->bossSkillActive);
}

TEST_P(BossSkillTimingTest, ChargeRunsItsFramesThenRecoversByTheFrameRatio)
{
    const int fps = GetParam();
    ASSERT_NE(start(fps), nullptr);
    sendPlayerAway();
    const auto boss = fightingBoss(42); // boss 1: a charge of 2 s, recovery 1.5 s
    boss->useBossSkill();
    EXPECT_EQ(boss->mood, 4);
    EXPECT_EQ(boss->targetMode, 3);
    EXPECT_FLOAT_EQ(boss->movementSpeed, 14.0f);
    int ended = -1;
    int chosenAgain = -1;
    for (int i = 1; i <= 400 && chosenAgain < 0; ++i) {
        step(1);
        if (ended < 0 && !boss->bossSkillActive)
            ended = i;
        if (ended >= 0 && boss->attackAction != 4)
            chosenAgain = i;
    }
    ASSERT_GT(ended, 0);
    EXPECT_NEAR(ended, 120, 1) << "the skill's own clock counts frames";
    ASSERT_GT(chosenAgain, 0);
    // The recovery of 90 frames at 60 runs down by the ratio: 45 frames at 30.
    EXPECT_NEAR(chosenAgain - ended, fps == 60 ? 90 : 45, 2);
}

TEST_P(BossSkillTimingTest, DelayedReleasesComeAtTheirSeconds)
{
    const int fps = GetParam();
    ASSERT_NE(start(fps), nullptr);
    sendPlayerAway();
    const auto wolves = fightingBoss(55); // boss 14: two wolves, one second apart
    EventCount wolf(wolves, "EVENT_ZOMBIE_WOLF_HARPOOON", &clock);
    wolves->useBossSkill();
    step(fps * 2);
    ASSERT_EQ(wolf.count, 2);
    EXPECT_NEAR(wolf.frames[1] - wolf.frames[0], fps, 1) << "one second apart at " << fps;
    EXPECT_FLOAT_EQ(wolves->attackActionTimer <= 0.0f, true);
}

TEST_P(BossSkillTimingTest, TheFrameCounterCountsFramesAndWrapsAfterTenThousand)
{
    ASSERT_NE(start(GetParam()), nullptr);
    sendPlayerAway();
    const auto boss = zombieAt(0.0f, 53);
    EXPECT_EQ(boss->animationFrame, 0) << "a new boss starts at 0";
    step(10);
    EXPECT_EQ(boss->animationFrame, 10) << "one a frame, whatever the frame's length";
    boss->animationFrame = 9998;
    const int32_t expected[] = {9999, 10000, 0, 1};
    for (const int32_t value : expected) {
        step(1);
        EXPECT_EQ(boss->animationFrame, value);
    }
}

TEST_P(BossSkillTimingTest, TheVolleyBossWingsOpenForItsSecondsAndClosedTheyStopDartsBelowTheHead)
{
    const int fps = GetParam();
    ASSERT_NE(start(fps), nullptr);
    sendPlayerAway();
    const auto boss = fightingBoss(58); // boss 17: three throws, its wings open for 1.3 s
    ASSERT_EQ(static_cast<int>(boss->info->zombieId), 820);
    // Its body armour off, so only the wings' shield decides what a dart at the body does.
    boss->hasPermanentBodyArmor = false;
    int darts = 0;
    const auto dart = [&](float y) {
        auto bullet = Bullet::createWithWorld(scene->world, EquipmentIdTranquilizerGun, 0.0f, {-1500.0f, 400.0f}, 0.0f,
                                              scene->player, false, 0.0f);
        bullet->damage = 0;
        boss->bulletHitAtPosition({0.0f, y}, bullet);
        const bool stopped = bullet->stopped;
        EXPECT_EQ(boss->tranquilizerDartCount, stopped ? darts : darts + 1);
        darts = boss->tranquilizerDartCount;
        scene->removeBullet(bullet, true);
        return stopped;
    };
    const float body = boss->headLineY - 10.0f;
    const float head = boss->headLineY + 10.0f;
    EXPECT_FALSE(dart(body)) << "no shield before the skill";
    boss->useBossSkill();
    seconds(1.2f);
    ASSERT_TRUE(boss->rightWing && boss->rightWing->isVisible()) << fps << " fps";
    EXPECT_FALSE(boss->lowerDartShield);
    EXPECT_FALSE(dart(body)) << "open wings leave the body bare, " << fps << " fps";
    seconds(0.2f);
    EXPECT_FALSE(boss->rightWing->isVisible()) << fps << " fps";
    EXPECT_TRUE(boss->wingThird && boss->wingThird->isVisible());
    EXPECT_TRUE(dart(body)) << "closed wings stop a dart at the body, " << fps << " fps";
    EXPECT_TRUE(dart(boss->headLineY)) << "the head line itself is the body's";
    EXPECT_FALSE(dart(head)) << "the shield covers the body only";
}

INSTANTIATE_TEST_SUITE_P(Rates, BossSkillTimingTest, ::testing::Values(60, 30),
                         [](const auto& info) { return "fps" + std::to_string(info.param); });

TEST_F(BossTest, EverySkillSetsItsOwnTimeAndStartsItsRelease)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        float timer;       // frames of the skill action once it started
        const char* word;  // the event it sends at once, if any
    };
    const Case cases[] = {
        {42, 120, nullptr}, {43, 600, "THREAT_PLAYER"}, {44, 50, nullptr}, {45, 180, nullptr}, {46, 120, nullptr},
        {47, 0, nullptr}, {48, 0, nullptr}, {49, 50, nullptr}, {50, 50, nullptr}, {51, 50, nullptr},
        {52, 0, nullptr}, {53, 300, "SEAL_PLAYER"}, {54, 50, nullptr}, {55, 30, nullptr},
        {56, 50, nullptr}, {57, 50, nullptr}, {58, 30, nullptr}, {59, 30, nullptr},
        {60, 30, "EVENT_ZOMBIE_OWL_HARPOOON"}, {61, 60, nullptr}, {62, 480, "THREAT_PLAYER"},
        {63, 600, "THREAT_PLAYER"}, {64, 30, nullptr}, {65, 60, nullptr}, {66, 50, nullptr}, {77, 120, nullptr},
        {78, 50, nullptr}, {79, 50, nullptr}, {117, 50, nullptr}, {118, 50, nullptr},
    };
    for (const Case& c : cases) {
        const auto boss = zombieAt(0.0f, c.templ);
        ASSERT_NE(boss, nullptr) << c.templ;
        int heard = 0;
        CustomListenerHandle listener;
        if (c.word)
            listener = QVUtils::addCustomEventListenerCallWithVoid(boss->eventName(c.word), [&heard] { ++heard; });
        // Boss 24 calls its starfish only from deep water: this level has none.
        int starfish = 0;
        auto deep = QVUtils::addCustomEventListenerCallWithVoid(boss->eventName("EVENT_ZOMBIE_JELLYFISH_HARPOOON"),
                                                                [&starfish] { ++starfish; });
        boss->useBossSkill();
        EXPECT_TRUE(boss->bossSkillActive) << c.templ;
        EXPECT_EQ(boss->attackAction, 4) << c.templ;
        EXPECT_FLOAT_EQ(boss->attackActionTimer, c.timer) << "template " << c.templ;
        EXPECT_FLOAT_EQ(boss->bossSkillTimer, (boss->info->skillSeconds + boss->info->skillPauseSeconds) * 60.0f);
        if (c.word) {
            EXPECT_EQ(heard, 1) << "template " << c.templ << " sends " << c.word;
        }
        EXPECT_EQ(starfish, 0) << c.templ;
        boss->stopBossSkill();
        scene->requestActorRemoval(boss);
        frames(2);
    }
}

TEST_F(BossTest, UnknownBossOrEliteIndexGetsTheFirstOnesBody)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto elite = zombieAt(0.0f, 80);
    elite->setUpEliteType(0);
    EXPECT_EQ(elite->startHitPoints, 5) << "elite 1's";
    elite->setUpEliteType(26);
    EXPECT_EQ(elite->startHitPoints, 5);
    const auto boss = zombieAt(300.0f, 42);
    boss->setUpBossType(67);
    EXPECT_EQ(boss->startHitPoints, 40) << "boss 1's";
    EXPECT_TRUE(boss->harpoonCannotNail);
    EXPECT_FALSE(Zombie::isBossTemplate(67));
    EXPECT_TRUE(Zombie::isBossTemplate(79));
}

TEST_F(BossTest, StoppedSkillsReleaseNothingMoreAndLeaveNoBodyBehind)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        const char* word;
        const char* stop;
    };
    for (const Case c : {Case{55, "EVENT_ZOMBIE_WOLF_HARPOOON", "caught"}, Case{61, "BOSS_SPLIT", "died"},
                         Case{61, "BOSS_SPLIT", "hunt ended"}, Case{58, "THROW_WEAPON", "caught"}}) {
        const auto boss = fightingBoss(c.templ);
        EventCount released(boss, c.word, &clock);
        const std::size_t actors = scene->level->actors.size();
        boss->useBossSkill();
        const int early = released.count;
        if (std::string(c.stop) == "caught") {
            boss->hitPoints = 0;
            boss->catchOnNetOrTrap();
        } else if (std::string(c.stop) == "died") {
            boss->actorDied();
        } else {
            boss->gameEnded();
        }
        EXPECT_FALSE(boss->bossSkillActive) << c.templ << " " << c.stop;
        step(150);
        EXPECT_EQ(released.count, early) << "template " << c.templ << ": nothing after the stop (" << c.stop << ")";
        EXPECT_TRUE(boss->splitZombies.empty()) << c.templ;
        EXPECT_EQ(scene->level->actors.size(), actors) << "no copy made after the stop";
        scene->requestActorRemoval(boss);
        step(2);
    }
}

TEST_F(BossTest, ReleasesStillToComeAfterTheSkillsOwnEndStopWithTheBoss)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // Bosses 14 and 17 end their skill action after 30 frames, but their second release comes at one second.
    struct Case {
        int templ;
        const char* word;
        bool caught; // else the hunt ends
    };
    for (const Case c : {Case{55, "EVENT_ZOMBIE_WOLF_HARPOOON", true}, Case{55, "EVENT_ZOMBIE_WOLF_HARPOOON", false},
                         Case{58, "THROW_WEAPON", true}}) {
        SCOPED_TRACE(std::to_string(c.templ) + (c.caught ? " caught" : " at the hunt's end"));
        const auto boss = fightingBoss(c.templ);
        EventCount released(boss, c.word, &clock);
        boss->useBossSkill();
        step(40);
        ASSERT_FALSE(boss->bossSkillActive) << "the skill action is over";
        const int early = released.count;
        ASSERT_GE(early, 1);
        if (c.caught) {
            boss->hitPoints = 0;
            boss->catchOnNetOrTrap();
        } else {
            boss->gameEnded();
        }
        step(90);
        EXPECT_EQ(released.count, early) << "nothing is released after the stop";
        scene->requestActorRemoval(boss);
        step(2);
    }
}

TEST_F(BossTest, ThreatEndsExactlyOncePerStartByTimeOrByDeath)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto boss = fightingBoss(43); // boss 2: a threat of 10 s
    EventCount threat(boss, "THREAT_PLAYER", &clock);
    EventCount over(boss, "THREAT_OVER", &clock);
    boss->useBossSkill();
    step(30);
    boss->actorDied();
    boss->stopBossSkill();
    step(30);
    EXPECT_EQ(threat.count, 1);
    EXPECT_EQ(over.count, 1) << "death ends the threat, once";
}

TEST_F(BossTest, OnlyBossRecordsHaveSkills)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto elite = fightingBoss(85);
    elite->useBossSkill();
    EXPECT_FALSE(elite->bossSkillActive) << "an elite runs the boss frame but has no skill";
    EXPECT_NE(elite->attackAction, 4);
    // With its action over it chases instead of waiting for a skill it never gets.
    elite->info->isAggressive = true;
    elite->attackActionTimer = 0.0f;
    step(2);
    EXPECT_EQ(elite->targetMode, 6);
}

TEST_F(BossTest, HeldBossBreaksFreeOnlyWithHitPointsLeft)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto held = zombieAt(-1000.0f, 45);
    const auto spent = zombieAt(-500.0f, 46);
    frames(2);
    for (const auto& boss : {held, spent}) {
        boss->isCaught = true;
        boss->netStruggleFrames = 1;
    }
    spent->hitPoints = 0;
    step(1);
    EXPECT_FALSE(held->isCaught) << "struggle frames 1: free on the next frame";
    EXPECT_EQ(held->wakefulness, 1.0f);
    EXPECT_TRUE(spent->isCaught);
    const float before = spent->capturedTime;
    step(300);
    EXPECT_TRUE(spent->isCaught) << "no hit points: never free";
    EXPECT_GT(spent->capturedTime, before);
}

TEST_F(BossTest, ChaseSpeedFollowsTheBossItsDifficultyAndTheDistance)
{
    ASSERT_NE(start(), nullptr);
    // Awareness stays where the test puts it, so the boss keeps its mood.
    DebugVariables::sharedVariables()->zombiesIgnorePlayer = true;
    struct Case {
        int templ;
        int difficulty;
        float distance;
        float factor; // of the boss's running speed
    };
    const Case cases[] = {
        {42, 1, 1000, 1.0f},            // boss 1: no far slow-down at difficulty 1
        {42, 3, 1000, 0.65f},           // at 3 it loses 0.35 once 150 beyond 550
        {42, 3, 625, 1.0f - 0.35f / 2}, // half way along the ramp
        {62, 1, 1000, 0.95f * 0.65f},   // boss 21 always slows down, from 350 over 200
        {65, 1, 200, 1.05f * 1.75f},    // boss 24 does not chase: near the player it runs up to 1 + k faster
        {47, 2, 1000, 1.5f},            // boss 6
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.templ) + " at difficulty " + std::to_string(c.difficulty) + ", " +
                     std::to_string(static_cast<int>(c.distance)));
        putPlayerAt(-c.distance);
        const auto boss = fightingBoss(c.templ);
        boss->info->difficulty = static_cast<ZombieDifficyltyLevel>(c.difficulty);
        boss->attackActionTimer = 1.0e6f;
        boss->mood = 3;
        boss->moveTarget = playerAt();
        boss->targetMode = 6;
        step(1);
        ASSERT_FALSE(boss->isFlying || boss->isGliding);
        EXPECT_NEAR(boss->maxSpeed / boss->runSpeed, c.factor, 0.01f);
        scene->requestActorRemoval(boss);
        step(2);
    }
}

// A riding boss near the player whose skill runs out stops it and starts its whole recovery: the recovery
// counts down only while the skill still runs.
TEST_F(BossTest, ARidingBossStartsItsFullRecoveryWhenItsSkillRunsOut)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto boss = zombieAt(-1000.0f, 55);
    frames(2);
    ASSERT_NE(boss->animalMount, nullptr) << "boss 14 rides its wolf";
    putPlayerAt(boss->getPositionX() + 200.0f);
    struct Case {
        const char* what;
        float timeLeft;
        bool stops;
    };
    for (const Case c : {Case{"running out", 0.5f, true}, Case{"time left", 500.0f, false}}) {
        boss->mood = 1;
        boss->inHidingPlace = true;
        boss->bossSkillActive = true;
        boss->bossSkillReady = false;
        boss->bossSkillTimer = 10000.0f;
        boss->attackActionTimer = c.timeLeft;
        boss->bossSkillRecovery = 50.0f;
        frames(1);
        EXPECT_EQ(boss->bossSkillActive, !c.stops) << c.what;
        if (c.stops)
            EXPECT_FLOAT_EQ(boss->bossSkillRecovery, boss->info->skillRecoverySeconds * 60.0f) << c.what;
        else
            EXPECT_LT(boss->bossSkillRecovery, 50.0f) << c.what << ": a running skill's recovery counts down";
    }
}

TEST_F(BossTest, ATailedBossSpacesItsTailPiecesFourteenEighteenAndFour)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto boss = zombieAt(0.0f, 62); // boss 21: a tail in place of legs
    step(3);
    ASSERT_TRUE(boss->tailSprite2 && boss->tailSprite3 && boss->tailSprite4 && boss->thighSprites[0]);
    EXPECT_NEAR(boss->tailSprite2->getPosition().distance(boss->thighSprites[0]->getPosition()), 14.0f, 0.01f);
    EXPECT_NEAR(boss->tailSprite3->getPosition().distance(boss->tailSprite2->getPosition()), 18.0f, 0.01f);
    EXPECT_NEAR(boss->tailSprite4->getPosition().distance(boss->tailSprite3->getPosition()), 4.0f, 0.01f);
}

TEST_F(BossTest, TheBaitThiefAsksForABaitAsItBreaksFree)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto thief = zombieAt(0.0f, 45); // boss 4
    // Held from its first frame, so it has never asked for a bait while it could look around.
    thief->isCaught = true;
    thief->netStruggleFrames = 2;
    int asked = 0;
    const auto listener = QVUtils::addCustomEventListenerCallWithVoid("EVENT_PLAYER_THROW_BAIT", [&asked] { ++asked; });
    frames(1);
    EXPECT_TRUE(thief->isCaught);
    EXPECT_EQ(asked, 0);
    frames(1);
    EXPECT_FALSE(thief->isCaught);
    EXPECT_EQ(asked, 1) << "breaking free, it asks for a bait at once";
}

TEST_F(BossTest, SleepingBossSnoresThreeTimesAndWakesAfterItsSleep)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto boss = zombieAt(0.0f, 47);
    frames(2);
    boss->tranquilizerDartCount = 1;
    step(1);
    ASSERT_TRUE(boss->isAsleep);
    // The sleep time was set and its first frame already counted.
    EXPECT_EQ(boss->netStruggleFrames, static_cast<int>(boss->info->tranquilizerSleepSeconds * 60.0f) - 1);
    boss->netStruggleFrames = 1000;
    step(170);
    EXPECT_FLOAT_EQ(boss->snoreCount, 2.0f) << "snores at 1 and 120 frames of sleep";
    step(400);
    EXPECT_FLOAT_EQ(boss->snoreCount, 3.0f) << "the third at 240, and no more";
    EXPECT_TRUE(boss->isAsleep);
    boss->netStruggleFrames = 5;
    step(6);
    EXPECT_FALSE(boss->isAsleep) << "it wakes when its sleep is over";
    EXPECT_EQ(boss->tranquilizerDartCount, 0);
    // Put to sleep again, it snores again.
    boss->tranquilizerDartCount = 1;
    step(3);
    ASSERT_TRUE(boss->isAsleep);
    EXPECT_FLOAT_EQ(boss->snoreCount, 1.0f);
}

TEST_F(BossTest, AttackChoicesFollowDifficultyAndThrowers)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int difficulty;
        std::vector<int> allowed;
    };
    for (const Case& c : {Case{1, {0}}, Case{2, {0, 2}}, Case{4, {0, 1}}}) {
        const auto boss = zombieAt(0.0f, 47);
        boss->info->updateDifficulty(static_cast<ZombieDifficyltyLevel>(c.difficulty));
        boss->attackCycleOn = true;
        for (int i = 0; i < 40; ++i) {
            boss->attackActionChosen = false;
            boss->jumpRequested = false;
            step(1);
            bool ok = false;
            for (int a : c.allowed)
                ok = ok || boss->attackAction == a;
            EXPECT_TRUE(ok) << "difficulty " << c.difficulty << " chose " << boss->attackAction;
        }
        scene->requestActorRemoval(boss);
        step(1);
    }
}

TEST_F(BossTest, BaitThiefFeastsToItsMaximumAndNoFurther)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto thief = zombieAt(0.0f, 45);
    EventCount healed(thief, "BOSS_GET_HIT", &clock);
    frames(2);
    thief->hitPoints = thief->maxHitPoints - 3;
    thief->eatingBait = thief->waitingAtBait = true;
    thief->biteTimer = 0.01f;
    step(200);
    EXPECT_EQ(thief->hitPoints, thief->maxHitPoints) << "2 a bite, capped at the maximum";
    EXPECT_FALSE(thief->eatingBait) << "the feast ends on the bite that fills it";
    EXPECT_EQ(healed.count, 2);
}

TEST_F(BossTest, SplitPartsAreCaughtOneByOneAndNeverHoldTheirBossAlive)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    auto boss = fightingBoss(61); // boss 20 splits off copies with its skill
    boss->useBossSkill();
    step(20);
    ASSERT_EQ(boss->splitZombies.size(), 1u);
    boss->bossSkillTimer = 0.0f;
    boss->attackAction = 0;
    step(1);
    boss->useBossSkill();
    step(20);
    ASSERT_EQ(boss->splitZombies.size(), 2u) << "a second split while it holds at most one";
    boss->bossSkillTimer = 0.0f;
    boss->attackAction = 0;
    step(1);
    boss->useBossSkill();
    step(20);
    EXPECT_EQ(boss->splitZombies.size(), 2u) << "no third";
    const auto first = boss->splitZombies[0];
    const auto second = boss->splitZombies[1];
    for (const auto& part : {first, second}) {
        EXPECT_EQ(static_cast<int>(part->info->actorTemplate), 78);
        EXPECT_EQ(part->mainZombie.lock(), boss);
        EXPECT_TRUE(part->spawnedBySplit);
    }
    // The first part is worn down and caught on its own: it leaves its boss's list.
    first->damageDone(first->hitPoints);
    first->catchOnNetOrTrap();
    EXPECT_TRUE(first->isCaughtOnNetOrTrap);
    ASSERT_EQ(boss->splitZombies.size(), 1u);
    EXPECT_EQ(boss->splitZombies[0], second);
    // The boss leaves the hunt while a part remains: the part's link lapses, nothing dangles.
    boss->hitPoints = 0;
    boss->catchOnNetOrTrap();
    scene->requestActorRemoval(boss);
    step(3);
    std::weak_ptr<Zombie> gone = boss;
    boss.reset();
    step(3);
    EXPECT_TRUE(gone.expired()) << "the part does not keep its boss";
    EXPECT_TRUE(second->mainZombie.expired());
    second->damageDone(second->hitPoints);
    second->catchOnNetOrTrap();
    EXPECT_TRUE(second->isCaughtOnNetOrTrap);
    step(5);
}

class ChristmasBossTest : public BossTest {};

TEST_F(ChristmasBossTest, PhaseOneShowsItsHintAndNeverStrikesPhaseTwoStrikesAndSpringsItsAntennas)
{
    ASSERT_NE(start(), nullptr);
    // Phase 1 throws real missiles: one blast beside it takes both armour points and ends the hunt, which
    // would pause the scene before either chase is stepped. The player shrugs off stuns here.
    scene->player->stunImmune = true;
    // Phase 1 chasing the player right in front of it: no melee from its frame.
    const auto first = fightingBoss(117, -1300.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<int>(first->info->zombieId), 5500);
    EXPECT_TRUE(first->crosshairHintShown);
    auto chaseAtArmsLength = [this](const std::shared_ptr<Zombie>& boss) {
        bool struck = false;
        boss->attackActionTimer = 0.0f;
        for (int i = 0; i < 240 && !struck; ++i) {
            putPlayerAt(boss->getPositionX() + (boss->facingRight ? 40.0f : -40.0f));
            step(1);
            struck = boss->isMeleeAttacking;
        }
        return struck;
    };
    const bool struck = chaseAtArmsLength(first);
    EXPECT_FALSE(struck) << "phase 1 starts no melee attack";
    ASSERT_FALSE(scene->isPaused) << "the chase ran on an ended hunt";
    EXPECT_TRUE(first->bossCrosshairHint->isVisible());
    // It is worn down and caught: the phase ends with its hunt, and phase 2 is a zombie of its own.
    first->hitPoints = 0;
    first->catchOnNetOrTrap();
    EXPECT_TRUE(first->isCaughtOnNetOrTrap);
    scene->requestActorRemoval(first);
    sendPlayerAway();
    step(3);

    const auto second = zombieAt(0.0f, 118);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(static_cast<int>(second->info->zombieId), 5510);
    ASSERT_NE(second->antennaBall1, nullptr);
    ASSERT_NE(second->antennaBall2, nullptr);
    EXPECT_EQ(second->antennaBase1, second->antennaBall2->getPosition()) << "the front ball starts at rest";
    EXPECT_EQ(second->antennaBase2, second->antennaBall1->getPosition());
    frames(60);
    // Held still, the balls stay at their bases.
    second->mainBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    second->antennaVelocity1 = second->antennaVelocity2 = engine::Vec2{};
    second->update(0.0f);
    EXPECT_NEAR(second->antennaBall2->getPositionX(), second->antennaBase1.x, 0.5f);
    // Running, each ball is pulled down and back, the front one further.
    for (int i = 0; i < 30; ++i) {
        second->mainBody->SetLinearVelocity(b2Vec2(second->facingRight ? 6.0f : -6.0f, 0.0f));
        step(1);
    }
    const float frontDrop = second->antennaBase1.y - second->antennaBall2->getPositionY();
    const float backDrop = second->antennaBase2.y - second->antennaBall1->getPositionY();
    EXPECT_GT(frontDrop, 0.0f);
    EXPECT_GT(frontDrop, backDrop) << "the front antenna sways more";
    EXPECT_GT(second->antennaLine2->getScaleY(), 0.0f);
    // Phase 2 strikes the player in front of it.
    second->attackCycleOn = second->attackActionChosen = true;
    second->attackAction = 0;
    const bool struck2 = chaseAtArmsLength(second);
    EXPECT_FALSE(scene->isPaused);
    EXPECT_TRUE(struck2) << "phase 2 strikes in melee";
}

} // namespace
