// Hits, armour and splitting, the roads to a catch, throws released at their frames and melee, in a stepped
// hunt.
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "module/data/GameState.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/hunt/controls/HealthBar.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/Surfboard.h"
#include "module/hunt/gear/ZombieBalloon.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/IKJoint.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/util/DataNode.h"
#include "module/util/DebugVariables.h"
#include "module/util/GameSettings.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The harpoons these tests make are handed straight to the zombie's hit handlers, so the armour
// arithmetic is checked without a flight or a collision. The one exception is the sound test,
// which fires a real shot.
class HitsTest : public ZombieWorldTest {
protected:
    // Makes a harpoon with exactly the damage the test wants. It starts at x -1500, clear of the
    // zombies, which these tests place between -900 and 600. Callers often pass the result as a
    // temporary, so the copy in `bullets` is what keeps it alive after the call.
    std::shared_ptr<Bullet> harpoon(int damage)
    {
        auto bullet = Bullet::createWithWorld(scene->world, EquipmentIdHarpoon1, 0.0f, {-1500.0f, 400.0f}, 0.0f,
                                              scene->player, false, 0.0f);
        // Set after creation, so it replaces whatever damage the harpoon was built with, and the
        // expected numbers don't depend on the equipment's own values.
        bullet->damage = damage;
        bullets.push_back(bullet);
        return bullet;
    }
    // Owns the test's bullets until the fixture itself goes, so a zombie or the world can still
    // refer to one in later frames.
    std::vector<std::shared_ptr<Bullet>> bullets;
};

TEST_F(HitsTest, ArmourWearsDownForCoinsAndBreaksAtZero)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 12, 0, 2);
    ASSERT_TRUE(zombie->hasArmor);
    const int points = zombie->armorPoints;
    // With a single point the first hit would already break the armour, and the checks between the
    // two hits would make no sense.
    ASSERT_GT(points, 1);
    zombie->wasHitOnArmorWithBullet(harpoon(1));
    EXPECT_EQ(zombie->armorPoints, points - 1);
    EXPECT_EQ(zombie->pendingArmorCoins, 5) << "five coins per armour point";
    EXPECT_TRUE(zombie->hasArmor);
    // Kept in a variable because its damage is read after the hit. With 8 armour points the first
    // harpoon leaves 7; this one takes those 7 and keeps 100 - 7 = 93.
    const auto heavy = harpoon(100);
    zombie->wasHitOnArmorWithBullet(heavy);
    EXPECT_EQ(zombie->armorPoints, 0);
    EXPECT_FALSE(zombie->hasArmor);
    EXPECT_EQ(heavy->damage, 100 - (points - 1)) << "the bullet keeps what the armour did not take";
    // The coins are those of the last hit and not a running total: with 8 points the light hit
    // left 5 pending, and the heavy one leaves 5 * 7 = 35, not 40.
    EXPECT_EQ(zombie->pendingArmorCoins, 5 * (points - 1));
    EXPECT_EQ(zombie->armorSprites[0], nullptr) << "the armour pictures are gone";
    EXPECT_FLOAT_EQ(zombie->armAnimationTimer, 0.0f);
}

TEST_F(HitsTest, TheSpecialArmoursOf111To113WearDownAndArmourAtExactlyZeroIsGone)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        int damage;
        int armourLeft;
        int bulletLeft;
        bool armoured;
        bool stopsTheBullet;
    };
    // 111 spends its first two hits on its pictures; then all three wear down the same way. Only 113 says
    // whether the bullet stops: it does once the armour is gone.
    const Case cases[] = {
        {111, 2, 1, 0, true, false}, {111, 3, 0, 0, false, false}, {111, 5, 0, 2, false, false},
        {112, 2, 1, 0, true, false}, {112, 3, 0, 0, false, false}, {112, 5, 0, 2, false, false},
        {113, 2, 1, 0, true, false}, {113, 3, 0, 0, false, true},  {113, 5, 0, 2, false, true},
    };
    // Steps of 120 put the nine zombies between -600 and 360, so they can share one hunt without
    // being removed.
    float x = -600.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE("template " + std::to_string(c.templ) + ", damage " + std::to_string(c.damage));
        const auto zombie = zombieAt(x, c.templ);
        x += 120.0f;
        ASSERT_NE(zombie, nullptr);
        // These zombies are asked for without an armour type, so the armour is set by hand. Three
        // points let the damages 2, 3 and 5 fall below, on and above what the armour can take.
        zombie->hasArmor = true;
        zombie->armorPoints = 3;
        // The two picture hits have to be spent first, or the hit from the table would be
        // swallowed by them and take no points.
        if (c.templ == 111) {
            EXPECT_TRUE(zombie->wasHitOnArmorWithBullet(harpoon(1)));
            EXPECT_TRUE(zombie->wasHitOnArmorWithBullet(harpoon(1)));
            EXPECT_EQ(zombie->armorPoints, 3) << "the first two hits take no points";
        }
        const auto bullet = harpoon(c.damage);
        // The return value tells whether the bullet stops here. Damage 5 against 3 points leaves
        // armour 0 and bullet 2 for all three templates, yet the call returns true for 113 and
        // false for 111 and 112.
        EXPECT_EQ(zombie->wasHitOnArmorWithBullet(bullet), c.stopsTheBullet);
        EXPECT_EQ(zombie->armorPoints, c.armourLeft);
        EXPECT_EQ(bullet->damage, c.bulletLeft);
        EXPECT_EQ(zombie->hasArmor, c.armoured);
        // Paid for the points really taken, not for the bullet's damage: damage 5 against 3 points
        // leaves 2 in the bullet, so 5 * (5 - 2) = 15 coins.
        EXPECT_EQ(zombie->pendingArmorCoins, 5 * (c.damage - c.bulletLeft));
        // A spent bullet or spent armour changes nothing more.
        EXPECT_TRUE(zombie->wasHitOnArmorWithBullet(harpoon(0)));
        // Covers both ways of having nothing left to do: in the damage 2 rows one point of armour
        // remains but the bullet has no damage, and in the other rows the armour is already at 0.
        EXPECT_EQ(zombie->armorPoints, c.armourLeft);
    }
}

TEST_F(HitsTest, EachBrokenArmourScoresTheArmourChallengeOnceAfterTheStep)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto data = GameData::sharedData();
    const auto challenge = data->getCurrentChallengeData();
    ASSERT_NE(challenge, nullptr);
    challenge->type = 4; // break zombie armours
    challenge->subType = 0;
    // Above the two breaks this test causes, so the challenge's target is not reached while the
    // score is being watched.
    challenge->target = 5;
    data->acceptFirstChallenge();
    // Wooden swamp armour (one point) breaks at the first hit; metal (eight) only wears down.
    const auto wooden = zombieAt(-300.0f, 12, 0, 1);
    const auto metal = zombieAt(300.0f, 12, 0, 2);
    ASSERT_TRUE(wooden->hasArmor);
    ASSERT_TRUE(metal->hasArmor);
    wooden->wasHitOnArmorWithBullet(harpoon(1));
    metal->wasHitOnArmorWithBullet(harpoon(1));
    EXPECT_EQ(challenge->score, 0) << "scored by the scene after the step, not inside it";
    // The hit marks the zombie and the scene turns that mark into a score when it steps, so the
    // score can be read only after some frames have run.
    frames(2);
    EXPECT_EQ(challenge->score, 1) << "the wooden armour broke; the metal one still holds";
    EXPECT_EQ(wooden->info->armorType, ArmorTypeNone) << "the zombie's record lost its armour";
    // The mark is down again once it has been scored. Were it left up, the same broken armour
    // could score once more in a later step.
    EXPECT_FALSE(wooden->armorBrokeThisStep);
    frames(30);
    wooden->wasHitOnArmorWithBullet(harpoon(1));
    frames(2);
    EXPECT_EQ(challenge->score, 1) << "a zombie without armour breaks none";
    // The first hit left the metal armour with 7 of its 8 points; 100 damage takes them together,
    // and that counts as one break, not as seven.
    metal->wasHitOnArmorWithBullet(harpoon(100));
    frames(2);
    EXPECT_EQ(challenge->score, 2);
}

