// The level's ground: polygon fixtures of the one static ground body, each carrying its material.
#include "module/hunt/level/Level.h"

#include "module/hunt/level/LevelFixtureData.h"
#include "module/hunt/scene/Box2dHelper.h"

#include <cmath>
#include <vector>

// Vertices come in metres and offsets in pixels. The caller's array is rewritten in place, even
// when the polygon is then refused, so passing the same array again would transform it twice.
b2Fixture* Level::createGroundShapeWithVerts(b2Vec2* verts, int count, LevelMaterialTypes material,
                                             const engine::Vec2& offsetA, const engine::Vec2& offsetB, bool flipX,
                                             bool, float rotationDegrees)
{
    if (!groundBody || !verts || count <= 0)
        return nullptr;
    const b2Vec2 shift = Box2dHelper::toMeters(offsetA + offsetB);
    // Clockwise by the given degrees.
    const float angle = -rotationDegrees * Box2dHelper::kRadiansPerDegree;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (int i = 0; i < count; ++i) {
        b2Vec2& vertex = verts[i];
        // The order is mirror, rotate, shift. With flipX and 90 degrees, (2, 0) becomes (-2, 0),
        // then (0, 2), and then the offset is added.
        if (flipX)
            vertex.x = -vertex.x;
        if (rotationDegrees != 0.0f) {
            const float x = vertex.x * Box2dHelper::kPixelsPerMetre;
            const float y = vertex.y * Box2dHelper::kPixelsPerMetre;
            vertex.x = (c * x - s * y) * Box2dHelper::kMetresPerPixel;
            vertex.y = (s * x + c * y) * Box2dHelper::kMetresPerPixel;
        }
        vertex += shift;
    }
    b2PolygonShape shape;
    // Checked after the transform and before the record is made, so a refused polygon leaves no
    // stray child behind.
    if (!Box2dHelper::setPolygonIfValid(shape, std::vector<b2Vec2>(verts, verts + count)))
        return nullptr;
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.95f;
    def.restitution = 0.0f;
    def.density = 0.0f;
    def.filter.categoryBits = hunt_filters::kGround.category;
    def.filter.maskBits = hunt_filters::kGround.mask;
    auto data = LevelFixtureData::createWithMaterialType(material);
    // The fixture holds just a raw pointer. The record has to stay a child for as long as the
    // fixture can be asked for its material.
    def.userData.pointer = reinterpret_cast<uintptr_t>(data.get());
    addChild(data);
    data->setVisible(false);
    // Box2D clones the shape, so the local shape and definition may go out of scope.
    return groundBody->CreateFixture(&def);
}

b2Fixture* Level::createGroundShapeWithVerts(b2Vec2* verts, int count, LevelMaterialTypes material,
                                             const engine::Vec2& offsetA, const engine::Vec2& offsetB, bool flipX)
{
    return createGroundShapeWithVerts(verts, count, material, offsetA, offsetB, flipX, false, 0.0f);
}

// The unnamed flag has no effect: it is not passed on, and the full overload ignores its own.
b2Fixture* Level::createGroundShapeWithVerts(b2Vec2* verts, int count, LevelMaterialTypes material,
                                             const engine::Vec2& offsetA, const engine::Vec2& offsetB, bool flipX,
                                             bool)
{
    return createGroundShapeWithVerts(verts, count, material, offsetA, offsetB, flipX, false, 0.0f);
}

b2Fixture* Level::createGroundShapeWithVerts(b2Vec2* verts, int count, LevelMaterialTypes material)
{
    return createGroundShapeWithVerts(verts, count, material, {0.0f, 0.0f}, {0.0f, 0.0f}, false, false, 0.0f);
}
