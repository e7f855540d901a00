#pragma once
// The engine's shared 32-bit Mersenne Twister. Main thread only; tests fix the seed.

#include <cstdint>
#include <random>

namespace engine {

/// The one shared generator; starts with std::mt19937's default seed until setRandomSeed is called.
std::mt19937& randomEngine();

/// Restarts the shared generator from the seed.
void setRandomSeed(uint32_t seed);

/// The next 32-bit output times 2^-32: uniform in [0, 1), one output per draw.
double random01();

/// A whole number from min to max inclusive, without modulo bias; the bounds may come in either order.
int randomInt(int min, int max);

} // namespace engine
