// Shots at what is neither a zombie nor the ground, in a running hunt at 60 and 30 frames per second: the level's
// animals by weapon, the tesla shock on an animal, what it costs and how the animal shows it, a boss's bubble and
// a zombie's board.
#include "engine/render/SpriteFrame.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/Surfboard.h"
#include "module/hunt/gear/ZombieBubble.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "tests/module/hunt/scene/RunningHunt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>
#include <string>

namespace {

class ShotTargetsTest : public RunningHuntTest, public testing::WithParamInterface<int> {
protected:
    /// Frames of this rate in the seconds.
    int framesIn(float s) const { return static_cast<int>(s * static_cast<float>(fpsNow) + 0.5f); }
    /// The hunt at the test's rate with the player on the ground past the same ride-in time at either rate.
    GameScene* startOnGround()
    {
        if (!start(GetParam()))
            return nullptr;
        stillZombies();
        seconds(400.0f / 60.0f);
        putPlayerAt(-1400.0f);
        seconds(0.5f);
        return scene;
    }
    CatchLevel& catchLevel() const { return static_cast<CatchLevel&>(*scene->level); }
    /// A snake crawling on the ground at x, listed with the level as its placement lists it.
    std::shared_ptr<LevelHazard> snakeAt(float x)
    {
        const std::size_t before = scene->level->hazards.size();
        catchLevel().addCrawlingHazardToPosition({x, 30.0f});
        return scene->level->hazards.size() > before ? scene->level->hazards.back() : nullptr;
    }
    static engine::Vec2 centreOf(const LevelHazard& hazard)
    {
        return Box2dHelper::toPixels((hazard.hitBody ? hazard.hitBody : hazard.body)->GetPosition());
    }
    /// A shot of the player's gun from 60 points left of the target, level with it: the slow darts drop too
    /// much to reach it from the muzzle.
    std::shared_ptr<Bullet> shootFromBeside(EquipmentIds gun, const engine::Vec2& target)
    {
        return shoot(gun, target, engine::Vec2{target.x - 60.0f, target.y});
    }
    bool listed(const std::shared_ptr<LevelHazard>& hazard) const
    {
        const auto& all = scene->level->hazards;
        return std::find(all.begin(), all.end(), hazard) != all.end();
    }
    /// The player's shot of the gun from the point (its muzzle when not given) at the target; the projectile.
    std::shared_ptr<Bullet> shoot(EquipmentIds gun, const engine::Vec2& to, std::optional<engine::Vec2> from = {})
    {
        const engine::Vec2 start = from ? *from : scene->player->harpoonRopePositionFromWeapon();
        scene->player->shootBulletType(gun, start, std::atan2(to.y - start.y, to.x - start.x));
        // Box2D lists the newest body first.
        for (b2Body* body = scene->world->GetBodyList(); body; body = body->GetNext())
            if (auto* bullet = dynamic_cast<Bullet*>(Box2dHelper::nodeFromBody(body)); bullet && bullet->weaponId == gun)
                return qv_adopt(bullet);
        return nullptr;
    }
};

// Darts and the mysterious guns stop in the animal; a roped harpoon goes through it. Either way it dies, and the
// level takes it away.
TEST_P(ShotTargetsTest, EveryGunKillsAnAnimalAndOnlyTheRopedHarpoonGoesThroughIt)
{
    ASSERT_NE(startOnGround(), nullptr);
    struct Case {
        EquipmentIds gun;
        bool stopsInIt;
    };
    // The roped harpoon last: it stays tied to the player.
    const Case cases[] = {
        {EquipmentIdTranquilizerGun, true},
        {EquipmentIdFreezerGun, true},
        {EquipmentIdMysteriousTranquilizerGun, true},
        {EquipmentIdMysteriousHarpoonGun, true},
        {EquipmentIdHarpoon1, false},
    };
    int killed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        // Well within the harpoon rope's reach, which would brake the harpoon.
        const auto snake = snakeAt(-1320.0f);
        ASSERT_NE(snake, nullptr);
        frames(2);
        const auto shot = shootFromBeside(c.gun, centreOf(*snake));
        ASSERT_NE(shot, nullptr);
        float before = shot->body->GetLinearVelocity().x;
        ASSERT_TRUE(within(framesIn(1.0f), [&] {
            if (!snake->killed && shot->body)
                before = shot->body->GetLinearVelocity().x;
            return snake->killed;
        })) << "the shot never reached the snake";
        EXPECT_FALSE(snake->electrocuted);
        EXPECT_EQ(shot->stopped, c.stopsInIt);
        EXPECT_EQ(shot->hasHit, c.stopsInIt);
        if (!c.stopsInIt) {
            ASSERT_NE(shot->body, nullptr);
            EXPECT_GT(shot->body->GetLinearVelocity().x, 0.8f * before) << "the snake held it back: it touched it";
            const float x = snake->getPositionX();
            EXPECT_TRUE(within(framesIn(0.5f), [&] { return shot->getPositionX() > x + 30.0f; })) << "it went on through";
        }
        ++killed;
        EXPECT_TRUE(within(framesIn(0.5f), [&] { return !listed(snake); })) << "the dead snake stays in the level";
        EXPECT_EQ(scene->level->animalsKilled, killed);
        seconds(0.5f);
    }
}

