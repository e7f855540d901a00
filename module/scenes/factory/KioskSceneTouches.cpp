// Touches in the factory: each touch goes to one machine, one button or the world drag; the world snaps to
// a stop when the finger lifts; a button acts only when a touch begins and ends on it. Tapping a machine
// loads it with stored zombies or offers its boost or its mysterious zombie.

#include "module/scenes/factory/KioskScene.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameCenterHelper.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/platform/JNI.h"
#include "module/popups/PopupConfirmBuy.h"
#include "module/popups/rewards/PopupBuoy.h"
#include "module/popups/rewards/PopupLucky.h"
#include "module/popups/rewards/PopupNewLvPackage.h"
#include "module/popups/rewards/PopupOnline.h"
#include "module/popups/rewards/PopupRegister.h"
#include "module/util/QVAllocator.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/factory/KioskGraphics.h"
#include "module/scenes/factory/LevelUpMissions.h"
#include "module/scenes/factory/PopupMachine.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/scenes/map/WorldMap.h"
#include "module/scenes/shop/ZombieListDialog.h"
#include "module/scenes/shop/ZombieListScrollButton.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/KioskScrollBar.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/GameSettings.h"
#include "module/util/QVLog.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// A finger that has a world drag must get further than this from its start point before the world
// moves at all.
constexpr float kDragStart = 15.0f;
// A touch on a machine, or on a build or upgrade button, may wander this far and still count as a
// tap. It is larger than kDragStart, so a touch that turns into a drag after 21 units has already
// passed the 15 needed to move the world.
constexpr float kTapSlop = 20.0f;
// Share of the finger's movement that still reaches the world once it is past its first or last
// stop.
constexpr float kRubberBand = 0.2f;
// Vertical movement over the last recorded points that makes a release count as a flick, so the
// direction and not the nearest stop picks the target.
constexpr float kFlick = 15.0f;

} // namespace

// --- Hit tests ---

std::shared_ptr<ZombieMachine> KioskScene::touchableZombieMachineAtTouchPoint(const engine::Vec2& point) const
{
    // Machines are tested in list order and the first hit wins. Although the method is const, it
    // writes mysteriousIconTouched on the machine it returns; machineClicked reads that mark later
    // to choose between the mysterious popup and the ordinary one, so the mark reflects the latest
    // hit test on that machine.
    for (const auto& machine : machines) {
        const engine::Vec2 local = machine->convertToNodeSpace(point);
        if (machine->isShownAsBought && machine->touchRect.containsPoint(local)) {
            machine->mysteriousIconTouched = machine->isPointOnMysteriousIcon(point);
            return machine;
        }
    }
    return nullptr;
}

// The first enabled button in list order whose rectangle holds the point. Callers compare the
// returned pointer with the button the touch began on, so the result must be the same object and
// not merely one with an equal id.
std::shared_ptr<ButtonData> KioskScene::buttonAtTouchPosition(const engine::Vec2& point) const
{
    for (const auto& button : buttons) {
        const auto& container = button->getContainerNode();
        if (!container || button->isDisabled() || !container->isVisible())
            continue;
        // A button counts only while its whole branch is drawn.
        bool shown = true;
        for (const engine::Node* node = container.get(); node && shown; node = node->getParent())
            shown = node->isVisible();
        // The point is converted into the container's own space because touchRect is stored there;
        // buttons on the moving world therefore need no correction for scrolling.
        if (shown && button->touchRect.containsPoint(container->convertToNodeSpace(point)))
            return button;
    }
    return nullptr;
}

// --- Touches ---

bool KioskScene::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!uiTouchEnabled)
        return false;
    const engine::Vec2 point = touch->getLocation();
    auto record = TouchPointInfo::create(point);
    if (!record)
        return false;
    // The later handlers find their record again by this pointer.
    record->touch = touch;
    // The record is kept even if the touch gets no target below. touchPoints thus counts the
    // fingers being followed, which removeTouchPoint relies on before it accepts a machine click.
    touchPoints.push_back(record);
    // Taken before this touch claims anything, so it speaks of the other fingers. It blocks a new
    // button or a new drag, but not a second machine.
    const bool someTarget = !touchedMachines.empty() || !touchedButtons.empty();
    // A locked world still takes taps on its machines: the first squeeze tutorial points at one while the
    // world may not be dragged.
    const auto machine = touchableZombieMachineAtTouchPoint(point);
    const auto button = buttonAtTouchPosition(point);
    // A machine is preferred over a button at the same point, and it keeps that priority even when
    // the touch is then refused because a button or the drag is already held.
    if (machine) {
        if (!touchedButtons.empty() || scrollTouch)
            return true;
        // The key is a raw pointer to the record. It stays valid because touchPoints owns the
        // record until removeTouchPoint erases it, after the map entries are gone.
        touchedMachines[record.get()] = machine;
        machine->touchedAtWorldPosition(point);
    } else if (button) {
        if (someTarget || scrollTouch)
            return true;
        touchedButtons[record.get()] = button;
        // The scroll bar handle reacts as soon as it is touched; other buttons wait for the
        // release.
        if (button->buttonId == kScrollBarHandle && scrollBar)
            scrollBar->handlePressed();
    } else if (!scrollTouch && !someTarget && bgTouchEnabled) {
        // With no machine, button or other target involved, the finger takes the world. Running
        // actions on the scroll node are stopped so that a glide does not pull against the finger.
        dragBeyondThreshold = false;
        scrollTouch = record;
        if (scrollNode)
            scrollNode->stopAllActions();
    }
    return true;
}

