/*
 * Draws the battery counter and two popups that work on one shared record: an unlock popup that
 * opens the hunt for a battery or a watched video, and an upgrade popup that trades stock, cash
 * and batteries for levels. They fetch the record through record() at the time of use instead of
 * keeping a copy. The unlock popup fixes its state while it is built, and its clicks announce the
 * result by custom event. The upgrade popup works in a loop: picking a tab rebuilds the view and
 * stores its costs, buying charges those stored costs, and the view is then rebuilt for the new
 * level.
 */
#include "module/scenes/map/LongeMapPopups.h"
#include "module/scenes/map/MapNodes.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Label.h"
#include "module/data/GameConfig.h"
#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/DroidInfo.h"
#include "module/net/FyberHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/shop/MachinePartsProgress.h"
#include "module/scenes/shop/ShopTypes.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/MachineBuildButton.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/NumberBackground.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using mapnodes::sprite;

// Asks for the record to be loaded on each call, so callers need no loading step of their own. The
// result can be null: both popups then refuse to initialise and the counter shows 0.
std::shared_ptr<GameDataLonge> record()
{
    const auto data = GameData::sharedData();
    data->loadLongData();
    return data->longData();
}

// Sets the fit before the base init runs in both popups. The usual scale is relative to a height
// of 768, so a window 1536 high gives 2.0. The titleOffset passed in survives only on this usual
// path; the two special cases below replace it together with the scale.
void applyPopupScale(PopupController& popup, float titleOffset)
{
    const engine::Size win = HardwareDetection::realWinSize();
    popup.openOffset = {0, titleOffset};
    popup.popupScale = win.height / 768.0f;
    // Captures get one fixed fit; the switch comes before the device kind.
    if (DebugVariables::sharedVariables()->recording) {
        popup.popupScale = 0.85f;
        popup.openOffset = {0, 0};
    } else if (HardwareDetection::platformType() == 2) {
        popup.popupScale = HardwareDetection::contentScale() * 0.9f;
        popup.openOffset = {0, -26};
    }
}

// One row for each upgrade kind: the icon on its tab, the larger picture in the view, and the text
// key of the bonus line.
struct KindLook {
    const char* tabIcon;
    const char* picture;
    const char* textKey;
};
// The index is the upgrade kind, so the row order must match levelOfKind. The text keys do not
// follow the index: kind 2 uses T4 and kind 4 uses T3.
constexpr std::array<KindLook, 6> kKinds{{
    {"upgrade_icon_harpoon_1.png", "equipment_icon_harpoon2.png", "TEXT_LONGE_T1"},
    {"upgrade_icon_harpoon_2.png", "equipment_icon_harpoon2.png", "TEXT_LONGE_T2"},
    {"upgrade_icon_jetpack_power.png", "equipment_icon_jetpack_city.png", "TEXT_LONGE_T4"},
    {"upgrade_icon_jetpack_flytime.png", "equipment_icon_jetpack_city.png", "TEXT_LONGE_T5"},
    {"healthicon.png", "healthicon.png", "TEXT_LONGE_T3"},
    {"lasericon.png", "lasericon.png", "TEXT_LONGE_T6"},
}};

// These kinds are resource kinds from the price entry, not the upgrade kinds that index kKinds. An
// unknown kind counts as a stock of 0, so a positive cost in it clears canAfford.
int32_t stockOf(const GameDataForHome& home, int32_t kind)
{
    switch (kind) {
    case 0: return home.power;
    case 1: return home.smelting;
    case 2: return home.laboratory;
    case 3: return home.water;
    default: return 0;
    }
}

// Returns a reference so that a purchase can subtract straight from the home data. The cases must
// stay in step with stockOf, or the stock that was checked would differ from the one that is
// charged.
int32_t& stockField(GameDataForHome& home, int32_t kind)
{
    switch (kind) {
    case 0: return home.power;
    case 1: return home.smelting;
    case 2: return home.laboratory;
    default: return home.water;
    }
}

} // namespace

