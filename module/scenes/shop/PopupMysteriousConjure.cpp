/*
 * Sells a priced draw and shows its results as cards that shuffle, spread out and open one after
 * another. init lays out the panel, the odds, the buttons and a single placeholder card. A
 * purchase arrives through itemBought, which stores the results and starts a chain of action
 * callbacks: createZombieIcons, shuffleFinished, moveFinished, openCardFinished. The buttons it
 * disables come back when the last card has opened. Price, product and odds are read from the
 * shared misc record, so they are refreshed after a draw.
 */
#include "module/scenes/shop/PopupMysteriousConjure.h"

#include <algorithm>

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameDOrder.h"
#include "module/data/ProductOrderData.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/shop/PopupZombieConjure.h"
#include "module/scenes/shop/PopupZombieUpgrade.h"
#include "module/scenes/shop/ShopTypes.h"
#include "module/ui/ButtonData.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/scenes/shop/ShopLayout.h"

namespace {

// Indexed by the summons already counted. The table and the product steps share the range 0 to 23
// and must change together.
constexpr int32_t kPrices[24] = {1, 2, 4, 6, 8, 10, 12, 15, 18, 21, 24, 27, 30, 34, 38, 42, 46, 50, 55, 60, 65, 70, 75, 80};
constexpr float kCardStep = 188;
// The chances in the record's order: quality 3, quality 4, gold, resource, high-quality zombie.
constexpr std::size_t kChanceOfText[5] = {2, 3, 0, 1, 4};

} // namespace

int32_t PopupMysteriousConjure::priceForCount(int32_t count)
{
    // Count 0 costs 1 and count 5 costs 10; from 23 on the price stays at 80.
    return kPrices[std::clamp(count, 0, 23)];
}

std::string PopupMysteriousConjure::productForCount(int32_t count)
{
    // Count 0 gives product0121, count 5 product0126, and 23 or more product0144.
    return QVUtils::sprintf("product%04d", 121 + std::clamp(count, 0, 23));
}

std::shared_ptr<PopupMysteriousConjure> PopupMysteriousConjure::create()
{
    return qv_engine_allocator<PopupMysteriousConjure>::allocWith([](PopupMysteriousConjure& popup) { return popup.init(); });
}

bool PopupMysteriousConjure::init()
{
    // Type, size, offset and scale are set ahead of the base init, so it runs with this popup's
    // values.
    popupType = shoppopup::kMysteriousSummon;
    popupSize = engine::Size(700, 610);
    openOffset = engine::Vec2(0, -20);
    popupScale = HardwareDetection::realWinSize().height / 768.0f;
    if (HardwareDetection::platformType() == HardwareDetection::kPlatformPhone) {
        popupScale = HardwareDetection::contentScale() * 0.9f;
        openOffset = engine::Vec2(0, -26);
    }
    if (!PopupController::init())
        return false;
    // Skips a null node, so a sprite or text that could not be created leaves a gap instead of a
    // crash. Needs contentRoot, hence its use only after the base init.
    const auto place = [this](const std::shared_ptr<engine::Node>& node, const engine::Vec2& at) {
        if (!node)
            return;
        node->setPosition(at);
        contentRoot->addChild(node.get());
    };
    place(QVUtils::createSprite("MysteriousConjuretitle.png"), engine::Vec2(-18, popupSize.height / 2 - 40));
    // Comes before the odds and the price are filled in below, so they show the record as this
    // check leaves it.
    GameData::sharedData()->checkAndUpdateMysteriousConjureTime();
    const engine::Vec2 p(0, -130);
    if (auto panel = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "generic_button_bg", 690, 168, 24, 0.0f)) {
        panel->tintToColor({132, 132, 132});
        panel->updateOpacity(0.4f);
        place(panel, p);
    }
    const TextManager* texts = TextManager::sharedManager();
    const auto label = [&](const char* key, float scale, const engine::Vec2& at, int alignment) {
        auto shown = TextContainer::create(texts->localizedStringForKey(key), 3, scale, true, 200, alignment, TextContainer::kAlignTop);
        place(shown, at);
        return shown;
    };
    if (auto other = label("TEXT_MYSTERIOUS_OTHER", 0.4f, p + engine::Vec2(0, 62), TextContainer::kAlignCenter))
        other->updateColor({255, 253, 158});
    if (auto reset = label("TEXT_MYSTERIOUS_RESET", 0.35f, p + engine::Vec2(0, -75), TextContainer::kAlignCenter))
        reset->updateColor({255, 255, 0});
    struct Row {
        const char* key;
        engine::Vec2 labelAt;
        engine::Vec2 textAt;
    };
    // The row order is tied to kChanceOfText: row 0, gold, reads chance 2 and row 2 reads chance
    // 0. Reordering one without the other puts odds beside the wrong label.
    const Row rows[5] = {{"TEXT_MYSTERIOUS_GOLD", {-310, 22}, {-70, 24}},   {"TEXT_MYSTERIOUS_RES", {20, 22}, {260, 24}},
                         {"TEXT_MYSTERIOUS_THREE", {-310, -7}, {-108, -5}}, {"TEXT_MYSTERIOUS_FOUR", {20, -7}, {222, -5}},
                         {"TEXT_MYSTERIOUS_MATERIAL", {-310, -36}, {-70, -34}}};
    for (std::size_t i = 0; i < 5; ++i) {
        label(rows[i].key, 0.35f, p + rows[i].labelAt, TextContainer::kAlignLeft);
        // The text is a placeholder that updateChanceTexts replaces; it stays if there is no misc
        // record.
        chanceTexts[i] = TextContainer::create("1%", 3, 0.4f, true, 200, TextContainer::kAlignLeft, TextContainer::kAlignTop);
        if (chanceTexts[i])
            chanceTexts[i]->updateColor({255, 255, 0});
        place(chanceTexts[i], p + rows[i].textAt);
    }
    updateChanceTexts();
    createZombieIcons();
    if (auto buy = createBuybuttonWithType(70, kBuy, 1)) {
        buy->setPosition(-120, -272);
        buy->setTag(311);
    }
    // Replaces the price of 1 the button was created with and sets its product.
    updateBuyButton();
    if (auto confirm = createButtonWithType(172, kConfirm))
        confirm->setPosition(120, -272);
    place(TextContainer::create(texts->localizedStringForKey("TEXT_BUTTON_ZOMBIE_STRENGTHEN_CONFIRM"), 0, 0.4f, true, 200),
          engine::Vec2(120, -272));
    return true;
}