TEST_F(HitsTest, SplittingBossSplitsWhenItsHitPointsCrossAMultipleOfForty)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // Boss 11's record with the practice body until the boss bodies exist.
    auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(52));
    ASSERT_EQ(static_cast<int>(info->zombieId), 700);
    const auto boss = scene->addZombieWithCoords({0.0f, groundY() + 40.0f}, info);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->isBossZombie);
    int splits = 0;
    int hits = 0;
    // Event names are made per zombie, so the listeners hear this boss and not another one. The
    // counters are captured by reference and therefore have to outlive the calls that raise the
    // events.
    auto onSplit = QVUtils::addCustomEventListenerCallWithVoid(boss->eventName("BOSS_SPLIT"), [&splits] { ++splits; });
    auto onHit = QVUtils::addCustomEventListenerCallWithVoid(boss->eventName("BOSS_GET_HIT"), [&hits] { ++hits; });
    // Starting at 85 puts the first hit on an edge: 85 and 80 both hold two whole forties, so
    // landing exactly on 80 is no crossing. The next hit goes to 70, which holds one, and that
    // splits the boss.
    boss->maxHitPoints = boss->hitPoints = 85;
    boss->damageDone(5);
    // Waits past the 0.1 s delay before checking for no split; checked at once, the count would be
    // 0 even if a split were on its way.
    seconds(0.2f);
    EXPECT_EQ(splits, 0) << "80 and 85 lie between the same multiples of 40";
    boss->damageDone(10);
    EXPECT_EQ(splits, 0) << "the split comes 0.1 s later";
    seconds(0.2f);
    EXPECT_EQ(splits, 1);
    // For this boss `hitsTaken` counts the splits and not the hits: two hits have landed, as the
    // BOSS_GET_HIT events show, but just one crossed a multiple of 40.
    EXPECT_EQ(boss->hitsTaken, 1);
    EXPECT_EQ(hits, 2);
    boss->hitPoints = 0;
    boss->damageDone(5);
    EXPECT_EQ(hits, 2) << "nothing happens without hit points";
}

TEST_F(HitsTest, HeadShotsAndNailsCountForTheirChallengesAndZombieFifteenCountsArmourHits)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto fifteen = zombieAt(0.0f, 31);
    // The count is shared by the zombies and not kept in one of them, so it has to start from a
    // known value whatever ran before.
    permanentArmorHitCount = 0;
    fifteen->wasShotOnPermanentArmorWithHarpoon(harpoon(1));
    fifteen->wasShotOnPermanentArmorWithHarpoon(harpoon(1));
    EXPECT_EQ(permanentArmorHitCount, 2);
    // A zombie that was itself never hit takes its hint from the shared count. This one is made
    // after two hits and shows none; the one made after the third has it from the start.
    EXPECT_FALSE(zombieAt(300.0f, 31)->crosshairHintShown);
    fifteen->wasShotOnPermanentArmorWithHarpoon(harpoon(1));
    EXPECT_TRUE(zombieAt(600.0f, 31)->crosshairHintShown) << "three hits since the last head shot";
    fifteen->wasShotInHeadWithHarpoon();
    EXPECT_EQ(permanentArmorHitCount, 0);
}

TEST_F(HitsTest, CrosshairHintAppearsOverZombieFifteenAfterThreeArmourHitsAndFollowsIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // Reset before the zombie is made, because a new zombie with this template already takes its
    // hint from the count.
    permanentArmorHitCount = 0;
    const auto fifteen = zombieAt(0.0f, 31);
    ASSERT_TRUE(fifteen->crosshairHint);
    frames(10);
    EXPECT_FALSE(fifteen->crosshairHint->isVisible()) << "no hits yet";
    for (int i = 0; i < 3; ++i)
        fifteen->wasShotOnPermanentArmorWithHarpoon(harpoon(1));
    frames(1);
    EXPECT_TRUE(fifteen->crosshairHintShown);
    EXPECT_TRUE(fifteen->crosshairHint->isVisible());
    EXPECT_NEAR(fifteen->crosshairHint->getPositionX(), fifteen->getPositionX(), 40.0f);
    EXPECT_GT(fifteen->crosshairHint->getPositionY(), fifteen->getPositionY()) << "over the body";
    // A jump of 300 points against a tolerance of 40: a hint left where it first appeared would
    // fail the next check.
    fifteen->teleportToPosition({300.0f, groundY() + 40.0f});
    frames(2);
    EXPECT_NEAR(fifteen->crosshairHint->getPositionX(), fifteen->getPositionX(), 40.0f) << "it follows";
    // The head shot sets the shared count back to 0, but a hint that is already up does not depend
    // on the count any more.
    fifteen->wasShotInHeadWithHarpoon();
    EXPECT_TRUE(fifteen->crosshairHint->isVisible()) << "once shown it stays";
    permanentArmorHitCount = 0;
}

TEST_F(HitsTest, TheLastBossSplitsOneStageAHitBelow120)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto boss = scene->addZombieWithCoords({0.0f, groundY() + 40.0f},
                                                 ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(66)));
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(static_cast<int>(boss->info->zombieId), 980);
    int splits = 0;
    auto onSplit = QVUtils::addCustomEventListenerCallWithVoid(boss->eventName("BOSS_SPLIT"), [&splits] { ++splits; });
    // Hit points left after each hit, the stage it reaches and the splits so far.
    struct Step {
        int left, stage, splits;
    };
    // The stages' edges are 120, 90, 60 and 30, and reaching an edge is enough. A hit moves the
    // boss on by at most one stage: 90 to 20 passes both 60 and 30 but gives just stage 3, and the
    // small hit to 19 then gives stage 4. From 100 to 95 no new edge is reached, so nothing
    // changes.
    const std::vector<std::vector<Step>> runs = {
        {{125, 0, 0}, {100, 1, 1}, {95, 1, 1}, {90, 2, 2}, {20, 3, 3}, {19, 4, 4}, {5, 4, 4}},
        // One point either side of each stage's edge.
        {{121, 0, 0}, {120, 1, 1}, {91, 1, 1}, {90, 2, 2}, {61, 2, 2}, {60, 3, 3}, {31, 3, 3}, {30, 4, 4}},
    };
    for (const auto& run : runs) {
        // The same boss serves both runs. Its hit points, its stage in `hitsTaken` and the local
        // split count go back together, or the second run would begin at stage 4.
        boss->maxHitPoints = boss->hitPoints = 130;
        boss->hitsTaken = 0;
        splits = 0;
        for (const Step step : run) {
            // The table holds the hit points to be left, so the damage is the difference: the
            // first step of the first run is 130 - 125 = 5.
            boss->damageDone(boss->hitPoints - step.left);
            // The stage changes with the hit, but the split event comes after a short delay, so
            // the count is read once that has passed.
            seconds(0.2f);
            EXPECT_EQ(boss->hitsTaken, step.stage) << "at " << step.left;
            EXPECT_EQ(splits, step.splits) << "at " << step.left;
        }
    }
}

TEST_F(HitsTest, HealthBarCountsTheArmourDownAndGoesWithIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 12, 0, 2);
    // A reference of the test's own: the zombie drops its bar when the armour breaks, and
    // `isRemoved` is read from the bar after that.
    const auto bar = zombie->healthBar;
    ASSERT_NE(bar, nullptr);
    const int points = zombie->armorPoints;
    ASSERT_GT(points, 1);
    EXPECT_TRUE(bar->isSetUp);
    EXPECT_EQ(bar->maxHealth, points) << "one dot per armour point";
    EXPECT_EQ(static_cast<int>(bar->healthDots.size()), points);
    EXPECT_TRUE(bar->isVisible());
    zombie->wasHitOnArmorWithBullet(harpoon(1));
    EXPECT_EQ(bar->currentHealth, points - 1);
    zombie->wasHitOnArmorWithBullet(harpoon(100));
    EXPECT_TRUE(bar->isRemoved);
    EXPECT_EQ(zombie->healthBar, nullptr);

    // Without armour or shield there is nothing to show.
    const auto bare = zombieAt(300.0f, 12);
    ASSERT_NE(bare->healthBar, nullptr);
    EXPECT_FALSE(bare->healthBar->isVisible());

    // A christmas zombie shows its hit points instead.
    const auto christmas = zombieAt(-300.0f, 114);
    ASSERT_NE(christmas->healthBar, nullptr);
    EXPECT_EQ(christmas->healthBar->maxHealth, christmas->startHitPoints);
    // With more than one hit point the zombie survives the hit, so the bar is compared with a
    // number that is still above zero.
    ASSERT_GT(christmas->hitPoints, 1);
    christmas->damageDone(1);
    EXPECT_EQ(christmas->healthBar->currentHealth, christmas->hitPoints);

    // Their neighbours on either side of the christmas range keep the bar on the armour.
    for (int templ : {113, 117}) {
        const auto neighbour = zombieAt(600.0f, templ, 0, 2);
        ASSERT_NE(neighbour->healthBar, nullptr) << templ;
        const int shown = neighbour->healthBar->currentHealth;
        // If the bar shows 8, the zombie gets 13 hit points and the hit leaves 12. A bar that
        // followed hit points would then show 12 instead of staying at 8.
        neighbour->hitPoints = shown + 5; // so a bar showing hit points would show another number
        neighbour->damageDone(1);
        EXPECT_EQ(neighbour->healthBar->currentHealth, shown) << "template " << templ;
        // Both neighbours stand at x 600, so the first has to be out of the scene before the
        // second is made. Removal is a request, hence the frames after it.
        scene->requestActorRemoval(neighbour);
        frames(2);
    }
}

