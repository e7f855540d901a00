#pragma once
// A stretch of the level with a height at each end: the cage ship does not stop inside a follow area, and
// flies at least as high as a height area under it.

#include "module/util/QVBase.h"

#include <memory>

class AreaForShipToAvoid : public QVBase<engine::Node> {
public:
    /// The two ends are sorted by x.
    static std::shared_ptr<AreaForShipToAvoid> createWithPoints(const engine::Vec2& a, const engine::Vec2& b);
    static std::shared_ptr<AreaForShipToAvoid> create();

    bool isPositionXBetweenPoints(float x) const { return leftX <= x && x < rightX; }
    bool isPositionXBetweenPoints(float x, float margin) const { return leftX - margin <= x && x < rightX; }
    /// The height under x, the nearer end's outside the span.
    float heightFromPositionX(float x) const;
    /// The highest of five samples across width from x, never below 0; an end's height outside.
    float heightFromPositionX(float x, float width) const;

    float leftX = 0.0f;
    float leftHeight = 0.0f;
    float rightX = 0.0f;
    float rightHeight = 0.0f;

protected:
    AreaForShipToAvoid() = default;

private:
    float heightAtRatio(float u) const { return leftHeight + u * (rightHeight - leftHeight); }
};
