/*
 * Runs the popup shown before a hunt, either as a loadout view with four equipment rolls and a
 * jetpack choice or as a scrolling list of areas. An init method sets the frame, runs the base
 * init and then builds one view through `changeView`. Presses arrive in `buttonClicked`, which
 * mostly answers by dispatching an event for the map to act on and closing. The rolls' selections
 * are written to `GameData` only in `animateOut`, while the jetpack choice goes to `GameState` as
 * soon as it is shown. Refills and video trials find their roll again by its equipment type.
 */
#include "module/scenes/map/PopupDroid.h"
#include "module/scenes/map/MapNodes.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/events/EventCustom.h"
#include "engine/render/Sprite.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/ProductOrderData.h"
#include "module/data/tables/DroidInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/NativeDialog.h"
#include "module/scenes/map/MapPopups.h"
#include "module/scenes/map/WeaponSelectionRoll.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/MachineBuildButton.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <algorithm>

namespace {

using mapnodes::sprite;

constexpr int32_t kTranquilizer = 5;
constexpr int32_t kNetGun = 4;
constexpr int32_t kCityJetpack = 23;
/// The roll type of the last video trial asked for, read back when its video was watched.
int32_t videoRollType = 0;
/// The payload of "WANTS_TO_UPGRADE_EQUIPMENT", read during the dispatch.
QVUtils::IntIdInfo upgradeInfo;

std::string text(const char* key) { return TextManager::sharedManager()->localizedStringForKey(key); }

// Equipment without a record counts as not owned.
bool owns(int32_t equipmentId)
{
    const auto record = GameData::sharedData()->equipmentDataWithId(equipmentId);
    return record && record->bought;
}

} // namespace

// --- Area item ---

std::shared_ptr<DroidSelectItem> DroidSelectItem::createWithDroidCount(int32_t count, bool unlocked, bool current, int32_t theme)
{
    return qv_engine_allocator<DroidSelectItem>::allocWith([&](DroidSelectItem& item) {
        if (!item.initWithSpriteFrameName("empty_popup.png"))
            return false;
        item.setAnchorPoint({0, 0});
        item.droidCount = count;
        item.unlocked = unlocked;
        item.current = current;
        item.theme = theme;
        // A theme outside 0 to 4 gives an empty item that only takes up room; `buildAreaView` uses
        // theme 5 this way as a spacer.
        if (theme < 0 || theme > 4)
            return true;
        // An open area gets button graphics numbered by theme: theme 2 uses 125 when it is the
        // current area and 120 otherwise. A locked one gets only a label, so its `graphics` stays
        // empty and `buildAreaView` makes no button for it.
        if (unlocked) {
            item.graphics = ButtonGraphics::create(current ? 123 + theme : 118 + theme);
            if (item.graphics)
                item.addChild(item.graphics);
        } else if (auto locked = TextContainer::create(text("TEXT_UI_BUTTON_AREA_LOCKED"), 3, 0.4f, true, 180)) {
            item.addChild(locked);
        }
        return true;
    });
}

DroidSelectItem::~DroidSelectItem() = default;

// --- The popup ---

std::shared_ptr<PopupDroid> PopupDroid::createWithDroidData(const std::shared_ptr<GameDataForDroids>& droid, float unused,
                                                            const std::shared_ptr<TutorialLayer>& layer)
{
    // `initWithDroidData` reads the droid's fields at once, so an empty pointer has to be turned
    // away here.
    if (!droid)
        return nullptr;
    return qv_engine_allocator<PopupDroid>::allocWith([&](PopupDroid& popup) {
        popup.unusedValue = unused;
        return popup.initWithDroidData(droid, layer);
    });
}

std::shared_ptr<PopupDroid> PopupDroid::createWithoutDroidData(const std::shared_ptr<TutorialLayer>& layer)
{
    return qv_engine_allocator<PopupDroid>::allocWith([&](PopupDroid& popup) { return popup.initWithoutDroidData(layer); });
}

PopupDroid::~PopupDroid() = default;

// Both init paths call this before `PopupController::init()`, so size, offset and type are set by
// then. `popupSize` is read again later to place the jetpack corner and the child popup.
void PopupDroid::setFrame(bool loadout)
{
    if (loadout) {
        popupSize = engine::Size(880, 636);
        openOffset = engine::Vec2(0, -20);
        // Phones, which this platform always is.
        popupScale = 0.9f * HardwareDetection::contentScale();
        openOffset = engine::Vec2(0, -26);
    } else {
        popupSize = engine::Size(700, 450);
        openOffset = engine::Vec2(0, -30);
    }
    popupType = kPopupType;
}

bool PopupDroid::initWithDroidData(const std::shared_ptr<GameDataForDroids>& droid, const std::shared_ptr<TutorialLayer>& layer)
{
    droidData = droid;
    droidType = droid->droidType;
    droidId = droid->droidId;
    tutorialLayer = layer;
    currentView = 0;
    setFrame(droid->hasFoundZombies);
    if (!PopupController::init())
        return false;
    // A wave hunt goes straight to the loadout. Otherwise a droid that has found zombies opens the
    // loadout and one that has not opens the area list.
    if (GameState::sharedState()->zombieWaveHunt)
        changeView(ViewLoadout);
    else
        changeView(droid->hasFoundZombies ? ViewLoadout : ViewAreas);
    return true;
}

