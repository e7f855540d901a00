#pragma once
// One bone of a two-bone limb: the sprite it rotates and its length.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>

class IKJoint : public QVBase<engine::Node> {
public:
    static std::shared_ptr<IKJoint> createWithSprite(const std::shared_ptr<engine::Sprite>& sprite, float length,
                                                     bool inverted, float minAngle, float maxAngle);
    ~IKJoint() override;

    bool initWithSprite(const std::shared_ptr<engine::Sprite>& sprite, float length, bool inverted, float minAngle,
                        float maxAngle);
    /// The sprite, empty once it is gone.
    std::shared_ptr<engine::Sprite> getSprite() const { return sprite.lock(); }
    /// The same without taking a reference, for the per-frame solution: null once the sprite is gone.
    engine::Sprite* liveSprite() const { return sprite.expired() ? nullptr : spriteNode; }

    /// The limb sprite belongs to the owner's rig and outlives the joint.
    std::weak_ptr<engine::Sprite> sprite;
    float length = 0.0f;
    bool invertedAngles = false;
    /// Kept with the joint; the solution does not apply them.
    float minAngle = 0.0f;
    float maxAngle = 0.0f;

protected:
    IKJoint() = default;

private:
    /// The node `sprite` watches, set with it.
    engine::Sprite* spriteNode = nullptr;
};
