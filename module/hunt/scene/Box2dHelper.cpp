/*
 * Changes Box2D filters, surface values and mass on live fixtures and bodies, links bodies to
 * engine nodes and checks polygons before Box2D sees them. The body versions walk the fixture list
 * and apply the change to each fixture, so a fixture added later does not get it. Node links go
 * through the body's user data, which setBodyNode writes and nodeFromBody reads back as the same
 * pointer type.
 */
#include "module/hunt/scene/Box2dHelper.h"

#include "engine/scene/Node.h"
#include "module/hunt/scene/RaySurfaces.h"
#include "module/util/QVLog.h"

#include <cmath>

void Box2dHelper::changeFixtureCategoryBits(b2Fixture* fixture, uint16_t category)
{
    if (!fixture)
        return;
    // Starting from a copy of the whole filter carries the mask and group over; a fresh b2Filter
    // would reset them to its defaults.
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
    // Both values go in with one SetFilterData call, so the fixture never holds a new category
    // with an old mask.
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
        // Mass is proportional to density while the shapes stay the same, so one factor is enough:
        // going from 2 to 6 gives factor 3, and a density of 1.5 becomes 4.5. The fixtures keep
        // their share of the weight, so the centre of mass stays put.
        const float factor = mass / current;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            fixture->SetDensity(fixture->GetDensity() * factor);
    }
    // SetDensity alone does not change the body's mass; Box2D recomputes it here.
    body->ResetMassData();
}

engine::Node* Box2dHelper::nodeFromBody(b2Body* body)
{
    if (!body)
        return nullptr;
    // The cast is unchecked, so whatever is stored here must have been an engine::Node pointer.
    return reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
}

void Box2dHelper::setBodyNode(b2Body* body, engine::Node* node)
{
    if (!body)
        return;
    // The body holds a plain address and does not own the node, so the link must be cleared before
    // the node is destroyed. Writing user data directly would also skip the notice to
    // ray_surfaces.
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(node);
    ray_surfaces::bodyNodeChanged(body, node);
}

void* Box2dHelper::fixtureData(b2Fixture* fixture)
{
    if (!fixture)
        return nullptr;
    return reinterpret_cast<void*>(fixture->GetUserData().pointer);
}

bool Box2dHelper::setPolygonIfValid(b2PolygonShape& shape, const std::vector<b2Vec2>& points)
{
    const std::size_t count = points.size();
    // The upper limit counts the points as given, so a list over it is refused even if welding
    // would bring it under.
    if (count < 3 || count > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        qv::log("Polygon refused: %zu points (3 to %d allowed)", count, b2_maxPolygonVertices);
        return false;
    }
    // Box2D welds points closer than half its linear slop and asserts on a hull without area.
    std::vector<b2Vec2> distinct;
    for (const b2Vec2& point : points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            qv::log("Polygon refused: a point is not a number");
            return false;
        }
        bool weld = false;
        for (const b2Vec2& kept : distinct)
            if (b2DistanceSquared(point, kept) < 0.25f * b2_linearSlop * b2_linearSlop)
                weld = true;
        if (!weld)
            distinct.push_back(point);
    }
    // The sum is twice the signed area: 2 for a unit square, negative when clockwise, hence the
    // fabs below. An outline that crosses itself can cancel to 0 and is refused.
    float area = 0.0f;
    for (std::size_t i = 0; i < distinct.size(); ++i)
        area += b2Cross(distinct[i], distinct[(i + 1) % distinct.size()]);
    // One point far enough off the line through the first two is enough to rule out a flat hull.
    bool collinear = true;
    for (std::size_t i = 2; i < distinct.size() && collinear; ++i)
        if (std::fabs(b2Cross(distinct[1] - distinct[0], distinct[i] - distinct[0])) > b2_linearSlop * b2_linearSlop)
            collinear = false;
    if (distinct.size() < 3 || collinear || std::fabs(area) <= b2_epsilon) {
        qv::log("Polygon refused: fewer than three distinct points or no area");
        return false;
    }
    // Set builds the convex hull of the points, so a dent in the outline is filled in.
    shape.Set(distinct.data(), static_cast<int32>(distinct.size()));
    return true;
}
