// The shop's item sub-views: equipment with its two upgrade tracks, consumables up to their stock limits,
// accessories with the ship toggles, squeezers, drones and the strengthening view. Each is built from the
// design tables and the player data every time its tab is shown.

#include "module/shop/ShopScreen.h"

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/DroidInfo.h"
#include "module/data/tables/DroidTypes.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/MachinePartsInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/popups/UpgradeBlock.h"
#include "module/shop/ShopTabButton.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

constexpr int kCoinLook = 63;
constexpr int kPremiumLook = 64;

/// Premium price buttons carry their server product: the server prices the order, not the button.
std::shared_ptr<BuyButton> addPriceButton(ShopScreen& shop, int32_t buttonId, int32_t currency, int32_t price,
                                          const std::string& productId, const engine::Vec2& at)
{
    // The currency picks the look. The id should be free on the current view, because callers find
    // the button again through it.
    auto button = shop.createBuybuttonWithType(currency == CurrencyTypePremium ? kPremiumLook : kCoinLook, buttonId, price);
    if (!button)
        return nullptr;
    button->setPosition(at);
    // The product belongs on the button data found by id, not on the BuyButton that is returned;
    // coin buttons carry none.
    if (currency == CurrencyTypePremium)
        shop.buttonWithId(buttonId)->serverProductId = productId;
    return button;
}

void addTitle(ShopScreen& shop, const std::string& text, const engine::Vec2& at)
{
    if (auto label = TextContainer::create(text, 3, 0.5f, true, 400)) {
        label->setPosition(at);
        shop.subViewContainer->addChild(label.get());
    }
}

void addPicture(ShopScreen& shop, const std::string& frame, const engine::Vec2& at, float scale)
{
    // An empty frame name stands for an item without a picture and is passed over.
    if (frame.empty())
        return;
    if (auto picture = QVUtils::createSprite(frame, at, scale))
        shop.subViewContainer->addChild(picture.get());
}

/// The price, currency and product of the next level of an upgrade track.
struct TrackPrice {
    int32_t price = 0;
    int32_t currency = CurrencyTypeCoins;
    std::string productId;
};

// Here `level` is the level already reached, and the result is the cost of the step after it. Guns
// have an ammunition track and a refill-time track, each with its own currency and product; for
// other views both tracks are paid in coins and the product stays empty.
TrackPrice trackPrice(ShopSubViewTypes type, EquipmentIds item, int track, int level)
{
    if (type == SHOP_SUBVIEW_GUNS) {
        if (track == 1)
            return {ItemsInfo::ammoUpgradePriceForItemId(item, level), ItemsInfo::ammoUpgradeCurrencyTypeForItemId(item, level),
                    ItemsInfo::ammoUpgradeJewelProductID(item, level)};
        return {ItemsInfo::refillTimeUpgradePriceForItemId(item, level),
                ItemsInfo::refillTimeUpgradeCurrencyTypeForItemId(item, level), ItemsInfo::refillTimeUpgradeJewelProductID(item, level)};
    }
    return {track == 1 ? ItemsInfo::generalUpgrade1PriceForItemId(item, level) : ItemsInfo::generalUpgrade2PriceForItemId(item, level),
            CurrencyTypeCoins, ""};
}

} // namespace

