/*
 * Turns a UTF-8 text into positioned lines using nothing but per-character advances and a line
 * height. layoutText decodes the text, cuts it at line feeds, lets wrapParagraph break each piece,
 * then measures the finished lines and aligns them in the box. Both wrapping and measuring go
 * through the FontMetrics interface, so sized fonts and bitmap fonts share the same path. No state
 * is kept between calls: equal input gives equal layouts.
 */
#include "engine/render/LabelMetrics.h"

#include "engine/render/Utf8.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

constexpr std::u32string_view kNarrow = U" ijlftrI.,:;!'\"`|()[]{}-";
constexpr std::u32string_view kWide = U"mwMW@%&";

/// Full-width scripts (CJK, kana, hangul, full-width forms) break anywhere and advance a whole em.
bool isFullWidth(char32_t cp) { return cp >= 0x2E80; }

// Plain sum of advances without kerning. With sized metrics at size 20, "Hi" is 13 + 6 = 19.
float textWidth(std::u32string_view text, const FontMetrics& metrics)
{
    float width = 0.0f;
    for (char32_t cp : text)
        width += metrics.advance(cp);
    return width;
}

/// Splits a paragraph (no line feeds) into lines no wider than the wrap width.
void wrapParagraph(std::u32string_view paragraph, const FontMetrics& metrics, float wrapWidth,
                   std::vector<std::u32string>& out)
{
    // Without a wrap width the paragraph stays one line, trailing spaces and empty paragraphs
    // included.
    if (wrapWidth <= 0.0f) {
        out.emplace_back(paragraph);
        return;
    }
    // Tokens: a run of spaces, a word, or one full-width character.
    std::vector<std::u32string_view> tokens;
    // The tokens are views into the paragraph and cover it without gaps, so no character is lost
    // before the line breaking below. "ab  cd" gives "ab", two spaces and "cd".
    for (std::size_t i = 0; i < paragraph.size();) {
        std::size_t j = i + 1;
        if (paragraph[i] == U' ') {
            while (j < paragraph.size() && paragraph[j] == U' ')
                ++j;
        } else if (!isFullWidth(paragraph[i])) {
            while (j < paragraph.size() && paragraph[j] != U' ' && !isFullWidth(paragraph[j]))
                ++j;
        }
        tokens.push_back(paragraph.substr(i, j - i));
        i = j;
    }

    std::u32string line;
    float lineWidth = 0.0f;
    // A line ended by a break loses its trailing spaces; the paragraph's last line keeps them.
    auto flush = [&](bool atBreak = true) {
        while (atBreak && !line.empty() && line.back() == U' ')
            line.pop_back();
        out.push_back(line);
        line.clear();
        lineWidth = 0.0f;
    };
    for (std::u32string_view token : tokens) {
        const float width = textWidth(token, metrics);
        // With size 20 and wrap width 40, "aa bb" fills the line with "aa " (28); "bb" (22) would
        // reach 50, so it moves to a line of its own and "aa" loses its space.
        if (lineWidth + width <= wrapWidth) {
            line += token;
            lineWidth += width;
            continue;
        }
        if (token.front() == U' ') {
            flush(); // the spaces at a break are dropped
            continue;
        }
        // A word that fits on an empty line is moved there whole. A wider one falls through and
        // starts in the room left on the current line: at size 20 and width 40, "aa bbbbb" becomes
        // "aa b", "bbb" and "b".
        if (!line.empty() && width <= wrapWidth) {
            flush();
            line += token;
            lineWidth = width;
            continue;
        }
        // Too wide even on a line of its own: break between characters, at least one per line.
        for (char32_t cp : token) {
            const float advance = metrics.advance(cp);
            // The empty check keeps a character wider than the wrap width from producing blank
            // lines before it.
            if (!line.empty() && lineWidth + advance > wrapWidth)
                flush();
            line.push_back(cp);
            lineWidth += advance;
        }
    }
    // An empty paragraph has no tokens yet still yields one empty line, so "a\n\nb" takes three
    // lines. Text that ended in dropped spaces adds no extra line.
    if (!line.empty() || tokens.empty())
        flush(false);
}

} // namespace

