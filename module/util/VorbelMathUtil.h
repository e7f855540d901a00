#pragma once
// Random numbers, a Bezier value, centred rectangles and shuffling shared across the game, drawn from the
// system's generators. Nothing here seeds `lrand48` (the launch and the player record do).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

/// Static math helpers; they hold no state beyond the test seam of `arc4random`.
class VorbelMathUtil {
public:
    VorbelMathUtil() = delete;

    /// The rectangle (-w/2, -h/2, w, h).
    static engine::Rect centeredRectFromWidth(float width, float height);
    /// A whole number from a to b inclusive, each equally likely, from one `lrand48` draw; callers truncate it.
    static float randomNumberFrom(int a, int b);
    /// a + (b - a) x u with u from one `lrand48` draw: in [a, b).
    static float randomFloatFrom(float a, float b);
    /// One coordinate of the cubic Bezier curve through p0..p3 at t.
    static float bezierValAt(float p0, float p1, float p2, float p3, float t);

    /// One draw of the system's `arc4random`, or of the source a test set.
    static uint32_t arc4randomDraw();
    /// Replaces `arc4random` for tests (it cannot be seeded); an empty function restores it.
    static void setArc4randomSource(std::function<uint32_t()> source);

    /// Shuffles in place: four passes, each swapping every position in turn with one drawn by `arc4random`.
    template <typename T>
    static void shuffleArray(std::vector<T>& items)
    {
        if (items.empty())
            return;
        for (int pass = 0; pass < 4; ++pass) {
            for (std::size_t j = 0; j < items.size(); ++j)
                std::swap(items[j], items[arc4randomDraw() % items.size()]);
        }
    }

    /// Empty for an empty list; else the element at floor(n x u), each one equally likely.
    template <typename T>
    static std::shared_ptr<T> randomObjectFromArray(const std::vector<std::shared_ptr<T>>& items)
    {
        if (items.empty())
            return nullptr;
        const auto index = static_cast<std::size_t>(static_cast<double>(items.size()) * lrand48Unit());
        return items[std::min(index, items.size() - 1)];
    }

    /// One `lrand48` draw times 2^-31: in [0, 1).
    static double lrand48Unit();
};
