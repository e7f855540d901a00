// The level's other moving pieces: the water surface, the bottom fish, level objects, background props,
// scenery, the swim planner and a hazard's touch.

#include "module/hunt/effects/MaskedActorContainer.h"
#include "module/hunt/level/BottomFish.h"
#include "module/hunt/level/LevelBgItem.h"
#include "module/hunt/level/LevelObject.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/level/WaterArea.h"
#include "module/hunt/scene/HuntTrace.h"
#include "tests/module/hunt/hazards/HazardFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Measures how disturbed the surface is, as the greatest distance of a column from its own target
// height, up or down. It gives 0 when there are no columns.
float largestOffset(const WaterArea& water)
{
    float most = 0.0f;
    for (const auto& column : water.columns)
        most = std::max(most, std::abs(column.height - column.targetHeight));
    return most;
}

} // namespace

// A band 800 wide with columns 10 apart has 80 of them. The test follows one splash from the speed
// it gives the columns, through the first update that turns speed into height, to the calm after
// 1200 updates.
TEST_F(HazardTest, TheWaterSurfaceSettlesAfterASplashAndIgnoresSplashesOutsideIt)
{
    auto water = WaterArea::create();
    ASSERT_TRUE(water);
    ASSERT_TRUE(water->init({0.0f, 540.0f}, {800.0f, 20.0f}, 10.0f, 100.0f, 1136.0f, 4.0f));
    EXPECT_EQ(water->columnCount, 80);
    EXPECT_FLOAT_EQ(water->columns.front().edgeFactor, 0.0f) << "the end columns never move";
    const engine::Rect camera{-100.0f, 0.0f, 1136.0f, 640.0f};

    // The band's limits are exclusive: 0 and 800 lie exactly on its edges and count as outside,
    // just like -5. Speeds are read before any update, so nothing but a splash could have set
    // them.
    for (float x : {0.0f, 800.0f, -5.0f}) {
        water->Splash(x, -20.0f);
        for (const auto& column : water->columns)
            EXPECT_FLOAT_EQ(column.speed, 0.0f) << "a splash at " << x << " lies outside the band";
    }
    water->Splash(400.0f, -20.0f);
    // A splash changes only speeds, so one update must run before there is an offset to measure.
    water->Update(camera, 1.0f / 60.0f);
    const float splashed = largestOffset(*water);
    EXPECT_GT(splashed, 5.0f);
    // 1200 updates of a sixtieth make 20 seconds, in which the offset must fall below a tenth of
    // its first value.
    for (int i = 0; i < 1200; ++i)
        water->Update(camera, 1.0f / 60.0f);
    EXPECT_LT(largestOffset(*water), splashed * 0.1f) << "the springs calm down";
    EXPECT_FALSE(water->getPrimitives().empty());

    // At rest the three waves still move the drawn surface, by at most their summed amplitudes.
    const float y = water->vertices[static_cast<std::size_t>(water->columnCount + 40)].y;
    EXPECT_LE(std::abs(y - 540.0f), 3.5f);

    // A camera far away leaves the surface alone.
    water->clear();
    // The band ends at 800 and this camera starts at 5000. The primitives were cleared just
    // before, so any found afterwards would have been drawn by this update.
    water->Update(engine::Rect{5000.0f, 0.0f, 1136.0f, 640.0f}, 1.0f / 60.0f);
    EXPECT_TRUE(water->getPrimitives().empty());
}

// At a spacing of 10, a width of 15 holds one whole column and 5 holds none, yet both must come
// out with two. A spacing shared out over the gaps between columns would divide by zero with just
// one, hence the checks for finite numbers.
TEST_F(HazardTest, AWaterBandTooNarrowForTwoColumnsStillHasBothEnds)
{
    for (float width : {15.0f, 5.0f}) {
        SCOPED_TRACE(width);
        auto water = WaterArea::create();
        ASSERT_TRUE(water);
        ASSERT_TRUE(water->init({0.0f, 100.0f}, {width, 20.0f}, 10.0f, 100.0f, 1136.0f, 4.0f));
        EXPECT_EQ(water->columnCount, 2);
        EXPECT_TRUE(std::isfinite(water->columnSpacing));
        water->Splash(width / 2.0f, -10.0f);
        water->Update(engine::Rect{0.0f, 0.0f, 1136.0f, 640.0f}, 1.0f / 60.0f);
        for (const auto& v : water->vertices)
            EXPECT_TRUE(finitePoint(v));
    }
    auto empty = WaterArea::create();
    ASSERT_TRUE(empty);
    // A band without width, or a spacing that is not a number, makes init return false.
    EXPECT_FALSE(empty->init({0.0f, 100.0f}, {0.0f, 20.0f}, 10.0f, 100.0f, 1136.0f, 4.0f));
    EXPECT_FALSE(empty->init({0.0f, 100.0f}, {100.0f, 20.0f}, NAN, 100.0f, 1136.0f, 4.0f));
    // The object must bear these calls even though init failed; there is nothing to compare, the
    // test only has to get through them.
    empty->Splash(1.0f, 5.0f);
    empty->Update(engine::Rect{0.0f, 0.0f, 1136.0f, 640.0f}, 1.0f / 60.0f);
}