bool PopupDroid::initWithoutDroidData(const std::shared_ptr<TutorialLayer>& layer)
{
    // A wave has no droid of its own, so a fresh record is made to carry the theme that the
    // jetpack check reads.
    droidData = GameDataForDroids::create(DroidTypeNormal);
    const auto& wave = GameData::sharedData()->getZombieWaveData();
    // Integer division gives each theme five waves: waves 0 to 4 give theme 0 and wave 12 gives
    // theme 2. Without wave data the theme is 0.
    droidData->theme = wave ? wave->waveNumber / 5 : 0;
    currentView = 0;
    tutorialLayer = layer;
    setFrame(true);
    if (!PopupController::init())
        return false;
    changeView(ViewZombieWave);
    return true;
}

// Adds the nodes of the chosen view without removing those of an earlier one; each init path calls
// it once.
void PopupDroid::changeView(int32_t view)
{
    currentView = view;
    if (view == ViewLoadout || view == ViewZombieWave)
        buildLoadoutView();
    else
        buildAreaView();
}

void PopupDroid::buildLoadoutView()
{
    updateTitleTextWithImage(8);
    const auto data = GameData::sharedData();
    // Kept as a member because the arrow itself is shown later, in `animateInComplete`.
    showGoArrowTutorial = !data->isTutorialCompleted('G');
    // The drag lesson needs the tranquilizer to be owned, since `secondaryWeaponChanged` ends it
    // only when that weapon is selected.
    if (!data->isTutorialCompleted('S') && owns(kTranquilizer))
        secondaryDragTutorial = true;
    // The two views share the button's look but not its id, so `buttonClicked` can tell a droid
    // hunt from a wave.
    goButton = createButtonWithType(54, currentView == ViewLoadout ? ButtonGo : ButtonGoWave);
    if (goButton) {
        goButton->setPosition(0, -230);
        if (currentView == ViewLoadout && TutorialLayer::isCurrentTutorial('r') && tutorialLayer)
            tutorialLayer->showUiArrowAtPosition(goButton->convertToWorldSpace({0, 0}), static_cast<UIArrowRotationType>(5), 100);
        const auto netGun = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(kNetGun));
        const int32_t netGunLevel = netGun ? netGun->unlockLevel : 6;
        // The go button is highlighted for players below the net gun's unlock level, unless the
        // drag lesson is pending. With the fallback of 6, level 5 sees the highlight and level 6
        // does not.
        if (!secondaryDragTutorial && data->playerLevel() < netGunLevel)
            highlightButtonWithButtonItem(goButton);
    }
    const auto& misc = data->getMiscData();
    // Each roll is built first and then turned to the saved selection. Without misc data it keeps
    // whatever it started with.
    accessoryRoll = addRollWithEquipmentType(EquipmentTypeAccessory, {300, 38});
    if (accessoryRoll && misc)
        accessoryRoll->equipAccessoryItem(misc->selectedAccessoryId);
    specialRoll = addRollWithEquipmentType(EquipmentTypeSpecialItem, {100, 38});
    if (specialRoll && misc)
        specialRoll->equipItem(misc->specialEquipmentId);
    secondaryRoll = addRollWithEquipmentType(EquipmentTypeSecondaryGun, {-100, 38});
    if (secondaryRoll && misc)
        secondaryRoll->equipItem(misc->secondaryWeaponId);
    // The rolls share one event name, so the payload pointer is compared to pick out the secondary
    // roll. Registering after the saved weapon is equipped means that first selection cannot end
    // the drag lesson.
    eventListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        WeaponSelectionRoll::kItemUpdatedEvent, [this](engine::EventCustom* event) {
            if (event->getUserData() == secondaryRoll.get())
                secondaryWeaponChanged();
        }));
    primaryRoll = addRollWithEquipmentType(EquipmentTypeHarpoonGun, {-300, 38});
    if (primaryRoll && misc)
        primaryRoll->equipItem(misc->primaryWeaponId);
    const auto harpoon = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(0));
    const int32_t upgradeLevel = harpoon ? harpoon->unlockLevel : 4;
    // Upgrade buttons stay hidden during the go tutorial and below the harpoon's unlock level, but
    // never for less than level 4: an unlock level of 2 still means 4, while 7 means 7.
    if (showGoArrowTutorial || data->playerLevel() < std::max(upgradeLevel, 4))
        for (const auto& roll : {primaryRoll, secondaryRoll, specialRoll, accessoryRoll})
            if (roll)
                roll->hideUpgradeButtonForTutorial();

    const float w = popupSize.width;
    const float h = popupSize.height;
    // With the 880 by 636 loadout frame this is (300, -230): under the accessory roll at x 300 and
    // level with the go button.
    const engine::Vec2 place(w / 2 - 140, -h / 2 + 88);
    const int32_t theme = droidData ? droidData->theme : 0;
    // The city jetpack is preselected only in themes 3 and 4, and only when owned; in other cases
    // the normal one is.
    normalJetpackChosen = !((theme == 3 || theme == 4) && owns(kCityJetpack));
    if (owns(kCityJetpack)) {
        jetpackButton = createButtonWithType(34, ButtonJetpack);
        if (jetpackButton) {
            jetpackButton->setPosition(place);
            if (jetpackButton->icon)
                jetpackButton->icon->setScale(0.6f);
            jetpackCheckIcon = sprite("popup_check_icon.png");
            jetpackCrossIcon = sprite("popup_cross_icon.png");
            // Both icons sit on the same spot, and `updateJetpackGraphics` shows one of them at a
            // time.
            for (const auto& icon : {jetpackCheckIcon, jetpackCrossIcon}) {
                if (!icon)
                    continue;
                icon->setPosition(30, -16);
                icon->setScale(0.75f);
                jetpackButton->addChild(icon.get());
            }
        }
        // The warning exists only in English, so later code has to check the pointer before using
        // it.
        if (TextManager::isEnglish()) {
            jetpackWarningText = TextContainer::create(text("TEXT_WORLD_MAP_JETPACK_SELECTION_WARNING"), 0, 0.25f, true);
            if (jetpackWarningText) {
                jetpackWarningText->setPosition(place.x, place.y + 78);
                // Cascading passes the container's opacity on to its children, so the fade reaches
                // the text.
                jetpackWarningText->setCascadeOpacityEnabled(true);
                jetpackWarningText->setOpacity(0);
                contentRoot->addChild(jetpackWarningText.get());
            }
        }
        // Runs after the button, icons and warning exist, because it sets their first state as
        // well as the game's jetpack flag.
        updateJetpackGraphics();
    } else {
        if (auto icon = sprite("equipment_icon_jetpack.png")) {
            icon->setScale(0.6f);
            icon->setPosition(place.x, place.y + 20);
            contentRoot->addChild(icon.get());
        }
        if (auto label = TextContainer::create(text("TEXT_EQUIPMENT_NORMAL_NAME_JETPACK"), 3, 0.4f, true, 150)) {
            label->setPosition(place.x, place.y - 30);
            contentRoot->addChild(label.get());
        }
    }
}

