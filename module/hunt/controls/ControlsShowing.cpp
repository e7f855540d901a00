// Sliding the button groups out and in, switching input and shooting, pausing, the level's end, and the press
// and release looks of every button.
#include "module/hunt/controls/Controls.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Sprite.h"
#include "module/hunt/controls/HudPieces.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/util/TextContainer.h"

using engine::Vec2;

namespace {

/// One press look: the node, its two scales and the sprites it swaps (may be empty).
void pressLook(bool& shown, bool press, engine::Node* node, float scale, engine::Node* normal, engine::Node* pressed)
{
    // shown refers to the button's own member flag, so a repeated press or release does nothing
    // and the animation does not restart. Without a node the flag stays unchanged too.
    if (shown == press || !node)
        return;
    shown = press;
    // Stops everything running on the node, such as a highlight's pulse, so the scale settles at
    // the requested value.
    node->stopAllActions();
    node->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.05f, scale)));
    if (normal)
        normal->setVisible(!press);
    if (pressed)
        pressed->setVisible(press);
}

} // namespace

// Moves a node to an absolute position, so repeating a slide does not add up. A tag of 0 or more
// runs the move through runTagged; a negative tag runs it as a plain action beside whatever the
// node is already doing. Null nodes are skipped, which lets callers pass optional pieces
// unchecked.
void Controls::slide(const std::shared_ptr<engine::Node>& node, const Vec2& to, float duration, bool easeIn, int tag)
{
    if (!node)
        return;
    engine::ActionInterval* move = engine::MoveTo::create(duration, to);
    engine::Action* eased = easeIn ? static_cast<engine::Action*>(engine::EaseSineIn::create(move))
                                   : static_cast<engine::Action*>(engine::EaseSineOut::create(move));
    if (tag >= 0) {
        hud_pieces::runTagged(node.get(), eased, tag);
    } else {
        node->runAction(eased);
    }
}

// Docks the top panels instead of hiding them, and drops the recorded free touches, so none of
// them carries over to the time when the controls are enabled again.
void Controls::disableControls()
{
    closeRankInfoPanel();
    closeChallengeInfoPanel();
    closeHomelandInfoPanel();
    controlsEnabled = false;
    freeTouchPoints.clear();
}

// Clears the whole HUD, including the top panels and the pause button. The currency indicator goes
// along only on request, because the end screen keeps it. showAndEnableEverything is the
// counterpart.
void Controls::hideAndDisableEverything(bool instant, bool withCurrency)
{
    disableEverything();
    hidePossiblePowerTip();
    // Instant hiding uses the same slides with zero duration. The top panels don't take this value
    // and still need their 0.3 seconds.
    const float T = instant ? 0.0f : 0.3f;
    slide(buttonLayer, Vec2(0, -300), T, true, kSlideTag);
    if (withCurrency)
        slide(currencyIndicator, Vec2(0, 120), T, true, kSlideTag);
    // The target is worked out from the stored resting position, not the current one, so hiding
    // twice does not push the box down by another 300.
    slide(trapCountBox, trapCountBoxPosition - Vec2(0, 300), T, true, kSlideTag);
    hideInfoPanels();
    if (pauseButton)
        pauseButton->setVisible(false);
    slide(weaponCountBox, weaponCountBoxPosition - Vec2(0, 300), T, true, kSlideTag);
    // While this is set, weaponChanged draws the gun faces dimmed.
    weaponSealed = true;
    updateBaitButtonAppearance();
    updateTrapButtonAppearance();
}

void Controls::showAndEnableEverything()
{
    controlsEnabled = true;
    // Must come before weaponChanged, which reads the flag to choose opacity 102 or 255 for the
    // faces. If the selected id is EquipmentIdNoWeapon, weaponChanged sets the flag again.
    weaponSealed = false;
    weaponChanged(selectedWeaponId);
    updateBaitButtonAppearance();
    updateTrapButtonAppearance();
    // With controlsLocked the button layer and the trap box stay down, while the pause button, the
    // panels and the weapon box still return.
    if (!controlsLocked) {
        slide(buttonLayer, Vec2(0, 0), 0.3f, false, kSlideTag);
        slide(trapCountBox, trapCountBoxPosition, 0.3f, false, kSlideTag);
    }
    if (pauseButton)
        pauseButton->setVisible(true);
    showInfoPanels();
    slide(weaponCountBox, weaponCountBoxPosition, 0.3f, false, kSlideTag);
}

