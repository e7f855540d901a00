/*
 * Builds, flies and draws a thrown net made of ten Box2D bodies: a centre, two mirrored arms of
 * four segments each, and a front ball that closes the ring. initWithWorld joins them in the open
 * shape and then folds them onto the centre, so that joint limits and motors open the net in
 * flight. update settles the net once it has slowed down and lays mesh sprites and rope pieces
 * over the bodies; zombieCaught accepts actors until then. bodyGone and jointGone clear the stored
 * pointers when a body or joint is destroyed.
 */
#include "module/hunt/scene/CapturingNet.h"

#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/DataNode.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/SoundPlayer.h"
#include "module/util/CachedCast.h"


#include <cmath>

namespace {

constexpr float kDegree = 0.017453292f;
constexpr float kArmTorque = 40.0f;
constexpr float kArmMotorSpeed = 30.0f;
// Radians, about 34 degrees of play from the built angle.
constexpr float kArmLimit = 0.6f;
constexpr float kFrontReach = 88.0f;
constexpr float kTipLength = 42.0f;
constexpr float kLandingSpeed = 4.0f;
constexpr float kSinkingSpeedLimit = -12.0f;
constexpr float kTorqueFrames = 60.0f;
constexpr float kIdleMove = 10.0f;
constexpr float kIdleFrames = 20.0f;

b2Vec2 metres(const engine::Vec2& pixels)
{
    return Box2dHelper::toMeters(pixels);
}

engine::Vec2 along(const engine::Vec2& from, float angle, float length)
{
    return {from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

float distance(const engine::Vec2& a, const engine::Vec2& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Takes pixels, radians and metres per second. Box2D creates no bodies while a step is running, so
// a net has to be built outside one.
b2Body* makeBody(b2World& world, const engine::Vec2& at, float angle, const b2Vec2& velocity)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = metres(at);
    def.angle = angle;
    def.linearVelocity = velocity;
    def.allowSleep = true;
    def.awake = true;
    def.fixedRotation = false;
    def.gravityScale = 1.0f;
    return world.CreateBody(&def);
}

void addFixture(b2Body* body, const b2Shape& shape, float density, float friction, const HuntFilter& filter,
                bool sensor = false)
{
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = friction;
    def.restitution = 0.0f;
    def.isSensor = sensor;
    def.filter.categoryBits = filter.category;
    def.filter.maskBits = filter.mask;
    body->CreateFixture(&def);
}

// The box runs from the body's origin along its x axis and not around its middle, so the origin is
// the end at which the segment is hinged.
void addBox(b2Body* body, float length, float halfHeight, float density, float friction)
{
    b2PolygonShape box;
    const float w = length * Box2dHelper::kMetresPerPixel;
    const float h = halfHeight * Box2dHelper::kMetresPerPixel;
    const b2Vec2 corners[4] = {{0.0f, -h}, {w, -h}, {w, h}, {0.0f, h}};
    box.Set(corners, 4);
    addFixture(body, box, density, friction, hunt_filters::kNetOuter);
}

// The anchor is the second body's position, so the body that hangs by its start must be passed
// second. Initialize also takes the present angle between the two as zero.
b2RevoluteJoint* hinge(b2World& world, b2Body* first, b2Body* second)
{
    b2RevoluteJointDef def;
    def.Initialize(first, second, second->GetPosition());
    def.collideConnected = false;
    return static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
}

// Side 1 allows 0 to 0.6 rad, side -1 allows -0.6 to 0, and 0 is the angle at which the bodies
// stand during this call, so they must be in the open shape. The motor drives back towards that 0.
// After the fold the inner joint of arm 0 stands at 72 degrees, 1.26 rad, so the limit pulls the
// arm open too.
b2RevoluteJoint* motorHinge(b2World& world, b2Body* first, b2Body* second, float side)
{
    b2RevoluteJointDef def;
    def.Initialize(first, second, second->GetPosition());
    def.collideConnected = false;
    def.enableLimit = true;
    def.lowerAngle = side > 0.0f ? 0.0f : -kArmLimit;
    def.upperAngle = side > 0.0f ? kArmLimit : 0.0f;
    def.enableMotor = true;
    def.motorSpeed = -side * kArmMotorSpeed;
    def.maxMotorTorque = kArmTorque;
    return static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
}

} // namespace

std::shared_ptr<CapturingNetSensor> CapturingNetSensor::create()
{
    return qv_engine_allocator<CapturingNetSensor>::allocWith([](CapturingNetSensor& made) { return made.init(); });
}

bool CapturingNetSensor::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    return true;
}

// The position is in pixels, the angle in radians and the speed in metres per second, since it
// goes straight into the bodies' velocity.
std::shared_ptr<CapturingNet> CapturingNet::createWithWorld(b2World* world, const engine::Vec2& position, float angle,
                                                            float speed, bool levelHasWater, float waterSurfaceY)
{
    if (!world || !std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(angle) ||
        !std::isfinite(speed) || !std::isfinite(waterSurfaceY)) {
        qv::log("CapturingNet: no world or a launch value that is not a number; no net");
        return nullptr;
    }
    return qv_engine_allocator<CapturingNet>::allocWith([&](CapturingNet& made) {
        return made.initWithWorld(world, position, angle, speed, levelHasWater, waterSurfaceY);
    });
}

bool CapturingNet::init()
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    torqueTimerDone = false;
    openingTorqueRemoved = false;
    idleFrames = 0.0f;
    flightFrames = 0.0f;
    hasCatch = false;
    isFinished = false;
    allCaught = false;
    scheduleUpdate();
    return true;
}

