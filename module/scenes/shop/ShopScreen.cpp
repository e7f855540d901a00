/*
 * Builds and runs the shop popup, which shows one view at a time and, within it, the sub-view of
 * the chosen tab. changeView clears the old view, fills the tab strip and picks the tab to open;
 * changeSubView then replaces subViewContainer and has the content drawn for the tab's type.
 * Touches, purchases and tutorial helpers rely on currentView, currentTab and currentSubViewType,
 * which these methods keep up to date. Animated values arrive through updateTweenAction and are
 * applied to the sprites in update. While another popup lies on top, inputDisabled holds back the
 * shop's touches.
 */
#include "module/scenes/shop/ShopScreen.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actions/ActionComposition.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/ActionTween.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/menu/SettingsPopup.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/scenes/shop/PopupZombieConjure.h"
#include "module/scenes/shop/ShopLayout.h"
#include "module/scenes/shop/ShopTabButton.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"

namespace {

// The tag lets skewKai stop its own action without ending the glow tweens, which run on the same
// node.
constexpr int kSwayActionTag = 1775;
// The one key code that onKeyReleased reacts to.
constexpr int kBackKey = 6;

// What the frame around a view looks like: its title image and whether the menu button shows.
// changeView reads it for each view it opens.
struct ViewLook {
    ShopViews view;
    TitleImageTypes title;
    bool menuButton;
};

// Views not listed look like the equipment view.
constexpr ViewLook kViewLooks[] = {
    {SHOP_VIEW_MAIN_MENU, 10, false},   {SHOP_VIEW_EXTRAS, 1, true},     {SHOP_VIEW_CONSUMABLES, 7, true},
    {SHOP_VIEW_DRONES, 11, false},      {SHOP_VIEW_SQUEEZERS, 12, true}, {SHOP_VIEW_ZOMBIE_CARDS, 13, false},
    {SHOP_VIEW_EQUIPMENT, 9, true},     {SHOP_VIEW_STRENGTHEN, 15, true}, {SHOP_VIEW_SUMMON, 16, true},
};

// The fallback also replaces the view itself, so code that switches on the result treats an
// unlisted view as the equipment view.
ViewLook lookOfView(ShopViews view)
{
    for (const ViewLook& look : kViewLooks)
        if (look.view == view)
            return look;
    return {SHOP_VIEW_EQUIPMENT, 9, true};
}

// The view's tab strips, left to right.
constexpr TabButtons kConsumableTabs[] = {10, 11, 18, 14, 8, 13, 12, 9, 15};
// A mission can open a tab or get a pointer on it only if the tab is listed for the view;
// otherwise fillEquipmentView falls back to tab 1.
constexpr TabButtons kEquipmentTabs[] = {1, 16, 4, 5, 2, 6, 17, 3, 7};
constexpr TabButtons kExtrasTabs[] = {51, 52, 59, 53, 56, 57, 62, 54, 63, 60, 65, 85, 55, 58, 61, 84,
                                      64, 67, 66, 68, 69, 70, 71, 50, 86, 87, 88, 89, 90, 91, 72};

// The pairs are spelled out because no fixed offset links them: tab 76 goes with accessory 36, but
// tab 77 with accessory 16.
struct OwnedOnlyTab {
    TabButtons tab;
    int32_t accessoryId;
};
// Reward accessories get their tab only once owned.
constexpr OwnedOnlyTab kOwnedOnlyExtrasTabs[] = {{73, 33}, {74, 34}, {75, 35}, {76, 36}, {77, 16}, {78, 17},
                                                 {79, 18}, {80, 19}, {81, 20}, {82, 21}, {83, 25}};

void playMenuSelect()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
}

// An accessory without a record counts as not owned.
bool ownsAccessory(int32_t accessoryId)
{
    const auto record = GameData::sharedData()->accessoryDataWithId(accessoryId);
    return record && record->bought;
}

} // namespace

// Tab 0 stands for no wish, which leaves the choice of the first tab to changeView.
std::shared_ptr<ShopScreen> ShopScreen::createWithShopViewId(ShopViews view, const std::shared_ptr<TutorialLayer>& layer)
{
    return createWithShopViewId(view, layer, 0);
}

std::shared_ptr<ShopScreen> ShopScreen::createWithShopViewId(ShopViews view, const std::shared_ptr<TutorialLayer>& layer,
                                                             TabButtons tab)
{
    return qv_engine_allocator<ShopScreen>::allocWith(
        [&](ShopScreen& shop) { return shop.initWithShopViewId(view, layer, tab); });
}

ShopScreen::~ShopScreen() = default;

bool ShopScreen::init()
{
    // Kind, size and fit are set ahead of the base class's init, so that its set-up already runs
    // with this popup's values.
    popupType = shoppopup::kShop;
    popupSize = engine::Size(880, 636);
    applyShopPopupFit(*this);
    if (!PopupController::init())
        return false;
    preferredEquipmentId = -3;
    machinePartTutorialPoint = engine::Vec2(0, 0);
    buildScrollAreas();
    buildCornerButtons();
    // The keys must match the strings compared in updateTweenAction, or the value is dropped. Each
    // tween runs from 0 to 360 in 10 seconds, so 2.5 seconds in the angle is 90. As 0 and 360 are
    // the same rotation, the endless repeat shows no jump.
    auto* slow = engine::ActionTween::create(10, "_itemGlowRotationSlow", 0, 360);
    auto* normal = engine::ActionTween::create(10, "_itemGlowRotationNormal", 0, 360);
    runAction(engine::RepeatForever::create(slow));
    runAction(engine::RepeatForever::create(normal));
    // Starts the first swing; from then on skewKai calls itself at the end of each one.
    skewKai();
    // The listener captures this, so it is kept in the popup's own list and does not outlive the
    // shop.
    listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("UPDETE_NEW_LUCK_RES_updeteParts",
                                                                    [this] { updetePartsProgress(); }));
    // Without this, update would not be called and neither the glow nor the sway would reach the
    // sprites.
    scheduleUpdate();
    return true;
}

