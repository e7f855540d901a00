// What the factory does every frame (restart, drone progress, hint fingers, parallax, sliding interface,
// music and ambience by scroll position) and around its life: background, foreground and teardown.

#include "module/scenes/factory/KioskScene.h"

#include <algorithm>
#include <cmath>

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/factory/LevelUpMissions.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/ui/RankProgressBar.h"
#include "module/util/PauseManager.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"
#include "module/util/TextContainer.h"
#include "module/util/TimerController.h"

namespace {

// Turns a smooth scroll into steps of a tenth (0.34 becomes 0.3), so update touches the sound
// volumes only when a step is crossed.
float roundedTenth(float value) { return std::round(value * 10.0f) / 10.0f; }

} // namespace

void KioskScene::updateTweenAction(float value, const std::string& key)
{
    if (key == "_uiHideRatio")
        uiHideRatio = value;
}

// Asked both when the game goes to the background and when it returns: during these tutorial
// stages the scene is neither left nor rebuilt. The other tutorial flags, such as
// rankIntroRunning, do not hold it back.
bool KioskScene::canRefreshScene() const
{
    return !introRunning && !zombieUsageTutorial && !zombieUsagePart1Shown && !waitingForFirstProduct && !jetpackTutorial
           && !freeCatchingTutorial;
}

void KioskScene::enteredBackground()
{
    // The two return flags are only read here; enteredForeground clears them when the game comes
    // back.
    const auto state = GameState::sharedState();
    if (canRefreshScene() && !state->ignoreNextForeground && !state->adReturn && !hasLeftScene)
        leftFromScene();
}

void KioskScene::enteredForeground()
{
    if (!canRefreshScene() || PauseManager::sharedManager()->isGamePaused())
        return;
    const auto state = GameState::sharedState();
    // Either flag excuses one return from the rebuild. Both are cleared together, so the next
    // ordinary return restarts the scene.
    if (state->ignoreNextForeground || state->adReturn) {
        state->ignoreNextForeground = false;
        state->adReturn = false;
        needWaitRefresh = true;
        return;
    }
    handleRestartScene();
}

// Only asks for the restart; update carries it out on a later frame, once the scene's entry has
// finished. The ambience stops right away, and the null pointer makes update skip its gain.
void KioskScene::handleRestartScene()
{
    if (ambientSound) {
        ambientSound->stop();
        ambientSound.reset();
    }
    restartRequested = true;
}

void KioskScene::onEnterTransitionDidFinish()
{
    Scene::onEnterTransitionDidFinish();
    // From here on update may carry out a restart that was requested while the scene was still
    // coming in.
    sceneEntered = true;
    QVUtils::setUserInteractionEnabled(this, 1);
}

// Empties each direct child first, walking a copy of the child list, then removes the children
// themselves, and only then lets the base class leave.
void KioskScene::onExit()
{
    // The whole tree goes with the scene; nothing of it may run on after the factory is left.
    for (auto* child : std::vector<engine::Node*>(getChildren().begin(), getChildren().end()))
        child->removeAllChildrenWithCleanup(true);
    removeAllChildrenWithCleanup(true);
    Scene::onExit();
}

