// What a regular zombie's frame keeps in step with its body: the widgets that follow it, the tentacles and the
// carried accessory, and a glider's jetpack.
#include "module/hunt/controls/CatchIndicator.h"
#include "module/hunt/controls/HealthBar.h"
#include "module/hunt/scene/Box2dParticle.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/util/QVAllocator.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Steps zombies frame by frame and compares the things attached to them or following them with the
// state of their bodies. The first tests cover the catch word, the health bar, a dropped umbrella,
// the tentacles and a carried accessory: a zombie is made, a part is linked or set by hand, and
// the next frames must move, turn or release it. The jetpack tests then run at two frame rates,
// because some amounts are fixed per frame while others are scaled to 60 frames a second. There r
// stands for the length of one frame in sixtieths of a second, 1 at 60 and 2 at 30.
class FrameExtrasTest : public ZombieWorldTest {
protected:
    // The physics body is measured in metres and the scene in points, 32 to the metre, so a body
    // at 10 metres is at 320 points.
    float bodyY(const Zombie& zombie) const { return zombie.mainBody->GetPosition().y * 32.0f; }
    // Every part gets the same speed; if only the main body were set, the parts joined to it would
    // drag on it. Empty slots and parts without a body are skipped.
    static void moveEveryBody(Zombie& zombie, const b2Vec2& velocity)
    {
        for (const auto& part : zombie.bodyParts)
            if (part && part->body)
                part->body->SetLinearVelocity(velocity);
    }
};

TEST_F(FrameExtrasTest, CatchWordFollowsTheBodyAndGoesWhenItsAnimationEnds)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 20);
    frames(30);
    auto word = CatchIndicator::createWithCount(1, false);
    ASSERT_TRUE(word);
    FrontGraphicsHolder::sharedHolder()->addFrontUIItem(word);
    zombie->linkCatchIndicator(word);
    // Exactly 500 points off to the side and at height 0, so the share covered in one frame can be
    // read from both axes.
    word->setPosition(zombie->getPositionX() + 500.0f, 0.0f);
    frames(1);
    // Worked out after the frame, from where the body is now, since the word follows the moving
    // body.
    const engine::Vec2 goal{zombie->getPositionX(), bodyY(*zombie) + zombie->catchIndicatorOffsetY};
    EXPECT_NEAR(word->getPositionX(), goal.x + 450.0f, 1.0f) << "a tenth of the way, not scaled by the frame rate";
    EXPECT_NEAR(word->getPositionY(), goal.y * 0.1f, 1.0f);
    // Each frame leaves nine tenths of the distance, so 450 points shrink to about 0.8 after sixty
    // more. With noticeably fewer frames the tolerance of 1 would not be met.
    frames(60);
    EXPECT_NEAR(word->getPositionX(), goal.x, 1.0f);
    word->catchAnimationFinished();
    // The word only reports that its animation is over; the zombie lets go of it and takes it off
    // the scene in its next frame.
    frames(1);
    EXPECT_EQ(zombie->catchIndicator, nullptr);
    EXPECT_EQ(word->getParent(), nullptr);
}

TEST_F(FrameExtrasTest, HealthBarFollowsAThirdOfTheWayAndIsRemovedWhenTheZombieIsCaught)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 20, 0, 5);
    frames(30);
    auto bar = FrontGraphicsHolder::sharedHolder()->addHealthBar();
    ASSERT_TRUE(bar);
    zombie->linkHealthBar(bar);
    // Already at the right height, so only the sideways distance is left to close. One frame takes
    // it from 100 to 70 points, which is three tenths.
    bar->setPosition(zombie->getPositionX() - 100.0f, bodyY(*zombie) + zombie->healthBarOffsetY);
    frames(1);
    EXPECT_NEAR(bar->getPositionX(), zombie->getPositionX() - 70.0f, 1.0f);
    zombie->isCaught = true;
    frames(1);
    EXPECT_EQ(zombie->healthBar, nullptr);
    EXPECT_TRUE(bar->isRemoved);
    EXPECT_EQ(bar->getParent(), nullptr);
}

