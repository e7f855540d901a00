// Every boss, split boss, elite, special, plutonium, mysterious, christmas and practice type builds its body,
// stands on the ground and moves for ten seconds (a rider goes with its animal) and can be caught; and the rows
// that set these types apart.
#include "engine/render/PlaceholderAssets.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/guide/TutorialLayer.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/scene/IKSystem.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Yields 73 templates: 25 from 42 to 66, 47 from 72 to 118, and the dummy. The numbers 67 to 71
// are left out on purpose of the ranges, so a new body type outside them has to be added here to
// be tested.
std::vector<int> bodyTemplates()
{
    std::vector<int> all;
    for (int t = 42; t <= 66; ++t)
        all.push_back(t); // bosses
    for (int t = 72; t <= 118; ++t)
        all.push_back(t); // plutonium, splits, elites, mysterious, special, christmas and the christmas boss
    all.push_back(13);    // a template without a body of its own: the practice dummy
    return all;
}

// Joins the hunt world fixture with a template number as parameter. Each number runs as a test of
// its own with a fresh fixture, so a body that breaks one world cannot upset the next.
class BodyTypeTest : public ZombieWorldTest, public ::testing::WithParamInterface<int> {};

TEST_P(BodyTypeTest, BuildsStandsMovesTenSecondsAndIsCaught)
{
    const int templ = GetParam();
    // The ASSERT forms leave the test body at once, so a null scene or zombie is reported here
    // instead of being dereferenced further down.
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, templ);
    ASSERT_NE(zombie, nullptr);
    const bool dummy = templ == 13;
    EXPECT_EQ(zombie->isDummy, dummy) << "a body of its own";
    // Elites run on the boss frame without being boss records, so either flag is enough, and the
    // two type flags checked next must come out as opposites.
    const bool bossFrame = zombie->info->isBoss || zombie->info->isElite;
    EXPECT_EQ(zombie->isBossZombie, bossFrame);
    EXPECT_EQ(zombie->isRegularZombie, !bossFrame);
    ASSERT_NE(zombie->torsoSprite, nullptr);
    expectLimbsBuilt(*zombie);
    // Index 0 of a limb pair is the near side and index 1 the far side. Only the far one is
    // darkened, to 190 out of 255, which sets it back from the body.
    EXPECT_EQ(zombie->upperArmSprites[1]->getColor().r, 190) << "the far side is tinted";
    EXPECT_EQ(zombie->upperArmSprites[0]->getColor().r, 255);
    EXPECT_EQ(zombie->hitPoints, zombie->maxHitPoints);
    EXPECT_GE(zombie->maxHitPoints, 1);

    // A rider is carried by its animal, so the standing and walking checks below do not apply to
    // it. It is worn down and caught straight away, and the test ends here for it.
    if (ridesAlongOnItsAnimal(*zombie)) {
        zombie->hitPoints = 0;
        zombie->catchOnNetOrTrap();
        EXPECT_TRUE(zombie->isCaughtOnNetOrTrap);
        return;
    }
    // This runs for every template that gets this far, the flying boss included. For template 60
    // the result is not read, since that boss is expected to be in the air.
    const bool stood = stoodOnTheGround(*zombie, 120);
    if (templ == 60)
        EXPECT_TRUE(zombie->jetpackOn) << "boss 19 lifts off on its jetpack at once and stays up";
    else
        EXPECT_TRUE(stood) << "stands on the ground";

    // The walk needs a goal set by the test, so the timed idling is switched off and the target is
    // put 300 to the right of where the zombie is now, at its own height.
    zombie->idleWithTimer = false;
    zombie->targetMode = 0;
    zombie->moveTarget = {zombie->getPositionX() + 300.0f, zombie->getPositionY()};
    const float travelled = travelledOver(*zombie, 600);
    // The two limits leave a gap: below 5 counts as standing and above 40 as moving, out of the
    // 300 to the goal. A dummy that drifts by 20 fails, and so does a zombie that only shuffles
    // that far.
    if (dummy)
        EXPECT_LT(travelled, 5.0f) << "the dummy stands";
    else
        EXPECT_GT(travelled, 40.0f) << "it moved";
    EXPECT_FALSE(zombie->isDead);
    // Ten units of slack below the ground line allow for a settling body, while one that sank
    // through the floor during the walk still fails.
    EXPECT_GT(zombie->getPositionY(), groundY() - 10.0f);

    // Worn down to no hit points, a net takes it for good.
    zombie->hitPoints = 0;
    // The hit points have to be 0 before this call. A boss held with hit points left can struggle
    // free, and this test wants the final catch.
    zombie->catchOnNetOrTrap();
    EXPECT_TRUE(zombie->isCaughtOnNetOrTrap);
    // Calling back() on an empty vector is undefined, so the list is checked with an ASSERT first.
    // Only the last change counts; earlier ones may differ between types.
    ASSERT_FALSE(zombie->stateChanges.empty());
    EXPECT_EQ(zombie->stateChanges.back().state, "caught");
    // No expectation follows. These frames run the updates of the caught zombie, so a crash after
    // the catch still shows up here.
    frames(10);
}

