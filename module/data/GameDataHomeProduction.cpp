// Home-base production: the plants' production cycles and their daily speed-ups.

#include "module/data/GameData.h"

#include "module/data/PlayerDataTime.h"
#include "module/util/Clock.h"
#include "module/util/QVLog.h"

void GameData::FactoryStarToProduce()
{
    // Restarting the plants' timers belongs to the production rules, which join here.
}

int32_t GameData::checkToSpeedUpProductionNewDaty() const
{
    if (!_miscData)
        return 0;
    qv::log("StringToTime src Str: %s", _miscData->speedUpDayStamp.c_str());
    const int64_t stamp = timeFromDayStamp(_miscData->speedUpDayStamp).value_or(0);
    return dayNumberUtc8(stamp) < dayNumberUtc8(qv::clockSeconds()) ? 1 : 0;
}