// Brings the button, the check or cross and the warning into line with `normalJetpackChosen`. Each
// node is optional and is checked before use.
void PopupDroid::updateJetpackGraphics()
{
    if (jetpackButton) {
        if (jetpackButton->icon)
            jetpackButton->icon->setSpriteFrame(normalJetpackChosen ? "equipment_icon_jetpack.png" : "equipment_icon_jetpack_city.png");
        jetpackButton->updateText(text(normalJetpackChosen ? "TEXT_EQUIPMENT_NORMAL_NAME_JETPACK" : "TEXT_EQUIPMENT_NORMAL_NAME_JETPACK_CITY"));
    }
    const int32_t theme = droidData ? droidData->theme : 0;
    const bool cityArea = theme == 3 || theme == 4;
    // The jetpack suits when exactly one of the two flags is true. Normal in theme 1 is true
    // against false and suits; normal in theme 3 is true against true and does not; the city
    // jetpack in theme 3 is false against true and suits.
    const bool suits = normalJetpackChosen != cityArea;
    if (jetpackCheckIcon)
        jetpackCheckIcon->setVisible(suits);
    if (jetpackCrossIcon)
        jetpackCrossIcon->setVisible(!suits);
    if (jetpackWarningText) {
        // A fade left from an earlier press would go on lowering the opacity set below, so it is
        // stopped first.
        jetpackWarningText->stopAllActions();
        if (suits) {
            jetpackWarningText->setOpacity(0);
        } else {
            jetpackWarningText->setOpacity(255);
            // The warning stays full for one second and then fades out over half a second.
            jetpackWarningText->runAction(engine::Sequence::create(engine::DelayTime::create(1),
                                                                   engine::EaseSineIn::create(engine::FadeTo::create(0.5f, 0)), nullptr));
        }
    }
    // Stored on each toggle, unlike the rolls' selections, which wait for `animateOut`.
    GameState::sharedState()->cityJetpack = !normalJetpackChosen;
}

