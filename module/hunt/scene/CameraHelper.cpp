/*
 * Moves the playfield's position a fraction of the way towards target plus offset on each update
 * and keeps it inside the level's borders. The borders depend on the zoom, so update first
 * refreshes them if the scale has changed, then eases the offset and only then the position. A
 * tween can drive the zoom through updateTweenAction.
 */
#include "module/hunt/scene/CameraHelper.h"

#include "module/platform/HardwareDetection.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<CameraHelper> CameraHelper::create()
{
    return qv_engine_allocator<CameraHelper>::allocWith([](CameraHelper& made) { return made.init(); });
}

CameraHelper::~CameraHelper() = default;

bool CameraHelper::init()
{
    if (!QVBase<engine::Node>::init())
        return false;
    offset = {};
    target = {};
    targetOffset = {};
    lastScale = 0.0f;
    positionSmoothing = 0.1f;
    offsetSmoothing = 0.05f;
    scheduleUpdate();
    return true;
}

// With negRightTop.x at -2000, a scale of 0.5 and a window 800 wide, minX is -200. update calls
// this only when the scale differs from lastScale, so moving the two corners alone does not
// refresh the limits.
void CameraHelper::recomputeLimits(float scale)
{
    const engine::Size window = HardwareDetection::realWinSize();
    minX = negRightTop.x * scale + window.width;
    maxX = negLeftBottom.x * scale;
    minY = negRightTop.y * scale + window.height;
    maxY = negLeftBottom.y * scale;
    lastScale = scale;
}

engine::Vec2 CameraHelper::limited(engine::Vec2 point, bool yFirst) const
{
    // When the level is narrower than the screen the limits cross; the later limit of each pair wins.
    auto limitX = [&] { point.x = std::max(std::min(point.x, maxX), minX); };
    auto limitY = [&] { point.y = std::min(std::max(point.y, minY), maxY); };
    if (yFirst) {
        limitY();
        limitX();
    } else {
        limitX();
        limitY();
    }
    return point;
}

void CameraHelper::update(float)
{
    const float scale = getScale();
    if (scale != lastScale)
        recomputeLimits(scale);
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    // At a ratio of 1 this is the smoothing itself, 0.1; at 2 it is 0.5 * 0.316 + 0.05 = 0.208, a
    // larger step.
    const float k = 0.5f * std::pow(positionSmoothing, 1.0f / ratio) + 0.5f * positionSmoothing;
    const float j = 0.5f * std::pow(offsetSmoothing, 1.0f / ratio) + 0.5f * offsetSmoothing;
    offset.x += j * (targetOffset.x - offset.x);
    offset.y += j * (targetOffset.y - offset.y);
    const engine::Vec2 desired = limited({target.x + offset.x, target.y + offset.y}, false);
    const engine::Vec2 current = getPosition();
    // Height follows at half the pace: 100 pixels off on both axes moves 10 and 5.
    const engine::Vec2 next{current.x + k * (desired.x - current.x), current.y + (k / 2.0f) * (desired.y - current.y)};
    setPosition(limited(next, true));
}

void CameraHelper::updateTweenAction(float value, const std::string& key)
{
    if (key == "scale")
        setScale(value);
}

void CameraHelper::gamePaused()
{
    pause();
}

void CameraHelper::gameResumed()
{
    resume();
}

engine::Rect CameraHelper::getCameraRect() const
{
    const engine::Size window = HardwareDetection::realWinSize();
    const float scale = getScale() != 0.0f ? getScale() : 1.0f;
    return {-getPositionX() / scale, -getPositionY() / scale, window.width / scale, window.height / scale};
}