// The lambda turns the parameter into the test's name, such as template42. GoogleTest wants these
// names unique and free of punctuation, so a number listed twice in bodyTemplates would clash.
INSTANTIATE_TEST_SUITE_P(Bodies, BodyTypeTest, ::testing::ValuesIn(bodyTemplates()),
                         [](const auto& info) { return "template" + std::to_string(info.param); });

class BodyRowsTest : public ZombieWorldTest {};

TEST_F(BodyRowsTest, HitPointsOfEachFamily)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        int hitPoints;
    };
    // Bosses carry their own; elites rise with the theme, the lagoon's to 30; christmas kinds by the long-run cut
    // (none here); the splits and the christmas boss phases; the dummy and plain kinds one.
    for (const Case c : {Case{42, 40}, Case{43, 30}, Case{51, 120}, Case{61, 150}, Case{66, 150}, Case{77, 20},
                         Case{78, 10}, Case{79, 30}, Case{80, 5}, Case{88, 10}, Case{94, 15}, Case{99, 20},
                         Case{100, 30}, Case{104, 30}, Case{110, 20}, Case{111, 1}, Case{114, 6}, Case{115, 4},
                         Case{116, 5}, Case{117, 100}, Case{118, 50}, Case{105, 1}, Case{72, 1}, Case{13, 1}}) {
        // The zombies pile up at one spot, which does no harm: the loop steps no frames between
        // them, and the hit points are read right after each is made.
        const auto zombie = zombieAt(-1000.0f, c.templ);
        ASSERT_NE(zombie, nullptr) << c.templ;
        EXPECT_EQ(zombie->maxHitPoints, c.hitPoints) << "template " << c.templ;
    }
}

TEST_F(BodyRowsTest, TheLongRangeChristmasPropTakesItsShareOffTheChristmasZombiesOnly)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        float weakening;
        int templ;
        int hitPoints;
    };
    // Each keeps the whole part of (1 - weakening) times its 6, 4 or 5.
    for (const Case c : {Case{0.5f, 114, 3}, Case{0.5f, 115, 2}, Case{0.5f, 116, 2}, Case{0.25f, 114, 4},
                         Case{0.25f, 116, 3}, Case{0.5f, 117, 100}, Case{0.5f, 12, 1}}) {
        // The weakening is read while the zombie is made, so it is set just before and put back to
        // 0 before any ASSERT can leave the test. Otherwise a failure would carry it into later
        // tests through the shared state. Template 116 at 0.5 gives 5 x 0.5 = 2.5, kept as 2;
        // template 114 at 0.25 gives 6 x 0.75 = 4.5, kept as 4. Templates 117 and 12 keep their
        // 100 and 1.
        GameState::sharedState()->christmasWeakening = c.weakening;
        const auto zombie = zombieAt(-1000.0f, c.templ);
        GameState::sharedState()->christmasWeakening = 0.0f;
        ASSERT_NE(zombie, nullptr) << c.templ;
        EXPECT_EQ(zombie->maxHitPoints, c.hitPoints) << "template " << c.templ << " weakened by " << c.weakening;
        scene->requestActorRemoval(zombie);
        frames(1);
    }
}

