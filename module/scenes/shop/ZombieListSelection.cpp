// The zombie list's touches and buttons: the long press that shows a card, the level buttons, the row
// selection rules of each view, the quality warning, the confirmations and the tutorial hooks.

#include "module/scenes/shop/ZombieListDialog.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/guide/TutorialLayer.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupWarning.h"
#include "module/scenes/shop/PopupZombieUpgrade.h"
#include "module/scenes/shop/ShopLayout.h"
#include "module/scenes/shop/ZombieListScrollButton.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"

namespace {

// One limit for both gestures: update() opens the card once the hold exceeds it, and
// touchEndedWithTouchInfo() accepts a tap below it.
constexpr float kLongPress = 0.5f;
// A longer move drops the held row, a shorter one can still be a tap. A move of exactly 30 does
// neither: the row stays held, but the release is no tap.
constexpr float kTapDistance = 30;
constexpr int32_t kMaxZombieLevel = 10;

void playSelect()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
}

// The strengthening tutorial spans two visits to this dialog: confirming the upgrade moves tuStep
// from 2 to 3, and confirming the feeding moves it from 3 to 4.
bool strengtheningAt(int step)
{
    return TutorialLayer::isCurrentTutorial('p') && TutorialLayer::tuStep == step;
}

} // namespace

// Button positions are kept in the sub-view's coordinates while the arrow is placed in world ones.
// Without a sub-view the point is passed through unchanged.
engine::Vec2 ZombieListDialog::worldOfSubView(const engine::Vec2& point) const
{
    return subViewNode ? subViewNode->convertToWorldSpace(point) : point;
}

void ZombieListDialog::pointArrow(const engine::Vec2& point, UIArrowRotationType rotation, float offset)
{
    if (tutorialLayer)
        tutorialLayer->showUiArrowAtPosition(point, rotation, offset);
}

// Does more than place arrows: in tutorials 'm' and 'n' and at strengthening step 3 it also puts a
// zombie into the player's storage, so that there is one to choose.
void ZombieListDialog::setUpTutorials()
{
    if (tutorialLayer)
        tutorialLayer->hideUiArrow();
    const engine::Size v = HardwareDetection::realWinSize();
    const std::shared_ptr<GameData> data = GameData::sharedData();
    if (TutorialLayer::isCurrentTutorial('D')) {
        TutorialLayer::noTouch = true;
    } else if (TutorialLayer::isCurrentTutorial('m')) {
        pointArrow(engine::Vec2(v.width / 2 - 270, v.height / 2 + 50), UIArrowRotationMinus90, 0);
        data->addZombieToStorageWithZombieID(1, 2, 4);
        TutorialLayer::noTouch = true;
        TutorialLayer::onceGo = false;
        // While this flag is set, buttonClicked() ignores the upgrade and plant confirmations;
        // choosing a zombie clears it again in tutorialArrowsAfterTouch().
        noAnmiateOut = true;
    } else if (strengtheningAt(2)) {
        TutorialLayer::noTouch = true;
        noAnmiateOut = true;
        pointArrow(engine::Vec2(v.width / 2 - 120, v.height / 2 + 50), UIArrowRotationMinus90, 0);
    } else if (strengtheningAt(3)) {
        data->addZombieToStorageWithZombieID(1, 1, 4);
        TutorialLayer::noTouch = true;
        noAnmiateOut = true;
        pointArrow(engine::Vec2(v.width / 2 - 120, v.height / 2 + 50), UIArrowRotationMinus90, 0);
    } else if (TutorialLayer::isCurrentTutorial('0')) {
        TutorialLayer::onceGo = false;
    }
    if (TutorialLayer::isCurrentTutorial('n'))
        data->addZombieToStorageWithZombieID(1, 2, 1);
}

