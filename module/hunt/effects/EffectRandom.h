#pragma once
// The effects' random draws: each a fresh lrand48() / 2^31.

#include <cstdlib>

namespace effect_random {

/// Uniform in [0, 1).
inline float uniform()
{
    return static_cast<float>(lrand48()) / 2147483648.0f;
}

/// Uniform in [-1, 1).
inline float spread()
{
    return 2.0f * uniform() - 1.0f;
}

} // namespace effect_random