// --- Unlock popup ---

int32_t UnlockLonge::stateFor(const GameDataLonge& longe)
{
    if (longe.battery < 1)
        return 1;
    return longe.date < longe.today ? 2 : 3;
}

// The tutorial layer is attached only after init has succeeded, so init must not rely on it.
std::shared_ptr<UnlockLonge> UnlockLonge::create(const std::shared_ptr<TutorialLayer>& layer)
{
    auto popup = qv_engine_allocator<UnlockLonge>::allocWith([](UnlockLonge& made) { return made.init(); });
    if (popup)
        popup->tutorialLayer = layer;
    return popup;
}

bool UnlockLonge::init()
{
    const auto longe = record();
    if (!longe)
        return false;
    applyPopupScale(*this, -40);
    popupType = kPopupType;
    // The title has just two forms, split by the same battery test as state 1; states 2 and 3
    // share the second.
    titleString = longe->battery < 1 ? "能量电池不足" : "解锁关卡";
    popupSize = {760, 560};
    if (!PopupController::init())
        return false;
    if (auto glow = sprite("glow_lucky.png")) {
        glow->setPosition(-40, 100);
        // One full turn every 6 seconds, without end. The glow is added before the battery, which
        // therefore draws on top of it at the same point.
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(6, 360)));
        contentRoot->addChild(glow.get());
    }
    if (auto battery = sprite("battery.png")) {
        battery->setPosition(-40, 100);
        battery->setScale(0.6f);
        contentRoot->addChild(battery.get());
    }
    if (auto* one = engine::Label::createWithBMFont("double_font.fnt", "1")) {
        one->setPosition(60, 100);
        one->setAnchorPoint({1, 0.4f});
        contentRoot->addChild(one);
    }
    // Decided once here. The message and the set of buttons both follow from it, and a later
    // change to the record does not rebuild them.
    state = stateFor(*longe);
    const char* message = state == 1 ? "TEXT_LONGE_ABOUT_1" : state == 2 ? "TEXT_LONGE_ABOUT_2" : "TEXT_LONGE_ABOUT_3";
    if (auto text = TextContainer::create(TextManager::sharedManager()->localizedStringForKey(message), 0, 0.6f, true, 480)) {
        text->setPosition(0, -20);
        contentRoot->addChild(text.get());
    }
    // Makes, places and labels one button. It returns null when the button can't be made, so
    // callers test the result before using it further.
    const auto addButton = [this](int look, int32_t id, const char* text, const engine::Vec2& at) {
        auto button = createButtonWithType(look, id);
        if (!button)
            return button;
        highlightButtonWithButtonItem(button);
        button->setPosition(at);
        button->updateText(text);
        return button;
    };
    if (state == 1) {
        addButton(0, ButtonToWorld, "确定", {0, -160});
    } else if (state == 2) {
        videoButtonGraphics = addButton(131, ButtonVideo, "看广告解锁", {-145, -160});
        if (videoButtonGraphics) {
            // Moves the button from the parent it was given to the popup itself. Passing false
            // keeps its actions and callbacks alive through the move, and the member pointer keeps
            // the node alive while it has no parent.
            videoButtonGraphics->removeFromParentAndCleanup(false);
            addChild(videoButtonGraphics);
        }
        // The host's scripted runs press it by this name.
        if (auto spend = addButton(108, ButtonSpend, "确定", {145, -160}))
            spend->setName("control:longe-unlock");
    } else {
        addButton(108, ButtonClose, "确定", {0, -160});
        if (GameData::sharedData()->droidsHaveFoundZombies())
            updateDroidButtonToZombiesFound(false);
        else
            updateDroidProgressBar();
    }
    return true;
}

// The touch details play no part here; the id alone decides, so both overloads behave alike.
void UnlockLonge::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>&, const std::shared_ptr<ButtonData>&)
{
    buttonClicked(buttonId);
}

