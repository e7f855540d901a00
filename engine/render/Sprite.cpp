/*
 * Shows one rectangle of a texture, reached either through a sprite frame or through a texture set
 * directly, and adds a single quad for it when drawn. Showing a frame lets go of the texture, and
 * setting a texture lets go of the frame. Both routes store the texture's key and a draw name,
 * then rely on showRect for the rectangle, content size and offset. The quad carries the draw name
 * and, where attachPixels finds them, the pixels too.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/ShaderState.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

#include <cstdio>

namespace engine {

namespace {

constexpr const char* kTag = "Sprite";

/// The draw name of a rectangle no known frame shows: the texture's key and the rectangle.
std::string textureRectName(const std::string& textureName, const Rect& rect)
{
    // Each number takes at most 12 characters with %g, so the text fits with room to spare. For
    // the key a.png and a 32 x 16 rectangle at the origin the name is a.png{{0,0},{32,16}}.
    char text[96];
    std::snprintf(text, sizeof text, "{{%g,%g},{%g,%g}}", rect.origin.x, rect.origin.y, rect.size.width,
                  rect.size.height);
    return textureName + text;
}

} // namespace

Sprite* Sprite::create()
{
    auto* sprite = new Sprite();
    return autoreleaseIfInitialized(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& file)
{
    auto* sprite = new Sprite();
    return autoreleaseIfInitialized(sprite, sprite->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    auto* sprite = new Sprite();
    return autoreleaseIfInitialized(sprite, sprite->initWithFile(file, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    auto* sprite = new Sprite();
    return autoreleaseIfInitialized(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    auto* sprite = new Sprite();
    return autoreleaseIfInitialized(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    auto* sprite = new Sprite();
    return autoreleaseIfInitialized(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    auto* sprite = new Sprite();
    return autoreleaseIfInitialized(sprite, sprite->initWithSpriteFrameName(name));
}

Sprite::~Sprite()
{
    safeRelease(_frame);
    safeRelease(_texture);
    safeRelease(_programState);
}

bool Sprite::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture2D* texture = TextureCache::instance().addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    Texture2D* texture = TextureCache::instance().addImage(file);
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    // The null test runs before the texture is asked for its size.
    return texture && initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!texture || !init())
        return false;
    // Comes before showRect because it resets the trim offset that showRect reads. As showRect
    // leaves the draw name alone, a sprite made from part of a texture still draws under the
    // texture's key.
    setTexture(texture);
    showRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !init())
        return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    return initWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

void Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame) {
        // An unknown name leaves the current picture in place.
        logMessage(kTag, "sprite frame not found: %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    // The frame set already may show another rectangle since a setTextureRect.
    if (!frame || (frame == _frame && isFrameDisplayed(frame)))
        return;
    // The same frame can come in again after its rectangle was changed, so it is retained before
    // the old reference is released.
    frame->retain();
    safeRelease(_frame);
    _frame = frame;
    safeRelease(_texture);
    _textureName = frame->getTextureName();
    _drawName = frame->getName().empty() ? _textureName : frame->getName();
    // Has to be set before showRect, which works out the offset position from it.
    _unflippedOffset = frame->getOffset();
    // The content takes the frame's original size, while the quad covers only the trimmed
    // rectangle.
    showRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Compares what is shown, not which object it came from: another frame with the same texture name,
// rectangle, rotation and offset also counts as displayed.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    if (!frame)
        return false;
    return frame->getTextureName() == _textureName && frame->getRect() == _rect && frame->isRotated() == _rectRotated &&
           frame->getOffset() == _unflippedOffset;
}

void Sprite::setTexture(Texture2D* texture)
{
    // Setting the current texture again changes nothing, so the draw name and offset survive.
    if (texture == _texture)
        return;
    if (texture)
        texture->retain();
    safeRelease(_texture);
    _texture = texture;
    // The rectangle and content size are not touched here; a caller that wants another part of the
    // new texture sets it afterwards.
    _textureName = texture ? texture->getKey() : std::string();
    _drawName = _textureName;
    _unflippedOffset = Vec2();
    safeRelease(_frame);
}

Texture2D* Sprite::getTexture() const
{
    if (_texture)
        return _texture;
    return _frame ? _frame->getTexture() : nullptr;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    // Must be worked out before showRect overwrites the old rectangle. An unchanged rectangle
    // keeps its draw name, even if only the untrimmed size differs.
    const bool moved = rect != _rect || rotated != _rectRotated;
    showRect(rect, rotated, untrimmedSize);
    if (moved)
        _drawName = drawNameOfRect();
}

// Looks for a name in order of closeness: the sprite's own frame if it still matches, then a
// cached frame with the same rectangle, and last a name built from the key and rectangle. With no
// texture key the name is empty.
std::string Sprite::drawNameOfRect() const
{
    if (_textureName.empty())
        return std::string();
    if (_frame && _frame->getRect() == _rect && _frame->isRotated() == _rectRotated)
        return _frame->getName().empty() ? _textureName : _frame->getName();
    if (const SpriteFrame* frame = SpriteFrameCache::instance().findSpriteFrame(_textureName, _rect, _rectRotated))
        return frame->getName();
    return textureRectName(_textureName, _rect);
}

void Sprite::showRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rect = rect;
    _rectRotated = rotated;
    // The content size goes first, since the offset position is computed from it.
    setContentSize(untrimmedSize);
    updateOffsetPosition();
}

void Sprite::setFlippedX(bool flipped)
{
    _flippedX = flipped;
    updateOffsetPosition();
}

void Sprite::setFlippedY(bool flipped)
{
    _flippedY = flipped;
    updateOffsetPosition();
}

void Sprite::updateOffsetPosition()
{
    // A flip mirrors the picture inside the content, so a trimmed rectangle's offset mirrors too.
    const Vec2 offset(_flippedX ? -_unflippedOffset.x : _unflippedOffset.x,
                      _flippedY ? -_unflippedOffset.y : _unflippedOffset.y);
    // The rectangle is centred in the content and then shifted. With content 100 wide, a rectangle
    // of 60 and an offset of 5, it starts at 5 + 20 = 25, leaving 15 on the right; flipped, it
    // starts at -5 + 20 = 15, which swaps the two margins.
    _offsetPosition = Vec2(offset.x + (getContentSize().width - _rect.size.width) * 0.5f,
                           offset.y + (getContentSize().height - _rect.size.height) * 0.5f);
}

void Sprite::setGLProgramState(GLProgramState* state)
{
    if (state == _programState)
        return;
    // A null state is allowed and clears the current one.
    if (state)
        state->retain();
    safeRelease(_programState);
    _programState = state;
}

void Sprite::attachPixels(DrawCommand& command) const
{
    // Sprites given a texture, or showing a frame whose texture the cache holds with pixels (atlas pictures are
    // never decoded here, so those frames have none); only unrotated rectangles.
    const Texture2D* texture = _texture;
    if (!texture && _frame)
        texture = TextureCache::instance().getTextureForKey(_frame->getTextureName());
    // Leaving early keeps the command without an image, so the quad has only its name and colour
    // to show.
    if (!texture || !texture->getImage() || _rectRotated)
        return;
    const float scale = Director::instance().getContentScaleFactor();
    // The rectangle is in points and the image in pixels: at a scale of 2, (10, 20) with size 30 x
    // 40 becomes (20, 40) with size 60 x 80.
    const Rect pixels(_rect.origin * scale, _rect.size * scale);
    command.image = texture->shareImage();
    // A flip is expressed by starting at the far edge with a negative size: that same rectangle
    // flipped in x has x 80 and width -60.
    command.rect = Rect(_flippedX ? pixels.maxX() : pixels.minX(), _flippedY ? pixels.maxY() : pixels.minY(),
                        _flippedX ? -pixels.size.width : pixels.size.width,
                        _flippedY ? -pixels.size.height : pixels.size.height);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (_rect.size.width <= 0.0f || _rect.size.height <= 0.0f)
        return;
    DrawCommand command;
    // Runs before the name test because its result decides whether a nameless sprite is drawn.
    attachPixels(command);
    // A texture made from pixels has no name, but it has something to show.
    if (_drawName.empty() && !command.image)
        return;
    command.kind = DrawCommand::Kind::Quad;
    command.node = this;
    command.transform = transform;
    // Places the trimmed rectangle inside the content, not at the content's corner.
    command.origin = _offsetPosition;
    command.size = _rect.size;
    command.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    command.globalZOrder = getGlobalZOrder();
    command.name = _drawName;
    renderer.addCommand(std::move(command));
}

} // namespace engine
