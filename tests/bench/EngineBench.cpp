// Engine budgets on this machine (median): one frame of 10,000 nodes each running an action and an update
// callback under 1 ms and within 3 times a plain loop doing the same work on the same data, one custom
// event dispatched to 1,000 listeners under 50 us. Figures only; nothing fails on them.
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Geometry.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "tests/bench/PlainFrame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

namespace {

using engine::Director;

using bench::kMoveDelta;
using bench::kMoveDuration;
using bench::PlainFrame;
using bench::startPosition;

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
