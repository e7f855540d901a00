/*
 * Checks where the HUD's buttons and panels stand and how they slide, lock and change their look.
 * Touch rectangles are compared for several screen sizes, then the start banners, the hide and
 * show slides, the press look and the rank panel are followed over time. Two separate states hold
 * input back: controlsLocked lasts until a banner ends, and controlsEnabled returns only when the
 * buttons have slid back in. The level number and the player level are set before build(), as the
 * layout that follows depends on them.
 */
#include "module/data/GameData.h"
#include "engine/render/Sprite.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/ui/GameplayProgressBar.h"
#include "tests/module/hunt/controls/ControlsFixture.h"

using engine::Rect;
using engine::Vec2;

namespace {

void expectRect(const Rect& actual, const Rect& expected, const char* name)
{
    // Scaled positions such as 184.8 have no exact float, so the rectangles are compared with a
    // small slack.
    constexpr float kSlack = 1e-3f;
    EXPECT_NEAR(actual.origin.x, expected.origin.x, kSlack) << name;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, kSlack) << name;
    EXPECT_NEAR(actual.size.width, expected.size.width, kSlack) << name;
    EXPECT_NEAR(actual.size.height, expected.size.height, kSlack) << name;
}

} // namespace

TEST_F(ControlsTest, ButtonRectanglesAtEachScaleAndWithANotch)
{
    struct Case {
        float width, height, notch, scale;
        Rect left, right, jump, shoot, bait, trap, pause;
    };
    // The 1.2 rows are not simply the 1.0 rows multiplied. Shoot, bait and trap keep a scaled top
    // edge (169 becomes 202.8) but start 20 higher than scaling gives, -62.8 instead of -82.8 for
    // shoot, and the right move button is 238.4 wide, not 242.4. Jump, shoot, bait and trap keep
    // their distance from the right edge, so 197 more width moves each by 197.
    const Case cases[] = {
        // 1136 x 640, no notch: s = 1.
        {1136, 640, 0, 1.0f, Rect(-20, -100, 174, 270), Rect(154, -100, 202, 270), Rect(972, -100, 244, 265),
         Rect(824, -69, 138, 238), Rect(682, -68, 136, 236), Rect(538, -68, 136, 236), Rect(-30, 524, 146, 146)},
        // 1333 wide still keeps 1.0.
        {1333, 640, 0, 1.0f, Rect(-20, -100, 174, 270), Rect(154, -100, 202, 270), Rect(1169, -100, 244, 265),
         Rect(1021, -69, 138, 238), Rect(879, -68, 136, 236), Rect(735, -68, 136, 236), Rect(-30, 524, 146, 146)},
        // 1334 x 750: s = p = 1.2.
        {1334, 750, 0, 1.2f, Rect(-24, -120, 208.8f, 324), Rect(184.8f, -120, 238.4f, 324),
         Rect(1137.2f, -120, 292.8f, 318), Rect(959.6f, -62.8f, 165.6f, 265.6f), Rect(789.2f, -61.6f, 163.2f, 263.2f),
         Rect(616.4f, -61.6f, 163.2f, 263.2f), Rect(-36, 610.8f, 175.2f, 175.2f)},
        // A notch of 30: the left side moves right by it (the right move button by it twice), the right side left.
        {1136, 640, 30, 1.0f, Rect(10, -100, 174, 270), Rect(214, -100, 202, 270), Rect(942, -100, 244, 265),
         Rect(794, -69, 138, 238), Rect(652, -68, 136, 236), Rect(508, -68, 136, 236), Rect(0, 524, 146, 146)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", notch " << c.notch);
        Controls& hud = build(c.width, c.height, c.notch);
        EXPECT_FLOAT_EQ(hud.controlsScale, c.scale);
        EXPECT_FLOAT_EQ(hud.panelScale, c.scale);
        expectRect(hud.leftMoveRect, c.left, "left");
        expectRect(hud.rightMoveRect, c.right, "right");
        expectRect(hud.jumpRect, c.jump, "jump");
        expectRect(hud.shootRect, c.shoot, "shoot");
        expectRect(hud.baitRect, c.bait, "bait");
        expectRect(hud.trapRect, c.trap, "trap");
        expectRect(hud.pauseRect, c.pause, "pause");
        // A rectangle without size far off the screen keeps a missing button out of reach of
        // touches.
        expectRect(hud.weaponChangeRect, Rect(-10000, -10000, 0, 0), "no second gun: no weapon change");
    }
}

