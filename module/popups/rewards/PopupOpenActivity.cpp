/*
 * Shows the activities as tabs beside a scrolling list with the events of the selected one.
 * Activities, events and the awards of the last claim come from GameDataNew, while this popup
 * holds the selection and the nodes. Opening picks an activity, builds the tabs and then its rows;
 * choosing another tab or a successful server answer throws the rows away and builds them again. A
 * press becomes a video, an exchange, a share or a claim, and the last claim's awards are then
 * flown to the counter. The tab list is static, so it is cleared on building and on closing.
 */
#include "module/popups/rewards/PopupOpenActivity.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/scene/Director.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/platform/InertWrappers.h"
#include "module/popups/PopupPieces.h"
#include "module/popups/rewards/RewardTables.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Height shared by the masks, background panels and scroll views of both panes; they have to agree
// for the clipping to match the visible frame.
constexpr float kAreaHeight = 505;
constexpr engine::Color3B kGrey{217, 217, 217};
constexpr engine::Color3B kYellow{255, 255, 0};
constexpr int kFlyBoxTag = 19001;

std::shared_ptr<TextContainer> text(const std::string& value, int style, float scale, float width = 0)
{
    // A positive width selects the overload with a width limit for longer texts; the default of 0
    // gives a plain label without one.
    return width > 0 ? TextContainer::create(value, style, scale, false, width, 0, 0, 1) : TextContainer::create(value, style, scale, false);
}

std::string localized(const std::string& key) { return TextManager::sharedManager()->localizedStringForKey(key); }

ActivityEventPtr eventOf(const std::shared_ptr<ButtonData>& button)
{
    // The static cast checks nothing at run time, so a button passed here must carry an
    // ActivityEventData or nothing in ownerData. createMatter stores the event there for both
    // kinds of row button.
    return button ? std::static_pointer_cast<ActivityEventData>(button->ownerData) : nullptr;
}

/// One boxed panel of the style, moved into the node.
std::shared_ptr<engine::Node> boxOfStyle(PopupController& popup, int style, const std::shared_ptr<engine::Node>& parent,
                                         const engine::Vec2& at, float width, float height, int z)
{
    std::shared_ptr<ScalableBgSprite> box = popup.createBoxedAreaWithType(style, engine::Vec2(0, 0), width, height, -1);
    if (!box)
        return nullptr;
    // The factory has already given the box a parent. It is detached without cleanup and moved to
    // the wanted node, with an extra reference held while it belongs to neither.
    box->retain();
    box->removeFromParentAndCleanup(false);
    parent->addChild(box.get(), z);
    box->release();
    box->setPosition(at);
    return box;
}

/// A framed box in the node: the style-4 panel and the style-5 frame over it.
std::shared_ptr<engine::Node> boxIn(PopupController& popup, const std::shared_ptr<engine::Node>& parent, const engine::Vec2& at,
                                    float width, float height, int z = 0)
{
    std::shared_ptr<engine::Node> panel = boxOfStyle(popup, 4, parent, at, width, height, z);
    std::shared_ptr<engine::Node> frame = boxOfStyle(popup, 5, parent, at, width, height, z);
    // The panel is preferred as the node to build on, and the frame stands in if no panel could be
    // made. The two are siblings, so moving or removing the returned node does not affect the
    // other.
    return panel ? panel : frame;
}

} // namespace

// --- Tabs ---

std::shared_ptr<ActivityTabBtn> ActivityTabBtn::createWithItemId(int32_t itemId)
{
    return qv_engine_allocator<ActivityTabBtn>::allocWith([itemId](ActivityTabBtn& tab) { return tab.initWithItemId(itemId); });
}

bool ActivityTabBtn::initWithItemId(int32_t id)
{
    // The id has to be stored first, because init looks up the activity by it to find the icon and
    // name.
    itemId = id;
    return init();
}