TEST_F(HitsTest, AHarpoonOnWoodenArmourSoundsOfWoodAndOnAnyOtherOfMetal)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    // The test learns which sound was played from the sound cache, so playing has to be switched
    // on first.
    GameSettings::sharedSettings().updateSounds(true);
    // The zombie must still be standing where the shot is aimed when the harpoon arrives.
    DebugVariables::sharedVariables()->zombiesStayInPlace = true;
    // Armour types: wood of the swamp, beach, snow and city; metal of the swamp; the lagoon's wood sounds of metal.
    const std::pair<int, bool> armours[] = {{1, true}, {3, true}, {5, true}, {7, true}, {2, false}, {9, false}};
    float x = -900.0f;
    for (const auto& [armour, wooden] : armours) {
        const auto zombie = zombieAt(x, 12, 0, armour);
        x += 300.0f;
        ASSERT_TRUE(zombie->hasArmor) << armour;
        frames(10);
        // Without this the cache could still hold the sound of the armour tested before, and both
        // checks below would read a leftover.
        SoundPlayer::sharedPlayer()->stopAllSounds();
        // The shot starts 80 points to the left of the zombie and 10 above its position, near
        // enough to strike within the 20 frames that follow.
        const engine::Vec2 at = zombie->getPosition() + engine::Vec2{-80.0f, 10.0f};
        bullets.push_back(Bullet::createWithWorld(scene->world, EquipmentIdHarpoon1, 1.0f, at, 0.0f, scene->player, false, 0.0f));
        frames(20);
        // Playing a sound caches its name, and stopping every sound empties the cache.
        EXPECT_EQ(qv::SoundWrapper::isCached("wpn_harpoon_hit_armor_wood.aifc"), wooden) << "armour " << armour;
        // Checked together with the wooden sound, so that playing both sounds, or neither, fails
        // as well as playing the wrong one.
        EXPECT_EQ(qv::SoundWrapper::isCached("wpn_harpoon_hit_armor_metal.aifc"), !wooden) << "armour " << armour;
        scene->requestActorRemoval(zombie);
        frames(2);
    }
    // The debug variables are one shared object, so the switch is put back for whoever uses them
    // next.
    DebugVariables::sharedVariables()->zombiesStayInPlace = false;
}

class CatchTest : public ZombieWorldTest {};

TEST_F(CatchTest, EveryRoadEndsCaughtWithItsGear)
{
    for (int fps : {60, 30}) {
        ASSERT_NE(start(fps), nullptr);
        sendPlayerAway();
        // Net and trap: caught at once, no hit points left, out of action.
        const auto netted = zombieAt(-600.0f, 22);
        netted->catchOnNetOrTrap();
        EXPECT_TRUE(netted->isCaughtOnNetOrTrap);
        EXPECT_EQ(netted->hitPoints, 0);
        EXPECT_EQ(netted->stateChanges.back().state, "caught");
        // Tesla: the shock of an actor without hit points catches it with the gun's id.
        const auto shocked = zombieAt(-200.0f, 22);
        shocked->hitPoints = 0;
        shocked->electrocute();
        EXPECT_TRUE(shocked->isCaught);
        EXPECT_EQ(shocked->catchType, EquipmentIdTeslaGun);
        // Harpoon: with no hit points left the harpoon catches it.
        const auto harpooned = zombieAt(200.0f, 22);
        harpooned->hitPoints = 0;
        harpooned->actorHarpooned();
        EXPECT_TRUE(harpooned->isHarpooned);
        // Tranquilliser: asleep and caught with catch kind 5.
        const auto sleeper = zombieAt(600.0f, 22);
        // The darts are set directly instead of being shot. Falling asleep takes time, so the
        // catch is looked for three seconds later.
        sleeper->tranquilizerDartCount = 3;
        seconds(3.0f);
        EXPECT_TRUE(sleeper->isCaught);
        EXPECT_EQ(sleeper->catchType, 5);
        // The four zombies were caught in different ways, but from here on they owe the same
        // behaviour: a second of stepping may shift each by less than 20 points, which allows for
        // settling but not for walking.
        for (const auto& caught : {netted, shocked, harpooned, sleeper}) {
            const float x = caught->getPositionX();
            seconds(1.0f);
            EXPECT_NEAR(caught->getPositionX(), x, 20.0f) << "a caught zombie does not walk off";
        }
        // Takes the world down and builds a new one for the next frame rate. The pair has to stay
        // in this order: the test framework calls SetUp before the test body and TearDown after
        // it, so the loop must leave a set-up world behind.
        TearDown();
        SetUp();
    }
}

TEST_F(CatchTest, AWingedZombieBreaksItsWingsWhenANetOrAHarpoonCatchesIt)
{
    // Regular zombie 17 (template 33) and boss 17 (template 58) fold their arms into their wings.
    for (int templ : {33, 58}) {
        for (bool byHarpoon : {false, true}) {
            ASSERT_NE(start(), nullptr);
            sendPlayerAway();
            const auto zombie = zombieAt(-600.0f, templ);
            ASSERT_TRUE(zombie->wingsBreakable) << templ;
            ASSERT_NE(zombie->leftWing, nullptr) << templ;
            // Needed for the boss: with hit points left a net merely holds it, and the catch that
            // breaks the wings would not happen.
            zombie->hitPoints = 0;
            if (byHarpoon)
                zombie->actorHarpooned();
            else
                zombie->catchOnNetOrTrap();
            const std::string road = std::to_string(templ) + (byHarpoon ? " harpoon" : " net");
            // Read straight after the call, with no frame in between, because the mark stands for
            // the current step.
            EXPECT_TRUE(zombie->wingsBrokeThisStep) << road;
            // The third wing may be missing, so the loop skips empty pointers; the left wing was
            // required above.
            for (const auto& wing : {zombie->leftWing, zombie->rightWing, zombie->wingThird})
                if (wing) {
                    EXPECT_FALSE(wing->isVisible()) << road;
                }
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_TRUE(zombie->upperArmSprites[i]->isVisible()) << road;
                EXPECT_TRUE(zombie->lowerArmSprites[i]->isVisible()) << road;
            }
            TearDown();
            SetUp();
        }
    }
}

TEST_F(CatchTest, BossWithHitPointsIsHeldNotCaught)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto boss = scene->addZombieWithCoords({0.0f, groundY() + 40.0f},
                                                 ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(52)));
    boss->hitPoints = 1;
    boss->catchOnNetOrTrap();
    EXPECT_FALSE(boss->isCaughtOnNetOrTrap);
    EXPECT_EQ(boss->mood, 0);
    // The hold is counted in sixtieths of a second and cut to a whole number, so a hold of 2.5 s
    // would be 150 frames.
    EXPECT_EQ(boss->netStruggleFrames, static_cast<int>(boss->info->netHoldSeconds * 60.0f));
    boss->hitPoints = 0;
    // The same boss and the same call with no hit points left: that alone turns the hold into a
    // catch.
    boss->catchOnNetOrTrap();
    EXPECT_TRUE(boss->isCaughtOnNetOrTrap);
}

TEST_F(CatchTest, ChallengeIconAnimatesInOnceAndTakesTheLookAsked)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 12);
    const auto icon = ChallengeIndicator::createWithType(true);
    // Hung on the zombie by hand, so the look of the icon is tested without a running challenge.
    // The icon holds two sprites, and switching the look shows one and hides the other.
    zombie->challengeIndicator = icon;
    zombie->showActiveChallengeIcon(true);
    EXPECT_TRUE(icon->animatedIn);
    EXPECT_TRUE(icon->isActive);
    zombie->showDeactiveChallengeIcon(true);
    EXPECT_FALSE(icon->isActive);
    EXPECT_TRUE(icon->inactiveSprite->isVisible()) << "the grey look";
    EXPECT_FALSE(icon->activeSprite->isVisible());
    zombie->challengeIndicator.reset();
}