// Places the interface from the scroll ratio. The surface buttons are fully out from 0.3 on (at
// 0.15 they are 150 units away), while the underground mission board starts coming in at 0.7, is
// halfway at 0.85 and rests at 1. Between 0.3 and 0.7 both are out.
void KioskScene::slideInterface(float r)
{
    missionsSlide = r <= 1.0f ? -300.0f * std::min((1.0f - r) / 0.3f, 1.0f) : 0.0f;
    const float p = r < 0.0f ? 0.0f : std::clamp(r / 0.3f, 0.0f, 1.0f);
    uiSlideOffsetTop = 300.0f * p;
    uiSlideOffsetSide = -300.0f * p;
    // This method never places the drone button, so finding it off its rest position means
    // something else is moving the interface. Placing the others now would override that movement;
    // the offsets above are still kept up to date.
    const bool droidsHome = !uiButtons.count(kDroidButton) || uiButtons[kDroidButton]->getPosition() == uiButtonPositions[kDroidButton];
    if (popupOpen || !droidsHome)
        return;
    const int level = GameData::sharedData()->playerLevel();
    // Positions are rest position plus offset, never added to the current one, so repeated frames
    // do not drift. Buttons that were not made are skipped.
    const auto place = [this](int32_t id, const engine::Vec2& offset) {
        if (uiButtons.count(id))
            uiButtons[id]->setPosition(uiButtonPositions[id] + offset);
    };
    if (challengeBar)
        challengeBar->setPosition(challengeBarPosition + engine::Vec2{0.0f, uiSlideOffsetTop});
    place(kOnlineButton, {0.0f, uiSlideOffsetTop});
    place(kRegisterButton, {0.0f, uiSlideOffsetTop});
    place(kHomeButton, {0.0f, uiSlideOffsetSide});
    if (level > 10)
        place(kBlackMarketButton, {0.0f, uiSlideOffsetSide});
    if (level > 13)
        place(kLongeMapButton, {0.0f, uiSlideOffsetSide});
    if (rankButton)
        rankButton->setPosition(rankButtonPosition + engine::Vec2{uiSlideOffsetSide, 0.0f});
    for (int32_t id : {kLuckyButton, kLevelPackageButton, kCommunityButton, kCrossPromoButton})
        place(id, {uiSlideOffsetSide, 0.0f});
    // Runs against the other side buttons: 300 units out at ratio 0 and at rest from 0.3 on, so it
    // comes in as they leave.
    place(kAutoStartButton, {-300.0f - uiSlideOffsetSide, 0.0f});
    if (hudMissionsBoard)
        hudMissionsBoard->setPosition(hudMissionsBoardPosition - engine::Vec2{0.0f, missionsSlide});
    place(kShopButton, {});
}

// Shows, moves or hides the finger at machine 1. Showing and hiding go through speedUpFingerShown,
// so the overlay is told once per change and a finger put up for another hint is not hidden from
// here.
void KioskScene::updateSpeedUpHint()
{
    if (!tutorialLayer)
        return;
    const auto first = machineWithId(static_cast<MachineIds>(1));
    if (!kioskHintActive || popupOpen || !first) {
        if (speedUpFingerShown) {
            speedUpFingerShown = false;
            tutorialLayer->hideUiFinger();
        }
        return;
    }
    // The decision is taken only on frames this check accepts and holds in between; the position
    // below is refreshed every frame so the finger follows the scrolling machine.
    if (GameState::sharedState()->matchesFrameNumber(10)) {
        // Worth a boost only while the batch has well over a quarter minute to go.
        bool worthIt = false;
        if (first->record && first->record->producing) {
            const double elapsed = first->elapsedBatchTime();
            const double total = std::max(first->getMachineInfo()->productionSeconds, 0);
            // A 60 s batch qualifies from 1 s on and stops once less than 16 s remain: at 44 s the
            // rest is 16, at 44.5 s it rounds down to 15. A batch of 16 s or less never qualifies.
            worthIt = elapsed >= 1.0 && std::floor(total - elapsed) > 15.0;
        }
        if (worthIt && !speedUpFingerShown) {
            speedUpFingerShown = true;
            // The origin is just a start value; the move at the end of this same call puts the
            // finger on the machine.
            tutorialLayer->showUiFingerAtPosition({0.0f, 0.0f});
        } else if (!worthIt && speedUpFingerShown) {
            speedUpFingerShown = false;
            tutorialLayer->hideUiFinger();
        }
    }
    if (speedUpFingerShown)
        tutorialLayer->moveUiFingerToPosition(first->convertToWorldSpace({0.0f, 50.0f}));
}

