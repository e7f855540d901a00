/*
 * Runs the normal and boss drone searches of one map area and keeps the bar's buttons, prices and
 * messages in step with them. On chosen frames update calls one status pass per drone type; each
 * adds the time since the last stamp to the carried seconds, turns whole intervals into finds,
 * refreshes the display and writes the timer back. The timers and drones live in GameData, while
 * the bar holds just nodes and last shown values. Views must exist before the add methods hand
 * over buttons, and visibility must be set before alignGraphics, which lays out by what is shown.
 */
#include "module/scenes/map/WorldMapSearchProgress.h"
#include "module/scenes/map/MapNodes.h"

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/DroidInfo.h"
#include "module/net/FyberHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace {

using mapnodes::emptySprite;

// Also the offset of the boss slots: normal searches use slots 0 to 4 and boss searches 5 to 9.
constexpr int32_t kAreas = 5;
// An exclusive bound: a drone with this id or a higher one is not picked as a searcher.
constexpr int32_t kHighestSearcherId = 10000;
constexpr int32_t kFindNowPlacement = VideoPlacementFindNow;
constexpr int32_t kWaitFormat = 6;

bool validArea(int32_t theme) { return theme >= 0 && theme < kAreas; }

// Area 2 maps to slot 2 for normal drones and 7 for bosses. The theme is not checked here, so
// callers test validArea first.
int32_t slotOf(DroidTypes type, int32_t theme) { return type == DroidTypeBoss ? kAreas + theme : theme; }

// Accepts null because buttons, titles and icons may be absent, and the callers would otherwise
// each need a test.
void showNode(const std::shared_ptr<engine::Node>& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

bool nodeShown(const std::shared_ptr<engine::Node>& node) { return node && node->isVisible(); }

} // namespace

std::shared_ptr<WorldMapSearchProgress> WorldMapSearchProgress::createWithTheme(int32_t theme)
{
    return qv_engine_allocator<WorldMapSearchProgress>::allocWith([&](WorldMapSearchProgress& bar) {
        if (!bar.initWithSpriteFrameName("empty_general_hud.png"))
            return false;
        bar.scheduleUpdate();
        return bar.initWithTheme(theme);
    });
}

WorldMapSearchProgress::~WorldMapSearchProgress() = default;

bool WorldMapSearchProgress::initWithTheme(int32_t area)
{
    // Stored unchecked; the methods that index arrays by it test validArea themselves or run after
    // timerFor has done so.
    theme = area;
    buttonGap = 24;
    setAnchorPoint({0, 0});
    findNowView = emptySprite("empty_general_hud.png");
    noDroidsView = emptySprite("empty_general_hud.png");
    // The two views are required, since later code adds children to them without a test. The
    // titles, message and icon below are optional and are tested for null wherever they are used.
    if (!findNowView || !noDroidsView)
        return false;
    addChild(findNowView);
    addChild(noDroidsView);
    const float titleWidth = HardwareDetection::realWinSize().width - 400;
    const TextManager* texts = TextManager::sharedManager();
    findZombiesTitle = TextContainer::create(texts->localizedStringForKey("TEXT_WORLD_MAP_FIND_ZOMBIES_INSTANTLY"), 0, 0.35f,
                                             true, titleWidth);
    findBossTitle = TextContainer::create(texts->localizedStringForKey("TEXT_WORLD_MAP_FIND_BOSS_INSTANTLY"), 0, 0.35f, true,
                                          titleWidth);
    if (findZombiesTitle)
        findNowView->addChild(findZombiesTitle.get());
    if (findBossTitle)
        findNowView->addChild(findBossTitle.get());
    noDroidsMessage = emptySprite("empty_general_hud.png");
    if (noDroidsMessage) {
        if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("no_droids_text.png"))
            noDroidsMessage->addChild(picture);
        noDroidsView->addChild(noDroidsMessage.get());
    }
    noDroidsIcon = qv_adopt(engine::Sprite::createWithSpriteFrameName("no_droids_error_icon.png"));
    if (noDroidsIcon)
        noDroidsView->addChild(noDroidsIcon.get());
    return true;
}

void WorldMapSearchProgress::update(float)
{
    // Skipping frames loses no search time, because progress comes from time stamps and not from
    // the frame's delta.
    if (!GameState::sharedState()->matchesFrameNumber(5))
        return;
    updateStatus();
    updateStatusBoss();
}

