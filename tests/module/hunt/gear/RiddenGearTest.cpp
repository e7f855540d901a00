// What zombies ride and the player's small balloon, in a stepped world at 60 and 30 frames per second: the
// zombie balloon and windmill with their ropes, the surfboard that drops off and tells its rider of a hit,
// and the harpoon balloon that grows, rises and stays upright.
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "module/hunt/gear/Balloon.h"
#include "module/hunt/gear/Surfboard.h"
#include "module/hunt/gear/ZombieBalloon.h"
#include "module/hunt/scene/IKSystem.h"
#include "tests/module/hunt/gear/GearWorld.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using RiddenGearTest = GearWorldTest;

// Makes a plain sprite of exactly w by h pixels. The surfboard's shapes follow the size of its
// picture, so a known size lets a test work out where they must lie.
std::shared_ptr<engine::Sprite> board(float w, float h)
{
    auto sprite = qv_adopt(engine::Sprite::create());
    sprite->setTextureRect(engine::Rect{0.0f, 0.0f, w, h});
    return sprite;
}

TEST_P(RiddenGearTest, AHeldRopeNeverGetsShorterThanItsKindAllows)
{
    // start is the rope length right after creation and shortest the limit it is held to; the
    // windmill has twice the balloon's values in both, and in density.
    struct Case {
        const char* name;
        std::shared_ptr<ZombieBalloon> balloon;
        float shortest, start, density;
    };
    const Case cases[] = {
        {"balloon", ZombieBalloon::createWithWorld(world.get(), {0.0f, 300.0f}), 70.0f, 100.0f, 1.0f},
        {"windmill", ZombieWindmill::createWindmillWithWorld(world.get(), {0.0f, 300.0f}), 140.0f, 200.0f, 2.0f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.balloon) << c.name;
        const b2Fixture* circle = c.balloon->body->GetFixtureList();
        EXPECT_EQ(circle->GetFilterData().categoryBits, 0x0200) << c.name;
        EXPECT_EQ(circle->GetFilterData().maskBits, 0x0040) << c.name << ": only shots touch it";
        EXPECT_NEAR(circle->GetDensity(), c.density, 1e-5f) << c.name;
        EXPECT_FLOAT_EQ(c.balloon->ropeLength, c.start) << c.name;
        EXPECT_TRUE(c.balloon->attached);
        // This call has to stay ahead of keep, because the balloon has no parent until then and
        // the call must leave the rope as it is.
        c.balloon->updateRopeToPosition({0.0f, 0.0f});
        EXPECT_FLOAT_EQ(c.balloon->ropeLength, c.start) << c.name << ": without a parent nothing changes";
        keep(c.balloon);
        // The balloon is at y = 300 and the hand at 280, so they are 20 apart. That is under both
        // limits, and the rope takes 70 or 140 instead.
        c.balloon->updateRopeToPosition({0.0f, 280.0f});
        EXPECT_FLOAT_EQ(c.balloon->ropeLength, c.shortest) << c.name << ": a short hold keeps the shortest rope";
        // Now the hand is 400 below the balloon's position, well past both limits, so the rope
        // follows the real distance. The bound of 350 is loose on purpose of not fixing where on
        // the balloon the rope starts.
        c.balloon->updateRopeToPosition({0.0f, -100.0f});
        EXPECT_GT(c.balloon->ropeLength, 350.0f) << c.name;
        // Sprite angles are in degrees and run clockwise, so a rope that points along x at 0
        // points straight down at 90.
        EXPECT_NEAR(c.balloon->ropeSprite->getRotation(), 90.0f, 1.0f) << c.name << ": the rope hangs down";
    }
}

