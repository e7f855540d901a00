/*
 * Supplies the random draws, each of which goes through seedOnce first, so the shared flag decides
 * whether the clock reseeds the generator.
 */
#include "module/data/PlayerDataRandom.h"

#include <cstdlib>

#include "module/util/Clock.h"
#include "module/util/VorbelMathUtil.h"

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
    // The draw above happens even for n below 1, so the generator moves on by one step either way.
    return n < 1 ? 0 : static_cast<int32_t>(draw % n);
}

int32_t PlayerDataRandom::wholeNumber(int32_t a, int32_t b)
{
    // The same draw as the shared math helper, after this run's seeding.
    seedOnce();
    return static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(a, b));
}

void PlayerDataRandom::resetSeeding()
{
    _seeded = false;
}
