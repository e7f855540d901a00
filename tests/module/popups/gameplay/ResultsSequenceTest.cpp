// The results sequence in stepped frames: the plutonium the catches earn, the bar filling and the plutonium
// released to the HUD one by one, the catches stored once, and the unlocked zombies flying to the factory.

#include "tests/module/popups/gameplay/GameplayPopupFixture.h"

#include "module/data/GameDataForReward.h"
#include "module/data/GameDataRecords.h"
#include "module/guide/TutorialLayer.h"
#include "module/platform/HardwareDetection.h"
#include "module/ui/ButtonData.h"

namespace {

using Results = GameplayPopupTest;

// The arithmetic and the progress bar are tested on their own first, then whole popups are driven
// through stepped time. The static plutoniumForCatches and the bar's addOneZombie have to agree,
// since one decides what is earned and the other shows it: from 2, nine catches against 3 and then
// 4 give three fills in both. The popup tests record the catches before the popup is built, step
// the clock with seconds and compare storedCount with its value from before. The times given are
// sums of the steps since the popup was shown.
TEST(PlutoniumForCatches, EarnsOnePerFilledBar)
{
    struct Case {
        int current, caught, needed, next;
        int earned, progress;
    };
    // The first bar needs the third number and every later bar the fourth. In the first case 2 + 9
    // = 11 catches fill one bar of 3 and two of 4, so three are earned and nothing is left. In the
    // last, 13 is 3 + 5 + 5.
    for (const Case& c : std::vector<Case>{{2, 9, 3, 4, 3, 0},
                                           {0, 2, 3, 4, 0, 2},
                                           {1, 2, 3, 4, 1, 0},
                                           {0, 3, 3, 5, 1, 0},
                                           {0, 4, 3, 5, 1, 1},
                                           {0, 13, 3, 5, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.current << " + " << c.caught << " of " << c.needed << ", then " << c.next);
        const auto outcome = GameplayPopup::plutoniumForCatches(c.current, c.caught, c.needed, c.next);
        EXPECT_EQ(outcome.earned, c.earned);
        EXPECT_EQ(outcome.progress, c.progress);
    }
}

TEST_F(Results, TheBarFillsAtTheNeededCountsAndStartsOneBelowFull)
{
    auto bar = PlutoniumProgressBar::createWithCurrentAmount(2, 3, 4);
    ASSERT_TRUE(bar);
    std::vector<int> fills;
    for (int zombie = 1; zombie <= 9; ++zombie)
        if (bar->addOneZombie())
            fills.push_back(zombie);
    // The bar starts at 2 of 3, so the first zombie fills it; each later bar takes four more,
    // which gives the fifth and the ninth.
    EXPECT_EQ(fills, (std::vector<int>{1, 5, 9}));

    // An amount of 5 does not fit a bar of 3 and is cut to 2, so the bar opens one short of full
    // and the next zombie fills it.
    auto full = PlutoniumProgressBar::createWithCurrentAmount(5, 3, 4);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->currentCount, 2);
    EXPECT_EQ(full->filledIconCount(), 2);
    // Both the present and the following capacity are limited to 12.
    auto clamped = PlutoniumProgressBar::createWithCurrentAmount(0, 15, 20);
    EXPECT_EQ(clamped->capacity, 12);
    EXPECT_EQ(clamped->nextCapacity, 12);
}

TEST_F(Results, TheBarsIconsShrinkAndCloseUpFromSevenAndFromTen)
{
    struct Row {
        int capacity;
        float scale;
        float spacing;
    };
    // The pairs 6 and 7, 9 and 10 stand at the limits of the three sizes. At 0.8 the spacing is 52
    // scaled, 41.6; at 0.7 the icons stand closer than scaling alone would put them, 34.4 instead
    // of 36.4.
    for (const Row row : {Row{6, 1.0f, 52.0f}, Row{7, 0.8f, 41.6f}, Row{9, 0.8f, 41.6f}, Row{10, 0.7f, 34.4f},
                          Row{12, 0.7f, 34.4f}}) {
        SCOPED_TRACE(row.capacity);
        auto bar = PlutoniumProgressBar::createWithCurrentAmount(0, row.capacity, row.capacity);
        ASSERT_TRUE(bar);
        // Makes sure the capacity was not limited, since the checks below are about this very
        // size.
        ASSERT_EQ(bar->capacity, row.capacity);
        ASSERT_GE(bar->emptyIcons.size(), 2u);
        EXPECT_FLOAT_EQ(bar->emptyIcons[0]->getScale(), row.scale);
        EXPECT_FLOAT_EQ(bar->filledIcons[0]->getScale(), row.scale);
        // Positions are whole points: the gap of two icons is the spacing within a point.
        EXPECT_NEAR(bar->emptyIcons[1]->getPositionX() - bar->emptyIcons[0]->getPositionX(), row.spacing, 1.0f);
    }
}

TEST_F(Results, CatchesFillTheBarAndThePlutoniumReachesTheHudOneByOne)
{
    data->updateCurrentZombieCountForPremiumCurrency(2);
    // The argument chooses the bar: false asks for the one being filled now, true for the one
    // after it.
    const int needed = data->neededZombieCountForPremiumCurrency(false);
    const int next = data->neededZombieCountForPremiumCurrency(true);
    // Starting from 2, needed - 2 catches fill the first bar and next more fill the second
    // exactly. That makes two plutonium with no progress left over, whatever the two numbers are.
    const int caught = needed - 2 + next;
    huntCaught(std::vector<ZombieIds>(caught, kUnlockedZombie));
    const int storedBefore = storedCount();

    auto popup = showType(GameplayPopup::kLevelEnded, plainLevel());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->plutoniumEarned, 2);
    EXPECT_EQ(data->currentZombieCountForPremiumCurrency(), 0) << "the progress is stored at once";
    EXPECT_EQ(requestsOf("account/tenAward"), 2u) << "one grant request per plutonium";

