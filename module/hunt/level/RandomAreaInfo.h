#pragma once
// A horizontal stretch of a level where the builder later places random things.

#include "engine/base/Geometry.h"
#include "module/util/QVBase.h"

#include <cstdint>
#include <memory>

enum RandomAreaTypes : int32_t {
    RandomAreaTypeDecoration = 2,
    RandomAreaTypeBranch = 3,
    RandomAreaTypeEdible = 4,
    RandomAreaTypeCrawlingHazards = 5,
    RandomAreaTypeFlyingHazards = 6,
    RandomAreaTypeHostileHazards = 7,
    RandomAreaTypeJellyFish = 8,
    RandomAreaTypeSharks = 9,
    RandomAreaTypeBottomFish = 10,
};

class RandomAreaInfo : public QVBase<engine::Node> {
public:
    /// Empty when the node cannot be initialised.
    static std::shared_ptr<RandomAreaInfo> createWithRandomAreaType(RandomAreaTypes type, const engine::Vec2& position,
                                                                    float width);
    bool initWithRandomAreaType(RandomAreaTypes type, const engine::Vec2& position, float width);

    /// The area's left end; also the node's position.
    engine::Vec2 position;
    /// Pixels.
    float width = 0.0f;
    RandomAreaTypes randomAreaType = RandomAreaTypeDecoration;

protected:
    RandomAreaInfo() = default;
};