// The fish takes a zombie less than 40 to the side and less than 150 up, both limits exclusive:
// (39, 150) is too high, (40, 100) too far out and (39, 149) just inside. The successful case has
// to come last, since a fish that is eating takes no other zombie.
TEST_F(HazardTest, TheBottomFishSwallowsTheClosestZombieAboveItsHoleOnce)
{
    auto container = MaskedActorContainer::createWithYOffset(0.0f);
    ASSERT_TRUE(container);
    level->addChild(container);
    auto fish = BottomFish::createWithPosition({0.0f, 0.0f}, level.get(), container);
    ASSERT_TRUE(fish);
    level->addChild(fish);

    struct Case {
        engine::Vec2 at;
        bool eaten;
    };
    for (const Case& c : {Case{{39.0f, 150.0f}, false}, Case{{40.0f, 100.0f}, false}, Case{{39.0f, 149.0f}, true}}) {
        SCOPED_TRACE(c.at.x);
        auto zombie = addZombie(c.at);
        ASSERT_TRUE(zombie);
        // The limits are one pixel apart, so the position is set once more to exactly the tested
        // point.
        zombie->setPosition(c.at);
        fish->updateClosestZombie(zombie.get());
        EXPECT_EQ(fish->eating, c.eaten);
        EXPECT_EQ(zombie->eatenByBottomFish, c.eaten);
    }
    auto second = addZombie({0.0f, 60.0f});
    ASSERT_TRUE(second);
    // This point is well inside the reach, so only the meal in progress can save the second
    // zombie.
    second->setPosition({0.0f, 60.0f});
    fish->updateClosestZombie(second.get());
    EXPECT_FALSE(second->eatenByBottomFish) << "one zombie per eating cycle";

    // Under water, out of sight, burped, back up: ready again after a little over five seconds.
    stepAt(60, 200);
    EXPECT_LT(fish->fishHolder->getPositionY(), fish->restY - 100.0f);
    EXPECT_TRUE(fish->eating);
    // Together with the 200 steps before, this makes 420 steps or seven seconds, enough for the
    // whole cycle and the way back up.
    stepAt(60, 220);
    EXPECT_FALSE(fish->eating);
    EXPECT_GT(fish->fishHolder->getPositionY(), fish->restY - 1.0f) << "back up, watching the zombie still near";
}

// At 300 to the side the zombie is near enough to be watched but far too distant to be swallowed.
// The fish is made without a container here, which creation accepts.
TEST_F(HazardTest, TheBottomFishRisesAndOpensItsMouthOneStepAtATimeForANearZombie)
{
    auto fish = BottomFish::createWithPosition({0.0f, 0.0f}, level.get(), nullptr);
    ASSERT_TRUE(fish);
    level->addChild(fish);
    auto zombie = addZombie({300.0f, 0.0f});
    ASSERT_TRUE(zombie);
    zombie->setPosition({300.0f, 0.0f});
    // Only changes are recorded, starting from the frame shown at rest, so 5, 4, 3 also proves
    // that the mouth never jumped from 5 straight to 3.
    std::vector<int> frames{fish->shownMouthFrame};
    for (int i = 0; i < 40; ++i) {
        fish->updateClosestZombie(zombie.get());
        stepAt(60, 1);
        if (fish->shownMouthFrame != frames.back())
            frames.push_back(fish->shownMouthFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{5, 4, 3}));
    EXPECT_GT(fish->fishHolder->getPositionY(), fish->restY + 20.0f) << "rises toward 34 px up";

    // The player near and no zombie: it ducks and stops swaying.
    fish->updateClosestZombie(nullptr);
    // The zombie was taken away first, so what follows is the fish's answer to the player alone.
    // It settles 12 below rest, and half a pixel is allowed for the remaining motion.
    fish->updatePlayerPosition({100.0f, 50.0f});
    stepAt(60, 120);
    EXPECT_NEAR(fish->fishHolder->getPositionY(), fish->restY - 12.0f, 0.5f);
    EXPECT_FLOAT_EQ(fish->skewTarget, 0.0f);
}

