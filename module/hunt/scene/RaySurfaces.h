#pragma once
// The bodies the particles' and the level's rays can stop on: the level's own, the custom obstacles' and the
// breakable spawn objects'; and, for the ground ahead of a walker, the level objects' and the detail objects'.
// They are a handful of a hunt world's couple of hundred proxies, so a ray that meets none of the kinds its
// callback keeps needs no walk of the world's tree; one that meets any is cast through the world, so every
// answer, and the order in which the callback hears of fixtures, stays the world's.
//
// The table follows the bodies' nodes: a body joins when Box2dHelper::setBodyNode gives it such a node and leaves
// when it is given another node, when Box2D says goodbye to its fixtures, when its node is destroyed or when its
// world is forgotten. A world deleted while such nodes live on must be forgotten first.

#include <box2d/box2d.h>

namespace engine {
class Node;
}

namespace ray_surfaces {

/// The kinds of surface, as bits.
enum Kind : unsigned {
    kLevel = 1u,
    kObstacle = 2u,
    kBreakable = 4u,
    kLevelObject = 8u,
    kDetail = 16u,
};
/// What a particle bounces off when it passes actors by.
inline constexpr unsigned kParticleKinds = kLevel | kObstacle;
/// What the balloon's and the sight rays stop at.
inline constexpr unsigned kSightKinds = kLevel | kObstacle | kBreakable;
/// What counts as ground ahead of a walker.
inline constexpr unsigned kGroundKinds = kLevel | kObstacle | kBreakable | kLevelObject | kDetail;

/// Called whenever a body's node is set: the body joins when the node is a surface's, and leaves otherwise.
void bodyNodeChanged(b2Body* body, engine::Node* node);
/// Drops the body (its fixtures are going with it).
void bodyGone(const b2Body* body);
/// Drops every body of the node, without touching them: their world may be gone.
void nodeGone(const engine::Node* node);
/// Drops every body of the world; call it before deleting a world whose surface nodes outlive it.
void worldGone(const b2World* world);
/// Whether the body is listed. Box2D pools the memory of what it destroys, so a body left listed after it went
/// would be read as whatever is made there next; this lets that be checked.
bool holds(const b2Body* body);

/// The world's ray cast from p1 to p2 for a callback whose state changes only for fixtures of the kinds (it may
/// clip or pass over any other): when no fixture of those kinds lies on the ray, the callback is not called at
/// all, which leaves it as the world's cast would; otherwise the world casts it. As with the world's cast, a ray
/// of no length is not allowed.
void rayCast(b2World* world, b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2, unsigned kinds);

/// What the world's QueryAABB over a box would tell a callback that looks only for a fixture of some kinds.
enum class BoxAnswer {
    None,    ///< no fixture of the kinds has a proxy whose box in the tree meets the box
    Some,    ///< one of them has
    AskWorld ///< the world has no listed body at all, so the table cannot speak for it
};
/// Whether the world's query over the box would report any fixture of the kinds, answered from the listed
/// bodies' proxies without a walk of the tree.
BoxAnswer boxMeets(const b2World* world, const b2AABB& box, unsigned kinds);

} // namespace ray_surfaces