// Creates one horizontally scrolling area and hands its parts back through the references, which
// are members of the shop. The given point is the upper left corner, since both the mask and the
// touch area extend downwards from it by the height.
void ShopScreen::makeScrollArea(const engine::Vec2& at, float height, std::shared_ptr<MaskedContainer>& container,
                                std::shared_ptr<engine::Sprite>& content, engine::Vec2& start,
                                std::shared_ptr<ScrollController>& scroll)
{
    container = addMaskedContainerWithMaskedRect(engine::Rect(1, -height, kStripWidth - 1, height));
    // On failure the references keep their old values. The other methods therefore test the
    // content and the scroll controller before using them.
    if (!container)
        return;
    contentRoot->addChild(container.get(), 1);
    container->setPosition(at);
    content = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    container->addChild(content.get(), 1);
    // Kept so that the content can be put back to its starting place when the strip or the item
    // area is emptied.
    start = content->getPosition();
    auto info = ScrollInfo::create();
    info->viewSize = engine::Size(kStripWidth, 0);
    info->touchRect = engine::Rect(at.x, at.y - height, kStripWidth, height);
    info->horizontal = true;
    info->vertical = false;
    info->centreSmallContent = false;
    info->defaultPosition = start;
    info->hostNode = container;
    info->contentNode = content;
    // The scroll area starts with no content size; it is set once there is something to scroll,
    // for the strip in growTabStrip.
    scroll = addScrollControllerWithScrollInfo(info, engine::Size(0, 0));
}

void ShopScreen::buildScrollAreas()
{
    makeScrollArea(engine::Vec2(-410, -130), kStripHeight, tabStripContainer, tabStripContent, tabStripStart, tabStripScroll);
    // replaceItemArea builds this area again with the same position and height, so a change here
    // has to be made there too.
    makeScrollArea(engine::Vec2(-410, 220), kItemAreaHeight, itemAreaContainer, itemAreaContent, itemAreaStart, itemAreaScroll);
}

void ShopScreen::replaceItemArea()
{
    // The cards get an area of their own: nothing an earlier view left in the old one scrolls with them.
    removeBigItems();
    if (itemAreaContainer) {
        // Detaching the node is not enough: maskedContainers holds a reference of its own, which
        // would keep the old area alive and in use.
        itemAreaContainer->removeFromParent();
        maskedContainers.erase(std::remove(maskedContainers.begin(), maskedContainers.end(), itemAreaContainer),
                               maskedContainers.end());
    }
    if (itemAreaScroll) {
        // If the player is scrolling this very area, the active controller has to go as well, or
        // the touch would go on moving content that is no longer shown.
        if (activeScrollController == itemAreaScroll)
            activeScrollController.reset();
        scrollControllers.erase(std::remove(scrollControllers.begin(), scrollControllers.end(), itemAreaScroll),
                                scrollControllers.end());
    }
    // Cleared before the rebuild because makeScrollArea returns early when it gets no container.
    // The members are then null instead of pointing to the area just removed.
    itemAreaContainer.reset();
    itemAreaContent.reset();
    itemAreaScroll.reset();
    makeScrollArea(engine::Vec2(-410, 220), kItemAreaHeight, itemAreaContainer, itemAreaContent, itemAreaStart, itemAreaScroll);
}

void ShopScreen::buildCornerButtons()
{
    menuButtonGraphics = ButtonGraphics::create(58);
    if (menuButtonGraphics) {
        const engine::Size size = menuButtonGraphics->lookRect.size;
        contentRoot->addChild(menuButtonGraphics.get());
        // The popup is 880 by 636 around its centre, so its upper left corner is (-440, 318), and
        // the button keeps 6 units from both edges. A button of 80 by 60 ends up at (-394, 282).
        menuButtonGraphics->setPosition(-440 + size.width / 2 + 6, 318 - size.height / 2 - 6);
        auto button = ButtonData::create();
        button->updateButtonWithSize(menuButtonGraphics->lookRect, menuButtonGraphics, menuButtonGraphics->innerNode,
                                     shopbutton::kMenu);
        addButtonData(button);
        // Marked as permanent because removeCurrentSubView calls removeAllButtons at each change,
        // while changeView still looks this button up afterwards.
        addPermanentButtonId(shopbutton::kMenu);
    }
    settingsButtonGraphics = ButtonGraphics::create(100);
    if (settingsButtonGraphics) {
        // The settings button takes the menu button's corner slot; only one of them shows at a time.
        const engine::Size size = menuButtonGraphics ? menuButtonGraphics->lookRect.size : settingsButtonGraphics->lookRect.size;
        contentRoot->addChild(settingsButtonGraphics.get());
        settingsButtonGraphics->setPosition(-440 + size.width / 2 + 6, 318 - size.height / 2 - 6);
        auto button = ButtonData::create();
        // The touch area takes the size of the menu button, centred on the origin, so that both
        // buttons cover the same corner whatever the settings image measures.
        button->updateButtonWithSize(engine::Rect(-size.width / 2, -size.height / 2, size.width, size.height),
                                     settingsButtonGraphics, settingsButtonGraphics->innerNode, shopbutton::kSettings);
        addButtonData(button);
        addPermanentButtonId(shopbutton::kSettings);
    }
}