void KioskScene::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    const auto found = std::find_if(touchPoints.begin(), touchPoints.end(), [touch](const auto& each) { return each->touch == touch; });
    if (found == touchPoints.end())
        return;
    const auto record = *found;
    const engine::Vec2 point = touch->getLocation();
    // The dragging finger is handled completely by the world update, which also stores its points,
    // so the code below deals with machine and button touches.
    if (record == scrollTouch) {
        updateWorldPositionWithTouchPointForMovingMapAndNewPosition(point);
        return;
    }
    // Hands a touch that has just lost its target over to the world. Callers erase the target
    // first, because the maps must be empty here; another finger that still holds something
    // prevents the drag. The record keeps its old startPoint, so the distance already travelled
    // counts toward kDragStart.
    const auto becomeDrag = [&] {
        if (!scrollTouch && touchedMachines.empty() && touchedButtons.empty() && bgTouchEnabled) {
            dragBeyondThreshold = false;
            scrollTouch = record;
            if (scrollNode)
                scrollNode->stopAllActions();
        }
    };
    if (touchedMachines.count(record.get())) {
        const auto machine = touchedMachines[record.get()];
        machine->touchMovedAtWorldPosition(point);
        // Past the slop the machine is let go with touchEnded alone, without machineClicked, so
        // sliding off never loads or boosts it. This happens even if the drag cannot start
        // afterwards.
        if (point.distance(record->startPoint) > kTapSlop) {
            machine->touchEnded();
            touchedMachines.erase(record.get());
            becomeDrag();
        }
    }
    // The scroll bar handle follows the finger at any distance. Build and upgrade buttons give the
    // touch up to the world after the slop, provided the world may be dragged. Other buttons keep
    // it, and onTouchEnded decides whether the finger is still on them.
    if (touchedButtons.count(record.get())) {
        const auto button = touchedButtons[record.get()];
        if (button->buttonId == kScrollBarHandle) {
            if (scrollBar)
                scrollBar->dragPositionUpdated(point);
        } else if (point.distance(record->startPoint) > kTapSlop
                   && (button->buttonKind == kBuildButton || button->buttonKind == kUpgradeButton) && bgTouchEnabled && !scrollTouch) {
            touchedButtons.erase(record.get());
            becomeDrag();
        }
    }
    // Points are stored only while the touch still has a target. updateButtonPressFeedback reads
    // currentPoint to see whether the finger is still over its button.
    if (touchedMachines.count(record.get()) || touchedButtons.count(record.get())) {
        record->saveLastPoint();
        record->currentPoint = point;
    }
}

void KioskScene::updateWorldPositionWithTouchPointForMovingMapAndNewPosition(const engine::Vec2& point)
{
    // Without stops there is no range to move in, and front() and back() below need at least one
    // entry. The stops are expected in ascending order, since the first serves as the lower limit
    // and the last as the upper.
    if (!scrollTouch || !scrollNode || snapPositions.empty())
        return;
    // The new point is stored before the difference is taken, so the step is computed from
    // up-to-date points.
    scrollTouch->saveLastPoint();
    scrollTouch->currentPoint = point;
    float d = scrollTouch->differenceFromOldPoints(2).y;
    // Once set, this stays set for the rest of the drag, so moving back close to the start point
    // does not freeze the world again.
    if (point.distance(scrollTouch->startPoint) > kDragStart)
        dragBeyondThreshold = true;
    if (!dragBeyondThreshold)
        d = 0.0f;
    const float first = snapPositions.front();
    const float last = snapPositions.back();
    float y = scrollNode->getPositionY();
    // Only movement leading further away from the range is slowed: above the last stop a step of
    // 10 becomes 2, while a step of -10 back toward it keeps its full size.
    if ((y < first && d < 0.0f) || (y > last && d > 0.0f))
        d *= kRubberBand;
    // However long the pull, the world stays within scrollOverflow of its end stops. A single
    // large step that begins inside the range is not slowed, but it is held by this limit too.
    y = std::clamp(y + d, first - scrollOverflow, last + scrollOverflow);
    scrollNode->setPositionY(y);
}

