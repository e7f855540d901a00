#pragma once
// Counts of the player record are 32-bit: amounts from outside (server settings, reward tables) are
// brought into that range before they are used, so a hostile amount cannot overflow or wrap a stock.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

/// A number as a whole 32-bit count: truncated, NaN as 0, saturated at the int32 range.
constexpr int32_t saturatedCount(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

/// count + amount, saturated at the int32 range.
constexpr int32_t saturatedSum(int32_t count, int64_t amount)
{
    const int64_t sum = static_cast<int64_t>(count) + std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min() * int64_t{2},
                                                                           std::numeric_limits<int32_t>::max() * int64_t{2});
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
