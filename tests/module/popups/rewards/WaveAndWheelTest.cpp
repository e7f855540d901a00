// The home-defence panel and its rules, and the zombie wheel: its segments, turns, and the grant of the
// segment it stops on (also when it closes mid-spin).

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/popups/rewards/PopupZombieWave.h"
#include "module/popups/rewards/PopupZombieWheel.h"
#include "module/ui/BuyButton.h"
#include "module/util/TextContainer.h"

namespace {

class ZombieWave : public RewardPopupTest {
protected:
    GameDataForZombieWave& wave() { return *data->getZombieWaveData(); }
    // Writes straight into the player's record. A panel that is already open does not show such a
    // change until refresh() is called.
    void standAt(int32_t waveNumber, int32_t resets, bool active = true)
    {
        wave().active = active;
        wave().waveNumber = waveNumber;
        wave().resetCount = resets;
        wave().health = 1000;
        wave().maxHealth = 1000;
    }
};

TEST_F(ZombieWave, TheResetCostsNothingWhileTwoAreLeftAndIsLockedAtWaveZero)
{
    data->setPlayerLevel(30);
    standAt(0, 2);
    auto popup = PopupZombieWave::create();
    open(popup);
    EXPECT_TRUE(popup->buttonWithId(PopupZombieWave::kResetButtonId)->isDisabled()) << "the defence stands at wave 0";
    EXPECT_EQ(popup->stateLabels[0]->text(), "0/" + std::to_string(popup->wavesAllowed()));
    EXPECT_EQ(popup->stateLabels[3]->text(), "2");
    EXPECT_TRUE(GameState::sharedState()->zombieWaveHunt) << "set from the end of the opening";

    // With one wave behind it the defence has something to reset, so the button opens up.
    wave().waveNumber = 1;
    popup->refresh();
    EXPECT_FALSE(popup->buttonWithId(PopupZombieWave::kResetButtonId)->isDisabled());
    EXPECT_EQ(popup->resetButton->price, 0);
    press(popup, PopupZombieWave::kResetButtonId);
    EXPECT_EQ(wave().waveNumber, 0);
    // resetCount holds the resets left, not those used. The press takes it from 2 to 1, and the
    // price goes from 0 to 50 without a refresh() from outside.
    EXPECT_EQ(wave().resetCount, 1);
    EXPECT_EQ(popup->resetButton->price, 50);
    // Wave 3 rules out the wave-zero lock, so the missing resets are the sole reason for the
    // disabled button.
    wave().waveNumber = 3;
    wave().resetCount = 0;
    popup->refresh();
    EXPECT_TRUE(popup->buttonWithId(PopupZombieWave::kResetButtonId)->isDisabled()) << "none left";

    // The flag is shared state that other rules read: while it is set, hunts do not count for the
    // daily challenge. Closing must therefore clear it, and half a second lets the closing finish.
    popup->animateOut();
    seconds(0.5);
    EXPECT_FALSE(GameState::sharedState()->zombieWaveHunt);
}

TEST_F(ZombieWave, TheGoButtonStartsOnlyAStandingDefenceWithWavesLeft)
{
    data->setPlayerLevel(30);
    // A fallen defence with two waves behind it and one reset left: lives cannot be refilled,
    // while the reset is open and highlighted.
    standAt(2, 1, false);
    auto popup = PopupZombieWave::create();
    open(popup);
    listen(popup, {"OPEN_DROID_FOR_ZOMBIE_WAVE", "OPEN_ZOMBIE_WAVE_RULE"});
    press(popup, PopupZombieWave::kGoButtonId);
    EXPECT_EQ(events["OPEN_DROID_FOR_ZOMBIE_WAVE"], 0) << "a fallen defence does not start";
    EXPECT_TRUE(popup->buttonWithId(PopupZombieWave::kFullHealthButtonId)->isDisabled());
    EXPECT_FALSE(popup->buttonWithId(PopupZombieWave::kResetButtonId)->isDisabled());
    EXPECT_TRUE(popup->buttonWithId(PopupZombieWave::kResetButtonId)->isHighlighted());

    // The same panel and the same button as before, with just the active flag changed, so the
    // single event must come from this second press.
    wave().active = true;
    popup->refresh();
    press(popup, PopupZombieWave::kGoButtonId);
    EXPECT_EQ(events["OPEN_DROID_FOR_ZOMBIE_WAVE"], 1);

    wave().waveNumber = popup->wavesAllowed();
    popup->refresh();
    EXPECT_EQ(popup->countLabels[0]->text(), "X?");
    // Makes sure that the 1000 lives from standAt() really exceed the maximum. Otherwise the next
    // check would pass without any capping.
    EXPECT_GT(wave().health, popup->livesMaximum());
    EXPECT_EQ(popup->stateLabels[2]->text(), std::to_string(popup->livesMaximum()) + "/" + std::to_string(popup->livesMaximum()))
        << "lives stored above the maximum show as the maximum";
}

TEST_F(ZombieWave, TheRulesShowTheLinesTheTextTableCounts)
{
    const int32_t count = PopupZombieWaveRule::ruleCount();
    auto rules = PopupZombieWaveRule::create();
    ASSERT_TRUE(rules);
    int lines = 0;
    // The title is a TextContainer as well and is left out of the count. Children of other types
    // give a null cast and add 0.
    for (engine::Node* child : rules->contentRoot->getChildren())
        lines += dynamic_cast<TextContainer*>(child) != nullptr && child != rules->titleText.get();
    EXPECT_EQ(lines, count);
    // Pins the length of the list, so a rule added to or taken from the text table has to be
    // matched here.
    EXPECT_EQ(count, 4);
}

using ZombieWheel = RewardPopupTest;

TEST_F(ZombieWheel, SegmentsTurnsAndDraws)
{
    // The outer index is the area, 0 to 4, which is why a wheel for area 5 is refused further
    // down.
    const auto& swamp = rewardZombies()[0];
    const auto& lagoon = rewardZombies()[4];
    float sum = 0;
    for (const auto& segment : swamp)
        sum += segment.weight;
    // The weights must add up to 1 for draws from 0 up to 1 to be covered; the tolerance absorbs
    // float rounding.
    EXPECT_NEAR(sum, 1.0f, 1e-5);
    EXPECT_EQ(swamp[2].zombieId, 1);
    EXPECT_EQ(swamp[2].count, 8);
    EXPECT_EQ(swamp[6].zombieId, 4);
    EXPECT_EQ(swamp[6].count, 1);
    EXPECT_EQ(lagoon[8].zombieId, 23);
    EXPECT_EQ(PopupZombieWheel::prizeOfDraw(swamp, 0.305), 2);
    // The two ends of the range: the lowest draw gives the first segment, and one just below 1
    // gives the last of the ten.
    EXPECT_EQ(PopupZombieWheel::prizeOfDraw(swamp, 0.0), 0);
    EXPECT_EQ(PopupZombieWheel::prizeOfDraw(swamp, 0.99999), 9);
    // The turn is eight full rounds (8 * 360 = 2880) plus 36 degrees for each segment moved
    // forward, wrapping at ten. From 0 to 3 that is 3 * 36 = 108; from 7 to 2 it is 5 segments,
    // 180; from 4 to 4 nothing is added.
    EXPECT_EQ(PopupZombieWheel::turnTo(0, 3), 2880 + 108);
    EXPECT_EQ(PopupZombieWheel::turnTo(7, 2), 2880 + 180);
    EXPECT_EQ(PopupZombieWheel::turnTo(4, 4), 2880);
    EXPECT_FALSE(PopupZombieWheel::createWithWorldThemes(5));
    EXPECT_EQ(getADtimes(VideoPlacementLuckyDraw), "0/0");
}

// Each stored zombie is an entry of its own, so a prize of 8 raises this count by 8.
int storedOfKind(const GameData& data, int32_t kind)
{
    int n = 0;
    for (const auto& zombie : data.getStoredZombies())
        n += zombie->zombieId == kind;
    return n;
}

TEST_F(ZombieWheel, TheWheelGrantsTheSegmentItStopsOn)
{
    srand48(7);
    auto popup = PopupZombieWheel::createWithWorldThemes(1);
    open(popup);
    EXPECT_EQ(popup->viewsLabel->text(), "3/3");
    press(popup, PopupZombieWheel::kSpinButtonId);
    // The view is used up even though the video was closed early: the label falls from 3/3 to 2/3.
    // That leaves the two views the loop below needs.
    endVideo(0);
    EXPECT_FALSE(popup->spinning) << "a video closed early spins nothing";
    EXPECT_EQ(popup->viewsLabel->text(), "2/3");
    for (int spin = 0; spin < 2; ++spin) {
        press(popup, PopupZombieWheel::kSpinButtonId);
        endVideo(1);
        ASSERT_TRUE(popup->spinning);
        // The prize is already drawn when the video ends, and the wheel merely turns to it. It can
        // therefore be read here, before the grant, and the stock counted beforehand.
        const int prize = popup->pendingPrize;
        const ZombieWheelReward reward = popup->rewards[static_cast<std::size_t>(prize)];
        const int before = storedOfKind(*data, reward.zombieId);
        press(popup, PopupZombieWheel::kSpinButtonId);
        // The early-closed video is one view and each spin adds one: 2 in the first round, 3 in
        // the second. A press accepted during the spin would raise the figure.
        EXPECT_EQ(FyberHelper::sharedHelper()->viewsToday(popup->placement), 2 + spin) << "no second video while it spins";
        // Long enough for the wheel to stop, which is when the prize is paid.
        seconds(4.6);
        EXPECT_FALSE(popup->spinning);
        EXPECT_EQ(popup->currentSegment, prize);
        EXPECT_EQ(storedOfKind(*data, reward.zombieId), before + reward.count);
        // The turn runs over eight rounds, so the angle has to be brought back into one: from
        // segment 0 to 3 the wheel turns 2988 degrees and must read 108.
        EXPECT_GE(popup->wheel->getRotation(), 0);
        EXPECT_LT(popup->wheel->getRotation(), 360);
        // The angle depends on the prize alone, 36 degrees a segment, so segment 9 rests at 324.
        // The second spin starts from the first one's prize and would show an error that adds up.
        EXPECT_FLOAT_EQ(popup->wheel->getRotation(), static_cast<float>((36 * prize) % 360)) << "the segment sits under the pointer";
    }
}

TEST_F(ZombieWheel, ClosingMidSpinStillGrantsTheDrawnSegmentOnce)
{
    auto popup = PopupZombieWheel::createWithWorldThemes(0);
    open(popup);
    press(popup, PopupZombieWheel::kSpinButtonId);
    endVideo(1);
    const ZombieWheelReward reward = popup->rewards[static_cast<std::size_t>(popup->pendingPrize)];
    const int before = storedOfKind(*data, reward.zombieId);
    // One second is well within the spin, so the prize is still pending when the popup closes.
    seconds(1);
    // The grant happens inside this call: the next check runs before another frame does.
    popup->animateOut();
    EXPECT_EQ(storedOfKind(*data, reward.zombieId), before + reward.count);
    // Outlasts what remained of the spin, so a second grant at the wheel's stop would show. From
    // here on the test reads the player data and no longer the popup.
    seconds(5);
    EXPECT_EQ(storedOfKind(*data, reward.zombieId), before + reward.count) << "granted once";
}

} // namespace
