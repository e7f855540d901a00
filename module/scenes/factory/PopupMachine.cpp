/*
 * Runs the popup of one factory machine in two modes: a boost offer with a live countdown, and an
 * invitation to use or get a mysterious zombie. The creation calls store the machine's record and
 * the mode first, because the common init chooses size and layout from them. In boost mode a
 * status refresh at intervals derives the bar, price, buttons and product counts from the record
 * and the clock. A purchase and a fully watched video both end in the same delivery step, which
 * marks the machine and announces it by event. An order answered later is settled from the order's
 * machine id instead of the popup's state.
 */
#include "module/scenes/factory/PopupMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/render/Label.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameDOrder.h"
#include "module/data/GameState.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/factory/KioskZombieGraphics.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/NumberBackground.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/PauseManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"

// Events pass a pointer to this value, so it is static and outlives the popup. The next event
// overwrites it, so a listener should read it during the call.
int32_t PopupMachine::eventMachineId = 0;

namespace {

std::string text(const char* key) { return TextManager::sharedManager()->localizedStringForKey(key); }

// Needs a parent that is not null. The label is attached here and also returned, so that the
// caller can keep it for later text changes.
std::shared_ptr<engine::Label> numberLabel(engine::Node* parent, const engine::Vec2& at)
{
    auto* label = engine::Label::createWithBMFont("double_font.fnt", "0");
    if (!label)
        return nullptr;
    auto held = qv_adopt(label);
    held->setScale(0.4f);
    held->setPosition(at);
    parent->addChild(label);
    return held;
}

} // namespace

std::shared_ptr<PopupMachine> PopupMachine::createTurboPopupWithMachineId(MachineIds id, const std::shared_ptr<TutorialLayer>& layer)
{
    return qv_engine_allocator<PopupMachine>::allocWith([&](PopupMachine& popup) { return popup.initTurboPopupWithMachineId(id, layer); });
}

std::shared_ptr<PopupMachine> PopupMachine::createUseMysteriousPopupWithMachineId(MachineIds id, const std::shared_ptr<TutorialLayer>& layer,
                                                                                  bool owned)
{
    return qv_engine_allocator<PopupMachine>::allocWith(
        [&](PopupMachine& popup) { return popup.initUseMysteriousPopupWithMachineId(id, layer, owned); });
}

// The flags are set before init because init branches on them. Without a record the creation fails
// here, before init reads through it.
bool PopupMachine::initTurboPopupWithMachineId(MachineIds id, const std::shared_ptr<TutorialLayer>& layer)
{
    const auto data = GameData::sharedData();
    machineId = id;
    machineIdString = data->machineIdStringWithIdNumber(id);
    record = data->machineDataWithIdString(machineIdString);
    tutorialLayer = layer;
    boostMode = true;
    return record && init();
}

// Same order of steps as for the boost popup. The owned flag picks the title image, the use or get
// texts and the check mark on the machine.
bool PopupMachine::initUseMysteriousPopupWithMachineId(MachineIds id, const std::shared_ptr<TutorialLayer>& layer, bool owned)
{
    const auto data = GameData::sharedData();
    machineId = id;
    machineIdString = data->machineIdStringWithIdNumber(id);
    record = data->machineDataWithIdString(machineIdString);
    tutorialLayer = layer;
    mysteriousMode = true;
    ownsMysteriousZombie = owned;
    return record && init();
}

bool PopupMachine::init()
{
    popupType = 0;
    // Times, amounts and pictures depend on the machine's present product and speed levels, so the
    // design is taken afresh for this popup.
    design = MachineInfo::infoWithMachineId(machineId, record->productLevel, record->speedLevel);
    const bool phone = HardwareDetection::platformType() == 2;
    // An unbought machine gets a smaller popup whatever the mode, and keeps the default title
    // image and opening offset.
    if (!record->bought) {
        popupSize = {640.0f, 440.0f};
    } else if (mysteriousMode) {
        popupSize = {667.0f, 532.0f};
        titleImageType = ownsMysteriousZombie ? 34 : 33;
        openOffset = {0.0f, phone ? -26.0f : -20.0f};
    } else {
        popupSize = {700.0f, 620.0f};
        titleImageType = 2;
        openOffset = {0.0f, phone ? -26.0f : -30.0f};
    }
    if (phone && record->bought)
        popupScale = 0.9f * HardwareDetection::contentScale();
    if (!PopupController::init())
        return false;
    // Both builders attach to backgroundNode and return without building when it is missing, so
    // they run after the base init.
    if (mysteriousMode) {
        buildMysteriousLayout();
    } else if (boostMode) {
        buildBoostLayout();
        // Fills the empty labels and sets the bar at once instead of waiting for the first
        // periodic refresh.
        updateStatus();
    }
    return true;
}