TEST_F(BodyRowsTest, BossOneIsWeakerDuringItsTutorialOnly)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // Tutorial 121 is current only while the first boss is made. Both bosses are compared after it
    // is back to 0, so the 20 hit points must be settled at creation and not worked out again
    // later.
    TutorialLayer::setCurrentTutorial(121);
    const auto taught = zombieAt(-1000.0f, 42);
    TutorialLayer::setCurrentTutorial(0);
    const auto fought = zombieAt(-600.0f, 42);
    EXPECT_EQ(taught->maxHitPoints, 20);
    EXPECT_EQ(fought->maxHitPoints, 40);
}

TEST_F(BodyRowsTest, WeaponStepsFollowTheirRuleWhateverTheRecordSays)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        int feature; // 2 makes a thrower, 0 does not
        bool weapon;
        bool throws;
    };
    // Boss 1 holds a weapon only as a thrower; boss 3 always holds one but throws only when told; boss 8 always
    // holds and throws; boss 4 never holds one; zombie 101 always throws its corn; zombie 102 never holds one.
    for (const Case c : {Case{42, 0, false, false}, Case{42, 2, true, true}, Case{44, 0, true, false},
                         Case{44, 2, true, true}, Case{49, 0, true, true}, Case{45, 2, false, false},
                         Case{110, 0, true, true}, Case{111, 2, false, false}}) {
        const auto zombie = zombieAt(-1000.0f, c.templ, c.feature);
        ASSERT_NE(zombie, nullptr);
        // Only the existence of the sprite is compared here, not whether it hangs in the hand. A
        // zombie can own a weapon sprite that has no parent.
        EXPECT_EQ(zombie->weaponSprite != nullptr, c.weapon) << "template " << c.templ << " feature " << c.feature;
        EXPECT_EQ(zombie->hasThrowWeapon, c.throws) << "template " << c.templ << " feature " << c.feature;
    }
    // A boss's number is its template less 41, so template 50 is boss 9 and template 62 is boss
    // 21.
    const auto nine = zombieAt(-800.0f, 50);
    ASSERT_NE(nine->weaponSprite, nullptr);
    EXPECT_FLOAT_EQ(nine->weaponSprite->getRotation(), 90.0f) << "boss 9 holds its weapon turned in the open hand";
    EXPECT_EQ(nine->normalArmFrameName, "boss_9_arm_normal.png");
}

