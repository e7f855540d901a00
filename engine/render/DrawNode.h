#pragma once
// The draw node: dots, segments, rectangles, polygons and circles kept until cleared.

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

/// Keeps the primitives drawn into it and adds them to every frame's draw list, in the order drawn,
/// with their alpha times the node's displayed opacity. Coordinates are the node's own points.
class DrawNode : public Node {
public:
    static DrawNode* create();

    /// A filled circle.
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    /// A line `radius` wide on each side, with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    /// A thin line.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    /// The outline of the rectangle between two corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    /// The filled rectangle between two corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    /// A filled polygon with an outline `borderWidth` wide (none at 0).
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    /// A filled polygon without outline.
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color);
    /// Thin lines through the points, closed back to the first when asked.
    void drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color);
    /// The outline of a circle (an ellipse when scaled) made of `segments` sides, starting at `angle`
    /// radians, with a spoke to the centre when asked.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    const Color4F& color);
    /// A filled circle made of `segments` sides.
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX, float scaleY,
                         const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color);
    /// Forgets every primitive.
    void clear() { _primitives.clear(); }

    /// The primitives kept, as draw commands in node space (no transform, node or z yet).
    const std::vector<DrawCommand>& getPrimitives() const { return _primitives; }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    DrawNode() = default;

private:
    void addPolygon(std::vector<Vec2> points, const Color4B& fill, float borderWidth, const Color4B& border);
    static std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                                          float scaleY);

    std::vector<DrawCommand> _primitives;
    BlendFunc _blend = BlendFunc::alphaPremultiplied();
};

} // namespace engine