// Turns a held touch into a card. Time counts while a row is held and no card is up, so one press
// opens at most one card.
void ZombieListDialog::update(float dt)
{
    PopupController::update(dt);
    if (!heldRow || cardShown)
        return;
    holdTime += dt;
    // A held row without a zombie goes on counting but has nothing to show.
    if (holdTime <= kLongPress || !heldRow->zombie)
        return;
    heldCard = UpgradeZombieCard::createWithZombieData(heldRow->zombie, heldRow->zombie, false);
    if (!heldCard)
        return;
    contentRoot->addChild(heldCard.get(), 100);
    // The touch point is converted into the content's coordinates, and the card goes to the other
    // side of the finger: a touch at x 100 puts it at -130, one at -100 puts it at 130.
    const engine::Vec2 at = contentRoot->convertToNodeSpace(holdPoint);
    heldCard->setPosition(at.x > 0 ? at.x - 230 : at.x + 230, 0);
    cardShown = true;
}

// Ends the hold in whatever state it is, before or after the card has opened. With heldRow
// cleared, update() stays idle until another touch lands on a row.
void ZombieListDialog::dropHeldCard()
{
    // The card must leave its parent before the pointer is reset, since the pointer is the way to
    // reach it.
    if (heldCard && cardShown)
        heldCard->removeFromParent();
    heldCard.reset();
    heldRow.reset();
    holdTime = 0;
    cardShown = false;
    holdPoint = engine::Vec2(0, 0);
}

void ZombieListDialog::touchBeganWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    if (inputDisabled || !touchPoint)
        return;
    // Recorded for touches outside the rows too, because taps on the level buttons are timed with
    // it as well.
    touchStartTime = TimerController::currentTimeStamp();
    if (auto row = zombieListScrollButtonAtTouchPoint(touchPoint->startPoint)) {
        heldRow = row;
        holdPoint = touchPoint->startPoint;
    }
}

void ZombieListDialog::touchMovedVirtual(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    if (inputDisabled || !touchPoint)
        return;
    // Dragging means scrolling, not holding, so an open card closes as well and the same touch
    // cannot open another.
    if (touchPoint->startPoint.distance(touchPoint->currentPoint) > kTapDistance)
        dropHeldCard();
}

int32_t ZombieListDialog::currentLevelShown() const
{
    return activeSideButton ? activeSideButton->level : 1;
}

// The row's tag carries its index in the list. The result is -1 for a null row, which the guided
// steps refuse.
int32_t ZombieListDialog::indexOfRow(const std::shared_ptr<ZombieListScrollButton>& row) const
{
    return row ? row->getTag() : -1;
}

// Closes the held card first and then handles the tap. The early returns skip the tutorial arrows;
// a release with input disabled still reaches them.
void ZombieListDialog::touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    if (!touchPoint)
        return;
    const engine::Vec2 point = touchPoint->currentPoint;
    // A tap must be both short and still. Holding a row until its card opens therefore does not
    // select it on release.
    const bool tap = touchPoint->startPoint.distance(point) < kTapDistance &&
                     TimerController::currentTimeStamp() - touchStartTime < kLongPress;
    if (!inputDisabled) {
        if (viewType == ZOMBIE_LIST_PLANT_WORKERS && factoryType == 4 && plantState == 1)
            tapArsenalTab(point);
        if (heldRow)
            dropHeldCard();
        if (tap) {
            if (viewType != ZOMBIE_LIST_PLANT_WORKERS) {
                if (const auto side = sideButtonAtTouchPoint(point)) {
                    // With noTouch set the level stays as it is, but the touch still counts as
                    // used and does not fall through to the rows.
                    if (!TutorialLayer::noTouch) {
                        activateLevel(side);
                        playSelect();
                    }
                    return;
                }
                // Warehouse rows cannot be chosen.
                if (viewType == ZOMBIE_LIST_WAREHOUSE)
                    return;
            }
            // A true result from tapRow() means that the arrows must stay as they are, not that a
            // row was selected; an ordinary selection returns false and goes on to refresh them.
            if (const auto row = zombieListScrollButtonAtTouchPoint(point))
                if (tapRow(row))
                    return;
        }
    }
    tutorialArrowsAfterTouch();
}

// The row must be unselected on entry, since select() toggles. The mark is written to the zombie
// so that the row showing it after a scroll can pick the state up again, and the list holds
// zombies, not rows, for the same reason.
void ZombieListDialog::selectRow(const std::shared_ptr<ZombieListScrollButton>& row)
{
    row->select(true);
    selectedZombies.push_back(row->zombie);
}

