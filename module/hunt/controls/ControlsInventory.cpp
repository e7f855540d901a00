// The carried slots and the two buttons they drive: the bait button throws the normal bait, the trap button
// sets the selected special item. Usage groups cap what may be out in the level at once.
#include "module/hunt/controls/Controls.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/GameData.h"
#include "module/data/tables/PlayerInventoryItem.h"
#include "module/hunt/controls/HudPieces.h"
#include "module/hunt/controls/InventoryItem.h"
#include "module/ui/ChallengeIndicator.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/DebugVariables.h"

#include <algorithm>

using engine::Vec2;

// Linear search that returns the first slot with this id, or null when none is carried. Callers
// lean on the null result: a lookup of a selected id that is not in the inventory just skips the
// step that needed the slot.
std::shared_ptr<InventoryItem> Controls::inventoryItemWithId(EquipmentIds itemId) const
{
    const auto found = std::find_if(inventoryItems.begin(), inventoryItems.end(),
                                    [itemId](const auto& slot) { return slot->itemId == itemId; });
    return found == inventoryItems.end() ? nullptr : *found;
}

void Controls::addItemsToInventoryWithArray(const std::vector<std::shared_ptr<PlayerInventoryItem>>& items)
{
    // Null entries are skipped, so a list with gaps still loads.
    for (const auto& item : items)
        if (item)
            addItemToInventory(item->itemId, item->count);
    // Adding a bait or special item already lays out the buttons; this call also covers an empty
    // list or one with neither kind, where both buttons must end up hidden.
    updateBaitAndSpecialItemButtonPositions();
}

// Builds a slot and files it in inventoryItems, plus the bait or special list when flagged. The
// slot has to be in inventoryItems before selection and layout run, since both search that list.
// If no slot can be created for the id, nothing changes.
void Controls::addItemToInventory(EquipmentIds itemId, int count)
{
    auto slot = InventoryItem::createWithItemId(itemId, count);
    if (!slot)
        return;
    inventoryItems.push_back(slot);
    if (slot->isBait) {
        baitItems.push_back(slot);
        // The first bait becomes the selected one, so the button has something to throw; later
        // baits leave the selection alone.
        if (baitItems.size() == 1)
            selectInventoryItem(slot);
        updateBaitAndSpecialItemButtonPositions();
    }
    if (slot->isSpecialItem) {
        specialItems.push_back(slot);
        updateTrapIconsWithTrapId(itemId, count);
        if (specialItems.size() == 1)
            selectInventoryItem(slot);
        updateBaitAndSpecialItemButtonPositions();
    }
}

// Routes by kind, testing weapon, then bait, then special item. The id comparison is part of the
// bait test, so a slot flagged as both bait and special item that is already the selected bait
// falls through to the special branch. Reselecting the current item does nothing.
void Controls::selectInventoryItem(const std::shared_ptr<InventoryItem>& item)
{
    if (!item)
        return;
    if (item->isWeapon) {
        if (selectedWeapon() != item->itemId)
            switchToWeaponWithId(item->itemId);
    } else if (item->isBait && item->itemId != selectedBaitId) {
        if (const auto old = inventoryItemWithId(selectedBaitId))
            old->deselectItem();
        item->selectItem();
        // Set before the appearance update below, which reads selectedBaitId to work out the uses
        // left.
        selectedBaitId = item->itemId;
        if (baitCountLabel)
            baitCountLabel->setString(QVUtils::sprintf("%d", item->itemCount));
        if (baitIcon)
            baitIcon->setVisible(false);
        // All bait pictures are hidden first, so the previous bait's picture cannot stay up beside
        // the new one; baitIcon comes back below for three ids only.
        for (const auto& icon : baitItemIcons)
            icon->setVisible(false);
        if (itemUsageCountLeftWithItemId(item->itemId) > 0)
            updateBaitButtonAppearance();
        if (baitIcon && (item->itemId == EquipmentIdBrainBait || item->itemId == EquipmentIdTranquilizerBait ||
                         item->itemId == EquipmentIdSuperBait))
            baitIcon->setVisible(true);
    } else if (item->isSpecialItem && item->itemId != selectedTrapId) {
        if (const auto old = inventoryItemWithId(selectedTrapId))
            old->deselectItem();
        item->selectItem();
        selectedTrapId = item->itemId;
        updateTrapButtonAppearance();
    }
}