DroidSearchTimer* WorldMapSearchProgress::timerFor(DroidTypes type) const
{
    const auto& general = GameData::sharedData()->getGeneralInfo();
    if (!general || !validArea(theme))
        return nullptr;
    // The pointer reaches into the general data record and is not owned by the bar; writes through
    // it change the stored timer directly.
    return &general->droidTimers[static_cast<std::size_t>(slotOf(type, theme))];
}

// Gives the seconds since the stamp, or 0 when the stamp can't be believed. Callers add the
// carried seconds themselves and then store the current time as the new stamp, so one bad stamp
// costs that stretch of time but not the progress already carried.
double WorldMapSearchProgress::elapsedSince(double stamp, double now)
{
    // A clock set back, or a stamp never set, would give a negative or a decades-long search.
    if (stamp < kEarliestStamp || stamp > now)
        return 0;
    return now - stamp;
}

std::shared_ptr<GameDataForDroids> WorldMapSearchProgress::dataForCurrentSearchDroid(DroidTypes type) const
{
    return searcherOf(theme, type);
}

// Picks the drone of the area with the lowest id that has not found zombies yet, or null when
// there is none. The result does not depend on the order of the list, so finds go to drones in id
// order.
std::shared_ptr<GameDataForDroids> WorldMapSearchProgress::searcherOf(int32_t area, DroidTypes type)
{
    std::shared_ptr<GameDataForDroids> best;
    for (const auto& droid : GameData::sharedData()->getDroidData(type)) {
        if (droid->theme != area || droid->hasFoundZombies || droid->droidId >= kHighestSearcherId)
            continue;
        if (!best || droid->droidId < best->droidId)
            best = droid;
    }
    return best;
}

void WorldMapSearchProgress::updateCurrentDroidId()
{
    if (!validArea(theme))
        return;
    const auto droid = dataForCurrentSearchDroid(DroidTypeNormal);
    // An id of -1 records that no normal drone of the area is searching.
    GameState::sharedState()->searchDroidIds[static_cast<std::size_t>(slotOf(DroidTypeNormal, theme))] = droid ? droid->droidId : -1;
}

void WorldMapSearchProgress::updateCurrentDroidIdboss()
{
    if (!validArea(theme))
        return;
    const auto droid = dataForCurrentSearchDroid(DroidTypeBoss);
    GameState::sharedState()->searchDroidIds[static_cast<std::size_t>(slotOf(DroidTypeBoss, theme))] = droid ? droid->droidId : -1;
}

// Gives up to `finds` drones a find and tells whether at least one was marked. Setting the flag
// removes a drone from the next lookup, so each round reaches the next id: 10 finds with 3
// searchers mark 3 drones and then stop.
bool WorldMapSearchProgress::markFinds(DroidTypes type, int64_t finds)
{
    bool marked = false;
    for (int64_t i = 0; i < finds; ++i) {
        const auto droid = dataForCurrentSearchDroid(type);
        if (!droid)
            break;
        // Set before the event goes out, so a listener that looks for the current searcher already
        // gets the next one.
        droid->hasFoundZombies = true;
        marked = true;
        int32_t droidId = droid->droidId;
        // The event carries the address of a loop variable, so a listener has to copy the id and
        // not keep the pointer.
        QVUtils::dispatchCustomEvent(kDroidFoundZombiesEvent, &droidId);
    }
    return marked;
}