void ZombieListDialog::deselectRow(const std::shared_ptr<ZombieListScrollButton>& row)
{
    row->select(true);
    // Compares pointers, so it removes this very record and not another zombie of the same kind
    // and level.
    selectedZombies.erase(std::remove(selectedZombies.begin(), selectedZombies.end(), row->zombie), selectedZombies.end());
}

// Toggles a row within maxSelectCount. With a limit of 4 and four chosen, a fifth tap merely
// refreshes the texts, without a sound, until one is deselected.
bool ZombieListDialog::tapRow(const std::shared_ptr<ZombieListScrollButton>& row)
{
    if (viewType == ZOMBIE_LIST_SQUEEZER)
        return tapSqueezerRow(row);
    if (row->selected) {
        // The guided choice cannot be undone; returning true also leaves the arrow on the confirm
        // button.
        if (strengtheningAt(3))
            return true;
        deselectRow(row);
    } else if (static_cast<int32_t>(selectedZombies.size()) < maxSelectCount) {
        if (strengtheningAt(3)) {
            // The guided step takes the first row, once.
            if (indexOfRow(row) != 0 || tutorialStepFlags[0]) {
                playSelect();
                return false;
            }
            tutorialStepFlags[0] = true;
            pointArrow(worldOfSubView(confirmButtonPosition), UIArrowRotation90, 50);
            selectRow(row);
            // Lifts the block on confirming, now that the guided row is chosen.
            noAnmiateOut = false;
        } else {
            selectRow(row);
        }
    } else {
        updateTexts();
        return false;
    }
    playSelect();
    updateTexts();
    return false;
}

// Here the limit is per kind, not overall: each zombie id has its own counter and capacity, and a
// kind that is full refuses further rows while others still accept them.
bool ZombieListDialog::tapSqueezerRow(const std::shared_ptr<ZombieListScrollButton>& row)
{
    const int32_t kind = row->zombie->zombieId;
    if (row->selected) {
        if (TutorialLayer::isCurrentTutorial('D'))
            return true;
        deselectRow(row);
        // The counter is lowered before the comparison, so leaving a full 3 of 3 gives 2 < 3 and
        // rebuilds the rows of the level on show.
        if (--kindSelectedCounts[kind] < kindCapacities[kind])
            addZombieScrollListButtonByLevel(currentLevelShown());
    } else if (kindSelectedCounts[kind] < kindCapacities[kind]) {
        if (TutorialLayer::isCurrentTutorial('D')) {
            // The guided loading takes the rows in order.
            const int32_t index = indexOfRow(row);
            const std::size_t step = static_cast<std::size_t>(std::max(index, 0));
            // Row 0 comes first, row 1 needs step 0 done and row 2 needs step 1 done; a repeated
            // tap is refused. The range tests stand before the flag lookups, so the flags are read
            // for 0 to 2 alone.
            if (index < 0 || index > 2 || tutorialStepFlags[step] || (index > 0 && !tutorialStepFlags[step - 1])) {
                playSelect();
                return false;
            }
            tutorialStepFlags[step] = true;
            const engine::Size v = HardwareDetection::realWinSize();
            // The arrow goes on to the next row to tap, and after the third to the start button.
            if (index == 0)
                pointArrow(engine::Vec2(v.width / 2 - 150, v.height / 2 - 150), UIArrowRotationMinus90, 0);
            else if (index == 1)
                pointArrow(engine::Vec2(v.width / 2 + 50, v.height / 2 + 50), UIArrowRotationMinus90, 0);
            else
                pointArrow(worldOfSubView(startButtonPosition), UIArrowRotation90, 50);
        }
        selectRow(row);
        // Rebuilds when this choice fills the kind: with a capacity of 3, the third selection does
        // it and the first two do not.
        if (++kindSelectedCounts[kind] >= kindCapacities[kind])
            addZombieScrollListButtonByLevel(currentLevelShown());
    } else {
        updateTexts();
        return false;
    }
    playSelect();
    updateTexts();
    return false;
}

