/*
 * Builds the popup shown when a price or the zombie store cannot be met, and carries out the ways
 * out of it. initWithPrice picks the layout from the currency type: type 9 goes to one of the two
 * zombie-capacity layouts, the other types go through init. Taps arrive in buttonClicked, which
 * starts a video, closes the popup, posts an event or sends a server order. An order is stored by
 * placeOrder, sent, settled by orderAnswered, and its goods are granted after that.
 * orderBoughtSucceed grants the goods of a recovered order without any popup.
 */
#include "module/scenes/shop/PopupNotEnoughResources.h"

#include <cmath>

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/ErrorNetMsg.h"
#include "module/data/GameData.h"
#include "module/data/GameDOrder.h"
#include "module/data/ProductOrderData.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/shop/ShopTypes.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/NumberBackground.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

// The availability check and the playback take the same placement id, so one constant keeps both
// on the same video.
constexpr int32_t kFreeCoinsPlacement = 5;
constexpr int32_t kStorageIncreasePlacement = 27;
constexpr int32_t kVideoCoins = 2000;
// The one end type that earns a reward; on any other result both video callbacks return before
// granting.
constexpr int32_t kWatched = 1;

// Read anew on each call, because the balance can change between building the layout and the tap
// that spends it.
int32_t premiumBalance()
{
    return GameDataNew::sharedData()->currentPremiumCurrencyAmount();
}

std::string text(const char* key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

// Shared by the video, the live purchase and the recovered order, so each of them raises capacity
// by the same step of 200.
void raiseCapacity()
{
    GameData::sharedData()->adddzombieMaxLimit(PopupNotEnoughResources::kCapacityStep);
}

} // namespace

std::shared_ptr<PopupNotEnoughResources> PopupNotEnoughResources::createWithPrice(int32_t price, int32_t currencyType,
                                                                                  bool insidePopup)
{
    return qv_engine_allocator<PopupNotEnoughResources>::allocWith(
        [&](PopupNotEnoughResources& popup) { return popup.initWithPrice(price, currencyType, insidePopup); });
}

// Sets the title and, for coins, the exchange size before the base popup is initialised. Type 9
// returns early because its two layouts set their own size and title and do not pass through init.
bool PopupNotEnoughResources::initWithPrice(int32_t priceAsked, int32_t currency, bool overPopup)
{
    price = priceAsked;
    currencyType = currency;
    insidePopup = overPopup;
    const TextManager* texts = TextManager::sharedManager();
    switch (currency) {
    case 0: {
        const int32_t missing = price - GameData::sharedData()->currentCashAmount();
        titleString = texts->localizedStringWithNumber("TEXT_UI_MISSING_COINS", missing);
        // Rounded up so the exchange covers the whole gap: a price of 1250 with 1000 coins misses
        // 250, 250 / 100 is 2.5, so 3 premium units are asked and 300 coins granted. The division
        // is done in double, as integer division would already have cut it to 2.
        exchangePrice = static_cast<int32_t>(std::ceil(missing / static_cast<double>(kCoinsPerPremium)));
        break;
    }
    case 1:
        titleString = texts->localizedStringWithNumber("TEXT_UI_MISSING_PLUTONIUM", price - premiumBalance());
        break;
    // Below the highest capacity the player is offered a raise; at that capacity the other layout
    // just explains the limit.
    case 9:
        return GameData::sharedData()->currentzombieMaxLimit() < GameData::kMostZombieCapacity ? initZombieMaxLimit()
                                                                                                : initZombieMaxLimitOld();
    default: titleString = "资源不足"; break;
    }
    popupSize = engine::Size(540, 400);
    return init();
}

// Runs before PopupController::init in each of the three layouts. Over another popup the opening
// position is moved back by half a window on both axes; otherwise openOffset is left as it was.
void PopupNotEnoughResources::setOpeningOffset()
{
    popupType = shoppopup::kShortage;
    if (insidePopup) {
        const engine::Size window = HardwareDetection::realWinSize();
        openOffset = engine::Vec2(-window.width / 2, -window.height / 2);
    }
}