void PopupMachine::buildBoostLayout()
{
    engine::Node* content = backgroundNode.get();
    if (!content)
        return;
    createNormalBoxedAreaAtPosition({0.0f, -105.0f}, 600.0f, 308.0f, -1.0f);
    // The pieces are added from back to front: dark track, green fill, shine, then the frame over
    // the edges.
    if (auto bar = QVUtils::createSprite("empty_popup.png", {0.0f, -11.0f}, 1.0f, {0.0f, 0.0f})) {
        content->addChild(bar.get());
        if (auto track = QVUtils::createSprite("chrome_progressbar_piece.png")) {
            track->setColor({0, 0, 0});
            track->setScaleX(kBarWidth / 10.0f);
            bar->addChild(track.get());
        }
        // Anchored at its left middle and placed at the bar's left end, so changing scaleX moves
        // the right edge only.
        if ((barFill = QVUtils::createSprite("chrome_progressbar_piece.png", {-kBarWidth / 2.0f, 0.0f}, 1.0f, {0.0f, 0.5f}))) {
            barFill->setScaleX(0.0f);
            barFill->setColor({78, 204, 58});
            bar->addChild(barFill.get());
        }
        if (auto shine = QVUtils::createSprite("chrome_progressbar_piece_shine.png"))
            bar->addChild(shine.get());
        if (auto frame = QVUtils::createSprite("chrome_progressbar.png"))
            bar->addChild(frame.get());
    }
    if (auto title = QVUtils::createSprite(design->titleGraphics, {0.0f, 138.0f}, 1.15f))
        content->addChild(title.get());
    if ((boostButton = createBuybuttonWithType(69, kBoostButton, 1)))
        boostButton->setPosition(0.0f, -243.0f);
    const float buttonWidth = boostButton ? boostButton->lookRect.size.width : 200.0f;
    const float buttonHeight = boostButton ? boostButton->lookRect.size.height : 80.0f;
    // Starts hidden and disabled; it is revealed further down if videos may be offered to this
    // player.
    if ((videoButton = createButtonWithType(72, kVideoButton))) {
        videoButton->setName("control:machine-video");
        videoButton->setPosition(buttonWidth * 0.5f + 5.0f, -243.0f);
        videoButton->setVisible(false);
        if (auto button = buttonWithId(kVideoButton))
            button->disableButton();
        if ((waitText = TextContainer::create("", TextStyles(11), 0.35f, false))) {
            waitText->setPosition(0.0f, 30.0f);
            waitText->updateColor({255, 228, 0});
            videoButton->addChild(waitText.get());
        }
        if ((viewsText = TextContainer::create("", TextStyles(11), 0.35f, false))) {
            viewsText->setPosition(0.0f, -30.0f);
            viewsText->updateColor({255, 228, 0});
            videoButton->addChild(viewsText.get());
            updateViewsText();
        }
    }
    const auto data = GameData::sharedData();
    // With a video on offer the two buttons stand side by side. At width 200 the centres are -105
    // and 105, which puts the boost button's right edge 5 units left of the middle. Otherwise the
    // boost button stays centred.
    if (IAPHelper::isShowAd() && data->playerLevel() >= GameData::levelWhenCanWatchVideosForBoost() && videoButton) {
        if (boostButton)
            boostButton->setPositionX(-(buttonWidth * 0.5f) - 5.0f);
        videoButton->setVisible(true);
        if (FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kVideoPlacement)) {
            if (auto button = buttonWithId(kVideoButton))
                button->enableButton();
            videoButton->showEnabledState();
            // This tutorial counts as completed as soon as a playable video is pointed out, not
            // when it is watched.
            if (tutorialLayer && TutorialLayer::isCurrentTutorial('1')) {
                data->updateTutorialAsCompleted('1');
                TutorialLayer::setCurrentTutorial(0);
                if (auto button = buttonWithId(kVideoButton))
                    button->highlightButton();
                tutorialLayer->showUiArrowAtPosition(videoButton->convertToWorldSpace({}), UIArrowRotation180, 60.0f);
            }
        } else {
            videoButton->showDisabledState();
        }
    }
    if ((helpText = TextContainer::create(text("TEXT_MACHINE_BOOSTER_HELP"), TextStyles(3), 0.4f, false))) {
        helpText->setPosition(0.0f, -243.0f + buttonHeight * 0.5f + 18.0f);
        content->addChild(helpText.get());
    }
    if ((timeLabel = TextContainer::create("", TextStyles(4), 0.5f, false))) {
        timeLabel->setPosition(0.0f, -11.0f);
        content->addChild(timeLabel.get(), 5);
    }
    // Read once when the popup is built. Without kiosk info there is no free boost.
    freeBoost = data->getKioskInfo() && data->getKioskInfo()->factoryHintFlag;
    const auto product = ProductsInfo::infoWithProductId(MachineInfo::productIdWithMachineId(machineId, record->productLevel));
    // The left plate shows the product icon and the number of products to come, the right one a
    // coin and their value. The side also decides which member keeps the label; it stays null if
    // its plate cannot be made, and updateStatus skips it.
    for (const float x : {-87.0f, 87.0f}) {
        auto plate = NumberBackground::createWithType(13, 1, 112.0f);
        if (!plate)
            continue;
        plate->updateOpacity(0.4f);
        plate->setPosition(x, -92.0f);
        content->addChild(plate.get());
        const bool left = x < 0.0f;
        if (auto icon = QVUtils::createSprite(left ? product->iconFrame : std::string("popup_coin_icon.png"), {-40.0f, 0.0f},
                                              left ? 0.6f : 0.85f))
            plate->addChild(icon.get());
        (left ? productsLeftLabel : valueLabel) = numberLabel(plate.get(), {10.0f, 0.0f});
    }
}

