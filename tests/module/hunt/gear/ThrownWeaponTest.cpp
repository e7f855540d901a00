// Thrown zombie weapons in a stepped world at 60 and 30 frames per second: how each kind is built, the fuses
// and their countdowns, the smoke, and which kinds a rest or old age ends.
#include "engine/render/Label.h"
#include "module/hunt/gear/ThrownZombieWeapon.h"
#include "tests/module/hunt/gear/GearWorld.h"

#include <limits>

namespace {

// Throws one or more weapons into the front layer, lets the scene step them, and follows each from
// its fuse to its removal. An ending has two stages: the weapon first sets removeRequested, and
// then the scene takes its body away and records a blast if it explodes. Tests that need a certain
// ending shorten or lengthen fuse right after the throw, before the first frame.
class ThrownWeaponTest : public GearWorldTest {
protected:
    static std::shared_ptr<engine::Sprite> picture()
    {
        // The picture gets a fixed size of 24 by 16 pixels, so the weapon has an area to work with
        // although no image is loaded.
        auto sprite = qv_adopt(engine::Sprite::create());
        sprite->setTextureRect(engine::Rect{0.0f, 0.0f, 24.0f, 16.0f});
        return sprite;
    }
    std::shared_ptr<ThrownZombieWeapon> thrown(ThrownWeaponTypes type, const engine::Vec2& at = {0.0f, 100.0f},
                                               const b2Vec2& velocity = {0.0f, 0.0f})
    {
        // Creation can be refused, for example for a speed that is not a number. The result is
        // then null and is not put into the layer, so callers have to check it.
        auto item = ThrownZombieWeapon::createWithWorld(world.get(), type, picture(), at, 0.0f, velocity, 0.0f);
        if (item)
            front->addBatchNodeItem(item, 10);
        return keep(item);
    }
    // True once the scene has removed the weapon, which comes after the weapon's own request. The
    // object itself can still be read, since the test holds it.
    bool gone(const ThrownZombieWeapon& item) const { return item.body == nullptr; }
};

TEST_P(ThrownWeaponTest, EachKindIsBuiltWithItsBodyFuseAndPieces)
{
    struct Case {
        ThrownWeaponTypes type;
        float restitution, mass;
        bool explodes, cord, label, round;
        float fuse;
    };
    // Fuses do not share a unit: the 120 of dynamite is compared with ageFrames, 60 of which make
    // a second, while the 15 of a mine is in seconds. The last entry is a number without a named
    // kind, and it must come out with the same values as the hammer.
    const Case cases[] = {
        {ThrownWeaponHammer, 0.2f, 2.0f, false, false, false, false, 0.0f},
        {ThrownWeaponDynamite, 0.5f, 0.5f, true, true, true, false, 120.0f},
        {ThrownWeaponSnowball, 0.2f, 2.0f, false, false, false, false, 0.0f},
        {ThrownWeaponSilverware, 0.4f, 2.0f, false, false, false, false, 0.0f},
        {ThrownWeaponMine, 0.5f, 0.5f, true, true, true, false, 15.0f},
        {ThrownWeaponDynamiteVariant, 0.5f, 0.5f, true, false, true, true, 240.0f},
        {ThrownWeaponMineSecond, 0.5f, 0.5f, true, false, false, false, 15.0f},
        {static_cast<ThrownWeaponTypes>(8), 0.2f, 2.0f, false, false, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        auto item = thrown(c.type);
        ASSERT_TRUE(item) << c.type;
        const b2Fixture* fixture = item->body->GetFixtureList();
        EXPECT_NEAR(fixture->GetRestitution(), c.restitution, 1e-5f) << c.type;
        EXPECT_NEAR(item->body->GetMass(), c.mass, 1e-4f) << c.type;
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x2000) << c.type;
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0x2603) << c.type;
        EXPECT_EQ(fixture->GetType() == b2Shape::e_circle, c.round) << c.type;
        EXPECT_EQ(item->explodesOnRemoval, c.explodes) << c.type;
        // One flag covers two sprites, since a kind has either both cord and spark or neither of
        // them.
        EXPECT_EQ(item->cordSprite != nullptr, c.cord) << c.type;
        EXPECT_EQ(item->sparkSprite != nullptr, c.cord) << c.type;
        EXPECT_EQ(item->countdownLabel != nullptr, c.label) << c.type;
        EXPECT_FLOAT_EQ(item->fuse, c.fuse) << c.type;
        if (c.explodes) {
            EXPECT_NEAR(item->body->GetAngularDamping(), 0.6f, 1e-5f) << c.type;
        }
    }
}