TEST_F(ControlsTest, AMysteriousLevelAimsWithItsUpAndDownButtonsOnceTheBannerEnds)
{
    GameState::sharedState()->levelNumber = 228;
    Controls& hud = build();
    EXPECT_TRUE(hud.mysteriousLevel && hud.mysteriousAiming && hud.restrictedControls);
    EXPECT_FALSE(hud.jumpButton->isVisible());
    EXPECT_FALSE(hud.weaponChangeButton->isVisible());
    EXPECT_FLOAT_EQ(hud.shootButton->getPositionX(), 1136 - 102) << "the shoot button at the far right";
    // The up button above the down one, both on the left.
    expectRect(hud.leftMoveRect, Rect(-20, 170, 242, 110), "up");
    expectRect(hud.rightMoveRect, Rect(-20, -50, 242, 220), "down");
    EXPECT_TRUE(hud.controlsLocked);

    // Locked behind the banner: the buttons do nothing yet.
    press(1, hud.leftMoveRect, 10);
    EXPECT_FALSE(hud.leftHeld);
    fingers().touchEnded(1, centre(hud.leftMoveRect));
    hud.showCatchMysteriousZombieText();
    // Checked at 3.0 s and again at 3.5 s, one on each side of the unlock; the later time also
    // covers the slide back in.
    seconds(3.0f);
    EXPECT_TRUE(hud.controlsLocked) << "the controls come back at 3.13 s";
    seconds(0.5f);
    EXPECT_FALSE(hud.controlsLocked);
    EXPECT_TRUE(hud.controlsEnabled) << "input returns once the buttons have slid back";

    const float level = hud.getGunAngle();
    // The angle is -25 + 50 x ratio: 0 gives -25, 0.5 gives 0 and -1 gives -75. The tolerance of
    // 1.5 degrees below is the ratio's 0.03 times 50.
    EXPECT_FLOAT_EQ(level, -25.0f) << "a mysterious level always aims; ratio 0 points 25 degrees down";
    // The first frame does not count the button yet, so 21 frames give 20 steps of 0.025, a ratio
    // of 0.5.
    press(1, hud.leftMoveRect, 21);
    EXPECT_TRUE(hud.leftHeld);
    EXPECT_FLOAT_EQ(hud.moveRatio(), 0.0f) << "up and down aim, they never walk";
    EXPECT_NEAR(hud.aimRatio, 0.5f, 0.03f) << "0.025 a frame";
    EXPECT_NEAR(hud.getGunAngle(), 0.0f, 1.5f);
    fingers().touchEnded(1, centre(hud.leftMoveRect));
    // From 0.5 down to -1 takes 1.5 / 0.025 = 60 frames. The other 20 would carry the ratio past
    // -1 if it were not clamped.
    press(2, hud.rightMoveRect, 80);
    EXPECT_FLOAT_EQ(hud.aimRatio, -1.0f) << "clamped";
    EXPECT_FLOAT_EQ(hud.getGunAngle(), -75.0f);
}

TEST_F(ControlsTest, TheStartBannerHoldsTheControlsBackUntilItEnds)
{
    Controls& hud = build();
    // The lock is set before hiding, as it would be when a hunt starts with a banner: the banner's
    // end releases it and brings the buttons back.
    hud.controlsLocked = true;
    hud.hideAndDisableControls(true, false);
    frames(1);
    EXPECT_FALSE(hud.controlsEnabled);
    EXPECT_FLOAT_EQ(hud.buttonLayer->getPositionY(), -300.0f);
    hud.showCatchAllZombiesText();
    EXPECT_TRUE(hud.catchTextNode->isVisible());
    seconds(2.3f);
    EXPECT_TRUE(hud.controlsLocked);
    press(1, hud.shootRect, 2);
    EXPECT_FALSE(hud.shootHeld) << "no input during the banner";
    fingers().touchEnded(1, centre(hud.shootRect));
    // Together with the 2.3 s and the two frames of the press this passes 2.35 s, when the lock
    // goes. The buttons still need the next wait to slide up from -300.
    seconds(0.1f);
    EXPECT_FALSE(hud.controlsLocked) << "the banner ends at 2.35 s";
    EXPECT_FALSE(hud.catchTextNode->isVisible());
    seconds(0.35f);
    EXPECT_TRUE(hud.controlsEnabled);
    EXPECT_FLOAT_EQ(hud.buttonLayer->getPositionY(), 0.0f);
    press(2, hud.shootRect, 2);
    EXPECT_TRUE(hud.shootHeld);
    // One banner a hunt.
    hud.showCatchMysteriousZombieText();
    EXPECT_FALSE(hud.catchTextNode->isVisible());
}

