#pragma once
// The two-legged actor: a leg body and a torso body on a height joint, limb sprites moved by two-bone
// limbs, and a ragdoll of up to ten bodies when it is knocked over.

#include "module/hunt/actors/Actor.h"
#include "module/hunt/scene/Box2dHelper.h"

#include <array>

class AnimationPoint;
class HealthBar;
class IKSystem;
class JointData;
class ZombieHead;

/// The tags of the humanoid's animations; a sum of tags stops several at once.
enum HumanoidActionTags : int {
    HumanoidTagJumpLegs = 64,
    HumanoidTagJumpOffsets = 128,
    HumanoidTagJumpRunningOffset = 256,
    HumanoidTagAirLegs = 512,
    HumanoidTagKickLegs = 1024,
    HumanoidTagSubclassLegs = 2048,
    HumanoidTagLanding = 4096,
    HumanoidTagKickUpperBody = 8192,
    HumanoidTagCrouch = 32768,
};

/// The sizes a template gives the walking body (pixels; the extra circle in metres).
struct HumanoidTemplateGeometry {
    float halfWidth;
    float legCircleCenterY;
    float headLineY;
    float torsoHeight;
    float torsoBaseOffsetY = 0.0f;
    std::array<engine::Vec2, 2> footTargets{engine::Vec2{-13.0f, -40.0f}, engine::Vec2{3.0f, -40.0f}};
    float extraCircleRadius = 0.0f;
    b2Vec2 extraCircleCenter{0.0f, 0.0f};
};

class Humanoid : public Actor {
public:
    /// The slots of `limbBodies`, in the order the ragdoll builds them.
    enum LimbSlot : std::size_t {
        FirstThigh = 0,
        SecondThigh,
        FirstShin,
        SecondShin,
        FirstUpperArm,
        FirstLowerArm,
        SecondUpperArm,
        SecondLowerArm,
    };
    /// The upper-body rotation terms of `upperBodyRotationExtras` the armed humanoid sets.
    static constexpr std::size_t kAimLeanTerm = 0;
    static constexpr std::size_t kShootingTerm = 1;

    /// A humanoid initialised without bodies; empty when init fails.
    static std::shared_ptr<Humanoid> create();
    /// The template's geometry; the player's torso height goes by the worn accessory.
    static HumanoidTemplateGeometry geometryForTemplate(ActorTemplates actorTemplate, int accessoryId);
    /// The player's torso height for the worn accessory.
    static float playerTorsoHeightForAccessory(int accessoryId);

    ~Humanoid() override;

    /// Builds the walking body at the pixel position, then calls init.
    virtual bool initWithWorld(b2World* world, const engine::Vec2& position, int actorKind, ActorTemplates actorTemplate,
                               ActorSubTypes subType, float extraHeight);
    bool init() override;
    void update(float dt) override;

