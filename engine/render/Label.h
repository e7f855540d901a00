#pragma once
// Labels: TrueType, system-font and bitmap-font text with deterministic metrics.

#include "engine/render/LabelMetrics.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine {

class BitmapFont;

/// A TrueType font and size.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;

    TTFConfig() = default;
    TTFConfig(std::string path, float size) : fontFilePath(std::move(path)), fontSize(size) {}
};

/// The effects a label can carry; headless they are recorded, and they do not change the metrics.
enum class LabelEffect { OUTLINE, SHADOW, GLOW };

/// A node showing text. TrueType and system fonts are never read: their advances come from the size
/// (SizedFontMetrics); bitmap fonts take theirs from the .fnt file. The content size is the layout's
/// (docs/render.md): the box when dimensions are set, else the widest line by the number of lines.
/// Anchor (0.5, 0.5). One Label command goes to the draw list when the text is not empty.
class Label : public Node {
public:
    enum class Kind { TTF, SYSTEM_FONT, BMFONT };

    /// An empty system-font label (font "Arial", size 12).
    static Label* create();
    /// A TrueType label; nullptr when the font file is missing and the placeholder mode is off.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    /// A TrueType label that wraps at the maximum line width (0: no wrapping).
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0.0f);
    /// A label in a system font (never missing).
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    /// A bitmap-font label; nullptr when the .fnt file is missing or malformed. The image offset is ignored.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0.0f,
                                   const Vec2& imageOffset = Vec2());

    Kind getKind() const { return _kind; }

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    /// Number of characters.
    std::size_t getStringLength() const;
    /// Number of laid-out lines.
    std::size_t getStringNumLines() const { return _layout.lines.size(); }

    /// Makes this a TrueType label of the font; false (label unchanged) when the file is missing and the
    /// placeholder mode is off.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    /// Makes this a system-font label of the font.
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return _systemFontName; }
    /// The size of a system-font label (a TrueType label keeps its config's size).
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _systemFontSize; }
    /// Makes this a bitmap-font label; false (label unchanged) when the file is missing or malformed.
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return _bmFontPath; }
    /// The font the label draws with: the file of a TrueType or bitmap font, or the system font's name.
    const std::string& getFontName() const;

    /// Fixed box; a non-positive width means no wrapping and a width from the text, likewise the height.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _box.dimensions; }
    void setWidth(float width) { setDimensions(width, _box.dimensions.height); }
    float getWidth() const { return _box.dimensions.width; }
    void setHeight(float height) { setDimensions(_box.dimensions.width, height); }
    float getHeight() const { return _box.dimensions.height; }
    /// Wraps at the width when the box has none; 0 stops wrapping.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _box.maxLineWidth; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _box.hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _box.vAlignment; }
    void setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    /// Height of one line in points.
    float getLineHeight() const;
    /// The lines and their boxes, in the content's points.
    const LabelLayout& getLayout() const { return _layout; }

    /// Colour of the glyphs, multiplied with the node's displayed colour and opacity.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    /// An outline of the colour; the size is in points (-1 keeps the default of 1).
    void enableOutline(const Color4B& color, int outlineSize = -1);
    /// A drop shadow of the colour at the offset, with a blur radius.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2), int blurRadius = 0);
    /// A glow of the colour.
    void enableGlow(const Color4B& color);
    /// Drops one effect.
    void disableEffect(LabelEffect effect);
    /// Drops every effect.
    void disableEffect();
    bool isOutlineEnabled() const { return _outline; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    int getOutlineSize() const { return _outline ? _outlineSize : 0; }
    bool isShadowEnabled() const { return _shadow; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    int getShadowBlurRadius() const { return _shadowBlur; }
    bool isGlowEnabled() const { return _glow; }
    const Color4B& getGlowColor() const { return _glowColor; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Label() = default;
    bool init() override;

private:
    void relayout();
    static bool ttfFileAvailable(const std::string& fontFile);

    Kind _kind = Kind::SYSTEM_FONT;
    std::string _text;
    TTFConfig _ttfConfig;
    std::string _systemFontName = "Arial";
    float _systemFontSize = 12.0f;
    std::string _bmFontPath;
    std::shared_ptr<const BitmapFont> _bmFont;
    LayoutBox _box;
    LabelLayout _layout;
    Color4B _textColor{255, 255, 255, 255};

    bool _outline = false;
    Color4B _outlineColor;
    int _outlineSize = 1;
    bool _shadow = false;
    Color4B _shadowColor{0, 0, 0, 255};
    Size _shadowOffset{2, -2};
    int _shadowBlur = 0;
    bool _glow = false;
    Color4B _glowColor;
};

} // namespace engine
