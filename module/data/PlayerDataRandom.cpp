#include "module/data/PlayerDataRandom.h"

#include <cmath>
#include <cstdlib>

#include "module/util/Clock.h"

bool PlayerDataRandom::_seeded = false;

void PlayerDataRandom::seedOnce()
{
    if (_seeded)
        return;
    _seeded = true;
    srand48(static_cast<long>(qv::clockSeconds()));
}

double PlayerDataRandom::uniform()
{
    seedOnce();
    return static_cast<double>(lrand48()) * (1.0 / 2147483648.0);
}

int32_t PlayerDataRandom::below(int32_t n)
{
    seedOnce();
    const long draw = std::labs(lrand48());
    return n < 1 ? 0 : static_cast<int32_t>(draw % n);
}

int32_t PlayerDataRandom::wholeNumber(int32_t a, int32_t b)
{
    return a + static_cast<int32_t>(std::floor((b - a + 0.99999) * uniform()));
}

void PlayerDataRandom::resetSeeding()
{
    _seeded = false;
}