// Shows either the offer to buy or the upgrade tracks, never both. Without a current tab nothing
// is built.
void ShopScreen::createEquipmentSubView()
{
    const auto tab = tabButtonWithId(currentTab);
    if (!tab)
        return;
    const auto item = static_cast<EquipmentIds>(tab->equipmentId);
    const auto info = ItemsInfo::infoWithEquipmentId(item);
    const auto record = GameData::sharedData()->equipmentDataWithId(item);
    addTitle(*this, info->name, engine::Vec2(-200, 190));
    addPicture(*this, info->icon, engine::Vec2(-200, 60), 1.0f);
    if (auto help = createButtonWithType(205, shopbutton::kEquipmentHelp))
        help->setPosition(-60, 190);

    // A player without a record for the item is treated like one who has not bought it.
    if (!record || !record->bought) {
        // Coins win when both prices exist: 500 coins with a premium price of 20 sells for coins,
        // while 0 coins with 20 sells for premium.
        const bool premium = info->coinPrice <= 0 && info->premiumPrice > 0;
        auto buy = addPriceButton(*this, shopbutton::kBuy, premium ? CurrencyTypePremium : CurrencyTypeCoins,
                                  premium ? info->premiumPrice : info->coinPrice, info->premiumProductId, engine::Vec2(-200, -60));
        if (buy && GameData::sharedData()->playerLevel() < info->unlockLevel)
            buy->updateToUnlockedAtLevel(info->unlockLevel);
        if (jetpackMissionOpen && item == 22 && buy)
            if (auto button = buttonWithId(shopbutton::kBuy))
                button->highlightButton();
        return;
    }
    const int levels[2] = {record->upgradeLevel1, record->upgradeLevel2};
    const int maxima[2] = {info->maxUpgradeLevel1, info->maxUpgradeLevel2};
    const int32_t ids[2] = {shopbutton::kUpgradeTrack1, shopbutton::kUpgradeTrack2};
    // The track number counts from 1, as trackPrice() expects, while the arrays count from 0.
    for (int track = 1; track <= 2; ++track) {
        // A maximum of 0 means that the item has no such track, so its row is left out and the
        // other keeps its place.
        if (maxima[track - 1] <= 0)
            continue;
        const int level = levels[track - 1];
        const TrackPrice next = trackPrice(currentSubViewType, item, track, level);
        const engine::Vec2 at(150, track == 1 ? 110 : -40);
        auto row = createUpgradeBlockToPosition(at, ids[track - 1], QVUtils::createSprite(info->icon), info->name, level,
                                                maxima[track - 1], next.currency);
        if (!row || !row->buyButton)
            continue;
        // At the top there is no next step to sell, so the row shows its maximum in place of a
        // price: level 5 of 5 ends here, level 4 of 5 gets the price of the last step.
        if (level >= maxima[track - 1]) {
            row->buyButton->updateToMaxLevel();
        } else {
            row->buyButton->updatePrice(next.price);
            // Coin upgrades need no product; a premium one is ordered through it, as with the buy
            // buttons.
            if (next.currency == CurrencyTypePremium)
                if (auto button = buttonWithId(ids[track - 1]))
                    button->serverProductId = next.productId;
        }
    }
}

void ShopScreen::createConsumableSubView()
{
    const auto tab = tabButtonWithId(currentTab);
    if (!tab)
        return;
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const auto item = static_cast<EquipmentIds>(tab->equipmentId);
    const auto info = ItemsInfo::infoWithEquipmentId(item);
    const auto record = data->equipmentDataWithId(item);
    addTitle(*this, info->name, engine::Vec2(-200, 190));
    addPicture(*this, info->icon, engine::Vec2(-200, 60), 1.0f);
    if (auto effect = TextContainer::create(TextManager::sharedManager()->localizedStringForKey(info->effectTextKey), 3, 0.4f, true, 380)) {
        effect->setPosition(170, 120);
        subViewContainer->addChild(effect.get());
    }
    // No record means an empty stock, shown for example as 0/10 when the limit is 10.
    const int32_t held = record ? record->amount : 0;
    const int32_t most = data->getMaxAmmoForEquipmen(item);
    if (auto stock = TextContainer::create(QVUtils::sprintf("%d/%d", held, most), 3, 0.5f, true, 200)) {
        stock->setPosition(170, 20);
        subViewContainer->addChild(stock.get());
    }
    const bool premium = info->coinPrice <= 0 && info->premiumPrice > 0;
    auto buy = addPriceButton(*this, shopbutton::kBuy, premium ? CurrencyTypePremium : CurrencyTypeCoins,
                              premium ? info->premiumPrice : info->coinPrice, info->premiumProductId, engine::Vec2(170, -80));
    if (!buy)
        return;
    // Ammunition is sold once its gun is owned; every stock stops at its limit.
    const bool gunMissing = currentSubViewType == SHOP_SUBVIEW_AMMO && !(record && record->bought);
    // Tested before the player level, so a full stock or a missing gun decides the look even when
    // the item is also locked by level.
    if (held >= most || gunMissing) {
        buy->updateToMaxLevel();
        if (auto button = buttonWithId(shopbutton::kBuy))
            button->disableButton();
    } else if (data->playerLevel() < info->unlockLevel) {
        buy->updateToUnlockedAtLevel(info->unlockLevel);
    }
}

