// Harpoon and bullet hits with and without armour; stun, freeze and electrocution timings.
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/hunt/gear/Bullet.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/actors/ActorWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Hands projectiles straight to an actor's harpoon, bullet and armour handlers, without waiting
// for a collision, and reads back what changed on both sides. A test builds an actor with chosen
// hit points, sets its armour, shield or level fields, applies the hit and then checks hit points,
// catch type, stuck flags and the projectile's own state. Most damage cases turn on whether the
// hit leaves hit points, uses them up exactly or exceeds them. The stun tests instead count
// frames, so those that step the world settle the frame rate first. Settings changed on shared
// objects are put back, because they outlive a single test.
class HitTest : public ActorWorldTest {
protected:
    // Damage and velocity are overwritten after creation, so the numbers in a test hold whatever
    // the equipment id set up. The bullet is also stored in `nodes`, which gives one passed as a
    // temporary an owner after the call.
    std::shared_ptr<Bullet> projectile(EquipmentIds id, int damage, const b2Vec2& velocity = b2Vec2(20.0f, 0.0f))
    {
        auto bullet = Bullet::createWithWorld(world.get(), id, 0.0f, {-40.0f, 220.0f}, 0.0f, nullptr, false, 0.0f);
        bullet->damage = damage;
        bullet->body->SetLinearVelocity(velocity);
        nodes.push_back(bullet);
        return bullet;
    }
    // The tests count down from this number, so it has to fill the current hit points as well as
    // the maximum: a hit of 1 on the default 3 is expected to leave 2.
    std::shared_ptr<TestHumanoid> zombie(int hitPoints = 3)
    {
        auto actor = humanoidAt({0.0f, 200.0f});
        actor->setMaximumHitPoints(hitPoints);
        return actor;
    }
};

