/*
 * Turns Box2D's debug callbacks into draw commands for one frame. Each callback scales its points
 * from metres to pixels, and the transform stored by begin goes out with each command for the
 * renderer to apply. Filled and hollow shapes share one path and differ only in the fill's alpha.
 * The callbacks must run between begin and end, since the renderer is known only there.
 */
#include "module/hunt/scene/HuntDebugDraw.h"

#include "engine/scene/Renderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCircleSegments = 16;
/// A solid shape shows a faint body under its outline.
constexpr float kSolidFill = 0.25f;

engine::Vec2 pixels(const b2Vec2& metres)
{
    return {metres.x * HuntDebugDraw::kRatio, metres.y * HuntDebugDraw::kRatio};
}

engine::Color4B colourOf(const b2Color& color, float alpha)
{
    // Clamping comes first because a value outside 0 to 1 would not fit the byte. A solid fill of
    // an opaque colour gives 0.25 * 255 = 63.75, rounded to 64.
    const auto channel = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a * alpha)};
}

std::vector<engine::Vec2> circle(const b2Vec2& centre, float radius)
{
    std::vector<engine::Vec2> points;
    for (int i = 0; i < kCircleSegments; ++i) {
        const float angle = 2.0f * b2_pi * static_cast<float>(i) / kCircleSegments;
        // The first point is not repeated at the end; the polygon command closes the ring.
        points.push_back(pixels(centre + radius * b2Vec2(std::cos(angle), std::sin(angle))));
    }
    return points;
}

} // namespace

void HuntDebugDraw::begin(engine::Renderer& renderer, const engine::AffineTransform& transform)
{
    // Only the address is kept, so the renderer must stay alive until end.
    _renderer = &renderer;
    _transform = transform;
}

void HuntDebugDraw::end()
{
    _renderer = nullptr;
}

engine::DrawCommand HuntDebugDraw::made(engine::DrawCommand::Kind kind, std::vector<engine::Vec2> points,
                                        const b2Color& color, float radius) const
{
    engine::DrawCommand command;
    command.kind = kind;
    command.name = "debug draw";
    command.transform = _transform;
    command.points = std::move(points);
    command.color = colourOf(color, 1.0f);
    command.radius = radius;
    return command;
}

void HuntDebugDraw::add(engine::DrawCommand command)
{
    // Without a renderer the command is dropped, so a callback before begin or after end draws
    // nothing.
    if (_renderer)
        _renderer->addCommand(std::move(command));
}

void HuntDebugDraw::outline(std::vector<engine::Vec2> points, const b2Color& color, float fillAlpha)
{
    engine::DrawCommand polygon = made(engine::DrawCommand::Kind::Polygon, std::move(points), color, 0.0f);
    // Replaces the opaque colour that made has set: alpha 0 leaves just the border, while the
    // border keeps the colour's own alpha.
    polygon.color = colourOf(color, fillAlpha);
    polygon.borderColor = colourOf(color, 1.0f);
    polygon.borderWidth = 0.5f;
    add(std::move(polygon));
}

void HuntDebugDraw::segment(const b2Vec2& from, const b2Vec2& to, const b2Color& color)
{
    add(made(engine::DrawCommand::Kind::Segment, {pixels(from), pixels(to)}, color, 0.5f));
}

void HuntDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    std::vector<engine::Vec2> points;
    for (int32 i = 0; i < vertexCount; ++i)
        points.push_back(pixels(vertices[i]));
    outline(std::move(points), color, 0.0f);
}

void HuntDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    std::vector<engine::Vec2> points;
    for (int32 i = 0; i < vertexCount; ++i)
        points.push_back(pixels(vertices[i]));
    outline(std::move(points), color, kSolidFill);
}

void HuntDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
    outline(circle(center, radius), color, 0.0f);
}

void HuntDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color)
{
    outline(circle(center, radius), color, kSolidFill);
    // The spoke along the body's axis makes the rotation of a circle visible.
    segment(center, center + radius * axis, color);
}

void HuntDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
    segment(p1, p2, color);
}

void HuntDebugDraw::DrawTransform(const b2Transform& xf)
{
    // Axis length in metres, 12.8 pixels on screen; x is red and y is green.
    constexpr float kAxis = 0.4f;
    segment(xf.p, xf.p + kAxis * xf.q.GetXAxis(), b2Color(1.0f, 0.0f, 0.0f));
    segment(xf.p, xf.p + kAxis * xf.q.GetYAxis(), b2Color(0.0f, 1.0f, 0.0f));
}

void HuntDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color)
{
    // The size is in pixels already, so it is halved to a radius but not scaled by kRatio.
    add(made(engine::DrawCommand::Kind::Dot, {pixels(p)}, color, size / 2.0f));
}
