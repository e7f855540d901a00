// What the level reports to the player's HUD: the zombie counts, the boss bar and its battle timer, the icon of
// the nearest open hole, the mysterious zombie's progress, the shoot-button lesson and the traps offered for
// pick-up.
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/controls/HudZombieIcon.h"
#include "module/hunt/gear/Trap.h"
#include "module/hunt/level/SpawnPoint.h"
#include "module/ui/GameplayProgressBar.h"
#include "tests/module/hunt/level/LevelFixture.h"

#include <algorithm>
#include <string>

namespace {

class HudReportsTest : public LevelTest {
protected:
    void TearDown() override
    {
        input.reset();
        // The shared state outlives a test; without these resets a boss hunt or a mysterious level
        // set here would shape the HUD built by a later test.
        auto state = GameState::sharedState();
        state->bossHunt = false;
        state->zombieWaveHunt = false;
        state->levelNumber = 2;
        LevelTest::TearDown();
    }
    /// The first player with a HUD of its own; the HUD reads the hunt's kind and level as it is built.
    std::shared_ptr<Player> playerWithHud(const engine::Vec2& at = {0.0f, 40.0f})
    {
        auto player = addPlayer(at);
        input = Controls::createWithScreenSize({1136.0f, 640.0f});
        // The tests read the HUD through input, so the player must be tied to that same object for
        // the level's reports to arrive there.
        if (player && input)
            player->associateControls(input);
        return player;
    }
    std::shared_ptr<Controls> input;
};

TEST_F(HudReportsTest, CatchesAndEscapesReachTheZombieBar)
{
    ASSERT_TRUE(playerWithHud());
    ASSERT_TRUE(input->levelProgressBar);
    // The bar takes its maximum from this count, which is why it shows 5 after the catch and 4
    // after the escape.
    level->totalZombieCount = 5;
    const auto zombie = addZombie({300.0f, 40.0f});
    ASSERT_TRUE(zombie);
    zombie->info->countsAsCatch = true;
    level->actorEliminated(zombie);
    EXPECT_EQ(input->levelProgressBar->currentAmount, 1);
    EXPECT_EQ(input->levelProgressBar->maxAmount, 5);
    // Reuses the info of the zombie just caught; the escape lowers the maximum and leaves the
    // caught amount at 1.
    level->zombieEscaped(zombie->info);
    EXPECT_EQ(input->levelProgressBar->currentAmount, 1);
    EXPECT_EQ(input->levelProgressBar->maxAmount, 4) << "an escaped zombie can no longer be caught";
}

TEST_F(HudReportsTest, ABossHitSetsTheBarAndOnlyTheBossItselfStopsTheBattleTimer)
{
    // Must come before playerWithHud; set later, it would miss the moment at which the HUD reads
    // the hunt's kind.
    GameState::sharedState()->bossHunt = true;
    ASSERT_TRUE(playerWithHud());
    ASSERT_TRUE(input->levelProgressBar);
    const auto boss = addZombie({300.0f, 40.0f});
    ASSERT_TRUE(boss);
    // Started by hand so that the timer is known to run; otherwise the last check could pass
    // without anything having stopped it.
    input->startBossBattleTimeCount();

    boss->maxHitPoints = 50;
    boss->hitPoints = 30;
    // Reports the boss's present hit points and deals no damage: the 30 set above is still 30
    // afterwards.
    level->bossGetHit(boss.get());
    EXPECT_EQ(level->bossHealth, 30);
    EXPECT_EQ(level->bossMaxHealth, 50);
    EXPECT_EQ(input->levelProgressBar->currentAmount, 30);
    EXPECT_EQ(input->levelProgressBar->maxAmount, 50);
    EXPECT_TRUE(input->levelProgressBar->bossTimerRunning) << "a boss with hit points left fights on";

    boss->hitPoints = 0;
    boss->spawnedBySplit = true;
    level->bossGetHit(boss.get());
    EXPECT_EQ(input->levelProgressBar->currentAmount, 0);
    EXPECT_TRUE(input->levelProgressBar->bossTimerRunning) << "a split piece at 0 does not end the battle";

    // The hit points stay at 0, so the split flag is the one thing that differs from the report
    // before. The timer stops only when both conditions hold: nothing left, and not a split piece.
    boss->spawnedBySplit = false;
    level->bossGetHit(boss.get());
    EXPECT_FALSE(input->levelProgressBar->bossTimerRunning);
}

TEST_F(HudReportsTest, TheHoleIconPointsAtTheNearestOpenHoleOnlyWhileNoZombieIsFree)
{
    ASSERT_TRUE(playerWithHud({0.0f, 40.0f}));
    ASSERT_TRUE(input->spawnPointIcon);
    // Distances from the player at x = 0 are 700, 50 and 400. The right answer is neither the
    // first hole added nor the closest one of all, so both the open test and the distance test
    // have to work.
    const auto far = level->addEnemyGroundSpawnPointAtPosition({-700.0f, 0.0f}, true, true, nullptr, GroundSpawnTypeHole);
    const auto shut = level->addEnemyGroundSpawnPointAtPosition({50.0f, 0.0f}, false, true, nullptr, GroundSpawnTypeHole);
    const auto near = level->addEnemyGroundSpawnPointAtPosition({400.0f, 0.0f}, true, true, nullptr, GroundSpawnTypeHole);
    ASSERT_TRUE(far && shut && near);

    // With no zombie in the level the icon shows the nearest open hole, not the shut one beside the player.
    level->updateClosestZombieSpawnIconStatus();
    EXPECT_FALSE(input->spawnPointIconSuppressed);
    // The tick moves the icon every other frame once it may show.
    level->updateClosestActiveSpawnPointToPlayer();
    // The hole's position is relative to its parent, while the icon's target is in world space,
    // hence the conversion before comparing.
    EXPECT_EQ(input->spawnPointIcon->targetPosition, near->getParent()->convertToWorldSpace(near->getPosition()));

    const auto zombie = addZombie({600.0f, 40.0f});
    ASSERT_TRUE(zombie);
    // No update is called here: zombieAdded, which addZombie calls, must have refreshed the flag
    // by itself.
    EXPECT_TRUE(input->spawnPointIconSuppressed) << "a free zombie is the one to look for";
    zombie->isHarpooned = true;
    level->updateClosestZombieSpawnIconStatus();
    EXPECT_FALSE(input->spawnPointIconSuppressed) << "a harpooned zombie is as good as caught";

    // The zombie is still harpooned and so does not suppress the icon; closing both open holes is
    // what does it now.
    far->disableSpawnPoint();
    near->disableSpawnPoint();
    level->updateClosestZombieSpawnIconStatus();
    EXPECT_TRUE(input->spawnPointIconSuppressed) << "no open hole to point at";
}

TEST_F(HudReportsTest, TheMysteriousMarkerFollowsTheFirstZombieThroughTheLevel)
{
    // The catalogue's first mysterious level runs from -8800 to 11300: the stretch is -4500 .. 10600.
    GameState::sharedState()->levelNumber = 228;
    // The fixture made the level before the number changed, so its info is replaced by hand; the
    // number in GameState is there for the HUD.
    level->levelInfo = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(228));
    ASSERT_TRUE(level->levelInfo);
    ASSERT_EQ(level->levelInfo->mysteriousLevel, 1);
    ASSERT_TRUE(playerWithHud());
    ASSERT_TRUE(input->mysteriousProgressMarker);

