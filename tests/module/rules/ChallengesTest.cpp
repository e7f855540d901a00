// The daily challenge's life cycle across a day change, its difficulty from the history, scoring, the
// equipment it hands out, and its texts and hunt icons.

#include "tests/support/PlayerDataFixture.h"

#include <set>

namespace {

class ChallengesTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // Past the fixed first challenge of a new player.
        data->getCompetitionInfo()->successCount = 1;
    }

    std::shared_ptr<GameDataForChallengeItem> current() { return data->getCurrentChallengeData(); }

    // Makes an entry for the history handed to randomChallengeWithOldChallenges(). Difficulty 1 is
    // normal and 2 hard; of the status values, 0 is on offer, 2 succeeded, 3 failed and 4 is in
    // progress.
    static std::shared_ptr<GameDataForChallengeItem> oldChallenge(int32_t type, int32_t difficulty, int32_t status, bool timedOut)
    {
        auto challenge = std::make_shared<GameDataForChallengeItem>();
        challenge->init();
        challenge->type = type;
        challenge->difficulty = difficulty;
        challenge->status = status;
        challenge->timedOut = timedOut;
        return challenge;
    }
};

TEST_F(ChallengesTest, LifeCycleAcrossADayChange)
{
    setLevel(30);
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->status, 0);
    EXPECT_EQ(current()->timeLimit, 3600);
    EXPECT_FALSE(data->isAnyChallengeRunning());

    // Make it a headshot challenge and play it to success.
    current()->type = 3;
    // The drawn challenge is overwritten with known values, so the scoring below does not depend
    // on the draw.
    current()->subType = 0;
    current()->target = 10;
    data->acceptFirstChallenge();
    EXPECT_TRUE(data->isAnyChallengeRunning());
    EXPECT_TRUE(data->shouldAddChallengeIconForHeadshot());
    EXPECT_FALSE(data->shouldAddChallengeIconForHazard());
    now += 600;
    EXPECT_EQ(current()->timeLeftForChallenge(), 3000);
    // One point short of the target. The first call adds 3 for type 1, which does not match and
    // leaves 9. The second matches type 3: 9 + 3 would be 12, but the score stops at the target of
    // 10 and the challenge succeeds.
    current()->score = 9;
    data->increaseChallengeScoreBy(3, 1, 0);
    EXPECT_EQ(current()->score, 9);
    data->increaseChallengeScoreBy(3, 3, 0);
    EXPECT_EQ(current()->score, 10);
    EXPECT_EQ(current()->status, 2);
    // SetUp() began the count at 1, so this success makes it 2.
    EXPECT_EQ(data->getCompetitionInfo()->successCount, 2);
    EXPECT_EQ(data->getCompetitionInfo()->winStreak, 1);
    EXPECT_EQ(current()->levelsCompleted, 1);
    EXPECT_EQ(saved().count(GameData::kCompetitionInfoKey), 1u);

    // Not over before the reward is claimed, even the next day.
    now += 86400;
    data->checkIfChallengesAreOver();
    EXPECT_EQ(current()->status, 2);
    data->challengeRewardClaimedWithData(current());
    EXPECT_EQ(current()->status, 2) << "the claim waits for its spin";
    // The payment marks the claim and, because the day has already changed, brings the next
    // challenge at once: status 0, with the old one at the end of the history.
    EXPECT_TRUE(data->payChallengeClaim());
    EXPECT_EQ(current()->status, 0);
    // The headshot challenge has just entered the history, and recent types are not drawn again.
    EXPECT_NE(current()->type, 3);
    EXPECT_EQ(data->getCompetitionInfo()->history.back()->type, 3);
    // The stamp is the midnight of the current day, so another check on the same day finds nothing
    // to replace.
    EXPECT_DOUBLE_EQ(data->getCompetitionInfo()->dayStamp, data->timeStampForMidnight());

    // The same day nothing changes.
    const int32_t type = current()->type;
    data->checkIfChallengesAreOver();
    EXPECT_EQ(current()->type, type);
}