TEST_F(FrameExtrasTest, ADroppedUmbrellaFallsOnAsLooseDebrisFromTheHand)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 32); // the umbrella carrier
    frames(30);
    // A copy of the pointer, because the zombie's own is null after the drop.
    const auto umbrella = zombie->umbrellaSprite;
    ASSERT_NE(umbrella, nullptr);
    const auto& debris = FrontGraphicsHolder::sharedHolder()->frontBatchNode;
    ASSERT_NE(debris, nullptr);
    // Counted just before the drop, so one more child afterwards can be put down to the umbrella.
    // The held sprite itself ends without a parent, so the falling piece in the batch is a
    // separate node.
    const auto before = debris->getChildrenCount();
    zombie->hitPoints = 0;
    zombie->dropItemsOnHand();
    frames(1);
    EXPECT_EQ(zombie->umbrellaSprite, nullptr);
    EXPECT_EQ(umbrella->getParent(), nullptr) << "the hand lets go of it";
    EXPECT_EQ(debris->getChildrenCount(), before + 1) << "it falls on as loose debris";
    EXPECT_NEAR(umbrella->getPositionX(), zombie->getPositionX(), 80.0f) << "from where it was held";
}

TEST_F(FrameExtrasTest, TentaclesSwayInTheirSharesWhileTheBodyMovesAndSettleWhenItRests)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 20);
    frames(30);
    for (auto& tentacle : zombie->tentacleSprites) {
        // Each of the slots gets an empty sprite, since only the rotation is checked. They hang on
        // the upper body like real ones.
        tentacle = qv_adopt(engine::Sprite::create());
        zombie->upperBodyNode->addChild(tentacle.get());
    }
    // Dropped from 300 points up, because the sway comes from the body's movement and a standing
    // zombie would give almost none.
    zombie->teleportToPosition({0.0f, groundY() + 300.0f});
    frames(10);
    const float sway = zombie->swayOffsetY;
    EXPECT_GT(std::fabs(sway), 0.5f) << "the fall swings the tentacles";
    // The share of the sway each tentacle turns by. The two groups of four mirror each other: a
    // sway of 2 turns them by -4, -3, -2, -1 and 4, 3, 2, 1 degrees.
    const float shares[8] = {-2.0f, -1.5f, -1.0f, -0.5f, 2.0f, 1.5f, 1.0f, 0.5f};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(zombie->tentacleSprites[i]->getRotation(), sway * shares[i]) << i;
    zombie->isDummy = true; // stands still from now on
    frames(240);
    EXPECT_LT(std::fabs(zombie->swayOffsetY), 0.05f) << "at rest the sway dies out";
}

TEST_F(FrameExtrasTest, CarriedAccessoryTurnsWithTheBodyByTemplate)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        float share; // 0: the accessory keeps its own rotation
    };
    float x = -600.0f;
    for (const Case& c : {Case{73, 1.0f}, Case{74, -1.5f}, Case{75, -1.5f}, Case{20, 0.0f}}) {
        SCOPED_TRACE(c.templ);
        const auto zombie = zombieAt(x += 200.0f, c.templ);
        ASSERT_TRUE(zombie);
        zombie->accessorySprite = qv_adopt(engine::Sprite::create());
        zombie->upperBodyNode->addChild(zombie->accessorySprite.get());
        // An angle the frame would not produce by chance, so finding it unchanged proves that the
        // accessory was left alone.
        zombie->accessorySprite->setRotation(33.0f);
        // Gives the upper body a clear tilt. At an angle of 0 each share would give the same
        // result, which is why the tilt is asserted before the comparison.
        zombie->upperBodyRotationFromEating = 12.0f;
        frames(3);
        const float body = zombie->upperBodyNode->getRotation();
        ASSERT_GT(std::fabs(body), 1.0f);
        // For a body at 10 degrees the expected angles are 10 for template 73, -15 for 74 and 75,
        // and the untouched 33 for template 20.
        EXPECT_FLOAT_EQ(zombie->accessorySprite->getRotation(), c.share != 0.0f ? body * c.share : 33.0f);
    }
}

class GlideJetpackTest : public FrameExtrasTest, public ::testing::WithParamInterface<int> {};

