#pragma once
// The swamp theme's level: the first world's background, ground, elements, layouts and tutorial.

#include "module/hunt/themes/ForestLevel.h"

class Catch_swamp : public ForestLevel {
public:
    /// The built level of this theme; empty when it cannot be built.
    static std::shared_ptr<Level> createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle);

    void createLevelObjectsToLevelWithLevelNumber(int levelNumber) override;
    const ForestLook& look() const override;

protected:
    Catch_swamp() = default;
};