// Clamped so that a clock set back gives 0 and a finished run gives the full time. With start 100
// and total 60, time 130 gives 30 and time 200 gives 60. The total is kept from going negative
// because clamp needs ordered bounds.
double PopupMachine::elapsedSeconds() const
{
    if (!record->producing)
        return 0.0;
    const double total = std::max(design->productionSeconds, 0);
    return std::clamp(TimerController::currentTimeStamp() - record->productionStart, 0.0, total);
}

// Drops the fraction: 60 seconds with 30.5 elapsed leaves 29. A machine that is not producing
// reports its whole production time.
int PopupMachine::secondsLeft() const
{
    const int total = std::max(design->productionSeconds, 0);
    return std::max(static_cast<int>(total - elapsedSeconds()), 0);
}

void PopupMachine::updateViewsText()
{
    if (!viewsText)
        return;
    // Shows the views left rather than those used: a limit of 5 with 2 watched reads "3/5".
    const auto videos = FyberHelper::sharedHelper();
    const int32_t limit = videos->dailyLimit(kVideoPlacement);
    viewsText->updateText(QVUtils::sprintf("%d/%d", limit - videos->viewsToday(kVideoPlacement), limit));
}

// Switches the boost button, help text and video button together. The clickable state and the look
// of a button are separate, so both are set. Hiding the boost hides the video as well.
void PopupMachine::showBoost(bool shown)
{
    if (auto button = buttonWithId(kBoostButton))
        shown ? button->enableButton() : button->disableButton();
    if (boostButton)
        boostButton->setVisible(shown);
    if (helpText)
        helpText->setVisible(shown);
    const bool videoOffered = shown && IAPHelper::isShowAd()
                              && GameData::sharedData()->playerLevel() >= GameData::levelWhenCanWatchVideosForBoost();
    if (videoOffered)
        updateViewsText();
    if (videoButton) {
        videoButton->setVisible(videoOffered);
        // The video button may be visible yet disabled: it is offered by player level and ad
        // setting, but can be pressed only when a video is playable.
        const bool canPlay = videoOffered && FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kVideoPlacement);
        if (auto button = buttonWithId(kVideoButton))
            canPlay ? button->enableButton() : button->disableButton();
        canPlay ? videoButton->showEnabledState() : videoButton->showDisabledState();
    }
}

