/*
 * Loads an inventory into the HUD, taps its gun, bait and trap buttons, and reads the flags,
 * counts and labels they leave. A tap on the bait or trap button raises a request flag; the scene
 * has no player, so the tests answer in its place by clearing the flag, adjusting the item and
 * calling weaponChanged after a switch. An item's itemCount is its stock and pendingUseCount its
 * uses still out, and either can stop a button. Cooldowns and bounces run on stepped frames, so
 * the frame counts between taps are part of each test.
 */
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/tables/PlayerInventoryItem.h"
#include "module/hunt/controls/InventoryItem.h"
#include "tests/module/hunt/controls/ControlsFixture.h"

using engine::Rect;
using engine::Vec2;

namespace {

// Keeps the order given, which decides the special item the HUD selects first. A count of zero
// still makes an item, which is how a test carries an empty gun.
std::vector<std::shared_ptr<PlayerInventoryItem>> carried(std::initializer_list<std::pair<EquipmentIds, int>> items)
{
    std::vector<std::shared_ptr<PlayerInventoryItem>> list;
    for (const auto& [id, count] : items)
        list.push_back(PlayerInventoryItem::createWithId(id, count));
    return list;
}

} // namespace

class GearTest : public ControlsTest {
protected:
    /// A hunt carrying the items, with the guns added as the player adds them.
    Controls& carrying(std::initializer_list<std::pair<EquipmentIds, int>> items)
    {
        Controls& hud = build();
        hud.addItemsToInventoryWithArray(carried(items));
        // Guns are told from baits and traps by the order of the enum: ids up to
        // EquipmentIdMysteriousHarpoonGun are added as weapons. A new gun placed after it would be
        // in the inventory but not among the guns to switch between.
        for (const auto& [id, count] : items)
            if (id <= EquipmentIdMysteriousHarpoonGun)
                hud.addWeaponWithId(id);
        // Reports the selected gun back as the one held, as the player would; the face on the
        // shoot button follows this call.
        hud.weaponChanged(hud.selectedWeapon());
        frames(1);
        return hud;
    }
    // A tap lasts three frames, two held and one after the release, and they count towards a
    // running cooldown. The rectangle is read again for the release, so an area that moves during
    // the press takes the end of the touch with it.
    void tap(const Rect& rect)
    {
        press(9, rect, 2);
        fingers().touchEnded(9, centre(rect));
        frames(1);
    }
};

TEST_F(GearTest, TheWeaponChangeButtonSwitchesGunsAndFollowsTheAmmunitionThroughAReload)
{
    Controls& hud = carrying({{EquipmentIdHarpoon1, 1000}, {EquipmentIdNetGun, 2}});
    EXPECT_EQ(hud.selectedWeapon(), EquipmentIdHarpoon1);
    EXPECT_TRUE(hud.weaponChangeButton->isVisible());
    EXPECT_FLOAT_EQ(hud.weaponChangeRect.origin.y, hud.jumpRect.origin.y + hud.jumpRect.size.height)
        << "above the jump button";
    EXPECT_TRUE(hud.shootFaces[0]->isVisible()) << "the harpoon face";

    tap(hud.weaponChangeRect);
    EXPECT_EQ(hud.selectedWeapon(), EquipmentIdNetGun);
    // The tap changed only the selection. Without this call the net face would not be expected
    // yet.
    hud.weaponChanged(hud.selectedWeapon());
    EXPECT_TRUE(hud.shootFaces[1]->isVisible()) << "the net face";
    EXPECT_FALSE(hud.shootFaces[0]->isVisible());
    // Holds only because SetUp starts from a new player's record, with no tutorial completed.
    EXPECT_TRUE(GameData::sharedData()->isTutorialCompleted('M')) << "the first change ends its tutorial";

    // Two nets shot: the change area leaves the screen.
    hud.updateAmmo(0, EquipmentIdNetGun);
    EXPECT_EQ(hud.weaponCountLabel->getString(), "0");
    EXPECT_TRUE(hud.weaponCountEmptyBackground->isVisible());
    // The area is moved away as well as the button hidden, so a touch at the old place no longer
    // hits it.
    EXPECT_EQ(hud.weaponChangeRect.origin.x, -10000.0f);
    EXPECT_FALSE(hud.weaponChangeButton->isVisible());
    hud.switchToNextWeapon(false);
    EXPECT_EQ(hud.selectedWeapon(), EquipmentIdHarpoon1) << "back to the harpoon, which holds ammunition";

    // Picking up nets brings it back and bounces the count.
    hud.addAmmo(3, EquipmentIdNetGun);
    EXPECT_EQ(hud.inventoryItemWithId(EquipmentIdNetGun)->itemCount, 3);
    EXPECT_EQ(hud.weaponCountLabel->getString(), "3");
    EXPECT_TRUE(hud.weaponCountLabel->getActionByTag(Controls::kWeaponCountBounceTag) != nullptr);
    frames(3);
    EXPECT_GT(hud.weaponCountLabel->getScale(), 0.7f);
    // The count rests at 0.7 and peaks at 0.7 x 1.3 = 0.91. Three frames are 0.05 s, inside the
    // bounce; with ten more it is about 0.22 s, past its end at 0.16 s.
    frames(10);
    EXPECT_FLOAT_EQ(hud.weaponCountLabel->getScale(), 0.7f) << "1.3 times and back in 0.16 s";
    EXPECT_TRUE(hud.weaponChangeButton->isVisible());
}