TEST_F(CatchTest, InAZombieWaveACatchScoresNoChallengeAndSendsNoIcon)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto data = GameData::sharedData();
    const auto challenge = data->getCurrentChallengeData();
    ASSERT_NE(challenge, nullptr);
    challenge->type = 7; // catch small zombies
    challenge->subType = 0;
    challenge->target = 10;
    data->acceptFirstChallenge();
    ASSERT_TRUE(data->shouldAddChallengeIconForCatchingSmallZombies());
    float x = -300.0f;
    // The same challenge is used with the wave on and then off, so the difference in score and
    // icon can come from nothing but the wave. The second catch also shows that the challenge was
    // able to score.
    for (const bool wave : {true, false}) {
        const auto zombie = zombieAt(x, 12);
        x += 600.0f;
        // The challenge counts small zombies, so the mark is set by hand and does not depend on
        // the template's size.
        zombie->info->isSmallZombie = true;
        zombie->challengeIndicator = ChallengeIndicator::createWithType(true);
        const int before = challenge->score;
        // The game state is shared, so the wave is switched on just around the call and off again
        // before the checks, which may leave the loop body early.
        GameState::sharedState()->zombieWaveHunt = wave;
        zombie->challengeCheckAfterCatch();
        GameState::sharedState()->zombieWaveHunt = false;
        EXPECT_EQ(zombie->challengeIndicator != nullptr, wave) << "the icon flies to the HUD only outside a wave";
        EXPECT_EQ(challenge->score, before + (wave ? 0 : 1)) << wave;
        zombie->challengeIndicator.reset();
    }
}

TEST_F(CatchTest, ACatchScoresTheEquipmentChallengeOfTheGearThatCaughtIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto data = GameData::sharedData();
    const auto challenge = data->getCurrentChallengeData();
    ASSERT_NE(challenge, nullptr);
    challenge->type = 5; // catch with a certain equipment
    // Far above the two points the four catches can score, so the challenge stays open throughout.
    challenge->target = 100;
    data->acceptFirstChallenge();
    // The gear's own hit marks the zombie; the catch that follows scores the challenge of that gear only.
    struct Road {
        const char* gear;
        void (*hit)(Zombie&);
        int subtype;
    };
    const Road roads[] = {
        {"tesla", [](Zombie& z) { z.electrocute(); }, 6},
        {"freezer", [](Zombie& z) { z.freezeActor(); }, 9},
    };
    float x = -600.0f;
    for (const auto& road : roads) {
        // Either gear is tried under both subtypes, four catches in all. Two of them score: the
        // tesla under 6 and the freezer under 9.
        for (const int subtype : {6, 9}) {
            challenge->subType = subtype;
            const auto zombie = zombieAt(x, 22);
            x += 200.0f;
            zombie->hitPoints = 0;
            road.hit(*zombie);
            // Taken after the gear's hit and before the net, so the point that is counted has to
            // come from the catch. The net does the catching, but the credit goes to the gear that
            // marked the zombie.
            const int before = challenge->score;
            zombie->catchOnNetOrTrap();
            EXPECT_EQ(challenge->score, before + (subtype == road.subtype ? 1 : 0))
                << road.gear << " under the challenge of subtype " << subtype;
            scene->requestActorRemoval(zombie);
            frames(2);
        }
    }
}

TEST_F(CatchTest, OnlyACatchByTheChallengesGearSendsTheIconToTheHud)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto data = GameData::sharedData();
    const auto challenge = data->getCurrentChallengeData();
    ASSERT_NE(challenge, nullptr);
    challenge->type = 5; // catch with a certain equipment: the tesla
    challenge->subType = 6;
    challenge->target = 100;
    data->acceptFirstChallenge();
    const struct {
        const char* gear;
        void (*hit)(Zombie&);
        bool sent;
    } roads[] = {
        {"tesla", [](Zombie& z) { z.electrocute(); }, true},
        {"freezer", [](Zombie& z) { z.freezeActor(); }, false},
    };
    float x = -300.0f;
    for (const auto& road : roads) {
        SCOPED_TRACE(road.gear);
        const auto zombie = zombieAt(x, 22);
        x += 300.0f;
        // Here the zombie received its icon by itself when it was made, because the challenge was
        // already accepted. It has to be there first, or its absence after the catch would prove
        // nothing.
        ASSERT_TRUE(zombie->challengeIndicator) << "the zombie shows the challenge's icon";
        zombie->hitPoints = 0;
        road.hit(*zombie);
        zombie->catchOnNetOrTrap();
        // A sent icon leaves the zombie for the HUD.
        EXPECT_EQ(zombie->challengeIndicator == nullptr, road.sent);
        scene->requestActorRemoval(zombie);
        frames(2);
    }
}

TEST_F(CatchTest, TheEquipmentIconIsLitOnlyWhileTheChallengesGearIsHeld)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 12);
    const auto icon = ChallengeIndicator::createWithType(true);
    zombie->challengeIndicator = icon;
    zombie->challengeNeedsEquipment = true;
    zombie->challengeEquipment = EquipmentIdTeslaGun;
    // Remembered and put back at the end, since the weapon lives in the shared game state.
    const int held = GameState::sharedState()->challengeWeapon;
    // Tesla, harpoon, tesla: the third step shows that the icon lights up again and is not merely
    // switched off for good.
    for (const auto& [weapon, lit] : {std::pair{int{EquipmentIdTeslaGun}, true}, std::pair{int{EquipmentIdHarpoon1}, false},
                                      std::pair{int{EquipmentIdTeslaGun}, true}}) {
        GameState::sharedState()->challengeWeapon = weapon;
        zombie->updateChallengeIconForEquipment();
        EXPECT_EQ(icon->isActive, lit) << "holding " << weapon;
    }
    GameState::sharedState()->challengeWeapon = held;
    zombie->challengeIndicator.reset();
}

TEST_F(CatchTest, OnlyAZombieWithoutHitPointsLetsGoOfItsBoardBalloonAndUmbrella)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    float x = -600.0f;
    for (const int hitPoints : {1, 0}) {
        SCOPED_TRACE(testing::Message() << hitPoints << " hit points");
        const auto rider = zombieAt(x, 20);
        // Both switches have to be on before the add calls, as the zombie may not have been given
        // a board or a balloon by its own chance.
        rider->maySurf = rider->mayUseBalloon = true;
        rider->addPossibleSurfBoard();
        rider->addPossibleBalloon();
        // Without this check the round at 0 hit points would pass for a zombie that had nothing to
        // drop.
        ASSERT_TRUE(rider->surfboard && rider->balloon);
        const auto carrier = zombieAt(x + 300.0f, 32);
        ASSERT_TRUE(carrier->umbrellaSprite);
        // The rounds place riders at -600 and 0 and carriers at -300 and 300; the two balloon
        // zombies after the loop then stand at 600 and 900, clear of these.
        x += 600.0f;
        for (const auto& zombie : {rider, carrier}) {
            zombie->hitPoints = hitPoints;
            zombie->dropItemsOnHand();
        }
        const bool kept = hitPoints > 0;
        EXPECT_EQ(static_cast<bool>(rider->surfboard), kept);
        EXPECT_EQ(static_cast<bool>(rider->balloon), kept);
        // The umbrella is tracked by a flag, unlike the board and the balloon, whose pointers are
        // emptied when they are let go.
        EXPECT_EQ(carrier->umbrellaDropped, !kept);
        frames(2);
    }
    // The hand that held the balloon takes the arm of its own kind: the balloon boss its boss arm.
    for (const auto& [templ, arm] : {std::pair{18, "zombie_18_arm_normal.png"}, std::pair{59, "boss_18_arm_normal.png"}}) {
        SCOPED_TRACE(templ);
        const auto zombie = zombieAt(x, templ);
        x += 300.0f;
        zombie->mayUseBalloon = true;
        zombie->addPossibleBalloon();
        // The balloon is held by the arm at index 1, so that is the arm whose picture is looked at
        // after the drop.
        ASSERT_TRUE(zombie->balloon && zombie->lowerArmSprites[1]);
        zombie->hitPoints = 0;
        zombie->dropItemsOnHand();
        ASSERT_TRUE(zombie->lowerArmSprites[1]->getSpriteFrame());
        EXPECT_EQ(zombie->lowerArmSprites[1]->getSpriteFrame()->getName(), arm);
    }
}

