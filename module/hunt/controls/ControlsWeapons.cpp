// The carried guns: which one is selected, its face on the shoot button, the weapon-change button while two
// guns have ammunition, the secondary gun's count, and the harpoon's tuning values.
#include "module/hunt/controls/Controls.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/WeaponInfo.h"
#include "module/hunt/controls/HudPieces.h"
#include "module/hunt/controls/InventoryItem.h"
#include "module/ui/ChallengeIndicator.h"
#include "module/util/DebugVariables.h"

#include <algorithm>

namespace {

/// The running state's hunt kind of the long-range mode.
constexpr int32_t kLongRangeLevelKind = 6;

// Tells the harpoon guns, which fill the primary slot, from other weapons, which go to the
// secondary one.
bool isPrimaryId(EquipmentIds id)
{
    return id == EquipmentIdHarpoon1 || id == EquipmentIdHarpoon2 || id == EquipmentIdHarpoon3 ||
           id == EquipmentIdMysteriousHarpoonGun;
}

/// The index of the shoot button's face for the weapon; -1 for none.
int faceOfWeapon(EquipmentIds id)
{
    // Several guns share a face, and the faces don't follow the id order: 6, 7 and 8 map to 5, 4
    // and 3. The order of shootFaces must match these indices.
    switch (id) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 10: return 0;
    case 4: return 1;
    case 5:
    case 9: return 2;
    case 6: return 5;
    case 7: return 4;
    case 8: return 3;
    default: return -1;
    }
}

/// The icon holder of the weapon buttons for the weapon; -1 for none.
int primaryIconOf(EquipmentIds id)
{
    switch (id) {
    case 0: return 0;
    case 1:
    case 3: return 1;
    case 2:
    case 10: return 2;
    default: return -1;
    }
}

// Weapon 6 has a face on the shoot button but no icon here, so it gives -1 and no secondary icon
// is shown for it.
int secondaryIconOf(EquipmentIds id)
{
    switch (id) {
    case 4: return 0;
    case 5:
    case 9: return 1;
    case 8: return 2;
    case 7: return 3;
    default: return -1;
    }
}

// The slot doesn't own its label, so the link is locked first and a label that is gone is skipped.
void showLabelCount(const std::weak_ptr<engine::Label>& link, int count)
{
    if (auto label = link.lock())
        label->setString(QVUtils::sprintf("%d", count));
}

} // namespace

// A harpoon becomes the primary gun and its tuning is loaded at once; another gun replaces the
// secondary one. EquipmentIdNoWeapon joins the list without filling a slot. Duplicates are not
// filtered, and lookups find the first entry.
void Controls::addWeaponWithId(EquipmentIds weaponId)
{
    if (isPrimaryId(weaponId)) {
        primaryWeaponId = weaponId;
        updateWeaponFeaturesWithId(weaponId);
    } else if (weaponId != EquipmentIdNoWeapon) {
        secondaryWeaponId = weaponId;
    }
    weapons.push_back(weaponId);
    updateWeaponChangeButtons();
    updateChallengeIconForCurrentWeapon();
}

// Turns the index into an id. An index outside the list, which includes an empty list, gives
// EquipmentIdNone.
EquipmentIds Controls::selectedWeapon() const
{
    if (selectedWeaponIndex < 0 || selectedWeaponIndex >= static_cast<int>(weapons.size()))
        return EquipmentIdNone;
    return weapons[selectedWeaponIndex];
}

bool Controls::hasWeaponWithWeaponId(EquipmentIds weaponId) const
{
    return std::find(weapons.begin(), weapons.end(), weaponId) != weapons.end();
}

// Changes the index and the challenge icon only. The shoot button's face and the slot highlight
// follow from weaponChanged, which keeps its own selectedWeaponId.
void Controls::switchToWeaponWithId(EquipmentIds weaponId)
{
    const auto found = std::find(weapons.begin(), weapons.end(), weaponId);
    // A gun that isn't carried leaves the selection as it is and just refreshes the buttons.
    if (found == weapons.end()) {
        updateWeaponChangeButtons();
        return;
    }
    // Must be read before the index moves, or the old gun could not be deselected later.
    previousWeaponId = selectedWeapon();
    selectedWeaponIndex = static_cast<int>(found - weapons.begin());
    updateChallengeIconForCurrentWeapon();
}

