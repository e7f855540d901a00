// The daily challenge: generating it without repeating recent tasks, its difficulty from the recent
// record, its states and timers, and its score.

#include "module/data/GameData.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "module/data/AnalyticsHelper.h"
#include "module/data/ChallengeEquipment.h"
#include "module/data/GameState.h"
#include "module/data/PlayerDataRandom.h"
#include "module/data/PlayerDataTime.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/util/DebugVariables.h"
#include "module/util/TimerController.h"
#include "module/util/VorbelMathUtil.h"

namespace {

using ChallengePtr = std::shared_ptr<GameDataForChallengeItem>;

// In the unit of the TimerController timestamps, as both limits are compared with differences
// between them.
constexpr int32_t kChallengeTimeLimit = 3600;
constexpr int32_t kRefreshSeconds = 3600;

// These numbers are stored in the record and index the names in statusString. New and Changed both
// mean a challenge that is offered but not started.
enum ChallengeStatus : int32_t { StatusNew = 0, StatusChanged = 1, StatusSuccess = 2, StatusFailed = 3, StatusInProgress = 4 };
enum ChallengeDifficulty : int32_t { DifficultyNormal = 1, DifficultyHard = 2 };

int32_t between(int32_t a, int32_t b)
{
    return PlayerDataRandom::wholeNumber(a, b);
}

int32_t unlockLevelOfKind(int32_t kind)
{
    return ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(static_cast<ZombieIds>(kind));
}

int32_t guaranteedStock(const EquipmentChallenge& entry, int32_t target)
{
    return static_cast<int32_t>(std::ceil(target * entry.stockFactor / entry.stockDivisor));
}

// Entries are appended at the back, so the oldest are dropped from the front: five entries with a
// limit of 3 lose the first two.
void trimHistory(std::vector<ChallengePtr>& history, int32_t limit)
{
    // A negative limit becomes 0 and empties the history; cast directly, it would turn into a huge
    // size and nothing would be trimmed.
    const auto keep = static_cast<std::size_t>(std::max(limit, 0));
    if (history.size() > keep)
        history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(keep));
}

} // namespace

// ---- The challenge record ----

void GameDataForChallengeItem::init()
{
    *this = GameDataForChallengeItem();
    // Must follow the reset above, which overwrites every field.
    timeLimit = kChallengeTimeLimit;
}

// Gives the history a record of its own, since the current challenge is later overwritten in
// place.
std::shared_ptr<GameDataForChallengeItem> GameDataForChallengeItem::copy() const
{
    return std::make_shared<GameDataForChallengeItem>(*this);
}

void GameDataForChallengeItem::updateDataWithData(const GameDataForChallengeItem& other)
{
    *this = other;
}

// Not a plain query: the call that finds the time used up also turns the challenge to Failed.
// Until such a call, an expired challenge still counts as in progress.
int32_t GameDataForChallengeItem::timeLeftForChallenge()
{
    if (status == StatusSuccess || status == StatusFailed)
        return 0;
    if (status != StatusInProgress)
        return timeLimit;
    const double now = TimerController::currentTimeStamp();
    // Elapsed time is rounded up, so a started second counts as used: 0.2 seconds after the start
    // 3599 are left, and after 3599.5 seconds the result is 0 and the challenge fails.
    const auto left = static_cast<int32_t>(timeLimit - std::ceil(now - startTime));
    if (left > 0)
        return left;
    status = StatusFailed;
    // The end time starts the wait in timeUntilChallengeRefresh, and the timedOut mark later
    // weighs against a hard challenge in challengeDifficultyForHistory.
    endTime = now;
    timedOut = true;
    return 0;
}

// Also changes state: once 3600 seconds have passed since the failure, the same challenge becomes
// New again. Its task and score are left as they are.
int32_t GameDataForChallengeItem::timeUntilChallengeRefresh()
{
    if (status != StatusFailed)
        return 0;
    const auto left = static_cast<int32_t>(kRefreshSeconds - std::ceil(TimerController::currentTimeStamp() - endTime));
    if (left > 0)
        return left;
    status = StatusNew;
    endTime = 0;
    return 0;
}

