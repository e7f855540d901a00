#pragma once
// The two-legged actor: a leg body and a torso body on a height joint, limb sprites moved by two-bone
// limbs, and a ragdoll of up to ten bodies when it is knocked over.

#include "module/hunt/actors/Actor.h"

#include <array>

class HealthBar;
class IKSystem;
class JointData;
class ZombieHead;

class Humanoid : public Actor {
public:
    /// A humanoid initialised without bodies; empty when init fails.
    static std::shared_ptr<Humanoid> create();

    /// Builds the walking body at the pixel position, then calls init.
    virtual bool initWithWorld(b2World* world, const engine::Vec2& position, int actorKind, ActorTemplates actorTemplate,
                               ActorSubTypes subType, float extraHeight);
    bool init() override;

    // --- virtual operations the humanoid adds, in slot order ---
    /// Stops the actions whose tag is one of the bits of the sum.
    virtual void stopActionsByIdSum(int idSum);
    /// Stops every action whose tag is not one of the bits of the sum.
    virtual void stopActionsExceptIdSum(int idSum);
    virtual void meleeAttackFinished();
    /// The hit moment of a kick or swing.
    virtual void checkObjectsInsideMeleeAttackArea(int kind);
    virtual void wasShotInHeadWithHarpoon();
    /// A harpoon struck permanent armour.
    virtual void wasShotOnPermanentArmorWithHarpoon(const std::shared_ptr<Bullet>& bullet);
    virtual void linkHealthBar(const std::shared_ptr<HealthBar>& bar);

    /// Upper-body aim and scale before the step.
    virtual void updateUpperBodyRotationAndScale();
    /// Head turn before the step.
    virtual void updateHeadRotation();
    /// Brings both leg targets back to rest after a soft landing.
    virtual void tweenLegsToDefaultPosition();
    /// The torso body of the living humanoid.
    b2Body* currentTorsoBody() const { return torsoBody; }

    b2Body* torsoBody = nullptr;
    b2PrismaticJoint* heightJoint = nullptr;
    std::shared_ptr<JointData> heightJointData;
    b2Fixture* legCircleFixture = nullptr;
    b2Fixture* outerCircleFixture = nullptr;
    b2Body* headBody = nullptr;
    std::array<b2Body*, 8> limbBodies{};
    float halfWidth = 0.0f;
    float lowestPointY = 0.0f;
    float torsoHeight = 0.0f;
    std::array<engine::Vec2, 2> defaultFootTargets{};
    /// Standing height of the body in pixels (the freezer's homing aims at 0.3 of it).
    float bodyHeight = 0.0f;
    std::shared_ptr<engine::Node> headNode;
    std::shared_ptr<engine::Sprite> torsoSprite;
    std::array<std::shared_ptr<engine::Sprite>, 2> thighSprites;
    std::array<std::shared_ptr<engine::Sprite>, 2> shinSprites;
    std::array<std::shared_ptr<engine::Node>, 2> footNodes;
    std::array<std::shared_ptr<engine::Sprite>, 2> upperArmSprites;
    std::array<std::shared_ptr<engine::Sprite>, 2> lowerArmSprites;
    std::shared_ptr<engine::Sprite> upperBodyNode;
    std::shared_ptr<engine::Sprite> backNode;
    std::shared_ptr<engine::Sprite> lightningNode;
    std::array<std::shared_ptr<IKSystem>, 4> limbs;
    bool headTurnsInRagdoll = true;

protected:
    Humanoid() = default;
};
