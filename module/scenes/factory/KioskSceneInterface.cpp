// The factory's interface: its round buttons and where each stands, the counters, the row indicator, the
// drones button with its search progress, hiding and showing it all, and its return when popups close.

#include "module/scenes/factory/KioskScene.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Layer.h"
#include "module/data/GameConfig.h"
#include "module/data/GameData.h"
#include "module/data/tables/DroidInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/rewards/PopupNewLvPackage.h"
#include "module/popups/rewards/PopupOnline.h"
#include "module/popups/rewards/RewardTables.h"
#include "module/scenes/factory/KioskGraphics.h"
#include "module/scenes/factory/LevelUpMissions.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/ui/KioskScrollBar.h"
#include "module/ui/RankProgressBar.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"

namespace {

// Swings between -6 and +6 degrees for ever, 1.2 seconds for a full cycle. RotateTo takes absolute
// angles, so the swing can't drift however long it runs. A new action is built per call because a
// running action belongs to a single node. The nullptr ends the variadic list that
// Sequence::create reads.
engine::Action* rocking()
{
    return engine::RepeatForever::create(engine::Sequence::create(engine::EaseSineInOut::create(engine::RotateTo::create(0.6f, -6.0f)),
                                                                  engine::EaseSineInOut::create(engine::RotateTo::create(0.6f, 6.0f)),
                                                                  nullptr));
}

// Hands back the sprite so the caller can keep it in a field and switch its visibility later. With
// no parent the sprite is still returned, but it is neither attached nor rocking; a sprite that
// couldn't be created comes back as null.
std::shared_ptr<engine::Sprite> pointerIcon(engine::Node* parent, const char* frame, const engine::Vec2& at, float scale)
{
    auto icon = QVUtils::createSprite(frame, at, scale);
    if (icon && parent) {
        parent->addChild(icon.get(), 20);
        icon->runAction(rocking());
    }
    return icon;
}

// Null pointers are skipped, which lets hideAllUIElements and showAllUIElements run over parts of
// the interface that were never built.
template <typename T>
void setShown(const std::shared_ptr<T>& node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

} // namespace

// Creates the graphics, registers a touch entry in buttons and works out the place from the id.
// Null is returned before anything is registered if the look can't be made or uiNode is absent, so
// callers test the result. Call order matters: column and row slots are dealt out in the order of
// calls, and the home button reads the shop's stored place.
std::shared_ptr<ButtonGraphics> KioskScene::createUIButtonWithId(int32_t id, int look)
{
    auto graphics = ButtonGraphics::create(look);
    if (!graphics || !uiNode)
        return nullptr;
    uiNode->addChild(graphics.get());
    if (auto button = ButtonData::create()) {
        button->updateButtonWithSize(graphics->lookRect, graphics, graphics, id, kSceneButton);
        buttons.push_back(button);
    }
    const engine::Size win = HardwareDetection::realWinSize();
    const float W = win.width;
    const float H = win.height;
    // m is the margin used on both axes, while n is an extra inset that enters the x coordinates
    // alone.
    const float m = uiMargin;
    const float n = HardwareDetection::ipXmatching();
    const float w = graphics->lookRect.size.width;
    const float h = graphics->lookRect.size.height;
    // The slot is the number of keys already in the map, read before the new key goes in. Build
    // each id once: with two keys stored, a second call for one of them would return 2 without
    // growing the map, and the next new key would get 2 as well.
    const auto slotIn = [](std::map<int32_t, int>& order, int32_t key) {
        const int slot = static_cast<int>(order.size());
        order[key] = slot;
        return static_cast<float>(slot);
    };
    engine::Vec2 at;
    switch (id) {
    case kDroidButton: at = {W - n - 2 * m - w / 2, m + h / 2}; break;
    case kLuckyButton: at = {W - n - 2 * m - w / 2, H - m - h / 2}; break;
    case kBuoyButton: at = {300.0f, 310.0f}; break;
    case kActivityButton: at = {2 * m + n + w / 2, H - m - h / 2}; break;
    case kCrossPromoButton: at = {2 * m + n + w / 2, H - m - (slotIn(leftColumnOrder, id) + 1.5f) * w}; break;
    case kShopButton: at = {2 * m + n + w / 2, m + h / 2}; break;
    // Stands to the right of the shop button, with one margin between them when both are equally
    // wide. With m = 10, n = 0 and w = 80 the shop is centred at 60 and ends at 100; home is
    // centred at 150 and starts at 110. If the shop wasn't built, the same x is worked out from
    // this button's own width.
    case kHomeButton: {
        const float shopX = uiButtonPositions.count(kShopButton) ? uiButtonPositions[kShopButton].x : 2 * m + n + w / 2;
        at = {m + shopX + w, m + h / 2};
        break;
    }
    // The bottom right row steps left by one button width. With W = 1000, m = 10, n = 0 and w =
    // 80, the droid button is centred at 940, the black market at 860 and this one at 780.
    case kLongeMapButton: at = {W - n - 2 * m - 2.5f * w, m + h / 2}; break;
    case kBlackMarketButton: at = {W - n - 2 * m - 1.5f * w, m + h / 2}; break;
    case kLevelPackageButton:
    case kEventButton:
    // The 1.5 skips the corner button above the column and centres this one in its slot. With H =
    // 640, m = 10 and h = 80, slot 0 lies at y = 510 and slot 1 at 430.
    case kCommunityButton: at = {2 * m + n + w / 2, H - m - (slotIn(leftColumnOrder, id) + 1.5f) * h}; break;
    case kRegisterButton:
    // Slot 0 belongs to the activity button, so these start at slot 1. With m = 10, n = 0 and w =
    // 80, slot 1 is centred at x = 140, one width right of the activity button at 60.
    case kOnlineButton: at = {2 * m + n + (slotIn(topRowOrder, id) + 0.5f) * w, H - m - h / 2}; break;
    case kAutoStartButton: at = {2 * m + n + w / 2, H / 2}; break;
    default: break;
    }
    graphics->setPosition(at);
    uiButtons[id] = graphics;
    // The resting place is kept apart from the node's current position, because buttons get moved
    // away and allPopupsClosed needs the spot to bring them back to.
    uiButtonPositions[id] = at;
    return graphics;
}

// Builds the whole interface in an order that later steps depend on: shop before home, activity
// before the rest of the top row, rank before the rest of the left column, and the droid and lucky
// buttons before the counters and scroll bar. The level is read once at the start. A button whose
// condition fails here isn't created at all, whereas those passed to hideUntil exist but are
// invisible and can be shown later.
void KioskScene::buildInterface()
{
    const auto data = GameData::sharedData();
    const int level = data->playerLevel();
    const engine::Size win = HardwareDetection::realWinSize();
    const float W = win.width;
    const float H = win.height;
    const float m = uiMargin;
    const float n = HardwareDetection::ipXmatching();

    const auto layer = [this](int z) {
        auto* node = engine::Node::create();
        auto held = node ? qv_adopt(node) : nullptr;
        if (held) {
            held->setAnchorPoint({0.0f, 0.0f});
            addChild(held.get(), z);
        }
        return held;
    };
    // The z values stack the layers: buttons at the bottom, the currency counters above them and
    // the machine parts counter on top.
    uiNode = layer(0);
    currencyLayer = layer(2000);
    partsLayer = layer(3000);
    if ((comingSoonLabel = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_MISSIONS_COMING_SOON"),
                                                 TextStyles(0), 0.45f, false, 270.0f))) {
        comingSoonLabelPosition = missionsBoardPosition - engine::Vec2{0.0f, 66.0f};
        comingSoonLabel->setPosition(comingSoonLabelPosition);
        // Level 105 still hides the label; it appears from 106. It hangs on scrollNode, so it
        // moves with the scrolled world and not with the fixed buttons.
        comingSoonLabel->setVisible(level > 105);
        scrollNode->addChild(comingSoonLabel.get());
    }
    if (!uiNode)
        return;