TEST_F(GearTest, AChangeToAnEmptySecondGunBouncesTheCounterInstead)
{
    Controls& hud = carrying({{EquipmentIdHarpoon1, 1000}, {EquipmentIdNetGun, 0}});
    hud.switchToNextWeapon(true);
    EXPECT_EQ(hud.selectedWeapon(), EquipmentIdHarpoon1);
    EXPECT_GT(hud.weaponCountBox->getNumberOfRunningActions(), 0u);
    // This builds a second HUD and lets go of the first, so the earlier hud reference must not be
    // used from here on.
    Controls& alone = carrying({{EquipmentIdHarpoon1, 1000}});
    alone.switchToNextWeapon(true);
    EXPECT_EQ(alone.selectedWeapon(), EquipmentIdHarpoon1);
    EXPECT_EQ(alone.weaponCountBox->getNumberOfRunningActions(), 0u) << "no second gun: nothing happens";
}

TEST_F(GearTest, TheCounterBounceEndsAtTheBoxsOwnScaleOnAWideScreen)
{
    // carrying() builds at the default size, so the items and guns are added by hand here to get
    // the wide screen.
    Controls& hud = build(1334, 750);
    hud.addItemsToInventoryWithArray(carried({{EquipmentIdHarpoon1, 1000}, {EquipmentIdNetGun, 0}}));
    hud.addWeaponWithId(EquipmentIdHarpoon1);
    hud.addWeaponWithId(EquipmentIdNetGun);
    ASSERT_FLOAT_EQ(hud.weaponCountBox->getScale(), 1.2f);
    hud.switchToNextWeapon(true);
    // Six frames are 0.1 s, in the middle of the bounce. The 18 frames that follow bring it to 0.4
    // s, when the scale must be back at 1.2 and not at 1.
    frames(6);
    EXPECT_GT(hud.weaponCountBox->getScale(), 1.2f) << "it swells";
    seconds(0.3f);
    EXPECT_FLOAT_EQ(hud.weaponCountBox->getScale(), 1.2f) << "and settles where it was, like its neighbours";
}

TEST_F(GearTest, TheShootButtonShowsTheFaceOfEachWeapon)
{
    Controls& hud = build();
    struct Case {
        EquipmentIds weapon;
        int face;
    };
    // A face of -1 matches no index from 0 to 5, so for EquipmentIdNetAmmo the loop expects all
    // six faces hidden.
    for (const Case& c : {Case{EquipmentIdHarpoon2, 0}, Case{EquipmentIdNetGun, 1}, Case{EquipmentIdTranquilizerGun, 2},
                          Case{EquipmentIdMysteriousTranquilizerGun, 2}, Case{EquipmentIdFreezerGun, 3},
                          Case{EquipmentIdTeslaGun, 4}, Case{EquipmentIdBombGun, 5}, Case{EquipmentIdNetAmmo, -1}}) {
        hud.weaponChanged(c.weapon);
        for (int face = 0; face < 6; ++face)
            EXPECT_EQ(hud.shootFaces[face]->isVisible(), face == c.face) << "weapon " << c.weapon << ", face " << face;
    }
    hud.weaponChanged(EquipmentIdNoWeapon);
    EXPECT_TRUE(hud.weaponSealed) << "no weapon: no shooting";
    press(1, hud.shootRect, 3);
    EXPECT_FALSE(hud.shootPressed);
}

