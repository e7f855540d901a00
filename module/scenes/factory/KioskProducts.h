#pragma once
// A finished product on its way: `ProductInTube` while it travels through a pipe towards the counter,
// `ProductOnCounter` while it waits there for a customer. They only hold the product and its picture;
// the factory scene moves, stacks and sells them.

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "module/data/tables/MachineIds.h"
#include "module/util/QVBase.h"

class ProductInTube : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<ProductInTube> createWithProductId(ProductIds productId);
    bool initWithProductId(ProductIds productId);

    std::shared_ptr<engine::Sprite> picture;
    ProductIds productId = ProductIdNone;
    ProductTypes productType = ProductTypeNone;
    /// The machine whose batch it is paid against (0 for none: the introduction's) and that batch's tag.
    int32_t machineId = 0;
    int32_t batch = 0;
    /// The rest of the pipe path, next point first; the scene consumes it as the product moves.
    std::vector<engine::Vec2> path;

protected:
    ProductInTube() = default;
};

class ProductOnCounter : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<ProductOnCounter> createWithProductId(ProductIds productId);
    bool initWithProductId(ProductIds productId);

    std::shared_ptr<engine::Sprite> picture;
    ProductIds productId = ProductIdNone;
    ProductTypes productType = ProductTypeNone;
    /// The machine whose batch it is paid against (0 for none: the introduction's) and that batch's tag.
    int32_t machineId = 0;
    int32_t batch = 0;

protected:
    ProductOnCounter() = default;
};