// Lays out the shortages other than type 9. The icon starts at the left with the button at the
// right, and moves to the centre when no button remains beside it.
bool PopupNotEnoughResources::init()
{
    setOpeningOffset();
    if (!PopupController::init())
        return false;
    std::string iconFrame;
    if (currencyType == 0) {
        exchangeButton = createBuybuttonWithType(37, kMainButton, exchangePrice);
        mainButton = exchangeButton;
        iconFrame = "select_button_icon_coins.png";
    } else if (currencyType == 1) {
        // No button is made for type 1, so mainButton stays null and the checks below skip it.
        iconFrame = "select_button_icon_plutonium.png";
    } else {
        mainButton = createButtonWithType(177, kMainButton);
        iconFrame = "tutorial_character_1.png";
        const float h = mainButton ? mainButton->lookRect.size.height : 0;
        if (auto hint = TextContainer::create("请前往僵尸工厂获取资源", 3, 0.4f, true, 186)) {
            hint->setPosition(110, h / 2 - 14);
            backgroundNode->addChild(hint.get());
        }
    }
    if (mainButton) {
        highlightButtonWithButtonItem(mainButton);
        mainButton->setPosition(110, -30);
    }
    auto glow = QVUtils::createSprite("big_icon_glow.png", engine::Vec2(-120, -30));
    auto icon = QVUtils::createSprite(iconFrame, engine::Vec2(-120, -30));
    if (glow) {
        glow->setOpacity(127);
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(6, 360)));
        backgroundNode->addChild(glow.get());
    }
    if (icon)
        backgroundNode->addChild(icon.get());
    // Captures glow and icon by reference and moves both together; either may be null if its
    // sprite could not be made.
    const auto centre = [&] {
        for (const auto& node : {glow, icon})
            if (node)
                node->setPosition(0, -30);
    };
    // The face is a separate sprite laid over the character at the same position and the same 0.6
    // scale, so the two must be moved or scaled together.
    if (currencyType == 4) {
        if (icon)
            icon->setScale(0.6f);
        if (auto face = QVUtils::createSprite("tutorial_character_1_face_1.png", engine::Vec2(-120, -30), 0.6f))
            backgroundNode->addChild(face.get());
    } else if (currencyType == 1) {
        centre();
    } else if (currencyType == 0) {
        // Decides the coin layout. With enough premium currency the exchange stays, sharing the
        // column with the video if there is one; without it the exchange is hidden and also
        // disabled, and the video takes its place.
        const bool payable = premiumBalance() >= exchangePrice;
        if (!payable && mainButton)
            mainButton->setVisible(false);
        if (!payable)
            if (auto button = buttonWithId(kMainButton))
                button->disableButton();
        bool video = false;
        if (IAPHelper::isShowAd() && FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kFreeCoinsPlacement)) {
            if (auto watch = createButtonWithType(131, kCoinsForVideo)) {
                watch->updateText(text("TEXT_UI_BUTTON_WATCH_CION"));
                // With both offers the exchange moves up to 30 and the video sits at -110; alone,
                // the video uses the exchange's usual height of -30.
                watch->setPosition(110, payable ? -110 : -30);
                if (payable && mainButton)
                    mainButton->setPosition(110, 30);
                video = true;
            }
        }
        // Neither way out is on offer, so nothing stands at the right and the icon can take the
        // middle.
        if (!payable && !video)
            centre();
    }
    return true;
}