bool CapturingNet::initWithWorld(b2World* physicsWorld, const engine::Vec2& position, float angle, float speed,
                                 bool hasWater, float surfaceY)
{
    if (!init())
        return false;
    world = physicsWorld;
    launchAngle = angle;
    launchSpeed = speed;
    levelHasWater = hasWater;
    waterSurfaceY = surfaceY;
    setPosition(position);

    netSprite = hunt_sprites::spriteOrEmpty("net_frame_0.png");
    if (netSprite) {
        netSprite->setScale(0.5f);
        addChild(netSprite, 1);
    }

    const float theta = angle;
    const b2Vec2 velocity(speed * std::cos(theta), speed * std::sin(theta));
    b2World& w = *world;
    const engine::Vec2 origin = position;

    // The bodies all start with this same velocity, so the net leaves as one piece and the joints
    // need not drag any of them along.
    centreBody = makeBody(w, origin, theta, velocity);
    addBox(centreBody, 50.0f, 2.5f, 30.0f, 0.8f);
    Box2dHelper::setBodyNode(centreBody, this);

    // The inner and outer segments of both arms, with their motors; arm 1 bends one way, arm 2 the other.
    for (int arm = 0; arm < 2; ++arm) {
        // g mirrors the arm about the launch direction. For a launch angle of 0, arm 0 runs out at
        // -72 degrees, bends to -42 and its tip later turns in at +66; arm 1 has the same angles
        // with opposite signs.
        const float g = arm == 0 ? 1.0f : -1.0f;
        const float innerAngle = theta - g * 72.0f * kDegree;
        const float outerAngle = theta - g * 42.0f * kDegree;
        const engine::Vec2 outerStart = along(origin, innerAngle, innerSegmentLength);
        b2Body* segments[2] = {makeBody(w, origin, innerAngle, velocity), makeBody(w, outerStart, outerAngle, velocity)};
        for (int k = 0; k < 2; ++k) {
            b2PolygonShape triangle;
            const float length = (k == 0 ? innerSegmentLength : outerSegmentLength) * Box2dHelper::kMetresPerPixel;
            const b2Vec2 corners[3] = {{0.0f, 0.0f}, {0.5f * length, 20.0f * g * Box2dHelper::kMetresPerPixel},
                                       {length, 0.0f}};
            triangle.Set(corners, 3);
            const float friction = k == 0 ? 0.4f : 0.1f;
            addFixture(segments[k], triangle, 0.5f, friction, k == 0 ? hunt_filters::kNetInner : hunt_filters::kNetOuter);
            b2CircleShape circle;
            circle.m_radius = 20.0f * Box2dHelper::kMetresPerPixel;
            circle.m_p = metres({30.0f, 25.0f * g});
            // A sensor reports contacts without pushing anything. Its density is tiny because
            // Box2D counts sensor fixtures into the body's mass as well.
            addFixture(segments[k], circle, 0.0001f, friction, hunt_filters::kNetInner, true);
            auto sensor = CapturingNetSensor::create();
            if (sensor) {
                sensor->sensorCenter = circle.m_p;
                sensor->net = this;
                addChild(sensor);
                Box2dHelper::setBodyNode(segments[k], sensor.get());
            }
        }
        innerBodies[static_cast<std::size_t>(arm)] = segments[0];
        outerBodies[static_cast<std::size_t>(arm)] = segments[1];
        // Slots 0 and 1 belong to arm 0, slots 2 and 3 to arm 1; removeNetOpeningTorgue relies on
        // this to tell which limit to widen.
        armJoints[static_cast<std::size_t>(2 * arm)] = motorHinge(w, centreBody, segments[0], g);
        armJoints[static_cast<std::size_t>(2 * arm + 1)] = motorHinge(w, segments[0], segments[1], g);
    }

    const engine::Vec2 frontAt = along(origin, theta, kFrontReach);
    frontBody = makeBody(w, frontAt, theta, velocity);
    b2CircleShape ball;
    ball.m_radius = 0.1f;
    addFixture(frontBody, ball, 1.0f, 0.8f, hunt_filters::kNetOuter);

    for (int arm = 0; arm < 2; ++arm) {
        const float g = arm == 0 ? 1.0f : -1.0f;
        const std::size_t a = static_cast<std::size_t>(arm);
        const float tipAngle = theta + g * 66.0f * kDegree;
        // Read back from the bodies, so this has to run before the fold, while the outer segments
        // still stand in the open shape.
        const engine::Vec2 outerStart = Box2dHelper::toPixels(outerBodies[a]->GetPosition());
        const engine::Vec2 tipStart = along(outerStart, outerBodies[a]->GetAngle(), outerSegmentLength);
        const engine::Vec2 tipEnd = along(tipStart, tipAngle, kTipLength);
        tipBodies[a] = makeBody(w, tipStart, tipAngle, velocity);
        addBox(tipBodies[a], kTipLength, 1.5f, 0.1f, 0.5f);
        // The edge is aimed at the front and made as long as the remaining gap, so its far end
        // meets the front body, where the last hinges close the ring.
        const float edgeAngle = std::atan2(frontAt.y - tipEnd.y, frontAt.x - tipEnd.x);
        edgeBodies[a] = makeBody(w, tipEnd, edgeAngle, velocity);
        addBox(edgeBodies[a], distance(tipEnd, frontAt), 1.5f, 0.1f, 0.5f);
        hinge(w, outerBodies[a], tipBodies[a]);
        hinge(w, tipBodies[a], edgeBodies[a]);
    }
    for (b2Body* edge : edgeBodies)
        hinge(w, edge, frontBody);
    // With a minimum of 0 and no stiffness this acts as a rope: the front may come nearer to the
    // centre but is held within 88 pixels of it.
    b2DistanceJointDef rope;
    rope.bodyA = centreBody;
    rope.bodyB = frontBody;
    rope.localAnchorA.SetZero();
    rope.localAnchorB.SetZero();
    rope.length = kFrontReach * Box2dHelper::kMetresPerPixel;
    rope.minLength = 0.0f;
    rope.maxLength = rope.length;
    rope.collideConnected = false;
    w.CreateJoint(&rope);

    for (b2Body* body : allBodies()) {
        if (body == centreBody)
            continue;
        auto holder = DataNode::create();
        holder->setUserPointer(body);
        bodyNodes.push_back(holder);
    }

    setPosition(Box2dHelper::toPixels(centreBody->GetPosition()));
    // Has to be measured before the fold, which puts the edge bodies on the centre. meshPositions
    // divides by this value; the 10 pixels taken off let its ratio come out slightly above 1 in
    // the open shape.
    edgeRestReach = distance(Box2dHelper::toPixels(centreBody->GetPosition()),
                             Box2dHelper::toPixels(edgeBodies[0]->GetPosition())) - 10.0f;

    for (int i = 0; i < kRopePieceCount; ++i) {
        auto piece = hunt_sprites::spriteOrEmpty("net_piece.png");
        if (!piece)
            piece = qv_adopt(engine::Sprite::create());
        // The anchor sits near the left end because updateRope places a piece at its start point
        // and stretches it from there.
        piece->setAnchorPoint({0.08f, 0.5f});
        // Pieces 1 to 8 are the first two rows in update and 21 to 28 the first eight links, which
        // make up the half of the mesh on arm 0's side; that half is drawn mirrored.
        const int number = i + 1;
        if ((number >= 1 && number <= 8) || (number >= 21 && number <= 28))
            piece->setScaleY(-1.0f);
        addChild(piece);
        ropePieces[static_cast<std::size_t>(i)] = piece;
    }

    // Folded into a line: the joints, anchored in the open shape, pull the net open as it flies.
    for (b2Body* body : allBodies())
        if (body != centreBody)
            body->SetTransform(centreBody->GetPosition(), theta);

    for (int i = 0; i < kMeshPointCount; ++i) {
        auto point = hunt_sprites::spriteOrEmpty("net_frame_0.png");
        if (!point)
            point = qv_adopt(engine::Sprite::create());
        point->setScale(0.5f);
        // Only points 16 to 20 show a knot: the tips, the edges and the front. The first 15 merely
        // shape the ropes.
        point->setVisible(i >= 15);
        addChild(point);
        meshPoints[static_cast<std::size_t>(i)] = point;
    }
    return true;
}

