// The bosses' projectiles in a stepped world at 60 and 30 frames per second: the homing missile, the warned
// lightning, the bubble that pushes and stuns, and the sound wave.
#include "module/hunt/gear/Balloon.h"
#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/gear/Poisons.h"
#include "module/hunt/gear/Surfboard.h"
#include "module/hunt/gear/ThrownZombieWeapon.h"
#include "module/hunt/gear/ZombieBalloon.h"
#include "module/hunt/gear/ZombieBubble.h"
#include "module/hunt/gear/ZombieLighting.h"
#include "module/hunt/gear/ZombieMissile.h"
#include "module/hunt/gear/ZombieSoundWave.h"
#include "tests/module/hunt/gear/GearWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using BossAttackTest = GearWorldTest;

TEST_P(BossAttackTest, AMissileHomesOnThePlayerNoseFirstAndExplodesOnHim)
{
    groundTopAt(0.0f);
    auto player = addPlayer({600.0f, 60.0f});
    ASSERT_TRUE(player);
    // Gives the player half a second to come to rest, so the missile's aim is compared with a
    // standing target.
    frames(unitsToFrames(30.0f));
    auto missile = keep(ZombieMissile::createWithWorld(world.get(), {0.0f, 400.0f}, false, {}, player));
    ASSERT_TRUE(missile);
    // With gravity off, the missile's path comes from its steering alone and the heading can be
    // checked closely.
    missile->body->SetGravityScale(0.0f);
    EXPECT_EQ(missile->body->GetFixtureList()->GetFilterData().categoryBits, 0x2000);
    EXPECT_EQ(missile->body->GetFixtureList()->GetFilterData().maskBits, 0x2603);
    EXPECT_TRUE(missile->explodesOnRemoval);
    frames(unitsToFrames(10.0f));
    EXPECT_TRUE(missile->bleepPlayed);
    const b2Vec2 v = missile->body->GetLinearVelocity();
    ASSERT_GT(v.Length(), 5.0f) << "it speeds up towards the player";
    EXPECT_LE(v.Length(), 12.0f + 2.0f);
    const engine::Vec2 aim = player->getPosition() + engine::Vec2{0.0f, player->standingHeight * 0.5f};
    const engine::Vec2 here = missile->getPosition();
    const float towards = std::atan2(aim.y - here.y, aim.x - here.x);
    EXPECT_NEAR(std::atan2(v.y, v.x), towards, 0.35f) << "it steers at the middle of the player's body";
    // At angle 0 the missile's nose points up, so the body's angle is the heading less a quarter
    // turn: flying right, heading 0, gives about -1.571.
    EXPECT_NEAR(missile->body->GetAngle(), std::atan2(v.y, v.x) - 1.5707963f, 1e-3f) << "nose along the flight";
    // The 10 units already flown and these 290 make up the missile's life of 300, so a hit within
    // them is not the end of its life. From here on the local name hides the frames() helper.
    const int frames = framesUntil(unitsToFrames(290.0f), [&] { return missile->body == nullptr; });
    ASSERT_GT(frames, 0) << "it hits before its life runs out";
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_LT(blasts.front().distance(player->getPosition()), 120.0f) << "at the player";
}

TEST_P(BossAttackTest, AMissileThatMeetsNothingExplodesWhenItsLifeRunsOut)
{
    auto missile = keep(ZombieMissile::createWithWorld(world.get(), {0.0f, 300.0f}, false, {}, nullptr));
    ASSERT_TRUE(missile);
    missile->body->SetGravityScale(0.0f);
    // Looks on to 400 units, well past the life of 300, so a missile that lives too long gives a
    // wrong number instead of the bare failure to find one.
    const int frames = framesUntil(unitsToFrames(400.0f), [&] { return missile->removeRequested; });
    EXPECT_NEAR(static_cast<float>(frames), static_cast<float>(unitsToFrames(300.0f)), 2.0f);
    EXPECT_NEAR(missile->body->GetLinearVelocity().Length(), 3.0f, 1.0f) << "without a target it drifts slowly";
    // The loop stops as soon as removal is requested. One more frame lets the removal happen, and
    // the blast comes with it.
    frame();
    EXPECT_EQ(blasts.size(), 1u);
}