TEST_F(HitTest, HarpoonDamageDecidesHowItHolds)
{
    struct Case {
        const char* name;
        int damage;
        int kind;
        bool deep, gentle, held, deflected;
    };
    // All rows start from three hit points, so damage 3, 1, 5 and 0 cover equal, less, more and
    // nothing. The glancing row still expects `stuckHarpoon` to be set; a null pointer marks only
    // the deflected one.
    const Case cases[] = {
        {"damage equals the hit points: stuck deep", 3, 0, true, false, false, false},
        {"less damage: glances off", 1, 0, false, true, false, false},
        {"more damage: the dispatch's hold", 5, 0, false, false, true, false},
        {"no damage left: deflected", 0, 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        auto actor = zombie(3);
        auto harpoon = projectile(EquipmentIdHarpoon1, c.damage);
        actor->harpoonHitAtPosition({-5.0f, 10.0f}, harpoon, c.kind);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(actor->isHarpoonStuckDeep, c.deep);
        EXPECT_EQ(actor->isHarpoonStuckGently, c.gentle);
        EXPECT_EQ(actor->isHeldByHarpoon, c.held);
        EXPECT_EQ(actor->stuckHarpoon == nullptr, c.deflected);
        // Hit points stop at zero: damage 5 against 3 gives 3 - 3 = 0, not -2.
        EXPECT_EQ(actor->hitPoints, 3 - std::min(3, c.damage));
        // Both ways of holding a catch record the weapon and count one pierced actor on the
        // harpoon.
        if (c.deep || c.held) {
            EXPECT_TRUE(actor->isHarpooned);
            EXPECT_EQ(actor->catchType, EquipmentIdHarpoon1);
            EXPECT_EQ(harpoon->piercedCount, 1);
        }
    }
}

TEST_F(HitTest, TheStuckSwitchMakesAHarpoonThatLeavesHitPointsStickInsteadOfGlancing)
{
    struct Case {
        bool stuckSwitch;
        int damage;
        bool deep, gentle;
    };
    // Three hit points: 2 leaves one, 3 leaves none.
    const Case cases[] = {
        {false, 2, false, true},
        {false, 3, true, false},
        {true, 1, true, false},
        {true, 2, true, false},
        {true, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "switch " << c.stuckSwitch << ", damage " << c.damage);
        // The switch lives on a shared object, so each row sets it before the hit, including the
        // rows that need it off.
        DebugVariables::sharedVariables()->harpoonStunMode = c.stuckSwitch;
        auto actor = zombie(3);
        auto harpoon = projectile(EquipmentIdHarpoon1, c.damage);
        actor->harpoonHitAtPosition({-5.0f, 10.0f}, harpoon, 0);
        EXPECT_EQ(actor->isHarpoonStuckDeep, c.deep);
        EXPECT_EQ(actor->isHarpoonStuckGently, c.gentle);
        EXPECT_EQ(actor->hitPoints, 3 - c.damage);
        EXPECT_EQ(actor->isHarpooned, c.deep) << "only a harpoon stuck deep holds its catch";
    }
    // Expectations do not abort the test when they fail, so this reset is reached even after a
    // failing row and later tests start with the switch off.
    DebugVariables::sharedVariables()->harpoonStunMode = false;
}

TEST_F(HitTest, HarpoonOnArmourIsDeflectedAndNeverAHeadShot)
{
    // Both actors are hit 5 above their head line with damage equal to their hit points, so the
    // helmet is the only difference that can decide between a deflection and a deep head shot.
    auto helmeted = zombie(3);
    helmeted->hasPermanentHeadArmor = true;
    auto harpoon = projectile(EquipmentIdHarpoon1, 3);
    helmeted->harpoonHitAtPosition({0.0f, helmeted->headLineY + 5.0f}, harpoon, 1);
    EXPECT_EQ(helmeted->stuckHarpoon, nullptr);
    EXPECT_TRUE(helmeted->heard.empty() || helmeted->heard.front() != "head");

    auto bare = zombie(3);
    bare->harpoonHitAtPosition({0.0f, bare->headLineY + 5.0f}, projectile(EquipmentIdHarpoon1, 3), 1);
    EXPECT_EQ(bare->heard, std::vector<std::string>{"head"});
    EXPECT_TRUE(bare->isHarpoonStuckDeep);
}

TEST_F(HitTest, HitsWithoutHitPointsOrAFiniteSpeedAreIgnored)
{
    // The maximum stays 3 and only the current hit points are zero, which is what makes the
    // handler ignore the hit.
    auto dead = zombie(3);
    dead->hitPoints = 0;
    dead->harpoonHitAtPosition({0.0f, 10.0f}, projectile(EquipmentIdHarpoon1, 3), 1);
    EXPECT_EQ(dead->stuckHarpoon, nullptr);

    auto actor = zombie(3);
    // A velocity that is not finite would spread through Box2D's integration into the body's
    // position. Both NaN and infinity are tried, and the hits must cost no hit points and leave
    // the actor's own velocity finite.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    actor->harpoonHitAtPosition({0.0f, 10.0f}, projectile(EquipmentIdHarpoon1, 3, b2Vec2(nan, 0.0f)), 1);
    actor->harpoonHitAtPosition({0.0f, 10.0f}, projectile(EquipmentIdHarpoon1, 3, b2Vec2(INFINITY, 0.0f)), 1);
    EXPECT_EQ(actor->hitPoints, 3);
    EXPECT_TRUE(std::isfinite(actor->mainBody->GetLinearVelocity().x));
}

TEST_F(HitTest, StuckHarpoonPushesTheActorWithinItsNewLimit)
{
    auto actor = zombie(3);
    // 40 m/s at 32 pixels per metre is 1280 px/s. Half of it, 640, is cut to 200, which makes the
    // new limit 3.125 m/s.
    auto harpoon = projectile(EquipmentIdHarpoon1, 3, b2Vec2(40.0f, 0.0f));
    actor->harpoonHitAtPosition({-5.0f, 10.0f}, harpoon, 1);
    // Half the harpoon's 1280 px/s is above 200 px/s: the limit is 10 × 200 / 640.
    EXPECT_FLOAT_EQ(actor->maxSpeed, 10.0f * 200.0f / 640.0f);
    EXPECT_FLOAT_EQ(actor->mainBody->GetLinearVelocity().x, actor->maxSpeed);
    // The harpoon gives up its own flight once stuck, so its horizontal speed drops to zero as the
    // actor takes the push.
    EXPECT_FLOAT_EQ(harpoon->body->GetLinearVelocity().x, 0.0f);
    EXPECT_EQ(actor->torsoBody->GetFixtureList()->GetFilterData().categoryBits, 0x0020)
        << "no hit points left: the body leaves the living filters";
}

TEST_F(HitTest, DartsAgainstArmour)
{
    // Four armour points take the dart's damage of 2 and keep 2. The hit points stay at 3 and the
    // dart is stopped without being counted as stuck in the actor.
    auto armoured = zombie(3);
    armoured->hasArmor = true;
    armoured->armorPoints = armoured->maxArmorPoints = 4;
    auto absorbed = projectile(EquipmentIdTranquilizerGun, 2);
    armoured->bulletHitAtPosition({0.0f, 10.0f}, absorbed);
    EXPECT_EQ(armoured->hitPoints, 3);
    EXPECT_EQ(armoured->armorPoints, 2);
    EXPECT_EQ(armoured->tranquilizerDartCount, 0);
    EXPECT_TRUE(absorbed->stopped);

    // The same damage without armour uses up both hit points, so the dart sticks and the catch is
    // credited to the tranquilizer gun.
    auto bare = zombie(2);
    auto dart = projectile(EquipmentIdTranquilizerGun, 2);
    bare->bulletHitAtPosition({0.0f, 10.0f}, dart);
    EXPECT_EQ(bare->hitPoints, 0);
    EXPECT_EQ(bare->catchType, EquipmentIdTranquilizerGun);
    EXPECT_EQ(bare->tranquilizerDartCount, 1);
    EXPECT_TRUE(dart->isStuck);
    EXPECT_TRUE(dart->hasHit);
    EXPECT_FALSE(bare->upperBodyNode->getChildren().empty()) << "the dart's picture sits on the upper body";
}

TEST_F(HitTest, DartShieldStopsDartsOnItsSideOfTheHeadLine)
{
    struct Case {
        bool lower, upper;
        float y;
        bool stopped;
    };
    // Hits at 10 are body hits, at 60 head hits (head line 30).
    const Case cases[] = {{true, false, 10.0f, true},  {true, false, 60.0f, false}, {false, true, 60.0f, true},
                          {false, true, 10.0f, false}, {false, false, 10.0f, false}};
    for (const Case& c : cases) {
        auto actor = zombie(3);
        // Fixing the head line at 30 keeps the two hit heights on their intended sides whatever
        // the actor's build gives.
        actor->headLineY = 30.0f;
        actor->lowerDartShield = c.lower;
        actor->upperDartShield = c.upper;
        auto dart = projectile(EquipmentIdTranquilizerGun, 1);
        actor->bulletHitAtPosition({0.0f, c.y}, dart);
        SCOPED_TRACE(testing::Message() << "lower " << c.lower << " upper " << c.upper << " y " << c.y);
        EXPECT_EQ(dart->stopped, c.stopped);
        // A stopped dart costs nothing, while one that passes the shield takes its single point: 3
        // - 1 = 2.
        EXPECT_EQ(actor->hitPoints, c.stopped ? 3 : 2);
        EXPECT_EQ(actor->tranquilizerDartCount, c.stopped ? 0 : 1);
    }
}

TEST_F(HitTest, ArmourTakesBulletDamageAndBreaks)
{
    // Three armour points meet 2 damage and then 5. The first hit leaves 1 and spends the
    // projectile; the second can take only that last point, so the armour ends at 0 and breaks.
    auto actor = zombie(3);
    actor->hasArmor = true;
    actor->armorPoints = actor->maxArmorPoints = 3;
    actor->armorType = 12;
    auto first = projectile(EquipmentIdHarpoon1, 2);
    EXPECT_TRUE(actor->wasHitOnArmorWithBullet(first));
    EXPECT_EQ(actor->armorPoints, 1);
    EXPECT_EQ(first->damage, 0);
    auto second = projectile(EquipmentIdHarpoon1, 5);
    actor->wasHitOnArmorWithBullet(second);
    EXPECT_EQ(actor->armorPoints, 0);
    EXPECT_TRUE(actor->isArmorBroken);
    EXPECT_FALSE(actor->hasArmor);
    EXPECT_EQ(second->damage, 0) << "armour type 12 stops the projectile as it breaks";
    // The recorded numbers are the points really taken from the armour, so the second entry is 1
    // although the projectile carried 5.
    EXPECT_EQ(actor->heard, (std::vector<std::string>{"armour 2", "armour 1"}));
}

TEST_F(HitTest, FreezerOnTheArmouredKindBreaksTheArmourOnly)
{
    // This actor keeps the 20 hit points it was created with. One damage would leave one of its
    // two armour points, yet the freezer breaks the armour outright and spares the hit points.
    auto actor = humanoidAt({0.0f, 200.0f}, ActorKindZombie, static_cast<ActorTemplates>(41));
    actor->hasArmor = true;
    actor->armorPoints = 2;
    actor->bulletHitAtPosition({0.0f, 10.0f}, projectile(EquipmentIdFreezerGun, 1));
    EXPECT_FALSE(actor->hasArmor);
    EXPECT_TRUE(actor->isArmorBroken);
    EXPECT_FALSE(actor->hasFrozenLook);
    EXPECT_EQ(actor->hitPoints, 20);

    auto plain = zombie(3);
    plain->bulletHitAtPosition({0.0f, 10.0f}, projectile(EquipmentIdFreezerGun, 1));
    EXPECT_TRUE(plain->hasFrozenLook);
    EXPECT_TRUE(plain->isImmobilized);
    EXPECT_TRUE(plain->isCaught);
    EXPECT_EQ(plain->catchType, -1) << "frozen with hit points left";
    EXPECT_EQ(plain->hitPoints, 2);
}

TEST_F(HitTest, TeslaElectrocutesAndKnocksOutOnlyWithoutHitPoints)
{
    // 5 - 1 leaves four hit points, so the shock shows but does not immobilize. The weak actor
    // below reaches zero from the same damage and is caught.
    auto strong = zombie(5);
    auto ball = projectile(EquipmentIdTeslaGun, 1);
    strong->bulletHitAtPosition({0.0f, 10.0f}, ball);
    EXPECT_TRUE(strong->isElectrocuted);
    EXPECT_FALSE(strong->isImmobilized);
    EXPECT_EQ(ball->teslaTargetCount, 1);

    auto weak = zombie(1);
    weak->bulletHitAtPosition({0.0f, 10.0f}, projectile(EquipmentIdTeslaGun, 1));
    EXPECT_TRUE(weak->isImmobilized);
    EXPECT_EQ(weak->catchType, EquipmentIdTeslaGun);

    // The flying tesla trap's ball is a tesla ball, but what it knocks out counts as caught by the trap.
    auto trapped = zombie(1);
    auto trapBall = projectile(EquipmentIdFlyingTeslaTrap, 1);
    // The catch type checked below means something only if the trap's projectile really acts as a
    // tesla ball, so the test stops here otherwise.
    ASSERT_EQ(trapBall->weaponId, EquipmentIdTeslaGun);
    trapped->bulletHitAtPosition({0.0f, 10.0f}, trapBall);
    EXPECT_TRUE(trapped->isImmobilized);
    EXPECT_EQ(trapped->catchType, EquipmentIdFlyingTeslaTrap);

    settle(60);
    frames(30);
    // The shock is ended by hand instead of waiting out its duration; two more frames let the grey
    // look take over.
    weak->electrocutingEnded();
    frames(2);
    EXPECT_TRUE(weak->hasGreyLook) << "the grey look follows the electric one";
    EXPECT_EQ(weak->getColor(), (engine::Color3B{150, 150, 150}));
}

TEST_F(HitTest, StunLastsItsFramesThenCoolsDown)
{
    settle(60);
    auto actor = zombie(3);
    actor->stunActor(StunReasonDefault);
    ASSERT_TRUE(actor->isStunned);
    // The length varies from 200 to 299 frames, so the later steps are counted from the value this
    // actor drew.
    const int n = actor->stunInvincibleFrames;
    EXPECT_GE(n, 200);
    EXPECT_LT(n, 300);
    EXPECT_FLOAT_EQ(actor->stunFramesLeft, static_cast<float>(n));
    const float before = actor->stunFramesLeft;
    actor->stunActor(StunReasonDefault);
    EXPECT_FLOAT_EQ(actor->stunFramesLeft, before) << "a second stun changes nothing";
    // At 60 frames per second each frame uses up one, and the extra frame carries the count past
    // its end: a stun of 240 is over after 241.
    frames(n + 1);
    EXPECT_FALSE(actor->isStunned);
    EXPECT_FALSE(actor->isStunInvincible);
    actor->stunActor(StunReasonDefault);
    EXPECT_FALSE(actor->isStunned) << "within the 60-frame cooldown";
    // One frame more than the 60-frame cooldown, after which a new stun is accepted.
    frames(61);
    actor->stunActor(StunReasonDefault);
    EXPECT_TRUE(actor->isStunned);
}

TEST_F(HitTest, StunAtThirtyFramesPerSecondTakesHalfTheFrames)
{
    settle(30);
    auto actor = zombie(3);
    actor->stunActor(StunReasonDefault);
    const int n = actor->stunInvincibleFrames;
    // Each frame at 30 per second counts for two. With n = 240, 118 frames use 236 and the stun
    // still holds; four more bring it to 244 and end it. The margin of two frames on either side
    // also covers an odd n.
    frames(n / 2 - 2);
    EXPECT_TRUE(actor->isStunned);
    frames(4);
    EXPECT_FALSE(actor->isStunned);
}

TEST_F(HitTest, LongRangeReductionShortensTheStunNotTheInvincibility)
{
    auto state = GameState::sharedState();
    state->levelKind = 6;
    state->stunReduction = 0.25f;
    auto actor = zombie(3);
    actor->stunActor(StunReasonDefault);
    // With 240 invincible frames and a reduction of 0.25, the stun itself lasts 180.
    EXPECT_FLOAT_EQ(actor->stunFramesLeft, 0.75f * static_cast<float>(actor->stunInvincibleFrames));
    // The reduction stays at 0.25 here on purpose: only the level kind changes, so the full stun
    // that follows shows that the level decides.
    state->levelKind = 0;
    auto other = zombie(3);
    other->stunActor(StunReasonDefault);
    EXPECT_FLOAT_EQ(other->stunFramesLeft, static_cast<float>(other->stunInvincibleFrames))
        << "the reduction counts only on a long-range level";
    state->stunReduction = 0.0f;

    // An actor on a stationary level refuses the stun altogether, even with no reduction set.
    auto kept = zombie(3);
    kept->isStationaryLevel = true;
    kept->stunActor(StunReasonDefault);
    EXPECT_FALSE(kept->isStunned);
}

} // namespace