// Toggles between the primary and the secondary gun, and only towards a gun that has ammunition.
// If the selected gun is neither of them, nothing is switched.
void Controls::switchToNextWeapon(bool bounceWhenEmpty)
{
    const EquipmentIds selected = selectedWeapon();
    previousWeaponId = selected;
    // A weapon without a slot counts as empty.
    auto holdsAmmo = [this](EquipmentIds id) {
        const auto slot = inventoryItemWithId(id);
        return slot && slot->itemCount > 0;
    };
    if (selected == primaryWeaponId) {
        if (secondaryWeaponId == EquipmentIdNone)
            return;
        if (holdsAmmo(secondaryWeaponId)) {
            // Reached only with ammunition in the secondary slot. With a count of 0 the selection
            // stays, and the count box bounces if the caller asked for it; the way back to the
            // primary gun has no such bounce.
            switchToWeaponWithId(secondaryWeaponId);
        } else if (bounceWhenEmpty && weaponCountBox) {
            // The box rests at the controls scale; the bounce returns there (1.2 and 1 at the plain scale).
            const float rest = controlsScale;
            weaponCountBox->runAction(
                engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.1f, 1.2f * rest)),
                                         engine::EaseSineInOut::create(engine::ScaleTo::create(0.15f, rest))));
        }
    } else if (selected == secondaryWeaponId && primaryWeaponId != EquipmentIdNone) {
        if (holdsAmmo(primaryWeaponId))
            switchToWeaponWithId(primaryWeaponId);
    }
}

void Controls::weaponChanged(EquipmentIds weaponId)
{
    // The old slot is deselected before the new one is selected. When both ids are the same, as in
    // a plain refresh, the slot therefore ends up selected.
    if (previousWeaponId != EquipmentIdNoWeapon)
        if (const auto previous = inventoryItemWithId(previousWeaponId))
            previous->deselectItem();
    if (const auto slot = inventoryItemWithId(weaponId))
        slot->selectItem();
    selectedWeaponId = weaponId;
    // With no weapon the face that was showing stays, dimmed to 102 of 255, or 40 percent. The
    // count is hidden through its opacity, and the weapon is sealed, even if the caller has just
    // lifted the seal.
    if (weaponId == EquipmentIdNoWeapon) {
        for (const auto& face : shootFaces)
            face->setOpacity(102);
        if (weaponCountLabel)
            weaponCountLabel->setOpacity(0);
        weaponSealed = true;
        return;
    }
    if (weaponCountLabel)
        weaponCountLabel->setOpacity(255);
    // All faces are hidden and given the same opacity first, so exactly one can be shown below.
    for (const auto& face : shootFaces) {
        face->setVisible(false);
        face->setOpacity(weaponSealed ? 102 : 255);
    }
    const int face = faceOfWeapon(weaponId);
    // A weapon without a face, or with an index beyond the loaded faces, leaves all of them
    // hidden.
    if (face >= 0 && face < static_cast<int>(shootFaces.size()))
        shootFaces[face]->setVisible(true);
}

void Controls::updatePrimaryWeaponWithWeaponId(EquipmentIds weaponId)
{
    // Set before the switch, because a gun that isn't in the list still leads to
    // updateWeaponChangeButtons, which picks the primary icon from this id.
    primaryWeaponId = weaponId;
    switchToWeaponWithId(weaponId);
}

void Controls::updatePrimaryWeaponFeatures()
{
    updateWeaponFeaturesWithId(primaryWeaponId);
}