TEST_F(ControlsTest, HidingSlidesTheButtonsOffAndAHideDuringTheSlideStartsFromWhereItIs)
{
    Controls& hud = build();
    hud.hideAndDisableEverything(true, true);
    frames(1);
    EXPECT_FLOAT_EQ(hud.buttonLayer->getPositionY(), -300.0f) << "instantly";
    EXPECT_TRUE(hud.weaponSealed);
    hud.showAndEnableEverything();
    EXPECT_TRUE(hud.controlsEnabled) << "enabled at once";
    // Stops part of the way through the slide, so that the next hide has to begin from a position
    // between the two ends.
    frames(9);
    const float midway = hud.buttonLayer->getPositionY();
    EXPECT_GT(midway, -300.0f);
    EXPECT_LT(midway, 0.0f);
    hud.hideAndDisableEverything(false, true);
    frames(1);
    // One frame is enough to tell: if the upward slide were still running, it would pull the layer
    // above the midway point.
    EXPECT_LT(hud.buttonLayer->getPositionY(), midway) << "the second slide stopped the first";
    seconds(0.4f);
    EXPECT_FLOAT_EQ(hud.buttonLayer->getPositionY(), -300.0f);
    EXPECT_FLOAT_EQ(hud.currencyIndicator->getPositionY(), 120.0f) << "the counters go up and stay there";
}

TEST_F(ControlsTest, APressLookRunsOnceWhileHeldAndSwapsItsPictures)
{
    Controls& hud = build();
    press(1, hud.jumpRect, 2);
    EXPECT_TRUE(hud.jumpPressShown);
    EXPECT_FALSE(hud.jumpSprite->isVisible());
    EXPECT_TRUE(hud.jumpPressedSprite->isVisible());
    // The button has been held for more than one frame, so a look started anew on each of them
    // would show as more actions or as a scale that never reaches 0.95.
    EXPECT_EQ(hud.jumpButton->getNumberOfRunningActions(), 1u);
    frames(5);
    EXPECT_FLOAT_EQ(hud.jumpButton->getScale(), 0.95f) << "scaled once, not restarted each frame";
    fingers().touchEnded(1, centre(hud.jumpRect));
    frames(6);
    EXPECT_FLOAT_EQ(hud.jumpButton->getScale(), 1.0f);
    EXPECT_TRUE(hud.jumpSprite->isVisible());
}

TEST_F(ControlsTest, TheRankAreaOpensItsPanelOnlyForPlayersPastTheLeaderboardLevel)
{
    Controls& low = build();
    ASSERT_LT(GameData::sharedData()->playerLevel(), GameData::levelWhenLeaderboardsUnlocks());
    expectRect(low.rankButtonRect, Rect(-100, -100, 0, 0), "rank area off screen");

    // The level has to be raised before the second build(), which is where the rank area gets a
    // rectangle that can be touched.
    GameData::sharedData()->setPlayerLevel(GameData::levelWhenLeaderboardsUnlocks());
    Controls& hud = build();
    ASSERT_GT(hud.rankButtonRect.size.width, 0.0f);
    press(1, hud.rankButtonRect, 2);
    fingers().touchEnded(1, centre(hud.rankButtonRect));
    frames(1);
    EXPECT_EQ(hud.rankPanelState, 1);
    seconds(0.4f);
    // The panel hangs 260 below the top edge when open and 120 when docked; rankPanelState is 1
    // and 0 for these two.
    EXPECT_FLOAT_EQ(hud.topPanel->getPositionY(), 640 - 260.0f);
    // Any new touch closes it again.
    fingers().tap(2, Vec2(560, 300));
    seconds(0.4f);
    EXPECT_EQ(hud.rankPanelState, 0);
    EXPECT_FLOAT_EQ(hud.topPanel->getPositionY(), 640 - 120.0f);
    // Locked panels stay where they are.
    hud.panelsLocked = true;
    hud.hideInfoPanels();
    hud.openRankInfoPanel(false);
    EXPECT_EQ(hud.rankPanelState, 0);
}