// A claim goes to the server with its spin's prizes: pressed, it is only remembered; the spin's payment marks and
// saves it, once. Dropped (the machine closed unspun) or lost with a restart, the challenge stays claimable.
TEST_F(ChallengesTest, AClaimIsMarkedAndSavedOnlyWhenItsSpinPays)
{
    setLevel(30);
    current()->status = 2;
    current()->finishShown = true;
    // Sections saved by the set-up are dropped, so that the empty set below speaks for the claim
    // alone.
    clearSaved();
    data->challengeRewardClaimedWithData(current());
    EXPECT_FALSE(current()->rewardClaimed);
    EXPECT_TRUE(data->isChallengeClaimWaiting());
    EXPECT_TRUE(saved().empty()) << "a claim not paid yet is not saved";

    // Saved meanwhile (the periodic send) and started again from it: unclaimed, nothing waits.
    data->saveCompetitionData();
    // The saved sections are taken before the reset and loaded after it, which stands for a
    // restart. The success survives the round trip, while the waiting claim is not part of what is
    // saved.
    const json11::Json::object sections = support::SavedSections::pairs();
    data->resetCurrentGameProgressWithDefaultData();
    data->updateGameProgressWithDictionary(sections);
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->status, 2);
    EXPECT_FALSE(current()->rewardClaimed);
    EXPECT_FALSE(data->isChallengeClaimWaiting());
    // With no claim waiting, paying reports false and changes nothing.
    EXPECT_FALSE(data->payChallengeClaim());
    EXPECT_FALSE(current()->rewardClaimed);

    // Dropped: claimable again.
    data->challengeRewardClaimedWithData(current());
    data->dropChallengeClaim();
    EXPECT_FALSE(data->payChallengeClaim());
    EXPECT_FALSE(current()->rewardClaimed);

    // Paid: marked and saved, once.
    const auto claimed = current();
    data->challengeRewardClaimedWithData(claimed);
    clearSaved();
    EXPECT_TRUE(data->payChallengeClaim());
    EXPECT_TRUE(claimed->rewardClaimed);
    EXPECT_EQ(saved(), std::set<std::string>{GameData::kCompetitionInfoKey});
    clearSaved();
    EXPECT_FALSE(data->payChallengeClaim());
    // Claiming a challenge that is already marked does not start a new wait, so the payment after
    // it has nothing to pay or save.
    data->challengeRewardClaimedWithData(claimed);
    EXPECT_FALSE(data->isChallengeClaimWaiting()) << "a claimed reward is not claimed again";
    EXPECT_FALSE(data->payChallengeClaim());
    EXPECT_TRUE(saved().empty());
}

TEST_F(ChallengesTest, TimeOutFailsAndAnHourLaterItIsOfferedAgain)
{
    data->acceptFirstChallenge();
    now += 3600;
    // No frame or update runs between the clock's step and this check: reading the challenge is
    // enough to turn no time left into status 3.
    EXPECT_EQ(current()->timeLeftForChallenge(), 0);
    EXPECT_EQ(current()->status, 3);
    EXPECT_TRUE(current()->timedOut);
    // Type and subtype are the challenge's own, so the points are refused because it is over and
    // not because they fail to match.
    data->increaseChallengeScoreBy(1, current()->type, current()->subType);
    EXPECT_EQ(current()->score, 0);
    // The offer returns 3600 seconds after the end. At 3599 one second is missing; the next one
    // brings the wait to 0 and the status back to 0.
    now += 3599;
    EXPECT_EQ(current()->timeUntilChallengeRefresh(), 1);
    now += 1;
    EXPECT_EQ(current()->timeUntilChallengeRefresh(), 0);
    EXPECT_EQ(current()->status, 0);

    // A failed challenge counts at the next day's check.
    data->challengeCanceledWithData(current());
    EXPECT_EQ(current()->status, 3);
    now += 86400;
    data->checkIfChallengesAreOver();
    EXPECT_EQ(data->getCompetitionInfo()->failCount, 1);
    EXPECT_EQ(current()->status, 0);
}

