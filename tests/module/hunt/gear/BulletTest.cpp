// Projectiles in a stepped world at 60 and 30 frames per second: each kind's body and strength, the harpoon's
// straight start, stalls and age limits, water, the net's opening, hits, sticks, electrocution and the homing
// light; then in the running hunt, how each kind's flight ends.
#include "module/data/GameState.h"
#include "module/data/tables/WorldThemes.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/ContactListener.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/util/DebugVariables.h"
#include "module/util/VorbelMathUtil.h"
#include "tests/module/hunt/actors/ActorWorld.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <cmath>

namespace {

/// Hears what a projectile tells the actors linked to it.
class LinkedHumanoid : public Humanoid {
public:
    // Calls in the order they came, so a test can check both what was told and how often. The
    // overrides record the call in place of the actor's own reaction.
    std::vector<std::string> heard;
    void linkedEquipmentWasMadeIneffective(EquipmentIds id) override { heard.push_back("ineffective " + std::to_string(id)); }
    void wasStuckOnGroundWithHarpoon() override { heard.push_back("nailed"); }
};

// Returns 0 for a missing fixture and for any shape that is not a circle, which is how the
// harpoon's box matches the 0 in the table of kinds.
float radiusOf(const b2Fixture* fixture)
{
    return fixture && fixture->GetType() == b2Shape::e_circle ? fixture->GetShape()->m_radius : 0.0f;
}

// Box2D keeps a body's fixtures as a linked list without a count, so the list is walked.
int fixtureCount(const b2Body* body)
{
    int count = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        ++count;
    return count;
}

// Steps shots in a bare world. No contact listener is set by default, so a test that needs real
// hits installs the one kept here and the others call the hit methods themselves.
class BulletTest : public ActorWorldTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ActorWorldTest::SetUp();
        settle(GetParam());
    }
    // The level theme and the tuning values are shared by the whole program, so they are put back
    // after every test. The world drops its bare pointer to the listener before the base class
    // tears down.
    void TearDown() override
    {
        world->SetContactListener(nullptr);
        bullets.clear();
        GameState::sharedState()->levelTheme = 0;
        DebugVariables::sharedVariables()->_init();
        ActorWorldTest::TearDown();
    }
    /// A shot in the running scene, so its own update runs each frame.
    std::shared_ptr<Bullet> shoot(EquipmentIds id, const engine::Vec2& at, float charge = 0.0f, float angle = 0.0f,
                                  bool water = false, float waterY = 0.0f)
    {
        // The shooter is null, so these shots have no gun or player to report to. A refused shot
        // comes back as null and is not added to the scene.
        auto bullet = Bullet::createWithWorld(world.get(), id, charge, at, angle, nullptr, water, waterY);
        if (bullet) {
            scene->addChild(bullet.get());
            bullets.push_back(bullet);
        }
        return bullet;
    }
    /// Frames of the test's rate that last the frame units (1/60 s each).
    int framesFor(float units) const { return static_cast<int>(std::ceil(units * static_cast<float>(fpsNow) / 60.0f)); }
    // Rounds up to whole frames, so at 30 frames per second one unit already runs a full frame,
    // which is worth two.
    void units(float count) { frames(framesFor(count)); }
    /// Frame units until the test holds, or -1 when it does not within the limit.
    float unitsUntil(float limit, const std::function<bool()>& test)
    {
        // One frame is worth 1 unit at 60 frames per second and 2 at 30, so at 30 the result is
        // exact to two units. The test is asked before the first frame, so 0 means that it held
        // from the start, and no frame runs after it has held.
        const float step = 60.0f / static_cast<float>(fpsNow);
        for (float t = 0.0f; t <= limit; t += step) {
            if (test())
                return t;
            frames(1);
        }
        return -1.0f;
    }

    ContactListener listener;
    // A second owner for every shot, so its fields can be read after the scene has removed it.
    std::vector<std::shared_ptr<Bullet>> bullets;
};

// Checks shots straight after creation, without stepping. The tuning is reset here as well as in
// the test, because a failed ASSERT leaves the test early.
class BulletKindsTest : public HuntTest {
protected:
    void TearDown() override
    {
        DebugVariables::sharedVariables()->_init();
        HuntTest::TearDown();
    }
};