// Follows the selection as it stands after the touch. An empty one points back to the rows and
// blocks confirming; a filled one points to the button and allows it, so deselecting takes the
// player a step back.
void ZombieListDialog::tutorialArrowsAfterTouch()
{
    const engine::Size v = HardwareDetection::realWinSize();
    if ((TutorialLayer::isCurrentTutorial('m') || TutorialLayer::isCurrentTutorial('n')) &&
        viewType == ZOMBIE_LIST_PLANT_WORKERS && plantState == 2) {
        if (selectedZombies.empty()) {
            noAnmiateOut = true;
            pointArrow(engine::Vec2(v.width / 2 - 270, v.height / 2 + 50), UIArrowRotationMinus90, 0);
        } else {
            pointArrow(worldOfSubView(startButtonPosition), UIArrowRotation90, 50);
            noAnmiateOut = false;
        }
    } else if (strengtheningAt(2)) {
        if (selectedZombies.empty()) {
            noAnmiateOut = true;
            pointArrow(engine::Vec2(v.width / 2 - 120, v.height / 2 + 50), UIArrowRotationMinus90, 0);
        } else {
            pointArrow(worldOfSubView(confirmButtonPosition), UIArrowRotation90, 50);
            noAnmiateOut = false;
        }
    }
}

void ZombieListDialog::showMaxLevelHint()
{
    auto hint = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_HINT_STRENGTHEN_MAX_LEVEL"), 0, 0.5f,
                                      true, 600, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (!hint)
        return;
    // Fading the hint has to reach its child nodes as well, or they would stay opaque.
    QVUtils::setCascadeOpacityEnabledForAllChildren(hint, true);
    contentRoot->addChild(hint.get(), 1000);
    // The two actions run side by side: the move takes 2 seconds, and so do the wait of 1 and the
    // fade of 1, after which the hint removes itself.
    hint->runAction(engine::EaseOut::create(engine::MoveBy::create(2, engine::Vec2(0, 50)), 3));
    hint->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::FadeOut::create(1), engine::RemoveSelf::create()));
}

// The sound plays for whatever button was pressed, including presses refused further down.
void ZombieListDialog::buttonClicked(int32_t buttonId)
{
    playSelect();
    const std::shared_ptr<GameData> data = GameData::sharedData();
    switch (buttonId) {
    case kConfirmUpgrade:
        if (noAnmiateOut)
            return;
        // Emptiness is tested first because front() on an empty vector is undefined. The first
        // chosen zombie is the one judged, and at level 10 the dialog stays open with a hint.
        if (!selectedZombies.empty() && selectedZombies.front()->level >= kMaxZombieLevel) {
            showMaxLevelHint();
            return;
        }
        // The dialog is passed along with the event, so a listener can read the selection from it.
        QVUtils::dispatchCustomEvent(eventName("CONFIRM_UPGRADEZOMBIE"), this);
        PopupController::animateOut();
        if (strengtheningAt(2)) {
            TutorialLayer::tuStep = 3;
            TutorialLayer::noTouch = false;
        }
        return;
    case kConfirmFeed:
        // Zombies of quality 3 or more need a second confirmation; its listener ends in the same
        // function that is called directly here.
        hasHighQualityZombie() ? openPopupWithPopupController(PopupWarning::createWithType(1)) : confirmFeedZombies();
        return;
    case kConfirmSqueezer:
        hasHighQualityZombie() ? openPopupWithPopupController(PopupWarning::createWithType(1)) : confirmSqueezerZombies();
        return;
    case kConfirmPlant:
        if (noAnmiateOut)
            return;
        if (TutorialLayer::isCurrentTutorial('m')) {
            if (tutorialLayer)
                tutorialLayer->removeUiDragFingerContainer(TutorialLayer::kArrowTag);
            TutorialLayer::noTouch = false;
            data->updateTutorialAsCompleted('m');
        } else if (TutorialLayer::isCurrentTutorial('n')) {
            if (tutorialLayer) {
                tutorialLayer->showConversationWithId(88, 1);
                tutorialLayer->removeUiDragFingerContainer(TutorialLayer::kArrowTag);
            }
            TutorialLayer::noTouch = true;
            data->updateTutorialAsCompleted('n');
            TutorialLayer::setCurrentTutorial(0);
        }
        QVUtils::dispatchCustomEvent(eventName("CONFIRM_HOMELANDZOMBIE"), this);
        PopupController::animateOut();
        return;
    case kArsenalProduce: produceArsenalItem(); return;
    case kExpandStorage:
        if (TutorialLayer::isCurrentTutorial('2') && tutorialLayer) {
            const engine::Size v = HardwareDetection::realWinSize();
            pointArrow(engine::Vec2(v.width / 2, v.height / 2 - 180), UIArrowRotation180, 80);
            // The action holds its own reference to the layer, so the layer still exists when the
            // arrow is hidden 3 seconds later.
            std::shared_ptr<TutorialLayer> layer = tutorialLayer;
            runAction(engine::Sequence::create(engine::DelayTime::create(3), engine::CallFunc::create([layer] { layer->hideUiArrow(); })));
        }
        playerHasNotEnoughCurrency(9, 0, nullptr);
        return;
    default: return;
    }
}

