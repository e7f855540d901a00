// Touches become the control state the player polls: every button is tested again each frame against every
// live touch, so a finger sliding from one button to another releases the first and presses the second.
#include "module/hunt/controls/Controls.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/events/Event.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/hunt/controls/InventoryItem.h"
#include "module/ui/ChallengeIndicator.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/SoundPlayer.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

// Cooldowns are lowered by this ratio, which is about 1 at 60 frames per second, so they count
// sixtieths of a second: 30 is half a second, 60 a full one.
float frameRatio()
{
    return FPSManager::sharedManager()->FPSRatio();
}

// Stamps the polls below, so a second one in the same frame can be recognised.
uint64_t currentFrame()
{
    return engine::Director::instance().getTotalFrames();
}

} // namespace

// The end of a level opens input even with the controls disabled; a pause by the player closes it
// in both cases.
bool Controls::isInputAllowed() const
{
    return !pausedByPlayer && (controlsEnabled || levelHasEnded);
}

// Gives the middle of the named button's touch area, provided the button would take a touch now.
// On false, world is left as it was. A rect at (100, 50) sized 80 by 60 gives (140, 80).
bool Controls::controlWorldPosition(const std::string& name, engine::Vec2& world) const
{
    if (!isInputAllowed() || levelHasEnded)
        return false;
    // Conditions build up: moving needs unlocked controls, jump, bait and trap also need the
    // unrestricted set, and shooting needs moving plus its own switch. Pause is open throughout.
    const bool moving = !controlsLocked;
    const bool extras = moving && !restrictedControls;
    const struct {
        const char* name;
        const engine::Rect& rect;
        bool takesTouch;
    } buttons[] = {
        {"left", leftMoveRect, moving}, {"right", rightMoveRect, moving}, {"jump", jumpRect, extras && !jumpBlocked},
        {"shoot", shootRect, moving && shootingEnabled}, {"bait", baitRect, extras}, {"trap", trapRect, extras},
        {"pause", pauseRect, true},
    };
    for (const auto& button : buttons) {
        if (name != button.name)
            continue;
        // A rect of no size stands for a button that is not laid out, so it has no middle to
        // offer.
        if (!button.takesTouch || button.rect.size.width <= 0 || button.rect.size.height <= 0)
            return false;
        world = {button.rect.midX(), button.rect.midY()};
        return true;
    }
    return false;
}

// Looser than isInputAllowed: controls that are disabled do not matter here, but an end screen
// does.
bool Controls::isPauseInputAllowed() const
{
    return !pausedByPlayer && !endScreenUp;
}

void Controls::resetKeys() {}

