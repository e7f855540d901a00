/*
 * Builds a trap from a main body and two jaw bodies hinged to it, and turns the jaws with joint
 * motors while a separate counter steps the pictures. Arming and triggering only store motor
 * speeds and a target frame; update applies them on each call, stops the jaws at their end angles
 * and moves the picture one frame at a time. The jaws are made together with the main body and
 * destroyed in removeTrapBody, so code that runs afterwards has to allow for null pointers.
 */
#include "module/hunt/gear/TrapNormal.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "module/hunt/gear/TrapPart.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kPx = Box2dHelper::kMetresPerPixel;

// Takes pixels and returns metres, so the shapes and anchors below can be written in pixels.
b2Vec2 px(float x, float y) { return {x * kPx, y * kPx}; }

} // namespace

std::shared_ptr<TrapNormal> TrapNormal::createWithWorld(b2World* world, const engine::Vec2& position, bool facingRight,
                                                        bool water, float surfaceY)
{
    return qv_engine_allocator<TrapNormal>::allocWith(
        [&](TrapNormal& made) { return made.initWithWorld(world, position, facingRight, water, surfaceY); });
}

bool TrapNormal::init()
{
    if (!Trap::init())
        return false;
    equipmentId = EquipmentIdGroundTrap;
    holder = hunt_sprites::spriteOrEmpty("empty.png");
    if (!holder)
        holder = qv_adopt(engine::Sprite::create());
    holder->setAnchorPoint({0.0f, 0.0f});
    addChild(holder);
    // An empty sprite stands in for a missing picture, because update uses the frames without a
    // null check.
    for (int i = 0; i < 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "trap_normal_%d.png", i);
        auto frame = hunt_sprites::spriteOrEmpty(name);
        if (!frame)
            frame = qv_adopt(engine::Sprite::create());
        frame->setAnchorPoint({0.5f, 0.3f});
        frame->setVisible(i == 4);
        holder->addChild(frame.get());
        frames[static_cast<std::size_t>(i)] = frame;
    }
    currentFrame = targetFrame = 4;
    frameTimer = 0.0f;
    holder->setScale(0.2f);
    holder->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.0f)));
    return true;
}

bool TrapNormal::initWithWorld(b2World* physicsWorld, const engine::Vec2& position, bool facingRight, bool water,
                               float surfaceY)
{
    if (!Trap::initWithWorld(physicsWorld, position, facingRight, water, surfaceY))
        return false;
    // The base call must have built all three bodies by now. Each jaw is moved onto the main body
    // and keeps its own angle.
    for (b2Body* jaw : {leftJaw, rightJaw})
        jaw->SetTransform(trapBody->GetPosition(), jaw->GetAngle());
    return true;
}

// Needs trapBody to exist. The new fixture goes back through the reference, and side picks the
// jawParts slot: 0 left, 1 right.
b2Body* TrapNormal::makeJaw(float angle, float centreX, b2Fixture*& fixture, int side)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.linearDamping = 0.6f;
    def.angularDamping = 0.0f;
    def.angle = angle;
    def.position = trapBody->GetPosition();
    b2Body* jaw = world->CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half sizes, so a jaw is 36 by 4 pixels. With centreX at -18 it reaches from
    // -36 to 0 and swings about its inner end.
    box.SetAsBox(18.0f * kPx, 2.0f * kPx, px(centreX, 0.0f), 0.0f);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &box;
    fixtureDef.friction = 0.1f;
    fixtureDef.density = 0.8f;
    fixtureDef.filter.categoryBits = 0x4000;
    // The mask leaves out 0x4000 and 0x0100, so the jaws collide neither with each other nor with
    // the main box.
    fixtureDef.filter.maskBits = 0x2E3C;
    fixture = jaw->CreateFixture(&fixtureDef);
    auto part = TrapPart::create();
    if (part) {
        addChild(part);
        Box2dHelper::setBodyNode(jaw, part.get());
    }
    jawParts[static_cast<std::size_t>(side)] = part;
    return jaw;
}