bool ZombieListDialog::hasHighQualityZombie() const
{
    return std::any_of(selectedZombies.begin(), selectedZombies.end(), [](const StoredZombiePtr& zombie) { return zombie->quality >= 3; });
}

// The dialog's buttons stay disabled while the warning is up and return when it is cancelled or
// has closed.
void ZombieListDialog::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup)
{
    if (!popup)
        return;
    disableButtons();
    // A raw pointer, because the listeners are stored in the popup itself: a shared one captured
    // there would keep the popup alive through its own list. It serves purely for comparison.
    PopupController* warning = popup.get();
    const auto listen = [&](const char* word, std::function<void()> reaction) {
        popup->listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
            popup->eventName(word), [warning, reaction = std::move(reaction)](engine::EventCustom* event) {
                // Events are matched by name, so the sender is checked to ignore the same word
                // from another popup.
                if (event->getUserData() == warning)
                    reaction();
            }));
    };
    listen("WARNING_CONFIRM", [this] { highQualityWarningConfirm(); });
    listen("WARNING_CANCLE", [this] { highQualityWarningCancle(); });
    openChildPopup(*this, popup, [this] { popupAnimatedOut(); });
}

void ZombieListDialog::popupAnimatedOut()
{
    enableButtons();
}

void ZombieListDialog::highQualityWarningCancle()
{
    enableButtons();
}

// The same warning serves two views, so the view type tells which action was waiting.
void ZombieListDialog::highQualityWarningConfirm()
{
    if (viewType == ZOMBIE_LIST_SQUEEZER)
        confirmSqueezerZombies();
    else if (viewType == ZOMBIE_LIST_FEED)
        confirmFeedZombies();
}

void ZombieListDialog::confirmFeedZombies()
{
    // Four chosen zombies lift the block by themselves. With fewer, the confirmation passes unless
    // the block is set: three go through in normal play but not in the guided step.
    if (selectedZombies.size() == 4)
        noAnmiateOut = false;
    else if (noAnmiateOut)
        return;
    QVUtils::dispatchCustomEvent(eventName("CONFIRM_FEEDZOMBIES"), this);
    PopupController::animateOut();
    if (strengtheningAt(3)) {
        TutorialLayer::tuStep = 4;
        TutorialLayer::noTouch = false;
    }
}

void ZombieListDialog::confirmSqueezerZombies()
{
    // Every kind the machine needs must be filled exactly. With capacities of 2 and 1, a choice of
    // 2 and 0 returns here and leaves the dialog open.
    for (int32_t kind : machineKinds)
        if (kindSelectedCounts[kind] != kindCapacities[kind])
            return;
    TutorialLayer::noTouch = false;
    PopupController::animateOut();
    if (tutorialLayer)
        tutorialLayer->vsbleUiDragFingerContainer(TutorialLayer::kArrowTag, false);
    // Set before the event goes out, so listeners that look at the state find it already
    // confirmed.
    GameState::sharedState()->squeezerConfirmed = 1;
    QVUtils::dispatchCustomEvent(eventName("CONFIRM_SEQUEEZERZOMBIE"), this);
}
