#include "module/data/ProductOrderData.h"

#include <cstdlib>
#include <ctime>

#include "module/data/PlayerDataRandom.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/PlayerDataTime.h"
#include "module/util/Clock.h"

void ProductOrderData::setPderId()
{
    const std::tm local = localTimeOf(qv::clockNow());
    char timeText[256];
    std::strftime(timeText, sizeof timeText, "-%Y%m%d%H%M%S-", &local);
    const int32_t number = PlayerDataRandom::below(8999) + 1001;
    orderId = PlayerDataServer::sharedServer().mineuserid() + timeText + std::to_string(number);
}