void TrapNormal::createTrapBody()
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.linearDamping = 0.6f;
    def.angularDamping = 2.0f;
    def.position = Box2dHelper::toMeters(getPosition());
    trapBody = world->CreateBody(&def);
    b2PolygonShape bodyBox;
    bodyBox.SetAsBox(17.0f * kPx, 5.0f * kPx);
    b2FixtureDef bodyDef;
    bodyDef.shape = &bodyBox;
    bodyDef.friction = 3.0f;
    bodyDef.density = 5.0f;
    bodyDef.filter.categoryBits = 0x0100;
    bodyDef.filter.maskBits = 0x0200;
    bodyFixture = trapBody->CreateFixture(&bodyDef);
    b2PolygonShape plate;
    // The plate spans 4.5 to 10.5 pixels above the centre while the main box ends at 5, so it
    // sticks out on top.
    plate.SetAsBox(8.5f * kPx, 3.0f * kPx, px(0.5f, 7.5f), 0.0f);
    b2FixtureDef plateDef;
    plateDef.shape = &plate;
    plateDef.friction = 0.9f;
    plateDef.density = 5.0f;
    plateDef.filter.categoryBits = 0x2000;
    // A zero mask lets the plate touch nothing as created.
    plateDef.filter.maskBits = 0x0000;
    triggerFixture = trapBody->CreateFixture(&plateDef);

    leftJaw = makeJaw(jawClosedAngle, -18.0f, leftJawFixture, 0);
    rightJaw = makeJaw(-jawClosedAngle, 18.0f, rightJawFixture, 1);
    // Initialize takes the current pose as joint angle zero, and the jaw is body A, so the joint
    // angle falls as the jaw's own angle rises. The left jaw starts closed at -1.806; opening it
    // to 0 takes the joint from 0 to -1.806, which is why the closed angle serves as its lower
    // limit. The right jaw mirrors this.
    auto hinge = [this](b2Body* jaw, float anchorX, float lower, float upper, float speed) {
        b2RevoluteJointDef def;
        def.Initialize(jaw, trapBody, trapBody->GetWorldCenter());
        def.localAnchorA = px(anchorX, -1.0f);
        def.localAnchorB.SetZero();
        def.collideConnected = false;
        def.enableLimit = true;
        def.lowerAngle = lower;
        def.upperAngle = upper;
        def.enableMotor = true;
        def.maxMotorTorque = 80.0f;
        def.motorSpeed = speed;
        return static_cast<b2RevoluteJoint*>(world->CreateJoint(&def));
    };
    // A positive speed closes the left jaw and a negative one the right, so the trap starts out
    // pressed shut.
    leftMotorSpeed = jawMotorSpeed;
    rightMotorSpeed = -jawMotorSpeed;
    leftHinge = hinge(leftJaw, 4.0f, jawClosedAngle, jawOpenAngle, leftMotorSpeed);
    rightHinge = hinge(rightJaw, -4.0f, jawOpenAngle, -jawClosedAngle, rightMotorSpeed);
}

bool TrapNormal::isTriggeringFixture(b2Fixture* fixture) { return fixture && fixture == triggerFixture; }

void TrapNormal::removeTrapBody()
{
    Trap::removeTrapBody();
    for (b2Body** jaw : {&leftJaw, &rightJaw}) {
        if (*jaw) {
            // Destroying a body can still report ended contacts; with the node cleared first, they
            // find no jaw part.
            Box2dHelper::setBodyNode(*jaw, nullptr);
            world->DestroyBody(*jaw);
            *jaw = nullptr;
        }
    }
    // Box2D destroys joints and fixtures along with their body, so these pointers are only
    // cleared.
    leftHinge = rightHinge = nullptr;
    leftJawFixture = rightJawFixture = nullptr;
}

void TrapNormal::catchZombiesToTrap(const std::vector<std::shared_ptr<Actor>>& actors)
{
    Trap::catchZombiesToTrap(actors);
    // With an empty mask the jaws touch nothing more once they have closed on a catch.
    for (b2Fixture* jaw : {leftJawFixture, rightJawFixture})
        if (jaw)
            Box2dHelper::changeFixtureMaskBits(jaw, 0x0000);
}