TEST_P(RiddenGearTest, ADroppedBalloonRisesWithItsRopeHangingForThreeHundredFrames)
{
    auto balloon = keep(ZombieBalloon::createWithWorld(world.get(), {0.0f, 100.0f}));
    ASSERT_TRUE(balloon);
    balloon->updateRopeToPosition({0.0f, 20.0f});
    balloon->balloonDropped();
    EXPECT_FALSE(balloon->attached);
    frames(unitsToFrames(60.0f));
    EXPECT_GT(balloon->getPositionY(), 150.0f) << "it rises";
    // Sets up one step in which gravity alone may act. Forces left from earlier frames are
    // cleared, the speed is put above the 15 m/s limit, and update gets its chance to add lift. If
    // it adds none, the step of 1/60 s changes the speed by exactly kGravity / 60, at either frame
    // rate.
    world->ClearForces();
    balloon->body->SetLinearVelocity(b2Vec2(0.0f, 16.0f));
    balloon->update(0.0f);
    world->Step(1.0f / 60.0f, 8, 3);
    EXPECT_NEAR(balloon->body->GetLinearVelocity().y, 16.0f + GameScene::kGravity / 60.0f, 1e-3f)
        << "no lift at 15 m/s or more";
    EXPECT_NEAR(balloon->ropeSprite->getRotation(), 90.0f, 1.0f);
    // The count starts after the first 60 units, so these are added back before the comparison
    // with 300. The tolerance of 2 frames covers the extra update and step made by hand above. If
    // the body never went, the result would be far from 300 and the check would fail.
    const int left = framesUntil(unitsToFrames(300.0f), [&] { return balloon->body == nullptr; });
    EXPECT_NEAR(static_cast<float>(left + unitsToFrames(60.0f)), static_cast<float>(unitsToFrames(300.0f)), 2.0f);
}

TEST_P(RiddenGearTest, ABalloonRiderFallsWhenItsBalloonIsHit)
{
    groundTopAt(0.0f);
    auto zombie = addZombie({0.0f, 200.0f}, 35);
    ASSERT_TRUE(zombie);
    zombie->mayUseBalloon = true;
    zombie->addPossibleBalloon();
    ASSERT_TRUE(zombie->balloon);
    // The test holds the balloon itself, because the zombie clears its own pointer when it lets go
    // and the balloon is still examined after that.
    auto balloon = zombie->balloon;
    zombie->addPossibleBalloon();
    EXPECT_EQ(zombie->balloon, balloon) << "a second call adds nothing";
    zombie->isFlying = true;
    frames(unitsToFrames(120.0f));
    // A common zombie hangs 90 below its balloon (140 while its flight animation runs); only bosses hang lower.
    EXPECT_NEAR(balloon->getPositionY(), zombie->getPositionY() + 90.0f, 3.0f) << "the balloon floats above its zombie";
    // Gravity keeps pulling on the body while it is held, so a speed near 0 shows that the holding
    // also cancels the fall. Otherwise the balloon would shoot down as soon as it was released.
    EXPECT_NEAR(balloon->body->GetLinearVelocity().y, 0.0f, 0.5f) << "held, it gathers no fall";
    balloon->hitWithHarpoon();
    frames(unitsToFrames(30.0f));
    ASSERT_EQ(zombie->balloon, balloon) << "a living zombie holds on to its hit balloon";
    EXPECT_NEAR(balloon->getPositionY(), zombie->getPositionY() + 90.0f, 3.0f) << "which stays above it";
    // The hit alone did not part them; having no hit points left does, and the zombie notices it
    // in its next update, hence the one frame.
    zombie->hitPoints = 0;
    frame();
    EXPECT_FALSE(zombie->balloon) << "the zombie lets go";
    EXPECT_FALSE(zombie->isFlying) << "and falls";
    EXPECT_FALSE(balloon->attached);
    // Taken after the release, so the rise measured over the next 10 units belongs to the free
    // balloon and not to the zombie's movement.
    const float letGo = balloon->getPositionY();
    frames(unitsToFrames(10.0f));
    EXPECT_GT(balloon->getPositionY(), letGo) << "the balloon let go rises at once";
}

TEST_P(RiddenGearTest, AZombieCarriesItsBoardBesideItUntilItDropsIt)
{
    groundTopAt(0.0f);
    auto zombie = addZombie({0.0f, 40.0f});
    ASSERT_TRUE(zombie);
    zombie->maySurf = true;
    zombie->addPossibleSurfBoard();
    ASSERT_TRUE(zombie->surfboard);
    // Held here because dropItemsOnHand empties the zombie's pointer, while the dropped board is
    // still watched until its body is gone.
    auto board = zombie->surfboard;
    EXPECT_EQ(board->ownerNumber, zombie->actorNumber);
    frames(unitsToFrames(60.0f));
    const engine::Vec2 at = Box2dHelper::toPixels(board->body->GetPosition());
    // The sideways offset is mirrored with the zombie: +25 when it faces right, -25 when it faces
    // left. The height is the same for both.
    const float side = zombie->facingRight ? 1.0f : -1.0f;
    // The zombie may hold its board in another pose, for which no exact place is checked here; the
    // distance limit below applies to every pose.
    if (zombie->surfboardPosition == 1) {
        // A common zombie carries it 25 out and up; a boss 40.
        EXPECT_NEAR(at.x, zombie->getPositionX() + 25.0f * side, 1.0f) << "carried beside the zombie";
        EXPECT_NEAR(at.y, zombie->getPositionY() + 25.0f, 1.0f);
    }
    EXPECT_LT(at.distance(zombie->getPosition()), 120.0f) << "the board never falls away from its zombie";
    zombie->hitPoints = 0;
    zombie->dropItemsOnHand();
    EXPECT_FALSE(zombie->surfboard);
    EXPECT_TRUE(board->dropped);
    // A dropped board lasts 80 frame units, so a limit of 90 leaves 10 to spare. framesUntil gives
    // a negative number when the limit runs out first.
    EXPECT_GE(framesUntil(unitsToFrames(90.0f), [&] { return board->body == nullptr; }), 0) << "then it goes";
}