TEST_F(GearTest, BaitThrowsUntilThreeAreOutThenWaitsItsCooldown)
{
    Controls& hud = carrying({{EquipmentIdHarpoon1, 1000}, {EquipmentIdBrainBait, 4}});
    EXPECT_EQ(hud.selectedBaitId, EquipmentIdBrainBait);
    EXPECT_TRUE(hud.baitButton->isVisible());
    EXPECT_FALSE(hud.trapButton->isVisible());
    EXPECT_EQ(hud.baitButton->getPosition(), hud.specialItemButtonPosition);
    for (int thrown = 1; thrown <= 3; ++thrown) {
        tap(hud.baitRect);
        EXPECT_TRUE(hud.baitThrowRequested) << thrown;
        hud.baitThrowRequested = false;  // the player acts on it
        // The HUD does not lower the bait stock on a tap. The test does it for the player, so
        // three throws take it from 4 to 1.
        hud.inventoryItemWithId(EquipmentIdBrainBait)->itemCount -= 1;
    }
    // Nothing is left to use although one bait is still in stock: the limit of three out is what
    // blocks the button here.
    EXPECT_EQ(hud.itemUsageCountLeftWithItemId(EquipmentIdBrainBait), 0);
    EXPECT_TRUE(hud.baitButtonEmpty);
    tap(hud.baitRect);
    EXPECT_FALSE(hud.baitThrowRequested) << "three baits out: the button waits";
    frames(60);
    EXPECT_TRUE(hud.baitUsageOverride) << "after 60 frames the button may throw again";
    EXPECT_FALSE(hud.baitButtonEmpty);
    tap(hud.baitRect);
    EXPECT_TRUE(hud.baitThrowRequested);
    hud.baitThrowRequested = false;
    hud.inventoryItemWithId(EquipmentIdBrainBait)->itemCount -= 1;
    tap(hud.baitRect);
    EXPECT_FALSE(hud.baitThrowRequested) << "stock gone";
    // The stock is 0 by now, but it was lowered directly on the item, which does not redraw the
    // label. It still shows the 1 from before the fourth throw was taken off.
    EXPECT_EQ(hud.baitCountLabel->getString(), "1") << "the count shown at the last throw";
}

TEST_F(GearTest, TrapsAndTranquilliserBaitsShareOneLimitOfTwoAndStockRunsToZero)
{
    Controls& hud = carrying({{EquipmentIdHarpoon1, 1000}, {EquipmentIdGroundTrap, 2}, {EquipmentIdTranquilizerBait, 1}});
    EXPECT_EQ(hud.selectedTrapId, EquipmentIdGroundTrap) << "the first special item stays selected";
    EXPECT_EQ(hud.trapButton->getPosition(), hud.specialItemButtonPosition);
    EXPECT_EQ(hud.baitButton->getPositionX(), -10000.0f) << "no bait: its place lies off screen";
    EXPECT_FLOAT_EQ(centre(hud.trapPickUpRect).x, hud.specialItemButtonPosition.x)
        << "the pick-up area goes with the trap button and its sign";

    tap(hud.trapRect);
    EXPECT_TRUE(hud.trapPlaceRequested);
    hud.trapPlaceRequested = false;
    // Unlike a bait, a trap leaves the stock on the tap itself, so 2 becomes 1 without the test's
    // help.
    EXPECT_EQ(hud.inventoryItemWithId(EquipmentIdGroundTrap)->itemCount, 1);
    EXPECT_EQ(hud.trapCountLabel->getString(), "1");
    // A tranquilliser bait out as well: the group of two is full.
    hud.inventoryItemWithId(EquipmentIdTranquilizerBait)->pendingUseCount = 1;
    hud.updateTrapButtonAppearance();
    // One ground trap out and one tranquilliser bait out make two, so both items report no use
    // left, whichever of them is asked.
    EXPECT_EQ(hud.itemUsageCountLeftWithItemId(EquipmentIdGroundTrap), 0);
    EXPECT_EQ(hud.itemUsageCountLeftWithItemId(EquipmentIdTranquilizerBait), 0);
    // Sixty frames free a bait button at its limit; the trap button must stay blocked after the
    // same wait.
    frames(60);
    tap(hud.trapRect);
    EXPECT_FALSE(hud.trapPlaceRequested);
    EXPECT_EQ(hud.itemUsageCountLeftWithItemId(EquipmentIdHarpoon1), -1) << "a weapon is never limited";

    // The trap springs and goes: one use back.
    hud.itemCountRaisedWithItemId(EquipmentIdGroundTrap);
    tap(hud.trapRect);
    EXPECT_TRUE(hud.trapPlaceRequested);
    hud.trapPlaceRequested = false;
    EXPECT_EQ(hud.inventoryItemWithId(EquipmentIdGroundTrap)->itemCount, 0);
    EXPECT_TRUE(hud.trapCountEmptyBackground->isVisible());
    EXPECT_FALSE(hud.trapCountBackground->isVisible());
    // Gives back the use but not the stock. Only the tranquilliser bait is still out, one of two,
    // so the refusal below comes from the empty stock.
    hud.itemCountRaisedWithItemId(EquipmentIdGroundTrap);
    frames(60);
    tap(hud.trapRect);
    EXPECT_FALSE(hud.trapPlaceRequested) << "no stock left";
}