// A lighter form than hideAndDisableEverything: the pause button stays, the currency indicator is
// not moved, and the top panels are docked by disableControls, not slid away. The black bars are
// optional.
void Controls::hideAndDisableControls(bool instant, bool withBlackBars)
{
    hidePossiblePowerTip();
    disableControls();
    const float T = instant ? 0.0f : 0.5f;
    slide(buttonLayer, Vec2(0, -300), T, true, -1);
    slide(weaponCountBox, weaponCountBoxPosition - Vec2(0, 300), T, true, -1);
    slide(trapCountBox, trapCountBoxPosition - Vec2(0, 300), T, true, -1);
    if (withBlackBars)
        overlayShowBlackBars(instant);
}

void Controls::showAndEnableControls()
{
    if (!controlsLocked && buttonLayer) {
        // Enabling hangs on the end of this sequence. Stopping the layer's actions before that
        // leaves controlsEnabled false, and the callback holds a bare this, so the HUD must still
        // exist when it fires.
        buttonLayer->runAction(engine::Sequence::create(
            engine::EaseSineOut::create(engine::MoveTo::create(0.3f, Vec2(0, 0))),
            engine::CallFunc::create([this] { controlsEnabled = true; })));
        slide(weaponCountBox, weaponCountBoxPosition, 0.3f, false, -1);
        slide(trapCountBox, trapCountBoxPosition, 0.3f, false, -1);
    }
    overlayHideBlackBars();
}

void Controls::disableShooting()
{
    if (shootButton)
        shootButton->setVisible(false);
    shootingEnabled = false;
}

// Also lifts the weapon seal, and refreshes the faces through weaponChanged after that so they are
// drawn at full opacity.
void Controls::enableShooting()
{
    shootingEnabled = true;
    if (shootButton)
        shootButton->setVisible(true);
    weaponSealed = false;
    weaponChanged(selectedWeaponId);
    if (shootButton) {
        // Ends a running pulse and brings the button back to its resting scale. A highlight meant
        // to last must therefore be started after this method, as taskCompleted does.
        shootButton->stopAllActions();
        shootButton->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.3f, controlsScale)));
    }
}

void Controls::gamePausedByPlayer()
{
    pausedByPlayer = true;
    hideAndDisableEverything(false, true);
}

void Controls::gameResumedByPlayer()
{
    pausedByPlayer = false;
    showAndEnableEverything();
}

// Turns off interaction for the whole HUD node, on top of the flag.
void Controls::levelEnded()
{
    levelHasEnded = true;
    QVUtils::setUserInteractionEnabled(this, 0);
}

void Controls::endScreenShowing()
{
    endScreenUp = true;
    hideAndDisableEverything(false, false);
    engine::Node* parent = getParent();
    // The indicator moves up to the HUD's parent so it no longer depends on this node being shown.
    // The parent check makes a second call skip the move.
    if (currencyIndicator && parent && currencyIndicator->getParent() == this) {
        // The extra reference holds the indicator while it has no parent. Removing it without
        // cleanup leaves its actions in place.
        auto keep = currencyIndicator;
        currencyIndicator->removeFromParentAndCleanup(false);
        parent->addChild(keep.get(), 10);
    }
}

// Gathers those of the six text and digit nodes that exist. The pointers are borrowed from the
// members, so use the list at once and don't store it; pauseCatchTexts and resumeAnimations build
// a new one per call.
std::vector<engine::Node*> Controls::catchTextNodes() const
{
    std::vector<engine::Node*> nodes;
    for (const auto& node : {catchTextLine1, catchTextLine2, catchTextLine3, countdownDigit1, countdownDigit2, countdownDigit3})
        if (node)
            nodes.push_back(node.get());
    return nodes;
}

void Controls::pauseCatchTexts()
{
    for (engine::Node* node : catchTextNodes())
        node->pause();
}

void Controls::resumeAnimations()
{
    for (engine::Node* node : catchTextNodes())
        node->resume();
}

// Press and release share one flag, leftPressShown, and scales are relative to controlsScale: at
// 0.8 the button shrinks to 0.76 and returns to 0.8. The other move and jump methods follow the
// same pattern.
void Controls::leftMoveButtonPressAnimation()
{
    pressLook(leftPressShown, true, leftMoveButton.get(), 0.95f * controlsScale, leftMoveSprite.get(), leftMovePressedSprite.get());
}

void Controls::leftMoveButtonReleaseAnimation()
{
    pressLook(leftPressShown, false, leftMoveButton.get(), controlsScale, leftMoveSprite.get(), leftMovePressedSprite.get());
}

void Controls::rightMoveButtonPressAnimation()
{
    pressLook(rightPressShown, true, rightMoveButton.get(), 0.95f * controlsScale, rightMoveSprite.get(),
              rightMovePressedSprite.get());
}