void PopupDroid::buildAreaView()
{
    updateTitleTextWithImage(6);
    for (int32_t style : {4, 5}) {
        if (auto box = createBoxedAreaWithType(style, {0, -40}, 620, 286, -1)) {
            // A node can have only one parent, so the box is detached before it moves to the
            // background. Passing false keeps its actions, and the local pointer keeps it alive in
            // between.
            box->removeFromParentAndCleanup(false);
            backgroundNode->addChild(box.get());
        }
    }
    droidIconNode = sprite("empty_popup.png");
    if (droidIconNode) {
        droidIconNode->setPosition(-270, 192);
        droidIconNode->setScale(0.75f);
        droidIconNode->setAnchorPoint({0, 0});
        if (const auto info = DroidInfo::droidInfoWithDroidType(static_cast<DroidTypes>(droidType), 1)) {
            for (const auto& frame : {info->iconBaseFrame, info->radarIconFrame})
                if (auto piece = sprite(frame))
                    droidIconNode->addChild(piece.get());
        }
        backgroundNode->addChild(droidIconNode.get());
    }
    auto mask = addMaskedContainerWithMaskedRect({1, -286, 619, 286});
    if (!mask)
        return;
    contentRoot->addChild(mask.get(), 1);
    // The masked rect hangs below the mask's origin, so from y 103 it reaches down 286 to -183.
    // That is the same span as the boxes, which are 286 high and centred at -40.
    mask->setPosition(-310, 103);
    areaContent = sprite("empty_popup.png");
    if (!areaContent)
        return;
    areaContent->setPosition(20, -143);
    mask->addChild(areaContent.get());
    const auto data = GameData::sharedData();
    const int32_t level = data->playerLevel();
    const bool snow = level >= GameData::levelWhenSnowUnlocks();
    const bool city = level >= GameData::levelWhenCityUnlocks();
    const bool lagoon = level >= GameData::levelWhenLagoonUnlocks();
    // Indexed by theme: the first two areas are open to everyone, the other three by player level.
    const bool unlocked[5] = {true, true, snow, city, lagoon};
    const int32_t here = droidData ? droidData->theme : 0;
    for (int32_t theme = 0; theme < 5; ++theme) {
        auto item = DroidSelectItem::createWithDroidCount(data->currentDroidCountWithWorldTheme(static_cast<WorldThemes>(theme), DroidTypeNone),
                                                          unlocked[theme], theme == here, theme);
        if (!item)
            continue;
        // Each area takes a cell 230 wide and sits at its middle: theme 0 at 115, theme 1 at 345,
        // theme 4 at 1035.
        item->setPosition(115.0f + 230.0f * static_cast<float>(theme), 0);
        areaContent->addChild(item.get());
        areaItems.push_back(item);
    }
    if (lagoon) {
        // The spacer fills the sixth cell, 115 + 5 * 230 = 1265. Being locked, without graphics
        // and of theme 5, it never becomes a button.
        if (auto spacer = DroidSelectItem::createWithDroidCount(0, false, false, 5)) {
            spacer->setPosition(1265, 0);
            areaContent->addChild(spacer.get());
            areaItems.push_back(spacer);
        }
    }
    // The width is 230 for each visible cell plus 40. Before snow opens three cells show, giving
    // 730; with the lagoon open five areas and the spacer give 6 * 230 + 40 = 1420.
    areaContentWidth = lagoon ? 1420 : city ? 1190 : snow ? 960 : 730;
    for (const auto& item : areaItems) {
        // Only the next locked area is shown: without snow, themes 3 and 4 are hidden and theme 2
        // stays visible as locked; with snow but no city, only theme 4 is hidden.
        if (!snow && (item->theme == 3 || item->theme == 4))
            item->setVisible(false);
        if (!city && item->theme == 4)
            item->setVisible(false);
    }
    auto info = ScrollInfo::create();
    info->horizontal = true;
    info->vertical = false;
    info->centreSmallContent = false;
    info->hostNode = mask;
    info->contentNode = areaContent;
    // The mask's position is its top edge, so 286 is taken off to get the lower edge of the touch
    // area.
    info->touchRect = {mask->getPositionX(), mask->getPositionY() - 286, 620, 286};
    info->viewSize = {620, 0};
    info->defaultPosition = areaContent->getPosition();
    auto scroll = addScrollControllerWithScrollInfo(info, {areaContentWidth, 0});
    // The list opens at the current area. Themes 0 and 1 are already in view at the default 20.
    // Theme 2 gives -255, which puts its centre at 575 - 255 = 320, near the middle of the 620
    // wide view. Theme 4 gives -550, so its right edge, 1150, lands at 600, 20 short of the view's
    // edge.
    float startX = areaContent->getPositionX();
    if (here == 2)
        startX = 310 - 575 + 10;
    else if (here == 3)
        startX = 310 - 805 + 10;
    else if (here == 4)
        startX = 620 - 1035 - 20 - 115;
    // Without a scroll controller the content is moved directly, so the current area is still in
    // view.
    if (scroll && here >= 2)
        scroll->scrollToPosition({startX, areaContent->getPositionY()});
    else if (here >= 2)
        areaContent->setPositionX(startX);
    // The current area, locked areas and the spacer get no button. The theme is added to the
    // button id, and `buttonClicked` subtracts it again.
    for (const auto& item : areaItems) {
        if (!item->unlocked || item->current || !item->graphics || item->theme > 4)
            continue;
        if (auto button = ButtonData::create()) {
            button->updateButtonWithSize(item->graphics->lookRect, item->graphics,
                                         item->graphics->innerNode ? item->graphics->innerNode : item->graphics, ButtonFirstArea + item->theme);
            addButtonData(button);
        }
    }
}