void UnlockLonge::buttonClicked(int32_t buttonId)
{
    // A closing popup has spent or watched already.
    if (closing)
        return;
    switch (buttonId) {
    case ButtonClose: animateOut(); return;
    case ButtonToWorld:
        // The event goes out before the popup starts to leave, and it carries this popup as its
        // data.
        QVUtils::dispatchCustomEvent(eventName("ANIMATED_OUT_and_go_world"), this);
        animateOut();
        return;
    case ButtonSpend: {
        // The battery is read again at the moment of the click, since the count may have changed
        // since the popup was built. Without the check it could drop below 0.
        const auto longe = record();
        if (!longe || longe->battery < 1)
            return;
        // The battery is taken before the upload and before the event, so whatever those calls
        // read from this record already has the reduced count.
        --longe->battery;
        NetDataMgr::getInstance()->longeUpload();
        // The event carries the address of a local variable, so a listener may use the pointer
        // only while the dispatch is running.
        int32_t unused = 0;
        QVUtils::dispatchCustomEvent(eventName("PLAYER_WENT_TO_DROID_LEVEL"), &unused);
        animateOut();
        return;
    }
    case ButtonVideo: {
        const auto videos = FyberHelper::sharedHelper();
        if (!videos->canPlayAdWithPlacementId(kVideoPlacement))
            return;
        // The callback uses this popup and may come after the scene has let go of it, so the popup
        // holds a reference to itself until the callback ends. It is taken before playback starts,
        // so that it is in place however early the callback comes.
        retain();
        videos->playAdWithPlacementId(kVideoPlacement, [this](qv::FyberEndType end) {
            // The next video is requested whatever the ending was, so an aborted one also leads to
            // a new request.
            FyberHelper::sharedHelper()->cacheAdForPlacementId(kVideoPlacement);
            // Only a video watched to its end opens the hunt; no battery is taken.
            if (static_cast<int>(end) == 1 && !closing) {
                int32_t unused = 0;
                QVUtils::dispatchCustomEvent(eventName("PLAYER_WENT_TO_DROID_LEVEL"), &unused);
                animateOut();
            }
            // Balances the retain above and must stay last: the popup may be destroyed here, so
            // nothing after it may touch a member.
            release();
        });
        return;
    }
    default: return;
    }
}

// Takes effect once per popup. After a silent first call, a later call with sound returns early
// and plays nothing.
void UnlockLonge::updateDroidButtonToZombiesFound(bool withSound)
{
    if (zombiesFoundShown)
        return;
    zombiesFoundShown = true;
    if (const auto button = buttonWithId(ButtonToWorld); button && button->getContainerNode()) {
        if (const auto graphics = std::dynamic_pointer_cast<ButtonGraphics>(button->getContainerNode())) {
            graphics->changeIconToSecondary();
            button->highlightButton();
            graphics->updateBgColor(ButtonGraphics::highlightColor());
            graphics->updateBgOpacity(1);
            graphics->updateText(TextManager::sharedManager()->localizedStringForKey("TEXT_UI_BUTTON_ZOMBIES_FOUND"));
        }
    }
    if (withSound)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("zombies_found_01.aifc", 1.0f);
}

// Draws nothing by itself. When there is no next droid, or the next one has already found its
// zombies, it switches to the found look with sound; otherwise the popup stays as it is.
void UnlockLonge::updateDroidProgressBar()
{
    if (zombiesFoundShown)
        return;
    const auto next = GameData::sharedData()->nextDroidToFindZombies();
    if (!next || next->found)
        updateDroidButtonToZombiesFound(true);
}

// --- Battery counter ---