void GameDataForChallengeItem::increaseScore(int32_t added)
{
    if (added < 0)
        return;
    // Must run before the score moves, as the room left is measured from the old score. With
    // target 10, score 8 and points 0, adding 5 leaves points at 2 and the score at 10.
    points = std::min(points + added, target - score);
    updateCurrentScoreTo(score + added);
}

// Sets an absolute score, capped at the target; a lower value than before is accepted, a negative
// one ignored.
void GameDataForChallengeItem::updateCurrentScoreTo(int32_t newScore)
{
    if (newScore < 0)
        return;
    score = std::min(newScore, target);
    // The status check lets the completion count and the event happen once, even if more points
    // arrive after the target is reached. The event is sent with the new score and level count,
    // but before the status turns to Success.
    if (newScore >= target && status != StatusSuccess) {
        levelsCompleted += 1;
        AnalyticsHelper::trackChallengeFinishedEventWithChallengeItem(*this, true);
        status = StatusSuccess;
    }
}

// ---- The rules of the player record ----

int32_t GameData::challengeDifficultyForHistory(const std::vector<std::shared_ptr<GameDataForChallengeItem>>& history) const
{
    if (history.empty())
        return DifficultyNormal;
    int32_t timedOut = 0;
    int32_t sinceHard = 0;
    bool hardFound = false;
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        timedOut += (*it)->timedOut ? 1 : 0;
        if ((*it)->difficulty == DifficultyHard)
            hardFound = true;
        if (!hardFound)
            ++sinceHard;
    }
    // A hard challenge needs a success just before it and at most one timeout. The history isn't
    // empty here, so back() is valid.
    if (history.back()->status != StatusSuccess || timedOut > 1)
        return DifficultyNormal;
    if (sinceHard >= 5)
        return DifficultyHard;
    // For a history of one hard challenge followed by four normal ones, sinceHard is 4 and a draw
    // below 0.6 gives a hard one. As the count can't exceed the history's length, a history kept
    // shorter than three entries always gives normal.
    if (sinceHard == 4)
        return PlayerDataRandom::uniform() < 0.6 ? DifficultyHard : DifficultyNormal;
    if (sinceHard == 3)
        return PlayerDataRandom::uniform() < 0.3 ? DifficultyHard : DifficultyNormal;
    return DifficultyNormal;
}

namespace {

/// A challenge's target drawn from a normal and a hard range; a range of one value draws nothing.
struct TargetRange {
    // The challenge type in kTargetRanges, the sub-type in kEquipmentTargetRanges.
    int32_t key;
    int32_t normalLow;
    int32_t normalHigh;
    int32_t hardLow;
    int32_t hardHigh;
};
/// By challenge type; types 1, 5, 11 and 14 have rules of their own.
constexpr TargetRange kTargetRanges[] = {
    {2, 10, 12, 13, 15}, {3, 10, 13, 16, 18}, {4, 8, 10, 12, 15}, {6, 3, 4, 5, 6},  {7, 3, 3, 5, 5},
    {8, 3, 3, 5, 5},     {9, 5, 6, 7, 8},     {10, 4, 6, 7, 8},   {13, 25, 30, 40, 50},
};
/// Type 5 by its sub-type; the other sub-types share the last range.
constexpr TargetRange kEquipmentTargetRanges[] = {{9, 10, 12, 12, 18}, {7, 4, 5, 7, 8}};
// Passed straight to drawnTarget and never searched for, so its key has no effect.
constexpr TargetRange kOtherEquipmentTarget = {0, 12, 18, 20, 24};
/// The sub-types of type 5 offered once their equipment is unlocked, in the order they are offered.
constexpr int32_t kOfferedEquipmentSubTypes[] = {5, 7, 6, 8, 9};
// Needs no unlock check, so the list in chooseEquipmentSubType is never empty.
constexpr int32_t kAlwaysOfferedEquipmentSubType = 4;
// Used when every type is either recent or still locked; this is the one case in which a recent
// type can come again.
constexpr int32_t kFallbackChallengeType = 3;

int32_t drawnTarget(const TargetRange& range, bool hard)
{
    const int32_t low = hard ? range.hardLow : range.normalLow;
    const int32_t high = hard ? range.hardHigh : range.normalHigh;
    return low == high ? low : between(low, high);
}

// Returns a pointer into the static tables, or null if no row has the key.
const TargetRange* targetRangeOf(std::span<const TargetRange> rows, int32_t key)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [key](const TargetRange& r) { return r.key == key; });
    return row == rows.end() ? nullptr : &*row;
}