// Builds one column of the loadout around `p`: the roll with its stock label, buy, video and
// upgrade buttons and refill indicator, followed by the scroll controller that drives it. Returns
// empty when the roll cannot be made; the callers check for that.
std::shared_ptr<WeaponSelectionRoll> PopupDroid::addRollWithEquipmentType(int32_t rollType, const engine::Vec2& p)
{
    auto mask = addMaskedContainerWithMaskedRect({0, 0, 0, 0});
    const engine::Vec2 b(p.x - 24, p.y + 120);
    auto stock = TextContainer::create(text("TEXT_SELECT_EQUIPMENT_STOCK_NOW"), 3, 0.4f, true);
    if (stock) {
        stock->setPosition(b.x, b.y + 40);
        contentRoot->addChild(stock.get());
    }
    auto buy = createBuybuttonWithType(67, rollType, 10);
    if (buy)
        buy->setPosition(b);
    // Zero means no trial video, which is the case for the harpoon gun. For a normal droid the
    // secondary gun, special item and accessory get 7, 8 and 9; for other types 10, 11 and 12.
    // `buttonClicked` repeats this sum, so both must change together.
    int32_t placement = 0;
    if (rollType != EquipmentTypeHarpoonGun) {
        const int32_t offset = rollType == EquipmentTypeSecondaryGun ? 0 : rollType == EquipmentTypeSpecialItem ? 1 : 2;
        placement = (droidType == DroidTypeNormal ? 7 : 10) + offset;
    }
    std::shared_ptr<ButtonGraphics> video;
    if (placement != 0 && IAPHelper::isShowAd() && FyberHelper::sharedHelper()->canPlayAdWithPlacementId(placement)) {
        video = createButtonWithType(206, ButtonFirstVideo + rollType);
        // The video button takes the same place as the buy button; the roll is given both.
        if (video)
            video->setPosition(b);
    }
    const auto data = GameData::sharedData();
    std::shared_ptr<MachineBuildButton> upgrade;
    // The accessory button counts bought accessories against the total. The others start with a
    // fixed 4 golden stars of 8, whatever is selected.
    if (rollType == EquipmentTypeAccessory) {
        upgrade = MachineBuildButton::createWithUpgradeButtonType(18, data->totalNumberOfAccessories());
        if (upgrade) {
            upgrade->updateAsNormal();
            upgrade->updateMaxStarsCount(data->totalNumberOfAccessories());
            upgrade->updateGoldenStarsToCount(data->numberOfBoughtAccessories());
        }
    } else {
        upgrade = MachineBuildButton::createWithUpgradeButtonType(17, 8);
        if (upgrade) {
            upgrade->updateAsNormal();
            upgrade->updateMaxStarsCount(8);
            upgrade->updateGoldenStarsToCount(4);
        }
    }
    auto refill = RefillIndicator::create();
    auto roll = WeaponSelectionRoll::createWithEquipmentType(rollType, mask, buy, video, stock, refill, upgrade);
    if (!roll)
        return nullptr;
    roll->setPosition(p);
    contentRoot->addChild(roll.get());
    // The two buttons were added before the roll. Taking them out and adding them again puts them
    // after it among the children, so they are drawn on top. The casts give both pointers one type
    // for the loop.
    for (const auto& top : {std::static_pointer_cast<engine::Node>(buy), std::static_pointer_cast<engine::Node>(video)}) {
        if (!top)
            continue;
        top->removeFromParentAndCleanup(false);
        contentRoot->addChild(top.get());
    }
    if (refill) {
        refill->setPosition(p.x + 74, p.y + 172);
        contentRoot->addChild(refill.get());
    }
    if (upgrade) {
        upgrade->setPosition(p.x, p.y - 144);
        contentRoot->addChild(upgrade.get());
        const int32_t id = rollType == EquipmentTypeHarpoonGun       ? ButtonUpgradePrimary
                           : rollType == EquipmentTypeSecondaryGun ? ButtonUpgradeSecondary
                           : rollType == EquipmentTypeSpecialItem  ? ButtonUpgradeSpecial
                                                                    : ButtonUpgradeAccessory;
        if (auto button = ButtonData::create()) {
            // The inner node is used as the button's content when there is one, otherwise the
            // whole upgrade button.
            button->updateButtonWithSize(upgrade->lookRect, upgrade, upgrade->innerNode ? upgrade->innerNode : upgrade, id);
            addButtonData(button);
        }
    }
    const auto n = static_cast<float>(roll->items.size());
    auto info = ScrollInfo::create();
    info->horizontal = false;
    info->vertical = true;
    info->centreSmallContent = false;
    info->snapping = true;
    info->snapDistance = roll->spacing;
    info->hostNode = roll;
    info->contentNode = roll->contentNode;
    // A field 176 by 218 centred on the roll's position.
    info->touchRect = {p.x - 88, p.y - 109, 176, 218};
    info->viewSize = {0, 0};
    info->defaultPosition = {roll->contentNode->getPositionX(), roll->contentNode->getPositionY() - roll->spacing * (n - 1)};
    // The scroll length runs from the first item to the last, one gap fewer than there are items:
    // four items spaced 100 apart scroll over 300. The default position above is lowered by the
    // same length.
    info->contentSize = {0, roll->spacing * (n - 1)};
    // The controller needs the roll's content node, so the roll is created first and handed its
    // controller afterwards.
    if (auto scroll = addScrollControllerWithScrollInfo(info, info->contentSize))
        roll->addScrollController(scroll);
    // The masks are brought up to date once the column's nodes have their places.
    updateContainerMasks();
    return roll;
}

// Empty for a number that is no roll type and for a roll that was not built or is already
// released, so callers must check the result.
std::shared_ptr<WeaponSelectionRoll> PopupDroid::rollOfType(int32_t rollType) const
{
    switch (rollType) {
    case EquipmentTypeHarpoonGun: return primaryRoll;
    case EquipmentTypeSecondaryGun: return secondaryRoll;
    case EquipmentTypeSpecialItem: return specialRoll;
    case EquipmentTypeAccessory: return accessoryRoll;
    default: return nullptr;
    }
}