// The mysterious pig is only scared by the mysterious guns and the darts: it jumps, and the shot bounces back off it.
TEST_P(ShotTargetsTest, AMysteriousShotOrADartScaresThePigAndBouncesOff)
{
    ASSERT_NE(startOnGround(), nullptr);
    for (const EquipmentIds gun : {EquipmentIdMysteriousHarpoonGun, EquipmentIdMysteriousTranquilizerGun, EquipmentIdTranquilizerGun}) {
        SCOPED_TRACE(gun);
        const auto pig = catchLevel().addHostileMysteriousHazardToPosition({-1250.0f, 70.0f});
        ASSERT_NE(pig, nullptr);
        ASSERT_EQ(pig->kind, HazardKindMysteriousPig);
        frames(2);
        const auto shot = shootFromBeside(gun, centreOf(*pig));
        ASSERT_NE(shot, nullptr);
        const float before = shot->body->GetLinearVelocity().x;
        ASSERT_GT(before, 0.0f);
        ASSERT_TRUE(within(framesIn(1.0f), [&] { return pig->isScared() > 0.0f; })) << "the shot never scared the pig";
        EXPECT_TRUE(shot->stopped);
        ASSERT_NE(shot->body, nullptr);
        EXPECT_LT(shot->body->GetLinearVelocity().x, 0.0f) << "it did not bounce back";
        seconds(1.0f);
        EXPECT_FALSE(pig->killed);
        EXPECT_TRUE(listed(pig));
        pig->finished = true;
        seconds(0.5f);
    }
}

// The boss wolf carries a boss; no harpoon or tesla shot kills it, and the harpoon passes it. The freezer's dart is
// the one shot that kills it.
TEST_P(ShotTargetsTest, TheBossWolfOutlivesHarpoonsAndTeslaShotsButNotTheFreezer)
{
    ASSERT_NE(startOnGround(), nullptr);
    // Within the harpoon rope's reach of the player.
    const auto wolf = catchLevel().addHostileHazardToPosition({-1300.0f, 70.0f}, true);
    ASSERT_NE(wolf, nullptr);
    ASSERT_EQ(wolf->movementType, HazardMovementBossRunner);
    frames(2);
    // A roped harpoon from the muzzle: its rope would hold it back from a point far from the player.
    const auto harpoon = shoot(EquipmentIdHarpoon1, centreOf(*wolf));
    ASSERT_NE(harpoon, nullptr);
    ASSERT_TRUE(within(framesIn(1.0f), [&] { return harpoon->getPositionX() > wolf->getPositionX() + 30.0f || harpoon->hasHit; }));
    EXPECT_FALSE(wolf->killed) << "a harpoon killed the boss wolf";
    seconds(0.5f);
    const auto ball = shootFromBeside(EquipmentIdTeslaGun, centreOf(*wolf));
    ASSERT_NE(ball, nullptr);
    seconds(1.5f);
    EXPECT_FALSE(wolf->killed) << "a tesla shot killed the boss wolf";
    EXPECT_FALSE(wolf->electrocuted);
    EXPECT_TRUE(listed(wolf));
    const auto dart = shootFromBeside(EquipmentIdFreezerGun, centreOf(*wolf));
    ASSERT_NE(dart, nullptr);
    EXPECT_TRUE(within(framesIn(1.0f), [&] { return wolf->killed; })) << "the freezer's dart spared the boss wolf";
    EXPECT_TRUE(dart->stopped);
    EXPECT_TRUE(within(framesIn(0.5f), [&] { return !listed(wolf); }));
}