std::shared_ptr<BatteryIndicator> BatteryIndicator::createWithPosition(const engine::Vec2& p)
{
    // The plate, icon and label are each optional: one that can't be made is left out and the
    // counter still succeeds. Only a missing base sprite makes creation fail.
    return qv_engine_allocator<BatteryIndicator>::allocWith([&](BatteryIndicator& counter) {
        if (!counter.initWithSpriteFrameName("empty_popup.png"))
            return false;
        counter.plate = NumberBackground::createWithType(3, 2, 100);
        if (counter.plate) {
            counter.plate->setPosition(p);
            counter.addChild(counter.plate);
        }
        counter.icon = sprite("battery.png");
        if (counter.icon) {
            counter.icon->setPosition(p.x - 20, p.y);
            counter.icon->setScale(0.3f);
            counter.addChild(counter.icon);
        }
        counter.label = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", "0"));
        if (counter.label) {
            counter.label->setPosition(p.x - 50, p.y);
            // Anchored at its right edge, so a longer number grows to the left. With p.x at 100
            // the text ends at 50, and the icon is centred at 80.
            counter.label->setAnchorPoint({1, 0.4f});
            counter.label->setScale(0.4f);
            counter.addChild(counter.label);
        }
        counter.updateCurrencyLabels();
        return true;
    });
}

BatteryIndicator::~BatteryIndicator() = default;

// Copies the current count into the label. The counter does not watch the record, so this must be
// called again after a battery is spent or gained.
void BatteryIndicator::updateCurrencyLabels()
{
    const auto longe = record();
    if (label)
        label->setString(engine::formatString("%d", longe ? longe->battery : 0));
}

std::string BatteryIndicator::text() const { return label ? label->getString() : std::string(); }

// --- Tabs ---

std::shared_ptr<EquipTabButton> EquipTabButton::createWithItemId(int32_t kind)
{
    return qv_engine_allocator<EquipTabButton>::allocWith([kind](EquipTabButton& tab) { return tab.initWithItemId(kind); });
}

EquipTabButton::~EquipTabButton() = default;

bool EquipTabButton::initWithItemId(int32_t kind)
{
    // Must be set before initTab, which chooses the icon frame by it.
    upgradeType = kind;
    return initTab();
}

bool EquipTabButton::initTab()
{
    if (!initWithSpriteFrameName("empty_popup.png"))
        return false;
    setAnchorPoint({0, 0});
    graphicsNode = qv_adopt(engine::Node::create());
    if (!graphicsNode)
        return false;
    graphicsNode->setAnchorPoint({0, 0});
    addChild(graphicsNode);
    colorBox = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "tab_button_color", 178, 164, 50, 0);
    borderBox = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "tab_button_border", 178, 164, 50, 0);
    pressedBorderBox = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "tab_button_pressed_border", 178, 164, 50, 0);
    if (colorBox) {
        colorBox->updateOpacity(1);
        colorBox->setColor({65, 65, 63});
    }
    // Drawn in this order: the fill, then the border, then the pressed border on top.
    for (const auto& box : {colorBox, borderBox, pressedBorderBox})
        if (box)
            graphicsNode->addChild(box.get());
    // The shine gets a holder of its own, added after graphicsNode, so it lies over the boxes and
    // still under the icon, which is added later.
    auto holder = qv_adopt(engine::Node::create());
    if (holder) {
        addChild(holder);
        shine = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "tab_button_shine", 142, 128, 24, 0);
        if (shine) {
            shine->updateDimensionsWithWidth(154, 74);
            shine->setPosition(0, 33);
            shine->updateOpacity(0.25f);
            shineHome = shine->getPosition();
            holder->addChild(shine.get());
        }
    }
    // The range check keeps an unknown kind from reading past the end of the table.
    const char* frame = upgradeType >= 0 && upgradeType < static_cast<int32_t>(kKinds.size()) ? kKinds[static_cast<std::size_t>(upgradeType)].tabIcon : "";
    // The shadow is the icon's own frame tinted black at opacity 51 of 255, about a fifth, and is
    // added first so that the icon covers it.
    iconShadow = sprite(frame);
    if (iconShadow) {
        iconShadow->setScale(0.55f);
        iconShadow->setOpacity(51);
        iconShadow->setColor({0, 0, 0});
        iconShadow->setPosition(3, 12);
        addChild(iconShadow);
    }
    icon = sprite(frame);
    if (icon) {
        icon->setScale(0.8f);
        icon->setAnchorPoint({0.5f, 0.5f});
        addChild(icon);
    }
    return true;
}

