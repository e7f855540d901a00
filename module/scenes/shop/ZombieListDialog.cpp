/*
 * Builds the dialog and swaps its content per view. A factory stores the inputs first, then
 * initialisation sizes the popup, creates three scroll panels once and lets changeView() build the
 * part that depends on viewType. That part hangs under subViewNode, with its labels and frames in
 * textHolder, so both go in one step while the panels stay. The view builders share one sequence:
 * set the selection limit, collect the rows, open a level, then add the button and counters that
 * updateTexts() refreshes.
 */
#include "module/scenes/shop/ZombieListDialog.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "module/data/GameData.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/guide/TutorialLayer.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/scenes/shop/ShopLayout.h"
#include "module/scenes/shop/ZombieListScrollButton.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

std::string text(const char* key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

} // namespace

// The -1 selects the overload taking a plant number and leaves factoryType at its default, meaning
// no plant.
std::shared_ptr<ZombieListDialog> ZombieListDialog::createWithListViewType(ZombieListView view,
                                                                           const std::shared_ptr<TutorialLayer>& layer)
{
    return createWithListViewType(view, layer, ORDER_BY_LEVEL, -1);
}

std::shared_ptr<ZombieListDialog> ZombieListDialog::createWithListViewType(ZombieListView view,
                                                                           const std::shared_ptr<TutorialLayer>& layer,
                                                                           OrderBy order, int32_t plant)
{
    // The fields are filled inside the callback because initialisation already runs changeView(),
    // which reads factoryType to choose between the arsenal and the home base.
    return qv_engine_allocator<ZombieListDialog>::allocWith([&](ZombieListDialog& dialog) {
        dialog.tutorialLayer = layer;
        dialog.factoryType = plant;
        return dialog.initWithViewIdAndOrder(view, order);
    });
}

std::shared_ptr<ZombieListDialog> ZombieListDialog::createWithListViewType(ZombieListView view,
                                                                           const std::shared_ptr<TutorialLayer>& layer,
                                                                           OrderBy order, const StoredZombiePtr& target)
{
    return qv_engine_allocator<ZombieListDialog>::allocWith([&](ZombieListDialog& dialog) {
        dialog.tutorialLayer = layer;
        // Must be set before initialisation: the feed view calls updateTexts() while it is being
        // built, and the experience gain is computed from this target.
        dialog.targetZombie = target;
        return dialog.initWithViewIdAndOrder(view, order);
    });
}

std::shared_ptr<ZombieListDialog> ZombieListDialog::createWithListViewType(ZombieListView view,
                                                                           const std::shared_ptr<TutorialLayer>& layer,
                                                                           const std::shared_ptr<ZombieMachine>& loaded)
{
    return qv_engine_allocator<ZombieListDialog>::allocWith([&](ZombieListDialog& dialog) {
        dialog.tutorialLayer = layer;
        // createSqueezerView() takes the accepted kinds and their capacities from this machine
        // during initialisation, so it cannot be assigned afterwards.
        dialog.machine = loaded;
        return dialog.initWithViewIdAndOrder(view, ORDER_BY_LEVEL);
    });
}

ZombieListDialog::~ZombieListDialog() = default;

bool ZombieListDialog::initWithViewIdAndOrder(ZombieListView view, OrderBy order)
{
    popupType = shoppopup::kZombieList;
    viewType = view;
    orderBy = order;
    popupSize = engine::Size(880, 636);
    applyShopPopupFit(*this);
    if (view == ZOMBIE_LIST_UPGRADE_TARGET || view == ZOMBIE_LIST_FEED) {
        // Opened over the shop, whose content already carries the window's scale.
        const engine::Size window = HardwareDetection::realWinSize();
        // Set after applyShopPopupFit() and before PopupController::init(), so these are the
        // values init finds. A 960 x 640 window gives an offset of (-480, -320).
        popupScale = 1.0f;
        openOffset = engine::Vec2(-window.width / 2, -window.height / 2);
    }
    if (!PopupController::init())
        return false;
    // The panels attach to contentRoot and the views put their rows into them, so this runs after
    // the base init and before changeView().
    buildPanels();
    setUpTutorials();
    changeView();
    // Has to follow changeView(): startButtonPosition is filled in by the view builder, for
    // instance createSqueezerView(). While noTouch is true, animateOut() returns at once, so the
    // dialog stays open during this step.
    if (TutorialLayer::isCurrentTutorial('n')) {
        pointArrow(worldOfSubView(startButtonPosition), UIArrowRotationMinus90, 50);
        TutorialLayer::noTouch = true;
        TutorialLayer::onceGo = false;
        noAnmiateOut = true;
    }
    return true;
}

