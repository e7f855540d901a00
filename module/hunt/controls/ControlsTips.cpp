// The tips over the shoot button, the tutorial highlights and relays, what a hidden tutorial bubble starts, and
// the control changes of a boss's skills.
#include "module/hunt/controls/Controls.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Sprite.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/hunt/controls/HudPieces.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/ui/VorbelUtil.h"

using engine::Vec2;

namespace {

/// Grows the tip's content in, or shrinks it and then hides the holder.
void growTip(engine::Node* holder, engine::Node* content)
{
    if (!holder || !content)
        return;
    // The holder has to be visible before its content grows, or the animation would not be seen.
    // EaseBackOut passes scale 1 slightly before settling on it.
    holder->setVisible(true);
    hud_pieces::runTagged(content, engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1.0f)), Controls::kTipScaleTag);
}

// Hides the holder only after the content has shrunk to 0. The callback keeps a bare pointer, so
// the holder must live at least until the shrink ends.
void shrinkTip(engine::Node* holder, engine::Node* content)
{
    if (!holder || !content)
        return;
    hud_pieces::runTagged(content,
                          engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 0.0f)),
                                                   engine::CallFunc::create([holder] { holder->setVisible(false); })),
                          Controls::kTipScaleTag);
}

// Reads levelNumber from the game state on each call and may give null, which the callers check.
std::shared_ptr<LevelInfo> currentLevel()
{
    return LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(GameState::sharedState()->levelNumber));
}

} // namespace

// Shares its nodes with the mysterious shoot tip, but each tip has its own flag, so each hide
// method acts just for the tip it tracks.
void Controls::showPowerTip()
{
    if (!powerTipAllowed || powerTipShown)
        return;
    powerTipShown = true;
    growTip(powerTip.get(), powerTipContent.get());
}

// Does not ask powerTipAllowed, so a tip that is already up can be withdrawn even after tips are
// disallowed.
void Controls::hidePossiblePowerTip()
{
    if (!powerTipShown)
        return;
    powerTipShown = false;
    shrinkTip(powerTip.get(), powerTipContent.get());
}

void Controls::weakShotWithHarpoon()
{
    // Holds the count before this shot. From a count of 0, the twelfth weak shot sees 11 and
    // brings up the tip; further weak shots are absorbed by powerTipShown.
    const int32_t before = weakShotCount++;
    if (before >= 11)
        showPowerTip();
}

void Controls::powerShotWithHarpoon()
{
    const auto data = GameData::sharedData();
    // Has to be tested before hidePossiblePowerTip below clears the flag: 'K' is completed only by
    // a power shot made while the tip was showing.
    if (powerTipAllowed && powerTipShown)
        data->updateTutorialAsCompleted('K');
    // Compares the old count, so starting from 0 the fourth power shot completes 'L', and later
    // ones don't report it again.
    if (powerShotCount++ == 3)
        data->updateTutorialAsCompleted('L');
    weakShotCount = 0;
    hidePossiblePowerTip();
}

void Controls::showMysteriousShootTip()
{
    // The shoot tip gives way to the aim tip: while that one is up, the call does nothing and
    // leaves shootTipShown false, so it can be tried again later.
    if (shootTipShown || aimTipShown)
        return;
    shootTipShown = true;
    highlightShootButton();
    growTip(powerTip.get(), powerTipContent.get());
}

void Controls::hidePossibleMysteriousShootTip()
{
    if (!shootTipShown)
        return;
    shootTipShown = false;
    // The tutorial counts as completed when a showing tip is taken away, not when it appears.
    GameData::sharedData()->updateTutorialAsCompleted('h');
    shrinkTip(powerTip.get(), powerTipContent.get());
}

void Controls::showMysteriousAimTip()
{
    if (aimTipShown)
        return;
    aimTipShown = true;
    highlightRightArrowButton();
    growTip(mysteriousAimTip.get(), mysteriousAimTipContent.get());
}

// Undoes what highlightRightArrowButton did: stops the pulse and puts the normal sprite back.
void Controls::hidePossibleMysteriousAimTip()
{
    if (!aimTipShown)
        return;
    aimTipShown = false;
    GameData::sharedData()->updateTutorialAsCompleted('g');
    if (rightMoveButton) {
        rightMoveButton->stopAllActions();
        // The sprites are reset directly below, so the flag must agree with them. Left true, it
        // would make pressLook ignore the next press.
        rightPressShown = false;
    }
    if (rightMoveSprite)
        rightMoveSprite->setVisible(true);
    if (rightMovePressedSprite)
        rightMovePressedSprite->setVisible(false);
    shrinkTip(mysteriousAimTip.get(), mysteriousAimTipContent.get());
}

