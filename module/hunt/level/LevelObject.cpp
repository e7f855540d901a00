/*
 * Builds physics bodies for level objects and turns hits on them into lost hit points, damage
 * pictures, pushes and a destroyed flag. The body is made first by b2BodyToWorld, which leaves its
 * half height in a side table, and createWithObjectBody then takes over the body and that height.
 * Later hits go through applyDamage, which picks a picture from the share of hit points lost.
 * Destruction only sets the flag here; the body and the node stay in place.
 */
#include "module/hunt/level/LevelObject.h"

#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/RaySurfaces.h"
#include "module/util/QVAllocator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

constexpr const char* kResetTintKey = "scheduled_reset_tint";

/// Half the body's height in points waits here until the object takes the body over. Kept beside the body
/// rather than in its user data, which every contact reads as a node.
struct CarriedHalfHeight {
    static std::unordered_map<const b2Body*, float>& heights()
    {
        static std::unordered_map<const b2Body*, float> kept;
        return kept;
    }
    // Reading also removes the entry, so a height is used once. A body with no entry gives 0 and
    // its object is not shifted.
    static float take(const b2Body* body)
    {
        auto& kept = heights();
        const auto found = kept.find(body);
        if (found == kept.end())
            return 0.0f;
        const float half = found->second;
        kept.erase(found);
        return half;
    }
    static void write(const b2Body* body, float halfHeight) { heights()[body] = std::max(0.0f, halfHeight); }
};

} // namespace

// The size is checked before the body is created, so a refused size leaves nothing behind in the
// world. A circle needs only a positive width; its height matters just for the carried half
// height.
b2Body* LevelObject::b2BodyToWorld(b2World* world, bool circle, const engine::Rect& rect, float friction, bool isStatic,
                                   float mass, bool a, bool b, bool c)
{
    const float w = rect.size.width;
    const float h = rect.size.height;
    if (!world || !std::isfinite(w) || !std::isfinite(h) || !(w > 0.0f) || (!circle && !(h > 0.0f)))
        return nullptr;
    b2BodyDef def;
    def.type = isStatic ? b2_staticBody : b2_dynamicBody;
    def.allowSleep = true;
    def.awake = true;
    def.gravityScale = 1.0f;
    b2Body* body = world->CreateBody(&def);
    b2CircleShape round;
    b2PolygonShape box;
    b2FixtureDef fixture;
    if (circle) {
        round.m_radius = w / 64.0f;
        fixture.shape = &round;
    } else {
        // Box2D takes half extents, so dividing by 64 both halves the size and converts 32 points
        // to a metre. A rectangle 64 points wide gives a half width of 1 and a box 2 metres
        // across.
        box.SetAsBox(w / 64.0f, h / 64.0f);
        fixture.shape = &box;
    }
    fixture.density = 1.0f;
    fixture.friction = std::isfinite(friction) ? friction : 0.0f;
    fixture.restitution = 0.0f;
    const HuntFilter filter = a && b && c ? hunt_filters::kDetail : hunt_filters::kDebris;
    fixture.filter.categoryBits = filter.category;
    fixture.filter.maskBits = filter.mask;
    body->CreateFixture(&fixture);
    // A mass that is zero, negative or not finite leaves the one Box2D worked out from the density
    // of 1.
    if (!isStatic && std::isfinite(mass) && mass > 0.0f) {
        // Only the mass changes; the centre and the inertia about the origin stay.
        b2MassData data;
        body->GetMassData(&data);
        data.mass = mass;
        body->SetMassData(&data);
    }
    CarriedHalfHeight::write(body, std::isfinite(h) ? h / 2.0f : 0.0f);
    return body;
}

b2Body* LevelObject::b2BodyToWorld(b2World* world, const engine::Rect& rect, float friction, bool isStatic, float mass,
                                   bool a, bool b, bool c)
{
    return b2BodyToWorld(world, false, rect, friction, isStatic, mass, a, b, c);
}

std::shared_ptr<LevelObject> LevelObject::createWithObjectBody(b2Body* body, int32_t, int32_t kind,
                                                               const engine::Vec2& position,
                                                               const std::vector<std::string>& frames,
                                                               const std::vector<float>&, bool breakable,
                                                               int32_t hitpoints, bool, bool needsStrongHit, bool,
                                                               const std::vector<float>&)
{
    if (!body)
        return nullptr;
    auto object = qv_engine_allocator<LevelObject>::alloc();
    if (!object || !object->initWithObjectBody(body, kind, position, frames, breakable, hitpoints, needsStrongHit))
        return nullptr;
    return object;
}

LevelObject::~LevelObject()
{
    // Its body may outlive it in a world without the scene's goodbyes: the ground table forgets it here.
    ray_surfaces::nodeGone(this);
}

