/*
 * Keeps the best score per achievement in memory and queues each raised one for reporting.
 */
#include "module/platform/GameCenterHelper.h"

std::shared_ptr<GameCenterHelper> GameCenterHelper::sharedHelper()
{
    static const std::shared_ptr<GameCenterHelper> helper(new GameCenterHelper());
    return helper;
}

void GameCenterHelper::updateAchievementScoreWithId(int32_t achievementId, int32_t score)
{
    const auto found = _scores.find(achievementId);
    // With 5 stored, a 5 or a 3 changes nothing and an 8 replaces it; an id not seen before is
    // stored and queued even with a score of 0.
    if (found != _scores.end() && found->second >= score)
        return;
    _scores[achievementId] = score;
    _toReport.insert(achievementId);
}

int32_t GameCenterHelper::achievementScore(int32_t achievementId) const
{
    const auto found = _scores.find(achievementId);
    return found == _scores.end() ? 0 : found->second;
}
