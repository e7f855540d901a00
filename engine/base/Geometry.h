/*
 * Provides the 2D arithmetic that positions, boxes and transforms are built on, all in floats and
 * passed by value. Rect combines a Vec2 corner with a Size and derives its edges on demand, so
 * nothing has to be kept in step when either changes. AffineTransform maps points, and maps
 * rectangles by way of their corners; transforms are chained with after and undone with inverted.
 * Angles are in radians throughout, apart from the two helpers that convert degrees.
 */
#pragma once
// Plain 2D value types: vector, size, rectangle and affine transform.

#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;

inline float degreesToRadians(float degrees) { return degrees * kPi / 180.0f; }
inline float radiansToDegrees(float radians) { return radians * 180.0f / kPi; }

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison; use fuzzyEquals for vectors that come out of calculations.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, which is enough for comparing lengths as long as the other side is
    // squared too.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The sign tells the turn from this vector to the other: (1, 0) with (0, 1) gives 1,
    // counter-clockwise, and swapping them gives -1. Parallel vectors give 0.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    /// Unit vector in the same direction; the zero vector stays zero.
    Vec2 normalized() const
    {
        const float l = length();
        return l > 0.0f ? Vec2{x / l, y / l} : Vec2{};
    }
    /// Angle from the x axis in radians, counter-clockwise.
    float angle() const { return std::atan2(y, x); }
    /// Rotated counter-clockwise by the given radians about the origin.
    Vec2 rotated(float radians) const
    {
        const float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // t is not clamped: 0 gives this vector, 1 the target, and 1.5 goes half the distance beyond
    // it.
    constexpr Vec2 lerp(const Vec2& to, float t) const { return {x + (to.x - x) * t, y + (to.y - y) * t}; }
    // Checks each axis on its own, so the tolerance is a square, not a circle: with epsilon 1, an
    // offset of (1, 1) passes although the distance is about 1.41.
    bool fuzzyEquals(const Vec2& o, float epsilon) const
    {
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }
};

constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Vec2 toVec2() const { return {width, height}; }
};

// The origin is the corner with the smallest coordinates as long as width and height are not
// negative. Nothing here normalizes a negative size; it puts maxX below minX, and containsPoint is
// then false for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    constexpr float maxY() const { return origin.y + size.height; }

    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

    /// True when the point lies inside or on the border.
    constexpr bool containsPoint(const Vec2& p) const
    {
        // Both borders count, so a point on the shared edge of two adjacent rectangles lies in
        // both.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    /// True when the rectangles overlap or touch.
    constexpr bool intersectsRect(const Rect& r) const
    {
        // Two boxes are apart exactly when a gap separates them on some axis, so this negates the
        // four possible gaps. The comparisons are strict, which makes a shared edge count as an
        // intersection.
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    /// Smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const
    {
        // An empty rectangle still contributes its origin: a default Rect joined with (10, 10, 5,
        // 5) gives (0, 0, 15, 15). Start a running union from the first real rectangle, not from a
        // default one.
        const float x0 = std::fmin(minX(), r.minX()), y0 = std::fmin(minY(), r.minY());
        const float x1 = std::fmax(maxX(), r.maxX()), y1 = std::fmax(maxY(), r.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

/// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity. (a, b) is where the x axis lands, (c, d) where the y axis
    // lands, and (tx, ty) where the origin lands.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Counter-clockwise rotation by radians.
    static AffineTransform rotation(float radians)
    {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const
    {
        // All four corners are needed, since a rotation or a negative scale can make any of them
        // the extreme one. Turning (0, 0, 2, 1) by a quarter puts corners at about (0, 0), (0, 2),
        // (-1, 0) and (-1, 2), so the box is (-1, 0, 1, 2).
        const Vec2 p0 = apply(Vec2{r.minX(), r.minY()}), p1 = apply(Vec2{r.maxX(), r.minY()});
        const Vec2 p2 = apply(Vec2{r.minX(), r.maxY()}), p3 = apply(Vec2{r.maxX(), r.maxY()});
        const float x0 = std::fmin(std::fmin(p0.x, p1.x), std::fmin(p2.x, p3.x));
        const float x1 = std::fmax(std::fmax(p0.x, p1.x), std::fmax(p2.x, p3.x));
        const float y0 = std::fmin(std::fmin(p0.y, p1.y), std::fmin(p2.y, p3.y));
        const float y1 = std::fmax(std::fmax(p0.y, p1.y), std::fmax(p2.y, p3.y));
        return {x0, y0, x1 - x0, y1 - y0};
    }
    /// This transform applied after the other one: result(p) = this(other(p)).
    constexpr AffineTransform after(const AffineTransform& o) const
    {
        // The order matters: translation(10, 0).after(scaling(2, 2)) takes (1, 0) to (12, 0),
        // while scaling(2, 2).after(translation(10, 0)) takes it to (22, 0).
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// The inverse; a singular transform (zero scale) inverts to identity.
    AffineTransform inverted() const
    {
        // The determinant is the factor by which areas grow. It is compared with exactly zero, so
        // a nearly singular transform is still inverted and yields very large entries.
        const float det = a * d - b * c;
        if (det == 0.0f)
            return {};
        const float inv = 1.0f / det;
        // The last two entries undo the translation in the already inverted axes. For scale 2 and
        // tx = 6, det is 4 and the new tx is -2 * 6 / 4 = -3, so 1 goes to 8 and back to 8 * 0.5 -
        // 3 = 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
};

} // namespace engine
