/*
 * Gives a puff a random size, hold time and drift, then moves it on each tick until it has faded
 * and removes itself. The carrier calls calculateSpeedFromStartingAngle after create; without that
 * the puff stands still while it fades.
 */
#include "module/hunt/effects/MotorCloud.h"

#include "engine/render/SpriteFrameCache.h"
#include "module/hunt/effects/EffectRandom.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"

#include <algorithm>
#include <cmath>

namespace {

using effect_random::uniform;

} // namespace

std::shared_ptr<MotorCloud> MotorCloud::create()
{
    return qv_engine_allocator<MotorCloud>::allocWith([](MotorCloud& made) {
        engine::SpriteFrame* picture = engine::SpriteFrameCache::instance().getSpriteFrameByName("motor_cloud.png");
        if (!picture) {
            qv::log("Sprite is Empty : %s", "motor_cloud.png");
            return false;
        }
        return made.engine::Sprite::initWithSpriteFrame(picture) && made.init();
    });
}

bool MotorCloud::init()
{
    scheduleUpdate();
    // Full opacity is held for 0 to 20 frames, so puffs born together fade apart.
    holdFrames = std::round(20.0f * uniform());
    setScale(0.5f + 0.5f * uniform());
    return true;
}

void MotorCloud::calculateSpeedFromStartingAngle(float heading, const engine::Vec2& carrierVelocity, bool back)
{
    // Heading 0 gives 70 to 110 degrees, so the sine below pushes towards negative y; x and y draw
    // their own strength from 1 to 3.
    const float theta = (heading + 90.0f + 20.0f * (2.0f * uniform() - 1.0f)) * 3.14159265f / 180.0f;
    speed.x = carrierVelocity.x + std::cos(theta) * (1.0f + 2.0f * uniform());
    speed.y = std::clamp(carrierVelocity.y + std::sin(-theta) * (1.0f + 2.0f * uniform()), -5.0f, 5.0f);
    // A NaN passes through the clamp and would spoil the position for good.
    if (!std::isfinite(speed.x) || !std::isfinite(speed.y)) {
        qv::log("MotorCloud: a drift that is not a number; it stays in place");
        speed = {};
    }
    minSpeedX = 1.5f;
    driftsBack = back;
}

void MotorCloud::update(float)
{
    speed.y *= 0.95f;
    if (driftsBack) {
        // Below 1.5 the puff keeps accelerating towards negative x; at or above it, x speed stays
        // constant.
        if (speed.x < minSpeedX)
            speed.x -= 0.12f;
    } else {
        speed.x *= 0.98f;
    }
    if (holdFrames > 0.0f)
        holdFrames -= FPSManager::sharedManager()->FPSRatio();
    else
        setOpacity(static_cast<uint8_t>((getOpacity() + 241) % 256));
    setPosition(getPositionX() + speed.x, getPositionY() + speed.y);
    if (getOpacity() == 0) {
        unscheduleUpdate();
        removeFromParent();
    }
}