// A toggle, not a setter: it flips the shine whatever the tab's state. Callers must pair the
// calls, one when a tab is chosen and one when it is left, or the marking runs out of step with
// currentKind.
void EquipTabButton::seltab()
{
    if (shine)
        shine->setVisible(!shine->isVisible());
}

// --- Upgrade popup ---

std::shared_ptr<PopupLongeUp> PopupLongeUp::create()
{
    return qv_engine_allocator<PopupLongeUp>::allocWith([](PopupLongeUp& popup) { return popup.init(); });
}

// Maps an upgrade kind to its level field in the record. An unknown kind reads as level 0.
int32_t PopupLongeUp::levelOfKind(const GameDataLonge& longe, int32_t kind)
{
    switch (kind) {
    case 0: return longe.hPower;
    case 1: return longe.hRange;
    case 2: return longe.jPower;
    case 3: return longe.jFlytime;
    case 4: return longe.addHealth;
    case 5: return longe.laser;
    default: return 0;
    }
}

// Builds the frame, the scrolling strip and the tabs, but no upgrade view: viewNode stays empty
// until createSubViewWithType is called. The strip must exist before the tabs are added, because
// addTabButtonWithId places them in stripContent and resizes its scrolling.
bool PopupLongeUp::init()
{
    if (!record())
        return false;
    popupType = kPopupType;
    popupSize = {900, 636};
    applyPopupScale(*this, -20);
    if (!PopupController::init())
        return false;
    updateTitleTextWithImage(39);
    tabButtons.clear();
    stripMask = addMaskedContainerWithMaskedRect({1, -166, 819, 166});
    if (!stripMask)
        return false;
    contentRoot->addChild(stripMask.get(), 1);
    stripMask->setPosition(-410, -130);
    stripContent = sprite("empty_popup.png");
    if (!stripContent)
        return false;
    stripContent->setAnchorPoint({0, 0});
    stripMask->addChild(stripContent.get(), 1);
    stripHome = stripContent->getPosition();
    auto info = ScrollInfo::create();
    info->horizontal = true;
    info->vertical = false;
    info->centreSmallContent = false;
    info->hostNode = stripMask;
    info->contentNode = stripContent;
    // The mask hangs down from its position, so the touch area starts 166 lower. With the mask at
    // (-410, -130) it covers x from -410 to 410 and y from -296 to -130.
    info->touchRect = {stripMask->getPositionX(), stripMask->getPositionY() - 166, 820, 166};
    info->defaultPosition = stripHome;
    info->viewSize = {820, 0};
    stripScroll = addScrollControllerWithScrollInfo(info, {820, 0});
    viewNode = qv_adopt(engine::Node::create());
    if (viewNode)
        contentRoot->addChild(viewNode.get());
    // Kinds 0 to 4 get a tab. Kind 5 has a table row and a level, but no tab is made for it here.
    for (int32_t kind = 0; kind <= 4; ++kind)
        addTabButtonWithId(kind);
    return true;
}

void PopupLongeUp::addTabButtonWithId(int32_t kind)
{
    auto tab = EquipTabButton::createWithItemId(kind);
    if (!tab)
        return;
    // The number of tabs already present is the slot of the new one, so tabs line up in the order
    // they are added, whatever their kind.
    const auto k = static_cast<float>(tabButtons.size());
    tab->setPosition(tabSpacing + tabWidth / 2 + (tabWidth + tabSpacing) * k, -stripHeight / 2);
    stripContent->addChild(tab.get());
    tabButtons.push_back(tab);
    if (stripScroll) {
        // The width covers k + 1 tabs and k + 2 gaps, one at each end and one between neighbours.
        // For the third tab, k = 2, that is three widths and four gaps.
        stripScroll->updateContentSize({tabWidth + (tabWidth + tabSpacing) * k + 2 * tabSpacing, 0});
        stripScroll->enableTouch();
    }
}

