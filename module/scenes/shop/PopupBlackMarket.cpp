/*
 * Shows six offers with a countdown and a paid refresh, and carries out their purchase. init()
 * shows the saved offers or has a new set drawn, and update() redraws when the time has come. Taps
 * go through buttonClicked() to a video, a premium order sent to the server, or a coin purchase.
 * The offers live in the GameDataNew mirror, not in the popup, so a grant marks the shared record
 * and has to be saved afterwards. orderBoughtSucceed() delivers a paid order without an open
 * market.
 */
#include "module/scenes/shop/PopupBlackMarket.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/ErrorNetMsg.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameDOrder.h"
#include "module/data/PlayerDataTime.h"
#include "module/data/ProductOrderData.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/shop/PopupZombieConjure.h"
#include "module/scenes/shop/ShopLayout.h"
#include "module/scenes/shop/ShopTypes.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/Clock.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

constexpr int32_t kZombieType = 1;
constexpr int32_t kPartType = 6;
// Marks the price label on the refresh button, so that createOneProductUI() can find and replace
// it.
constexpr int kPriceTag = 1000;
// The one video result that earns the offer.
constexpr int32_t kWatched = 1;

std::string localized(const char* key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

// Slots fill two rows of three: slot 4 is column 1, so x is 0 and y is 1. createOneProductUI()
// takes just the x from here and its heights from rowY().
engine::Vec2 columnOf(int32_t slot)
{
    constexpr float kColumns[] = {-0.3f * PopupBlackMarket::kWidth, 0, 0.3f * PopupBlackMarket::kWidth};
    return engine::Vec2(kColumns[slot % 3], slot < 3 ? 0.0f : 1.0f);
}

float rowY(int32_t slot, float top, float bottom)
{
    return slot < 3 ? top : bottom;
}

std::shared_ptr<TextContainer> styled(const std::string& text, int style, float scale)
{
    return TextContainer::create(text, style, scale, true);
}

void playSelect()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
}

/// Grants an offer through the account mirror and marks it bought.
void grantOffer(const BlackMarkePtr& offer)
{
    // Changes memory only; the callers save the offers afterwards so that the bought mark lasts.
    GameDataNew::sharedData()->getProduct(offer, false);
    offer->isGet = true;
}

} // namespace

// The layer may be null: showAfterPurchase() tests it before use, and orderBoughtSucceed() passes
// none.
std::shared_ptr<PopupBlackMarket> PopupBlackMarket::createPopupBlackMarket(const std::shared_ptr<TutorialLayer>& layer)
{
    return qv_engine_allocator<PopupBlackMarket>::allocWith([&](PopupBlackMarket& popup) {
        popup.tutorialLayer = layer;
        return popup.init();
    });
}

