// The factory's tutorials: the catch-up and choice at set-up, the first-visit intro that ends in the first
// hunt, the tutorial starts by player level, and the reactions when a conversation bubble closes.

#include "module/scenes/factory/KioskScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/LevelNumbers.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/factory/LevelUpMissions.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/ui/RankProgressBar.h"
#include "module/util/DebugVariables.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// Equipment id used both for the ownership test at set-up and for the price lookup when the
// player's cash is topped up.
constexpr int32_t kJetpack = 22;
/// Stored zombies above which the warehouse tutorial starts.
constexpr std::size_t kFullWarehouse = 160;

// An id with no equipment data counts as not owned, just like an item that exists but has not been
// bought.
bool ownsEquipment(int32_t equipmentId)
{
    const auto item = GameData::sharedData()->equipmentDataWithId(equipmentId);
    return item && item->bought;
}

// A kind without a stored record reads as 0, so callers can compare the result without a null
// check.
int storedOfKind(int32_t kind)
{
    const auto zombie = GameData::sharedData()->getStoredZombieDataWithZombieId(kind);
    return zombie ? zombie->storedMark : 0;
}

/// Touches off and the conversation a moment later; the UI hidden but for the missions board and the money.
void openTutorialConversation(KioskScene& kiosk, int conversationId, const std::string& key)
{
    kiosk.disableUITouching();
    KioskScene* scene = &kiosk;
    // The key names the timer, so each tutorial passes its own. The layer is looked up when the
    // timer fires, and startTutorials has already returned if there is none.
    kiosk.scheduleOnce([scene, conversationId](float) { scene->tutorialLayer->showConversationWithId(conversationId, 1); }, 0.3f, key);
    kiosk.hideAllUIElements();
    // Set after hideAllUIElements, so the flag ends up false whatever that call did to it.
    kiosk.uiHidden = false;
    if (kiosk.missionsBoard)
        kiosk.missionsBoard->setVisible(true);
    if (kiosk.currencyIndicator)
        kiosk.currencyIndicator->setVisible(true);
}

/// Stops the UI sliding away and puts the node back in its place, seen, for an intro that points at it.
void bringBackAtOnce(KioskScene& kiosk, engine::Node* node, const engine::Vec2& position)
{
    // The slide is stopped before the position is set; otherwise its next step could move the node
    // away again.
    kiosk.stopActionByTag(KioskScene::kUiHideTag);
    kiosk.uiHideRatio = 0.0f;
    if (node) {
        node->setPosition(position);
        node->setVisible(true);
    }
}

/// Lights the button up and points the tutorial's arrow at it.
void pointAtButton(KioskScene& kiosk, int32_t buttonId, UIArrowRotationType direction)
{
    if (auto button = kiosk.buttonDataWithId(buttonId)) {
        button->highlightButton();
        // The empty vector is the container's own origin. It is turned into world coordinates
        // once, so the arrow does not follow the button if the background scrolls afterwards.
        if (kiosk.tutorialLayer && button->getContainerNode())
            kiosk.tutorialLayer->showUiArrowAtPosition(button->getContainerNode()->convertToWorldSpace({}), direction, 50.0f);
    }
}

/// The end of a button's intro: the UI comes back and the button stops glowing.
void endButtonIntro(KioskScene& kiosk, int32_t buttonId)
{
    kiosk.showAllUIElements();
    if (auto button = kiosk.buttonDataWithId(buttonId))
        button->stopHighlightingButton();
}

} // namespace

