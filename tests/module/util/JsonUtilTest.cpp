/*
 * Checks the conversion between engine values and JSON in both directions. Integers travel as
 * strings tagged INT, because JSON has one number type and could not tell a whole number from a
 * double on the way back. Where a test starts from a filled target, the entry already there wins
 * over the incoming one with the same key.
 */
#include "module/util/JsonUtil.h"

#include <gtest/gtest.h>

using engine::Value;

TEST(JsonUtil, EngineValuesBecomeJsonWithTaggedInts)
{
    const engine::ValueMap map{{"i", Value(7)},
                               {"f", Value(0.5f)},
                               {"s", Value("text")},
                               {"b", Value(true)},
                               {"v", Value(engine::ValueVector{Value(1), Value("x")})},
                               {"m", Value(engine::ValueMap{{"n", Value(-3)}})},
                               {"none", Value()}};
    json11::Json out;
    JsonUtil::generateElementForDict(map, out);
    // json11 keeps object members sorted by key, so the dump has a fixed order whatever the order
    // in the engine map. Nested maps and lists are tagged too: -3 becomes INT-3.
    EXPECT_EQ(out.dump(), R"({"b":true,"f":0.5,"i":"INT7","m":{"n":"INT-3"},"none":null,"s":"text","v":["INT1","x"]})");

    json11::Json existing = json11::Json::object{{"i", "kept"}};
    JsonUtil::mygenerateElementForDict(map, existing);
    EXPECT_EQ(existing["i"].string_value(), "kept");
    EXPECT_EQ(existing["s"].string_value(), "text");
}

TEST(JsonUtil, JsonComesBackAsEngineValues)
{
    std::string err;
    const json11::Json json = json11::Json::parse(
        R"({"i":"INT42","big":"INT99999999999","s":"INTERVAL","d":2.5,"b":false,"a":["INT1",3],"o":{"k":"v"},"n":null})", err);
    ASSERT_TRUE(err.empty());
    engine::ValueMap out{{"d", Value("already here")}};
    JsonUtil::ConvertJsonObjectToValueMap(json, out);
    EXPECT_EQ(out.at("i").getType(), Value::Type::INTEGER);
    EXPECT_EQ(out.at("i").asInt(), 42);
    // Digits beyond the range of int are clamped to its largest value instead of wrapping round.
    EXPECT_EQ(out.at("big").asInt(), 2147483647);
    EXPECT_EQ(out.at("s").asInt(), 0); // "INT" then no digits: the int 0
    EXPECT_EQ(out.at("d").asString(), "already here");
    EXPECT_EQ(out.at("b").getType(), Value::Type::BOOLEAN);
    ASSERT_EQ(out.at("a").asValueVector().size(), 2u);
    EXPECT_EQ(out.at("a").asValueVector()[0].getType(), Value::Type::INTEGER);
    // The bare 3 has no tag, so it arrives as a double although it is whole.
    EXPECT_EQ(out.at("a").asValueVector()[1].getType(), Value::Type::DOUBLE);
    EXPECT_EQ(out.at("o").asValueMap().at("k").asString(), "v");
    EXPECT_TRUE(out.at("n").isNull());
}