void KioskScene::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    const auto found = std::find_if(touchPoints.begin(), touchPoints.end(), [touch](const auto& each) { return each->touch == touch; });
    if (found != touchPoints.end()) {
        const auto record = *found;
        // The button must act before removeTouchPoint runs, because that call erases the entry in
        // touchedButtons that names it. UI touches are checked again here since they may have been
        // switched off while the finger was down.
        if (record != scrollTouch && uiTouchEnabled && touchedButtons.count(record.get())) {
            const auto target = touchedButtons[record.get()];
            // A finger that has slid off its button, or a button that was hidden or disabled in
            // the meantime, makes this test fail and nothing is pressed.
            if (buttonAtTouchPosition(touch->getLocation()) == target)
                buttonPressed(target);
        }
    }
    removeTouchPoint(touch);
}

// No button acts on a cancel, since buttonPressed is called from onTouchEnded; the rest of the
// release, including the snap of the world, runs as it does for a lifted finger.
void KioskScene::onTouchCancelled(engine::Touch* touch, engine::Event*) { removeTouchPoint(touch); }

// Lets go of whatever the finger held: a machine, a button or the world. A touch without a record
// is ignored.
void KioskScene::removeTouchPoint(engine::Touch* touch)
{
    const auto found = std::find_if(touchPoints.begin(), touchPoints.end(), [touch](const auto& each) { return each->touch == touch; });
    if (found == touchPoints.end())
        return;
    const auto record = *found;
    if (touchedMachines.count(record.get())) {
        const auto machine = touchedMachines[record.get()];
        touchedMachines.erase(record.get());
        machine->touchEnded();
        // The record is still in touchPoints here, so a size of 1 means that this was the last
        // finger down. With two fingers on two machines, lifting the first clicks nothing and
        // lifting the second clicks its machine.
        if (touchPoints.size() == 1)
            machineClicked(machine);
    }
    if (touchedButtons.count(record.get())) {
        const auto button = touchedButtons[record.get()];
        touchedButtons.erase(record.get());
        if (button->buttonId == kScrollBarHandle) {
            if (scrollBar)
                scrollBar->handleReleased();
            // The handle can be dropped between two rows, so the world then goes to the nearest
            // stop: a ratio of 1.4 gives stop 1, and 1.6 gives stop 2.
            tweenBgToOffset(static_cast<int>(std::lround(currentSnapRatio())), false);
        }
    }
    if (record == scrollTouch) {
        // The lift point is applied as a last move so that the ratio below matches where the
        // finger left the world. This needs scrollTouch to be set still, which is why it is reset
        // only after the snap.
        updateWorldPositionWithTouchPointForMovingMapAndNewPosition(touch->getLocation());
        const float r = currentSnapRatio();
        int target = static_cast<int>(std::lround(r));
        // A flick overrides rounding. At ratio 1.3 a slow release returns to stop 1, while a
        // movement of more than 15 in positive y goes on to stop 2; at 1.6, one below -15 goes
        // back to stop 1 instead of on to 2.
        const float flick = record->differenceFromOldPoints(4).y;
        if (flick < -kFlick)
            target = static_cast<int>(std::floor(r));
        else if (flick > kFlick)
            target = static_cast<int>(std::ceil(r));
        tweenBgToOffset(target, false);
        scrollTouch.reset();
    }
    // Erased last, because the click test above counts this record and the two maps use its
    // address as their key.
    touchPoints.erase(std::find(touchPoints.begin(), touchPoints.end(), record));
}

void KioskScene::bgTweenComplete()
{
    // In this tutorial the world is locked once it has come to rest, so that the home button and
    // the arrow pointing at it are what the player is left with.
    if (TutorialLayer::isCurrentTutorial('n')) {
        disableBgTouching();
        allPopupsClosed();
        showUIElementWithButtonId(kHomeButton);
        if (tutorialLayer)
            tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kHomeButton], UIArrowRotation135, 80.0f);
    } else if (IAPHelper::isShowAd() && TutorialLayer::isCurrentTutorial('z') && tutorialLayer) {
        tutorialLayer->showConversationWithId(122, 1);
    }
}

// The pressed state is rebuilt from nothing on each call: clear all flags, set those of held
// buttons whose finger is still over them, then run the matching animation. No button needs to be
// told separately that its finger slid away.
void KioskScene::updateButtonPressFeedback()
{
    for (const auto& button : buttons)
        button->pressed = false;
    // While the world is being dragged or is locked, no button is shown as pressed, although a
    // held button can still act on release.
    if (bgTouchEnabled && !scrollTouch)
        for (const auto& [record, target] : touchedButtons)
            if (buttonAtTouchPosition(record->currentPoint) == target)
                target->pressed = true;
    for (const auto& button : buttons)
        button->pressed ? button->showPressAnimation() : button->showReleaseAnimation();
}