// Returns how many more of this item may be put out now, 0 for an item not carried, or -1 for no
// limit. This is about uses pending in the level, not about the stock in itemCount.
int Controls::itemUsageCountLeftWithItemId(EquipmentIds itemId) const
{
    const auto slot = inventoryItemWithId(itemId);
    if (!slot)
        return 0;
    if (slot->maxPendingUses == -1)
        return -1;
    // A usageGroup of -1 means the item shares its cap with no other and counts only its own
    // pending uses.
    if (slot->usageGroup == -1)
        return slot->maxPendingUses - slot->pendingUseCount;
    // Grouped items add up the pending uses of the whole group, this slot included, and compare
    // them with this item's own cap. With a cap of 3, one pending here and one pending on another
    // member, 1 is left.
    int out = 0;
    for (const auto& other : inventoryItems)
        if (other->usageGroup == slot->usageGroup)
            out += other->pendingUseCount;
    return slot->maxPendingUses - out;
}

void Controls::updateBaitAndSpecialItemButtonPositions()
{
    const float s = controlsScale;
    const bool hasBait = std::any_of(inventoryItems.begin(), inventoryItems.end(), [](const auto& i) { return i->isBait; });
    const bool hasSpecial =
        std::any_of(inventoryItems.begin(), inventoryItems.end(), [](const auto& i) { return i->isSpecialItem; });
    const Vec2 away(-10000, -10000);
    if (!baitButton || !trapButton || !trapCountBox)
        return;
    // With both kinds carried each button has its own place; a lone button takes
    // specialItemButtonPosition instead, and the other is moved far off screen.
    if (hasBait && hasSpecial) {
        baitButton->setPosition(baitButtonPosition);
        trapButton->setPosition(trapButtonPosition);
        baitButton->setVisible(true);
        trapButton->setVisible(true);
        trapCountBox->setVisible(true);
    } else if (hasBait) {
        baitButton->setPosition(specialItemButtonPosition);
        baitButton->setVisible(true);
        trapButton->setPosition(away);
        trapButton->setVisible(false);
        trapCountBox->setVisible(false);
    } else if (hasSpecial) {
        trapButton->setPosition(specialItemButtonPosition);
        trapButton->setVisible(true);
        trapCountBox->setVisible(true);
        baitButton->setPosition(away);
        baitButton->setVisible(false);
    } else {
        baitButton->setVisible(false);
        trapButton->setVisible(false);
        trapCountBox->setVisible(false);
    }
    // These overrides come after the layout choice because each branch above may have switched the
    // same nodes on.
    if (restrictedControls) {
        baitButton->setVisible(false);
        trapButton->setVisible(false);
        trapCountBox->setVisible(false);
    }
    if (DebugVariables::sharedVariables()->hideHuntControls)
        trapCountBox->setVisible(false);
    if (DebugVariables::sharedVariables()->hideTrapButton)
        trapButton->setVisible(false);
    // A hidden button keeps its far-off place, so its rectangle lies off screen.
    auto square = [s](const Vec2& at) { return engine::Rect(at.x - 68 * s, at.y - 68 * s - 100, 136 * s, 136 * s + 100); };
    // Touch areas are derived from the final button positions, so this must follow the placement
    // above. At scale 1 a button at (200, 150) gets a rectangle from x 132 to 268 and y -18 to
    // 218: 68 each way, plus 100 further down that does not grow with the scale.
    const Vec2 trapAt = trapButton->getPosition();
    trapRect = square(trapAt);
    baitRect = square(baitButton->getPosition());
    trapPickUpRect = engine::Rect(trapAt.x - 68 * s, trapAt.y - 55 * s, 136 * s, 94 * s);
    trapCountBoxPosition = trapAt + Vec2(experimentalControls ? 56 * s : -56 * s, 44 * s);
    trapCountBox->setPosition(trapCountBoxPosition);
}

