#pragma once
// A variant value: the engine's dictionaries (plists, stored settings, event payloads) are built of these.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;

/// An ordered list of values.
using ValueVector = std::vector<Value>;
/// A dictionary keyed by text; iteration order is unspecified (writers sort the keys).
using ValueMap = std::unordered_map<std::string, Value>;
/// A dictionary keyed by int.
using ValueMapIntKey = std::unordered_map<int, Value>;

/// One value of any of the types below; copies are deep.
///
/// Conversions never fail. Numbers convert numerically (to an integer by truncation towards zero,
/// clamped to the target's range; NaN gives 0), a bool gives 1 or 0, a string is read as a decimal
/// number from its start (leading spaces skipped; "12" is 12, "12.7" as int is 12, "abc" is 0).
/// asBool of a string is false for "", "0" and "false" and true otherwise; of a number, true when
/// it is not zero. asString formats numbers in their shortest exact form and bools as "true"/"false".
/// The types that cannot convert (none, vector, map, int-key map) give 0, false or the empty string,
/// and asValueVector/asValueMap/asValueMapIntKey of any other type give an empty container.
class Value {
public:
    /// The type a value holds.
    enum class Type { NONE, BYTE, INTEGER, UNSIGNED, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    /// The shared empty value, for lookups that find nothing.
    static const Value Null;

    Value() = default;
    explicit Value(unsigned char v);
    explicit Value(int v);
    explicit Value(unsigned int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    explicit Value(ValueMapIntKey v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return static_cast<Type>(_storage.index()); }
    /// True for a value of type NONE.
    bool isNull() const { return getType() == Type::NONE; }

    unsigned char asByte() const;
    int asInt() const;
    unsigned int asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asValueMapIntKey() const;

    /// Same type and same contents (containers compare deeply).
    bool operator==(const Value& other) const;

private:
    // Deep-copying owner of a container, so that Value can hold containers of itself.
    template <typename T>
    class Boxed {
    public:
        explicit Boxed(T value) : _ptr(std::make_unique<T>(std::move(value))) {}
        Boxed(const Boxed& other) : _ptr(std::make_unique<T>(*other._ptr)) {}
        Boxed(Boxed&&) noexcept = default;
        Boxed& operator=(const Boxed& other) { _ptr = std::make_unique<T>(*other._ptr); return *this; }
        Boxed& operator=(Boxed&&) noexcept = default;
        const T& get() const { return *_ptr; }
        bool operator==(const Boxed& other) const { return *_ptr == *other._ptr; }

    private:
        std::unique_ptr<T> _ptr;
    };

    // Alternatives in the order of Type.
    using Storage = std::variant<std::monostate, unsigned char, int, unsigned int, float, double, bool, std::string,
                                 Boxed<ValueVector>, Boxed<ValueMap>, Boxed<ValueMapIntKey>>;

    template <typename T>
    T asNumber() const;

    Storage _storage;
};

} // namespace engine