// Copies one gun's figures into the shared tuning values. They stay there until the next
// successful call, so the gun loaded last sets them.
void Controls::updateWeaponFeaturesWithId(EquipmentIds weaponId)
{
    // The long-range mode tunes every gun from its own run's upgrades, not the player's equipment records.
    std::shared_ptr<HarpoonInfo> harpoon;
    if (GameState::sharedState()->levelKind == kLongRangeLevelKind) {
        harpoon = ItemsInfo::harpoonInfLonge(weaponId);
    } else {
        // Outside the long-range mode a secondary gun returns here and the harpoon's values remain
        // loaded.
        if (!isPrimaryId(weaponId))
            return;
        const auto record = GameData::sharedData()->equipmentDataWithId(weaponId);
        // A gun without an equipment record is tuned as if both upgrade levels were 0.
        harpoon = ItemsInfo::harpoonInfoWithId(weaponId, record ? record->upgradeLevel1 : 0,
                                               record ? record->upgradeLevel2 : 0);
    }
    if (!harpoon)
        return;
    auto* tuning = DebugVariables::sharedVariables().get();
    tuning->harpoonBaseSpeed = harpoon->baseSpeed + harpoon->baseSpeedBonus;
    tuning->harpoonChargeSpeed = harpoon->chargeSpeed + harpoon->chargeSpeedBonus;
    tuning->harpoonReload = harpoon->reloadSeconds;
    tuning->ropePieceCount = harpoon->ropePieces + harpoon->ropePiecesBonus;
    const float accessoryBonus = GameData::sharedData()->accessoryStatTotals().weaponBonus;
    // The accessory bonus is added to the base and to the charge part alike: powers of 10 and 20
    // with a bonus of 3 give 13 and 23.
    tuning->harpoonCountBase = static_cast<float>(harpoon->basePower) + accessoryBonus;
    tuning->harpoonCountScale = static_cast<float>(harpoon->chargePower) + accessoryBonus;
}

// Rebuilds icons, counts, touch area and visibility from the current ids and slot counts. It must
// run after those change, which is why the ammo methods call it last.
void Controls::updateWeaponChangeButtons()
{
    for (const auto& icon : primaryWeaponIcons)
        icon->setVisible(false);
    for (const auto& icon : secondaryWeaponIcons)
        icon->setVisible(false);
    const int primaryIcon = primaryIconOf(primaryWeaponId);
    if (primaryIcon >= 0 && primaryIcon < static_cast<int>(primaryWeaponIcons.size()))
        primaryWeaponIcons[primaryIcon]->setVisible(true);
    const int secondaryIcon = secondaryIconOf(secondaryWeaponId);
    if (secondaryIcon >= 0 && secondaryIcon < static_cast<int>(secondaryWeaponIcons.size()))
        secondaryWeaponIcons[secondaryIcon]->setVisible(true);
    if (secondaryWeaponId != EquipmentIdNone) {
        // A secondary gun without a slot is shown with a count of 0, and that brings up the empty
        // background in place of the normal one.
        const auto slot = inventoryItemWithId(secondaryWeaponId);
        const int count = slot ? slot->itemCount : 0;
        if (weaponCountLabel)
            weaponCountLabel->setString(QVUtils::sprintf("%d", count));
        if (weaponCountBackground)
            weaponCountBackground->setVisible(count >= 1);
        if (weaponCountEmptyBackground)
            weaponCountEmptyBackground->setVisible(count < 1);
    }
    const EquipmentIds selected = selectedWeapon();
    // With no selection primaryWeaponActive keeps its last value.
    if (selected != EquipmentIdNone) {
        primaryWeaponActive = selected == primaryWeaponId;
        if (!primaryWeaponActive)
            hidePossiblePowerTip();
    }
    // Counts weapon slots with ammunition, whichever guns they hold. The change button needs at
    // least two, since with one there is nothing to switch to.
    const auto armed = std::count_if(inventoryItems.begin(), inventoryItems.end(),
                                     [](const auto& slot) { return slot->isWeapon && slot->itemCount > 0; });
    const bool twoArmed = armed >= 2;
    auto setShown = [](const std::shared_ptr<engine::Sprite>& node, bool shown) {
        if (node)
            node->setVisible(shown);
    };
    if (twoArmed) {
        // The experimental layout uses a fixed area in the lower left corner. Otherwise the area
        // sits on top of the jump area, so jumpRect must be set before: with its y at 20 and its
        // height at 150, this one starts at 170.
        weaponChangeRect = experimentalControls
                               ? engine::Rect(0, 0, 290 * controlsScale, 140 * controlsScale)
                               : engine::Rect(jumpRect.origin.x, jumpRect.origin.y + jumpRect.size.height,
                                              jumpRect.size.width, 170 * panelScale);
        setShown(primaryWeaponButton, true);
        setShown(secondaryWeaponButton, true);
        setShown(weaponCountBox, true);
        if (weaponChangeTutorialPending)
            setShown(weaponChangeTip, true);
    } else {
        // An empty rect far outside the screen stands for no touch area.
        weaponChangeRect = engine::Rect(-10000, -10000, 0, 0);
        setShown(primaryWeaponButton, false);
        setShown(secondaryWeaponButton, false);
        setShown(weaponCountBox, false);
    }
    // Overrides part of what was set above, so it has to come after it. The normal layout uses the
    // single change button and shows the count box only while the secondary gun is selected; the
    // experimental one marks the active gun with a background instead.
    if (!experimentalControls) {
        setShown(primaryWeaponButton, false);
        setShown(secondaryWeaponButton, false);
        setShown(weaponChangeButton, twoArmed && !restrictedControls);
        setShown(weaponCountBox, twoArmed && selected == secondaryWeaponId);
    } else {
        setShown(primaryWeaponActiveBackground, primaryWeaponActive);
        setShown(secondaryWeaponActiveBackground, !primaryWeaponActive);
        setShown(weaponChangeButton, false);
    }
    // Comes last so that no branch above can show the box again.
    if (DebugVariables::sharedVariables()->hideHuntControls)
        setShown(weaponCountBox, false);
}

