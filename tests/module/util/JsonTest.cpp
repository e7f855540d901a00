/*
 * Pins down the JSON value type from several sides: text to value and back, refusal of malformed
 * or out-of-range input, and reading and changing values in memory. A parse reports failure by
 * returning null and filling the error text, so the two are checked together. Several round trips
 * compare bytes or bit patterns, because saved data must come back exactly as written, and
 * additions to one value must not show in its copies.
 */
#include "module/util/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

using json11::Json;

TEST(Json, ParsesAndDumpsCompactWithSortedKeys)
{
    std::string err;
    const Json value = Json::parse(R"( {"b": [1, 2.5, true, null], "a": "x", "c": {"z": -3, "y": 1e3}} )", err);
    EXPECT_TRUE(err.empty());
    ASSERT_TRUE(value.is_object());
    EXPECT_EQ(value["b"][1].number_value(), 2.5);
    EXPECT_EQ(value["c"]["z"].int_value(), -3);
    EXPECT_EQ(value.dump(), R"({"a":"x","b":[1,2.5,true,null],"c":{"y":1000,"z":-3}})");
}

TEST(Json, RawBytesAndEscapesSurviveARoundTrip)
{
    // Invalid UTF-8, a zero byte and control characters: saved files depend on bytes passing through.
    const std::string bytes = std::string("\xff\xfe", 2) + std::string(1, '\0') + "\"\\\n\t\x01/\xe4\xb8\xad";
    const Json original(Json::object{{"k", bytes}});
    const std::string text = original.dump();
    std::string err;
    const Json back = Json::parse(text, err);
    EXPECT_TRUE(err.empty()) << err;
    // Strings compare by length as well, so text lost after the zero byte would show here.
    EXPECT_EQ(back["k"].string_value(), bytes);
    EXPECT_EQ(back, original);
}

TEST(Json, ParseErrorsGiveNullAndAnErrorText)
{
    // In order: no text, an unclosed object, a trailing comma, a missing comma, a cut-off literal,
    // text after the value and an unclosed string.
    const char* bad[] = {"", "{", "{\"a\":1,}", "[1 2]", "nul", "{\"a\":1} x", "\"open"};
    for (const char* text : bad) {
        std::string err;
        const Json value = Json::parse(text, err);
        EXPECT_TRUE(value.is_null()) << text;
        EXPECT_FALSE(err.empty()) << text;
    }
    // Filled beforehand to show that a successful parse empties it.
    std::string err = "stale";
    EXPECT_EQ(Json::parse("  7 ", err), Json(7));
    EXPECT_TRUE(err.empty());
}

TEST(Json, RefusesDeepNestingWithoutCrashing)
{
    std::string err;
    // A parser that recursed once per bracket without a limit would exhaust the stack here; 150
    // levels must still pass.
    EXPECT_TRUE(Json::parse(std::string(100000, '['), err).is_null());
    EXPECT_FALSE(err.empty());
    const std::string fine = std::string(150, '[') + std::string(150, ']');
    EXPECT_TRUE(Json::parse(fine, err).is_array());
}

TEST(Json, NumbersConvertSafely)
{
    std::string err;
    // Conversion to int cuts toward zero and clamps at the limits of int, while number_value keeps
    // the full 3e9.
    EXPECT_EQ(Json(3.9).int_value(), 3);
    EXPECT_EQ(Json(-3.9).int_value(), -3);
    EXPECT_EQ(Json::parse("3000000000", err).int_value(), 2147483647);
    EXPECT_EQ(Json::parse("-3000000000", err).int_value(), -2147483647 - 1);
    EXPECT_EQ(Json::parse("3000000000", err).number_value(), 3e9);
    EXPECT_EQ(Json(5).dump(), "5");
    EXPECT_EQ(Json(0.25).dump(), "0.25");
    // JSON cannot express infinity, so it is written as null.
    EXPECT_EQ(Json(1.0 / 0.0).dump(), "null");
    EXPECT_EQ(Json(2), Json(2.0));
}

TEST(Json, DoublesComeBackBitForBit)
{
    double tenTenths = 0;
    // The sum falls just short of 1.0; printing too few digits would turn it into 1.
    for (int i = 0; i < 10; ++i)
        tenTenths += 0.1;
    const double values[] = {tenTenths, 0.9936527282127801, 0.26761136341805699, 5.4097607429647384e+124,
                             1.3927926388013963e-143, 0.1, -2.5e-308, 1.7976931348623157e308};
    for (const double value : values) {
        const std::string text = Json(Json::array{value}).dump();
        std::string err;
        EXPECT_EQ(Json::parse(text, err)[0].number_value(), value) << text;
        EXPECT_TRUE(err.empty()) << err;
    }
    // Every finite bit pattern, subnormals included, must survive a save and a load.
    std::mt19937_64 bits(13);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t pattern = bits();
        double value;
        std::memcpy(&value, &pattern, sizeof value);
        // Infinity and NaN have no JSON form, and zero has no exponent for the scaling below.
        if (!std::isfinite(value) || value == 0)
            continue;
        // Dividing by the power of two leaves a fraction from 1 up to 2, which is scaled to an
        // exponent between -1059 and -1021 for odd i. Doubles with an exponent below -1022 are
        // subnormal and carry fewer bits.
        if (i % 2)
            value = std::ldexp(std::fabs(value) / std::pow(2.0, std::ilogb(value)), -1060 + i % 40); // subnormal
        std::string err;
        const double back = Json::parse(Json(Json::array{value}).dump(), err)[0].number_value();
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << Json(Json::array{value}).dump();
    }
}