// Marks as done the tutorials the player's level has outgrown, then walks the rest in order and
// stops at the first one still open, setting the flags startTutorials acts on. For example, level
// 4 with nothing completed marks 'C', 'D', 'E' and 'F', so the walk stops at 'H'.
void KioskScene::chooseTutorialAtSetUp()
{
    const auto data = GameData::sharedData();
    checkDroidsFound = tutorialLayout = jetpackTutorial = introRunning = false;
    int level = data->playerLevel();
    const auto complete = [&](uint8_t id) {
        if (!data->isTutorialCompleted(id))
            data->updateTutorialAsCompleted(id);
    };
    // 'D' is caught up only together with 'C'. If 'C' is done and 'D' is open above level 1, 'D'
    // stays open and the walk passes it by, because its branch also asks for level 1.
    if (level > 1 && !data->isTutorialCompleted('C')) {
        complete('C');
        complete('D');
    }
    if (level > 2)
        complete('E');
    if (level > 3)
        complete('F');
    // The 'I' branch only starts its intro at exactly level 5. Left open at a higher level, 'I'
    // would still take its branch with nothing to show, and the 'l' test after it would not be
    // reached.
    if (level > 5)
        complete('I');

    if (!data->isTutorialCompleted('C') && level == 1) {
        introRunning = tutorialLayout = checkDroidsFound = true;
        TutorialLayer::setCurrentTutorial('C');
    } else if (!data->isTutorialCompleted('D') && level == 1) {
        zombieUsageTutorial = tutorialLayout = checkDroidsFound = true;
        // The intro loads this same machine through startIntroMachineProduction. Clearing its
        // progress and emptying the slots gives the player an idle machine to load by hand.
        if (const auto machine = data->machineDataWithIdNumber(1)) {
            machine->productionStart = 0;
            machine->stateTime = 0;
            machine->producing = false;
            machine->boosted = false;
            machine->machineValueA = 0;
            for (auto& slot : machine->zombieSlots)
                slot.clear();
        }
        // Makes sure a record for kind 1 exists, then raises its stock to at least three: 1
        // becomes 3, while 5 stays 5. The record is written back in either case.
        StoredZombiePtr first = data->getStoredZombieDataWithZombieId(1);
        if (!first) {
            first = std::make_shared<StoredZombiesDataObject>();
            first->zombieId = 1;
            data->setStoreZombieOnlyID(*first);
        }
        if (first->storedMark < 3)
            first->storedMark = 3;
        data->replaceStoredZombieWithDataObject(first);
        startReminderPending = false;
    } else if (!data->isTutorialCompleted('E')) {
        // 'C' and 'D' can both be done while the player is still at level 1. The level is raised
        // in the data and in the local copy, since the test just below reads the local one.
        if (level < 2) {
            if (const auto& general = data->getGeneralInfo())
                general->missionScores[0] = 0;
            data->setPlayerLevel(2);
            level = 2;
        }
        if (level == 2) {
            if (!ownsEquipment(kJetpack)) {
                checkIfPlayerHasEnoughCashForJetpack();
                jetpackTutorial = tutorialLayout = checkDroidsFound = true;
            } else {
                // A player who already owns the item has nothing to learn here. The walk is not
                // repeated, so 'F' has its turn at the next set-up.
                data->updateTutorialAsCompleted('E');
            }
        }
    } else if (!data->isTutorialCompleted('F')) {
        // The local level is left as it was, because nothing further down reads it on this path.
        if (level < 3)
            data->setPlayerLevel(3);
        freeCatchingTutorial = tutorialLayout = checkDroidsFound = true;
    } else if (!data->isTutorialCompleted('H')) {
        // Without a stored zombie of kind 1 the flag stays false, and startTutorials goes on to
        // the tutorials tied to a level. 'H' itself is marked when conversation 11 closes.
        afterFirstFreeCatching = storedOfKind(1) > 0;
    } else if (!data->isTutorialCompleted('I')) {
        machineUpgradeIntro = level == 5;
        startReminderPending = false;
    } else if (!data->isTutorialCompleted('l') && data->playerHasMysteriousZombie()
               && !DebugVariables::sharedVariables()->skipMysteriousUsageTutorial) {
        mysteriousUsageTutorial = true;
        startReminderPending = false;
    }
}

