// Rewarded-video gating: readiness, daily limits, intervals, the day's counts in "DATA_AD_INFO" and the
// end of a video.

#include "OnlineFixture.h"

#include "module/util/DebugVariables.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/SaveImage.h"
#include "module/data/SectionPacking.h"
#include "module/net/FyberHelper.h"
#include "module/util/PauseManager.h"

#include <cmath>

namespace {

// Each test drives a FyberHelper through a scripted video host: `ready` decides what the host
// answers, `loads` and `plays` count what the helper asks of it, and `ended` collects the results
// handed to the caller. Time moves by adding to `now`, so limits and intervals are checked to the
// second without waiting.
class RewardedVideo : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        FyberHelper::setSettingsAddress("");
        // The lambdas hold `this`, so this host may not outlive the fixture; TearDown() replaces
        // it. The helper takes 4 as a video ready to play and 0 as none.
        FyberHelper::setVideoHost({nullptr, [this] { return ready ? 4 : 0; }, [this] { ++loads; }, [this] { ++plays; }});
        helper = FyberHelper::create();
    }
    void TearDown() override
    {
        // The helper goes first, while the host it was working with is still in place.
        helper.reset();
        FyberHelper::setVideoHost({});
        // A started video pauses the game and sets ignoreNextForeground, and most tests never
        // report its end. Both states are shared by the whole process, so without these two lines
        // they would leak into the next test.
        PauseManager::sharedManager()->fyberResumed();
        GameState::sharedState()->ignoreNextForeground = false;
        OnlineTest::TearDown();
    }
    /// Plays a video of the placement; answers whether one started.
    bool play(int32_t placement)
    {
        const int before = plays;
        helper->playAdWithPlacementId(placement, [this](qv::FyberEndType result) { ended.push_back(result); });
        return plays > before;
    }
    /// The "DATA_AD_INFO" text of the pending upload batch, unpacked; empty when none is pending.
    std::vector<uint8_t> uploadedAdImage() const
    {
        const auto& batch = NetDataMgr::getInstance()->pendingUploadBatch();
        if (!batch || !batch->body["pairs"].hasObject("DATA_AD_INFO"))
            return {};
        return unpackSectionText(batch->body["pairs"]["DATA_AD_INFO"].string_value(), 0, "DATA_AD_INFO").value_or(std::vector<uint8_t>{});
    }
    // Builds 26 integers: three counts and 18 zeros fill indexes 0 to 20, the day is index 21, and
    // the progress, store type and amount are indexes 22, 23 and 25. `firstCount` belongs to
    // VideoPlacementFindNow and `luckyDrawCount`, at index 2, to VideoPlacementLuckyDraw.
    static std::vector<uint8_t> recordOfDay(int32_t day, int32_t firstCount = 0, int32_t luckyDrawCount = 0)
    {
        SaveImageWriter writer;
        writer.writeInt32(firstCount);
        writer.writeInt32(0);
        writer.writeInt32(luckyDrawCount);
        writer.writeZeros(18 * 4);
        writer.writeInt32(day);
        writer.writeInt32(250); // a progress above its maximum
        writer.writeInt32(2);
        writer.writeInt32(3);
        writer.writeInt32(400);
        return writer.bytes();
    }

    bool ready = true;
    int plays = 0;
    int loads = 0;
    std::vector<qv::FyberEndType> ended;
    std::shared_ptr<FyberHelper> helper;
};

} // namespace

TEST_F(RewardedVideo, APlacementIsRefusedOverItsDailyLimitEvenAfterItsInterval)
{
    for (int view = 0; view < 15; ++view) {
        EXPECT_TRUE(play(VideoPlacementFindNow)) << view;
        // One second more than the 30-second interval, so the refusal after the loop can come from
        // the limit of 15 alone.
        now += 31;
    }
    EXPECT_FALSE(helper->canPlayAdWithPlacementId(VideoPlacementFindNow));
    EXPECT_FALSE(play(VideoPlacementFindNow));
    // The refused sixteenth request is not counted as a view.
    EXPECT_EQ(helper->viewsToday(VideoPlacementFindNow), 15);
}

TEST_F(RewardedVideo, APlacementInsideItsIntervalWaitsAndTellsHowLong)
{
    ASSERT_TRUE(play(VideoPlacementFindNow));
    now += 10;
    int32_t secondsLeft = -1;
    EXPECT_FALSE(helper->canPlayAdWithPlacementId(VideoPlacementFindNow, &secondsLeft));
    // The interval is 30 seconds, of which 10 have passed. After 20 more the placement opens at
    // exactly 30, with 0 written as the time left.
    EXPECT_EQ(secondsLeft, 20);
    now += 20;
    EXPECT_TRUE(helper->canPlayAdWithPlacementId(VideoPlacementFindNow, &secondsLeft));
    EXPECT_EQ(secondsLeft, 0);

    // The output is written just for a placement with an earlier view, so a caller has to set its
    // own starting value; -7 would show any write.
    int32_t untouched = -7;
    EXPECT_TRUE(helper->canPlayAdWithPlacementId(VideoPlacementSqueezerBoost, &untouched));
    EXPECT_EQ(untouched, -7) << "never viewed: no countdown is written";
}