    if (IAPHelper::isShowAd() && level >= 6 && FyberHelper::sharedHelper()->canPlayAdWithPlacementId(25)) {
        if (auto buoy = createUIButtonWithId(kBuoyButton, 8)) {
            // The buoy floats in the world above the road and comes out after half a minute.
            buoy->retain();
            // The extra reference taken above covers the moment between the two parents, when no
            // node tree holds the buoy. It is given back once contentNode has taken the buoy over.
            // The position set at creation stays the same numbers but now counts in contentNode's
            // coordinates.
            buoy->removeFromParent();
            contentNode->addChild(buoy.get());
            buoy->release();
            // The two moves are relative and cancel out, so each 2.4 second cycle ends at the
            // height where it began.
            buoy->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveBy::create(1.2f, {0.0f, 40.0f})),
                                         engine::EaseSineInOut::create(engine::MoveBy::create(1.2f, {0.0f, -40.0f})), nullptr)));
            // Both the hiding and the zero scale are needed: Show makes the node visible after the
            // wait, and starting from scale 0 lets it grow instead of popping up at full size.
            buoy->setVisible(false);
            buoy->setScale(0.0f);
            buoy->runAction(engine::Sequence::create(engine::DelayTime::create(30.0f), engine::Show::create(),
                                                     engine::ScaleTo::create(0.5f, 1.0f), nullptr));
            if (auto ring = QVUtils::createSprite("buoy_4.png")) {
                buoy->addChild(ring.get(), -1);
                ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360.0f)));
            }
        }
    }
    createUIButtonWithId(kBlackMarketButton, 187);
    if (auto droids = createUIButtonWithId(kDroidButton, 0)) {
        // The host's scripted runs press it by this name.
        droids->setName("control:drones");
        auto* holder = engine::Node::create();
        // The progress parts hang on the button's icon node. Without one they stay unset, which
        // the update methods allow for by testing each pointer.
        if (holder && droids->iconNode) {
            droidProgressNode = qv_adopt(holder);
            droids->iconNode->addChild(holder, 10);
            if (auto bg = QVUtils::createSprite("button_droid_progress_bg.png", {0.0f, 0.0f}, 0.75f))
                holder->addChild(bg.get());
            if ((droidProgressFill = QVUtils::createSprite("button_droid_progress_full.png", {0.0f, 0.0f}, 0.75f, {0.0f, 0.5f}))) {
                // The sprite is anchored at its left edge, so changing scaleX makes it grow to the
                // right. Shifting it left by half its scaled width centres the full bar on the
                // holder: a 100 wide sprite at scale 0.75 starts at -37.5 and ends at 37.5.
                droidProgressFill->setPositionX(-droidProgressFill->getContentSize().width * 0.75f / 2.0f);
                holder->addChild(droidProgressFill.get());
            }
            if ((droidTimeLabel = TextContainer::create("", TextStyles(0), 0.3f, false, droids->lookRect.size.width - 20.0f))) {
                droidTimeLabel->setPosition(0.0f, -17.0f);
                holder->addChild(droidTimeLabel.get());
            }
        }
        // A find that was already waiting when the scene is built is shown silently, hence false.
        if (data->droidsHaveFoundZombies())
            updateDroidButtonToZombiesFound(false);
        else
            updateDroidProgressBar();
    }
    if (IAPHelper::isShowAd())
        if (auto autoStart = createUIButtonWithId(kAutoStartButton, 211))
            autoStart->setName("control:auto-start");
    if (auto shop = createUIButtonWithId(kShopButton, 36)) {
        // The host's scripted runs press it by this name.
        shop->setName("control:shop");
        const float w = shop->lookRect.size.width;
        const float h = shop->lookRect.size.height;
        shopHelperIcon = pointerIcon(shop.get(), "mission_pointer_icon_hud.png", {w / 2 - 10, h / 2 - 10}, 1.0f);
    }
    if (auto home = createUIButtonWithId(kHomeButton, 3)) {
        // The host's scripted runs press it by this name.
        home->setName("control:home");
        // The argument merely chooses whether a sound plays. Resources that become ready during
        // play pass 1 and are heard; those ready at build time pass 0 further down and only change
        // the button.
        data->setGatherReadyCallback([this](bool ready) {
            if (ready)
                updateButtonToHomeCouldGetRes(1);
        });
        if (data->CouldGetRes())
            updateButtonToHomeCouldGetRes(0);
    }
    // A server that delivered the long-range tables opens the mode.
    if (GameConfig::sharedData()->rowsLoaded())
        if (auto longe = createUIButtonWithId(kLongeMapButton, 223))
            // The host's scripted runs press it by this name.
            longe->setName("control:longe");
    if (auto lucky = createUIButtonWithId(kLuckyButton, 9)) {
        const float w = lucky->lookRect.size.width;
        const float h = lucky->lookRect.size.height;
        luckyButtonIcon = pointerIcon(lucky.get(), "challenge_pointer_icon.png", {w / 2 - 10, h / 2 - 10}, 0.8f);
        if (auto button = buttonDataWithId(kLuckyButton))
            button->highlightButton();
    }
    if (auto activity = createUIButtonWithId(kActivityButton, 4)) {
        // This button has a fixed corner place and doesn't go through slotIn, so slot 0 is claimed
        // by hand. It has to happen before the online and sign-in buttons and the challenge bar
        // are placed, or the first of them would take the corner's slot.
        topRowOrder[kActivityButton] = 0;
        const float w = activity->lookRect.size.width;
        const float h = activity->lookRect.size.height;
        activityButtonIcon = pointerIcon(activity.get(), "challenge_pointer_icon.png", {w / 2 - 10, h / 2 - 20}, 0.8f);
    }
    if (PopupOnline::checkOnline())
        if (auto online = createUIButtonWithId(kOnlineButton, 215))
            if ((onlineCountLabel = TextContainer::create("999", TextStyles(11), 0.35f, false, 200.0f))) {
                onlineCountLabel->setPosition(0.0f, -60.0f);
                onlineCountLabel->updateColor({255, 228, 0});
                onlineCountLabel->setVisible(false);
                online->addChild(onlineCountLabel.get());
            }
    if (auto sign = createUIButtonWithId(kRegisterButton, 208)) {
        sign->setName("control:sign-in");
        if (auto glow = QVUtils::createSprite("big_icon_glow.png", {0.0f, 0.0f}, 0.55f)) {
            glow->setColor({240, 240, 80});
            glow->setOpacity(178);
            sign->addChild(glow.get(), -1);
            glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360.0f)));
        }
    }
    // The activity button's size and place serve as the yardstick for the challenge bar and the
    // rank button, which aren't made by createUIButtonWithId and so have to compute their own
    // positions.
    const float activityWidth = uiButtons.count(kActivityButton) ? uiButtons[kActivityButton]->lookRect.size.width : 80.0f;
    const engine::Vec2 activityAt = uiButtonPositions.count(kActivityButton) ? uiButtonPositions[kActivityButton] : engine::Vec2{};
    if ((challengeBar = GameplayProgressBar::createWithChallengeData(data->getCurrentChallengeData(), ProgressbarSizes(1), false))) {
        // The count is read before the bar's own key is added; afterwards it would be one too
        // high. With the activity, online and sign-in buttons present the slot is 3, which puts
        // the bar 3.2 activity widths plus the insets from the left, on top of its own offset.
        const float slot = static_cast<float>(topRowOrder.size());
        topRowOrder[kChallengeButton] = static_cast<int>(slot);
        // Left-aligned by the bar's own offset, so its round button takes the slot's place.
        challengeBarPosition = {challengeBar->leftAligmentOffset() + n + m + (slot + 0.2f) * activityWidth, activityAt.y};
        challengeBar->setPosition(challengeBarPosition);
        challengeBar->setName("control:challenge");
        uiNode->addChild(challengeBar.get());
        if (auto button = ButtonData::create()) {
            button->updateButtonWithSize(challengeBar->buttonArea(), challengeBar, challengeBar, kChallengeButton, kSceneButton);
            buttons.push_back(button);
        }
    }
    if ((rankButton = RankProgressButton::create())) {
        // Claims the top slot of the left column by hand. The buttons created below take their
        // slots from this map's size, so building one of them earlier would put it in the same
        // place as the rank button.
        leftColumnOrder[kRankButton] = 0;
        rankButtonPosition = {activityAt.x, H - (m + 1.5f * activityWidth)};
        rankButton->setPosition(rankButtonPosition);
        uiNode->addChild(rankButton.get());
        if (auto button = ButtonData::create()) {
            button->updateButtonWithSize(ButtonGraphics::KioskIconButtonSize(), rankButton, rankButton, kRankButton, kSceneButton);
            buttons.push_back(button);
        }
    }
    if (level > 2)
        if (auto package = createUIButtonWithId(kLevelPackageButton, 207)) {
            if ((levelPackageLabel = TextContainer::create("", TextStyles(3), 0.35f, false))) {
                levelPackageLabel->setAnchorPoint({0.0f, 0.0f});
                levelPackageLabel->setPosition(0.0f, -40.0f);
                levelPackageLabel->updateColor({255, 228, 0});
                package->addChild(levelPackageLabel.get());
            }
            // Keeps the label current when the packages change. The label is created with empty
            // text, so the direct call after this fills it the first time, and also hides the
            // button if no package is left.
            eventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(PopupNewLvPackage::kChangedEvent,
                                                                                 [this] { updateLevelPackageLabel(); }));
            updateLevelPackageLabel();
        }
    // The left column fills in the order of these calls and a button that isn't built leaves no
    // gap. With rank in slot 0 and the package in 1, skipping the community button gives slot 2 to
    // cross promotion.
    if (IAPHelper::CurrentPlatform() != "OP" && level > 4)
        createUIButtonWithId(kCommunityButton, 220);
    if (level >= 7 && FyberHelper::sharedHelper()->Promotiontype != 0)
        createUIButtonWithId(kCrossPromoButton, 11);
    if (data->breltoEventIsActivating())
        createUIButtonWithId(kEventButton, 218);

    // Buttons that open later.
    const auto hideUntil = [this, level](int32_t id, int last) {
        if (uiButtons.count(id) && level <= last)
            uiButtons[id]->setVisible(false);
    };
    // The number is the last level at which the button stays hidden, so 10 means visible from 11.
    // showAllUIElements repeats the limits for the black market, long map and online buttons;
    // change them in both places.
    hideUntil(kBlackMarketButton, 10);
    hideUntil(kHomeButton, 3);
    hideUntil(kLongeMapButton, 13);
    hideUntil(kRegisterButton, 3);
    hideUntil(kOnlineButton, 3);
    checkChallengeAndRankVisiblity();
    // Needs the lucky button to be placed already, since the counters are laid out from its
    // position and size.
    placeCounters();

    if ((scrollBar = KioskScrollBar::create())) {
        uiNode->addChild(scrollBar.get());
        if (auto handle = scrollBar->buttonDataForHandleWithId(kScrollBarHandle))
            buttons.push_back(handle);
        // Only the x lasts; updateScrollBar works out y again each time from the current height of
        // the bar.
        scrollBarPosition = {W - 33.0f - n, H / 2.0f};
        updateScrollBar();
    }
    if ((hudMissionsBoard = LevelUpMissions::createWithMissionGraphicsType(LevelUpMissionsCompact))) {
        hudMissionsBoardPosition = {n + m + 200.0f, H - m - 40.0f};
        // The board starts 300 units above its place, while hudMissionsBoardPosition keeps the
        // place itself as the target for the slide in allPopupsClosed.
        hudMissionsBoard->setPosition(hudMissionsBoardPosition + engine::Vec2{0.0f, 300.0f});
        uiNode->addChild(hudMissionsBoard.get());
    }
    for (int i = 0; i < 3; ++i)
        createButtonDataForMission(false);
    for (int i = 0; i < 3; ++i)
        createButtonDataForMission(true);
    updateMissionButtons();
    // Starts both transparent and invisible, so whoever dims the scene must raise the opacity and
    // show the layer. Added after uiNode at the default z, it covers the buttons but stays below
    // the two counter layers.
    if (auto* dim = engine::LayerColor::create({0, 0, 0, 255})) {
        dimLayer = qv_adopt(dim);
        dimLayer->setOpacity(0);
        dimLayer->setVisible(false);
        addChild(dim);
    }
    updateMachineHelperIcons();
    updateShopButtonHelperIcons();
}

