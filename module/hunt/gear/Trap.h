#pragma once
// The base of the traps. The contact dispatch marks a trap triggered during the step; the scene's body
// pass and the level act on it afterwards.

#include "engine/render/Sprite.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

class Actor;

class Trap : public QVBase<engine::Sprite> {
public:
    ~Trap() override;

    /// Whether the fixture is the trap's trigger.
    virtual bool isTriggeringFixture(b2Fixture* fixture);
    /// The zombies (or the player) closed into the trap.
    virtual void catchZombiesToTrap(const std::vector<std::shared_ptr<Actor>>& actors);
    /// A push from a point (pixels) with the strength.
    virtual void addForceFromPoint(float strength, const engine::Vec2& point);
    /// Empties the target list, destroys the body, forgets it and stops the trap's update. After the step only.
    virtual void removeTrapBody();

    /// Marks the trap triggered during the step; the level acts after it.
    void trapTriggered() { triggered = true; }
    /// True once the opening animation is past frame 6.
    bool isTrapFullyOpened() const { return openingFrame > 6; }
    /// The trap is lifted to the ship; its fixtures stop colliding.
    void startedReelingInToShip();

    int32_t equipmentId = EquipmentIdGroundTrap;
    bool isArmed = false;
    bool hasCatch = false;
    b2Body* body = nullptr;
    bool splashPending = false;
    b2Vec2 splashSpeed{0.0f, 0.0f};
    bool triggered = false;
    bool breakRequested = false;
    int32_t openingFrame = 0;
    /// A flying tesla trap's targets.
    std::vector<std::shared_ptr<engine::Node>> targets;

protected:
    Trap() = default;
};