bool PopupBlackMarket::init()
{
    popupType = kPopupType;
    popupSize = engine::Size(kWidth, kHeight);
    applyShopPopupFit(*this);
    if (!PopupController::init())
        return false;
    const std::shared_ptr<GameData> data = GameData::sharedData();
    miscRecord = data->getMiscData();
    // update() and updateRefreshesLeft() use the record unchecked, so the popup does not open
    // without it.
    if (!miscRecord)
        return false;
    // The offers get a layer of their own, so a redraw can clear them all and leave the title and
    // the refresh box alone. It must exist before createOneProductUI() runs.
    offersLayer = qv_adopt(engine::Node::create());
    offersLayer->setAnchorPoint(engine::Vec2(0, 0));
    contentRoot->addChild(offersLayer.get());

    auto title = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, kHeight / 2 - 5), 1.0f, engine::Vec2(0, 0));
    contentRoot->addChild(title.get());
    // Starts invisible; the sequence below waits a quarter second and then grows the title past
    // its size and back.
    title->setScale(0);
    if (auto background = QVUtils::createSprite("levelup_title_bg.png")) {
        background->setScaleX(1.2f);
        title->addChild(background.get());
        const engine::Size size = background->getContentSize();
        if (auto name = QVUtils::createSprite("popup_title_black_market.png", engine::Vec2(size.width / 2 - 20, size.height / 2 + 10)))
            background->addChild(name.get());
    }
    const float titleScale = HardwareDetection::platformType() == HardwareDetection::kPlatformPhone ? 0.8f : 1.0f;
    title->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f),
                                              engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, titleScale))));

    refreshCount = data->getUpdateNum();
    refreshPrice = refreshPriceFor(refreshCount);
    buildRefreshBox();
    // getRandOneProduct() compares rows with this level, so it is set before refreshOffers() can
    // draw.
    drawPlayerLevel = data->playerLevel();

    const std::shared_ptr<GameDataNew> mirror = GameDataNew::sharedData();
    mirror->BlackMarketDataloadTest();
    // Any value but 0 means that a new set is due; update() repeats the same test while the popup
    // is open.
    const bool due = data->checkBlackMarketUpdateTime() != 0;
    // Offers come back from a file the player can reach: only offers the table could have drawn are shown.
    if (!due && mirror->blackMarketOffers().size() >= 6 && offersMatchTable(mirror->blackMarketOffers())) {
        createOneProductUI();
    } else {
        // Runs before refreshOffers(), because createOneProductUI() reads the update count for the
        // refresh price.
        data->initUpdateNum();
        refreshOffers();
    }
    scheduleUpdate();
    return true;
}

void PopupBlackMarket::buildRefreshBox()
{
    auto box = createBoxedAreaWithType(4, engine::Vec2(0, -230), 550, 90, -1);
    if (!box)
        return;
    // The box arrives with a parent already, so it is taken out there before contentRoot gets it.
    box->removeFromParent();
    contentRoot->addChild(box.get());
    // Accepts a null node, so a label or button that could not be made is left out of the box.
    const auto place = [&box](const std::shared_ptr<engine::Node>& node, const engine::Vec2& at) {
        if (!node)
            return;
        node->setPosition(at);
        box->addChild(node.get());
    };
    timerText = styled(TextManager::sharedManager()->localizedFormatForKey("TEXT_BLACK_MARKET_UPDATE_2", "ddd"), 11, 0.35f);
    place(timerText, engine::Vec2(-100, -15));
    place(styled(localized("TEXT_BLACK_MARKET_UPDATE"), 11, 0.35f), engine::Vec2(90, -15));
    refreshButton = ButtonGraphics::create(188);
    if (refreshButton) {
        refreshButton->setAnchorPoint(engine::Vec2(0, 0));
        place(refreshButton, engine::Vec2(210, -15));
        refreshButtonData = ButtonData::create();
        // The id is what buttonClicked() tells apart from the slots 0 to 5.
        refreshButtonData->updateButtonWithSize(refreshButton->lookRect, refreshButton, refreshButton, kRefreshButton);
        addButtonData(refreshButtonData);
        if (auto premium = QVUtils::createSprite("premium_amount_icon_currency.png", engine::Vec2(20, 0), 0.5f))
            refreshButton->addChild(premium.get());
    }
    refreshesLeftText = TextContainer::create("", 3, 0.35f, true, 200);
    place(refreshesLeftText, engine::Vec2(180, 30));
    // Last, because it may disable the button created above.
    updateRefreshesLeft();
}

// Shows the refreshes left and, below 1, disables both the button's look and its touch data. It
// does not enable anything, so a count that rises again needs more than this call.
void PopupBlackMarket::updateRefreshesLeft()
{
    if (refreshesLeftText)
        refreshesLeftText->updateText(
            TextManager::sharedManager()->localizedStringWithNumber("TEXT_BUY_QV_REMA_TIMES", miscRecord->blackMarketBuysLeft));
    if (miscRecord->blackMarketBuysLeft < 1) {
        if (refreshButton)
            refreshButton->showDisabledState();
        if (refreshButtonData)
            refreshButtonData->disableButton();
    }
}

// The draw fills and saves the offers first; the screen is then built from them.
void PopupBlackMarket::refreshOffers()
{
    randomProduct();
    createOneProductUI();
}