// A tesla shot on an animal costs the player two rounds, one for the shot and one for the hit; a ball a trap fired
// costs nothing when it hits.
TEST_P(ShotTargetsTest, ATeslaHitOnAnAnimalSpendsARoundOnTopOfTheShotUnlessATrapFiredIt)
{
    ASSERT_NE(startOnGround(), nullptr);
    const auto record = GameData::sharedData()->equipmentDataWithId(EquipmentIdTeslaGun);
    ASSERT_NE(record, nullptr);
    struct Case {
        bool fromTrap;
        int left; // of 5 rounds, once the shock took hold
    };
    for (const Case& c : {Case{false, 3}, Case{true, 4}}) {
        SCOPED_TRACE(c.fromTrap ? "fired by a trap" : "fired by the player");
        record->amount = 5;
        const auto snake = snakeAt(-1250.0f);
        ASSERT_NE(snake, nullptr);
        frames(2);
        const auto ball = shootFromBeside(EquipmentIdTeslaGun, centreOf(*snake));
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(record->amount, 4) << "the shot spends one";
        ball->fromTrap = c.fromTrap;
        ASSERT_TRUE(within(framesIn(1.0f), [&] { return snake->electrocuted; })) << "the ball never reached the snake";
        EXPECT_EQ(record->amount, c.left);
        ASSERT_TRUE(within(framesIn(3.0f), [&] { return !listed(snake); }));
        EXPECT_EQ(record->amount, c.left) << "the shock's end spent more";
        seconds(0.5f);
    }
}

// The tesla ball holds the animal for the shock's while: the animal stands still, touches nothing, flashes in the
// two shock colours and sparks, then dies.
TEST_P(ShotTargetsTest, ATeslaShotElectrocutesAnAnimalForTheShockThenItDies)
{
    ASSERT_NE(startOnGround(), nullptr);
    const auto snake = snakeAt(-1250.0f);
    ASSERT_NE(snake, nullptr);
    frames(2);
    const auto ball = shootFromBeside(EquipmentIdTeslaGun, centreOf(*snake));
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(within(framesIn(1.0f), [&] { return snake->electrocuted; })) << "the ball never reached the snake";
    EXPECT_TRUE(snake->killed);
    ASSERT_EQ(ball->electrocuteTargets.size(), 1u);
    EXPECT_EQ(ball->electrocuteTargets.front().lock(), snake) << "the chain holds the level's own snake";

    const engine::Color3B cyan{150, 255, 255};
    const engine::Color3B violet{116, 132, 255};
    // The shock colour changes every 4.8 frame units, the sparks every 1.8 (60 frames a second is one unit a
    // frame, 30 two).
    const int flashEvery = fpsNow == 60 ? 6 : 4;
    const int sparksEvery = fpsNow == 60 ? 3 : 2;
    const engine::Vec2 held = snake->getPosition();
    int shocked = 0;
    int lastFlash = -1;
    int lastSparks = -1;
    engine::Color3B colour = snake->mainSprite->getColor();
    // The drawn sparks are held, so a new one never takes an old one's address.
    std::vector<std::shared_ptr<engine::Node>> sparks;
    for (engine::Node* child : snake->lightningHolder->getChildren())
        sparks.push_back(qv_adopt(child));
    while (snake->electrocuted && shocked < framesIn(3.0f)) {
        frames(1);
        ++shocked;
        if (!snake->electrocuted)
            break;
        SCOPED_TRACE("frame " + std::to_string(shocked));
        // Colliding with nothing, it is held where it was struck: it neither walks on nor falls into the ground.
        EXPECT_LT(std::fabs(snake->getPositionX() - held.x), 1.0f) << "it moves while shocked";
        EXPECT_LT(std::fabs(snake->getPositionY() - held.y), 1.0f) << "it sinks while shocked";
        EXPECT_EQ(snake->body->GetFixtureList()->GetFilterData().maskBits, 0) << "it still collides";
        if (snake->hitBody) {
            EXPECT_EQ(snake->hitBody->GetFixtureList()->GetFilterData().maskBits, 0);
        }
        const engine::Color3B now = snake->mainSprite->getColor();
        EXPECT_TRUE(now == cyan || now == violet);
        if (!(now == colour)) {
            if (lastFlash >= 0) {
                EXPECT_EQ(shocked - lastFlash, flashEvery) << "the colour changed too soon or too late";
            }
            lastFlash = shocked;
            colour = now;
        }
        const float shake = std::fabs(snake->getScaleX());
        EXPECT_GE(shake, 0.85f - 1e-4f);
        EXPECT_LE(shake, 1.0f + 1e-4f);
        const auto& children = snake->lightningHolder->getChildren();
        EXPECT_GE(children.size(), 1u);
        EXPECT_LE(children.size(), 3u);
        std::vector<std::shared_ptr<engine::Node>> drawn;
        for (engine::Node* child : children) {
            drawn.push_back(qv_adopt(child));
            const auto* spark = dynamic_cast<const engine::Sprite*>(child);
            ASSERT_TRUE(spark && spark->getSpriteFrame());
            const std::string name = spark->getSpriteFrame()->getName();
            EXPECT_TRUE(name.size() == 20 && name.rfind("lighting_short_", 0) == 0 && name[15] >= '1' && name[15] <= '5')
                << name;
        }
        if (drawn != sparks) {
            if (lastSparks >= 0) {
                EXPECT_EQ(shocked - lastSparks, sparksEvery) << "the sparks were drawn again too soon or too late";
            }
            lastSparks = shocked;
            sparks = drawn;
        }
    }
    EXPECT_GE(lastFlash, 0) << "the colour never changed";
    // The chain looks 10 frame units for a next target, then the final shock lasts 60.
    const float lasted = static_cast<float>(shocked) / static_cast<float>(fpsNow);
    EXPECT_GT(lasted, 1.05f);
    EXPECT_LT(lasted, 1.3f);
    EXPECT_FALSE(snake->electrocuted);
    EXPECT_TRUE(within(framesIn(0.5f), [&] { return !listed(snake); })) << "the shocked snake stays in the level";
    EXPECT_EQ(scene->level->animalsKilled, 1);
}