// The common part of both capacity layouts; the three heights are the values in which they differ.
// The count label is created empty and filled by refreshCapacityText, which is also called again
// after a raise.
void PopupNotEnoughResources::addCapacityContent(float plateY, float countY, float iconY)
{
    if (auto plate = NumberBackground::createWithType(3, 2, 140)) {
        plate->setPosition(80, plateY);
        backgroundNode->addChild(plate.get());
    }
    capacityText = TextContainer::create("", 0, 0.45f, true, 460);
    if (capacityText) {
        capacityText->setPosition(0, countY);
        backgroundNode->addChild(capacityText.get());
    }
    refreshCapacityText();
    if (auto zombies = QVUtils::createSprite("gameplay_end_no_zombies_icon.png", engine::Vec2(-100, iconY), 0.6f))
        backgroundNode->addChild(zombies.get());
    if (auto glow = QVUtils::createSprite("big_icon_glow.png", engine::Vec2(0, -20))) {
        glow->setOpacity(127);
        backgroundNode->addChild(glow.get());
    }
    if (auto full = QVUtils::createSprite("zombieMaxLimit.png", engine::Vec2(0, -20), 0.9f))
        backgroundNode->addChild(full.get());
}

void PopupNotEnoughResources::refreshCapacityText()
{
    if (!capacityText)
        return;
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const int32_t stored = static_cast<int32_t>(data->getStoredZombies().size());
    const int32_t capacity = data->currentzombieMaxLimit();
    capacityText->updateText(QVUtils::sprintf("%d/%d", stored, capacity));
    // Green while there is room, red when full or over: 200/200 is red, and after one raise
    // 200/400 is green.
    capacityText->updateColor(stored < capacity ? engine::Color3B{0, 255, 0} : engine::Color3B{255, 0, 0});
}

// Offers one raise button, never two: the video when one can be played, otherwise the premium
// purchase. exchangeButton therefore stays null in the video case, which is why the loader code
// checks it.
bool PopupNotEnoughResources::initZombieMaxLimit()
{
    popupSize = engine::Size(660, 540);
    popupScale = 1.0f;
    titleString = text("TEXT_HINT_WAREHOUSE_FULL");
    setOpeningOffset();
    if (!PopupController::init())
        return false;
    addCapacityContent(131, 146, 141);
    const std::string offer = TextManager::sharedManager()->localizedStringWithNumber("TEXT_CURRENCY_PACK_ZOMBIE_MAX_DES", kCapacityStep);
    if (FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kStorageIncreasePlacement)) {
        mainButton = createButtonWithType(131, kCapacityForVideo);
    } else {
        exchangeButton = createBuybuttonWithType(37, kCapacityForPremium, kCapacityPrice);
        mainButton = exchangeButton;
    }
    if (mainButton) {
        mainButton->setPosition(0, -180);
        mainButton->updateText(offer);
    }
    return true;
}

// Used when capacity cannot be raised further, so it creates no purchase or video button.
bool PopupNotEnoughResources::initZombieMaxLimitOld()
{
    popupSize = engine::Size(660, 540);
    titleString = "僵尸已达上限";
    setOpeningOffset();
    if (!PopupController::init())
        return false;
    addCapacityContent(115, 130, 125);
    // Overrides the colour refreshCapacityText has just chosen, so the count is red here even if
    // fewer zombies are stored than fit.
    if (capacityText)
        capacityText->updateColor({255, 0, 0});
    if (auto description = TextContainer::create(text("TEXT_ZOMBIE_MAX_DES"), 0, 0.45f, true, 540)) {
        description->setPosition(0, 80);
        backgroundNode->addChild(description.get());
    }
    return true;
}

std::shared_ptr<ProductOrderData> PopupNotEnoughResources::getProductOrderData(int32_t buttonId)
{
    return GameDOrder::getProductOrderData(buttonId, shoporder::kShortage);
}

