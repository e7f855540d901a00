#include "module/hunt/gear/CageHook.h"

#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

std::shared_ptr<CageHook> CageHook::createWithWorld(b2World* world, const engine::Vec2& position)
{
    return qv_engine_allocator<CageHook>::allocWith([&](CageHook& made) {
        if (!hunt_sprites::initWithFrameOrEmpty(made, "empty.png") || !made.initWithWorld(world, position))
            return false;
        made.setAnchorPoint({0.0f, 0.0f});
        return true;
    });
}

bool CageHook::initWithWorld(b2World* physicsWorld, const engine::Vec2& position)
{
    if (!physicsWorld)
        return false;
    world = physicsWorld;
    setPosition(position);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.linearDamping = 1.5f;
    def.angularDamping = 2.0f;
    def.allowSleep = false;
    def.position = Box2dHelper::toMeters(position);
    body = world->CreateBody(&def);
    Box2dHelper::setBodyNode(body, this);
    b2CircleShape hookCircle;
    hookCircle.m_radius = 7.0f * Box2dHelper::kMetresPerPixel;
    b2FixtureDef hookFixture;
    hookFixture.shape = &hookCircle;
    hookFixture.friction = 0.4f;
    hookFixture.density = 15.0f;
    hookFixture.filter.categoryBits = 0x0100;
    hookFixture.filter.maskBits = 0x0200;
    body->CreateFixture(&hookFixture);
    // The weight only adds mass low on the hook.
    b2CircleShape weight;
    weight.m_radius = 3.0f * Box2dHelper::kMetresPerPixel;
    weight.m_p.Set(0.0f, -7.0f * Box2dHelper::kMetresPerPixel);
    b2FixtureDef weightFixture;
    weightFixture.shape = &weight;
    weightFixture.friction = 0.0f;
    weightFixture.density = 50.0f;
    weightFixture.filter.categoryBits = 0;
    weightFixture.filter.maskBits = 0;
    body->CreateFixture(&weightFixture);
    hookSprite = hunt_sprites::spriteOrEmpty("ship_hook.png");
    if (hookSprite) {
        hookSprite->setAnchorPoint({0.505f, 0.67f});
        addChild(hookSprite);
    }
    return true;
}

// Box2D keeps the newest fixture first: that is the weight.
void CageHook::moveToBackground()
{
    if (body && body->GetFixtureList())
        Box2dHelper::changeFixtureMaskBits(body->GetFixtureList(), 0x0000);
}

void CageHook::moveToForeground()
{
    if (body && body->GetFixtureList())
        Box2dHelper::changeFixtureMaskBits(body->GetFixtureList(), 0x0200);
}
