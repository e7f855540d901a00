// The slot machine's part results by its first draw, and the zombie wheel of every area, the last included.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "module/popups/rewards/PopupZombieWheel.h"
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
