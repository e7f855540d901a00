#pragma once
// The text node of every screen: one TrueType label in the game's font, sized by one scale
// number, coloured and decorated by a style number, and placed around the node's position.

#include "engine/base/Color.h"
#include "module/util/QVBase.h"

#include <memory>
#include <string>

namespace engine {
class Label;
} // namespace engine

/// Style numbers 0-14 of text nodes; other numbers draw plain white text.
using TextStyles = int;

/// A node holding one label. Its position is the text's left edge, centre or right edge and its
/// top, middle or bottom, by the alignments.
class TextContainer : public QVBase<engine::Node> {
public:
    /// Horizontal alignments.
    enum { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };
    /// Vertical alignments.
    enum { kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2 };
    /// Point size of the font at size scale 1.
    static constexpr float kBaseFontSize = 58.0f;
    /// The font file of every text node.
    static constexpr const char* kFontFile = "FZY4JW.TTF";

    /// Free width, centred both ways, no maximum width.
    static std::shared_ptr<TextContainer> create(const std::string& text, TextStyles style, float sizeScale,
                                                 bool upperCase);
    /// Free width, centred both ways.
    static std::shared_ptr<TextContainer> create(const std::string& text, TextStyles style, float sizeScale,
                                                 bool upperCase, float maxWidth);
    /// Free width with the alignments.
    static std::shared_ptr<TextContainer> create(const std::string& text, TextStyles style, float sizeScale,
                                                 bool upperCase, float maxWidth, int horizontalAlignment,
                                                 int verticalAlignment);
    /// Free width with the alignments and a font override (kept, not drawn).
    static std::shared_ptr<TextContainer> create(const std::string& text, TextStyles style, float sizeScale,
                                                 bool upperCase, float maxWidth, int horizontalAlignment,
                                                 int verticalAlignment, const std::string& fontOverride);
    /// The general form: mode 1 free width (the width is the maximum width), 0 a box whose lines wrap
    /// at the width (the height is not used).
    static std::shared_ptr<TextContainer> create(int freeWidthMode, const std::string& text, TextStyles style,
                                                 float sizeScale, bool upperCase, float width, float height,
                                                 int horizontalAlignment, int verticalAlignment,
                                                 const std::string& fontOverride);
    /// A box whose lines wrap at the box width.
    static std::shared_ptr<TextContainer> create(const std::string& text, TextStyles style, float sizeScale,
                                                 bool upperCase, float boxWidth, float boxHeight,
                                                 int horizontalAlignment, int verticalAlignment);
    /// A box with a font override (kept, not drawn).
    static std::shared_ptr<TextContainer> create(const std::string& text, TextStyles style, float sizeScale,
                                                 bool upperCase, float boxWidth, float boxHeight,
                                                 int horizontalAlignment, int verticalAlignment,
                                                 const std::string& fontOverride);

    /// Shows another text with the same font, size and effects.
    void updateText(const std::string& text);
    /// Sets the text's opacity, 0 to 1.
    void updateOpacity(float opacity);
    /// Sets the text's colour.
    void updateColor(const engine::Color3B& color);
    /// Stores the scale; a box resizes its font with it, a free-width text keeps its visible size.
    void updateSizeScale(float sizeScale);
    /// Stores a new maximum width; the text is not resized by it.
    void scaleToMaxWidth(float maxWidth);
    /// Does nothing.
    void fadeTo(float duration, float from, float to);
    /// Width of the text; 1 when the text is empty or there is no label.
    float contentWidth() const;
    /// Height of the text; 1 when the text is empty or there is no label.
    float contentHeight() const;
    /// True when the saved language is Korean or Japanese: screens then pick a shorter one-line text.
    static bool useOneLinerTextForLongText();

    /// The label, or null when it could not be made.
    engine::Label* label() const { return _label.get(); }
    const std::string& text() const { return _text; }
    TextStyles style() const { return _style; }
    float sizeScale() const { return _sizeScale; }
    float maxWidth() const { return _maxWidth; }
    float fontSize() const { return _fontSize; }
    bool isFreeWidth() const { return _freeWidth; }

protected:
    TextContainer() = default;
    ~TextContainer() override;

private:
    /// Stores the arguments (step one of the set-up).
    void _initValues(int freeWidthMode, const std::string& text, TextStyles style, float sizeScale, bool upperCase,
                     float width, int horizontalAlignment, int verticalAlignment, const std::string& fontOverride);
    /// Makes the label with the style's colour, slant and effects.
    bool _init();

    TextStyles _style = 0;
    int _horizontalAlignment = kAlignCenter;
    int _verticalAlignment = kAlignMiddle;
    float _maxWidth = 0.0f;
    float _boxWidth = 0.0f;
    float _boxHeight = 0.0f;
    std::string _text;
    float _sizeScale = 1.0f;
    std::shared_ptr<engine::Label> _label;
    float _ttfAnchorY = 0.5f;
    float _fontSize = 10.0f;
    std::string _fontOverride;
    bool _upperCase = false;
    bool _freeWidth = true;
};