// One pass for the normal drones: count time, mark finds, set price and buttons, then store the
// timer. The order matters, as the find count is taken after marking and the block for a fully
// successful area overrides the enabled state set earlier.
void WorldMapSearchProgress::updateStatus()
{
    DroidSearchTimer* timer = timerFor(DroidTypeNormal);
    if (!timer)
        return;
    const auto data = GameData::sharedData();
    const double now = TimerController::currentTimeStamp();
    const double interval = DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, static_cast<WorldThemes>(theme));
    double acc = timer->searchAdvance;
    const int32_t drones = data->currentDroidCountWithWorldTheme(static_cast<WorldThemes>(theme), DroidTypeNormal);
    double total = acc;
    bool marked = false;
    if (drones > 0) {
        // Time counts just while the area has a normal drone; without one, total stays at the
        // carried value and the search is paused.
        total = elapsedSince(timer->searchStart, now) + acc;
        // The interval test keeps a zero or negative interval away from the division below.
        if (interval > 0 && total >= interval) {
            // Time away can cover several finds: with an interval of 600 and a total of 1500, two
            // drones are marked and 300 seconds remain.
            marked = markFinds(DroidTypeNormal, static_cast<int64_t>(std::floor(total / interval)));
            const auto whole = static_cast<int64_t>(interval);
            // The remainder is taken in whole seconds, so fractions are dropped. An interval under
            // one second truncates to 0, and the test avoids a modulo by zero.
            const double rest = whole > 0 ? static_cast<double>(static_cast<int64_t>(total) % whole) : 0.0;
            updateCurrentDroidId();
            // The remainder is kept for the next searcher. When nobody is left to search, both
            // values go to 0, so a drone that starts later begins from nothing.
            if (dataForCurrentSearchDroid(DroidTypeNormal)) {
                total = rest;
            } else {
                acc = 0;
                total = 0;
            }
        } else {
            // Price is one per started minute, with a floor: 174.5 seconds left round up to 175,
            // and 175 / 60 rounds up to 3. A total beyond a non-positive interval makes this
            // negative, which the price line treats as 0.
            secondsLeft = static_cast<int32_t>(std::ceil(interval - total));
            shownPrice = std::max(static_cast<int32_t>(std::ceil(std::max(0, secondsLeft) / 60.0)),
                                  DroidInfo::minimumZombieFindCost(DroidTypeNormal));
            if (findNowButton) {
                findNowButton->updatePrice(shownPrice);
                findNowButton->showEnabledState();
            }
            if (findNowButtonData)
                findNowButtonData->enableButton();
            // Provisional: this branch also runs when all drones have found zombies, and the block
            // for that case further down sets it back to true.
            allDronesFound = false;
        }
    }
    int32_t found = 0;
    for (const auto& droid : data->getDroidData(DroidTypeNormal))
        found += droid->theme == theme && droid->hasFoundZombies ? 1 : 0;

    // Stays 0 unless the helper is asked, and showVideoWait takes 0 as nothing to show.
    int32_t wait = 0;
    const bool videosAllowed = data->playerLevel() >= GameData::levelWhenCanWatchVideos();
    // The gate asks the host each time; without a video button or below the video level its answer is not used.
    const bool canPlay = videoButton && videosAllowed && FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kFindNowPlacement, &wait);
    updateVideoCount();
    bool videoAvailable = false;
    if (drones > 0) {
        showFindNowView();
        showNode(findZombiesTitle, found < drones);
        // Everyone has a find, so the button shows the price of a full interval, 10 for 600
        // seconds unless the floor is higher, and is disabled.
        if (found == drones) {
            shownPrice = std::max(static_cast<int32_t>(std::ceil(static_cast<int64_t>(interval) / 60.0)),
                                  DroidInfo::minimumZombieFindCost(DroidTypeNormal));
            if (findNowButton) {
                findNowButton->updatePrice(shownPrice);
                findNowButton->showDisabledState();
            }
            allDronesFound = true;
            if (videoButton)
                videoButton->showDisabledState();
            videoUnavailable = true;
            showVideoWait(wait);
            // The visibility test makes the hiding and the new layout happen once, not on each
            // pass.
            if (!videosAllowed && nodeShown(videoButton)) {
                videoButton->setVisible(false);
                alignGraphics();
            }
        } else if (!videosAllowed) {
            if (videoButton && videoWaitText && videoButton->isVisible()) {
                videoButton->setVisible(false);
                videoWaitText->setVisible(false);
            }
            alignGraphics();
        } else if (videoButton) {
            // A video is offered from 30 seconds left upwards. On a pass that has just marked a
            // find, secondsLeft still holds the value of an earlier pass.
            if (canPlay && secondsLeft > 29) {
                videoButton->showEnabledState();
                videoUnavailable = false;
                showNode(videoWaitText, false);
                videoAvailable = true;
            } else {
                videoButton->showDisabledState();
                videoUnavailable = true;
                showVideoWait(wait);
            }
        }
    } else {
        if (videoButton)
            videoButton->showDisabledState();
        showNoDroidsView();
        showVideoWait(wait);
    }

    // The stamp moves on even when the search stands still, so idle time is not credited once a
    // drone is free again.
    timer->searchStart = now;
    // With all drones done the carried value is frozen at acc; otherwise the full total is
    // carried. Stamp and carried seconds must be written together, since the next pass adds them
    // up.
    timer->searchAdvance = found == drones ? acc : total;
    GameState::sharedState()->videoSpeedUpOffered[static_cast<std::size_t>(theme)] = videoAvailable;
    // A one-time request: the flag is cleared once the searcher id has been written.
    if (needsSearcherUpdate) {
        updateCurrentDroidId();
        needsSearcherUpdate = false;
    }
    // Saved after finds alone, not on each pass. An older saved pair of stamp and carried seconds
    // still gives the same total later, because the missing time is in the difference from the
    // stamp.
    if (marked)
        data->saveGeneralData();
}