bool ShopScreen::initWithShopViewId(ShopViews view, const std::shared_ptr<TutorialLayer>& layer, TabButtons tab)
{
    if (!init())
        return false;
    // Until a button has been pressed, the back key closes the shop instead of going to the main
    // menu.
    backKeyButtonId = shopbutton::kBackKeyCloses;
    // The tab and the tutorial layer have to be in place before changeView, which uses up the
    // pending tab and moves the tutorial arrow while building the first view.
    pendingTab = tab;
    tutorialLayer = layer;
    changeView(view);
    return true;
}

// Every switch tears everything down and builds it anew, so nothing of the former view may be held
// across this call: tab buttons, buttons and sprites are replaced.
void ShopScreen::changeView(ShopViews view)
{
    removeCurrentSubView();
    removeTabButtons();
    removeFeedZombieButtons();
    removeBigItems();
    clearZombieUpgradeData();
    currentView = view;
    // Reset for each view, as tryToAddSqueezerWithId allows one locked squeezer tab per filling of
    // the strip.
    lockedSqueezerTabAdded = false;

    const ViewLook look = lookOfView(view);
    updateTitleTextWithImage(look.title);
    // The switch uses look.view and not view, so a view without a row of its own is filled like
    // the equipment view, while currentView keeps the value that was asked for.
    switch (look.view) {
    case SHOP_VIEW_MAIN_MENU: changeSubView(kTabMainMenu); break;
    case SHOP_VIEW_DRONES: changeSubView(kTabDrones); break;
    case SHOP_VIEW_ZOMBIE_CARDS:
        changeSubView(kTabZombieCards);
        // The cards are added after changeSubView because that call replaces the whole item area
        // for this tab; cards added earlier would be removed with the old one.
        fillZombieCardView();
        break;
    case SHOP_VIEW_STRENGTHEN: changeSubView(kTabStrengthen); break;
    case SHOP_VIEW_SUMMON: changeSubView(kTabSummon); break;
    case SHOP_VIEW_CONSUMABLES:
        for (TabButtons tab : kConsumableTabs)
            addTabButtonWithId(tab);
        changeSubView(10, true);
        break;
    default: {
        // Each fill method adds its tabs and answers the one to open, preferring an item that a
        // current mission asks for.
        TabButtons first = look.view == SHOP_VIEW_EXTRAS      ? fillExtrasView()
                           : look.view == SHOP_VIEW_SQUEEZERS ? fillSqueezerView()
                                                              : fillEquipmentView();
        // A tab requested when the shop was created beats the mission's choice. It is cleared
        // after one use, so that later views follow the missions again.
        if (pendingTab != 0) {
            first = pendingTab;
            pendingTab = 0;
        }
        changeSubView(first, true);
        break;
    }
    }
    // Each change of view sends one of the two events. The closed event therefore also arrives
    // when the squeezer view was not open before, and listeners must accept it repeatedly.
    QVUtils::dispatchCustomEvent(view == SHOP_VIEW_SQUEEZERS ? "SQUEEZER_VIEW_OPENED" : "SQUEEZER_VIEW_CLOSED", this);
    // The picture and the touch state of a corner button are separate and must change together.
    // The two buttons share one corner, so an invisible one left enabled could take the tap meant
    // for the other.
    if (menuButtonGraphics)
        menuButtonGraphics->setVisible(look.menuButton);
    if (auto button = buttonWithId(shopbutton::kMenu))
        look.menuButton ? button->enableButton() : button->disableButton();
    if (settingsButtonGraphics)
        settingsButtonGraphics->setVisible(view == SHOP_VIEW_MAIN_MENU);
    if (auto button = buttonWithId(shopbutton::kSettings))
        view == SHOP_VIEW_MAIN_MENU ? button->enableButton() : button->disableButton();
}

TabButtons ShopScreen::fillEquipmentView()
{
    for (TabButtons tab : kEquipmentTabs)
        addTabButtonWithId(tab);
    int32_t candidate = 0;
    // Every unmet equipment mission gets a pointer, but the last one in the list decides which tab
    // opens. With unmet missions for items 4 and 6, both tabs are marked and the tab of item 6
    // opens. A preferred item takes the place of the mission's item.
    for (const auto& mission : LevelProgressionInfo::sharedInfo()->currentMissionArray()) {
        if (mission->isMet() ||
            (mission->missionType != MissionTypeBuyItem && mission->missionType != MissionTypeBuyItemUpgrade))
            continue;
        addMissionHelperToTabWithEquipmentId(mission->equipmentId);
        candidate = preferredEquipmentId != -3 ? preferredEquipmentId : mission->equipmentId;
    }
    // The preference holds for one filling of the view; -3 means that there is none.
    preferredEquipmentId = -3;
    const auto tab = tabButtonWithEquipmentId(candidate);
    return tab ? tab->tabId : 1;
}

TabButtons ShopScreen::fillExtrasView()
{
    for (TabButtons tab : kExtrasTabs)
        addTabButtonWithId(tab);
    // These come after the fixed tabs, so the positions of the regular ones do not depend on which
    // rewards the player owns.
    for (const OwnedOnlyTab& row : kOwnedOnlyExtrasTabs)
        if (ownsAccessory(row.accessoryId))
            addTabButtonWithId(row.tab);
    // Accessory 2 is the choice when no accessory mission is open, and tab 51 the last resort when
    // the candidate has no tab in this view.
    int32_t candidate = 2;
    for (const auto& mission : LevelProgressionInfo::sharedInfo()->currentMissionArray()) {
        if (mission->isMet() || mission->missionType != MissionTypeBuyAccessory)
            continue;
        addMissionHelperToTabWithAccessoryId(mission->accessoryId);
        candidate = mission->accessoryId;
    }
    const auto tab = tabButtonWithAccessoryId(candidate);
    return tab ? tab->tabId : 51;
}

