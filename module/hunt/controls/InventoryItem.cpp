/*
 * Turns an equipment id and a count into a filled slot. One lookup gives the icon frame, category
 * flags and use limits, which init copies into the fields; selecting later changes just the icon's
 * opacity. An id without an icon leaves the icon pointer null, which both select methods check.
 */
#include "module/hunt/controls/InventoryItem.h"

#include "module/hunt/controls/HudPieces.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/util/QVAllocator.h"

namespace {

struct SlotSetUp {
    const char* icon;
    bool weapon, bait, special;
    int32_t group, maxUses;
};

SlotSetUp setUpFor(EquipmentIds id)
{
    // Weapons are caught by range before the switch. Their blank frame is still a frame, so a
    // weapon slot gets an icon sprite, unlike the default case.
    if (id >= EquipmentIdHarpoon1 && id <= EquipmentIdMysteriousHarpoonGun)
        return {"empty_hud.png", true, false, false, -1, -1};
    switch (id) {
    case EquipmentIdBrainBait: return {"inventory_bait_normal.png", false, true, false, 1, 3};
    // The four entries of group 2 must agree on the limit of 2, since each slot carries its own
    // copy.
    case EquipmentIdTranquilizerBait: return {"inventory_bait_tranquilizer_normal.png", false, false, true, 2, 2};
    case EquipmentIdSuperBait: return {"inventory_bait_super_normal.png", false, false, true, 2, 2};
    case EquipmentIdGroundTrap: return {"inventory_trap_normal.png", false, false, true, 2, 2};
    case EquipmentIdFlyingTeslaTrap: return {"inventory_trap_flying.png", false, false, true, 2, 2};
    case EquipmentIdIronDrug: return {"inventory_iron_drug.png", false, false, true, 4, 1};
    // The 0 here is a real limit, not the weapons' -1.
    default: return {nullptr, false, false, false, 0, 0};
    }
}

} // namespace

std::shared_ptr<InventoryItem> InventoryItem::createWithItemId(EquipmentIds itemId, int32_t count)
{
    return qv_engine_allocator<InventoryItem>::allocWith(
        [itemId, count](InventoryItem& made) { return made.initWithItemId(itemId, count); });
}

bool InventoryItem::initWithItemId(EquipmentIds id, int32_t count)
{
    if (!hunt_sprites::initWithFrameOrEmpty(*this, "empty_hud.png"))
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    const SlotSetUp setUp = setUpFor(id);
    itemId = id;
    itemCount = count;
    pendingUseCount = 0;
    isWeapon = setUp.weapon;
    isBait = setUp.bait;
    isSpecialItem = setUp.special;
    usageGroup = setUp.group;
    maxPendingUses = setUp.maxUses;
    if (setUp.icon) {
        itemIcon = hud_pieces::sprite(setUp.icon, this);
        itemIcon->setScale(0.6f);
    }
    return true;
}

void InventoryItem::selectItem()
{
    if (itemIcon)
        itemIcon->setOpacity(102);
}

void InventoryItem::deselectItem()
{
    if (itemIcon)
        itemIcon->setOpacity(255);
}