// Lays the counters out to the left of the lucky button. If that button is missing, an 80 by 80
// one is assumed at the same corner, so the counters still land in a sensible place.
void KioskScene::placeCounters()
{
    const engine::Size win = HardwareDetection::realWinSize();
    const float W = win.width;
    const float H = win.height;
    const float m = uiMargin;
    const float n = HardwareDetection::ipXmatching();
    auto lucky = uiButtons.count(kLuckyButton) ? uiButtons[kLuckyButton] : nullptr;
    const float w = lucky ? lucky->lookRect.size.width : 80.0f;
    const float h = lucky ? lucky->lookRect.size.height : 80.0f;
    const engine::Vec2 b = lucky ? lucky->getPosition() : engine::Vec2{W - n - 2 * m - w / 2, H - m - h / 2};
    // With an 80 by 80 button centred at (940, 590), cash lands at (894, 607), premium at (894,
    // 593) and zombies at (728, 607).
    engine::Vec2 cash{b.x - w / 2 - 6, b.y + h / 2 - 23};
    engine::Vec2 premium{b.x - w / 2 - 6, b.y - h / 2 + 43};
    engine::Vec2 zombies{b.x - 2.5f * w - 12, b.y + h / 2 - 23};
    // The tutorial layout pushes the lucky button far off screen and moves the counters into the
    // corner it leaves, with premium 46 below cash. uiButtonPositions isn't changed, so the
    // button's usual place stays on record.
    if (tutorialLayout) {
        if (lucky)
            lucky->setPosition(10000.0f, 10000.0f);
        cash = {W - m - n, H - m - 17};
        premium = {W - m - n, H - m - 63};
        zombies = {W - m - 1.5f * w - 6, H - m - 17};
    }
    if ((currencyIndicator = CurrencyIndicator::createWithCashPosition(cash, premium, zombies, {W - 2 * m, cash.y}, 2 * m, false)) && currencyLayer)
        currencyLayer->addChild(currencyIndicator.get());
    if (currencyIndicator)
        if (auto zombieBg = currencyIndicator->getzombieAmountBg())
            if (auto button = ButtonData::create()) {
                // The zombie counter doubles as the warehouse button. The touch area is a 200 by
                // 200 square centred on the origin of the counter's background.
                button->updateButtonWithSize({-100.0f, -100.0f, 200.0f, 200.0f}, zombieBg, zombieBg, kWarehouseButton, kSceneButton);
                buttons.push_back(button);
            }
    // The first point, 150 above the second, is where the indicator waits while hidden.
    if ((machinePartsIndicator = MachinePartsIndicator::createWithHiddenPosition({n + m, H - m + 150.0f}, {n + m, H - m}, false))
        && partsLayer)
        partsLayer->addChild(machinePartsIndicator.get());
    updateCashAmount();
}