TabButtons ShopScreen::fillSqueezerView()
{
    // The first squeezer is added whatever the player's level is, so the strip is not empty and
    // the fallback below has a tab to name.
    addTabButtonWithId(kTabFirstSqueezer);
    for (TabButtons tab = 95; tab <= 143; ++tab) {
        // The design lists squeezer 110 before 109.
        const TabButtons listed = tab == 109 ? 110 : tab == 110 ? 109 : tab;
        tryToAddSqueezerWithId(listed);
    }
    // Machine 1 is preselected when no machine mission is open. As in the other views, the last
    // unmet mission in the list wins.
    int32_t candidate = 1;
    for (const auto& mission : LevelProgressionInfo::sharedInfo()->currentMissionArray()) {
        if (mission->isMet() ||
            (mission->missionType != MissionTypeBuyMachineUpgrade && mission->missionType != MissionTypeBuyMachine))
            continue;
        addMissionHelperToTabWithMachineId(mission->machineId);
        candidate = mission->machineId;
    }
    const auto tab = tabButtonWithMachineId(candidate);
    return tab ? tab->tabId : kTabFirstSqueezer;
}

void ShopScreen::changeSubView(TabButtons tab, bool scrollToTab)
{
    // After the jetpack purchase of the tutorial the arrow points at the close button on each
    // change of tab. In other cases an arrow left from the former sub-view is taken away, since
    // its target is about to be removed.
    if (closeButtonGuidance) {
        engine::Vec2 point;
        if (tutorialLayer && closeButton)
            tutorialLayer->showUiArrowAtPosition(closeButton->getContainerNode()->convertToWorldSpace(engine::Vec2(0, 0)), UIArrowRotation0, 30);
    } else if (tutorialLayer) {
        tutorialLayer->hideUiArrow();
    }
    // Must come before the new container is created: it works through the subViewContainer member,
    // and overwriting that first would leave the old sub-view attached to the popup.
    removeCurrentSubView();
    currentTab = tab;
    subViewContainer = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    contentRoot->addChild(subViewContainer.get());

    // The index is the tab's place in the strip and serves the scrolling below. A tab that is not
    // in the strip leaves it at 0, the first place.
    int index = 0;
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        tabButtons[i]->subViewUpdated(tab);
        if (tabButtons[i]->tabId == tab)
            index = static_cast<int>(i);
    }
    // A child of the container, so whatever is put on the overlay disappears with the sub-view.
    overlayNode = qv_adopt(engine::Node::create());
    subViewContainer->addChild(overlayNode.get());

    // Lays two boxes of different style over the same rectangle. Each box arrives attached to
    // another parent and is moved to the overlay, so that it goes away with the sub-view; the
    // shared pointer keeps it alive in between.
    const auto addFrame = [this](const engine::Vec2& at, float width, float height) {
        for (BoxedAreaTypes style : {4, 5})
            if (auto box = createBoxedAreaWithType(style, at, width, height, -1)) {
                box->removeFromParent();
                overlayNode->addChild(box.get());
            }
    };
    switch (tab) {
    case kTabZombieCards:
        replaceItemArea();
        addFrame(engine::Vec2(0, -30), kStripWidth, kItemAreaHeight);
        break;
    case kTabStrengthen: createZombieStrengthenViewContent(); break;
    case kTabMainMenu: createSubViewWithType(SHOP_SUBVIEW_MAIN_MENU); break;
    case kTabDrones: createSubViewWithType(SHOP_SUBVIEW_DRONES); break;
    case kTabSummon: createSubViewWithType(SHOP_SUBVIEW_SUMMON); break;
    default: {
        addFrame(engine::Vec2(0, -213), kStripWidth, kStripHeight);
        // A regular tab knows its own sub-view type. Without a button for the tab the type is
        // none, and the frame stays empty.
        const auto button = tabButtonWithId(tab);
        createSubViewWithType(button ? button->subViewType : SHOP_SUBVIEW_NONE);
        // Neighbouring tabs are kStripHeight apart, so the tab with index 3 is reached by moving
        // the content three times that distance to the left. addTabButtonWithId uses the same
        // spacing.
        if (scrollToTab && tabStripScroll)
            tabStripScroll->scrollToPosition(engine::Vec2(-index * kStripHeight, 0));
        // Merely opening the tab of an owned accessory puts it on; no further button is needed.
        if (button && button->subViewType == SHOP_SUBVIEW_ACCESSORIES && ownsAccessory(button->accessoryId))
            GameData::sharedData()->updateSelectedAccessoryWithId(button->accessoryId);
        break;
    }
    }
}

void ShopScreen::createSubViewWithType(ShopSubViewTypes type)
{
    // Set before the content is built, because purchases, orders and popup events later use it to
    // tell what is being sold.
    currentSubViewType = type;
    // The glow is cleared so that a sub-view without one does not leave update turning a sprite of
    // the previous sub-view. Those with a glow set it again while they are built.
    glowSprite.reset();
    secondGlowSprite.reset();
    useSlowGlow = false;
    switch (type) {
    case SHOP_SUBVIEW_HARPOONS:
    case SHOP_SUBVIEW_GUNS:
    case SHOP_SUBVIEW_JETPACKS: createEquipmentSubView(); break;
    case SHOP_SUBVIEW_CONSUMABLES:
    case SHOP_SUBVIEW_AMMO: createConsumableSubView(); break;
    case SHOP_SUBVIEW_ACCESSORIES: createAccessorySubView(); break;
    case SHOP_SUBVIEW_SQUEEZERS: createSqueezerSubView(); break;
    case SHOP_SUBVIEW_MAIN_MENU: createMainViewContent(); break;
    case SHOP_SUBVIEW_DRONES: createDroneSubView(); break;
    case SHOP_SUBVIEW_SUMMON: createSummonSubView(); break;
    default: break;
    }
}