// Returns null for an id outside the list, so callers can pass a button id straight in and test
// the result.
BlackMarkePtr PopupBlackMarket::offerAt(int32_t slot) const
{
    const auto& offers = GameDataNew::sharedData()->blackMarketOffers();
    return slot >= 0 && slot < static_cast<int32_t>(offers.size()) ? offers[static_cast<std::size_t>(slot)] : nullptr;
}

// Builds the six places anew from the mirror's offers, so it can follow any change to them. The
// old nodes and their touch data go first; otherwise ids 0 to 5 would stay registered for buttons
// that are gone.
void PopupBlackMarket::createOneProductUI()
{
    offersLayer->removeAllChildren();
    for (int32_t id = 0; id < 6; ++id)
        if (buttonWithId(id))
            removeButtonWithId(id);
    for (int32_t slot = 0; slot < 6; ++slot) {
        const BlackMarkePtr offer = offerAt(slot);
        if (!offer)
            continue;
        const float x = columnOf(slot).x;
        if (auto glow = QVUtils::createSprite("exp_star_shine.png", engine::Vec2(x, rowY(slot, 150, -40)), 0.7f)) {
            glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 30)));
            offersLayer->addChild(glow.get());
        }
        std::string iconFrame;
        float iconScale = 0.7f;
        if (slot < 2) {
            constexpr const char* kResourceIcons[] = {"resPowerIcons.png", "resSmeltingIcons.png", "reslaboratoryIcons.png", "resWaterIcons.png"};
            // A subType outside 0 to 3 leaves the name empty, and the coin picture below stands
            // in.
            iconFrame = offer->subType >= 0 && offer->subType <= 3 ? kResourceIcons[offer->subType] : "";
        } else if (offer->type == kPartType) {
            constexpr const char* kPartIcons[] = {"activity_icon_special_zombie_part_1.png", "activity_icon_special_zombie_part_2.png",
                                                  "activity_icon_special_zombie_part_4.png", "activity_icon_special_zombie_part_3.png"};
            // Part kinds count from 1, hence the - 1; kinds 3 and 4 use the pictures numbered 4
            // and 3.
            iconFrame = offer->subType >= 1 && offer->subType <= 4 ? kPartIcons[offer->subType - 1] : "";
            iconScale = 0.8f;
        } else {
            iconFrame = offer->icon;
            iconScale = slot == 2 ? 0.6f : 0.7f;
        }
        if (iconFrame.empty())
            iconFrame = "animated_coin_020.png";
        auto icon = QVUtils::createSprite(iconFrame, engine::Vec2(x, rowY(slot, 150, -40)), iconScale);
        if (icon)
            offersLayer->addChild(icon.get());

        const engine::Vec2 buttonAt(x, rowY(slot, 60, -130));
        // A bought offer gets a marker under the same tag but no ButtonData, so it does not react
        // to taps.
        if (offer->isGet) {
            if (auto marker = ButtonGraphics::create(190)) {
                marker->setAnchorPoint(engine::Vec2(0, 0));
                marker->setPosition(buttonAt);
                marker->setTag(slot);
                offersLayer->addChild(marker.get());
            }
        } else if (auto buy = ButtonGraphics::create(189)) {
            buy->setAnchorPoint(engine::Vec2(0, 0));
            // removeButton() finds the node by this tag, and the button id below is the same slot,
            // which buttonClicked() hands to offerAt().
            buy->setTag(slot);
            buy->setPosition(buttonAt);
            offersLayer->addChild(buy.get());
            auto button = ButtonData::create();
            button->updateButtonWithSize(buy->lookRect, buy, buy, slot);
            addButtonData(button);
            // The video mark goes before the currency: a video offer shows no price, whatever its
            // row costs.
            const char* marker = offer->canPlayAd ? "video_ad_icon.png" : offer->isDiamond ? "premium_amount_icon_currency.png"
                                                                                             : "animated_coin_020.png";
            const float markerScale = offer->canPlayAd ? 0.6f : offer->isDiamond ? 0.5f : 0.8f;
            if (auto sprite = QVUtils::createSprite(marker, offer->canPlayAd ? engine::Vec2(0, 0) : engine::Vec2(30, 0), markerScale))
                buy->addChild(sprite.get());
            if (!offer->canPlayAd)
                if (auto price = styled(TextManager::sharedManager()->localizedStringWithNumber("TEXT_NULL", offer->cost), 11, 0.35f)) {
                    price->setPosition(-15, 0);
                    buy->addChild(price.get());
                }
        }
        // Offers without a name key show their amount instead.
        auto name = styled(offer->nameKey.empty() ? TextManager::sharedManager()->localizedStringWithNumber("TEXT_X_NULL", offer->num)
                                                  : localized(offer->nameKey.c_str()),
                           11, 0.35f);
        if (name) {
            name->setPosition(x, rowY(slot, 100, -90));
            offersLayer->addChild(name.get());
        }
        // Zombies of subType 0 and 1 show three or four stars in place of the name. The scale set
        // here replaces the one chosen above.
        if (offer->type == kZombieType && icon) {
            if (offer->subType == 0 || offer->subType == 1) {
                createHeaderBg(offer->subType == 0 ? 3 : 4, icon);
                if (name)
                    name->removeFromParent();
            }
            icon->setScale(0.8f);
        }
    }
    // Read again because a redraw moves the count: after the first paid one the price goes from 2
    // to 5.
    refreshCount = GameData::sharedData()->getUpdateNum();
    refreshPrice = refreshPriceFor(refreshCount);
    if (refreshButton) {
        // Removed before the new label is added, or the prices would pile up on the button.
        if (refreshButton->getChildByTag(kPriceTag))
            refreshButton->removeChildByTag(kPriceTag);
        if (auto price = styled(QVUtils::sprintf("%d", refreshPrice), 11, 0.35f)) {
            price->setTag(kPriceTag);
            price->setPosition(-15, 0);
            refreshButton->addChild(price.get());
        }
    }
}

