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

void appendChunk(std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& data)
{
    const auto size = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        png.push_back(static_cast<unsigned char>(size >> shift));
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
    for (const std::uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<unsigned char>(side >> shift));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    appendChunk(png, "IEND", {});
    return png;
}

TEST(Image, HeadersClaimingMorePixelsThanTheBudgetAreRefusedBeforeDecoding)
{
    struct Case {
        std::uint32_t width, height;
    };
    // Each side within the limit, but the whole far beyond what a picture may take in memory.
    for (const Case c : {Case{16384, 16384}, Case{16384, 1025}, Case{4097, 4096}}) {
        const std::vector<unsigned char> png = pngClaiming(c.width, c.height);
        test::LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageData(png)) << c.width << " x " << c.height;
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

} // namespace
} // namespace engine
