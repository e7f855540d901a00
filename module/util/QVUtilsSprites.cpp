// QVUtils: sprites and labels adopted by shared pointers.
#include "module/util/QVUtils.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"

std::shared_ptr<engine::Sprite> QVUtils::createSprite()
{
    return qv_adopt(engine::Sprite::create());
}

std::shared_ptr<engine::Sprite> QVUtils::createSprite(const std::string& frameName, const engine::Vec2& position,
                                                      float scale, const engine::Vec2& anchor, bool fromFile)
{
    // The same name is either a sprite frame's name or an image file's path, depending on
    // `fromFile`; one is not tried as a fallback for the other.
    engine::Sprite* sprite = fromFile ? engine::Sprite::create(frameName)
                                      : engine::Sprite::createWithSpriteFrameName(frameName);
    // Leaves before the setters touch a null sprite. Callers have to test the result, as
    // disPlayLoader does for its spinner.
    if (!sprite) {
        qv::log("Sprite is Empty : %s", frameName.c_str());
        return nullptr;
    }
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);
    sprite->setScale(scale);
    // The shared pointer holds the sprite, so it can be kept before it has a parent and after it
    // leaves one.
    return qv_adopt(sprite);
}

std::shared_ptr<engine::Label> QVUtils::createTTFLabel(const std::string& text, const std::string& fontName, float size)
{
    return qv_adopt(engine::Label::createWithSystemFont(text, fontName, size));
}
