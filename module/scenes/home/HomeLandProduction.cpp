// What the home base does with production: the countdown of the plant in view, a tap on the plant (gather,
// choose workers or a hint), the worker choice with the arsenal's product, and the two speed-ups.

#include "module/scenes/home/HomeLand.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "module/data/ErrorNetMsg.h"
#include "module/data/GameDOrder.h"
#include "module/data/GameData.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/FactoryProductCfg.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/scenes/shop/ZombieListDialog.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/Clock.h"
#include "module/util/QVLog.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"

namespace {

constexpr int32_t kPremium = 1;
// Any other end of the video drops the pending speed-up.
constexpr int kWatchedToEnd = 1;
// Indexed by plant and covering the four resource plants only; for the arsenal the panel shows the
// icon of the product being made.
const char* const kPlantIcons[] = {"resPowerIcon.png", "resSmeltingIcon.png", "reslaboratoryIcon.png", "resWaterIcon.png"};

// A row outside the table falls back to the first one, so -1 gives row 0. The table must therefore
// have at least one row.
const FactoryProductCfg& arsenalRowOf(int32_t row)
{
    return arsenalProducts[row >= 0 && row < static_cast<int32_t>(arsenalProducts.size()) ? static_cast<std::size_t>(row) : 0];
}

// A temporary sprite is created only to borrow its frame. If that fails the old picture stays, but
// the scale is still applied.
void changeFrame(engine::Sprite* sprite, const std::string& frame, float scale)
{
    if (!sprite)
        return;
    if (auto replacement = QVUtils::createSprite(frame))
        sprite->setSpriteFrame(replacement->getSpriteFrame());
    sprite->setScale(scale);
}

} // namespace

void HomeLand::updateCountdownPanel()
{
    if (!countdownPanel)
        return;
    const auto record = GameData::sharedData()->plantData(currentPlant);
    const auto now = static_cast<int32_t>(qv::clockSeconds());
    // A cycle that ends this very second already counts as over, so the time left below is at
    // least 1.
    if (!record || record->productionEnd <= now) {
        countdownPanel->setVisible(false);
        return;
    }
    countdownPanel->setVisible(true);
    const int32_t left = record->productionEnd - now;
    if (currentPlant == kArsenal) {
        const FactoryProductCfg& row = arsenalRowOf(record->resourceSlot);
        // The arsenal's figure is the bonus plus the tier of the product's row: a bonus of 3 and
        // tier 2 show 5. The other plants show the yield of their cycle.
        if (productionLabel)
            productionLabel->updateText(QVUtils::sprintf("%d", static_cast<int32_t>(record->bonusValue) + row.tier));
        const auto item = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(row.itemId));
        changeFrame(productIcon.get(), item ? item->icon : std::string(), 0.35f);
    } else {
        if (productionLabel)
            productionLabel->updateText(QVUtils::sprintf("%d", record->cycleYield));
        changeFrame(productIcon.get(), kPlantIcons[currentPlant], 0.45f);
    }
    // Exactly one hour left still uses the first title; 3601 seconds use the second.
    if (countdownTitleLabel)
        countdownTitleLabel->updateText(TextManager::sharedManager()->localizedStringForKey(left <= 3600 ? "TEXT_PLANT_COUNTDOWN" : "TEXT_PLANT_COUNTDOWN2"));
    if (countdownLabel)
        countdownLabel->updateText(TimerController::formatTime(left, 8));
}

// Tries to gather and lets the answer decide: above 0 the grant is sent, 0 opens the worker list,
// and 2 on the arsenal shows the hint that it is still producing.
void HomeLand::plantTapped()
{
    const auto record = GameData::sharedData()->plantData(currentPlant);
    // Read before gathering, because the gather may change the flag in this same record and the
    // comparison below needs the earlier state.
    const bool wasGathering = record && record->gathered;
    const int32_t result = GameData::sharedData()->gatherProduction(currentPlant);
    if (result > 0)
        PlayerDataServer::sendGrantNow();
    // A resource plant's answer of 1 also means "its flight still runs": only a gather that began now counts.
    if (result > 0 && currentPlant != kArsenal && record && !wasGathering && record->gathered)
        report(QVUtils::sprintf("home plant %d gathered %d, its counter at %d", currentPlant, result, shownCounterOf(currentPlant)));
    if (result == 0)
        openZombieListDialog(currentPlant);
    else if (result == 2 && currentPlant == kArsenal && !arsenalHintShown)
        showArsenalHint();
}

void HomeLand::showArsenalHint()
{
    using namespace engine;
    arsenalHint = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_HINT_ARSENAL_PRODUCING"), 0, 0.5f, false, 600);
    if (!arsenalHint)
        return;
    // Set only once the text exists; the flag is cleared by the hint's own actions, so setting it
    // after a failed creation would block every later hint.
    arsenalHintShown = true;
    // The fade is run on the container, and its children fade along only with cascading opacity
    // switched on.
    QVUtils::setCascadeOpacityEnabledForAllChildren(arsenalHint.get(), true);
    const Size w = HardwareDetection::realWinSize();
    arsenalHint->setPosition({w.width / 2, w.height / 2});
    uiLayer->addChild(arsenalHint.get(), 1000);
    arsenalHint->runAction(EaseOut::create(MoveBy::create(2.0f, {0.0f, 50.0f}), 3.0f));
    // One second of waiting and one of fading match the two-second rise above. The flag is cleared
    // before the node removes itself, while the sequence is certain to be still running.
    arsenalHint->runAction(Sequence::create(DelayTime::create(1.0f), FadeOut::create(1.0f), CallFunc::create([] { arsenalHintShown = false; }),
                                            RemoveSelf::create()));
}

