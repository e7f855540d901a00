/*
 * Holds each JSON value as a shared pointer to a variant, so copying a value copies only the
 * pointer. Parsing runs RapidJSON's event reader into Builder, which converts number texts itself,
 * stacks open containers and hands over the finished root. Writing walks the value recursively
 * into a RapidJSON writer. Accessors answer a wrong kind with zero, false or a shared empty value
 * instead of failing, so lookups can be chained. Both inster forms go through ownContent, the
 * copy-on-write step; a new mutator has to do the same, or its change would show in other copies.
 */
#include "module/util/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

namespace json11 {

// The order of the alternatives matters: type() maps the variant's index to a Type, so index 1 is
// NUMBER and index 2 is BOOL. Adding or moving an alternative means changing that switch as well.
struct Json::Content {
    // Ints are kept as doubles, which hold every int exactly.
    std::variant<std::nullptr_t, double, bool, std::string, array, object> value;
};

namespace {

// The null constructors share this one content instead of allocating their own. As a local static
// it is built on first use, so values made during the static initialisation of other files find it
// ready.
const std::shared_ptr<Json::Content>& sharedNull()
{
    static const std::shared_ptr<Json::Content> null = std::make_shared<Json::Content>(Json::Content{nullptr});
    return null;
}

// The subscript operators return references, so a miss needs an object that outlives the call. A
// chained lookup such as value["a"]["b"] runs through a missing "a" and ends at null.
const Json& nullJson()
{
    static const Json null;
    return null;
}

const std::string& emptyString()
{
    static const std::string empty;
    return empty;
}

const Json::array& emptyArray()
{
    static const Json::array empty;
    return empty;
}

const Json::object& emptyObject()
{
    static const Json::object empty;
    return empty;
}

// Deeper documents are refused rather than risking the stack while writing or comparing them.
constexpr int kMaxDepth = 200;

// Whether a number text that is out of the double range is too large (rather than too small) for it.
// The text has JSON's number form, so its magnitude is at least 1 exactly when its leading digit sits
// at or above the units place.
bool overflowsDouble(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    const std::size_t expAt = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, expAt);
    // Without a point find gives npos, which min turns into the end of the mantissa, where the
    // point would stand.
    const std::size_t pointAt = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t leadAt = mantissa.find_first_of("123456789");
    if (leadAt == std::string_view::npos)
        return false; // all zeros cannot overflow
    // Power of ten of the leading digit: 12.5 has pointAt 2 and leadAt 0, giving 1; 0.05 has
    // pointAt 1 and leadAt 3, giving -2.
    long long leadExponent
        = leadAt < pointAt ? static_cast<long long>(pointAt - leadAt) - 1 : -static_cast<long long>(leadAt - pointAt);
    if (expAt != std::string_view::npos) {
        std::string_view exp = text.substr(expAt + 1);
        const bool negative = !exp.empty() && exp.front() == '-';
        if (!exp.empty() && (exp.front() == '-' || exp.front() == '+'))
            exp.remove_prefix(1);
        long long value = 0;
        for (const char digit : exp)
            value = std::min(value * 10 + (digit - '0'), 1'000'000'000LL); // saturate: any more is out of range anyway
        leadExponent += negative ? -value : value;
    }
    // 1e400 gets here with 0 + 400 and counts as too large; 1e-400 gets here with -400 and does
    // not.
    return leadExponent >= 0;
}

// The double a JSON number text stands for, rounded to nearest; none when it is beyond the double
// range. A value too small for a double is zero, as the nearest double is.
std::optional<double> numberFromText(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size())
        return std::nullopt;
    // from_chars reports too large and too small with the same error and leaves value unchanged,
    // so the text has to decide: 1e400 gives none, -1e-400 gives -0.0.
    if (error == std::errc::result_out_of_range) {
        if (overflowsDouble(text))
            return std::nullopt;
        return text.front() == '-' ? -0.0 : 0.0;
    }
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Builds values from RapidJSON's events; containers wait on a stack until their end event.
// Numbers arrive as their text, converted here: RapidJSON's own conversion misreads some inputs.
class Builder {
public:
    bool Null() { return add(Json()); }
    bool Bool(bool value) { return add(Json(value)); }
    // With kParseNumbersAsStringsFlag numbers arrive through RawNumber. The reader's template
    // still needs these typed handlers to compile; returning false would stop the parse.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        const std::optional<double> value = numberFromText(std::string_view(text, length));
        if (!value) {
            _outOfRange = true;
            return false;
        }
        return add(Json(*value));
    }
    bool String(const char* text, rapidjson::SizeType length, bool) { return add(Json(std::string(text, length))); }
    bool StartObject() { return open(Frame{true, {}, {}, {}}); }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        // The key waits in its object's frame while the value is read. A nested container gets a
        // frame of its own, so the outer key is still there when it ends.
        _stack.back().key.assign(text, length);
        return true;
    }
    bool EndObject(rapidjson::SizeType)
    {
        // The members are moved out before the pop destroys the frame, and the pop comes before
        // add so that the value lands in the parent.
        Json value(std::move(_stack.back().members));
        _stack.pop_back();
        return add(std::move(value));
    }
    bool StartArray() { return open(Frame{false, {}, {}, {}}); }
    bool EndArray(rapidjson::SizeType)
    {
        Json value(std::move(_stack.back().items));
        _stack.pop_back();
        return add(std::move(value));
    }

