/*
 * Drives the hunt HUD under various debug switches, level numbers and level kinds, and checks the
 * layout, visibility, touch areas and weapon tuning that result. The tests put their switches and
 * game data in place before calling build(), then add items, run frames or send touches and read
 * the HUD's public state. The shared debug variables work in both directions: tests write switches
 * into them, and the HUD writes the tuning of the chosen gun back into them. That state outlives a
 * single HUD, so it is re-initialised after every test.
 */
#include "engine/render/Sprite.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/PlayerInventoryItem.h"
#include "module/data/tables/WeaponInfo.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/controls/ControlsFixture.h"

using engine::Rect;
using engine::Vec2;

namespace {

// A level number for which the built HUD reports mysteriousLevel; the test that uses it asserts
// this before relying on it.
constexpr int kMysteriousLevel = 228;

} // namespace

/// Each test turns on the switches it needs; they go back to their defaults afterwards.
class SwitchesTest : public ControlsTest {
protected:
    // The debug variables are one shared object, so a switch left on here would change the HUD
    // built by the next test in the same process.
    void TearDown() override
    {
        // The fixture is torn down first, while the switches still hold the values its HUD was
        // built with.
        ControlsTest::TearDown();
        DebugVariables::sharedVariables()->_init();
    }
    // Returns a reference to the shared object, not a copy, so writes made through it reach the
    // HUD and the values the HUD stores can be read back.
    static DebugVariables& tuning() { return *DebugVariables::sharedVariables(); }
};

// The expected values come from the same info table, asked for the same upgrade levels as the
// player's gun, plus the accessory's bonus. A change to the table's numbers therefore does not
// break the test, while a lost upgrade or bonus does.
TEST_F(SwitchesTest, TheHarpoonPowersCarryTheUpgradesAndTheWornAccessorysBonus)
{
    auto data = GameData::sharedData();
    auto gun = data->equipmentDataWithId(EquipmentIdHarpoon1);
    ASSERT_TRUE(gun);
    // These two levels must match the 3, 3 passed to harpoonInfoWithId below, or the expected row
    // would belong to a different gun state.
    gun->upgradeLevel1 = 3;
    gun->upgradeLevel2 = 3;
    data->buyAccessoryWithId(33, true);
    // Fixes the bonus at 2 up front, so a change to the accessory's own figures stops the test
    // here instead of showing up as a wrong harpoon power.
    ASSERT_FLOAT_EQ(data->accessoryStatTotals().weaponBonus, 2.0f);
    const auto harpoon = ItemsInfo::harpoonInfoWithId(EquipmentIdHarpoon1, 3, 3);
    ASSERT_GT(harpoon->chargePower, 0);

    // Built after the upgrades and the accessory are in place; no frame is run before the tuning
    // values are read below.
    Controls& hud = build();
    hud.addItemsToInventoryWithArray({PlayerInventoryItem::createWithId(EquipmentIdHarpoon1, 1000)});
    hud.addWeaponWithId(EquipmentIdHarpoon1);
    EXPECT_FLOAT_EQ(tuning().harpoonCountBase, harpoon->basePower + 2.0f) << "with the accessory's 2";
    EXPECT_FLOAT_EQ(tuning().harpoonCountScale, harpoon->chargePower + 2.0f);
    EXPECT_FLOAT_EQ(tuning().harpoonBaseSpeed, harpoon->baseSpeed + harpoon->baseSpeedBonus);
    // With a bonus of zero, the speed check above could not tell an upgraded gun from a plain one.
    EXPECT_GT(harpoon->baseSpeedBonus, 0.0f) << "the upgrades count";
    EXPECT_EQ(tuning().ropePieceCount, harpoon->ropePieces + harpoon->ropePiecesBonus);
    EXPECT_FLOAT_EQ(tuning().harpoonReload, 1.0f) << "the gun's own reload seconds, upgrades or not";

    // A gun that is no harpoon leaves the values alone.
    tuning().harpoonCountBase = -1.0f;
    // The -1 written just before is a marker no harpoon row should produce; finding it unchanged
    // shows that the call did not write the field.
    hud.updateWeaponFeaturesWithId(EquipmentIdNetGun);
    EXPECT_FLOAT_EQ(tuning().harpoonCountBase, -1.0f);
}

// Gives the player's gun upgrades that the mode must ignore, then expects the values of the run's
// own table.
TEST_F(SwitchesTest, TheLongRangeModeTunesEveryGunFromTheRunNotThePlayersUpgrades)
{
    auto data = GameData::sharedData();
    auto gun = data->equipmentDataWithId(EquipmentIdHarpoon1);
    ASSERT_TRUE(gun);
    gun->upgradeLevel1 = 3;
    gun->upgradeLevel2 = 3;
    const auto upgraded = ItemsInfo::harpoonInfoWithId(EquipmentIdHarpoon1, 3, 3);
    const auto run = ItemsInfo::harpoonInfLonge(EquipmentIdHarpoon1);
    // The two sources must differ in speed, otherwise the speed check below would pass whichever
    // of them the HUD had read.
    ASSERT_NE(upgraded->baseSpeed + upgraded->baseSpeedBonus, run->baseSpeed + run->baseSpeedBonus);
    // Kind 6 selects the long range mode and has to be set before the gun is added, since adding
    // it is followed directly by the checks.
    GameState::sharedState()->levelKind = 6;

    Controls& hud = build();
    hud.addItemsToInventoryWithArray({PlayerInventoryItem::createWithId(EquipmentIdHarpoon1, 1000)});
    hud.addWeaponWithId(EquipmentIdHarpoon1);
    EXPECT_FLOAT_EQ(tuning().harpoonBaseSpeed, run->baseSpeed + run->baseSpeedBonus) << "the run's table, not 3/3";
    EXPECT_FLOAT_EQ(tuning().harpoonChargeSpeed, run->chargeSpeed + run->chargeSpeedBonus);
    EXPECT_EQ(tuning().ropePieceCount, run->ropePieces + run->ropePiecesBonus);
    EXPECT_FLOAT_EQ(tuning().harpoonReload, 0.3f) << "the run's reload, not the gun's 1 s";
    // This test buys no accessory, so the charge power is expected without the 2 added in the test
    // above.
    EXPECT_FLOAT_EQ(tuning().harpoonCountScale, static_cast<float>(run->chargePower));

    // Any gun passed is tuned from the table, where outside the mode only harpoons are.
    tuning().harpoonCountBase = -1.0f;
    hud.updateWeaponFeaturesWithId(EquipmentIdNetGun);
    // The net gun's id still yields the harpoon run's base power, replacing the -1 marker.
    EXPECT_FLOAT_EQ(tuning().harpoonCountBase, static_cast<float>(run->basePower));
    // The kind lives in the shared game state, so it is put back by hand. The checks after it was
    // set are EXPECTs, which let the test run on to this line even when one fails.
    GameState::sharedState()->levelKind = 0;
}

// The width is kept and the height follows from it: 1136 * 9 / 16 = 639, in place of the 768
// passed in.
TEST_F(SwitchesTest, ForcingSixteenByNineLaysTheHudOutForTheRealWidth)
{
    tuning().forceSixteenByNine = true;
    Controls& hud = build(1136, 768);
    EXPECT_FLOAT_EQ(hud.screenSize.height, 639.0f);
    // Comes to 523. Had the layout still used the full height of 768, the same offsets would give
    // 652.
    EXPECT_FLOAT_EQ(hud.pauseRect.origin.y, 639.0f - 10 - 66 - 40) << "the pause button hangs from the new top";
}

