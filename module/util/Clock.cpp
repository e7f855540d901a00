/*
 * Answers the current time from a replaceable function when one is set, otherwise from
 * gettimeofday.
 */
#include "module/util/Clock.h"

#include <cmath>
#include <sys/time.h>

namespace qv {

namespace {

std::function<double()>& fixedClock()
{
    static std::function<double()> clock;
    return clock;
}

} // namespace

double clockNow()
{
    if (fixedClock())
        return fixedClock()();
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) * 0.000001;
}

std::time_t clockSeconds()
{
    // Floor rounds down before the epoch too: -0.5 becomes -1, where the cast alone would give 0.
    return static_cast<std::time_t>(std::floor(clockNow()));
}

void setClock(std::function<double()> clock)
{
    fixedClock() = std::move(clock);
}

} // namespace qv
