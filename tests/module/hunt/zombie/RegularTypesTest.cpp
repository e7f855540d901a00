// Every regular type builds its body, stands on the ground and walks for ten seconds (a rider goes with its animal),
// and can be caught; and the rows that make the types differ where the types differ.
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/scene/IKSystem.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Spawns zombies by template id in the shared test world and checks the result field by field. One
// parameterised test takes each template below through building, standing, walking and being
// caught. The fixed tests after it pass special features and armour numbers to the spawn helper
// and compare weapons, draw order, visibility and flags. Every test starts the world and sends the
// player away before it spawns anything. The last test covers ids outside this table, which give a
// dummy instead.
const int kRegularTemplates[] = {12, 15, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};

// The base fixture already derives from the gtest test class, so the parameter is mixed in through
// WithParamInterface. The parameter is a template id, not a type number: template 20 is type 4 and
// template 41 is type 25.
class RegularTypeTest : public ZombieWorldTest, public ::testing::WithParamInterface<int> {};

TEST_P(RegularTypeTest, BuildsStandsWalksTenSecondsAndIsCaught)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, GetParam());
    ASSERT_NE(zombie, nullptr);
    EXPECT_TRUE(zombie->isRegularZombie);
    EXPECT_FALSE(zombie->isBossZombie);
    EXPECT_FALSE(zombie->isDummy) << "a regular type has a body of its own";
    ASSERT_NE(zombie->torsoSprite, nullptr);
    expectLimbsBuilt(*zombie);
    // In the paired limb arrays, index 0 is the near side and index 1 the far side. The later
    // tests rely on this too.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(zombie->legPoints[i], nullptr);
        // The far side is tinted grey, the near side keeps its colour.
        EXPECT_EQ(zombie->thighSprites[1]->getColor().r, 190);
        EXPECT_EQ(zombie->thighSprites[0]->getColor().r, 255);
    }
    // An ASSERT, because the next line indexes the vector and must not run on an empty one.
    ASSERT_EQ(zombie->bodyParts.size(), 2u) << "root and torso parts";
    EXPECT_EQ(zombie->bodyParts[0]->body, zombie->mainBody);

    // A rider is carried by its animal, so the standing and walking checks below don't apply to
    // it. It is only caught, and the test ends there.
    if (ridesAlongOnItsAnimal(*zombie)) {
        zombie->catchOnNetOrTrap();
        EXPECT_TRUE(zombie->isCaughtOnNetOrTrap);
        return;
    }
    EXPECT_TRUE(stoodOnTheGround(*zombie, 120)) << "stands on the ground";
    // A wander point 300 points off, whatever it was deciding: then ten seconds of its own choices.
    zombie->idleWithTimer = false;
    // The idle timer and target mode are reset first, so the walk starts from the same state for
    // every template and not from whatever was decided while standing.
    zombie->targetMode = 0;
    zombie->moveTarget = {zombie->getPositionX() + 300.0f, zombie->getPositionY()};
    // The bar of 40 is far below the 300 points to the target, because the zombie may choose
    // another goal during the 600 frames.
    EXPECT_GT(travelledOver(*zombie, 600), 40.0f) << "it walked";
    EXPECT_FALSE(zombie->isDead);
    EXPECT_GT(zombie->getPositionY(), groundY() - 10.0f) << "it stays on the ground";

    zombie->catchOnNetOrTrap();
    EXPECT_TRUE(zombie->isCaughtOnNetOrTrap);
    EXPECT_EQ(zombie->hitPoints, 0);
    // Calling back() on an empty vector is undefined, so this check has to stop the test first.
    ASSERT_FALSE(zombie->stateChanges.empty());
    EXPECT_EQ(zombie->stateChanges.back().state, "caught");
    // Runs on for a few frames after the catch, so updating a caught zombie is exercised as well.
    frames(10);
}

// Gives names such as template12. Gtest needs these names to be unique, so an id may stand in the
// table only once.
INSTANTIATE_TEST_SUITE_P(Regular, RegularTypeTest, ::testing::ValuesIn(kRegularTemplates),
                         [](const auto& info) { return "template" + std::to_string(info.param); });

class TypeRowsTest : public ZombieWorldTest {};