// The shock goes on from the animal to a zombie beside it, and the zombie is caught when it ends.
TEST_P(ShotTargetsTest, TheShockJumpsFromAnAnimalToAZombieBesideIt)
{
    ASSERT_NE(startOnGround(), nullptr);
    const auto snake = snakeAt(-1250.0f);
    ASSERT_NE(snake, nullptr);
    const auto zombie = zombieAt(-1120.0f, kOrdinaryZombieTemplate);
    ASSERT_NE(zombie, nullptr);
    frames(30);
    const auto ball = shootFromBeside(EquipmentIdTeslaGun, centreOf(*snake));
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(within(framesIn(1.0f), [&] { return snake->electrocuted; })) << "the ball never reached the snake";
    EXPECT_FALSE(zombie->isElectrocuted) << "the zombie is the second target, not the first";
    ASSERT_TRUE(within(framesIn(0.5f), [&] { return zombie->isElectrocuted; })) << "the shock stopped at the snake";
    ASSERT_EQ(ball->electrocuteTargets.size(), 2u);
    EXPECT_EQ(ball->electrocuteTargets.back().lock(), zombie);
    ASSERT_TRUE(within(framesIn(2.0f), [&] { return !snake->electrocuted; }));
    EXPECT_FALSE(zombie->isElectrocuted) << "both are let go together";
    ASSERT_LT(zombie->hitPoints, 1) << "an ordinary zombie is spent by one shock";
    EXPECT_TRUE(within(2, [&] { return zombie->catchRegistered; })) << "the shocked zombie was not caught";
    EXPECT_EQ(zombie->catchType, EquipmentIdTeslaGun);
}

