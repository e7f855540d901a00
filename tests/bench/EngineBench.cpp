// Engine budgets on this machine (median): one frame of 10,000 nodes each running an action and an update
// callback under 1 ms and within 3 times a plain loop doing the same work on the same data, one custom
// event dispatched to 1,000 listeners under 50 us. Figures only; nothing fails on them.
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Geometry.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

namespace {

using engine::Director;

constexpr float kMoveDuration = 1.0f;
const engine::Vec2 kMoveDelta{20, 10};

engine::Vec2 startPosition(int i)
{
    return {static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100) * 6.0f};
}

// Nodes each running a back-and-forth move for ever and each with an update callback, at seven z-orders.
engine::Scene* buildBusyScene(int nodes)
{
    Director& director = Director::instance();
    director.reset();
    auto* scene = engine::Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < nodes; ++i) {
        auto* node = engine::Node::create();
        node->setPosition(startPosition(i));
        node->setContentSize({8, 8});
        scene->addChild(node, i % 7);
        auto* there = engine::MoveBy::create(kMoveDuration, kMoveDelta);
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(there, there->reverse())));
        node->scheduleUpdateWithPriority(i % 3 - 1);
    }
    director.mainLoop(); // sorts the children and starts every action once
    return scene;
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

// A frame: main-thread queue, actions, each node's update, visit into the draw list, release pool; and in
// the same iteration the plain loop, so that both see the same machine load. The time reported is the
// engine's; "plain_us" is the plain loop's and "ratio" the engine's time over it.
void BM_FrameOf10000NodesWithActions(benchmark::State& state)
{
    // Built once and kept for all runs of this benchmark: rebuilding 10,000 nodes for each run scatters
    // them over the heap, and the frame would measure the allocator's leftovers rather than the engine.
    static engine::Scene* scene = nullptr;
    static PlainFrame* plain = nullptr;
    Director& director = Director::instance();
    const int nodes = static_cast<int>(state.range(0));
    if (!scene || director.getRunningScene() != scene) {
        scene = buildBusyScene(nodes);
        delete plain;
        plain = new PlainFrame(nodes);
        plain->frame(director.getDeltaTime());
    }
    using Clock = std::chrono::steady_clock;
    const float dt = director.getDeltaTime();
    double engineSeconds = 0.0, plainSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        director.mainLoop();
        const auto t1 = Clock::now();
        plain->frame(dt);
        const auto t2 = Clock::now();
        const double frame = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += frame;
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(frame);
    }
    benchmark::DoNotOptimize(plain->updates());
    const double iterations = static_cast<double>(state.iterations());
    state.counters["plain_us"] = plainSeconds / iterations * 1e6;
    state.counters["ratio"] = plainSeconds > 0.0 ? engineSeconds / plainSeconds : 0.0;
    state.SetLabel("budget 1 ms, ratio 3");
}
BENCHMARK(BM_FrameOf10000NodesWithActions)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseManualTime()
    ->Repetitions(7)->ReportAggregatesOnly(true);

void BM_CustomEventTo1000Listeners(benchmark::State& state)
{
    Director& director = Director::instance();
    director.reset();
    engine::EventDispatcher& dispatcher = *director.getEventDispatcher();
    const int listeners = static_cast<int>(state.range(0));
    long long received = 0;
    for (int i = 0; i < listeners; ++i)
        dispatcher.addCustomEventListener("bench.event", [&received](engine::EventCustom*) { ++received; });
    int payload = 7;
    for (auto _ : state)
        dispatcher.dispatchCustomEvent("bench.event", &payload);
    benchmark::DoNotOptimize(received);
    state.SetLabel("budget 50 us");
    director.reset();
}
BENCHMARK(BM_CustomEventTo1000Listeners)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace
