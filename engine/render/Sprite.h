#pragma once
// The sprite: a node that draws one frame or one rectangle of a texture.

#include "engine/actions/Flippable.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

struct DrawCommand;
class GLProgramState;
class SpriteFrame;
class Texture2D;

/// A node drawing a picture. Its content size is the picture's untrimmed size; its anchor is the centre.
/// It adds one quad to the draw list, named after its frame (or its texture for a sprite made from one).
class Sprite : public Node, public Flippable {
public:
    /// An empty sprite: no picture, no size, draws nothing.
    static Sprite* create();
    /// The whole picture of a file (through the texture cache); nullptr when there is none.
    static Sprite* create(const std::string& file);
    /// A rectangle of a picture file; nullptr when there is none.
    static Sprite* create(const std::string& file, const Rect& rect);
    /// The whole texture; nullptr for a null texture.
    static Sprite* createWithTexture(Texture2D* texture);
    /// A rectangle of the texture, stored turned a quarter turn when rotated.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    /// A sprite showing the frame; nullptr for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// A sprite showing the named frame of the frame cache; nullptr when the cache has none.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    /// Shows the named frame; a name the cache lacks is logged and the sprite keeps its frame.
    void setSpriteFrame(const std::string& name);
    /// Shows the frame (retained): texture, rectangle, rotation, offset and untrimmed size.
    void setSpriteFrame(SpriteFrame* frame);
    /// The frame shown, or nullptr for a sprite made from a texture or empty.
    SpriteFrame* getSpriteFrame() const { return _frame; }
    /// True when the sprite shows the frame's picture.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    /// Draws from the texture (retained); the rectangle stays as it is.
    void setTexture(Texture2D* texture);
    /// The texture drawn from: the one set, else the frame's (added to the texture cache on first need);
    /// nullptr for an empty sprite or a frame whose picture cannot be had.
    Texture2D* getTexture() const;
    /// Shows a rectangle of the texture, unrotated and untrimmed; the content size becomes its size.
    /// A new rectangle renames the quad (getDrawName); the frame set stays the texture's source.
    void setTextureRect(const Rect& rect);
    /// Shows a rectangle; `untrimmedSize` becomes the content size and the rectangle sits at its centre.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    /// Where the drawn rectangle's bottom-left corner lies in the content (trimming and flips included).
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    /// Mirrors the picture about the vertical axis (the node's transform is unchanged).
    void setFlippedX(bool flipped) override;
    /// Mirrors the picture about the horizontal axis.
    void setFlippedY(bool flipped) override;
    bool isFlippedX() const override { return _flippedX; }
    bool isFlippedY() const override { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    /// Whether opacity scales the colour channels (premultiplied pictures); recorded only.
    void setOpacityModifyRGB(bool modify) { _opacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const { return _opacityModifyRGB; }
    /// The shader state to draw with (retained; nullptr for the default); recorded only.
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return _programState; }

    /// The name the sprite's quad carries in the draw list: the frame's name, else the texture's; after
    /// setTextureRect moved the rectangle, the frame the rectangle belongs to, else the texture's key and
    /// the rectangle ("sheet.png{{40,0},{20,10}}").
    const std::string& getDrawName() const { return _drawName; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Sprite() = default;

private:
    void showRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    /// What a rectangle set by setTextureRect shows, for the draw list.
    std::string drawNameOfRect() const;
    void updateOffsetPosition();
    /// Gives a quad the pixels of a texture made from an image.
    void attachPixels(DrawCommand& command) const;

    SpriteFrame* _frame = nullptr;
    Texture2D* _texture = nullptr;
    std::string _textureName;
    std::string _drawName;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffset;
    Vec2 _offsetPosition;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blend = BlendFunc::alphaPremultiplied();
    bool _opacityModifyRGB = true;
    GLProgramState* _programState = nullptr;
};

} // namespace engine
