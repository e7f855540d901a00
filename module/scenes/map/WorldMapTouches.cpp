// The world map's touches: a touch that begins on a button, a drone or a marker targets it and acts on
// release over it; one on empty map drags the strip, which snaps to an area on release. The back key
// leaves for the factory.

#include "module/scenes/map/WorldMap.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/ErrorNetMsg.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/ProductOrderData.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/net/NetDataMgr.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/map/Droid.h"
#include "module/scenes/map/MapPopups.h"
#include "module/scenes/map/WorldMapMarkers.h"
#include "module/scenes/map/WorldMapRules.h"
#include "module/scenes/map/WorldMapSearchProgress.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <algorithm>
#include <cmath>

namespace {

void play(const char* sound, float volume = 0.8f) { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(sound, volume); }

// A record is taken once it holds a button or its touchType is set: 1 stands for a drone, 2 for a
// marker.
bool hasTarget(const TouchPointInfo& point) { return point.buttonData != nullptr || point.touchType != 0; }

} // namespace

// The touch record holds the button it began on; a drone or marker target goes into these two maps of the
// scene by touch record, cleared with the record.
namespace {
// The keys are bare record addresses that own nothing, while the targets are shared and stay alive
// as long as their entry. An entry must therefore be dropped along with its record, or a later
// record at the same address would inherit the target.
struct TouchTargets {
    std::vector<std::pair<const TouchPointInfo*, std::shared_ptr<Droid>>> droids;
    std::vector<std::pair<const TouchPointInfo*, std::shared_ptr<MysteriousZombiesOnMap>>> markers;
};
TouchTargets& targets()
{
    // One pair of lists serves each WorldMap in the process and outlives the scene, so leaving a
    // map does not empty it.
    static TouchTargets held;
    return held;
}
template <typename T>
std::shared_ptr<T> findTarget(const std::vector<std::pair<const TouchPointInfo*, std::shared_ptr<T>>>& list, const TouchPointInfo* point)
{
    for (const auto& [owner, target] : list)
        if (owner == point)
            return target;
    return nullptr;
}
// Removes each entry of the record, and does nothing when it has none, so callers may drop without
// looking first.
template <typename T>
void dropTarget(std::vector<std::pair<const TouchPointInfo*, std::shared_ptr<T>>>& list, const TouchPointInfo* point)
{
    list.erase(std::remove_if(list.begin(), list.end(), [point](const auto& entry) { return entry.first == point; }), list.end());
}
} // namespace

// Hit tests rank a button over a drone, a drone over a marker and a marker over empty map. The
// record stays in touchPoints until removeTouchPoint, even when it got no target because another
// finger was already busy. Such a touch is still claimed but does nothing on release.
bool WorldMap::touchBegan(engine::Touch* touch, engine::Event*)
{
    if (!mapTouchEnabled)
        return false;
    const engine::Vec2 p = touch->getLocation();
    auto point = TouchPointInfo::create(p);
    if (!point)
        return false;
    point->touch = touch;
    // A touch record of a map that was left mid-touch may have lived at this address: its target is not ours.
    dropTarget(targets().droids, point.get());
    dropTarget(targets().markers, point.get());
    touchPoints.push_back(point);
    const auto droid = droidAtTouchPosition(p);
    const auto button = buttonAtTouchPosition(p);
    const auto marker = MysteriousZombieAtTouchPosition(p);
    // During the intro or the transfer tutorial buttons are passed over, and the touch goes on to
    // the drone or marker beneath. Otherwise a button under the finger ends the search here, so a
    // second finger on a button neither starts a drag nor picks a drone behind it.
    if (!mapIntroRunning && !droidTransferTutorialRunning && button) {
        // A button is taken only while no finger holds a button, drone or marker and none drags
        // the strip, which keeps two presses from firing together. The list already includes the
        // new record, so its own button must be set after this check.
        const bool anyTarget = std::any_of(touchPoints.begin(), touchPoints.end(), [](const auto& other) { return hasTarget(*other); });
        if (!anyTarget && !mapMovingTouch)
            point->buttonData = button;
        return true;
    }
    if (droid) {
        // In tutorial 'r' a normal drone cannot be targeted. The touch still ends in this branch,
        // so it does not turn into a map drag either.
        const bool blocked = droid->getDroidData()->droidType == DroidTypeNormal && TutorialLayer::isCurrentTutorial('r');
        if (!blocked && !mapMovingTouch) {
            targets().droids.emplace_back(point.get(), droid);
            point->touchType = 1;
        }
    } else if (marker) {
        if (!mapMovingTouch) {
            targets().markers.emplace_back(point.get(), marker);
            point->touchType = 2;
        }
    } else if (!mapMovingTouch && !mapIntroRunning) {
        mapMovingTouch = point;
        mapDragStarted = false;
        // Stops a page tween still under way so that the finger catches the strip where it is;
        // otherwise tween and drag would both set its position.
        areasNode->stopAllActions();
    }
    return true;
}

