#include "module/hunt/scene/MiddleGraphicsHolder.h"

#include "module/hunt/gear/Bullet.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

namespace {

constexpr int kProjectileZOrder = 6;
constexpr int kRopeContainerZOrder = 6;

} // namespace

MiddleGraphicsHolder::~MiddleGraphicsHolder() = default;

bool MiddleGraphicsHolder::init()
{
    if (!QVBase<engine::Node>::init())
        return false;
    batchNode = qv_adopt(engine::Node::create());
    if (!batchNode)
        return false;
    addChild(batchNode);
    ropeContainer = hunt_sprites::spriteOrEmpty("empty.png");
    if (!ropeContainer)
        ropeContainer = qv_adopt(engine::Sprite::create());
    if (ropeContainer) {
        ropeContainer->setPosition(0.0f, 0.0f);
        ropeContainer->setScale(1.0f);
        ropeContainer->setAnchorPoint({0.0f, 0.0f});
        batchNode->addChild(ropeContainer.get(), kRopeContainerZOrder);
    }
    return true;
}

std::shared_ptr<Bullet> MiddleGraphicsHolder::shootBulletType(EquipmentIds weaponId, float speed,
                                                              const engine::Vec2& position, float angle,
                                                              const std::shared_ptr<Actor>& shooter, b2World* world,
                                                              bool levelHasWater, float waterLine)
{
    auto bullet = Bullet::createWithWorld(world, weaponId, speed, position, angle, shooter, levelHasWater, waterLine);
    if (bullet)
        batchNode->addChild(bullet.get(), kProjectileZOrder);
    return bullet;
}

void MiddleGraphicsHolder::addBatchNodeItem(const std::shared_ptr<engine::Node>& node, int zOrder)
{
    if (node && batchNode)
        batchNode->addChild(node.get(), zOrder);
}

void MiddleGraphicsHolder::reorderBatchNodeItem(const std::shared_ptr<engine::Node>& node, int zOrder)
{
    if (node && batchNode && node->getParent() == batchNode.get())
        batchNode->reorderChild(node.get(), zOrder);
}

void MiddleGraphicsHolder::removeBatchItem(const std::shared_ptr<engine::Node>& node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

b2RevoluteJoint* MiddleGraphicsHolder::addLongRopeToBullet(const std::shared_ptr<Bullet>&, b2Body*, bool)
{
    return nullptr;
}

void MiddleGraphicsHolder::gameSceneRemoved()
{
    if (ropeContainer) {
        ropeContainer->removeAllChildrenWithCleanup(true);
        ropeContainer->removeFromParentAndCleanup(true);
    }
    if (batchNode) {
        batchNode->removeAllChildrenWithCleanup(true);
        batchNode->removeFromParentAndCleanup(true);
    }
}