/// A type not among the recent challenges, in random order; the small- and big-zombie challenges wait
/// for their kinds.
int32_t chooseChallengeType(const std::vector<ChallengePtr>& history, int32_t level)
{
    // Type 12 has texts and an icon but is left out, so it is never drawn here. Adding it would
    // also need a target range, or its target would be 0.
    std::vector<int32_t> types = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
    VorbelMathUtil::shuffleArray(types);
    const auto usable = [&history, level](int32_t type) {
        if (std::any_of(history.begin(), history.end(), [type](const ChallengePtr& old) { return old->type == type; }))
            return false;
        if (type == 7)
            return level >= unlockLevelOfKind(4);
        if (type == 8)
            return level >= unlockLevelOfKind(5);
        return true;
    };
    // The list is shuffled, so taking the first usable type makes a random choice among the usable
    // ones.
    const auto chosen = std::find_if(types.begin(), types.end(), usable);
    return chosen == types.end() ? kFallbackChallengeType : *chosen;
}

/// One of the equipment the player has unlocked.
int32_t chooseEquipmentSubType(int32_t level)
{
    std::vector<int32_t> subTypes = {kAlwaysOfferedEquipmentSubType};
    for (const int32_t subType : kOfferedEquipmentSubTypes) {
        // Both lookups are dereferenced directly, so each sub-type in kOfferedEquipmentSubTypes
        // needs a row in the equipment table and an entry in ItemsInfo.
        if (level >= ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(equipmentChallengeOf(subType)->equipmentId))->unlockLevel)
            subTypes.push_back(subType);
    }
    VorbelMathUtil::shuffleArray(subTypes);
    return subTypes.front();
}

/// Draws the sub-type and target of a challenge of a chosen type.
void drawChallengeTask(GameDataForChallengeItem& challenge, int32_t level)
{
    // Type and difficulty must be set before the call; the difficulty is read once, here.
    const bool hard = challenge.difficulty == DifficultyHard;
    switch (challenge.type) {
    case 1: {
        // Sub-type 1 selects the triple-catch texts and icon. Triple catches ask for just 2, or 3
        // when hard, against 6 to 8 or 10 to 12 double catches.
        const bool triple = PlayerDataRandom::uniform() < 0.3;
        challenge.subType = triple ? 1 : 0;
        challenge.target = triple ? (hard ? 3 : 2) : (hard ? between(10, 12) : between(6, 8));
        return;
    }
    case 5: {
        challenge.subType = chooseEquipmentSubType(level);
        const TargetRange* range = targetRangeOf(kEquipmentTargetRanges, challenge.subType);
        challenge.target = drawnTarget(range ? *range : kOtherEquipmentTarget, hard);
        return;
    }
    case 11: {
        // The base grows with the level and is multiplied by 5 or 6, or by 7 or 8 when hard. At
        // level 20 a hard challenge with the lower factor asks for 240 * 7 = 1680.
        const int32_t base = level <= 18 ? 180 : level <= 32 ? 240 : 300;
        const bool lower = PlayerDataRandom::uniform() < 0.5;
        challenge.target = base * (hard ? (lower ? 7 : 8) : (lower ? 5 : 6));
        return;
    }
    case 14:
        // Overrides a hard result, as this type has a single range. In the history it then counts
        // as normal, so the run since the last hard challenge goes on.
        challenge.difficulty = DifficultyNormal;
        challenge.target = between(12, 20);
        return;
    default: {
        const TargetRange* range = targetRangeOf(kTargetRanges, challenge.type);
        challenge.target = range ? drawnTarget(*range, hard) : 0;
        return;
    }
    }
}

} // namespace

