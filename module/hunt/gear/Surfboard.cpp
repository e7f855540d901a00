/*
 * Gives a board its own body, reports hits to the rider and lets the board tumble away. While
 * carried, it only passes harpoon hits on as an event named after the owner. Once surfboardDropped
 * runs, its collision bits change and update counts down until it sets removeRequested.
 */
#include "module/hunt/gear/Surfboard.h"

#include "module/hunt/gear/GearEffects.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#include <cmath>

std::shared_ptr<Surfboard> Surfboard::createWithWorld(b2World* world, const std::shared_ptr<engine::Sprite>& boardSprite,
                                                      const engine::Vec2& position, float angle, int32_t ownerNumber,
                                                      SurfboardType type)
{
    return qv_engine_allocator<Surfboard>::allocWith([&](Surfboard& made) {
        // Owner and type go in before initWithWorld, which reads the type to choose the body's
        // height.
        made.ownerNumber = ownerNumber;
        made.surfboardType = type;
        return made.initWithWorld(world, boardSprite, position, angle);
    });
}

bool Surfboard::initWithWorld(b2World* physicsWorld, const std::shared_ptr<engine::Sprite>& boardSprite,
                              const engine::Vec2& position, float angle)
{
    if (gear_effects::notANumber("Surfboard", {position}) || !std::isfinite(angle))
        return false;
    const float heightScale = surfboardType == SurfboardTypeMysteriousShield ? 0.6f : 0.8f;
    if (!GraphicItem::initWithWorld(physicsWorld, boardSprite, {1.0f, heightScale}, position, angle,
                                    b2Vec2(0.0f, 0.0f), 0.0f, 0.4f, 1, false, false, false, 0.0f))
        return false;
    const engine::Size size = boardSprite->getTextureRect().size;
    // A round end at each end of the board, so it slides over bumps.
    for (const float end : {1.0f, -1.0f}) {
        b2CircleShape circle;
        circle.m_radius = size.width / 64.0f;
        // For a 32 by 128 picture the radius is 0.5 and the ends sit at 1.6 and -1.6, or 1.2 and
        // -1.2 for the mysterious shield.
        circle.m_p.Set(0.0f, end * heightScale * size.height / 64.0f);
        b2FixtureDef fixture;
        // Box2D copies the shape in CreateFixture, so a local circle is enough.
        fixture.shape = &circle;
        fixture.friction = 0.4f;
        fixture.restitution = 0.0f;
        fixture.density = 1.0f;
        body->CreateFixture(&fixture);
    }
    // Must follow the loop: Box2D keeps filters per fixture, so circles added later would miss
    // these bits.
    Box2dHelper::changeBodyFilterBits(body, 0x0200, 0x0043);
    return true;
}

void Surfboard::surfboardDropped()
{
    dropped = true;
    dropCountdown = 80.0f;
    if (!body)
        return;
    // While carried, the two sets share no bit, so boards ignore each other; now they match, and
    // dropped boards can collide.
    Box2dHelper::changeBodyFilterBits(body, 0x0200, 0x0200);
    using level_pieces::random01;
    const float vx = 2.0f * random01() - 1.0f;
    const float vy = 2.0f * random01() - 1.0f;
    const b2Vec2 velocity(vx, vy);
    const float spin = (2.0f * random01() - 1.0f) * 15.0f;
    if (body->GetType() == b2_staticBody)
        return;
    body->SetLinearVelocity(velocity);
    body->SetAngularVelocity(spin);
    if (velocity.LengthSquared() > 0.0f || spin != 0.0f)
        body->SetAwake(true);
}

void Surfboard::update(float dt)
{
    GraphicItem::update(dt);
    if (!dropped)
        return;
    // Scaled by the frame ratio: at a ratio of 2, the 80 units last 40 updates.
    dropCountdown -= level_pieces::ratio();
    if (dropCountdown <= 0.0f)
        removeRequested = true;
}

void Surfboard::hitWithHarpoon()
{
    int32_t kind = surfboardType;
    // For owner 3 the event is HIT_SURFBOARD3. The pointer is to a local, so a listener must copy
    // the value during the call and not keep the address.
    QVUtils::dispatchCustomEvent("HIT_SURFBOARD" + std::to_string(ownerNumber), &kind);
}