TEST_F(RewardedVideo, TrialPlacementsShowACountdownButAreGatedByTheLimitOnly)
{
    helper->NormalStageAdFrequency = 60;
    ASSERT_TRUE(play(VideoPlacementWeaponTrial));
    now += 5;
    int32_t secondsLeft = 0;
    EXPECT_TRUE(helper->canPlayAdWithPlacementId(VideoPlacementWeaponTrial, &secondsLeft));
    // 60 - 5 = 55 seconds are still shown, yet the answer above is true. The next two plays start
    // without moving the clock at all.
    EXPECT_EQ(secondsLeft, 55);
    ASSERT_TRUE(play(VideoPlacementWeaponTrial));
    ASSERT_TRUE(play(VideoPlacementWeaponTrial));
    EXPECT_FALSE(play(VideoPlacementWeaponTrial)) << "the limit of 3 is reached";
}

TEST_F(RewardedVideo, TheLuckyDrawWaitsHalfAnHourAfterItsSixthView)
{
    for (int view = 0; view < 6; ++view) {
        // The interval is read before each play, so views one to six still see 30 seconds. The
        // sixth view raises it to 1800, and the 31 seconds that follow are then far too few.
        EXPECT_EQ(helper->frequencyGift, 30) << view;
        ASSERT_TRUE(play(VideoPlacementLuckyDraw));
        now += 31;
    }
    EXPECT_EQ(helper->frequencyGift, 1800);
    EXPECT_FALSE(helper->canPlayAdWithPlacementId(VideoPlacementLuckyDraw));
}

TEST_F(RewardedVideo, EachFreeZombiePlacementStampsItsOwnTime)
{
    // The loop counts through the enum, so the free-zombie placements must keep consecutive
    // numbers.
    for (int32_t placement = VideoPlacementSwampZombie; placement <= VideoPlacementLagoonZombie; ++placement) {
        // The half seconds show that times are kept whole: from a whole start S the first view is
        // at S + 1.5 and is recorded as S + 1.
        now += 1.5;
        ASSERT_TRUE(play(placement));
        EXPECT_EQ(helper->lastViewTime(placement), std::trunc(now)) << placement;
        EXPECT_EQ(helper->viewsToday(placement), 1);
    }
    // Read again after the later placements have played: a time shared between them would have
    // moved on by now.
    EXPECT_EQ(helper->lastViewTime(VideoPlacementSwampZombie), std::trunc(kStartTime + 1.5));
}

TEST_F(RewardedVideo, AlwaysOpenPlacementsNeedOnlyAReadyVideo)
{
    // 99 passes like the others in this list, while VideoPlacementNone and a negative number are
    // refused even with a video ready.
    for (const int32_t placement : {14, 16, 17, 18, 26, 27, 99})
        EXPECT_TRUE(helper->canPlayAdWithPlacementId(placement)) << placement;
    EXPECT_FALSE(helper->canPlayAdWithPlacementId(VideoPlacementNone));
    EXPECT_FALSE(helper->canPlayAdWithPlacementId(-4));

    // Readiness outranks the other rules: 14 and 26 were open a moment ago and are now refused. A
    // start that fails this way adds no view and calls nobody back.
    ready = false;
    for (const int32_t placement : {1, 7, 14, 15, 26})
        EXPECT_FALSE(helper->canPlayAdWithPlacementId(placement)) << placement;
    EXPECT_FALSE(play(VideoPlacementMysteriousShop));
    EXPECT_EQ(helper->viewsToday(VideoPlacementMysteriousShop), 0);
    EXPECT_TRUE(ended.empty());
}

TEST_F(RewardedVideo, CoinsWhileAwayCountAgainstTheirLimitOnly)
{
    ASSERT_TRUE(play(VideoPlacementFlashBackCoins));
    // No view time is stamped, so the refusal below, within the same second, comes from the daily
    // limit of one and not from an interval.
    EXPECT_EQ(helper->lastViewTime(VideoPlacementFlashBackCoins), 0);
    EXPECT_FALSE(play(VideoPlacementFlashBackCoins));
}

TEST_F(RewardedVideo, TheCoinLimitGoesNegativeAfterALoweredSetting)
{
    for (int view = 0; view < 4; ++view) {
        ASSERT_TRUE(play(VideoPlacementFreeCoins));
        now += 31;
    }
    EXPECT_EQ(helper->getcoinLimit(), 1);
    // The result is the limit minus the views, with no floor: 5 - 4 = 1 before, 2 - 4 = -2 now. A
    // caller that tests for exactly 0 would miss this case.
    helper->limitPerDayCoins = 2;
    EXPECT_EQ(helper->getcoinLimit(), -2);
}