// Moves do nothing in tutorial 'r', so there the strip stays put and a drone or marker remains the
// target wherever the finger goes.
void WorldMap::touchMoved(engine::Touch* touch, engine::Event*)
{
    if (TutorialLayer::isCurrentTutorial('r'))
        return;
    const engine::Vec2 p = touch->getLocation();
    auto it = std::find_if(touchPoints.begin(), touchPoints.end(), [touch](const auto& point) { return point->touch == touch; });
    if (it == touchPoints.end())
        return;
    const std::shared_ptr<TouchPointInfo> point = *it;
    const auto droid = findTarget(targets().droids, point.get());
    const auto marker = findTarget(targets().markers, point.get());
    // The hit test runs again on each move, so a drone is also lost when the test now picks
    // another drone or when it can no longer be clicked, not just when the finger leaves it.
    const bool lostDroid = droid && droidAtTouchPosition(p) != droid;
    const bool lostMarker = marker && MysteriousZombieAtTouchPosition(p) != marker;
    if (lostDroid || lostMarker) {
        // A finger that slides off a drone starts dragging the map.
        dropTarget(targets().droids, point.get());
        dropTarget(targets().markers, point.get());
        point->touchType = 0;
        if (!mapMovingTouch) {
            mapDragStarted = false;
            mapMovingTouch = point;
            // startPoint keeps the place where the finger first came down. If the finger is
            // already more than 25 away from it, the drag starts with this very event through the
            // call at the end of the method.
            point->currentPoint = p;
            areasNode->stopAllActions();
        }
    }
    // A button touch never becomes a drag and keeps its button when the finger slides off.
    // touchEnded compares positions, so sliding off and back on before release still presses.
    if (point->buttonData) {
        point->currentPoint = p;
        return;
    }
    if (point == mapMovingTouch)
        updateWorldPositionWithTouchPointForMovingMapAndNewPosition(p);
}

// Acts on the target only while map touches are enabled, but removes the record in either case. A
// touch that began before they were switched off thus still ends its drag and leaves no entry
// behind.
void WorldMap::touchEnded(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 p = touch->getLocation();
    if (mapTouchEnabled) {
        auto it = std::find_if(touchPoints.begin(), touchPoints.end(), [touch](const auto& point) { return point->touch == touch; });
        if (it != touchPoints.end()) {
            const std::shared_ptr<TouchPointInfo> point = *it;
            // There is no new hit test for drones and markers here: touchMoved has to have dropped
            // a target the finger slid off. A popup of the same kind that is already open blocks a
            // second one.
            if (const auto droid = findTarget(targets().droids, point.get())) {
                if (!droidPopup && droid->getDroidData())
                    openDroidPopupWithDroidData(droid->getDroidData(), droid);
            } else if (const auto marker = findTarget(targets().markers, point.get())) {
                if (!mysteriousZombiesPopup
                    && GameData::sharedData()->playerLevel()
                           >= GameData::levelWhenMysteriousLevelForThemeUnlocks(static_cast<WorldThemes>(marker->theme)))
                    openMysteriousZombiePopupWithTheme(marker->theme, marker);
            } else if (point->buttonData && buttonAtTouchPosition(p) == point->buttonData) {
                buttonReleased(point->buttonData);
            }
        }
    }
    removeTouchPoint(touch);
}

