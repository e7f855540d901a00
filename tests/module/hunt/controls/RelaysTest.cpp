/*
 * Checks the calls and events through which the rest of the hunt steers the HUD: zombie effects on
 * the controls, conversations, tips, progress and boss counters, the level's end and the perfect
 * hunt. A test calls the relay directly, lets frames pass where something has to slide or fade,
 * and then reads the HUD's state or the events gathered by EventLog. Some results come at once and
 * others at the end of an animation, so the length of each wait matters. Game state is shared, so
 * the level or the boss flag is set before build().
 */
#include "engine/render/Sprite.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/ui/RankProgressBar.h"
#include "module/util/QVUtils.h"
#include "module/data/tables/GameplayDifficultyInfo.h"
#include "tests/module/hunt/controls/ControlsFixture.h"

#include <string>
#include <vector>

using engine::Rect;
using engine::Vec2;

namespace {

/// The custom events heard, in order, while it lives.
struct EventLog {
    explicit EventLog(std::initializer_list<const char*> names)
    {
        // The callbacks keep this and the bare name pointer, so the log must not be copied or
        // moved, and the names must outlive it, as string literals do.
        for (const char* name : names)
            handles.push_back(QVUtils::addCustomEventListenerCallWithVoid(name, [this, name] { heard.push_back(name); }));
    }
    std::vector<std::string> heard;
    std::vector<CustomListenerHandle> handles;
};

} // namespace

TEST_F(ControlsTest, AThreatSwapsTheMoveButtonsUntilItIsOver)
{
    Controls& hud = build();
    // A copy, since the threat changes the HUD's own rectangle and the old place is needed for the
    // comparisons.
    const Rect left = hud.leftMoveRect;
    hud.zombieThreatPlayer();
    EXPECT_GT(hud.leftMoveRect.origin.x, hud.rightMoveRect.origin.x) << "the left arrow stands on the right";
    EXPECT_FLOAT_EQ(hud.rightMoveRect.origin.x, left.origin.x);
    press(1, hud.leftMoveRect, 6);
    EXPECT_LT(hud.moveRatio(), 0.0f) << "and still walks left";
    fingers().touchEnded(1, centre(hud.leftMoveRect));
    hud.zombieThreatOver();
    EXPECT_FLOAT_EQ(hud.leftMoveRect.origin.x, left.origin.x);
    // When the threat is over the button must also hang in the button layer again, or it would not
    // slide away with the others.
    EXPECT_EQ(hud.leftMoveButton->getParent(), hud.buttonLayer.get());
}

TEST_F(ControlsTest, PressureBlocksTheJumpAndSealingBlocksTheShot)
{
    Controls& hud = build();
    hud.addWeaponWithId(EquipmentIdHarpoon1);
    hud.weaponChanged(EquipmentIdHarpoon1);
    hud.zombiePressurePlayer();
    // The finger stays on the button for three frames, longer than a touch needs to take effect,
    // so a missing jump is due to the block and not to the delay.
    press(1, hud.jumpRect, 3);
    EXPECT_FALSE(hud.jumpHeld);
    EXPECT_FALSE(hud.isJumping());
    fingers().touchEnded(1, centre(hud.jumpRect));
    hud.zombiePressureOver();
    EXPECT_FALSE(hud.jumpBlocked);
    hud.zombieSealPlayer();
    press(2, hud.shootRect, 3);
    EXPECT_FALSE(hud.shootPressed) << "a sealed gun has no press look";
    fingers().touchEnded(2, centre(hud.shootRect));
    // Four polls cover the usual delay between lift and shot, so 0 means that the shot was refused
    // and not merely late.
    EXPECT_EQ(frames(4), 0);
    hud.zombieSealOver();
    // The same press and lift, now unsealed, gives exactly one shot; the one tried under the seal
    // is not made up for.
    press(3, hud.shootRect, 3);
    fingers().touchEnded(3, centre(hud.shootRect));
    EXPECT_EQ(frames(3), 1);
}