void Controls::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    if (!isInputAllowed())
        return;
    // Read before the panels are closed below. A tap on the rank button or challenge bar with one
    // of these panels open then just closes it; read later, the same tap would open it again.
    const bool panelOpen = rankPanelState == 1 || challengePanelState == 1;
    closeRankInfoPanel();
    closeChallengeInfoPanel();
    closeHomelandInfoPanel();
    for (engine::Touch* touch : touches) {
        const Vec2 point = touch->getLocation();
        auto record = TouchPointInfo::create(point);
        if (!record)
            continue;
        // Later events are matched to the record by this pointer.
        record->touch = touch;
        touchPoints.push_back(record);
        // The later tests overwrite the earlier ones, so where areas overlap weapon change beats
        // pause, and pause beats challenge, rank and debug. Move, jump, shoot, bait and trap get
        // no code: they go by the finger's present position, which is what lets a finger slide
        // between them.
        int code = kTouchNone;
        if (debugRect.containsPoint(point))
            code = kTouchDebug;
        if (rankButtonRect.containsPoint(point) && !panelOpen)
            code = kTouchRank;
        if (challengeBarRect.containsPoint(point) && !panelOpen)
            code = kTouchChallenge;
        if (pauseRect.containsPoint(point))
            code = kTouchPause;
        if (weaponChangeRect.containsPoint(point))
            code = kTouchWeaponChange;
        record->touchType = code;
        if (confusedMode) {
            // Six taps on each side end the confusion.
            bool ended = false;
            // The count is compared before it goes up, so the sixth tap on a side sees 5 and
            // passes, while the other side must already stand at 6. With left at 6 and right at 5,
            // the next right tap ends it. Extra taps on one side do not help.
            if (leftMoveRect.containsPoint(point))
                ended = leftTapCount++ > 4 && rightTapCount > 5;
            else if (rightMoveRect.containsPoint(point))
                ended = rightTapCount++ > 4 && leftTapCount > 5;
            if (ended) {
                QVUtils::dispatchCustomEvent("THREAT_OVER", this);
                confusedMode = false;
                if (confusedSign)
                    confusedSign->setVisible(false);
            }
        }
        // The one-touch scheme steers and shoots with the touches that begin on no control.
        if (experimentalControls || isOneTouchMode()) {
            // The move and jump areas are not in this list, so in this scheme a touch on them
            // counts as free.
            const bool onControl = shootRect.containsPoint(point) || trapRect.containsPoint(point) ||
                                   baitRect.containsPoint(point) || weaponChangeRect.containsPoint(point) ||
                                   trapPickUpRect.containsPoint(point) || pauseRect.containsPoint(point) ||
                                   debugRect.containsPoint(point);
            if (!onControl) {
                // Both lists hold the same record, so a move updates it for both. lastFreeTouch
                // also keeps it after the finger has lifted, for lastTouchPosition.
                freeTouchPoints.push_back(record);
                lastFreeTouch = record;
            }
        }
    }
}

void Controls::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    for (engine::Touch* touch : touches) {
        const auto record = std::find_if(touchPoints.begin(), touchPoints.end(),
                                         [touch](const auto& held) { return held->touch == touch; });
        // Just the position is stored; touchPass works out the buttons from it in the next frame.
        if (record != touchPoints.end())
            (*record)->currentPoint = touch->getLocation();
    }
}

