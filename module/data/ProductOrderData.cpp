#include "module/data/ProductOrderData.h"

#include <sys/random.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include "module/data/PlayerDataRandom.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/PlayerDataTime.h"
#include "module/util/Clock.h"

namespace {

/// 64 bits from the system's cryptographic source; the random device when that source fails.
uint64_t strongRandom64()
{
    uint64_t value = 0;
    if (::getrandom(&value, sizeof value, 0) == static_cast<ssize_t>(sizeof value))
        return value;
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) | device();
}

} // namespace

void ProductOrderData::setPderId()
{
    const std::tm local = localTimeOf(qv::clockNow());
    char timeText[256];
    std::strftime(timeText, sizeof timeText, "-%Y%m%d%H%M%S-", &local);
    // The design's number keeps its draw from the player data's generator, so later draws stay in order;
    // the id's uniqueness comes from the strong part, which neither the clock nor that generator predicts.
    const int32_t number = PlayerDataRandom::below(8999) + 1001;
    char strongPart[20];
    std::snprintf(strongPart, sizeof strongPart, "-%016llx", static_cast<unsigned long long>(strongRandom64()));
    orderId = PlayerDataServer::sharedServer().mineuserid() + timeText + std::to_string(number) + strongPart;
}
