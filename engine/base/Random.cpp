#include "engine/base/Random.h"

#include <utility>

namespace engine {

std::mt19937& randomEngine()
{
    static std::mt19937 engine;
    return engine;
}

void setRandomSeed(uint32_t seed)
{
    randomEngine().seed(seed);
}

double random01()
{
    return static_cast<double>(randomEngine()()) * 0x1p-32;
}

int randomInt(int min, int max)
{
    if (min > max)
        std::swap(min, max);
    constexpr uint64_t outputs = uint64_t{1} << 32;
    const uint64_t span = static_cast<uint64_t>(int64_t{max} - int64_t{min}) + 1;
    uint64_t draw = randomEngine()();
    if (span < outputs) {
        // Rejects the top partial block so that every result has the same number of outputs.
        const uint64_t limit = outputs - outputs % span;
        while (draw >= limit)
            draw = randomEngine()();
        draw %= span;
    }
    return static_cast<int>(int64_t{min} + static_cast<int64_t>(draw));
}

} // namespace engine