void HomeLand::openZombieListDialog(int plant)
{
    // The sort order depends on the plant: plant 3 gives order 5, and a plant outside the range
    // gives order 0.
    const auto order = static_cast<OrderBy>(plant >= 0 && plant <= kArsenal ? 2 + plant : 0);
    auto dialog = ZombieListDialog::createWithListViewType(ZOMBIE_LIST_PLANT_WORKERS, tutorialLayer, order, plant);
    if (!dialog)
        return;
    // The slot has to be filled before opening; popupAnimatedOut and controlWorldPosition both
    // find the list through it.
    workerListDialog = dialog;
    dialog->arsenalCallback = [this](int32_t product) { WeaponsFactoryProductBack(product); };
    openPopupWithPopupController(dialog);
    // Opening the list is the step this tutorial was waiting for. It is marked completed and the
    // current tutorial reset at once, so the conversation does not start again at the next
    // opening.
    if (TutorialLayer::isCurrentTutorial('0') && tutorialLayer) {
        tutorialLayer->showConversationWithId(121, 1);
        GameData::sharedData()->updateTutorialAsCompleted('0');
        TutorialLayer::setCurrentTutorial(0);
    }
}

// Stores the choice and starts the cycle. For the arsenal the order is: hand out finished items,
// store the new workers and product, set the product, pay for it, and only then start production.
void HomeLand::confirmUpgradeZombie(ZombieListDialog* dialog)
{
    if (!dialog)
        return;
    const auto data = GameData::sharedData();
    const int plant = currentPlant;
    // A copy, so the choice no longer depends on the dialog while the steps below run.
    const std::vector<StoredZombiePtr> chosen = dialog->selectedZombies;
    // A cycle that ended while the list was open leaves its items in the slot the next cycle fills: they are
    // handed out first, by the row and workers that made them.
    if (plant == kArsenal && !chosen.empty())
        if (const auto record = data->plantData(kArsenal); record && record->readyAmount[0] > 0)
            data->gatherProduction(kArsenal);
    data->setProductionpPrepare(plant, chosen, weaponsProduct);
    // An empty choice has been stored by now, but it starts no cycle and costs nothing.
    if (chosen.empty())
        return;
    if (plant == kArsenal) {
        data->StartProductionType(kArsenal, weaponsProduct);
        // The price is taken by adding a negative amount: a product priced at 120 adds -120. The
        // labels are refreshed straight afterwards.
        data->addMachinekSmelting(-arsenalRowOf(weaponsProduct).smeltingPrice);
        cashAmountUpdated();
    }
    data->StartProduction(plant, false);
    if (const auto record = data->plantData(plant))
        report(QVUtils::sprintf("home plant %d staffed by %d, cycle ends in %d s", plant, static_cast<int>(chosen.size()),
                                record->productionEnd > 0 ? record->productionEnd - static_cast<int32_t>(qv::clockSeconds()) : 0));
}

// Refreshes the level-up state for the plant in view, since newly arrived resources may have made
// a level affordable.
void HomeLand::getNewResback(int)
{
    updateCouldHomeLandLvup(GameData::sharedData()->plantCouldLvup(currentPlant));
    // The gather flight has landed by now.
    if (currentPlant >= 0 && currentPlant < kArsenal)
        report(QVUtils::sprintf("home plant %d counter shows %d", currentPlant, shownCounterOf(currentPlant)));
}

// Returns the amount the indicator displays, not the one in the player data. The counters are
// listed in plant order; the arsenal has none and gives 0, as does a missing indicator.
int32_t HomeLand::shownCounterOf(int plant) const
{
    static const CurrencyIndicator::CounterIndex kCounters[] = {CurrencyIndicator::kPower, CurrencyIndicator::kSmelting,
                                                               CurrencyIndicator::kLaboratory, CurrencyIndicator::kWater};
    if (!resourceIndicator || plant < 0 || plant >= kArsenal)
        return 0;
    return resourceIndicator->shownAmount(kCounters[plant]);
}

void HomeLand::updateADButton()
{
    const auto video = buttonLooks.count(kVideoButton) ? buttonLooks[kVideoButton] : nullptr;
    if (!video)
        return;
    int32_t wait = 0;
    // Both conditions must hold: a video can be played and the plant in view can be sped up. The
    // first also fills in the waiting time shown below.
    const bool enabled = FyberHelper::sharedHelper()->canPlayAdWithPlacementId(VideoPlacementPlantBoost, &wait)
                         && GameData::sharedData()->CheckCanSpeedUp(currentPlant);
    if (enabled) {
        video->showEnabledState();
        if (videoWaitLabel)
            videoWaitLabel->setVisible(false);
        return;
    }
    video->showDisabledState();
    if (!videoWaitLabel)
        return;
    // The button can be disabled without any wait, when only the plant rules the speed-up out; the
    // label is then hidden.
    videoWaitLabel->setVisible(wait >= 1);
    if (wait >= 1)
        videoWaitLabel->updateText(TimerController::formatTime(wait, 6));
}