std::vector<b2Body*> CapturingNet::allBodies() const
{
    std::vector<b2Body*> bodies;
    if (centreBody)
        bodies.push_back(centreBody);
    for (std::size_t arm = 0; arm < 2; ++arm)
        for (b2Body* body : {innerBodies[arm], outerBodies[arm], tipBodies[arm], edgeBodies[arm]})
            if (body)
                bodies.push_back(body);
    if (frontBody)
        bodies.push_back(frontBody);
    return bodies;
}

// Takes effect once, 60 frames into the flight or on landing, whichever comes first. Without
// motors the arms hang loose, and the doubled limit lets them fold further: from 0.6 to 1.2 rad
// for arm 0, from -0.6 to -1.2 for arm 1. The limit at 0 stays and still marks the built shape.
void CapturingNet::removeNetOpeningTorgue()
{
    if (openingTorqueRemoved)
        return;
    openingTorqueRemoved = true;
    for (std::size_t i = 0; i < armJoints.size(); ++i) {
        b2RevoluteJoint* joint = armJoints[i];
        if (!joint)
            continue;
        joint->EnableMotor(false);
        if (i < 2)
            joint->SetLimits(joint->GetLowerLimit(), 2.0f * joint->GetUpperLimit());
        else
            joint->SetLimits(2.0f * joint->GetLowerLimit(), joint->GetUpperLimit());
    }
}

