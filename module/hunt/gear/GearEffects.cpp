/*
 * Helpers for projectiles and similar gear that keep no state of their own. The smoke trail runs
 * through three of them: smokeStep counts down a timer held by the caller, finds the spark with
 * anchorInParentOf and passes the point to smokePuff. The others are used while an item is being
 * made, to loop its frames, give it a round body or reject a position that is not finite.
 */
#include "module/hunt/gear/GearEffects.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Sprite.h"
#include "module/hunt/level/FrameAnimation.h"
#include "module/hunt/level/LevelPieces.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVLog.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

namespace gear_effects {

void loopFrames(engine::Sprite& sprite, const std::string& prefix, int first, int last, float delay)
{
    std::vector<std::string> frames;
    for (int i = first; i <= last; ++i)
        frames.push_back(prefix + std::to_string(i) + ".png");
    auto* run = frame_animation::once(frames, delay);
    // Only an interval action can be repeated; for null or any other kind the cast gives null and
    // the sprite is left as it is.
    if (auto* interval = dynamic_cast<engine::ActionInterval*>(run))
        sprite.runAction(engine::RepeatForever::create(interval));
}

engine::Vec2 anchorInParentOf(const engine::Node& item, const engine::Node& child)
{
    const engine::Vec2 world = child.convertToWorldSpace(child.getAnchorPointInPoints());
    const engine::Node* parent = item.getParent();
    // An item without a parent gets the world point itself.
    return parent ? parent->convertToNodeSpace(world) : world;
}

void smokePuff(engine::Node& parent, const engine::Vec2& p, const engine::Vec2& last)
{
    using level_pieces::random01;
    auto puff = hunt_sprites::spriteOrEmpty("zombie_weapon_2_smoke.png");
    if (!puff)
        return;
    puff->setPosition(p);
    puff->setRotation(360.0f * random01());
    puff->setOpacity(204);
    puff->setScale(0.7f);
    parent.addChild(puff.get());
    const float seconds = 0.3f + 0.2f * random01();
    // Drift is 30 % of the last move plus up to 12 px either way on each axis: after a move of 20
    // px to the right, x drifts between -6 and 18 px.
    const engine::Vec2 drift{(p.x - last.x) * 0.3f + (2.0f * random01() - 1.0f) * 12.0f,
                             (p.y - last.y) * 0.3f + (2.0f * random01() - 1.0f) * 12.0f};
    const float turn = (2.0f * random01() - 1.0f) * 100.0f;
    puff->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseSineOut::create(engine::MoveBy::create(seconds, drift)),
                              engine::ScaleTo::create(seconds, puff->getScale() * 1.2f),
                              engine::FadeTo::create(seconds, 0), engine::RotateBy::create(seconds, turn)),
        engine::RemoveSelf::create()));
}

void smokeStep(float& timer, engine::Vec2& last, const engine::Node& item, const engine::Node* spark)
{
    timer -= level_pieces::ratio();
    if (timer > 0.0f)
        return;
    // Reset before the spark is checked, so an item without one waits a full period before the
    // next try.
    timer = std::round(10.0f + 5.0f * level_pieces::random01());
    engine::Node* parent = item.getParent();
    if (!spark || !parent)
        return;
    const engine::Vec2 p = anchorInParentOf(item, *spark);
    // The point (0, 0) stands for no point recorded yet, so the caller must start last at zero.
    if (last.x == 0.0f && last.y == 0.0f) {
        last = p;
        return;
    }
    smokePuff(*parent, p, last);
    last = p;
}

b2Body* circleBody(b2World& world, const engine::Vec2& at, const Circle& circle)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.allowSleep = true;
    def.awake = true;
    def.position = Box2dHelper::toMeters(at);
    def.gravityScale = circle.gravityScale;
    def.linearDamping = circle.linearDamping;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = circle.radius;
    shape.m_p.Set(0.0f, circle.centreY);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = circle.density;
    fixture.friction = circle.friction;
    fixture.restitution = circle.restitution;
    fixture.filter.categoryBits = circle.category;
    fixture.filter.maskBits = circle.mask;
    // CreateFixture clones the shape, so the local circle may go out of scope afterwards.
    body->CreateFixture(&fixture);
    return body;
}

// Infinite values fail as well as NaN.
bool finite(const engine::Vec2& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// Stops at the first bad point, so one call logs at most one line.
bool notANumber(const char* item, std::initializer_list<engine::Vec2> points)
{
    for (const engine::Vec2& point : points) {
        if (!finite(point)) {
            qv::log("%s: a point that is not a number; nothing is made", item);
            return true;
        }
    }
    return false;
}

} // namespace gear_effects