// Picks one frame for both the pick-up sign and the trap button, with the plain trap picture for
// ids not listed. The button icon is a new sprite each time, and starts hidden when the count is
// below 1.
void Controls::updateTrapIconsWithTrapId(EquipmentIds itemId, int count)
{
    const char* frame = "inventory_trap_normal.png";
    switch (itemId) {
    case EquipmentIdTranquilizerBait: frame = "inventory_bait_tranquilizer_normal.png"; break;
    case EquipmentIdSuperBait: frame = "inventory_bait_super_normal.png"; break;
    case EquipmentIdFlyingTeslaTrap: frame = "inventory_trap_flying.png"; break;
    case EquipmentIdIronDrug: frame = "inventory_iron_drug.png"; break;
    default: break;
    }
    if (trapPickUpIcon)
        VorbelUtil::changeFrameForSprite(trapPickUpIcon.get(), frame);
    trapButtonIcon = hud_pieces::sprite(frame, trapButton.get());
    if (count < 1)
        trapButtonIcon->setVisible(false);
}

void Controls::updateTrapButtonAppearance()
{
    if (selectedTrapId == EquipmentIdNone)
        return;
    // Two separate measures drive the look: uses left decides the button background, stock decides
    // the count box, and the icon needs both. With 3 in stock, a cap of 1 and 1 pending, the
    // background vanishes and the icon dims to 127, yet the label shows a fully opaque 3.
    trapButtonEmpty = itemUsageCountLeftWithItemId(selectedTrapId) < 1;
    if (trapButtonBackground)
        trapButtonBackground->setOpacity(trapButtonEmpty ? 0 : 255);
    const auto slot = inventoryItemWithId(selectedTrapId);
    const int count = slot ? slot->itemCount : 0;
    if (trapCountBackground)
        trapCountBackground->setVisible(count >= 1);
    if (trapCountEmptyBackground)
        trapCountEmptyBackground->setVisible(count < 1);
    if (trapCountLabel)
        trapCountLabel->setOpacity(count >= 1 ? 255 : 102);
    if (trapButtonIcon)
        trapButtonIcon->setOpacity(count >= 1 && !trapButtonEmpty ? 255 : 127);
    if (trapCountLabel)
        trapCountLabel->setString(QVUtils::sprintf("%d", count));
    updateChallengeIconForTrap();
}

void Controls::updateBaitButtonAppearance()
{
    // Usable needs a selected bait and throwing enabled, then uses left, no limit (-1) or the
    // override. With a cap of 2 and 2 pending, 0 are left and the button dims unless
    // baitUsageOverride is set; the override does not get past a disabled throw.
    const int left = selectedBaitId == EquipmentIdNone ? 0 : itemUsageCountLeftWithItemId(selectedBaitId);
    const bool usable = selectedBaitId != EquipmentIdNone && baitThrowEnabled && (left > 0 || left == -1 || baitUsageOverride);
    baitButtonEmpty = !usable;
    if (baitIcon)
        baitIcon->setOpacity(usable ? 255 : 127);
    if (baitButtonBackground)
        baitButtonBackground->setOpacity(usable ? 255 : 0);
    if (!baitPulseEnabled || !baitIcon)
        return;
    // Stops the running pulse first, so repeated updates do not stack scale actions; an unusable
    // bait then eases back to scale 1.
    baitIcon->stopAllActions();
    if (usable)
        hud_pieces::pulse(baitIcon.get(), 1.15f, 0.95f, 0.4f);
    else
        baitIcon->runAction(engine::EaseSineInOut::create(engine::ScaleTo::create(0.1f, 1.0f)));
}

void Controls::updateChallengeIconForTrap()
{
    if (!trapChallengeIndicator)
        return;
    // Hidden up front, so every exit below leaves it off unless all conditions hold: the challenge
    // asks for an icon, it names the selected item, and at least one is in stock.
    trapChallengeIndicator->setVisible(false);
    if (selectedTrapId == EquipmentIdNone)
        return;
    const auto data = GameData::sharedData();
    const auto slot = inventoryItemWithId(selectedTrapId);
    if (data->shouldAddChallengeIconForCatchWithCertainEquipment() &&
        data->challengeActiveForEquipment() == selectedTrapId && slot && slot->itemCount > 0)
        trapChallengeIndicator->setVisible(true);
}