TEST_F(SwitchesTest, TheHiddenTrapButtonStaysHiddenWhenATrapIsCarried)
{
    tuning().hideTrapButton = true;
    Controls& hud = build();
    EXPECT_FALSE(hud.trapButton->isVisible());
    // Carrying a trap is what could bring the button back, and the frame run afterwards gives the
    // HUD's regular update a chance to do so.
    hud.addItemsToInventoryWithArray({PlayerInventoryItem::createWithId(EquipmentIdGroundTrap, 2)});
    frames(1);
    EXPECT_FALSE(hud.trapButton->isVisible());
}

TEST_F(SwitchesTest, MysteriousLevelsHoldTheControlsBackUnlessTheIntroIsSkipped)
{
    GameState::sharedState()->levelNumber = kMysteriousLevel;
    // One row per setting of the skip, with the lock and enabled state expected right after
    // building.
    struct Case {
        bool skip;
        bool locked;
        bool enabled;
    };
    for (const Case c : {Case{false, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(c.skip ? "skipped" : "default");
        tuning().skipMysteriousIntro = c.skip;
        // A new HUD is needed for each row, because the switch is set before building and the lock
        // is checked without running a frame.
        Controls& hud = build();
        ASSERT_TRUE(hud.mysteriousLevel);
        EXPECT_EQ(hud.controlsLocked, c.locked);
        EXPECT_EQ(hud.controlsEnabled, c.enabled);
        // Called directly, so the test need not wait for the moment at which the game would show
        // the banner.
        hud.showCatchMysteriousZombieText();
        EXPECT_EQ(hud.introBannerShown, !c.skip) << "the banner runs only without the skip";
    }
}

TEST_F(SwitchesTest, TheIntroLevelStartsWithEverythingHiddenUnlessTheHidingIsSkipped)
{
    // The scripted first hunt is the one intro level; it also shows no top panel.
    GameState::sharedState()->levelNumber = 205;
    // The value of the switch doubles as the expected result: without the skip the controls are
    // off and the pause button hidden, with it both are on.
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "default");
        tuning().skipIntroHiding = skip;
        Controls& hud = build();
        frames(2);
        EXPECT_EQ(hud.controlsEnabled, skip);
        EXPECT_EQ(hud.pauseButton->isVisible(), skip);
    }
}

TEST_F(SwitchesTest, ALevelWithoutTheTopPanelHidesItAndItsTouchAreas)
{
    // The leaderboards must be unlocked, so that an ordinary level gives the rank button a real
    // touch area to compare with.
    GameData::sharedData()->setPlayerLevel(GameData::levelWhenLeaderboardsUnlocks());
    Controls& shown = build();
    ASSERT_TRUE(shown.topPanel->isVisible());
    ASSERT_GT(shown.rankButtonRect.size.width, 0.0f);

    GameState::sharedState()->levelNumber = 205;
    // Without this the level's intro would hide the HUD anyway, and the test could not tell that
    // from the missing top panel.
    tuning().skipIntroHiding = true;
    Controls& hud = build();
    EXPECT_FALSE(hud.topPanel->isVisible());
    EXPECT_EQ(hud.rankButtonRect.origin, Vec2(-100, -100));
    EXPECT_EQ(hud.challengeBarRect.origin, Vec2(-100, -100));
    hud.updateRankButtonRect();
    EXPECT_EQ(hud.rankButtonRect.origin, Vec2(-100, -100)) << "a later refresh keeps it off screen";
    // The rectangle is centred on (568, 620), the middle of the 1136 wide screen, which is also
    // where the finger is lifted.
    press(1, Rect(568 - 40, 600, 80, 40), 2);
    fingers().touchEnded(1, Vec2(568, 620));
    frames(1);
    EXPECT_EQ(hud.rankPanelState, 0) << "a tap where the panel would be opens nothing";
}

