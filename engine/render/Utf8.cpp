/*
 * Converts between UTF-8 bytes and code points, and counts or cuts text by characters. Decoding,
 * counting and cutting all step through decodeOne, so they agree on where a character ends, even
 * in malformed text. Nothing here fails: bad input turns into U+FFFD or counts as one character
 * per bad byte.
 */
#include "engine/render/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Decodes one character at `pos` and moves `pos` past it.
char32_t decodeOne(std::string_view text, std::size_t& pos)
{
    // The caller must ensure pos is inside the text. The lead byte's high bits tell how many
    // continuation bytes follow, and its low bits start the value.
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    // The sequence is cut off by the end of the text. Only the lead byte is skipped, so E2 82 at
    // the end yields two replacements, one for each byte.
    if (pos + extra >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and 3 * 64 + 0x29
        // gives 0xE9.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are malformed too: an overlong "/" must not
    // slip past a check that looks for "/".
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // The table is indexed by the number of extra bytes. C0 AF decodes to 0x2F, which is below
    // 0x80 for a two-byte form, so it is rejected.
    if (cp < kSmallest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

} // namespace

std::u32string utf8ToCodePoints(std::string_view text)
{
    std::u32string out;
    // Each code point uses at least one byte, so the byte count is an upper bound and the string
    // does not grow again.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size())
        out.push_back(decodeOne(text, pos));
    return out;
}

std::string codePointsToUtf8(std::u32string_view codePoints)
{
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) {
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            cp = kReplacement; // has no UTF-8 form
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::size_t utf8Length(std::string_view text)
{
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        decodeOne(text, pos);
        ++count;
    }
    return count;
}

std::string utf8Prefix(std::string_view text, std::size_t maxCharacters)
{
    std::size_t pos = 0;
    for (std::size_t n = 0; n < maxCharacters && pos < text.size(); ++n)
        decodeOne(text, pos);
    // The original bytes are copied, so malformed ones stay as they were. Cutting "héllo" to 2
    // characters keeps 3 bytes, because é takes two.
    return std::string(text.substr(0, pos));
}

} // namespace engine