TEST_P(RiddenGearTest, ARidersHandsStayOnTheBoardsGripsInEveryPose)
{
    groundTopAt(0.0f);
    struct Case {
        int position;
        bool facingLeft;
    };
    // x grows by 300 before each zombie is placed, so the five stand at -500, -200, 100, 400 and
    // 700, apart from one another.
    float x = -800.0f;
    for (const Case& c : {Case{1, false}, Case{1, true}, Case{2, false}, Case{2, true}, Case{3, false}}) {
        auto zombie = addZombie({x += 300.0f, 40.0f});
        ASSERT_TRUE(zombie);
        zombie->maySurf = true;
        zombie->addPossibleSurfBoard();
        ASSERT_TRUE(zombie->surfboard);
        auto board = zombie->surfboard;
        if (c.facingLeft)
            zombie->updateMovingDirectionToRight(false);
        // Set after the board has been added, so that it replaces whatever pose the zombie holds
        // by then.
        zombie->surfboardPosition = c.position;
        // Pose 3 starts from the raised board and lowers it, so the grips move with the board.
        zombie->surfboardAnimationPhase = c.position == 3 ? 1.0f : 0.0f;
        const std::string pose = "pose " + std::to_string(c.position) + (c.facingLeft ? " facing left" : "");
        float worst = 0.0f;
        for (int n = 0; n < unitsToFrames(60.0f); ++n) {
            // Filled up again before each frame so that it cannot run out; the zombie would
            // otherwise go on to another pose in the middle of the measurement. The check of
            // surfboardPosition after the loop confirms that it did not.
            zombie->surfboardMoveTimer = 1000.0f;
            frame();
            ASSERT_TRUE(zombie->surfboard) << pose;
            const engine::Vec2 grips[2] = {zombie->surfboardGripNear, zombie->surfboardGripFar};
            for (std::size_t i = 0; i < 2; ++i) {
                // The grip on the board as its body lies; a hand that cannot reach it stretches straight at it.
                const b2Vec2 onBoard = board->body->GetWorldPoint(Box2dHelper::toMeters(grips[i]));
                const engine::Vec2 grip = board->getParent()->convertToWorldSpace(Box2dHelper::toPixels(onBoard));
                const auto& arm = zombie->armIKSystems[i];
                const engine::Vec2 shoulder =
                    zombie->upperBodyNode->convertToWorldSpace(zombie->upperArmSprites[i]->getPosition());
                // An arm cannot stretch past maxReach. With the grip 50 away and a maxReach of 40,
                // the hand is expected 40 / 50 = 0.8 of the way along the line from shoulder to
                // grip; with the grip in reach the factor is 1 and the hand lies on it. The
                // division needs the grip and the shoulder to be apart.
                const float reach = std::min(grip.distance(shoulder), arm->maxReach);
                const engine::Vec2 held = shoulder + (grip - shoulder) * (reach / grip.distance(shoulder));
                const engine::Vec2 hand = zombie->upperBodyNode->convertToWorldSpace(arm->getCurrentPoint());
                // Keeps the largest error over both hands and all frames, so one failing frame is
                // enough to fail the pose, and it is reported once.
                worst = std::max(worst, hand.distance(held));
            }
        }
        EXPECT_LT(worst, 1.5f) << pose << ": both hands stay on the board's grips while it moves";
        EXPECT_EQ(zombie->surfboardPosition, c.position) << pose;
        if (c.position == 2) {
            EXPECT_NEAR(board->graphic->getRotation(), 90.0f, 1.0f) << "the board is raised";
        }
    }
}