TEST_F(BulletKindsTest, EachKindGetsItsBodySpeedAndStrength)
{
    struct Case {
        EquipmentIds id;
        float charge;
        int fixtures;
        float radius;     // of the colliding fixture, 0 for the harpoon's box
        uint16_t mask;    // of the colliding fixture
        float gravity;    // gravity scale right after the shot
        float speed;      // metres per second
        float mass;       // 0: not checked
        int damage;
        bool rope;
    };
    // Traced for the harpoons with base 2 and scale 3: charge 0.5 gives 1.5, rounded to 2, so 4;
    // charge 1 gives 5; charge 0 gives 2. The tesla ball at 0.5 gives 2.5, rounded to 3, so 8, and
    // the trap's ball at charge 0 keeps the base of 5.
    const Case cases[] = {
        // 2 + the nearest whole number to 3 x 0.5, halves away from zero.
        {EquipmentIdHarpoon1, 0.5f, 2, 0.0f, 0x7E1C, 0.0f, 35.0f, 1.0f, 4, true},
        {EquipmentIdHarpoon2, 1.0f, 2, 0.0f, 0x7E1C, 0.0f, 35.0f, 1.0f, 5, true},
        {EquipmentIdHarpoon3, 0.0f, 2, 0.0f, 0x7E1C, 0.0f, 35.0f, 0.75f, 2, true},
        {EquipmentIdPlainHarpoon, 0.0f, 0, 0.0f, 0, 1.0f, 35.0f, 0.0f, 0, false},
        {EquipmentIdNetGun, 0.0f, 3, 0.3f, 0x7E1C, 1.2f, 17.0f, 0.0f, 0, false},
        {EquipmentIdTranquilizerGun, 0.0f, 1, 0.1f, 0x7E1C, 0.1f, 58.0f, 0.0f, 2, false},
        {EquipmentIdBombGun, 0.0f, 1, 0.3f, 0x7E1C, 1.0f, 16.0f, 0.0f, 0, false},
        // 5 + the nearest whole number to 5 x 0.5.
        {EquipmentIdTeslaGun, 0.5f, 1, 0.6f, 0x121C, 0.0f, 80.0f, 0.0f, 8, false},
        {EquipmentIdFreezerGun, 0.0f, 1, 0.1f, 0x7E1C, 1.0f, 15.0f, 0.0f, 2, false},
        {EquipmentIdMysteriousTranquilizerGun, 1.0f, 1, 0.1f, 0x7E1C, 1.0f, 58.0f, 0.0f, 1, false},
        {EquipmentIdMysteriousHarpoonGun, 1.0f, 2, 0.0f, 0x7E1C, 0.0f, 35.0f, 0.75f, 1, true},
        {EquipmentIdFlyingTeslaTrap, 0.0f, 1, 0.6f, 0x121C, 0.0f, 20.0f, 0.0f, 5, false},
    };
    // Harpoon strength: base 2 and charge 3 from the harpoon record's tuning values.
    auto tuning = DebugVariables::sharedVariables();
    // The expected strengths depend on these two values, so they are set here instead of relying
    // on what is loaded.
    tuning->harpoonCountBase = 2.0f;
    tuning->harpoonCountScale = 3.0f;
    // This world is never stepped, so gravity has not acted yet and the speeds are those given at
    // creation.
    b2World world(b2Vec2(0.0f, -25.0f));
    for (const Case& c : cases) {
        auto bullet = Bullet::createWithWorld(&world, c.id, c.charge, {100.0f, 200.0f}, 0.3f, nullptr, false, 0.0f);
        ASSERT_TRUE(bullet) << c.id;
        b2Body* body = bullet->body;
        ASSERT_NE(body, nullptr);
        // The link from body to node is what lets code that walks the world's bodies find the shot
        // again.
        EXPECT_EQ(Box2dHelper::nodeFromBody(body), bullet.get());
        EXPECT_EQ(fixtureCount(body), c.fixtures) << c.id;
        if (c.fixtures > 0) {
            // harpoonShaft holds the colliding fixture of the other kinds too, not just of
            // harpoons. The plain harpoon has no fixtures at all, so the block is skipped for it.
            ASSERT_NE(bullet->harpoonShaft, nullptr) << c.id;
            EXPECT_EQ(bullet->harpoonShaft->GetFilterData().categoryBits, 0x0040) << c.id;
            EXPECT_EQ(bullet->harpoonShaft->GetFilterData().maskBits, c.mask) << c.id;
            EXPECT_NEAR(radiusOf(bullet->harpoonShaft), c.radius, 1e-5f) << c.id;
        }
        EXPECT_NEAR(body->GetGravityScale(), c.gravity, 1e-5f) << c.id;
        EXPECT_NEAR(body->GetLinearVelocity().Length(), c.speed, 1e-3f) << c.id;
        EXPECT_NEAR(std::atan2(body->GetLinearVelocity().y, body->GetLinearVelocity().x), 0.3f, 1e-4f) << c.id;
        EXPECT_NEAR(body->GetAngle(), 0.3f, 1e-5f) << c.id << ": the body points along its flight";
        // Nodes turn clockwise in degrees and bodies anticlockwise in radians, so 0.3 becomes
        // about -17.19.
        EXPECT_NEAR(bullet->getRotation(), -0.3f * Box2dHelper::kDegreesPerRadian, 1e-3f) << c.id;
        if (c.mass > 0.0f) {
            EXPECT_NEAR(body->GetMass(), c.mass, 1e-4f) << c.id;
        }
        EXPECT_EQ(bullet->damage, c.damage) << c.id;
        EXPECT_EQ(bullet->piercePower, c.damage) << c.id;
        EXPECT_EQ(bullet->initialHitPower, c.damage) << c.id;
        EXPECT_EQ(bullet->hasRope, c.rope) << c.id;
        // Box2D sweeps a body marked as bullet against moving bodies as well. Without the mark a
        // fast shot could pass through a thin target between two steps.
        EXPECT_TRUE(body->IsBullet()) << c.id;
    }
    // Switches to the other strength formula. The same harpoon at the same charge of 0.5 came out
    // as 4 in the table.
    tuning->harpoonCountRounded = true;
    // The rounded form: nearest((2 + 3 - 1) x 0.5) + 1.
    EXPECT_EQ(Bullet::createWithWorld(&world, EquipmentIdHarpoon1, 0.5f, {0.0f, 0.0f}, 0.0f, nullptr, false, 0.0f)->damage, 3);
    tuning->_init();

    auto ball = Bullet::createWithWorld(&world, EquipmentIdFlyingTeslaTrap, 0.0f, {0.0f, 0.0f}, 0.0f, nullptr, false, 0.0f);
    // weaponId no longer says trap after creation, so code that must tell the two apart has to
    // look at fromTrap.
    EXPECT_EQ(ball->weaponId, EquipmentIdTeslaGun) << "the trap's ball is a tesla ball";
    EXPECT_TRUE(ball->fromTrap);
    EXPECT_TRUE(ball->body->IsFixedRotation());
    auto net = Bullet::createWithWorld(&world, EquipmentIdNetGun, 0.0f, {0.0f, 0.0f}, 0.0f, nullptr, false, 0.0f);
    EXPECT_TRUE(net->isNet && net->isNetShot);
    // The circles are ordered from small to large, and the larger ones exist from the start. They
    // are held back by an empty mask and not added later.
    EXPECT_FLOAT_EQ(radiusOf(net->netCircles[2]), 1.2f);
    EXPECT_EQ(net->netCircles[1]->GetFilterData().maskBits, 0);
    auto freezer = Bullet::createWithWorld(&world, EquipmentIdFreezerGun, 0.0f, {0.0f, 0.0f}, 0.0f, nullptr, false, 0.0f);
    ASSERT_TRUE(freezer->homingLight);
    // As a child of the flying picture, the light moves, turns and hides with it.
    EXPECT_EQ(freezer->homingLight->getParent(), freezer->projectileSprite.get());

    // No id, ammunition, a trap and an unknown number are all refused, since none of them is
    // something that can be shot.
    for (EquipmentIds bad : {EquipmentIdNone, EquipmentIdNetAmmo, EquipmentIdGroundTrap, static_cast<EquipmentIds>(99)})
        EXPECT_FALSE(Bullet::createWithWorld(&world, bad, 0.0f, {0.0f, 0.0f}, 0.0f, nullptr, false, 0.0f)) << bad;
    EXPECT_FALSE(Bullet::createWithWorld(nullptr, EquipmentIdHarpoon1, 0.0f, {0.0f, 0.0f}, 0.0f, nullptr, false, 0.0f));
    // The position, the angle and the charge are checked separately for values that are not
    // finite. One slipping through would spread into the body's velocity or position.
    const float nan = std::nanf("");
    EXPECT_FALSE(Bullet::createWithWorld(&world, EquipmentIdHarpoon1, 0.0f, {nan, 0.0f}, 0.0f, nullptr, false, 0.0f));
    EXPECT_FALSE(Bullet::createWithWorld(&world, EquipmentIdTeslaGun, 0.0f, {0.0f, 0.0f}, INFINITY, nullptr, false, 0.0f));
    EXPECT_FALSE(Bullet::createWithWorld(&world, EquipmentIdTeslaGun, nan, {0.0f, 0.0f}, 0.0f, nullptr, false, 0.0f));
    // The 12 kinds of the table, the harpoon in the rounded form, the trap's ball, the net and the
    // freezer make 16. Most of those shots are already gone, so this also shows that dropping a
    // shot does not destroy its body.
    EXPECT_EQ(world.GetBodyCount(), 16) << "a refused shot leaves no body behind";
}