    seconds(0.9);
    EXPECT_EQ(storedCount(), storedBefore) << "not before the opening ends";
    EXPECT_TRUE(popup->buttonsLocked);
    // Now 1.1 s in all: the opening has ended, which both stores the catches and unlocks the
    // buttons.
    seconds(0.2);
    EXPECT_EQ(storedCount(), storedBefore + caught);
    EXPECT_FALSE(popup->buttonsLocked);
    EXPECT_FLOAT_EQ(popup->caughtZombieSprites.front()->getScale(), 0.0f) << "the first zombie comes at 1.4 s";
    // 1.6 s in all, shortly after the first zombie begins to appear.
    seconds(0.5);
    EXPECT_GT(popup->caughtZombieSprites.front()->getScale(), 0.0f);

    seconds(15);
    // Two separate releases of one each, not a single release of 2.
    EXPECT_EQ(plutoniumSent, (std::vector<int>{1, 1}));
    EXPECT_TRUE(popup->buttonsShown);
    EXPECT_EQ(popup->zombieCount, storedBefore + caught) << "every unlocked zombie flew to the factory button";
    EXPECT_EQ(storedCount(), storedBefore + caught) << "stored once";
}

TEST_F(Results, LockedZombiesStayInTheRowAndTheHighlightStillComes)
{
    huntCaught({kLockedZombie, kLockedZombie});
    auto popup = showType(GameplayPopup::kLevelEnded, plainLevel());
    ASSERT_TRUE(popup);
    const int before = popup->zombieCount;
    seconds(10);
    EXPECT_EQ(popup->zombieCount, before);
    // A figure that had flown off would no longer hang in the row, so having a parent shows that
    // it stayed.
    for (const auto& figure : popup->caughtZombieSprites)
        EXPECT_TRUE(figure->getParent()) << "nothing flew";
    const bool highlighted = popup->buttonWithId(GameplayPopup::kToMapButton)->isHighlighted() ||
                             popup->buttonWithId(GameplayPopup::kToKioskButton)->isHighlighted();
    // Holds both ways: a highlight appears if the popup had marked either button for one, and none
    // appears if it had not.
    EXPECT_EQ(highlighted, popup->highlightMapButton || popup->highlightFactoryButton);
}

TEST_F(Results, ATapShowsTheButtonsEarlyWithoutStoppingTheCount)
{
    huntCaught({kUnlockedZombie, kUnlockedZombie, kUnlockedZombie});
    auto popup = showType(GameplayPopup::kLevelEnded, plainLevel());
    ASSERT_TRUE(popup);
    // Late enough for the opening to be over, but before the first zombie comes, so the tap falls
    // at the very start of the count.
    seconds(1.2);
    EXPECT_FALSE(popup->buttonsShown);
    tap(engine::Vec2(5, 5));
    EXPECT_TRUE(popup->buttonsShown);
    seconds(3);
    // The index has passed all three zombies, so the count ran to its end after the early tap.
    EXPECT_EQ(popup->zombieAnimationIndex, 3);
}