TEST_P(ThrownWeaponTest, DynamiteShowsItsSecondsAndGoesOffOnceItsAgePassesTheFuse)
{
    groundTopAt(0.0f);
    struct Case {
        float fuse;
    };
    // The label shows the seconds left, rounded up. With a fuse of 60 no more than one second is
    // ever left, so it stays at "1". With 80 it shows "2" until the age reaches 20, when 60 are
    // left, and "1" from then on.
    for (const Case& c : {Case{60.0f}, Case{80.0f}}) {
        auto dynamite = thrown(ThrownWeaponDynamite, {0.0f, 40.0f});
        ASSERT_TRUE(dynamite);
        dynamite->fuse = c.fuse;
        // Held here because the weapon clears its own pointer when it asks to be removed, and the
        // test still has to see that the label has left its parent.
        auto label = dynamite->countdownLabel;
        std::vector<std::string> shown;
        const int frames = framesUntil(200, [&] {
            if (dynamite->countdownLabel)
                shown.push_back(dynamite->countdownLabel->getString());
            return dynamite->removeRequested;
        });
        ASSERT_GT(frames, 0);
        EXPECT_GT(dynamite->ageFrames, c.fuse) << "it goes once its age passes the fuse";
        // ratio() is what one frame adds to the age, so this looks at the age one frame earlier.
        // At 60 frames per second a fuse of 60 ends at age 61, and 61 - 1 = 60 had not yet passed
        // it.
        EXPECT_LE(dynamite->ageFrames - ratio(), c.fuse + 1e-3f) << "and not a frame later";
        frame();
        EXPECT_TRUE(gone(*dynamite));
        ASSERT_FALSE(shown.empty());
        if (c.fuse == 60.0f) {
            for (std::size_t i = 1; i < shown.size(); ++i)
                EXPECT_EQ(shown[i], "1") << "shown while flying, fuse 60";
        } else {
            EXPECT_EQ(shown[1], "2") << "age below 20";
            EXPECT_EQ(shown.back(), "1");
        }
        EXPECT_FALSE(dynamite->countdownLabel) << "the label goes with the removal request";
        EXPECT_EQ(label->getParent(), nullptr);
        EXPECT_FALSE(blasts.empty()) << "it explodes where the scene removes it";
        // Emptied so that the second pass cannot succeed on the first one's blast.
        blasts.clear();
    }
}

TEST_P(ThrownWeaponTest, AMineGoesOffAfterFifteenSecondsWithoutBurningItsCordOrCounting)
{
    groundTopAt(0.0f);
    auto mine = thrown(ThrownWeaponMine, {0.0f, 30.0f});
    ASSERT_TRUE(mine);
    const float cordY = mine->cordSprite->getPositionY();
    const std::size_t before = mine->getParent()->getChildrenCount();
    // The limit of 20 s lies beyond the fuse of 15 s, so a late mine shows up as a wrong frame
    // count. The label exists all along but must stay empty.
    const int frames = framesUntil(20 * fps, [&] {
        if (mine->countdownLabel) {
            EXPECT_EQ(mine->countdownLabel->getString(), "");
        }
        return gone(*mine);
    });
    EXPECT_NEAR(static_cast<float>(frames), 15.0f * static_cast<float>(fps), 2.0f);
    EXPECT_FLOAT_EQ(mine->cordSprite->getPositionY(), cordY);
    EXPECT_LE(mine->getParent()->getChildrenCount(), before) << "no smoke puffs";
    EXPECT_EQ(blasts.size(), 1u);
}

