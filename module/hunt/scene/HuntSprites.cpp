#include "module/hunt/scene/HuntSprites.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"

namespace hunt_sprites {

bool initWithFrameOrEmpty(engine::Sprite& sprite, const std::string& frameName)
{
    // The plain sprite set-up, not the virtual init: the callers are the game classes' own init.
    if (!sprite.engine::Sprite::init())
        return false;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(frameName))
        sprite.setSpriteFrame(frame);
    else
        qv::log("Sprite is Empty : %s", frameName.c_str());
    return true;
}

std::shared_ptr<engine::Sprite> spriteOrEmpty(const std::string& frameName)
{
    if (!engine::SpriteFrameCache::instance().getSpriteFrameByName(frameName)) {
        qv::log("Sprite is Empty : %s", frameName.c_str());
        return nullptr;
    }
    return qv_adopt(engine::Sprite::createWithSpriteFrameName(frameName));
}

engine::SpriteFrame* awareMarkFrame(int step)
{
    // Per thread, like the frame cache's users: hunts of tests on two threads never share it.
    static thread_local engine::NumberedSpriteFrames frames("zombie_aware_%d.png", 0, 18);
    return frames.frame(step);
}

} // namespace hunt_sprites