void TrapNormal::triggerTrap()
{
    if (!armed)
        return;
    Trap::triggerTrap();
    leftMotorSpeed = jawMotorSpeed;
    rightMotorSpeed = -jawMotorSpeed;
    // Read after the base call, so the picture follows the catch state that call leaves behind.
    targetFrame = holdsCatch ? 3 : 4;
}

void TrapNormal::armTrap()
{
    if (armed || holdsCatch)
        return;
    // Copied before the base call, so the speed depends on the value at entry: 80 radians per
    // second when set, otherwise 40.
    const bool quick = quickRearm;
    Trap::armTrap();
    const float speed = quick ? 2.0f * jawMotorSpeed : jawMotorSpeed;
    leftMotorSpeed = -speed;
    rightMotorSpeed = speed;
    targetFrame = 0;
}

void TrapNormal::updateSpeed(const b2Vec2& velocity)
{
    // All the moving bodies get the same velocity, so the hinges are not pulled apart. A zero
    // velocity wakes nothing.
    for (b2Body* body : {trapBody, leftJaw, rightJaw}) {
        if (!body || body->GetType() == b2_staticBody)
            continue;
        body->SetLinearVelocity(velocity);
        if (velocity.LengthSquared() > 0.0f)
            body->SetAwake(true);
    }
}

void TrapNormal::addForceFromPoint(float strength, const engine::Vec2& point)
{
    if (!trapBody)
        return;
    const engine::Vec2 at = Box2dHelper::toPixels(trapBody->GetPosition());
    const float a = std::atan2(at.y - point.y, at.x - point.x);
    updateSpeed(trapBody->GetLinearVelocity() + b2Vec2(strength * std::cos(a), strength * std::sin(a)));
}

void TrapNormal::update(float dt)
{
    Trap::update(dt);
    if (!trapBody || !leftJaw || !rightJaw)
        return;
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    const b2Vec2 leftPoint = trapBody->GetWorldPoint(px(4.0f, -1.0f));
    const b2Vec2 rightPoint = trapBody->GetWorldPoint(px(-4.0f, -1.0f));
    const float trapAngle = trapBody->GetAngle();
    // Angles are taken relative to the main body, so a tilted trap opens and closes like a level
    // one.
    const float left = leftJaw->GetAngle() - trapAngle;
    const float right = rightJaw->GetAngle() - trapAngle;
    if (armed) {
        if (left > jawOpenAngle) {
            leftJaw->SetAngularVelocity(0.0f);
            leftHinge->SetMotorSpeed(0.0f);
        } else {
            leftHinge->SetMotorSpeed(leftMotorSpeed);
        }
        if (right < jawOpenAngle) {
            rightJaw->SetAngularVelocity(0.0f);
            rightHinge->SetMotorSpeed(0.0f);
        } else {
            rightHinge->SetMotorSpeed(rightMotorSpeed);
        }
    } else {
        // A jaw swung past its closed angle is put back exactly there.
        if (left < jawClosedAngle)
            leftJaw->SetTransform(leftPoint, trapAngle + jawClosedAngle);
        if (right > -jawClosedAngle)
            rightJaw->SetTransform(rightPoint, trapAngle - jawClosedAngle);
        leftHinge->SetMotorSpeed(leftMotorSpeed);
        rightHinge->SetMotorSpeed(rightMotorSpeed);
    }
    if (currentFrame == targetFrame) {
        frameTimer = 0.0f;
        return;
    }
    if (frameTimer > 0.0f) {
        frameTimer -= ratio;
        return;
    }
    const bool opening = targetFrame < currentFrame;
    currentFrame += opening ? -1 : 1;
    // At a ratio of 1, opening changes the picture on every third update (1.9, 0.9, -0.1, step)
    // and closing on every second.
    frameTimer = (opening ? 2.9f : 1.9f) - ratio;
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i]->setVisible(static_cast<int>(i) == currentFrame);
}
