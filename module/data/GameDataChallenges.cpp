// Daily challenges of the competition record.

#include "module/data/GameData.h"

void GameData::generateRandomChallenges()
{
    // Choosing the next challenge belongs to the daily-challenge rules, which join here.
}

void GameData::checkIfChallengesAreOver()
{
    // Starting a new day's challenge belongs to the daily-challenge rules, which join here.
}