TEST_F(BodyRowsTest, FamiliesKeepOrClearTheirFlags)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto snow = zombieAt(-1200.0f, 107);
    EXPECT_TRUE(snow->isMysterious);
    EXPECT_FALSE(snow->isPlutoniumZombie) << "the snow zombie never glows";
    EXPECT_EQ(snow->shineSprite, nullptr);
    // The ball must exist and be hidden, which is a different state from the missing shine sprite
    // above: the ball can be shown later without being built.
    ASSERT_NE(snow->ballSprite, nullptr);
    EXPECT_FALSE(snow->ballSprite->isVisible());
    const auto city = zombieAt(-1000.0f, 108);
    EXPECT_FALSE(city->canFly) << "no jetpack for the city zombie";
    EXPECT_EQ(city->jetpackFlame, nullptr);
    const auto tentacled = zombieAt(-800.0f, 76);
    EXPECT_TRUE(tentacled->isPlutoniumZombie);
    EXPECT_FALSE(tentacled->canSwitchToRagdoll);
    for (const auto& tentacle : tentacled->tentacleSprites)
        EXPECT_NE(tentacle, nullptr);
    const auto swamp = zombieAt(-600.0f, 105);
    EXPECT_FLOAT_EQ(swamp->getScaleX(), 1.15f);
    // The offset is compared with the zombie's own standing height, so the check still holds if
    // that height is changed.
    EXPECT_FLOAT_EQ(swamp->healthBarOffsetY, swamp->standingHeight + 40.0f);
    const auto winged = zombieAt(-400.0f, 113);
    EXPECT_TRUE(winged->hasArmor) << "zombie 104 wears its armour whatever the record says";
    ASSERT_NE(winged->leftWing, nullptr);
    // It starts with folded wings: the open wing is hidden and the folded picture, wingThird, is
    // shown in its place.
    EXPECT_FALSE(winged->leftWing->isVisible());
    EXPECT_TRUE(winged->wingThird->isVisible());
    EXPECT_FALSE(winged->lowerArmSprites[0]->isVisible());
    const auto corn = zombieAt(-200.0f, 110);
    EXPECT_TRUE(corn->hasShieldArmor);
    const auto cannon = zombieAt(0.0f, 115, 2);
    ASSERT_NE(cannon->weaponSprite, nullptr);
    // A sprite without a parent is not drawn, so the weapon is there for the throw while nothing
    // appears in the hand.
    EXPECT_EQ(cannon->weaponSprite->getParent(), nullptr) << "the cannon's throw shows no weapon";
    const auto tail = zombieAt(200.0f, 62);
    ASSERT_NE(tail->tailSprite4, nullptr);
    EXPECT_FALSE(tail->shinSprites[0]->isVisible()) << "boss 21's tail end is its own sprite";
}

TEST_F(BodyRowsTest, AZombieStartsWithTheChallengeIconItsKindCanScore)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto data = GameData::sharedData();
    // The three looks of the icon, which the zombie itself holds as two flags, animatedIn and
    // isActive.
    enum Icon { kNone, kGrey, kLit };
    struct Case {
        int challenge;
        int templ;
        int armour;
        Icon icon;
    };
    // 4 armour (lit, only on armour), 10 nailing (not for the unnailable or plutonium), 13 scaring (not for
    // bosses; an elite is no boss record), 1 multi-catch (not for plutonium), 8 big zombies (lit, big only),
    // 3 head shots (every kind), 5 certain equipment (every kind, and it asks for the gear).
    for (const Case c : {Case{4, 12, 0, kNone}, Case{4, 12, 3, kLit}, Case{10, 12, 0, kGrey}, Case{10, 26, 0, kNone},
                         Case{10, 72, 0, kNone}, Case{13, 42, 0, kNone}, Case{13, 80, 0, kGrey}, Case{1, 72, 0, kNone},
                         Case{1, 12, 0, kGrey}, Case{8, 26, 0, kLit}, Case{8, 12, 0, kNone}, Case{3, 42, 0, kGrey},
                         Case{5, 12, 0, kGrey}}) {
        const auto challenge = data->getCurrentChallengeData();
        ASSERT_NE(challenge, nullptr);
        // The challenge record is changed in place, then accepted, and only then is the zombie
        // made, because the test looks at the icon a zombie starts with. Changing the order would
        // show the icon of the previous case.
        challenge->type = c.challenge;
        challenge->subType = 0;
        challenge->target = 10;
        data->acceptFirstChallenge();
        const auto zombie = zombieAt(-1000.0f, c.templ, 0, c.armour);
        ASSERT_NE(zombie, nullptr);
        // A borrowed pointer into the zombie, used only until the removal at the end of this
        // round.
        const auto* icon = zombie->challengeIndicator.get();
        ASSERT_NE(icon, nullptr);
        // An icon that has not come in counts as none, whatever isActive says; only a visible one
        // is split into lit and grey.
        const Icon shown = !icon->animatedIn ? kNone : (icon->isActive ? kLit : kGrey);
        EXPECT_EQ(shown, c.icon) << "challenge " << c.challenge << " template " << c.templ << " armour " << c.armour;
        EXPECT_EQ(zombie->challengeNeedsEquipment, c.challenge == 5) << "challenge " << c.challenge;
        scene->requestActorRemoval(zombie);
        frames(1);
    }
}

