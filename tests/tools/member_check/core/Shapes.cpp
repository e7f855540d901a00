/*
 * Shapes::run stores its argument through bindings, a lambda's reference capture and Base::share,
 * then returns a sum that draws on kSteps and derived_.shared.
 */
#include "core/Shapes.h"
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace fx {

namespace {
const Step kSteps[] = {{1, 2}, {3, 4}};
}

static_assert(Layout{}.asserted == 0, "checked when compiled, never read in play");
static_assert(offsetof(Layout, placed) > 0, "a place, not a value");

void Base::share(int value)
{
    shared = value;
}

int Shapes::run(int value)
{
    auto [from, unused] = span_;
    auto& [a, b] = span_;
    b = value;
    for (auto& [first, last] : spans_)
        last = value;
    int sum = std::abs(value);
    for (const auto& [at, by] : kSteps)
        sum += by;
    auto hold = [&held = captured_, value]() { held = value; };
    hold();
    std::swap(swappedA_, swappedB_);
    into_ = std::move(moved_);
    auto read = [this](auto step) { return generic_ + step; };
    derived_.share(value);
    // For 5 on a fresh object: 11 (5 plus steps 2 and 4) + 0 + 1 + 5 + 0 = 17.
    return sum + from + read(1) + derived_.shared + static_cast<int>(into_.size());
}

} // namespace fx