void Controls::highlightShootButton()
{
    // The flag keeps repeated calls from starting the pulse again.
    if (shootButtonHighlighted || !shootButton)
        return;
    shootButtonHighlighted = true;
    hud_pieces::pulse(shootButton.get(), 1.15f * controlsScale, 0.95f * controlsScale, 0.4f);
}

// Shows the pressed sprite but leaves rightPressShown alone, so a real press still passes
// pressLook, which stops the pulse and takes over the look.
void Controls::highlightRightArrowButton()
{
    if (!rightMoveButton)
        return;
    hud_pieces::pulse(rightMoveButton.get(), 1.1f * controlsScale, 0.95f * controlsScale, 0.4f);
    if (rightMoveSprite)
        rightMoveSprite->setVisible(false);
    if (rightMovePressedSprite)
        rightMovePressedSprite->setVisible(true);
}

void Controls::highlightJumpButton()
{
    // A button that already shows its press is left as it is, so the pulse does not override the
    // player's touch.
    if (jumpPressShown || !jumpButton)
        return;
    hud_pieces::pulse(jumpButton.get(), 1.1f * controlsScale, 0.95f * controlsScale, 0.4f);
    if (jumpSprite)
        jumpSprite->setVisible(false);
    if (jumpPressedSprite)
        jumpPressedSprite->setVisible(true);
}

void Controls::showConversationWithId(int conversationId)
{
    // This conversation stops the game while it is up. The catch texts are paused separately, and
    // tutorialLayerAnimatedOut sends the matching resume events when the bubble has gone.
    if (conversationId == 118) {
        pauseCatchTexts();
        QVUtils::dispatchCustomEvent("PAUSE_GAME", this);
    }
    overlayShowConversation(conversationId, 1);
}

void Controls::showEndConversation()
{
    hideAndDisableEverything(false, false);
    const auto level = currentLevel();
    // Without level info the conversation id falls back to 0.
    showConversationWithId(level ? static_cast<int>(level->endConversationId) : 0);
}

void Controls::showEndConversationWithId(int conversationId)
{
    // Conversation 28 plays with the HUD left in place; the rank panel slides away slowly once it
    // is over.
    if (conversationId != 28)
        hideAndDisableEverything(false, false);
    showConversationWithId(conversationId);
}

void Controls::showTaskList(int taskListId)
{
    if (tutorialLayer)
        tutorialLayer->showTaskList(static_cast<TaskListId>(taskListId));
}

void Controls::taskCompleted(int taskId)
{
    if (taskId == 1) {
        // The order matters: enableShooting stops all actions on the shoot button, so a pulse
        // started earlier would be lost.
        enableShooting();
        highlightShootButton();
    }
    if (tutorialLayer)
        tutorialLayer->taskCompleted(static_cast<TaskId>(taskId));
}

// Decides what follows a closed bubble by the conversation's id. Conversations 2 and 118 do their
// own work first and then still reach the default branch; the ids with a case of their own skip
// it, so those cases must restore whatever they need themselves.
void Controls::tutorialLayerAnimatedOut()
{
    const int c = overlayCurrentConversation();
    if (c == 2)
        highlightRightArrowButton();
    if (c == 118) {
        pausedByPlayer = false;
        showAndEnableEverything();
        QVUtils::dispatchCustomEvent("RESUME_BUTTON_PRESSED", this);
        QVUtils::dispatchCustomEvent("UNPAUSE_BUTTON_PRESSED", this);
        overlayHideBlackBars();
    }
    const auto data = GameData::sharedData();
    // Fetched before the switch because conversation 3 overwrites levelNumber. endTutorial must
    // still complete the tutorial of the level just played.
    const auto level = currentLevel();
    auto endTutorial = [&](int tutorialId) {
        // A letter of 0 means the level has no tutorial to complete, so neither the analytics
        // event nor the completion is sent.
        if (!level || level->tutorialLetter == 0)
            return;
        AnalyticsHelper::trackTutorialEndEventWithTutorialId(tutorialId);
        data->updateTutorialAsCompleted(static_cast<uint8_t>(level->tutorialLetter));
    };
    switch (c) {
    case 3:
        endTutorial(1);
        // Set before the event, so a listener that reads the level number finds 206.
        GameState::sharedState()->levelNumber = 206;
        QVUtils::dispatchCustomEvent("PLAYER_LEFT_TO_NEXT_LEVEL", this);
        break;
    case 5:
        endTutorial(2);
        QVUtils::dispatchCustomEvent("SHOW_ENDING_SCREEN", this);
        overlayHideBlackBars();
        break;
    case 28:
        QVUtils::dispatchCustomEvent("SHOW_ENDING_SCREEN", this);
        overlayHideBlackBars();
        hideRankInfoPanel(true);
        break;
    case 97:
        if (currencyIndicator)
            currencyIndicator->setVisible(true);
        if (hudLayer)
            hudLayer->setVisible(true);
        break;
    // The empty case is deliberate in effect: it keeps this conversation out of the default
    // branch, so the controls are not shown and no event is sent.
    case 101:
        break;
    case 129:
        QVUtils::dispatchCustomEvent("PLEFT_TO_NEXT_LONGE", this);
        break;
    case 130:
        QVUtils::dispatchCustomEvent("SHOW_ENDING_SCREEN", this);
        break;
    default:
        // An ordinary bubble gives the whole HUD back, removes the bars and then announces that it
        // is hidden.
        showAndEnableEverything();
        overlayHideBlackBars();
        QVUtils::dispatchCustomEvent("CHARACTER_BUBBLE_HIDDEN", this);
        break;
    }
}