bool ActivityTabBtn::init()
{
    if (!QVBase<engine::Sprite>::init())
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    content = popup_pieces::holderSprite();
    addChild(content.get());
    colour = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "tab_button_color", 178, 164, 50, 0);
    if (colour) {
        colour->updateOpacity(1.0f);
        colour->tintToColor(engine::Color3B(65, 65, 63));
        content->addChild(colour.get());
    }
    for (const char* prefix : {"tab_button_border", "tab_button_pressed_border"})
        if (auto piece = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, prefix, 178, 164, 50, 0))
            content->addChild(piece.get());
    // Icon, name and shine share a layer above the coloured background and its borders.
    iconLayer = popup_pieces::holderSprite();
    content->addChild(iconLayer.get(), 1);
    // Besides being decoration, the shine stores the tab's state: visible means unselected and
    // hidden means selected. Code that changes its visibility therefore changes what isSelected
    // reports.
    shine = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "tab_button_shine", 142, 128, 24, 0);
    if (shine) {
        shine->updateDimensionsWithWidth(154, 74);
        shine->setPosition(0, 33);
        shine->updateOpacity(0.25f);
        iconLayer->addChild(shine.get());
    }
    const ActivityPtr activity = GameDataNew::sharedData()->findActidataFroid(itemId);
    // An id without an activity still gives a usable tab, just without icon and name.
    if (activity) {
        if (auto icon = QVUtils::createSprite(activity->icon, engine::Vec2(0, 18)))
            iconLayer->addChild(icon.get());
        if (auto name = text(localized(activity->name), 11, 0.45f)) {
            name->setPosition(0, -40);
            iconLayer->addChild(name.get());
        }
    }
    addChild(popup_pieces::holderSprite(engine::Vec2(0, 20)).get());
    // The rocking pointer marks a tab with something to claim. It is created in any case, and
    // addTabButtonWithId decides whether it is visible.
    marker = popup_pieces::spriteOrEmpty("mission_pointer_icon_hud.png", engine::Vec2(64, 57));
    popup_pieces::rockForever(marker.get());
    addChild(marker.get(), 2);
    return true;
}

bool ActivityTabBtn::isSelected() const { return shine && !shine->isVisible(); }

// Toggles the state instead of setting it, so two calls cancel out. A change of selection
// therefore needs one call on the old tab and one on the new. The argument is not used.
void ActivityTabBtn::seltab(int32_t)
{
    if (!shine)
        return;
    shine->setVisible(!shine->isVisible());
    if (colour)
        colour->tintToColor(shine->isVisible() ? engine::Color3B(65, 65, 63) : engine::Color3B(64, 71, 117));
}

// Tells whether at least one event can be claimed now: its target is reached and it is not
// finished yet. An event at 5 of 5 counts until it is claimed; at 4 of 5 it does not. As a side
// effect, finished events examined on the way get their progress set to the full target.
bool canfinishActivity(const ActivityPtr& activity)
{
    if (!activity)
        return false;
    const std::shared_ptr<GameDataNew> mirror = GameDataNew::sharedData();
    for (const ActivityEventPtr& event : activity->events) {
        if (!event || event->id.empty())
            continue;
        // The condition is judged before the progress is compared, the same order createMatter
        // uses, so the tab marker and the claim buttons follow the same rule.
        mirror->judgeActivityCondition(event);
        const bool finished = mirror->activityEveentIsOk(event->id);
        if (finished)
            event->current = event->standard;
        if (!finished && event->current >= event->standard)
            return true;
    }
    return false;
}

// --- The popup ---

const std::vector<std::string>& PopupOpenActivity_NET::guoQing()
{
    // Twelve words, indexed 0 to 11 by an event's sub value; createMatter checks that range before
    // it reads one.
    static const std::vector<std::string> words{"富强", "民主", "文明", "和谐", "自由", "平等",
                                                "公正", "法治", "爱国", "敬业", "诚信", "友善"};
    return words;
}

// One list for the whole process, holding strong references to the tabs. Whoever builds a new set
// must empty it first, or lookups by id could return tabs of an earlier popup.
std::vector<std::shared_ptr<ActivityTabBtn>>& PopupOpenActivity_NET::tabButtons()
{
    static std::vector<std::shared_ptr<ActivityTabBtn>> tabs;
    return tabs;
}

std::shared_ptr<PopupOpenActivity_NET> PopupOpenActivity_NET::createActivity(const std::shared_ptr<TutorialLayer>& layer,
                                                                             int32_t id)
{
    return qv_engine_allocator<PopupOpenActivity_NET>::allocWith([&](PopupOpenActivity_NET& popup) {
        // Stored before init so that it is in place for the popup's whole life. It may be null,
        // and claimAnswered tests it before use.
        popup.tutorialLayer = layer;
        return popup.init(id);
    });
}