    level->updateMysteriousZombiePosition();
    EXPECT_FLOAT_EQ(input->mysteriousProgressMarker->getPositionX(), 85.0f) << "no zombie: the end of the bar";
    const auto zombie = addZombie({-6000.0f, 40.0f});
    ASSERT_TRUE(zombie);
    // The stretch is 15100 wide and maps onto a marker range of -85 to 85. For x = 3050, (3050 +
    // 4500) / 15100 = 0.5, the middle, so the marker stands at 0. The first and last rows lie
    // outside the stretch and must stop at the ends.
    const struct {
        float x, marker;
    } cases[] = {{-6000.0f, -85.0f}, {-4500.0f, -85.0f}, {3050.0f, 0.0f}, {10600.0f, 85.0f}, {11000.0f, 85.0f}};
    for (const auto& c : cases) {
        zombie->setPositionX(c.x);
        level->updateMysteriousZombiePosition();
        EXPECT_NEAR(input->mysteriousProgressMarker->getPositionX(), c.marker, 0.01f) << "zombie at " << c.x;
    }
}

TEST_F(HudReportsTest, TheFirstHuntLessonHighlightsTheShootButtonWhileAZombieIsInTheSights)
{
    // Each row after the first changes one condition, the target or the level number, so the
    // highlight needs both.
    const struct {
        int levelNumber;
        bool target, highlighted;
    } cases[] = {{205, true, true}, {205, false, false}, {2, true, false}};
    for (const auto& c : cases) {
        GameState::sharedState()->levelNumber = c.levelNumber;
        // Builds a new player and HUD for each case, after the level number is set, so the
        // highlight starts unset every time.
        ASSERT_TRUE(playerWithHud());
        ASSERT_FALSE(input->shootButtonHighlighted);
        const auto zombie = c.target ? addZombie({900.0f, 40.0f}) : nullptr;
        // The tick's own aim runs after the lesson's test and may drop a target it cannot see: set it each frame.
        for (int frame = 0; frame < 5; ++frame) {
            // levelTick is called directly rather than through the director, so the frame count
            // has to be moved on by hand.
            GameState::sharedState()->advanceOneFrame();
            // Zombies from earlier cases stay in the level; writing null here keeps them from
            // serving as the target in the case without one.
            level->closestShootableZombie = zombie;
            level->levelTick(1.0f / 60.0f);
        }
        EXPECT_EQ(input->shootButtonHighlighted, c.highlighted) << "level " << c.levelNumber;
        level->playerRemoved(true);
    }
}

