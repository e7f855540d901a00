// The factory's frame and life cycle: the music and the machines' ambience follow the scroll position, the
// slot machine keeps the music low, the automatic-start button slides in with the machines, and the game's
// trips to the background leave, rebuild or wait as the tutorial and a running video say.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/data/GameState.h"
#include "module/net/FyberHelper.h"
#include "module/ui/ButtonGraphics.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"
#include "module/util/TextContainer.h"
#include "module/util/TimerController.h"
#include "tests/support/VideoAnswer.h"

namespace {

using FactoryFrame = FactoryTest;

/// The world's y at snap ratio r between the counter (0) and the first row (1).
float worldYAt(const KioskScene& scene, float r) { return scene.snapPosition(0) + r * (scene.snapPosition(1) - scene.snapPosition(0)); }

TEST_F(FactoryFrame, MusicAndAmbienceFollowTheScrollAndTheSlotMachineKeepsTheMusicLow)
{
    ASSERT_TRUE(enter());
    const struct {
        float r, music, ambience;
    } cases[] = {{0.0f, 1.0f, 0.0f}, {0.06f, 0.9f, 0.1f}, {0.5f, 0.5f, 0.5f}, {1.0f, 0.1f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        factory->scrollNode->setPositionY(worldYAt(*factory, c.r));
        frames(1);
        EXPECT_NEAR(factory->currentSnapRatio(), c.r, 1e-4);
        EXPECT_FLOAT_EQ(factory->musicVolume, c.music);
        EXPECT_FLOAT_EQ(factory->ambientGain, c.ambience);
    }
    factory->openSlotMachine();
    ASSERT_TRUE(factory->slotMachinePopup);
    // The last case left the world at ratio 1, where the music is 0.1 in any case. Back at the
    // counter it would be 1.0, so 0.1 there can be put down to the open slot machine.
    factory->scrollNode->setPositionY(worldYAt(*factory, 0.0f));
    frames(1);
    EXPECT_FLOAT_EQ(factory->musicVolume, 0.1f) << "at the counter too";
}

// The offset runs from -300 at the counter to 0 at ratio 0.3 and stays 0 beyond it: halfway, at
// 0.15, it is -300 + 0.15 / 0.3 * 300 = -150. It applies to x alone, so y has to stay at the home
// position in every case.
TEST_F(FactoryFrame, TheAutomaticStartButtonSlidesInAsTheMachinesComeIntoView)
{
    ASSERT_TRUE(enter());
    // Checked before at() below, which throws for a button that was not made.
    ASSERT_TRUE(factory->uiButtons.count(KioskScene::kAutoStartButton)) << "the channel shows ads";
    const auto& button = factory->uiButtons.at(KioskScene::kAutoStartButton);
    const engine::Vec2 home = factory->uiButtonPositions.at(KioskScene::kAutoStartButton);
    const struct {
        float r, offset;
    } cases[] = {{0.0f, -300.0f}, {0.15f, -150.0f}, {0.3f, 0.0f}, {1.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        factory->scrollNode->setPositionY(worldYAt(*factory, c.r));
        frames(1);
        EXPECT_NEAR(button->getPositionX(), home.x + c.offset, 0.1f);
        EXPECT_FLOAT_EQ(button->getPositionY(), home.y);
    }
}

// Both slides take 0.3 of a row. The top offset grows to 300 by ratio 0.3, so 0.15 gives 150, and
// the side offset is its mirror image. The missions board waits at -300 and comes in over the end
// of the row: 0.85 is half of the way from 0.7 to 1, hence -150. The case at 1.5 shows that
// neither runs past its end value.
TEST_F(FactoryFrame, TheTopButtonsSlideOutOverTheFirstThirdOfARowAndTheMissionsBoardInOverItsLast)
{
    ASSERT_TRUE(enter());
    const struct {
        float r, top, missions;
    } cases[] = {{0.0f, 0.0f, -300.0f},   {0.15f, 150.0f, -300.0f}, {0.85f, 300.0f, -150.0f},
                 {1.0f, 300.0f, 0.0f},    {1.5f, 300.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        factory->scrollNode->setPositionY(worldYAt(*factory, c.r));
        frames(1);
        EXPECT_NEAR(factory->uiSlideOffsetTop, c.top, 1e-3f);
        EXPECT_NEAR(factory->uiSlideOffsetSide, -c.top, 1e-3f);
        EXPECT_NEAR(factory->missionsSlide, c.missions, 1e-3f);
    }

    // The black market's button slides too from level 11, which shows it.
    data->setPlayerLevel(11);
    // The level is raised before this second visit, so the button is there and visible from the
    // start. The reference to it is taken after entering, because it belongs to the new factory's
    // table.
    ASSERT_TRUE(enter());
    ASSERT_TRUE(factory->uiButtons.count(KioskScene::kBlackMarketButton));
    const auto& market = factory->uiButtons.at(KioskScene::kBlackMarketButton);
    EXPECT_TRUE(market->isVisible());
    factory->scrollNode->setPositionY(worldYAt(*factory, 0.15f));
    frames(1);
    // The same 150 points as the top offset at ratio 0.15, taken off the button's home y.
    EXPECT_NEAR(market->getPositionY(), factory->uiButtonPositions.at(KioskScene::kBlackMarketButton).y - 150.0f, 0.1f);
}

// The levels come in pairs around each threshold: 5 and 6 for the buoy, 6 and 7 for the promotion,
// 105 and 106 for the note. A button that is not due is absent from uiButtons, while the note's
// label exists at each of these levels and just changes its visibility.
TEST_F(FactoryFrame, TheBuoysVideoFromLevelSixThePromotionFromSevenAndComingSoonPast105)
{
    support::AnsweredVideos videos;
    // Set on the shared helper before the first entry, since the promotion's button is looked for
    // right after entering. It outlives each factory, so it holds for all the cases below.
    FyberHelper::sharedHelper()->Promotiontype = 1;
    const struct {
        int level;
        bool buoy, promotion, comingSoon;
    } cases[] = {{5, false, false, false},
                 {6, true, false, false},
                 {7, true, true, false},
                 {105, true, true, false},
                 {106, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        data->setPlayerLevel(c.level);
        ASSERT_TRUE(enter());
        EXPECT_EQ(factory->uiButtons.count(KioskScene::kBuoyButton) == 1, c.buoy);
        EXPECT_EQ(factory->uiButtons.count(KioskScene::kCrossPromoButton) == 1, c.promotion);
        ASSERT_TRUE(factory->comingSoonLabel);
        EXPECT_EQ(factory->comingSoonLabel->isVisible(), c.comingSoon);
        factory.reset();
    }
    // The player is still at level 106 from the last case, well past the promotion's level 7, so
    // the type alone explains the absent button.
    FyberHelper::sharedHelper()->Promotiontype = 0;
    ASSERT_TRUE(enter());
    EXPECT_FALSE(factory->uiButtons.count(KioskScene::kCrossPromoButton)) << "no promotion running";

    // Shown again after a tutorial hid them: the black market from 11, the online time from 4.
    const struct {
        int level;
        int32_t id;
        bool shown;
    } again[] = {{10, KioskScene::kBlackMarketButton, false}, {11, KioskScene::kBlackMarketButton, true},
                 {3, KioskScene::kOnlineButton, false},        {4, KioskScene::kOnlineButton, true}};
    for (const auto& c : again) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", button " << c.id);
        data->setPlayerLevel(c.level);
        ASSERT_TRUE(enter());
        // A button below its level may be absent or made but hidden. Both count as not shown, but
        // at() below needs an entry.
        if (!factory->uiButtons.count(c.id)) {
            EXPECT_FALSE(c.shown) << "no such button";
            continue;
        }
        factory->hideAllUIElements();
        // Hidden by hand as well, because hiding the interface may leave a button as it is. What
        // is seen afterwards is then the work of showAllUIElements().
        factory->uiButtons.at(c.id)->setVisible(false);
        factory->showAllUIElements();
        EXPECT_EQ(factory->uiButtons.at(c.id)->isVisible(), c.shown);
    }
}

TEST_F(FactoryFrame, TheOnlineCountdownShowsWhileASecondIsLeftAndTheSkyAndBuildButtonsFollowTheScroll)
{
    data->setPlayerLevel(6);
    ASSERT_TRUE(enter());
    ASSERT_TRUE(factory->onlineCountLabel && factory->skyLayer);
    const auto& misc = data->getMiscData();
    ASSERT_TRUE(misc);
    // The zero stands between two running countdowns, so the label has to disappear and then come
    // back, not just start out right.
    for (const auto& [left, shown] : {std::pair{1, true}, std::pair{0, false}, std::pair{90, true}}) {
        misc->onlineCountdown = left;
        frames(1);
        EXPECT_EQ(factory->onlineCountLabel->isVisible(), shown) << left << " s left";
        if (shown) {
            EXPECT_EQ(factory->onlineCountLabel->text(), TimerController::formatTime(left, TimeFormatTypes(6)));
        }
    }

    // The sky moves by its parallax for each whole counter height the world is scrolled.
    factory->scrollNode->setPositionY(2.0f * factory->topSnapY);
    frames(1);
    // Twice topSnapY gives one parallax step from the resting -10, not two, so the scroll is
    // counted from topSnapY and not from zero.
    EXPECT_FLOAT_EQ(factory->skyLayer->getPositionY(), -10.0f + factory->skyParallax);
    // A build button rides half a row's 50 points behind its row.
    for (const auto& button : factory->buttons) {
        // The list holds other kinds of button too, and one without an owner node has no position
        // to compare.
        if (button->buttonKind != KioskScene::kBuildButton || !button->ownerNode)
            continue;
        const engine::Vec2 home = factory->buildButtonHomes[button->buttonId];
        const float r = factory->currentSnapRatio();
        // The distance between the scroll's ratio and the button's ownerValue1 is scaled by 50.
        // With a ratio of 2.5 and a value of 1, for example, the button stands 1.5 * 50 = 75
        // points above its home.
        EXPECT_NEAR(button->ownerNode->getPositionY(), home.y + (r - static_cast<float>(button->ownerValue1)) * 50.0f, 0.01f);
        // Had the ratio equalled ownerValue1, the offset would be 0 and the line above would hold
        // even for a button that does not move.
        EXPECT_NE(button->ownerNode->getPositionY(), home.y);
        break;
    }
}

// The flag ends up true for a count of 0 as well as for 1, so it cannot tell whether anything was
// played. The sound's name in the cache is the evidence for that.
TEST_F(FactoryFrame, TheHomeButtonsResourcesSoundOnlyForSomethingToCollect)
{
    ASSERT_TRUE(enter());
    for (const auto& [count, sounds] : {std::pair{0, false}, std::pair{1, true}}) {
        SCOPED_TRACE(count);
        // Stopping every sound empties the cache a played sound's name goes to.
        SoundPlayer::sharedPlayer()->stopAllSounds();
        // Put back because the first pass leaves it true, and the second call must start from the
        // same state.
        factory->homeButtonShowsResources = false;
        factory->updateButtonToHomeCouldGetRes(count);
        EXPECT_TRUE(factory->homeButtonShowsResources);
        EXPECT_EQ(qv::SoundWrapper::isCached("zombies_found_01.aifc"), sounds);
    }
}

TEST_F(FactoryFrame, TheSpeedUpFingerPointsAtTheFirstMachineWhileItsBatchHasMoreThanAQuarterMinuteLeft)
{
    // Set before entering, as kioskHintActive is expected to be true as soon as the scene is up.
    data->getKioskInfo()->factoryHintFlag = true;
    ASSERT_TRUE(enter());
    ASSERT_TRUE(factory->kioskHintActive);
    const auto first = machine(1);
    ASSERT_TRUE(first && first->isBought());
    const auto& finger = *factory->tutorialLayer;
    const double total = first->getMachineInfo()->productionSeconds;
    // About two seconds pass between filling the machine and the last check that expects the
    // finger. A batch longer than 17 seconds still has more than 15 left by then.
    ASSERT_GT(total, 17.0);
    seconds(0.5);
    EXPECT_FALSE(finger.fingerShown) << "no batch runs";

    fill(*first);
    seconds(0.5);
    EXPECT_FALSE(finger.fingerShown) << "the batch has run for less than a second";
    // The batch has now run for about 1.5 seconds, past the one second the finger waits for.
    seconds(1.0);
    ASSERT_TRUE(finger.fingerShown);
    ASSERT_TRUE(finger.fingerHolder);
    // The point lies 50 above the machine's own origin and is converted to world space, so it
    // holds wherever the scroll has put the machine.
    EXPECT_EQ(finger.fingerHolder->getPosition(), first->convertToWorldSpace({0.0f, 50.0f}));

    factory->popupOpen = true;
    frames(1);
    EXPECT_FALSE(finger.fingerShown) << "a popup covers the machine";
    factory->popupOpen = false;
    seconds(0.5);
    EXPECT_TRUE(finger.fingerShown);

    // The clock is moved to exactly 15 seconds before the batch's end, and the half second that
    // follows leaves about 14.5.
    now = first->record->productionStart + total - 15.0;
    seconds(0.5);
    EXPECT_FALSE(finger.fingerShown) << "15 seconds or less to go are not worth a boost";
}

TEST_F(FactoryFrame, TheSpeedUpFingerReadsTheExactTimeTheBatchHasRun)
{
    data->getKioskInfo()->factoryHintFlag = true;
    ASSERT_TRUE(enter());
    const auto first = machine(1);
    ASSERT_TRUE(first && first->isBought());
    fill(*first);
    ASSERT_TRUE(first->isMachineRunning());
    // A round length makes the remaining time easy to follow. At 44.0 elapsed 16 whole seconds are
    // left and the finger shows; at 44.5 the 15.5 left count as 15, which does not exceed 15, so
    // it hides.
    first->getMachineInfo()->productionSeconds = 60;
    const auto& finger = *factory->tutorialLayer;
    // Shown from one second made while the whole seconds still to go exceed 15.
    const struct {
        double elapsed;
        bool shown;
    } cases[] = {{0.99, false}, {1.0, true}, {44.5, false}, {44.0, true}, {44.99, false}, {20.0, true}};
    // The expected values alternate, so each case has to change what the one before it left.
    // Running the times in ascending order would let a stale finger pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        framesAtElapsed(*first, c.elapsed, 10); // looked at every tenth frame
        EXPECT_EQ(finger.fingerShown, c.shown);
    }
}

// Level and free boost must both fit. Levels 2 and 6 fail although the boost is offered, and level
// 4 fails without it. Both are set before entering, which decides the hint for that visit.
TEST_F(FactoryFrame, TheSpeedUpHintBelongsToLevelsThreeToFiveWithTheFreeBoostOffered)
{
    const struct {
        int level;
        bool freeBoost, active;
    } cases[] = {{2, true, false}, {3, true, true}, {5, true, true}, {6, true, false}, {4, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", free boost " << c.freeBoost);
        data->setPlayerLevel(c.level);
        data->getKioskInfo()->factoryHintFlag = c.freeBoost;
        ASSERT_TRUE(enter());
        EXPECT_EQ(factory->kioskHintActive, c.active);
        factory.reset();
    }
}

TEST_F(FactoryFrame, TheBackgroundLeavesAndTheReturnRebuildsUnlessTheIntroRunsOrAVideoPlayed)
{
    const auto background = [this] {
        QVUtils::dispatchCustomEvent("DID_ENTER_BACKGROUND");
        // The frame lets the scene act on the event before anything is checked.
        frames(1);
    };
    const auto foreground = [this] {
        QVUtils::dispatchCustomEvent("DID_ENTER_FOREGROUND");
        // A requested rebuild is taken up within this frame, so restartRequested is already false
        // again when the last part below reads it.
        frames(1);
    };

    ASSERT_TRUE(enter());
    factory->introRunning = true;
    background();
    foreground();
    EXPECT_FALSE(factory->hasLeftScene) << "the intro is neither left nor saved";
    EXPECT_FALSE(factory->restartRequested) << "nor rebuilt";
    factory->introRunning = false;

    // The mark has to last through the trip to the background, where it keeps the scene from being
    // left, until the return uses it up and clears it.
    GameState::sharedState()->ignoreNextForeground = true;
    background();
    EXPECT_FALSE(factory->hasLeftScene) << "a video keeps the scene";
    // Cleared first so that the true read after the return comes from that return.
    KioskScene::needWaitRefresh = false;
    foreground();
    EXPECT_TRUE(KioskScene::needWaitRefresh) << "the video's reward is waited for";
    EXPECT_FALSE(GameState::sharedState()->ignoreNextForeground);
    EXPECT_FALSE(factory->restartRequested);
    // This is a static member and would carry over into the ordinary trip that follows.
    KioskScene::needWaitRefresh = false;

    background();
    EXPECT_TRUE(factory->hasLeftScene) << "left and saved";
    // Kept for comparing addresses and not dereferenced, since the rebuild replaces this scene.
    KioskScene* before = factory.get();
    foreground();
    EXPECT_FALSE(factory->restartRequested) << "the rebuild was asked for on the frame";
    // The wait ends when a different scene runs, it is a KioskScene and no transition is under
    // way; one condition alone could hold too early. The limit of 600 frames ends the wait if no
    // rebuild comes, and the expectations below then report it.
    for (int i = 0; i < 600 && (director().getRunningScene() == before || running() != "KioskScene" || director().isInTransition()); ++i)
        frames(1);
    EXPECT_NE(director().getRunningScene(), before) << "a new factory";
    EXPECT_EQ(running(), "KioskScene");
}

} // namespace