// Couples the handle and the world in whichever direction applies: during a handle drag the world
// follows the handle, otherwise the handle follows the world.
void KioskScene::updateScrollBarHandle()
{
    if (!scrollBar || !scrollNode || snapPositions.empty())
        return;
    // The bar may cover fewer rows than there are stops; the smaller number is used so the
    // indexing below stays within the list.
    const int m = std::min(scrollBarRowCount, static_cast<int>(snapPositions.size()));
    const float c = snapPositions.front();
    const float d = m >= 2 ? snapPositions[m - 1] : c;
    if (scrollBar->isDragging) {
        const float t = scrollBar->ratioFromHandlePosition();
        const float y = scrollNode->getPositionY();
        // Moves 40 percent of the remaining way per call, so the world eases toward the handle.
        // With stops from 0 to 300 and the handle at 0.5 the target is 150, and a world at 50 goes
        // to 90. Returning afterwards keeps the handle from being moved under the finger.
        scrollNode->setPositionY(y + ((c - (c - d) * t) - y) * 0.4f);
        return;
    }
    const float y = scrollNode->getPositionY();
    float segment = 0.0f;
    float fraction = 0.0f;
    // Beyond the last row of the bar the handle rests at its end: segment m - 2 plus fraction 1,
    // divided by m - 1, is exactly 1.
    if (m >= 2 && y > snapPositions[m - 1]) {
        segment = static_cast<float>(m - 2);
        fraction = 1.0f;
    } else {
        // The last stop below y wins, as later passes overwrite earlier ones. At or below the
        // first stop both values stay 0.
        for (int i = 0; i + 1 < m; ++i)
            if (y > snapPositions[i]) {
                segment = static_cast<float>(i);
                fraction = std::clamp((y - snapPositions[i]) / (snapPositions[i + 1] - snapPositions[i]), 0.0f, 1.0f);
            }
    }
    // Rows get equal lengths on the bar whatever their distance in the world. For stops 0, 100,
    // 300 and 600 and y at 200, segment 1 and fraction 0.5 give 1.5 / 3, or 0.5. With fewer than
    // two rows the division is skipped, since m - 1 could be 0.
    scrollBar->updateHandlePositionWithRatio(m < 2 ? fraction : (segment + fraction) / static_cast<float>(m - 1));
}

// --- Buttons ---

void KioskScene::buttonPressed(const std::shared_ptr<ButtonData>& button)
{
    // Level-up is handled first, then the kinds that cover a range of ids, then the single ids in
    // the switch. Each early return keeps a button from also reaching the switch.
    const int32_t id = button->buttonId;
    const auto data = GameData::sharedData();
    const auto click = [] { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f); };
    if (id == kLevelUpButton) {
        hideArrowForMissions();
        checkIfPlayerLeveled();
        if (hudMissionsBoard)
            hudMissionsBoard->setVisible(false);
        if (kioskGraphics)
            kioskGraphics->hideLevelUpGraphics();
        return;
    }
    if (button->buttonKind == kBuildButton || button->buttonKind == kUpgradeButton) {
        // The machine id is packed into the button id with a different offset for each kind: build
        // button 25 and upgrade button 76 both open the shop at machine 3.
        const int offset = button->buttonKind == kBuildButton ? 22 : 73;
        openMachineShopWithMachineId(static_cast<MachineIds>(id - offset));
        // The first press on such a button ends the upgrade introduction. Until the flag is
        // cleared, machineClicked ignores taps on the machines.
        if (machineUpgradeIntro) {
            AnalyticsHelper::trackTutorialEndEventWithTutorialId(6);
            machineUpgradeIntro = false;
            if (tutorialLayer)
                tutorialLayer->hideUiArrow();
            data->updateTutorialAsCompleted('I');
            showAllUIElements();
            TutorialLayer::setCurrentTutorial('I');
        }
        return;
    }
    if (button->buttonKind == kMissionButton) {
        // Each mission has two button ids, three apart, so 17 and 20 both lead to the first one.
        if (id == 17 || id == 20)
            mission1Pressed();
        else if (id == 18 || id == 21)
            mission2Pressed();
        else if (id == 19 || id == 22)
            mission3Pressed();
        return;
    }
    switch (id) {
    case kDroidButton:
        click();
        // Catching counts as learned once the player leaves for the map, so this is recorded
        // before the scene is left.
        if (freeCatchingTutorial) {
            freeCatchingTutorial = false;
            data->updateTutorialAsCompleted('F');
        }
        leftFromScene();
        SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP);
        DebugVariables::sharedVariables()->stopRecording();
        break;
    case kLuckyButton:
        // The popup is created inside the condition; if creation yields nothing, nothing is
        // opened.
        if (IAPHelper::isShowAd() && (luckyPopup = PopupLucky::create()))
            openPopupWithPopupController(luckyPopup);
        break;
    case kBuoyButton:
        // One buoy at a time: a second tap while it is open does nothing.
        if (!buoyPopup && (buoyPopup = PopupBuoy::create())) {
            openPopupWithPopupController(buoyPopup);
            if (uiButtons.count(kBuoyButton))
                uiButtons[kBuoyButton]->setVisible(false);
        }
        break;
    case kActivityButton: openActivities(); break;
    case kCrossPromoButton:
        if (auto promo = PopupNewGame::create()) {
            openUnslottedPopup(promo);
            promo->setPosition(0.0f, 30.0f);
        }
        break;
    case kShopButton:
        // The score-test switch turns the shop button into a leaderboard tap.
        if (DebugVariables::sharedVariables()->factoryTapScores)
            GameCenterHelper::sharedHelper()->increaseCurrentScore(1);
        else
            openShop();
        break;
    case kHomeButton:
        leftFromScene();
        SceneChanger::sharedChanger()->changeScene(SCENE_HOME_BASE);
        click();
        break;
    case kLongeMapButton:
        leftFromScene();
        SceneChanger::sharedChanger()->changeScene(SCENE_LONGE_MAP);
        click();
        break;
    case kBlackMarketButton: openBlackMarket(); break;
    case kAutoStartButton:
        click();
        if (FyberHelper::sharedHelper()->canPlayAdWithPlacementId(19)) {
            // Set before the ad starts, since playing it can take the game out of the foreground.
            // The machines are started from the callback, and only for end type 1; any other
            // result leaves them as they are.
            GameState::sharedState()->ignoreNextForeground = true;
            FyberHelper::sharedHelper()->playAdWithPlacementId(19, [this](qv::FyberEndType result) {
                if (result == qv::FyberEndType(1))
                    TryAutoStartAllMachines();
            });
        }
        break;
    case kWarehouseButton:
        // The warehouse stays silent until tutorial 2 is either running or completed.
        if (TutorialLayer::isCurrentTutorial('2') || data->isTutorialCompleted('2')) {
            // Read before the tutorial is marked as completed, because the same answer is needed
            // again below to decide whether the list is remembered in warehousePopup.
            const bool tutorial = TutorialLayer::isCurrentTutorial('2');
            if (tutorial) {
                data->updateTutorialAsCompleted('2');
                if (tutorialLayer) {
                    tutorialLayer->hideUiFinger();
                    tutorialLayer->showConversationWithId(125, 1);
                }
            }
            if (auto list = ZombieListDialog::createWithListViewType(ZOMBIE_LIST_WAREHOUSE, tutorialLayer)) {
                if (tutorial)
                    warehousePopup = list;
                openPopupWithPopupController(list);
            }
        }
        break;
    case kLevelPackageButton:
        // Opens only if no such popup is held already and there is a package to offer; the two
        // cheap tests come before the allocation.
        if (!newLvPackagePopup && PopupNewLvPackage::nextPackage()
            && (newLvPackagePopup = qv_engine_allocator<PopupNewLvPackage>::allocWith([](PopupNewLvPackage& popup) { return popup.init(); })))
            openPopupWithPopupController(newLvPackagePopup);
        break;
    case kRegisterButton:
        if ((registerPopup = PopupRegister::create(tutorialLayer)))
            openPopupWithPopupController(registerPopup);
        break;
    case kOnlineButton:
        if (PopupOnline::checkOnline() && !onlinePopup && (onlinePopup = PopupOnline::create()))
            openPopupWithPopupController(onlinePopup);
        break;
    case kEventButton: openBreltoEvent(); break;
    case kCommunityButton: JNI::openCommunity(); break;
    // Nothing to do on release: pressing, dragging and letting go of the handle are dealt with in
    // the touch handlers.
    case kScrollBarHandle: break;
    case kChallengeButton: openChallenges(); break;
    case kRankButton: openCompetition(); break;
    default: qv::log("factory: button %d opens nothing", id); break;
    }
}