TEST_P(RiddenGearTest, AMysteriousRiderSwaysItsShieldInPosesWithItsNearHandOnIt)
{
    groundTopAt(0.0f);
    // This kind of zombie is mysterious, and its board is a shield instead of a common surfboard.
    // The test lets its poses run freely for 240 units rather than holding one still.
    auto zombie = addZombie({0.0f, 40.0f}, 106);
    ASSERT_TRUE(zombie);
    ASSERT_TRUE(zombie->isMysterious);
    zombie->maySurf = true;
    zombie->addPossibleSurfBoard();
    ASSERT_TRUE(zombie->surfboard);
    EXPECT_EQ(zombie->surfboard->surfboardType, SurfboardTypeMysteriousShield);
    float highest = 0.0f, worst = 0.0f;
    int reached = 0;
    for (int n = 0; n < unitsToFrames(240.0f); ++n) {
        frame();
        ASSERT_TRUE(zombie->surfboard);
        highest = std::max(highest, zombie->surfboardAnimationPhase);
        const b2Vec2 onBoard = zombie->surfboard->body->GetWorldPoint(Box2dHelper::toMeters(zombie->surfboardGripNear));
        const engine::Vec2 grip = zombie->surfboard->getParent()->convertToWorldSpace(Box2dHelper::toPixels(onBoard));
        const engine::Vec2 hand = zombie->upperBodyNode->convertToWorldSpace(zombie->armIKSystems[0]->getCurrentPoint());
        const engine::Vec2 shoulder = zombie->upperBodyNode->convertToWorldSpace(zombie->upperArmSprites[0]->getPosition());
        // Frames in which the arm is stretched out, or within 1 px of it, are left out, because
        // the hand then need not touch the grip.
        if (grip.distance(shoulder) < zombie->armIKSystems[0]->maxReach - 1.0f) {
            worst = std::max(worst, hand.distance(grip));
            ++reached;
        }
    }
    // Guards the check of worst, which would pass with its starting value of 0 if the grip were
    // hardly ever in reach. More than a quarter of the 240 units must have been measured.
    EXPECT_GT(reached, unitsToFrames(60.0f));
    EXPECT_GE(zombie->surfPoseCount, 1) << "the poses follow one another";
    EXPECT_GT(highest, 0.0f) << "the shield is swayed";
    EXPECT_LE(highest, 0.65f + 1e-4f) << "never beyond the widest pose";
    EXPECT_LT(worst, 1.5f) << "the near hand stays on the shield's grip where it reaches it";
}

TEST_P(RiddenGearTest, ADroppedBoardTumblesAwayAndGoesAfterEightyFrames)
{
    // bodyHeight is the expected height of the upper round end's centre for a picture 64 px high:
    // 0.8 m for the common board and 0.6 m for the shield.
    struct Case {
        SurfboardType type;
        float bodyHeight;
    };
    for (const Case& c : {Case{SurfboardTypeCommon, 0.8f}, Case{SurfboardTypeMysteriousShield, 0.6f}}) {
        auto surfboard = keep(Surfboard::createWithWorld(world.get(), board(20.0f, 64.0f), {0.0f, 200.0f}, 0.0f, 7, c.type));
        ASSERT_TRUE(surfboard);
        int fixtures = 0;
        float top = 0.0f;
        for (b2Fixture* f = surfboard->body->GetFixtureList(); f; f = f->GetNext()) {
            ++fixtures;
            EXPECT_EQ(f->GetFilterData().categoryBits, 0x0200);
            EXPECT_EQ(f->GetFilterData().maskBits, 0x0043);
            // Both round ends are circles, and m_p is a circle's centre relative to the body, so
            // the largest y belongs to the upper end.
            if (f->GetType() == b2Shape::e_circle)
                top = std::max(top, static_cast<b2CircleShape*>(f->GetShape())->m_p.y);
        }
        EXPECT_EQ(fixtures, 3) << "a box and a round end at each end";
        EXPECT_NEAR(top, c.bodyHeight * 64.0f / 64.0f, 1e-4f);
        surfboard->surfboardDropped();
        // The mask was 0x0043 while the board was carried. The new one shares no bit with it, so
        // the categories that could meet the carried board no longer meet the dropped one.
        EXPECT_EQ(surfboard->body->GetFixtureList()->GetFilterData().maskBits, 0x0200);
        const int lasted = framesUntil(unitsToFrames(200.0f), [&] { return surfboard->removeRequested; });
        EXPECT_NEAR(static_cast<float>(lasted), static_cast<float>(unitsToFrames(80.0f)), 1.0f);
    }
}

