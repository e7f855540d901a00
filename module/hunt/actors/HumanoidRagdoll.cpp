// The humanoid's ragdoll: bodies boxed like the limb sprites, hinged at each piece's origin.
#include "module/hunt/actors/Humanoid.h"

#include "engine/base/Log.h"
#include "module/util/QVLog.h"
#include "engine/render/SpriteFrame.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/util/QVUtils.h"
#include "module/util/QVAllocator.h"

#include <cmath>

namespace {

constexpr float kDegToRad = 0.017453292f;
// Radians to each side, about 0.006 degrees, so a joint held to it is practically rigid without
// its two limits being equal.
constexpr float kLockedLimit = 0.0001f;
// 18 degrees to each side.
constexpr float kNeckLimit = 0.31415927f;
constexpr float kLeastBoxSide = 0.5f; // pixels; a smaller picture gives Box2D a degenerate box
constexpr int kRagdollZOrder = 7;

// The torso is built as type 3 and grips most; the head, shins and lower arms are type 1 and slide
// easily; thighs and upper arms come as type 2 and take the default.
float pieceFriction(int pieceType)
{
    switch (pieceType) {
    case 3: return 0.5f;
    case 1: return 0.05f;
    default: return 0.2f;
    }
}

bool visible(const std::shared_ptr<engine::Sprite>& sprite)
{
    return sprite && sprite->isVisible();
}

} // namespace

// Builds one ragdoll piece and returns null, creating nothing, when the sprite or world is missing
// or the picture is too small. The body's origin lies on the sprite's own position, not on the box
// centre, because the joints are later hinged at that origin. The world must not be locked when
// this runs.
b2Body* Humanoid::createBodyFromSprite(const std::shared_ptr<engine::Sprite>& sprite, int pieceType,
                                       const engine::Vec2& sizeFactors, float linearDamping, float angularDamping)
{
    if (!sprite || !world)
        return nullptr;
    engine::Size size = sprite->getContentSize();
    // The frame's original size is preferred to the node's content size whenever the sprite has a
    // frame.
    if (const engine::SpriteFrame* frame = sprite->getSpriteFrame())
        size = frame->getOriginalSize();
    const float w = size.width * sprite->getScaleX() * sizeFactors.x;
    const float h = size.height * sprite->getScaleY() * sizeFactors.y;
    // Written as a negated "large enough" so that a NaN size is refused too. The absolute values
    // let a mirrored sprite with a negative scale pass.
    if (!(std::fabs(w) >= kLeastBoxSide && std::fabs(h) >= kLeastBoxSide)) {
        engine::logMessage(qv::kLogTag, "Humanoid: no ragdoll body for a picture of %.2f x %.2f pixels", static_cast<double>(w),
                    static_cast<double>(h));
        return nullptr;
    }
    float ax = sprite->getAnchorPoint().x;
    float ay = sprite->getAnchorPoint().y;
    if (ax > 0.5f)
        ax = 1.0f - ax;
    if (ay > 0.5f)
        ay = 1.0f - ay;

    // The sprite's position is relative to its parent, while the body needs game space, so it goes
    // through world space first.
    engine::Vec2 position = sprite->getPosition();
    if (engine::Node* parent = sprite->getParent())
        position = parent->convertToWorldSpace(position);
    position = convertToGameSpace(position);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = Box2dHelper::toMeters(position);
    // Sprite rotation is clockwise in degrees, Box2D's counterclockwise in radians. Facing left
    // the actor is mirrored, which turns the sprite's share around but not the actor's own: sprite
    // 30 and actor 10 give -40 degrees facing right and 20 facing left.
    def.angle = facingRight ? -(sprite->getRotation() + getRotation()) * kDegToRad
                            : (sprite->getRotation() - getRotation()) * kDegToRad;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    b2Body* body = world->CreateBody(&def);

    const float m = Box2dHelper::kMetresPerPixel;
    const float aw = std::fabs(w);
    const float ah = std::fabs(h);
    // The box is mirrored with the actor about the body's origin. With ax 0.25 and a width of 40
    // it spans -10 to 30 facing right and -30 to 10 facing left.
    const float left = facingRight ? -ax * aw : -(1.0f - ax) * aw;
    const float right = facingRight ? (1.0f - ax) * aw : ax * aw;
    const float bottom = -ay * ah;
    const float top = (1.0f - ay) * ah;
    b2PolygonShape box;
    // SetAsBox wants half sizes and a centre in metres; the offset centre keeps the origin at the
    // hinge point.
    box.SetAsBox(0.5f * (right - left) * m, 0.5f * (top - bottom) * m,
                 b2Vec2(0.5f * (left + right) * m, 0.5f * (bottom + top) * m), 0.0f);
    box.m_radius = 0.01f;
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = pieceFriction(pieceType);
    fixture.restitution = 0.0f;
    fixture.density = 0.8f;
    fixture.filter.categoryBits = hunt_filters::kRagdoll.category;
    fixture.filter.maskBits = hunt_filters::kRagdoll.mask;
    body->CreateFixture(&fixture);
    return body;
}

