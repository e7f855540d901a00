/*
 * Checks what Image does with encoded pictures: which ones it refuses, which it decodes, and which
 * samples come out. Two helpers build a PNG by hand in memory, so its header can promise a size
 * that its data does not hold; another helper loads prepared files from the source tree. The
 * decoding tests compare twins, files that store the same pixels in different ways, and check
 * single pixels against a formula or a table. A refused picture must leave its Image with width 0.
 */
#include "engine/render/Image.h"

#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {
namespace {

// Writes length, type, data and CRC in that order, both numbers with the most significant byte
// first. Exactly four characters are read from type, so it must point at no fewer.
void appendChunk(std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& data)
{
    // The length counts the data without the type: the 13 header bytes give 00 00 00 0D.
    const auto size = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        png.push_back(static_cast<unsigned char>(size >> shift));
    // The CRC covers type and data but not the length, so those two are joined in a buffer of
    // their own before it is computed.
    std::vector<unsigned char> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    const auto crc = static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size())));
    for (int shift = 24; shift >= 0; shift -= 8)
        png.push_back(static_cast<unsigned char>(crc >> shift));
}

/// A PNG whose header claims an 8-bit RGBA picture of the size and whose data is one empty deflate stream.
std::vector<unsigned char> pngClaiming(std::uint32_t width, std::uint32_t height)
{
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    // Width goes first, then height: 4097 becomes 00 00 10 01.
    for (const std::uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<unsigned char>(side >> shift));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    appendChunk(png, "IEND", {});
    return png;
}

// The last two cases lie just above 4096 x 4096 = 16384 x 1024 = 16,777,216 pixels, one by a row
// of 16384 and one by a column of 4096, so even a slightly looser limit shows up here.
TEST(Image, HeadersClaimingMorePixelsThanTheBudgetAreRefusedBeforeDecoding)
{
    struct Case {
        std::uint32_t width, height;
    };
    // Each side within the limit, but the whole far beyond what a picture may take in memory.
    for (const Case c : {Case{16384, 16384}, Case{16384, 1025}, Case{4097, 4096}}) {
        const std::vector<unsigned char> png = pngClaiming(c.width, c.height);
        // A new capture for each case keeps the expected count at 1 instead of adding up over the
        // loop.
        test::LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageData(png)) << c.width << " x " << c.height;
        // Decoding the empty stream could fail as well, so the false above does not tell why; the
        // log line shows that the size was the reason.
        EXPECT_EQ(log.count("picture too large"), 1u) << c.width << " x " << c.height;
        EXPECT_EQ(image.getWidth(), 0);
    }
}

TEST(Image, PicturesWithinTheBudgetDecode)
{
    Image original;
    ASSERT_TRUE(original.initWithColor(3, 2, Color4B(10, 20, 30, 255)));
    const std::string path = testing::TempDir() + "image_budget.png";
    ASSERT_TRUE(original.saveToFile(path));
    Image back;
    ASSERT_TRUE(back.initWithImageData(FileUtils::instance().getDataFromFile(path)));
    EXPECT_EQ(back.getWidth(), 3);
    EXPECT_EQ(back.getData(), original.getData());
    std::remove(path.c_str());
}

/// One of the committed test pictures, decoded.
void decodePicture(const std::string& name, Image& image)
{
    // The macro must be a string literal: it is joined to the path at compile time, and only then
    // is name appended.
    const std::vector<unsigned char> bytes =
        FileUtils::instance().getDataFromFile(ZH_SOURCE_DIR "/tests/engine/render/pictures/" + name);
    // EXPECT does not end the test, so callers check the width themselves before they rely on the
    // pixels.
    EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_TRUE(image.initWithImageData(bytes)) << name;
}