TEST_F(TypeRowsTest, TypeOneHoldsItsWeaponOnlyWhenItThrows)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto plain = zombieAt(-1200.0f, 12, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->weaponSprite, nullptr);
    EXPECT_TRUE(plain->normalArmFrameName.empty());
    EXPECT_FALSE(plain->hasThrowWeapon);

    const auto thrower = zombieAt(-1000.0f, 12, 2); // special feature 2 throws the hammer
    ASSERT_NE(thrower, nullptr);
    ASSERT_NE(thrower->weaponSprite, nullptr);
    EXPECT_TRUE(thrower->hasThrowWeapon);
    // Kind 0 is a real throwing attack here, so a zero attackKind does not mean the zombie has no
    // weapon.
    EXPECT_EQ(thrower->attackKind, 0);
    EXPECT_EQ(thrower->normalArmFrameName, "zombie_1_2_arm_normal.png");
    const auto& fist = thrower->lowerArmSprites[0];
    EXPECT_EQ(thrower->weaponSprite->getParent(), fist.get());
    EXPECT_EQ(thrower->weaponSprite->getLocalZOrder(), -1);
    const auto size = fist->getContentSize();
    // The offset counts from the middle of the fist sprite: a fist 44 wide would put the weapon at
    // 22 + 3.5 = 25.5.
    EXPECT_FLOAT_EQ(thrower->weaponSprite->getPositionX(), size.width / 2.0f + 3.5f);
    EXPECT_FLOAT_EQ(thrower->weaponSprite->getPositionY(), size.height / 2.0f + 17.0f);
    EXPECT_EQ(fist->getAnchorPoint(), (engine::Vec2{3.0f / 44.0f, 29.0f / 44.0f}));
    // Both lower arms share the anchor, though the weapon hangs on the near one only.
    EXPECT_EQ(thrower->lowerArmSprites[1]->getAnchorPoint(), fist->getAnchorPoint());
}

TEST_F(TypeRowsTest, AttackKindAndHoldFollowTheSpecialFeature)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int feature;
        int kind;
        bool throws;
    };
    // Features 4 and 8 both give kind 1, but only 4 throws. The kind alone therefore doesn't tell
    // whether a weapon is held.
    for (const Case& c : {Case{4, 1, true}, Case{5, 2, true}, Case{6, 4, true}, Case{10, 6, true}, Case{12, 11, true},
                          Case{13, 13, true}, Case{8, 1, false}}) {
        const auto zombie = zombieAt(-1100.0f, 22, c.feature);
        ASSERT_NE(zombie, nullptr);
        EXPECT_EQ(zombie->attackKind, c.kind) << "feature " << c.feature;
        EXPECT_EQ(zombie->hasThrowWeapon, c.throws) << "feature " << c.feature;
    }
    const auto bubbles = zombieAt(-1100.0f, 22, 11);
    EXPECT_EQ(bubbles->attackKind, 7);
    EXPECT_TRUE(bubbles->throwHeld);
    EXPECT_TRUE(bubbles->instantThrow);
    EXPECT_TRUE(zombieAt(-1100.0f, 22, 8)->maySurf);
    EXPECT_TRUE(zombieAt(-1100.0f, 12, 1)->stealsBait);
}

TEST_F(TypeRowsTest, TypeTwentyFiveAlwaysWearsTheInvisibleSuitWithItsHeadHidden)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // Armour 3 is asked for, yet the checks below find 12: this type overrides the requested
    // armour.
    const auto suit = zombieAt(-1200.0f, 41, 0, 3);
    ASSERT_NE(suit, nullptr);
    EXPECT_EQ(static_cast<int>(suit->info->armorType), 12);
    EXPECT_TRUE(suit->hasArmor);
    ASSERT_NE(suit->armorSprites[0], nullptr);
    EXPECT_EQ(suit->armorSprites[2], nullptr) << "only types 5 and 6 have a second damage stage";
    EXPECT_FALSE(suit->head->isVisible());
    EXPECT_FLOAT_EQ(suit->tranquilizerRatio, 1.0f) << "it keeps the common default";
    // An exception to the armour rule checked below: hasArmor is true, yet the near leg keeps
    // order 4, as on an unarmoured zombie.
    EXPECT_EQ(suit->thighSprites[0]->getLocalZOrder(), 4) << "its near leg stays in front of the suit";

    const auto armoured = zombieAt(-1000.0f, 12, 0, 5);
    EXPECT_NE(armoured->armorSprites[2], nullptr) << "armour 5 has a second damage stage";
    EXPECT_EQ(armoured->thighSprites[0]->getLocalZOrder(), 1) << "armour puts the near leg behind";
    EXPECT_FLOAT_EQ(armoured->tranquilizerRatio, 6.0f);
    EXPECT_EQ(zombieAt(-900.0f, 12)->thighSprites[0]->getLocalZOrder(), 4);
}