TEST_P(GlideJetpackTest, BoostRaisesThrustTiltAndFlameThenEverythingWindsDownAfterTheGlide)
{
    const int fps = GetParam();
    const float r = 60.0f / static_cast<float>(fps);
    ASSERT_NE(start(fps), nullptr);
    sendPlayerAway();
    const auto glider = zombieAt(0.0f, 35); // regular 19 flies and glides
    ASSERT_TRUE(glider && glider->canFly && glider->canGlide && glider->jetpackFlame);
    frames(2);
    // Starts the flame from nothing, so its growth of 0.1 a frame can be read off directly.
    glider->jetpackFlame->setScale(0.0f);
    // High up, gliding, with a boost of 30 frames at 60 per second.
    glider->teleportToPosition({0.0f, groundY() + 500.0f});
    glider->isGliding = true;
    glider->glideClock = 0.0f;
    glider->flightTimer = 30.0f;
    // Five frames at either rate give 5 x 0.03 = 0.15 thrust, 5 x 0.25 = 1.25 tilt and 5 x 0.1 =
    // 0.5 flame. Only the boost depends on the rate: 25 are left at 60 frames a second, 20 at 30.
    frames(5);
    EXPECT_TRUE(glider->flyAnimationOn);
    EXPECT_NEAR(glider->jetThrust, 0.15f, 1e-4f) << "0.03 a frame whatever the rate";
    EXPECT_NEAR(glider->tiltOffset, 1.25f, 1e-4f);
    EXPECT_NEAR(glider->jetpackFlame->getScaleX(), 0.5f, 1e-4f);
    EXPECT_NEAR(glider->flightTimer, 30.0f - 5.0f * r, 1e-3f) << "the boost burns in frames of 60 per second";
    // 30 frames at 60 a second or 15 at 30. With the five already run, that is enough to use up
    // the boost at both rates.
    frames(static_cast<int>(std::ceil(30.0f / r)));
    EXPECT_LE(glider->flightTimer, 0.0f) << "the boost has burnt out";
    EXPECT_LE(glider->jetpackFlame->getScaleX(), glider->effectScaleLimit + 1e-4f) << "no boost, the lower limit";
    EXPECT_LT(glider->jetThrust, 1.0f) << "the thrust falls without a boost";
    // Down on the ground the glide is over.
    glider->isGliding = false;
    frames(40);
    EXPECT_FALSE(glider->flyAnimationOn);
    EXPECT_FLOAT_EQ(glider->tiltOffset, 0.0f);
    EXPECT_FLOAT_EQ(glider->jetThrust, 0.0f);
    EXPECT_FLOAT_EQ(glider->flightTimer, 0.0f);
    EXPECT_FLOAT_EQ(glider->jetpackFlame->getScaleX(), 0.0f);
}

TEST_P(GlideJetpackTest, TheExhaustLeavesAgainstTheBodysTiltAndOnlyTheGlidersKeepsPaceWithTheRate)
{
    const int fps = GetParam();
    const float r = 60.0f / static_cast<float>(fps);
    ASSERT_NE(start(fps), nullptr);
    sendPlayerAway();
    const auto holder = FrontGraphicsHolder::sharedHolder();
    ASSERT_NE(holder->frontBatchNode, nullptr);
    struct Case {
        const char* what;
        int templ;
        bool glides;
    };
    float x = -1400.0f;
    for (const Case& c : {Case{"a glider", 35, true}, Case{"a plain jetpack", 25, false}}) {
        SCOPED_TRACE(c.what);
        const auto flier = zombieAt(x, c.templ);
        x += 1100.0f;
        ASSERT_TRUE(flier && flier->canFly && flier->jetpackFlame);
        ASSERT_EQ(flier->canGlide, c.glides);
        frames(2);
        flier->teleportToPosition({flier->getPositionX(), groundY() + 600.0f});
        if (c.glides) {
            flier->isGliding = true;
            flier->glideClock = 0.0f;
            // Sixty frames use up at most 120 of this, so the boost lasts through the whole
            // measurement.
            flier->flightTimer = 1000.0f;
        } else {
            flier->jetpackOn = true;
            flier->jetpackTime = 0.0f;
            flier->jetpackDuration = 100000;
            flier->jetpackTargetY = 0.0f; // no lift, so the speed stays as set
        }
        // Each node seen is held until the end: a spark made where a spent one was freed must not pass for it.
        std::set<engine::Node*> seen;
        // Returns true only the first time a node is met, and holds it from then on.
        const auto see = [&seen](engine::Node* child) {
            if (!seen.insert(child).second)
                return false;
            child->retain();
            return true;
        };
        // Whatever is already in the batch, including sparks of the previous case, is marked as
        // seen so that it is not counted.
        for (engine::Node* child : holder->frontBatchNode->getChildren())
            see(child);
        int sparks = 0;
        float angleError = 0.0f;
        for (int i = 0; i < 60; ++i) {
            // Set again before each frame, since gravity and the flight itself change the speed.
            // 15 metres a second is 15 x 32 / 60 = 8 points a frame; for the glider at 30 frames a
            // second it becomes 16.
            moveEveryBody(*flier, b2Vec2(15.0f, 0.0f));
            // Leaning well forward, so the body's heading differs from its torso's own turn (none).
            flier->flightTilt = 30.0f;
            frames(1);
            ASSERT_NE(flier->mainBody, nullptr) << "still in the level";
            const b2Vec2 v = flier->mainBody->GetLinearVelocity();
            // The carrier's share of a spark's speed, in points per frame.
            const float scale = c.glides ? r : 1.0f;
            const engine::Vec2 carrier{v.x * 32.0f * scale / 60.0f, v.y * 32.0f * scale / 60.0f};
            const float tilt = flier->upperBodyNode->getRotation();
            for (engine::Node* child : holder->frontBatchNode->getChildren()) {
                if (!see(child))
                    continue;
                auto* spark = dynamic_cast<Box2dParticle*>(child);
                if (!spark || spark->particleType != ParticleTypeSquareSpark)
                    continue;
                ++sparks;
                EXPECT_NEAR(spark->velocity.x, carrier.x, 2.5f) << "frame " << i;
                // Sparks fly back from the body's heading (its tilt less 90 degrees), spread by 23 degrees.
                const float angle = std::atan2(spark->acceleration.y, spark->acceleration.x) * 180.0f / 3.14159265f;
                // The remainder brings the difference into the range -180 to 180. With a tilt of
                // 30 the expected heading is 240, while atan2 reports the same direction as -120;
                // the difference of -360 becomes 0.
                float error = std::remainder(angle - (270.0f - tilt), 360.0f);
                angleError += error;
            }
        }
        // Gives back the hold taken on each node in see().
        for (engine::Node* node : seen)
            node->release();
        ASSERT_GE(sparks, 8);
        // Single sparks are spread at random, so only their average is compared, and the minimum
        // count above keeps that average meaningful.
        EXPECT_NEAR(angleError / static_cast<float>(sparks), 0.0f, 8.0f) << sparks << " sparks";
        // Switched off so that this zombie adds no sparks to the shared batch during the next
        // case.
        flier->isGliding = false;
        flier->jetpackOn = false;
        flier->flightTimer = 0.0f;
    }
}

