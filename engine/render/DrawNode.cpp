/*
 * Turns shape calls into draw commands once and replays them whenever the node is drawn. Dots and
 * segments are stored through primitive, while rectangles, closed outlines, filled shapes and
 * circles end in addPolygon; both paths append to one list, whose order is the painting order.
 * Stored commands hold node-space points and undimmed colours. The draw method copies each one and
 * fills in what depends on the frame: node, transform, global z and opacity.
 */
#include "engine/render/DrawNode.h"

#include <cmath>

namespace engine {

namespace {

/// Half the width of a thin line, in points.
constexpr float kThinLine = 0.5f;

DrawCommand primitive(DrawCommand::Kind kind, std::vector<Vec2> points, const Color4F& color)
{
    DrawCommand command;
    command.kind = kind;
    command.points = std::move(points);
    command.color = color.toColor4B();
    return command;
}

} // namespace

DrawNode* DrawNode::create()
{
    auto* node = new DrawNode();
    return autoreleaseIfInitialized(node, node->init());
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    DrawCommand command = primitive(DrawCommand::Kind::Dot, {position}, color);
    command.radius = radius;
    _primitives.push_back(std::move(command));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    DrawCommand command = primitive(DrawCommand::Kind::Segment, {from, to}, color);
    command.radius = radius;
    _primitives.push_back(std::move(command));
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) { drawSegment(from, to, kThinLine, color); }

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    // The corners must go round the rectangle, or the outline would cross itself: (1,2) and (5,6)
    // give (1,2), (5,2), (5,6), (1,6). Either pair of opposite corners works.
    drawPoly({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, true, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    addPolygon({origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)}, color.toColor4B(), 0.0f,
               Color4B(0, 0, 0, 0));
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor)
{
    addPolygon(points, fillColor.toColor4B(), borderWidth, borderColor.toColor4B());
}

void DrawNode::drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color)
{
    addPolygon(points, color.toColor4B(), 0.0f, Color4B(0, 0, 0, 0));
}

void DrawNode::drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color)
{
    // A closed outline is one polygon with a transparent fill; an open one becomes separate
    // segments, so 4 points give 3 lines.
    if (closed) {
        addPolygon(points, Color4B(0, 0, 0, 0), kThinLine, color.toColor4B());
        return;
    }
    // Starting at 1 and looking back means that an empty list or a single point draws nothing,
    // with no size() - 1 to wrap round.
    for (std::size_t i = 1; i < points.size(); ++i)
        drawLine(points[i - 1], points[i], color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color)
{
    std::vector<Vec2> points = circlePoints(center, radius, angle, segments, scaleX, scaleY);
    // With fewer than 3 segments there are no points, so the spoke is dropped along with the
    // outline, and front() below is never called on an empty list.
    if (points.empty())
        return;
    // The spoke runs from the vertex at `angle`, and must be added before the points are moved
    // away below.
    if (drawLineToCenter)
        drawLine(points.front(), center, color);
    addPolygon(std::move(points), Color4B(0, 0, 0, 0), kThinLine, color.toColor4B());
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          const Color4F& color)
{
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                               float scaleY, const Color4F& color)
{
    addPolygon(circlePoints(center, radius, angle, segments, scaleX, scaleY), color.toColor4B(), 0.0f,
               Color4B(0, 0, 0, 0));
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color)
{
    drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::addPolygon(std::vector<Vec2> points, const Color4B& fill, float borderWidth, const Color4B& border)
{
    // Lists of 0 or 1 points are dropped without a word, which also covers a solid circle of fewer
    // than 3 segments. Two points are still kept.
    if (points.size() < 2)
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Polygon;
    command.points = std::move(points);
    command.color = fill;
    command.borderWidth = borderWidth;
    command.borderColor = border;
    _primitives.push_back(std::move(command));
}

// Walks the angle in equal steps and does not repeat the first point at the end. Radius 10 round
// (0,0) with 4 segments from angle 0 gives about (10,0), (0,10), (-10,0), (0,-10). Scaling comes
// after the rotation, so `angle` moves the vertices along the ellipse but does not tilt it.
std::vector<Vec2> DrawNode::circlePoints(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                                         float scaleY)
{
    if (segments < 3)
        return {};
    std::vector<Vec2> points;
    points.reserve(segments);
    const float step = 2.0f * kPi / static_cast<float>(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float a = angle + step * static_cast<float>(i);
        points.emplace_back(center.x + radius * std::cos(a) * scaleX, center.y + radius * std::sin(a) * scaleY);
    }
    return points;
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform)
{
    const uint8_t opacity = getDisplayedOpacity();
    for (const DrawCommand& shape : _primitives) {
        // Work on a copy: dimming the stored command would multiply the opacity in again at each
        // draw.
        DrawCommand command = shape;
        command.node = this;
        command.transform = transform;
        command.globalZOrder = getGlobalZOrder();
        // The product is taken in int before the division, so it cannot overflow 8 bits: alpha 200
        // at opacity 128 gives 25600 / 255 = 100.
        command.color.a = static_cast<uint8_t>(command.color.a * opacity / 255);
        command.borderColor.a = static_cast<uint8_t>(command.borderColor.a * opacity / 255);
        renderer.addCommand(std::move(command));
    }
}

} // namespace engine