void Controls::enableBaitThrowButton()
{
    // Repeated calls return here, so the arrow is not shown again while throwing is already
    // enabled.
    if (baitThrowEnabled)
        return;
    if (!overlayTaskCompleted(5))
        overlayShowUiArrow(baitButtonPosition, 6, 50.0f);
    baitThrowEnabled = true;
    updateBaitButtonAppearance();
}

void Controls::disableBaitThrowButton()
{
    if (!baitThrowEnabled)
        return;
    overlayHideUiArrow();
    // The flag changes before the refresh, which reads it to decide whether the bait is usable.
    baitThrowEnabled = false;
    updateBaitButtonAppearance();
}

void Controls::itemCountRaisedWithItemId(EquipmentIds itemId)
{
    const auto slot = inventoryItemWithId(itemId);
    if (!slot)
        return;
    // Gives back one pending use, which raises what itemUsageCountLeftWithItemId reports;
    // itemCount is not touched here. The button is redrawn only if this item is the selected one.
    --slot->pendingUseCount;
    if (itemId == selectedBaitId)
        updateBaitButtonAppearance();
    if (itemId == selectedTrapId)
        updateTrapButtonAppearance();
}

void Controls::equipmentCanBePickedUp(EquipmentIds itemId)
{
    const auto slot = inventoryItemWithId(itemId);
    if (!slot || !slot->isSpecialItem)
        return;
    // Repeat offers of the same item stop here, so the sign's slide-in does not restart on every
    // call. A different item replaces the current offer.
    if (trapPickUpOfferShown && pickableTrapId == itemId)
        return;
    showAndEnableTrapPickUpSignWithEquipmentId(itemId);
    trapPickUpHidden = false;
    trapPickUpOfferShown = true;
}

void Controls::movedAwayFromPickableTraps()
{
    // No pickable item means there is no offer to withdraw, so the hide animation is not replayed.
    if (pickableTrapId == EquipmentIdNone)
        return;
    hideTrapPickUpSign();
    trapPickUpRequested = false;
    pickableTrapId = EquipmentIdNone;
    trapPickUpHidden = true;
    trapPickUpOfferShown = false;
}

void Controls::equipmentPickedUp(EquipmentIds itemId)
{
    // The count is raised for any item, bait included; the sign and offer state below concern
    // special items only.
    raiseItemCountWithItemId(itemId, 1);
    const auto slot = inventoryItemWithId(itemId);
    if (!slot || !slot->isSpecialItem)
        return;
    hideTrapPickUpSign();
    pickableTrapId = EquipmentIdNone;
    trapPickUpRequested = false;
    // Clearing this lets the same item be offered again later, since equipmentCanBePickedUp
    // ignores an id whose offer is still marked as shown.
    trapPickUpOfferShown = false;
    trapPickUpHidden = true;
}

void Controls::showAndEnableTrapPickUpSignWithEquipmentId(EquipmentIds itemId)
{
    // Recorded even when there is no sign to animate, because movedAwayFromPickableTraps and the
    // repeat check depend on it.
    pickableTrapId = itemId;
    if (!trapPickUpSign)
        return;
    // A hide may still be running; without stopping it, two moves would pull the sign to different
    // places.
    trapPickUpSign->stopAllActions();
    trapPickUpSign->runAction(engine::Spawn::create(
        engine::EaseSineOut::create(engine::MoveTo::create(0.3f, pickUpSignShownPosition)),
        engine::EaseSineOut::create(engine::ScaleTo::create(0.3f, 1.0f))));
}

// Only animates the sign away; the callers reset the pick-up state themselves.
void Controls::hideTrapPickUpSign()
{
    if (!trapPickUpSign)
        return;
    trapPickUpSign->stopAllActions();
    trapPickUpSign->runAction(engine::Spawn::create(
        engine::EaseSineOut::create(engine::MoveTo::create(0.2f, pickUpSignHiddenPosition)),
        engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, pickUpSignScale))));
}