// --- Loading zombies ---

void KioskScene::removeStoredZombieForMachine(int32_t serial)
{
    const auto data = GameData::sharedData();
    // Saved at once: a zombie inside a machine must never also stay in the stored section, nor vanish from
    // both when the game is closed in the factory.
    if (data->removeStoredZombiesByID(serial) == 1) {
        // Machines and stored zombies are written as a pair. Callers must already have put the
        // zombie into the machine, otherwise the saved state would hold it in neither place.
        data->saveMachineData();
        data->saveZombieData();
    }
}

void KioskScene::sendSavesOfStart(const std::shared_ptr<ZombieMachine>& machine)
{
    // Called after the zombies have been added, because only then does the running state tell
    // whether this load started the machine. A machine still waiting for more sends nothing.
    if (machine && machine->isMachineRunning())
        PlayerDataServer::sendGrantNow();
}

void KioskScene::machineClicked(const std::shared_ptr<ZombieMachine>& machine)
{
    // While the upgrade introduction runs, taps are meant for the upgrade button, so machines do
    // not respond.
    if (machineUpgradeIntro || !machine)
        return;
    const auto data = GameData::sharedData();
    // Popups get this point, 100 units above the machine's origin, as the place they open from.
    const engine::Vec2 opening = machine->convertToWorldSpace({0.0f, 100.0f});
    if (machine->isMachineRunning()) {
        // A running machine ignores taps until startGuard has run down, so a tap right after the
        // start does not bring up the boost offer.
        if (machine->startGuard > 0.0f)
            return;
        // Boosting is offered once per batch and only while enough time remains. With 600 seconds
        // of production, 480 elapsed and a minimum of 60, the 120 left qualify; with 50 left the
        // tap does nothing.
        const double left = machine->getMachineInfo()->productionSeconds - machine->elapsedBatchTime();
        if (!machine->record->boosted && left > machine->getMachineInfo()->boostMinSeconds) {
            if ((machinePopup = PopupMachine::createTurboPopupWithMachineId(machine->machineId, tutorialLayer))) {
                openPopupWithPopupController(machinePopup, opening);
                kioskHintActive = false;
            }
        }
        return;
    }
    // The icon mark was set by the hit test when the touch began. If the mysterious zombie is
    // still locked, a tap on the icon falls through to the ordinary list.
    if (machine->mysteriousIconTouched && machine->isMysteriousZombieUnlocked()) {
        // Whether a fitting zombie is in storage does not decide if the popup opens; it is passed
        // on so that the popup knows.
        bool has = false;
        for (const auto& zombie : data->getStoredZombies())
            has = has || (zombie->storedMark >= 1 && machine->isAllowedSpecialZombie(static_cast<ZombieIds>(zombie->zombieId)));
        if ((machinePopup = PopupMachine::createUseMysteriousPopupWithMachineId(machine->machineId, tutorialLayer, has))) {
            openPopupWithPopupController(machinePopup, opening);
        }
        return;
    }
    if (zombieUsageTutorial) {
        // The tutorial needs three zombies to load, so the shortfall is added first: with one
        // stored, two more are given. This must happen before the list is created below.
        int stored = 0;
        for (const auto& zombie : data->getStoredZombies())
            stored += zombie->storedMark;
        if (stored < 3)
            data->addZombieToStorageWithZombieID(1, 1, 1, 3 - stored);
        const engine::Size win = HardwareDetection::realWinSize();
        if (tutorialLayer)
            tutorialLayer->showUiArrowAtPosition({win.width / 2.0f - 150.0f, win.height / 2.0f + 50.0f}, UIArrowRotationMinus90, 0.0f);
    }
    // The list carries the machine along, and confirmSequeezerZombies takes it from there when the
    // choice is confirmed.
    if (auto list = ZombieListDialog::createWithListViewType(ZOMBIE_LIST_SQUEEZER, tutorialLayer, machine))
        openPopupWithPopupController(list, opening);
}

