/*
 * Builds fixture records by handing the engine allocator an initialiser that stores the chosen
 * material on the new object; the plain factory passes soft ground as that material.
 */
#include "module/hunt/level/LevelFixtureData.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<LevelFixtureData> LevelFixtureData::create() { return createWithMaterialType(LevelMaterialSoftGround); }

std::shared_ptr<LevelFixtureData> LevelFixtureData::createWithMaterialType(LevelMaterialTypes material)
{
    return qv_engine_allocator<LevelFixtureData>::allocWith(
        [material](LevelFixtureData& made) { return made.initWithMaterialType(material); });
}

bool LevelFixtureData::initWithMaterialType(LevelMaterialTypes material)
{
    this->material = material;
    return true;
}
