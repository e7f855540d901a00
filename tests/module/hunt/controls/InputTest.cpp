/*
 * Drives the HUD with simulated fingers, keys and app events and checks what the game would read
 * back: shots, walking, aiming, jumping and pausing. Touches are recorded when they arrive but
 * take effect on a later poll, so most tests press, let some frames pass, lift, and then poll
 * again. step() tells whether a shot fired on that poll and frames(n) counts the shots over n
 * polls. Pausing and the end of a confusion show up as custom events, which EventCount tallies.
 */
#include "engine/events/EventCustom.h"
#include "engine/events/Touch.h"
#include "tests/module/hunt/controls/ControlsFixture.h"
#include "module/util/QVUtils.h"

#include <vector>

using engine::Rect;
using engine::Vec2;

namespace {

/// Counts a custom event while it lives.
struct EventCount {
    // The listener captures this, so a counter must stay where it was built; a copy or a move
    // would leave the callback counting into the old object.
    explicit EventCount(const char* name)
        : handle(QVUtils::addCustomEventListenerCallWithVoid(name, [this] { ++count; }))
    {
    }
    int count = 0;
    // Declared after count on purpose of order: members are built top down and destroyed bottom
    // up, so the count exists for as long as the listener does.
    CustomListenerHandle handle;
};

} // namespace

TEST_F(ControlsTest, AShotIsReportedOnThePollAfterTheFingerLiftsInsideTheButton)
{
    Controls& hud = build();
    press(1, hud.shootRect, 4);
    EXPECT_TRUE(hud.shootPressed);
    EXPECT_TRUE(hud.isChargingWeapon());
    fingers().touchEnded(1, centre(hud.shootRect));
    EXPECT_FALSE(step()) << "the poll of the lifting frame still sees the button pressed";
    EXPECT_TRUE(step()) << "the next poll fires";
    EXPECT_FALSE(step()) << "once";
    // Two updates have run since the shot, one with the firing poll and one with the poll after
    // it: 10 - 2 = 8.
    EXPECT_EQ(hud.shotCooldownFrames, 8) << "10 after the shot, less a frame for each update since";
}

TEST_F(ControlsTest, SlidingOffTheShootButtonBeforeLiftingCancelsTheShot)
{
    Controls& hud = build();
    press(1, hud.shootRect, 4);
    fingers().touchMoved(1, Vec2(hud.shootRect.origin.x - 200, 300));
    // The HUD gets two frames to see the finger outside before it lifts. The five polls that
    // follow cover the delay a real shot would have, so a late one would be counted.
    frames(2);
    fingers().touchEnded(1, Vec2(hud.shootRect.origin.x - 200, 300));
    EXPECT_EQ(frames(5), 0);
    EXPECT_EQ(hud.getGunAngle(), -1.0f) << "hands lowered";
}

