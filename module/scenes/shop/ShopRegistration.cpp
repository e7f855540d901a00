#include "module/scenes/shop/ShopRegistration.h"

#include "module/data/GameDOrder.h"
#include "module/scenes/shop/PopupBlackMarket.h"
#include "module/scenes/shop/PopupMysteriousConjure.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/scenes/shop/PopupZombieConjure.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/scenes/shop/ShopTypes.h"

void registerShopOrderDelivery()
{
    GameDOrder::setDeliveryHook(shoporder::kBlackMarket, PopupBlackMarket::orderBoughtSucceed);
    GameDOrder::setDeliveryHook(shoporder::kShop, ShopScreen::orderBoughtSucceed);
    GameDOrder::setDeliveryHook(shoporder::kShortage, PopupNotEnoughResources::orderBoughtSucceed);
    GameDOrder::setDeliveryHook(shoporder::kSummonResult, PopupZombieConjure::orderBoughtSucceed);
    GameDOrder::setDeliveryHook(shoporder::kMysteriousSummon, PopupMysteriousConjure::orderBoughtSucceed);
}