TEST_F(ChallengesTest, DifficultyFollowsTheRecentRecord)
{
    setLevel(40);
    // Type 14 is always normal: keep it in the history so it is not chosen.
    std::vector<std::shared_ptr<GameDataForChallengeItem>> five;
    // The history runs from oldest to newest, so the type 14 entry is the latest. All five are
    // successes at normal difficulty.
    for (int32_t type : {1, 2, 3, 4, 14})
        five.push_back(oldChallenge(type, 1, 2, false));
    // After five successes the next one is hard without exception, hence an exact check on every
    // draw.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(data->randomChallengeWithOldChallenges(five)->difficulty, 2);

    // The newest three entries, type 14 still among them. Three successes give a chance of hard
    // instead of a certainty.
    std::vector<std::shared_ptr<GameDataForChallengeItem>> three(five.begin() + 2, five.end());
    int hard = 0;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i)
        hard += data->randomChallengeWithOldChallenges(three)->difficulty == 2 ? 1 : 0;
    // For a chance of 0.3 over 3000 draws the standard deviation is about 0.008, so the margin of
    // 0.04 is almost five of them and a chance failure is very unlikely.
    EXPECT_NEAR(hard / double(kDraws), 0.3, 0.04);

    // Two timeouts, or a newest that did not succeed, keep it normal.
    five[0]->timedOut = true;
    // The two oldest entries time out but keep status 2, so it is the timeouts that hold the
    // difficulty down, wherever they stand among the five.
    five[1]->timedOut = true;
    EXPECT_EQ(data->randomChallengeWithOldChallenges(five)->difficulty, 1);
    five[0]->timedOut = false;
    // One timeout is left, on the second entry, and the newest is now a failure. The entries are
    // shared with the shorter list, which would change too and is not used after this.
    five[4]->status = 3;
    EXPECT_EQ(data->randomChallengeWithOldChallenges(five)->difficulty, 1);
}

TEST_F(ChallengesTest, NoRepeatOfRecentTypesAndTheirTargets)
{
    setLevel(80);
    std::vector<std::shared_ptr<GameDataForChallengeItem>> everything;
    // Holds every type that can be drawn; 12 is not one of them. With all of them recent there is
    // nothing left to choose, and the draw falls back to type 3.
    for (int32_t type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14})
        everything.push_back(oldChallenge(type, 1, 0, false));
    EXPECT_EQ(data->randomChallengeWithOldChallenges(everything)->type, 3);

    // Two recent types are enough to watch the exclusion, and the set gathers what 400 draws bring
    // up.
    std::vector<std::shared_ptr<GameDataForChallengeItem>> recent = {oldChallenge(2, 1, 0, false), oldChallenge(5, 1, 0, false)};
    std::set<int32_t> types;
    for (int i = 0; i < 400; ++i) {
        const auto next = data->randomChallengeWithOldChallenges(recent);
        types.insert(next->type);
        ASSERT_NE(next->type, 2);
        ASSERT_NE(next->type, 5);
        ASSERT_NE(next->type, 12);
        ASSERT_GT(next->target, 0) << next->type;
        if (next->type == 11) {
            // Type 11 has four possible targets, from 1500 to 2400 in steps of 300.
            ASSERT_TRUE(next->target == 1500 || next->target == 1800 || next->target == 2100 || next->target == 2400) << next->target;
        }
        if (next->type == 14) {
            ASSERT_EQ(next->difficulty, 1);
        }
    }
    // Of the 13 types, 2 and 5 are recent, which leaves 11. Each has to turn up, so at this level
    // none of them is still locked.
    EXPECT_EQ(types.size(), 11u);

    // Small and big zombies wait for kinds 4 and 5.
    setLevel(11);
    for (int i = 0; i < 300; ++i) {
        const int32_t type = data->randomChallengeWithOldChallenges({})->type;
        ASSERT_NE(type, 7);
        ASSERT_NE(type, 8);
    }
}

TEST_F(ChallengesTest, AcceptingAnEquipmentChallengeHandsOutTheMeans)
{
    setLevel(40);
    auto challenge = current();
    challenge->type = 5;
    // A challenge's subtype is not the equipment's id: subtype 6 stands for equipment 7, and
    // subtype 7 below for equipment 20.
    challenge->subType = 6;
    challenge->target = 20;
    data->equipmentDataWithId(7)->amount = 5;
    clearSaved();
    data->challengeAcceptedWithData(challenge);
    // The stock of 5 is filled up to 8, not increased by 8, and the equipment is also put in the
    // player's hand.
    EXPECT_EQ(data->equipmentDataWithId(7)->amount, 8);
    EXPECT_EQ(data->getMiscData()->secondaryWeaponId, 7);
    EXPECT_EQ(data->challengeActiveForEquipment(), 7);
    EXPECT_TRUE(data->shouldAddChallengeIconForCatchWithCertainEquipment());
    // Stock, chosen weapon and challenge lie in three sections, and all three must be saved
    // together, or a restart could find the challenge accepted without its means.
    EXPECT_EQ(saved(), (std::set<std::string>{GameData::kEquipmentInfoKey, GameData::kMiscDataKey, GameData::kCompetitionInfoKey}));

    // A trap becomes the special equipment; a larger stock is kept.
    challenge->status = 0;
    challenge->subType = 7;
    challenge->target = 4;
    data->equipmentDataWithId(20)->amount = 9;
    data->challengeAcceptedWithData(challenge);
    EXPECT_EQ(data->equipmentDataWithId(20)->amount, 9);
    EXPECT_EQ(data->getMiscData()->specialEquipmentId, 20);

    // During a zombie wave nothing matches and no icon shows.
    GameState::sharedState()->zombieWaveHunt = true;
    data->resetChallengeIcons();
    // These are the current challenge's own type and subtype, so the wave is what prevents the
    // match.
    EXPECT_FALSE(data->matchesCurrentChallengeType(5, 7));
    EXPECT_FALSE(data->shouldAddChallengeIconForCatchWithCertainEquipment());
    // -3 is the answer for no equipment, also given when no challenge is running.
    EXPECT_EQ(data->challengeActiveForEquipment(), -3);
}

