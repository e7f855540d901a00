/*
 * Places actors, hazards and ground boxes at exact pixel positions and checks what the level
 * decides about sight, auto-aim, tesla chains and explosions. Some answers are returned by the
 * call itself; others are fields that a level tick fills in, so those tests tick before they read.
 * An explosion works in two stages: the player is thrown or flashed at once, while the blast's
 * drawing is queued until the next stepped frame. The blast tests follow the second stage through
 * a global trace watcher, which has to be removed before the fixture it writes to is gone.
 */
#include "module/hunt/effects/HitAnimation.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/level/LevelFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

class SightTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        player = addPlayer({0.0f, 40.0f});
        ASSERT_TRUE(player);
        // With no eye height, the heights in these tests can be compared with the player's own y
        // of 40 directly.
        player->eyeHeight = 0.0f;
    }
    std::shared_ptr<Player> player;
};

TEST_F(SightTest, TheGroundBlocksSightOfThePlayerAndNothingElseDoes)
{
    EXPECT_TRUE(level->sendPlayerVisibilityRayCastFromPosition({200.0f, 40.0f}));
    addZombie({100.0f, 40.0f});
    EXPECT_TRUE(level->sendPlayerVisibilityRayCastFromPosition({200.0f, 40.0f})) << "a zombie between does not block";
    // The box spans x 50 to 70 and y 0 to 200, so it cuts the level line at y 40 between the
    // player and x 200.
    addGroundBox({50.0f, 0.0f, 20.0f, 200.0f});
    EXPECT_FALSE(level->sendPlayerVisibilityRayCastFromPosition({200.0f, 40.0f}));
    EXPECT_TRUE(level->sendPlayerVisibilityRayCastFromPosition({-200.0f, 40.0f})) << "the other side is open";
    // The line on this side was just found open at 200 pixels, so only the distance of 301 can
    // refuse it.
    EXPECT_FALSE(level->sendPlayerVisibilityRayCastFromPosition({-301.0f, 40.0f})) << "out of range";
}

TEST_F(SightTest, AStillPlayerInABushIsSeenOnlyFromNearBy)
{
    player->isInBush = true;
    // 79 and 81 pixels lie on either side of the 80 at which a still player in a bush is noticed.
    EXPECT_TRUE(level->sendPlayerVisibilityRayCastFromPosition({79.0f, 40.0f}));
    EXPECT_FALSE(level->sendPlayerVisibilityRayCastFromPosition({81.0f, 40.0f}));
    // Asked again from the same 81 pixels that hid the still player, so speed is the one thing
    // that differs.
    player->mainBody->SetLinearVelocity(b2Vec2(6.0f, 0.0f));
    EXPECT_TRUE(level->sendPlayerVisibilityRayCastFromPosition({81.0f, 40.0f})) << "running gives it away";
}

TEST_F(SightTest, ABaitBehindTheWatcherIsSeenOnlyNearOrWithLongSight)
{
    // Behind the watcher a bait is seen at 49 pixels but not at 60, and long sight stretches that
    // to 399 but not 401. In front, 599 is seen and 601 is not, while long sight still sees 799.
    struct Case {
        float baitX;
        bool longSight;
        bool facingRight;
        bool seen;
    };
    // The watcher stands at x 0; "behind" is the side it does not face.
    for (const Case& c : {Case{-49.0f, false, false, true},
                          Case{-49.0f, false, true, true}, Case{-60.0f, false, true, false},
                          Case{-60.0f, true, true, true}, Case{-399.0f, true, true, true},
                          Case{-401.0f, true, true, false}, Case{599.0f, false, true, true},
                          Case{601.0f, false, true, false}, Case{799.0f, true, true, true}}) {
        SCOPED_TRACE(c.baitX);
        // Watcher and bait are mere coordinates here; no actor stands at either place.
        EXPECT_EQ(level->sendBaitVisibilityRayCastFromPosition({0.0f, 500.0f}, {c.baitX, 500.0f}, c.longSight,
                                                               c.facingRight),
                  c.seen);
    }
    EXPECT_TRUE(level->sendBaitVisibilityRayCastFromPosition({0.0f, 500.0f}, {-500.0f, 500.0f}, false, true, true))
        << "looking all around";
    // Straight above is in front of a watcher facing right and behind one facing left.
    EXPECT_TRUE(level->sendBaitVisibilityRayCastFromPosition({0.0f, 500.0f}, {0.0f, 560.0f}, false, true));
    // The bait is 60 pixels away, beyond the short reach behind, so which side "straight above"
    // belongs to decides the answer.
    EXPECT_FALSE(level->sendBaitVisibilityRayCastFromPosition({0.0f, 500.0f}, {0.0f, 560.0f}, false, false));
}