// The point given is the top left corner of the visible area, and content extends downwards from
// it, hence the negative y of the mask. The list panel at (-245, 215) with 661 x 388 takes touches
// from x -245 to 416 and from y -173 to 215. Mask and touch rectangle are derived from the same
// values and must keep matching.
ZombieListDialog::Panel ZombieListDialog::buildPanel(const engine::Vec2& at, float width, float height, bool horizontal)
{
    Panel panel;
    panel.width = width;
    panel.height = height;
    panel.container = addMaskedContainerWithMaskedRect(engine::Rect(1, -height, width - 1, height));
    // Without a mask only width and height are filled in; content and scroll stay null.
    if (!panel.container)
        return panel;
    contentRoot->addChild(panel.container.get(), 1);
    panel.container->setPosition(at);
    panel.content = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    panel.container->addChild(panel.content.get(), 1);
    panel.start = panel.content->getPosition();
    auto info = ScrollInfo::create();
    // Only the scrolling axis gets a length; the other one is zero.
    info->viewSize = horizontal ? engine::Size(width, 0) : engine::Size(0, height);
    info->touchRect = engine::Rect(at.x, at.y - height, width, height);
    info->horizontal = horizontal;
    info->vertical = !horizontal;
    info->centreSmallContent = false;
    info->defaultPosition = panel.start;
    info->hostNode = panel.container;
    info->contentNode = panel.content;
    // Only the horizontal row panels have a cell size. At 211 per step, the 661 wide list shows a
    // little over three steps and the 780 wide plant panel about 3.7.
    if (horizontal) {
        info->cellSize = kRowStep;
        info->cellsPerStep = 2;
    }
    panel.scroll = addScrollControllerWithScrollInfo(info, engine::Size(0, 0));
    return panel;
}

// Runs once per dialog. removeCurrentSubView() leaves these panels in place, so each view reuses
// them.
void ZombieListDialog::buildPanels()
{
    sidePanel = buildPanel(engine::Vec2(-403, 203.5f), 140, 463, false);
    listPanel = buildPanel(engine::Vec2(-245, 215), 661, 388, true);
    plantPanel = buildPanel(engine::Vec2(-390, 215), 780, 388, true);
}

// Also runs before the first view, when both nodes are still null, hence the checks.
void ZombieListDialog::removeCurrentSubView()
{
    if (subViewNode)
        subViewNode->removeFromParent();
    if (textHolder)
        textHolder->removeFromParent();
    removeAllUpgradeBlocks();
    removeAllButtons();
    // updateTexts() skips labels that are null. Without the resets, a view that has no such label
    // would go on writing to the detached one of the previous view.
    countText.reset();
    gainText.reset();
    experienceText.reset();
}

// Rebuilds everything from viewType, so viewType and the inputs of that view must be set before
// the call.
void ZombieListDialog::changeView()
{
    removeCurrentSubView();
    subViewNode = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    contentRoot->addChild(subViewNode.get());
    textHolder = qv_adopt(engine::Node::create());
    subViewNode->addChild(textHolder.get());
    switch (viewType) {
    case ZOMBIE_LIST_EMPTY: maxSelectCount = 1000; break;
    case ZOMBIE_LIST_UPGRADE_TARGET: createSelectUpgradeZombieView(); break;
    case ZOMBIE_LIST_FEED: createSelectFeedZombiesView(); break;
    // Plant 4 is the arsenal and starts with its products; the other plants go straight to the
    // home base view.
    case ZOMBIE_LIST_PLANT_WORKERS:
        plantState = 1;
        factoryType == 4 ? createWeaponsFactoryProduct() : createHomelandView();
        break;
    case ZOMBIE_LIST_SQUEEZER: createSqueezerView(); break;
    case ZOMBIE_LIST_WAREHOUSE: createZombieWarehouseView(); break;
    }
    scheduleUpdate();
}