bool PopupOpenActivity_NET::init(int32_t id)
{
    popupType = kPopupType;
    popupSize = engine::Size(880, 636);
    rewards::applyPopupFit(*this, -20);
    if (!PopupController::init())
        return false;
    updateTitleTextWithImage(21);
    tabWidth = 148;
    tabHeight = 134;
    // Both masks hang down from the origin of their pane, with y running from -505 to 0. Content
    // is therefore placed at negative y values.
    rowsArea = addMaskedContainerWithMaskedRect(engine::Rect(1, -kAreaHeight, 633, kAreaHeight));
    tabsArea = addMaskedContainerWithMaskedRect(engine::Rect(1, -kAreaHeight, 169, kAreaHeight));
    if (!rowsArea || !tabsArea)
        return false;
    // Collects what differs between the two panes. The last two fields point at the popup's own
    // members, so that one loop body can fill both sets.
    struct Pane {
        std::shared_ptr<MaskedContainer> area;
        engine::Vec2 at;
        float width;
        std::shared_ptr<engine::Sprite>* content;
        std::shared_ptr<ScrollController>* scroll;
    };
    // Each position is the pane's top left corner. For the rows the panel's centre is at x = -220
    // + 317 = 97 and y = 212.5 - 252.5 = -40.
    for (const Pane& pane : {Pane{rowsArea, engine::Vec2(-220, 212.5f), 634, &rowsContent, &rowsScroll},
                             Pane{tabsArea, engine::Vec2(-401, 212.5f), 170, &tabsContent, &tabsScroll}}) {
        // Panel and border both lie under the pane: a border over it would need a frame without its centre piece.
        boxIn(*this, contentRoot, engine::Vec2(pane.at.x + pane.width / 2, pane.at.y - kAreaHeight / 2), pane.width, kAreaHeight, 0);
        contentRoot->addChild(pane.area.get(), 1);
        pane.area->setPosition(pane.at);
        *pane.content = popup_pieces::holderSprite();
        pane.area->addChild(pane.content->get(), 1);
        auto info = ScrollInfo::create();
        info->horizontal = false;
        info->vertical = true;
        info->viewSize = engine::Size(0, kAreaHeight);
        // The rectangle starts at the lower edge: 212.5 - 505 = -292.5, so touches match the area
        // that is drawn.
        info->touchRect = engine::Rect(pane.at.x, pane.at.y - kAreaHeight, pane.width, kAreaHeight);
        info->defaultPosition = (*pane.content)->getPosition();
        info->hostNode = pane.area;
        info->contentNode = *pane.content;
        *pane.scroll = addScrollControllerWithScrollInfo(info, engine::Size(0, kAreaHeight));
    }
    tabsNode = popup_pieces::holderSprite();
    tabsContent->addChild(tabsNode.get());
    // Created here but attached to its scrolling content by loadingJson, which leaves it detached
    // when there are no activities.
    rowsNode = popup_pieces::holderSprite();
    qv::WeChatWrapper::setCallback([](bool) {});
    // Comes last because it fills the nodes and sizes the scroll views made above.
    loadingJson(id);
    return true;
}

void PopupOpenActivity_NET::loadingJson(int32_t id)
{
    const std::vector<ActivityPtr>& activities = GameDataNew::sharedData()->activities();
    if (activities.empty())
        return;
    // The first activity is the fallback, used for an id below 1 and for one that matches nothing
    // in the list.
    ActivityPtr chosen = activities.front();
    if (id >= 1)
        for (const ActivityPtr& activity : activities)
            if (activity->id == id) {
                chosen = activity;
                break;
            }
    // Must be set before the tabs are built, since addTabButtonWithId selects the tab with this
    // id, and createMatter reads it for its special cases.
    activityId = chosen->id;
    addTabButtonWithId();
    const ActivityPtr activity = GameDataNew::sharedData()->findActidataFroid(activityId);
    createMatter(activity ? static_cast<int32_t>(activity->events.size()) : 0, 0, activity);
    if (!rowsNode->getParent())
        rowsContent->addChild(rowsNode.get());
    // The height grows with the number of events: three of them give 3 * 204 + 330 = 942, where
    // the constant leaves room for the heading block above the rows.
    if (rowsScroll)
        rowsScroll->updateContentSize(engine::Size(0, (activity ? activity->events.size() : 0) * 204.0f + 330));
    createMatterTittle(activity);
}

void PopupOpenActivity_NET::addTabButtonWithId()
{
    tabButtons().clear();
    const std::vector<ActivityPtr>& activities = GameDataNew::sharedData()->activities();
    for (std::size_t k = 0; k < activities.size(); ++k) {
        std::shared_ptr<ActivityTabBtn> tab = ActivityTabBtn::createWithItemId(activities[k]->id);
        if (!tab)
            continue;
        // Tabs are stacked downwards in steps of 155: -85, -240, -395. The index counts
        // activities, so a tab that could not be created leaves its place empty.
        tab->setPosition(85, -85 - 155.0f * static_cast<float>(k));
        tabsNode->addChild(tab.get());
        if (tabsScroll) {
            // The content height is set again with every tab, and the last one decides: for k = 2
            // it is 134 + 152 * 2 + 36 = 474.
            tabsScroll->updateContentSize(engine::Size(0, tabHeight + (tabHeight + 18) * static_cast<float>(k) + 36));
            tabsScroll->enableTouch();
        }
        tab->marker->setVisible(canfinishActivity(activities[k]));
        tabButtons().push_back(tab);
    }
    // The selection is applied once the list is complete, because the tab is looked up in it by
    // id.
    WeaponsSubViewWithActivityIds(activityId);
}

