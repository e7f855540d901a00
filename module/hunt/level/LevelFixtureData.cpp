#include "module/hunt/level/LevelFixtureData.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<LevelFixtureData> LevelFixtureData::createWithMaterial(LevelMaterialTypes material)
{
    auto data = qv_managed_allocator<LevelFixtureData>::alloc();
    data->material = material;
    return data;
}
