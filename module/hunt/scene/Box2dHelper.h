#pragma once
// Pixel and metre conversion and the fixture and body changes every hunt class makes through one place.

#include "engine/base/Geometry.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {
class Node;
}

/// One collision filter: Box2D category and mask bits; the group index is always 0.
struct HuntFilter {
    uint16_t category;
    uint16_t mask;
};

/// The categories and masks of the hunt's fixtures, kept in one place. Two fixtures collide when each one's mask
/// holds the other's category: projectiles meet zombie parts and the ground, never a player part.
namespace hunt_filters {
/// The player's leg bodies, head and the extra circle on its torso.
inline constexpr HuntFilter kPlayerLimbs{0x0002, 0x6AA4};
inline constexpr HuntFilter kPlayerTorso{0x0001, 0x6EAD};
/// A zombie's leg bodies, head and the extra circle on its torso.
inline constexpr HuntFilter kZombieLimbs{0x0008, 0x2A45};
inline constexpr HuntFilter kZombieTorso{0x0004, 0x6E47};
/// The outer torso circle of one template keeps the torso's category and meets nothing.
inline constexpr uint16_t kOuterCircleMask = 0x0000;
/// Every ragdoll body, and a humanoid's torso and main body once a harpoon left it without hit points.
inline constexpr HuntFilter kRagdoll{0x0020, 0x2600};
/// The net chain's centre, front, outer, tip and edge bodies.
inline constexpr HuntFilter kNetOuter{0x0100, 0x0200};
/// The net chain's inner segments and the sensor circles of its segments.
inline constexpr HuntFilter kNetInner{0x0040, 0x7E1C};
/// Mask of every net body once the net has landed, and of its centre while a catch is reeled in.
inline constexpr uint16_t kNetLandedMask = 0x0200;
inline constexpr uint16_t kNetReelingMask = 0x0000;
/// Long harpoon rope pieces with the rope-filter switch on (its default), and off.
inline constexpr HuntFilter kRopeFiltered{0x0080, 0x2600};
inline constexpr HuntFilter kRopeUnfiltered{0x0100, 0x0200};
/// A body the frame update takes out of all collisions.
inline constexpr HuntFilter kNoCollision{0x0000, 0x0000};
/// The level's ground fixtures.
inline constexpr HuntFilter kGround{0x0200, 0xFFFF};
/// The player's projectiles (most kinds).
inline constexpr HuntFilter kProjectile{0x0040, 0x7E1C};
/// Loose items (baits, nets, arrows, ammunition) and debris that only meets the ground.
inline constexpr HuntFilter kItem{0x4000, 0x2E3C};
inline constexpr HuntFilter kDebris{0x0100, 0x0200};
/// A zombie sound wave that can no longer be hit.
inline constexpr HuntFilter kInvincibleSoundWave{0x2000, 0x0000};
/// Animal hazards: they meet breakable objects, trap bodies and boss projectiles, the ground and the player's shots.
inline constexpr HuntFilter kHazard{0x1000, 0x2240};
/// Scenery items and solid detail bodies (breakable spawn objects share the detail filter).
inline constexpr HuntFilter kScenery{0x0400, 0x62E5};
inline constexpr HuntFilter kDetail{0x2000, 0x7AFF};
} // namespace hunt_filters

/// Static operations only; holds no state.
class Box2dHelper {
public:
    /// Pixels per metre of the hunt world; nothing else scales between the two.
    static constexpr float kPixelsPerMetre = 32.0f;
    /// Metres per pixel.
    static constexpr float kMetresPerPixel = 0.03125f;
    /// Degrees per radian as the hunt converts angles (sign flips between the two spaces).
    static constexpr float kDegreesPerRadian = 57.29578f;
    /// Radians per degree.
    static constexpr float kRadiansPerDegree = 0.017453292f;

    /// A pixel point in metres.
    static b2Vec2 toMeters(float x, float y) { return b2Vec2(x * kMetresPerPixel, y * kMetresPerPixel); }
    /// A pixel point in metres.
    static b2Vec2 toMeters(const engine::Vec2& point) { return toMeters(point.x, point.y); }
    /// A metre point in pixels.
    static engine::Vec2 toPixels(const b2Vec2& point) { return {point.x * kPixelsPerMetre, point.y * kPixelsPerMetre}; }

    /// Replaces the category, keeping mask and group; Box2D re-filters the fixture's contacts. Null does nothing.
    static void changeFixtureCategoryBits(b2Fixture* fixture, uint16_t category);
    /// Replaces the mask, keeping category and group. Null does nothing.
    static void changeFixtureMaskBits(b2Fixture* fixture, uint16_t mask);
    /// Replaces category and mask, keeping the group. Null does nothing.
    static void changeFixtureFilterBits(b2Fixture* fixture, uint16_t category, uint16_t mask);
    /// The category change on every fixture of the body, in fixture-list order. Null does nothing.
    static void changeBodyCategoryBits(b2Body* body, uint16_t category);
    /// The mask change on every fixture of the body. Null does nothing.
    static void changeBodyMaskBits(b2Body* body, uint16_t mask);
    /// The filter change on every fixture of the body. Null does nothing.
    static void changeBodyFilterBits(b2Body* body, uint16_t category, uint16_t mask);
    /// Friction of every fixture; touching contacts keep the friction they mixed when they began.
    static void changeBodyFriction(b2Body* body, float friction);
    /// Restitution of every fixture, with the same rule for touching contacts.
    static void changeBodyRestitution(b2Body* body, float restitution);
    /// Scales every fixture's density so the body weighs the mass, then resets the mass data.
    /// A body without mass (static, or no dense fixture) only has its mass data reset.
    static void changeBodyMass(b2Body* body, float mass);

    /// Sets the polygon from the points (metres) when Box2D can hold it: 3 to b2_maxPolygonVertices points,
    /// at least three of them distinct and a hull with area. Otherwise logs and answers false, the shape
    /// unchanged, so bad level data never reaches Box2D's assertions.
    static bool setPolygonIfValid(b2PolygonShape& shape, const std::vector<b2Vec2>& points);

    /// The node a body carries as user data, or null. Every hunt body stores an engine node there.
    static engine::Node* nodeFromBody(b2Body* body);
    /// Makes the node the body's user data (null clears it).
    static void setBodyNode(b2Body* body, engine::Node* node);
    /// The fixture's user-data pointer, or null.
    static void* fixtureData(b2Fixture* fixture);
};
