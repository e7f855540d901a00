/*
 * Builds the two nodes that show a finished product, one for the pipe and one for the counter.
 * Both go through a shared helper that puts the node on the empty frame, looks the product up in
 * the table and hangs its tube icon below the node; each then copies id and type and adjusts the
 * picture. A node that cannot be made fails the init, whereas a picture that cannot be made leaves
 * a product without one.
 */
#include "module/scenes/factory/KioskProducts.h"

#include "module/data/tables/ProductsInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

namespace {

// The last product grades draw larger pictures and are shown smaller so they fit pipe and counter.
bool drawnSmaller(ProductIds productId)
{
    // Ids 5104 to 5202 keep full size, so 5201 gives false, while 5103 and 5203 give true.
    return productId == 5103 || productId > 5202;
}

/// Sets the node up on the empty frame and makes the product's picture; empty when the node cannot be made.
std::shared_ptr<ProductsInfo> setUpProductNode(engine::Sprite& node, ProductIds id, std::shared_ptr<engine::Sprite>& picture)
{
    if (!node.initWithSpriteFrameName("empty_kiosk.png"))
        return nullptr;
    node.setAnchorPoint({0.0f, 0.0f});
    auto info = ProductsInfo::infoWithProductId(id);
    picture = QVUtils::createSprite(info->tubeIconFrame);
    if (picture)
        node.addChild(picture.get());
    return info;
}

} // namespace

std::shared_ptr<ProductInTube> ProductInTube::createWithProductId(ProductIds productId)
{
    return qv_engine_allocator<ProductInTube>::allocWith([&](ProductInTube& product) { return product.initWithProductId(productId); });
}

bool ProductInTube::initWithProductId(ProductIds id)
{
    const auto info = setUpProductNode(*this, id, picture);
    if (!info)
        return false;
    productId = id;
    productType = info->productType;
    if (picture && drawnSmaller(id))
        picture->setScale(0.8f);
    return true;
}

std::shared_ptr<ProductOnCounter> ProductOnCounter::createWithProductId(ProductIds productId)
{
    return qv_engine_allocator<ProductOnCounter>::allocWith([&](ProductOnCounter& product) { return product.initWithProductId(productId); });
}

bool ProductOnCounter::initWithProductId(ProductIds id)
{
    const auto info = setUpProductNode(*this, id, picture);
    if (!info)
        return false;
    productId = id;
    productType = info->productType;
    if (picture) {
        picture->setAnchorPoint(info->anchorPoint);
        if (id >= 4801 && id <= 4803)
            picture->setPositionY(5.0f);
        // No id passes both tests, since 4801 to 4803 lie below 5103, so the two heights never
        // compete.
        if (drawnSmaller(id)) {
            picture->setPositionY(4.0f);
            picture->setScale(0.8f);
        }
    }
    return true;
}
