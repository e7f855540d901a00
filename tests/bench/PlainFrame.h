#pragma once
// The engine's frame written as a plain loop over an array of nodes' data, the yardstick of the frame
// benchmarks: what the engine (or a scene on it) costs above this is its overhead.

#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace bench {

constexpr float kMoveDuration = 1.0f;
const engine::Vec2 kMoveDelta{20, 10};

inline engine::Vec2 startPosition(int i)
{
    return {static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100) * 6.0f};
}

// The same frame written as a plain loop over an array of the nodes' data: each node's move steps and
// places it, its update is called through a pointer in priority order, and its node-to-parent and
// node-to-world transforms are rebuilt in draw order. What the engine costs above this is its overhead.
class PlainFrame {
public:
    explicit PlainFrame(int nodes) : _nodes(static_cast<std::size_t>(nodes))
    {
        for (int i = 0; i < nodes; ++i) {
            Item& item = _nodes[static_cast<std::size_t>(i)];
            item.position = item.start = item.previous = startPosition(i);
            item.anchorInPoints = {0, 0};
            item.priority = i % 3 - 1;
            item.zOrder = i % 7;
            item.update = &PlainFrame::countUpdate;
        }
        _updateOrder.resize(_nodes.size());
        std::iota(_updateOrder.begin(), _updateOrder.end(), 0);
        std::stable_sort(_updateOrder.begin(), _updateOrder.end(),
                         [this](std::size_t a, std::size_t b) { return _nodes[a].priority < _nodes[b].priority; });
        _drawOrder = _updateOrder;
        std::stable_sort(_drawOrder.begin(), _drawOrder.end(),
                         [this](std::size_t a, std::size_t b) { return _nodes[a].zOrder < _nodes[b].zOrder; });
    }

    void frame(float dt)
    {
        for (Item& item : _nodes)
            stepMove(item, dt);
        for (std::size_t i : _updateOrder)
            _nodes[i].update(_nodes[i], dt);
        for (std::size_t i : _drawOrder) {
            Item& item = _nodes[i];
            if (!item.dirty)
                continue;
            item.local = localTransform(item);
            item.world = _root.after(item.local);
            item.dirty = false;
        }
    }

    long long updates() const
    {
        long long sum = 0;
        for (const Item& item : _nodes)
            sum += item.updates;
        return sum;
    }

private:
    struct Item {
        engine::Vec2 position, start, previous, anchorInPoints;
        float scaleX = 1.0f, scaleY = 1.0f, rotation = 0.0f;
        double elapsed = 0.0;
        bool back = false;
        bool dirty = true;
        int priority = 0, zOrder = 0;
        long long updates = 0;
        void (*update)(Item&, float) = nullptr;
        engine::AffineTransform local, world;
    };

    static void countUpdate(Item& item, float) { ++item.updates; }

    static void place(Item& item, float t)
    {
        const engine::Vec2 offset = (item.back ? -kMoveDelta : kMoveDelta) * t;
        item.start += item.position - item.previous;
        item.position = item.start + offset;
        item.previous = item.position;
        item.dirty = true;
    }

    static void stepMove(Item& item, float dt)
    {
        item.elapsed += dt;
        if (item.elapsed + 1e-5 >= kMoveDuration) {
            place(item, 1.0f);
            item.elapsed -= kMoveDuration;
            item.back = !item.back;
            item.start = item.previous = item.position;
        }
        place(item, static_cast<float>(item.elapsed / kMoveDuration));
    }

    static engine::AffineTransform localTransform(const Item& item)
    {
        float cs = 1.0f, sn = 0.0f;
        if (item.rotation != 0.0f) {
            cs = std::cos(-item.rotation * 0.01745329252f);
            sn = std::sin(-item.rotation * 0.01745329252f);
        }
        engine::AffineTransform t{cs * item.scaleX, sn * item.scaleX, -sn * item.scaleY, cs * item.scaleY,
                                  item.position.x, item.position.y};
        if (item.anchorInPoints != engine::Vec2{})
            t = t.after(engine::AffineTransform::translation(-item.anchorInPoints.x, -item.anchorInPoints.y));
        return t;
    }

    std::vector<Item> _nodes;
    std::vector<std::size_t> _updateOrder;
    std::vector<std::size_t> _drawOrder;
    engine::AffineTransform _root;
};


} // namespace bench
