#pragma once
// A thrown brain that lures zombies: it bounces, lies, pulses, rots, is bitten in stages and can be carried off.
// The plain brain (17), the drugged brain (18) and the super brain (19) differ only in their pictures; the
// level decides which rot and what they do to zombies.

#include "module/data/tables/ActorTemplates.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/data/tables/ZombieKinds.h"
#include "module/hunt/gear/GraphicItem.h"

#include <array>

class Bait : public GraphicItem {
public:
    static constexpr int kStages = 5;

    /// The bait of the kind (17, 18 or 19) as its own class; empty for any other id.
    static std::shared_ptr<Bait> createWithWorld(b2World* world, const engine::Vec2& position, bool facingRight,
                                                 EquipmentIds baitId, int serialNumber, bool hasWaterLevel,
                                                 float waterLevelY);
    virtual bool initWithWorld(b2World* world, const engine::Vec2& position, bool facingRight, EquipmentIds baitId,
                               int serialNumber, bool hasWaterLevel, float waterLevelY);
    virtual void baitTick(float dt);
    bool init() override;
    void update(float dt) override;
    /// A bait stays where it comes to rest, however old it is.
    void groundHit() override {}
    void bounce(int direction) override;
    void updateTweenAction(float value, const std::string& key) override;

    /// One frame of a zombie eating; true when a new bite stage showed.
    bool takeABite(ZombieDifficyltyLevel difficulty, ActorTemplates eater);
    bool canZombieTakeBait() const { return !carried && !finished && !removeRequested; }
    void zombieRunningAwayWithBait();
    void zombieDroppedBaitWhileRunningAway();
    void zombieRanAwayWithBait() { finished = true; }
    void moveOnTopOfWolf();
    /// Rots the bait at its next tick.
    void makeBaitDecay() { decay = static_cast<float>(decayLimit) + 1.0f; }
    void baitCreatedToWorld() {}

    std::shared_ptr<engine::Sprite> currentStageSprite;
    std::array<std::shared_ptr<engine::Sprite>, kStages> stageSprites;
    uint16_t savedMaskBits = 0;
    int32_t biteStage = 0;
    float pulsePhase = 0.0f;
    float bounceScale = 0.0f;
    float baseScale = 1.5f;
    EquipmentIds baitId = EquipmentIdBrainBait;
    /// Frame units.
    float decay = 0.0f;
    int32_t decayLimit = 1200;
    float biteCapacity = 300.0f;
    bool belowBottomBorder = false;
    bool decaysOverTime = true;
    bool carried = false;
    bool beingEaten = false;
    bool finished = false;
    float eaten = 0.0f;
    int32_t serialNumber = 0;

protected:
    Bait() = default;
    /// The shared part of every kind's initWithWorld, with the kind's five stage pictures.
    bool buildBait(b2World* world, const engine::Vec2& position, bool facingRight, EquipmentIds kind, int serial,
                   bool water, float waterY, const std::array<const char*, kStages>& pictures, bool cascadeColour);

private:
    /// Bursts of brain crumbs thrown from the bait by the front effects layer.
    void crumble(int bursts);
};

class BaitTranquilizer : public Bait {
public:
    /// Empty for any id but the drugged brain's.
    static std::shared_ptr<BaitTranquilizer> createWithWorld(b2World* world, const engine::Vec2& position,
                                                             bool facingRight, EquipmentIds baitId, int serialNumber,
                                                             bool hasWaterLevel, float waterLevelY);
    bool initWithWorld(b2World* world, const engine::Vec2& position, bool facingRight, EquipmentIds baitId,
                       int serialNumber, bool hasWaterLevel, float waterLevelY) override;

protected:
    BaitTranquilizer() = default;
};

class BaitSuper : public Bait {
public:
    /// Empty for any id but the super brain's.
    static std::shared_ptr<BaitSuper> createWithWorld(b2World* world, const engine::Vec2& position, bool facingRight,
                                                      EquipmentIds baitId, int serialNumber, bool hasWaterLevel,
                                                      float waterLevelY);
    bool initWithWorld(b2World* world, const engine::Vec2& position, bool facingRight, EquipmentIds baitId,
                       int serialNumber, bool hasWaterLevel, float waterLevelY) override;

protected:
    BaitSuper() = default;
};