namespace {

void playZombieCounterSound()
{
    // A single draw is used for both comparisons, which gives the three sounds shares of 0.33,
    // 0.33 and 0.34. Drawing again for the second test would skew them.
    const double u = VorbelMathUtil::lrand48Unit();
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(u < 0.33   ? "results_zombie_counter_01.aifc"
                                                         : u < 0.66 ? "results_zombie_counter_02.aifc"
                                                                    : "results_zombie_counter_03.aifc",
                                                         1.0f);
}

} // namespace

void KioskScene::confirmSequeezerZombies(ZombieListDialog* dialog)
{
    // An empty selection leaves the machine and the storage untouched and plays no sound.
    if (!dialog || dialog->selectedZombies.empty() || !dialog->machine)
        return;
    const auto state = GameState::sharedState();
    if (state->squeezerConfirmed)
        state->squeezerConfirmed = 0;
    const auto machine = dialog->machine;
    // Walks over a copy of the selection, so the loop stays valid even if the dialog's own list
    // changes while zombies are being moved.
    for (const auto& zombie : std::vector<StoredZombiePtr>(dialog->selectedZombies))
        if (machine->addZombieWithId(static_cast<ZombieIds>(zombie->zombieId))) {
            // Reached only when the machine took the zombie; one it refuses remains in storage.
            // Mission values are refreshed after each move.
            removeStoredZombieForMachine(zombie->serial);
            updateMissionGhostValues();
        }
    playZombieCounterSound();
    // The load may not have filled the machine. The start is saved and announced only if it is now
    // running.
    if (machine->isMachineRunning()) {
        sendSavesOfStart(machine);
        report("factory machine " + std::to_string(machine->machineId) + " started");
        showProductionStartedMessageWithMachine(machine);
    }
    if (tutorialLayer) {
        tutorialLayer->removeUiDragFingerContainer(TutorialLayer::kFingerTag);
        const auto data = GameData::sharedData();
        // Introduces the next tutorial when machine 4 is loaded at exactly level 10, provided that
        // tutorial has not been completed and ads are enabled.
        if (IAPHelper::isShowAd() && machine->machineId == 4 && !data->isTutorialCompleted('1') && data->playerLevel() == 10) {
            TutorialLayer::setCurrentTutorial('1');
            tutorialLayer->showConversationWithId(123, 1);
        }
    }
}