TEST_F(ControlsTest, Conversation118PausesTheGameAndItsBubbleResumesIt)
{
    Controls& hud = build();
    EventLog log({"PAUSE_GAME", "RESUME_BUTTON_PRESSED", "UNPAUSE_BUTTON_PRESSED", "CHARACTER_BUBBLE_HIDDEN"});
    hud.showCatchAllZombiesText();
    frames(10);
    hud.showConversationWithId(118);
    EXPECT_TRUE(hud.catchTextLine1->isPaused()) << "the banner holds still";
    // Set by hand, so that the check further down can show that the closing bubble clears it.
    hud.pausedByPlayer = true;
    QVUtils::dispatchCustomEvent("TUTORIAL_BUBBLE_HIDDEN");
    // The order counts as well as the names: the pause comes from showing the conversation, the
    // other three from the bubble's closing event.
    EXPECT_EQ(log.heard, (std::vector<std::string>{"PAUSE_GAME", "RESUME_BUTTON_PRESSED", "UNPAUSE_BUTTON_PRESSED",
                                                   "CHARACTER_BUBBLE_HIDDEN"}));
    EXPECT_FALSE(hud.pausedByPlayer);
    hud.resumeAnimations();
    EXPECT_FALSE(hud.catchTextLine1->isPaused());
}

TEST_F(ControlsTest, TheEndConversationOf28LeavesTheHudWhereItIs)
{
    Controls& hud = build();
    // Conversation 28 is the exception. The second call, with 40, shows the usual case, in which
    // the buttons slide down to -300 and input goes off; 20 frames are enough for the slide.
    hud.showEndConversationWithId(28);
    frames(20);
    EXPECT_FLOAT_EQ(hud.buttonLayer->getPositionY(), 0.0f);
    EXPECT_TRUE(hud.controlsEnabled);
    hud.showEndConversationWithId(40);
    frames(20);
    EXPECT_FLOAT_EQ(hud.buttonLayer->getPositionY(), -300.0f);
    EXPECT_FALSE(hud.controlsEnabled);
}

TEST_F(ControlsTest, ThePowerTipIsNeverAllowedForItsLevelsAreAtMostNineAndFromTheFirstArmourLevel)
{
    // Up to level 9 and from the first armour level (10): no level is both.
    ASSERT_EQ(GameplayDifficultyInfo::levelWhenZombieArmorLevel1Unlocks(), 10);
    // The levels lie on both sides of each limit: 9 still meets the upper one but not the lower,
    // and 10 the reverse. Each needs its own HUD, built after the level is set.
    for (const int level : {1, 8, 9, 10, 11, 30}) {
        GameData::sharedData()->setPlayerLevel(level);
        EXPECT_FALSE(build().powerTipAllowed) << "level " << level;
    }
}

TEST_F(ControlsTest, ThePowerTipComesAfterTwelveWeakShotsAndAChargedShotEndsIt)
{
    Controls& hud = build();
    // Forced on, because no player level allows the tip; the counting behind it is tested all the
    // same.
    hud.powerTipAllowed = true;
    // The count is a static member and outlives a single HUD, so shots left over from elsewhere
    // would bring the tip too early.
    Controls::weakShotCount = 0;
    for (int i = 0; i < 11; ++i)
        hud.weakShotWithHarpoon();
    EXPECT_FALSE(hud.powerTipShown);
    hud.weakShotWithHarpoon();
    EXPECT_TRUE(hud.powerTipShown) << "from the twelfth weak shot in a row on";
    EXPECT_TRUE(hud.powerTip->isVisible());
    // One charged shot drops the flag, marks the tutorial 'K' as done and sets the count back to
    // 0. The tip's node takes a moment longer to vanish, hence the wait before the last check.
    hud.powerShotWithHarpoon();
    EXPECT_FALSE(hud.powerTipShown);
    EXPECT_TRUE(GameData::sharedData()->isTutorialCompleted('K'));
    EXPECT_EQ(Controls::weakShotCount, 0);
    seconds(0.3f);
    EXPECT_FALSE(hud.powerTip->isVisible());
}