// The boss counterpart of updateStatus, with the same timer arithmetic on the boss slot. It leaves
// the video button alone, prices by six minutes instead of one, and may halve the price.
void WorldMapSearchProgress::updateStatusBoss()
{
    DroidSearchTimer* timer = timerFor(DroidTypeBoss);
    if (!timer)
        return;
    const auto data = GameData::sharedData();
    const bool discount = data->checkSpecialBossCD() != 0;
    // The marker follows the button's visibility, so it does not stand alone where the area has no
    // boss drone.
    showNode(bossDiscountMarker, nodeShown(bossFindNowButton) && discount);
    const double now = TimerController::currentTimeStamp();
    const double interval = DroidInfo::zombieFindIntervalWithDroidType(DroidTypeBoss, static_cast<WorldThemes>(theme));
    double acc = timer->searchAdvance;
    const int32_t drones = data->currentDroidCountWithWorldTheme(static_cast<WorldThemes>(theme), DroidTypeBoss);
    double total = acc;
    bool marked = false;
    if (drones > 0) {
        total = elapsedSince(timer->searchStart, now) + acc;
        if (interval > 0 && total >= interval) {
            marked = markFinds(DroidTypeBoss, static_cast<int64_t>(std::floor(total / interval)));
            const auto whole = static_cast<int64_t>(interval);
            const double rest = whole > 0 ? static_cast<double>(static_cast<int64_t>(total) % whole) : 0.0;
            updateCurrentDroidIdboss();
            if (dataForCurrentSearchDroid(DroidTypeBoss)) {
                total = rest;
            } else {
                acc = 0;
                total = 0;
            }
        } else {
            const int32_t left = static_cast<int32_t>(std::ceil(interval - total));
            // One per started six minutes: 3000 seconds left give 8.33, rounded up to 9.
            shownBossPrice = std::max(static_cast<int32_t>(std::ceil(std::max(0, left) / 360.0)),
                                      DroidInfo::minimumZombieFindCost(DroidTypeBoss));
            // Halving comes after the floor and rounds down, so 9 becomes 4 and a price at the
            // floor drops below it.
            if (discount)
                shownBossPrice /= 2;
            if (bossFindNowButton) {
                bossFindNowButton->updatePrice(shownBossPrice);
                bossFindNowButton->showEnabledState();
            }
            if (bossFindNowButtonData)
                bossFindNowButtonData->enableButton();
            allBossDronesFound = false;
        }
    }
    int32_t found = 0;
    for (const auto& droid : data->getDroidData(DroidTypeBoss))
        found += droid->theme == theme && droid->hasFoundZombies ? 1 : 0;
    if (drones > 0) {
        showFindNowView();
        // The title also needs a visible button, because alignGraphics places it relative to that
        // button.
        showNode(findBossTitle, found < drones && nodeShown(bossFindNowButton));
        if (found == drones) {
            shownBossPrice = std::max(static_cast<int32_t>(std::ceil(static_cast<int64_t>(interval) / 360.0)),
                                      DroidInfo::minimumZombieFindCost(DroidTypeBoss));
            if (bossFindNowButton) {
                bossFindNowButton->updatePrice(shownBossPrice);
                bossFindNowButton->showDisabledState();
            }
            allBossDronesFound = true;
        }
    } else {
        showNoDroidsView();
    }
    timer->searchStart = now;
    // As for normal drones, progress is frozen while each boss drone of the area has a find.
    timer->searchAdvance = found == drones ? acc : total;
    if (needsBossSearcherUpdate) {
        updateCurrentDroidIdboss();
        needsBossSearcherUpdate = false;
    }
    if (marked)
        data->saveGeneralData();
}