// The object itself shows the empty picture; what the player sees is the child sprite that
// changeGraphicsToState swaps.
bool LevelObject::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    return true;
}

bool LevelObject::initWithObjectBody(b2Body* objectBody, int32_t kind, const engine::Vec2& rawPosition,
                                     const std::vector<std::string>& frames, bool canBreak, int32_t points,
                                     bool strongOnly)
{
    if (!objectBody || !init())
        return false;
    body = objectBody;
    world = objectBody->GetWorld();
    engine::Vec2 position{std::isfinite(rawPosition.x) ? rawPosition.x : 0.0f,
                          std::isfinite(rawPosition.y) ? rawPosition.y : 0.0f};
    const float halfHeight = CarriedHalfHeight::take(objectBody);
    // A body 40 points high asked for at y 100 ends up at y 80, while kind 7 stays at 100. The
    // height is taken from the table for both, so no entry is left over.
    if (kind != 7)
        position.y -= halfHeight;
    setPosition(position);
    body->SetTransform(Box2dHelper::toMeters(position), 0.0f);
    // From here contacts can find this object through the body.
    Box2dHelper::setBodyNode(body, this);
    isStatic = body->GetType() == b2_staticBody;
    stateFrames = frames;
    needsStrongHit = strongOnly;
    breakable = canBreak;
    // At least one hit point, so the damage share below never divides by zero.
    hitpoints = maxHitpoints = std::max(1, points);
    objectKind = kind;
    changeGraphicsToState(0);
    return true;
}

void LevelObject::changeGraphicsToState(int32_t state)
{
    // With no frames this is 0, which keeps the clamp bounds in order and selects the empty
    // picture.
    const int32_t last = std::max(0, static_cast<int32_t>(stateFrames.size()) - 1);
    state = std::clamp(state, 0, last);
    if (stateSprite)
        stateSprite->removeFromParent();
    stateSprite = hunt_sprites::spriteOrEmpty(stateFrames.empty() ? std::string("empty.png") : stateFrames[static_cast<std::size_t>(state)]);
    addChild(stateSprite);
    graphicState = state;
}

void LevelObject::applyDamage(int32_t amount, bool strong)
{
    if (destroyed)
        return;
    // A negative amount counts as 0, so a hit cannot heal.
    hitpoints -= std::max(0, amount);
    if (hitpoints <= 0) {
        // An object that needs a strong hit stays standing at 0 hit points after weak ones. If it
        // is breakable, the next strong hit destroys it, even with an amount of 0.
        if (breakable && (!needsStrongHit || strong)) {
            destroyed = true;
            return;
        }
        hitpoints = 0;
    }
    // Kind 3 still loses hit points and can be destroyed; only the picture change is skipped.
    if (objectKind == 3)
        return;
    const float share = 1.0f - static_cast<float>(hitpoints) / static_cast<float>(maxHitpoints);
    // With 3 frames and 10 hit points, 6 left gives 0.4 * 3 = 1.2 and so state 1, and 3 left gives
    // state 2. At 0 left the result is 3, which changeGraphicsToState brings back to 2.
    const int32_t state = static_cast<int32_t>(std::floor(share * static_cast<float>(stateFrames.size())));
    if (state != graphicState)
        changeGraphicsToState(state);
}

void LevelObject::applyDamage(int32_t amount, bool strong, const b2Vec2& offset, float speed, const b2Vec2& direction)
{
    applyDamage(amount, strong);
    if (destroyed)
        return;
    applySpeedWithContactPoint(offset, speed, direction);
    // The flash comes after the damage, so it colours the picture the hit may just have swapped
    // in. It is shown only for hits that could break the object.
    if (breakable && (!needsStrongHit || strong) && tintOnHit && stateSprite) {
        stateSprite->setColor(engine::Color3B{180, 0, 0});
        // Dropping the pending reset gives a second hit its full 0.08 seconds of red.
        unschedule(kResetTintKey);
        scheduleOnce([this](float) { resetTint(); }, 0.08f, kResetTintKey);
    }
}

void LevelObject::applySpeedWithContactPoint(const b2Vec2&, float speed, const b2Vec2& direction)
{
    if (!body || isStatic || !std::isfinite(speed) || !std::isfinite(direction.x) || !std::isfinite(direction.y))
        return;
    // The push is added straight to the velocity, so a heavy object gains as much speed as a light
    // one. The contact offset is ignored and the push causes no spin.
    body->SetLinearVelocity(body->GetLinearVelocity() + speed * direction);
}

void LevelObject::resetTint()
{
    if (stateSprite)
        stateSprite->setColor(engine::Color3B{255, 255, 255});
}