TEST_F(BulletKindsTest, TheTeslaChargeSetsSpeedAndHorizontalDamping)
{
    struct Case {
        float charge;
        float factor;
        float damping;
    };
    b2World world(b2Vec2(0.0f, 0.0f));
    // The values sit on both sides of the steps at 0.2 and 0.9. The speeds come to 44.8, 64 and 80
    // m/s.
    for (const Case& c : {Case{0.1f, 0.56f, 0.93f}, Case{0.2f, 0.8f, 0.94f}, Case{0.89f, 0.8f, 0.94f}, Case{0.9f, 1.0f, 0.95f}}) {
        auto ball = Bullet::createWithWorld(&world, EquipmentIdTeslaGun, c.charge, {0.0f, 0.0f}, 0.0f, nullptr, false, 0.0f);
        // Creation alone leaves the full speed, as the table above shows with 80 at charge 0.5.
        // This separate call applies the charge to speed and drag.
        ball->updateBulletWithChargeRatio(c.charge);
        EXPECT_NEAR(ball->body->GetLinearVelocity().x, 80.0f * c.factor, 1e-3f) << c.charge;
        EXPECT_FLOAT_EQ(ball->airDrag, c.damping) << c.charge;
    }
}

TEST_P(BulletTest, AHarpoonFliesStraightAtItsSpeedThenFallsFreely)
{
    // High enough to fly and fall through the whole test without meeting anything.
    auto harpoon = shoot(EquipmentIdHarpoon1, {0.0f, 2000.0f});
    ASSERT_TRUE(harpoon);
    harpoon->updateInitialSpeed(30.0f, 0.0f);
    units(6.0f);
    const b2Vec2 early = harpoon->body->GetLinearVelocity();
    EXPECT_NEAR(early.Length(), 30.0f, 0.5f) << "it keeps its speed";
    EXPECT_GT(early.y, -2.0f) << "and gravity barely acts";
    EXPECT_LT(harpoon->body->GetGravityScale(), 0.4f);
    EXPECT_NEAR(harpoon->body->GetAngle(), std::atan2(early.y, early.x), 0.05f) << "it turns into its heading";
    // Together with the first 6 units this makes 22, just past the 20 of straight flight, so
    // lifeTimeRatio has run down to 0.
    units(16.0f);
    EXPECT_FLOAT_EQ(harpoon->lifeTimeRatio, 0.0f);
    EXPECT_FLOAT_EQ(harpoon->body->GetGravityScale(), 1.0f) << "20 frames on it falls freely";
    EXPECT_FLOAT_EQ(harpoon->body->GetAngularDamping(), 0.0f);
    // Taken after the straight flight has ended, so the next 10 units show plain gravity: 25 x 10
    // / 60, about 4.17 m/s downwards.
    const float vy = harpoon->body->GetLinearVelocity().y;
    units(10.0f);
    EXPECT_NEAR(harpoon->body->GetLinearVelocity().y - vy, -25.0f * 10.0f / 60.0f, 0.3f);
    EXPECT_FALSE(harpoon->hasHit);
}

TEST_P(BulletTest, AStillShotIsSpentAfterItsStallFramesAndAFlyingOneAtItsAge)
{
    // Without gravity a shot set to speed 0 stays still, and one set to speed 10 never stalls,
    // which keeps the two limits apart.
    world->SetGravity(b2Vec2(0.0f, 0.0f));
    struct Case {
        EquipmentIds id;
        float stallUnits; // frame units lying still before it is spent
    };
    for (const Case& c : {Case{EquipmentIdHarpoon1, 41.0f}, Case{EquipmentIdTranquilizerGun, 41.0f},
                          Case{EquipmentIdHarpoon3, 16.0f}, Case{EquipmentIdMysteriousHarpoonGun, 16.0f}}) {
        auto shot = shoot(c.id, {0.0f, 0.0f});
        shot->updateInitialSpeed(0.0f, 0.0f);
        // The frame counter's ratio is a hair off a whole number, so the last frame may fall either way.
        const float spent = unitsUntil(60.0f, [&] { return shot->hasHit; });
        EXPECT_GE(spent, c.stallUnits - 1.0f) << c.id;
        EXPECT_LE(spent, c.stallUnits + 2.0f) << c.id;
        // A spent shot's mask goes from 0x7E1C to 0x6E00, which takes away the bits 0x101C and
        // adds none.
        EXPECT_EQ(shot->harpoonShaft->GetFilterData().maskBits, 0x6E00) << c.id;
    }
    struct AgeCase {
        EquipmentIds id;
        int theme;
        float limit;
    };
    // The tranquilizer's limit depends on the level's theme, 120 units in the swamp and 180 in the
    // city. The theme is set before the shot is made, so it holds for the whole flight.
    for (const AgeCase& c : {AgeCase{EquipmentIdTranquilizerGun, WorldThemeSwamp, 120.0f},
                             AgeCase{EquipmentIdTranquilizerGun, WorldThemeCity, 180.0f},
                             AgeCase{EquipmentIdMysteriousHarpoonGun, WorldThemeCity, 90.0f}}) {
        GameState::sharedState()->levelTheme = c.theme;
        auto shot = shoot(c.id, {0.0f, 0.0f});
        shot->updateInitialSpeed(10.0f, 0.0f);
        const float spent = unitsUntil(200.0f, [&] { return shot->hasHit; });
        EXPECT_GT(spent, c.limit - 1.0f) << c.id << " in theme " << c.theme;
        EXPECT_LE(spent, c.limit + 2.0f) << c.id << " in theme " << c.theme;
        // ageAtHit keeps the age at which the shot was spent, so later code can measure the time
        // since then while lifeFrames goes on counting.
        EXPECT_NEAR(shot->ageAtHit, shot->lifeFrames, 2.0f);
    }
}