TEST_F(HazardTest, ALevelObjectShowsItsDamageAndBreaksAtItsThreshold)
{
    const std::vector<std::string> frames{"crate_0.png", "crate_1.png", "crate_2.png"};
    // Each call makes a fresh body and an object with 10 hit points, so damage from one case does
    // not reach the next.
    auto makeObject = [&](bool breakable, bool strongOnly, bool isStatic) {
        b2Body* body = LevelObject::b2BodyToWorld(world.get(), engine::Rect{0.0f, 0.0f, 40.0f, 40.0f}, 0.5f, isStatic,
                                                  2.0f, true, true, true);
        return LevelObject::createWithObjectBody(body, 0, 1, {0.0f, 100.0f}, frames, {}, breakable, 10, false,
                                                 strongOnly, false, {});
    };
    const auto crate = makeObject(true, false, false);
    ASSERT_TRUE(crate);
    // 100 minus half of the 40 pixel height gives 80.
    EXPECT_FLOAT_EQ(crate->getPositionY(), 80.0f) << "lowered by half its height";
    EXPECT_EQ(crate->body->GetFixtureList()->GetFilterData().categoryBits, 0x2000);
    struct Step {
        int damage;
        int state;
    };
    // From 10 hit points the hits leave 7, 6 and 3, shown as pictures 0, 1 and 2. This fits three
    // pictures sharing the range equally, with changes near 6.7 and 3.3.
    for (const Step& s : {Step{3, 0}, Step{1, 1}, Step{3, 2}}) {
        crate->applyDamage(s.damage, false);
        EXPECT_EQ(crate->graphicState, s.state) << crate->hitpoints << " hit points";
    }
    EXPECT_FALSE(crate->destroyed);
    crate->applyDamage(3, false);
    EXPECT_TRUE(crate->destroyed) << "at 0 hit points";

    const auto armoured = makeObject(true, true, false);
    ASSERT_TRUE(armoured);
    // Weak hits wear down an object that only strong ones can break: 50 damage stops at 0 rather
    // than -40, and the picture stays at the last of the three instead of running past the list.
    armoured->applyDamage(50, false);
    EXPECT_FALSE(armoured->destroyed);
    EXPECT_EQ(armoured->hitpoints, 0);
    EXPECT_EQ(armoured->graphicState, 2) << "the most damaged picture";
    armoured->applyDamage(1, true);
    EXPECT_TRUE(armoured->destroyed) << "the first strong hit";

    const auto fixed = makeObject(false, false, true);
    ASSERT_TRUE(fixed);
    // This hit also carries a point, a force and a direction, which could push a movable body.
    fixed->applyDamage(1, false, b2Vec2(0.0f, 0.0f), 5.0f, b2Vec2(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(fixed->body->GetLinearVelocity().x, 0.0f) << "a static object does not move";
    // Without a body there is nothing to build on, so creation returns null.
    EXPECT_EQ(LevelObject::createWithObjectBody(nullptr, 0, 1, {0.0f, 0.0f}, frames, {}, true, 10, false, false, false, {}),
              nullptr);
}

// A gust runs to its end before another is accepted, and then a cooldown must pass. The second
// call during the gust asks for strength 5, yet the strength stays 1.
TEST_F(HazardTest, ABackgroundPropBendsOnceAGustAndCoolsDownBeforeTheNext)
{
    auto palm = LevelBgItem::createWithType(LevelBgItemTypeSnowTree, 1);
    ASSERT_TRUE(palm);
    EXPECT_FLOAT_EQ(palm->spriteHeight(), 200.0f);
    palm->addWindWithRatio(1.0f, true);
    palm->addWindWithRatio(5.0f, false);
    EXPECT_FLOAT_EQ(palm->windStrength, 1.0f) << "a running gust is not changed";
    int updates = 0;
    // The limit of 200 keeps the test from hanging if a gust never ends.
    while (palm->gusting && updates < 200) {
        palm->update(1.0f / 60.0f);
        ++updates;
    }
    // 69 updates of a sixtieth are 1.15 seconds; changing how a gust is timed changes this number.
    EXPECT_EQ(updates, 69);
    palm->addWindWithRatio(2.0f, true);
    EXPECT_FALSE(palm->gusting) << "cooling down";

    // City and lagoon props do not bend at all, even with a gust of strength 3.
    for (LevelBgItemTypes type : {LevelBgItemTypeNearCityObject, LevelBgItemTypeFarCityObject,
                                  LevelBgItemTypeNearLagoonObject, LevelBgItemTypeFarLagoonObject}) {
        auto still = LevelBgItem::createWithType(type, 1);
        ASSERT_TRUE(still);
        still->addWindWithRatio(3.0f, true);
        for (int i = 0; i < 30; ++i)
            still->update(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(still->getSkewX(), 0.0f);
    }
    auto near = LevelBgItem::createWithType(LevelBgItemTypeNearCityObject, 2);
    auto far = LevelBgItem::createWithType(LevelBgItemTypeFarLagoonObject, 3);
    ASSERT_TRUE(near && far);
    EXPECT_FLOAT_EQ(near->itemWidth(), 420.0f * 1.2f);
    EXPECT_FLOAT_EQ(far->spriteHeight(), 320.0f);
    // A type value of 6 is refused with null.
    EXPECT_FALSE(LevelBgItem::createWithType(static_cast<LevelBgItemTypes>(6), 1));
}

// Both props get the same phase and the same gust and differ only in the sign of their horizontal
// scale, so their skews must be exact opposites after every update.
TEST_F(HazardTest, AMirroredPropBendsAndRocksTheOtherWay)
{
    auto plain = LevelBgItem::createWithType(LevelBgItemTypeSnowFrontItem, 2);
    auto mirrored = LevelBgItem::createWithType(LevelBgItemTypeSnowFrontItem, 2);
    ASSERT_TRUE(plain && mirrored);
    ASSERT_TRUE(plain->mainSprite);
    // The scale is not the same for every prop, so the height is worked out from the sprite.
    // Heights from 240 up to 400 mean a scale from 1.5 up to 2.5.
    EXPECT_FLOAT_EQ(plain->spriteHeight(), 160.0f * plain->mainSprite->getScaleY());
    EXPECT_GE(plain->spriteHeight(), 240.0f);
    EXPECT_LT(plain->spriteHeight(), 400.0f);
    plain->setScaleX(1.0f);
    mirrored->setScaleX(-1.0f);
    // With different phases the idle rocking would differ, and the skews could not be compared.
    mirrored->idlePhase = plain->idlePhase = 0.3f;
    plain->addWindWithRatio(2.0f, true);
    mirrored->addWindWithRatio(2.0f, true);
    bool bent = false;
    for (int i = 0; i < 60; ++i) {
        plain->update(1.0f / 60.0f);
        mirrored->update(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(mirrored->getSkewX(), -plain->getSkewX()) << "update " << i;
        // Two props that never moved would pass the comparison as well, so at least one real bend
        // is required.
        bent = bent || std::abs(plain->bend) > 0.01f;
    }
    EXPECT_TRUE(bent);
}

// First the item is turned 0.8 radians from rest and left to the physics for 240 steps, then it is
// swung by hand to test the creaking.
TEST_F(HazardTest, ASceneryItemSwingsBackToRestAndCreaksAtMostEveryThirtyFrames)
{
    auto item = SceneryItem::createSceneryItemToWorld(world.get(), level->groundBody, {0.0f, 0.0f}, 4, 0.0f, true);
    ASSERT_TRUE(item);
    EXPECT_NEAR(item->restAngle, 1.5707964f - 0.3f, 1e-5f) << "mirrored";
    level->addChild(item);
    // Types 22 and 1 make no scenery item, and creation returns null for both.
    EXPECT_FALSE(SceneryItem::createSceneryItemToWorld(world.get(), level->groundBody, {0.0f, 0.0f}, 22, 0.0f));
    EXPECT_FALSE(SceneryItem::createSceneryItemToWorld(world.get(), level->groundBody, {0.0f, 0.0f}, 1, 0.0f));

    item->body->SetTransform(item->body->GetPosition(), item->restAngle + 0.8f);
    stepAt(60, 240);
    EXPECT_FLOAT_EQ(item->body->GetAngle(), item->restAngle) << "snapped exactly to rest";
    // The motor has to be off once the item rests, or it would go on driving the joint.
    EXPECT_FALSE(item->joint->IsMotorEnabled());

    // Swung 80 degrees every frame, it still creaks only when its cooldown has run out.
    std::vector<int> creaks;
    for (int frame = 0; frame < 120; ++frame) {
        const float before = item->soundCooldown;
        item->setRotation(frame % 2 == 0 ? 40.0f : -40.0f);
        item->update(1.0f / 60.0f);
        // The cooldown otherwise only runs down, so a rise during an update marks a creak.
        if (item->soundCooldown > before)
            creaks.push_back(frame);
    }
    // Without at least two creaks the loop below would compare nothing. In 120 frames, gaps of 30
    // leave room for four, for example at 0, 30, 60 and 90.
    ASSERT_GE(creaks.size(), 3u);
    for (std::size_t i = 1; i < creaks.size(); ++i)
        EXPECT_GE(creaks[i] - creaks[i - 1], 30) << "creak " << i;
}

TEST_F(HazardTest, ABoxedInSwimmerTurnsRoundOnTheSpot)
{
    // Walls on both sides, too close for any probe to reach 20 px out once it keeps its distance.
    addGroundBox(engine::Rect{-70.0f, 0.0f, 20.0f, 400.0f});
    // The inner faces stand at -50 and 50, which leaves the swimmer at x 0 just 50 pixels on each
    // side.
    addGroundBox(engine::Rect{50.0f, 0.0f, 20.0f, 400.0f});
    const auto jelly = LevelHazard::createJellyFishHazardWithWorld(world.get(), {0.0f, 200.0f}, WorldThemeLagoon, 300.0f, false);
    ASSERT_TRUE(jelly);
    for (bool right : {true, false}) {
        // The stored direction is set to match the argument, so that the flip can be seen in both
        // rounds.
        jelly->swimRight = right;
        const engine::Vec2 from{0.0f, 200.0f};
        const engine::Vec2 next = jelly->calculateRandomSwimTarget(from, right);
        EXPECT_FLOAT_EQ(next.x, from.x);
        EXPECT_FLOAT_EQ(next.y, from.y);
        EXPECT_EQ(jelly->swimRight, !right) << "no way out: the direction flips";
    }
    // Above the path's cap the chain starts 61 px under the surface.
    jelly->body->SetTransform(Box2dHelper::toMeters(0.0f, 280.0f), 0.0f);
    // The body is at 280 with the surface at 300, only 20 under it, so the start is brought down
    // to 239.
    jelly->calculateSwimTargets(true);
    EXPECT_FLOAT_EQ(jelly->swimStart.y, 300.0f - 61.0f);
    // This jellyfish was not passed to listed(), so the test takes it out of the world itself.
    jelly->removeFromWorld();
}

// Touches are counted from the trace messages, so the test relies on their wording: a changed text
// would leave the count at 0. The crab starts at the player's own x, which keeps the contact going
// while the steps run.
TEST_F(HazardTest, AHazardTouchingThePlayerHurtsItOncePerContact)
{
    const auto player = addPlayer({0.0f, 60.0f});
    ASSERT_TRUE(player);
    int touches = 0;
    hunt_trace::setWatcher([&](const std::string& kind, const std::string& detail) {
        if (kind == "hazard" && detail.find("touched the player") != std::string::npos)
            ++touches;
    });
    const auto crab = listed(LevelHazard::createCrawlingHazardWithWorld(world.get(), {player->getPositionX(), 30.0f},
                                                                        WorldThemeBeach, {}));
    ASSERT_TRUE(crab);
    stepAt(60, 4);
    EXPECT_EQ(touches, 0) << "not in its first five frames";
    stepAt(60, 30);
    // The watcher refers to the local counter, so it must be removed before this function returns.
    hunt_trace::setWatcher(nullptr);
    EXPECT_EQ(touches, 1) << "the stun and its invincibility keep a lasting touch from counting again";
    EXPECT_TRUE(player->isStunned);
}
