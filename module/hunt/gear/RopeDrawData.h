#pragma once
// One segment of a harpoon rope: a few one-pixel rope sprites laid along a curve each frame, and the body and
// joint of the long rope piece it follows.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

class RopeDrawData : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<RopeDrawData> createWithRopePosition(const engine::Vec2& position, float pieceLength,
                                                                int subPieceCount);
    /// A segment without sub-pieces.
    static std::shared_ptr<RopeDrawData> create() { return createWithRopePosition({0.0f, 0.0f}, 0.0f, 0); }
    bool initWithRopePosition(const engine::Vec2& position, float pieceLength, int subPieceCount);

    engine::Vec2 ropePosition;
    float pieceLength = 0.0f;
    /// The one-pixel sprites, stretched along the curve.
    std::vector<std::shared_ptr<engine::Sprite>> ropePieces;
    /// Cleared when the hunt destroys the body.
    b2Body* body = nullptr;
    /// Cleared by the destruction listener when Box2D destroys the joint.
    b2RevoluteJoint* joint = nullptr;
    /// Rope joints still tied to this piece; an actor lowers it for each joint it destroys.
    int32_t attachedRopeJoints = 0;
    /// Ties the piece to whoever reels it in (the player, the balloon or the cage hook).
    b2DistanceJoint* reelRope = nullptr;
    /// Metres: where the piece was when the rope started back to the gun.
    b2Vec2 savedPosition{0.0f, 0.0f};

protected:
    RopeDrawData() = default;
};
