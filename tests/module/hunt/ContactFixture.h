/*
 * Lets a test place bodies so that they already overlap, take one physics step and look at what
 * the listener made of the contact. The builders create a body, tie it to its node and store the
 * node in a list here, because Box2D keeps only plain pointers to such data. Zombies are built as
 * a recording subclass, so a test can tell which hit operation was called as well as what it
 * changed.
 */
#pragma once
// A bare Box2D world with the hunt's contact listener, and the bodies the contact tests put in it.

#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/gear/ThrownZombieWeapon.h"
#include "module/hunt/gear/TrapNormal.h"
#include "module/hunt/gear/ZombieBalloon.h"
#include "module/hunt/gear/ZombieBubble.h"
#include "module/hunt/gear/ZombieMissile.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/hunt/level/LevelFixtureData.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/ContactListener.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/QVAllocator.h"
#include "tests/module/hunt/HuntFixture.h"

#include <functional>
#include <string>
#include <vector>

/// A zombie that notes which of its hit operations the dispatch reached.
class NotingZombie : public Zombie {
public:
    std::vector<std::string> heard;

    // Notes the call first and then runs the real handling, so the zombie's state changes as it
    // would in the hunt. The mode is part of the text, so a test that does not care about it
    // should compare only the start.
    void harpoonHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet, int mode) override
    {
        heard.push_back("harpoon mode " + std::to_string(mode));
        Zombie::harpoonHitAtPosition(position, bullet, mode);
    }
    void bulletHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet) override
    {
        heard.push_back("bullet");
        Zombie::bulletHitAtPosition(position, bullet);
    }
};

// The members are public because the cases in the tests are lambdas that work on a ContactTest
// reference, through which protected members could not be reached.
class ContactTest : public HuntTest {
public:
    void SetUp() override
    {
        HuntTest::SetUp();
        // Without gravity, bodies stay where a test puts them.
        world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        world->SetContactListener(&listener);
    }
    void TearDown() override
    {
        world.reset();
        nodes.clear();
        HuntTest::TearDown();
    }

    /// A box body of the half size (pixels) at the position carrying the node.
    b2Body* boxFor(engine::Node* node, const engine::Vec2& at, float half, b2BodyType type = b2_dynamicBody,
                   uint16_t category = 0x2000, uint16_t mask = 0x2603)
    {
        // Two fixtures meet only when each one's mask contains the other's category. The default
        // box meets the ground below because 0x2603 contains 0x0200 and the ground's 0xFFFF
        // contains 0x2000.
        b2BodyDef def;
        def.type = type;
        def.position = Box2dHelper::toMeters(at);
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape box;
        // Box2D takes half extents in metres, so a half of 10 makes a box 20 pixels wide and high.
        box.SetAsBox(half * Box2dHelper::kMetresPerPixel, half * Box2dHelper::kMetresPerPixel);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1.0f;
        fixture.filter.categoryBits = category;
        fixture.filter.maskBits = mask;
        body->CreateFixture(&fixture);
        Box2dHelper::setBodyNode(body, node);
        return body;
    }
    /// Ground of the material under the point.
    void groundAt(const engine::Vec2& at, LevelMaterialTypes material)
    {
        auto ground = qv_engine_allocator<CatchLevel>::allocWith([](CatchLevel& made) { return made.init(); });
        nodes.push_back(ground);
        // The patch is centred on the point and reaches 40 pixels to each side, so its top edge
        // lies 40 above it.
        b2Body* body = boxFor(ground.get(), at, 40.0f, b2_staticBody, 0x0200, 0xFFFF);
        auto data = LevelFixtureData::createWithMaterial(material);
        // The fixture stores only the address as an integer, so this list has to keep the data
        // alive as long as the fixture is in use.
        fixtureData.push_back(data);
        body->GetFixtureList()->GetUserData().pointer = reinterpret_cast<uintptr_t>(data.get());
    }
    std::shared_ptr<NotingZombie> zombieAt(const engine::Vec2& at)
    {
        // Built step by step because Zombie's own factory would make a plain Zombie. The record is
        // set before the init, in place of the factory handing it over.
        auto zombie = qv_engine_allocator<NotingZombie>::alloc();
        zombie->info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
        zombie->initWithWorld(world.get(), at, ActorKindZombie, static_cast<ActorTemplates>(11), ActorSubTypeNone, 0.0f);
        zombie->mainBody->SetGravityScale(0.0f);
        nodes.push_back(zombie);
        return zombie;
    }
    std::shared_ptr<Player> playerAt(const engine::Vec2& at)
    {
        auto player = Player::createWithWorld(world.get(), at, ActorKindPlayer, static_cast<ActorTemplates>(9),
                                              ActorSubTypeNone);
        nodes.push_back(player);
        return player;
    }
    /// A projectile flying right at 30 metres per second, already touching what lies at the point.
    std::shared_ptr<Bullet> shotAt(EquipmentIds weapon, const engine::Vec2& at)
    {
        auto bullet = Bullet::createWithWorld(world.get(), weapon, 0.0f, at, 0.0f, nullptr, false, 0.0f);
        // At 30 metres per second a shot moves half a metre in one step, so it should be placed
        // overlapping its target.
        bullet->updateInitialSpeed(30.0f, 0.0f);
        bullet->lifeFrames = 5.0f;
        nodes.push_back(bullet);
        return bullet;
    }
    void step() { world->Step(1.0f / 60.0f, 8, 3); }

    // Declared before the world, which keeps a plain pointer to it, so that it is destroyed after
    // the world.
    ContactListener listener;
    std::unique_ptr<b2World> world;
    std::vector<std::shared_ptr<engine::Node>> nodes;
    std::vector<std::shared_ptr<LevelFixtureData>> fixtureData;
};
