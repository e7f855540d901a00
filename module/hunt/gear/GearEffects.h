#pragma once
// Small pieces the zombies' and bosses' projectiles share: looping frame runs, smoke puffs from a moving
// point, and where a child's anchor lies in its item's parent.

#include "engine/base/Geometry.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class b2Body;
class b2World;

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace gear_effects {

/// Plays the frames prefix + first..last + ".png" forever at the delay each; a sprite whose frames are missing
/// waits instead.
void loopFrames(engine::Sprite& sprite, const std::string& prefix, int first, int last, float delay);
/// Where the child's anchor point lies in the parent's space of the item.
engine::Vec2 anchorInParentOf(const engine::Node& item, const engine::Node& child);
/// One puff of "zombie_weapon_2_smoke.png" at p in the parent, drifting on with 30 % of the move since the last
/// puff, growing, turning and fading out in 0.3 to 0.5 s.
void smokePuff(engine::Node& parent, const engine::Vec2& p, const engine::Vec2& last);
/// One smoke step of a burning item: counts the timer down by the frame-rate ratio and, when it runs out, sets
/// it to 10 to 15 frame units and puffs from the spark in the item's parent. The first run-out only records
/// where the spark is.
void smokeStep(float& timer, engine::Vec2& last, const engine::Node& item, const engine::Node* spark);
/// A dynamic body with one circle fixture, awake and allowed to sleep.
struct Circle {
    float radius;
    /// Metres, in the body's space.
    float centreY;
    float density, friction, restitution;
    uint16_t category, mask;
    float gravityScale;
    float linearDamping;
};
b2Body* circleBody(b2World& world, const engine::Vec2& at, const Circle& circle);
/// True when every value is a number.
bool finite(const engine::Vec2& point);
/// True, with a log line naming the item, when a point is not a number: such an item is not made.
bool notANumber(const char* item, std::initializer_list<engine::Vec2> points);

} // namespace gear_effects