// Draws a row of overlapping stars, each 0.4 of a star's width after the last: with a width of 50,
// three stars stand at 29, 49 and 69. Other counts than 3 and 4 draw nothing.
void PopupBlackMarket::createHeaderBg(int32_t count, const std::shared_ptr<engine::Sprite>& icon)
{
    if (!icon || (count != 3 && count != 4))
        return;
    for (int32_t k = 0; k < count; ++k)
        if (auto star = QVUtils::createSprite("zombie_card_star.png")) {
            star->setAnchorPoint(engine::Vec2(0, 0));
            star->setPosition(k * 0.4f * star->getContentSize().width + (count == 3 ? 29 : 19), -18);
            icon->addChild(star.get());
        }
}

// Redraws when a new set is due or the list holds fewer than six offers, then refreshes the
// countdown.
void PopupBlackMarket::update(float dt)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    if (data->checkBlackMarketUpdateTime() != 0 || GameDataNew::sharedData()->blackMarketOffers().size() < 6) {
        data->initUpdateNum();
        refreshOffers();
    }
    const std::optional<int64_t> next = timeFromDayStamp(miscRecord->blackMarketStamp);
    // A missing stamp or one already past shows zero and not a negative time.
    const int64_t left = next ? std::max<int64_t>(0, *next - static_cast<int64_t>(qv::clockNow())) : 0;
    // For example, 3725 seconds left become 1 hour, 2 minutes and 5 seconds.
    timerHours = static_cast<int32_t>(left / 3600);
    timerMinutes = static_cast<int32_t>(left % 3600 / 60);
    timerSeconds = static_cast<int32_t>(left % 60);
    if (timerText) {
        const std::string format = TextManager::sharedManager()->localizedFormatForKey("TEXT_BLACK_MARKET_UPDATE_2", "ddd");
        // A lookup that gives back the key itself holds no number fields, so a plain clock format
        // is used.
        timerText->updateText(format == "TEXT_BLACK_MARKET_UPDATE_2"
                                  ? QVUtils::sprintf("%02d:%02d:%02d", timerHours, timerMinutes, timerSeconds)
                                  : QVUtils::sprintf(format.c_str(), timerHours, timerMinutes, timerSeconds));
    }
    PopupController::update(dt);
}

