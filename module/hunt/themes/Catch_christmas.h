#pragma once
// The christmas theme's level: the swamp's build with christmas pictures, planets and invisible boss-arena walls.

#include "module/hunt/themes/ForestLevel.h"

class Catch_christmas : public ForestLevel {
public:
    /// The built level of this theme; empty when it cannot be built.
    static std::shared_ptr<Level> createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle);

    void createLevelObjectsToLevelWithLevelNumber(int levelNumber) override;
    const ForestLook& look() const override;

protected:
    Catch_christmas() = default;
};