// Tests the set-up flags in a fixed order and returns after the first that is set, so a scripted
// tutorial keeps out those chosen by level. Mostly it only opens a conversation;
// tutorialLayerAnimatedOut carries on once the bubble closes.
void KioskScene::startTutorials()
{
    if (!tutorialLayer)
        return;
    const auto data = GameData::sharedData();
    const int level = data->playerLevel();
    const engine::Size win = HardwareDetection::realWinSize();
    tutorialLayer->setVisible(false);
    if (introRunning) {
        AnalyticsHelper::trackTutorialStartEventWithTutorialId(0);
        disableUITouching();
        // The view starts at 400, waits 2.5 s and glides to introStartY, arriving 5.5 s in. The
        // machine starts at 1 s, the horns sound at 8 s and the conversation opens at 9 s, so the
        // timers depend on these durations.
        scrollNode->setPosition(0.0f, 400.0f);
        scrollNode->runAction(engine::Sequence::create(engine::DelayTime::create(2.5f),
                                                       engine::EaseSineInOut::create(engine::MoveTo::create(3.0f, {0.0f, introStartY})),
                                                       nullptr));
        if (currencyIndicator)
            currencyIndicator->setVisible(false);
        if (uiNode)
            uiNode->setVisible(false);
        if (missionsBoard)
            missionsBoard->setVisible(false);
        tutorialLayer->showBlackBars(true);
        scheduleOnce([this](float) { tutorialLayer->showConversationWithId(1, 1); }, 9.0f, "kioskIntroAnimationFinished");
        scheduleOnce([this](float) { kioskIntroAnimationPlayHorns(); }, 8.0f, "kioskIntroAnimationPlayHorns");
        scheduleOnce([this](float) { startIntroMachineProduction(); }, 1.0f, "startIntroMachineProduction");
        if (auto title = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_INTRO_TITLE"), TextStyles(0),
                                               0.75f, false, win.width - 150.0f)) {
            // The title is a child of the scrolling node, so the node's offset is taken off to
            // centre it on screen. With a height of 640 and the offset of 400 set above, it sits
            // at -80 inside the node and appears at 320. It then travels with the background.
            title->setPosition(0.0f, win.height / 2.0f - scrollNode->getPositionY());
            title->setScale(0.75f);
            scrollNode->addChild(title.get());
        }
        return;
    }
    if (zombieUsageTutorial) {
        AnalyticsHelper::trackTutorialStartEventWithTutorialId(3);
        disableUITouching();
        hideAllUIElements();
        if (missionsBoard)
            missionsBoard->setVisible(true);
        tutorialLayer->showBlackBars(true);
        TutorialLayer::setCurrentTutorial('D');
        scheduleOnce(
            [this](float) {
                // These two flags tell tutorialLayerAnimatedOut which bubble has closed: the first
                // is true while conversation 6 is up, the second while conversation 7 is.
                zombieUsagePart1Shown = true;
                waitingForFirstProduct = false;
                tutorialLayer->showConversationWithId(6, 1);
            },
            0.3f, "showZombieUsageConversationPart1");
        return;
    }
    if (jetpackTutorial) {
        showJetpackTutorial();
        return;
    }
    if (freeCatchingTutorial) {
        showFreeCatchingTutorial();
        return;
    }
    if (afterFirstFreeCatching) {
        tutorialLayer->showBlackBars(true);
        // The UI node and the money are made invisible directly here instead of through
        // hideAllUIElements. tutorialLayerAnimatedOut makes both visible again when conversation
        // 11 closes.
        if (uiNode)
            uiNode->setVisible(false);
        if (currencyIndicator)
            currencyIndicator->setVisible(false);
        disableUITouching();
        scheduleOnce([this](float) { tutorialLayer->showConversationWithId(11, 1); }, 0.3f, "showConversationAfterFirstFreeCatching");
        return;
    }
    if (machineUpgradeIntro) {
        showMachineUpgradeIntro();
        return;
    }
    if (mysteriousUsageTutorial) {
        showMysteriousUsageTutorial();
        return;
    }
    const auto talk = [this](uint8_t current, int conversation) { showLevelConversation(current, conversation); };
    const auto done = [&](uint8_t id) { return data->isTutorialCompleted(id); };
    // A tutorial that starts here takes the place of this run's account-binding reminder.
    bool replacesReminder = true;
    // Each branch from here on asks for one exact level, so a tutorial still open when the player
    // moves past its level is not offered by this chain again. The two at level 7 are told apart
    // by whether 'o' is done.
    if (!done('m') && level == 4) {
        talk('m', 81);
    } else if (!done('n') && ownsEquipment(EquipmentIdNetGun) && level == 6) {
        disableMissionAreas();
        disableBgTouching();
        allPopupsClosed();
        hideAllUIElements();
        TutorialLayer::setCurrentTutorial('n');
        // Comes after hideAllUIElements, which would otherwise hide the home button along with the
        // rest and leave the arrow pointing at nothing.
        showUIElementWithButtonId(kHomeButton);
        tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kHomeButton], UIArrowRotation135, 80.0f);
    } else if (!done('o') && level == 7) {
        talk('o', 90);
    } else if (done('o') && !done('p') && level == 7) {
        // Conversation 0 opens no bubble; it only hides the UI and sets the current tutorial. The
        // arrow can therefore go up at once instead of waiting for a bubble to close.
        talk('p', 0);
        showUIElementWithButtonId(kShopButton);
        disableBgTouching();
        tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kShopButton], UIArrowRotation135, 80.0f);
    } else if (IAPHelper::isShowAd() && !done('z') && level == 9) {
        // No conversation is opened here. 'z' is marked as completed when conversation 122 closes.
        hideAllUIElements();
        tweenBgToOffset(1, false);
        TutorialLayer::setCurrentTutorial('z');
    } else if (!done('q') && level == 10) {
        talk('q', 95);
    } else if (level == 14 && !done('3')) {
        // This is a passing hint and not a tutorial: nothing is hidden or marked as completed, so
        // the reminder is kept.
        replacesReminder = false;
        // Without the long-range mode's button there is nothing to point at.
        if (uiButtons.count(kLongeMapButton)) {
            tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kLongeMapButton], UIArrowRotation45, 80.0f);
            scheduleOnce([this](float) { tutorialLayer->hideUiArrow(); }, 3.0f, "hideLongeArrow");
        }
    } else {
        replacesReminder = false;
        // The flag is false here because startLaterTutorials clears the reminder itself where the
        // warehouse tutorial starts.
        startLaterTutorials(level);
    }
    if (replacesReminder)
        startReminderPending = false;
}