TEST(Image, SamplesAreKeptWhateverGammaTheFileStates)
{
    // A grey ramp 0, 1, 2 ... 255, stored plainly, with gAMA 1.0, and in 16-bit samples with gAMA 1.0.
    Image plain;
    decodePicture("grey_ramp.png", plain);
    // The ramp runs along rows of 16, so value v sits at (v % 16, v / 16): 21 is at (5, 1) and 255
    // at (15, 15).
    ASSERT_EQ(plain.getWidth(), 16);
    for (int v : {0, 1, 2, 21, 128, 254, 255})
        EXPECT_EQ(plain.pixelAt(v % 16, v / 16), Color4B(v, v, v, 255)) << v;
    for (const char* twin : {"grey_ramp_gamma_1.png", "grey16_ramp_gamma_1.png"}) {
        Image image;
        decodePicture(twin, image);
        EXPECT_EQ(image.getWidth(), 16) << twin;
        EXPECT_EQ(image.getData(), plain.getData()) << twin << " reads other samples than its plain twin";
    }
}

TEST(Image, InterlacedAndPlainTwinsGiveTheSamePixels)
{
    Image plain;
    decodePicture("colours.png", plain);
    Image interlaced;
    decodePicture("colours_interlaced.png", interlaced);
    // Neither side is a multiple of 8, the tile size of PNG interlacing, so the tiles at the right
    // and bottom edges are incomplete. The formula below gives (228, 230, 75) for the last pixel
    // (12, 10), as 12 * 10 * 7 + 3 = 843 and 843 & 255 = 75.
    ASSERT_EQ(plain.getWidth(), 13);
    ASSERT_EQ(plain.getHeight(), 11);
    EXPECT_EQ(interlaced.getData(), plain.getData());
    // Row 0 is the file's first row: the picture's top.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{12, 0}, std::pair{5, 7}, std::pair{12, 10}})
        EXPECT_EQ(plain.pixelAt(x, y), Color4B((x * 19) & 255, (y * 23) & 255, (x * y * 7 + 3) & 255, 255)) << x << ", " << y;
}

TEST(Image, PalettesAndTheirTransparencyExpandToRgba)
{
    Image image;
    decodePicture("palette_transparent.png", image);
    ASSERT_EQ(image.getWidth(), 6);
    // The three entries repeat along a row: x = 4 takes entry 1. Its green stays 255 beside alpha
    // 128, so colours are not scaled by alpha.
    const Color4B expected[] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(image.pixelAt(x, y), expected[x % 3]) << x << ", " << y;
}

TEST(Image, BrokenPicturesAreRefused)
{
    std::vector<unsigned char> bytes =
        FileUtils::instance().getDataFromFile(ZH_SOURCE_DIR "/tests/engine/render/pictures/colours.png");
    // Guards both the iterator at 60 and the index counted back from the end.
    ASSERT_GT(bytes.size(), 60u);
    // Copied before the next step damages bytes, so this picture is broken by its length alone.
    const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + 60);
    bytes[bytes.size() - 20] ^= 0xFF; // inside the pixel data: its checksum no longer holds
    const std::vector<unsigned char>* broken[] = {&cut, &bytes};
    for (const auto* picture : broken) {
        Image image;
        EXPECT_FALSE(image.initWithImageData(*picture));
        EXPECT_EQ(image.getWidth(), 0);
    }
}

// A picture is one colour only when every byte of every pixel agrees: the last pixel counts, and so does alpha.
TEST(Image, OneColourNeedsEveryPixelAndEveryChannelAlike)
{
    const Color4B green(120, 188, 96, 255);
    struct Case {
        const char* name;
        int x, y;
        Color4B other;
        bool oneColour;
    };
    // In a 3 x 2 picture (2, 1) is the last pixel, index 1 * 3 + 2 = 5. The first case writes
    // green over green, so setting a pixel does not by itself change the answer.
    const Case cases[] = {
        {"all alike", 0, 0, green, true},
        {"the last pixel differs", 2, 1, Color4B(120, 188, 96, 254), false},
        {"the first pixel differs in alpha", 0, 0, Color4B(120, 188, 96, 0), false},
        {"a middle pixel differs in red", 1, 0, Color4B(121, 188, 96, 255), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        ASSERT_TRUE(image.initWithColor(3, 2, green));
        image.setPixel(c.x, c.y, c.other);
        EXPECT_EQ(image.isOneColour(), c.oneColour);
    }
    EXPECT_TRUE(Image().isOneColour()) << "a picture without pixels";
}

} // namespace
} // namespace engine
