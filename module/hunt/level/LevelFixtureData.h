#pragma once
// The user data of a ground or obstacle fixture: its material.

#include "module/hunt/level/LevelMaterialTypes.h"

#include <memory>

class LevelFixtureData {
public:
    static std::shared_ptr<LevelFixtureData> createWithMaterial(LevelMaterialTypes material);

    LevelMaterialTypes material = LevelMaterialNone;

protected:
    LevelFixtureData() = default;
};