TEST(AutoAimRange, FollowsTheTuningWithinItsBounds)
{
    const auto tuning = DebugVariables::sharedVariables();
    struct Case {
        int units;
        float unitLength;
        float range;
    };
    // Units and length count through their product: 10 x 0.5 and 5 x 1.0 are both 5 and both give
    // 520. The products 1.5 and 11 end at the bounds, 400 and 700.
    for (const Case c : {Case{10, 0.5f, 520.0f}, Case{3, 0.5f, 400.0f}, Case{22, 0.5f, 700.0f}, Case{5, 1.0f, 520.0f}}) {
        tuning->autoAimRangeUnits = c.units;
        tuning->autoAimRangeUnitLength = c.unitLength;
        EXPECT_FLOAT_EQ(Level::autoAimShootingRange(), c.range) << c.units << " x " << c.unitLength;
    }
    // The tuning object is shared by the whole process, so it is initialised again to keep the
    // last case's values from reaching later tests.
    tuning->_init();
}

TEST_F(SightTest, TheGunAimsAtTheClosestZombieInFrontWithinTheRange)
{
    // The zombie placed at x 520 below stands exactly at the range only while this default holds.
    EXPECT_FLOAT_EQ(Level::autoAimShootingRange(), 520.0f);
    const auto behind = addZombie({-100.0f, 40.0f});
    const auto atRange = addZombie({520.0f, 40.0f});
    stepFrames(1);
    EXPECT_FALSE(level->closestShootableZombie) << "behind the player, or exactly at the range";
    // Having no target is written as a position of -10000 on both axes and an angle of -1, so
    // neither may be read as a real aim.
    EXPECT_EQ(player->closestTargetPosition, engine::Vec2(-10000.0f, -10000.0f));
    EXPECT_FLOAT_EQ(player->autoAimAngle, -1.0f);

    const auto inRange = addZombie({300.0f, 40.0f});
    // A tick of no time aims without moving anyone, so the stored target can be compared exactly
    // with the zombie's position.
    level->levelTick(0.0f);
    EXPECT_EQ(level->closestShootableZombie, inRange);
    EXPECT_EQ(player->closestTargetPosition, inRange->getPosition());
    EXPECT_NE(player->autoAimAngle, -1.0f) << "the level aims before the player's own frame";
    addGroundBox({100.0f, 0.0f, 20.0f, 400.0f});
    stepFrames(1);
    EXPECT_FALSE(level->closestShootableZombie) << "no shot through the ground";
    (void)behind;
    (void)atRange;
}

TEST_F(SightTest, TheGunPassesOverANearerZombieThatIsHarpoonedFrozenDeadOrDying)
{
    const auto near = addZombie({150.0f, 40.0f});
    const auto far = addZombie({300.0f, 40.0f});
    // Walks over pointers to the flags and sets one at a time on the nearer zombie. Clearing it
    // must bring that zombie back as the target, which proves that the flag alone turned the aim
    // away.
    for (bool Actor::*state : {&Actor::isHarpooned, &Actor::hasFrozenLook, &Actor::isDead, &Actor::isDying}) {
        (*near).*state = true;
        // Called directly instead of stepping frames, so that the zombies do not act on being dead
        // or frozen in between.
        level->updateClosestZombiePlayerCanShoot();
        EXPECT_EQ(level->closestShootableZombie, far);
        (*near).*state = false;
        level->updateClosestZombiePlayerCanShoot();
        EXPECT_EQ(level->closestShootableZombie, near);
    }
}

