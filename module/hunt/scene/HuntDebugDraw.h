#pragma once
// Box2D's debug drawer for the hunt: shapes, joints and centres of mass as outlines in the draw list, in
// playfield pixels (32 per metre) under the transform of the frame it draws for.

#include "engine/base/Geometry.h"
#include "engine/scene/Renderer.h"

#include <box2d/box2d.h>

#include <vector>

class HuntDebugDraw : public b2Draw {
public:
    /// Pixels per metre.
    static constexpr float kRatio = 32.0f;
    /// What draws now goes to the renderer under the transform, until `end`.
    void begin(engine::Renderer& renderer, const engine::AffineTransform& transform);
    void end();

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    /// A command of the kind in this frame's transform, named for the debug drawing.
    engine::DrawCommand made(engine::DrawCommand::Kind kind, std::vector<engine::Vec2> points, const b2Color& color,
                             float radius) const;
    void add(engine::DrawCommand command);
    void outline(std::vector<engine::Vec2> points, const b2Color& color, float fillAlpha);
    void segment(const b2Vec2& from, const b2Vec2& to, const b2Color& color);

    engine::Renderer* _renderer = nullptr;
    engine::AffineTransform _transform;
};
