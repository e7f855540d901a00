#pragma once
// The challenge pointer lives with the UI toolkit, as the bars of the map and the factory carry it too.

#include "module/ui/ChallengeIndicator.h"
