#include "module/hunt/level/LevelFixtureData.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<LevelFixtureData> LevelFixtureData::create() { return createWithMaterial(LevelMaterialSoftGround); }

std::shared_ptr<LevelFixtureData> LevelFixtureData::createWithMaterial(LevelMaterialTypes material)
{
    return qv_engine_allocator<LevelFixtureData>::allocWith(
        [material](LevelFixtureData& made) { return made.initWithMaterialType(material); });
}

bool LevelFixtureData::initWithMaterialType(LevelMaterialTypes material)
{
    this->material = material;
    return true;
}