// Recomputes the whole boost display from the record and the clock, so it may be called at any
// time while the record is held. In the mysterious mode it does nothing.
void PopupMachine::updateStatus()
{
    if (!boostMode)
        return;
    // Starts at 0, so no waiting time is shown unless the call reports one of at least 1.
    int32_t wait = 0;
    if (FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kVideoPlacement, &wait)) {
        if (waitText)
            waitText->setVisible(false);
    } else if (waitText) {
        waitText->setVisible(wait >= 1);
        if (wait >= 1)
            waitText->updateText(TimerController::formatTime(wait, TimeFormatTypes(6)));
    }
    const int total = std::max(design->productionSeconds, 0);
    const int left = secondsLeft();
    // The bar follows the exact time; only the label and the price count whole seconds.
    float fillWidth = kBarWidth;
    // The bar empties as time passes: halfway through the run it is half as wide. A machine at
    // rest keeps the full bar, and the test of total avoids a division by zero.
    if (record->producing && total > 0)
        fillWidth = static_cast<float>((1.0 - elapsedSeconds() / total) * kBarWidth);
    // Rounded to whole units first, then divided by 10, the width that the track's scale also
    // assumes for the piece.
    if (barFill)
        barFill->setScaleX(std::round(fillWidth) / 10.0f);
    if (timeLabel)
        timeLabel->updateText(TimerController::formatTime(left));
    // A boosted machine has nothing left to sell, so the offer and the time text go while the
    // popup stays as it is.
    if (record->boosted) {
        showBoost(false);
        if (timeLabel)
            timeLabel->updateText("");
    } else {
        int price = boostPriceForSecondsLeft(left);
        // The popup closes by itself when the run is about to end. The two flags keep this from
        // starting before the popup is ready, or a second time while it is closing.
        if (left <= 1 && ready && !closing)
            animateOut();
        // No offer is made when the price comes out as 0 or too little time is left. The test uses
        // the real price, so it applies to a free boost too.
        if (price != 0 && left > design->boostMinSeconds) {
            showBoost(true);
            if (freeBoost) {
                // The arrow is shown once and waits until the popup is ready. arrowShown keeps
                // later refreshes from placing it again.
                if (!arrowShown && ready && tutorialLayer && boostButton) {
                    if (auto button = buttonWithId(kBoostButton))
                        button->highlightButton();
                    tutorialLayer->showUiArrowAtPosition(boostButton->convertToWorldSpace({}), UIArrowRotation0, 80.0f);
                    arrowShown = true;
                }
                // Set after the price test above; set earlier, it would make the free offer
                // disappear.
                price = 0;
            }
            if (boostButton)
                boostButton->updatePrice(price);
        } else {
            showBoost(false);
            // The arrow would point at a hidden button. Clearing the flag lets it return if the
            // offer does.
            if (freeBoost && arrowShown && tutorialLayer) {
                tutorialLayer->hideUiArrow();
                arrowShown = false;
            }
        }
    }
    // While producing, the products already made are taken off: 10 per run with 4 made leaves 6,
    // and at a unit price of 5 the value reads 30. A machine at rest shows a whole run.
    const int n = design->productAmount;
    const int made = record->machineValueA;
    const int toCome = record->producing ? std::max(n - made, 0) : n;
    if (productsLeftLabel)
        productsLeftLabel->setString(QVUtils::sprintf("%d", toCome));
    const int unit =
        ProductsInfo::infoWithProductId(ProductsInfo::productIdWithProductType(static_cast<ProductTypes>(record->productType()), record->productLevel))
            ->price;
    if (valueLabel)
        valueLabel->setString(QVUtils::sprintf("%d", unit * toCome));
}

void PopupMachine::update(float dt)
{
    PopupController::update(dt);
    // Refreshing on selected frames only spares the text and button work on the others. The
    // countdown stays right because the time is computed from time stamps, not added up per frame.
    if (GameState::sharedState()->matchesFrameNumber(10))
        updateStatus();
}

