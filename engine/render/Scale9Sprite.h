#pragma once
// The nine-slice sprite: corners keep their size, edges stretch one way, the centre both ways.

#include "engine/scene/Node.h"

#include <array>
#include <string>

namespace engine {

class SpriteFrame;

/// A picture cut into nine pieces by its cap insets and stretched to the preferred (content) size.
/// The cap insets are the centre piece's rectangle in the picture, measured from its top-left corner;
/// an empty rectangle means the middle third each way. Where the size is smaller than the two caps, the
/// caps shrink in proportion and the centre vanishes. Anchor (0.5, 0.5).
class Scale9Sprite : public Node {
public:
    /// One piece: where it comes from in the picture (y from the top) and where it goes in the content (y up).
    struct Slice {
        Rect source;
        Rect dest;
    };

    /// A nine-slice sprite with no picture.
    static Scale9Sprite* create();
    /// The rectangle of a picture file (a zero rectangle means the whole picture); nullptr when there is none.
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    /// The named frame of the frame cache; nullptr when the cache has none.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
    /// The frame; nullptr for a null frame.
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    ~Scale9Sprite() override;

    bool init() override;
    /// Shows the frame (retained) with the insets; the preferred size becomes the frame's size.
    bool setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    SpriteFrame* getSpriteFrame() const { return _frame; }

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }
    /// The size to stretch to: the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    /// The picture's own size.
    const Size& getOriginalSize() const { return _originalSize; }

    /// The nine pieces for the current size, bottom row first, left to right; pieces may be empty.
    std::array<Slice, 9> slices() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Scale9Sprite() = default;

private:
    SpriteFrame* _frame = nullptr;
    std::string _drawName;
    Rect _capInsets;
    Size _originalSize;
};

} // namespace engine