std::shared_ptr<ActivityTabBtn> PopupOpenActivity_NET::tabButtonWithId(int32_t itemId) const
{
    for (const auto& tab : tabButtons())
        if (tab->itemId == itemId)
            return tab;
    return nullptr;
}

// Moves the highlight by toggling the old tab off and the new one on. With nothing selected yet
// the first step is skipped. Passing the id already selected toggles the same tab twice and leaves
// it as it was.
void PopupOpenActivity_NET::WeaponsSubViewWithActivityIds(int32_t id)
{
    if (selectedTabId > 0)
        if (auto tab = tabButtonWithId(selectedTabId))
            tab->seltab();
    if (auto tab = tabButtonWithId(id))
        tab->seltab();
    selectedTabId = id;
}

std::shared_ptr<ActivityTabBtn> PopupOpenActivity_NET::tabButtonAtTouchPoint(const engine::Vec2& point) const
{
    // Converting into the space of tabsNode takes the current scroll position into account, so the
    // stored tab positions can be compared directly.
    const engine::Vec2 local = tabsNode->convertToNodeSpace(point);
    for (const auto& tab : tabButtons()) {
        const engine::Vec2 at = tab->getPosition();
        // The hit area is centred on the tab and 6 units larger than its size: 154 by 140. As tabs
        // are 155 apart vertically, the areas do not overlap.
        if (engine::Rect(at.x - (tabWidth + 6) / 2, at.y - (tabHeight + 6) / 2, tabWidth + 6, tabHeight + 6).containsPoint(local))
            return tab;
    }
    return nullptr;
}

void PopupOpenActivity_NET::touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    // A finger that ends 30 units or more from where it started was scrolling, not tapping. A tap
    // on the selected tab is ignored below, which spares a needless rebuild.
    if (!touchPoint || touchPoint->startPoint.distance(touchPoint->currentPoint) >= 30)
        return;
    const std::shared_ptr<ActivityTabBtn> tab = tabButtonAtTouchPoint(touchPoint->currentPoint);
    if (!tab || tab->itemId == selectedTabId)
        return;
    // Set before rebuildRows, which looks up the activity to show by this member.
    activityId = tab->itemId;
    rebuildRows(204, 328);
    WeaponsSubViewWithActivityIds(activityId);
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 1.0f);
}

// Row buttons are recognised by the event in their ownerData, and buttons without such data stay
// registered. A new kind of row button must set ownerData as well, or it would outlive its row.
void PopupOpenActivity_NET::removeRowButtons()
{
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                 [](const std::shared_ptr<ButtonData>& button) { return button->ownerData != nullptr; }),
                  buttons.end());
}

// Replaces all rows with those of the current activity. The button records go together with their
// nodes, otherwise presses would still reach rows that are no longer shown. The heading lives in
// the same node and has to be created again too. Three events at 204 each plus 328 give a content
// height of 940.
void PopupOpenActivity_NET::rebuildRows(float heightPerEvent, float extraHeight)
{
    const ActivityPtr activity = GameDataNew::sharedData()->findActidataFroid(activityId);
    removeRowButtons();
    rowsNode->removeAllChildren();
    createMatter(activity ? static_cast<int32_t>(activity->events.size()) : 0, 0, activity);
    createMatterTittle(activity);
    if (rowsScroll)
        rowsScroll->updateContentSize(engine::Size(0, (activity ? activity->events.size() : 0) * heightPerEvent + extraHeight));
}