// Ids that were never built are ignored; the count test also keeps operator[] from inserting an
// empty entry for them. Level limits are not checked here, so callers have to test them first.
void KioskScene::showUIElementWithButtonId(int32_t id)
{
    if (uiButtons.count(id))
        uiButtons[id]->setVisible(true);
}

// Changes visibility alone: nodes keep their positions and their entries in buttons stay
// registered. uiHidden records the state.
void KioskScene::hideAllUIElements()
{
    setShown(currencyIndicator, false);
    setShown(missionsBoard, false);
    setShown(hudMissionsBoard, false);
    setShown(scrollBar, false);
    setShown(challengeBar, false);
    setShown(rankButton, false);
    for (int32_t id : {kDroidButton, kLuckyButton, kActivityButton, kShopButton, kHomeButton, kBlackMarketButton, kCrossPromoButton,
                       kAutoStartButton, kOnlineButton})
        if (uiButtons.count(id))
            uiButtons[id]->setVisible(false);
    uiHidden = true;
}

void KioskScene::showAllUIElements()
{
    const int level = GameData::sharedData()->playerLevel();
    setShown(currencyIndicator, true);
    setShown(missionsBoard, true);
    setShown(hudMissionsBoard, true);
    setShown(scrollBar, true);
    for (int32_t id : {kCrossPromoButton, kDroidButton, kLuckyButton, kActivityButton, kShopButton, kHomeButton, kLevelPackageButton,
                       kAutoStartButton, kCommunityButton})
        showUIElementWithButtonId(id);
    // The challenge bar and rank button depend on the player's level, so they go through this
    // check; simply showing them would reveal features that are still locked.
    checkChallengeAndRankVisiblity();
    if (level > 10)
        showUIElementWithButtonId(kBlackMarketButton);
    if (level > 13)
        showUIElementWithButtonId(kLongeMapButton);
    if (level > 3)
        showUIElementWithButtonId(kOnlineButton);
    uiHidden = false;
}

