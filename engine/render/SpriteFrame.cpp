/*
 * Makes frames that hold a texture's name and not the texture, so creating one loads no picture;
 * getTexture goes to the texture cache on each call.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureName, const Rect& rect)
{
    return create(textureName, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureName, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    auto* frame = new SpriteFrame();
    frame->_textureName = textureName;
    frame->_rect = rect;
    frame->_rotated = rotated;
    frame->_offset = offset;
    frame->_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

Texture2D* SpriteFrame::getTexture() const { return TextureCache::instance().addImage(_textureName); }

bool SpriteFrame::showsSamePicture(const SpriteFrame& other) const
{
    // Original size, name and placeholder mark are left out, so frames differing only in those
    // still match.
    return _textureName == other._textureName && _rect == other._rect && _rotated == other._rotated &&
           _offset == other._offset;
}

SpriteFrame* SpriteFrame::clone() const
{
    SpriteFrame* copy = create(_textureName, _rect, _rotated, _offset, _originalSize);
    // create leaves the name empty and the placeholder mark false, so both are carried over here.
    copy->_name = _name;
    copy->_placeholder = _placeholder;
    return copy;
}

} // namespace engine