TEST_P(BulletTest, UnderWaterDartsStartSlowerHarpoonsFallSlowerAndCrossingsSplashOnce)
{
    const float surface = 100.0f;
    auto above = shoot(EquipmentIdTranquilizerGun, {0.0f, 150.0f}, 0.0f, 0.0f, true, surface);
    auto below = shoot(EquipmentIdTranquilizerGun, {0.0f, 50.0f}, 0.0f, 0.0f, true, surface);
    // The two darts differ in nothing but their start, 50 px above and 50 px below the surface, so
    // the factor of 0.75 comes from the water alone.
    EXPECT_NEAR(below->body->GetLinearVelocity().x, 0.75f * above->body->GetLinearVelocity().x, 1e-3f);

    auto harpoon = shoot(EquipmentIdHarpoon1, {0.0f, -400.0f}, 0.0f, 0.0f, true, surface);
    harpoon->updateInitialSpeed(0.0f, 0.0f);
    // The first update is the risky one: a shot that begins under water could look as if it had
    // just crossed the surface.
    units(1.0f);
    EXPECT_FALSE(harpoon->splashPending) << "a shot fired under water makes no splash where it starts";
    // With the unit before, this makes 26, past the 20 of straight flight, so the gravity scale
    // has reached its final value. At 500 px or more under the surface the tint is at its full
    // strength too.
    units(25.0f);
    EXPECT_NEAR(harpoon->body->GetGravityScale(), 0.5f, 1e-5f) << "under water a harpoon falls with half its gravity";
    EXPECT_EQ(harpoon->projectileSprite->getColor(), (engine::Color3B{205, 220, 255})) << "the full tint 70 px down";

    // A dart falling through the surface: one splash as it enters, with the velocity it had.
    auto dart = shoot(EquipmentIdFreezerGun, {0.0f, 130.0f}, 0.0f, 0.0f, true, surface);
    // The downward part is 5 x sin(1.2), about 4.7 m/s or 149 px/s, and gravity adds to it. The 30
    // px to the surface take no more than 12 units, well within the 20 that are run.
    dart->updateInitialSpeed(5.0f, -1.2f);
    int splashes = 0;
    for (int n = 0; n < framesFor(20.0f); ++n) {
        frames(1);
        // The shot just raises the flag and leaves it to others to clear. Clearing it here makes a
        // second splash visible as a second count.
        if (dart->splashPending) {
            ++splashes;
            EXPECT_LT(dart->splashSpeed.y, 0.0f);
            dart->splashPending = false;
        }
    }
    EXPECT_EQ(splashes, 1);
    EXPECT_TRUE(dart->underwater);
}

TEST_P(BulletTest, InAMysteriousLevelWaterBrakesAHarpoonAndItsFlightCountsFrames)
{
    // The level number decides whether the level is a mysterious one, and it has to be set before
    // the shot is made, because the shot carries the answer in its own field.
    GameState::sharedState()->levelNumber = 228;
    world->SetGravity(b2Vec2(0.0f, 0.0f));
    auto harpoon = shoot(EquipmentIdHarpoon1, {0.0f, 200.0f}, 0.0f, -1.5708f, true, 150.0f);
    ASSERT_TRUE(harpoon);
    EXPECT_TRUE(harpoon->mysteriousLevel);
    harpoon->updateInitialSpeed(10.0f, -1.5708f);
    // Four frames take off 4 x 0.05. In other levels the ratio follows the clock, so at 30 frames
    // per second four frames would count as eight.
    frames(4);
    EXPECT_NEAR(harpoon->lifeTimeRatio, 0.8f, 1e-4f) << "0.05 a frame, whatever the frame rate";
    // The crossing is looked for frame by frame, so the speed is read right after the water has
    // taken its share. From 10 m/s that leaves 7.
    for (int n = 0; n < 60 && !harpoon->underwater; ++n)
        frames(1);
    ASSERT_TRUE(harpoon->underwater);
    EXPECT_NEAR(harpoon->body->GetLinearVelocity().Length(), 7.0f, 0.1f) << "the surface takes 30 % of its speed";
    EXPECT_FLOAT_EQ(harpoon->lifeTimeRatio, 0.0f) << "and ends its straight flight";
}