// A cancelled touch triggers no button, drone or marker, yet a drag it was leading still snaps to
// an area.
void WorldMap::touchCancelled(engine::Touch* touch, engine::Event*) { removeTouchPoint(touch); }

void WorldMap::onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event)
{
    if (code != engine::EventKeyboard::KeyCode::KEY_BACK)
        return;
    if (event)
        event->stopPropagation();
    changeToKiosk();
}

// The per-area buttons use blocks of five ids, base plus area index: ButtonFindNow + 3 is the
// normal find-now of area 3. The blocks are tested before the switch, so a new single id must stay
// outside them. An id that matches nothing can still open the drone shop through its buttonKind.
void WorldMap::buttonReleased(const std::shared_ptr<ButtonData>& button)
{
    const int32_t id = button->buttonId;
    if (id >= ButtonFindNow && id < ButtonFindNow + 5) {
        findNowPressed(id - ButtonFindNow, false);
        return;
    }
    if (id >= ButtonBossFindNow && id < ButtonBossFindNow + 5) {
        findNowPressed(id - ButtonBossFindNow, true);
        return;
    }
    if (id >= ButtonWatchVideo && id < ButtonWatchVideo + 5) {
        videoFindPressed(id - ButtonWatchVideo);
        return;
    }
    if (id >= ButtonZombieCards && id < ButtonZombieCards + 5) {
        openZombieCards();
        return;
    }
    switch (id) {
    case ButtonKiosk:
        sceneChanged();
        SceneChanger::sharedChanger()->changeScene(SCENE_FACTORY);
        play("menu_select.aifc");
        return;
    case ButtonLucky:
        if (IAPHelper::isShowAd())
            openPopupWithPopupController(createMapPopup(MapPopupKind::Lucky));
        return;
    case ButtonShop: openEquipmentShop(); return;
    case ButtonActivity: {
        const auto account = GameDataNew::sharedData();
        account->ActivityDataloadTest();
        if (account->activities().empty()) {
            // With no activities at hand the press only asks for the list and shows a tip. The
            // popup opens on a later press, once activities are there.
            NetDataMgr::getInstance()->eventlist();
            displayTipsMsg("活动数据同步中，请稍后再试！");
        } else {
            openPopupWithPopupController(createMapPopup(MapPopupKind::Activity, -1, tutorialLayer));
        }
        if (tutorialLayer)
            tutorialLayer->hideUiArrow();
        play("menu_popup_open-1.aifc");
        return;
    }
    case ButtonZombieWave:
        openZombieWaveDialog();
        play("menu_select.aifc");
        return;
    case ButtonZombieWheel: {
        // The cast cuts off the fraction: a strip moved left by 1.4 area widths gives page 1.
        const auto page = static_cast<int32_t>(-(areasNode->getPositionX() - mapStartX) / areaWidth);
        zombieWheelPopup = createMapPopup(MapPopupKind::ZombieWheel, page);
        if (zombieWheelPopup)
            openPopupWithPopupController(zombieWheelPopup, zombieWheelButton ? zombieWheelButton->convertToWorldSpace({0, 0}) : engine::Vec2());
        return;
    }
    case ButtonHome:
        sceneChanged();
        SceneChanger::sharedChanger()->changeScene(SCENE_HOME_BASE);
        play("menu_select.aifc");
        return;
    case ButtonChallenges: openChallenges(); return;
    case ButtonBossChallenge:
        bossChallengePopup = createMapPopup(MapPopupKind::BossChallenge, -1, tutorialLayer);
        if (bossChallengePopup)
            openPopupWithPopupController(bossChallengePopup,
                                         bossChallengeButton ? bossChallengeButton->convertToWorldSpace({0, 0}) : engine::Vec2());
        if (tutorialLayer)
            tutorialLayer->hideUiArrow();
        return;
    default: break;
    }
    if (button->buttonKind == 1) {
        openDroidShop();
        button->stopHighlightingButton();
    }
}