// Builds a new record without touching the history or the current challenge. Difficulty and type
// come first because the target depends on both.
std::shared_ptr<GameDataForChallengeItem> GameData::randomChallengeWithOldChallenges(
    const std::vector<std::shared_ptr<GameDataForChallengeItem>>& history)
{
    auto challenge = std::make_shared<GameDataForChallengeItem>();
    challenge->init();
    challenge->difficulty = challengeDifficultyForHistory(history);
    challenge->type = chooseChallengeType(history, playerLevel());
    drawChallengeTask(*challenge, playerLevel());
    challenge->startTime = TimerController::currentTimeStamp();
    challenge->score = 0;
    challenge->rewardClaimed = false;
    challenge->changed = false;
    challenge->finishShown = false;
    challenge->status = StatusNew;

    // Tuning: the very first challenge can be a fixed, easy one.
    const bool firstEver = _competition && _competition->successCount == 0 && _competition->failCount == 0;
    // Runs after the draw and replaces its task, so the fixed values win. An empty history is
    // enough, even if wins or losses have been counted.
    if (DebugVariables::sharedVariables()->firstChallengeFixed && (firstEver || history.empty())) {
        challenge->type = 4;
        challenge->subType = 0;
        challenge->target = 5;
        challenge->difficulty = DifficultyNormal;
        challenge->changed = true;
    }
    return challenge;
}

void GameData::generateRandomChallenges()
{
    if (!_competition)
        return;
    GameDataForCompetitionInfo& competition = *_competition;
    // Archived as a copy before the new data overwrites it. Being the last entry, its status
    // decides whether the next one may be hard.
    if (competition.currentChallenge)
        competition.history.push_back(competition.currentChallenge->copy());
    // Trimming before the draw lets types older than the limit be chosen again.
    trimHistory(competition.history, _challengeChoiceCount);
    const auto next = randomChallengeWithOldChallenges(competition.history);
    // Overwrites the existing object instead of replacing the pointer, so whoever holds it sees
    // the new challenge.
    if (competition.currentChallenge)
        competition.currentChallenge->updateDataWithData(*next);
    else
        competition.currentChallenge = next;
    saveCompetitionData();
}

void GameData::changeChallengeToNewWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge)
{
    if (!_competition || !challenge)
        return;
    // Set before the copy, so the newest history entry isn't a success and the replacement is
    // always of normal difficulty.
    challenge->status = StatusChanged;
    _competition->history.push_back(challenge->copy());
    trimHistory(_competition->history, _challengeChoiceCount);
    // Has to be sent before the update below, which overwrites the task being given up.
    AnalyticsHelper::trackChallengeChangedEventWithChallengeItem(*challenge);
    challenge->updateDataWithData(*randomChallengeWithOldChallenges(_competition->history));
    // Repeated because the freshly drawn data brought the status New with it.
    challenge->status = StatusChanged;
    challenge->changed = true;
    saveCompetitionData();
}