// Blocks the buttons and the background together. These are plain flags and not counters, so a
// single enableUITouching undoes any number of disable calls, including disableBgTouching.
void KioskScene::disableUITouching()
{
    uiTouchEnabled = false;
    bgTouchEnabled = false;
}

void KioskScene::enableUITouching()
{
    uiTouchEnabled = true;
    bgTouchEnabled = true;
}

// Leaves uiTouchEnabled as it is, so this call by itself doesn't block the buttons.
void KioskScene::disableBgTouching() { bgTouchEnabled = false; }

// No amounts are passed; each indicator refreshes its own labels. Call it after a change to cash,
// premium, zombies or machine parts.
void KioskScene::updateCashAmount()
{
    if (currencyIndicator)
        currencyIndicator->updateCurrencyLabels();
    if (machinePartsIndicator)
        machinePartsIndicator->updateCurrencyLabels();
}

// Picks one of three states. With no package left the button is hidden, even if the label was
// never created. For a package requiring level 10, a level 9 player sees the required level and a
// level 10 player sees that it can be collected.
void KioskScene::updateLevelPackageLabel()
{
    if (!uiButtons.count(kLevelPackageButton))
        return;
    const rewards::LevelPackagePtr next = PopupNewLvPackage::nextPackage();
    if (!next) {
        uiButtons[kLevelPackageButton]->setVisible(false);
        return;
    }
    if (!levelPackageLabel)
        return;
    if (GameData::sharedData()->playerLevel() < next->requireLv)
        levelPackageLabel->updateText(rewards::localizedFormat("TEXT_LV_GET", "d", {next->requireLv}));
    else
        levelPackageLabel->updateText(TextManager::sharedManager()->localizedStringForKey("TEXT_CAN_GET"));
}