TEST_P(GlideJetpackTest, TheJetpackLiftsGentlyUpToItsHeightAndNotAboveIt)
{
    const int fps = GetParam();
    ASSERT_NE(start(fps), nullptr);
    sendPlayerAway();
    const auto flier = zombieAt(0.0f, 25);
    ASSERT_TRUE(flier && flier->canFly && !flier->canGlide);
    frames(2);
    // The speed one frame gives the body from rest high in the air, with the jetpack on or off.
    auto riseInOneFrame = [&](bool on, float targetAbove, float fromSpeed) {
        // Each measurement starts again from the same height and speed, so earlier ones do not
        // affect it.
        flier->teleportToPosition({0.0f, groundY() + 600.0f});
        moveEveryBody(*flier, b2Vec2(0.0f, fromSpeed));
        flier->jetpackOn = on;
        flier->jetpackTime = 0.0f;
        flier->jetpackDuration = 100000;
        // The target is in metres like the body, and is taken from the body's place after the
        // teleport.
        flier->jetpackTargetY = flier->mainBody->GetPosition().y + targetAbove;
        frames(1);
        return flier->mainBody->GetLinearVelocity().y - fromSpeed;
    };
    // The change of speed without the jetpack. Taking it away from a run with the jetpack leaves
    // the lift alone.
    const float fall = riseInOneFrame(false, 0.0f, 0.0f);
    struct Case {
        const char* what;
        float targetAbove; // metres
        float fromSpeed;
        float lift;        // metres per second, each frame whatever the rate
    };
    // The lift doubles only when the target is more than 40 metres away: 30 metres still gives 1,
    // 45 gives 2. It is 0 above the target and for a body already rising at 9.
    const Case cases[] = {
        {"below its height", 2.0f, 0.0f, 1.0f},
        {"far below: still the gentle lift, the strong one waits for 40 metres more", 30.0f, 0.0f, 1.0f},
        {"forty metres short of it", 45.0f, 0.0f, 2.0f},
        {"above its height", -1.0f, 0.0f, 0.0f},
        {"already rising at 8 metres a second or more", 2.0f, 9.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // A body that is already moving gets its own measurement without the jetpack, from the
        // same starting speed, so that both runs differ only in the jetpack.
        const float base = c.fromSpeed == 0.0f ? fall : riseInOneFrame(false, 0.0f, c.fromSpeed);
        EXPECT_NEAR(riseInOneFrame(true, c.targetAbove, c.fromSpeed) - base, c.lift, 0.1f) << c.what;
    }
}

// The lift and thrust figures are the same at both rates, so an amount wrongly scaled by the frame
// time would show up at 30.
INSTANTIATE_TEST_SUITE_P(FrameRates, GlideJetpackTest, ::testing::Values(60, 30),
                         [](const ::testing::TestParamInfo<int>& p) { return "fps" + std::to_string(p.param); });

} // namespace
