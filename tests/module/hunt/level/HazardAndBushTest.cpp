/*
 * Exercises what a level does with its hazards and bushes in one step. The hazard tests put one
 * player in the bare level and append hazards straight to the level's list, so each test fixes
 * kind, age and flags before it calls levelTick or checkHazardsToBeRemoved itself. The bush tests
 * update a bush by hand or report a zombie's hit on an action area. No director frames run in
 * these tests, so nothing moves or ages between the calls that are written out.
 */
#include "module/hunt/effects/HitAnimation.h"
#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/level/LevelItemBush.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"
#include "tests/module/hunt/level/LevelFixture.h"

#include <cmath>

namespace {

class HazardTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        player = addPlayer({0.0f, 40.0f});
        // A fatal failure in SetUp keeps the test body from running, so the tests use player
        // without checking it again.
        ASSERT_TRUE(player);
    }
    std::shared_ptr<LevelHazard> addHazard(const engine::Vec2& at, int kind = HazardKindBat)
    {
        auto hazard = qv_engine_allocator<LevelHazard>::allocWith([](LevelHazard& made) { return made.init(); });
        hazard->setPosition(at);
        hazard->kind = kind;
        // Runs from -20 to 20 on both axes, so a hazard placed 10 units from the player still
        // overlaps it.
        hazard->touchRect = engine::Rect{-20.0f, -20.0f, 40.0f, 40.0f};
        // Old enough to hurt on the first tick; a test that needs a harmless hazard lowers this
        // itself.
        hazard->aliveFrames = 5.0f;
        level->hazards.push_back(hazard);
        return hazard;
    }
    std::shared_ptr<Player> player;
};

TEST_F(HazardTest, ATouchStunsThePlayerAndThrowsItAwayFromTheHazard)
{
    const auto young = addHazard({player->getPositionX() + 10.0f, player->getPositionY()});
    young->aliveFrames = 4.0f;
    level->levelTick(0.0f);
    EXPECT_FALSE(player->isStunned) << "a hazard younger than five frames does not hurt";
    young->aliveFrames = 5.0f;
    level->levelTick(0.0f);
    EXPECT_TRUE(player->isStunned);
    // Read straight after the tick: a world step would already pull this below 10 under the
    // fixture's gravity of -10.
    EXPECT_FLOAT_EQ(player->mainBody->GetLinearVelocity().y, 10.0f);
    EXPECT_LT(player->mainBody->GetLinearVelocity().x, 0.0f) << "thrown away from a hazard on its right";
    EXPECT_EQ(player->jumpFrames, 10);
}

// Every counted touch flashes on the player, once.
TEST_F(HazardTest, ACountedTouchFlashesOnThePlayer)
{
    // Searches the children afresh on each call. The pointers are borrowed from the batch node and
    // are good only while the flashes stay on it.
    auto flashes = [this] {
        std::vector<HitAnimation*> found;
        for (engine::Node* child : front->frontBatchNode->getChildren())
            if (auto* flash = dynamic_cast<HitAnimation*>(child))
                found.push_back(flash);
        return found;
    };
    const auto animal = addHazard({player->getPositionX() + 10.0f, player->getPositionY()});
    level->levelTick(0.0f);
    ASSERT_TRUE(player->isStunned);
    auto made = flashes();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getLinkedActor(), player) << "the flash rides on the player";

    level->levelTick(0.0f);
    EXPECT_EQ(flashes().size(), 1u) << "a stunned player is not touched again";
}

TEST_F(HazardTest, ALittleBossStarfishHurtsOnceAndLeavesInTheSameTick)
{
    const auto starfish = addHazard({player->getPositionX(), player->getPositionY()}, HazardKindStarfish);
    starfish->littleBoss = true;
    starfish->starfishColour = 1;
    level->levelTick(0.0f);
    EXPECT_TRUE(player->isStunned);
    EXPECT_TRUE(level->hazards.empty());
    EXPECT_EQ(level->animalsKilled, 0) << "it finished, nobody killed it";
    EXPECT_TRUE(level->pickableItems.empty());
}