    bool tooDeep() const { return _tooDeep; }
    bool outOfRange() const { return _outOfRange; }
    // Moves the root out and leaves _result without content, so call it once, after a parse that
    // succeeded.
    Json takeResult() { return std::move(_result); }

private:
    struct Frame {
        bool isObject;
        std::string key;
        Json::object members;
        Json::array items;
    };

    bool open(Frame frame)
    {
        // The check runs before the push, so 200 nested containers are accepted and the 201st is
        // refused.
        if (static_cast<int>(_stack.size()) >= kMaxDepth) {
            _tooDeep = true;
            return false;
        }
        _stack.push_back(std::move(frame));
        return true;
    }

    bool add(Json value)
    {
        if (_stack.empty()) {
            _result = std::move(value);
            return true;
        }
        Frame& frame = _stack.back();
        if (frame.isObject)
            frame.members[frame.key] = std::move(value); // a repeated key keeps the last value
        else
            frame.items.push_back(std::move(value));
        return true;
    }

    std::vector<Frame> _stack;
    Json _result;
    bool _tooDeep = false;
    bool _outOfRange = false;
};

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void write(const Json& value, Writer& writer)
{
    switch (value.type()) {
    case Json::NUL:
        writer.Null();
        break;
    case Json::BOOL:
        writer.Bool(value.bool_value());
        break;
    case Json::NUMBER: {
        // Whole numbers below 1e15 in size fit int64_t, so the cast further down loses nothing:
        // 3.0 is written as 3, while 2.5 goes through Double.
        const double number = value.number_value();
        // By default RapidJSON's writer refuses a non-finite double and would leave no value in
        // its place.
        if (!std::isfinite(number))
            writer.Null(); // JSON has no text for infinities and NaN
        else if (std::trunc(number) == number && std::fabs(number) < 1e15)
            writer.Int64(static_cast<int64_t>(number)); // whole numbers are written without a fraction
        else
            writer.Double(number);
        break;
    }
    case Json::STRING: {
        const std::string& text = value.string_value();
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        break;
    }
    case Json::ARRAY:
        writer.StartArray();
        for (const Json& item : value.array_items())
            write(item, writer);
        writer.EndArray();
        break;
    case Json::OBJECT:
        writer.StartObject();
        for (const auto& [key, item] : value.object_items()) {
            writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
            write(item, writer);
        }
        writer.EndObject();
        break;
    }
}

} // namespace

Json::Json() noexcept : _content(sharedNull()) {}
Json::Json(std::nullptr_t) noexcept : _content(sharedNull()) {}
Json::Json(double value) : _content(std::make_shared<Content>(Content{value})) {}
Json::Json(int value) : _content(std::make_shared<Content>(Content{static_cast<double>(value)})) {}
Json::Json(bool value) : _content(std::make_shared<Content>(Content{value})) {}
Json::Json(const std::string& value) : _content(std::make_shared<Content>(Content{value})) {}
Json::Json(std::string&& value) : _content(std::make_shared<Content>(Content{std::move(value)})) {}
// Building a std::string from a null pointer is undefined, so null becomes an empty text; the
// result is a STRING, not a NUL.
Json::Json(const char* value) : _content(std::make_shared<Content>(Content{std::string(value ? value : "")})) {}
Json::Json(const array& values) : _content(std::make_shared<Content>(Content{values})) {}
Json::Json(array&& values) : _content(std::make_shared<Content>(Content{std::move(values)})) {}
Json::Json(const object& values) : _content(std::make_shared<Content>(Content{values})) {}
Json::Json(object&& values) : _content(std::make_shared<Content>(Content{std::move(values)})) {}

Json::Type Json::type() const
{
    switch (_content->value.index()) {
    case 0:
        return NUL;
    case 1:
        return NUMBER;
    case 2:
        return BOOL;
    case 3:
        return STRING;
    case 4:
        return ARRAY;
    default:
        return OBJECT;
    }
}

double Json::number_value() const
{
    const auto* number = std::get_if<double>(&_content->value);
    return number ? *number : 0;
}