// Starts a paid find: remember the bar and button, lock the map, put the order on file, then ask
// the server for the charge. findNowAnswered ends it and depends on what is remembered here. A bar
// whose drones of the kind have all found zombies only shows a message, so nothing is charged.
void WorldMap::findNowPressed(int32_t theme, bool boss)
{
    if (theme < 0 || static_cast<std::size_t>(theme) >= searchProgressBars.size())
        return;
    // Normal and boss finds each have their own slot, and findNowAnswered picks it by the same
    // flag.
    const auto bar = searchProgressBars[static_cast<std::size_t>(theme)];
    (boss ? pendingBossFindNowSearchBar : pendingFindNowSearchBar) = bar;
    if (boss ? bar->allBossDronesFound : bar->allDronesFound) {
        showAllDronesFoundZombiesMessageWithSearchBar(bar);
        return;
    }
    const auto buy = boss ? bar->bossFindNowButton : bar->findNowButton;
    if (!buy || !findNowButtonPressed(buy))
        return;
    pendingFindNowBuyButton = buy;
    // Keeps touchBegan from accepting new touches, and so a second purchase, until findNowAnswered
    // switches the map on again.
    mapTouchEnabled = false;
    play("plutonium_purchase.aifc", 1.0f);
    auto order = std::make_shared<ProductOrderData>();
    order->screenCode = kOrderScreenCode;
    order->buttonId = boss ? kBossFindNowOrderButton : kFindNowOrderButton;
    // The area travels with the order, on file before it leaves: a reply lost before a restart still finds.
    order->itemId = theme;
    order->setPderId();
    const auto data = GameData::sharedData();
    // A failed write is logged but does not stop the purchase.
    if (!data->addOrderData(order, true))
        qv::log("WorldMap: the order file could not be written; order %s stays pending in memory", order->orderId.c_str());
    // The reply may arrive after the map was left (the back key still works): the map is kept until then, and
    // a paid search is finished in the player data all the same.
    engine::Ref* self = this;
    // Paired with the release at the end of the callback, so the callback has to run exactly once
    // for each request: without it the map would never be freed, and a second run would release it
    // once too often.
    retain();
    const std::string orderId = order->orderId;
    NetDataMgr::getInstance()->accountJewelConsume(buy->price, orderId, [this, self, boss, orderId](const ErrorNetMsg& outcome) {
        // The search is finished before the order is removed. If the app stops in between, the
        // order is still on file and the paid find is not lost.
        findNowAnswered(outcome.kind == 0, outcome.message, boss);
        // Delivered, or refused uncharged; a lost reply stays on file for the recovery at start.
        if (outcome.kind == 0 || (outcome.kind == 1 && outcome.code != NetDataMgr::kSessionEndedCode))
            GameData::sharedData()->removeOrderDaataById(orderId);
        // Must stay the last statement, since it may destroy the map whose members the callback
        // uses.
        self->release();
    });
}

// Delivers a find-now from its order alone: buttonId tells the kind and itemId the area. It works
// on the player data and needs no search bar or pending purchase, unlike findNowAnswered.
void WorldMap::orderBoughtSucceed(const std::shared_ptr<ProductOrderData>& order)
{
    if (!order)
        return;
    const bool boss = order->buttonId == kBossFindNowOrderButton;
    if (!boss && order->buttonId != kFindNowOrderButton) {
        qv::log("order %s: damaged order file: button %d is no find-now; nothing delivered", order->orderId.c_str(),
                order->buttonId);
        return;
    }
    if (!WorldMapSearchProgress::finishSearchNow(order->itemId, boss ? DroidTypeBoss : DroidTypeNormal)) {
        qv::log("order %s: area %d has no search to finish; nothing delivered", order->orderId.c_str(), order->itemId);
        return;
    }
    const auto data = GameData::sharedData();
    // The boss cooldown is stamped only after a search was really finished. findNowAnswered does
    // the same for a find on the open map, so a change to one belongs in the other.
    if (boss && data->checkSpecialBossCD())
        data->updateLastSpecialBossCDTime();
}