void KioskScene::addMysteriousZombieToMachine(MachineIds id)
{
    const auto machine = machineWithId(id);
    if (!machine)
        return;
    const auto data = GameData::sharedData();
    StoredZombiePtr chosen;
    // There is no break, so the last fitting zombie in storage is the one used.
    for (const auto& zombie : data->getStoredZombies())
        if (zombie->storedMark >= 1 && machine->isAllowedSpecialZombie(static_cast<ZombieIds>(zombie->zombieId)))
            chosen = zombie;
    if (!chosen) {
        // None stored: the map opens at the area where this zombie is hunted, with its popup.
        leftFromScene();
        WorldMap::setLastWorldTheme(machine->getMysteriousZombieTheme(), true);
        SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP);
        return;
    }
    // As with the list, storage is changed only after the machine has accepted the zombie.
    if (machine->addZombieWithId(static_cast<ZombieIds>(chosen->zombieId))) {
        removeStoredZombieForMachine(chosen->serial);
        updateMissionGhostValues();
        playZombieCounterSound();
        for (const auto& other : machines)
            if (other != machine) {
                other->updateCapacityLabel(0);
                other->updateAppearance();
            }
        if (machine->isMachineRunning()) {
            sendSavesOfStart(machine);
            showProductionStartedMessageWithMachine(machine);
        } else
            showZombieAddedMessageWithMachine(machine, static_cast<ZombieIds>(chosen->zombieId));
    }
    // Runs for all machines, the loaded one included, and also when the zombie was refused.
    for (const auto& each : machines)
        each->updateAppearance();
}

void KioskScene::showProductionStartedMessageWithMachine(const std::shared_ptr<ZombieMachine>& machine)
{
    // The tutorial step comes before the test for a hidden interface, so the tutorial advances
    // even if no message is drawn. UI touches are switched off at this point.
    if (zombieUsageTutorial && waitingForFirstProduct) {
        tutorialProductionStarted = true;
        if (tutorialLayer) {
            tutorialLayer->hideBlackBars();
            tutorialLayer->taskCompleted(static_cast<TaskId>(12));
        }
        disableUITouching();
        AnalyticsHelper::trackTutorialTaskEventWithTutorialId(3, 1);
    }
    if (DebugVariables::sharedVariables()->hideUserInterface || !messagesNode)
        return;
    // The machine and the message layer have separate coordinate spaces, so the point goes through
    // world space. As a child of messagesNode, the message does not move along with the machine.
    const engine::Vec2 anchor = messagesNode->convertToNodeSpace(machine->convertToWorldSpace({0.0f, 50.0f}));
    std::shared_ptr<engine::Node> message;
    float rise = 70.0f;
    // English uses a finished picture; other languages get the localized text with an icon behind
    // it. Japanese is set slightly smaller and in a wider box.
    if (TextManager::isEnglish()) {
        message = QVUtils::createSprite("production_started_2.png", anchor);
    } else {
        const bool japanese = GameSettings::sharedSettings().savedLanguage() == "ja";
        auto text = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_KIOSK_PRODUCTION_STARTED"), TextStyles(8),
                                          japanese ? 0.35f : 0.38f, false, japanese ? 220.0f : 180.0f);
        if (text) {
            text->setPosition(anchor);
            if (auto icon = QVUtils::createSprite("production_started_icon.png", {0.0f, -32.0f}))
                text->addChild(icon.get(), -1);
            // Lets the fades below, which run on the text node, reach the icon attached to it.
            text->setCascadeOpacityEnabled(true);
            message = text;
        }
        rise = 78.0f;
    }
    if (!message)
        return;
    message->setScale(0.5f);
    message->setOpacity(0);
    messagesNode->addChild(message.get());
    // Growing, fading in and rising run side by side and take 0.4 seconds, the longest of them.
    // After 2 seconds of rest and a 0.2 second fade the message removes itself, 2.6 seconds in
    // total, so no one has to keep track of it.
    message->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.0f)),
                                                       engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 1.0f)), nullptr),
                              engine::FadeTo::create(0.1f, 255),
                              engine::EaseSineOut::create(engine::MoveBy::create(0.4f, {0.0f, rise})), nullptr),
        engine::DelayTime::create(2.0f), engine::EaseSineIn::create(engine::FadeTo::create(0.2f, 0)), engine::RemoveSelf::create(),
        nullptr));
}

void KioskScene::showZombieAddedMessageWithMachine(const std::shared_ptr<ZombieMachine>& machine, ZombieIds zombieId)
{
    if (zombieUsageTutorial && waitingForFirstProduct && tutorialLayer)
        tutorialLayer->hideUiFinger();
    if (DebugVariables::sharedVariables()->hideUserInterface || !messagesNode)
        return;
    auto holder = QVUtils::createSprite("empty_general_hud.png", messagesNode->convertToNodeSpace(machine->convertToWorldSpace({0.0f, 80.0f})),
                                        0.5f, {0.0f, 0.0f});
    if (!holder)
        return;
    // The holder stays invisible and merely carries the head picture and the plus-one text, which
    // take their movement and scale from it.
    holder->setOpacity(0);
    messagesNode->addChild(holder.get());
    for (const auto& [frame, x] : {std::pair<std::string, float>{ZombieInfoForProducts::infoWithZombieId(zombieId)->headPicture, -24.0f},
                                   {"plus_one_text.png", 24.0f}})
        if (auto piece = QVUtils::createSprite(frame, {x, 0.0f})) {
            holder->addChild(piece.get());
            // The pieces wait 0.3 seconds and fade for 0.1, so they are gone just as the holder
            // finishes its 0.4 second rise and is removed.
            piece->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::EaseSineIn::create(engine::FadeTo::create(0.1f, 0)),
                                                      nullptr));
        }
    holder->runAction(engine::Sequence::create(engine::Spawn::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.0f)),
                                                                     engine::EaseSineIn::create(engine::MoveBy::create(0.4f, {0.0f, 100.0f})),
                                                                     nullptr),
                                               engine::RemoveSelf::create(), nullptr));
}

