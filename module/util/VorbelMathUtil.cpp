/*
 * Turns raw draws of `lrand48` and `arc4random` into unit values and ranges, and works out a few
 * geometry formulas; both range helpers go through the unit value.
 */
#include "module/util/VorbelMathUtil.h"

#include <cmath>
#include <cstdlib>

namespace {

std::function<uint32_t()>& arc4randomSource()
{
    // Built on first use, so a source set during static initialization finds it ready.
    static std::function<uint32_t()> source;
    return source;
}

} // namespace

engine::Rect VorbelMathUtil::centeredRectFromWidth(float width, float height)
{
    return engine::Rect(-width / 2, -height / 2, width, height);
}

double VorbelMathUtil::lrand48Unit()
{
    return static_cast<double>(lrand48()) / 2147483648.0;
}

float VorbelMathUtil::randomNumberFrom(int a, int b)
{
    // For a = 1 and b = 6, u = 0.99 gives floor(5.9399901) = 5, so 6.
    return static_cast<float>(a + std::floor((b - a + 0.99999) * lrand48Unit()));
}

float VorbelMathUtil::randomFloatFrom(float a, float b)
{
    return static_cast<float>(a + (b - a) * lrand48Unit());
}

float VorbelMathUtil::bezierValAt(float p0, float p1, float p2, float p3, float t)
{
    const float s = 1 - t;
    return s * s * s * p0 + 3 * t * s * s * p1 + 3 * t * t * s * p2 + t * t * t * p3;
}

uint32_t VorbelMathUtil::arc4randomDraw()
{
    if (arc4randomSource())
        return arc4randomSource()();
    return arc4random();
}

void VorbelMathUtil::setArc4randomSource(std::function<uint32_t()> source)
{
    arc4randomSource() = std::move(source);
}