TEST_P(BossAttackTest, ThunderStrikesOnlyAfterItsWarningAndStandsASecond)
{
    groundTopAt(0.0f);
    auto player = addPlayer({0.0f, 60.0f});
    frames(unitsToFrames(30.0f));
    level->addThrownThunder();
    EXPECT_TRUE(bodiesOf<ZombieLighting>().empty()) << "only the warning signs come first";
    // The warning lasts 60 units. After 50 nothing may have struck, and after 65 the bolts must
    // stand.
    frames(unitsToFrames(50.0f));
    EXPECT_TRUE(bodiesOf<ZombieLighting>().empty()) << "the signs fade in for a second";
    frames(unitsToFrames(15.0f));
    const auto bolts = bodiesOf<ZombieLighting>();
    ASSERT_EQ(bolts.size(), 4u);
    std::vector<float> xs;
    for (auto* bolt : bolts) {
        EXPECT_TRUE(bolt->active);
        EXPECT_EQ(bolt->body->GetType(), b2_staticBody);
        EXPECT_NEAR(bolt->groundPoint.y, 0.0f, 1.0f) << "it stands on the ground";
        EXPECT_NEAR(bolt->boltLength, 1200.0f, 1.0f);
        // Measured from where the player is now, since he may have shifted a little while
        // settling, and rounded so that the list can be compared exactly.
        xs.push_back(std::round(bolt->groundPoint.x - player->getPositionX()));
    }
    // The bodies come in the world's own order, so the distances are sorted. The four spots are
    // 150 px apart and lie evenly on both sides of the player.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-225.0f, -75.0f, 75.0f, 225.0f})) << "around the player";
    // The bolts struck at about 60 units, so 130 units after the start their 60 units are over.
    frames(unitsToFrames(65.0f));
    EXPECT_TRUE(bodiesOf<ZombieLighting>().empty()) << "a bolt goes after one second of game time";
}

TEST_P(BossAttackTest, AThunderSignThatFindsNoGroundIsFollowedByNoBolt)
{
    // Ground only under the inner two spots; the ground at the origin would catch a bolt struck from an empty sign.
    addGroundBox(engine::Rect{-1000.0f, -40.0f, 1100.0f, 40.0f});
    // With the player at 800 the spots are 575, 725, 875 and 1025. This box covers 700 to 1000, so
    // the inner two have ground and the outer two have none.
    addGroundBox(engine::Rect{700.0f, -40.0f, 300.0f, 40.0f});
    auto player = addPlayer({800.0f, 60.0f});
    frames(unitsToFrames(30.0f));
    level->addThrownThunder();
    frames(unitsToFrames(65.0f));
    std::vector<float> xs;
    for (auto* bolt : bodiesOf<ZombieLighting>())
        xs.push_back(std::round(bolt->groundPoint.x - player->getPositionX()));
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-75.0f, 75.0f})) << "no bolt where no sign warned";
}

TEST_P(BossAttackTest, ThunderWarningsWaitWhileTheHuntIsPaused)
{
    groundTopAt(0.0f);
    addPlayer({0.0f, 60.0f});
    frames(unitsToFrames(30.0f));
    level->addThrownThunder();
    // Half of the 60 units pass before the pause. The 120 units during it must not count, so 20
    // more make 50 and still no bolt, and another 20 make 70 and all four.
    frames(unitsToFrames(30.0f));
    level->gamePaused();
    frames(unitsToFrames(120.0f));
    EXPECT_TRUE(bodiesOf<ZombieLighting>().empty()) << "no strike during the pause";
    level->gameResumed();
    frames(unitsToFrames(20.0f));
    EXPECT_TRUE(bodiesOf<ZombieLighting>().empty()) << "the warning goes on where it stopped";
    frames(unitsToFrames(20.0f));
    EXPECT_EQ(bodiesOf<ZombieLighting>().size(), 4u);
}