void GameData::checkIfChallengesAreOver()
{
    if (!_competition)
        return;
    GameDataForCompetitionInfo& competition = *_competition;
    const auto& current = competition.currentChallenge;
    // A running challenge, or a won one whose reward is still unclaimed, is kept past midnight.
    if (current && (current->status == StatusInProgress || (current->status == StatusSuccess && !current->rewardClaimed)))
        return;
    const double midnight = timeStampForMidnight();
    // The stored stamp limits this to one new challenge per local day, so the method can be called
    // often.
    if (competition.dayStamp >= midnight)
        return;
    // A failure is reported and counted only now, when the day changes, and before
    // generateRandomChallenges overwrites the record.
    if (current && current->status == StatusFailed) {
        AnalyticsHelper::trackChallengeFinishedEventWithChallengeItem(*current, false);
        competition.failCount += 1;
    }
    // Set before generating, so the save inside generateRandomChallenges stores the new stamp
    // along with the challenge.
    competition.dayStamp = midnight;
    generateRandomChallenges();
}

std::shared_ptr<GameDataForChallengeItem> GameData::getCurrentChallengeData() const
{
    return _competition ? _competition->currentChallenge : nullptr;
}

std::shared_ptr<GameDataForChallengeItem> GameData::getCurrentChallengeDataInProgress() const
{
    const auto current = getCurrentChallengeData();
    return current && current->status == StatusInProgress ? current : nullptr;
}

bool GameData::isAnyChallengeRunning() const
{
    return getCurrentChallengeDataInProgress() != nullptr;
}

// A true result also guarantees that there is a competition and a challenge in progress; the score
// methods rely on this and use both without checking again.
bool GameData::matchesCurrentChallengeType(int32_t type, int32_t subType) const
{
    if (GameState::sharedState()->zombieWaveHunt)
        return false;
    const auto challenge = getCurrentChallengeDataInProgress();
    return challenge && challenge->type == type && challenge->subType == subType;
}

void GameData::challengeAcceptedWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge)
{
    if (!challenge)
        return;
    AnalyticsHelper::trackChallengeStartedEventWithChallengeItem(*challenge);
    challenge->status = StatusInProgress;
    // Replaces the time of creation, so the time limit runs from acceptance.
    challenge->startTime = TimerController::currentTimeStamp();
    if (challenge->type == 5) {
        for (const EquipmentChallenge& entry : kEquipmentChallenges) {
            if (entry.subType != challenge->subType)
                continue;
            // The amount is stored in an int8_t, whose largest value is 127; a need of 150 is cut
            // to 127 instead of wrapping to a negative number.
            const int32_t stock = std::min(guaranteedStock(entry, challenge->target), 127);
            // Only tops up: a player who already holds enough keeps the amount.
            if (const auto item = equipmentDataWithId(entry.equipmentId); item && item->amount < stock) {
                item->amount = static_cast<int8_t>(stock);
                item->timeStamp = TimerController::currentTimeStamp();
                saveEquipmentData();
            }
            // Equips the item the challenge asks for, a trap in the special slot and anything else
            // as the secondary weapon, replacing what was chosen there.
            if (_miscData) {
                (entry.trap ? _miscData->specialEquipmentId : _miscData->secondaryWeaponId) = entry.equipmentId;
                saveMiscData();
            }
        }
    }
    // Must come after the status change, because the icons are set only for a challenge in
    // progress.
    resetChallengeIcons();
    saveCompetitionData();
}

void GameData::acceptFirstChallenge()
{
    challengeAcceptedWithData(getCurrentChallengeData());
}

void GameData::challengeChangedWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge)
{
    changeChallengeToNewWithData(challenge);
}

// Only remembers the claim; payChallengeClaim completes it later.
void GameData::challengeRewardClaimedWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge)
{
    if (!challenge || challenge->rewardClaimed)
        return;
    // Not marked yet: the periodic send would carry the mark before the spin's prizes are paid.
    _challengeClaimToPay = challenge;
}