TEST_F(HudReportsTest, APlacedTrapIsOfferedWithin120InFrontAndATeslaTrapWithin180OnEitherSide)
{
    world->SetGravity(b2Vec2(0.0f, 0.0f)); // nothing drifts between the set-up and the scan
    const auto player = playerWithHud({0.0f, 40.0f});
    ASSERT_TRUE(player);
    player->facingRight = true;
    struct Case {
        EquipmentIds id;
        float dx;
        float age;
        bool offered;
    };
    // A ground trap passes at 119 and fails at 121, fails at -60 because that is behind a player
    // facing right, and fails at age 59 because 60 is the least. At 150 the ground trap is out of
    // reach while the Tesla trap is still offered.
    const Case cases[] = {
        {EquipmentIdGroundTrap, 119.0f, 60.0f, true},   {EquipmentIdGroundTrap, 121.0f, 60.0f, false},
        {EquipmentIdGroundTrap, 150.0f, 60.0f, false},  {EquipmentIdGroundTrap, -60.0f, 60.0f, false},
        {EquipmentIdGroundTrap, 60.0f, 59.0f, false},   {EquipmentIdFlyingTeslaTrap, 179.0f, 60.0f, true},
        {EquipmentIdFlyingTeslaTrap, -179.0f, 60.0f, true}, {EquipmentIdFlyingTeslaTrap, 150.0f, 60.0f, true},
        {EquipmentIdFlyingTeslaTrap, 181.0f, 60.0f, false},
        // Exactly at the distance is still within it.
        {EquipmentIdGroundTrap, 120.0f, 60.0f, true},   {EquipmentIdFlyingTeslaTrap, -180.0f, 60.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.id)) + " at " + std::to_string(c.dx));
        const auto trap = std::dynamic_pointer_cast<Trap>(
            level->spawnEquipmentToGameWidthId(c.id, {0.0f, 100.0f}, false, 0.0f, 1.0f));
        ASSERT_TRUE(trap && trap->trapBody);
        const engine::Vec2 at{c.dx, 40.0f};
        // Body and node are both moved so that they agree. The body counts 32 level units as one:
        // x = 120 becomes 3.75 and y = 40 becomes 1.25.
        trap->trapBody->SetTransform(b2Vec2(at.x / 32.0f, at.y / 32.0f), 0.0f);
        trap->trapBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        trap->setPosition(at);
        trap->age = c.age;
        // Put back for every case, so that dx is the true distance from the player.
        player->setPosition({0.0f, 40.0f});
        input->trapPickUpRequested = true;
        // With the countdown at zero the scan runs in this very update instead of a later one.
        level->pickupScanCountdown = 0.0f;
        level->update(1.0f / 60.0f);
        const bool pickedUp = std::find(level->traps.begin(), level->traps.end(), trap) == level->traps.end();
        EXPECT_EQ(pickedUp, c.offered);
        EXPECT_EQ(input->trapPickUpRequested, !c.offered) << "only a trap on offer takes the request";
        // Takes a refused trap out of the way; left lying, it could be offered in a later case and
        // use up that case's request.
        if (!pickedUp)
            level->pickUpItem(trap);
    }
}

} // namespace