TEST(Json, NumbersAreReadExactlyOrRefused)
{
    struct Case {
        const char* text;
        bool parses;
        double value;
    };
    // The range is judged on the whole number, not on its exponent: 1e-29 times 1e330 is 1e301 and
    // is read, while times 1e340 it is 1e311 and is refused. In the same way 1e20 times 1e-20 is
    // read as 1.
    const Case cases[] = {
        {"[1e-324]", true, 0.0},           // below the smallest double: rounds to zero, never NaN
        {"[-1e-400]", true, -0.0},
        {"[3e-324]", true, 4.9406564584124654e-324},
        {"[1.1111111111111111e-340]", true, 0.0},
        {"[143013011e301]", false, 0},     // beyond the double range
        {"[1e309]", false, 0},
        {"[-1.8e308]", false, 0},
        {"[0.00000000000000000000000000001e330]", true, 1e301},
        {"[0.00000000000000000000000000001e340]", false, 0},
        {"[100000000000000000000e-20]", true, 1.0},
        {"[1.7976931348623157e308]", true, 1.7976931348623157e308},
        {"[9007199254740993]", true, 9007199254740992.0}, // ties round to even
        {"[-3000000000]", true, -3e9},
    };
    for (const Case& c : cases) {
        std::string err;
        const Json value = Json::parse(c.text, err);
        if (!c.parses) {
            EXPECT_TRUE(value.is_null()) << c.text;
            EXPECT_FALSE(err.empty()) << c.text;
            continue;
        }
        ASSERT_TRUE(err.empty()) << c.text << ": " << err;
        const double number = value[0].number_value();
        // Compares bits, since == would take -0.0 for 0.0.
        EXPECT_EQ(std::memcmp(&number, &c.value, sizeof number), 0) << c.text << " read as " << number;
    }
}

TEST(Json, RefusesTextAfterAZeroByte)
{
    std::string err;
    // The length is passed so that the zero byte and what follows are part of the text. Even as
    // the last byte, a zero does not count as white space.
    EXPECT_TRUE(Json::parse(std::string("[1]\0x", 5), err).is_null());
    EXPECT_FALSE(err.empty());
    EXPECT_TRUE(Json::parse(std::string("[1] \0", 5), err).is_null());
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(Json::parse(std::string("[1] \r\n\t"), err), Json(Json::array{1}));
    EXPECT_TRUE(err.empty()) << err;
}

TEST(Json, WrongKindAccessorsGiveEmptyValues)
{
    const Json text("abc");
    EXPECT_EQ(text.int_value(), 0);
    EXPECT_FALSE(text.bool_value());
    EXPECT_TRUE(text.array_items().empty());
    // A null result instead of a failure lets lookups be chained over values of the wrong kind.
    EXPECT_TRUE(text["key"].is_null());
    EXPECT_TRUE(text[3].is_null());
    EXPECT_EQ(Json(7).string_value(), "");
    EXPECT_TRUE(Json(Json::array{1})[1].is_null());
}

TEST(Json, InsterAppendsToArraysAndAddsOnlyAbsentKeys)
{
    Json list = Json::array{};
    list.inster(1);
    list.inster("two");
    EXPECT_EQ(list.dump(), R"([1,"two"])");

    Json dict = Json::object{};
    dict.inster("a", 1);
    dict.inster("a", 2);
    dict.inster("b", Json::array{true});
    EXPECT_EQ(dict.dump(), R"({"a":1,"b":[true]})");
    EXPECT_TRUE(dict.hasObject("a"));
    EXPECT_FALSE(dict.hasObject("c"));
}

TEST(Json, AdditionsLeaveOtherKindsAlone)
{
    for (Json value : {Json(), Json(1), Json("s"), Json(true), Json(Json::array{}), Json(Json::object{})}) {
        const std::string before = value.dump();
        // Each form is skipped for the one kind it is meant to change; null in particular must not
        // turn into a container.
        if (!value.is_array())
            value.inster(5);
        if (!value.is_object())
            value.inster("k", 5);
        EXPECT_EQ(value.dump(), before);
        if (!value.is_object()) {
            EXPECT_FALSE(value.hasObject("k")) << before;
        }
    }
}

TEST(Json, ChangingOneCopyLeavesTheOtherAsItWas)
{
    Json first = Json::object{{"a", 1}};
    const Json second = first;
    first.inster("b", 2);
    EXPECT_EQ(second.dump(), R"({"a":1})");
    EXPECT_EQ(first.dump(), R"({"a":1,"b":2})");

    // A value added to itself goes in as it was, not as a loop that could never be written out.
    Json list = Json::array{1};
    list.inster(list);
    EXPECT_EQ(list.dump(), "[1,[1]]");
    first.inster("self", first);
    EXPECT_EQ(first.dump(), R"({"a":1,"b":2,"self":{"a":1,"b":2}})");
}

TEST(Json, ConvertsStandardContainers)
{
    const std::map<std::string, int> map{{"x", 1}};
    const std::vector<std::string> list{"p", "q"};
    EXPECT_EQ(Json(map).dump(), R"({"x":1})");
    EXPECT_EQ(Json(list).dump(), R"(["p","q"])");
    // Values of different kinds have an order too, with null before numbers.
    EXPECT_LT(Json(), Json(1));
    EXPECT_LT(Json("a"), Json("b"));
}