void KioskScene::updateScrollBar()
{
    if (!scrollBar)
        return;
    const int level = GameData::sharedData()->playerLevel();
    int row = 1;
    // The last match in list order decides the row, not the highest one, so the result relies on
    // machines being ordered from lower to higher rows. With no match the row stays 1.
    for (const auto& machine : machines)
        if (machine->machineId <= 50 && level >= machine->levelWhenCanBuild())
            row = rowNumberWithMachineId(machine->machineId);
    // One row more than the last one with a buildable machine: row 4 gives 5 dots, and a player
    // without any gets 2.
    scrollBarRowCount = row + 1;
    const engine::Size win = HardwareDetection::realWinSize();
    const float droidHeight = uiButtons.count(kDroidButton) ? uiButtons[kDroidButton]->lookRect.size.height : 80.0f;
    const float luckyHeight = uiButtons.count(kLuckyButton) ? uiButtons[kLuckyButton]->lookRect.size.height : 80.0f;
    const float height = win.height - (uiMargin + 40.0f + 2.0f * droidHeight);
    scrollBar->updateAppearanceWithTotalCount(scrollBarRowCount, 0, height);
    // The dots' own column, not the room they may take, is centred on the window.
    scrollBarPosition.y = std::round(win.height / 2.0f + scrollBar->currentHeight() / 2.0f) +
                          std::round((droidHeight - luckyHeight) / 2.0f);
    scrollBar->setPosition(scrollBarPosition);
}