// Needs the textHolder made by changeView(), whose removal takes the label along. Returns null
// when the label cannot be created, which is why updateTexts() checks the labels it keeps.
std::shared_ptr<TextContainer> ZombieListDialog::addText(const std::string& shown, const engine::Vec2& at, int style,
                                                         float scale, float width, int alignment)
{
    auto label = TextContainer::create(shown, style, scale, true, width, alignment, TextContainer::kAlignMiddle);
    if (label) {
        label->setPosition(at);
        textHolder->addChild(label.get());
    }
    return label;
}

void ZombieListDialog::addListFrame()
{
    struct Frame {
        engine::Vec2 at;
        float width;
        float height;
    };
    // Each area is drawn twice, once per box style. Taken as a centre, (85, 21) puts the second
    // frame at x -245.5 to 415.5 and y -173 to 215, which is the area of listPanel; moving one
    // means moving the other.
    for (const Frame& frame : {Frame{engine::Vec2(-339, -28), 140, 463}, Frame{engine::Vec2(85, 21), 661, 388}})
        for (BoxedAreaTypes style : {4, 5})
            if (auto box = createBoxedAreaWithType(style, frame.at, frame.width, frame.height, -1)) {
                // Detached first so that it can go under textHolder and disappear with the view.
                box->removeFromParent();
                textHolder->addChild(box.get());
            }
}

// The label is a separate node at z-order 10, above the button. An empty label adds none, and its
// style and scale are then ignored. The views store the same point, (317, -244), in
// confirmButtonPosition or startButtonPosition, so a change here must be repeated there.
void ZombieListDialog::addMainButton(int32_t id, const std::string& label, int labelStyle, float labelScale)
{
    const engine::Vec2 at(317, -244);
    if (auto button = createButtonWithType(144, id)) {
        button->removeFromParent();
        subViewNode->addChild(button.get());
        button->setPosition(at);
    }
    if (!label.empty())
        if (auto shown = TextContainer::create(label, labelStyle, labelScale, true, 150, TextContainer::kAlignCenter,
                                               TextContainer::kAlignMiddle)) {
            shown->setPosition(at);
            subViewNode->addChild(shown.get(), 10);
        }
}

void ZombieListDialog::showLevelOfFirstSelection(int32_t fallback, bool followSelection)
{
    addSideScorllButton();
    // The selection counts only if followSelection is set and something is selected. The level is
    // then held to 1 to 10 and turned into an index: level 12 becomes 10 and index 9, level 0
    // becomes 1 and index 0. If the index has no button, no level is activated.
    const int32_t level = selectedZombies.empty() || !followSelection ? fallback : selectedZombies.front()->level;
    const std::size_t index = static_cast<std::size_t>(std::clamp(level, 1, 10) - 1);
    if (index < sideButtons.size())
        activateLevel(sideButtons[index]);
}

// Keeps a single level button active: the old one is switched off before the new one is switched
// on. Passing the active button again simply refills its rows.
void ZombieListDialog::activateLevel(const std::shared_ptr<SideScrollButton>& button)
{
    if (activeSideButton)
        activeSideButton->setActivate(false);
    button->setActivate(true);
    activeSideButton = button;
    addZombieScrollListButtonByLevel(button->level);
}

// Exactly one target can be chosen, and the list opens at the level of a zombie already selected.
void ZombieListDialog::createSelectUpgradeZombieView()
{
    updateTitleTextWithImage(15);
    maxSelectCount = 1;
    assignmentCode = zombieplace::kStrengthenTarget;
    addListFrame();
    createAllZombieButtons(ORDER_BY_LEVEL, false);
    showLevelOfFirstSelection(1, true);
    addMainButton(kConfirmUpgrade, text("TEXT_BUTTON_ZOMBIE_STRENGTHEN_CONFIRM"), 0, 0.5f);
    confirmButtonPosition = engine::Vec2(317, -244);
    addText(text("TEXT_ZOMBIE_STRENGTHEN_SELECTED_ZOMBIE"), engine::Vec2(-225, -200), 3, 0.4f, 150, TextContainer::kAlignLeft);
    countText = addText("", engine::Vec2(-118, -200), 3, 0.4f, 100, TextContainer::kAlignLeft);
    experienceText = addText("", engine::Vec2(25, -200), 3, 0.4f, 400, TextContainer::kAlignLeft);
    // Fills the labels created empty above; with nothing selected they read "0 / 1" and "0/0"
    // after the experience caption.
    updateTexts();
}