TEST_P(BossAttackTest, LightningFindsOnlyGroundBetweenItsRayHeights)
{
    // Ground between 800 and 1200 px is seen by the bolt's ray, not by the sign's.
    groundTopAt(1000.0f);
    // The sign is still created when it finds no ground. Callers have to look at indicator, since
    // a pointer that is not null does not mean that a warning is shown.
    auto sign = keep(ZombieLightingGroundSign::createWithWorld(world.get(), {50.0f, 0.0f}));
    ASSERT_TRUE(sign);
    EXPECT_FALSE(sign->indicator) << "the sign stays an empty node";
    auto bolt = keep(ZombieLighting::createWithWorld(world.get(), {50.0f, 0.0f}));
    ASSERT_TRUE(bolt);
    EXPECT_TRUE(bolt->active);
    EXPECT_NEAR(bolt->groundPoint.y, 1000.0f, 1.0f);
    // The bolt reaches from 1200 px down to the ground it found, so ground at 1000 leaves 200.
    // Ground at 0 gives the 1200 of the strike test.
    EXPECT_NEAR(bolt->boltLength, 200.0f, 1.0f);

    // A thrown weapon in the way does not stop the ray; without ground the bolt stays inactive and bodiless.
    auto hammer = keep(ThrownZombieWeapon::createWithWorld(world.get(), ThrownWeaponHammer,
                                                           qv_adopt(engine::Sprite::create("empty.png", {0, 0, 20, 20})),
                                                           {1500.0f, 500.0f}, 0.0f, b2Vec2(0, 0), 0.0f));
    ASSERT_TRUE(hammer);
    // The hammer hangs at 500 px in the path of this ray. If the ray took it for ground, the bolt
    // would become active with its foot on the hammer.
    auto none = keep(ZombieLighting::createWithWorld(world.get(), {1500.0f, 0.0f}));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->active);
    EXPECT_FALSE(none->body);
    // Twice as long as an active bolt stands, so a running life counter would have shown by now.
    frames(unitsToFrames(120.0f));
    EXPECT_FALSE(none->removeRequested) << "an inactive bolt never removes itself";
}

TEST_P(BossAttackTest, ABubblePushesAndStunsThePlayerOnceAndPops)
{
    groundTopAt(0.0f);
    auto player = addPlayer({100.0f, 60.0f});
    frames(unitsToFrames(30.0f));
    auto bubble = keep(ZombieBubble::createWithWorld(world.get(), {0.0f, 80.0f}, {100.0f, 80.0f}));
    ASSERT_TRUE(bubble);
    // Puts the surface far above, so that contact with the player is what pops the bubble.
    bubble->popHeight = 10000.0f;
    bubble->stunsPlayer = true;
    EXPECT_FLOAT_EQ(bubble->body->GetGravityScale(), 0.0f);
    bubble->body->SetLinearVelocity(b2Vec2(6.0f, 0.0f));
    // A negative result means that the bubble did not pop within the limit.
    ASSERT_GE(framesUntil(unitsToFrames(60.0f), [&] { return bubble->popped; }), 0);
    EXPECT_TRUE(player->isStunned);
    EXPECT_TRUE(player->isMovingDisabled);
    frames(unitsToFrames(200.0f));
    EXPECT_FALSE(player->isStunned) << "the stun lasts its time";
}

TEST_P(BossAttackTest, ABubbleSlowsDownAndPopsOnceJustBelowTheWaterSurface)
{
    auto bubble = keep(ZombieBubble::createWithWorld(world.get(), {0.0f, 100.0f}, {300.0f, 100.0f}));
    ASSERT_TRUE(bubble);
    bubble->popHeight = 1000.0f;
    frames(unitsToFrames(120.0f));
    EXPECT_FALSE(bubble->popped);
    EXPECT_LT(bubble->body->GetLinearVelocity().Length(), 0.2f) << "it hangs in the water";
    // The surface is brought down to the bubble instead of letting it rise. With 140 the popping
    // height is 90, and the bubble hangs at about 100, so the next frame pops it.
    bubble->popHeight = 140.0f;
    frame();
    EXPECT_TRUE(bubble->popped) << "50 px below the surface it pops";
    EXPECT_FALSE(bubble->graphic->isVisible());
    // Popping asks for removal. The flag is cleared by hand so that a second pop, if it did
    // anything, would show by setting it again.
    bubble->removeRequested = false;
    bubble->popBubble();
    EXPECT_FALSE(bubble->removeRequested) << "a second pop does nothing";
}

