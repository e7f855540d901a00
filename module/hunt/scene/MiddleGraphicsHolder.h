#pragma once
// The middle layer between the level and the front effects: actors, projectiles, spawned gear and the
// container in which harpoon ropes are drawn.

#include "engine/render/Sprite.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>

class Actor;
class Bullet;

class MiddleGraphicsHolder : public QVBase<engine::Node> {
public:
    ~MiddleGraphicsHolder() override;

    bool init() override;
    /// Makes the projectile of the charge ratio (0 to 1) and adds it to the batch at z-order 6.
    std::shared_ptr<Bullet> shootBulletType(EquipmentIds weaponId, float chargeRatio, const engine::Vec2& position,
                                            float angle, const std::shared_ptr<Actor>& shooter, b2World* world,
                                            bool levelHasWater, float waterLine);
    void addBatchNodeItem(const std::shared_ptr<engine::Node>& node, int zOrder);
    void reorderBatchNodeItem(const std::shared_ptr<engine::Node>& node, int zOrder);
    void removeBatchItem(const std::shared_ptr<engine::Node>& node);
    /// Builds the harpoon's long rope and returns the joint that ties it to the anchor body.
    b2RevoluteJoint* addLongRopeToBullet(const std::shared_ptr<Bullet>& bullet, b2Body* anchor, bool facingRight);
    void gameSceneRemoved();

    std::shared_ptr<engine::Sprite> ropeContainer;
    std::shared_ptr<engine::Node> batchNode;

protected:
    MiddleGraphicsHolder() = default;
};
