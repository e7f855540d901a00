/*
 * Moves one flake per update through falling, lying on the ground and being finished. Pushes
 * change only the sideways step and are taken only while it falls. A removal request is checked
 * first, so it works in any state. Counters and steps are scaled by the frame ratio, which keeps
 * pace and duration alike at other frame rates.
 */
#include "module/hunt/themes/Snowflake.h"

#include "module/hunt/themes/ThemeShared.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"

#include <cmath>

namespace {

constexpr float kFallSpeed = 1.2f;
/// Frames a push lasts and the sideways speed it gives at full strength.
constexpr float kWindFrames = 40.0f;
constexpr float kWindSpeed = 3.0f;
constexpr float kRestFrames = 90.0f;

} // namespace

std::shared_ptr<Snowflake> Snowflake::createWithPosition(const engine::Vec2& position)
{
    return qv_engine_allocator<Snowflake>::allocWith([&](Snowflake& made) { return made.initWithPosition(position); });
}

bool Snowflake::initWithPosition(const engine::Vec2& position)
{
    if (!initWithSpriteFrameName("snowflake.png"))
        return false;
    setPosition(position);
    // Scales run from 0.4 to 0.8.
    setScale(0.4f + 0.4f * theme::uniform());
    const float slant = 0.4f * (2.0f * theme::uniform() - 1.0f);
    velocity = {kFallSpeed * std::sin(slant), -kFallSpeed * std::cos(slant)};
    scheduleUpdate();
    return true;
}

void Snowflake::update(float)
{
    if (removalRequested) {
        unscheduleUpdate();
        removeFromParent();
        return;
    }
    if (finished)
        return;
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    if (restFrames > 0.0f) {
        restFrames -= ratio;
        if (restFrames <= 0.0f)
            finished = true;
        return;
    }
    engine::Vec2 step = velocity;
    // A full push moves the flake 3 points for 40 frames, about 120 points sideways.
    if (windFrames > 0.0f) {
        step.x += windSpeed;
        windFrames -= ratio;
    }
    setPosition(getPosition() + step * ratio);
    if (getPositionY() <= 0.0f) {
        // Landing snaps the flake to the line and ends any push.
        setPositionY(0.0f);
        restFrames = kRestFrames;
        windFrames = 0.0f;
    }
}

void Snowflake::addWindWithRatio(float strength, bool towardRight)
{
    if (windFrames > 0.0f || finished || restFrames > 0.0f)
        return;
    windFrames = kWindFrames;
    windSpeed = (towardRight ? kWindSpeed : -kWindSpeed) * strength;
    ++pushesTaken;
}