std::shared_ptr<EquipTabButton> PopupLongeUp::tabButtonWithId(int32_t kind) const
{
    for (const auto& tab : tabButtons)
        if (tab->upgradeType == kind)
            return tab;
    return nullptr;
}

std::shared_ptr<EquipTabButton> PopupLongeUp::tabButtonAtTouchPoint(const engine::Vec2& point) const
{
    if (!stripContent)
        return nullptr;
    // Converting into the strip's own space takes the scroll offset into account, so the tab
    // positions can be compared directly.
    const engine::Vec2 local = stripContent->convertToNodeSpace(point);
    for (const auto& tab : tabButtons) {
        if (tab->isDisabled)
            continue;
        // Positions are tab centres, and the area reaches 3 units past the tab on each side. Where
        // two areas overlap, the tab added first wins.
        const engine::Rect area{tab->getPositionX() - (tabWidth + 6) / 2, tab->getPositionY() - (tabHeight + 6) / 2, tabWidth + 6, tabHeight + 6};
        if (area.containsPoint(local))
            return tab;
    }
    return nullptr;
}

void PopupLongeUp::touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    PopupController::touchEndedWithTouchInfo(touchPoint);
    // A touch that ends 30 or more from its start counts as a drag of the strip, so scrolling does
    // not change the tab.
    if (inputDisabled || !touchPoint || touchPoint->currentPoint.distance(touchPoint->startPoint) >= 30)
        return;
    const auto tab = tabButtonAtTouchPoint(touchPoint->currentPoint);
    if (tab && tab->upgradeType != currentKind) {
        createSubViewWithType(tab->upgradeType);
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
    }
}