void CapturingNet::update(float)
{
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    if (flightFrames < 1000.0f) {
        flightFrames += ratio;
        if (!torqueTimerDone && flightFrames >= kTorqueFrames) {
            torqueTimerDone = true;
            removeNetOpeningTorgue();
        }
    }
    if (!centreBody)
        return;
    const std::vector<b2Body*> bodies = allBodies();
    if (levelHasWater) {
        // Tested body by body, so a net half in the water is braked only where it is under. The
        // values stay on a body once set, which is why leaving the water has to put them back.
        for (b2Body* body : bodies) {
            if (body->GetPosition().y * Box2dHelper::kPixelsPerMetre < waterSurfaceY) {
                body->SetLinearDamping(1.0f);
                body->SetAngularDamping(4.0f);
                body->SetGravityScale(0.7f);
                const b2Vec2 v = body->GetLinearVelocity();
                if (v.y < kSinkingSpeedLimit)
                    body->SetLinearVelocity(b2Vec2(v.x, kSinkingSpeedLimit));
            } else {
                body->SetLinearDamping(0.0f);
                body->SetAngularDamping(0.0f);
                body->SetGravityScale(1.0f);
            }
        }
    }
    const b2Vec2 v = centreBody->GetLinearVelocity();
    if (v.Length() > kLandingSpeed) {
        // The centre turns towards its flight direction, either end first.
        const float delta = std::remainder(std::atan2(v.y, v.x) - centreBody->GetAngle(), b2_pi);
        // The remainder by pi lies within a quarter turn either way: a difference of 170 degrees
        // becomes -10, so the centre takes the short way to the line of flight. This steering ends
        // together with the arm motors.
        if (!openingTorqueRemoved && std::isfinite(delta))
            for (b2Body* body : {centreBody, innerBodies[0], innerBodies[1]})
                if (body)
                    body->ApplyTorque(20.0f * delta, true);
    } else if (!allCaught) {
        // allCaught marks the landing: it is set the first time the centre moves at 4 m/s or less,
        // and from then on zombieCaught refuses actors. A net launched at or below that speed
        // counts as landed on its first update.
        allCaught = true;
        for (b2Body* body : bodies) {
            Box2dHelper::changeBodyFriction(body, 0.05f);
            Box2dHelper::changeBodyMaskBits(body, hunt_filters::kNetLandedMask);
        }
        removeNetOpeningTorgue();
    }
    setPosition(Box2dHelper::toPixels(centreBody->GetPosition()));

    const auto points = meshPositions();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (meshPoints[i])
            meshPoints[i]->setPosition(points[i]);
    // Rows from the origin, then the cross links; numbers are mesh points 1 to 20, 0 the origin.
    static constexpr int kRows[5][5] = {{0, 1, 2, 3, 16}, {0, 4, 5, 6, 17}, {0, 7, 8, 9, 18}, {0, 10, 11, 12, 20},
                                        {0, 13, 14, 15, 19}};
    static constexpr int kLinks[16][2] = {{4, 1},  {5, 2},   {6, 3},   {17, 16}, {7, 4},   {8, 5},   {9, 6},   {18, 17},
                                          {7, 10}, {8, 11},  {9, 12},  {18, 20}, {10, 13}, {11, 14}, {12, 15}, {20, 19}};
    auto at = [&points](int number) { return number == 0 ? engine::Vec2{} : points[static_cast<std::size_t>(number - 1)]; };
    // The counter runs on through both loops: 5 rows of 4 make 20 and the 16 links bring it to 36,
    // so ropePieces needs that many slots in this same order.
    std::size_t piece = 0;
    for (const auto& row : kRows)
        for (int k = 0; k < 4; ++k, ++piece)
            if (ropePieces[piece])
                updateRope(*ropePieces[piece], at(row[k]), at(row[k + 1]));
    for (const auto& link : kLinks) {
        if (ropePieces[piece])
            updateRope(*ropePieces[piece], at(link[0]), at(link[1]));
        ++piece;
    }

    // A landed net without a catch ends after more than 20 frames in a row that each move it less
    // than 10 pixels; a larger move starts the count again.
    if (!hasCatch && allCaught && !isFinished) {
        const engine::Vec2 now = getPosition();
        if (distance(now, lastPosition) < kIdleMove) {
            idleFrames += ratio;
            if (idleFrames > kIdleFrames)
                isFinished = true;
        } else {
            idleFrames = 0.0f;
        }
        lastPosition = now;
    }
}

