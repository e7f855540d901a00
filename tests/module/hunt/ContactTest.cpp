/*
 * Drives the contact listener with real Box2D contacts and checks which object reacts, and how. A
 * table holds one arrangement for each pair of objects; the loop gives each a new world, arranges
 * it, takes a single step and then runs the check the arrangement returned. Two further tests
 * cover what the table cannot: a touch lasting over several steps, and a body that carries no
 * node.
 */
#include "tests/module/hunt/ContactFixture.h"

namespace {

TEST_F(ContactTest, EachPairReachesItsHandler)
{
    // The arrangement returns its check as a closure, which is run after the step. The closures
    // capture the shared pointers by value, since the locals they come from are gone by then.
    struct Case {
        const char* name;
        std::function<std::function<bool()>(ContactTest&)> arrange;
    };
    const Case cases[] = {
        {"harpoon on a zombie",
         [](ContactTest& t) {
             auto zombie = t.zombieAt({0.0f, 0.0f});
             t.shotAt(EquipmentIdHarpoon1, {-8.0f, 12.0f});
             // Exactly one call is expected, and rfind from position 0 tests the start of the
             // text, so any harpoon mode is accepted.
             return [zombie] { return zombie->heard.size() == 1 && zombie->heard[0].rfind("harpoon", 0) == 0; };
         }},
        {"dart on a zombie",
         [](ContactTest& t) {
             auto zombie = t.zombieAt({0.0f, 0.0f});
             auto dart = t.shotAt(EquipmentIdTranquilizerGun, {-8.0f, 12.0f});
             // The dart must arrive through the bullet operation and not the harpoon one.
             // Comparing the whole list also rules out a second call.
             return [zombie, dart] { return zombie->heard == std::vector<std::string>{"bullet"} && dart->hasHit; };
         }},
        {"harpoon on rock",
         [](ContactTest& t) {
             t.groundAt({0.0f, 0.0f}, LevelMaterialRock);
             // The rock reaches from -40 to 40, so the harpoon starts 10 pixels inside its left
             // edge.
             auto harpoon = t.shotAt(EquipmentIdHarpoon1, {-30.0f, 0.0f});
             return [harpoon] { return harpoon->hitMaterial == LevelMaterialRock; };
         }},
        {"tesla ball on the ground",
         [](ContactTest& t) {
             t.groundAt({0.0f, 0.0f}, LevelMaterialSoftGround);
             auto ball = t.shotAt(EquipmentIdTeslaGun, {-30.0f, 0.0f});
             return [ball] { return ball->hasHit && ball->hitMaterial == LevelMaterialSoftGround; };
         }},
        {"harpoon on a zombie without hit points flies on",
         [](ContactTest& t) {
             auto zombie = t.zombieAt({0.0f, 0.0f});
             // Set before the step, so the zombie already has no hit points when the contact
             // comes. The check wants both sides untouched: no operation on the zombie, and a
             // harpoon that is not spent.
             zombie->hitPoints = 0;
             auto harpoon = t.shotAt(EquipmentIdHarpoon1, {-8.0f, 12.0f});
             return [zombie, harpoon] { return zombie->heard.empty() && !harpoon->hasHit; };
         }},
        {"armed trap closes on a zombie",
         [](ContactTest& t) {
             auto zombie = t.zombieAt({0.0f, 0.0f});
             auto trap = qv_engine_allocator<TrapNormal>::allocWith([](TrapNormal& made) { return made.init(); });
             trap->equipmentId = EquipmentIdGroundTrap;
             trap->armed = true;
             trap->openTimer = 7.0f;
             trap->trapBody = t.boxFor(trap.get(), {0.0f, 10.0f}, 10.0f, b2_dynamicBody, 0x2000, 0x7AFF);
             // The box has a single fixture, so the first in the list is the one to name as the
             // trigger.
             trap->triggerFixture = trap->trapBody->GetFixtureList(); // the plate
             t.nodes.push_back(trap);
             // Checks both sides of the catch: the zombie is caught and refers to this trap's
             // body, and the trap knows that it holds something.
             return [zombie, trap] { return zombie->isCaught && zombie->trapBody == trap->trapBody && trap->holdsCatch; };
         }},
        {"bubble pushes and stuns the player",
         [](ContactTest& t) {
             auto player = t.playerAt({0.0f, 0.0f});
             auto bubble = qv_engine_allocator<ZombieBubble>::allocWith([](ZombieBubble& made) { return made.init(); });
             bubble->stunsPlayer = true;
             t.boxFor(bubble.get(), {0.0f, 20.0f}, 10.0f);
             t.nodes.push_back(bubble);
             return [player, bubble] { return bubble->popped && player->isStunned && player->isMovingDisabled; };
         }},
        {"missile lands on the ground",
         [](ContactTest& t) {
             t.groundAt({0.0f, 0.0f}, LevelMaterialSoftGround);
             auto missile = qv_engine_allocator<ZombieMissile>::allocWith([](ZombieMissile& made) { return made.init(); });
             // The ground's top edge is at 40 and the missile spans 35 to 55, so they overlap by 5
             // pixels from the start.
             missile->body = t.boxFor(missile.get(), {0.0f, 45.0f}, 10.0f, b2_dynamicBody, 0x2000, 0x2603);
             t.nodes.push_back(missile);
             return [missile] { return missile->removeRequested; };
         }},
        {"slow thrown hammer marks the player without a stun",
         [](ContactTest& t) {
             auto player = t.playerAt({0.0f, 0.0f});
             auto hammer = qv_engine_allocator<ThrownZombieWeapon>::allocWith([](ThrownZombieWeapon& made) { return made.init(); });
             hammer->weaponType = ThrownWeaponHammer;
             // The body is given no velocity, which makes this the slow case: the hit is recorded
             // but the player is not stunned.
             hammer->body = t.boxFor(hammer.get(), {0.0f, 20.0f}, 10.0f);
             t.nodes.push_back(hammer);
             return [player, hammer] { return hammer->hasHitPlayer && !player->isStunned; };
         }},
        {"thrown dynamite never marks the player",
         [](ContactTest& t) {
             t.playerAt({0.0f, 0.0f});
             auto dynamite = qv_engine_allocator<ThrownZombieWeapon>::allocWith([](ThrownZombieWeapon& made) { return made.init(); });
             dynamite->weaponType = ThrownWeaponDynamiteVariant;
             // Same place and size as the hammer above, whose case shows that a body here does
             // touch the player. Without that, this negative check would also pass when nothing
             // met; keep the two alike.
             dynamite->body = t.boxFor(dynamite.get(), {0.0f, 20.0f}, 10.0f);
             t.nodes.push_back(dynamite);
             return [dynamite] { return !dynamite->hasHitPlayer; };
         }},
        {"two projectiles: the second is spent on the first when slow",
         [](ContactTest& t) {
             auto first = Bullet::createWithWorld(t.world.get(), EquipmentIdHarpoon1, 0.0f, {0.0f, 0.0f}, 0.0f, nullptr,
                                                  false, 0.0f);
             auto second = Bullet::createWithWorld(t.world.get(), EquipmentIdHarpoon1, 0.0f, {10.0f, 0.0f}, 0.0f,
                                                   nullptr, false, 0.0f);
             first->updateInitialSpeed(5.0f, 0.0f);
             second->updateInitialSpeed(5.0f, 0.0f);
             // Projectile masks leave out projectiles; these two are let meet.
             Box2dHelper::changeBodyMaskBits(first->body, 0xFFFF);
             // Both masks have to be opened, since one side's refusal is enough to prevent the
             // contact.
             Box2dHelper::changeBodyMaskBits(second->body, 0xFFFF);
             t.nodes.push_back(first);
             t.nodes.push_back(second);
             // Exactly one of the two may be spent. Which one is left open, because the order in
             // which Box2D reports the pair is not something to rely on.
             return [first, second] { return first->hasHit != second->hasHit; };
         }},
    };
    for (const Case& c : cases) {
        // The cases share the same coordinates around the origin, so bodies left from the previous
        // one would join in. A new world has no listener, so it has to be set again.
        world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        world->SetContactListener(&listener);
        nodes.clear();
        const auto check = c.arrange(*this);
        step();
        // An EXPECT with the case's name, so a failure is identified and the remaining cases still
        // run.
        EXPECT_TRUE(check()) << c.name;
    }
}

TEST_F(ContactTest, BalloonIsHitOnEveryStepOfTheTouch)
{
    auto balloon = qv_engine_allocator<ZombieBalloon>::allocWith([](ZombieBalloon& made) { return made.init(); });
    // Static, so the touch cannot push the balloon away. Its mask admits a single category bit,
    // 0x0040, which the harpoon's fixture must carry to meet it.
    b2Body* body = boxFor(balloon.get(), {0.0f, 0.0f}, 20.0f, b2_staticBody, 0x0200, 0x0040);
    balloon->body = body;
    nodes.push_back(balloon);
    auto harpoon = shotAt(EquipmentIdHarpoon1, {0.0f, 0.0f});
    // Stopped so that it stays inside the balloon for all three steps; at its launch speed it
    // would move half a metre in each.
    harpoon->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    for (int i = 0; i < 3; ++i) {
        // Cleared before each step, so each step has to set it anew. Handling only the beginning
        // of a contact would pass step 0 and fail step 1.
        balloon->harpooned = false;
        step();
        EXPECT_TRUE(balloon->harpooned) << "step " << i;
    }
}

TEST_F(ContactTest, BodiesWithoutUserDataTakePartInNothing)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* bare = world->CreateBody(&def);
    b2PolygonShape box;
    // The extents are in metres here, so this is a box two metres wide around the point where the
    // harpoon starts.
    box.SetAsBox(1.0f, 1.0f);
    // This overload uses Box2D's default filter and no node is set on the body, so the listener
    // finds nothing to dispatch to and the harpoon must stay unspent.
    bare->CreateFixture(&box, 1.0f);
    auto harpoon = shotAt(EquipmentIdHarpoon1, {0.0f, 0.0f});
    step();
    EXPECT_FALSE(harpoon->hasHit);
}

} // namespace