// Rebuilds the whole view for one kind and refreshes the costs and canAfford that buttonClicked
// uses. On a bad kind or a missing record it returns before clearing anything, so the old view
// stays. The range check also guards the direct kKinds lookups further down.
void PopupLongeUp::createSubViewWithType(int32_t kind)
{
    const auto longe = record();
    if (!viewNode || !longe || kind < 0 || kind >= static_cast<int32_t>(kKinds.size()))
        return;
    viewNode->removeAllChildren();
    const float maskY = stripMask ? stripMask->getPositionY() : -130;
    for (int32_t style : {4, 5}) {
        if (auto box = createBoxedAreaWithType(style, {0, maskY - stripHeight / 2}, stripWidth, stripHeight, -1)) {
            // Moved under viewNode so that the next removeAllChildren clears it; left with its
            // first parent, a new pair of boxes would pile up on each rebuild.
            box->removeFromParentAndCleanup(false);
            viewNode->addChild(box.get());
        }
    }
    auto bar = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "shop_number_bg", 380, 50, 10, 0);
    if (bar) {
        bar->setPosition(-12, 190);
        bar->setColor({0, 0, 0});
        bar->updateOpacity(0.4f);
        viewNode->addChild(bar.get());
    }
    if (auto panel = ScalableBgSprite::createWithEmptySpriteName("empty_general_hud.png", "generic_button_bg", 410, 176, 24, 0)) {
        panel->setColor({100, 124, 126});
        panel->setPosition(0, -29);
        viewNode->addChild(panel.get());
    }
    // Unmarks the old tab, then marks the new one. After a purchase both are the same tab, so the
    // two toggles cancel out and it stays marked. The very first call has no old tab to unmark.
    if (currentKind >= 0)
        if (const auto old = tabButtonWithId(currentKind))
            old->seltab();
    if (const auto tab = tabButtonWithId(kind))
        tab->seltab();
    currentKind = kind;
    const int32_t level = levelOfKind(*longe, kind);
    const auto config = GameConfig::sharedData();
    const auto entry = config->LongCfg(kind, level);
    for (int i = 0; i < 5; ++i) {
        if (auto stars = MachineBuildButton::createWithUpgradeButtonType(18, 5)) {
            stars->updateAsNormal();
            stars->updateMaxStarsCount(5);
            // Five groups of five stars, each showing its share of the level. Level 7 gives 5, 2,
            // 0, 0, 0.
            stars->updateGoldenStarsToCount(std::min(std::max(level - 5 * i, 0), 5));
            stars->setPosition(110.0f * static_cast<float>(i) - 154, 116);
            viewNode->addChild(stars.get());
        }
    }
    // Starts true, and each shortage below clears it; nothing sets it back, so one missing
    // resource is enough to block the purchase.
    canAfford = true;
    const auto data = GameData::sharedData();
    const auto& home = data->getHomeData();
    const std::vector<int32_t> kinds = entry ? entry->getrestype() : std::vector<int32_t>{};
    const std::vector<int32_t> costs = entry ? entry->getrescout() : std::vector<int32_t>{};
    // A missing second resource becomes kind 0 at cost 0, which passes the stock test and shows an
    // empty requirement.
    firstResourceKind = kinds.size() > 0 ? kinds[0] : 0;
    secondResourceKind = kinds.size() > 1 ? kinds[1] : 0;
    firstResourceCost = costs.size() > 0 ? costs[0] : 0;
    secondResourceCost = costs.size() > 1 ? costs[1] : 0;
    const struct {
        int32_t kind, cost;
        engine::Vec2 at;
    } resources[] = {{firstResourceKind, firstResourceCost, {80, 16}}, {secondResourceKind, secondResourceCost, {80, -74}}};
    for (const auto& resource : resources) {
        const int32_t stock = home ? stockOf(*home, resource.kind) : 0;
        if (stock < resource.cost)
            canAfford = false;
        if (auto progress = MachinePartsProgress::createFactoryProduct(static_cast<FactoryProductType>(resource.kind))) {
            // The shown amount is held between 0 and the cost: a stock of 120 against a cost of 50
            // shows 50 of 50, a stock of 30 shows 30 of 50.
            progress->updateCurrentAmount(std::max(0, std::min(stock, resource.cost)), resource.cost);
            progress->setPosition(resource.at);
            viewNode->addChild(progress.get());
        }
    }
    batteryCost = entry ? entry->valueA : 0;
    cashCost = entry ? entry->valueB : 0;
    const int32_t cash = data->currentCashAmount();
    // Batteries and cash count just like the stocks: falling short in either one blocks the
    // purchase.
    if (cash < cashCost || longe->battery < batteryCost)
        canAfford = false;
    const struct {
        const char* icon;
        float scale;
        int32_t have, cost;
        engine::Vec2 at;
    } prices[] = {{"battery.png", 0.3f, longe->battery, batteryCost, {-80, 16}}, {"cash_amount_icon_currency.png", 0.65f, cash, cashCost, {-80, -74}}};
    for (const auto& price : prices) {
        if (auto progress = MachinePartsProgress::createFactoryProduct(price.icon, price.scale)) {
            progress->updateCurrentAmount(std::max(0, std::min(price.have, price.cost)), price.cost);
            progress->setPosition(price.at);
            viewNode->addChild(progress.get());
        }
    }
    // Made once and reused. It is not placed in viewNode here, so clearing the view leaves it in
    // place, and later rebuilds only show or hide it.
    if (!upgradeButtonGraphics) {
        upgradeButtonGraphics = createButtonWithType(195, kUpgradeButton);
        if (upgradeButtonGraphics) {
            upgradeButtonGraphics->updateText(TextManager::sharedManager()->localizedStringForKey("TEXT_SHOP_UPGRADE_ITEM"));
            upgradeButtonGraphics->setPosition(upgradeButtonPosition);
        }
    }
    const TextManager* texts = TextManager::sharedManager();
    const float bonus = config->getAddValues(kind, level);
    // Kinds 1 and 4 show their bonus as a plain number. The others hold a fraction shown as a
    // percentage, so 0.25 becomes 25; the cast to int drops what remains after the point.
    const bool plain = kind == 1 || kind == 4;
    const engine::Vec2 barAt = bar ? bar->getPosition() : engine::Vec2(-12, 190);
    const auto shownBonus = static_cast<int>(plain ? bonus : bonus * 100);
    bonusText = texts->localizedStringWithNumber(kKinds[static_cast<std::size_t>(kind)].textKey, shownBonus);
    nextText.clear();
    auto line = TextContainer::create(bonusText, 0, 0.35f, true, 164);
    if (level < kMostLevel) {
        if (upgradeButtonGraphics)
            upgradeButtonGraphics->setVisible(true);
        const auto next = config->LongCfg(kind, level + 5);
        const float value = next ? next->bonus : 0;
        nextText = plain ? engine::formatString("   (+%d)", static_cast<int>(value)) : engine::formatString("   (+%d%%)", static_cast<int>(value * 100));
        if (line) {
            // The current bonus ends left of the bar's centre and the gain begins right of it, so
            // neither text runs into the other. With the bar at x = -12, the edges are at -56 and
            // 18.
            line->setPosition(barAt.x - 44, barAt.y);
            line->setAnchorPoint({1, 0.4f});
            viewNode->addChild(line.get(), 1);
        }
        if (auto more = TextContainer::create(nextText, 0, 0.35f, true, 164)) {
            more->setPosition(barAt.x + 30, barAt.y);
            more->setAnchorPoint({0, 0.4f});
            more->updateColor({90, 235, 90});
            viewNode->addChild(more.get(), 1);
        }
    } else {
        // At the top level there is no gain to show, so the button is hidden and the bonus alone
        // is centred in green.
        if (upgradeButtonGraphics)
            upgradeButtonGraphics->setVisible(false);
        if (line) {
            line->setPosition(barAt);
            line->setAnchorPoint({0.5f, 0.4f});
            line->updateColor({90, 235, 90});
            viewNode->addChild(line.get(), 1);
        }
    }
    for (const auto& picture : {std::make_pair("longe.png", engine::Vec2(-316, -14)), std::make_pair("back_lucky_1.png", engine::Vec2(-300, 190))}) {
        if (auto node = sprite(picture.first)) {
            node->setPosition(picture.second);
            if (std::string(picture.first) == "back_lucky_1.png")
                node->setScale(1.5f);
            viewNode->addChild(node.get());
        }
    }
    // Added after the backdrop at the same point, so the kind's picture draws on top of it.
    if (auto node = sprite(kKinds[static_cast<std::size_t>(kind)].picture)) {
        node->setPosition(-300, 190);
        node->setScale(kind == 4 ? 0.9f : 0.6f);
        viewNode->addChild(node.get());
    }
}