TEST_F(ChallengesTest, ExchangeKeepsTheOldOneInTheHistory)
{
    setLevel(30);
    // Noted as a number before the exchange, since current() gives a different challenge
    // afterwards.
    const int32_t type = current()->type;
    data->challengeChangedWithData(current());
    EXPECT_EQ(current()->status, 1);
    EXPECT_TRUE(current()->changed);
    EXPECT_NE(current()->type, type);
    EXPECT_EQ(data->getCompetitionInfo()->history.back()->type, type);
    // Nine challenges have been replaced by the end of this loop, yet the history keeps no more
    // than five.
    for (int i = 0; i < 8; ++i)
        data->generateRandomChallenges();
    EXPECT_EQ(data->getCompetitionInfo()->history.size(), 5u);
}

TEST_F(ChallengesTest, NewPlayersFirstChallengeIsFixed)
{
    // Takes back what SetUp() set: without a success the draw is skipped and the fixed challenge
    // is returned, whatever the history holds. It counts as already changed.
    data->getCompetitionInfo()->successCount = 0;
    const auto first = data->randomChallengeWithOldChallenges({oldChallenge(3, 1, 0, false)});
    EXPECT_EQ(first->type, 4);
    EXPECT_EQ(first->target, 5);
    EXPECT_EQ(first->difficulty, 1);
    EXPECT_TRUE(first->changed);
}

TEST_F(ChallengesTest, TextsTrackingNamesAndIcons)
{
    // These items stand outside the player record. Their texts come from the fields set here, with
    // no draw or acceptance before them.
    GameDataForChallengeItem freezer;
    freezer.type = 5;
    freezer.subType = 9;
    EXPECT_EQ(freezer.titleString(), "TEXT_CHALLENGE_TITLE_FREEZER_GUN");
    EXPECT_EQ(freezer.titleLabelForProgressBar(), "");
    EXPECT_EQ(freezer.trackingNameString(), "Undefined");
    EXPECT_EQ(freezer.iconFrameName(), "challenge_icon_equipment_freezergun.png");

    GameDataForChallengeItem other;
    // An unknown type gives a dash for each text and an empty frame. That differs from type 5 with
    // subtype 2, whose title is an empty string although it has an icon.
    other.type = 15;
    EXPECT_EQ(other.titleString(), "-");
    EXPECT_EQ(other.descriptionString(), "-");
    EXPECT_EQ(other.titleLabelForProgressBar(), "-");
    EXPECT_EQ(other.iconFrameName(), "empty_general_hud.png");
    other.type = 5;
    other.subType = 2;
    EXPECT_EQ(other.titleString(), "");
    EXPECT_EQ(other.iconFrameName(), "challenge_icon_equipment_harpoon.png");

    GameDataForChallengeItem triple;
    triple.type = 1;
    triple.subType = 1;
    triple.status = 4;
    triple.difficulty = 2;
    EXPECT_EQ(triple.trackingNameString(), "Triple");
    EXPECT_EQ(triple.statusString(), "IN PROGRESS");
    EXPECT_EQ(triple.difficultyNameString(), "Hard");
    // A status without a name of its own reads as NEW.
    triple.status = 9;
    EXPECT_EQ(triple.statusString(), "NEW");

    // The running item above is a loose object. The record's own challenge was never accepted, so
    // it reports nothing running, no icon and no equipment.
    EXPECT_FALSE(data->isAnyChallengeRunning());
    EXPECT_FALSE(data->shouldAddChallengeIconForMulticatch());
    EXPECT_EQ(data->challengeActiveForEquipment(), -3);
}

} // namespace