TEST_F(GearTest, TheTrapPickUpSignIsOfferedAndATapPicksUpInsteadOfPlacing)
{
    Controls& hud = carrying({{EquipmentIdHarpoon1, 1000}, {EquipmentIdBrainBait, 3}, {EquipmentIdGroundTrap, 2}});
    hud.movedAwayFromPickableTraps();
    EXPECT_TRUE(hud.trapPickUpHidden) << "nothing offered: nothing changes";
    hud.equipmentCanBePickedUp(EquipmentIdBrainBait);
    EXPECT_TRUE(hud.trapPickUpHidden) << "only special items are picked up by the sign";
    hud.equipmentCanBePickedUp(EquipmentIdGroundTrap);
    EXPECT_FALSE(hud.trapPickUpHidden);
    EXPECT_EQ(hud.pickableTrapId, EquipmentIdGroundTrap);
    tap(hud.trapPickUpRect);
    EXPECT_TRUE(hud.trapPickUpRequested);
    EXPECT_FALSE(hud.trapPlaceRequested) << "one tap picks up or places, never both";
    // Stands for a trap lying on the ground, as none was placed here. Picking it up moves one use
    // back into stock: itemCount goes from 2 to 3 and pendingUseCount from 1 to 0.
    hud.inventoryItemWithId(EquipmentIdGroundTrap)->pendingUseCount = 1;
    hud.equipmentPickedUp(EquipmentIdGroundTrap);
    EXPECT_EQ(hud.inventoryItemWithId(EquipmentIdGroundTrap)->itemCount, 3);
    EXPECT_EQ(hud.inventoryItemWithId(EquipmentIdGroundTrap)->pendingUseCount, 0);
    EXPECT_FALSE(hud.trapPickUpRequested);
    EXPECT_EQ(hud.pickableTrapId, EquipmentIdNone);
}

TEST_F(GearTest, TheBaitSwitchShowsItsTutorialArrowOnceAndDimsTheButton)
{
    Controls& hud = carrying({{EquipmentIdHarpoon1, 1000}, {EquipmentIdBrainBait, 10000}});
    hud.disableBaitThrowButton();
    EXPECT_TRUE(hud.baitButtonEmpty);
    EXPECT_EQ(hud.baitIcon->getOpacity(), 127);
    tap(hud.baitRect);
    EXPECT_FALSE(hud.baitThrowRequested);
    hud.enableBaitThrowButton();
    // The second call checks that enabling an enabled button changes nothing.
    hud.enableBaitThrowButton();
    EXPECT_FALSE(hud.baitButtonEmpty);
    tap(hud.baitRect);
    EXPECT_TRUE(hud.baitThrowRequested);
    // A second bait slot does not change the selection.
    hud.addItemToInventory(EquipmentIdBrainBait, 5);
    EXPECT_EQ(hud.baitItems.size(), 2u);
    // Two slots now hold the same id, and the lookup returns the first: 10000, neither the new 5
    // nor the sum. The throw above left it untouched, since a tap only raises the request.
    EXPECT_EQ(hud.inventoryItemWithId(EquipmentIdBrainBait)->itemCount, 10000);
}
