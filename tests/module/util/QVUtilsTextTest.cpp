/*
 * Covers the text helpers: printf-style formatting with a length limit, splitting at a separator,
 * reading ints out of engine values and filtering text down to its multi-byte characters. The
 * helpers are called statically, so the cases do not depend on each other.
 */
#include "module/util/QVUtils.h"

#include <gtest/gtest.h>

TEST(QVUtilsText, SprintfCutsLongOutput)
{
    const std::string long3000(3000, 'x');
    // Longer output is cut without an error. The limits 2047 and 20479 are one below 2048 and
    // 20480, which leaves room for a terminating zero.
    EXPECT_EQ(QVUtils::sprintf("%s", long3000.c_str()), std::string(2047, 'x'));
    EXPECT_EQ(QVUtils::sprintf("%d-%s", 7, "a"), "7-a");
    const std::string long30000(30000, 'y');
    EXPECT_EQ(QVUtils::sprintf_long("%s", long30000.c_str()), std::string(20479, 'y'));
    EXPECT_EQ(QVUtils::sprintf_long("%s", long3000.c_str()), long3000);
}

TEST(QVUtilsText, SplitsLikeReadingLines)
{
    using Pieces = std::vector<std::string>;
    // A separator ends a piece, as a newline ends a line, so the last comma opens no fourth, empty
    // piece.
    EXPECT_EQ(QVUtils::splitString("a,,b,", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(QVUtils::splitString("", ','), Pieces{});
    EXPECT_EQ(QVUtils::splitString(",a", ','), (Pieces{"", "a"}));
    EXPECT_EQ(QVUtils::splitString("abc", ','), Pieces{"abc"});
    // One separator ends one empty piece, whereas the empty text above has no piece at all.
    EXPECT_EQ(QVUtils::splitString(",", ','), Pieces{""});
}

TEST(QVUtilsText, ReadsIntsFromEngineValues)
{
    using engine::Value;
    struct Case {
        Value value;
        bool compatible;
        int number;
    };
    // The number is read after the first four characters, whether or not they are LONG: "12345"
    // gives 5 and "12" gives 0, though neither counts as compatible. A caller that must tell a
    // real 0 from no number has to ask isValueIntCompatible first. Numbers too large for int are
    // clamped.
    const Case cases[] = {
        {Value(17), true, 17},
        {Value("LONG123"), true, 123},
        {Value("12"), false, 0},
        {Value("12345"), false, 5},
        {Value("LONG"), true, 0},
        {Value("LONG99999999999"), true, 2147483647},
        {Value(2.5f), false, 0},
        {Value(true), false, 0},
        {Value(), false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QVUtils::isValueIntCompatible(c.value), c.compatible) << c.value.asString();
        EXPECT_EQ(QVUtils::getIntFromValue(c.value), c.number) << c.value.asString();
    }
    const engine::ValueMap dictionary{{"a", Value(1)}};
    EXPECT_EQ(QVUtils::getFromDictionary(dictionary, "a").asInt(), 1);
    EXPECT_TRUE(QVUtils::getFromDictionary(dictionary, "b").isNull());
}

TEST(QVUtilsText, MultiByteFilterKeepsOnlyWholeSequences)
{
    EXPECT_EQ(QVStringUtils::check_input_str(""), "");
    // Single-byte characters are dropped: a, b, z and the exclamation mark go, while the two-byte
    // and the three-byte character stay.
    EXPECT_EQ(QVStringUtils::check_input_str("ab\xc3\xa9z\xe4\xb8\xad!"), "\xc3\xa9\xe4\xb8\xad");
    EXPECT_EQ(QVStringUtils::check_input_str("\xf0\x9f\x98\x80x"), ""); // the lead before 0x9F is dropped, then the rest
    EXPECT_EQ(QVStringUtils::check_input_str("\xf0\x90\x80\x80"), "\xf0\x90\x80\x80");
    EXPECT_EQ(QVStringUtils::check_input_str("\xd0\x96\x80"), ""); // leads 0xD0-0xDF and stray continuations
    EXPECT_EQ(QVStringUtils::check_input_str("\xe4\xb8"), "\xe4\xb8");   // cut at the end, never read past it
}
