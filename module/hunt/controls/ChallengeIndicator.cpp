/*
 * Builds a challenge pointer and runs its init; the bool argument changes nothing.
 */
#include "module/hunt/controls/ChallengeIndicator.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<ChallengeIndicator> ChallengeIndicator::createWithType(bool)
{
    return qv_engine_allocator<ChallengeIndicator>::allocWith([](ChallengeIndicator& made) { return made.init(); });
}
