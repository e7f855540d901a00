#pragma once
// Pixel and metre conversion and the fixture and body changes every hunt class makes through one place.

#include "engine/base/Geometry.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {
class Node;
}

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