void PopupDroid::goPressed()
{
    // The hunt step is ended before anything else because `animateOut` refuses to close while it
    // is current. The flag remembers it for the event's payload.
    bool firstHuntStep = false;
    if (TutorialLayer::isCurrentTutorial('r')) {
        TutorialLayer::setCurrentTutorial(0);
        GameData::sharedData()->updateTutorialAsCompleted('r');
        firstHuntStep = true;
    }
    const auto data = GameData::sharedData();
    // Summed in 64 bits, so many large stacks cannot overflow a 32-bit total.
    int64_t stored = 0;
    for (const auto& zombie : data->getStoredZombies())
        if (zombie)
            stored += zombie->storedMark;
    // Holding exactly the limit still allows the hunt; one more turns the player to the currency
    // prompt instead.
    if (stored > data->currentzombieMaxLimit()) {
        playerHasNotEnoughCurrency(9, 0);
        return;
    }
    // Checked before the warning, as a count this high would pass that test too. This dialog stops
    // the hunt, while the warning below only informs and the hunt goes on.
    if (stored >= kRefusalCount) {
        NativeDialog::show("友情提示", "您好，僵尸已经超过1万5千个，设备已经吃不消啦！无法抓取僵尸，请榨掉一些再来抓吧！", "好的", "", [](int) {});
        return;
    }
    if (stored >= kWarningCount)
        NativeDialog::show("友情提示", "您好，僵尸已经超过1万个，设备快要吃不消啦！强烈建议您榨掉一些！", "好的", "", [](int) {});
    // The payload lives on this stack frame, so a listener must copy what it wants to keep beyond
    // the dispatch.
    QVUtils::DoubleIntIdInfo info;
    info.firstId = droidId;
    info.secondId = zombieId;
    info.flag = firstHuntStep;
    QVUtils::dispatchCustomEvent(eventName("PLAYER_WENT_TO_DROID_LEVEL"), &info);
    animateOut();
}

void PopupDroid::buttonClicked(int32_t buttonId)
{
    switch (buttonId) {
    case ButtonGo: goPressed(); return;
    case ButtonGoWave:
        // As in `goPressed`, the step has to end here or the `animateOut` below would return
        // without closing.
        if (TutorialLayer::isCurrentTutorial('r')) {
            TutorialLayer::setCurrentTutorial(0);
            GameData::sharedData()->updateTutorialAsCompleted('r');
        }
        QVUtils::dispatchCustomEvent(eventName("PLAYER_WENT_TO_ZOMBIE_WAVE"));
        animateOut();
        return;
    case ButtonUpgradePrimary:
    case ButtonUpgradeSecondary:
    case ButtonUpgradeSpecial: {
        const auto roll = buttonId == ButtonUpgradePrimary ? primaryRoll : buttonId == ButtonUpgradeSecondary ? secondaryRoll : specialRoll;
        // An empty slot has nothing to upgrade, so the press is ignored.
        if (roll && roll->selectedEquipmentData && roll->selectedEquipmentData->equipmentId != WeaponSelectionRoll::kNone) {
            upgradeInfo.id = roll->selectedEquipmentData->equipmentId;
            QVUtils::dispatchCustomEvent(eventName("WANTS_TO_UPGRADE_EQUIPMENT"), &upgradeInfo);
        }
        return;
    }
    case ButtonUpgradeAccessory: QVUtils::dispatchCustomEvent(eventName("WANTS_TO_BUY_ACCESSORY"), this); return;
    case ButtonJetpack:
        normalJetpackChosen = !normalJetpackChosen;
        updateJetpackGraphics();
        return;
    default: break;
    }
    // The id carries the theme: `ButtonFirstArea + 3` asks for theme 3.
    if (buttonId >= ButtonFirstArea && buttonId < ButtonFirstArea + 5) {
        const auto data = GameData::sharedData();
        // The end of the tutorial is tracked on the first swap only, so this test must come before
        // the step is marked as completed.
        if (!data->isTutorialCompleted('O'))
            AnalyticsHelper::trackTutorialEndEventWithTutorialId(7);
        data->updateTutorialAsCompleted('O');
        QVUtils::DoubleIntIdInfo info;
        info.firstId = droidId;
        info.secondId = buttonId - ButtonFirstArea;
        QVUtils::dispatchCustomEvent(eventName("DROID_SWAPPED_TO_OTHER_THEME"), &info);
        animateOut();
        return;
    }
    if (buttonId > ButtonFirstVideo && buttonId <= static_cast<int32_t>(ButtonFirstVideo) + static_cast<int32_t>(EquipmentTypeAccessory)) {
        const int32_t rollType = buttonId - ButtonFirstVideo;
        // The video popup's event does not bring the roll type back, so it is remembered here for
        // the listener in `openPopupWithPopupController`.
        videoRollType = rollType;
        const int32_t offset = rollType == EquipmentTypeSecondaryGun ? 0 : rollType == EquipmentTypeSpecialItem ? 1 : 2;
        const int32_t placement = (droidType == DroidTypeNormal ? 7 : 10) + offset;
        // An accessory that is already bought needs no trial.
        if (rollType == EquipmentTypeAccessory && accessoryRoll && accessoryRoll->selectedItem) {
            const auto record = GameData::sharedData()->accessoryDataWithId(accessoryRoll->selectedItem->accessoryId);
            if (record && record->bought)
                return;
        }
        // Asked again at the press, since a video that was available when the view was built may
        // be gone by now.
        if (FyberHelper::sharedHelper()->canPlayAdWithPlacementId(placement))
            openPopupWithPopupController(createMapPopup(MapPopupKind::ProbationVideo, placement));
    }
}