// The refresh id is handled before the slot lookup. A missing or already bought offer ends the tap
// here; the rest goes by video first, then by currency.
void PopupBlackMarket::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>&, const std::shared_ptr<ButtonData>&)
{
    if (buttonId == kRefreshButton) {
        paidRedraw();
        return;
    }
    const BlackMarkePtr offer = offerAt(buttonId);
    if (!offer || offer->isGet)
        return;
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // Noted before a video or purchase starts, because the replies ask for the slot through
    // blackMarketOfferIndex() when they arrive.
    data->setButtonId(buttonId);
    if (offer->canPlayAd) {
        if (!FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kVideoPlacement))
            return;
        // The callback uses a bare this, so it also holds a reference that keeps the popup alive
        // until the video has ended.
        std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
        FyberHelper::sharedHelper()->playAdWithPlacementId(kVideoPlacement, [this, keep](qv::FyberEndType result) {
            if (result == kWatched)
                buttonGet(GameData::sharedData()->blackMarketOfferIndex());
        });
    } else if (offer->isDiamond) {
        buyPremiumOffer(buttonId, offer);
    } else {
        buyCoinOffer(buttonId, offer);
    }
}

// Buys a new draw with premium currency. Nothing is redrawn until the server agrees; on failure
// the current offers stay and a message shows.
void PopupBlackMarket::paidRedraw()
{
    if (GameDataNew::sharedData()->currentPremiumCurrencyAmount() < refreshPrice) {
        playerHasNotEnoughCurrency(1, refreshPrice, nullptr);
        return;
    }
    // Blocks a second tap while the request is out; the reply enables the buttons on success and
    // on failure.
    disableButtons();
    // Price and product come from the same count and are fixed here, so the request and the
    // analytics agree whatever the screen does later.
    const int32_t price = refreshPrice;
    const std::string product = refreshProductFor(refreshCount);
    AnalyticsHelper::trackUsedPlutoniumForRefreshBlackMarket(price);
    std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
    NetDataMgr::Completion reply = [this, keep](const ErrorNetMsg& outcome) {
        enableButtons();
        if (outcome.kind != 0) {
            displayTipsMsg(outcome.message);
            return;
        }
        redrawPaid();
        // After enableButtons() and after redrawPaid() has lowered the count, so that a count of 0
        // leaves the refresh button disabled.
        updateRefreshesLeft();
        createOneProductUI();
        playSelect();
        cashAmountUpdate();
    };
    // The server prices the redraw by its product; the order is on file before it leaves, so a lost reply
    // redraws at the next start.
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // The order is made first: its id draws from the player data's generator, pending product or not.
    const auto order = getProductOrderData(kRefreshButton);
    // An order for this product that is still open is asked after instead of placing a second one;
    // the same reply handles both ways.
    if (const auto pending = data->getProductOrderProductId(product)) {
        NetDataMgr::getInstance()->productOrderQuery(pending->orderId, std::move(reply));
        return;
    }
    // Set before the order is stored, because open orders are looked up by product id.
    order->productId = product;
    if (!data->addOrderData(order, true))
        qv::log("Black market: the order file could not be written; order %s stays pending in memory", order->orderId.c_str());
    NetDataMgr::getInstance()->productBuy(product, order->orderId, std::move(reply), price);
}

// The part of a paid redraw that needs no screen: it uses up one refresh, moves the price step and
// draws and saves new offers. Both paidRedraw() and orderBoughtSucceed() rely on it; a caller that
// shows the market must rebuild the screen itself.
void PopupBlackMarket::redrawPaid()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    if (const auto misc = data->getMiscData()) {
        // Stops at 0: 1 becomes 0, and 0 stays 0.
        misc->blackMarketBuysLeft = std::max(misc->blackMarketBuysLeft - 1, 0);
        data->saveMiscData();
    }
    data->addUpdateNum();
    randomProduct();
}

