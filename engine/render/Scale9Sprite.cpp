/*
 * Cuts a frame's picture into a three by three grid and draws it stretched to the node's content
 * size. setSpriteFrame records the picture's size, which setCapInsets uses to keep the insets
 * inside it. The pieces are not stored: slices works them out from the insets and the current
 * content size on each call, so a resize needs no further step. draw then adds one quad for each
 * piece that has an area.
 */
#include "engine/render/Scale9Sprite.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Renderer.h"

#include <algorithm>

namespace engine {

namespace {

/// Sizes of the first cap, the centre and the last cap along one axis when stretched to `target`.
struct Span {
    float first, centre, last;
};

// Caps of 10 and 10 stretched to 100 give 10, 80, 10. Stretched to 10 they are halved, giving 5,
// 0, 5, so the three parts still add up to the target.
Span stretch(float first, float centre, float last, float target)
{
    const float caps = first + last;
    if (target >= caps)
        return {first, target - caps, last};
    // Without caps this is reached only for a negative target; the test avoids dividing by zero.
    const float share = caps > 0.0f ? target / caps : 0.0f;
    return {first * share, 0.0f, last * share};
}

} // namespace

Scale9Sprite* Scale9Sprite::create()
{
    auto* sprite = new Scale9Sprite();
    return autoreleaseIfInitialized(sprite, sprite->init());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::instance().addImage(file);
    if (!texture)
        return nullptr;
    // Both sides must be positive for the rectangle to count; otherwise the texture's full size is
    // used.
    const Rect source = rect.size.width > 0.0f && rect.size.height > 0.0f ? rect : Rect(Vec2(), texture->getContentSize());
    return createWithSpriteFrame(SpriteFrame::create(file, source), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    return createWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    auto* sprite = new Scale9Sprite();
    // The order matters: the null test comes first, and init has set up the node before the frame
    // sets its content size.
    return autoreleaseIfInitialized(sprite, frame && sprite->init() && sprite->setSpriteFrame(frame, capInsets));
}

Scale9Sprite::~Scale9Sprite() { safeRelease(_frame); }

bool Scale9Sprite::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame)
        return false;
    // Retaining before releasing keeps the frame alive when it is the one already shown.
    frame->retain();
    safeRelease(_frame);
    _frame = frame;
    // A frame without a name of its own is drawn under its texture's name.
    _drawName = frame->getName().empty() ? frame->getTextureName() : frame->getName();
    // Must be set before setCapInsets, which measures the insets against it. The content size set
    // afterwards replaces any earlier preferred size.
    _originalSize = frame->getRect().size;
    setCapInsets(capInsets);
    setContentSize(_originalSize);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    const float w = _originalSize.width, h = _originalSize.height;
    // A 90 x 60 picture gets the centre (30, 20, 30, 20). An empty size with a non-zero origin
    // does not count as the default; it keeps a centre of no size at that point.
    if (capInsets.size.width <= 0.0f && capInsets.size.height <= 0.0f && capInsets.origin == Vec2()) {
        _capInsets = Rect(w / 3.0f, h / 3.0f, w / 3.0f, h / 3.0f);
        return;
    }
    // Keep the centre inside the picture, so no cap comes out negative.
    const float x = std::clamp(capInsets.origin.x, 0.0f, w);
    const float y = std::clamp(capInsets.origin.y, 0.0f, h);
    // The size is limited to what remains beyond the origin: in a picture 100 wide, x 80 with
    // width 50 leaves 20, and the right cap becomes 0.
    _capInsets = Rect(x, y, std::clamp(capInsets.size.width, 0.0f, w - x), std::clamp(capInsets.size.height, 0.0f, h - y));
}

std::array<Scale9Sprite::Slice, 9> Scale9Sprite::slices() const
{
    const float w = _originalSize.width, h = _originalSize.height;
    const float left = _capInsets.origin.x, centreW = _capInsets.size.width, right = w - left - centreW;
    const float top = _capInsets.origin.y, centreH = _capInsets.size.height, bottom = h - top - centreH;
    const Span across = stretch(left, centreW, right, getContentSize().width);
    // The bottom cap goes first because content y runs upwards, while the insets are measured from
    // the top.
    const Span up = stretch(bottom, centreH, top, getContentSize().height);

    // Source columns and rows in picture space (y from the top); destinations in content space (y up).
    const float sourceX[3] = {0.0f, left, left + centreW};
    const float sourceW[3] = {left, centreW, right};
    // For a height of 60 with a top cap of 10 and a centre of 30, the rows start at 40, 10 and 0
    // and are 20, 30 and 10 high.
    const float sourceY[3] = {top + centreH, top, 0.0f}; // bottom, middle, top rows
    const float sourceH[3] = {bottom, centreH, top};
    const float destX[3] = {0.0f, across.first, across.first + across.centre};
    const float destW[3] = {across.first, across.centre, across.last};
    const float destY[3] = {0.0f, up.first, up.first + up.centre};
    const float destH[3] = {up.first, up.centre, up.last};

    std::array<Slice, 9> pieces;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Index 0 is the bottom left piece, 4 the centre and 8 the top right.
            Slice& piece = pieces[static_cast<std::size_t>(row * 3 + column)];
            piece.source = Rect(sourceX[column], sourceY[row], sourceW[column], sourceH[row]);
            piece.dest = Rect(destX[column], destY[row], destW[column], destH[row]);
        }
    }
    return pieces;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (!_frame)
        return;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (const Slice& piece : slices()) {
        // Caps of zero size and a vanished centre add nothing; a sprite smaller than its caps both
        // ways draws at most its four corners.
        if (piece.dest.size.width <= 0.0f || piece.dest.size.height <= 0.0f)
            continue;
        DrawCommand command;
        command.kind = DrawCommand::Kind::Quad;
        command.node = this;
        command.transform = transform;
        command.origin = piece.dest.origin;
        command.size = piece.dest.size;
        command.color = color;
        command.globalZOrder = getGlobalZOrder();
        command.name = _drawName;
        renderer.addCommand(std::move(command));
    }
}

} // namespace engine
