#pragma once
// The graphic items that carry a pickable record: coins and machine parts that zombies and hazards drop, the
// plutonium drop, equipment, and the spent net, darts and ammunition that stay where a shot came to rest. Each
// class decides only its look, its body and a few movement rules; what a pick-up gives goes by the record.

#include "module/hunt/gear/GraphicItem.h"

/// What the three hovering drops (coin, machine part, plutonium) share: they meet only the ground and, in a
/// level that keeps items at their drop height, stop falling 40 px below where they were dropped.
class HoveringDrop : public GraphicItem {
public:
    /// First the item's own update, then the drop-height rules.
    void update(float dt) override;

    /// Pixels.
    engine::Vec2 spawnPosition;
    bool landsAtDropHeight = false;

protected:
    HoveringDrop() = default;
    /// The graphic item on an "empty.png" template, made to collide with the ground only.
    bool initHoveringDrop(b2World* world, const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                          const b2Vec2& velocity, bool landsAtDrop);
};

class PickableCoin : public HoveringDrop {
public:
    static std::shared_ptr<PickableCoin> createWithWorld(b2World* world, const std::shared_ptr<PickableItemsInfo>& info,
                                                         const engine::Vec2& position, const b2Vec2& velocity,
                                                         bool landsAtDropHeight);
    bool initWithWorld(b2World* world, const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                       const b2Vec2& velocity, bool landsAtDropHeight);
    /// Takes the challenge pointer away.
    void pickedUp() override;

protected:
    PickableCoin() = default;
};

class PickableMachinePart : public HoveringDrop {
public:
    static std::shared_ptr<PickableMachinePart> createWithWorld(b2World* world,
                                                                const std::shared_ptr<PickableItemsInfo>& info,
                                                                const engine::Vec2& position, const b2Vec2& velocity,
                                                                bool landsAtDropHeight);
    bool initWithWorld(b2World* world, const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                       const b2Vec2& velocity, bool landsAtDropHeight);
    /// Flies the challenge pointer to the HUD.
    void pickedUp() override;
    /// The part's picture by its id; empty for an id outside 0 to 16.
    static const char* pictureForPart(int partId);
    /// Resources and the battery are drawn small, the rest large.
    static float pictureScaleForPart(int partId);

    std::shared_ptr<engine::Sprite> partPicture;

protected:
    PickableMachinePart() = default;
};

class PickablePlutonium : public HoveringDrop {
public:
    static std::shared_ptr<PickablePlutonium> createWithWorld(b2World* world,
                                                              const std::shared_ptr<PickableItemsInfo>& info,
                                                              const engine::Vec2& position, const b2Vec2& velocity,
                                                              bool landsAtDropHeight);
    bool initWithWorld(b2World* world, const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                       const b2Vec2& velocity, bool landsAtDropHeight);

protected:
    PickablePlutonium() = default;
};

class PickableEquipment : public GraphicItem {
public:
    static std::shared_ptr<PickableEquipment> createWithWorld(b2World* world,
                                                              const std::shared_ptr<PickableItemsInfo>& info,
                                                              const engine::Vec2& position, const b2Vec2& velocity);
    bool initWithWorld(b2World* world, const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                       const b2Vec2& velocity);

protected:
    PickableEquipment() = default;
};

class PickableNet : public GraphicItem {
public:
    static std::shared_ptr<PickableNet> createWithWorld(b2World* world, const std::shared_ptr<PickableItemsInfo>& info,
                                                        const engine::Vec2& position, const b2Vec2& velocity,
                                                        bool hasWaterLevel, float waterLevelY);
    bool initWithWorld(b2World* world, const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                       const b2Vec2& velocity, bool hasWaterLevel, float waterLevelY);

protected:
    PickableNet() = default;
};

/// A dart or freezer shot that came to rest; one that struck a body is welded to it and made inactive.
class PickableTranquilizerArrow : public GraphicItem {
public:
    static std::shared_ptr<PickableTranquilizerArrow> createWithWorld(b2World* world,
                                                                      const std::shared_ptr<PickableItemsInfo>& info,
                                                                      const engine::Vec2& position,
                                                                      const b2Vec2& velocity, float angle, bool stuck,
                                                                      b2Body* stuckTo, bool hasWaterLevel,
                                                                      float waterLevelY);
    bool initWithWorld(b2World* world, const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                       const b2Vec2& velocity, float angle, bool stuck, b2Body* stuckTo, bool hasWaterLevel,
                       float waterLevelY);

protected:
    PickableTranquilizerArrow() = default;
};

class PickableFreezerGunAmmo : public GraphicItem {
public:
    static std::shared_ptr<PickableFreezerGunAmmo> createWithWorld(b2World* world,
                                                                   const std::shared_ptr<PickableItemsInfo>& info,
                                                                   const engine::Vec2& position, const b2Vec2& velocity,
                                                                   float angle, bool stuck, b2Body* stuckTo,
                                                                   bool hasWaterLevel, float waterLevelY);
    bool initWithWorld(b2World* world, const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                       const b2Vec2& velocity, float angle, bool stuck, b2Body* stuckTo, bool hasWaterLevel,
                       float waterLevelY);

protected:
    PickableFreezerGunAmmo() = default;
};

class PickableTeslaAmmo : public GraphicItem {
public:
    static std::shared_ptr<PickableTeslaAmmo> createWithWorld(b2World* world, const std::shared_ptr<PickableItemsInfo>& info,
                                                              const engine::Vec2& position, const b2Vec2& velocity,
                                                              float angle, b2Body* unused);
    bool initWithWorld(b2World* world, const std::shared_ptr<PickableItemsInfo>& info, const engine::Vec2& position,
                       const b2Vec2& velocity, float angle, b2Body* unused);
    void startHoveringAnimation();

protected:
    PickableTeslaAmmo() = default;
};