// Takes up to ten zombies and opens at level 1 whatever is selected. Unlike the target view it
// shows the experience to be gained.
void ZombieListDialog::createSelectFeedZombiesView()
{
    updateTitleTextWithImage(15);
    upgradeKind = GameData::sharedData()->GetCurrentUpgradeZombieId();
    maxSelectCount = 10;
    assignmentCode = zombieplace::kFood;
    addListFrame();
    createAllZombieButtons(ORDER_BY_LEVEL, false);
    showLevelOfFirstSelection(1, false);
    addMainButton(kConfirmFeed, text("TEXT_BUTTON_ZOMBIE_STRENGTHEN_CONFIRM"), 3, 0.5f);
    confirmButtonPosition = engine::Vec2(317, -244);
    addText(text("TEXT_ZOMBIE_STRENGTHEN_SELECTED_ZOMBIE"), engine::Vec2(-225, -220), 3, 0.38f, 150, TextContainer::kAlignLeft);
    countText = addText("", engine::Vec2(-118, -220), 3, 0.38f, 100, TextContainer::kAlignLeft);
    addText(text("TEXT_ZOMBIE_STRENGTHEN_GAIN_EXPERIENCE"), engine::Vec2(-25, -220), 3, 0.38f, 150, TextContainer::kAlignLeft);
    gainText = addText("", engine::Vec2(83, -220), 0, 0.35f, 100, TextContainer::kAlignLeft);
    updateTexts();
}

void ZombieListDialog::createSqueezerView()
{
    maxSelectCount = 1;
    assignmentCode = zombieplace::kFree;
    updateTitleTextWithImage(12);
    // The per-kind tables are rebuilt from the machine each time, so entries of an earlier build
    // must not remain.
    kindCapacities.clear();
    kindSelectedCounts.clear();
    kindCountTexts.clear();
    machineKinds.clear();
    // Slots with kind 0 are unused and skipped: kinds 5, 0 and 7 leave machineKinds as {5, 7}.
    // Without a machine or its info the list stays empty and no counters are drawn. It must be
    // complete before the rows are created, since it is their filter.
    if (const std::shared_ptr<MachineInfo> info = machine ? machine->getMachineInfo() : nullptr) {
        const std::pair<int32_t, int32_t> slots[] = {{info->zombieId1, info->zombieCapacity1},
                                                     {info->zombieId2, info->zombieCapacity2},
                                                     {info->zombieId3, info->zombieCapacity3}};
        for (const auto& [kind, capacity] : slots) {
            if (kind == 0)
                continue;
            kindCapacities[kind] = capacity;
            kindSelectedCounts[kind] = 0;
            machineKinds.push_back(kind);
        }
    }
    addListFrame();
    createAllZombieButtons(ORDER_BY_LEVEL, machineKinds, true);
    showLevelOfFirstSelection(1, false);
    addMainButton(kConfirmSqueezer, text("TEXT_BUTTON_START_PRODUCTION"), 0, 0.5f);
    startButtonPosition = engine::Vec2(317, -244);
    addText(text("TEXT_ZOMBIE_STRENGTHEN_SELECTED_ZOMBIE"), engine::Vec2(-225, -220), 3, 0.38f, 100, TextContainer::kAlignLeft);
    for (std::size_t i = 0; i < machineKinds.size(); ++i) {
        const int32_t kind = machineKinds[i];
        // Columns are 110 apart: icons at x -100, 10 and 120, each with its counter 25 to the
        // right. A missing icon still leaves its counter.
        const float x = 110.0f * static_cast<float>(i);
        if (auto icon = QVUtils::createSprite(ZombieInfoForProducts::infoWithZombieId(static_cast<ZombieIds>(kind))->machineIcon,
                                              engine::Vec2(x - 100, -220)))
            textHolder->addChild(icon.get());
        kindCountTexts[kind] = addText(QVUtils::sprintf("%d / %d", 0, kindCapacities[kind]), engine::Vec2(x - 75, -220), 3,
                                       0.35f, 100, TextContainer::kAlignLeft);
    }
}