TEST_F(HazardTest, KilledAnimalsDropACoinAndHazardsOutsideTheLevelGo)
{
    const auto killed = addHazard({400.0f, 300.0f});
    killed->killed = true;
    // Comes directly after killed in the list: erasing index 0 moves this one into index 0, and a
    // pass that stepped on regardless would miss it.
    const auto strayed = addHazard({level->rightBorder + 10.0f, 300.0f});
    strayed->removeOutsideLevel = true;
    // Stands exactly where strayed does but lacks removeOutsideLevel, so the position alone must
    // not remove it.
    const auto kept = addHazard({level->rightBorder + 10.0f, 300.0f});
    const auto shocked = addHazard({300.0f, 300.0f});
    shocked->killed = true;
    shocked->electrocuted = true;
    level->checkHazardsToBeRemoved();
    ASSERT_EQ(level->hazards.size(), 2u) << "the next hazard is visited after each removal";
    EXPECT_EQ(level->hazards[0], kept);
    EXPECT_EQ(level->hazards[1], shocked) << "an electrocuted hazard waits";
    // Two hazards carry the killed flag, but the electrocuted one is not counted while it waits,
    // and the strayed one leaves without counting as a kill.
    EXPECT_EQ(level->animalsKilled, 1);
    ASSERT_EQ(level->pickableItems.size(), 1u);
    const auto* coin = dynamic_cast<GraphicItem*>(level->pickableItems.front().get());
    ASSERT_TRUE(coin && coin->pickableInfo);
    EXPECT_EQ(coin->pickableInfo->coinValue, 10) << "a swamp animal's coin";
}

using BushTest = LevelTest;

TEST_F(BushTest, ASwingDecaysByFiveAFrameAndTheBackBushLeansThreeQuarters)
{
    // Hides the fixture's member of the same name: inside this test front is a bush sprite, not
    // the graphics holder.
    auto front = hunt_sprites::spriteOrEmpty("empty.png");
    auto back = hunt_sprites::spriteOrEmpty("empty.png");
    auto bush = LevelItemBush::createWithFrontBush(front, back);
    ASSERT_TRUE(bush);
    bush->swingWithSpeed(10);
    std::vector<float> targets;
    for (int i = 0; i < 3; ++i) {
        // Recorded before the update, so the list starts with the full 10 and then shows 10 - 5 =
        // 5 and 5 - 5 = 0.
        targets.push_back(bush->swingTarget);
        bush->update(0.0f);
    }
    EXPECT_EQ(targets, (std::vector<float>{10.0f, 5.0f, 0.0f}));
    EXPECT_NEAR(back->getSkewX(), 0.75f * front->getSkewX(), 1e-4f);
    bush->swingWithSpeed(-7);
    bush->update(0.0f);
    // The decay works towards zero from either side: -7 + 5 = -2.
    EXPECT_FLOAT_EQ(bush->swingTarget, -2.0f);
    for (int i = 0; i < 600; ++i)
        bush->update(0.0f);
    EXPECT_NEAR(front->getSkewX(), 0.0f, 1e-3f) << "a damped swing settles";

    auto lone = LevelItemBush::createWithFrontBush(hunt_sprites::spriteOrEmpty("empty.png"), nullptr);
    lone->swingWithSpeed(10);
    lone->update(0.0f);
    EXPECT_GT(lone->frontBush->getSkewX(), 0.0f) << "without a back bush the front one still swings";
}

TEST_F(BushTest, AnActorRunningThroughABushAreaSwingsItWithinTheThemesLimit)
{
    auto bush = LevelItemBush::createWithFrontBush(hunt_sprites::spriteOrEmpty("empty.png"), nullptr);
    level->addBushActionArea(engine::Rect{-50.0f, 0.0f, 100.0f, 100.0f}, bush, 1.0f);
    // addBushActionArea attaches the bush to the level itself, so the caller must not add it as a
    // child.
    EXPECT_EQ(bush->getParent(), level.get());
    const auto zombie = addZombie({0.0f, 50.0f});
    // The standing case has to come first: no update runs in this loop, so a swing from a running
    // case would still be in swingTarget.
    for (const float speed : {0.0f, 40.0f, -40.0f}) {
        zombie->mainBody->SetLinearVelocity(b2Vec2(speed, 0.0f));
        level->actionAreaHit(level->actionAreas.back(), zombie);
        EXPECT_LE(std::fabs(bush->swingTarget), 10.0f);
        if (speed == 0.0f) {
            EXPECT_FLOAT_EQ(bush->swingTarget, 0.0f) << "a standing actor does not swing it";
        }
        // Holds at speed 0 too: being in the bush does not depend on making it swing.
        EXPECT_TRUE(zombie->isInBush);
    }
}

} // namespace
