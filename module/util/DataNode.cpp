/*
 * Makes holders for single values, converts lists of ints to lists of holders and back, and lets a
 * tween drive the int. The other factories all go through create(), set one value on the result
 * and leave the remaining fields at their defaults. When create() returns null they pass the null
 * on, so a converted list can contain null entries.
 */
#include "module/util/DataNode.h"

#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>

std::shared_ptr<DataNode> DataNode::create()
{
    return qv_engine_allocator<DataNode>::allocWith([](DataNode& holder) { return holder.init(); });
}

std::shared_ptr<DataNode> DataNode::dataWithInt(int value)
{
    std::shared_ptr<DataNode> holder = create();
    if (holder)
        holder->_intValue = value;
    return holder;
}

std::shared_ptr<DataNode> DataNode::dataWithFloat(float value)
{
    std::shared_ptr<DataNode> holder = create();
    if (holder)
        holder->_floatValue = value;
    return holder;
}

std::shared_ptr<DataNode> DataNode::dataWithPoint(const engine::Vec2& point)
{
    std::shared_ptr<DataNode> holder = create();
    if (holder)
        holder->setPoint(0, point);
    return holder;
}

std::vector<std::shared_ptr<DataNode>> DataNode::dataNodeArrayFromIntValueVectorArray(const engine::ValueVector& values)
{
    std::vector<std::shared_ptr<DataNode>> holders;
    holders.reserve(values.size());
    for (const engine::Value& value : values)
        holders.push_back(dataWithInt(QVUtils::getIntFromValue(value)));
    return holders;
}

std::vector<std::shared_ptr<DataNode>> DataNode::dataNodeArrayFromIntegerNSArray(const std::vector<int>& values)
{
    std::vector<std::shared_ptr<DataNode>> holders;
    holders.reserve(values.size());
    for (int value : values)
        holders.push_back(dataWithInt(value));
    return holders;
}

std::vector<int> DataNode::nsIntegerArrayFromDataNodeArray(const std::vector<std::shared_ptr<DataNode>>& holders)
{
    std::vector<int> values;
    values.reserve(holders.size());
    // A null holder counts as 0 instead of being skipped, so each result keeps the index of its
    // holder.
    for (const std::shared_ptr<DataNode>& holder : holders)
        values.push_back(holder ? holder->_intValue : 0);
    return values;
}

void DataNode::updateTweenAction(float value, const std::string& key)
{
    // NaN has to stop here: std::clamp would let it through, and converting it to int is
    // undefined.
    if (key != "integer" || std::isnan(value))
        return;
    // Truncation toward zero: a count-down from 10 shows 9 as soon as the value drops below 10.
    const double clamped = std::clamp(static_cast<double>(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
    // The limits are compared as doubles because a float cannot hold INT_MAX: it would round up to
    // 2147483648, which does not fit an int.
    _intValue = static_cast<int>(clamped);
}

engine::Vec2 DataNode::point(int index) const
{
    if (index < 0 || index >= kPointCount)
        return engine::Vec2{0.0f, 0.0f};
    return engine::Vec2{_points[index * 2], _points[index * 2 + 1]};
}

void DataNode::setPoint(int index, const engine::Vec2& point)
{
    if (index < 0 || index >= kPointCount)
        return;
    // The points lie flat as x, y pairs: index 4 fills slots 8 and 9, the last of the ten.
    _points[index * 2] = point.x;
    _points[index * 2 + 1] = point.y;
}