TEST_F(ControlsTest, TwoFingersWalkAndAimAtOnce)
{
    Controls& hud = build();
    // Both touches arrive in a single event, so the handler has to take in the whole list and not
    // just its first entry.
    fingers().touchesBegan({{1, centre(hud.rightMoveRect)}, {2, centre(hud.shootRect)}});
    std::vector<float> ratios;
    for (int i = 0; i < 6; ++i) {
        step();
        ratios.push_back(hud.moveRatio());
    }
    // The first poll still sees no held button; then the ramp climbs 0.2 a poll to full speed.
    EXPECT_EQ(ratios, (std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
    EXPECT_TRUE(hud.rightHeld);
    EXPECT_TRUE(hud.shootHeld);
    EXPECT_FLOAT_EQ(hud.getGunAngle(), 0.0f) << "no weapon chosen: level";
    fingers().touchEnded(2, centre(hud.shootRect));
    step();
    EXPECT_TRUE(step()) << "the shot fires while the other finger walks on";
    EXPECT_FLOAT_EQ(hud.moveRatio(), 1.0f);
}

TEST_F(ControlsTest, HoldingLeftAndRightTogetherStopsAndRampsDown)
{
    Controls& hud = build();
    press(1, hud.rightMoveRect, 4);
    EXPECT_GT(hud.moveRatio(), 0.0f);
    // Four polls give 0, 0.2, 0.4 and 0.6, as the first one does not see the button held yet.
    EXPECT_FLOAT_EQ(hud.moveRamp, 0.6f);
    fingers().touchBegan(2, centre(hud.leftMoveRect));
    frames(3);
    EXPECT_EQ(hud.moveRatio(), 0.0f);
    // The ramp goes 0.6, 0.8, 0.6, 0.4 over the three polls. The ratio reported to the game is
    // already 0, so the player stands still while the ramp winds down.
    EXPECT_FLOAT_EQ(hud.moveRamp, 0.4f) << "up once more on the poll before the second finger counts, then down";
}

TEST_F(ControlsTest, PauseNeedsAFingerThatBeganAndEndsOnThePauseButton)
{
    Controls& hud = build();
    const Vec2 pause = centre(hud.pauseRect);
    const Vec2 elsewhere(500, 300);
    struct Case {
        Vec2 from, to;
        int pauses;
    };
    for (const Case& c : {Case{pause, pause, 1}, Case{pause, elsewhere, 0}, Case{elsewhere, pause, 0}}) {
        // A fresh counter for each case, so its count starts at 0 and the expected number is not a
        // running total.
        EventCount pressed("PAUSE_BUTTON_PRESSED");
        fingers().touchBegan(1, c.from);
        frames(2);
        fingers().touchMoved(1, c.to);
        frames(2);
        fingers().touchEnded(1, c.to);
        frames(1);
        EXPECT_EQ(pressed.count, c.pauses) << "from (" << c.from.x << ", " << c.from.y << ") to (" << c.to.x << ", "
                                           << c.to.y << ")";
    }
}

TEST_F(ControlsTest, TheBackKeyAndTheBackgroundPauseThroughTheInputGate)
{
    Controls& hud = build();
    EventCount pressed("PAUSE_BUTTON_PRESSED");
    fingers().keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    QVUtils::dispatchCustomEvent("DID_ENTER_BACKGROUND");
    EXPECT_EQ(pressed.count, 2);
    // From here the same inputs are repeated with the listener still in place, so a count that
    // stays at 2 shows that the key, the background event and the button were all turned away.
    hud.gamePausedByPlayer();
    fingers().keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    QVUtils::dispatchCustomEvent("DID_ENTER_BACKGROUND");
    press(1, hud.pauseRect, 2);
    fingers().touchEnded(1, centre(hud.pauseRect));
    frames(1);
    EXPECT_EQ(pressed.count, 2) << "paused by the player: no input at all";
    EXPECT_TRUE(hud.touchPoints.empty());
}

TEST_F(ControlsTest, SixTapsOnEachSideEndTheConfusionOnce)
{
    Controls& hud = build();
    hud.zombieConfusedPlayer();
    EventCount over("THREAT_OVER");
    auto tap = [&](const Rect& rect) {
        fingers().tap(1, centre(rect));
        frames(1);
    };
    // Five full rounds leave each side one tap short. The sixth left tap alone is not enough,
    // since both sides are counted separately; the sixth right tap ends it.
    for (int i = 0; i < 5; ++i) {
        tap(hud.leftMoveRect);
        tap(hud.rightMoveRect);
    }
    EXPECT_EQ(over.count, 0);
    EXPECT_FALSE(hud.leftHeld || hud.rightHeld) << "a confused player does not walk";
    tap(hud.leftMoveRect);
    EXPECT_EQ(over.count, 0);
    tap(hud.rightMoveRect);
    EXPECT_EQ(over.count, 1);
    EXPECT_FALSE(hud.confusedMode);
    // One more tap after the end must not send the event again.
    tap(hud.rightMoveRect);
    EXPECT_EQ(over.count, 1);
}

TEST_F(ControlsTest, TheCoolingFramesAfterAShotKeepTheAngleTenFramesAtSixtyAndFiveAtThirty)
{
    struct Case {
        int fps;
        int frames;
    };
    // Ten frames at 60 a second and five at 30 both last a sixth of a second, so the cooldown is
    // scaled to the frame rate.
    for (const Case& c : {Case{60, 10}, Case{30, 5}}) {
        engine::Director::instance().setAnimationInterval(1.0 / c.fps);
        Controls& hud = build();
        frames(5);
        hud.addWeaponWithId(EquipmentIdHarpoon1);
        hud.weaponChanged(EquipmentIdHarpoon1);
        press(1, hud.shootRect, 3);
        const float aimed = hud.getGunAngle();
        EXPECT_NE(aimed, -1.0f);
        fingers().touchEnded(1, centre(hud.shootRect));
        step();
        ASSERT_TRUE(step()) << c.fps;
        // Starts at 1 because the firing poll has already used up one cooling frame: 9 are left at
        // 60 frames a second, and 1 + 9 = 10. The limit of 20 keeps a cooldown that never ends
        // from hanging the test.
        int cooling = 1;
        while (hud.shotCooldownFrames > 0 && cooling < 20) {
            EXPECT_EQ(hud.getGunAngle(), aimed) << c.fps;
            step();
            ++cooling;
        }
        EXPECT_EQ(cooling, c.frames) << c.fps << " frames per second";
        step();
        EXPECT_EQ(hud.getGunAngle(), -1.0f) << c.fps;
    }
}

// Held on the shoot button, the gun rises to the HUD's fixed angle of the chosen gun: the player's data for
// most guns and 45 degrees for the bomb gun, whose gun record keeps a plain 5 that nothing aims by.
TEST_F(ControlsTest, TheFixedAimAngleComesFromTheHudForEveryGun)
{
    const auto data = GameData::sharedData();
    struct Case {
        EquipmentIds gun;
        float angle;
    };
    for (const Case& c : {Case{EquipmentIdHarpoon1, data->weaponDefaultAngleWithId(EquipmentIdHarpoon1)},
                          Case{EquipmentIdBombGun, 45.0f},
                          Case{EquipmentIdFreezerGun, data->weaponDefaultAngleWithId(EquipmentIdFreezerGun)}}) {
        SCOPED_TRACE(static_cast<int>(c.gun));
        Controls& hud = build();
        hud.addWeaponWithId(c.gun);
        hud.weaponChanged(c.gun);
        press(1, hud.shootRect, 3);
        EXPECT_FLOAT_EQ(hud.getGunAngle(), c.angle);
        // Lifting and polling twice gets this gun's shot out of the way before the loop builds the
        // next HUD and uses finger 1 again.
        fingers().touchEnded(1, centre(hud.shootRect));
        frames(2);
    }
}

TEST_F(ControlsTest, AHeldJumpButtonStartsAJumpAtMostEveryTenthOfASecond)
{
    Controls& hud = build();
    press(1, hud.jumpRect, 1);
    int jumps = 0;
    // Thirty frames are half a second at 60 a second, which leaves room for about five jumps a
    // tenth of a second apart. The range allows for rounding to whole frames.
    for (int i = 0; i < 30; ++i) {
        const bool first = hud.isJumping();
        // Asking must not use up the jump: the answer may change only when a frame passes.
        EXPECT_EQ(hud.isJumping(), first) << "a second poll in the frame answers the same";
        jumps += first ? 1 : 0;
        frames(1);
    }
    EXPECT_GE(jumps, 3);
    EXPECT_LE(jumps, 5);
}

TEST_F(ControlsTest, StrayTouchesLeaveNoButtonHeld)
{
    Controls& hud = build();
    auto noneHeld = [&] {
        return !(hud.jumpHeld || hud.leftHeld || hud.rightHeld || hud.trapHeld || hud.baitHeld || hud.shootHeld ||
                 hud.pauseHeld || hud.weaponChangeHeld || hud.trapPickUpHeld || hud.chargingWeapon);
    };
    // A touch on no control.
    press(1, Rect(560, 400, 1, 1), 3);
    EXPECT_TRUE(noneHeld());
    fingers().touchEnded(1, Vec2(560, 400));
    // A cancelled touch on the shoot button.
    press(2, hud.shootRect, 3);
    EXPECT_TRUE(hud.shootHeld);
    fingers().touchCancelled(2, centre(hud.shootRect));
    frames(2);
    EXPECT_TRUE(noneHeld());
    EXPECT_TRUE(hud.touchPoints.empty());
    EXPECT_EQ(frames(3), 0) << "a cancel is no release";
    // A touch that ends without having begun here.
    engine::Touch stray(7, centre(hud.shootRect));
    hud.onTouchesEnded({&stray}, nullptr);
    frames(2);
    EXPECT_TRUE(noneHeld());
    EXPECT_EQ(hud.releaseCount, 0);
}

TEST_F(ControlsTest, AHiddenPauseButtonCannotBeTouched)
{
    Controls& hud = build();
    // Taken before hiding, because the pause rectangle has no width afterwards and its centre
    // would no longer be where the button stood.
    const Vec2 was = centre(hud.pauseRect);
    hud.hidePauseButtonPermanently();
    EventCount pressed("PAUSE_BUTTON_PRESSED");
    fingers().touchBegan(1, was);
    frames(2);
    fingers().touchEnded(1, was);
    frames(1);
    EXPECT_EQ(pressed.count, 0);
    EXPECT_EQ(hud.pauseRect.size.width, 0.0f);
}