void PopupMachine::buildMysteriousLayout()
{
    engine::Node* content = backgroundNode.get();
    if (!content)
        return;
    const float w = popupSize.width;
    const float h = popupSize.height;
    std::shared_ptr<ScalableBgSprite> firstBox;
    // Three styles are stacked on the same rectangle. The first one that could be made is kept to
    // carry the theme text.
    for (const BoxedAreaTypes style : {BoxedAreaTypes(1), BoxedAreaTypes(3), BoxedAreaTypes(2)}) {
        auto box = createBoxedAreaWithType(style, {w / 2.0f - 250.0f, -h / 2.0f + 150.0f}, 380.0f, 260.0f, -1.0f);
        if (!firstBox)
            firstBox = box;
    }
    createMachineImage(true, ownsMysteriousZombie);
    const WorldThemes theme = ZombieInfoForProducts::infoWithZombieId(design->mysteriousZombieId)->theme;
    // This list and the next share one index, the theme value, so they must keep the same order
    // and length.
    static const char* const kUse[] = {"TEXT_UI_USE_MYSTERIOUS_SWAMP", "TEXT_UI_USE_MYSTERIOUS_BEACH", "TEXT_UI_USE_MYSTERIOUS_SNOW",
                                       "TEXT_UI_USE_MYSTERIOUS_CHINATOWN", "TEXT_UI_USE_MYSTERIOUS_LAGOON"};
    static const char* const kGet[] = {"TEXT_UI_GET_MYSTERIOUS_SWAMP", "TEXT_UI_GET_MYSTERIOUS_BEACH", "TEXT_UI_GET_MYSTERIOUS_SNOW",
                                       "TEXT_UI_GET_MYSTERIOUS_CHINATOWN", "TEXT_UI_GET_MYSTERIOUS_LAGOON"};
    // Themes 1 to 4 pick their own text; any other value falls back to the first entry, which also
    // keeps the index inside the lists.
    const int index = theme >= 1 && theme <= 4 ? static_cast<int>(theme) : 0;
    if (auto themeText = TextContainer::create(text(ownsMysteriousZombie ? kUse[index] : kGet[index]), TextStyles(0), 0.5f, false, 342.0f,
                                               260.0f, 1, 1)) {
        themeText->setPosition(0.0f, 70.0f);
        if (firstBox)
            firstBox->addChild(themeText.get());
        else
            content->addChild(themeText.get());
    }
    if (auto title = QVUtils::createSprite(design->titleGraphics, {0.0f, h / 2.0f - 70.0f}, 1.25f, {0.5f, 1.0f}))
        content->addChild(title.get());
    // Placed at the same x as the box above, so it stays centred on it for either popup size: 83.5
    // at width 667 and 70 at width 640.
    if (auto use = createButtonWithType(196, kMysteriousButton)) {
        use->setPosition(w / 2.0f - 250.0f, -h / 2.0f + 100.0f);
        use->updateText(text(ownsMysteriousZombie ? "TEXT_UI_USE_MYSTERIOUS_BUTTON" : "TEXT_UI_GET_MYSTERIOUS_BUTTON"));
    }
    if (auto hint = createButtonWithType(40, kHintButton))
        hint->setPosition(-w / 2.0f + 46.0f, h / 2.0f - 130.0f);
}

