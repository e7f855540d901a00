/*
 * Keeps a finger's recent positions in a bounded queue and measures its movement against them.
 * Creation seeds the queue with the start point, and each save copies `currentPoint`, so once the
 * owner writes a new position the newest sample is the previous one.
 */
#include "module/ui/TouchPointInfo.h"

#include "module/util/DataNode.h"
#include "module/util/QVAllocator.h"
#include "module/util/TimerController.h"

#include <algorithm>

std::shared_ptr<TouchPointInfo> TouchPointInfo::create(const engine::Vec2& point)
{
    return qv_engine_allocator<TouchPointInfo>::allocWith([&point](TouchPointInfo& info) {
        if (!info.init())
            return false;
        info.startPoint = point;
        info.currentPoint = point;
        info.pointHistory.push_back(DataNode::dataWithPoint(point));
        info.timeStamp = TimerController::currentTimeStamp();
        return true;
    });
}

void TouchPointInfo::saveLastPoint()
{
    pointHistory.push_back(DataNode::dataWithPoint(currentPoint));
    if (pointHistory.size() > kMaxHistory)
        pointHistory.pop_front();
    timeStamp = TimerController::currentTimeStamp();
}

engine::Vec2 TouchPointInfo::differenceFromOldPoints(int n) const
{
    const int count = static_cast<int>(pointHistory.size());
    if (count <= 1 || n < 2)
        return engine::Vec2(0.0f, 0.0f);
    // With 14 samples, n = 3 gives back = 2 and reads index 12, the second newest. `back` stays
    // between 1 and `count`, which keeps the index inside the queue.
    int back = n - 1;
    if (count < n - 1)
        back = count - 1;
    const std::shared_ptr<DataNode>& reference = pointHistory[static_cast<std::size_t>(count - back)];
    return currentPoint - (reference ? reference->point(0) : currentPoint);
}
