// JSON as every server reply, the key-value store and the account file carry it: what parses must
// write and parse back to the same value, every number to the same bits. The reader of the small
// requests' replies gets the same text.

#include "tests/fuzz/FuzzTarget.h"

#include "module/net/ConnectionHandler.h"
#include "module/util/Json.h"

#include <cstring>

using json11::Json;

namespace {

bool sameBits(const Json& a, const Json& b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Json::NUMBER: {
        const double x = a.number_value();
        const double y = b.number_value();
        // Zero is written without its sign.
        return (x == 0 && y == 0) || std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Json::ARRAY: {
        const Json::array& xs = a.array_items();
        const Json::array& ys = b.array_items();
        if (xs.size() != ys.size())
            return false;
        for (std::size_t i = 0; i < xs.size(); ++i)
            if (!sameBits(xs[i], ys[i]))
                return false;
        return true;
    }
    case Json::OBJECT: {
        const Json::object& xs = a.object_items();
        const Json::object& ys = b.object_items();
        if (xs.size() != ys.size())
            return false;
        for (auto x = xs.begin(), y = ys.begin(); x != xs.end(); ++x, ++y)
            if (x->first != y->first || !sameBits(x->second, y->second))
                return false;
        return true;
    }
    default:
        return a == b;
    }
}

} // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    const Json record = Json::object{
        {"pairs", Json::object{{"MISC_DATA", "eJxjYGBgAAAABQAB"}, {"GENERAL_INFO", ""}}},
        {"numbers", Json::array{0, -1, 2147483647, 1e15, 0.1, 5e-324, 1.7976931348623157e308, -2.5e-308}},
        {"nested", Json::array{Json::array{Json::object{{"k", nullptr}}}, true, false}},
        {"text", std::string("\xff\xfe\0\"\\\n\t\x01/\xe4\xb8\xad", 13)},
    };
    return {record.dump(), "[1e-324]", "[143013011e301]", "{\"a\":1} ", "\"\\u00e9\\ud83d\\ude00\"", "-0"};
}

void setUp() {}

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)ConnectionHandler::parseJSON(text);
    std::string error;
    const Json value = Json::parse(text, error);
    if (!error.empty()) {
        fuzz::check(value.is_null(), "a failed parse gives null");
        return 0;
    }
    const std::string written = value.dump();
    const Json back = Json::parse(written, error);
    fuzz::check(error.empty(), "what we write parses", written);
    fuzz::check(back == value && sameBits(back, value), "what we write reads back the same", written);
    fuzz::check(back.dump() == written, "writing is stable", written);
    return 0;
}