bool PopupBlackMarket::isRedrawProduct(const std::string& productId)
{
    // Covers the five entries of the product table. Because refreshProductFor() clamps, a longer
    // table would need a higher limit here too.
    for (int32_t step = 0; step < 5; ++step)
        if (productId == refreshProductFor(step))
            return true;
    return false;
}

// Checks room and currency, then buys the offer through an order. The grant waits for the server's
// reply.
void PopupBlackMarket::buyPremiumOffer(int32_t slot, const BlackMarkePtr& offer)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // Checked before paying: with 20 stored and a limit of 20 there is no room for the zombie.
    if (offer->type == kZombieType && static_cast<int32_t>(data->getStoredZombies().size()) >= data->currentzombieMaxLimit()) {
        playerHasNotEnoughCurrency(9, 0, nullptr);
        return;
    }
    if (GameDataNew::sharedData()->currentPremiumCurrencyAmount() < offer->cost) {
        playerHasNotEnoughCurrency(1, offer->cost, nullptr);
        return;
    }
    disableButtons();
    data->setButtonId(slot);
    std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
    NetDataMgr::Completion reply = [this, keep](const ErrorNetMsg& outcome) {
        enableButtons();
        if (outcome.kind != 0) {
            displayTipsMsg(outcome.message);
            return;
        }
        // Slot and offer are looked up again when the reply arrives, and one already marked bought
        // is not granted twice.
        const int32_t bought = GameData::sharedData()->blackMarketOfferIndex();
        const BlackMarkePtr granted = offerAt(bought);
        if (!granted || granted->isGet)
            return;
        AnalyticsHelper::trackUsedPlutoniumForBlackMarketItem(granted->cost, granted->ProductId);
        // Comes before showAfterPurchase(), which shows the zombies this grant leaves in the
        // mirror.
        grantOffer(granted);
        removeButton(bought);
        showAfterPurchase(granted);
        playSelect();
        GameDataNew::sharedData()->saveBlackMaketData();
        cashAmountUpdate();
    };
    // Made before the pending check, as the popups' own purchase does: the id's draw keeps later draws in step.
    auto order = getProductOrderData(slot);
    // As in paidRedraw(), an open order for the product is asked after and no new one is sent.
    if (const auto pending = data->getProductOrderProductId(offer->ProductId)) {
        NetDataMgr::getInstance()->productOrderQuery(pending->orderId, std::move(reply));
        return;
    }
    order->productId = offer->ProductId;
    if (!data->addOrderData(order, true))
        qv::log("Black market: the order file could not be written; order %s stays pending in memory", order->orderId.c_str());
    NetDataMgr::getInstance()->productBuy(offer->ProductId, order->orderId, std::move(reply), offer->cost);
}

// Grants an offer that needs no premium order. Parts wait for the server and everything else is
// granted at once. The paid amount is what the caller has already taken, 0 after a video, and is
// what a refusal gives back.
void PopupBlackMarket::grantCoinOffer(int32_t slot, const BlackMarkePtr& offer, int32_t paid)
{
    GameData::sharedData()->setButtonId(slot);
    if (offer->type != kPartType) {
        grantOffer(offer);
        cashAmountUpdate();
        return;
    }
    disableButtons();
    // Cleared before the request. The callers read it right after this call, which catches a
    // refusal answered at once; a later refusal is handled entirely in the callback.
    partGrantRefused = false;
    std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
    // Offers count part kinds from 1 and this request from 0, so kind 4 is sent as 3.
    NetDataMgr::getInstance()->pieceGet2(offer->subType - 1, offer->num, [this, keep, paid](const ErrorNetMsg& outcome) {
        enableButtons();
        if (outcome.kind != 0) {
            displayTipsMsg(outcome.message);
            // The server granted nothing (a lost reply is sent again, not answered here): the coins come
            // back and the offer is on sale again.
            partGrantRefused = true;
            if (paid > 0) {
                GameData::sharedData()->addCashWithAmount(paid, false);
                qv::log("black market: part grant refused; %d coins given back", paid);
            }
            // The callers may have put the bought marker in place already; isGet is still false,
            // so the rebuild shows the buy button again.
            createOneProductUI();
            cashAmountUpdate();
            return;
        }
        // A part is marked bought when the server has agreed, and the offers are saved after the
        // mark.
        if (const BlackMarkePtr granted = offerAt(GameData::sharedData()->blackMarketOfferIndex()))
            granted->isGet = true;
        cashAmountUpdate();
        GameDataNew::sharedData()->saveBlackMaketData();
        PlayerDataServer::sendGrantNow();
    });
}

