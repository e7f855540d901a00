#pragma once
// Bitmap fonts in the text .fnt format: line height and per-character advances.

#include "engine/render/LabelMetrics.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

/// One character of a bitmap font.
struct BitmapGlyph {
    float xAdvance = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
};

/// A parsed .fnt file. Kerning pairs are not read; a character the font lacks advances nothing.
class BitmapFont final : public FontMetrics {
public:
    /// Parses the text of a .fnt file; a malformed file logs under the given name and gives nothing.
    static std::optional<BitmapFont> parse(const std::string& text, const std::string& fileName);
    /// The font of a file through the search paths, parsed once and cached; null when missing or malformed.
    static std::shared_ptr<const BitmapFont> load(const std::string& fileName);
    /// Forgets every cached font.
    static void purgeCache();
    /// How many fonts the cache holds.
    static std::size_t cacheSize();

    float advance(char32_t codePoint) const override;
    float lineHeight() const override { return _lineHeight; }
    /// Distance from the top of a line to the baseline.
    float base() const { return _base; }
    /// The size the font was made at ("info size"), 0 when absent.
    float fontSize() const { return _fontSize; }
    /// The picture file of page 0.
    const std::string& pageFile() const { return _pageFile; }
    /// The glyph of a character, or null.
    const BitmapGlyph* glyph(char32_t codePoint) const;
    std::size_t glyphCount() const { return _glyphs.size(); }

private:
    float _lineHeight = 0.0f;
    float _base = 0.0f;
    float _fontSize = 0.0f;
    std::string _pageFile;
    std::unordered_map<char32_t, BitmapGlyph> _glyphs;
};

} // namespace engine