// Ends the purchase begun in findNowPressed, for success and refusal alike. It may run after the
// player has left the map, so indicators, button and bar are each checked before use.
void WorldMap::findNowAnswered(bool succeeded, const std::string& message, bool boss)
{
    // Done before the outcome is looked at, so a refused purchase does not leave the map locked.
    mapTouchEnabled = true;
    const auto data = GameData::sharedData();
    data->updateTutorialAsCompleted('J');
    const auto bar = boss ? pendingBossFindNowSearchBar : pendingFindNowSearchBar;
    if (!succeeded) {
        displayTipsMsg(message);
    } else {
        if (currencyIndicator)
            currencyIndicator->updateCurrencyLabels();
        if (machinePartsIndicator)
            machinePartsIndicator->updateCurrencyLabels();
        // Read before the pending button is reset below; without a button the tracked price is 0.
        const int32_t price = pendingFindNowBuyButton ? pendingFindNowBuyButton->price : 0;
        if (boss)
            AnalyticsHelper::trackUsedPlutoniumForBossDrone(price, 0);
        else
            AnalyticsHelper::trackUsedPlutoniumForDrone(price, 0);
        if (bar) {
            if (boss) {
                bar->findZombiesNowboss();
                if (data->checkSpecialBossCD())
                    data->updateLastSpecialBossCDTime();
            } else {
                bar->findZombiesNow();
            }
        }
    }
    // Lets go of button and bar on both outcomes, so that a later answer cannot act on this
    // purchase's bar.
    pendingFindNowBuyButton.reset();
    (boss ? pendingBossFindNowSearchBar : pendingFindNowSearchBar).reset();
}

// The video is offered for the normal search only, so just allDronesFound counts here and the boss
// drones do not matter.
void WorldMap::videoFindPressed(int32_t theme)
{
    if (theme < 0 || static_cast<std::size_t>(theme) >= searchProgressBars.size())
        return;
    const auto bar = searchProgressBars[static_cast<std::size_t>(theme)];
    if (bar->allDronesFound)
        showAllDronesFoundZombiesMessageWithSearchBar(bar);
    else if (!bar->videoUnavailable) {
        if (FyberHelper::sharedHelper()->canPlayAdWithPlacementId(VideoPlacementFindNow))
            openWatchVideoPopupWithTheme(theme);
    } else {
        showNoAdAvailableMessageWithSearchBar(bar);
    }
}

// --- Paging ---

void WorldMap::tweenMapTopOffset(int32_t pageIndex, bool)
{
    // The inner max keeps the upper bound from falling below 0, because std::clamp is undefined
    // when its bounds are crossed. Any page is accepted: -1 becomes 0, and one past the end
    // becomes the last area.
    const int32_t page = std::clamp(pageIndex, 0, std::max(lastAreaIndex, 0));
    // Names the destination at once, while pagePosition still follows the moving strip until the
    // tween arrives.
    currentAreaIndex = page;
    areasNode->stopAllActions();
    // Higher pages lie to the left of the start: with a start of 0 and areas 1000 wide, page 2
    // puts the strip at -2000.
    const float target = mapStartX - static_cast<float>(page) * areaWidth;
    const float distance = std::fabs(target - areasNode->getPositionX());
    areasNode->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(worldmap::pageTweenDuration(distance), {target, areasNode->getPositionY()})),
        engine::CallFunc::create([] {}), nullptr));
}

void WorldMap::updateWorldPositionWithTouchPointForMovingMapAndNewPosition(const engine::Vec2& location)
{
    if (!mapMovingTouch)
        return;
    // The old point must go into the history before currentPoint is overwritten, since both the
    // step and the flick on release are measured from that history.
    mapMovingTouch->saveLastPoint();
    mapMovingTouch->currentPoint = location;
    float dx = mapMovingTouch->differenceFromOldPoints(2).x;
    // The strip stays still until the finger is more than 25 from where it came down, in any
    // direction. Starting at x 100, a move to 120 does nothing and a move to 130 starts the drag.
    // Once started, the drag goes on even if the finger returns within 25.
    if (mapMovingTouch->currentPoint.distance(mapMovingTouch->startPoint) > 25) {
        if (!mapDragStarted) {
            // Saves the point again and zeroes this step, so that the distance covered before the
            // drag began does not make the strip jump.
            mapMovingTouch->saveLastPoint();
            dx = 0;
            mapDragStarted = true;
        }
    } else if (!mapDragStarted) {
        dx = 0;
    }
    areasNode->setPositionX(worldmap::dragStripX(areasNode->getPositionX(), dx, mapStartX, areaWidth, lastAreaIndex, areasNode->getScale()));
}