void ZombieListDialog::createZombieWarehouseView()
{
    updateTitleText("僵尸仓库");
    // Nothing can be selected here; the view only shows the stock. Rows are ordered by quality,
    // whatever orderBy holds.
    maxSelectCount = 0;
    assignmentCode = zombieplace::kFree;
    addListFrame();
    createAllZombieButtons(ORDER_BY_QUALITY, false);
    showLevelOfFirstSelection(1, false);
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // The expansion button exists only below the capacity ceiling; maximizePopup() removes it once
    // the ceiling is reached. Its caption is written on the button's own graphics, which is why
    // addMainButton() gets an empty label.
    if (data->currentzombieMaxLimit() < GameData::kMostZombieCapacity) {
        addMainButton(kExpandStorage, "", 0, 0);
        if (auto button = buttonWithId(kExpandStorage))
            if (auto look = std::dynamic_pointer_cast<ButtonGraphics>(button->getContainerNode()))
                look->updateText("仓库扩容");
        confirmButtonPosition = engine::Vec2(317, -244);
    }
    addText("当前仓库状态：", engine::Vec2(-190, -220), 3, 0.4f, 150, TextContainer::kAlignLeft);
    // Shows stored zombies against capacity rather than a selection, so it is written here and in
    // maximizePopup(), and updateTexts() leaves it alone.
    countText = addText(QVUtils::sprintf("%d / %d", static_cast<int>(data->getStoredZombies().size()), data->currentzombieMaxLimit()),
                        engine::Vec2(-32, -220), 3, 0.4f, 100, TextContainer::kAlignLeft);
}

// Call after each change to the selection. Labels the current view lacks are null and skipped, so
// one method serves all views.
void ZombieListDialog::updateTexts()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    if (countText && viewType != ZOMBIE_LIST_WAREHOUSE)
        countText->updateText(QVUtils::sprintf("%d / %d", static_cast<int>(selectedZombies.size()), maxSelectCount));
    if (gainText)
        gainText->updateText(QVUtils::sprintf("%d", data->ExGet(targetZombie, selectedZombies)));
    if (viewType == ZOMBIE_LIST_SQUEEZER)
        for (int32_t kind : machineKinds)
            if (const auto& shown = kindCountTexts[kind])
                shown->updateText(QVUtils::sprintf("%d / %d", kindSelectedCounts[kind], kindCapacities[kind]));
    if (viewType == ZOMBIE_LIST_PLANT_WORKERS)
        refreshPlantTexts();
    if (experienceText) {
        // The experience line follows the first selected zombie; an empty selection shows 0/0.
        const StoredZombiePtr first = selectedZombies.empty() ? nullptr : selectedZombies.front();
        experienceText->updateText(QVUtils::sprintf("%s%d/%d", text("TEXT_ZOMBIE_STRENGTHEN_CURRENT_EXPERIENCE").c_str(),
                                                    first ? first->experience : 0,
                                                    first ? data->GetMaxExpWithLevel(first->level) : 0));
    }
}

bool ZombieListDialog::containsInSelectZombies(const StoredZombiePtr& zombie) const
{
    // Compares pointers, not contents, so two zombies of equal kind and level count as different.
    return std::find(selectedZombies.begin(), selectedZombies.end(), zombie) != selectedZombies.end();
}

void ZombieListDialog::removeFloatText(const std::shared_ptr<engine::Node>& shown)
{
    if (shown)
        shown->removeFromParent();
}

// Rereads limit and stock before the popup is shown again, so that an expansion made in the
// meantime appears in the counter.
void ZombieListDialog::maximizePopup()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    if (viewType == ZOMBIE_LIST_WAREHOUSE) {
        // The button may already be gone from an earlier call, so its presence is checked too.
        if (data->currentzombieMaxLimit() >= GameData::kMostZombieCapacity && buttonWithId(kExpandStorage))
            removeButtonWithId(kExpandStorage);
        if (countText)
            countText->updateText(
                QVUtils::sprintf("%d / %d", static_cast<int>(data->getStoredZombies().size()), data->currentzombieMaxLimit()));
    }
    PopupController::maximizePopup();
}

void ZombieListDialog::animateOut()
{
    // A tutorial step holding noTouch keeps the dialog open, with its selection intact.
    if (TutorialLayer::noTouch)
        return;
    // Whoever needs the selection must read it before this call, not after the closing animation.
    selectedZombies.clear();
    PopupController::animateOut();
}

void ZombieListDialog::animateOutComplete()
{
    // Left until the animation has ended, so the rows stay visible while the dialog closes.
    removeShowZombieListScrollButton();
    PopupController::animateOutComplete();
}