TEST_P(BulletTest, TheNetOpensToItsLargerCirclesAndASpentNetKeepsItsSmallest)
{
    world->SetGravity(b2Vec2(0.0f, 0.0f));
    auto net = shoot(EquipmentIdNetGun, {0.0f, 0.0f});
    ASSERT_TRUE(net);
    // Reads the masks of all three circles at once, so each check below also proves that the other
    // two do not collide.
    auto masks = [&] {
        return std::array<uint16_t, 3>{net->netCircles[0]->GetFilterData().maskBits, net->netCircles[1]->GetFilterData().maskBits,
                                       net->netCircles[2]->GetFilterData().maskBits};
    };
    // The scene advances the net once a frame.
    stepper->beforeStep = [&] { net->bulletAdvanceFrame(); };
    using Masks = std::array<uint16_t, 3>;
    EXPECT_EQ(masks(), (Masks{0x7E1C, 0, 0}));
    // One frame of slack either way: the frame counter's ratio is a hair off a whole number.
    const float frame = 60.0f / static_cast<float>(GetParam());
    const float middle = unitsUntil(12.0f, [&] { return masks() == Masks{0, 0x7E1C, 0}; });
    EXPECT_GE(middle, 6.0f) << "the 0.8 m circle collides after 6 frames";
    EXPECT_LE(middle, 6.0f + 2.0f * frame);
    // Counts on from the moment the middle circle took over, since unitsUntil() runs no frame once
    // its test holds. The sum of the two is the age at which the outer one opens.
    const float outer = unitsUntil(12.0f, [&] { return masks() == Masks{0, 0, 0x7E1C}; });
    EXPECT_GE(middle + outer, 12.0f) << "the 1.2 m circle after 12";
    EXPECT_LE(middle + outer, 12.0f + 2.0f * frame);
    EXPECT_EQ(net->netStage, 2);
    units(30.0f);
    EXPECT_GT(net->netStage, 10) << "from 16 frames on the stage counts each frame";
    // The hit puts the net back to its smallest circle, although it was fully open. Later stages
    // must leave that alone.
    net->bulletHit();
    EXPECT_EQ(masks(), (Masks{0x7E1C, 0, 0}));
    units(4.0f);
    EXPECT_EQ(masks(), (Masks{0x7E1C, 0, 0})) << "the opening does not widen a spent net again";

    // A net spent before it opened stays small too.
    auto early = shoot(EquipmentIdNetGun, {0.0f, 300.0f});
    early->bulletHit();
    stepper->beforeStep = [&] { early->bulletAdvanceFrame(); };
    units(18.0f);
    // The stage goes on counting after the hit. It is the switching of circles that stops, so
    // netStage alone does not tell which circle collides.
    EXPECT_GE(early->netStage, 2);
    EXPECT_EQ(early->netCircles[0]->GetFilterData().maskBits, 0x7E1C);
    EXPECT_EQ(early->netCircles[2]->GetFilterData().maskBits, 0);
    // The callback refers to locals of this test, so it has to go before they do.
    stepper->beforeStep = nullptr;
}

