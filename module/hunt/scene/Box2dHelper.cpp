#include "module/hunt/scene/Box2dHelper.h"

#include "engine/scene/Node.h"

void Box2dHelper::changeFixtureCategoryBits(b2Fixture* fixture, uint16_t category)
{
    if (!fixture)
        return;
    b2Filter filter = fixture->GetFilterData();
    filter.categoryBits = category;
    fixture->SetFilterData(filter);
}

void Box2dHelper::changeFixtureMaskBits(b2Fixture* fixture, uint16_t mask)
{
    if (!fixture)
        return;
    b2Filter filter = fixture->GetFilterData();
    filter.maskBits = mask;
    fixture->SetFilterData(filter);
}

void Box2dHelper::changeFixtureFilterBits(b2Fixture* fixture, uint16_t category, uint16_t mask)
{
    if (!fixture)
        return;
    b2Filter filter = fixture->GetFilterData();
    filter.categoryBits = category;
    filter.maskBits = mask;
    fixture->SetFilterData(filter);
}

void Box2dHelper::changeBodyCategoryBits(b2Body* body, uint16_t category)
{
    if (!body)
        return;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        changeFixtureCategoryBits(fixture, category);
}

void Box2dHelper::changeBodyMaskBits(b2Body* body, uint16_t mask)
{
    if (!body)
        return;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        changeFixtureMaskBits(fixture, mask);
}

void Box2dHelper::changeBodyFilterBits(b2Body* body, uint16_t category, uint16_t mask)
{
    if (!body)
        return;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        changeFixtureFilterBits(fixture, category, mask);
}

void Box2dHelper::changeBodyFriction(b2Body* body, float friction)
{
    if (!body)
        return;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        fixture->SetFriction(friction);
}

void Box2dHelper::changeBodyRestitution(b2Body* body, float restitution)
{
    if (!body)
        return;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        fixture->SetRestitution(restitution);
}

void Box2dHelper::changeBodyMass(b2Body* body, float mass)
{
    if (!body)
        return;
    const float current = body->GetMass();
    // A massless body has nothing to scale; a zero factor would leave it massless for good.
    if (current > 0.0f && mass > 0.0f) {
        const float factor = mass / current;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            fixture->SetDensity(fixture->GetDensity() * factor);
    }
    body->ResetMassData();
}

engine::Node* Box2dHelper::nodeFromBody(b2Body* body)
{
    if (!body)
        return nullptr;
    return reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
}

void Box2dHelper::setBodyNode(b2Body* body, engine::Node* node)
{
    if (body)
        body->GetUserData().pointer = reinterpret_cast<uintptr_t>(node);
}

void* Box2dHelper::fixtureData(b2Fixture* fixture)
{
    if (!fixture)
        return nullptr;
    return reinterpret_cast<void*>(fixture->GetUserData().pointer);
}