// --- Controls a script may press ---

bool KioskScene::controlWorldPosition(const std::string& name, engine::Vec2& world)
{
    // Answers where a tap would have to land to reach the named control on the running factory
    // scene. Callers must go by the return value, because world may already have been written when
    // the result is false.
    engine::Director& director = engine::Director::instance();
    auto* kiosk = dynamic_cast<KioskScene*>(director.getRunningScene());
    if (!kiosk || director.isInTransition())
        return false;
    const engine::Size win = director.getWinSize();
    const auto onScreen = [&win](const engine::Vec2& at) { return at.x >= 0 && at.y >= 0 && at.x <= win.width && at.y <= win.height; };
    ZombieListDialog* list = nullptr;
    bool popupOpen = false;
    // One pass over the children finds the squeezer list and notes whether a visible popup would
    // cover the machines.
    for (engine::Node* child : kiosk->getChildren()) {
        if (auto* dialog = dynamic_cast<ZombieListDialog*>(child); dialog && dialog->viewType == ZOMBIE_LIST_SQUEEZER)
            list = dialog;
        popupOpen = popupOpen || (dynamic_cast<PopupController*>(child) && child->isVisible());
    }
    if (name == "machine" || name == "machine-busy") {
        // Under a popup or while the view glides, a tap would not reach the machine.
        if (popupOpen || !kiosk->uiTouchEnabled || kiosk->scrollTouch ||
            (kiosk->scrollNode && kiosk->scrollNode->getNumberOfRunningActions() > 0))
            return false;
        const bool busy = name == "machine-busy";
        for (const auto& machine : kiosk->machines) {
            // The first bought machine in the requested state decides. If it is off screen or
            // something else is hit at its middle, the answer is false and later machines are not
            // tried.
            if (!machine->isShownAsBought || machine->isMachineRunning() != busy)
                continue;
            const engine::Rect& rect = machine->touchRect;
            world = machine->convertToWorldSpace({rect.midX(), rect.midY()});
            // Uses the same hit test as a real touch, so an earlier machine overlapping this point
            // makes the check fail.
            return onScreen(world) && kiosk->touchableZombieMachineAtTouchPoint(world) == machine;
        }
        return false;
    }
    if (name == "machine-upgrade") {
        // The first bought machine's upgrade button (its build button once it stands) that a tap reaches.
        if (popupOpen)
            return false;
        for (const auto& machine : kiosk->machines) {
            if (!machine->isShownAsBought)
                continue;
            for (const int id : {kiosk->machineBuildButtonIdWithMachineId(machine->machineId), kiosk->machineUpgradeButtonIdWithMachineId(machine->machineId)}) {
                const auto button = kiosk->buttonDataWithId(id);
                if (!button || !button->getContainerNode())
                    continue;
                world = button->touchMiddleInWorld();
                // onTouchBegan gives machines priority over buttons, so a point that also hits a
                // machine would not press the button. Unlike the machine search above, this one
                // goes on to the next candidate.
                if (onScreen(world) && kiosk->buttonAtTouchPosition(world) == button && !kiosk->touchableZombieMachineAtTouchPoint(world))
                    return true;
            }
        }
        return false;
    }
    // The remaining names belong to the squeezer list, which must be finished opening and not yet
    // be closing.
    if (!list || !list->ready || list->closing)
        return false;
    if (name == "squeeze-zombie") {
        // The first in the list's own order, which a guided squeeze takes the rows in.
        std::shared_ptr<ZombieListScrollButton> first;
        // Pool order need not be list order, so the lowest tag is searched for: if tag 4 is found
        // first and tag 2 later, 2 replaces it. Rows that are empty, hidden, already selected or
        // not hit at their own position are passed over.
        for (const auto& row : list->rowPool) {
            if (!row || !row->zombie || !row->isVisible() || row->selected || (first && first->getTag() <= row->getTag()))
                continue;
            const engine::Vec2 at = row->convertToWorldSpaceAR({0.0f, 0.0f});
            if (onScreen(at) && list->zombieListScrollButtonAtTouchPoint(at) == row) {
                first = row;
                world = at;
            }
        }
        return first != nullptr;
    }
    if (name == "squeeze-start") {
        const auto button = list->buttonDataWithId(ZombieListDialog::kConfirmSqueezer);
        if (!button || !button->getContainerNode() || !button->getContainerNode()->isVisible())
            return false;
        world = button->touchMiddleInWorld();
        return button->isHitAtPoint(world);
    }
    return false;
}
