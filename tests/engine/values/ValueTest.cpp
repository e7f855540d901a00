/*
 * Pins down how Value converts, compares, copies and moves. A table drives the four common
 * conversions over many source types; the other tests cover clamping, type tags, containers and
 * ownership. Conversions never fail here: a source with no sensible reading gives zero, false or
 * an empty result.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;

// One source value with the result expected from each conversion; name labels the row in a failure
// message.
struct ConversionCase {
    const char* name;
    Value value;
    int asInt;
    double asDouble;
    bool asBool;
    std::string asString;
};

TEST(Value, ConvertsBetweenTypes)
{
    // Text gives the number it starts with, so "  -3x" reads as -3 while asString keeps the spaces
    // and the tail. As a bool, text is false only for "", "0" and "false" among these rows: "abc"
    // is true although its number is 0. Out-of-range numbers clamp, so 4000000000 becomes INT_MAX
    // as an int but stays whole as a double.
    const ConversionCase cases[] = {
        {"int", Value(12), 12, 12, true, "12"},
        {"negative int", Value(-7), -7, -7, true, "-7"},
        {"decimal text", Value("12"), 12, 12, true, "12"},
        {"fraction text", Value("12.7"), 12, 12.7, true, "12.7"},
        {"text with a tail", Value("  -3x"), -3, -3, true, "  -3x"},
        {"words", Value("abc"), 0, 0, true, "abc"},
        {"text true", Value("true"), 0, 0, true, "true"},
        {"text 1", Value("1"), 1, 1, true, "1"},
        {"text false", Value("false"), 0, 0, false, "false"},
        {"text 0", Value("0"), 0, 0, false, "0"},
        {"empty text", Value(""), 0, 0, false, ""},
        {"null text pointer", Value(static_cast<const char*>(nullptr)), 0, 0, false, ""},
        {"double truncates", Value(2.9), 2, 2.9, true, "2.9"},
        {"negative double truncates", Value(-2.9), -2, -2.9, true, "-2.9"},
        {"huge double clamps", Value(1e20), INT_MAX, 1e20, true, "1e+20"},
        {"float prints short", Value(0.1f), 0, static_cast<double>(0.1f), true, "0.1"},
        {"zero float", Value(0.0f), 0, 0, false, "0"},
        {"bool", Value(true), 1, 1, true, "true"},
        {"false", Value(false), 0, 0, false, "false"},
        {"byte", Value(static_cast<unsigned char>(200)), 200, 200, true, "200"},
        {"big unsigned clamps", Value(4000000000u), INT_MAX, 4e9, true, "4000000000"},
        {"none", Value(), 0, 0, false, ""},
        {"vector", Value(ValueVector{Value(5)}), 0, 0, false, ""},
        {"map", Value(ValueMap{{"a", Value(5)}}), 0, 0, false, ""},
        {"int-key map", Value(ValueMapIntKey{{1, Value(5)}}), 0, 0, false, ""},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // The float row expects 0.1f widened to double, which differs from the double 0.1 by more
        // than this comparison tolerates.
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, ClampsToNarrowTypes)
{
    // Values outside the target type stop at its nearest limit instead of wrapping: -1 gives 0,
    // not 4294967295, and 300 gives 255, not 44.
    EXPECT_EQ(Value(-1).asUnsignedInt(), 0u);
    EXPECT_EQ(Value(300).asByte(), 255);
    EXPECT_EQ(Value(-5).asByte(), 0);
    // A NaN has no int value and casting one is undefined in C++, so the expected answer for this
    // text is a plain 0.
    EXPECT_EQ(Value("nan").asInt(), 0);
    EXPECT_EQ(Value(-1e20).asInt(), INT_MIN);
    EXPECT_FLOAT_EQ(Value("2.5").asFloat(), 2.5f);
}

TEST(Value, ReportsItsType)
{
    EXPECT_EQ(Value().getType(), Value::Type::NONE);
    EXPECT_TRUE(Value().isNull());
    EXPECT_TRUE(Value::Null.isNull());
    // The constructor's argument type picks the tag, so the cast matters: a bare 1 would be stored
    // as INTEGER.
    EXPECT_EQ(Value(static_cast<unsigned char>(1)).getType(), Value::Type::BYTE);
    EXPECT_EQ(Value(1).getType(), Value::Type::INTEGER);
    EXPECT_EQ(Value(1u).getType(), Value::Type::UNSIGNED);
    EXPECT_EQ(Value(1.0f).getType(), Value::Type::FLOAT);
    EXPECT_EQ(Value(1.0).getType(), Value::Type::DOUBLE);
    EXPECT_EQ(Value(true).getType(), Value::Type::BOOLEAN);
    EXPECT_EQ(Value("x").getType(), Value::Type::STRING);
    EXPECT_EQ(Value(std::string("x")).getType(), Value::Type::STRING);
    EXPECT_EQ(Value(ValueVector{}).getType(), Value::Type::VECTOR);
    EXPECT_EQ(Value(ValueMap{}).getType(), Value::Type::MAP);
    EXPECT_EQ(Value(ValueMapIntKey{}).getType(), Value::Type::INT_KEY_MAP);
    // Null means holding no value at all; a stored zero is still a value.
    EXPECT_FALSE(Value(0).isNull());
}

TEST(Value, ContainersOfOtherTypesReadAsEmpty)
{
    // Asking for the wrong container gives an empty one, so callers may read it without checking
    // the type first. One container type isn't converted to another either.
    const Value text("abc");
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_TRUE(text.asValueMap().empty());
    EXPECT_TRUE(text.asValueMapIntKey().empty());
    EXPECT_TRUE(Value(ValueMap{{"a", Value(1)}}).asValueVector().empty());
}

TEST(Value, CopiesAreDeepAndMovesLeaveNone)
{
    ValueMap inner{{"n", Value(1)}, {"list", Value(ValueVector{Value("a"), Value(2.5)})}};
    Value original(ValueMap{{"inner", Value(inner)}, {"keys", Value(ValueMapIntKey{{7, Value(true)}})}});

    Value copy = original;
    EXPECT_EQ(copy, original);
    // Equality alone would also pass if both shared one map; different addresses show that the
    // copy owns its own.
    EXPECT_NE(&copy.asValueMap(), &original.asValueMap());
    EXPECT_EQ(copy.asValueMap().at("inner").asValueMap().at("list").asValueVector().at(1).asDouble(), 2.5);
    EXPECT_TRUE(copy.asValueMap().at("keys").asValueMapIntKey().at(7).asBool());

    Value moved = std::move(original);
    // The copy stands in for the original here, since the move has emptied that one.
    EXPECT_EQ(moved, copy);
    EXPECT_TRUE(original.isNull()); // NOLINT(bugprone-use-after-move): the moved-from state is defined
    EXPECT_TRUE(original.asValueMap().empty());

    // Overwriting the copy must leave the moved value alone: it still has its two keys, "inner"
    // and "keys".
    copy = Value(3);
    EXPECT_EQ(copy.asInt(), 3);
    EXPECT_EQ(moved.asValueMap().size(), 2u);
}

TEST(Value, EqualityNeedsSameTypeAndContents)
{
    EXPECT_EQ(Value(1), Value(1));
    // The type is compared along with the contents, so the number 1 is unequal to itself when
    // stored as unsigned, double or text.
    EXPECT_NE(Value(1), Value(1u));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_NE(Value(ValueVector{Value(1)}), Value(ValueVector{Value(2)}));
    EXPECT_EQ(Value(ValueMap{{"a", Value("x")}}), Value(ValueMap{{"a", Value("x")}}));
}

} // namespace