    // --- overrides of the actor's operations ---
    using Actor::setActorGroundRisePoseWithRatio;
    void setActorGroundRisePoseWithRatio(float ratio) override;
    void setActorGroundRisePoseWithRatio(float ratio, bool jump) override;
    void setActorGroundHidePoseWithRatio(float ratio) override;
    float actorGroundRiseRatioForOffset(float offset) override;
    void enteredScreen() override;
    void leftScreen() override;
    void changeMass(float mass) override;
    void updateLegFrictionWithRatio(float ratio) override;
    void actorDied() override;
    void addTraquilizerArrowToPosition(const engine::Vec2& position, float angle) override;
    void liftedToCage() override;
    void meleeHitReceived(bool fromRight, int kind) override;
    void updateMovementSpeed(float speed) override;
    void switchBodyToRagdollAndApplyRecentBulletForces() override;
    void updateLegAnimation() override;
    void updateArmAnimation() override;
    bool isOnAirForAirShot() override;
    bool isGroundFrontOfActor() override;
    bool isGroundUnderLegs() override;
    bool wasHitOnArmorWithBullet(const std::shared_ptr<Bullet>& bullet) override;
    void damageDone(int amount) override;
    void removeDeadBody() override;
    void resetPose() override;
    void electrocute() override;
    void showLandingAnimation(float strength) override;
    bool allowSpriteTint(const std::shared_ptr<engine::Sprite>& sprite) override;
    void harpoonHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet, int kind) override;
    void gameEnded() override;
    std::vector<engine::Vec2> pointsToTestExplosionHit() override;
    void performMeleeAttack(int kind) override;
    void abortMeleeAttack() override;
    void actorHarpooned() override;
    void catchOnNetOrTrap() override;
    void armorBroken() override;
    void showMidAirAnimation() override;
    void bulletHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet) override;
    void showJumpingAnimation() override;
    void updateTweenAction(float value, const std::string& key) override;
    void switchToBallMode() override {}
    void switchFromBallMode() override {}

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

    // --- further operations ---
    void humanoidTick(float dt);
    void updateBodyHeight();
    /// The crouch: tweened over the duration, or at once when it is 0.
    void bodyHeight(float ratio, float duration);
    /// Upper-body aim and scale before the step.
    virtual void updateUpperBodyRotationAndScale();
    /// Brings both leg targets back to rest.
    virtual void tweenLegsToDefaultPosition();
    virtual void updateHeadRotation() {}
    void recoverFromMeleeAttack() { hasRecoveredFromMelee = true; }
    /// Takes the limb chains down for good.
    void removeLimbIKs();
    void trySuckBlood();
    std::shared_ptr<engine::Sprite> modifySpriteForBaking(const std::shared_ptr<engine::Sprite>& sprite);
    std::vector<std::shared_ptr<engine::Sprite>> spritesToBakeWholeBodyToLevel();
    /// The picture the ragdoll boxes the head from: the head node's first child (the player's face); the
    /// zombie answers its head's normal face.
    virtual std::shared_ptr<engine::Sprite> ragdollHeadPicture();
    /// The torso body of the living humanoid, the ragdoll's root afterwards.
    b2Body* currentTorsoBody() const { return torsoBody; }

    /// A dynamic body boxed like the sprite (piece type 1 lower limb, 2 upper limb, 3 torso).
    b2Body* createBodyFromSprite(const std::shared_ptr<engine::Sprite>& sprite, int pieceType,
                                 const engine::Vec2& sizeFactors, float linearDamping, float angularDamping);
    /// A stiff joint at A's origin.
    b2RevoluteJoint* createRevoluteJointBetweenBodyA(b2Body* bodyA, b2Body* bodyB,
                                                     const std::shared_ptr<engine::Sprite>& sprite);
    /// A hinge at A's origin, its limits mirrored when the actor faces left.
    b2RevoluteJoint* createRevoluteJointBetweenBodyA(b2Body* bodyA, b2Body* bodyB,
                                                     const std::shared_ptr<engine::Sprite>& sprite, float lower,
                                                     float upper, bool limitOn);
    void setupRootActorBodyPartWithOwner(const std::shared_ptr<Actor>& owner, b2Body* body,
                                         const std::shared_ptr<engine::Node>& node);
    void setupChildActorBodyPartWithOwner(const std::shared_ptr<Actor>& owner, int kind, b2Body* body,
                                          b2Body* parentBody, const std::shared_ptr<engine::Node>& node);

    // --- bodies ---
    b2Body* torsoBody = nullptr;
    b2PrismaticJoint* heightJoint = nullptr;
    std::shared_ptr<JointData> heightJointData;
    b2Fixture* legCircleFixture = nullptr;
    b2Fixture* outerCircleFixture = nullptr;
    b2Body* headBody = nullptr;
    /// The ragdoll's limb bodies by `LimbSlot`.
    std::array<b2Body*, 8> limbBodies{};
    /// The ragdoll's joints, kept for the limit checks; cleared with their bodies.
    std::vector<b2RevoluteJoint*> ragdollJoints;

    // --- geometry ---
    float halfWidth = 0.0f;
    float lowestPointY = 0.0f;
    float torsoHeight = 0.0f;
    std::array<engine::Vec2, 2> defaultFootTargets{};
    /// The walking body's standing height in pixels, feet to head (the freezer's homing aims at 0.3 of it).
    float standingHeight = 0.0f;

    // --- rig, made by the subclasses ---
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
    /// The arms' shoulder node and its rest point in upper-body space (the recoil pushes it).
    std::shared_ptr<engine::Node> shoulderNode;
    engine::Vec2 shoulderRestPoint;
    bool headTurnsInRagdoll = true;

    // --- motion ---
    bool isHumanoidActive = false;
    float lightningTimer = 0.0f;
    float electricPushTimer = 0.0f;
    float electricTintTimer = 0.0f;
    float electricTintPhase = 0.0f;
    bool hasGreyLook = false;
    float bodyHeightBase = 70.0f;
    std::array<bool, 2> footstepDone{};
    std::array<std::shared_ptr<AnimationPoint>, 2> legPoints;
    std::array<std::shared_ptr<IKSystem>, 2> legIKSystems;
    std::array<std::shared_ptr<IKSystem>, 2> armIKSystems;
    std::array<std::shared_ptr<AnimationPoint>, 2> armSwingPoints;
    std::array<std::shared_ptr<AnimationPoint>, 2> secondaryPoints;
    std::array<std::shared_ptr<engine::Node>, 4> ikHelperNodes;
    float upperBodyScaleOffset = 0.0f;
    float upperBodyRotationFromMeleeAttack = 0.0f;
    float upperBodyRotationFromRunning = 0.0f;
    float upperBodyRotationFromStun = 0.0f;
    std::array<float, 7> upperBodyRotationExtras{};
    /// A subclass's own squeeze (the ball roll), apart from the jump's and the landing's.
    float upperBodyScaleExtra = 0.0f;
    engine::Vec2 torsoRestPosition;
    float legOffsetYFromLanding = 0.0f;
    float legOffsetYExtra = 0.0f;
    float landingLegOffsetBase = 20.0f;
    bool isStandingPoseSet = false;
    bool limbIKsRemoved = false;

    // --- armour pictures (front, first and second damage stage, back) ---
    std::array<std::shared_ptr<engine::Sprite>, 4> armorSprites;

    // --- roles the zombie's body set-up and behaviour drive ---
    /// The item a thrower holds in the near hand.
    std::shared_ptr<engine::Sprite> weaponSprite;
    std::shared_ptr<engine::Sprite> helmetSprite;
    /// Upper-body offsets in degrees while swimming and from the jetpack, and from eating.
    float swimTilt = 0.0f;
    float flightTilt = 0.0f;
    float upperBodyRotationFromEating = 0.0f;
    float meleeReachFactor = 1.0f;
    bool isChasingPlayer = false;
    /// Armour that wears down without damage pictures and ends at 0 points.
    bool hasShieldArmor = false;
    bool harpoonCannotNail = false;
    /// The ground poses sink 50 instead of 10 points.
    bool hidesDeepUnderGround = false;
    /// A roof runner that also takes the roof jumps kept for roof jumpers, where the roof falls away beyond.
    bool roofJumper = false;
    /// Cleared for bodies that keep their walking body when caught or harpooned (tentacles, the swamp's mysterious).
    bool canSwitchToRagdoll = true;
    /// Darts that hit below (lower) or above (upper) the head line stop on the shield.
    bool lowerDartShield = false;
    bool upperDartShield = false;
    std::shared_ptr<engine::Node> armorPieceNode;

protected:
    Humanoid() = default;
    /// The upper-body rotation before its clamp.
    float upperBodyRotationSum() const;

private:
    /// What the body pass ties after a harpoon hit that holds the actor (stuck, or in the head or body).
    void markHarpoonTies(Bullet& bullet, bool sticks, bool head);
    void updateElectricLook();
    void redrawLightning();
    void pushLimbsElectrically();
    void walk();
    void stand();
    b2Fixture* addBox(b2Body* body, const b2Vec2& lower, const b2Vec2& upper, float friction, float restitution,
                      float density, const HuntFilter& filter);
    b2Fixture* addCircle(b2Body* body, float radius, const b2Vec2& centre, float friction, float restitution,
                         float density, const HuntFilter& filter);
    float groundHoleDepth() const;
    void knockBackHarpoon(const std::shared_ptr<Bullet>& bullet);
    bool isHeadHit(float y) const { return y > headLineY; }
    void flashArmorSprites();
};