bool GameData::payChallengeClaim()
{
    // Taken, so the claim pays once.
    const std::shared_ptr<GameDataForChallengeItem> challenge = std::exchange(_challengeClaimToPay, nullptr);
    // Checked again, since the reward may have been marked as claimed between the request and this
    // call.
    if (!challenge || challenge->rewardClaimed)
        return false;
    // Must precede the check below, which keeps a won challenge with an unclaimed reward and so
    // would not move on to the next day's.
    challenge->rewardClaimed = true;
    checkIfChallengesAreOver();
    // Needed because checkIfChallengesAreOver returns without saving when no new challenge is due.
    saveCompetitionData();
    return true;
}

void GameData::challengeFinishAnimationPlayed()
{
    if (const auto current = getCurrentChallengeData()) {
        current->finishShown = true;
        saveCompetitionData();
    }
}

void GameData::challengeSkipToNextDay()
{
    if (!_competition)
        return;
    _competition->nextDayFlag = false;
    saveCompetitionData();
}

void GameData::challengeCanceledWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge)
{
    if (!challenge)
        return;
    challenge->status = StatusFailed;
    challenge->challengeCanceled();
    // timeUntilChallengeRefresh measures its wait from this time.
    challenge->endTime = TimerController::currentTimeStamp();
    saveCompetitionData();
}

void GameData::challengeSkippedWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge)
{
    if (!challenge)
        return;
    // Puts the same challenge back on offer with no progress; its type, target and difficulty
    // stay.
    challenge->status = StatusNew;
    challenge->score = 0;
    saveCompetitionData();
}

void GameData::increaseChallengeScoreBy(int32_t points, int32_t type, int32_t subType)
{
    if (!matchesCurrentChallengeType(type, subType))
        return;
    const auto challenge = getCurrentChallengeDataInProgress();
    // This call may itself turn the challenge to Failed, so points that arrive after the limit
    // don't count.
    if (challenge->timeLeftForChallenge() <= 0)
        return;
    challenge->increaseScore(points);
    // The challenge was in progress on entry, so Success here means these points completed it.
    // Later calls no longer match, which keeps the win from being counted twice.
    if (challenge->status == StatusSuccess) {
        _competition->successCount += 1;
        _competition->winStreak += 1;
    }
    saveCompetitionData();
}

void GameData::updateChallengeScoreTo(int32_t score, int32_t type, int32_t subType)
{
    if (!matchesCurrentChallengeType(type, subType))
        return;
    const auto challenge = getCurrentChallengeDataInProgress();
    if (challenge->timeLeftForChallenge() <= 0)
        return;
    // Replaces the score instead of adding to it, so reporting the same value twice changes
    // nothing.
    challenge->updateCurrentScoreTo(score);
    saveCompetitionData();
}

void GameData::increaseCompletedLevelCountForChallenge()
{
    const auto challenge = getCurrentChallengeDataInProgress();
    if (!challenge)
        return;
    challenge->levelsCompleted += 1;
    // The count must be handed over before it is cleared for the next level.
    challenge->lastLevelOpportunities = challenge->levelOpportunities;
    challenge->levelOpportunities = 0;
    saveCompetitionData();
}

// Adds a point whatever the challenge's type, without the hunt and time checks of
// increaseChallengeScoreBy.
void GameData::addTestChallengePoint()
{
    if (const auto challenge = getCurrentChallengeDataInProgress())
        challenge->increaseScore(1);
}

// Looks at the current challenge alone, so the result is 0 or 1, and a win counts only once its
// reward is claimed.
int32_t GameData::numberOfChallengesCompleted() const
{
    const auto current = getCurrentChallengeData();
    return current && current->rewardClaimed ? 1 : 0;
}

// Ignores the history, unlike challengeDifficultyForHistory: a draw below 0.85 gives normal.
int32_t GameData::randomChallengeDifficulty() const
{
    return PlayerDataRandom::uniform() < 0.85 ? DifficultyNormal : DifficultyHard;
}

double GameData::timeStampForMidnight() const
{
    return localMidnightOf(TimerController::currentTimeStamp());
}