TEST_F(RewardedVideo, AVideoEndReachesTheCallerAndIsCounted)
{
    const int32_t before = data->getGeneralInfo()->reservedB;
    ASSERT_TRUE(play(VideoPlacementActivityDouble));
    EXPECT_TRUE(GameState::sharedState()->ignoreNextForeground);
    EXPECT_TRUE(PauseManager::sharedManager()->isGamePaused());
    // The end is reported by hand, as the scripted host never does it. This one call hands over
    // the result, raises the counter, lifts the pause and asks for the next video.
    helper->rewardedVideoControllerVideoEnded(3);
    EXPECT_EQ(ended, std::vector<qv::FyberEndType>{3}) << "a result other than 1 is passed on unchanged";
    EXPECT_EQ(data->getGeneralInfo()->reservedB, before + 1);
    EXPECT_FALSE(PauseManager::sharedManager()->isGamePaused());
    EXPECT_EQ(loads, 1) << "the next video is loaded";
    // The placement is still known after the end, so code that runs later can tell which video it
    // was.
    EXPECT_EQ(helper->currentPlacement(), VideoPlacementActivityDouble);
    GameState::sharedState()->ignoreNextForeground = false;
}

TEST_F(RewardedVideo, TheVideosOffSwitchStartsNothing)
{
    DebugVariables::sharedVariables()->videoAdsOff = true;
    // An EXPECT and not an ASSERT, so that a failure still reaches the line that turns the shared
    // switch back.
    EXPECT_FALSE(play(VideoPlacementMysteriousShop));
    DebugVariables::sharedVariables()->videoAdsOff = false;
}

TEST_F(RewardedVideo, TheDayRecordHoldsTheCountsInItsOwnOrder)
{
    helper->clearAdData();
    ASSERT_TRUE(play(VideoPlacementLuckyDraw));
    ASSERT_TRUE(play(VideoPlacementPlantBoost));
    // Enough to pass the interval of the plant boost, whose second view gives its count of 2
    // below.
    now += 61;
    ASSERT_TRUE(play(VideoPlacementPlantBoost));
    ASSERT_TRUE(play(VideoPlacementExploration));
    helper->videoAwardStoreType = 6;
    helper->saveAdData();
    const std::vector<uint8_t> image = uploadedAdImage();
    ASSERT_EQ(image.size(), FyberHelper::kAdImageSize);
    SaveImageReader reader(image);
    std::vector<int32_t> values;
    // The 26 integers are 21 counts (0 to 20), the day (21) and four further values, of which
    // index 23 is the store type set above.
    for (int i = 0; i < 26; ++i)
        values.push_back(reader.readInt32());
    EXPECT_EQ(values[2], 1) << "placement 4 comes before placement 3";
    EXPECT_EQ(values[3], 2);
    EXPECT_EQ(values[20], 1) << "placement 25 is the last count";
    EXPECT_EQ(values[21], 5) << "the day of the month";
    EXPECT_EQ(values[23], 6);
    EXPECT_EQ(reader.readInt32(), 0) << "four zero bytes close the record";
}

TEST_F(RewardedVideo, CountsOfTheSameDayOfTheMonthAreKept)
{
    // Written on the 5th; read on the 5th of the next month it still counts.
    now = kStartTime + 31 * 86400.0;
    // Only the day of the month is stored, so 5 matches 5 although 31 days have passed. The six
    // lucky draws also bring back the long interval of 1800, and the progress of 250 is cut to
    // 100.
    helper->updateAdData(recordOfDay(5, 9, 6));
    EXPECT_EQ(helper->viewsToday(VideoPlacementFindNow), 9);
    EXPECT_EQ(helper->viewsToday(VideoPlacementLuckyDraw), 6);
    EXPECT_EQ(helper->frequencyGift, 1800);
    EXPECT_EQ(helper->videoAwardProgress, 100) << "held to its maximum";
    EXPECT_EQ(helper->videoAwardAmount, 400);
    EXPECT_TRUE(uploadedAdImage().empty()) << "nothing to upload again";
}

TEST_F(RewardedVideo, ARecordOfAnotherDayStartsTheCountsAgainAndIsUploaded)
{
    now = kStartTime + 86400.0;
    // The clock stands on the 6th and the record says 5, so its 9 views are dropped and a fresh
    // record is queued at once.
    helper->updateAdData(recordOfDay(5, 9));
    EXPECT_EQ(helper->viewsToday(VideoPlacementFindNow), 0);
    const std::vector<uint8_t> image = uploadedAdImage();
    ASSERT_EQ(image.size(), FyberHelper::kAdImageSize);
    EXPECT_EQ(image[0], 0);
    // Integers are stored low byte first, and the day follows 21 counts of four bytes, so its low
    // byte is at offset 84.
    EXPECT_EQ(image[21 * 4], 6) << "saved as the 6th";
}

TEST_F(RewardedVideo, AShortRecordReadsAsPaddedWithZeros)
{
    SaveImageWriter writer;
    // Four bytes hold just the first count. The day is then read as 0, which no date can match, so
    // even the 4 that was present is dropped.
    writer.writeInt32(4);
    helper->updateAdData(writer.bytes());
    EXPECT_TRUE(logged("shorter"));
    EXPECT_EQ(helper->viewsToday(VideoPlacementFindNow), 0) << "day 0 is another day";
    EXPECT_EQ(helper->videoAwardStoreType, 0);
}
