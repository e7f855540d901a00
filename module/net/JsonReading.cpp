/*
 * Stateless helpers that turn doubtful JSON input into plain values without reporting errors.
 */
#include "module/net/JsonReading.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace jsonreading {

json11::Json parseText(const std::string& text)
{
    std::string error;
    // The error text is dropped, so callers see only null.
    return json11::Json::parse(text, error);
}

int32_t decimalTextAsInt32(const json11::Json& value)
{
    if (!value.is_string())
        return 0;
    const unsigned long long number = std::strtoull(value.string_value().c_str(), nullptr, 10);
    // Keeps the low 32 bits: "4294967297" gives 1 and "4294967295" gives -1.
    return static_cast<int32_t>(static_cast<uint32_t>(number));
}

int32_t saturatedProduct(int32_t a, int32_t b)
{
    // Widened before multiplying: 100000 x 100000 is 10000000000, then clamped to 2147483647.
    const int64_t product = static_cast<int64_t>(a) * b;
    return static_cast<int32_t>(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

} // namespace jsonreading
