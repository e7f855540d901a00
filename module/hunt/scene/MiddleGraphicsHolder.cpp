/*
 * Holds the node under which projectiles, ropes and other items of the hunt's middle layer are
 * drawn, and builds the physical rope between a bullet and an anchor body. After init, items are
 * added, reordered and removed through the batch node. A rope is a chain of bodies that starts at
 * the bullet and ends at the anchor, each body paired with a piece node that the bullet made
 * beforehand. gameSceneRemoved takes the whole layer down.
 */
#include "module/hunt/scene/MiddleGraphicsHolder.h"

#include "engine/base/Log.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVLog.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kProjectileZOrder = 6;
constexpr int kRopeContainerZOrder = 6;
constexpr int kLeastRopePieces = 5;
constexpr int kShortRopePieces = 5;
constexpr float kRopePieceMass = 0.085f;
constexpr float kRopeMaxLength = 0.6f;

} // namespace

MiddleGraphicsHolder::~MiddleGraphicsHolder() = default;

bool MiddleGraphicsHolder::init()
{
    if (!QVBase<engine::Node>::init())
        return false;
    // Before the level and the actors make their holders from it.
    Actor::useTransparentEmptyFrame();
    batchNode = qv_adopt(engine::Node::create());
    if (!batchNode)
        return false;
    addChild(batchNode);
    ropeContainer = hunt_sprites::spriteOrEmpty("empty.png");
    // A plain sprite stands in when the frame is missing, so ropes still have a container.
    if (!ropeContainer)
        ropeContainer = qv_adopt(engine::Sprite::create());
    if (ropeContainer) {
        ropeContainer->setPosition(0.0f, 0.0f);
        ropeContainer->setScale(1.0f);
        ropeContainer->setAnchorPoint({0.0f, 0.0f});
        batchNode->addChild(ropeContainer.get(), kRopeContainerZOrder);
    }
    return true;
}

std::shared_ptr<Bullet> MiddleGraphicsHolder::shootBulletType(EquipmentIds weaponId, float chargeRatio,
                                                              const engine::Vec2& position, float angle,
                                                              const std::shared_ptr<Actor>& shooter, b2World* world,
                                                              bool levelHasWater, float waterLine)
{
    auto bullet = Bullet::createWithWorld(world, weaponId, chargeRatio, position, angle, shooter, levelHasWater, waterLine);
    // A bullet that could not be made is returned as an empty pointer, and nothing joins the
    // layer.
    if (bullet)
        batchNode->addChild(bullet.get(), kProjectileZOrder);
    return bullet;
}

void MiddleGraphicsHolder::addBatchNodeItem(const std::shared_ptr<engine::Node>& node, int zOrder)
{
    if (node && batchNode)
        batchNode->addChild(node.get(), zOrder);
}

void MiddleGraphicsHolder::reorderBatchNodeItem(const std::shared_ptr<engine::Node>& node, int zOrder)
{
    // A node that has since moved to another parent is left alone, because the order applies only
    // among the batch node's own children.
    if (node && batchNode && node->getParent() == batchNode.get())
        batchNode->reorderChild(node.get(), zOrder);
}

void MiddleGraphicsHolder::removeBatchItem(const std::shared_ptr<engine::Node>& node)
{
    // Works on whatever parent the node has, not only the batch node.
    if (node)
        node->removeFromParentAndCleanup(true);
}

