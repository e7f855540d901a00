#pragma once
// The summon road every seller of the shop's summons shares: the guarantee counter, the coin bonus and the
// conjured zombies, the same for a live purchase and for one the order recovery delivers.

#include <cstdint>
#include <vector>

#include "module/data/StoredZombiesDataObject.h"

/// One summon (button 5053) or ten (5054); empty for any other button.
std::vector<StoredZombiePtr> performSummon(int32_t buttonId);

/// The text of the single-summon counter for the counter's value.
std::string summonCounterString(int32_t counter);