void PopupOpenActivity_NET::createMatterTittle(const ActivityPtr& activity)
{
    if (auto pointer = QVUtils::createSprite("challenge_pointer_icon.png", engine::Vec2(35, -50)))
        rowsNode->addChild(pointer.get());
    if (auto heading = text(localized("TEXT_EQUIPMENT_NORMAL_NAME_ACTIVITY_TIME"), 11, 0.5f)) {
        heading->updateColor(kGrey);
        heading->setPosition(60, -36);
        rowsNode->addChild(heading.get(), 0, 1);
    }
    if (!activity)
        return;
    const int32_t id = activity->id;
    // The text for the running time is chosen by activity id: five ids share one key, 25 has its
    // own, and the remaining ones use the key for an unlimited period.
    const char* periodKey = (id == 21 || id == 22 || id == 23 || id == 95 || id == 97) ? "TEXT_EQUIPMENT_NORMAL_NAME_ACTIVITY_TIME_920"
                            : id == 25                                             ? "TEXT_EQUIPMENT_NORMAL_NAME_ACTIVITY_TIME_118"
                                                                                   : "TEXT_EQUIPMENT_NORMAL_NAME_ACTIVITY_TIME_FOREVER";
    if (auto period = text(localized(periodKey), 11, 0.5f)) {
        period->updateColor(kYellow);
        period->setPosition(200, -36);
        rowsNode->addChild(period.get());
    }
    if (auto description = text(localized(activity->description), 0, 0.4f, 500)) {
        description->updateColor(kGrey);
        description->setPosition(60, -78);
        rowsNode->addChild(description.get());
    }
}

