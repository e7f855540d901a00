#include "module/scenes/shop/ShopRegistration.h"

#include "module/data/GameDOrder.h"
#include "module/scenes/shop/PopupBlackMarket.h"
#include "module/scenes/shop/PopupMysteriousConjure.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/scenes/shop/PopupZombieConjure.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/scenes/shop/ShopTypes.h"

namespace {

/// A screen that sells the products numbered from `first` to `last`, the hook telling the rest by the order.
GameDOrder::ProductButton sellsNumbers(int32_t first, int32_t last)
{
    return [first, last](const std::string& productId) -> std::optional<int32_t> {
        const int32_t number = GameDOrder::productNumber(productId);
        if (number >= first && number <= last)
            return GameDOrder::kAnyButton;
        return std::nullopt;
    };
}

/// The shop: accessories (1 to 23), items and drones (31 to 55), the summons (61, 62) and the upgrades (201 to 223).
std::optional<int32_t> shopSells(const std::string& productId)
{
    if (productId == "product0061")
        return shopbutton::kSummonOnce;
    if (productId == "product0062")
        return shopbutton::kSummonTen;
    const int32_t number = GameDOrder::productNumber(productId);
    if ((number >= 1 && number <= 55) || (number >= 201 && number <= 223))
        return GameDOrder::kAnyButton;
    return std::nullopt;
}

} // namespace

void registerShopOrderDelivery()
{
    // The black market's parts (87 to 107) and refreshes (111 to 115); its hook finds the offer of the product.
    GameDOrder::setDeliveryHook(shoporder::kBlackMarket, PopupBlackMarket::orderBoughtSucceed, sellsNumbers(87, 115));
    GameDOrder::setDeliveryHook(shoporder::kShop, ShopScreen::orderBoughtSucceed, shopSells);
    // The exchange is a bare premium amount; the capacity a product.
    GameDOrder::setDeliveryHook(shoporder::kShortage, PopupNotEnoughResources::orderBoughtSucceed,
                                GameDOrder::sellsProducts({{"", PopupNotEnoughResources::kMainButton},
                                                           {"product0063", PopupNotEnoughResources::kCapacityForPremium}}));
    GameDOrder::setDeliveryHook(shoporder::kSummonResult, PopupZombieConjure::orderBoughtSucceed,
                                GameDOrder::sellsProducts({{"product0061", PopupZombieConjure::kBuyOnce},
                                                           {"product0062", PopupZombieConjure::kBuyTen}}));
    GameDOrder::setDeliveryHook(shoporder::kMysteriousSummon, PopupMysteriousConjure::orderBoughtSucceed, sellsNumbers(121, 144));
}
