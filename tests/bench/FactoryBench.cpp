// One frame of the factory with every machine built and running, a product in every machine's pipe and the
// car queue full, against the plain loop over the same number of nodes. Goal: at most 3 times the plain
// loop and under 2 ms in Release. Figures only; nothing fails on them.
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/net/NetDataMgr.h"
#include "module/net/ServerClientRegistration.h"
#include "module/scenes/ScreenRegistration.h"
#include "module/scenes/factory/KioskProducts.h"
#include "module/scenes/factory/KioskScene.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextManager.h"
#include "tests/bench/PlainFrame.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

int countNodes(const engine::Node* node)
{
    int count = 1;
    for (const engine::Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

/// The factory at the first machine row, every machine loaded and running, a product in each pipe.
KioskScene* busyFactory()
{
    static KioskScene* factory = nullptr;
    if (factory)
        return factory;
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::PlaceholderAssets::instance().setEnabled(true);
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths({ZH_SOURCE_DIR "/assets/resources-hd", ZH_SOURCE_DIR "/assets/placeholder", ZH_SOURCE_DIR "/assets/values"});
    const auto scratch = std::filesystem::temp_directory_path() / "zh_factory_bench";
    std::filesystem::create_directories(scratch);
    files.setWritablePath(scratch.string() + "/");
    TextManager::sharedManager()->setLanguage("en");
    registerServerClient();
    registerScreensWithPlayerData();
    NetDataMgr::getInstance()->setSender([](engine::HttpRequest*) {});
    director.getOpenGLView()->setFrameSize(1366, 768);
    director.getOpenGLView()->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
    director.runWithScene(engine::Scene::create());

    const auto data = GameData::sharedData();
    data->updateGameProgressWithDictionary(json11::Json::object{});
    for (char id : std::string("ACDEFHIlmnopqsuvwxz23ZbRY1"))
        data->updateTutorialAsCompleted(static_cast<uint8_t>(id));
    data->setPlayerLevel(110);
    for (const auto& machine : data->machineDataArray())
        machine->bought = true;
    srand48(1);
    factory = KioskScene::create();
    factory->retain();
    director.replaceScene(factory);
    director.stepFrames(2);
    // Long batches: nothing finishes while the benchmark runs.
    for (const auto& machine : factory->machines) {
        const auto& info = machine->getMachineInfo();
        for (const auto& [kind, count] : {std::pair{info->zombieId1, info->zombieCapacity1}, std::pair{info->zombieId2, info->zombieCapacity2},
                                          std::pair{info->zombieId3, info->zombieCapacity3}})
            for (int i = 0; kind != ZombieIdNone && i < count; ++i)
                machine->addZombieWithId(kind);
        machine->record->productionStart = 1e12;
        auto product = ProductInTube::createWithProductId(MachineInfo::productIdWithMachineId(machine->machineId, 0));
        product->path = factory->movePointArrayWithMachineId(machine->machineId);
        factory->pipeProductLayer->addChild(product.get(), 1);
        factory->productsInPipes.push_back(product);
        factory->startProductAnimationStep(product);
    }
    factory->tweenBgToOffset(1, false);
    director.stepFrames(60);
    return factory;
}

/// The thread's own CPU time: on a shared, loaded machine the time the frame waits for a core counts in neither
/// part, so the ratio compares the work of the two frames.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double factoryMicros = 0.0;
double plainMicros = 0.0;

void BM_FactoryFrame(benchmark::State& state)
{
    engine::Director& director = engine::Director::instance();
    KioskScene* factory = busyFactory();
    const int nodes = countNodes(factory);
    static bench::PlainFrame plain(nodes);
    double factorySeconds = 0.0, plainSeconds = 0.0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        director.mainLoop();
        const double t1 = threadSeconds();
        plain.frame(director.getDeltaTime());
        const double t2 = threadSeconds();
        factorySeconds += t1 - t0;
        plainSeconds += t2 - t1;
    }
    benchmark::DoNotOptimize(plain.updates());
    const double iterations = static_cast<double>(state.iterations());
    factoryMicros = factorySeconds / iterations * 1e6;
    plainMicros = plainSeconds / iterations * 1e6;
    state.counters["nodes"] = nodes;
    state.counters["plain_us"] = plainMicros;
}
BENCHMARK(BM_FactoryFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("factory frame / plain loop: %.2f (factory %.1f us, plain %.1f us)\n",
                plainMicros > 0.0 ? factoryMicros / plainMicros : 0.0, factoryMicros, plainMicros);
    return 0;
}