void PopupOpenActivity_NET::createHeaderBg(int32_t stars, const std::shared_ptr<engine::Node>& box)
{
    // Counts outside 3 to 5 draw nothing, as the spacing below is defined for those three cases
    // alone.
    if (stars < 3 || stars > 5 || !box)
        return;
    for (int32_t k = 0; k < stars; ++k) {
        std::shared_ptr<engine::Sprite> star = QVUtils::createSprite("zombie_card_star.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 1));
        if (!star)
            return;
        const float width = star->getContentSize().width;
        // Spacing and offset depend on the count so that the row fits the 100 unit box. With stars
        // 50 wide, three stand at -40, -20 and 0, while five stand at -55, -37.5, -20, -2.5 and
        // 15.
        const float x = stars == 3 ? k * (width * 0.4f) - 40 : stars == 4 ? k * (width * 0.4f) - 50 : k * (width * 0.35f) - 55;
        star->setScale(stars == 5 ? 0.7f : 0.8f);
        star->setPosition(x, -18);
        box->addChild(star.get(), 2);
    }
}

// Builds one row for each valid event: progress, description, status button, optional video button
// and award boxes. It adds to rowsNode and to the button list without clearing either, so a
// rebuild has to empty both first. The second parameter is unused.
void PopupOpenActivity_NET::createMatter(int32_t eventCount, int32_t, const ActivityPtr& activity)
{
    // One slot for each event, addressed by event index. Slots of skipped events stay null, so an
    // entry must be tested before use.
    rowPanels.assign(static_cast<std::size_t>(std::max(0, eventCount)), nullptr);
    if (!activity)
        return;
    const std::shared_ptr<GameDataNew> mirror = GameDataNew::sharedData();
    for (int32_t i = 0; i < eventCount && i < static_cast<int32_t>(activity->events.size()); ++i) {
        const ActivityEventPtr& event = activity->events[static_cast<std::size_t>(i)];
        if (!event || event->id.empty())
            continue;
        mirror->judgeActivityCondition(event);
        // Rows follow each other 216 units apart, starting at -328 below the heading; the third is
        // at -328 - 432 = -760.
        const engine::Vec2 at(319, -328 - 216.0f * static_cast<float>(i));
        const std::shared_ptr<engine::Node> row = boxOfStyle(*this, 1, rowsNode, at, 590, 194, 0);
        if (!row)
            continue;
        rowPanels[static_cast<std::size_t>(i)] = row;
        boxOfStyle(*this, 2, row, engine::Vec2(0, 0), 590, 194, 0);
        const bool finished = mirror->activityEveentIsOk(event->id);
        // A claimed event is shown as complete, such as 5/5, whatever progress was stored for it.
        // The claimable test below therefore needs the finished flag as well.
        if (finished)
            event->current = event->standard;
        if (auto progress = TextContainer::create(rewards::localizedFormat("%d/%d", "dd", {event->current, event->standard}), 11, 0.4f,
                                                  false, 0, 1, 1)) {
            progress->setPosition(200, 69);
            row->addChild(progress.get(), 3);
        }
        if (auto description = text(localized(event->description), 11, 0.5f)) {
            description->setScale(0.8f);
            description->updateColor(kGrey);
            description->setPosition(-276, 82);
            row->addChild(description.get(), 3);
        }
        if (!event->conditionIcon.empty()) {
            if (auto icon = QVUtils::createSprite(event->conditionIcon, engine::Vec2(-170, 24), 0.7f, engine::Vec2(0, 0)))
                row->addChild(icon.get(), 3);
        } else if (activityId == 21 && event->sub >= 0 && event->sub < 12) {
            if (auto word = text(guoQing()[static_cast<std::size_t>(event->sub)], 11, 0.55f)) {
                word->setPosition(event->sub <= 3 ? -82.0f : -72.0f, 88);
                word->updateColor(finished ? engine::Color3B(252, 139, 28) : engine::Color3B(165, 165, 165));
                row->addChild(word.get(), 3);
            }
        }
        // Gives three states: claimable uses look 153, while unfinished and already claimed both
        // use 156 and differ in their text, tex1 against tex2.
        const bool claimable = event->current >= event->standard && !finished;
        std::shared_ptr<BuyButton> status = BuyButton::createWithBuyButtonType(claimable ? 153 : 156, 0);
        if (status) {
            status->setAnchorPoint(engine::Vec2(0, 0));
            status->setPosition(200, -30.5f);
            status->updatePriceString("");
            status->updateText(finished ? event->tex2 : event->tex1);
            row->addChild(status.get(), 4);
            if (claimable) {
                // A button record exists just for claimable rows, so the status graphic of any
                // other row does not react to presses. The button id is the activity's id and
                // ownerText the event's, and ActivityEvenrtFinish sends both to the server.
                std::shared_ptr<ButtonData> button = ButtonData::create();
                button->updateButtonWithSize(status->lookRect, status, status->innerNode, activityId);
                button->ownerValue1 = event->type;
                button->ownerValue2 = event->standard;
                button->ownerText = event->id;
                button->ownerNode = row;
                button->ownerData = event;
                addButtonData(button);
            }
        }
        if (claimable && activityId != kExchangeActivity && IAPHelper::isShowAd() && GameDataNew::canPlayAD(event)) {
            if (std::shared_ptr<ButtonGraphics> video = ButtonGraphics::create(206)) {
                video->setPosition(80, -30.5f);
                row->addChild(video.get(), 4);
                std::shared_ptr<ButtonData> button = ButtonData::create();
                // Video buttons are numbered upwards from kFirstVideoButtonId, and buttonClicked
                // tells them apart by that lower bound. Activity ids, which serve as ids of the
                // claim buttons, must stay below it.
                button->updateButtonWithSize(video->lookRect, video, video->innerNode, kFirstVideoButtonId + i);
                button->ownerData = event;
                addButtonData(button);
                // The double is remembered in the event and not in the button, so it survives a
                // rebuild of the rows and the new button starts disabled.
                if (event->doubled) {
                    video->showDisabledState();
                    button->disableButton();
                }
            }
        }
        const std::vector<engine::Vec2> places = rewards::flyOffsets(event->awards.size());
        for (std::size_t j = 0; j < event->awards.size(); ++j) {
            const ActivityAwardPtr& award = event->awards[j];
            std::shared_ptr<engine::Node> box = boxIn(*this, row, places[j], 100, 100, 2);
            if (!box)
                continue;
            if (!award->icon.empty())
                if (auto picture = QVUtils::createSprite(award->icon, engine::Vec2(0, 10), award->iconScale))
                    box->addChild(picture.get(), 1);
            // Awards of type 1 show their grade as stars according to the sub type: 0 gives three,
            // 1 and 6 give four, and 8 to 14 give five. They carry no amount label, with the
            // exception of sub type 7.
            if (award->type == 1) {
                const int32_t s = award->subType;
                if (s == 0)
                    createHeaderBg(3, box);
                else if (s == 1 || s == 6)
                    createHeaderBg(4, box);
                else if (s >= 8 && s <= 14)
                    createHeaderBg(5, box);
                if (s != 7)
                    continue;
            } else {
                // Called before num is read for the amount label below.
                award->checknum();
            }
            if (auto amount = TextContainer::create(rewards::localizedFormat("TEXT_X_NULL", "d", {award->num}), 11, 0.35f, false, 0, 1, 1)) {
                amount->updateColor(kYellow);
                amount->setPosition(0, -35);
                box->addChild(amount.get(), 3);
            }
        }
    }
}

// Maps an event type and its target to the pair of picture group and index handed to the share
// call. Type 6 with target 30 gives {0, 2}, and type 11 with target 2500 gives {1, 2}. Unlisted
// targets of types 11 and 12 fall back to index 0, and an unknown type gives -1 as group.
std::pair<int, int> PopupOpenActivity_NET::sharePicture(int32_t type, int32_t target)
{
    switch (type) {
    case 6:
        return {0, target / 10 - 1};
    case 7:
        return {4, 0};
    case 8:
        return {4, 1};
    case 9:
        return {4, 2};
    case 10:
        return {3, 0};
    case 11:
        return {1, target == 1000 ? 1 : target == 2500 ? 2 : target == 5000 ? 3 : target == 10000 ? 4 : 0};
    case 12:
        return {2, target == 200 ? 1 : target == 500 ? 2 : target == 1000 ? 3 : 0};
    case 13:
    case 20:
        return {5, 0};
    case 21:
        return {6, 0};
    case 26:
        return {7, 0};
    default:
        return {-1, 0};
    }
}

// The order of the tests matters: video buttons are recognised by id first, then the exchange
// activity takes all its other buttons, then the event type separates shares from ordinary claims.
void PopupOpenActivity_NET::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>&, const std::shared_ptr<ButtonData>& button)
{
    if (!button)
        return;
    qv_weak<PopupOpenActivity_NET> self = weakSelf<PopupOpenActivity_NET>();
    if (buttonId >= kFirstVideoButtonId) {
        const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
        if (!videos->canPlayAdWithPlacementId(VideoPlacementActivityDouble))
            return;
        pressedButtonData = button;
        // The callback holds the button itself but the popup weakly. The event is thus marked as
        // doubled even if the popup has closed, while the button's look is changed just when it is
        // still open.
        videos->playAdWithPlacementId(VideoPlacementActivityDouble, [self, button](qv::FyberEndType endType) {
            if (endType != 1)
                return;
            if (const ActivityEventPtr event = eventOf(button))
                event->doubled = true;
            if (auto popup = self.lock()) {
                if (auto look = std::dynamic_pointer_cast<ButtonGraphics>(button->getContainerNode()))
                    look->showDisabledState();
                button->disableButton();
            }
        });
        return;
    }
    if (activityId == kExchangeActivity) {
        pressedButton = std::dynamic_pointer_cast<BuyButton>(button->getContainerNode());
        // Buttons are locked while the request is under way, and exchangeAnswered unlocks them. If
        // the popup closes first, the callback has nothing to unlock and reports a failure alone.
        disableButtons();
        if (pressedButton)
            pressedButton->showLoader();
        NetDataMgr::getInstance()->pieceExchange(button->ownerText, [self](const ErrorNetMsg& outcome) {
            if (auto popup = self.lock())
                popup->exchangeAnswered(outcome);
            else if (outcome.kind != 0)
                displayTipsMsg(outcome.message);
        });
        return;
    }
    const int32_t type = button->ownerValue1;
    // These are the types for which sharePicture has a picture, so a type added to one place
    // belongs in the other too. Such a press opens the share and sends no claim.
    if ((type >= 6 && type <= 13) || type == 20 || type == 21 || type == 26) {
        shareButton(button);
        return;
    }
    // ActivityEvenrtFinish takes no argument and reads the pressed record from this member, so it
    // has to be set first.
    pressedButtonData = button;
    ActivityEvenrtFinish();
}