// Assembles a still picture of the machine. The order of adding is the drawing order, so the
// zombie holder comes after the machine's bottom and before the presser and glass, which then lie
// over the figure.
void PopupMachine::createMachineImage(bool preview, bool owned)
{
    engine::Node* content = backgroundNode.get();
    if (boostMode || !content)
        return;
    auto container = QVUtils::createSprite("empty_popup.png", {}, 1.0f, {0.0f, 0.0f});
    if (!container)
        return;
    content->addChild(container.get());
    auto body = QVUtils::createSprite("empty_kiosk.png", {0.0f, -115.0f}, 1.0f, {0.0f, 0.0f});
    if (!body)
        return;
    container->addChild(body.get());
    // A part that cannot be made yields null and the picture goes on without it, which is why
    // later steps test their parts.
    const auto add = [&](const char* frame, const engine::Vec2& at, const engine::Vec2& anchor) {
        auto sprite = QVUtils::createSprite(frame, at, 1.0f, anchor);
        if (sprite)
            body->addChild(sprite.get());
        return sprite;
    };
    // One full turn every 5 seconds, for as long as the picture exists.
    if (auto glow = add("big_icon_glow.png", {0.0f, 60.0f}, {0.5f, 0.5f}))
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.0f, 360.0f)));
    add("machine_stand_1.png", {0.0f, -36.0f}, {0.5f, 0.5f});
    auto bottom = add("machine_bottom_1.png", {0.0f, -7.0f}, {0.5f, 0.5f});
    auto zombies = add("empty_kiosk.png", {}, {0.0f, 0.0f});
    auto presser = add("machine_pump_presser_1.png", {}, {0.5f, 0.5f});
    auto bar = add("machine_pump_bar_1.png", {}, {0.5f, 1.0f});
    auto glass = add("machine_glass_1.png", {}, {0.5f, 1.0f});
    auto top = add("machine_top_1.png", {0.0f, 134.0f}, {0.5f, 0.5f});
    if (auto stand = add("empty_kiosk.png", {0.0f, std::round(134.0f + 11.0f)}, {0.0f, 0.0f}))
        if (auto standPicture = QVUtils::createSprite("machine_product_stand.png", {}, 1.0f, {0.4857143f, 0.16363636f}))
            stand->addChild(standPicture.get());
    // A bought machine is drawn slightly larger: 0.55 wide and 0.865 tall, against 0.5 and 0.85
    // for an unbought one.
    const float growth = record->bought ? 0.1f : 0.0f;
    const float wide = 0.5f + 0.5f * growth;
    const float tall = 0.85f + 0.15f * growth;
    for (const auto& part : {top, bottom, presser})
        if (part)
            part->setScale(wide, tall);
    // The glass hangs from its top edge at 128. Taking its picture as 148 tall, the scale brings
    // its lower edge to 0.
    if (glass) {
        glass->setPosition(0.0f, 128.0f);
        glass->setScale(wide, 128.0f / 148.0f);
    }
    if (bar) {
        bar->setPosition(0.0f, 128.0f);
        bar->setScaleX(wide);
    }
    const float presserY = record->bought ? 119.0f : 70.0f;
    if (presser)
        presser->setPosition(0.0f, presserY);
    // Stretches the bar from its top at 128 down to the presser, taking the picture as 64 tall:
    // about 0.14 for a presser at 119 and 0.91 at 70. The bar's position must be set before this.
    if (bar)
        bar->setScaleY((bar->getPositionY() - presserY) / 64.0f);
    if (record->bought && zombies) {
        const ZombieIds kind = design->mysteriousZombieId;
        if (auto figure = KioskZombieGraphics::createWithZombieId(kind, false)) {
            // Kind 31 has figure height 72 and kinds 32 to 35 have 115, which this scale brings to
            // about 86. The squeeze spring is not started here, so the scale stays as set.
            if (kind != 31)
                figure->setScale(0.75f);
            figure->tintAsFrontZombie();
            // Replaces the front tint with black while the player has no mysterious zombie. This
            // asks the game data and not the owned argument, which controls the check mark.
            if (!GameData::sharedData()->playerHasMysteriousZombie())
                figure->tintAsSilhouetteZombie();
            zombies->addChild(figure.get());
        }
    }
    if (preview && owned)
        if (auto check = QVUtils::createSprite("check_mark.png", {52.0f, -127.0f}))
            container->addChild(check.get());
    if (record->bought) {
        container->setPosition(-230.0f, -60.0f);
    } else {
        container->setPosition(-130.0f, -16.0f);
        container->setScale(0.8f);
    }
    // The product picture hangs on the content node, so its place is converted from the container
    // and its scale copied. Both must therefore be final by now: the point lands at (-228, 32) for
    // a bought machine and (-128.4, 57.6) for an unbought one.
    const auto product = ProductsInfo::infoWithProductId(MachineInfo::productIdWithMachineId(machineId, record->productLevel));
    if (auto picture = QVUtils::createSprite(product->iconFrame, content->convertToNodeSpace(container->convertToWorldSpace({2.0f, 92.0f})))) {
        picture->setRotation(18.0f);
        picture->setScale(container->getScale());
        content->addChild(picture.get());
    }
}

std::shared_ptr<ProductOrderData> PopupMachine::getProductOrderData(int32_t buttonId)
{
    auto order = GameDOrder::getProductOrderData(buttonId, kOrderScreenCode);
    // Ties the order to the machine, so that orderBoughtSucceed can find it without this popup.
    order->itemId = machineId;
    // Kept pending until the boost is given, so a reply lost before a restart is asked about again.
    if (!GameData::sharedData()->addOrderData(order, true))
        qv::log("machine popup: the order file could not be written; order %s stays pending in memory", order->orderId.c_str());
    // Remembered even when the file could not be written, so that itemBought can remove the order
    // after delivery.
    pendingOrder = order;
    return order;
}

