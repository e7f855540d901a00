#pragma once
// The base of the traps: one body with a body fixture and a trigger, arming once it rests (or by age),
// triggered through the contact dispatch, holding its catch until the cage ship lifts it. The contact dispatch
// only marks a trigger; the scene's body pass and the level act on it after the step.

#include "engine/render/Sprite.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

class Actor;

class Trap : public QVBase<engine::Sprite> {
public:
    /// Frames after which a trap arms itself however it lies.
    static constexpr float kAutoArmDelay = 120.0f;

    static std::shared_ptr<Trap> createWithWorld(b2World* world, const engine::Vec2& position, bool facingRight,
                                                 bool hasWater, float waterY);
    static std::shared_ptr<Trap> create();
    ~Trap() override;
    void update(float dt) override;
    bool init() override;

    /// Whether the fixture is the trap's trigger.
    virtual bool isTriggeringFixture(b2Fixture* fixture);
    virtual void createTrapBody();
    /// Empties the catch, destroys the body and stops the update. After the step only.
    virtual void removeTrapBody();
    /// The actors (a zombie, or the player for the ice trap) closed into the trap.
    virtual void catchZombiesToTrap(const std::vector<std::shared_ptr<Actor>>& actors);
    virtual void triggerTrap();
    virtual void armTrap();
    virtual void updateSpeed(const b2Vec2& velocity);
    /// A push away from a point (pixels).
    virtual void addForceFromPoint(float strength, const engine::Vec2& point);

    bool initWithWorld(b2World* world, const engine::Vec2& position, bool facingRight, bool hasWater, float waterY);
    /// Marks the trap triggered during the step; the level acts after it.
    void trapTriggered() { triggered = true; }
    bool isTrapFullyOpened() const { return openTimer > 6.0f; }
    /// The catch is lifted to the ship; the trap stops colliding.
    void startedReelingInToShip();

    /// Frames.
    float openTimer = 0.0f;
    float triggerTimer = 0.0f;
    float autoArmDelay = kAutoArmDelay;
    bool wasArmed = false;
    bool autoArmDone = false;
    float restTimer = 0.0f;
    bool hasWater = false;
    float waterY = 0.0f;
    bool waterChecked = false;
    bool inWater = false;
    b2Fixture* triggerFixture = nullptr;
    b2Fixture* bodyFixture = nullptr;
    EquipmentIds equipmentId = EquipmentIdNone;
    bool waterSplash = false;
    b2Vec2 waterVelocity{0.0f, 0.0f};
    float age = 0.0f;
    /// A zombie's melee attack reached the trap; the scene breaks it.
    bool smashed = false;
    bool playsSounds = false;
    bool triggered = false;
    bool armed = false;
    bool reeledToShip = false;
    bool quickRearm = false;
    bool holdsCatch = false;
    b2Body* trapBody = nullptr;
    b2World* world = nullptr;
    std::vector<std::shared_ptr<Actor>> caughtActors;

protected:
    Trap() = default;
    void playSound(const char* name, float volume) const;
};
