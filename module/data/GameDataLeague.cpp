// The competition record's helpers: the competition day, the win streak and the global rank the
// game-centre service reports.

#include "module/data/GameData.h"

#include "module/util/TimerController.h"

int32_t GameData::timeLeftForCompetitionToday()
{
    if (!_competition)
        return 0;
    const double left = 86400 - (TimerController::currentTimeStamp() - _competition->dayStamp);
    if (left <= 0) {
        checkIfChallengesAreOver();
        return 0;
    }
    return static_cast<int32_t>(left);
}

void GameData::resetWinStreak()
{
    if (!_competition)
        return;
    _competition->winStreak = 0;
    saveCompetitionData();
}

void GameData::updatePlayerGlobalRank(int32_t rank, int32_t value)
{
    if (!_competition)
        return;
    auto& values = _competition->rankValues;
    // The previous pair keeps what the player last saw until the display is refreshed.
    if (!_competition->rankFlag || values[3] == 0) {
        values[2] = values[0];
        values[3] = values[1];
        _competition->rankFlag = true;
    }
    values[0] = rank;
    values[1] = value;
    saveCompetitionData();
}

void GameData::playerRefreshedRank()
{
    if (!_competition)
        return;
    auto& values = _competition->rankValues;
    values[2] = values[0];
    values[3] = values[1];
    _competition->rankFlag = false;
    saveCompetitionData();
}