// Tries the late conversations first, then the warehouse tutorial, and returns as soon as one
// applies. The online arrow and the honking timer are therefore reached only when no tutorial has
// the screen.
void KioskScene::startLaterTutorials(int level)
{
    const auto data = GameData::sharedData();
    const engine::Size win = HardwareDetection::realWinSize();
    // Near the stored-zombie counter at the top right.
    const engine::Vec2 counterCorner{win.width - 300.0f, win.height - 45.0f};
    if (startLateLevelConversation(level))
        return;
    // The warehouse tutorial is already under way, so its opening conversation is skipped and the
    // finger goes straight to the counter.
    if (TutorialLayer::isCurrentTutorial('2')) {
        disableBgTouching();
        hideAllUIElements();
        if (currencyIndicator)
            currencyIndicator->setVisible(true);
        tutorialLayer->showUiFingerAtPosition(counterCorner);
        return;
    }
    // The limit is strict: 160 stored entries do not start the tutorial, 161 do.
    if (!data->isTutorialCompleted('2') && data->getStoredZombies().size() > kFullWarehouse) {
        hideAllUIElements();
        disableBgTouching();
        tutorialLayer->showConversationWithId(124, 1);
        TutorialLayer::setCurrentTutorial('2');
        startReminderPending = false;
        return;
    }
    // Only a short hint, so there is no return and the honking timer below is still set.
    const auto misc = data->getMiscData();
    if (misc && misc->onlineRewardIndex == 0 && level > 3 && uiButtons.count(kOnlineButton)) {
        tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kOnlineButton], UIArrowRotationMinus90, 60.0f);
        scheduleOnce([this](float) { tutorialLayer->hideUiArrow(); }, 2.5f, "hideOnlineArrow");
    }
    // Between 10 and 20 seconds: a random fraction of 0.25, for instance, gives 12.5.
    const float wait = 10.0f + 10.0f * static_cast<float>(VorbelMathUtil::lrand48Unit());
    scheduleOnce([this](float) { customersHonkCheck(); }, wait, "customersHonkCheck");
}

// The UI is hidden and the current tutorial set even when the conversation is 0 or the layer is
// absent. Completion is not recorded here, so that is left to whatever ends the tutorial.
void KioskScene::showLevelConversation(uint8_t tutorial, int conversation)
{
    hideAllUIElements();
    TutorialLayer::setCurrentTutorial(tutorial);
    if (conversation && tutorialLayer)
        tutorialLayer->showConversationWithId(conversation, 1);
}