void PopupOpenActivity_NET::ActivityEvenrtFinish()
{
    const std::shared_ptr<ButtonData> record = pressedButtonData;
    if (!record)
        return;
    pressedButton = std::dynamic_pointer_cast<BuyButton>(record->getContainerNode());
    // Prevents a second claim while this one is unanswered; claimAnswered enables the buttons
    // again for success and failure alike.
    disableButtons();
    if (pressedButton)
        pressedButton->showLoader();
    const ActivityEventPtr event = eventOf(record);
    // The reply may put a follow-up event into this record, which starts undoubled; the callback shows the
    // amounts of the claim as it was sent.
    const bool doubled = event && event->doubled;
    qv_weak<PopupOpenActivity_NET> self = weakSelf<PopupOpenActivity_NET>();
    NetDataMgr::getInstance()->eventFinish(record->ownerText, record->buttonId, doubled,
                                           [self, doubled](const ErrorNetMsg& outcome) {
                                               if (auto popup = self.lock())
                                                   popup->claimAnswered(outcome, doubled);
                                               else if (outcome.kind != 0)
                                                   displayTipsMsg(outcome.message);
                                           });
}

// Handles the answer to a claim while the popup is open. The doubled argument describes the claim
// as it was sent, so the event is not consulted again here.
void PopupOpenActivity_NET::claimAnswered(const ErrorNetMsg& outcome, bool doubled)
{
    enableButtons();
    if (pressedButton)
        pressedButton->hideLoader();
    if (outcome.kind != 0) {
        // On failure the rows stay as they are and the pressed button is released, so the player
        // can try again.
        displayTipsMsg(outcome.message);
        pressedButton.reset();
        pressedButtonData.reset();
        return;
    }
    dispatchPopupEvent("CASH_AMOUNT_UPDATED");
    // The old rows disappear here, yet pressedButtonData is kept until the end, because
    // couldGatherRes still needs the row position stored with it.
    rebuildRows(204, 328);
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 1.0f);
    const int32_t factor = doubled ? 2 : 1;
    bool flies = false;
    for (const ActivityAwardPtr& award : GameDataNew::sharedData()->lastEventAwards()) {
        // Awards of type 0 with sub type 4 or 5 are presented by a conversation of the tutorial
        // layer, with the doubled amount: 5 becomes 10. Any other award sets the flag, and one is
        // enough to let couldGatherRes fly the whole list.
        if (award->type == 0 && (award->subType == 5 || award->subType == 4)) {
            if (tutorialLayer) {
                tutorialLayer->rewardAmount = award->num * factor;
                tutorialLayer->removegiftBagAction();
                tutorialLayer->showConversationWithId(award->subType == 5 ? 112 : 114, 1);
            }
        } else {
            flies = true;
        }
    }
    if (flies)
        couldGatherRes();
    pressedButton.reset();
    pressedButtonData.reset();
}