// Works in pixels relative to the centre, which must exist; any other missing body counts as
// offset 0 and angle 0. Points 7 to 9 lie on the line to the front, at 12, 36 and 60 pixels when
// the front is 80 away. They and the arm points have to be set before the points between them,
// which are mixed from both.
std::array<engine::Vec2, CapturingNet::kMeshPointCount> CapturingNet::meshPositions() const
{
    std::array<engine::Vec2, kMeshPointCount> p{};
    const b2Vec2 centre = centreBody->GetPosition();
    auto offset = [&centre](b2Body* body) {
        return body ? Box2dHelper::toPixels(body->GetPosition() - centre) : engine::Vec2{};
    };
    auto angleOf = [](b2Body* body) { return body ? body->GetAngle() : 0.0f; };
    // Three fifths arm point, two fifths middle point: (40, -20) and (36, 0) at a scale of 1 give
    // (38.4, -12).
    auto mix = [](float scale, const engine::Vec2& a, const engine::Vec2& b) {
        return engine::Vec2{scale * (0.6f * a.x + 0.4f * b.x), scale * (0.6f * a.y + 0.4f * b.y)};
    };
    const engine::Vec2 front = offset(frontBody);
    const float f = std::hypot(front.x, front.y);
    const float c = std::atan2(front.y, front.x);
    const float reach = edgeRestReach != 0.0f ? edgeRestReach : 1.0f;
    auto lengthTo = [](const engine::Vec2& v) { return std::hypot(v.x, v.y); };
    // How far each edge stands out compared with the open shape. It is 0 while the net is folded,
    // which draws the mixed points onto the centre.
    const float l1 = lengthTo(offset(edgeBodies[0])) / reach;
    const float l2 = lengthTo(offset(edgeBodies[1])) / reach;
    // Index i holds mesh point i + 1.
    p[6] = along({}, c, 0.15f * f);
    p[7] = along({}, c, 0.45f * f);
    p[8] = along({}, c, 0.75f * f);
    // The small turn moves the point away from the middle line, so the rope bulges outwards; arm 1
    // uses the opposite sign.
    p[0] = along({}, angleOf(innerBodies[0]) - 0.2f, 0.5f * innerSegmentLength);
    p[1] = offset(outerBodies[0]);
    p[2] = along(p[1], angleOf(outerBodies[0]) - 0.1f, 0.5f * outerSegmentLength);
    for (int k = 0; k < 3; ++k)
        p[static_cast<std::size_t>(3 + k)] = mix(l1, p[static_cast<std::size_t>(k)], p[static_cast<std::size_t>(6 + k)]);
    p[12] = along({}, angleOf(innerBodies[1]) + 0.2f, 0.5f * innerSegmentLength);
    p[13] = offset(outerBodies[1]);
    p[14] = along(p[13], angleOf(outerBodies[1]) + 0.1f, 0.5f * outerSegmentLength);
    for (int k = 0; k < 3; ++k)
        p[static_cast<std::size_t>(9 + k)] = mix(l2, p[static_cast<std::size_t>(12 + k)], p[static_cast<std::size_t>(6 + k)]);
    p[15] = offset(tipBodies[0]);
    p[16] = offset(edgeBodies[0]);
    p[17] = front;
    p[18] = offset(tipBodies[1]);
    p[19] = offset(edgeBodies[1]);
    return p;
}