// Shows a child popup over this one and blocks this popup's buttons until the child has closed. An
// empty child returns first; otherwise the buttons would be disabled with nothing to enable them
// again.
void PopupDroid::openPopupWithPopupController(const std::shared_ptr<PopupController>& child)
{
    if (!child)
        return;
    disableButtons();
    // The listeners are stored with the child, under event names the child itself provides, so
    // they belong to this one opening.
    child->ownerListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(child->eventName("ANIMATED_OUT"), [this](engine::EventCustom*) {
        enableButtons();
    }));
    child->ownerListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        child->eventName("DROID_WATCHED_VIDEO"), [this](engine::EventCustom*) { VideoBought(videoRollType); }));
    contentRoot->addChild(child.get(), 800);
    // For the loadout frame of 880 by 636 this is (-480, -318).
    child->setPosition(-popupSize.width / 2 - 40, -popupSize.height / 2);
    child->animateIn();
}

// Delivers the reward of a watched video to whatever the roll has selected now: an accessory is
// marked as on trial, other equipment gets full ammo. The roll then refreshes its display.
void PopupDroid::VideoBought(int32_t rollType)
{
    const auto roll = rollOfType(rollType);
    if (!roll)
        return;
    const auto data = GameData::sharedData();
    if (rollType == EquipmentTypeAccessory) {
        // Accessory id 0 stands for no accessory, as in `animateOut`.
        if (roll->selectedItem && roll->selectedItem->accessoryId != 0)
            if (const auto record = data->accessoryDataWithId(roll->selectedItem->accessoryId))
                record->probation = true;
    } else if (roll->selectedEquipmentData) {
        data->buyFullAmmoForEquipment(roll->selectedEquipmentData->equipmentId);
    }
    roll->itemAmmoProbation();
}

std::shared_ptr<ProductOrderData> PopupDroid::getProductOrderData(int32_t value)
{
    auto order = std::make_shared<ProductOrderData>();
    order->screenCode = kOrderScreenCode;
    // The value doubles as the roll type: it finds the roll below, and `orderBoughtSucceed` uses
    // it to recognise accessories.
    order->buttonId = value;
    // The refilled equipment travels with the order: a reply lost before a restart still delivers the refill.
    if (const auto roll = rollOfType(value); roll && roll->selectedEquipmentData)
        order->itemId = roll->selectedEquipmentData->equipmentId;
    order->setPderId();
    return order;
}

// The price of one refill. An `ammoItemId` of -3 means the equipment carries the price itself; any
// other id names the entry that does. The result is -1 when an entry is missing, which
// `orderBoughtSucceed` then compares with the charge like any price.
int32_t PopupDroid::refillPriceOf(int32_t equipmentId)
{
    const auto design = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(equipmentId));
    if (!design)
        return -1;
    const auto priced = design->ammoItemId != -3 ? ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(design->ammoItemId)) : design;
    return priced ? priced->premiumPrice : -1;
}

void PopupDroid::itemBought(int32_t rollType)
{
    const auto roll = rollOfType(rollType);
    if (!roll)
        return;
    const auto& record = roll->selectedEquipmentData;
    // This amount is for the usage tracking only: the refill price for secondary guns and special
    // items, 1 for the rest. The purchase below always adds one refill.
    const int32_t amount = rollType == EquipmentTypeSecondaryGun || rollType == EquipmentTypeSpecialItem ? roll->refillPrice : 1;
    if (rollType != EquipmentTypeAccessory && record && record->equipmentId != WeaponSelectionRoll::kNone) {
        GameData::sharedData()->buyOneAmmoForEquipment(record->equipmentId, 1);
        if (const auto info = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(record->equipmentId)))
            ammoStockedWithItemName(info->codeName, amount);
    }
    // The roll is told even when nothing was added, as with accessories or an empty slot.
    roll->itemAmmoStocked();
}

// A name not seen before starts at 0, so two refills at a price of 5 add up to a single entry of
// 10.
void PopupDroid::ammoStockedWithItemName(const std::string& name, int32_t amount) { stockedAmmo[name] += amount; }

// Sends one total per equipment name. The totals are not cleared, so a second call would report
// them again; `animateOut` calls it behind its `closing` check.
void PopupDroid::trackAllStockedAmmo()
{
    for (const auto& [name, amount] : stockedAmmo)
        AnalyticsHelper::trackUsedPlutoniumForAmmoStock(amount, name);
}

