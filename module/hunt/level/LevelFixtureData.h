#pragma once
// The user data of a ground or obstacle fixture: what it is made of. An invisible child of whoever made the
// fixture, so it lives as long as its level.

#include "module/hunt/level/LevelMaterialTypes.h"
#include "module/util/QVBase.h"

#include <memory>

class LevelFixtureData : public QVBase<engine::Node> {
public:
    /// A record of natural ground (1); the engine's own init is not run, it only carries the value.
    static std::shared_ptr<LevelFixtureData> create();
    static std::shared_ptr<LevelFixtureData> createWithMaterialType(LevelMaterialTypes material);
    /// Stores the material; answers true.
    bool initWithMaterialType(LevelMaterialTypes material);

    /// 0 while the record is being built.
    LevelMaterialTypes material = LevelMaterialNone;

protected:
    LevelFixtureData() = default;
};