void PopupBlackMarket::buyCoinOffer(int32_t slot, const BlackMarkePtr& offer)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // Exactly the price is enough.
    if (data->currentCashAmount() < offer->cost) {
        playerHasNotEnoughCurrency(0, offer->cost, nullptr);
        return;
    }
    // Taken before the part grant is sent, so that a refusal, even one answered at once, gives back what
    // was taken.
    data->removeCashWithAmount(offer->cost, true);
    grantCoinOffer(slot, offer, offer->cost);
    // The callback has already given the coins back and rebuilt the screen, so the steps for a
    // success are skipped.
    if (offer->type == kPartType && partGrantRefused)
        return;
    showAfterPurchase(offer);
    cashAmountUpdate();
    removeButton(slot);
    cashAmountUpdate();
    playSelect();
    GameDataNew::sharedData()->saveBlackMaketData();
    // The offers' file marks it bought at once: the grant and the coins go to the server with it.
    PlayerDataServer::sendGrantNow();
}

// Grants the offer earned by a video. No currency is checked or taken and no order is made, even
// for a premium offer.
void PopupBlackMarket::buttonGet(int32_t slot)
{
    const BlackMarkePtr offer = offerAt(slot);
    if (!offer || offer->isGet)
        return;
    if (offer->isDiamond) {
        grantOffer(offer);
        removeButton(slot);
        showAfterPurchase(offer);
    } else {
        // Nothing was paid, so a refused part gives back no coins.
        grantCoinOffer(slot, offer, 0);
        if (offer->type == kPartType && partGrantRefused)
            return;
        showAfterPurchase(offer);
        removeButton(slot);
    }
    cashAmountUpdate();
    playSelect();
    GameDataNew::sharedData()->saveBlackMaketData();
    PlayerDataServer::sendGrantNow();
}

// Zombies are shown in a popup of their own; for other offers the tutorial layer, if there is one,
// moves on.
void PopupBlackMarket::showAfterPurchase(const BlackMarkePtr& offer)
{
    if (offer->type == kZombieType) {
        int32_t type = 0;
        // SubTypes 2 to 5 open the ten view, 0, 1 and 7 the single one; another subType opens
        // none.
        if (offer->subType >= 2 && offer->subType <= 5)
            type = ZOMBIE_CONJURE_TEN;
        else if (offer->subType == 0 || offer->subType == 1 || offer->subType == 7)
            type = ZOMBIE_CONJURE_ONCE;
        if (type != 0)
            openPopupWithPopupController(PopupZombieConjure::createWithType(type, GameDataNew::sharedData()->grantedZombies()));
        // Shown once: a later grant that makes no zombies must not show these again.
        GameDataNew::sharedData()->clearGrantedZombies();
        return;
    }
    if (tutorialLayer) {
        tutorialLayer->removegiftBagAction();
        tutorialLayer->showConversationWithId(115, 1);
    }
}