void PopupMysteriousConjure::updateChanceTexts()
{
    const auto misc = GameData::sharedData()->getMiscData();
    if (!misc)
        return;
    for (std::size_t i = 0; i < 5; ++i)
        if (chanceTexts[i])
            chanceTexts[i]->updateText(QVUtils::sprintf("%.0f%%", misc->mysteriousChances[kChanceOfText[i]] * 100));
}

void PopupMysteriousConjure::updateBuyButton()
{
    const auto misc = GameData::sharedData()->getMiscData();
    // Without a record the button falls back to the first step: price 1, product0121.
    const int32_t count = misc ? misc->mysteriousSummons : 0;
    if (auto buy = buyButtonWithButtonId(kBuy))
        buy->updatePrice(priceForCount(count));
    // The server prices the draw by its step's product, not by the button.
    if (auto button = buttonWithId(kBuy))
        button->serverProductId = productForCount(count);
}

std::shared_ptr<ProductOrderData> PopupMysteriousConjure::getProductOrderData(int32_t buttonId)
{
    return GameDOrder::getProductOrderData(buttonId, shoporder::kMysteriousSummon);
}

void PopupMysteriousConjure::itemBought(int32_t buttonId)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_challenge_score_full.aifc", 1.0f);
    if (buttonId == kBuy) {
        const auto buy = buyButtonWithButtonId(kBuy);
        // Read before updateBuyButton moves the button to the next step. With the count going from
        // 4 to 5, the draw cost 8 but the button would already say 10.
        const int32_t price = buy ? buy->price : 0;
        results = GameData::sharedData()->zombieMysteriousConjure();
        AnalyticsHelper::trackUsedPlutoniumForZombieConjure(price);
        updateBuyButton();
        updateChanceTexts();
        if (buy)
            buy->showDisabledState();
        if (auto button = buttonWithId(kBuy))
            button->disableButton();
        disableButtons();
    }
    dispatchPopupEvent("CASH_AMOUNT_UPDATED");
    createZombieIcons();
}

// Delivers an order without a popup: the returned results are dropped and no card is shown, so the
// delivery is whatever zombieMysteriousConjure does itself.
void PopupMysteriousConjure::orderBoughtSucceed(const std::shared_ptr<ProductOrderData>&)
{
    GameData::sharedData()->zombieMysteriousConjure();
}

void PopupMysteriousConjure::buttonClicked(int32_t buttonId)
{
    if (buttonId == kConfirm)
        animateOut();
}