// The common end of released and cancelled touches. For the dragging finger it applies the last
// position, picks the page and starts the snap; then the targets and the record go. An unknown
// touch is ignored.
void WorldMap::removeTouchPoint(engine::Touch* touch)
{
    auto it = std::find_if(touchPoints.begin(), touchPoints.end(), [touch](const auto& point) { return point->touch == touch; });
    if (it == touchPoints.end())
        return;
    // This copy keeps the record alive after mapMovingTouch and the list have let go of it.
    const std::shared_ptr<TouchPointInfo> point = *it;
    if (point == mapMovingTouch) {
        if (!TutorialLayer::isCurrentTutorial('r')) {
            // Has to run while mapMovingTouch is still set, as the method returns at once without
            // it. The page is then chosen from the final strip position and an up-to-date flick.
            updateWorldPositionWithTouchPointForMovingMapAndNewPosition(touch->getLocation());
            const float flick = point->differenceFromOldPoints(4).x;
            tweenMapTopOffset(worldmap::releasePage(areasNode->getPositionX(), areaWidth, flick), false);
        }
        mapMovingTouch.reset();
    }
    dropTarget(targets().droids, point.get());
    dropTarget(targets().markers, point.get());
    touchPoints.erase(std::find(touchPoints.begin(), touchPoints.end(), point));
}

// --- Hit tests ---

std::shared_ptr<ButtonData> WorldMap::buttonAtTouchPosition(const engine::Vec2& point) const
{
    // The first match in list order wins where buttons overlap. Visibility is checked on the
    // container and its direct parent only, so hiding a node further up does not stop touches.
    for (const auto& button : buttons) {
        const auto& container = button->getContainerNode();
        if (!container || button->isDisabled() || !container->isVisible() || !container->getParent() || !container->getParent()->isVisible())
            continue;
        // touchRect is in the container's own space, so the test follows the button wherever the
        // layout moves it.
        if (button->touchRect.containsPoint(container->convertToNodeSpace(point)))
            return button;
    }
    return nullptr;
}

std::shared_ptr<Droid> WorldMap::droidAtTouchPosition(const engine::Vec2& point) const
{
    if (!droneTouchEnabled || !droidsNode)
        return nullptr;
    const engine::Vec2 local = droidsNode->convertToNodeSpace(point);
    std::vector<engine::Vec2> spots;
    std::vector<std::shared_ptr<Droid>> candidates;
    for (const auto& droid : droids) {
        const auto& record = droid->getDroidData();
        const bool found = record && record->hasFoundZombies;
        // While only the first area is open, just drones that have found zombies can be tapped; a
        // drone without a record counts as not having found any.
        if (furthestUnlockedArea == 0 && !found)
            continue;
        // The transfer tutorial asks for the opposite, so with only the first area open no drone
        // passes both tests.
        if (droidTransferTutorialRunning && found)
            continue;
        if (!droid->canBeClicked())
            continue;
        candidates.push_back(droid);
        // Aims at a point 35 above the drone's origin. Both lists must grow together, because the
        // index of the hit spot is used to look up the drone.
        spots.emplace_back(droid->getPositionX(), droid->getPositionY() + 35);
    }
    const int32_t hit = worldmap::nearestWithin(local, spots, 90);
    return hit < 0 ? nullptr : candidates[static_cast<std::size_t>(hit)];
}

