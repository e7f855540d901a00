// The free trap of an area (dormant: its placement never offers a video) and the power-up picker.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "module/data/GameDataRecords.h"
#include "module/popups/rewards/PopupSmallOffers.h"
#include "module/popups/rewards/SlotPrizes.h"

namespace {

using SmallOffers = RewardPopupTest;

// The catch is called directly, so it is tested even though the button that would lead to it stays
// disabled.
TEST_F(SmallOffers, TheFreeTrapStaysDormantButItsCatchStoresZombiesOfTheArea)
{
    auto popup = PopupZombiesOnMap::createWithTheme(0);
    open(popup);
    EXPECT_TRUE(popup->buttonWithId(PopupZombiesOnMap::kVideoButtonId)->isDisabled()) << "placement 0 never plays";
    seconds(1);
    EXPECT_FALSE(popup->videoReady);

    // Fixes the sequence of the drand48 family, so draws taken from it repeat from run to run.
    srand48(3);
    data->setPlayerLevel(60);
    // With a single unlocked kind, 39 of the 40 catches would be repeats and the bound after the
    // loop could not hold.
    ASSERT_GE(data->arrayWithCurrentlyUnlockedZombiesWithTheme(WorldThemeSwamp, false).size(), 3u);
    int32_t last = -1;
    int repeats = 0;
    for (int i = 0; i < 40; ++i) {
        // Measured afresh in each round because the storage keeps growing: the check is on the
        // growth by caughtCount, not on a total.
        const std::size_t stored = data->getStoredZombies().size();
        popup->catchRandomZombies();
        ASSERT_GE(popup->caughtCount, 1);
        ASSERT_LE(popup->caughtCount, 3);
        if (slot_prizes::isScarceKind(popup->caughtKind)) {
            EXPECT_EQ(popup->caughtCount, 1);
        }
        EXPECT_EQ(data->getStoredZombies().size(), stored + static_cast<std::size_t>(popup->caughtCount));
        EXPECT_EQ(data->getMiscData()->lastMapZombieKind, popup->caughtKind);
        repeats += popup->caughtKind == last;
        last = popup->caughtKind;
    }
    // Forty catches make 39 neighbouring pairs, so the bound lets about a quarter of them repeat.
    EXPECT_LT(repeats, 10) << "the same kind twice running only when the second shuffle puts it first again";
}

TEST_F(SmallOffers, ThePowerUpPickerReportsEveryChoice)
{
    auto popup = PopupPowerUp::create();
    open(popup);
    listen(popup, {"OPEN_SHOP_TO_BUY_EQUIPMENT", "OPEN_SHOP_TO_BUY_ITEM", "OPEN_SHOP_TO_BUY_ACCESSORY"});
    // Pressed twice because a picker that closed or locked itself on the first tap would leave the
    // count at 1.
    press(popup, 1);
    press(popup, 1);
    press(popup, 2);
    press(popup, 3);
    EXPECT_EQ(events["OPEN_SHOP_TO_BUY_EQUIPMENT"], 2) << "each tap reports";
    EXPECT_EQ(events["OPEN_SHOP_TO_BUY_ITEM"], 1);
    EXPECT_EQ(events["OPEN_SHOP_TO_BUY_ACCESSORY"], 1);
    EXPECT_EQ(popup->eventName("OPEN_SHOP_TO_BUY_ITEM"), "OPEN_SHOP_TO_BUY_ITEM_20");
}

TEST_F(SmallOffers, APowerUpButtonDrawsItsShadowOverItsIcon)
{
    // Background, border, icon, shadow, shine, text: the shadow's band lies over the foot of the icon.
    for (PowerUpType kind : {PowerUpType(1), PowerUpType(2), PowerUpType(3)}) {
        auto button = PowerUpButton::createWithType(kind);
        ASSERT_TRUE(button);
        const std::vector<std::string> drawn = drawnSprites(*button);
        // Ordered by type number and read at kind - 1, so type 2 finds the trap at index 1. A
        // further type in the loop needs its icon here, or the read runs past the array.
        const char* icons[] = {"equipment_icon_harpoon2.png", "equipment_icon_trap.png", "accessories_cowboyhat.png"};
        const std::ptrdiff_t icon = drawnPlace(drawn, icons[static_cast<int>(kind) - 1]);
        const std::ptrdiff_t shadow = drawnPlace(drawn, "shop_item_shadow.png");
        // Place 0 is the background's, so both sprites must lie above it before their order means
        // anything.
        ASSERT_GT(icon, 0);
        ASSERT_GT(shadow, 0);
        EXPECT_LT(icon, shadow) << "type " << static_cast<int>(kind);
    }
}

} // namespace