// Returns true when a conversation was opened, which tells the caller to stop. The level has to
// match exactly: at 82 with 'u' open it shows conversation 102, while at 83 it shows nothing.
bool KioskScene::startLateLevelConversation(int level)
{
    struct LateConversation {
        int level;
        uint8_t tutorial;
        int conversation;
    };
    static constexpr LateConversation kLate[] = {{17, 's', 98}, {82, 'u', 102}, {88, 'v', 104}, {94, 'w', 106}, {100, 'x', 108}};
    for (const LateConversation& late : kLate)
        if (late.level == level && !GameData::sharedData()->isTutorialCompleted(late.tutorial)) {
            showLevelConversation(late.tutorial, late.conversation);
            return true;
        }
    return false;
}

// The mission buttons have three consecutive ids. One that is not there at the moment is skipped.
void KioskScene::disableMissionAreas()
{
    for (int id = kMissionButtonFirst; id < kMissionButtonFirst + 3; ++id)
        if (auto mission = buttonDataWithId(id))
            mission->disableButton();
}

// Runs when conversation 81 closes, with the UI still hidden. The home button has to come back
// before the arrow points at it, and missions and background are switched off so that they don't
// draw the player away.
void KioskScene::pointTutorialArrowAtHome()
{
    showUIElementWithButtonId(kHomeButton);
    disableMissionAreas();
    disableBgTouching();
    if (tutorialLayer)
        tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kHomeButton], UIArrowRotation135, 80.0f);
}

// Loads three zombies of kind 1 and moves the batch's progress forward. A productAmount of 5 gives
// a machineValueA of 3; an amount of 1 gives 0, because the difference is kept from going negative
// before it becomes an unsigned byte.
void KioskScene::startIntroMachineProduction()
{
    auto machine = machineWithId(static_cast<MachineIds>(1));
    if (!machine)
        return;
    for (int i = 0; i < 3; ++i)
        machine->addZombieWithId(static_cast<ZombieIds>(1));
    report("factory machine 1 started");
    // Written after the zombies are loaded, so these values replace whatever loading left in the
    // record.
    machine->record->productionStart = 0;
    machine->record->stateTime = 0;
    // Two products short of done, so the intro's batch finishes almost at once.
    machine->record->machineValueA = static_cast<uint8_t>(std::max(machine->getMachineInfo()->productAmount - 2, 0));
}

void KioskScene::kioskIntroAnimationPlayHorns()
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("vehicle_honk_02.aifc", 1.0f);
    // The second horn follows 0.6 s after the first, at 8.6 s of the intro, and so before the
    // conversation opens at 9 s.
    scheduleOnce([](float) { SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("vehicle_honk_03.aifc", 1.0f); }, 0.6f,
                 "kioskIntroAnimationPlayHorn2");
}

// Runs a second after the intro's conversation closes. 'C' is marked only at this point, so a
// player who leaves earlier sees the intro again at level 1.
void KioskScene::kioskIntroFinished()
{
    AnalyticsHelper::trackTutorialEndEventWithTutorialId(0);
    leftFromScene();
    // Set before the scene change, so the level is already chosen when the hunt is asked for.
    GameState::sharedState()->levelNumber = LevelNumberFirstTutorial;
    SceneChanger::sharedChanger()->changeScene(SCENE_HUNT);
    GameData::sharedData()->updateTutorialAsCompleted('C');
    TutorialLayer::setCurrentTutorial(0);
}

// Ends the tutorial that chooseTutorialAtSetUp began. All three flags are cleared together,
// because a leftover zombieUsageTutorial would make tutorialLayerAnimatedOut treat later bubbles
// as part of it.
void KioskScene::productReadyAtZombieTutorial()
{
    zombieUsageTutorial = zombieUsagePart1Shown = waitingForFirstProduct = false;
    AnalyticsHelper::trackTutorialEndEventWithTutorialId(3);
    TutorialLayer::setCurrentTutorial(0);
    GameData::sharedData()->updateTutorialAsCompleted('D');
    if (tutorialLayer)
        tutorialLayer->hideBlackBars();
    uiTouchEnabled = true;
    // Buttons answer again, but the background stays locked.
    bgTouchEnabled = false;
}