TEST_F(CatchTest, ACaughtWingedZombieLosesItsWingsAndShowsBothArms)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto winged = zombieAt(0.0f, 33);
    ASSERT_TRUE(winged->wingsBreakable && winged->wingThird);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(winged->upperArmSprites[i] && winged->lowerArmSprites[i]);
        // Hidden by hand first, so that finding the arms visible afterwards shows that the catch
        // brought them out and that they were not simply visible before.
        winged->upperArmSprites[i]->setVisible(false);
        winged->lowerArmSprites[i]->setVisible(false);
    }
    winged->catchOnNetOrTrap();
    EXPECT_FALSE(winged->wingThird->isVisible());
    EXPECT_TRUE(winged->wingsBrokeThisStep);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(winged->upperArmSprites[i]->isVisible()) << "upper arm " << i;
        EXPECT_TRUE(winged->lowerArmSprites[i]->isVisible()) << "lower arm " << i;
    }
}

TEST_F(CatchTest, TheBaitThiefCarriesOffTheBaitWhenItsStunEnds)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto thief = zombieAt(0.0f, 45); // boss 4
    const auto bait =
        Bait::createWithWorld(scene->world, {100.0f, groundY() + 20.0f}, true, EquipmentIdBrainBait, 1, false, 0.0f);
    ASSERT_NE(bait, nullptr);
    // Put in place of the thief's own discovery of the bait. When the stun ends the thief moves on
    // from this pointer: it takes the bait as `carriedBait` and starts to run.
    thief->baitOnGround = bait;
    thief->stunEnded();
    EXPECT_TRUE(thief->runningWithBait);
    EXPECT_EQ(thief->carriedBait, bait);
    EXPECT_TRUE(bait->carried) << "the bait knows it is carried off";
    thief->carriedBait.reset();
    thief->baitOnGround.reset();
}

class ThrowTest : public ZombieWorldTest {};

TEST_F(ThrowTest, HammerIsReleasedAQuarterSecondIntoTheThrow)
{
    for (int fps : {60, 30}) {
        ASSERT_NE(start(fps), nullptr);
        sendPlayerAway();
        const auto thrower = zombieAt(0.0f, 12, 2);
        ASSERT_TRUE(thrower->hasThrowWeapon);
        std::vector<int> kinds;
        int releasedAtFrame = -1;
        int frame = 0;
        auto listener = QVUtils::addCustomEventListenerCallWithEventCustom(
            thrower->eventName("THROW_WEAPON"), [&](engine::EventCustom* event) {
                // The event carries an untyped pointer, so the cast has to match what the thrower
                // sends. Everything needed is taken or checked inside the callback.
                auto* data = static_cast<Zombie::ThrownData*>(event->getUserData());
                kinds.push_back(data->throwInfo->intValue());
                EXPECT_NE(data->weaponSprite, nullptr) << "a hammer flies as a picture";
                EXPECT_EQ(data->zombie.get(), thrower.get());
                releasedAtFrame = frame;
            });
        thrower->throwWeaponToPlayer();
        EXPECT_TRUE(thrower->throwInProgress);
        thrower->throwWeaponToPlayer(); // a second start while one runs does nothing
        // Stops at the release or after one second, whichever comes first. `frame` goes up after
        // the step, so a release during the first step is recorded as frame 0.
        while (frame < fps && kinds.empty()) {
            frames(1);
            ++frame;
        }
        ASSERT_EQ(kinds.size(), 1u) << fps;
        EXPECT_EQ(kinds[0], 0);
        // A quarter second is 15 frames at 60 per second and 7.5 at 30. The allowance is 2.5
        // frames, about 0.04 s and 0.08 s, which covers the rounding to whole frames and the
        // counting from 0.
        EXPECT_NEAR(static_cast<float>(releasedAtFrame) / static_cast<float>(fps), 0.25f, 2.5f / fps) << fps;
        EXPECT_FALSE(thrower->throwInProgress);
        EXPECT_FALSE(thrower->hasThrowWeapon) << "a hammer does not come back";
        EXPECT_EQ(thrower->weaponSprite, nullptr);
        // Another second gives the second start time to show itself, had it been queued instead of
        // ignored.
        seconds(1.0f);
        EXPECT_EQ(kinds.size(), 1u);
        TearDown();
        SetUp();
    }
}

TEST_F(ThrowTest, SnowballThrowerHoldsItsNextThrowAndBubblesLeaveAtOnce)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto snow = zombieAt(0.0f, 29, 5);
    ASSERT_EQ(snow->attackKind, 2);
    snow->throwWeaponToPlayer();
    seconds(0.5f);
    EXPECT_TRUE(snow->throwHeld);
    EXPECT_TRUE(snow->instantThrow);
    EXPECT_TRUE(snow->hasThrowWeapon) << "a snowball thrower keeps throwing";

    const auto bubbler = zombieAt(400.0f, 38, 11);
    int released = 0;
    auto listener = QVUtils::addCustomEventListenerCallWithVoid(bubbler->eventName("THROW_WEAPON"), [&released] { ++released; });
    bubbler->throwWeaponToPlayer();
    // Read with no frame stepped since the call, so the release happened inside
    // `throwWeaponToPlayer`.
    EXPECT_EQ(released, 1) << "a bubble needs no swing";
    EXPECT_FALSE(bubbler->throwInProgress);
}

TEST_F(ThrowTest, BossesThatCallCreaturesSendOnlyTheirEventAndTheOwlBossCountsItsOwls)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        int kind;
        const char* word; // sent with the zombie's number
        int times;
        int owls;
    };
    const Case cases[] = {
        {55, 760, "EVENT_ZOMBIE_WOLF_HARPOOON", 1, 0},
        {56, 780, nullptr, 0, 0}, // the flying ice trap goes through the player's equipment
        {60, 860, "EVENT_ZOMBIE_OWL_HARPOOON", 1, 1},
        {64, 940, "EVENT_ZOMBIE_JELLYFISH_HARPOOON", 5, 0},
    };
    for (const Case& c : cases) {
        const auto boss = zombieAt(0.0f, c.templ);
        ASSERT_NE(boss, nullptr) << c.templ;
        ASSERT_EQ(static_cast<int>(boss->info->zombieId), c.kind);
        int thrown = 0, bait = 0, equipment = -1;
        std::vector<engine::Vec2> points;
        CustomListenerHandle own;
        // The ice trap boss has no word of its own, so the handle stays empty and `points` must
        // stay empty too, matching its 0 in `times`.
        if (c.word)
            own = QVUtils::addCustomEventListenerCallWithEventCustom(boss->eventName(c.word), [&points](engine::EventCustom* e) {
                points.push_back(*static_cast<const engine::Vec2*>(e->getUserData()));
            });
        auto throws = QVUtils::addCustomEventListenerCallWithVoid(boss->eventName("THROW_WEAPON"), [&thrown] { ++thrown; });
        // This event name has no zombie number in it, unlike the two above, as the throw goes by
        // way of the player's equipment. The payload is a plain int, copied out during the call.
        auto baits = QVUtils::addCustomEventListenerCallWithEventCustom("EVENT_PLAYER_THROW_BAIT", [&](engine::EventCustom* e) {
            ++bait;
            equipment = *static_cast<const int*>(e->getUserData());
        });
        // The boss's weapon state is noted before the throw, because calling a creature must leave
        // it as it was, while an ordinary hammer throw uses the weapon up.
        const bool held = boss->hasThrowWeapon;
        const auto weapon = boss->weaponSprite;
        const int owlsBefore = GameData::sharedData()->owlReleaseCounter();
        // Stands for the swing that would normally come first: the release is called directly, so
        // the test can also see it end the throw.
        boss->throwInProgress = true;
        boss->weaponThrown();
        ASSERT_EQ(static_cast<int>(points.size()), c.times) << c.templ;
        // One creature where the boss stands, or five jellyfish in a fan over it from its left toward its right.
        const engine::Vec2 fan[] = {{-200.0f, 0.0f}, {-161.8f, 117.6f}, {-61.8f, 190.2f}, {61.8f, 190.2f}, {161.8f, 117.6f}};
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The fan lies on a half circle of radius 200 in steps of 36 degrees, starting at 180:
            // the second point is 200 * cos 144 = -161.8 and 200 * sin 144 = 117.6. The fifth
            // stands at 36 degrees, so none lies level on the right.
            const engine::Vec2 expected = boss->getPosition() + (c.times == 5 ? fan[i] : engine::Vec2{});
            EXPECT_NEAR(points[i].x, expected.x, 0.1f) << c.templ << " point " << i;
            EXPECT_NEAR(points[i].y, expected.y, 0.1f) << c.templ << " point " << i;
        }
        EXPECT_EQ(bait, c.kind == 780 ? 1 : 0) << c.templ;
        if (c.kind == 780) {
            EXPECT_EQ(equipment, 29) << "the flying ice trap";
        }
        EXPECT_EQ(thrown, 0) << c.templ << " throws nothing of its own";
        EXPECT_FALSE(boss->throwInProgress) << c.templ;
        EXPECT_EQ(boss->hasThrowWeapon, held) << c.templ;
        EXPECT_EQ(boss->weaponSprite, weapon) << c.templ;
        // Compared as a difference, since the counter belongs to the shared game data and need not
        // start at 0.
        EXPECT_EQ(GameData::sharedData()->owlReleaseCounter() - owlsBefore, c.owls) << c.templ;
        // The bosses all stand at x 0, so one has to be gone before the next is made.
        scene->requestActorRemoval(boss);
        frames(2);
    }
}

