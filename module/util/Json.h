#pragma once
// JSON values: null, bool, number, string, array and object (a map sorted by key).
// Copies are cheap and share their content; the three in-place additions copy the content first
// when it is shared, so a change never shows through another copy. Parsing and writing use RapidJSON;
// strings are byte strings passed through without UTF-8 validation.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace json11 {

/// One JSON value; parse errors give the null value and an error text, never an exception.
class Json final {
public:
    /// The kind of a value.
    enum Type { NUL, NUMBER, BOOL, STRING, ARRAY, OBJECT };

    using array = std::vector<Json>;
    using object = std::map<std::string, Json>;

    /// The null value.
    Json() noexcept;
    /// The null value.
    Json(std::nullptr_t) noexcept;
    /// A number kept as a double.
    Json(double value);
    /// A number kept as an int (written without a fraction).
    Json(int value);
    /// A boolean.
    Json(bool value);
    /// A string of bytes.
    Json(const std::string& value);
    /// A string of bytes.
    Json(std::string&& value);
    /// A string of bytes.
    Json(const char* value);
    /// An array.
    Json(const array& values);
    /// An array.
    Json(array&& values);
    /// An object.
    Json(const object& values);
    /// An object.
    Json(object&& values);

    /// Anything with a to_json() member.
    template <class T, class = decltype(&T::to_json)>
    Json(const T& value) : Json(value.to_json())
    {
    }

    /// Maps with string keys and values convertible to Json.
    template <class M,
              typename std::enable_if<std::is_constructible<std::string, decltype(std::declval<M>().begin()->first)>::value
                                          && std::is_constructible<Json, decltype(std::declval<M>().begin()->second)>::value,
                                      int>::type
              = 0>
    Json(const M& values) : Json(object(values.begin(), values.end()))
    {
    }

    /// Sequences of values convertible to Json.
    template <class V,
              typename std::enable_if<std::is_constructible<Json, decltype(*std::declval<V>().begin())>::value
                                          && !std::is_constructible<std::string, V>::value,
                                      int>::type
              = 0>
    Json(const V& values) : Json(array(values.begin(), values.end()))
    {
    }

    /// Pointers would silently become booleans; refuse them.
    Json(void*) = delete;

    /// The kind of this value.
    Type type() const;

    bool is_null() const { return type() == NUL; }
    bool is_number() const { return type() == NUMBER; }
    bool is_bool() const { return type() == BOOL; }
    bool is_string() const { return type() == STRING; }
    bool is_array() const { return type() == ARRAY; }
    bool is_object() const { return type() == OBJECT; }

    /// The number as a double; 0 for other kinds.
    double number_value() const;
    /// The number as an int (a double is truncated and saturated to the int range, NaN gives 0); 0 for other kinds.
    int int_value() const;
    /// The boolean; false for other kinds.
    bool bool_value() const;
    /// The string; an empty string for other kinds.
    const std::string& string_value() const;
    /// The array's items; an empty array for other kinds.
    const array& array_items() const;
    /// The object's items; an empty object for other kinds.
    const object& object_items() const;

    /// The item at the index of an array; the null value when out of range or not an array.
    const Json& operator[](std::size_t index) const;
    /// The item under the key of an object; the null value when absent or not an object.
    const Json& operator[](const std::string& key) const;

    /// Appends the compact text form (sorted keys, no spaces) to the output.
    void dump(std::string& out) const;
    /// The compact text form.
    std::string dump() const;

    /// Parses standard JSON; on failure gives the null value and sets the error text (cleared on success).
    static Json parse(const std::string& in, std::string& err);
    /// Parses standard JSON from a zero-terminated text.
    static Json parse(const char* in, std::string& err);

    /// Appends the value to an array; other kinds are left as they are.
    void inster(const Json& value);
    /// Adds the key to an object when it is absent (an existing key keeps its value); other kinds are left as they are.
    void inster(const std::string& key, const Json& value);
    /// Whether an object holds the key; false for other kinds.
    bool hasObject(const std::string& key) const;

    /// Equal kinds and equal content (numbers compare by value, whether int or double).
    bool operator==(const Json& other) const;
    /// Orders by kind first, then by content.
    bool operator<(const Json& other) const;
    bool operator!=(const Json& other) const { return !(*this == other); }
    bool operator<=(const Json& other) const { return !(other < *this); }
    bool operator>(const Json& other) const { return other < *this; }
    bool operator>=(const Json& other) const { return !(*this < other); }

    struct Content;

private:
    /// Makes the content this value's own before it changes.
    Content& ownContent();

    std::shared_ptr<Content> _content;
};

} // namespace json11
