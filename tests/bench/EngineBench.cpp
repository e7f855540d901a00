// Engine budgets on this machine (median): one frame of 10,000 nodes each running an action under 2 ms,
// one custom event dispatched to 1,000 listeners under 50 us. Figures only; nothing fails on them.
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionMove.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Director;

// Nodes each running a back-and-forth move for ever and each with an update callback, at seven z-orders.
engine::Scene* buildBusyScene(int nodes)
{
    Director& director = Director::instance();
    director.reset();
    auto* scene = engine::Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < nodes; ++i) {
        auto* node = engine::Node::create();
        node->setPosition(static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100) * 6.0f);
        node->setContentSize({8, 8});
        scene->addChild(node, i % 7);
        auto* there = engine::MoveBy::create(1.0f, {20, 10});
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(there, there->reverse())));
        node->scheduleUpdateWithPriority(i % 3 - 1);
    }
    director.mainLoop(); // sorts the children and starts every action once
    return scene;
}

// A frame: main-thread queue, actions, each node's update, visit into the draw list, release pool.
void BM_FrameOf10000NodesWithActions(benchmark::State& state)
{
    // Built once and kept for all runs of this benchmark: rebuilding 10,000 nodes for each run scatters
    // them over the heap, and the frame would measure the allocator's leftovers rather than the engine.
    static engine::Scene* scene = nullptr;
    Director& director = Director::instance();
    if (!scene || director.getRunningScene() != scene)
        scene = buildBusyScene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        director.mainLoop();
    state.SetLabel("budget 2 ms");
}
BENCHMARK(BM_FrameOf10000NodesWithActions)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(7)
    ->ReportAggregatesOnly(true);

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
