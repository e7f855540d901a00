// The game's main job, headless: for now it exercises the engine's release pool and exits.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

#include <cstdio>

namespace {
class Probe : public engine::Ref {};
}

int main()
{
    auto* probe = new Probe();
    probe->autorelease();
    std::printf("release pool holds %zu object(s)\n", engine::ReleasePool::shared().size());
    engine::ReleasePool::shared().clear();
    std::printf("release pool cleared: %zu object(s)\n", engine::ReleasePool::shared().size());
    return 0;
}