// Fills the timer so that the next status pass marks a find; it marks nothing and charges nothing
// itself. Returns false and leaves the timer untouched when the area is invalid, data is missing
// or no drone is searching.
bool WorldMapSearchProgress::finishSearchNow(int32_t area, DroidTypes type)
{
    const auto& general = GameData::sharedData()->getGeneralInfo();
    if (!general || !validArea(area) || !searcherOf(area, type))
        return false;
    DroidSearchTimer& timer = general->droidTimers[static_cast<std::size_t>(slotOf(type, area))];
    // The carried seconds are replaced, not increased: at 400 of 600 they become 600, which is one
    // find with no remainder, not 1000.
    timer.searchAdvance = DroidInfo::zombieFindIntervalWithDroidType(type, static_cast<WorldThemes>(area));
    timer.searchStart = TimerController::currentTimeStamp();
    // Saved before the find is marked, so the completed search is kept even if the status pass
    // does not get to run.
    GameData::sharedData()->saveGeneralData();
    return true;
}

void WorldMapSearchProgress::findZombiesNow()
{
    // The pass runs at once, so the find does not wait for the next frame that update accepts.
    if (finishSearchNow(theme, DroidTypeNormal))
        updateStatus();
}

void WorldMapSearchProgress::findZombiesNowboss()
{
    if (finishSearchNow(theme, DroidTypeBoss))
        updateStatusBoss();
}

void WorldMapSearchProgress::showVideoWait(int32_t wait)
{
    if (!videoWaitText)
        return;
    // Less than a second to wait hides the text instead of showing an empty countdown.
    if (wait < 1) {
        videoWaitText->setVisible(false);
        return;
    }
    videoWaitText->updateText(TimerController::formatTime(wait, kWaitFormat));
    videoWaitText->setVisible(true);
}

void WorldMapSearchProgress::updateVideoCount()
{
    if (!videoCountText)
        return;
    const auto helper = FyberHelper::sharedHelper();
    const int32_t limit = helper->limitPerDayMap;
    // Shows views left, not views used: a limit of 5 with 2 seen today reads 3/5.
    videoCountText->updateText(engine::formatString("%d/%d", limit - helper->viewsToday(kFindNowPlacement), limit));
}

void WorldMapSearchProgress::showFindNowView()
{
    // Status passes call this repeatedly, so an unchanged view returns early.
    if (currentView == kViewFindNow)
        return;
    currentView = kViewFindNow;
    showNode(findNowView, true);
    showNode(noDroidsView, false);
}

// Handles a type with no drones, which is not yet an empty area. If the other type is present the
// find-now view stays up and just the missing type's button is hidden. In such an area the two
// status passes switch currentView in turn, so this body runs again on later passes.
void WorldMapSearchProgress::showNoDroidsView()
{
    if (currentView == kViewNoDroids)
        return;
    currentView = kViewNoDroids;
    updateNoDroidsMessage();
    const auto data = GameData::sharedData();
    // Asked with DroidTypeNone instead of one type, as the empty view should appear when the area
    // has no drones to show a button for.
    const bool empty = data->currentDroidCountWithWorldTheme(static_cast<WorldThemes>(theme), DroidTypeNone) == 0;
    showNode(findNowView, !empty);
    showNode(noDroidsView, empty);
}

