/*
 * Checks conversion between UTF-8 and code points, along with counting and cutting by character.
 * Valid text must survive a round trip, while bad input turns into U+FFFD in either direction
 * instead of failing. Limits and lengths count code points, not bytes.
 */
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8, RoundTripsAndCountsCharacters)
{
    // The four characters take 1, 2, 3 and 4 bytes, so each encoded length is covered and ten
    // bytes count as four characters.
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"; // a, e-acute, a CJK character, an emoji
    EXPECT_EQ(utf8ToCodePoints(text), (std::u32string{U'a', 0xE9, 0x4E2D, 0x1F600}));
    EXPECT_EQ(codePointsToUtf8(utf8ToCodePoints(text)), text);
    EXPECT_EQ(utf8Length(text), 4u);
}

TEST(Utf8, MalformedBytesDecodeAsReplacementWithoutOverrun)
{
    // Each bad byte gives its own U+FFFD, and decoding resumes at the very next byte. That is why
    // the z after a lone lead byte below survives.
    EXPECT_EQ(utf8ToCodePoints("\xE4\xB8"), (std::u32string{0xFFFD, 0xFFFD})); // cut short at the end
    EXPECT_EQ(utf8ToCodePoints("\x80z"), (std::u32string{0xFFFD, U'z'}));
    EXPECT_EQ(utf8ToCodePoints("\xC3z"), (std::u32string{0xFFFD, U'z'}));
}

TEST(Utf8, OverlongFormsSurrogatesAndValuesPastUnicodeAreMalformed)
{
    struct Case {
        const char* bytes;
        std::u32string codePoints;
    };
    // The last row holds the smallest values that need two, three and four bytes, then the largest
    // code point, so a range check that is off by one fails here.
    const Case cases[] = {
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                  // "/" in two bytes
        {"\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},       // "/" in three bytes
        {"\xF0\x80\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},       // U+D800, a surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}}, // U+110000
        {"\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {0x80, 0x800, 0x10000, 0x10FFFF}}, // the edges
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8ToCodePoints(c.bytes), c.codePoints) << c.bytes;
    // Encoding replaces values that cannot be encoded too: EF BF BD is U+FFFD, once for each.
    EXPECT_EQ(codePointsToUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, PrefixNeverCutsACharacter)
{
    const std::string text = "\xE4\xB8\xAD\xE6\x96\x87x";
    // One character here means three bytes.
    EXPECT_EQ(utf8Prefix(text, 1), "\xE4\xB8\xAD");
    EXPECT_EQ(utf8Prefix(text, 0), "");
    EXPECT_EQ(utf8Prefix(text, 10), text);
}

} // namespace
} // namespace engine