TEST_F(ThrowTest, MeleeStrikesThePlayerBesideIt)
{
    ASSERT_NE(start(), nullptr);
    putPlayerAt(-1100.0f);
    seconds(0.5f);
    const auto zombie = zombieAt(playerAt().x + 30.0f, 20);
    // The zombie stands 30 points to the right of the player, so it has to face left for the blow
    // to reach.
    zombie->updateMovingDirectionInstantlyToRight(false);
    frames(1);
    zombie->performMeleeAttack(1);
    EXPECT_TRUE(zombie->isMeleeAttacking);
    // The blow lands 0.25 s in; the player's recovery from it starts again.
    scene->player->hasRecoveredFromMelee = true;
    seconds(0.2f);
    EXPECT_TRUE(scene->player->hasRecoveredFromMelee) << "not yet hit";
    // 0.2 s and 0.08 s make 0.28 s, just past the moment of the blow at 0.25 s; the check before
    // it was just short of it.
    seconds(0.08f);
    EXPECT_FALSE(scene->player->hasRecoveredFromMelee) << "the blow landed";
    // Out of reach, so the zombie does not swing again at once.
    sendPlayerAway();
    // Brings the total to 0.2 + 0.08 + 0.42 = 0.70 s, a little past the swing's 0.65 s.
    seconds(0.42f);
    EXPECT_FALSE(zombie->isMeleeAttacking) << "the swing ends after 0.65 s";
}

// How fast the arm chains follow their targets is the frame behaviours' choice: slowly while the zombie goes
// about, at once while it throws or strikes, so the hand is where the swing puts it.
class ArmFollowTest : public ZombieWorldTest, public ::testing::WithParamInterface<int> {
protected:
    // Compares the smoothing ratio of the arm chains with the expected one: at 1 a hand goes to
    // its target at once, at 0.1 it eases towards it.
    static void expectFollowRate(const Zombie& zombie, float rate, const char* when)
    {
        for (const auto& arm : zombie.armIKSystems) {
            ASSERT_NE(arm, nullptr) << when;
            EXPECT_FLOAT_EQ(arm->smoothingRatio, rate) << when;
        }
    }
    /// The farthest a hand ends from its target this frame, over the hands whose target lies within the arm's
    /// span (neither beyond its reach nor closer to the shoulder than the bones can fold).
    float handsOffTarget(const Zombie& zombie)
    {
        float worst = 0.0f;
        for (const auto& arm : zombie.armIKSystems) {
            const float a = arm->firstJoint->length, b = arm->secondJoint->length;
            const float d = arm->targetPoint.distance(arm->firstJoint->liveSprite()->getPosition());
            // With bones of 30 and 20 the hand cannot come closer to the shoulder than 10, so
            // targets nearer than 11 are left out, as are those within a point of full reach or
            // beyond. There the hand may miss its target whatever the rate.
            if (d < arm->maxReach - 1.0f && d > std::fabs(a - b) + 1.0f) {
                worst = std::max(worst, arm->getCurrentPoint().distance(arm->targetPoint));
                ++handsMeasured;
            }
        }
        // This is 0 when no hand qualified, which looks like a perfect result. Callers that use it
        // therefore also check `handsMeasured`.
        return worst;
    }
    /// Steps frames while `busy` holds (at most a second's worth), checking each that the arms follow at
    /// `rate`; with `worst`, also the farthest a hand ended from its target. Returns the frames stepped.
    int followWhile(const Zombie& zombie, const bool& busy, float rate, const char* when, float* worst = nullptr)
    {
        int stepped = 0;
        // `busy` is a reference to the zombie's own flag, which the stepping changes; as a copy it
        // would keep the loop going to its limit. That limit is the frame rate in frames, so one
        // second. The rate is checked before the step, while the flag is known to hold.
        for (; busy && stepped < GetParam(); ++stepped) {
            expectFollowRate(zombie, rate, when);
            if (worst)
                *worst = std::max(*worst, handsOffTarget(zombie));
            frames(1);
        }
        return stepped;
    }
    // Grows over the calls of `handsOffTarget` and is not cleared by them, so a test with two
    // phases sets it back to 0 in between.
    int handsMeasured = 0;
};

TEST_P(ArmFollowTest, ArmsSnapToTheirTargetsDuringAThrowOrAStrikeAndEaseOtherwise)
{
    ASSERT_NE(start(GetParam()), nullptr);
    sendPlayerAway();
    const auto thrower = zombieAt(0.0f, 12, 2);
    ASSERT_TRUE(thrower->hasThrowWeapon);
    seconds(0.5f);
    expectFollowRate(*thrower, 0.1f, "going about");

    // The humanoid hands the rate to the chains after the physics step, so they take it a frame later.
    thrower->throwWeaponToPlayer();
    // Both frames have to pass before `followWhile`, whose first check comes before its first
    // step; straight after the start the chains would still have the slow rate.
    frames(2);
    float worst = 0.0f;
    EXPECT_GT(followWhile(*thrower, thrower->throwInProgress, 1.0f, "throwing", &worst), 0) << "the throw ran for some frames";
    EXPECT_GT(handsMeasured, 0);
    EXPECT_LT(worst, 1.0f) << "the hands keep up with the swing";
    // The way back has the same lag: the chains return to the slow rate a little after the throw
    // has ended.
    frames(2);
    expectFollowRate(*thrower, 0.1f, "after the throw");

    // The striker does not notice the player beside it: a change of mood poses the arms itself.
    DebugVariables::sharedVariables()->zombiesIgnorePlayer = true;
    putPlayerAt(-1100.0f);
    seconds(0.5f);
    const auto striker = zombieAt(playerAt().x + 30.0f, 20);
    striker->updateMovingDirectionInstantlyToRight(false);
    frames(1);
    striker->performMeleeAttack(1);
    frames(2);
    ASSERT_TRUE(striker->isMeleeAttacking);
    // The count from the throw would otherwise satisfy the check below even if no hand were
    // measured during the strike.
    handsMeasured = 0;
    worst = 0.0f;
    followWhile(*striker, striker->isMeleeAttacking, 1.0f, "striking", &worst);
    EXPECT_GT(handsMeasured, 0);
    EXPECT_LT(worst, 1.0f) << "the hands keep up with the blow";
}

// The boss frame sets the same rate: slow, and at once while a throw or a strike runs.
TEST_P(ArmFollowTest, ABossArmsSnapDuringAThrowOrAStrikeToo)
{
    ASSERT_NE(start(GetParam()), nullptr);
    DebugVariables::sharedVariables()->zombiesIgnorePlayer = true;
    sendPlayerAway();
    // The third argument gives the boss the same thrown weapon as the zombie in the test above, so
    // the throw runs through its frames.
    const auto boss = zombieAt(0.0f, 42, 2);
    ASSERT_TRUE(boss->isBossZombie);
    ASSERT_TRUE(boss->hasThrowWeapon);
    seconds(0.5f);
    expectFollowRate(*boss, 0.1f, "going about");
    boss->throwWeaponToPlayer();
    frames(2);
    EXPECT_GT(followWhile(*boss, boss->throwInProgress, 1.0f, "throwing"), 0) << "the throw ran for some frames";
    frames(2);
    expectFollowRate(*boss, 0.1f, "after the throw");
    boss->performMeleeAttack(1);
    frames(2);
    ASSERT_TRUE(boss->isMeleeAttacking);
    // One look during the strike is enough here; how close the hands stay to their targets is
    // measured in the test above.
    expectFollowRate(*boss, 1.0f, "striking");
}

