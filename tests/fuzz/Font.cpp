// Bitmap fonts, and label text laid out with them: any font file is refused or lays out any text, and
// UTF-8 decodes to code points that encode and decode back to themselves.

#include "tests/fuzz/FuzzTarget.h"

#include "engine/render/BitmapFont.h"
#include "engine/render/LabelMetrics.h"
#include "engine/render/Utf8.h"

namespace fuzz {

std::vector<std::string> seeds()
{
    return assetContents("assets/placeholder", ".fnt");
}

void setUp() { silenceLogs(); }

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::u32string codePoints = engine::utf8ToCodePoints(text);
    for (const char32_t codePoint : codePoints)
        fuzz::check(codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF), "only scalar values decode");
    fuzz::check(engine::utf8ToCodePoints(engine::codePointsToUtf8(codePoints)) == codePoints,
                "decoded text encodes and decodes back");
    // Without a replacement, every character was in its one valid form (an overlong "/" is not).
    if (codePoints.find(U'\uFFFD') == std::u32string::npos)
        fuzz::check(engine::codePointsToUtf8(codePoints) == text, "what decodes whole encodes to the same bytes");
    fuzz::check(engine::utf8Length(text) == codePoints.size(), "the length counts what decodes");
    const std::string prefix = engine::utf8Prefix(text, codePoints.size() / 2);
    fuzz::check(engine::utf8Length(prefix) == codePoints.size() / 2, "a prefix holds whole characters");

    const std::optional<engine::BitmapFont> font = engine::BitmapFont::parse(text, "fuzz.fnt");
    if (!font)
        return 0;
    engine::LayoutBox box;
    box.maxLineWidth = 100.0f;
    (void)engine::layoutText(text.substr(0, 512), *font, box);
    (void)engine::layoutText("Score 1 234 567\n\xe6\x98\x86", *font, {});
    return 0;
}
