// The level's throws: launch velocities, spins, fuses and gravity of the thrown weapons, the bubbles' spread,
// and throws the level refuses.
#include "module/hunt/gear/ThrownZombieWeapon.h"
#include "module/hunt/gear/ZombieBubble.h"
#include "module/hunt/gear/ZombieMissile.h"
#include "module/hunt/gear/ZombieSoundWave.h"
#include "tests/module/hunt/gear/GearWorld.h"

#include <cmath>
#include <limits>

namespace {

// These tests throw through the level and then read the result from the physics world, since what
// was thrown is found by looking up bodies of its type. Weapon throws are checked one at a time:
// throw, fetch the single weapon with lastThrown, compare its motion, then clearThrown before the
// next. Refused throws are checked by the world's body count staying the same. The class itself
// holds no state; the world and the level come from the base fixture.
class ThrowsTest : public GearWorldTest {
protected:
    static std::shared_ptr<engine::Sprite> picture()
    {
        auto sprite = qv_adopt(engine::Sprite::create());
        sprite->setTextureRect(engine::Rect{0.0f, 0.0f, 20.0f, 20.0f});
        return sprite;
    }
    /// The one thrown weapon in the world, or null.
    ThrownZombieWeapon* lastThrown()
    {
        const auto all = bodiesOf<ThrownZombieWeapon>();
        // Two weapons give null just as none do, so a missing clearThrown between throws fails the
        // caller's ASSERT_TRUE instead of checking the wrong weapon.
        return all.size() == 1 ? all.front() : nullptr;
    }
    void clearThrown()
    {
        for (auto* item : bodiesOf<ThrownZombieWeapon>()) {
            world->DestroyBody(item->body);
            // DestroyBody frees the Box2D body, so the pointer kept in the item would dangle.
            item->body = nullptr;
        }
    }
    // Counted counterclockwise from the positive x axis, from -180 to 180: straight down is -90.
    // The factor is 180 / pi.
    static float degrees(const b2Vec2& v) { return std::atan2(v.y, v.x) * 57.29578f; }
};

TEST_P(ThrowsTest, WeaponThrowsAimStraightWhenNearAndAboveTheTargetWhenFar)
{
    struct Case {
        const char* name;
        ZombieWeaponThrowSpeed speed;
        float distance;
        float expectedSpeed;
        // Height in pixels of the aimed point above the target. For 200 px it is 0.2 * 200 = 40,
        // an angle of about 11.3 degrees; for the slow throw at 300 px it is 105, about 19.3
        // degrees.
        float rise;
    };
    // The fast pair sits on both sides of its limit, and 200 px already counts as far. The slow
    // pair shows only that its limit lies above 149 px and not above 300 px.
    const Case cases[] = {
        {"fast hammer at 199 px", ZombieWeaponThrowSpeedFast, 199.0f, 25.0f, 0.0f},
        {"fast hammer at 200 px", ZombieWeaponThrowSpeedFast, 200.0f, 25.0f, 0.2f * 200.0f},
        {"slow hammer at 149 px", ZombieWeaponThrowSpeedNormal, 149.0f, 18.0f, 0.0f},
        {"slow hammer at 300 px", ZombieWeaponThrowSpeedNormal, 300.0f, 18.0f, 0.35f * 300.0f},
    };
    for (const Case& c : cases) {
        // Thrower and target share one height, so the whole launch angle comes from the rise.
        const engine::Vec2 from{0.0f, 300.0f};
        level->addThrownHammerWithWeaponSprite(picture(), from, {c.distance, 300.0f}, c.speed);
        auto* hammer = lastThrown();
        ASSERT_TRUE(hammer) << c.name;
        const b2Vec2 v = hammer->body->GetLinearVelocity();
        EXPECT_NEAR(v.Length(), c.expectedSpeed, 1e-3f) << c.name;
        EXPECT_NEAR(degrees(v), std::atan2(c.rise, c.distance) * 57.29578f, 1e-2f) << c.name;
        EXPECT_FLOAT_EQ(hammer->body->GetAngularVelocity(), -15.0f) << c.name << ": thrown to the right spins back";
        EXPECT_FLOAT_EQ(hammer->body->GetGravityScale(), 0.7f) << c.name;
        EXPECT_EQ(hammer->weaponType, ThrownWeaponHammer);
        clearThrown();
    }
    level->addThrownSilverwareWithWeaponSprite(picture(), {0.0f, 300.0f}, {0.0f, 0.0f}, ZombieWeaponThrowSpeedFast);
    ASSERT_TRUE(lastThrown());
    EXPECT_FLOAT_EQ(lastThrown()->body->GetAngularVelocity(), 15.0f) << "a thrower right above its target spins +15";
    EXPECT_EQ(lastThrown()->weaponType, ThrownWeaponSilverware);
}

TEST_P(ThrowsTest, DynamiteFollowsItsThrowType)
{
    struct Case {
        int type;
        float speed, spin, fuse;
        // Only a straight throw has its direction checked; for the other types the speed alone is
        // compared.
        bool straight;
    };
    // The thrower stands right above the target: a moved target lies 100 px to its right.
    const Case cases[] = {
        {0, 16.0f, -10.0f, 60.0f, false}, {1, 20.0f, 25.0f, 60.0f, false}, {2, 10.0f, 10.0f, 60.0f, false},
        {3, 20.0f, -10.0f, 80.0f, false}, {4, 9.0f, 10.0f, 60.0f, true},   {7, 20.0f, -10.0f, 80.0f, false},
    };
    const engine::Vec2 from{0.0f, 300.0f};
    const engine::Vec2 target{0.0f, 200.0f};
    for (const Case& c : cases) {
        // The last argument picks the weapon, not the throw: false gives the fuses in the table,
        // true the variant checked after the loop.
        level->addThrownDynamiteWithWeaponSprite(picture(), from, target, static_cast<DynamiteThrowTypes>(c.type), false);
        auto* dynamite = lastThrown();
        ASSERT_TRUE(dynamite) << c.type;
        const b2Vec2 v = dynamite->body->GetLinearVelocity();
        EXPECT_NEAR(v.Length(), c.speed, 1e-3f) << c.type;
        EXPECT_FLOAT_EQ(dynamite->body->GetAngularVelocity(), c.spin) << c.type;
        EXPECT_FLOAT_EQ(dynamite->fuse, c.fuse) << c.type;
        EXPECT_FLOAT_EQ(dynamite->body->GetGravityScale(), 1.0f) << c.type;
        if (c.straight) {
            // The target is 100 px straight below the thrower, so the velocity has no sideways
            // part and the angle is -90.
            EXPECT_NEAR(degrees(v), -90.0f, 1e-3f) << "type 4 aims straight at the target";
        }
        clearThrown();
    }
    level->addThrownDynamiteWithWeaponSprite(picture(), from, target, DynamiteThrowTypeFar, true);
    ASSERT_TRUE(lastThrown());
    EXPECT_EQ(lastThrown()->weaponType, ThrownWeaponDynamiteVariant);
    EXPECT_FLOAT_EQ(lastThrown()->fuse, 240.0f) << "the variant burns longer";
}

TEST_P(ThrowsTest, ABossAttackMakesItsProjectileWithoutGravity)
{
    // The player has to be in the world before the missile is thrown, because the missile takes it
    // as its target.
    auto player = addPlayer({400.0f, 50.0f});
    level->addThrownBubble({0.0f, 100.0f}, {300.0f, 100.0f}, 0, true);
    EXPECT_TRUE(bodiesOf<ZombieBubble>().empty()) << "a count of 0 makes nothing";
    level->addThrownBubble({0.0f, 100.0f}, {300.0f, 100.0f}, 5, true);
    const auto bubbles = bodiesOf<ZombieBubble>();
    ASSERT_EQ(bubbles.size(), 5u);
    for (auto* bubble : bubbles) {
        EXPECT_TRUE(bubble->stunsPlayer);
        const b2Vec2 v = bubble->body->GetLinearVelocity();
        EXPECT_NEAR(v.Length(), 3.0f, 1e-3f);
        // The aim lies 260..400 px right and 60..200 px up of the mouth.
        const float angle = std::atan2(v.y, v.x);
        EXPECT_GE(angle, std::atan2(-40.0f, 400.0f) - 1e-3f);
        // The mouth is at height 100, so an aim at height 200 is 100 px above it. With the
        // shortest reach of 260 px that is the steepest climb, about 21 degrees.
        EXPECT_LE(angle, std::atan2(100.0f, 260.0f) + 1e-3f);
    }
    level->addThrownSoundWave({0.0f, 20.0f}, false);
    ASSERT_EQ(bodiesOf<ZombieSoundWave>().size(), 1u);
    EXPECT_FLOAT_EQ(bodiesOf<ZombieSoundWave>().front()->body->GetGravityScale(), 0.0f);
    EXPECT_LT(bodiesOf<ZombieSoundWave>().front()->speed, 0.0f);
    level->addThrownMissile({0.0f, 300.0f});
    ASSERT_EQ(bodiesOf<ZombieMissile>().size(), 1u);
    EXPECT_EQ(bodiesOf<ZombieMissile>().front()->target, player);
    EXPECT_FLOAT_EQ(bodiesOf<ZombieMissile>().front()->body->GetGravityScale(), 0.0f);
    // Taken after the earlier throws, whose bodies are still in the world, so only a body added by
    // the jellyfish call can change it.
    const int bodies = world->GetBodyCount();
    level->addThrownJellyFish({0.0f, 100.0f}, {300.0f, 100.0f});
    EXPECT_EQ(world->GetBodyCount(), bodies) << "the base level has no jellyfish to throw";
}

// NaN makes every ordered comparison false, so a near-or-far distance test alone cannot stop such
// a throw. The calls put it in the thrower's point for some and in the target for others, on
// either axis.
TEST_P(ThrowsTest, AThrowAtAPointThatIsNotANumberIsDropped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int bodies = world->GetBodyCount();
    level->addThrownHammerWithWeaponSprite(picture(), {0.0f, 0.0f}, {nan, 0.0f}, ZombieWeaponThrowSpeedFast);
    level->addThrownMinesWithWeaponSprite(picture(), {nan, 0.0f}, {0.0f, 0.0f}, ZombieWeaponThrowSpeedFast,
                                          ThrownWeaponMine);
    level->addThrownDynamiteWithWeaponSprite(picture(), {0.0f, 0.0f}, {0.0f, nan}, DynamiteThrowTypeNormal, false);
    level->addThrownBubble({0.0f, 0.0f}, {nan, nan}, 3, false);
    level->addThrownSoundWave({nan, 0.0f}, true);
    level->addThrownMissile({0.0f, nan});
    // One count covers all six calls, so a failure does not tell which of them made a body.
    EXPECT_EQ(world->GetBodyCount(), bodies);
}

// The test bodies here never read the parameter; a value is still needed for the TEST_P cases to
// run.
INSTANTIATE_TEST_SUITE_P(FrameRates, ThrowsTest, ::testing::Values(60));

} // namespace
