// Until the physics particles are built, a particle is a sprite that drifts by its speed and acceleration
// once a frame and removes itself when its life is over.
#include "module/hunt/scene/Box2dParticle.h"

#include "module/hunt/scene/HuntSprites.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"

std::shared_ptr<Box2dParticle> Box2dParticle::createWithWorld(b2World*, int kind, const engine::Vec2& position,
                                                              const engine::Vec2& speed, const engine::Vec2& acceleration,
                                                              float first, float, float, bool, float)
{
    auto particle = qv_engine_allocator<Box2dParticle>::allocWith(
        [](Box2dParticle& made) { return hunt_sprites::initWithFrameOrEmpty(made, "empty.png"); });
    if (!particle)
        return nullptr;
    particle->kind = kind;
    particle->setPosition(position);
    particle->speed = speed;
    particle->acceleration = acceleration;
    particle->life = first;
    particle->scheduleUpdate();
    return particle;
}

void Box2dParticle::update(float)
{
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    setPosition(getPositionX() + speed.x, getPositionY() + speed.y);
    speed.x += acceleration.x * ratio;
    speed.y += acceleration.y * ratio;
    life -= ratio * 0.016667f;
    if (life <= 0.0f)
        removeFromParent();
}