// A scale of 1 stands for 42 pixels: points 21 apart give 0.5, and two points on the same spot
// give 0.
void CapturingNet::updateRope(engine::Sprite& piece, const engine::Vec2& from, const engine::Vec2& to)
{
    piece.setScaleX(distance(from, to) / 42.0f);
    piece.setRotation(-std::atan2(to.y - from.y, to.x - from.x) * Box2dHelper::kDegreesPerRadian);
    piece.setPosition(from);
}

// Plutonium zombies and actors that vanish when hit are removed at once and do not count as a
// catch. The others join caughtZombies and set hasCatch, which stops the idle countdown in update.
// A null actor, or one that arrives after the landing, is ignored without a sound.
void CapturingNet::zombieCaught(const std::shared_ptr<Actor>& actor)
{
    if (!actor || allCaught)
        return;
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("wpn_net_hit_zombies.aifc", 1.0f);
    actor->catchType = EquipmentIdNetGun;
    bool vanishes = false;
    if (actor->isPlutoniumZombie) {
        actor->wasCaughtByHit = true;
        actor->removeActorInstantly();
        return;
    }
    if (actor->vanishesWhenHit) {
        actor->wasCaughtByHit = true;
        actor->removeActorInstantly();
        vanishes = true;
    }
    if (!vanishes) {
        actor->isCaught = true;
        if (auto* zombie = dynamic_cast<Zombie*>(actor.get())) {
            const auto& info = zombie->info;
            // A zombie flagged to stay out of group catches or lifts is caught but not tied to the
            // centre body; one without info is tied.
            if (!info || (!info->staysOutOfGroupCatches && !info->staysOutOfGroupLifts)) {
                actor->trapBody = centreBody;
                actor->net = this;
            }
        }
        hasCatch = true;
        // Only the first catch is immobilized, so this test has to come before the actor is added
        // to the list.
        if (caughtZombies.empty())
            actor->isImmobilized = true;
        caughtZombies.push_back(actor);
    }
    if (engine::Node* parent = getParent())
        parent->reorderChild(this, 8);
}

