#include "engine/render/Sprite.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/PlayerInventoryItem.h"
#include "module/util/DebugVariables.h"
#include "module/util/TimerController.h"
#include "tests/module/hunt/controls/ControlsFixture.h"

using engine::Rect;
using engine::Vec2;

/// The HUD's other layouts: the experimental scheme and the level without the top panel. Each test turns on the
/// switches it needs; they go back to their defaults afterwards.
class SchemesTest : public ControlsTest {
protected:
    void TearDown() override
    {
        ControlsTest::TearDown();
        DebugVariables::sharedVariables()->_init();
    }
    static DebugVariables& tuning() { return *DebugVariables::sharedVariables(); }
};

TEST_F(SchemesTest, TheSelectedGunsButtonShowsItsActivePlateAndTheChangeAreaSitsAtTheBottomLeft)
{
    tuning().experimentalControls = true;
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
    // Both buttons stand side by side inside the area that takes the taps.
    const Vec2 primaryAt = hud.primaryWeaponButton->getPosition();
    const Vec2 secondaryAt = hud.secondaryWeaponButton->getPosition();
    EXPECT_TRUE(hud.weaponChangeRect.containsPoint(primaryAt));
    EXPECT_TRUE(hud.weaponChangeRect.containsPoint(secondaryAt));
    EXPECT_LT(primaryAt.x, secondaryAt.x);
    EXPECT_FLOAT_EQ(primaryAt.y, secondaryAt.y);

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

TEST_F(SchemesTest, ALevelWithoutTheTopPanelHidesTheRunningChallengesBarAndItsTouchArea)
{
    auto challenge = std::make_shared<GameDataForChallengeItem>();
    challenge->init();
    challenge->target = 10;
    challenge->status = 4;
    challenge->startTime = TimerController::currentTimeStamp();
    GameData::sharedData()->getCompetitionInfo()->currentChallenge = challenge;
    GameData::sharedData()->updateTutorialAsCompleted('e');

    // On an ordinary level the bar takes taps.
    Controls& shown = build();
    ASSERT_TRUE(shown.challengePanel);
    const Rect area = shown.challengeBarRect;
    ASSERT_GT(area.size.width, 0.0f);
    press(1, area, 2);
    fingers().touchEnded(1, centre(area));
    frames(1);
    ASSERT_EQ(shown.challengePanelState, 1) << "the tap opens the challenge panel";

    // The scripted first hunt shows no top panel: the challenge's bar is built but neither seen nor touched.
    GameState::sharedState()->levelNumber = 205;
    tuning().skipIntroHiding = true;
    Controls& hud = build();
    ASSERT_TRUE(hud.challengePanel);
    EXPECT_FALSE(hud.challengePanel->isVisible());
    EXPECT_FALSE(hud.topPanel->isVisible());
    EXPECT_EQ(hud.challengeBarRect, Rect(-100, -100, 0, 0));
    press(1, area, 2);
    fingers().touchEnded(1, centre(area));
    frames(1);
    EXPECT_EQ(hud.challengePanelState, 0) << "a tap where the bar would be opens nothing";
    hud.showAndEnableEverything();
    seconds(0.5f);
    EXPECT_FALSE(hud.challengePanel->isVisible()) << "showing the HUD again leaves the panel away";
    EXPECT_FALSE(hud.topPanel->isVisible());
}