void ShopScreen::removeCurrentSubView()
{
    // There is nothing to remove when the first view opens. Calling this twice in a row, as
    // changeView followed by changeSubView does, is harmless for the same reason.
    if (!subViewContainer)
        return;
    subViewContainer->removeFromParent();
    // Upgrade blocks and buttons are registered with the popup as well as drawn in the container,
    // so detaching the container alone would leave them behind.
    removeAllUpgradeBlocks();
    removeAllButtons();
    // update tests these pointers each frame; resetting them stops it from working on sprites that
    // are no longer shown.
    swayingPicture.reset();
    glowSprite.reset();
    secondGlowSprite.reset();
    subViewContainer.reset();
    overlayNode.reset();
}

void ShopScreen::removeBigItems()
{
    for (const auto& item : bigItems)
        item->removeFromParent();
    bigItems.clear();
    if (itemAreaContent) {
        // A scroll movement still running would shift the content again after it was put back, so
        // it is stopped first.
        itemAreaContent->stopAllActions();
        itemAreaContent->setPosition(itemAreaStart);
    }
    if (itemAreaScroll) {
        // With no cards left there is nothing to scroll, so touches are switched off along with
        // the size.
        itemAreaScroll->updateContentSize(engine::Size(0, 0));
        itemAreaScroll->disableTouch();
    }
}

void ShopScreen::updateSubviewWithDefaultEquipment(int32_t equipmentId)
{
    // Has to be set before changeView, because fillEquipmentView reads it and clears it again.
    preferredEquipmentId = equipmentId;
    changeView(SHOP_VIEW_EQUIPMENT);
}

void ShopScreen::scrollToLastZombieCard()
{
    if (itemAreaScroll)
        itemAreaScroll->scrollToRight();
}

void ShopScreen::hideMenubutton()
{
    // Holds until the next changeView, which sets the visibility anew from the look of the view.
    if (menuButtonGraphics)
        menuButtonGraphics->setVisible(false);
}

void ShopScreen::addTabButtonWithId(TabButtons tab)
{
    // An id for which no button can be created is skipped without leaving a gap, because positions
    // follow the number of buttons already added.
    const auto button = ShopTabButton::createWithItemId(tab);
    if (!button || !tabStripContent)
        return;
    // Taken before the new button joins the list, so the first one has index 0. The third one,
    // with index 2, is centred two strip heights to the right of the first.
    const float i = static_cast<float>(tabButtons.size());
    tabStripContent->addChild(button.get());
    button->setPosition(kTabGap + kTabCellWidth / 2 + kStripHeight * i, -83);
    tabButtons.push_back(button);
    growTabStrip(tabButtons.size());
}

// Shows all squeezers the player's level allows and, as a preview, just the first one that is
// still locked. At level 10, squeezers needing 8, 12 and 15 give tabs for 8 and 12, while the one
// for 15 is left out.
void ShopScreen::tryToAddSqueezerWithId(TabButtons tab)
{
    const int32_t machineId = ShopTabButton::machineIdWithTabId(tab);
    const int32_t needed = MachineInfo::infoWithMachineId(static_cast<MachineIds>(machineId))->levelWhenCanBuild;
    if (GameData::sharedData()->playerLevel() >= needed) {
        addTabButtonWithId(tab);
    } else if (!lockedSqueezerTabAdded) {
        lockedSqueezerTabAdded = true;
        addTabButtonWithId(tab);
    }
}

void ShopScreen::removeTabButtons()
{
    for (const auto& tab : tabButtons)
        tab->removeFromParent();
    tabButtons.clear();
    // The strip is put back to its start as well, or the tabs of the next view would appear
    // shifted by the old scroll position.
    resetTabStrip();
}

void ShopScreen::resetTabStrip()
{
    if (tabStripContent) {
        // Stopped first, since a running scroll movement would override the position set next.
        tabStripContent->stopAllActions();
        tabStripContent->setPosition(tabStripStart);
    }
    if (tabStripScroll) {
        tabStripScroll->updateContentSize(engine::Size(0, 0));
        tabStripScroll->disableTouch();
    }
}

void ShopScreen::growTabStrip(std::size_t cells)
{
    if (!tabStripScroll)
        return;
    // The last tab begins cells - 1 spacings after the first. Three tabs thus need two spacings,
    // one cell width and a gap at both ends. It is called after a tab was added, so there is at
    // least one cell.
    const float last = static_cast<float>(cells) - 1;
    tabStripScroll->updateContentSize(engine::Size(kTabCellWidth + kStripHeight * last + 2 * kTabGap, 0));
    tabStripScroll->enableTouch();
}

// Answers null in views without a tab strip, such as the main menu or the drones, so callers have
// to check the result.
std::shared_ptr<ShopTabButton> ShopScreen::tabButtonWithId(TabButtons tab) const
{
    for (const auto& button : tabButtons)
        if (button->tabId == tab)
            return button;
    return nullptr;
}

std::shared_ptr<ShopTabButton> ShopScreen::tabButtonWithEquipmentId(int32_t equipmentId) const
{
    // -3 means no equipment. Without the second test a search for -3 would return some tab that
    // sells none.
    for (const auto& button : tabButtons)
        if (button->equipmentId == equipmentId && button->equipmentId != -3)
            return button;
    return nullptr;
}

std::shared_ptr<ShopTabButton> ShopScreen::tabButtonWithAccessoryId(int32_t accessoryId) const
{
    // The type is compared too, so that a tab of another kind cannot match by a coincidental
    // number in its accessoryId. The search by machine does the same.
    for (const auto& button : tabButtons)
        if (button->subViewType == SHOP_SUBVIEW_ACCESSORIES && button->accessoryId == accessoryId)
            return button;
    return nullptr;
}

