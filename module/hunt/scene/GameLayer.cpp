/*
 * Makes playfield layers through the allocator with init as the set-up step; createWithSize then
 * fills in bounds and flag, or returns null when no layer came back.
 */
#include "module/hunt/scene/GameLayer.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<GameLayer> GameLayer::createWithSize(const engine::Size& size, bool flag)
{
    auto layer = qv_engine_allocator<GameLayer>::allocWith([](GameLayer& made) { return made.init(); });
    if (!layer)
        return nullptr;
    layer->bounds = size;
    layer->boundsFlag = flag;
    return layer;
}

std::shared_ptr<GameLayer> GameLayer::create()
{
    return qv_engine_allocator<GameLayer>::allocWith([](GameLayer& made) { return made.init(); });
}

GameLayer::~GameLayer() = default;