// An accessory is bought once, so the buy button disappears with ownership; for two of them a ship
// toggle takes its place.
void ShopScreen::createAccessorySubView()
{
    const auto tab = tabButtonWithId(currentTab);
    if (!tab)
        return;
    const auto info = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(tab->accessoryId));
    const auto record = GameData::sharedData()->accessoryDataWithId(tab->accessoryId);
    addTitle(*this, info->name, engine::Vec2(-200, 190));
    addPicture(*this, info->tabIcon, engine::Vec2(-200, 40), 1.5f);
    if (auto help = createButtonWithType(205, shopbutton::kAccessoryHelp))
        help->setPosition(-60, 190);
    const bool owned = record && record->bought;
    // Accessories marked as not for sale show their picture and help but offer no button.
    if (!owned && info->currency != CurrencyTypeNotForSale)
        addPriceButton(*this, shopbutton::kBuy, info->currency, info->price, info->premiumProductId, engine::Vec2(170, -80));
    if (owned && (tab->accessoryId == 20 || tab->accessoryId == 25)) {
        const int32_t id = tab->accessoryId == 20 ? shopbutton::kShip2 : shopbutton::kShip3;
        if (auto toggle = createButtonWithType(142, id))
            toggle->setPosition(170, -80);
        // Must follow the creation of the toggle, whose look it brings in line with the current
        // state.
        tab->accessoryId == 20 ? updateShipButtonAppearance2() : updateShipButtonAppearance3();
    }
}

// Both drone kinds share one view and go through the same steps, differing in type, button id and
// place.
void ShopScreen::createDroneSubView()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    struct Offer {
        DroidTypes type;
        // The two offers need different ids, since both buttons exist at once and are looked up by
        // id below.
        int32_t buttonId;
        engine::Vec2 at;
    };
    for (const Offer& offer : {Offer{DroidTypeNormal, shopbutton::kBuy, engine::Vec2(-190, -200)},
                               Offer{DroidTypeBoss, shopbutton::kBossDrone, engine::Vec2(190, -200)}}) {
        const int32_t owned = data->currentDroidCountForDroidType(offer.type);
        const int32_t most = DroidInfo::maxDroidCountWithDroidType(offer.type);
        addPicture(*this, DroidInfo::droidIconFrameWithDroidType(offer.type), offer.at + engine::Vec2(0, 250), 1.0f);
        if (auto count = TextContainer::create(QVUtils::sprintf("%d/%d", owned, most), 3, 0.5f, true, 200)) {
            count->setPosition(offer.at + engine::Vec2(0, 100));
            subViewContainer->addChild(count.get());
        }
        // Currency, price and product all depend on how many are owned, so buying one can change
        // the cost of the next; the three lookups must use the same count to match each other.
        auto buy = addPriceButton(*this, offer.buttonId, DroidInfo::droidCostCurrencyTypeWithDroidType(offer.type, owned),
                                  DroidInfo::droidCostWithDroidType(offer.type, owned),
                                  DroidInfo::droidCostJewelProductID(offer.type, owned), offer.at);
        // At the limit the button stays visible but is marked as full and cannot be pressed, for
        // example at 3/3.
        if (buy && owned >= most) {
            buy->updateToMaxLevel();
            buttonWithId(offer.buttonId)->disableButton();
        }
    }
    // The boss-drone tutorial sells only the boss drone.
    if (TutorialLayer::isCurrentTutorial('q'))
        if (auto normal = buttonWithId(shopbutton::kBuy))
            normal->disableButton();
}

