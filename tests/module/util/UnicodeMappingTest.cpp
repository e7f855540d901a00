#include "module/util/UnicodeMapping.h"

#include <gtest/gtest.h>

TEST(UnicodeMapping, MapsSingleCharacters)
{
    struct Case {
        uint32_t code, upper, lower;
    };
    const Case cases[] = {
        {0x0061, 0x0041, 0x0061}, {0x0041, 0x0041, 0x0061}, {0x00DF, 0x00DF, 0x00DF}, // no single upper letter
        {0x4E2D, 0x4E2D, 0x4E2D},                                                     // outside the table
        {0x0130, 0x0130, 0x0069}, {0x0131, 0x0049, 0x0131}, {0x01C5, 0x01C4, 0x01C6}, // title-case digraph
        {0x1FB3, 0x1FBC, 0x1FB3}, {0x1FBC, 0x1FBC, 0x1FB3}, // ypogegrammeni maps to the title-case form
        {0x03C2, 0x03A3, 0x03C2}, {0x0451, 0x0401, 0x0451}, {0xFF41, 0xFF21, 0xFF41}, {0xFF5A, 0xFF3A, 0xFF5A},
        {0x0040, 0x0040, 0x0040}, {0xFF5B, 0xFF5B, 0xFF5B}, {0x1F600, 0x1F600, 0x1F600},
        {0x13A0, 0x13A0, 0x13A0}, // Cherokee gained lower case only after the table's version
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unicodeMapping_toUpper(c.code), c.upper) << std::hex << c.code;
        EXPECT_EQ(unicodeMapping_toLower(c.code), c.lower) << std::hex << c.code;
    }
}