b2RevoluteJoint* Humanoid::createRevoluteJointBetweenBodyA(b2Body* bodyA, b2Body* bodyB,
                                                           const std::shared_ptr<engine::Sprite>& sprite)
{
    return createRevoluteJointBetweenBodyA(bodyA, bodyB, sprite, 0.0f, 0.0f, true);
}

// Hinges bodyA to bodyB at bodyA's origin, so the piece that hangs must be bodyA and the one it
// hangs from bodyB. A missing body gives null and no joint.
b2RevoluteJoint* Humanoid::createRevoluteJointBetweenBodyA(b2Body* bodyA, b2Body* bodyB,
                                                           const std::shared_ptr<engine::Sprite>&, float lower,
                                                           float upper, bool limitOn)
{
    if (!bodyA || !bodyB || !world)
        return nullptr;
    if (lower > upper) {
        engine::logMessage(qv::kLogTag, "Humanoid: joint limits %.4f > %.4f swapped", static_cast<double>(lower), static_cast<double>(upper));
        std::swap(lower, upper);
    }
    b2RevoluteJointDef def;
    // Initialize also takes the present angle between the bodies as the zero, so the limits are
    // measured from the pose at the moment of the switch.
    def.Initialize(bodyA, bodyB, bodyA->GetPosition());
    def.enableMotor = false;
    def.collideConnected = false;
    def.enableLimit = limitOn;
    // Facing left the range is mirrored: -0.1 to 0.3 becomes -0.3 to 0.1, which keeps lower below
    // upper.
    def.lowerAngle = facingRight ? lower : -upper;
    def.upperAngle = facingRight ? upper : -lower;
    return static_cast<b2RevoluteJoint*>(world->CreateJoint(&def));
}