void PopupMysteriousConjure::createZombieIcons()
{
    for (const auto& icon : icons) {
        // Stops a running shuffle, move or opening, so its callback cannot go on to act on the new
        // cards.
        icon->stopAllActions();
        icon->removeFromParent();
    }
    icons.clear();
    if (cardBackdrop)
        cardBackdrop->removeFromParent();
    iconWidth = 168;
    iconHeight = 165;
    cardBackdrop = QVUtils::createSprite("empty_popup.png");
    contentRoot->addChild(cardBackdrop.get());
    // Before a draw there is one card without data, and no animation starts.
    if (results.empty()) {
        if (auto card = ConjureZombieIcon::createWithConjureData(nullptr)) {
            card->setPosition(0, 50);
            cardBackdrop->addChild(card.get());
            icons.push_back(card);
        }
        return;
    }
    for (const auto& result : results)
        if (auto card = ConjureZombieIcon::createWithConjureData(result)) {
            // The cards are stacked on one spot with only the first visible, so the shuffle
            // appears to involve a single card.
            card->setPosition(0, 50);
            card->setVisible(false);
            cardBackdrop->addChild(card.get());
            icons.push_back(card);
        }
    if (icons.empty())
        return;
    icons.front()->setVisible(true);
    // Captured by the callback to keep the popup alive until the action ends, since the callback
    // uses this.
    std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
    icons.front()->shuffleCard(engine::CallFunc::create([this, keep] { shuffleFinished(); }));
}

void PopupMysteriousConjure::shuffleFinished()
{
    // Must be reset before the moves start, because moveFinished counts up from it.
    movedCount = 0;
    const float n = static_cast<float>(icons.size());
    std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const auto& card = icons[i];
        card->setVisible(true);
        card->setTag(static_cast<int>(i));
        // Centres the row on the stack: three cards move by -188, 0 and 188, two by -94 and 94.
        const float dx = (n - 1) * -kCardStep / 2 + static_cast<float>(i) * kCardStep;
        card->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveBy::create(0.15f, engine::Vec2(dx, 0))),
                                                 engine::CallFunc::create([this, keep] { moveFinished(); })));
    }
}

void PopupMysteriousConjure::moveFinished()
{
    // Runs once per card; only the last arrival goes on, so with three cards the first two calls
    // return here.
    if (++movedCount != static_cast<int32_t>(icons.size()))
        return;
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("jingle-1.aifc", 1.0f);
    std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
    icons.front()->openCard(engine::CallFunc::create([this, keep] { openCardFinished(0); }));
}

void PopupMysteriousConjure::openCardFinished(int32_t index)
{
    // Each opened card starts the next: 0, then 1, then 2. After the last, the buttons that
    // itemBought disabled are enabled again.
    const auto next = static_cast<std::size_t>(index + 1);
    if (next < icons.size()) {
        std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
        icons[next]->openCard(engine::CallFunc::create([this, keep, next] { openCardFinished(static_cast<int32_t>(next)); }));
        return;
    }
    if (auto buy = buyButtonWithButtonId(kBuy))
        buy->showEnabledState();
    if (auto button = buttonWithId(kBuy))
        button->enableButton();
    enableButtons();
}

std::shared_ptr<ConjureZombieIcon> PopupMysteriousConjure::zombieIconAtTouchPoint(const engine::Vec2& point) const
{
    // The cards are children of the backdrop, so the touch is converted to its space, and the hit
    // size is 6 larger than the card each way: 174 by 171.
    if (!cardBackdrop)
        return nullptr;
    // Only zombie results have a card to open.
    return firstNodeAt(icons, cardBackdrop->convertToNodeSpace(point), static_cast<float>(iconWidth + 6), static_cast<float>(iconHeight + 6),
                       [](const ConjureZombieIcon& icon) { return icon.conjureDataType == 4; });
}

void PopupMysteriousConjure::touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    // A finger that ends 30 or more from its start counts as a drag, not a tap.
    if (inputDisabled || !touchPoint || touchPoint->startPoint.distance(touchPoint->currentPoint) >= 30)
        return;
    const auto icon = zombieIconAtTouchPoint(touchPoint->currentPoint);
    if (!icon || !icon->zombieData)
        return;
    auto card = PopupZombieUpgrade::createWithZombieData(icon->zombieData, icon->zombieData);
    if (!card)
        return;
    // Blocks further taps while the child popup is open. Set only once the child exists, so a
    // failed creation leaves input working.
    inputDisabled = true;
    openChildPopup(*this, card, [this] { inputDisabled = false; });
}