TEST_F(BodyRowsTest, EliteNineDiffersFromItsTwinOnlyInTorsoAnchorAndHitPoints)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto regular = zombieAt(-1200.0f, 25);
    const auto elite = zombieAt(-900.0f, 88);
    // The anchors are fractions of the picture: about 0.44 and 0.26 for the regular zombie, 0.47
    // and 0.21 for the elite. They are compared exactly, so both sides must be written as the same
    // fractions.
    EXPECT_EQ(regular->torsoSprite->getAnchorPoint(), (engine::Vec2{0.44f, 21.0f / 80.0f}));
    EXPECT_EQ(elite->torsoSprite->getAnchorPoint(), (engine::Vec2{17.0f / 36.0f, 7.0f / 34.0f}));
    EXPECT_EQ(elite->thighSprites[0]->getPosition(), regular->thighSprites[0]->getPosition());
    EXPECT_EQ(elite->upperArmSprites[1]->getAnchorPoint(), regular->upperArmSprites[1]->getAnchorPoint());
    EXPECT_EQ(regular->maxHitPoints, 1);
    EXPECT_EQ(elite->maxHitPoints, 10);
}

// The assembly after a type's set-up goes by template: an elite shares its twin's set-up, not the jetpack front
// piece or the suit's near-leg exception, which name the regular templates alone.
TEST_F(BodyRowsTest, OnlyTheListedTemplatesGetAJetpackFrontPiece)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        const char* back;  // the picture the flame hangs in
        const char* front; // empty: no front piece
    };
    // Each zombie stands 150 further right than the last, from -1400 to -500 over the seven cases,
    // as none is removed.
    float x = -1400.0f;
    for (const Case c : {Case{25, "zombie_9_jetpack_back.png", "zombie_9_jetpack_front.png"},
                         Case{88, "zombie_9_jetpack_back.png", ""},
                         Case{50, "boss_9_jetpack_back.png", "boss_9_jetpack_front.png"},
                         Case{118, "boss_9_jetpack_back.png", "boss_9_jetpack_front.png"},
                         Case{60, "boss_19_glider.png", "boss_19_jetpack_front.png"},
                         Case{35, "zombie_19_jetpack.png", ""}, Case{98, "zombie_19_jetpack.png", ""}}) {
        const auto zombie = zombieAt(x, c.templ);
        x += 150.0f;
        ASSERT_NE(zombie, nullptr) << c.templ;
        ASSERT_TRUE(zombie->canFly && zombie->jetpackFlame) << c.templ;
        // The back piece is found through the flame, which hangs in it. The cast gives null if the
        // parent is not a sprite, and the next line reports that.
        const auto* jetpack = dynamic_cast<engine::Sprite*>(zombie->jetpackFlame->getParent());
        ASSERT_NE(jetpack, nullptr) << c.templ;
        EXPECT_EQ(jetpack->getDrawName(), c.back) << "template " << c.templ;
        // All matches are collected instead of stopping at the first, so a front piece added twice
        // fails as well as a missing one.
        std::vector<std::string> fronts;
        for (const auto* child : zombie->upperBodyNode->getChildren())
            if (const auto* s = dynamic_cast<const engine::Sprite*>(child);
                s && s->getDrawName().find("jetpack_front") != std::string::npos) {
                fronts.push_back(s->getDrawName());
                // Sharing the torso's anchor keeps the front piece lined up with the torso when
                // the body turns.
                EXPECT_EQ(s->getAnchorPoint(), zombie->torsoSprite->getAnchorPoint()) << "template " << c.templ;
            }
        // An empty name in the case stands for an empty list, not for a list holding one empty
        // name.
        EXPECT_EQ(fronts, std::string(c.front).empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.front})
            << "template " << c.templ;
    }
}

