#include "module/hunt/scene/HuntSprites.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"

namespace hunt_sprites {

bool initWithFrameOrEmpty(engine::Sprite& sprite, const std::string& frameName)
{
    if (engine::SpriteFrameCache::instance().getSpriteFrameByName(frameName))
        return sprite.initWithSpriteFrameName(frameName);
    qv::log("Sprite is Empty : %s", frameName.c_str());
    return sprite.init();
}

std::shared_ptr<engine::Sprite> spriteOrEmpty(const std::string& frameName)
{
    if (!engine::SpriteFrameCache::instance().getSpriteFrameByName(frameName)) {
        qv::log("Sprite is Empty : %s", frameName.c_str());
        return nullptr;
    }
    return qv_adopt(engine::Sprite::createWithSpriteFrameName(frameName));
}

} // namespace hunt_sprites