void KioskScene::update(float)
{
    const auto state = GameState::sharedState();
    // The request is cleared before the change so it is made once. The rest of this frame still
    // runs on the old scene.
    if (restartRequested && sceneEntered) {
        restartRequested = false;
        SceneChanger::sharedChanger()->changeScene(SCENE_FACTORY, true);
        QVUtils::setUserInteractionEnabled(this, 0);
    }
    if (state->matchesFrameNumber(10))
        updateDroidProgressBar();
    if (onlineCountLabel)
        if (const auto& misc = GameData::sharedData()->getMiscData()) {
            const int32_t left = misc->onlineCountdown;
            onlineCountLabel->setVisible(left >= 1);
            if (left >= 1)
                onlineCountLabel->updateText(TimerController::formatTime(left, TimeFormatTypes(6)));
        }
    if (mysteriousFingerPending && tutorialLayer && highlightedMachine) {
        // An opened popup ends this hint; closing the popup does not bring the finger back.
        if (popupOpen) {
            mysteriousFingerPending = false;
            tutorialLayer->hideUiFinger();
        } else {
            tutorialLayer->moveUiFingerToPosition(highlightedMachine->convertToWorldSpace({0.0f, 20.0f}));
        }
    }
    if (missionArrowShown)
        moveTutorialArrowToMissions();
    updateSpeedUpHint();

    updateButtonPressFeedback();
    updateScrollBarHandle();
    const float r = currentSnapRatio();
    const float y = scrollNode ? scrollNode->getPositionY() : 0.0f;
    // Zero with the scroll node at the top stop and -1 with it at height 0. With the default
    // values, y = 460 gives -0.5: the sky goes to 70, the trees to 30, and the boards sit 90 below
    // their rest position.
    const float o = topSnapY != 0.0f ? y / topSnapY - 1.0f : 0.0f;
    if (skyLayer)
        skyLayer->setPosition(0.0f, -10.0f + o * skyParallax);
    if (treesLayer)
        treesLayer->setPosition(0.0f, -10.0f + o * treesParallax);
    if (missionsBoard)
        missionsBoard->setPosition(missionsBoardPosition + engine::Vec2{0.0f, 180.0f * o});
    if (levelUpButton)
        levelUpButton->setPosition(levelUpButtonPosition + engine::Vec2{0.0f, 180.0f * o});
    if (comingSoonLabel)
        comingSoonLabel->setPosition(comingSoonLabelPosition + engine::Vec2{0.0f, 180.0f * o});
    if (ghostLayer)
        ghostLayer->setPosition(ghostLayerPosition + engine::Vec2{0.0f, 300.0f * o});

    // Music is full at the counter and fades with depth, but never below 0.1: a ratio of 0.64
    // gives 0.4, and 1 or more gives 0.1. An open slot machine holds it at that floor.
    float volume = std::clamp(roundedTenth(1.0f - r), 0.1f, 1.0f);
    if (slotMachinePopup)
        volume = 0.1f;
    if (volume != musicVolume) {
        musicVolume = volume;
        SoundPlayer::sharedPlayer()->updateBackgroundMusicVolume(volume);
    }
    // The ambience rises as the music falls. ambientGain starts at -1, outside this range, so the
    // first frame always applies a gain.
    const float gain = std::clamp(roundedTenth(r), 0.0f, 1.0f);
    if (gain != ambientGain) {
        ambientGain = gain;
        if (ambientSound)
            ambientSound->setGain(gain);
    }
    for (const auto& button : buttons) {
        if (button->buttonKind != kBuildButton || !button->ownerNode)
            continue;
        const engine::Vec2 home = buildButtonHomes[button->buttonId];
        // The button is at its rest height when the ratio equals ownerValue1 and shifts 50 units
        // per stop away from it: value 2 at ratio 2.5 puts it 25 higher.
        button->ownerNode->setPosition(home.x, home.y + (r - static_cast<float>(button->ownerValue1)) * 50.0f);
    }
    for (const auto& machine : machines)
        machine->updateSnapRatio(r);
    showBandsInView();
    slideInterface(r);
    // Advanced last, so the frame-number checks above, including the one in updateSpeedUpHint, all
    // see the same frame.
    state->advanceOneFrame();
}