// Unlocks the buttons and hides the loader before looking at the outcome, so neither result leaves
// the popup blocked. Success rebuilds the rows, as the exchange may have changed their progress.
void PopupOpenActivity_NET::exchangeAnswered(const ErrorNetMsg& outcome)
{
    enableButtons();
    if (pressedButton)
        pressedButton->hideLoader();
    pressedButton.reset();
    if (outcome.kind != 0) {
        displayTipsMsg(outcome.message);
        return;
    }
    rebuildRows(204, 328);
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 1.0f);
}

void PopupOpenActivity_NET::shareButton(const std::shared_ptr<ButtonData>& button)
{
    // The button carries the event type and target in its two owner values, filled in by
    // createMatter.
    const auto [shareType, index] = sharePicture(button->ownerValue1, button->ownerValue2);
    qv::WeChatWrapper::shareImage(localized("TEXT_SHARING_TITLE"), localized("TEXT_SHARING_CONTENT"), shareType, index);
}

void PopupOpenActivity_NET::couldGatherRes()
{
    const std::vector<ActivityAwardPtr>& awards = GameDataNew::sharedData()->lastEventAwards();
    const std::shared_ptr<engine::Node> panel = pressedButtonData ? pressedButtonData->ownerNode : nullptr;
    // The awards start from the row that was pressed. Without a known row the position of the
    // first one is used, the same (319, -328) that createMatter gives it.
    const engine::Vec2 rowAt = panel ? panel->getPosition() : engine::Vec2(319, -328);
    const std::vector<engine::Vec2> offsets = rewards::flyOffsets(awards.size());
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // The target is a fixed share of the visible area: on 1000 by 600 it is (885, 552), then
    // converted into contentRoot's space.
    const engine::Vec2 end = contentRoot->convertToNodeSpace(engine::Vec2(0.885f * visible.width, 0.92f * visible.height));
    for (std::size_t j = 0; j < awards.size(); ++j) {
        // Row positions are relative to the scrolled rowsNode, so they go through world space. The
        // boxes are attached to contentRoot instead, where a rebuild of the rows does not remove
        // them in flight.
        const engine::Vec2 start = contentRoot->convertToNodeSpace(rowsNode->convertToWorldSpace(rowAt + offsets[j]));
        std::shared_ptr<ScalableBgSprite> box = createBoxedAreaWithType(4, engine::Vec2(0, 0), 100, 100, -1);
        if (!box)
            continue;
        box->retain();
        box->removeFromParentAndCleanup(false);
        // The order of 1000 keeps the flying boxes above the panes, which are attached with order
        // 1.
        contentRoot->addChild(box.get(), 1000, kFlyBoxTag);
        box->release();
        box->setPosition(start);
        if (auto picture = QVUtils::createSprite(awards[j]->icon, engine::Vec2(0, 0), awards[j]->iconScale))
            box->addChild(picture.get());
        engine::BezierConfig curve{end, engine::Vec2(end.x - 50, start.y), engine::Vec2(end.x, start.y + 20)};
        // Each box waits 0.2 seconds longer than the one before and flies for one second, so the
        // third lands after 1.4 seconds. It then removes itself, and no list of flying boxes has
        // to be kept.
        box->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(j) * 0.2f),
                                                engine::EaseSineIn::create(engine::BezierTo::create(1.0f, curve)),
                                                engine::RemoveSelf::create()));
    }
}

void PopupOpenActivity_NET::animateOut()
{
    // The static list would otherwise keep the tabs alive after the popup is gone. From here on no
    // tab is found at a touch point, so a tap during the closing animation cannot rebuild the
    // rows.
    tabButtons().clear();
    PopupController::animateOut();
}
