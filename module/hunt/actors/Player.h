#pragma once
// The player: the armed humanoid steered from the touch controls.

#include "module/hunt/actors/HumanoidWithGuns.h"

class Controls;
class HealthBar;
struct JetpackInfo;

class Player : public HumanoidWithGuns {
public:
    /// A new player at the pixel position; empty when it cannot be built.
    static std::shared_ptr<Player> createWithWorld(b2World* world, const engine::Vec2& position, int actorKind,
                                                   ActorTemplates actorTemplate, ActorSubTypes subType);

    bool init() override;
    void update(float dt) override;

    /// Steering applied before the step (walking, jumping, aiming from the controls).
    virtual void updatePlayerBeforeSolve(float factor, bool mirrored, bool secondPlayer,
                                         const std::shared_ptr<Player>& otherPlayer);
    /// The player's per-frame tick after the step; stores the aim the next step applies.
    virtual void playerTick(float dt);
    void associateControls(const std::shared_ptr<Controls>& controls);
    std::shared_ptr<Controls> getControls() const { return controls.lock(); }
    void addWeaponWithId(EquipmentIds equipmentId, int count);
    void updateJetpackWithJetpackInfo(const std::shared_ptr<JetpackInfo>& info);
    void linkHealthBar(const std::shared_ptr<HealthBar>& bar) override;
    void zombieConfusedOver();
    void setpoisons();
    void setpoisons_2();
    void hitByLighting();
    void hitBySoundWave();
    void touchedCliffBottomArea();
    void PlayerShowly();

    std::weak_ptr<Controls> controls;
    std::shared_ptr<HealthBar> healthBar;
    engine::Vec2 startPosition;
    bool stunImmune = false;
    bool damageBlocked = false;
    bool hasJetpack = false;
    /// The nearest shootable zombie the level writes each frame; (-10000, -10000) for none.
    engine::Vec2 nearestZombiePosition{-10000.0f, -10000.0f};
    float nearestZombieHeight = 0.0f;

protected:
    Player() = default;
};