// The order of the tests matters: "I" is found among the narrow characters (0.3) and "M" among the
// wide ones (0.85) before the capital range would give them 0.65. Remaining ASCII gets 0.55, and
// other characters 0.6 or a whole em.
float SizedFontMetrics::advanceFactor(char32_t cp)
{
    if (cp == U'\n')
        return 0.0f;
    if (kNarrow.find(cp) != std::u32string_view::npos)
        return 0.3f;
    if (kWide.find(cp) != std::u32string_view::npos)
        return 0.85f;
    if (cp >= U'A' && cp <= U'Z')
        return 0.65f;
    if (cp < 0x80)
        return 0.55f;
    return isFullWidth(cp) ? 1.0f : 0.6f;
}

float SizedFontMetrics::advance(char32_t codePoint) const { return _fontSize * advanceFactor(codePoint); }

LabelLayout layoutText(const std::string& text, const FontMetrics& metrics, const LayoutBox& box)
{
    LabelLayout layout;
    // A fixed box width wins over the maximum line width.
    const float wrapWidth = box.dimensions.width > 0.0f ? box.dimensions.width : box.maxLineWidth;

    std::vector<std::u32string> lines;
    // An empty text gives no lines at all, whereas a lone line feed gives two empty ones.
    if (!text.empty()) {
        const std::u32string codePoints = utf8ToCodePoints(text);
        std::u32string_view rest = codePoints;
        while (true) {
            const std::size_t feed = rest.find(U'\n');
            // When no feed is left, feed is npos and substr takes the whole remainder. A feed at
            // the very end leaves an empty remainder, which still becomes a line.
            wrapParagraph(rest.substr(0, feed), metrics, wrapWidth, lines);
            if (feed == std::u32string_view::npos)
                break;
            rest = rest.substr(feed + 1);
        }
    }

    float widest = 0.0f;
    layout.lines.reserve(lines.size());
    for (const std::u32string& line : lines) {
        LabelLine laid;
        laid.text = codePointsToUtf8(line);
        // Measured again on the final text, since spaces dropped at a break must not count for
        // alignment or the widest line.
        laid.width = textWidth(line, metrics);
        widest = std::max(widest, laid.width);
        layout.lines.push_back(std::move(laid));
    }

    const float lineHeight = metrics.lineHeight();
    const float blockHeight = lineHeight * static_cast<float>(layout.lines.size());
    // With only a maximum line width, the content is as wide as its widest line, not as wide as
    // that maximum.
    const float width = box.dimensions.width > 0.0f ? box.dimensions.width : widest;
    const float height = box.dimensions.height > 0.0f ? box.dimensions.height : blockHeight;
    layout.contentSize = Size(width, height);

    // The y axis points up, so blockTop is the upper edge of the text block. For height 100 and
    // two lines of 24 it is 100 at the top, 74 centred and 48 at the bottom.
    float blockTop = height;
    if (box.vAlignment == TextVAlignment::CENTER)
        blockTop = (height + blockHeight) * 0.5f;
    else if (box.vAlignment == TextVAlignment::BOTTOM)
        blockTop = blockHeight;

    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        LabelLine& line = layout.lines[i];
        if (box.hAlignment == TextHAlignment::CENTER)
            line.x = (width - line.width) * 0.5f;
        else if (box.hAlignment == TextHAlignment::RIGHT)
            line.x = width - line.width;
        // Subtracting i + 1 line heights gives the bottom of the line, not its top. A block taller
        // than a fixed box runs past its edges: below zero with TOP, above the height with BOTTOM.
        line.y = blockTop - lineHeight * static_cast<float>(i + 1);
    }
    return layout;
}

} // namespace engine