TEST_P(BulletTest, HitsBouncesAndSticksEndTheFlightAndTellTheLinkedActors)
{
    world->SetGravity(b2Vec2(0.0f, 0.0f));
    auto zombie = humanoidAt<LinkedHumanoid>({400.0f, 100.0f});
    ASSERT_TRUE(zombie);

    // A hit ends the flight properties and tells the linked actors once; the freezer and the darts tell nobody.
    struct Case {
        EquipmentIds id;
        bool tells;
    };
    for (const Case& c : {Case{EquipmentIdHarpoon1, true}, Case{EquipmentIdTeslaGun, true},
                          Case{EquipmentIdFreezerGun, false}, Case{EquipmentIdTranquilizerGun, false}}) {
        zombie->heard.clear();
        auto shot = shoot(c.id, {0.0f, 0.0f});
        shot->linkedActors.push_back(zombie);
        // The second call must change nothing. One shot can touch several things in a step, and
        // the linked actors may still hear of it just once.
        shot->bulletHit();
        shot->bulletHit();
        EXPECT_EQ(zombie->heard.size(), c.tells ? 1u : 0u) << c.id;
        EXPECT_TRUE(shot->hasHit);
        EXPECT_FLOAT_EQ(shot->lifeTimeRatio, 0.0f);
        EXPECT_EQ(shot->harpoonShaft->GetFilterData().maskBits, 0x6E00) << c.id;
    }

    // A harpoon restarted after its hit (the scene does so when it stops) turns heavy and damped once.
    auto harpoon = shoot(EquipmentIdHarpoon3, {0.0f, 0.0f});
    harpoon->linkedActors.push_back(zombie);
    harpoon->bulletHit();
    // Sets the ratio back by hand to play the restart. The next update finds a shot that has
    // already hit, applies the heavy damping once and takes the mass from 0.75 to 0.1.
    harpoon->lifeTimeRatio = 1.0f;
    units(1.0f);
    EXPECT_TRUE(harpoon->afterHitApplied);
    EXPECT_NEAR(harpoon->body->GetMass(), 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(harpoon->body->GetLinearDamping(), 3.0f) << "linked actors hold it back most";
    EXPECT_FLOAT_EQ(harpoon->body->GetAngularDamping(), 4.0f);

    // A bounce only ends the flight properties, unless it is slower than 100 px/s.
    auto fast = shoot(EquipmentIdHarpoon1, {0.0f, 0.0f});
    fast->bounceFromSurface();
    EXPECT_FALSE(fast->hasHit);
    EXPECT_FLOAT_EQ(fast->lifeTimeRatio, 0.0f);
    auto slow = shoot(EquipmentIdHarpoon1, {0.0f, 0.0f});
    // 3 m/s at 32 px to the metre is 96 px/s, just under the limit of 100. The fast one above
    // keeps its 35 m/s, which is 1120 px/s.
    slow->updateInitialSpeed(3.0f, 0.0f);
    slow->bounceFromSurface();
    EXPECT_TRUE(slow->hasHit && slow->bounced);
    // Contacts of the step that bounced the shot are still being handled, so the hit is recorded
    // at once and the narrower mask follows within the next updates, when bounced is cleared.
    EXPECT_EQ(slow->harpoonShaft->GetFilterData().maskBits, 0x7E1C) << "the mask narrows only after the bounce";
    units(3.0f);
    EXPECT_FALSE(slow->bounced);
    EXPECT_EQ(slow->harpoonShaft->GetFilterData().maskBits, 0x6E00);

    // Stuck in the ground: the stuck picture, the linked actors told; unstuck, the flying picture is back two
    // frames later.
    zombie->heard.clear();
    auto nailed = shoot(EquipmentIdHarpoon2, {0.0f, 0.0f});
    // The link has to be made before the harpoon sticks, because the actors are told at that
    // moment.
    nailed->linkedActors.push_back(zombie);
    nailed->harpoonStuck();
    ASSERT_TRUE(nailed->stuckSprite);
    EXPECT_TRUE(nailed->stuckSprite->isVisible());
    EXPECT_FALSE(nailed->projectileSprite->isVisible());
    EXPECT_EQ(zombie->heard, (std::vector<std::string>{"nailed"}));
    nailed->harpoonUnstuck();
    units(1.0f);
    // The wait is two frame units. One frame covers it at 30 frames per second and half of it at
    // 60.
    EXPECT_EQ(nailed->projectileSprite->isVisible(), GetParam() == 30) << "at 60 fps one frame is not enough";
    units(1.0f);
    EXPECT_TRUE(nailed->projectileSprite->isVisible());
    EXPECT_FALSE(nailed->stuckSprite->isVisible());

    // A gentle stick stops the shot and lets go after 15 to 50 frames.
    auto gentle = shoot(EquipmentIdHarpoon1, {0.0f, 0.0f});
    gentle->stuckGentlyToActor();
    EXPECT_TRUE(gentle->hasHit && gentle->stuckGently);
    EXPECT_FLOAT_EQ(gentle->body->GetLinearVelocity().Length(), 0.0f);
    EXPECT_GE(gentle->gentleStickTimer, 15.0f);
    EXPECT_LE(gentle->gentleStickTimer, 50.0f);
    // The time is drawn at random and the timer counts down, so its first value is kept to compare
    // with the measured one.
    const float held = gentle->gentleStickTimer;
    const float lets = unitsUntil(60.0f, [&] { return !gentle->stuckGently; });
    EXPECT_NEAR(lets, held, 2.0f);

    auto spent = shoot(EquipmentIdTranquilizerGun, {0.0f, 0.0f});
    spent->makeBulletIneffective();
    EXPECT_EQ(spent->harpoonShaft->GetFilterData().maskBits, 0x6E00);
    // The mask is narrowed as after a hit, but hasHit stays false, so code that looks at hasHit
    // still treats the shot as flying.
    EXPECT_FALSE(spent->hasHit) << "an ineffective shot flies on";
}

TEST_P(BulletTest, ATeslaBallGrowsInOverFiveFrameUnitsAndEndsAtItsFullSize)
{
    // The frame ratio is never exactly 1 or 2, so no update lands on age 5: the update that passes it ends the
    // growth at 0.9 rather than leaving the ball at the size of age 4.
    world->SetGravity(b2Vec2(0.0f, 0.0f));
    auto ball = shoot(EquipmentIdTeslaGun, {0.0f, 1500.0f}, 1.0f);
    ASSERT_TRUE(ball);
    EXPECT_FLOAT_EQ(ball->getScale(), 0.3f) << "it starts small";
    bool passedFive = false;
    // Covers 12 units at either rate, enough to see the growth, the update that passes age 5 and
    // several frames at the full size.
    for (int frame = 0; frame < 12 * fpsNow / 60; ++frame) {
        const float before = ball->lifeFrames;
        frames(1);
        const float age = ball->lifeFrames;
        if (age <= 5.0f) {
            // Grows evenly from 0.3 by 0.6 over five units: age 1 gives 0.42 and age 4 gives 0.78.
            EXPECT_NEAR(ball->getScale(), 0.3f + age / 5.0f * 0.6f, 1e-5f) << "age " << age;
        } else {
            EXPECT_FLOAT_EQ(ball->getScale(), 0.9f) << "age " << age;
            // Notes the one update that starts at age 5 or less and ends beyond it. Without this
            // the test could pass without having met that case.
            passedFive = passedFive || before <= 5.0f;
        }
    }
    EXPECT_TRUE(passedFive) << "an update passed age 5";
    EXPECT_FLOAT_EQ(ball->getScale(), 0.9f);
}

TEST_P(BulletTest, EachTeslaFlickerTakesItsNumberScaleMirrorAndTurnInThatOrder)
{
    // The four short flickers share the game's generator: each takes its picture number, then its x scale, then
    // its mirror, then its turn, so a seeded road draws them alike on every build.
    world->SetGravity(b2Vec2(0.0f, 0.0f));
    auto ball = shoot(EquipmentIdTeslaGun, {0.0f, 1500.0f}, 1.0f);
    ASSERT_TRUE(ball);
    for (long seed : {4242L, 7L}) {
        SCOPED_TRACE(seed);
        // A timer at 0 makes the next update draw the flickers anew. The update is called
        // directly, so nothing else in the scene can take numbers from the generator in between.
        ball->teslaFlickerTimer = 0.0f;
        srand48(seed);
        ball->update(0.0f);
        const auto& pieces = ball->flickerContainer->getChildren();
        ASSERT_EQ(pieces.size(), 4u);
        // The same seed again plays back the numbers the ball has used, piece by piece.
        srand48(seed);
        for (const engine::Node* piece : pieces) {
            // The result is not needed, but the number has to be taken, or every later one would
            // be off by one.
            VorbelMathUtil::randomNumberFrom(1, 5);
            const float scaleX = 0.3f + 0.5f * static_cast<float>(VorbelMathUtil::lrand48Unit());
            const bool mirrored = VorbelMathUtil::lrand48Unit() < 0.5;
            const float turn = static_cast<float>(VorbelMathUtil::lrand48Unit()) * 360.0f;
            // A mirrored piece carries a negative y scale.
            EXPECT_FLOAT_EQ(piece->getScaleX(), scaleX);
            EXPECT_EQ(piece->getScaleY() < 0.0f, mirrored);
            EXPECT_FLOAT_EQ(piece->getRotation(), turn);
        }
    }
}

TEST_P(BulletTest, ATeslaBallStopsDeadOnItsFirstTargetAndDrawsTheChain)
{
    world->SetGravity(b2Vec2(0.0f, 0.0f));
    // This test needs a real contact, so the listener is installed here. It turns the touch into
    // the ball's first electrocution target.
    world->SetContactListener(&listener);
    auto first = humanoidAt({400.0f, 100.0f});
    auto second = humanoidAt({560.0f, 100.0f});
    auto ball = shoot(EquipmentIdTeslaGun, {0.0f, 130.0f}, 1.0f);
    ASSERT_TRUE(ball);
    units(3.0f);
    EXPECT_NEAR(ball->getScale(), 0.3f + 0.6f * std::min(ball->lifeFrames / 5.0f, 1.0f), 1e-4f) << "the ball grows in";
    EXPECT_EQ(ball->flickerContainer->getChildrenCount(), 4u) << "four short flickers";
    ASSERT_GE(unitsUntil(20.0f, [&] { return ball->isElectrocuting; }), 0.0f) << "the ball reaches the zombie";
    EXPECT_TRUE(ball->hasHit);
    EXPECT_EQ(ball->electrocuteTargets.size(), 1u);
    // The targets are held weakly, so a chain does not keep a dead actor alive and a target has to
    // be locked before use.
    EXPECT_EQ(ball->electrocuteTargets.front().lock(), first);
    EXPECT_EQ(ball->harpoonShaft->GetFilterData().maskBits, 0) << "it collides with nothing";
    EXPECT_FLOAT_EQ(ball->body->GetLinearVelocity().Length(), 0.0f) << "stopped dead";
    // One frame has already been taken off: 9 is left at 60 frames per second and 8 at 30.
    EXPECT_NEAR(ball->shockDelay, 10.0f - 60.0f / static_cast<float>(GetParam()), 1e-3f)
        << "10 frames from the hit, counted down by its own update since";

    // The level chains the next target; the ball only extends its chain.
    const b2Vec2 at = ball->body->GetPosition();
    // Adding a target does not move the ball, and the picture follows at the next redraw, so the
    // new piece is waited for.
    ball->addElectrocuteTarget(second);
    EXPECT_EQ(ball->lastElectrocuteTargetPosition(), second->getPosition());
    ASSERT_GE(unitsUntil(10.0f, [&] { return ball->chainContainer->getChildrenCount() == 1u; }), 0.0f)
        << "one piece between two targets at the next redraw";
    EXPECT_EQ(ball->body->GetPosition(), at);
    EXPECT_FALSE(ball->projectileSprite->isVisible());
    const engine::Node* piece = ball->chainContainer->getChildren().front();
    EXPECT_LT(piece->getPosition().distance(first->getPosition()), 2.0f);
    // The chain picture is 200 px long and is stretched to the gap: 160 px between the two actors
    // give a scale of 0.8.
    EXPECT_NEAR(piece->getScaleX(), first->getPosition().distance(second->getPosition()) / 200.0f, 0.02f);
    // The node is moved to the origin while its body stays where it hit, so that pieces can be
    // placed by the actors' own positions. During the chain the node's position does not say where
    // the ball is.
    EXPECT_EQ(ball->getPosition(), (engine::Vec2{0.0f, 0.0f})) << "the chain is drawn in the layer's space";
    ball->electrocutingEnded();
    EXPECT_FALSE(ball->isElectrocuting);
    EXPECT_FALSE(ball->chainContainer->isVisible());
    EXPECT_TRUE(ball->electrocuteTargets.empty());
    // With no targets left, the last target's position falls back to the ball's own.
    EXPECT_EQ(ball->lastElectrocuteTargetPosition(), ball->getPosition());
    ball->addElectrocuteTarget(nullptr);
    EXPECT_TRUE(ball->electrocuteTargets.empty()) << "an unknown target is no target";
}

TEST_P(BulletTest, TheHomingLightShowsForThreeCallsAndHidesForSix)
{
    auto freezer = shoot(EquipmentIdFreezerGun, {0.0f, 0.0f});
    std::string pattern;
    // Two rounds of nine calls. The light counts calls and no frame runs here, so the pattern does
    // not depend on the frame rate.
    for (int i = 0; i < 18; ++i) {
        freezer->blinkHomingLight(true);
        pattern += freezer->homingLight->isVisible() ? 'o' : '.';
    }
    EXPECT_EQ(pattern, "......ooo......ooo") << "the light starts lit, so the first call hides it";
    freezer->blinkHomingLight(false);
    EXPECT_FALSE(freezer->homingLight->isVisible());
    // The freezer is its own target here because it surely stays alive. An expired pointer
    // afterwards therefore comes from the clearing and not from a target that went away.
    freezer->homingTarget = freezer;
    freezer->clearHomingTarget();
    EXPECT_TRUE(freezer->homingTarget.expired());
    auto dart = shoot(EquipmentIdTranquilizerGun, {0.0f, 0.0f});
    // A shot without a light must take the call and do nothing.
    dart->blinkHomingLight(true);
    EXPECT_FALSE(dart->homingLight);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BulletTest, ::testing::Values(60, 30));

// --- in the running hunt: how each flight ends ---

class BulletEndTest : public ZombieWorldTest, public ::testing::WithParamInterface<int> {
protected:
    // Shoots through the scene's own holder with the player as shooter, so contacts, removal and
    // leftovers run as in the game. A negative speed keeps the kind's own speed.
    std::shared_ptr<Bullet> fire(EquipmentIds id, const engine::Vec2& at, float angle, float speed)
    {
        auto shot = scene->middleGraphics->shootBulletType(id, 0.0f, at, angle, scene->player, scene->world, false, 0.0f);
        if (shot && speed >= 0.0f)
            shot->updateInitialSpeed(speed, angle);
        return shot;
    }
    /// The kinds of the spent shots lying on the front layer, oldest first.
    std::vector<int> pickableKinds() const
    {
        // The front layer also holds graphics that cannot be picked up. They are passed over
        // because they carry no pickableInfo.
        std::vector<int> kinds;
        for (const engine::Node* node : scene->frontGraphics->frontBatchNode->getChildren())
            if (const auto* item = dynamic_cast<const GraphicItem*>(node); item && item->pickableInfo)
                kinds.push_back(item->pickableInfo->kind);
        return kinds;
    }
    // Stops at the frame that removes the shot and answers false when the time runs out first.
    bool removedWithin(const std::shared_ptr<Bullet>& shot, float seconds)
    {
        for (int n = 0; n < static_cast<int>(seconds * static_cast<float>(fpsNow)) && !shot->removed; ++n)
            frames(1);
        return shot->removed;
    }
};

TEST_P(BulletEndTest, EachShotEndsWhereItComesToRest)
{
    ASSERT_NE(start(GetParam()), nullptr);
    sendPlayerAway();
    frames(2);
    struct Case {
        EquipmentIds id;
        float speed;
        int pickable; // the kind left where it ended, 0 for none
    };
    // The tranquilizer, the freezer, the tesla ball and the net leave something to pick up. The
    // plain harpoon and the bomb end without a trace on the front layer.
    const Case cases[] = {
        {EquipmentIdTranquilizerGun, 20.0f, PickableItemsInfo::KindTranquilizerArrow},
        {EquipmentIdFreezerGun, 10.0f, PickableItemsInfo::KindFreezerAmmo},
        {EquipmentIdTeslaGun, 10.0f, PickableItemsInfo::KindTeslaAmmo},
        {EquipmentIdNetGun, 10.0f, PickableItemsInfo::KindNet},
        {EquipmentIdPlainHarpoon, 10.0f, 0},
        {EquipmentIdBombGun, 10.0f, 0},
    };
    float x = -1200.0f;
    for (const Case& c : cases) {
        // Items of earlier shots stay on the layer. New ones come after them, so cutting off this
        // many from the front leaves what this shot has dropped.
        const std::size_t before = pickableKinds().size();
        // From 120 px above the ground, down at 45 degrees, each where no earlier one lies.
        auto shot = fire(c.id, {x, 120.0f}, -0.785f, c.speed);
        x += 200.0f;
        ASSERT_TRUE(shot) << c.id;
        ASSERT_TRUE(removedWithin(shot, 6.0f)) << c.id;
        // The test still holds the shot, so its body pointer can be checked. It must be null,
        // since the world has destroyed the body.
        EXPECT_EQ(shot->body, nullptr) << c.id << ": the body went with it";
        std::vector<int> kinds = pickableKinds();
        kinds.erase(kinds.begin(), kinds.begin() + static_cast<std::ptrdiff_t>(before));
        if (c.pickable == 0) {
            EXPECT_TRUE(kinds.empty()) << c.id;
        } else {
            // Compares whole lists, so a shot that leaves two items fails just like one that
            // leaves the wrong kind.
            EXPECT_EQ(kinds, std::vector<int>{c.pickable}) << c.id;
        }
    }
}

TEST_P(BulletEndTest, AShotLeavingTheWorldOrOutlivingItsAgeIsRemoved)
{
    ASSERT_NE(start(GetParam()), nullptr);
    sendPlayerAway();
    frames(2);
    // The plain harpoon has no fixture: it falls through the ground and out of the world.
    auto falling = fire(EquipmentIdPlainHarpoon, {-800.0f, 120.0f}, -1.57f, 30.0f);
    ASSERT_TRUE(removedWithin(falling, 2.0f));
    // It is taken out once it is more than 512 px below the origin, so the last position lies
    // beyond that.
    EXPECT_LT(falling->getPositionY(), -512.0f);

    // Past the level's left border edge.
    auto outside = fire(EquipmentIdTranquilizerGun, {-9000.0f, 200.0f}, 0.0f, 1.0f);
    frames(1);
    EXPECT_TRUE(outside->removed);

    // The player's harpoon lost out of the world gives the gun its shot back.
    const auto& gun = scene->player->weapon;
    ASSERT_TRUE(gun);
    // Counted before the trigger is pulled, as the reference for both the shot taken away and the
    // one given back.
    const int before = gun->weaponTotalAmmoWith(EquipmentIdHarpoon1);
    scene->player->pullGunTriggerOrDoMeleeAttack();
    std::shared_ptr<Bullet> harpoon;
    // The trigger need not fire in the same frame, so the shot is waited for, at most one second.
    for (int n = 0; n < fpsNow && !harpoon; ++n) {
        frames(1);
        // The gun does not hand the shot out, so it is looked up among the world's bodies. hasRope
        // picks the player's harpoon from other shots.
        for (b2Body* body = scene->world->GetBodyList(); body; body = body->GetNext())
            if (auto* shot = dynamic_cast<Bullet*>(Box2dHelper::nodeFromBody(body)); shot && shot->hasRope)
                harpoon = qv_adopt(shot);
    }
    ASSERT_TRUE(harpoon) << "the trigger fires a harpoon";
    EXPECT_EQ(gun->weaponTotalAmmoWith(EquipmentIdHarpoon1), before - 1);
    EXPECT_TRUE(gun->shooting) << "busy while its harpoon is out";
    // Puts the harpoon past the left border by hand instead of waiting for a flight that its rope
    // would stop.
    harpoon->body->SetTransform(Box2dHelper::toMeters(-9000.0f, 200.0f), 0.0f);
    frames(1);
    EXPECT_TRUE(harpoon->removed);
    EXPECT_EQ(gun->weaponTotalAmmoWith(EquipmentIdHarpoon1), before);
    // The returned ammunition is not enough by itself. If shooting stayed set, the gun would
    // remain blocked.
    EXPECT_FALSE(gun->shooting) << "the gun may fire again";

    // A dart that reaches the age cap goes, with nothing left to pick up.
    const std::size_t lying = pickableKinds().size();
    auto old = fire(EquipmentIdTranquilizerGun, {-800.0f, 900.0f}, 0.0f, 5.0f);
    // Half a unit below the cap, so the next frame passes it at either rate. At 900 px up the dart
    // is still in the air, so the ground cannot end its flight first.
    old->lifeFrames = Bullet::kMaxAge - 0.5f;
    frames(3);
    EXPECT_TRUE(old->removed);
    // The same kind leaves an arrow when it comes to rest, so an unchanged count shows that the
    // age cap takes another way out.
    EXPECT_EQ(pickableKinds().size(), lying);
}

TEST_P(BulletEndTest, AHarpoonThatMissesIsReeledBackToTheGun)
{
    ASSERT_NE(start(GetParam()), nullptr);
    frames(2);
    // The player's own shot with its long rope, a little upwards: the rope stops it and it falls short.
    scene->player->shootBulletType(EquipmentIdHarpoon1, scene->player->harpoonRopePositionFromWeapon(), 0.2f);
    std::shared_ptr<Bullet> harpoon;
    // No other shot has been fired in this hunt, so any Bullet among the bodies is the player's
    // harpoon.
    for (b2Body* body = scene->world->GetBodyList(); body; body = body->GetNext())
        if (auto* shot = dynamic_cast<Bullet*>(Box2dHelper::nodeFromBody(body)))
            harpoon = qv_adopt(shot);
    ASSERT_TRUE(harpoon);
    EXPECT_FALSE(harpoon->ropePieces.empty()) << "it trails its rope";
    bool stuck = false;
    for (int n = 0; n < 6 * fpsNow && !harpoon->removed; ++n) {
        frames(1);
        // Reeling in frees the harpoon from the ground again, so the stuck state is noted while it
        // lasts.
        stuck = stuck || harpoon->isStuck;
    }
    EXPECT_TRUE(stuck) << "it stopped in the ground first";
    EXPECT_TRUE(harpoon->missed);
    EXPECT_TRUE(harpoon->removed) << "and came back to the gun";
    // Coming back to the gun ends the harpoon like any other removal, and its body must be gone
    // from the world.
    EXPECT_EQ(harpoon->body, nullptr);
}

// The hunt runs at both rates as well, since waits, reeling and age limits all depend on how a
// frame is turned into time.
INSTANTIATE_TEST_SUITE_P(FrameRates, BulletEndTest, ::testing::Values(60, 30));

} // namespace
