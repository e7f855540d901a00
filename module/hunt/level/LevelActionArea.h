#pragma once
// An invisible rectangle of the level that reacts when an actor's body overlaps it.

#include "engine/base/Geometry.h"
#include "module/util/QVBase.h"

#include <cstdint>
#include <memory>

class LevelActionArea : public QVBase<engine::Node> {
public:
    /// `areaType` values.
    static constexpr int32_t kCustom = 0;
    static constexpr int32_t kBush = 8;
    static constexpr int32_t kCliff = 9;
    static constexpr int32_t kWallBush = 10;
    static constexpr int32_t kEscape = 11;
    static constexpr int32_t kRoof = 12;

    static std::shared_ptr<LevelActionArea> create();
    bool init() override;

    /// The origin of `actionRect`.
    engine::Vec2 areaPosition() const { return actionRect.origin; }
    /// Stores the rectangle and moves the node to its origin.
    void setActionRectangle(const engine::Rect& rect);

    /// Pixels, level coordinates.
    engine::Rect actionRect;
    /// Removed from the level after its first hit.
    bool oneShot = false;
    bool triggeredByPlayer = true;
    bool triggeredByZombies = true;
    bool customFlag = true;
    /// A custom area's id; -1 for all others.
    int32_t areaId = -1;
    int32_t areaType = kCustom;

protected:
    LevelActionArea() = default;
};