b2RevoluteJoint* MiddleGraphicsHolder::addLongRopeToBullet(const std::shared_ptr<Bullet>& bullet, b2Body* anchor,
                                                           bool facingRight)
{
    if (!bullet || !bullet->body || !anchor)
        return nullptr;
    b2World* world = bullet->body->GetWorld();
    // Box2D creates no bodies or joints during a step, so a call from a contact callback gets null
    // and must be repeated after the step.
    if (world->IsLocked())
        return nullptr;
    const auto tuning = DebugVariables::sharedVariables();
    float b = tuning->ropePieceLength;
    // A half-length that is zero, negative or not finite would give Box2D a degenerate box.
    if (!std::isfinite(b) || b <= 0.0f) {
        engine::logMessage(qv::kLogTag, "MiddleGraphicsHolder: rope piece half-length %.3f is not usable; 0.5 taken",
                           static_cast<double>(b));
        b = 0.5f;
    }
    // At least five pieces, which is also the number of short ones, so the shortest rope has short
    // pieces only.
    const int n = std::max(tuning->ropePieceCount, kLeastRopePieces);
    const HuntFilter filter = tuning->ropeCollides ? hunt_filters::kRopeFiltered : hunt_filters::kRopeUnfiltered;

    bullet->configureRopeContainer(ropeContainer);
    // The spacing goes to the bullet in pixels, while b stays in metres for the bodies.
    bullet->configureRopeWithTotalRopePieceCount(n, b * 0.7f * Box2dHelper::kPixelsPerMetre);
    // Checked before any body exists: the loop indexes ropePieces up to n - 1, and leaving later
    // would strand half a rope in the world.
    if (bullet->ropePieces.size() < static_cast<std::size_t>(n))
        return nullptr;

    const b2Vec2 start = anchor->GetPosition() + b2Vec2(0.0f, 0.46875f);
    std::vector<b2Body*> pieces;
    pieces.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const bool shortPiece = i < kShortRopePieces;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // All pieces start stacked on one point above the anchor; the joints draw them out once
        // the world steps.
        def.position = start;
        // The first piece stands upright and the rest lie flat. A piece's +x end looks towards the
        // bullet along the chain, its -x end towards the anchor.
        def.angle = i == 0 ? b2_pi / 2.0f : (facingRight ? b2_pi : 0.0f);
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(shortPiece ? 0.5f : b, 0.05f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0.0f;
        fixture.restitution = 0.0f;
        // These densities cancel out in the rescaling below. A short box of 1.0 by 0.1 m first
        // weighs 80 * 0.1 = 8, gets the density 80 * 0.085 / 8 = 0.85 and ends at 0.085.
        fixture.density = shortPiece ? 80.0f : 40.0f;
        fixture.filter.categoryBits = filter.category;
        fixture.filter.maskBits = filter.mask;
        b2Fixture* made = body->CreateFixture(&fixture);
        body->SetGravityScale(0.5f);
        body->SetBullet(true);
        // Every piece weighs the same whatever its size.
        made->SetDensity(made->GetDensity() * kRopePieceMass / body->GetMass());
        // Changing a fixture's density does not touch the body's mass until this call.
        body->ResetMassData();
        const auto& piece = bullet->ropePieces[static_cast<std::size_t>(i)];
        piece->body = body;
        Box2dHelper::setBodyNode(body, piece.get());
        if (i >= 1) {
            // Puts the hinge at nine tenths of the half-length: 1.8 * 0.25 = 0.45 on a short piece
            // of 0.5, and 0.9 * b on a long one.
            const float g = i <= 4 ? 0.25f : b / 2.0f;
            // The bound is one higher than for the piece itself: at i = 5 the piece is long, but
            // its neighbour, number 4, is still short.
            const bool previousShort = i <= kShortRopePieces;
            b2RevoluteJointDef hinge;
            // Initialize sets the bodies and the reference angle; the anchors it derives from the
            // stacked positions are replaced right after.
            hinge.Initialize(pieces.back(), body, body->GetPosition());
            hinge.localAnchorA = previousShort ? b2Vec2(-0.45f, 0.0f) : b2Vec2(-1.8f * g, 0.0f);
            hinge.localAnchorB = b2Vec2(1.8f * g, 0.0f);
            hinge.collideConnected = false;
            piece->joint = static_cast<b2RevoluteJoint*>(world->CreateJoint(&hinge));
            for (int k = 0; k < 2; ++k) {
                b2DistanceJointDef rope;
                rope.bodyA = pieces.back();
                rope.bodyB = body;
                rope.localAnchorA = b2Vec2(-0.6f * g, 0.0f);
                rope.localAnchorB = b2Vec2(0.6f * g, 0.0f);
                // With a minimum of 0 and no stiffness this only limits the distance: the two
                // points may come together but not part by more than 0.6 m.
                rope.length = kRopeMaxLength;
                rope.minLength = 0.0f;
                rope.maxLength = kRopeMaxLength;
                rope.collideConnected = false;
                world->CreateJoint(&rope);
            }
        }
        // Added after the joints, so that back() is the previous piece inside the loop and the
        // last one after it.
        pieces.push_back(body);
    }

    b2RevoluteJointDef tie;
    tie.Initialize(anchor, pieces.back(), anchor->GetPosition());
    tie.localAnchorA = b2Vec2(0.0f, 0.0f);
    // The last piece hangs by its -x half from the anchor's origin. This tie is the joint the
    // caller gets, not the one at the bullet.
    tie.localAnchorB = b2Vec2(-0.5f * b, 0.0f);
    tie.collideConnected = false;
    auto* result = static_cast<b2RevoluteJoint*>(world->CreateJoint(&tie));

    b2RevoluteJointDef head;
    head.Initialize(bullet->body, pieces.front(), bullet->body->GetPosition());
    head.localAnchorA = b2Vec2(-1.5625f, 0.0f);
    // The tip of the first, short piece, whose half-length is 0.5, joined to a point behind the
    // bullet's origin.
    head.localAnchorB = b2Vec2(0.5f, 0.0f);
    head.collideConnected = false;
    world->CreateJoint(&head);
    return result;
}

void MiddleGraphicsHolder::gameSceneRemoved()
{
    // The rope container is a child of the batch node, so it is emptied and detached before its
    // parent. Both pointers stay set, so a second call finds nothing left to remove.
    if (ropeContainer) {
        ropeContainer->removeAllChildrenWithCleanup(true);
        ropeContainer->removeFromParentAndCleanup(true);
    }
    if (batchNode) {
        batchNode->removeAllChildrenWithCleanup(true);
        batchNode->removeFromParentAndCleanup(true);
    }
}