// Runs both arm tests at 60 and at 30 frames per second. The value serves as the hunt's frame rate
// and as the one second limit in `followWhile`.
INSTANTIATE_TEST_SUITE_P(FrameRates, ArmFollowTest, ::testing::Values(60, 30));

} // namespace

namespace {

class SwimTest : public ZombieWorldTest {};

TEST_F(SwimTest, PanickingSwimmerFollowsAPlannedPathOutOfTheLevel)
{
    for (int fps : {60, 30}) {
        ASSERT_NE(start(fps), nullptr);
        sendPlayerAway();
        const auto swimmer = zombieAt(0.0f, 22);
        swimmer->levelHasWater = true;
        // The surface is 600 above the ground and the swimmer is put at 250, so it begins 350
        // under water with room both above and below for a path.
        swimmer->waterSurfaceY = groundY() + 600.0f;
        swimmer->teleportToPosition({0.0f, groundY() + 250.0f});
        swimmer->updateMovingDirectionInstantlyToRight(true);
        frames(2);
        swimmer->calculateSwimmingPath();
        ASSERT_TRUE(swimmer->isSwimming) << fps;
        EXPECT_TRUE(swimmer->flyAnimationOn);
        EXPECT_LT(swimmer->swimPath.size(), 24u) << "the plan is bounded";
        EXPECT_GT(swimmer->flightCurveEnd.x, swimmer->flightCurveStart.x) << "it swims the way it faces";
        // The path has to end at least the swimmer's own depth below the surface and not merely
        // under it; the small addition allows for rounding.
        EXPECT_LE(swimmer->flightCurveEnd.y, swimmer->waterSurfaceY - swimmer->swimDepth + 0.01f);
        const float startX = swimmer->getPositionX();
        swimmer->makeZombiePanicAndRunAway();
        // A goal far to the right, the way the swimmer already faces, with the idling switched
        // off, so that it spends the three seconds moving.
        swimmer->moveTarget = {5000.0f, 0.0f};
        swimmer->targetMode = 0;
        swimmer->idleWithTimer = false;
        seconds(3.0f);
        EXPECT_GT(swimmer->getPositionX(), startX + 100.0f) << fps;
        EXPECT_LT(swimmer->getPositionY(), swimmer->waterSurfaceY) << "it stays under the surface";
        EXPECT_TRUE(std::isfinite(swimmer->getPositionY()));
        TearDown();
        SetUp();
    }
}

TEST_F(SwimTest, OnlyTheGroundBreakablesAndObstaclesBlockASwimmingPath)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto swimmer = zombieAt(0.0f, 22);
    // Set far above the rays used here, so the surface plays no part in whether a path is blocked.
    swimmer->waterSurfaceY = 10000.0f;
    // A box across the ray's way at x 300: with no node, with a node of no blocking kind, as a sensor.
    auto box = [this](bool sensor) {
        b2BodyDef def;
        def.position = Box2dHelper::toMeters({300.0f, 300.0f});
        b2Body* body = scene->world->CreateBody(&def);
        b2PolygonShape shape;
        // SetAsBox takes half sizes in metres: 20 points at 32 points to the metre. The box
        // therefore spans x 280 to 320, right across the ray from 200 to 400.
        shape.SetAsBox(20.0f / 32.0f, 20.0f / 32.0f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = sensor;
        // The world keeps its own copy of the shape, so the local one may go when the lambda
        // returns. The body definition is left at its default type, static, so the box stays in
        // place.
        body->CreateFixture(&fixture);
        return body;
    };
    // Created outside the loop because the bodies are given a bare pointer to it; it has to
    // outlive them.
    const auto plainNode = qv_adopt(engine::Node::create());
    struct Case {
        const char* what;
        engine::Node* node;
        bool sensor;
    };
    for (const Case& c : {Case{"a body without a node", nullptr, false}, Case{"a plain node", plainNode.get(), false},
                          Case{"a sensor", plainNode.get(), true}}) {
        b2Body* body = box(c.sensor);
        if (c.node)
            Box2dHelper::setBodyNode(body, c.node);
        engine::Vec2 reached;
        // The path is open, so the point reached is measured from the end of the ray: 400 - 10 =
        // 390. Had the box counted, the point would lie before its near side at 280.
        EXPECT_TRUE(swimmer->checkSwimPath({200.0f, 300.0f}, {400.0f, 300.0f}, false, reached)) << c.what;
        EXPECT_NEAR(reached.x, 390.0f, 0.01f) << c.what << ": 10 points short of the end";
        // Removed so that the next case meets its own box and not two in the same place.
        scene->world->DestroyBody(body);
    }
    // The level's ground stops it, 10 points short of the hit.
    engine::Vec2 reached;
    // Straight down through the ground, which lies between the two ends. The distance is now taken
    // from the hit instead of from the end of the ray.
    EXPECT_FALSE(swimmer->checkSwimPath({200.0f, 100.0f}, {200.0f, -100.0f}, false, reached));
    EXPECT_NEAR(reached.y, groundY() + 10.0f, 1.0f);
}

TEST_F(SwimTest, CurveWithoutLengthEndsWithoutDividingByZero)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 22);
    zombie->isSwimming = true;
    zombie->followsSwimPath = true;
    // Start and end are the same point, so the curve's length is 0, and a speed or direction
    // obtained by dividing by it would not be finite.
    zombie->flightCurveStart = zombie->flightCurveEnd = zombie->getPosition();
    zombie->followCurve(1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(zombie->mainBody->GetLinearVelocity().y));
    EXPECT_FALSE(zombie->followsSwimPath) << "the path ended at once";
}

TEST_F(SwimTest, JetpackLiftsAFlierOffTheGround)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto flier = zombieAt(0.0f, 25); // regular 9 flies with a jetpack
    ASSERT_TRUE(flier->canFly);
    ASSERT_NE(flier->jetpackFlame, nullptr);
    // Gives the flier time to settle, so the height noted next is its standing height and the
    // later rise is due to the jetpack.
    seconds(1.0f);
    const float y = flier->getPositionY();
    // As a stuck jump starts it: with the jump, since touching the ground turns a jetpack off.
    flier->jumpRequested = true;
    flier->jumpForceApplied = false;
    flier->startJetpack();
    flier->showJumpingAnimation();
    EXPECT_TRUE(flier->jetpackOn);
    seconds(0.5f);
    EXPECT_GT(flier->getPositionY(), y + 20.0f);
    EXPECT_GT(flier->jetpackFlame->getScaleX(), 0.0f);
}

} // namespace