// Refreshes the countdown and the bar until a droid has found something, then switches the button
// over with a sound. Having no next droid counts as found too. After the switch further calls do
// nothing.
void KioskScene::updateDroidProgressBar()
{
    if (droidButtonShowsFound)
        return;
    const auto next = GameData::sharedData()->nextDroidToFindZombies();
    if (!next || next->found) {
        updateDroidButtonToZombiesFound(true);
        return;
    }
    if (droidTimeLabel)
        droidTimeLabel->updateText(TimerController::formatTime(next->secondsLeft));
    // The share of the search that is done: 150 seconds left of 600 gives 0.75. An interval of
    // zero or less counts as complete, which avoids dividing by zero.
    const float ratio = next->interval > 0.0f ? 1.0f - static_cast<float>(next->secondsLeft) / next->interval : 1.0f;
    updateDroidProgressWithRatio(ratio);
}

void KioskScene::updateDroidProgressWithRatio(float ratio)
{
    // Rounds down to whole percents, so the bar is full only when the search is done. The clamp
    // catches a time left longer than the interval, which would give a negative scale. The 0.75
    // matches the scale the sprite was created with: a ratio of 0.756 becomes 75 percent and a
    // scaleX of 0.5625.
    const float percent = std::clamp(std::floor(100.0f * ratio), 0.0f, 100.0f);
    if (droidProgressFill)
        droidProgressFill->setScaleX(0.75f * percent / 100.0f);
}

// Acts once: the flag is set first and later calls return at once, so the sound can't repeat with
// every progress update.
void KioskScene::updateDroidButtonToZombiesFound(bool sound)
{
    if (droidButtonShowsFound)
        return;
    droidButtonShowsFound = true;
    if (uiButtons.count(kDroidButton)) {
        auto graphics = uiButtons[kDroidButton];
        graphics->showSecondaryIcon();
        graphics->updateBgColor(ButtonGraphics::highlightColor());
        graphics->updateBgOpacity(1.0f);
        graphics->updateText(TextManager::sharedManager()->localizedStringForKey("TEXT_UI_BUTTON_ZOMBIES_FOUND"));
    }
    if (auto button = buttonDataWithId(kDroidButton))
        button->highlightButton();
    setShown(droidProgressNode, false);
    if (sound)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("zombies_found_01.aifc", 1.0f);
}

// The first call wins. If the button was already switched silently while building, a later ready
// signal changes nothing and stays silent too. The value of count isn't displayed; it only decides
// about the sound.
void KioskScene::updateButtonToHomeCouldGetRes(int count)
{
    if (homeButtonShowsResources)
        return;
    homeButtonShowsResources = true;
    if (auto button = buttonDataWithId(kHomeButton))
        button->highlightButton();
    if (uiButtons.count(kHomeButton)) {
        uiButtons[kHomeButton]->updateBgColor(ButtonGraphics::highlightColor());
        uiButtons[kHomeButton]->updateBgOpacity(1.0f);
        uiButtons[kHomeButton]->updateText(TextManager::sharedManager()->localizedStringForKey("TEXT_BUTTON_PLANT_COULD_GETRES"));
    }
    if (count > 0)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("zombies_found_01.aifc", 1.0f);
}