void Controls::rightMoveButtonReleaseAnimation()
{
    pressLook(rightPressShown, false, rightMoveButton.get(), controlsScale, rightMoveSprite.get(), rightMovePressedSprite.get());
}

void Controls::jumpButtonPressAnimation()
{
    pressLook(jumpPressShown, true, jumpButton.get(), 0.95f * controlsScale, jumpSprite.get(), jumpPressedSprite.get());
}

void Controls::jumpButtonReleaseAnimation()
{
    pressLook(jumpPressShown, false, jumpButton.get(), controlsScale, jumpSprite.get(), jumpPressedSprite.get());
}

// This button has no pressed sprite to swap, so the feedback is scale alone, with a stronger
// shrink than the move buttons get.
void Controls::trapButtonPressAnimation()
{
    pressLook(trapPressShown, true, trapButton.get(), 0.85f * controlsScale, nullptr, nullptr);
}

void Controls::trapButtonReleaseAnimation()
{
    pressLook(trapPressShown, false, trapButton.get(), controlsScale, nullptr, nullptr);
}

void Controls::baitButtonPressAnimation()
{
    pressLook(baitPressShown, true, baitButton.get(), 0.85f * controlsScale, nullptr, nullptr);
}

void Controls::baitButtonReleaseAnimation()
{
    pressLook(baitPressShown, false, baitButton.get(), controlsScale, nullptr, nullptr);
}

void Controls::weaponButtonPressAnimation()
{
    // Read before pressLook changes the flag, so the charge texts are hidden on the change to
    // pressed and not on repeated calls.
    const bool was = shootPressShown;
    pressLook(shootPressShown, true, shootButton.get(), 0.8f * controlsScale, nullptr, nullptr);
    if (!was)
        for (const auto& text : chargeTexts)
            text->setVisible(false);
}

void Controls::weaponButtonReleaseAnimation()
{
    // The old value is needed here too: the texts come back only if a press was really showing.
    const bool was = shootPressShown;
    pressLook(shootPressShown, false, shootButton.get(), controlsScale, nullptr, nullptr);
    if (was)
        for (const auto& text : chargeTexts)
            text->setVisible(true);
}

void Controls::weaponChangeButtonPrimaryPressAnimation()
{
    pressLook(primaryPressShown, true, primaryWeaponButton.get(), 0.85f * controlsScale, nullptr, nullptr);
}

void Controls::weaponChangeButtonPrimaryReleaseAnimation()
{
    pressLook(primaryPressShown, false, primaryWeaponButton.get(), controlsScale, nullptr, nullptr);
}

void Controls::weaponChangeButtonSecondaryPressAnimation()
{
    pressLook(secondaryPressShown, true, secondaryWeaponButton.get(), 0.85f * controlsScale, nullptr, nullptr);
}

void Controls::weaponChangeButtonSecondaryReleaseAnimation()
{
    pressLook(secondaryPressShown, false, secondaryWeaponButton.get(), controlsScale, nullptr, nullptr);
}

// The content node is scaled, not the button itself, so it rests at 1 and not at controlsScale.
void Controls::weaponChangeButtonGenericPressAnimation()
{
    pressLook(weaponChangePressShown, true, weaponChangeContent.get(), 0.85f, nullptr, nullptr);
}

void Controls::weaponChangeButtonGenericReleaseAnimation()
{
    pressLook(weaponChangePressShown, false, weaponChangeContent.get(), 1.0f, nullptr, nullptr);
}

void Controls::pauseButtonPressAnimation()
{
    // The pause button belongs to the top panels' scale, so its resting size is panelScale.
    pressLook(pausePressShown, true, pauseButton.get(), 0.95f * panelScale, pauseSprite.get(), pausePressedSprite.get());
}

void Controls::pauseButtonReleaseAnimation()
{
    pressLook(pausePressShown, false, pauseButton.get(), panelScale, pauseSprite.get(), pausePressedSprite.get());
}

void Controls::zombieButtonPressAnimation()
{
    // The icon belongs to the level progress bar and is looked up on each call. Without a bar it
    // is null, and pressLook then leaves the flag untouched.
    engine::Node* icon = levelProgressBar ? levelProgressBar->barIcon.get() : nullptr;
    pressLook(zombieIconPressShown, true, icon, 0.95f, nullptr, nullptr);
}

void Controls::zombieButtonReleaseAnimation()
{
    engine::Node* icon = levelProgressBar ? levelProgressBar->barIcon.get() : nullptr;
    pressLook(zombieIconPressShown, false, icon, 1.0f, nullptr, nullptr);
}
