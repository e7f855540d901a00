#include "module/util/ZlibPacking.h"

#include <gtest/gtest.h>

#include <vector>
#include <zlib.h>

TEST(ZlibPacking, ZerosShrinkAndUnpackExactly)
{
    const std::vector<unsigned char> zeros(1000, 0);
    std::vector<unsigned char> packed(1013);
    unsigned long packedLength = packed.size();
    ASSERT_EQ(qv::zcompress(zeros.data(), zeros.size(), packed.data(), &packedLength), 0);
    EXPECT_LT(packedLength, 100u);
    EXPECT_EQ(packed[0], 0x78); // zlib stream header

    std::vector<unsigned char> unpacked(1000, 0xAA);
    unsigned long unpackedLength = unpacked.size();
    EXPECT_EQ(qv::zdecompress(packed.data(), packedLength, unpacked.data(), &unpackedLength), 0);
    EXPECT_EQ(unpackedLength, 1000u);
    EXPECT_EQ(unpacked, zeros);

    std::vector<unsigned char> small(999);
    unsigned long smallLength = small.size();
    EXPECT_EQ(qv::zdecompress(packed.data(), packedLength, small.data(), &smallLength), -5);
}

TEST(ZlibPacking, TooSmallDestinationForDataThatDoesNotShrink)
{
    std::vector<unsigned char> noise(256);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<unsigned char>((i * 7919u) ^ (i >> 3) * 131u);
    std::vector<unsigned char> packed(noise.size());
    unsigned long length = packed.size();
    EXPECT_EQ(qv::zcompress(noise.data(), noise.size(), packed.data(), &length), -5);

    packed.resize(compressBound(noise.size()));
    length = packed.size();
    EXPECT_EQ(qv::zcompress(noise.data(), noise.size(), packed.data(), &length), 0);
}

TEST(ZlibPacking, CorruptOrTruncatedInputIsReportedNotUnpacked)
{
    const std::string text(500, 'q');
    std::vector<unsigned char> packed(compressBound(text.size()));
    unsigned long packedLength = packed.size();
    ASSERT_EQ(qv::zcompress(reinterpret_cast<const unsigned char*>(text.data()), text.size(), packed.data(), &packedLength), 0);

    std::vector<unsigned char> out(1000);
    unsigned long outLength = out.size();
    const unsigned char garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(qv::zdecompress(garbage, sizeof garbage, out.data(), &outLength), -3);

    std::vector<unsigned char> flipped(packed.begin(), packed.begin() + packedLength);
    flipped.back() ^= 0xFF; // breaks the Adler-32 check
    outLength = out.size();
    EXPECT_EQ(qv::zdecompress(flipped.data(), flipped.size(), out.data(), &outLength), -3);

    outLength = out.size();
    EXPECT_NE(qv::zdecompress(packed.data(), packedLength / 2, out.data(), &outLength), 0);
}
