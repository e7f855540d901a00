#pragma once
// Deterministic text layout: advances per character, line breaking, alignment and content size.
// docs/render.md lists the advance factors; layouts built on label sizes depend on them.

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace engine {

/// Horizontal placement of each line inside the label's width.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
/// Vertical placement of the block of lines inside the label's height.
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// The widths a font gives to characters, and the height of one line.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    /// Horizontal advance of one character, in points.
    virtual float advance(char32_t codePoint) const = 0;
    /// Distance between two baselines, in points.
    virtual float lineHeight() const = 0;
};

/// Metrics of TrueType and system fonts, which are never read: advance = size x the factor of the character's class.
class SizedFontMetrics final : public FontMetrics {
public:
    explicit SizedFontMetrics(float fontSize) : _fontSize(fontSize) {}
    float advance(char32_t codePoint) const override;
    float lineHeight() const override { return _fontSize * kLineHeightFactor; }

    /// The advance of a character at font size 1.
    static float advanceFactor(char32_t codePoint);
    static constexpr float kLineHeightFactor = 1.2f;

private:
    float _fontSize;
};

/// One laid-out line: its text and its box in label space (origin at the bottom-left of the content).
struct LabelLine {
    std::string text;
    float x = 0.0f;      ///< left edge after horizontal alignment
    float y = 0.0f;      ///< bottom of the line box
    float width = 0.0f;  ///< sum of the advances
};

/// What the layout of a text produced.
struct LabelLayout {
    std::vector<LabelLine> lines;
    Size contentSize;
};

/// What shapes a layout besides the text and the font.
struct LayoutBox {
    /// Fixed box; a non-positive width or height is taken from the text instead.
    Size dimensions;
    /// Wrap width used when the box has no width; non-positive means no wrapping.
    float maxLineWidth = 0.0f;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
};

/// Lays out a UTF-8 text. Line feeds always break; with a wrap width, lines break at spaces
/// (and between full-width characters); a word wider than the width breaks between characters.
LabelLayout layoutText(const std::string& text, const FontMetrics& metrics, const LayoutBox& box);

} // namespace engine