TEST_F(ControlsTest, TheLevelsEndStopsNewTouchesButTheBackgroundStillPauses)
{
    Controls& hud = build();
    EventLog log({"PAUSE_BUTTON_PRESSED"});
    press(1, hud.shootRect, 2);
    // The shoot finger is already down here, and the jump finger comes only afterwards. That is
    // the difference the two checks below rely on.
    hud.levelEnded();
    frames(2);
    EXPECT_TRUE(hud.shootHeld) << "the touch already held still counts";
    fingers().touchBegan(2, centre(hud.jumpRect));
    frames(2);
    EXPECT_FALSE(hud.jumpHeld) << "new touches no longer arrive";
    QVUtils::dispatchCustomEvent("DID_ENTER_BACKGROUND");
    EXPECT_EQ(log.heard.size(), 1u);
    // The end screen also closes the pause gate, which the level's end by itself had left open for
    // the background event.
    hud.endScreenShowing();
    EXPECT_FALSE(hud.isPauseInputAllowed());
    EXPECT_EQ(hud.currencyIndicator->getParent(), scene.get()) << "the end screen takes the counters over";
}

TEST_F(ControlsTest, PanelsDockFromHiddenAndTheZombieRelayWaitsInBossHunts)
{
    Controls& hud = build();
    hud.hideRankInfoPanel(false);
    seconds(0.4f);
    // Hidden puts the panel 20 above the top edge, and closing from there docks it at 120 below,
    // without passing through the open state.
    EXPECT_FLOAT_EQ(hud.topPanel->getPositionY(), 640 + 20.0f);
    hud.closeRankInfoPanel();
    seconds(0.4f);
    EXPECT_FLOAT_EQ(hud.topPanel->getPositionY(), 640 - 120.0f);
    hud.updateZombieCountsWithTotalZombieCount(8, 3, 2);
    EXPECT_EQ(hud.levelProgressBar->currentAmount, 3);
    // The escaped zombies come off the total: 8 - 2 = 6 is the most that can still be caught, and
    // 3 of them are.
    EXPECT_EQ(hud.levelProgressBar->maxAmount, 6);
    EXPECT_TRUE(hud.levelProgressBar->hasEscapedZombie);

    // Has to be set before build(), since the progress bar is already a boss bar when the HUD
    // comes back.
    GameState::sharedState()->bossHunt = true;
    Controls& boss = build();
    EXPECT_TRUE(boss.levelProgressBar->isBossBar);
    boss.updateZombieCountsWithTotalZombieCount(8, 3, 2);
    EXPECT_EQ(boss.levelProgressBar->currentAmount, 0) << "the zombie relay changes nothing in a boss level";
    boss.updateBossHealth(40, 50);
    EXPECT_EQ(boss.levelProgressBar->currentAmount, 40);
    EXPECT_EQ(boss.levelProgressBar->maxAmount, 50);
    EXPECT_FALSE(boss.isBossBattleOutOfTime()) << "the countdown has not started";
    boss.startBossBattleTimeCount();
    seconds(2.0f);
    boss.pauseBossBattleTimeCount();
    // Noted after the pause, so the second that follows must leave it unchanged.
    const float left = boss.levelProgressBar->bossTimeLeft;
    seconds(1.0f);
    EXPECT_FLOAT_EQ(boss.levelProgressBar->bossTimeLeft, left);
    // Emptied by hand instead of waiting for the whole countdown. Only a countdown that has
    // started and run down to 0 counts as out of time.
    boss.levelProgressBar->bossTimeLeft = 0.0f;
    EXPECT_TRUE(boss.isBossBattleOutOfTime());
    // Put back because the game state is shared and a later HUD would otherwise be built for a
    // boss hunt.
    GameState::sharedState()->bossHunt = false;
}