// The value passed in is stored as the button the order came from. The id is assigned here too, so
// the caller can use it to match the server's reply to the order.
std::shared_ptr<ProductOrderData> HomeLand::getProductOrderData(int value)
{
    auto order = std::make_shared<ProductOrderData>();
    order->screenCode = kOrderScreenCode;
    order->buttonId = value;
    order->setPderId();
    return order;
}

// Spends premium currency on the plant in view. ToSpeedUpProduction opens a pending speed-up, and
// each way out after it must either complete that or clear it, in the reply's callback as well.
void HomeLand::speedUpWithPremium()
{
    const auto data = GameData::sharedData();
    if (currentPlant < 0 || currentPlant >= kArsenal || !data->ToSpeedUpProduction(currentPlant))
        return;
    const int32_t price = data->priceSpeedUpProduction(currentPlant);
    // Having exactly the price is enough: at a price of 30, a balance of 30 goes on and 29 leads
    // to the shortage popup.
    if (GameDataNew::sharedData()->currentPremiumCurrencyAmount() < price) {
        data->clearPendingSpeedUp();
        shortagePopup = PopupNotEnoughResources::createWithPrice(price, kPremium, false);
        if (shortagePopup)
            openPopupWithPopupController(shortagePopup);
        return;
    }
    // Stays off until the reply arrives, so a second tap cannot buy the same speed-up again.
    touchesEnabled = false;
    auto order = getProductOrderData(kSpeedUpButton);
    // The plant travels with the order, so a reply lost before a restart still delivers this speed-up.
    order->itemId = currentPlant;
    // The order is stored before the request goes out, so that it already exists if the reply is
    // lost. A failed write is only logged and the purchase goes on.
    if (!data->addOrderData(order, true))
        qv::log("HomeLand: the order file could not be written; order %s stays pending in memory", order->orderId.c_str());
    // Captured by value because another plant may be in view when the reply arrives.
    const int plant = currentPlant;
    const std::string orderId = order->orderId;
    // The scene stays alive until the server answers, also when it was left meanwhile.
    engine::Ref* self = this;
    self->retain();
    NetDataMgr::getInstance()->accountJewelConsume(price, orderId, [this, self, plant, orderId](const ErrorNetMsg& outcome) {
        const auto player = GameData::sharedData();
        // Refused by the server: nothing was charged. A lost reply keeps the order for the recovery at start.
        if (outcome.kind == 0 || outcome.kind == 1)
            player->removeOrderDaataById(orderId);
        if (outcome.kind == 0)
            player->ToSpeedUpProductionBack(plant, true);
        else
            player->clearPendingSpeedUp();
        touchesEnabled = true;
        if (outcome.kind != 0)
            displayTipsMsg(outcome.message);
        else
            cashAmountUpdated();
        // Must come last and be reached on every path: it balances the retain above, and the scene
        // may be destroyed by it, so no member may be used afterwards.
        self->release();
    });
}

// The same pending speed-up as with premium currency, paid for by watching a video; no order is
// created and no touches are locked here.
void HomeLand::speedUpWithVideo()
{
    const auto data = GameData::sharedData();
    if (currentPlant < 0 || currentPlant >= kArsenal || !data->ToSpeedUpProduction(currentPlant))
        return;
    const auto helper = FyberHelper::sharedHelper();
    // Checked again at the tap, because the button may have been enabled by an earlier check that
    // no longer holds.
    if (!helper->canPlayAdWithPlacementId(VideoPlacementPlantBoost)) {
        data->clearPendingSpeedUp();
        return;
    }
    const int plant = currentPlant;
    engine::Ref* self = this;
    // Keeps the scene alive while the video runs; the callback releases it as its last step.
    self->retain();
    helper->playAdWithPlacementId(VideoPlacementPlantBoost, [this, self, plant](qv::FyberEndType end) {
        const auto player = GameData::sharedData();
        if (end == kWatchedToEnd) {
            player->ToSpeedUpProductionBack(plant, false);
            // The watched video's speed-up goes to the server now, not with the periodic send.
            PlayerDataServer::sendGrantNow();
            cashAmountUpdated();
        } else {
            player->clearPendingSpeedUp();
        }
        const auto fyber = FyberHelper::sharedHelper();
        // The label is refreshed however the video ended and shows the views left of the daily
        // limit: a limit of 5 with 2 views today reads "3/5".
        const int32_t limit = fyber->dailyLimit(VideoPlacementPlantBoost);
        if (videoCountLabel)
            videoCountLabel->updateText(QVUtils::sprintf("%d/%d", limit - fyber->viewsToday(VideoPlacementPlantBoost), limit));
        self->release();
    });
}