TEST_F(SightTest, AZombieSeesAPanickingZombieOnlyWhenThatOneIsAwakeFreeAndNear)
{
    const auto watcher = addZombie({200.0f, 40.0f});
    const auto panicking = addZombie({400.0f, 40.0f});
    // Counts up from a fresh frame number to one that matches 10, so that the single tick falls on
    // a frame on which zombies look for panicking ones.
    const auto tickOnTenthFrame = [&] {
        auto state = GameState::sharedState();
        state->resetFrameNumber();
        while (!state->matchesFrameNumber(10))
            state->advanceOneFrame();
        level->levelTick(0.0f);
    };
    // Mood 2 is the panicking one. The loop below leaves it set and changes just the flags, so the
    // mood by itself is not enough to frighten the watcher.
    panicking->mood = 2;
    tickOnTenthFrame();
    EXPECT_TRUE(watcher->seesPanickingZombie);
    // A sleeping zombie keeps its panicking mood but frightens nobody.
    for (bool Actor::*state : {&Actor::isAsleep, &Actor::isHarpooned, &Actor::hasFrozenLook, &Actor::isLiftedToCage}) {
        (*panicking).*state = true;
        tickOnTenthFrame();
        EXPECT_FALSE(watcher->seesPanickingZombie);
        (*panicking).*state = false;
    }
    // The watcher stands at x 200, so this is 601 pixels away, and all four flags are cleared
    // again by now.
    panicking->setPosition({801.0f, 40.0f});
    tickOnTenthFrame();
    EXPECT_FALSE(watcher->seesPanickingZombie) << "out of sight";
}

TEST_F(SightTest, ATeslaChainSkipsCaughtFrozenAndRisingZombies)
{
    // Distances from the asking point are 100, 249 and 251. The reach is 250, so the third zombie
    // must stay out even when no other target is left.
    const auto near = addZombie({100.0f, 40.0f});
    const auto far = addZombie({249.0f, 40.0f});
    const auto tooFar = addZombie({-251.0f, 40.0f});
    EXPECT_EQ(level->checkNearestElectrocuteTargetWithPosition({0.0f, 40.0f}), near);
    near->hasFrozenLook = true;
    EXPECT_EQ(level->checkNearestElectrocuteTargetWithPosition({0.0f, 40.0f}), far);
    // A rising zombie becomes a target partway through its rise: a pose ratio of 0.3 still rules
    // it out, 0.5 lets it in.
    far->isRisingFromGround = true;
    far->groundPoseRatio = 0.3f;
    EXPECT_FALSE(level->checkNearestElectrocuteTargetWithPosition({0.0f, 40.0f}));
    far->groundPoseRatio = 0.5f;
    EXPECT_EQ(level->checkNearestElectrocuteTargetWithPosition({0.0f, 40.0f}), far);
    (void)tooFar;
}