void PopupLongeUp::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>&, const std::shared_ptr<ButtonData>&)
{
    buttonClicked(buttonId);
}

// Buys one level of the kind on view, charging the costs stored by the last createSubViewWithType.
// While canAfford is false the tap is ignored without any message.
void PopupLongeUp::buttonClicked(int32_t buttonId)
{
    if (buttonId != kUpgradeButton || !canAfford)
        return;
    const auto longe = record();
    const auto data = GameData::sharedData();
    const auto& home = data->getHomeData();
    if (!longe || !home)
        return;
    stockField(*home, firstResourceKind) -= firstResourceCost;
    // With a single resource the second kind defaults to 0, which is also a real stock, so the
    // cost decides whether it is touched.
    if (secondResourceCost > 0)
        stockField(*home, secondResourceKind) -= secondResourceCost;
    data->removeCashWithAmount(cashCost, false);
    longe->battery -= batteryCost;
    longe->levelUp(currentKind);
    // Saving and uploading wait until both the payment and the new level are in place, so neither
    // is sent on without the other.
    data->saveHomeData();
    NetDataMgr::getInstance()->longeUpload();
    // Sent after the cash has been taken, so a listener that reads the amount gets the new one.
    QVUtils::dispatchCustomEvent(eventName("CASH_AMOUNT_UPDATED"), this);
    // Loads the price of the new level and works out canAfford afresh, so a second tap is judged
    // by the next price and not by the one just paid.
    createSubViewWithType(currentKind);
}