std::shared_ptr<MysteriousZombiesOnMap> WorldMap::MysteriousZombieAtTouchPosition(const engine::Vec2& point) const
{
    // The switch is tested here as well as in touchBegan, so once map touches are off, the next
    // move makes a held marker count as lost.
    if (!mapTouchEnabled || droidTransferTutorialRunning || !mysteriousZombiesNode)
        return nullptr;
    const engine::Vec2 local = mysteriousZombiesNode->convertToNodeSpace(point);
    std::vector<engine::Vec2> spots;
    std::vector<std::shared_ptr<MysteriousZombiesOnMap>> candidates;
    for (const auto& marker : mysteriousZombiesOnMap) {
        if (!marker->canBeClicked())
            continue;
        candidates.push_back(marker);
        spots.emplace_back(marker->getPositionX(), marker->getPositionY() + 30);
    }
    const int32_t hit = worldmap::nearestWithin(local, spots, 90);
    return hit < 0 ? nullptr : candidates[static_cast<std::size_t>(hit)];
}

float WorldMap::pagePosition() const
{
    return worldmap::pagePosition(areasNode->getPositionX(), mapStartX, areaWidth, lastAreaIndex);
}

// Places everything that follows the strip. Each position is worked out from a stored base or from
// the strip itself, never from the item's last position, so repeated calls do not add up.
void WorldMap::layoutScrolledLayers()
{
    // Past this check the drone and marker layers are used without a test, so they must exist
    // whenever areasNode does.
    if (!areasNode)
        return;
    const float s = areasNode->getPositionX() - mapStartX;
    const float p = pagePosition();
    if (frontItemsNode)
        frontItemsNode->setPosition(s * frontItemsParallax, 0);
    if (lockedItemsNode)
        lockedItemsNode->setPosition(s * lockedItemsParallax, 0);
    // Both layers copy the strip's position exactly, which keeps drones and markers fixed over
    // their areas; other layers move by a factor of their own.
    droidsNode->setPosition(areasNode->getPosition());
    mysteriousZombiesNode->setPosition(areasNode->getPosition());
    if (mistNode) {
        mistNode->setPositionX(s + mistOffsetX);
        // The inner mist layers start from a fifth of the mist's shift: a shift of -1000 gives
        // -200, which each then scales by its own parallax.
        const float m = (s + mistOffsetX) * 0.2f;
        if (mistFrontNode)
            mistFrontNode->setPositionX(m * mistFrontParallax);
        if (mistCenterNode)
            mistCenterNode->setPositionX(m * mistCenterParallax);
        if (mistBackNode)
            mistBackNode->setPositionX(m * mistBackParallax);
    }
    for (std::size_t i = 0; i < availableZombieIcons.size(); ++i) {
        // d grows by 2 per page of distance, so an icon rises 400 for each page it is away. At
        // page position 1.25, icon 1 sits 100 above its base and icon 2 sits 300 above. A full
        // uiHideRatio of 1 adds another 200.
        const float d = std::fabs(p - static_cast<float>(i)) * 2;
        availableZombieIcons[i]->setPosition(availableZombieIconsPosition.x, availableZombieIconsPosition.y + d * 200 + uiHideRatio * 200);
    }
    for (std::size_t i = 0; i < searchProgressBars.size(); ++i) {
        // Bars use the same distance but sink: at page position 1.25, bar 1 is 100 below its base.
        // Hiding the interface takes it 270 further down.
        const float d = std::fabs(p - static_cast<float>(i)) * 2;
        const auto& bar = searchProgressBars[i];
        bar->setPosition(searchBarsPosition.x, searchBarsPosition.y - d * 200 - uiHideRatio * 270);
        // The video button is placed apart from its bar and leaves up and to the left, by 100 each
        // way for that same quarter page.
        if (bar->videoButton)
            bar->videoButton->setPosition(searchBarButtonsPosition.x - d * 200 - uiHideRatio * 270,
                                          searchBarButtonsPosition.y + d * 200 + uiHideRatio * 270);
    }
    if (zombieWheelButton)
        zombieWheelButton->setPosition(zombieWheelButtonPosition.x,
                                       zombieWheelButtonPosition.y + worldmap::zombieWheelOffset(p, uiHideRatio, GameData::sharedData()->playerLevel()));
    if (droidShopElement)
        droidShopElement->setPosition(droidShopElementPosition.x + uiHideRatio * 300, droidShopElementPosition.y);
}
