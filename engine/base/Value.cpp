/*
 * Implements the variant value: construction, moves, conversions and comparison. Numeric reads
 * meet in asNumber, which widens whatever is stored to double and then narrows it to the requested
 * type. Container reads return references, falling back to a shared empty container when the type
 * does not match. The index of _storage doubles as the Type, so the two lists must keep the same
 * order.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Reads a decimal number from the start of the text, as strtod would but independent of the locale.
double parseLeadingNumber(const std::string& text)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are skipped by hand.
    while (begin != end && (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r'))
        ++begin;
    if (begin != end && *begin == '+')
        ++begin;
    double result = 0;
    // Text after the number is ignored, so "12px" gives 12. A number beyond the range of double,
    // such as "1e999", counts as an error and gives 0.
    if (std::from_chars(begin, end, result).ec != std::errc())
        return 0;
    return result;
}

// Truncates towards zero and clamps to the target's range; NaN gives 0.
template <typename T>
T clampToInteger(double number)
{
    // NaN would fail both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(number))
        return 0;
    // The limits are checked in double before the cast, since casting an out-of-range double is
    // undefined too. As a byte, 300 gives 255 and -5 gives 0; as an int, -2.7 gives -2.
    if (number <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (number >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(number);
}

template <typename T>
std::string shortestText(T number)
{
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same T, so the
    // float 0.1f gives "0.1" and not the longer digits of its double. It adds no terminator, hence
    // the string is built from the end pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

} // namespace

const Value Value::Null;

Value::Value(unsigned char v) : _storage(v) {}
Value::Value(int v) : _storage(v) {}
Value::Value(unsigned int v) : _storage(v) {}
Value::Value(float v) : _storage(v) {}
Value::Value(double v) : _storage(v) {}
Value::Value(bool v) : _storage(v) {}
// A null pointer becomes an empty STRING, not NONE, so isNull is false for it.
Value::Value(const char* v) : _storage(std::string(v ? v : "")) {}
Value::Value(std::string v) : _storage(std::move(v)) {}
// Containers are boxed because Value is still incomplete where the variant is declared.
Value::Value(ValueVector v) : _storage(Boxed<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _storage(Boxed<ValueMap>(std::move(v))) {}
Value::Value(ValueMapIntKey v) : _storage(Boxed<ValueMapIntKey>(std::move(v))) {}

Value::Value(const Value& other) = default;

// A moved-from value is left empty rather than holding a hollow container.
Value::Value(Value&& other) noexcept : _storage(std::move(other._storage))
{
    other._storage = std::monostate{};
}

Value& Value::operator=(const Value& other) = default;

Value& Value::operator=(Value&& other) noexcept
{
    // Without this check, moving a value onto itself would end with the reset below and lose its
    // contents.
    if (this != &other) {
        _storage = std::move(other._storage);
        other._storage = std::monostate{};
    }
    return *this;
}

Value::~Value() = default;

// Every conversion to a number goes through double, which holds all the stored integer types exactly.
template <typename T>
T Value::asNumber() const
{
    double number = 0;
    switch (getType()) {
    case Type::BYTE: number = std::get<unsigned char>(_storage); break;
    case Type::INTEGER: number = std::get<int>(_storage); break;
    case Type::UNSIGNED: number = std::get<unsigned int>(_storage); break;
    case Type::FLOAT: number = std::get<float>(_storage); break;
    case Type::DOUBLE: number = std::get<double>(_storage); break;
    case Type::BOOLEAN: number = std::get<bool>(_storage) ? 1 : 0; break;
    case Type::STRING: number = parseLeadingNumber(std::get<std::string>(_storage)); break;
    // Empty values and containers have no number; returning here skips the narrowing.
    default: return 0;
    }
    if constexpr (std::is_integral_v<T>)
        return clampToInteger<T>(number);
    else
        return static_cast<T>(number);
}

unsigned char Value::asByte() const { return asNumber<unsigned char>(); }
int Value::asInt() const { return asNumber<int>(); }
unsigned int Value::asUnsignedInt() const { return asNumber<unsigned int>(); }
float Value::asFloat() const { return asNumber<float>(); }
double Value::asDouble() const { return asNumber<double>(); }

bool Value::asBool() const
{
    switch (getType()) {
    case Type::BOOLEAN: return std::get<bool>(_storage);
    case Type::STRING: {
        const std::string& text = std::get<std::string>(_storage);
        // The match is exact and not numeric: "0.0" and "False" are true, although asInt gives 0
        // for both.
        return !(text.empty() || text == "0" || text == "false");
    }
    // Types without a number arrive here as 0 and so give false; a NaN compares unequal to 0 and
    // gives true.
    default: return asDouble() != 0;
    }
}

std::string Value::asString() const
{
    switch (getType()) {
    // std::to_string promotes the byte to int, so 65 gives "65" and not "A".
    case Type::BYTE: return std::to_string(std::get<unsigned char>(_storage));
    case Type::INTEGER: return std::to_string(std::get<int>(_storage));
    case Type::UNSIGNED: return std::to_string(std::get<unsigned int>(_storage));
    case Type::FLOAT: return shortestText(std::get<float>(_storage));
    case Type::DOUBLE: return shortestText(std::get<double>(_storage));
    case Type::BOOLEAN: return std::get<bool>(_storage) ? "true" : "false";
    case Type::STRING: return std::get<std::string>(_storage);
    default: return {};
    }
}

const ValueVector& Value::asValueVector() const
{
    // The reference points either to this shared container or into the value itself. In the second
    // case it lasts only until the value is assigned to, moved from or destroyed.
    static const ValueVector empty;
    const auto* boxed = std::get_if<Boxed<ValueVector>>(&_storage);
    return boxed ? boxed->get() : empty;
}

const ValueMap& Value::asValueMap() const
{
    static const ValueMap empty;
    const auto* boxed = std::get_if<Boxed<ValueMap>>(&_storage);
    return boxed ? boxed->get() : empty;
}

const ValueMapIntKey& Value::asValueMapIntKey() const
{
    static const ValueMapIntKey empty;
    const auto* boxed = std::get_if<Boxed<ValueMapIntKey>>(&_storage);
    return boxed ? boxed->get() : empty;
}

bool Value::operator==(const Value& other) const
{
    // The variant compares the held type first, so an int 1 and a double 1.0 are unequal even
    // though asInt gives 1 for both.
    return _storage == other._storage;
}

} // namespace engine
