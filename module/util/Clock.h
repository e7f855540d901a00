#pragma once
// The module's one clock seam: every time stamp and every time-based seed reads it, so tests can fix time.

#include <ctime>
#include <functional>

namespace qv {

/// Seconds since the Unix epoch with microsecond resolution: the device clock unless a test set one.
double clockNow();

/// Whole seconds since the Unix epoch, as time() would answer.
std::time_t clockSeconds();

/// Replaces the clock with a function answering seconds since the epoch; an empty function restores the device clock.
void setClock(std::function<double()> clock);

} // namespace qv
