#include "engine/render/Sprite.h"
#include "module/data/tables/PlayerInventoryItem.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/controls/ControlsFixture.h"

using engine::Rect;
using engine::Vec2;

/// The experimental control scheme, switched on for each test and back to the defaults afterwards.
class SchemesTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        DebugVariables::sharedVariables()->experimentalControls = true;
    }
    void TearDown() override
    {
        ControlsTest::TearDown();
        DebugVariables::sharedVariables()->_init();
    }
};

TEST_F(SchemesTest, TheSelectedGunsButtonShowsItsActivePlateAndTheChangeAreaSitsAtTheBottomLeft)
{
    Controls& hud = build();
    hud.addItemsToInventoryWithArray({PlayerInventoryItem::createWithId(EquipmentIdHarpoon1, 1000),
                                      PlayerInventoryItem::createWithId(EquipmentIdNetGun, 2)});
    hud.addWeaponWithId(EquipmentIdHarpoon1);
    hud.addWeaponWithId(EquipmentIdNetGun);
    hud.weaponChanged(hud.selectedWeapon());
    frames(1);
    ASSERT_TRUE(hud.experimentalControls);
    ASSERT_TRUE(hud.primaryWeaponActiveBackground && hud.secondaryWeaponActiveBackground);
    EXPECT_EQ(hud.weaponChangeRect, Rect(0, 0, 290, 140));
    EXPECT_TRUE(hud.primaryWeaponButton->isVisible());
    EXPECT_TRUE(hud.secondaryWeaponButton->isVisible());
    EXPECT_FALSE(hud.weaponChangeButton->isVisible()) << "the generic change button belongs to the default scheme";
    EXPECT_TRUE(hud.primaryWeaponActiveBackground->isVisible()) << "the harpoon is in hand";
    EXPECT_FALSE(hud.secondaryWeaponActiveBackground->isVisible());

    // A finger in the change area presses the button of the gun it would switch to.
    const Vec2 at = centre(hud.weaponChangeRect);
    fingers().touchBegan(3, at);
    frames(2);
    EXPECT_TRUE(hud.secondaryWeaponHeld);
    EXPECT_FALSE(hud.primaryWeaponHeld);
    EXPECT_EQ(hud.lastFreeTouch, nullptr) << "the change area is a control";
    fingers().touchEnded(3, at);
    frames(1);
    EXPECT_EQ(hud.selectedWeapon(), EquipmentIdNetGun);
    // The player takes the gun and shows its magazine, as it does after every switch.
    hud.weaponChanged(EquipmentIdNetGun);
    hud.updateAmmo(2, EquipmentIdNetGun);
    EXPECT_FALSE(hud.primaryWeaponActiveBackground->isVisible());
    EXPECT_TRUE(hud.secondaryWeaponActiveBackground->isVisible()) << "the plate follows the gun in hand";

    // Both nets shot: the change area leaves the screen with the two buttons.
    hud.updateAmmo(0, EquipmentIdNetGun);
    EXPECT_EQ(hud.weaponChangeRect, Rect(-10000, -10000, 0, 0));
    EXPECT_FALSE(hud.primaryWeaponButton->isVisible());
    EXPECT_FALSE(hud.secondaryWeaponButton->isVisible());
}