void Controls::zombieThreatPlayer()
{
    // Uses the same scaled point as zombieThreatOver, so the reversed and the normal controls take
    // the same place. At controlsScale 0.5 that is (20, 30).
    addReverseMoveControlsToPosition(Vec2(40 * controlsScale, 60 * controlsScale));
}

void Controls::zombieThreatOver()
{
    addMoveControlsToPosition(Vec2(40 * controlsScale, 60 * controlsScale), false);
}

void Controls::zombieConfusedPlayer()
{
    confusedMode = true;
    // Both counts restart, so taps made before the confusion don't count towards it.
    leftTapCount = rightTapCount = 0;
    if (confusedSign)
        confusedSign->setVisible(true);
}

void Controls::zombieConfusedOver()
{
    confusedMode = false;
    if (confusedSign)
        confusedSign->setVisible(false);
}

void Controls::zombiePressurePlayer()
{
    // The flag holds the block itself; the gray frame is just its look and goes on the normal
    // sprite, not the pressed one.
    jumpBlocked = true;
    if (jumpSprite)
        VorbelUtil::changeFrameForSprite(jumpSprite.get(), "move_button_jump_gray.png");
}

void Controls::zombiePressureOver()
{
    jumpBlocked = false;
    if (jumpSprite)
        VorbelUtil::changeFrameForSprite(jumpSprite.get(), "move_button_jump.png");
}

void Controls::zombieSealPlayer()
{
    // Set before weaponChanged, which then redraws the same gun's face at opacity 102.
    weaponSealed = true;
    weaponChanged(selectedWeaponId);
}

void Controls::zombieSealOver()
{
    weaponSealed = false;
    weaponChanged(selectedWeaponId);
}

// The overlay's operations; a HUD built without an overlay (tests, tools) only remembers the conversation.
void Controls::overlayShowConversation(int conversationId, int value)
{
    // Remembered even when an overlay exists, though overlayCurrentConversation asks the overlay
    // first.
    shownConversationId = conversationId;
    if (tutorialLayer)
        tutorialLayer->showConversationWithId(conversationId, value);
}

void Controls::overlayShowBlackBars(bool instant)
{
    if (tutorialLayer)
        tutorialLayer->showBlackBars(instant);
}

void Controls::overlayHideBlackBars()
{
    if (tutorialLayer)
        tutorialLayer->hideBlackBars();
}

void Controls::overlayShowUiArrow(const Vec2& point, int rotationType, float distance)
{
    if (tutorialLayer)
        tutorialLayer->showUiArrowAtPosition(point, static_cast<UIArrowRotationType>(rotationType), distance);
}

void Controls::overlayHideUiArrow()
{
    if (tutorialLayer)
        tutorialLayer->hideUiArrow();
}

// Without an overlay each task counts as not completed.
bool Controls::overlayTaskCompleted(int taskId) const
{
    return tutorialLayer && tutorialLayer->checkTaskId(static_cast<TaskId>(taskId));
}

int Controls::overlayCurrentConversation() const
{
    return tutorialLayer ? tutorialLayer->conversationId : shownConversationId;
}