// Each branch checks again what the layout checked when it was built, since the balance or the
// video's availability may have changed before the tap.
void PopupNotEnoughResources::buttonClicked(int32_t buttonId)
{
    if (buttonId == kMainButton) {
        if (currencyType == 0) {
            // The second test stops an exchange of zero or less, which results when the coins
            // already cover the price.
            if (premiumBalance() >= exchangePrice && exchangePrice > 0)
                sendExchange();
        } else if (currencyType == 4) {
            QVUtils::dispatchCustomEvent(eventName("ANIMATED_OUT_and_go_to_fac"), this);
        } else {
            animateOut();
        }
    } else if (buttonId == kCapacityForPremium) {
        if (premiumBalance() >= kCapacityPrice)
            sendCapacityPurchase();
    } else if (buttonId == kCoinsForVideo) {
        if (!FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kFreeCoinsPlacement))
            return;
        // The callback holds this reference, so the popup still exists when the video ends even if
        // it was closed meanwhile.
        std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
        FyberHelper::sharedHelper()->playAdWithPlacementId(kFreeCoinsPlacement, [this, keep](qv::FyberEndType result) {
            if (result != kWatched)
                return;
            GameData::sharedData()->addCashWithAmount(kVideoCoins, false);
            PlayerDataServer::sendGrantNow();
            dispatchPopupEvent("CASH_AMOUNT_UPDATED");
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("results_plutonium_stack.aifc", 1.0f);
            couldGatherRes(2);
            // The button is disabled after one reward, so a popup pays the 2000 coins for a single
            // video.
            if (auto button = buttonWithId(kCoinsForVideo)) {
                if (auto look = std::dynamic_pointer_cast<ButtonGraphics>(button->getContainerNode()))
                    look->showDisabledState();
                button->disableButton();
            }
        });
    } else if (buttonId == kCapacityForVideo) {
        if (!FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kStorageIncreasePlacement))
            return;
        std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
        FyberHelper::sharedHelper()->playAdWithPlacementId(kStorageIncreasePlacement, [this, keep](qv::FyberEndType result) {
            // Requested before the result is looked at, so the next video is fetched even when
            // this one was not watched through. The button stays usable until the highest capacity
            // is reached.
            FyberHelper::sharedHelper()->cacheAdForPlacementId(kStorageIncreasePlacement);
            if (result != kWatched)
                return;
            raiseCapacity();
            capacityRaised();
        });
    }
}

// Follows every live raise, whether by video or by premium currency. Below the highest capacity
// the player may raise again; at that point the offer is closed.
void PopupNotEnoughResources::capacityRaised()
{
    dispatchPopupEvent("CASH_AMOUNT_UPDATED");
    refreshCapacityText();
    if (GameData::sharedData()->currentzombieMaxLimit() < GameData::kMostZombieCapacity)
        return;
    if (mainButton)
        mainButton->showDisabledState();
    // The layout created just one of these two ids, so the lookup is checked for each.
    for (int32_t id : {kCapacityForPremium, kCapacityForVideo})
        if (auto button = buttonWithId(id))
            button->disableButton();
}

// Stores the order, then asks the server to take the premium currency; the coins are added in the
// reply, not before. Its itemId carries premium units, not coins.
void PopupNotEnoughResources::sendExchange()
{
    auto order = getProductOrderData(kMainButton);
    // The exchange's size travels with the order, so a recovered order grants what was paid.
    order->itemId = exchangePrice;
    placeOrder(order);
    std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
    const std::string orderId = order->orderId;
    NetDataMgr::getInstance()->accountJewelConsume(exchangePrice, orderId, [this, keep, orderId](const ErrorNetMsg& outcome) {
        // Runs first for every outcome, so buttons and loader are restored even when the exchange
        // failed and the lines below are skipped.
        orderAnswered(outcome, orderId, true);
        if (outcome.kind != 0)
            return;
        GameData::sharedData()->addCashWithAmount(exchangePrice * kCoinsPerPremium, false);
        dispatchPopupEvent("CASH_AMOUNT_UPDATED");
        animateOut();
        AnalyticsHelper::trackUsedPlutoniumForExchange(exchangePrice);
    });
}

// Buys the raise as a server product, so the order names a product id where the exchange carries
// an amount. The capacity grows after a reply of kind 0.
void PopupNotEnoughResources::sendCapacityPurchase()
{
    auto order = getProductOrderData(kCapacityForPremium);
    order->productId = kCapacityProductId;
    placeOrder(order);
    std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
    const std::string orderId = order->orderId;
    NetDataMgr::getInstance()->productBuy(kCapacityProductId, orderId, [this, keep, orderId](const ErrorNetMsg& outcome) {
        orderAnswered(outcome, orderId, false);
        if (outcome.kind != 0)
            return;
        raiseCapacity();
        capacityRaised();
    }, kCapacityPrice);
}