TEST_F(ControlsTest, ThePerfectHuntLocksThePanelsUntilTheBadgeStarts)
{
    Controls& hud = build();
    hud.showPerfectHuntAnimation();
    EXPECT_TRUE(hud.panelsLocked);
    EXPECT_EQ(hud.rankPanelState, 1);
    hud.closeRankInfoPanel();
    EXPECT_EQ(hud.rankPanelState, 1) << "a tap on the rank bar does nothing meanwhile";
    // Just over half a second opens the lock and starts the badge. The rank bar's update and the
    // hiding of the panel are scheduled from then on, and 3.6 s later the state is 2, hidden.
    seconds(0.55f);
    EXPECT_FALSE(hud.panelsLocked);
    ASSERT_TRUE(hud.levelProgressBar->perfectBadgeNode);
    EXPECT_EQ(hud.levelProgressBar->perfectBadgeNode->getParent(), hud.topPanel.get());
    EXPECT_TRUE(hud.isScheduled("update_rank_progress_bar"));
    EXPECT_TRUE(hud.isScheduled("hide_rank_info_panel_for_ending")) << "no first-perfect-hunt tutorial for a new player";
    seconds(3.6f);
    EXPECT_EQ(hud.rankPanelState, 2);
}

TEST_F(ControlsTest, ThePerfectHuntBadgeLandsOnTheRankBarsPerfectHuntIcon)
{
    Controls& hud = build();
    ASSERT_TRUE(hud.rankProgressBar && hud.rankProgressBar->perfectHuntIcon);
    hud.showPerfectHuntAnimation();
    seconds(0.55f);
    // Holds on to the badge, so that its last position can still be read after it has been taken
    // out of the panel.
    const auto badge = hud.levelProgressBar->perfectBadgeNode;
    ASSERT_TRUE(badge);
    // Both live in the top panel: compare in its space, the icon where it stood as the badge set off.
    const auto& icon = hud.rankProgressBar->perfectHuntIcon;
    // Goes through world space, because icon and badge have different parents. It is worked out
    // before the wait, so later movement of the icon does not change the target.
    const Vec2 iconInPanel = hud.topPanel->convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition()));
    seconds(3.0f);
    EXPECT_EQ(badge->getParent(), nullptr) << "gone once it has landed";
    EXPECT_NEAR(badge->getPositionX(), iconInPanel.x, 1.0f);
    EXPECT_NEAR(badge->getPositionY(), iconInPanel.y, 1.0f);
}

TEST_F(ControlsTest, AMysteriousLevelShowsItsAimTipFirstAndTheShootTipOnlyOnceTheAimTipIsGone)
{
    GameState::sharedState()->levelNumber = 228;
    Controls& hud = build();
    seconds(0.3f);
    EXPECT_TRUE(hud.aimTipShown);
    EXPECT_FALSE(hud.shootTipShown) << "not while the aim tip is up";
    EXPECT_FALSE(hud.powerTipShown) << "no power tip in a mysterious level";
    hud.hidePossibleMysteriousAimTip();
    EXPECT_TRUE(GameData::sharedData()->isTutorialCompleted('g'));
    // The shoot tip does not come in the same call that hides the aim tip; the HUD needs frames to
    // notice that the aim tip is gone.
    frames(2);
    EXPECT_TRUE(hud.shootTipShown);
    EXPECT_TRUE(hud.shootButtonHighlighted);
    // Compared with the number before the second call and not with a fixed one, so other actions
    // on the button do not matter.
    const auto pulses = hud.shootButton->getNumberOfRunningActions();
    hud.highlightShootButton();
    EXPECT_EQ(hud.shootButton->getNumberOfRunningActions(), pulses) << "one pulse however often it is asked";
}