// Machines 2 to 50 map to conversations 31 to 79. That lies within the 30 to 79 range for which
// tutorialLayerAnimatedOut brings the whole UI back, so the two ranges must be changed together.
void KioskScene::showMachineBuildConversationForMachine(MachineIds id)
{
    if (id < 2 || id > 50 || DebugVariables::sharedVariables()->hideUserInterface || !tutorialLayer)
        return;
    tutorialLayer->showConversationWithId(id + 29, 1);
}

// Adds only what is missing: with a price of 500 and 350 in cash it gives 150, with 600 it gives
// nothing. It is called at set-up and again when the tutorial opens; the second call adds nothing
// unless cash was spent in between.
void KioskScene::checkIfPlayerHasEnoughCashForJetpack()
{
    const auto data = GameData::sharedData();
    const int32_t price = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(kJetpack))->coinPrice;
    if (data->currentCashAmount() < price)
        data->addCashWithAmount(price - data->currentCashAmount(), false);
}

void KioskScene::showJetpackTutorial()
{
    AnalyticsHelper::trackTutorialStartEventWithTutorialId(4);
    // Set here as well as at set-up, so tutorialLayerAnimatedOut takes the jetpack branch however
    // this method was reached.
    jetpackTutorial = true;
    checkIfPlayerHasEnoughCashForJetpack();
    openTutorialConversation(*this, 8, "showJetpackConversation");
}

void KioskScene::showFreeCatchingTutorial()
{
    freeCatchingTutorial = true;
    openTutorialConversation(*this, 9, "showFreeCatchingConversation");
    // Must follow openTutorialConversation, which hides the whole UI, this button included.
    showUIElementWithButtonId(kShopButton);
}

void KioskScene::showMachineUpgradeIntro()
{
    AnalyticsHelper::trackTutorialStartEventWithTutorialId(6);
    machineUpgradeIntro = true;
    disableUITouching();
    hideAllUIElements();
    tutorialLayer->showBlackBars(false);
    // The conversation is the last step of the sequence, so it opens only once the view has
    // arrived, 2.3 s after the start.
    scrollNode->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                                   engine::EaseSineInOut::create(engine::MoveTo::create(2.0f, {0.0f, snapPosition(1)})),
                                                   engine::CallFunc::create([this] { tutorialLayer->showConversationWithId(12, 1); }),
                                                   nullptr));
}

void KioskScene::showMysteriousUsageTutorial()
{
    disableUITouching();
    hideAllUIElements();
    tutorialLayer->showBlackBars(false);
    tutorialLayer->showConversationWithId(119, 1);
    // Marked as completed on opening and not on closing, so the tutorial does not come back even
    // if the player leaves while it is up.
    GameData::sharedData()->updateTutorialAsCompleted('l');
    // The finger starts far below the screen, out of sight, and mysteriousFingerPending is set
    // along with it.
    tutorialLayer->showUiFingerAtPosition({0.0f, -5000.0f});
    mysteriousFingerPending = true;
}

void KioskScene::showRankIntro()
{
    if (GameData::sharedData()->isTutorialCompleted('Z'))
        return;
    hideAllUIElements();
    // Has to come after hideAllUIElements, since it cancels the slide that call begins and puts
    // the one button needed back.
    bringBackAtOnce(*this, rankButton.get(), rankButtonPosition);
    disableBgTouching();
    pointAtButton(*this, kRankButton, UIArrowRotation225);
    disableMissionAreas();
    rankIntroRunning = true;
}

void KioskScene::rankIntroFinished()
{
    rankIntroRunning = false;
    endButtonIntro(*this, kRankButton);
}

// Works like showRankIntro, but places the arrow itself, because the spot to press is not the
// button's container. The rank button is disabled so that it does not compete for the tap.
void KioskScene::showChallengeIntro()
{
    if (GameData::sharedData()->isTutorialCompleted('b'))
        return;
    hideAllUIElements();
    if (auto rank = buttonDataWithId(kRankButton))
        rank->disableButton();
    disableBgTouching();
    bringBackAtOnce(*this, challengeBar.get(), challengeBarPosition);
    if (auto button = buttonDataWithId(kChallengeButton))
        button->highlightButton();
    // At the bar's clickable look, its left end, not at the middle of the bar.
    if (challengeBar && tutorialLayer) {
        // Without a look the bar's own origin is used. The point is in the bar's coordinates and
        // is converted to world space before the arrow is placed.
        const engine::Vec2 look = challengeBar->buttonLook ? challengeBar->buttonLook->getPosition() : engine::Vec2{};
        tutorialLayer->showUiArrowAtPosition(challengeBar->convertToWorldSpace(look), UIArrowRotationMinus90, 50.0f);
    }
    challengeIntroRunning = true;
}