void Controls::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    for (engine::Touch* touch : touches) {
        const auto found = std::find_if(touchPoints.begin(), touchPoints.end(),
                                        [touch](const auto& held) { return held->touch == touch; });
        // A touch that never began here (or began while input was closed) has nothing to release.
        if (found == touchPoints.end()) {
            removeTouchPoint(touch);
            continue;
        }
        // A copy of the pointer, not the iterator: the record stays valid even if a handler below
        // changes the list.
        const std::shared_ptr<TouchPointInfo> record = *found;
        const Vec2 P = record->currentPoint;
        const int code = record->touchType;
        // The held flags are those of the last touchPass. A button with a code fires when the
        // touch began on it, it was held in that pass and the finger lifts inside it; sliding off
        // before lifting calls it off.
        if (code == kTouchRank && rankHeld && rankButtonRect.containsPoint(P)) {
            openRankInfoPanel(false);
        } else if (code == kTouchChallenge && challengeHeld && challengeBarRect.containsPoint(P)) {
            openChallengeInfoPanel();
        } else if (code == kTouchPause && pauseHeld && pauseRect.containsPoint(P)) {
            pauseCatchTexts();
            QVUtils::dispatchCustomEvent("PAUSE_BUTTON_PRESSED", this);
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
        } else if (code == kTouchDebug && debugHeld && debugRect.containsPoint(P)) {
            QVUtils::dispatchCustomEvent("DEBUG_SETTING_OPENED", this);
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
        }
        // The pick-up runs first and sets the cooldown, so one tap on the shared area picks up or places.
        if (trapCooldown <= 0.0f && trapPickUpHeld && !restrictedControls && !trapPickUpHidden &&
            trapPickUpRect.containsPoint(P)) {
            // The cooldown of 30 set here makes the trap placing test below fail for the same
            // touch.
            trapPickUpRequested = true;
            trapCooldown = 30.0f;
        }
        // Arms the shot of weapons that fire on release; isShooting takes it at its next poll. A
        // finger that slides off the button and lifts elsewhere does not arm it.
        if (shootHeld && shootRect.containsPoint(P) && !weaponSealed)
            releaseCount = releaseCountNeeded;
        if (trapCooldown <= 0.0f && trapHeld && !restrictedControls && trapRect.containsPoint(P) && !trapButtonEmpty) {
            const auto slot = inventoryItemWithId(selectedTrapId);
            if (slot && slot->itemCount >= 1) {
                // A count of -1 passes like a positive one, so it acts as no limit; 0 refuses.
                const int left = itemUsageCountLeftWithItemId(slot->itemId);
                if (left > 0 || left == -1) {
                    ++slot->pendingUseCount;
                    // Asked again after the pending use is counted, so the button goes empty with
                    // the last permitted use and not one tap later.
                    if (itemUsageCountLeftWithItemId(slot->itemId) == 0)
                        trapButtonEmpty = true;
                    trapPlaceRequested = true;
                    --slot->itemCount;
                    // Holds off both placing and picking up for 60 counts, about a second.
                    trapCooldown = 60.0f;
                }
            }
            updateTrapButtonAppearance();
        }
        if (baitCooldown <= 0.0f && baitHeld && !restrictedControls && baitRect.containsPoint(P) && !baitButtonEmpty &&
            selectedBaitId != EquipmentIdNone) {
            const auto slot = inventoryItemWithId(selectedBaitId);
            if (slot && slot->itemCount >= 1) {
                const int left = itemUsageCountLeftWithItemId(slot->itemId);
                // The override lets one throw through although the limit is reached. update grants
                // it when the cooldown runs out and the throw uses it up below, so past the limit
                // baits come at most about once a second.
                if (left > 0 || left == -1 || baitUsageOverride) {
                    ++slot->pendingUseCount;
                    updateBaitButtonAppearance();
                    // Uses past the limit (by the cooldown's leave) count as none left too.
                    if (itemUsageCountLeftWithItemId(slot->itemId) <= 0) {
                        baitCooldown = 60.0f;
                        baitUsageOverride = false;
                    }
                    baitThrowRequested = true;
                    if (baitCountLabel)
                        baitCountLabel->setString(QVUtils::sprintf("%d", slot->itemCount));
                }
            }
        }
        // Goes by where the touch began and where it ends, without the held flag.
        if (!weaponChangeBlocked && !restrictedControls && code == kTouchWeaponChange && weaponChangeRect.containsPoint(P)) {
            switchToNextWeapon(true);
            if (weaponChangeTutorialPending) {
                if (weaponChangeTip) {
                    // The member is cleared at once so the tip counts as gone, while the local
                    // copy serves the shrinking; the node removes itself at the end of it.
                    auto tip = weaponChangeTip;
                    tip->runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 0.0f)),
                                                            engine::RemoveSelf::create()));
                    weaponChangeTip.reset();
                }
                weaponChangeTutorialPending = false;
                GameData::sharedData()->updateTutorialAsCompleted('M');
            }
        }
        // Comes last, after the tests for this touch have been made.
        removeTouchPoint(touch);
    }
}

void Controls::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    // A cancelled touch fires nothing; its buttons show as released at the next touchPass.
    for (engine::Touch* touch : touches)
        removeTouchPoint(touch);
}

void Controls::onKeyReleased(int keyCode, engine::Event* event)
{
    // The back key acts as the pause button and is ignored while the game is already paused.
    if (keyCode != static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK) || !isInputAllowed())
        return;
    if (event)
        event->stopPropagation();
    QVUtils::dispatchCustomEvent("PAUSE_BUTTON_PRESSED", this);
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
}

void Controls::enteredBackground()
{
    // If the player has already paused, no second pause event goes out. Unlike the button, this
    // path plays no sound.
    if (!isInputAllowed())
        return;
    pauseCatchTexts();
    QVUtils::dispatchCustomEvent("PAUSE_BUTTON_PRESSED", this);
}

