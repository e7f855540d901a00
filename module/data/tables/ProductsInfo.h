#pragma once
// The juices the machines make: kind, grade, juice colour, price and pictures.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "module/data/tables/MachineIds.h"

#include <cstdint>
#include <memory>
#include <string>

/// One product. Ids without a row read as product 500 and keep the asked id. Every call builds a fresh record.
class ProductsInfo {
public:
    /// The record of a product.
    static std::shared_ptr<ProductsInfo> infoWithProductId(ProductIds productId);
    /// Fills this record from the product's row.
    void initWithProductId(ProductIds productId);
    /// The product of a kind at a machine's product level; 500 for kinds without products.
    static ProductIds productIdWithProductType(ProductTypes productType, int productLevel);
    /// The colour of a juice; juices without one give juice 1's colour.
    static engine::Color3B colorWithJuiceType(JuiceTypes juiceType);

    JuiceTypes juiceType = JuiceTypeNone;
    /// Coins a customer pays for one product.
    int32_t price = 0;
    /// Anchor of the picture on the counter.
    engine::Vec2 anchorPoint;
    /// Added to the machine's product-picture position in the factory.
    engine::Vec2 machineIconOffset;
    /// Position of the picture on the shop's machine tab.
    engine::Vec2 tabIconPosition;
    ProductIds productId = ProductIdNone;
    ProductTypes productType = ProductTypeNone;
    /// 1 to 3.
    uint8_t grade = 0;
    std::string iconFrame;
    /// The picture travelling in the tubes and standing on the counter.
    std::string tubeIconFrame;
    std::string missionIconFrame;

protected:
    ProductsInfo() = default;
};