// Delivers a refill from the order's own data rather than from the rolls, so it does not depend on
// what is selected or whether a roll exists.
void PopupDroid::orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order)
{
    if (!order || order->buttonId == EquipmentTypeAccessory)
        return;
    const auto data = GameData::sharedData();
    const auto record = data->equipmentDataWithId(order->itemId);
    // The server's charge is the refill's price: a file naming another equipment is not delivered as that one.
    if (!record || record->equipmentId == WeaponSelectionRoll::kNone || order->chargedAmount != refillPriceOf(order->itemId)) {
        qv::log("order %s: damaged order file: equipment %d is no refill for a charge of %d; nothing delivered",
                order->orderId.c_str(), order->itemId, order->chargedAmount);
        return;
    }
    data->buyOneAmmoForEquipment(order->itemId, 1);
}

// The upgrade buttons are refreshed so that they match equipment that changed while the popup was
// minimized.
void PopupDroid::maximizePopup()
{
    PopupController::maximizePopup();
    for (const auto& roll : {primaryRoll, secondaryRoll, specialRoll, accessoryRoll})
        if (roll)
            roll->updateEquipmentUpgradeButton();
}

// Ends the drag lesson once the tranquilizer is selected; other weapons leave it running. Clearing
// the flag makes later changes return at the first test.
void PopupDroid::secondaryWeaponChanged()
{
    if (!secondaryDragTutorial || !secondaryRoll || !secondaryRoll->selectedEquipmentData)
        return;
    if (secondaryRoll->selectedEquipmentData->equipmentId != kTranquilizer)
        return;
    secondaryDragTutorial = false;
    GameData::sharedData()->updateTutorialAsCompleted('S');
    if (tutorialLayer)
        tutorialLayer->hideUiDragFinger();
}

// The tutorial hints are placed here because `convertToWorldSpace` gives a node's position at the
// moment of the call, which is final only when the opening animation is over.
void PopupDroid::animateInComplete()
{
    PopupController::animateInComplete();
    if (!tutorialLayer)
        return;
    if (showGoArrowTutorial && goButton)
        tutorialLayer->showUiArrowAtPosition(goButton->convertToWorldSpace({0, 0}), static_cast<UIArrowRotationType>(5), 90);
    // The finger moves from 50 below the roll's centre to 50 above it.
    if (secondaryDragTutorial && secondaryRoll)
        tutorialLayer->showDragTutorialFromPosition(secondaryRoll->convertToWorldSpace({0, -50}), secondaryRoll->convertToWorldSpace({0, 50}));
    if (currentView == ViewAreas && !GameData::sharedData()->isTutorialCompleted('O')) {
        // Area 1 has no button when it is the current area, so the hint is skipped then.
        if (const auto beach = buttonWithId(ButtonFirstArea + 1); beach && beach->getContainerNode()) {
            beach->highlightButton();
            tutorialLayer->showUiArrowAtPosition(beach->getContainerNode()->convertToWorldSpace({0, 0}), static_cast<UIArrowRotationType>(3), 60);
        }
    }
}

// Closes the popup once: it reports the refills, takes down the hints and stores the selections
// before the base class animates out.
void PopupDroid::animateOut()
{
    // The first-hunt step keeps the popup open until go.
    if (TutorialLayer::isCurrentTutorial('r') || closing)
        return;
    // Cleared first, so a selection event sent while closing no longer reaches
    // `secondaryWeaponChanged`.
    eventListeners.clear();
    trackAllStockedAmmo();
    if (tutorialLayer) {
        tutorialLayer->hideUiDragFinger();
        tutorialLayer->hideUiArrow();
        tutorialLayer.reset();
    }
    // Only these two views build rolls; the area list has no selection to store.
    if (currentView == ViewLoadout || currentView == ViewZombieWave) {
        const auto data = GameData::sharedData();
        // With no usable primary weapon the stored one is kept, while the other three slots are
        // overwritten with their empty value.
        if (primaryRoll)
            if (const auto record = primaryRoll->gamedataForUsableItem())
                data->updateSelectedPrimaryWeaponWithId(record->equipmentId);
        if (secondaryRoll) {
            const auto record = secondaryRoll->gamedataForUsableItem();
            data->updateSelectedSecondaryWeaponWithId(record ? record->equipmentId : WeaponSelectionRoll::kNone);
        }
        if (specialRoll) {
            const auto record = specialRoll->gamedataForUsableItem();
            data->updateSelectedSpecialEquipmentWithId(record ? record->equipmentId : WeaponSelectionRoll::kNone);
        }
        if (accessoryRoll) {
            const auto record = accessoryRoll->accessoryDataForUsableItem();
            data->updateSelectedAccessoryWithId(record ? record->accessoryId : 0);
        }
        // The rolls are told of the closing only after their selections have been read.
        for (const auto& roll : {primaryRoll, secondaryRoll, specialRoll, accessoryRoll})
            if (roll)
                roll->animatedOut();
    }
    PopupController::animateOut();
}

void PopupDroid::animateOutComplete()
{
    // The loop goes over pointers to the members, so `reset()` empties the members themselves and
    // not copies of them. Each roll drops its items and leaves its parent before the pointer is
    // released.
    for (auto* roll : {&primaryRoll, &secondaryRoll, &specialRoll, &accessoryRoll}) {
        if (!*roll)
            continue;
        (*roll)->removeAllItems();
        (*roll)->removeFromParent();
        roll->reset();
    }
    PopupController::animateOutComplete();
}