void Controls::removeTouchPoint(const engine::Touch* touch)
{
    // A touch may be in one list, both or neither; a missing one is no error.
    auto drop = [touch](std::vector<std::shared_ptr<TouchPointInfo>>& list) {
        const auto found = std::find_if(list.begin(), list.end(), [touch](const auto& held) { return held->touch == touch; });
        if (found != list.end())
            list.erase(found);
    };
    drop(touchPoints);
    drop(freeTouchPoints);
}

std::shared_ptr<TouchPointInfo> Controls::latestTouchPointForMovingPlayer() const
{
    // The newest finger still down leads. When it lifts, the one before it takes over.
    return freeTouchPoints.empty() ? nullptr : freeTouchPoints.back();
}

std::shared_ptr<TouchPointInfo> Controls::lastTouchPosition()
{
    if (!lastFreeTouch)
        return nullptr;
    // Hands out a copy of the position and forgets the touch, so each free touch is answered at
    // most once, even after it has ended.
    auto copy = TouchPointInfo::create(lastFreeTouch->currentPoint);
    lastFreeTouch.reset();
    return copy;
}

bool Controls::isOneTouchMode() const
{
    return DebugVariables::sharedVariables()->oneTouchControls;
}

float Controls::getGunAngle() const
{
    // Being set is what counts here, so a direct aim of 0 still wins over the computed angle.
    return aimInput ? *aimInput : gunAngle;
}

float Controls::moveRatio() const
{
    // Here 0 means no direct input, so a direct input cannot force a standstill against held
    // buttons.
    return moveInput != 0.0f ? moveInput : currentMoveRatio;
}

void Controls::updateMovingDirections(float direction)
{
    // The ramp moves once a frame; without this a second poll would speed it up and scale the
    // ratio twice.
    if (movePollFrame == currentFrame())
        return;
    movePollFrame = currentFrame();
    bool rampUp = false;
    if (experimentalControls || isOneTouchMode()) {
        currentMoveRatio = direction;
        rampUp = direction != 0.0f;
    } else if (leftHeld && !rightHeld) {
        // While aiming in a mysterious level the arrows turn the gun, so they set no new
        // direction, and the falling ramp brings any leftover movement to zero.
        if (!mysteriousAiming) {
            currentMoveRatio = -1.0f;
            rampUp = true;
        }
    } else if (rightHeld && !leftHeld) {
        if (!mysteriousAiming) {
            currentMoveRatio = 1.0f;
            rampUp = true;
        }
    } else {
        currentMoveRatio = 0.0f;
    }
    // Full speed takes five frames of 0.2. Releasing stops the player at once, as the ratio
    // becomes 0, but the ramp falls gradually: after two frames off it stands at 0.6, so a quick
    // new press starts at 0.8.
    moveRamp = rampUp ? std::min(moveRamp + 0.2f, 1.0f) : std::max(moveRamp - 0.2f, 0.0f);
    currentMoveRatio *= moveRamp;
}

bool Controls::tryingToJump() const
{
    // Three sources: the jump button outside the experimental scheme, a direct input, and the
    // one-touch request, which counts in that mode alone.
    return (!experimentalControls && jumpHeld) || jumpInput || (isOneTouchMode() && touchJumpRequested);
}

bool Controls::isJumping()
{
    // A second poll in the same frame answers as the first did.
    if (jumpPollFrame == currentFrame())
        return jumpAnswer;
    jumpPollFrame = currentFrame();
    // After a jump has started the answer is no until jumpReady is set again; jumpingDelayFinished
    // is called 0.1 s after the start.
    if (!jumpReady)
        return jumpAnswer = false;
    jumpStarted = tryingToJump();
    if (jumpStarted) {
        jumpReady = false;
        scheduleOnce([this](float) { jumpingDelayFinished(); }, 0.1f, "delayed_jumping_finished");
    }
    return jumpAnswer = jumpStarted;
}

