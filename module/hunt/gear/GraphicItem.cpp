#include "module/hunt/gear/GraphicItem.h"

#include "module/hunt/scene/Box2dHelper.h"
#include "module/util/QVAllocator.h"

#include <cmath>

std::shared_ptr<GraphicItem> GraphicItem::createWithWorld(b2World* world, const std::shared_ptr<engine::Sprite>& picture,
                                                          const engine::Vec2& sizeFactors, const engine::Vec2& position,
                                                          float angle, const b2Vec2& velocity, float angularVelocity)
{
    if (!world || !picture)
        return nullptr;
    const engine::Size size = picture->getContentSize();
    const float halfWidth = 0.5f * size.width * sizeFactors.x * Box2dHelper::kMetresPerPixel;
    const float halfHeight = 0.5f * size.height * sizeFactors.y * Box2dHelper::kMetresPerPixel;
    // A box Box2D cannot hold (no area) would assert; such an item is refused.
    if (!(halfWidth > b2_linearSlop) || !(halfHeight > b2_linearSlop) || !std::isfinite(halfWidth * halfHeight))
        return nullptr;
    auto item = qv_engine_allocator<GraphicItem>::allocWith([](GraphicItem& made) { return made.init(); });
    if (!item)
        return nullptr;
    item->picture = picture;
    item->addChild(picture);
    item->setPosition(position);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = Box2dHelper::toMeters(position);
    def.angle = angle;
    def.linearVelocity = velocity;
    def.angularVelocity = angularVelocity;
    item->body = world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.filter.categoryBits = 0x4000;
    fixture.filter.maskBits = 0x2E3C;
    item->body->CreateFixture(&fixture);
    Box2dHelper::setBodyNode(item->body, item.get());
    return item;
}

GraphicItem::~GraphicItem() = default;

void GraphicItem::groundHit() { removeRequested = true; }
void GraphicItem::bounce(int) {}
void GraphicItem::removedFromGame() { unscheduleAllCallbacks(); }
