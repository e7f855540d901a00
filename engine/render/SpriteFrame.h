#pragma once
// A sprite frame: where a picture lies in its atlas, and how it was trimmed.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {

class Texture2D;

/// A rectangle of an atlas texture. The rectangle has the picture's own width and height even when the
/// atlas stores it rotated a quarter turn; offset and original size undo the trimming of transparent edges.
class SpriteFrame : public Ref {
public:
    /// An untrimmed frame of the rectangle, in the release pool.
    static SpriteFrame* create(const std::string& textureName, const Rect& rect);
    /// A frame with every field given, in the release pool.
    static SpriteFrame* create(const std::string& textureName, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);

    /// The texture file (or texture cache key) the frame lies in.
    const std::string& getTextureName() const { return _textureName; }
    /// The texture from the texture cache, added on first need (the picture read for its size, or a placeholder);
    /// nullptr when it cannot be had. Sprites made from it and a rectangle show the same picture.
    Texture2D* getTexture() const;
    /// The rectangle in the atlas, in points.
    const Rect& getRect() const { return _rect; }
    /// True when the atlas stores the picture turned a quarter turn clockwise.
    bool isRotated() const { return _rotated; }
    /// Offset of the trimmed rectangle's centre from the original picture's centre.
    const Vec2& getOffset() const { return _offset; }
    /// Size of the picture before trimming: the sprite's content size.
    const Size& getOriginalSize() const { return _originalSize; }
    /// The name the frame cache knows it by; empty for a frame made directly.
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    /// True for a frame the placeholder mode made up.
    bool isPlaceholder() const { return _placeholder; }
    void setPlaceholder(bool placeholder) { _placeholder = placeholder; }
    /// True when both frames show the same picture (texture, rectangle, rotation and offset).
    bool showsSamePicture(const SpriteFrame& other) const;
    /// A copy in the release pool.
    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;

    std::string _textureName;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    std::string _name;
    bool _placeholder = false;
};

} // namespace engine
