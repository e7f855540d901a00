#pragma once
// The lagoon theme's level builder.

#include "module/hunt/level/CatchLevel.h"

class Catch_lagoon : public CatchLevel {
public:
    /// The built level of this theme; empty when it cannot be built.
    static std::shared_ptr<Level> createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle);

protected:
    Catch_lagoon() = default;
};