// Sets velocities instead of applying forces, so neither mass nor distance matters: a strength of
// 10 on a body moving away at 5 gives 10 + 0.4 * 5 = 12.
void CapturingNet::addForceFromPoint(float strength, const engine::Vec2& point)
{
    if (!std::isfinite(strength) || !std::isfinite(point.x) || !std::isfinite(point.y))
        return;
    const b2Vec2 from = metres(point);
    auto push = [&](b2Body* body) {
        if (!body)
            return;
        b2Vec2 away = body->GetPosition() - from;
        // Normalize returns the old length. A body right at the point has no direction to go, so
        // it only has its speed cut to 40 percent.
        if (away.Normalize() < b2_epsilon)
            away.SetZero();
        body->SetLinearVelocity(strength * away + 0.4f * body->GetLinearVelocity());
    };
    push(centreBody);
    for (const auto& holder : bodyNodes)
        if (holder)
            push(static_cast<b2Body*>(holder->userPointer()));
}

// Refused during a step, when Box2D cannot destroy bodies; the net then keeps them and the call
// has to be repeated later.
void CapturingNet::removeBodies()
{
    if (world && world->IsLocked()) {
        qv::log("CapturingNet: bodies removed inside the step; refused");
        return;
    }
    armJoints.fill(nullptr);
    // The list is taken before the slots are emptied, and the slots are emptied before the bodies
    // go. DestroyBody also destroys the attached joints, so the joint slots must not outlive this
    // either.
    const std::vector<b2Body*> bodies = allBodies();
    innerBodies.fill(nullptr);
    outerBodies.fill(nullptr);
    tipBodies.fill(nullptr);
    edgeBodies.fill(nullptr);
    frontBody = nullptr;
    centreBody = nullptr;
    bodyNodes.clear();
    for (b2Body* body : bodies) {
        Box2dHelper::setBodyNode(body, nullptr);
        body->GetWorld()->DestroyBody(body);
    }
}

// The centre carries the net as its node, and the inner and outer arm segments carry sensors that
// point back to it. Tips, edges and front are given no node by initWithWorld.
CapturingNet* CapturingNet::ownerOfBody(b2Body* body)
{
    engine::Node* node = body ? Box2dHelper::nodeFromBody(body) : nullptr;
    if (auto* net = qv::cachedCast<CapturingNet>(node))
        return net;
    if (auto* sensor = qv::cachedCast<CapturingNetSensor>(node))
        return sensor->net;
    return nullptr;
}

// An emptied slot makes removeNetOpeningTorgue skip the joint instead of using a destroyed one.
void CapturingNet::jointGone(b2Joint* joint)
{
    for (b2RevoluteJoint*& slot : armJoints)
        if (slot && static_cast<b2Joint*>(slot) == joint)
            slot = nullptr;
}

void CapturingNet::bodyGone(b2Body* body)
{
    if (!body)
        return;
    for (auto* slots : {&innerBodies, &outerBodies, &tipBodies, &edgeBodies})
        for (b2Body*& slot : *slots)
            if (slot == body)
                slot = nullptr;
    if (frontBody == body)
        frontBody = nullptr;
    // The holder has to go as well, or addForceFromPoint would push a destroyed body.
    std::erase_if(bodyNodes, [body](const std::shared_ptr<DataNode>& holder) {
        return !holder || holder->userPointer() == body;
    });
    // Without its centre the net stops: every step reads it first.
    if (centreBody == body)
        centreBody = nullptr;
}

// Only the centre gets the reeling mask; the other bodies keep the one they had.
void CapturingNet::startedReelingInToShip()
{
    Box2dHelper::changeBodyMaskBits(centreBody, hunt_filters::kNetReelingMask);
}