// A player of level 4 or 5 is shown the way on: once the second button has slid in, the hunt's tutorial layer
// points at the first one; other levels get no arrow.
TEST_F(Results, PlayersOfLevelFourAndFiveAreShownTheWayOnOnceTheButtonsAreIn)
{
    // Levels 3 and 6 are the neighbours on either side and must get no arrow.
    for (const int level : {3, 4, 5, 6}) {
        SCOPED_TRACE(level);
        data->setPlayerLevel(level);
        huntCaught({kUnlockedZombie});
        auto tutorial = TutorialLayer::create();
        ASSERT_TRUE(tutorial);
        scene->addChild(tutorial.get(), 2);
        auto popup = showType(GameplayPopup::kLevelEnded, plainLevel());
        ASSERT_TRUE(popup);
        // Handed over after creation but before any time is stepped, so it is in place when the
        // buttons slide in.
        popup->tutorialLayer = tutorial;
        seconds(1.2);
        tap(engine::Vec2(5, 5));
        ASSERT_TRUE(popup->buttonsShown);
        ASSERT_TRUE(popup->secondButton);
        seconds(0.1);
        EXPECT_FALSE(tutorial->arrowShown) << "not before the second button is in";
        seconds(0.3);
        EXPECT_EQ(tutorial->arrowShown, level == 4 || level == 5);
        if (tutorial->arrowShown) {
            // Left of the first button's middle, 140 below the window's middle.
            const engine::Size win = HardwareDetection::realWinSize();
            ASSERT_TRUE(tutorial->arrowHolder && popup->firstButton);
            // For example, a window 640 wide and a button 200 wide put the arrow at 320 - 100 =
            // 220.
            EXPECT_FLOAT_EQ(tutorial->arrowHolder->getPositionX(), win.width / 2 - popup->firstButton->lookRect.size.width / 2);
            EXPECT_FLOAT_EQ(tutorial->arrowHolder->getPositionY(), win.height / 2 - 140);
        }
        // Each round needs its own popup and layer and an empty hunt, otherwise the next level
        // would start with leftovers of this one.
        popup->removeFromParent();
        tutorial->removeFromParent();
        GameState::sharedState()->resetZombieArrays();
        GameState::sharedState()->spawnedZombies.clear();
    }
}

TEST_F(Results, APausePopupNeverStoresTheCatches)
{
    huntCaught({kUnlockedZombie});
    const int before = storedCount();
    auto popup = showType(GameplayPopup::kPaused);
    ASSERT_TRUE(popup);
    seconds(1);
    tapId(*popup, GameplayPopup::kResumeButton);
    seconds(1);
    EXPECT_EQ(sent["GAMEPLAY_POPUP_ANIMATED_OUT"], 1);
    EXPECT_EQ(storedCount(), before);
    // The same catch is still waiting after the pause, so a results popup stores it now; the count
    // rises by one and not by two.
    ASSERT_TRUE(showType(GameplayPopup::kLevelEnded, plainLevel()));
    seconds(2);
    EXPECT_EQ(storedCount(), before + 1);
}

TEST_F(Results, TheScenesStorageHookTakesOverTheStoring)
{
    huntCaught({kUnlockedZombie});
    const int before = storedCount();
    int asked = 0;
    // Both kinds would store the catches themselves, so both have to ask the hook instead.
    for (int type : {GameplayPopup::kBossOutOfTime, GameplayPopup::kLevelEnded}) {
        auto popup = GameplayPopup::createWithGameplayPopupType(type, plainLevel());
        // The hook is set between creation and showing, so it is in place before the opening can
        // end and the storing falls due.
        popup->storeCatches = [&asked] { ++asked; };
        show(popup);
    }
    seconds(2);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(storedCount(), before);
}

TEST_F(Results, RewardEndingsCountTheirRewardsThenShowTheButtons)
{
    GameState::sharedState()->zombieWaveRewards = {GameDataForReward::createRewardCoin(100), GameDataForReward::createRewardCoin(200),
                                                   GameDataForReward::createRewardCoin(300)};
    data->getZombieWaveData()->waveNumber = 0;
    auto popup = showType(GameplayPopup::kZombieWaveWon, plainLevel());
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->rewardItems.size(), 3u);
    // Three rewards are centred on zero with 160 between them, so the middle one stands at 0.
    EXPECT_FLOAT_EQ(popup->rewardItems[0]->getPositionX(), -160.0f);
    EXPECT_FLOAT_EQ(popup->rewardItems[2]->getPositionX(), 160.0f);
    // The whole row is scaled to about 0.7, while each item inside it grows to its own full scale
    // of 1 below.
    EXPECT_FLOAT_EQ(popup->rewardRow->getScale(), 450.0f / 640.0f);
    EXPECT_FALSE(popup->buttonsShown);
    seconds(2);
    for (const auto& item : popup->rewardItems)
        EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_TRUE(popup->buttonsShown);
    EXPECT_EQ(popup->popupType, GameplayPopup::kZombieWaveWon) << "a won wave keeps its kind";
}

} // namespace