TEST_P(ThrownWeaponTest, ExplosivesLyingStillWaitForTheirFuseWhileOtherKindsGo)
{
    groundTopAt(0.0f);
    auto hammer = thrown(ThrownWeaponHammer, {-200.0f, 20.0f});
    auto dynamite = thrown(ThrownWeaponDynamite, {0.0f, 20.0f});
    auto mine = thrown(ThrownWeaponMineSecond, {200.0f, 20.0f});
    // Both fuses outlast the 330 units, or 5.5 s: dynamite's 1000 is in the same units, and the
    // mine's 100 is in seconds. If either explosive went, it would be through lying still or old
    // age, which may end only the hammer.
    dynamite->fuse = 1000.0f;
    mine->fuse = 100.0f;
    frames(unitsToFrames(330.0f));
    EXPECT_TRUE(gone(*hammer)) << "rest or age ends a hammer";
    EXPECT_FALSE(gone(*dynamite));
    EXPECT_FALSE(gone(*mine));
    EXPECT_TRUE(std::find(removed.begin(), removed.end(), hammer.get()) != removed.end());
    EXPECT_TRUE(blasts.empty());
}

TEST_P(ThrownWeaponTest, DynamiteSmokesFromItsSecondTimerRunOut)
{
    groundTopAt(0.0f);
    auto dynamite = thrown(ThrownWeaponDynamite, {0.0f, 20.0f});
    // Long enough that no blast cuts the smoke short. It also slows the cord, whose drop is
    // checked against this fuse below.
    dynamite->fuse = 1000.0f;
    engine::Node* parent = dynamite->getParent();
    ASSERT_TRUE(parent);
    const std::size_t before = parent->getChildrenCount();
    // The smoke timer first runs out after 10 units, and the extra frame carries it past zero.
    // That time it only stores where the spark is; a puff needs a second run-out, which the next
    // 16 units cover.
    frames(unitsToFrames(10.0f) + 1);
    EXPECT_NE(dynamite->lastSmokePosition, engine::Vec2{}) << "the first run-out records the spark";
    EXPECT_EQ(parent->getChildrenCount(), before) << "and makes no puff";
    frames(unitsToFrames(16.0f));
    EXPECT_GT(parent->getChildrenCount(), before) << "the second one puffs";
    EXPECT_GE(dynamite->smokeTimer, -1.0f);
    EXPECT_LE(dynamite->smokeTimer, 15.0f);
    // The drop grows in proportion to age over fuse. At an age of 27 it is 11 * 27 / 1000 = 0.297
    // px.
    const float cordDrop = dynamite->cordTopY - dynamite->cordSprite->getPositionY();
    EXPECT_NEAR(cordDrop, 11.0f * dynamite->ageFrames / 1000.0f, 1e-3f) << "the cord burns down 11 px over the fuse";
}

TEST_P(ThrownWeaponTest, NothingThatIsNotANumberFliesAndAFuseOfNothingEndsAtOnce)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A refused throw must leave the world as it was, so the bodies are counted before and after.
    // The three attempts put the bad number in the velocity, the position and the last argument in
    // turn.
    const int bodies = world->GetBodyCount();
    EXPECT_FALSE(ThrownZombieWeapon::createWithWorld(world.get(), ThrownWeaponHammer, picture(), {0.0f, 0.0f}, 0.0f,
                                                     b2Vec2(nan, 1.0f), 0.0f));
    EXPECT_FALSE(ThrownZombieWeapon::createWithWorld(world.get(), ThrownWeaponHammer, picture(), {nan, 0.0f}, 0.0f,
                                                     b2Vec2(1.0f, 1.0f), 0.0f));
    EXPECT_FALSE(ThrownZombieWeapon::createWithWorld(world.get(), ThrownWeaponHammer, picture(), {0.0f, 0.0f}, 0.0f,
                                                     b2Vec2(1.0f, 1.0f), nan));
    EXPECT_EQ(world->GetBodyCount(), bodies);

    auto dynamite = thrown(ThrownWeaponDynamite);
    auto mine = thrown(ThrownWeaponMine, {100.0f, 100.0f});
    dynamite->fuse = 0.0f;
    mine->fuse = 0.0f;
    frame();
    EXPECT_TRUE(dynamite->removeRequested);
    EXPECT_TRUE(mine->removeRequested);
    // The cord burns down by age over fuse, which has no finite value for a fuse of 0. The
    // position must still be a proper number, because the sprite remains in place until the scene
    // removes the weapon.
    EXPECT_TRUE(std::isfinite(dynamite->cordSprite->getPositionY()));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ThrownWeaponTest, ::testing::Values(60, 30));

} // namespace