// Swaps the buy button for the bought marker and drops its touch data. The button is looked up
// before the marker is added, since both carry the slot as their tag, and it is removed after its
// position has been read.
void PopupBlackMarket::removeButton(int32_t slot)
{
    engine::Node* buy = offersLayer->getChildByTag(slot);
    if (auto marker = ButtonGraphics::create(190)) {
        marker->setAnchorPoint(engine::Vec2(0, 0));
        marker->setTag(slot);
        marker->setPosition(buy ? buy->getPosition() : columnOf(slot));
        offersLayer->addChild(marker.get());
    }
    if (buy)
        buy->removeFromParent();
    if (buttonWithId(slot))
        removeButtonWithId(slot);
}

void PopupBlackMarket::cashAmountUpdate()
{
    dispatchPopupEvent("CASH_AMOUNT_UPDATED");
}

// Opens a popup on top with this one's buttons disabled until it closes. A null child returns
// before that, so a popup that could not be made does not leave the market locked.
void PopupBlackMarket::openPopupWithPopupController(const std::shared_ptr<PopupController>& child)
{
    if (!child)
        return;
    disableButtons();
    // Passes the child's coin change on as this popup's own event, so whoever listens to the
    // market hears it too.
    child->listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        child->eventName("CASH_AMOUNT_UPDATED"), [this](engine::EventCustom*) { cashAmountUpdate(); }));
    openChildPopup(*this, child, [this] { enableButtons(); });
}

// The value is a slot from 0 to 5 or kRefreshButton; orderBoughtSucceed() reads it back as the
// order's buttonId.
std::shared_ptr<ProductOrderData> PopupBlackMarket::getProductOrderData(int32_t value)
{
    return GameDOrder::getProductOrderData(value, shoporder::kBlackMarket);
}

// Delivers a paid order from the saved data alone. It draws new offers for a redraw product;
// otherwise it grants the offer in the order's slot, provided that offer is unbought, still has
// the ordered product and belongs to a possible draw.
void PopupBlackMarket::orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order)
{
    if (!order)
        return;
    // A redraw is told by its product: the offers it paid for are drawn now, by a market that is not shown.
    if (isRedrawProduct(order->productId)) {
        // The product decides, so a button id that disagrees is logged and the redraw is still
        // delivered.
        if (order->buttonId != kRefreshButton)
            qv::log("order %s: damaged order file: button %d is no redraw; delivered as the redraw %s", order->orderId.c_str(),
                    order->buttonId, order->productId.c_str());
        // Created for its state, not to be seen: init() sets the player level that the draw
        // compares with.
        const auto market = createPopupBlackMarket(nullptr);
        if (!market) {
            qv::log("black market: order %s: no market to redraw; nothing delivered", order->orderId.c_str());
            return;
        }
        market->redrawPaid();
        return;
    }
    if (order->buttonId < 0 || order->buttonId > 5)
        return;
    const std::shared_ptr<GameDataNew> mirror = GameDataNew::sharedData();
    // Called before the list is read, so the slot is checked against the saved offers.
    mirror->BlackMarketDataloadTest();
    const auto& offers = mirror->blackMarketOffers();
    if (order->buttonId >= static_cast<int32_t>(offers.size()))
        return;
    const BlackMarkePtr offer = offers[static_cast<std::size_t>(order->buttonId)];
    // The order names what was paid for: an offer changed since then is not what the server charged.
    if (!offer || offer->isGet || offer->ProductId != order->productId) {
        qv::log("black market: order %s names no unbought offer of its product; nothing delivered", order->orderId.c_str());
        return;
    }
    // The offers come from a file the player can reach: an offer the table could not have drawn is not
    // what the server was paid for.
    if (!offersMatchTable(offers)) {
        qv::log("black market: order %s: the saved offers match no draw of the table; nothing delivered", order->orderId.c_str());
        return;
    }
    AnalyticsHelper::trackUsedPlutoniumForBlackMarketItem(offer->cost, offer->ProductId);
    grantOffer(offer);
    // Stores the bought mark, so the same order finds no unbought offer if it comes again.
    mirror->saveBlackMaketData();
}

// Gives the market its buttons back after a popup has closed; null is ignored.
void PopupBlackMarket::popupAnimatedOut(PopupBlackMarket* popup)
{
    if (popup)
        popup->enableButtons();
}