// Matches the buttons to the drone types present, then stacks the shop button, message and icon.
// Visibility is set before alignGraphics because the layout depends on it.
void WorldMapSearchProgress::updateNoDroidsMessage()
{
    const auto data = GameData::sharedData();
    const auto area = static_cast<WorldThemes>(theme);
    const bool normal = data->currentDroidCountWithWorldTheme(area, DroidTypeNormal) > 0;
    const bool boss = data->currentDroidCountWithWorldTheme(area, DroidTypeBoss) > 0;
    showNode(findNowButton, normal);
    // A title is hidden here but not shown: showing it also depends on how many drones have found
    // zombies, which the status pass knows.
    if (!normal)
        showNode(findZombiesTitle, false);
    showNode(bossFindNowButton, boss);
    showNode(bossDiscountMarker, boss && data->checkSpecialBossCD() != 0);
    if (!boss)
        showNode(findBossTitle, false);
    alignGraphics();
    // These counts take no area, so the shop button appears while either type is below its overall
    // maximum.
    const bool canBuy = data->currentDroidCountForDroidType(DroidTypeNormal) < DroidInfo::maxDroidCountWithDroidType(DroidTypeNormal)
                        || data->currentDroidCountForDroidType(DroidTypeBoss) < DroidInfo::maxDroidCountWithDroidType(DroidTypeBoss);
    float messageY = 46;
    if (shopButton) {
        shopButton->setVisible(canBuy);
        if (canBuy) {
            const float h = shopButton->lookRect.size.height;
            shopButton->setPosition(0, h / 2 + 10);
            // For a button 80 high, the button sits at 50, the message at 50 + 40 + 30 = 120 and
            // the icon at 180. Without the button the message stays at 46.
            messageY = shopButton->getPositionY() + h / 2 + 30;
        }
    }
    if (noDroidsMessage)
        noDroidsMessage->setPosition(0, messageY);
    if (noDroidsIcon)
        noDroidsIcon->setPosition(0, messageY + 60);
}

// Places the buttons by which of them are shown, then hangs the marker and titles on them. When
// neither is shown the buttons keep their places.
void WorldMapSearchProgress::alignGraphics()
{
    const bool normal = nodeShown(findNowButton);
    const bool boss = nodeShown(bossFindNowButton);
    const auto widthOf = [](const std::shared_ptr<BuyButton>& button) { return button ? button->lookRect.size.width : 0.0f; };
    if (normal && boss) {
        // Two buttons 100 wide with a gap of 24 get x = -62 and x = 74.
        findNowButton->setPositionX(-widthOf(findNowButton) / 2 - buttonGap / 2);
        bossFindNowButton->setPositionX(widthOf(bossFindNowButton) / 2 + buttonGap);
    } else if (normal) {
        findNowButton->setPositionX(0);
        showNode(bossFindNowButton, false);
        showNode(bossDiscountMarker, false);
    } else if (boss) {
        bossFindNowButton->setPositionX(0);
        showNode(findNowButton, false);
    }
    if (bossDiscountMarker && bossFindNowButton) {
        // The touch width is preferred for the marker's offset, with the drawn width as fallback
        // when there is no button data.
        const float w = bossFindNowButtonData ? bossFindNowButtonData->touchRect.size.width : widthOf(bossFindNowButton);
        bossDiscountMarker->setPosition(bossFindNowButton->getPositionX() - w / 2, bossFindNowButton->getPositionY() + 10);
    }
    const auto placeTitle = [](const std::shared_ptr<TextContainer>& title, const std::shared_ptr<BuyButton>& button) {
        if (title && button)
            title->setPosition(button->getPositionX(), button->getPositionY() + button->lookRect.size.height / 2 + 18);
    };
    // Titles come last because they read the positions the buttons were just given.
    placeTitle(findZombiesTitle, findNowButton);
    placeTitle(findBossTitle, bossFindNowButton);
}