// Sends a finger to one point after another and compares the complete set of held flags, so a
// touch that also triggers a neighbouring control is noticed.
TEST_F(SwitchesTest, TheExperimentalSchemeMovesOnEdgeStripsAndJumpsOnTheUpperHalf)
{
    tuning().experimentalControls = true;
    Controls& hud = build();
    hud.addItemsToInventoryWithArray({PlayerInventoryItem::createWithId(EquipmentIdBrainBait, 5),
                                      PlayerInventoryItem::createWithId(EquipmentIdGroundTrap, 2)});
    frames(1);
    EXPECT_FALSE(hud.leftMoveButton->isVisible());
    EXPECT_FALSE(hud.jumpButton->isVisible());
    // Bait and trap side by side at the bottom centre, the trap's counter on its outer side.
    EXPECT_EQ(hud.baitButton->getPosition(), Vec2(568 - 85, 72));
    EXPECT_EQ(hud.trapButton->getPosition(), Vec2(568 + 85, 72));
    // Works out to (709, 116), right of the trap button at (653, 72) and so on the side away from
    // the bait at (483, 72).
    EXPECT_EQ(hud.trapCountBoxPosition, Vec2(568 + 85 + 56, 72 + 44));
    const Vec2 shootAt = centre(hud.shootRect);

    // The last flag tells whether the touch was also recorded as lastFreeTouch, meaning that no
    // button claimed it.
    struct Case {
        const char* name;
        Vec2 at;
        bool left, right, jump, bait, trap, shoot, free;
    };
    // Strips and upper half leave the touch free even while they steer or jump, so the left
    // strip's upper half sets two flags at once. Bait, trap and shoot claim the touch.
    const Case cases[] = {
        {"left strip", Vec2(100, 100), true, false, false, false, false, false, true},
        {"right strip", Vec2(1100, 250), false, true, false, false, false, false, true},
        {"upper half", Vec2(568, 500), false, false, true, false, false, false, true},
        {"left strip, upper half", Vec2(100, 500), true, false, true, false, false, false, true},
        {"middle", Vec2(568, 250), false, false, false, false, false, false, true},
        {"bait", Vec2(568 - 85, 72), false, false, false, true, false, false, false},
        {"trap", Vec2(568 + 85, 72), false, false, false, false, true, false, false},
        {"shoot", shootAt, false, false, false, false, false, true, false},
        {"below shoot, once its extension", Vec2(shootAt.x, shootAt.y - 80), false, false, false, false, false, false,
         true},
    };
    int finger = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The HUD keeps the last free touch, so without the reset a button's row could see the one
        // from the row before.
        hud.lastFreeTouch.reset();
        fingers().touchBegan(finger, c.at);
        frames(2);
        EXPECT_EQ(hud.leftHeld, c.left);
        EXPECT_EQ(hud.rightHeld, c.right);
        EXPECT_EQ(hud.jumpHeld, c.jump);
        EXPECT_EQ(hud.baitHeld, c.bait);
        EXPECT_EQ(hud.trapHeld, c.trap);
        EXPECT_EQ(hud.shootHeld, c.shoot);
        EXPECT_EQ(hud.lastFreeTouch != nullptr, c.free);
        // Withdraws the finger and runs two frames, so that no held flag carries over into the
        // next row.
        fingers().touchCancelled(finger, c.at);
        frames(2);
        ++finger;
    }
    // The player steers: the ratio follows the direction it passes, not the held strip.
    fingers().touchBegan(50, Vec2(100, 100));
    frames(1);
    // Runs the frame by hand because the direction has to be passed inside it, between the time
    // step and the main loop. The finger rests on the left strip throughout, yet the ratio ends at
    // the -0.5 passed.
    for (int i = 0; i < 5; ++i) {
        FPSManager::sharedManager()->update(static_cast<float>(engine::Director::instance().getAnimationInterval()));
        hud.updateMovingDirections(-0.5f);
        engine::Director::instance().mainLoop();
    }
    EXPECT_FLOAT_EQ(hud.moveRatio(), -0.5f);
    EXPECT_FALSE(hud.tryingToJump()) << "the upper half marks the jump, the player decides it";
}
