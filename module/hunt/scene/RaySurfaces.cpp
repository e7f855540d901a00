#include "module/hunt/scene/RaySurfaces.h"

#include "module/hunt/gear/CustomObstacle.h"
#include "module/hunt/level/BreakableSpawnObject.h"
#include "module/hunt/level/DetailObject.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/LevelObject.h"
#include "module/util/CachedCast.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ray_surfaces {
namespace {

struct Surface {
    const b2World* world;
    b2Body* body;
    const engine::Node* node;
    unsigned kind;
};

/// Per thread, as the hunts that tests run side by side each have their own world.
std::vector<Surface>& surfaces()
{
    static thread_local std::vector<Surface> table;
    return table;
}

template <typename Match>
void drop(Match match)
{
    auto& table = surfaces();
    table.erase(std::remove_if(table.begin(), table.end(), match), table.end());
}

/// The segment with what a fixture's box test needs of it, worked out once per cast rather than per box.
struct Segment {
    Segment(const b2Vec2& from, const b2Vec2& to) : p1(from), p2(to)
    {
        // Grown by a centimetre, so rounding never hides a fixture the shape's cast would report.
        constexpr float kSlack = 0.01f;
        lower = b2Min(p1, p2) - b2Vec2(kSlack, kSlack);
        upper = b2Max(p1, p2) + b2Vec2(kSlack, kSlack);
        normal = b2Cross(1.0f, p2 - p1);
        absNormal = b2Abs(normal);
    }

    /// Whether the segment may meet what lies in the box: the tree's own test (boxes, then the segment's normal
    /// as a separating axis), the boxes' overlap first as it turns away nearly every fixture.
    bool mayCross(const b2AABB& box) const
    {
        if (upper.x < box.lowerBound.x || lower.x > box.upperBound.x || upper.y < box.lowerBound.y ||
            lower.y > box.upperBound.y)
            return false;
        constexpr float kSlack = 0.01f;
        const b2Vec2 boxLower = box.lowerBound - b2Vec2(kSlack, kSlack);
        const b2Vec2 boxUpper = box.upperBound + b2Vec2(kSlack, kSlack);
        const b2Vec2 centre = 0.5f * (boxLower + boxUpper);
        const b2Vec2 half = 0.5f * (boxUpper - boxLower);
        return std::fabs(b2Dot(normal, p1 - centre)) <= b2Dot(absNormal, half);
    }

    b2Vec2 p1;
    b2Vec2 p2;
    b2Vec2 lower;
    b2Vec2 upper;
    b2Vec2 normal;
    b2Vec2 absNormal;
};

/// Whether `meets` holds for a listed body of the world with one of the kinds; known says whether the world has
/// any listed body at all (any listed body tells that the world's bodies are listed, and one with none of the
/// kinds leaves the answer as it is, as the world's own cast or query would).
template <typename Meets>
bool anyListedBody(const b2World* world, unsigned kinds, bool& known, Meets meets)
{
    for (const Surface& surface : surfaces()) {
        if (surface.world != world)
            continue;
        known = true;
        if ((surface.kind & kinds) && meets(*surface.body))
            return true;
    }
    return false;
}

/// Whether any fixture of the world's surfaces of the kinds reports a hit on the whole segment; known says
/// whether the world has any surface at all.
bool anySurfaceHit(const b2World* world, const b2Vec2& p1, const b2Vec2& p2, unsigned kinds, bool& known)
{
    const Segment segment(p1, p2);
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1.0f;
    return anyListedBody(world, kinds, known, [&](b2Body& body) {
        // A disabled body has no proxies in the tree, so the world's cast never meets it.
        if (!body.IsEnabled())
            return false;
        for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            // Only a chain has more than one child; asked without the virtual call, as this runs per particle.
            const int32 children = fixture->GetType() == b2Shape::e_chain
                                       ? static_cast<const b2ChainShape*>(fixture->GetShape())->m_count - 1
                                       : 1;
            for (int32 child = 0; child < children; ++child) {
                b2RayCastOutput output;
                if (segment.mayCross(fixture->GetAABB(child)) && fixture->RayCast(&output, input, child))
                    return true;
            }
        }
        return false;
    });
}

} // namespace

void bodyNodeChanged(b2Body* body, engine::Node* node)
{
    if (!body)
        return;
    bodyGone(body);
    unsigned kind = 0;
    if (qv::cachedCast<Level>(node))
        kind = kLevel;
    else if (qv::cachedCast<CustomObstacle>(node))
        kind = kObstacle;
    else if (qv::cachedCast<BreakableSpawnObject>(node))
        kind = kBreakable;
    else if (qv::cachedCast<LevelObject>(node))
        kind = kLevelObject;
    else if (qv::cachedCast<DetailObject>(node))
        kind = kDetail;
    if (kind)
        surfaces().push_back({body->GetWorld(), body, node, kind});
}

void bodyGone(const b2Body* body)
{
    drop([body](const Surface& surface) { return surface.body == body; });
}

void nodeGone(const engine::Node* node)
{
    drop([node](const Surface& surface) { return surface.node == node; });
}

void worldGone(const b2World* world)
{
    drop([world](const Surface& surface) { return surface.world == world; });
}

bool holds(const b2Body* body)
{
    const auto& table = surfaces();
    return std::any_of(table.begin(), table.end(), [body](const Surface& surface) { return surface.body == body; });
}

void rayCast(b2World* world, b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2, unsigned kinds)
{
    // Nothing but a surface of the kinds changes the callback, and one that misses the whole segment misses
    // every part of it the world's cast would try, however the callback clipped it.
    bool known = false;
    if (anySurfaceHit(world, p1, p2, kinds, known) || !known)
        world->RayCast(callback, p1, p2);
}

namespace {

/// Box2D keeps a fixture's proxies to itself. A member pointer named through a derived class is one the language
/// lets that class form, and it reads any fixture's proxies; the class is never made.
struct ProxyAccess : b2Fixture {
    static constexpr b2FixtureProxy* b2Fixture::*proxies = &ProxyAccess::m_proxies;
    static constexpr int32 b2Fixture::*proxyCount = &ProxyAccess::m_proxyCount;
};

} // namespace

BoxAnswer boxMeets(const b2World* world, const b2AABB& box, unsigned kinds)
{
    // The query reports exactly the proxies whose box in the tree meets the box (the tree's inner boxes hold
    // their leaves'), so the same test on the listed bodies' proxies gives its answer.
    const b2BroadPhase& tree = world->GetContactManager().m_broadPhase;
    bool known = false;
    const bool some = anyListedBody(world, kinds, known, [&](const b2Body& body) {
        // A disabled body's fixtures have no proxies.
        for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            const b2FixtureProxy* proxies = fixture->*ProxyAccess::proxies;
            const int32 count = fixture->*ProxyAccess::proxyCount;
            for (int32 i = 0; i < count; ++i)
                if (b2TestOverlap(tree.GetFatAABB(proxies[i].proxyId), box))
                    return true;
        }
        return false;
    });
    if (some)
        return BoxAnswer::Some;
    return known ? BoxAnswer::None : BoxAnswer::AskWorld;
}

} // namespace ray_surfaces