// Takes over the find-now and shop buttons, moves them into the bar's views and brings the display
// up to date. Null buttons are accepted, but initWithTheme must have succeeded, as the views are
// used without a test.
void WorldMapSearchProgress::addFindNowButton(const std::shared_ptr<BuyButton>& findNow,
                                              const std::shared_ptr<ButtonData>& findNowData,
                                              const std::shared_ptr<BuyButton>& bossFindNow,
                                              const std::shared_ptr<ButtonData>& bossFindNowData,
                                              const std::shared_ptr<ButtonGraphics>& shop,
                                              const std::shared_ptr<ButtonData>& shopData)
{
    findNowButton = findNow;
    bossFindNowButton = bossFindNow;
    shopButton = shop;
    findNowButtonData = findNowData;
    bossFindNowButtonData = bossFindNowData;
    shopButtonData = shopData;
    if (findNowButton) {
        // The button leaves its former parent before it is added here; passing false detaches it
        // without the cleanup, since it stays in use.
        findNowButton->removeFromParentAndCleanup(false);
        findNowView->addChild(findNowButton.get());
        const engine::Size size = findNowButton->lookRect.size;
        // The y set here lasts, because alignGraphics changes just the x of the buttons.
        findNowButton->setPosition(-size.width / 2 - buttonGap / 2, size.height / 2);
    }
    if (bossFindNowButton) {
        bossFindNowButton->removeFromParentAndCleanup(false);
        findNowView->addChild(bossFindNowButton.get());
        const engine::Size size = bossFindNowButton->lookRect.size;
        bossFindNowButton->setPosition(size.width / 2 + buttonGap, size.height / 2);
    }
    if (shopButton) {
        shopButton->removeFromParentAndCleanup(false);
        noDroidsView->addChild(shopButton.get());
    }
    bossDiscountMarker = qv_adopt(engine::Sprite::createWithSpriteFrameName("zombie_conjure_first_time_today.png"));
    if (bossDiscountMarker) {
        bossDiscountMarker->setScale(0.5f);
        findNowView->addChild(bossDiscountMarker.get());
    }
    const auto data = GameData::sharedData();
    const bool boss = data->currentDroidCountWithWorldTheme(static_cast<WorldThemes>(theme), DroidTypeBoss) > 0;
    // Boss visibility must be settled before alignGraphics, which would otherwise leave room for a
    // button that is not shown.
    showNode(bossFindNowButton, boss);
    showNode(bossDiscountMarker, boss && data->checkSpecialBossCD() != 0);
    alignGraphics();
    updateStatus();
    updateStatusBoss();
}

void WorldMapSearchProgress::addFindNowButton2(const std::shared_ptr<ButtonGraphics>& video,
                                               const std::shared_ptr<ButtonData>& videoData)
{
    videoButton = video;
    videoButtonData = videoData;
    // Without a video button the texts are not created, and the status pass skips its video steps
    // on the same null test.
    if (!videoButton)
        return;
    videoButton->removeFromParentAndCleanup(false);
    findNowView->addChild(videoButton.get());
    videoWaitText = TextContainer::create("", 3, 0.35f, true);
    if (videoWaitText) {
        videoWaitText->setPosition(0, 25);
        videoWaitText->setAnchorPoint({0, 0});
        videoWaitText->updateColor({255, 228, 0});
        // As a child of the button, the wait text moves and hides with it.
        videoButton->addChild(videoWaitText.get());
    }
    videoCountText = TextContainer::create("999", 11, 0.35f, true, 200);
    // The starting text is replaced straight away by updateVideoCount below.
    if (videoCountText) {
        videoCountText->setPosition(0, -25);
        videoCountText->updateColor({255, 228, 0});
        // The count goes inside the button's inner node when it has one, otherwise directly on the
        // button.
        engine::Node* content = videoButton->innerNode ? videoButton->innerNode.get() : videoButton.get();
        content->addChild(videoCountText.get());
        updateVideoCount();
    }
}

void WorldMapSearchProgress::droidBought(DroidTypes) { updateNoDroidsMessage(); }

void WorldMapSearchProgress::droidSwappedToOtherTheme() { updateNoDroidsMessage(); }

void WorldMapSearchProgress::droidPositionsUpdated()
{
    // Ids are rewritten here because a status pass does so just after finds or on request, and a
    // moved drone causes neither by itself.
    updateCurrentDroidId();
    updateCurrentDroidIdboss();
    updateStatus();
    updateStatusBoss();
}

void WorldMapSearchProgress::showAndEnable()
{
    setVisible(true);
    for (const auto& button : {findNowButtonData, bossFindNowButtonData, shopButtonData, videoButtonData})
        if (button)
            button->enableButton();
}

// Hiding the node does not touch the ButtonData objects, so they are disabled one by one;
// showAndEnable is the reverse.
void WorldMapSearchProgress::hideAndDisable()
{
    setVisible(false);
    for (const auto& button : {findNowButtonData, bossFindNowButtonData, shopButtonData, videoButtonData})
        if (button)
            button->disableButton();
}

// Returns the price last worked out by a status pass, so it agrees with the button and is not
// recomputed at the moment of the call.
int32_t WorldMapSearchProgress::findNowPrice() const { return shownPrice; }

int32_t WorldMapSearchProgress::bossFindNowPrice() const { return shownBossPrice; }