namespace {

class RideTest : public ZombieWorldTest {};

TEST_F(RideTest, SnowMysteriousRollsAsABallAndAHarpoonUnrollsIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto roller = zombieAt(0.0f, 107);
    ASSERT_NE(roller->outerCircleFixture, nullptr) << "template 107 has the ball fixture";
    roller->prepareToSwitchToBallMode();
    // 0.25 s of this is the squeeze before the zombie becomes a ball, which leaves 0.15 s as a
    // ball; that is why about 3.85 s should remain.
    seconds(0.4f);
    EXPECT_TRUE(roller->isInBallMode);
    EXPECT_NEAR(roller->ballModeTime, 4.0f - 0.15f, 0.03f) << "four seconds from the roll, counting down";
    EXPECT_FALSE(roller->upperBodyNode->isVisible());
    EXPECT_EQ(roller->outerCircleFixture->GetFilterData().maskBits, 0x6E47);
    roller->harpoonHitAtPosition(roller->getPosition(), nullptr, 0);
    EXPECT_FALSE(roller->isInBallMode) << "a harpoon only ends the ball";
    EXPECT_TRUE(roller->ballModeJustEnded);
    // A mask of 0 matches no category, so the big circle takes part in collisions while the zombie
    // is rolled up and not afterwards.
    EXPECT_EQ(roller->outerCircleFixture->GetFilterData().maskBits, 0);
    EXPECT_TRUE(roller->upperBodyNode->isVisible());
}

TEST_F(RideTest, AJumpDuringTheBallSqueezeAddsToItInsteadOfUndoingIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    DebugVariables::sharedVariables()->zombiesStayInPlace = true;
    const auto roller = zombieAt(-1000.0f, 107);
    frames(2);
    roller->prepareToSwitchToBallMode();
    // Started while the squeeze is still running, so the two animations overlap on the same upper
    // body.
    roller->showJumpingAnimation();
    seconds(0.2f);
    // Squeeze about 0.28 and the jump's about 0.1 by now: both show on the upper body.
    EXPECT_LT(roller->upperBodyNode->getScaleY(), 0.68f);
    // Brings the time to 0.3 s, past the end of the 0.25 s squeeze, so the jump has not stopped
    // the zombie from rolling up.
    seconds(0.1f);
    EXPECT_TRUE(roller->isInBallMode);
    roller->switchFromBallMode();
    seconds(0.3f);
    EXPECT_NEAR(roller->upperBodyNode->getScaleY(), 1.0f, 0.01f) << "unrolled and landed, the upper body is whole";
}

TEST_F(RideTest, SnowMysteriousRollsUpAfterItsDelayAndUnrollsFourSecondsLaterAtEitherRate)
{
    for (const int fps : {60, 30}) {
        ASSERT_NE(start(fps), nullptr);
        sendPlayerAway();
        DebugVariables::sharedVariables()->zombiesStayInPlace = true;
        const auto roller = zombieAt(-1000.0f, 107);
        frames(2);
        // As a harpoon hit on its armour leaves it: rolled up 0.75 s later, after the 0.25 s squeeze.
        roller->ballModeDelay = 0.75f;
        // The delay of 0.75 s and the squeeze of 0.25 s make it a ball at about 1.0 s, and four
        // seconds later, at 5.0 s, it unrolls. The checks fall at 0.9, 1.1, 4.9 and 5.3 s, on
        // either side of both moments.
        seconds(0.9f);
        EXPECT_FALSE(roller->isInBallMode) << fps;
        seconds(0.2f);
        EXPECT_TRUE(roller->isInBallMode) << fps;
        seconds(3.8f);
        EXPECT_TRUE(roller->isInBallMode) << fps;
        seconds(0.4f);
        EXPECT_FALSE(roller->isInBallMode) << "four seconds in the ball " << fps;
        EXPECT_TRUE(roller->upperBodyNode->isVisible()) << fps;
        TearDown();
        SetUp();
    }
}

TEST_F(RideTest, AZombieOffTheStageGetsNoBoardOrBalloonUntilItIsBackOnIt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto zombie = zombieAt(0.0f, 20);
    ASSERT_FALSE(zombie->surfboard || zombie->balloon);
    zombie->maySurf = zombie->mayUseBalloon = true;
    engine::Node* parent = zombie->getParent();
    ASSERT_NE(parent, nullptr);
    const int z = zombie->getLocalZOrder();
    // The zombie lives on without a parent because the test holds it. The parent and the drawing
    // order were noted before, as they are needed to put it back.
    zombie->removeFromParentAndCleanup(false);
    zombie->addPossibleSurfBoard();
    zombie->addPossibleBalloon();
    EXPECT_FALSE(zombie->surfboard || zombie->balloon) << "nothing to hang them on";
    // These flags record that the one chance has been used. Were they set here, the calls after
    // the zombie's return would add nothing.
    EXPECT_FALSE(zombie->surfboardAdded || zombie->balloonAdded) << "so the chance is not spent";
    parent->addChild(zombie.get(), z);
    zombie->addPossibleSurfBoard();
    zombie->addPossibleBalloon();
    ASSERT_TRUE(zombie->surfboard && zombie->balloon);
    // The board and the balloon are siblings of the zombie and not its children, which is why it
    // needs a parent before it can have them.
    EXPECT_EQ(zombie->surfboard->getParent(), parent);
    EXPECT_EQ(zombie->balloon->getParent(), parent);
    frames(2);
}

TEST_F(RideTest, BoardPosesAlternateWithTheirDurations)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto surfer = zombieAt(0.0f, 22, 8);
    ASSERT_TRUE(surfer->maySurf);
    // Set by hand to begin from a known pose. From 3 the board goes to 2 and from 2 back to 3,
    // while from 1 the test asks just that it leaves the pose.
    surfer->surfboardPosition = 3;
    surfer->changeSurfBoardPosition();
    EXPECT_EQ(surfer->surfboardPosition, 2);
    // The hold is drawn from a range, so the limits are tested and not one value.
    EXPECT_GE(surfer->surfboardMoveTimer, 120.0f);
    EXPECT_LE(surfer->surfboardMoveTimer, 240.0f);
    surfer->changeSurfBoardPosition();
    EXPECT_EQ(surfer->surfboardPosition, 3);
    surfer->surfboardPosition = 1;
    surfer->changeSurfBoardPosition();
    EXPECT_NE(surfer->surfboardPosition, 1);

    // The beach's mysterious zombie takes its holds from the tuning values.
    const auto shield = zombieAt(600.0f, 106);
    ASSERT_EQ(static_cast<int>(shield->info->zombieId), 32);
    const auto tuning = DebugVariables::sharedVariables();
    // Equal lower and upper limits leave the draw a single outcome, so the holds can be compared
    // exactly: 150 for the first change and 40 for the second.
    tuning->surfboardWaitMin = tuning->surfboardWaitMax = 150;
    tuning->surfboardMoveMin = tuning->surfboardMoveMax = 40;
    shield->surfboardPosition = 3;
    shield->changeSurfBoardPosition();
    EXPECT_FLOAT_EQ(shield->surfboardMoveTimer, 150.0f);
    shield->changeSurfBoardPosition();
    EXPECT_FLOAT_EQ(shield->surfboardMoveTimer, 40.0f);
}

} // namespace

namespace {

class EscapeTest : public ZombieWorldTest {};

TEST_F(EscapeTest, SwallowedZombieLeavesTheHuntAndABossNeverEscapes)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto meal = zombieAt(0.0f, 22);
    const auto fish = hunt_sprites::spriteOrEmpty("empty.png");
    scene->addChild(fish.get());
    meal->animateEatingByBottomFish(fish, meal->getPosition() + engine::Vec2{0.0f, -60.0f});
    EXPECT_EQ(meal->getParent(), fish.get()) << "it is drawn inside the fish that swallows it";
    // The zombie is already with the fish, so no handover is left waiting.
    EXPECT_EQ(meal->handOverContainer, nullptr);
    // Walking somewhere far away, so the swallow runs in its moving step.
    meal->idleWithTimer = false;
    meal->targetMode = 0;
    meal->moveTarget = {1500.0f, 0.0f};
    // Longer than the third of a second the swallow takes, but it counts down only if the zombie
    // is in its moving step, hence the three settings above.
    seconds(0.5f);
    EXPECT_TRUE(meal->escaped) << "a third of a second to swallow";
    EXPECT_TRUE(meal->isDecayed) << "it left the hunt";

    const auto boss = scene->addZombieWithCoords({400.0f, groundY() + 40.0f},
                                                 ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(52)));
    boss->touchedEscapeArea();
    EXPECT_FALSE(boss->escaped);
    const auto sleeper = zombieAt(-400.0f, 22);
    // The same touch that lets an awake zombie escape must leave a sleeping one in the hunt.
    sleeper->isAsleep = true;
    sleeper->touchedEscapeArea();
    EXPECT_FALSE(sleeper->escaped);
}

TEST_F(EscapeTest, AThiefThatEscapesTakesItsBaitOutOfTheHunt)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto thief = zombieAt(0.0f, 20);
    const auto bait =
        Bait::createWithWorld(scene->world, {100.0f, groundY() + 20.0f}, true, EquipmentIdBrainBait, 1, false, 0.0f);
    ASSERT_NE(bait, nullptr);
    // Both the pointer and the running flag are set by hand, giving the state a thief is in after
    // it has taken a bait.
    thief->carriedBait = bait;
    thief->runningWithBait = true;
    thief->touchedEscapeArea();
    EXPECT_TRUE(thief->escaped);
    EXPECT_EQ(thief->carriedBait, nullptr);
    // Read through the test's own pointer, since the thief has dropped its reference by now.
    EXPECT_TRUE(bait->finished) << "no bait is left behind that nobody carries";
}

} // namespace
