// The boss ranking pages the server sends.

#include "module/net/GameDataNew.h"

void GameDataNew::RankingData(int32_t, int32_t, const json11::Json&)
{
    // The ranking store keeps the pages; until it exists a page is only acknowledged.
}
