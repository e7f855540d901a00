#include "module/hunt/gear/Balloon.h"

#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

std::shared_ptr<Balloon> Balloon::createWithWorld(b2World* world, const engine::Vec2& position)
{
    auto balloon = qv_engine_allocator<Balloon>::allocWith(
        [](Balloon& made) { return hunt_sprites::initWithFrameOrEmpty(made, "empty.png"); });
    if (!balloon)
        return nullptr;
    balloon->setPosition(position);
    if (!world || world->IsLocked())
        return balloon;
    // A light body that rises: the rope's pull, not gravity, decides where the catch goes.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = Box2dHelper::toMeters(position);
    def.gravityScale = -0.5f;
    def.linearDamping = 0.5f;
    balloon->body = world->CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = 0.6f;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 0.5f;
    fixture.filter.categoryBits = hunt_filters::kDebris.category;
    fixture.filter.maskBits = hunt_filters::kDebris.mask;
    balloon->body->CreateFixture(&fixture);
    Box2dHelper::setBodyNode(balloon->body, balloon.get());
    return balloon;
}

void Balloon::removedFromGame() { unscheduleAllCallbacks(); }
