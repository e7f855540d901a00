/*
 * Answers height queries along a sloped line between two ends, for one x or for a stretch of given
 * width.
 */
#include "module/hunt/gear/AreaForShipToAvoid.h"

#include "module/util/QVAllocator.h"

#include <algorithm>

std::shared_ptr<AreaForShipToAvoid> AreaForShipToAvoid::create()
{
    return qv_engine_allocator<AreaForShipToAvoid>::allocWith([](AreaForShipToAvoid& made) { return made.init(); });
}

std::shared_ptr<AreaForShipToAvoid> AreaForShipToAvoid::createWithPoints(const engine::Vec2& a, const engine::Vec2& b)
{
    auto area = create();
    if (!area)
        return nullptr;
    // With equal x values, a becomes the left end.
    const engine::Vec2& left = a.x <= b.x ? a : b;
    const engine::Vec2& right = a.x <= b.x ? b : a;
    area->leftX = left.x;
    area->leftHeight = left.y;
    area->rightX = right.x;
    area->rightHeight = right.y;
    return area;
}

float AreaForShipToAvoid::heightFromPositionX(float x) const
{
    if (x < leftX)
        return leftHeight;
    if (x >= rightX)
        return rightHeight;
    // The span cannot be zero here. With ends (0, 100) and (400, 200), x = 100 gives 0.25 and so
    // 125.
    return heightAtRatio((x - leftX) / (rightX - leftX));
}

float AreaForShipToAvoid::heightFromPositionX(float x, float width) const
{
    // The stretch runs rightwards from x, so it may start up to width before the left end and
    // still reach the slope.
    if (x < leftX - width || x >= rightX)
        return x >= leftX ? rightHeight : leftHeight;
    const float span = rightX - leftX;
    float highest = 0.0f;
    for (int i = 0; i < 5; ++i) {
        // Width 100 samples offsets 0, 20, 40, 60 and 80; the far edge itself is not sampled.
        const float u = span > 0.0f ? std::clamp((x + static_cast<float>(i) * width / 5.0f - leftX) / span, 0.0f, 1.0f)
                                    : 0.0f;
        highest = std::max(highest, heightAtRatio(u));
    }
    return highest;
}
