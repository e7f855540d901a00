#pragma once
// One finger from touch-down to lift: where it started, where it is, its recent samples for drag and fling
// speeds, and the button it began on.

#include "engine/base/Geometry.h"
#include "module/util/QVBase.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace engine {
class Touch;
} // namespace engine

class ButtonData;
class DataNode;

/// The record of one touch, kept by its owner while the finger is down. Never added to the scene graph.
class TouchPointInfo : public QVBase<engine::Node> {
public:
    /// The most samples the history keeps.
    static constexpr std::size_t kMaxHistory = 14;

    /// A record started at the point (scene coordinates), stamped now; the owner then stores the touch.
    static std::shared_ptr<TouchPointInfo> create(const engine::Vec2& point);

    /// Appends a copy of `currentPoint` to the history (dropping the oldest past 14) and stamps now.
    /// Owners call it on each move before writing the new position.
    void saveLastPoint();
    /// How far `currentPoint` lies from the sample n - 1 steps back (n >= 2); (0, 0) with fewer than two samples.
    engine::Vec2 differenceFromOldPoints(int n) const;

    /// The samples, oldest first; never empty.
    std::deque<std::shared_ptr<DataNode>> pointHistory;
    /// The button under the finger when it began (set by the owner).
    std::shared_ptr<ButtonData> buttonData;
    /// Owner-defined role: 1 a touch outside a popup that closes on outside touches, 2-6 hunt control areas.
    int32_t touchType = 0;
    engine::Vec2 startPoint;
    /// Seconds (`TimerController::currentTimeStamp`) of creation or of the last save.
    double timeStamp = 0.0;
    engine::Vec2 currentPoint;
    /// Identifies the finger; not owned.
    engine::Touch* touch = nullptr;
    /// Set by a popup when this touch closed open hint bubbles, so the button under it does not act.
    bool closedHintBubbles = false;

protected:
    TouchPointInfo() = default;
};
