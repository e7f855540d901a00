// The slot machine's part results by its first draw, and the zombie wheel of every area, the last included.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "module/popups/rewards/PopupZombieWheel.h"
#include "module/data/tables/MachinePartsInfo.h"
#include "module/popups/rewards/SlotPrizes.h"
#include "module/util/TextContainer.h"

#include <cstdlib>
#include <map>

namespace {

using SlotPartDraws = RewardPopupTest;

/// How many of the three results try for a machine part, by the spin's first draw.
int partTriesOfFirstDraw(double u)
{
    return u < 0.3 ? 1 : u < 0.7 ? 2 : u < 0.9 ? 3 : 0;
}

TEST_F(SlotPartDraws, TheFirstDrawSetsHowManyResultsAreMachineParts)
{
    // A new player lacks every part, so each try gives one.
    ASSERT_EQ(data->currentMachinePart1Amount(), 0);
    std::map<int, int> spinsOfTries;
    for (long seed = 1; seed <= 3000; ++seed) {
        srand48(seed);
        const double first = slot_prizes::draw();
        srand48(seed);
        int parts = 0;
        for (const SlotPrizePtr& prize : slot_prizes::drawResults())
            parts += prize->prizeType == SlotPrizeMachinePart;
        const int tries = partTriesOfFirstDraw(first);
        ASSERT_EQ(parts, tries) << "first draw " << first;
        ++spinsOfTries[tries];
    }
    // Each band was met, the narrow one of three tries too (a tenth of the spins each side of 0.8).
    for (const int tries : {0, 1, 2, 3})
        EXPECT_GT(spinsOfTries[tries], 200) << tries << " tries";
}

TEST_F(SlotPartDraws, APartResultIsWorthTheLevelTimesTenAndTheFirstDoubleAtALowSecondDraw)
{
    // Each part is level x plant level x 10, halved, except the first try's when the second draw is under 0.3.
    data->setPlayerLevel(7);
    std::map<bool, int> spinsOfDouble;
    for (long seed = 1; seed <= 3000; ++seed) {
        srand48(seed);
        const double first = slot_prizes::draw();
        const double second = slot_prizes::draw();
        const int tries = partTriesOfFirstDraw(first);
        if (tries == 0)
            continue;
        srand48(seed);
        int worth = 0;
        for (const SlotPrizePtr& prize : slot_prizes::drawResults())
            if (prize->prizeType == SlotPrizeMachinePart)
                worth += prize->amount;
        const bool doubled = second < 0.3;
        ASSERT_EQ(worth, (doubled ? 70 : 35) + 35 * (tries - 1)) << "draws " << first << ", " << second;
        ++spinsOfDouble[doubled];
    }
    EXPECT_GT(spinsOfDouble[true], 300);
    EXPECT_GT(spinsOfDouble[false], 300);
}

TEST_F(SlotPartDraws, AFillerIsAMissingPartAtAThirdDrawUnderFifteenHundredths)
{
    // The symbols rolling past: a part the upgrades still lack, a hundred of it, at a third draw under 0.15;
    // the second draw picks which (under 0.4, under 0.8, the rest), falling back to a part that is lacking.
    const auto needed = data->totalMachinePartsNeeded();
    ASSERT_TRUE(needed);
    ASSERT_GT(needed->machinePart1, 3);
    ASSERT_GT(needed->machinePart2, 3);
    ASSERT_GT(needed->machinePart3, 3);
    struct Case {
        bool lacking1, lacking2, lacking3;
        int32_t low, middle, high; // the part by second draw; -1: no part ever
    };
    const Case cases[] = {
        {true, true, true, 0, 2, 3},
        {false, true, true, 2, 2, 3},
        {true, false, true, 0, 0, 3},
        {true, true, false, 0, 2, 0},
        {false, false, true, 3, 3, 3},
        {false, true, false, 2, 2, 2},
        {false, false, false, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lacking " << c.lacking1 << c.lacking2 << c.lacking3);
        // Three short of the need still counts as enough.
        data->updateCurrentMachinePart1Amount(c.lacking1 ? 0 : needed->machinePart1 - 3);
        data->updateCurrentMachinePart2Amount(c.lacking2 ? 0 : needed->machinePart2 - 3);
        data->updateCurrentMachinePart3Amount(c.lacking3 ? 0 : needed->machinePart3 - 3);
        int parts = 0;
        for (long seed = 1; seed <= 4000; ++seed) {
            srand48(seed);
            slot_prizes::draw();
            const double second = slot_prizes::draw();
            const double third = slot_prizes::draw();
            srand48(seed);
            const SlotPrizePtr prize = slot_prizes::randomPrize(true);
            const int32_t expected = second < 0.4 ? c.low : second < 0.8 ? c.middle : c.high;
            const bool part = third < 0.15 && expected >= 0;
            ASSERT_EQ(prize->prizeType == SlotPrizeMachinePart, part) << "draws " << second << ", " << third;
            if (!part)
                continue;
            ++parts;
            ASSERT_EQ(prize->machinePartId, expected) << "second draw " << second;
            ASSERT_EQ(prize->amount, 100);
        }
        if (c.low >= 0) {
            EXPECT_GT(parts, 450) << "about 15 % of 4000";
        }
    }
    // The results themselves never take the filler's parts.
    data->updateCurrentMachinePart1Amount(0);
    srand48(3);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_NE(slot_prizes::randomPrize(false)->prizeType, SlotPrizeMachinePart);
    }
}

using ZombieWheelAreas = RewardPopupTest;

TEST_F(ZombieWheelAreas, EveryAreaOpensItsOwnWheelAndNoOtherOpens)
{
    for (int32_t area = 0; area <= 4; ++area) {
        SCOPED_TRACE(testing::Message() << "area " << area);
        auto popup = PopupZombieWheel::createWithWorldThemes(area);
        ASSERT_TRUE(popup);
        open(popup);
        EXPECT_EQ(popup->placement, VideoPlacementSwampZombie + area);
        EXPECT_EQ(popup->viewsLabel->text(), getADtimes(VideoPlacementSwampZombie + area));
        ASSERT_EQ(popup->rewards.size(), 10u);
        for (const ZombieWheelReward& segment : popup->rewards) {
            EXPECT_GT(segment.zombieId, 5 * area);
            EXPECT_LE(segment.zombieId, 5 * area + 5);
        }
        popup->animateOut();
        seconds(1);
    }
    EXPECT_FALSE(PopupZombieWheel::createWithWorldThemes(-1));
    EXPECT_FALSE(PopupZombieWheel::createWithWorldThemes(5));
}

TEST_F(ZombieWheelAreas, TheLastAreasWheelSpinsAndGrantsItsSegment)
{
    srand48(11);
    auto popup = PopupZombieWheel::createWithWorldThemes(4);
    ASSERT_TRUE(popup);
    open(popup);
    press(popup, PopupZombieWheel::kSpinButtonId);
    endVideo(1);
    ASSERT_TRUE(popup->spinning);
    const ZombieWheelReward reward = popup->rewards[static_cast<std::size_t>(popup->pendingPrize)];
    int before = 0;
    for (const auto& zombie : data->getStoredZombies())
        before += zombie->zombieId == reward.zombieId;
    seconds(4.6);
    EXPECT_FALSE(popup->spinning);
    int after = 0;
    for (const auto& zombie : data->getStoredZombies())
        after += zombie->zombieId == reward.zombieId;
    EXPECT_EQ(after, before + reward.count);
    EXPECT_GE(reward.zombieId, 21);
}

} // namespace