int Json::int_value() const
{
    if (const auto* number = std::get_if<double>(&_content->value)) {
        // NaN is caught first because it fails both comparisons below, and casting it to int is
        // undefined.
        if (std::isnan(*number))
            return 0;
        // Casting an out-of-range double is undefined too, hence the limits: 3e9 gives 2147483647,
        // while -2.9 reaches the cast and gives -2.
        if (*number >= static_cast<double>(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        if (*number <= static_cast<double>(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        return static_cast<int>(*number);
    }
    return 0;
}

bool Json::bool_value() const
{
    const auto* value = std::get_if<bool>(&_content->value);
    return value && *value;
}

const std::string& Json::string_value() const
{
    // The returned reference points into the shared content, so it must not outlive the values
    // that hold it.
    const auto* value = std::get_if<std::string>(&_content->value);
    return value ? *value : emptyString();
}

const Json::array& Json::array_items() const
{
    const auto* value = std::get_if<array>(&_content->value);
    return value ? *value : emptyArray();
}

const Json::object& Json::object_items() const
{
    const auto* value = std::get_if<object>(&_content->value);
    return value ? *value : emptyObject();
}

const Json& Json::operator[](std::size_t index) const
{
    const array& items = array_items();
    return index < items.size() ? items[index] : nullJson();
}

const Json& Json::operator[](const std::string& key) const
{
    const object& items = object_items();
    const auto found = items.find(key);
    return found != items.end() ? found->second : nullJson();
}

void Json::dump(std::string& out) const
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    write(*this, writer);
    out.append(buffer.GetString(), buffer.GetSize());
}

std::string Json::dump() const
{
    std::string out;
    dump(out);
    return out;
}

Json Json::parse(const std::string& in, std::string& err)
{
    Builder builder;
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(in.data(), in.size());
    // RapidJSON stops at a zero byte as if the text ended there, so it parses the document alone and the
    // rest is checked here.
    constexpr unsigned kFlags
        = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag;
    const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
    if (result.IsError()) {
        // Both refusals by Builder arrive as the same termination error, so its flags are asked
        // before RapidJSON's own code.
        if (builder.tooDeep())
            err = "exceeded maximum nesting depth";
        else if (builder.outOfRange())
            err = "number out of range at offset " + std::to_string(result.Offset());
        else
            err = std::string(rapidjson::GetParseError_En(result.Code())) + " at offset "
                + std::to_string(result.Offset());
        return Json();
    }
    // For the text "1 2" the reader stops at offset 1, the blank moves rest to 2 and the text is
    // refused. A zero byte is not a blank, so it is refused as well.
    std::size_t rest = stream.Tell();
    while (rest < in.size() && isJsonSpace(in[rest]))
        ++rest;
    if (rest < in.size()) {
        err = "unexpected text after the document at offset " + std::to_string(rest);
        return Json();
    }
    // The text "null" also parses to the null value, so an empty err is what tells success from
    // failure.
    err.clear();
    return builder.takeResult();
}

Json Json::parse(const char* in, std::string& err)
{
    if (!in) {
        err = "null input";
        return Json();
    }
    return parse(std::string(in), err);
}

// The copy is one level deep: child values copy only their pointers and get content of their own
// when they are changed themselves.
Json::Content& Json::ownContent()
{
    if (_content.use_count() > 1)
        _content = std::make_shared<Content>(*_content);
    return *_content;
}

void Json::inster(const Json& value)
{
    // Checked before ownContent, so another kind is not copied and std::get cannot throw.
    if (!is_array())
        return;
    // Held before the change, so a value added to itself is its old content, never a cycle.
    const Json item = value;
    // With a = [1], a.inster(a) goes like this: item raises the use count to 2, ownContent gives a
    // its own [1], and the result is [1,[1]].
    std::get<array>(ownContent().value).push_back(item);
}

void Json::inster(const std::string& key, const Json& value)
{
    // A key already there returns before ownContent, which saves a needless copy. The first value
    // stays, whereas the parser keeps the last one.
    if (!is_object() || hasObject(key))
        return;
    const Json item = value;
    std::get<object>(ownContent().value).emplace(key, item);
}

bool Json::hasObject(const std::string& key) const
{
    const auto* items = std::get_if<object>(&_content->value);
    return items && items->count(key) > 0;
}

bool Json::operator==(const Json& other) const
{
    // Copies that still share content are equal without a walk. Otherwise arrays and objects call
    // this operator again for their items.
    if (_content == other._content)
        return true;
    if (type() != other.type())
        return false;
    switch (type()) {
    case NUL:
        return true;
    case NUMBER:
        return number_value() == other.number_value();
    case BOOL:
        return bool_value() == other.bool_value();
    case STRING:
        return string_value() == other.string_value();
    case ARRAY:
        return array_items() == other.array_items();
    case OBJECT:
        return object_items() == other.object_items();
    }
    return false;
}

bool Json::operator<(const Json& other) const
{
    if (_content == other._content)
        return false;
    // Kinds sort by their position in Type, so a number comes before a string whatever they hold;
    // reordering the enum changes the sort.
    if (type() != other.type())
        return type() < other.type();
    switch (type()) {
    case NUL:
        return false;
    case NUMBER:
        return number_value() < other.number_value();
    case BOOL:
        return bool_value() < other.bool_value();
    case STRING:
        return string_value() < other.string_value();
    case ARRAY:
        return array_items() < other.array_items();
    case OBJECT:
        return object_items() < other.object_items();
    }
    return false;
}

} // namespace json11