// Swaps the walking bodies for one body per visible piece, placed where the sprites are now. The
// early returns up to the lock check leave the walking bodies untouched; a locked world is refused
// because Box2D can't create or destroy bodies during a step.
void Humanoid::switchBodyToRagdollAndApplyRecentBulletForces()
{
    // Some bodies keep their walking body for good; without a torso picture there is nothing to build the
    // ragdoll from either.
    if (!canSwitchToRagdoll)
        return;
    if (!visible(torsoSprite) || !world || world->IsLocked()) {
        if (!torsoSprite)
            engine::logMessage(qv::kLogTag, "Humanoid: actor %d has no torso picture; no ragdoll", actorNumber);
        return;
    }
    spriteOffsetYFromHeight = 0.0f;
    spriteOffsetYFromRunning = 0.0f;
    // Set before any piece is measured, since the sprites' places are converted through the
    // actor's scale.
    setScaleX(facingRight ? baseScaleX : -baseScaleX);
    abortMeleeAttack();

    for (b2Body* body : {mainBody, torsoBody}) {
        if (!body)
            continue;
        bodyDestroyed(body);
        world->DestroyBody(body);
    }
    // Destroying a body also destroys its fixtures and joints, so every pointer into the old
    // bodies is dropped here.
    mainBody = nullptr;
    torsoBody = nullptr;
    heightJoint = nullptr;
    legCircleFixture = nullptr;
    outerCircleFixture = nullptr;
    bodyParts.clear();
    ragdollJoints.clear();

    // Remembered because the node is hidden and moved to zero while the pieces are built; both the
    // failed torso and the normal end put it back.
    const bool upperVisible = upperBodyNode && upperBodyNode->isVisible();
    if (upperBodyNode) {
        upperBodyNode->setVisible(false);
        upperBodyNode->setPosition(0.0f, 0.0f);
    }

    auto self = std::static_pointer_cast<Humanoid>(sharedSelf());
    b2Body* torso = createBodyFromSprite(torsoSprite, 3, {1.0f, 1.0f}, 0.2f, 15.0f);
    if (!torso) {
        if (upperBodyNode) {
            upperBodyNode->setPosition(0.0f, torsoBaseOffsetY);
            upperBodyNode->setVisible(upperVisible);
        }
        return;
    }
    // The torso becomes the root part and serves as both mainBody and torsoBody; the other pieces
    // are registered as its children.
    setupRootActorBodyPartWithOwner(self, torso, self);
    mainBody = torso;
    torsoBody = torso;
    // The member itself grows by half, say from 4 to 6. At zero or below, the torso keeps the mass
    // its density gives.
    ragdollMass *= 1.5f;
    if (ragdollMass > 0.0f)
        Box2dHelper::changeBodyMass(torso, ragdollMass);

    std::shared_ptr<engine::Sprite> headPicture;
    if (headNode && headNode->isVisible())
        headPicture = ragdollHeadPicture();
    headBody = nullptr;
    if (headPicture) {
        headBody = createBodyFromSprite(headPicture, 1, {1.0f, 1.0f}, 2.0f, 5.0f);
        // The body is shaped by the picture, but headNode is what is registered with it.
        if (headBody)
            setupChildActorBodyPartWithOwner(self, ActorBodyKindRagdollHead, headBody, torso, headNode);
    }

    // The slot order must agree with the indices passed to hinge below. Legs are grouped by thigh
    // and shin, arms by side.
    const std::array<std::pair<std::shared_ptr<engine::Sprite>, int>, 8> limbs{{
        {thighSprites[0], 2},
        {thighSprites[1], 2},
        {shinSprites[0], 1},
        {shinSprites[1], 1},
        {upperArmSprites[0], 2},
        {lowerArmSprites[0], 1},
        {upperArmSprites[1], 2},
        {lowerArmSprites[1], 1},
    }};
    // A hidden or refused limb stays null, and hinge skips it.
    limbBodies.fill(nullptr);
    for (std::size_t slot = 0; slot < limbs.size(); ++slot) {
        const auto& [sprite, type] = limbs[slot];
        if (!visible(sprite))
            continue;
        limbBodies[slot] = createBodyFromSprite(sprite, type, {1.0f, 1.0f}, 2.0f, 5.0f);
        if (limbBodies[slot])
            setupChildActorBodyPartWithOwner(self, ActorBodyKindRagdollLimb, limbBodies[slot], torso, sprite);
    }

    // A frozen ragdoll is rigid; otherwise only the neck is limited.
    const bool rigid = hasFrozenLook;
    auto keep = [this](b2RevoluteJoint* joint) {
        if (joint)
            ragdollJoints.push_back(joint);
    };
    if (headBody) {
        const float neck = hasFrozenLook || !headTurnsInRagdoll ? kLockedLimit : kNeckLimit;
        keep(createRevoluteJointBetweenBodyA(headBody, torso, headPicture, -neck, neck, true));
    }
    // The limits are handed over in both cases but switched on only for a frozen body. A shin or
    // lower arm whose upper piece is missing gets no joint and falls separately.
    auto hinge = [&](std::size_t piece, b2Body* parent) {
        if (limbBodies[piece] && parent)
            keep(createRevoluteJointBetweenBodyA(limbBodies[piece], parent, limbs[piece].first, -kLockedLimit,
                                                 kLockedLimit, rigid));
    };
    hinge(FirstThigh, torso);
    hinge(SecondThigh, torso);
    hinge(FirstShin, limbBodies[FirstThigh]);
    hinge(SecondShin, limbBodies[SecondThigh]);
    hinge(FirstUpperArm, torso);
    hinge(SecondUpperArm, torso);
    hinge(FirstLowerArm, limbBodies[FirstUpperArm]);
    hinge(SecondLowerArm, limbBodies[SecondUpperArm]);

    // Welded at the torso's centre of mass in the present relative pose; the weld is not kept in
    // ragdollJoints.
    if (attachedBody && !ridingObject) {
        b2WeldJointDef weld;
        weld.Initialize(torso, attachedBody, torso->GetWorldCenter());
        world->CreateJoint(&weld);
    }

    if (upperBodyNode) {
        upperBodyNode->setPosition(0.0f, torsoBaseOffsetY);
        upperBodyNode->setVisible(upperVisible);
    }
    if (getParent())
        getParent()->reorderChild(this, kRagdollZOrder);
    // Only feeds the trace line below; nothing is corrected here.
    bool limitsOk = true;
    for (b2RevoluteJoint* joint : ragdollJoints)
        limitsOk = limitsOk && joint->GetLowerLimit() <= joint->GetUpperLimit();
    hunt_trace::note("ragdoll", QVUtils::sprintf("actor %d, %zu bodies, %zu joints, limits %s", actorNumber,
                                                 bodyParts.size(), ragdollJoints.size(), limitsOk ? "ok" : "reversed"));
}

// The head's picture is the first child of headNode; no child, or one that is not a sprite, gives
// a null picture and so a ragdoll without a head body.
std::shared_ptr<engine::Sprite> Humanoid::ragdollHeadPicture()
{
    if (!headNode || headNode->getChildren().empty())
        return nullptr;
    return qv_adopt(dynamic_cast<engine::Sprite*>(headNode->getChildren().front()));
}