bool Controls::isShooting()
{
    // The player polls once a frame; a second poll in the same frame answers as the first did.
    if (shotPollFrame == currentFrame())
        return shotFired;
    shotPollFrame = currentFrame();
    // A direct shot is taken once, by this poll, ahead of the touches.
    const bool direct = shootInput;
    shootInput = false;
    const float v = shootPressed ? 1.0f : 0.0f;
    // Weapons that do not fire on release shoot for as long as the button is pressed.
    if (!shootOnRelease) {
        lastShootValue = v;
        return shotFired = direct || v > shootThreshold;
    }
    // A release shot needs the press to have ended since the last poll and the count armed by
    // lifting inside the button. Locked controls hold it back.
    if (v == 0.0f && lastShootValue > shootThreshold && releaseCount >= releaseCountNeeded && !controlsLocked) {
        shotCooldownFrames = 10;
        shotFired = true;
        // Outside this mode updateGunAngle clears the count when the button is up. It does not do
        // so while aiming here, so the shot must clear it, or a later slide off the button would
        // fire too.
        if (mysteriousAiming)
            releaseCount = 0;
    } else {
        shotFired = direct;
    }
    // Stored after the test, which needs the value of the poll before.
    lastShootValue = v;
    return shotFired;
}

void Controls::updateGunAngle()
{
    const float ratio = frameRatio();
    const float shootValue = shootPressed ? 1.0f : 0.0f;
    // After a release shot the angle is left as it was for about 10 frames, so it does not drop
    // back while the shot is under way. One step at 60 per second: 10 - 1.00002 + 0.001 = 9.00098,
    // cut to 9.
    if (shotCooldownFrames >= 1) {
        // The ratio carries float slack (1.00002 at 60 per second): cut off plainly, the count would fall by 2
        // a frame at either rate.
        shotCooldownFrames = static_cast<int>(static_cast<float>(shotCooldownFrames) - ratio + 0.001f);
        return;
    }
    // With the button up and no shot under way, the angle reads -1 and an armed release is
    // dropped.
    if (shootThreshold > shootValue && !mysteriousAiming) {
        gunAngle = -1.0f;
        releaseCount = 0;
        return;
    }
    if (mysteriousAiming) {
        const bool steering = controlsEnabled && !controlsLocked;
        if (leftHeld && steering)
            aimRatio += 0.025f * ratio;
        if (rightHeld && steering)
            aimRatio -= 0.025f * ratio;
        // At 0.025 a sixtieth, going from -1 to 1 takes 80 steps, about 1.3 s. The angle then runs
        // from -75 to 25, with -25 at the middle.
        aimRatio = std::clamp(aimRatio, -1.0f, 1.0f);
        gunAngle = aimRatio * 50.0f - 25.0f;
        return;
    }
    if (dragAimingEnabled || dragAimingEnabledAlt) {
        // Maps a drag to -35 through 45 degrees: a drag of 15 gives a ratio of 0.5 and 25 degrees.
        // The ratio was set by the update before, after this method had run.
        gunAngle = aimRatio * 40.0f + 5.0f;
        return;
    }
    switch (selectedWeaponId) {
    case 0:
    case 3: gunAngle = defaultAngle0; break;
    case 1: gunAngle = defaultAngle1; break;
    case 2: gunAngle = defaultAngle2; break;
    case 10: gunAngle = defaultAngle10; break;
    case 4:
    case 5:
    case 7:
    case 8:
    case 9: gunAngle = GameData::sharedData()->weaponDefaultAngleWithId(selectedWeaponId); break;
    case 6: gunAngle = 45.0f; break;
    default: gunAngle = 0.0f; break;
    }
}