void KioskScene::challengeIntroFinished()
{
    challengeIntroRunning = false;
    endButtonIntro(*this, kChallengeButton);
}

// The scripted tutorials are tested first and each returns, so their conversations, 1 to 12, are
// handled by flag and not by number. Only when none of those flags is set does the conversation's
// id decide what happens next.
void KioskScene::tutorialLayerAnimatedOut()
{
    const engine::Size win = HardwareDetection::realWinSize();
    const engine::Vec2 centreLeft{win.width / 2.0f - 300.0f, win.height / 2.0f};
    if (introRunning) {
        scheduleOnce([this](float) { kioskIntroFinished(); }, 1.0f, "kioskIntroFinished");
        return;
    }
    if (zombieUsageTutorial) {
        if (zombieUsagePart1Shown) {
            // Conversation 6 has closed. After 1 s of waiting and 2 s of gliding to the machine,
            // the callback swaps the two flags just before conversation 7 opens, so the next
            // closing takes the other branch.
            scrollNode->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.0f), engine::EaseSineInOut::create(engine::MoveTo::create(2.0f, {0.0f, snapPosition(1)})),
                engine::CallFunc::create([this] {
                    zombieUsagePart1Shown = false;
                    waitingForFirstProduct = true;
                    tutorialLayer->showConversationWithId(7, 1);
                }),
                nullptr));
        } else if (waitingForFirstProduct) {
            // Conversation 7 has closed and the player has to act. The background stays locked,
            // which keeps the machine under the arrow. The tutorial ends in
            // productReadyAtZombieTutorial, so its flags stay set here.
            uiHidden = false;
            if (currencyIndicator)
                currencyIndicator->setVisible(true);
            tutorialLayer->hideBlackBars();
            uiTouchEnabled = true;
            bgTouchEnabled = false;
            tutorialLayer->showUiArrowAtPosition(centreLeft, UIArrowRotation135, 0.0f);
            // The task the first loaded machine ticks off.
            tutorialLayer->showTaskList(TaskListIdZombieUsage);
        }
        return;
    }
    if (jetpackTutorial) {
        showUIElementWithButtonId(kShopButton);
        tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kShopButton], UIArrowRotation135, 80.0f);
        tutorialLayer->vsbleUiDragFingerContainer(TutorialLayer::kArrowTag, true);
        enableUITouching();
        return;
    }
    if (freeCatchingTutorial) {
        showUIElementWithButtonId(kShopButton);
        showUIElementWithButtonId(kDroidButton);
        tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kDroidButton], UIArrowRotation45, 80.0f);
        enableUITouching();
        return;
    }
    if (afterFirstFreeCatching) {
        enableUITouching();
        if (currencyIndicator)
            currencyIndicator->setVisible(true);
        if (uiNode)
            uiNode->setVisible(true);
        tutorialLayer->hideBlackBars();
        // 'H' is recorded only once the bubble has closed, so leaving during the conversation
        // shows it again next time.
        GameData::sharedData()->updateTutorialAsCompleted('H');
        // The arrow first goes up at the origin; moveTutorialArrowToMissions is then called to
        // place it, with missionArrowShown already set.
        tutorialLayer->showUiArrowAtPosition({0.0f, 0.0f}, UIArrowRotation180, 100.0f);
        if (auto button = buttonDataWithId(kMissionButtonFirst))
            button->highlightButton();
        missionArrowShown = true;
        moveTutorialArrowToMissions();
        // Cleared so that the next bubble to close is judged by its own conversation.
        afterFirstFreeCatching = false;
        return;
    }
    if (machineUpgradeIntro) {
        uiTouchEnabled = true;
        // The arrow's place is worked out once from the build button, so scrolling the background
        // would pull the two apart.
        bgTouchEnabled = false;
        hideAllUIElements();
        tutorialLayer->hideBlackBars();
        if (auto button = buttonDataWithId(kBuildButtonFirst))
            if (button->getContainerNode())
                tutorialLayer->showUiArrowAtPosition(button->getContainerNode()->convertToWorldSpace({}), UIArrowRotation180, 30.0f);
        return;
    }
    const int conversation = tutorialLayer->conversationId;
    // These five conversations change nothing when they close; touches and UI stay as they were.
    if (conversation >= 23 && conversation <= 27)
        return;
    if (conversation >= 30 && conversation <= 79) {
        tutorialLayer->hideBlackBars();
        showAllUIElements();
        enableUITouching();
        return;
    }
    switch (conversation) {
    case 81: pointTutorialArrowAtHome(); break;
    case 85:
        TutorialLayer::allHide = false;
        allPopupsClosed();
        break;
    case 86:
        disableMissionAreas();
        // The arrow goes up only when the view is already at position 0. Anywhere else, this
        // closing just scrolls there and hides the UI.
        if (snapIndex != 0) {
            tweenBgToOffset(0, false);
            hideAllUIElements();
        } else {
            disableBgTouching();
            allPopupsClosed();
            hideAllUIElements();
            showUIElementWithButtonId(kHomeButton);
            tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kHomeButton], UIArrowRotation135, 80.0f);
        }
        break;
    case 90:
        showUIElementWithButtonId(kShopButton);
        disableMissionAreas();
        disableBgTouching();
        tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kShopButton], UIArrowRotation135, 80.0f);
        break;
    case 95:
        showAllUIElements();
        tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kDroidButton], UIArrowRotation45, 80.0f);
        break;
    // The five conversations of kLate share one ending: only the droid button is brought back and
    // pointed at, with missions and background switched off.
    case 98:
    case 102:
    case 104:
    case 106:
    case 108:
        showUIElementWithButtonId(kDroidButton);
        disableMissionAreas();
        disableBgTouching();
        tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kDroidButton], UIArrowRotation45, 80.0f);
        break;
    case 119:
        // Undoes what showMysteriousUsageTutorial set up: bars, hidden UI and blocked touches. 'l'
        // was already marked when the conversation opened.
        tutorialLayer->hideBlackBars();
        showAllUIElements();
        enableUITouching();
        mysteriousUsageTutorial = false;
        break;
    case 122:
        GameData::sharedData()->updateTutorialAsCompleted('z');
        TutorialLayer::setCurrentTutorial(0);
        showAllUIElements();
        tutorialLayer->showUiArrowAtPosition(uiButtonPositions[kAutoStartButton], UIArrowRotation180, 50.0f);
        scheduleOnce([this](float) { tutorialLayer->hideUiArrow(); }, 2.0f, "hideArrow");
        break;
    case 123: tutorialLayer->showUiArrowAtPosition(centreLeft, UIArrowRotation135, 0.0f); break;
    case 124:
        uiTouchEnabled = true;
        if (currencyIndicator) {
            currencyIndicator->tweenToDefaultPosition();
            currencyIndicator->setVisible(true);
        }
        // The same spot as counterCorner in startLaterTutorials, so a resumed tutorial points
        // where this one does; change both together.
        tutorialLayer->showUiFingerAtPosition({win.width - 300.0f, win.height - 45.0f});
        break;
    case 125:
        if (currencyIndicator)
            currencyIndicator->setVisible(true);
        tutorialLayer->showUiArrowAtPosition({win.width / 2.0f + 317.0f, win.height / 2.0f - 224.0f}, UIArrowRotation45, 30.0f);
        break;
    default:
        // Conversations 110 to 115 leave touches off and 91 to 93 leave them as they are. Any
        // other number not handled above gives them back, so a plain conversation such as 100 does
        // not leave the UI locked.
        if (conversation >= 110 && conversation <= 115) {
            tutorialLayer->removegiftBagAction();
            disableUITouching();
        } else if (conversation >= 91 && conversation <= 93) {
            tutorialLayer->vsbleUiDragFingerContainer(TutorialLayer::kArrowTag, true);
        } else {
            enableUITouching();
        }
        break;
    }
}