void Controls::updateChallengeIconForCurrentWeapon()
{
    const EquipmentIds selected = selectedWeapon();
    // Stored before the indicator check, so the game state learns the selected gun even in a HUD
    // without an indicator.
    GameState::sharedState()->challengeWeapon = selected;
    if (!weaponChallengeIndicator)
        return;
    weaponChallengeIndicator->setVisible(false);
    const auto data = GameData::sharedData();
    const int32_t wanted = data->challengeActiveForEquipment();
    // Shown only to suggest switching to the secondary gun.
    if (data->shouldAddChallengeIconForCatchWithCertainEquipment() && wanted != selected && wanted == secondaryWeaponId)
        weaponChallengeIndicator->setVisible(true);
}

// Sets the count outright, where addAmmo adds to it.
void Controls::updateAmmo(int count, EquipmentIds weaponId)
{
    if (const auto slot = inventoryItemWithId(weaponId)) {
        slot->itemCount = count;
        showLabelCount(slot->linkedLabel, count);
    }
    // If no weapon was usable, the new count may have changed that. The slot is updated first
    // because switchToNextWeapon reads its itemCount.
    if (selectedWeaponId == EquipmentIdNoWeapon)
        switchToNextWeapon(false);
    updateWeaponChangeButtons();
}

void Controls::addAmmo(int amount, EquipmentIds weaponId)
{
    if (const auto slot = inventoryItemWithId(weaponId)) {
        slot->itemCount += amount;
        showLabelCount(slot->linkedLabel, slot->itemCount);
    }
    // The bouncing label shows the secondary gun's count, so ammunition for other guns does not
    // move it.
    if (weaponId == secondaryWeaponId)
        bounceWeaponCountLabel();
    if (selectedWeaponId == EquipmentIdNoWeapon)
        switchToNextWeapon(false);
    updateWeaponChangeButtons();
}

void Controls::raiseItemCountWithItemId(EquipmentIds itemId, int amount)
{
    // Called before the slot lookup, so it also happens for an item that has no slot.
    itemCountRaisedWithItemId(itemId);
    const auto slot = inventoryItemWithId(itemId);
    if (!slot)
        return;
    slot->itemCount += amount;
    showLabelCount(slot->linkedLabel, slot->itemCount);
    // The bait button has its own count label beside the slot's, and it is changed only when the
    // raised bait is the selected one.
    if (itemId == selectedBaitId && baitCountLabel)
        baitCountLabel->setString(QVUtils::sprintf("%d", slot->itemCount));
    if (itemId == selectedTrapId)
        updateTrapButtonAppearance();
}

void Controls::bounceWeaponCountLabel()
{
    if (!weaponCountLabel)
        return;
    // Grows the label to 1.3 times its resting scale and back in 0.16 seconds: from 0.5 to 0.65
    // and back to 0.5. Both targets are absolute, so repeated bounces don't change the resting
    // size.
    hud_pieces::runTagged(weaponCountLabel.get(),
                          engine::Sequence::create(
                              engine::EaseSineOut::create(engine::ScaleTo::create(0.08f, 1.3f * weaponCountLabelScale)),
                              engine::EaseSineIn::create(engine::ScaleTo::create(0.08f, weaponCountLabelScale))),
                          kWeaponCountBounceTag);
}