TEST_F(TypeRowsTest, FishTailHidesTheLegsItReplacesAndDrawsFootThenTailThenLeg)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto fish = zombieAt(-1200.0f, 37);
    ASSERT_NE(fish, nullptr);
    ASSERT_NE(fish->tailSprite2, nullptr);
    EXPECT_FALSE(fish->thighSprites[1]->isVisible());
    EXPECT_FALSE(fish->shinSprites[1]->isVisible());
    EXPECT_FALSE(fish->shinSprites[0]->isVisible());
    EXPECT_EQ(fish->shinSprites[1]->getColor().r, 190) << "hidden far pieces are tinted all the same";
    // Legs on top of feet: foot, tail 4, 3, 2, then the leg, all at the near-leg draw order.
    const auto& children = fish->getChildren();
    // Pieces with equal draw order can't be told apart by that number, so their position among the
    // children is compared. A node that isn't a child gives -1.
    auto indexOf = [&children](engine::Node* node) {
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i] == node)
                return static_cast<int>(i);
        return -1;
    };
    const int foot = indexOf(fish->shinSprites[0].get());
    // Each piece is compared with the next one only; together the four checks fix the whole order
    // from foot to leg.
    EXPECT_LT(foot, indexOf(fish->tailSprite4.get()));
    EXPECT_LT(indexOf(fish->tailSprite4.get()), indexOf(fish->tailSprite3.get()));
    EXPECT_LT(indexOf(fish->tailSprite3.get()), indexOf(fish->tailSprite2.get()));
    EXPECT_LT(indexOf(fish->tailSprite2.get()), indexOf(fish->thighSprites[0].get()));
    EXPECT_EQ(fish->thighSprites[0]->getLocalZOrder(), 1) << "type 21 draws its legs behind the body";
}

TEST_F(TypeRowsTest, WingedTypeHidesItsArmsAndDrawsItsNearLegBehind)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto winged = zombieAt(-1200.0f, 33);
    ASSERT_NE(winged->leftWing, nullptr);
    EXPECT_FALSE(winged->leftWing->isVisible());
    EXPECT_TRUE(winged->wingThird->isVisible());
    EXPECT_FALSE(winged->upperArmSprites[0]->isVisible());
    EXPECT_EQ(winged->thighSprites[0]->getLocalZOrder(), 1);
    EXPECT_TRUE(winged->wingsBreakable);
    EXPECT_TRUE(winged->jumpsFromRoofs);
    // Any count from 1 to 5 is accepted, so the test doesn't depend on one exact value.
    EXPECT_GE(winged->roofJumpsLeft, 1);
    EXPECT_LE(winged->roofJumpsLeft, 5);
}

TEST_F(TypeRowsTest, TheHelmetIsTheHeadsHeadwear)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        const char* what;
        int templ, armour;
        bool wears;
    };
    const Case cases[] = {
        {"type 7 under a metal helmet", 23, 2, true},
        {"type 4 wears no helmet whatever its armour", 20, 3, false},
        {"type 7 bare-headed", 23, 0, false},
    };
    float x = -1200.0f;
    for (const Case& c : cases) {
        const auto zombie = zombieAt(x, c.templ, 0, c.armour);
        x += 300.0f;
        ASSERT_NE(zombie->head, nullptr) << c.what;
        EXPECT_EQ(zombie->helmetSprite != nullptr, c.wears) << c.what;
        // Both pointers must name the same sprite; for the two cases without a helmet, both must
        // be null.
        EXPECT_EQ(zombie->helmetSprite, zombie->head->headwearSprite) << c.what;
    }
}

TEST_F(TypeRowsTest, UnknownTemplateGetsThePracticeDummy)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    float x0 = -1300.0f;
    // 13 falls in a gap of the regular table, between 12 and 15, while 67 and 200 lie beyond its
    // last id, 41.
    for (int templ : {13, 67, 200}) {
        const auto dummy = zombieAt(x0, templ);
        x0 += 200.0f;
        ASSERT_NE(dummy, nullptr) << templ;
        EXPECT_TRUE(dummy->isDummy) << templ;
        EXPECT_EQ(dummy->maxHitPoints, 1);
        EXPECT_FLOAT_EQ(dummy->tranquilizerRatio, 0.0f) << "darts never act on it";
        // Taken after the spawn, so the two seconds are measured from where the dummy really
        // stands, with 2 points of tolerance.
        const float x = dummy->getPositionX();
        seconds(2.0f);
        EXPECT_NEAR(dummy->getPositionX(), x, 2.0f) << "a dummy never walks";
    }
}

} // namespace