// Any shot pops a boss's bubble: a harpoon bounces back off it, a dart is stopped, anything else is spent. The
// harpoon's push on into the bubble meets the bubble's body in the same step, which throws it back.
TEST_P(ShotTargetsTest, AShotPopsABubbleAndBouncesBackStopsOrIsSpentByItsKind)
{
    ASSERT_NE(startOnGround(), nullptr);
    struct Case {
        EquipmentIds gun;
        const char* what;
    };
    const Case cases[] = {
        {EquipmentIdTranquilizerGun, "stopped"},
        {EquipmentIdFreezerGun, "stopped"},
        {EquipmentIdTeslaGun, "spent"},
        {EquipmentIdHarpoon1, "bounced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        const engine::Vec2 muzzle = scene->player->harpoonRopePositionFromWeapon();
        const engine::Vec2 at{muzzle.x + 150.0f, muzzle.y};
        auto bubble = ZombieBubble::createWithWorld(scene->world, at, {at.x + 10.0f, at.y});
        ASSERT_NE(bubble, nullptr);
        // It hangs where it was blown, well below its popping height.
        bubble->popHeight = at.y + 5000.0f;
        bubble->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        bubble->body->SetGravityScale(0.0f);
        FrontGraphicsHolder::sharedHolder()->addBatchNodeItem(bubble, 10);
        frames(1);
        ASSERT_FALSE(bubble->popped);
        const auto shot = shootFromBeside(c.gun, at);
        ASSERT_NE(shot, nullptr);
        engine::Vec2 from = shot->getPosition();
        ASSERT_TRUE(within(framesIn(1.0f), [&] {
            if (!bubble->popped)
                from = shot->getPosition();
            return bubble->popped;
        })) << "the shot never reached the bubble";
        const b2Vec2 velocity = shot->body ? shot->body->GetLinearVelocity() : b2Vec2(0.0f, 0.0f);
        const float toBubble = std::atan2(at.y - from.y, at.x - from.x);
        if (std::string(c.what) == "bounced") {
            EXPECT_FALSE(shot->hasHit) << "a harpoon flies on, not spent";
            EXPECT_LT(velocity.x * std::cos(toBubble), 0.0f) << "it went on into the bubble";
        } else if (std::string(c.what) == "stopped") {
            EXPECT_TRUE(shot->stopped);
            EXPECT_TRUE(shot->hasHit);
        } else {
            EXPECT_TRUE(shot->hasHit);
            EXPECT_FALSE(shot->isElectrocuting) << "a bubble is no tesla target";
        }
        EXPECT_TRUE(within(framesIn(0.5f), [&] { return bubble->getParent() == nullptr; })) << "the popped bubble stays";
        seconds(0.5f);
    }
}

// A harpoon knocks a zombie's board once, before it hit anything else: it glances off, and a shield or a boss
// board stuns the player; common boards do not. Tesla balls pass boards, darts stop on them.
TEST_P(ShotTargetsTest, AHarpoonGlancesOffAZombiesBoardAndAShieldStunsThePlayer)
{
    ASSERT_NE(startOnGround(), nullptr);
    struct Case {
        int templ;
        EquipmentIds gun;
        bool firstObject; // the harpoon has hit nothing before
        bool glances;
        bool stuns;
    };
    // The stun last: a stunned player cannot be stunned again.
    const Case cases[] = {
        {116, EquipmentIdTeslaGun, true, false, false},
        {116, EquipmentIdTranquilizerGun, true, false, false},
        {116, EquipmentIdHarpoon1, false, false, false}, // a harpoon that hit something already
        {28, EquipmentIdHarpoon1, true, true, false},    // regular zombie 12's skis
        {116, EquipmentIdHarpoon1, true, true, true},    // the third christmas zombie's shield
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.templ) + " shot by " + std::to_string(c.gun) + (c.firstObject ? "" : ", not first"));
        const auto zombie = zombieAt(-1250.0f, c.templ, 8);
        ASSERT_NE(zombie, nullptr);
        frames(10);
        ASSERT_NE(zombie->surfboard, nullptr);
        const auto& board = zombie->surfboard;
        const engine::Vec2 centre = Box2dHelper::toPixels(board->body->GetPosition());
        // From beside the board, on its side away from the zombie, level with its centre.
        const float side = centre.x >= zombie->getPositionX() ? 1.0f : -1.0f;
        const engine::Vec2 from{centre.x + side * 70.0f, centre.y};
        const auto shot = shoot(c.gun, centre, from);
        ASSERT_NE(shot, nullptr);
        if (!c.firstObject)
            shot->bulletHitFirstObject();
        const b2Vec2 before = shot->body->GetLinearVelocity();
        b2Vec2 after = before;
        const bool reached = within(framesIn(0.5f), [&] {
            if (shot->body)
                after = shot->body->GetLinearVelocity();
            return std::fabs(shot->getPositionX() - centre.x) < 5.0f || shot->hasHit ||
                   (after.x * before.x < 0.0f);
        });
        frames(2);
        if (c.glances) {
            ASSERT_TRUE(reached);
            EXPECT_TRUE(shot->firstObjectHit);
            EXPECT_LT(after.x * before.x, 0.0f) << "it glances back off the board";
            EXPECT_NEAR(after.Length(), 0.7f * before.Length(), 0.2f * before.Length());
        }
        if (c.gun == EquipmentIdTeslaGun) {
            EXPECT_TRUE(within(framesIn(0.3f), [&] { return side * (centre.x - shot->getPositionX()) > 10.0f; }))
                << "the ball goes on past the board";
        }
        if (c.gun == EquipmentIdTranquilizerGun) {
            EXPECT_TRUE(shot->stopped);
            EXPECT_TRUE(shot->hasHit);
        }
        EXPECT_EQ(scene->player->isStunned, c.stuns);
        zombie->removeActorInstantly();
        seconds(1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ShotTargetsTest, testing::Values(60, 30),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

} // namespace