TEST_P(RiddenGearTest, ABoardHitTellsOnlyItsOwnRider)
{
    // The listeners write into this map through a reference. A name that was never heard reads as
    // 0 and fails the checks below.
    std::map<std::string, int> heard;
    std::vector<engine::EventListenerCustom*> listeners;
    // An event's name ends in the owner's number, which is how a rider hears of its own board
    // alone. The two boards below have the owners 3 and 4 and different types, so a mixed-up event
    // would bring the wrong number.
    for (const char* name : {"HIT_SURFBOARD3", "HIT_SURFBOARD4"}) {
        auto* listener = engine::EventListenerCustom::create(name, [&heard, name](engine::EventCustom* event) {
            heard[name] = *static_cast<const int*>(event->getUserData());
        });
        engine::Director::instance().getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        listeners.push_back(listener);
    }
    auto first = keep(Surfboard::createWithWorld(world.get(), board(20.0f, 60.0f), {0.0f, 200.0f}, 0.0f, 3, SurfboardTypeBoss));
    auto second = keep(Surfboard::createWithWorld(world.get(), board(20.0f, 60.0f), {50.0f, 200.0f}, 0.0f, 4, SurfboardTypeShield));
    first->hitWithHarpoon();
    second->hitWithHarpoon();
    EXPECT_EQ(heard["HIT_SURFBOARD3"], 4);
    EXPECT_EQ(heard["HIT_SURFBOARD4"], 6);
    // The dispatcher outlives this test, and the listeners refer to the local map. Left
    // registered, they would write to a map that no longer exists when a later board has owner 3
    // or 4.
    for (auto* listener : listeners)
        engine::Director::instance().getEventDispatcher()->removeEventListener(listener);
}

TEST_P(RiddenGearTest, ThePlayersBalloonGrowsRisesAndStaysUpright)
{
    auto balloon = keep(Balloon::createWithWorld(world.get(), {0.0f, 100.0f}));
    ASSERT_TRUE(balloon);
    EXPECT_FLOAT_EQ(balloon->getScale(), 0.3f);
    EXPECT_NEAR(balloon->balloonBody->GetMass(), 0.3f, 1e-4f);
    const b2Fixture* circle = balloon->balloonBody->GetFixtureList();
    EXPECT_EQ(circle->GetFilterData().categoryBits, 0x0080);
    EXPECT_EQ(circle->GetFilterData().maskBits, 0x2600);
    // Tilts the body by half a radian, so that turning upright has something to undo.
    balloon->balloonBody->SetTransform(balloon->balloonBody->GetPosition(), 0.5f);
    // One frame beyond the 20 units lets the last step of growth be finished when the scale is
    // read.
    frames(unitsToFrames(20.0f) + 1);
    EXPECT_NEAR(balloon->getScale(), 1.0f, 1e-4f) << "full size after 20 frame units";
    frames(unitsToFrames(100.0f));
    EXPECT_GT(balloon->getPositionY(), 150.0f) << "it rises";
    EXPECT_LT(std::fabs(balloon->balloonBody->GetAngle()), 0.5f) << "it turns upright";

    // Upright, with no forces left and at 12 m/s, above the limit of 10, the balloon should gain
    // nothing from update. The single step then leaves 12 + kGravity / 60.
    balloon->balloonBody->SetTransform(balloon->balloonBody->GetPosition(), 0.0f);
    world->ClearForces();
    balloon->balloonBody->SetLinearVelocity(b2Vec2(0.0f, 12.0f));
    balloon->update(0.0f);
    world->Step(1.0f / 60.0f, 8, 3);
    EXPECT_NEAR(balloon->balloonBody->GetLinearVelocity().y, 12.0f + GameScene::kGravity / 60.0f, 1e-3f)
        << "no lift is applied at 10 m/s or more";

    balloon->removedFromGame();
    const engine::Vec2 at = balloon->getPosition();
    // The body still exists after removedFromGame. It is moved far away, so a node that still
    // followed it would show a clear jump in the next frame.
    balloon->balloonBody->SetTransform(b2Vec2(50.0f, 50.0f), 0.0f);
    frame();
    EXPECT_EQ(balloon->getPosition(), at) << "after removal the node no longer follows its body";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RiddenGearTest, ::testing::Values(60, 30));

} // namespace
