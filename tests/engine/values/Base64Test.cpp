#include "engine/base/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(engine::base64Encode(std::string_view(plain)), encoded);
        std::vector<uint8_t> decoded;
        ASSERT_TRUE(engine::base64Decode(encoded, decoded));
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain);
    }
}

TEST(Base64, RoundTripsEveryByteValue)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<uint8_t>(255 - i));
    for (size_t length : {size_t{254}, size_t{255}, size_t{256}}) {
        const std::vector<uint8_t> input(bytes.begin(), bytes.begin() + static_cast<long>(length));
        const std::string text = engine::base64Encode(input);
        EXPECT_EQ(text.size() % 4, 0u);
        std::vector<uint8_t> decoded;
        ASSERT_TRUE(engine::base64Decode(text, decoded));
        EXPECT_EQ(decoded, input);
    }
}

TEST(Base64, RejectsInvalidTextAndLeavesTheOutputEmpty)
{
    const char* cases[] = {
        "Zg=",       // length not a multiple of 4
        "Z",         // a lone digit
        "Zg=a",      // text after padding
        "=Zg=",      // padding first
        "Z===",      // too much padding
        "====",      // nothing but padding
        "Zg==Zg==",  // padding in the middle
        "Zm9v\nZm9v", // line break
        "Zm 9",      // space
        "Zm9-",      // URL-safe alphabet
        "Zm9_",
        "\xff\xff\xff\xff",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::vector<uint8_t> out{1, 2, 3};
        EXPECT_FALSE(engine::base64Decode(text, out));
        EXPECT_TRUE(out.empty());
    }
}

TEST(Base64, NeverReadsPastTheGivenLength)
{
    // The view stops before the padding; the bytes after it must not be looked at.
    const char buffer[] = "Zm9vYg==";
    std::vector<uint8_t> out;
    EXPECT_TRUE(engine::base64Decode(std::string_view(buffer, 4), out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "foo");
    EXPECT_FALSE(engine::base64Decode(std::string_view(buffer, 6), out));
}

} // namespace
