/*
 * Gives GameDOrder one delivery function for each of the shop's five order kinds; it has to run
 * before such an order is delivered.
 */
#include "module/shop/ShopRegistration.h"

#include "module/data/GameDOrder.h"
#include "module/shop/PopupBlackMarket.h"
#include "module/shop/PopupMysteriousConjure.h"
#include "module/shop/PopupNotEnoughResources.h"
#include "module/shop/PopupZombieConjure.h"
#include "module/shop/ShopScreen.h"
#include "module/shop/ShopTypes.h"

void registerShopOrderDelivery()
{
    // The handlers are static members, registered without an object, so a delivery does not depend
    // on the popup being open.
    GameDOrder::setDeliveryHook(shoporder::kBlackMarket, PopupBlackMarket::orderBoughtSucceed);
    GameDOrder::setDeliveryHook(shoporder::kShop, ShopScreen::orderBoughtSucceed);
    GameDOrder::setDeliveryHook(shoporder::kShortage, PopupNotEnoughResources::orderBoughtSucceed);
    GameDOrder::setDeliveryHook(shoporder::kSummonResult, PopupZombieConjure::orderBoughtSucceed);
    GameDOrder::setDeliveryHook(shoporder::kMysteriousSummon, PopupMysteriousConjure::orderBoughtSucceed);
}