void Controls::touchPass()
{
    // Must be read before the flags are cleared; it tells a new press from a held one for the drag
    // below.
    const bool shootWasHeld = shootHeld;
    jumpHeld = trapPickUpHeld = leftHeld = rightHeld = trapHeld = baitHeld = shootHeld = rankHeld = challengeHeld = false;
    primaryWeaponHeld = secondaryWeaponHeld = weaponChangeHeld = pauseHeld = debugHeld = false;
    chargingWeapon = false;
    aimDragOffset = 0.0f;
    // Leaving here with the flags already cleared releases all buttons, also under fingers that
    // are still down.
    if (!((controlsEnabled && !controlsLocked) || levelHasEnded))
        return;
    bool shotOwned = false;
    for (const auto& record : touchPoints) {
        const Vec2 P = record->currentPoint;
        const int K = record->touchType;
        debugHeld = debugHeld || (K == kTouchDebug && debugRect.containsPoint(P));
        pauseHeld = pauseHeld || (K == kTouchPause && pauseRect.containsPoint(P));
        rankHeld = rankHeld || (K == kTouchRank && rankButtonRect.containsPoint(P));
        challengeHeld = challengeHeld || (K == kTouchChallenge && challengeBarRect.containsPoint(P));
        trapPickUpHeld = trapPickUpHeld || (!restrictedControls && trapPickUpRect.containsPoint(P));
        if (leftMoveRect.containsPoint(P)) {
            // Confusion ignores the press, but touching the area still hides the aim tip.
            leftHeld = leftHeld || !confusedMode;
            hidePossibleMysteriousAimTip();
        }
        if (rightMoveRect.containsPoint(P)) {
            rightHeld = rightHeld || !confusedMode;
            hidePossibleMysteriousAimTip();
        }
        jumpHeld = jumpHeld || (!restrictedControls && jumpRect.containsPoint(P) && !jumpBlocked);
        baitHeld = baitHeld || (!restrictedControls && baitRect.containsPoint(P));
        trapHeld = trapHeld || (!restrictedControls && trapRect.containsPoint(P));
        if (!experimentalControls) {
            weaponChangeHeld =
                weaponChangeHeld || (!restrictedControls && K == kTouchWeaponChange && weaponChangeRect.containsPoint(P));
        } else if (!primaryWeaponHeld && !secondaryWeaponHeld && K == kTouchWeaponChange &&
                   weaponChangeRect.containsPoint(P)) {
            (primaryWeaponActive ? secondaryWeaponHeld : primaryWeaponHeld) = true;
        }
        // The lock is tested again because the pass also runs, locked or not, after the level has
        // ended.
        if (shootingEnabled && !controlsLocked && shootRect.containsPoint(P)) {
            chargingWeapon = true;
            if (!shotOwned) {
                // The first touch in the shoot button owns the shot and its drag for the frame.
                shotOwned = true;
                shootHeld = true;
                if (shootWasHeld) {
                    // A drag starts after more than 5 units and is then measured from that point,
                    // so the aim does not jump. Pressed at 200, a finger at 203 does nothing; at
                    // 206 the drag starts with offset 0, and 216 gives 10.
                    const float d = P.y - aimDragAnchorY;
                    if (aimDragActive) {
                        aimDragOffset = d;
                    } else if (std::fabs(d) > 5.0f) {
                        aimDragActive = true;
                        aimDragAnchorY = P.y;
                    }
                } else {
                    aimDragAnchorY = P.y;
                    aimDragActive = false;
                }
            }
        }
    }
}

// Runs each frame for the buttons here, so the press and release methods must bear repeated calls
// in an unchanged state.
void Controls::updatePressLooks()
{
    leftHeld ? leftMoveButtonPressAnimation() : leftMoveButtonReleaseAnimation();
    rightHeld ? rightMoveButtonPressAnimation() : rightMoveButtonReleaseAnimation();
    jumpHeld ? jumpButtonPressAnimation() : jumpButtonReleaseAnimation();
    pauseHeld ? pauseButtonPressAnimation() : pauseButtonReleaseAnimation();
    rankHeld ? zombieButtonPressAnimation() : zombieButtonReleaseAnimation();
    // A held but empty button gets neither call and keeps its look. The trap button works the same
    // way.
    if (!baitHeld)
        baitButtonReleaseAnimation();
    else if (!baitButtonEmpty)
        baitButtonPressAnimation();
    if (!trapHeld)
        trapButtonReleaseAnimation();
    else if (!trapButtonEmpty)
        trapButtonPressAnimation();
    primaryWeaponHeld ? weaponChangeButtonPrimaryPressAnimation() : weaponChangeButtonPrimaryReleaseAnimation();
    secondaryWeaponHeld ? weaponChangeButtonSecondaryPressAnimation() : weaponChangeButtonSecondaryReleaseAnimation();
    weaponChangeHeld ? weaponChangeButtonGenericPressAnimation() : weaponChangeButtonGenericReleaseAnimation();
}