TEST_F(SightTest, ATeslaChainTakesANearerHazardButNeverAShockedFinishedKilledOrBossRunnerOne)
{
    const auto zombie = addZombie({249.0f, 40.0f});
    // A hazard needs no more than init, a position and a place on the level's list to be
    // considered as a target.
    auto hazardAt = [this](float x) {
        auto hazard = qv_engine_allocator<LevelHazard>::allocWith([](LevelHazard& made) { return made.init(); });
        hazard->setPosition({x, 40.0f});
        level->hazards.push_back(hazard);
        return hazard;
    };
    const auto hazard = hazardAt(100.0f);
    EXPECT_EQ(level->checkNearestElectrocuteTargetWithPosition({0.0f, 40.0f}), hazard);
    struct Case {
        const char* name;
        void (*spoil)(LevelHazard&);
    };
    const Case cases[] = {
        {"shocked", [](LevelHazard& h) { h.electrocuted = true; }},
        {"finished", [](LevelHazard& h) { h.finished = true; }},
        {"killed", [](LevelHazard& h) { h.killed = true; }},
        {"boss runner", [](LevelHazard& h) { h.movementType = 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 50 pixels the spoiled hazard is nearer than the good one at 100, so it would win if
        // its flag or movement type were ignored.
        const auto spoiled = hazardAt(50.0f);
        c.spoil(*spoiled);
        EXPECT_EQ(level->checkNearestElectrocuteTargetWithPosition({0.0f, 40.0f}), hazard);
        // Takes off the hazard just pushed, so the next case starts with the good one alone.
        level->hazards.pop_back();
    }
    hazard->setPositionX(260.0f);
    EXPECT_EQ(level->checkNearestElectrocuteTargetWithPosition({0.0f, 40.0f}), zombie) << "250 px is the reach";
}

class BlastTest : public SightTest {
protected:
    void SetUp() override
    {
        SightTest::SetUp();
        // The watcher is global and receives every kind of trace, so other kinds are filtered out.
        // It captures this fixture by pointer.
        hunt_trace::setWatcher([this](const std::string& kind, const std::string& detail) {
            if (kind == "explosion")
                blasts.push_back(detail);
        });
        // Box2D's SetType returns at once when the type is unchanged, so the detour through
        // kinematic makes it do its work: recompute the mass, wake the body, and clear its forces
        // and contacts.
        player->mainBody->SetType(b2_kinematicBody);
        player->mainBody->SetType(b2_dynamicBody);
    }
    void TearDown() override
    {
        // Goes first, so that nothing traced during the rest of the tear-down is written into a
        // fixture being taken apart.
        hunt_trace::setWatcher(nullptr);
        SightTest::TearDown();
    }
    b2Vec2 velocity() const { return player->mainBody->GetLinearVelocity(); }
    // Looks at direct children of the front batch node and needs the exact frame name, so the two
    // ring names cannot be mistaken for each other.
    int frontSprites(const std::string& frame) const
    {
        int found = 0;
        for (engine::Node* child : front->frontBatchNode->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getDrawName() == frame)
                ++found;
        return found;
    }
    int playerFlashes() const
    {
        int found = 0;
        for (engine::Node* child : front->frontBatchNode->getChildren())
            if (auto* flash = dynamic_cast<HitAnimation*>(child); flash && flash->getLinkedActor() == player)
                ++found;
        return found;
    }
    std::vector<std::string> blasts;
};

TEST_F(BlastTest, ThePlayerIsThrownUpAndAwayUpTo200PixelsAndOnlyThere)
{
    // A starting speed of 1 shows both that the far blast changes nothing and that the near one
    // adds to the speed: 1 - 6 gives -5, where replacing it would give -6.
    player->mainBody->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
    level->addExplosionAtPosition({200.01f, 40.0f}, ExplosionTypeNormal);
    EXPECT_EQ(velocity(), b2Vec2(1.0f, 0.0f)) << "200.01 px away is too far";
    level->addExplosionAtPosition({200.0f, 40.0f}, ExplosionTypeNormal);
    EXPECT_FLOAT_EQ(velocity().x, 1.0f - 6.0f) << "thrown away from a blast on the right";
    EXPECT_FLOAT_EQ(velocity().y, 12.0f);
    EXPECT_EQ(player->jumpFrames, 10);
    EXPECT_TRUE(player->isStunned);
}

TEST_F(BlastTest, GroundAtTheFeetButNotAtTheHeadStillLetsTheBlastThrough)
{
    // The box is 60 high and stands between the player and the blast, so a line at y 40 is blocked
    // while one over its top is open. One open line is enough for the throw.
    addGroundBox({80.0f, 0.0f, 20.0f, 60.0f});
    level->addExplosionAtPosition({150.0f, 40.0f}, ExplosionTypeBoss);
    EXPECT_FLOAT_EQ(velocity().y, 12.0f);
}

TEST_F(BlastTest, APlutoniumBlastNeitherStunsNorMovesThePlayer)
{
    // At 20 pixels the player is well within the 200 of an ordinary blast, so the type alone
    // spares it.
    level->addExplosionAtPosition({20.0f, 40.0f}, ExplosionTypePlutonium);
    EXPECT_EQ(velocity(), b2Vec2(0.0f, 0.0f));
    EXPECT_FALSE(player->isStunned);
    ASSERT_EQ(level->pendingExplosions.size(), 1u);
    EXPECT_FALSE(level->pendingExplosions.front().withSpikes);
}

TEST_F(BlastTest, QueuedBlastsAreDrawnAfterTheNextStepNewestFirst)
{
    // Both blasts are 500 pixels to the side, out of reach of the player. The one added second
    // must be reported first.
    level->addExplosionAtPosition({-500.0f, 300.0f}, ExplosionTypeNormal);
    level->addExplosionAtPosition({500.0f, 300.0f}, ExplosionTypeMissile);
    EXPECT_TRUE(blasts.empty()) << "nothing drawn before the step";
    stepFrames(1);
    ASSERT_EQ(blasts.size(), 2u);
    EXPECT_EQ(blasts[0], "at (500.0, 300.0), 18 spikes");
    EXPECT_EQ(blasts[1], "at (-500.0, 300.0), 18 spikes");
    EXPECT_TRUE(level->pendingExplosions.empty());
}

TEST_F(BlastTest, SpikesThatHitGroundSoonVanishAndTheOthersStopShort)
{
    // The block's underside is at y 140, 40 pixels above the blast, so spikes going up meet ground
    // soon while those going down do not.
    addGroundBox({-700.0f, 140.0f, 400.0f, 400.0f});
    level->addExplosionAtPosition({-500.0f, 100.0f}, ExplosionTypeNormal);
    stepFrames(1);
    ASSERT_EQ(blasts.size(), 1u);
    int spikes = -1;
    // The coordinates are read and thrown away. If the text does not match, spikes stays at -1 and
    // the next check fails.
    std::sscanf(blasts[0].c_str(), "at (%*f, %*f), %d spikes", &spikes);
    EXPECT_GT(spikes, 0);
    EXPECT_LT(spikes, 18) << "the spikes into the block right above are not drawn";
}

TEST_F(BlastTest, ABombBlastFlashesOnTheHitPlayerAndAPlutoniumBlastDrawsItsOwnPicture)
{
    struct Case {
        const char* name;
        ExplosionType type;
        int flashes;
        const char* ring;
        const char* otherRing;
    };
    const Case cases[] = {
        {"bomb", ExplosionTypeNormal, 1, "explosion_ring_1.png", "plutonium_explosion_ring_1.png"},
        {"plutonium", ExplosionTypePlutonium, 0, "plutonium_explosion_ring_1.png", "explosion_ring_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rings and flashes of the case before may still hang here, and the counts below expect to
        // start from none.
        front->frontBatchNode->removeAllChildren();
        level->addExplosionAtPosition({20.0f, 40.0f}, c.type);
        EXPECT_EQ(playerFlashes(), c.flashes) << "the hit flash comes at once, on the player";
        EXPECT_EQ(frontSprites(c.ring), 0) << "the blast itself waits for the step";
        stepFrames(1);
        EXPECT_EQ(frontSprites(c.ring), 1);
        EXPECT_EQ(frontSprites(c.otherRing), 0);
    }
}

TEST_F(BlastTest, ABlastAtAPositionThatIsNoNumberIsDropped)
{
    // Must exist before the calls whose message it is to catch.
    support::LogCapture log;
    // One call spoils x with a NaN and the next spoils y with an infinity, so a check of one axis
    // or of NaN alone would let a blast into the queue.
    level->addExplosionAtPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f}, ExplosionTypeNormal);
    level->addExplosionAtPosition({0.0f, std::numeric_limits<float>::infinity()}, ExplosionTypeNormal);
    EXPECT_TRUE(level->pendingExplosions.empty());
    EXPECT_TRUE(log.contains("not a number"));
}

} // namespace