// Finishes a completed purchase; buttons other than the boost button are ignored. The boost is
// delivered before the order is removed, so an interruption between the two leaves the order
// pending rather than lost.
void PopupMachine::itemBought(int32_t buttonId)
{
    if (buttonId != kBoostButton)
        return;
    const auto data = GameData::sharedData();
    // Uses up the free boost and saves that at once, so the next popup reads the flag as cleared.
    if (freeBoost && data->getKioskInfo()) {
        data->getKioskInfo()->lastPopupTime = TimerController::currentTimeStamp();
        data->getKioskInfo()->factoryHintFlag = false;
        data->saveKioskData();
    }
    // The price last shown by updateStatus, which is 0 for a free boost.
    const int price = boostButton ? boostButton->price : 0;
    AnalyticsHelper::trackBuyItemPlutoniumEventForBoostMachine(machineId, price);
    deliverBoost();
    if (pendingOrder) {
        data->removeOrderDaataById(pendingOrder->orderId);
        pendingOrder.reset();
    }
    animateOut();
}

// Shared by the purchase and the video reward. The machine is marked before the event goes out, so
// listeners see it boosted, and the id is stored first because they read it through the pointer.
void PopupMachine::deliverBoost()
{
    GameData::sharedData()->machineBoosted(record);
    eventMachineId = machineId;
    QVUtils::dispatchCustomEvent(eventName("MACHINE_BOOSTED"), &eventMachineId);
}

// Settles an order from its own data, without using the popup's record. It marks the machine but
// sends no event.
void PopupMachine::orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order)
{
    if (!order)
        return;
    const auto data = GameData::sharedData();
    const auto machine = data->machineDataWithIdNumber(order->itemId);
    // A run that has ended or is already boosted is left unchanged, so a repeated answer does not
    // boost twice.
    if (!machine || !machine->producing || machine->boosted) {
        qv::log("boost order %s: machine %d has nothing left to boost", order->orderId.c_str(), order->itemId);
        return;
    }
    data->machineBoosted(machine);
}

void PopupMachine::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint, const std::shared_ptr<ButtonData>& button)
{
    switch (buttonId) {
    case kVideoButton:
        // Asked again at the click, because availability may have changed since the last refresh.
        if (FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kVideoPlacement)) {
            PauseManager::sharedManager()->pauseForVideoOpening();
            GameState::sharedState()->ignoreNextForeground = true;
            // The callback runs after this function has returned, so it holds a reference that
            // keeps the popup alive until then.
            std::shared_ptr<PopupController> keep = qv_adopt(static_cast<PopupController*>(this));
            FyberHelper::sharedHelper()->playAdWithPlacementId(kVideoPlacement, [this, keep](qv::FyberEndType result) {
                // Result 1 alone earns the boost. After any other ending the popup stays open and
                // the machine is unchanged.
                if (result != 1)
                    return;
                AnalyticsHelper::trackBuyItemPlutoniumEventForBoostMachine(machineId, 0);
                deliverBoost();
                // The watched video's boost goes to the server now, not with the periodic send.
                PlayerDataServer::sendGrantNow();
                animateOut();
            });
        }
        break;
    // Only announces the wish and closes, both when the zombie is owned and when it is not. What
    // follows is up to the listeners.
    case kMysteriousButton:
        eventMachineId = machineId;
        QVUtils::dispatchCustomEvent(eventName("USE_Mysterious_IN_SQUEEZER"), &eventMachineId);
        animateOut();
        break;
    case kHintButton:
        // A tap that has just closed a hint bubble must not open a new one, or the bubble could
        // not be dismissed with this button.
        if (!touchPoint || !touchPoint->closedHintBubbles)
            if (auto hint = buttonWithId(kHintButton); hint && hint->getContainerNode())
                addChallengeHelpText(text("TEXT_UI_MYSTERIOUS_HINT_TEXT"), hint->getContainerNode()->convertToWorldSpace({50.0f, 0.0f}));
        break;
    default: PopupController::buttonClicked(buttonId, touchPoint, button); break;
    }
}

// Releasing the tutorial layer stops a refresh during the closing animation from showing the arrow
// again.
void PopupMachine::animateOut()
{
    PopupController::animateOut();
    if (tutorialLayer)
        tutorialLayer->hideUiArrow();
    tutorialLayer.reset();
}

// The record is kept until the animation has ended because updateStatus may still read it while
// the popup is closing.
void PopupMachine::animateOutComplete()
{
    record.reset();
    PopupController::animateOutComplete();
}