void Controls::update(float dt)
{
    plutoniumCollectDelay = std::max(0.0f, plutoniumCollectDelay - dt);
    resourceCollectDelay = std::max(0.0f, resourceCollectDelay - dt);
    const auto data = GameData::sharedData();
    if (mysteriousLevel && !DebugVariables::sharedVariables()->skipMysteriousIntro) {
        // The tip is asked for each frame once the time is up, until its tutorial is completed, so
        // the show method must bear repeated calls.
        mysteriousAimTipDelay -= dt;
        if (mysteriousAimTipDelay < 0.0f && !data->isTutorialCompleted('g'))
            showMysteriousAimTip();
        mysteriousShootTipDelay -= dt;
        if (mysteriousShootTipDelay < 0.0f && !data->isTutorialCompleted('h'))
            showMysteriousShootTip();
    }
    if (!data->isAnyChallengeRunning()) {
        if (trapChallengeIndicator)
            trapChallengeIndicator->setVisible(false);
        if (weaponChallengeIndicator)
            weaponChallengeIndicator->setVisible(false);
        if (!challengeBarRemoved && challengeBarShown && currentChallenge && currentChallenge->status == 3)
            removeChallengeBar();
    }
    flyQueuedChallengeIndicators();
    layOutZombieIconStacks();
    const float ratio = frameRatio();
    if (baitCooldown > 0.0f) {
        baitCooldown -= ratio;
        // True in the one frame in which the cooldown crosses zero, since the outer test fails
        // from then on. A bait with no uses left gets its extra throw here.
        if (baitCooldown <= 0.0f && selectedBaitId != EquipmentIdNone && itemUsageCountLeftWithItemId(selectedBaitId) < 1) {
            baitUsageOverride = true;
            updateBaitButtonAppearance();
        }
    }
    if (trapCooldown > 0.0f)
        trapCooldown -= ratio;
    // Comes before touchPass on purpose of order: in the frame after a lift it still sees the old
    // press, so neither the angle nor the armed release is wiped before isShooting can take the
    // shot.
    updateGunAngle();
    touchPass();
    updatePressLooks();
    // 30 units of drag either way are full deflection; anything beyond is cut off.
    const float clamped = std::clamp(aimDragOffset, -30.0f, 30.0f);
    const bool dragAiming = dragAimingEnabled || dragAimingEnabledAlt;
    if (dragAiming)
        aimRatio = clamped / 30.0f;
    if (shootButton) {
        // Covers 30 percent of the remaining way each frame: 30 units off becomes 21, then 14.7.
        // Without drag aiming the button settles at its base height.
        const float target = shootButtonBaseY + (dragAiming ? clamped : 0.0f);
        shootButton->setPositionY(shootButton->getPositionY() + (target - shootButton->getPositionY()) * 0.3f);
    }
    // shootPressed, read by isShooting and updateGunAngle, follows the held flag but does not rise
    // while the weapon is sealed. A finger kept down through the seal starts the press when it
    // ends.
    if (!shootHeld) {
        if (shootPressShown)
            weaponButtonReleaseAnimation();
        shootPressed = false;
    } else if (!weaponSealed && !shootPressShown) {
        hidePossibleMysteriousShootTip();
        weaponButtonPressAnimation();
        shootPressed = true;
    }
}