TEST_P(BossAttackTest, ASoundWaveRunsAtItsSpeedForItsLifeAndHitsThePlayerOnce)
{
    groundTopAt(0.0f);
    auto player = addPlayer({600.0f, 60.0f});
    frames(unitsToFrames(30.0f));
    auto wave = keep(ZombieSoundWave::createWithWorld(world.get(), {0.0f, 40.0f}, true));
    ASSERT_TRUE(wave);
    wave->body->SetGravityScale(0.0f);
    frames(unitsToFrames(20.0f));
    EXPECT_NEAR(wave->body->GetLinearVelocity().x, 15.0f, 1e-3f);
    EXPECT_NEAR(wave->body->GetLinearVelocity().y, 0.0f, 1e-3f);
    ASSERT_GE(framesUntil(unitsToFrames(120.0f), [&] { return player->isStunned; }), 0) << "it hits the player";
    EXPECT_EQ(wave->body->GetFixtureList()->GetFilterData().maskBits, 0x0000) << "and touches nothing more";
    const float hitAt = wave->getPositionX();
    frames(unitsToFrames(30.0f));
    // 15 m/s at 32 px to the metre over half a second is 240 px.
    EXPECT_NEAR(wave->getPositionX() - hitAt, 15.0f * 32.0f * 0.5f, 10.0f) << "the hit does not slow it";
    const int lived = framesUntil(10 * fps, [&] { return wave->removeRequested; });
    // 5 s at 60 frames per second; the counter grows by ratio x dt, so 2.5 s at 30.
    const float seconds = (fps == 60 ? 5.0f : 2.5f);
    // Leaves out the frames up to the hit and the 30 units after it. Reaching the player 600 px
    // away at 480 px/s takes about 1.25 s, of which the first third of a second is counted, so
    // roughly 0.9 s and 0.5 s are missing. That is why the lower bound allows 1.5 s.
    const float total = static_cast<float>(lived + unitsToFrames(20.0f)) / static_cast<float>(fps);
    EXPECT_LT(total, seconds + 0.1f);
    EXPECT_GT(total, seconds - 1.5f);
}

TEST_P(BossAttackTest, NoGearIsMadeAtAPointThatIsNotANumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const engine::Vec2 bad{nan, 10.0f};
    const engine::Vec2 good{0.0f, 10.0f};
    // The board gets a proper size, so the bad point is the one reason left for refusing the
    // surfboard.
    auto board = qv_adopt(engine::Sprite::create());
    board->setTextureRect(engine::Rect{0.0f, 0.0f, 20.0f, 60.0f});
    const int bodies = world->GetBodyCount();
    EXPECT_FALSE(ZombieMissile::createWithWorld(world.get(), bad, false, {}, nullptr));
    // The bubble takes a start and a target. The start is good here, so the target has to be
    // checked as well.
    EXPECT_FALSE(ZombieBubble::createWithWorld(world.get(), good, bad));
    EXPECT_FALSE(ZombieSoundWave::createWithWorld(world.get(), bad, true));
    EXPECT_FALSE(ZombieLighting::createWithWorld(world.get(), bad));
    EXPECT_FALSE(ZombieLightingGroundSign::createWithWorld(world.get(), bad));
    EXPECT_FALSE(ZombieBalloon::createWithWorld(world.get(), bad));
    EXPECT_FALSE(ZombieWindmill::createWindmillWithWorld(world.get(), bad));
    EXPECT_FALSE(Surfboard::createWithWorld(world.get(), board, bad, 0.0f, 1, SurfboardTypeCommon));
    EXPECT_FALSE(Poisons::createWithWorld(world.get(), bad, 0.0f));
    EXPECT_FALSE(Balloon::createWithWorld(world.get(), bad));
    EXPECT_FALSE(CustomObstacle::createWithWorld(world.get(), CustomObstacleLagoonBoat1, bad, nullptr));
    // Comparing the body count shows that a refused item has not left a body behind in the world,
    // where one at such a position would upset the simulation.
    EXPECT_EQ(world->GetBodyCount(), bodies);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BossAttackTest, ::testing::Values(60, 30));

} // namespace