std::shared_ptr<ShopTabButton> ShopScreen::tabButtonWithMachineId(int32_t machineId) const
{
    for (const auto& button : tabButtons)
        if (button->subViewType == SHOP_SUBVIEW_SQUEEZERS && button->machineId == machineId)
            return button;
    return nullptr;
}

std::shared_ptr<ShopTabButton> ShopScreen::tabButtonAtTouchPoint(const engine::Vec2& point) const
{
    if (!tabStripContent)
        return nullptr;
    // Converting to the content's own coordinates takes the scroll position into account. The
    // cells are taken as 6 units larger in both directions, to be more forgiving towards taps at
    // the edge.
    return firstNodeAt(tabButtons, tabStripContent->convertToNodeSpace(point), kTabCellWidth + 6, kTabCellHeight + 6);
}

void ShopScreen::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup)
{
    if (!popup)
        return;
    // Blocks the shop's own touches until popupAnimatedOut, which openChildPopup is given as the
    // reaction to the popup's closing.
    inputDisabled = true;
    childPopup = popup;
    // The listeners are stored with the popup and end with it. The helper refers to the popup by
    // reference and may be used only inside this method, while the reactions that stay behind
    // capture just the shop.
    const auto listen = [this, &popup](const std::string& word, std::function<void(engine::EventCustom*)> reaction) {
        popup->listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(popup->eventName(word), std::move(reaction)));
    };
    // The summon counter is refreshed before the news is passed on under the shop's own event
    // name.
    listen("CASH_AMOUNT_UPDATED", [this](engine::EventCustom*) {
        if (currentSubViewType == SHOP_SUBVIEW_SUMMON)
            updateSummonCounterText();
        cashAmountUpdate();
    });
    listen("CONFIRM_FEEDZOMBIES", [this](engine::EventCustom* event) { confirmFeedZombies(event); });
    listen("CONFIRM_UPGRADEZOMBIE", [this](engine::EventCustom* event) { confirmUpgradeZombie(event); });
    // The information belongs to the sender and is used during the event only; an event without it
    // is ignored.
    listen("NOT_ENOUGH_RESOURCES", [this](engine::EventCustom* event) {
        if (auto* info = static_cast<NotEnoughResourcesInfo*>(event->getUserData()))
            notEnoughResources(*info);
    });
    // Opened after the listeners are in place, so that no event sent while opening is missed.
    openChildPopup(*this, popup, [this] { popupAnimatedOut(); });
}

void ShopScreen::popupAnimatedOut()
{
    // The block and the pointer are cleared before the strengthening code gets its turn. If that
    // code opened another popup, clearing them afterwards would undo its state.
    inputDisabled = false;
    childPopup.reset();
    strengthenPopupClosed();
}

void ShopScreen::openSettingsPopupController(const std::shared_ptr<SettingsPopup>& settings)
{
    if (!settings)
        return;
    // The settings panel is attached directly instead of through openPopupWithPopupController, so
    // it does not become childPopup and has to lift the input block through its own events.
    inputDisabled = true;
    contentRoot->addChild(settings.get(), 10000);
    settings->setPosition(0, 0);
    settings->setCanTouch();
    settings->animateIn();
    // On the panel's own list, so the listeners end with it.
    settings->listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("ANIMATED_OUT_SettingsPopup", [this] {
        // On this way out the shop itself is minimized after passing the event on, so its input
        // stays blocked. The nickname case below works alike.
        inputDisabled = true;
        QVUtils::dispatchCustomEvent(eventName("EVENT_ProfilePopupBind"));
        minimizePopup();
    }));
    settings->listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("ANIMATED_OUT_NicknameSet", [this] {
        inputDisabled = true;
        QVUtils::dispatchCustomEvent(eventName("EVENT__NicknameSet"));
        minimizePopup();
    }));
    // The ordinary way of closing the panel is the one that gives the shop its touches back.
    settings->listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("ANIMATED_OUT", [this] { inputDisabled = false; }));
}

void ShopScreen::cashAmountUpdate()
{
    // Passes the change on under the shop's own name, so whoever opened the shop need not know
    // about the popups above it.
    QVUtils::dispatchCustomEvent(eventName("CASH_AMOUNT_UPDATED"), this);
}

std::shared_ptr<engine::Sprite> ShopScreen::rockingMissionPointer() const
{
    auto pointer = QVUtils::createSprite("mission_pointer_icon_popup.png");
    if (!pointer)
        return nullptr;
    // Swings between -6 and 6 degrees, 0.6 seconds each way, easing at both ends so that the turn
    // looks soft.
    auto* rock = engine::Sequence::create(engine::EaseSineInOut::create(engine::RotateTo::create(0.6f, -6)),
                                          engine::DelayTime::create(0),
                                          engine::EaseSineInOut::create(engine::RotateTo::create(0.6f, 6)),
                                          engine::DelayTime::create(0));
    pointer->runAction(engine::RepeatForever::create(rock));
    return pointer;
}

void ShopScreen::addMissionHelperToPosition(const engine::Vec2& point, bool onOverlay)
{
    // Both holders belong to the current sub-view, so the pointer vanishes with it. Without an
    // open sub-view nothing is added.
    const auto holder = onOverlay ? overlayNode : std::static_pointer_cast<engine::Node>(subViewContainer);
    auto pointer = rockingMissionPointer();
    if (!holder || !pointer)
        return;
    pointer->setPosition(point);
    holder->addChild(pointer.get());
}

void ShopScreen::addMissionHelperToTab(const std::shared_ptr<ShopTabButton>& tab)
{
    // The flag keeps one pointer per tab even when several missions ask for the same item.
    if (!tab || tab->missionPointerShown)
        return;
    tab->missionPointerShown = true;
    tab->missionPointer = rockingMissionPointer();
    if (tab->missionPointer) {
        tab->missionPointer->setPosition(56, 48);
        tab->addChild(tab->missionPointer.get());
    }
}