// A failed write is logged but does not stop the purchase. Buttons are disabled until
// orderAnswered, so a second tap cannot send another order while the first is under way.
void PopupNotEnoughResources::placeOrder(const std::shared_ptr<ProductOrderData>& order)
{
    // Stored before it leaves, so a reply lost on the way is delivered by the next start's recovery.
    if (!GameData::sharedData()->addOrderData(order, true))
        qv::log("Shortage popup: the order file could not be written; order %s stays pending in memory", order->orderId.c_str());
    disableButtons();
    if (exchangeButton)
        exchangeButton->showLoader();
}

// Undoes the waiting state of placeOrder. With removeOnReply, kinds 0 and 1 take the order off the
// pending list and other kinds leave it there; the capacity purchase passes false, so its order is
// not removed here. Any kind but 0 shows its message.
void PopupNotEnoughResources::orderAnswered(const ErrorNetMsg& outcome, const std::string& orderId, bool removeOnReply)
{
    enableButtons();
    if (exchangeButton)
        exchangeButton->hideLoader();
    // A settled order leaves the pending list; one whose reply was lost stays for the recovery.
    if (removeOnReply && (outcome.kind == 0 || outcome.kind == 1))
        GameData::sharedData()->removeOrderDaataById(orderId);
    if (outcome.kind != 0)
        displayTipsMsg(outcome.message);
}

// Static because the popup that placed the order may be long gone. The stored buttonId tells which
// goods are due; other ids and a null order grant nothing.
void PopupNotEnoughResources::orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order)
{
    if (!order)
        return;
    if (order->buttonId == kMainButton) {
        // The order file can be edited: the coins follow what the server charged, not the file's amount.
        if (order->chargedAmount < 1) {
            qv::log("Shortage popup: the server did not say what exchange order %s charged; no coins granted",
                    order->orderId.c_str());
            return;
        }
        if (order->chargedAmount != order->itemId)
            qv::log("Shortage popup: exchange order %s names %d in the order file but was charged %d; granting what was charged",
                    order->orderId.c_str(), order->itemId, order->chargedAmount);
        // With 3 units charged this adds 300 coins, whatever itemId says.
        GameData::sharedData()->addCashWithAmount(order->chargedAmount * kCoinsPerPremium, false);
    } else if (order->buttonId == kCapacityForPremium)
        raiseCapacity();
}

// Purely visual: the coins were added before this is called. Kinds other than 2 have no animation.
void PopupNotEnoughResources::couldGatherRes(int32_t kind)
{
    if (kind != 2)
        return;
    auto coin = QVUtils::createSprite("currency_shop_coins_1.png");
    if (!coin)
        return;
    const engine::Size v = HardwareDetection::realWinSize();
    const engine::Vec2 start(v.width / 2 - 100, v.height / 2 - 17);
    coin->setPosition(start);
    addChild(coin.get());
    engine::BezierConfig curve;
    curve.endPosition = engine::Vec2(0.885f * v.width, 0.92f * v.height);
    // The first control point keeps the start height and the second lies almost under the end, so
    // the coin flies sideways first and then climbs. In a 1024 by 768 window it goes from (412,
    // 367) to about (906, 707).
    curve.controlPoint_1 = engine::Vec2(0.885f * v.width - 50, start.y);
    curve.controlPoint_2 = engine::Vec2(0.885f * v.width, start.y + 20);
    std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
    coin->runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::BezierTo::create(1.0f, curve)),
                                             engine::RemoveSelf::create(),
                                             engine::CallFunc::create([this, keep] { dispatchPopupEvent("CASH_AMOUNT_UPDATED"); })));
}