TEST_F(BodyRowsTest, OnlyRegularTwentyFiveKeepsItsNearLegInFrontOfItsSuit)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto regular = zombieAt(-1200.0f, 41);
    const auto elite = zombieAt(-900.0f, 104);
    ASSERT_TRUE(regular && elite);
    // Both wear the same suit type with the head hidden under it, so the leg order checked below
    // is the one difference at stake.
    for (const auto& suit : {regular, elite}) {
        EXPECT_EQ(static_cast<int>(suit->info->armorType), 12);
        EXPECT_TRUE(suit->hasArmor);
        EXPECT_FALSE(suit->head->isVisible());
    }
    // A higher local order is drawn later and so in front: 4 brings the regular zombie's near
    // thigh forward, while the elite's stays at 1.
    EXPECT_EQ(regular->thighSprites[0]->getLocalZOrder(), 4);
    EXPECT_EQ(elite->thighSprites[0]->getLocalZOrder(), 1) << "the elite's suit puts its near leg behind";
    EXPECT_EQ(elite->shinSprites[0]->getLocalZOrder(), 1);
}

TEST_F(BodyRowsTest, ZombieOneOhOneChangesColourLimbByLimbAndOnlyWhereThePictureExists)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto corn = zombieAt(-1000.0f, 110);
    ASSERT_NE(corn, nullptr);
    const auto tintBefore = corn->thighSprites[1]->getColor();
    // The change is made twice on purpose. A second call must not darken the far side again or
    // take the corn out of the hand.
    corn->ZombieSetRed_101();
    corn->ZombieSetRed_101();
    EXPECT_EQ(corn->normalArmFrameName, "zombie_101R_arm_normal.png");
    EXPECT_EQ(corn->thighSprites[1]->getColor().r, tintBefore.r) << "the far side stays darkened";
    EXPECT_EQ(corn->weaponSprite->getParent(), corn->lowerArmSprites[0].get()) << "the corn stays in the hand";
}

TEST_F(BodyRowsTest, ZombieOneOhOneKeepsTheLookOfALimbWhoseColourPictureIsMissing)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto corn = zombieAt(-1000.0f, 110);
    ASSERT_NE(corn, nullptr);
    // Kept as a copy, so the later change of the sprite cannot alter the value it is compared
    // with.
    const engine::Rect legBefore = corn->thighSprites[0]->getTextureRect();
    // Only the orange torso is in the sheet; the placeholder art would make up the others.
    auto& cache = engine::SpriteFrameCache::instance();
    // The numbers only have to differ from the torso's usual rectangle, so that finding them on
    // the sprite proves the new frame was used.
    const engine::Rect orangeTorso{3.0f, 5.0f, 40.0f, 60.0f};
    cache.addSpriteFrame(engine::SpriteFrame::create("zombies.png", orangeTorso), "zombie_101O_torso.png");
    engine::PlaceholderAssets::instance().setEnabled(false);
    corn->ZombieSetOrange_101();
    // The cache and the placeholder art are shared by the whole test program, so both are put back
    // before the expectations run.
    engine::PlaceholderAssets::instance().setEnabled(true);
    cache.removeSpriteFrameByName("zombie_101O_torso.png");
    EXPECT_EQ(corn->torsoSprite->getTextureRect(), orangeTorso);
    EXPECT_EQ(corn->thighSprites[0]->getTextureRect(), legBefore) << "no orange leg in the sheet: it stays yellow";
    // The arm's picture name moves on to orange even though that picture is not in the sheet; only
    // the sprites keep their old look.
    EXPECT_EQ(corn->normalArmFrameName, "zombie_101O_arm_normal.png");
}

} // namespace