void ShopScreen::addMissionHelperToTabWithEquipmentId(int32_t equipmentId)
{
    addMissionHelperToTab(tabButtonWithEquipmentId(equipmentId));
}

void ShopScreen::addMissionHelperToTabWithAccessoryId(int32_t accessoryId)
{
    addMissionHelperToTab(tabButtonWithAccessoryId(accessoryId));
}

void ShopScreen::addMissionHelperToTabWithMachineId(int32_t machineId)
{
    addMissionHelperToTab(tabButtonWithMachineId(machineId));
}

bool ShopScreen::worldPositionOfButton(int32_t buttonId, engine::Vec2& out) const
{
    const auto button = buttonWithId(buttonId);
    // On failure the output is left as it was, so callers have to look at the result before using
    // the point.
    if (!button || !button->getContainerNode())
        return false;
    out = button->getContainerNode()->convertToWorldSpace(engine::Vec2(0, 0));
    return true;
}

void ShopScreen::showTutorialArrowAtBuyButton()
{
    engine::Vec2 point;
    // In a sub-view without a buy button no arrow appears.
    if (tutorialLayer && worldPositionOfButton(shopbutton::kBuy, point))
        tutorialLayer->showUiArrowAtPosition(point, UIArrowRotation0, 80);
}

void ShopScreen::showTutorialArrowAtEquipmentButton()
{
    engine::Vec2 point;
    if (tutorialLayer && worldPositionOfButton(shopbutton::kSectionEquipment, point))
        tutorialLayer->showUiArrowAtPosition(point, UIArrowRotation180, 100);
}

void ShopScreen::toggleShip2()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // A second press goes back to ship 0. With ship 0, or some other ship such as 25 selected, the
    // press selects ship 20.
    data->updateSelectedShipWithId(data->getMiscData()->selectedShipId == 20 ? 0 : 20);
    updateShipButtonAppearance2();
}

void ShopScreen::toggleShip3()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->updateSelectedShipWithId(data->getMiscData()->selectedShipId == 25 ? 0 : 25);
    updateShipButtonAppearance3();
}

void ShopScreen::updateShipButtonAppearance2()
{
    const auto button = buttonWithId(shopbutton::kShip2);
    // The button exists only while a sub-view shows it, and its container may be of another type;
    // in both cases there is no icon to change.
    if (auto look = button ? std::dynamic_pointer_cast<ButtonGraphics>(button->getContainerNode()) : nullptr)
        GameData::sharedData()->getMiscData()->selectedShipId == 20 ? look->showSecondaryIcon() : look->hideSecondaryIcon();
}

void ShopScreen::updateShipButtonAppearance3()
{
    const auto button = buttonWithId(shopbutton::kShip3);
    if (auto look = button ? std::dynamic_pointer_cast<ButtonGraphics>(button->getContainerNode()) : nullptr)
        GameData::sharedData()->getMiscData()->selectedShipId == 25 ? look->showSecondaryIcon() : look->hideSecondaryIcon();
}

engine::Vec2 ShopScreen::machinePartPositionForTutorial() const
{
    // The stored point is not cleared on leaving the squeezer view, so it counts only while that
    // view is open. The origin means that there is no position.
    return currentView == SHOP_VIEW_SQUEEZERS ? machinePartTutorialPoint : engine::Vec2(0, 0);
}

// Starts one half swing and calls itself at its end, so the sway goes on endlessly. Both random
// factors lie between 0 and just under 1, giving 3 to 5 seconds and an amplitude of 0.3 to 0.6; a
// factor of 0.5 for both means 4 seconds and 0.45.
void ShopScreen::skewKai()
{
    const double r1 = static_cast<double>(std::rand() % 2147483647);
    const double r2 = static_cast<double>(std::rand() % 2147483647);
    const float duration = static_cast<float>(3 + 2 * r1 / 2147483648.0);
    const float amplitude = static_cast<float>(0.3 + 0.3 * r2 / 2147483648.0);
    // The side changes with each call. The tween starts from the current swayAmount, so a new
    // amplitude causes no jump.
    const bool before = swayDirection;
    swayDirection = !swayDirection;
    const float target = before ? -amplitude : amplitude;
    // Two swings at once would both write swayAmount, so a former one is stopped in case this is
    // called before it has ended.
    stopActionByTag(kSwayActionTag);
    auto* sway = engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ActionTween::create(duration, "_kaiSkewAmount", swayAmount, target)),
        engine::CallFunc::create([this] { skewKai(); }));
    sway->setTag(kSwayActionTag);
    runAction(sway);
}

void ShopScreen::update(float dt)
{
    PopupController::update(dt);
    if (swayingPicture)
        swayingPicture->setSkewX(swayAmount);
    // The angles are applied here because the sprites come and go with the sub-views, while the
    // tweens run on the shop without a break.
    const float angle = useSlowGlow ? glowAngleSlow : glowAngleNormal;
    if (glowSprite)
        glowSprite->setRotation(angle);
    if (secondGlowSprite)
        secondGlowSprite->setRotation(angle);
}

void ShopScreen::updateTweenAction(float value, const std::string& key)
{
    // Receives the values of the tweens by their key; these strings have to match those given in
    // init and skewKai.
    if (key == "_itemGlowRotationSlow")
        glowAngleSlow = value;
    else if (key == "_itemGlowRotationNormal")
        glowAngleNormal = value;
    else if (key == "_kaiSkewAmount")
        swayAmount = value;
}