void KioskScene::checkChallengeAndRankVisiblity()
{
    const int level = GameData::sharedData()->playerLevel();
    // The node and its touch entry are separate objects, so both have to be switched: hiding the
    // graphics alone would leave the entry enabled. Reaching the unlock level exactly is enough to
    // open the feature.
    const auto apply = [this](const std::shared_ptr<engine::Node>& node, int32_t id, bool open) {
        if (node)
            node->setVisible(open);
        if (auto button = buttonDataWithId(id))
            open ? button->enableButton() : button->disableButton();
    };
    apply(challengeBar, kChallengeButton, level >= GameData::levelWhenChallengesUnlocks());
    apply(rankButton, kRankButton, level >= GameData::levelWhenLeaderboardsUnlocks());
}

// An earlier slide is stopped first, because two MoveTo actions on one node would pull it to
// different targets. Stopping by tag spares its other actions. The tag goes on the easing action,
// since that is the one the node runs.
void KioskScene::tweenCurrencyElement(const std::shared_ptr<engine::Node>& element, const engine::Vec2& target)
{
    if (!element)
        return;
    element->stopActionByTag(kElementSlideTag);
    auto* move = engine::EaseSineOut::create(engine::MoveTo::create(0.2f, target));
    move->setTag(kElementSlideTag);
    element->runAction(move);
}

void KioskScene::allPopupsClosed()
{
    // The flag works for one closing only: it is cleared here and the interface stays where it is,
    // so the next closing brings everything back.
    if (TutorialLayer::allHide) {
        TutorialLayer::allHide = false;
        return;
    }
    for (int32_t id : {kLuckyButton, kShopButton})
        if (uiButtons.count(id))
            tweenCurrencyElement(uiButtons[id], uiButtonPositions[id]);
    // With a side offset in force only the missions board slides in, and the challenge bar, rank
    // button and left column are left where they are. Otherwise those return and the board is not
    // touched.
    if (uiSlideOffsetSide != 0.0f) {
        tweenCurrencyElement(hudMissionsBoard, hudMissionsBoardPosition);
    } else {
        tweenCurrencyElement(rankButton, rankButtonPosition);
        tweenCurrencyElement(challengeBar, challengeBarPosition);
        for (int32_t id : {kCrossPromoButton, kLevelPackageButton, kEventButton, kCommunityButton, kLongeMapButton, kBlackMarketButton, kHomeButton})
            if (uiButtons.count(id))
                tweenCurrencyElement(uiButtons[id], uiButtonPositions[id]);
    }
    if (uiButtons.count(kRegisterButton))
        tweenCurrencyElement(uiButtons[kRegisterButton], uiButtonPositions[kRegisterButton]);
    if (currencyIndicator)
        currencyIndicator->tweenToDefaultPosition();
    for (const auto& machine : machines) {
        machine->soundsDimmed = false;
    }
    stopActionByTag(kUiHideTag);
    // Starts from the current ratio and not from 1, so closing popups in the middle of a hide
    // doesn't make the interface jump. The earlier tween is stopped first, or both would write the
    // ratio.
    auto* tween = engine::EaseSineOut::create(engine::ActionTween::create(0.2f, "_uiHideRatio", uiHideRatio, 0.0f));
    tween->setTag(kUiHideTag);
    runAction(tween);
    if (uiButtons.count(kAutoStartButton)) {
        // Here home means this button's own resting place, not the home button. The position is
        // set at once, without a tween.
        const engine::Vec2 home = uiButtonPositions[kAutoStartButton];
        uiButtons[kAutoStartButton]->setPosition(home.x - 300.0f - uiSlideOffsetSide, home.y);
    }
    if (uiButtons.count(kActivityButton)) {
        auto activity = uiButtons[kActivityButton];
        // Tags are looked up per node, so sharing kUiHideTag with the scene's own tween above
        // causes no clash.
        activity->stopActionByTag(kUiHideTag);
        auto* move = engine::EaseSineOut::create(engine::MoveTo::create(0.2f, uiButtonPositions[kActivityButton]));
        move->setTag(kUiHideTag);
        activity->runAction(move);
    }
    if (uiButtons.count(kDroidButton)) {
        auto droids = uiButtons[kDroidButton];
        // The move below carries no tag, so a repeated call can only cut it short by stopping
        // every action on the button.
        droids->stopAllActions();
        droids->runAction(engine::EaseSineOut::create(engine::MoveTo::create(0.2f, uiButtonPositions[kDroidButton])));
    }
}
