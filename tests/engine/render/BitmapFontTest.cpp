/*
 * Parses text bitmap font descriptions and checks the metrics, glyph lookup and advances that come
 * out. One small font in memory serves the parsing test, a table of broken texts covers rejection,
 * and the fonts of the placeholder folder cover loading by name and caching. Search paths and the
 * font cache are shared by the whole process, so the last test resets both when it is done.
 */
#include "engine/render/BitmapFont.h"

#include "engine/platform/FileUtils.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Holds the awkward parts of the format on purpose: a negative size, a file name with a space
// inside quotes, a character without any area, and a kerning pair that the layout must ignore.
const char* const kFont =
    "info face=\"Placeholder Sans\" size=-32 bold=0 italic=0 padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=40 base=32 scaleW=256 scaleH=256 pages=1 packed=0\n"
    "page id=0 file=\"sample font.png\"\n"
    "chars count=2\n"
    "char id=65 x=0 y=0 width=20 height=30 xoffset=1 yoffset=2 xadvance=22 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=9 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=65 amount=-2\n";

// The size of -32 is reported as 32, so the sign is dropped. The final width is 22 + 22 + 9 + 22 =
// 75; had the kerning of -2 between the first two letters been applied, it would be 73.
TEST(BitmapFont, ParsesCommonPageAndCharacters)
{
    const std::optional<BitmapFont> font = BitmapFont::parse(kFont, "sample.fnt");
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(font->lineHeight(), 40.0f);
    EXPECT_FLOAT_EQ(font->base(), 32.0f);
    EXPECT_FLOAT_EQ(font->fontSize(), 32.0f);
    EXPECT_EQ(font->pageFile(), "sample font.png");
    EXPECT_EQ(font->glyphCount(), 2u);
    EXPECT_FLOAT_EQ(font->advance(U'A'), 22.0f);
    EXPECT_FLOAT_EQ(font->advance(U' '), 9.0f);
    EXPECT_FLOAT_EQ(font->advance(U'Z'), 0.0f); // missing characters advance nothing
    ASSERT_NE(font->glyph(U'A'), nullptr);
    EXPECT_FLOAT_EQ(font->glyph(U'A')->height, 30.0f);
    // Kerning is not applied: "AA" is two full advances.
    EXPECT_FLOAT_EQ(layoutText("AA A", *font, {}).contentSize.width, 75.0f);
}

TEST(BitmapFont, MalformedFilesLogAndLoadNothing)
{
    // Each text must be rejected as a whole, even when just one number in it is bad. The long
    // negative size is the lowest signed 64-bit value, which has no positive counterpart in that
    // type, so simply negating it would overflow.
    const char* const cases[] = {
        "",                                                                  // empty
        "char id=65 xadvance=10\n",                                          // no common line
        "common lineHeight=0 base=0\nchar id=65 xadvance=10\n",              // zero line height
        "common lineHeight=40 base=32\n",                                    // no characters
        "common lineHeight=40 base=32\nchar id=abc xadvance=10\n",           // bad number
        "common lineHeight=40 base=32\nchar id=65 xadvance=99999999999999999999\n", // out of range
        "common lineHeight=40 base=32\nchar id=-4 xadvance=10\n",            // negative id
        "info size=-9223372036854775808\ncommon lineHeight=40 base=32\nchar id=65 xadvance=10\n", // size beyond any font
        "info size=5000\ncommon lineHeight=40 base=32\nchar id=65 xadvance=10\n",
        "\x89PNG\r\n\x1a\n binary",                                         // not a text font at all
    };
    for (const char* text : cases) {
        test::LogCapture log;
        EXPECT_FALSE(BitmapFont::parse(text, "bad.fnt")) << text;
        // Stops the test if the count is wrong, because the next check indexes the first line.
        // That line must name the font file, so a log reader can tell which one failed.
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_NE(log.lines()[0].find("bad.fnt"), std::string::npos);
    }
}

TEST(BitmapFont, PlaceholderFontsShipWithTheProject)
{
    FileUtils::instance().setSearchPaths({test::placeholderFolder()});
    for (const char* name : {"double_font.fnt", "number_font.fnt", "double_title_font.fnt"}) {
        const auto font = BitmapFont::load(name);
        ASSERT_TRUE(font) << name;
        // Covers the printable ASCII range, 32 to 126, so placeholder text in these fonts has no
        // gaps.
        for (char32_t c = 32; c < 127; ++c)
            EXPECT_NE(font->glyph(c), nullptr) << name << " lacks " << static_cast<char>(c);
        EXPECT_EQ(BitmapFont::load(name), font); // parsed once, then cached
    }
    test::LogCapture log;
    EXPECT_FALSE(BitmapFont::load("no_such_font.fnt"));
    EXPECT_EQ(log.lines().size(), 1u);
    // Empties the cache and then the search paths, so later tests do not find these fonts by name.
    BitmapFont::purgeCache();
    FileUtils::instance().setSearchPaths({});
}

} // namespace
} // namespace engine