void ShopScreen::touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    if (inputDisabled || !touchPoint)
        return;
    // A finger that ended 30 units or more from its start was scrolling the strip and must not
    // select a tab.
    if (touchPoint->startPoint.distance(touchPoint->currentPoint) >= 30)
        return;
    if (currentView == SHOP_VIEW_MAIN_MENU)
        return;
    // The strengthening view has no tab strip and handles taps on its own.
    if (currentView == SHOP_VIEW_STRENGTHEN) {
        strengthenViewTapped(touchPoint);
        return;
    }
    const auto tab = tabButtonAtTouchPoint(touchPoint->currentPoint);
    // A tap on the tab already open is ignored, which spares rebuilding the same sub-view.
    if (tab && tab->tabId != currentTab) {
        changeSubView(tab->tabId, false);
        playMenuSelect();
    }
}

void ShopScreen::onKeyReleased(int keyCode, engine::Event* event)
{
    if (keyCode != kBackKey)
        return;
    // Keeps the same key press from also reaching what lies behind the shop.
    if (event)
        event->stopPropagation();
    // Going through buttonClicked also changes the target of the key: after a visit to a section,
    // the first press leads to the main menu and the second closes the shop.
    if (backKeyButtonId == shopbutton::kMenu)
        buttonClicked(shopbutton::kMenu);
    else
        animateOut();
}

void ShopScreen::animateInComplete()
{
    PopupController::animateInComplete();
    openedFully = true;
    // As long as jetpack 22 is not owned, the arrow leads to it. This waits for the end of the
    // opening animation, because the arrow is placed at the button's world position, which must be
    // final by then.
    const auto jetpack = GameData::sharedData()->equipmentDataWithId(22);
    if (!jetpack || !jetpack->bought) {
        if (currentView == SHOP_VIEW_EQUIPMENT && currentTab == 16)
            showTutorialArrowAtBuyButton();
        else if (currentView == SHOP_VIEW_MAIN_MENU)
            showTutorialArrowAtEquipmentButton();
    }
    if (currentSubViewType == SHOP_SUBVIEW_DRONES && highlightBuyOnShow) {
        if (auto button = buttonWithId(shopbutton::kBuy))
            button->highlightButton();
        // The highlight is given once, not each time the popup finishes opening.
        highlightBuyOnShow = false;
    }
}

// May return without closing, so a caller must not take the shop as gone afterwards.
void ShopScreen::animateOut()
{
    // The summon and strengthening tutorials keep the shop open.
    if (TutorialLayer::isCurrentTutorial('o') || TutorialLayer::isCurrentTutorial('p'))
        return;
    // Sent whichever view is open, so that listeners leave their squeezer state even when the shop
    // closes straight from that view.
    QVUtils::dispatchCustomEvent("SQUEEZER_VIEW_CLOSED", this);
    if (tutorialLayer)
        tutorialLayer->hideUiArrow();
    PopupController::animateOut();
}

void ShopScreen::animateOutComplete()
{
    // The layer is released here; the tutorial helpers test the pointer and do nothing once it is
    // gone.
    tutorialLayer.reset();
    if (boughtMachineId != 0) {
        // Static because the event carries its address, which must stay valid should a listener
        // keep it. The machine is announced here and not at the purchase, so the news comes after
        // the shop has left the screen.
        static int32_t boughtMachine = 0;
        boughtMachine = boughtMachineId;
        QVUtils::dispatchCustomEvent(eventName("MACHINE_BOUGHT"), &boughtMachine);
    }
    clearZombieUpgradeData();
    PopupController::animateOutComplete();
}

// Finds a named control and gives the point where a tap would reach it. The answer is true only
// when the shop, or the summon result above it, is ready, accepts input and would assign a tap at
// that point to this very button.
bool ShopScreen::controlWorldPosition(const std::string& name, engine::Vec2& world)
{
    // The confirm button belongs to the summon result and not to the shop, so its id has to be
    // looked up in that popup.
    const bool result = name == "summon-confirm";
    const int32_t id = name == "shop-summon"      ? shopbutton::kSectionSummon
                       : name == "summon-once"    ? shopbutton::kSummonOnce
                       : name == "shop-equipment" ? shopbutton::kSectionEquipment
                       : name == "shop-machines"  ? shopbutton::kSectionSqueezers
                       : name == "shop-upgrade"   ? shopbutton::kUpgradeTrack1
                       : name == "shop-buy"       ? shopbutton::kBuy
                       : result                   ? PopupZombieConjure::kConfirm
                                                  : -1;
    engine::Director& director = engine::Director::instance();
    engine::Node* scene = director.getRunningScene();
    // An unknown name gives -1 and fails here. During a transition between scenes there is no
    // settled screen to tap on.
    if (id < 0 || !scene || director.isInTransition())
        return false;
    // Just the direct children of the scene are searched. A shop that is hidden, still opening or
    // closing is passed over, and the first usable one decides the result.
    for (engine::Node* child : scene->getChildren()) {
        const auto* shop = dynamic_cast<const ShopScreen*>(child);
        if (!shop || !shop->isVisible() || !shop->ready || shop->closing)
            continue;
        // The summon's result opens over the shop; the shop itself takes no tap while it or a reply is awaited.
        const PopupController* popup = shop;
        if (result)
            popup = dynamic_cast<const PopupZombieConjure*>(shop->childPopup.get());
        // If the child popup is absent or of another kind, the cast gives null and the answer is
        // false. For the shop's own buttons, a popup on top rules them out.
        if (!popup || !popup->ready || popup->closing || popup->inputDisabled || (!result && shop->childPopup))
            return false;
        const auto button = popup->buttonWithId(id);
        if (!button || !button->getContainerNode() || !button->getContainerNode()->isVisible())
            return false;
        // The point is written before the last test, so it may be used only when the result is
        // true. That test fails if another button would take the tap.
        world = button->touchMiddleInWorld();
        return popup->buttonAtTouchPosition(world) == button;
    }
    return false;
}
