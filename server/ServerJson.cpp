/*
 * Parses JSON text into RapidJSON documents, writes values back as text and builds reply objects.
 * On the way in, the RapidJSON reader sends its events through BoundedHandler, which checks depth,
 * string bytes and numbers before passing them to the document; a false return stops the parse. On
 * the way out, dumpJson repairs bytes that are not UTF-8. JsonObject owns a document whose
 * allocator holds its members, and its setters go through member, which finds or adds the key.
 */
#include "server/ServerJson.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace server {

namespace {

/// The length of the well-formed UTF-8 sequence at `i`, or 0 when the bytes there are not one.
std::size_t utf8SequenceAt(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return 1;
    // The range of the first continuation byte is what rules out overlong forms and surrogates.
    std::size_t length = 0;
    unsigned char lowest = 0x80;
    unsigned char highest = 0xbf;
    // 0x80 to 0xbf are continuation bytes and cannot lead; 0xc0 and 0xc1 could only start overlong
    // forms of ASCII, so both groups fall through to 0.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // After 0xe0, a byte below 0xa0 would encode something under U+0800, which fits in two
        // bytes. After 0xed, 0xa0 would begin the surrogates at U+D800.
        lowest = lead == 0xe0 ? 0xa0 : 0x80;
        highest = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        // F0 90 80 80 is U+10000, the first code point that needs four bytes, and F4 8F BF BF is
        // U+10FFFF, the last one there is.
        lowest = lead == 0xf0 ? 0x90 : 0x80;
        highest = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // Must come before the loop below, which reads up to length - 1 bytes past the lead; a
    // sequence cut off by the end of the text is refused.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (next < (k == 1 ? lowest : 0x80) || next > (k == 1 ? highest : 0xbf))
            return 0;
    }
    return length;
}

} // namespace

bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceAt(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string repairedUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceAt(text, i);
        if (length == 0) {
            // Only one byte is skipped, so a valid sequence right after a bad byte is still found.
            // A cut-off E2 82 gives two replacement characters, and the result can outgrow the
            // reserved size.
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

namespace {

// Open objects and arrays share this count: 64 levels pass, and the 65th opening makes the handler
// return false.
constexpr int kDeepestNesting = 64;

/// Counts nesting while the reader builds the document, refusing anything deeper than the bound.
class BoundedHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, BoundedHandler> {
public:
    BoundedHandler(rapidjson::Document& document, bool& notUtf8) : _document(document), _notUtf8(notUtf8) {}
    bool Null() { return _document.Null(); }
    bool Bool(bool b) { return _document.Bool(b); }
    bool Int(int i) { return _document.Int(i); }
    bool Uint(unsigned u) { return _document.Uint(u); }
    bool Int64(int64_t i) { return _document.Int64(i); }
    bool Uint64(uint64_t u) { return _document.Uint64(u); }
    bool Double(double d) { return _document.Double(d); }
    // Numbers arrive as their text: RapidJSON's full-precision conversion misreads some and reads out of
    // bounds on others, so they are converted here, with the types RapidJSON would give them.
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return number(s, s + n); }
    // Strings are checked once decoded: a lone low surrogate escape ("\\uDC00") decodes to bytes that are not UTF-8.
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return text(s, n) && _document.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return text(s, n) && _document.Key(s, n, copy); }
    bool StartObject() { return ++_depth <= kDeepestNesting && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType n) { --_depth; return _document.EndObject(n); }
    bool StartArray() { return ++_depth <= kDeepestNesting && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { --_depth; return _document.EndArray(n); }

private:
    bool text(const char* s, rapidjson::SizeType n)
    {
        // Each string overwrites the flag, but a bad one ends the parse at once, so true is never
        // reset by a later string.
        _notUtf8 = !isUtf8({s, n});
        return !_notUtf8;
    }

    bool number(const char* first, const char* last)
    {
        // Text without a point or exponent is kept as an integer: 5 becomes Uint, -3 Int and
        // 4294967296 Uint64, while 5.0 goes on to the double conversion.
        if (std::string_view(first, static_cast<std::size_t>(last - first)).find_first_of(".eE") == std::string_view::npos) {
            if (*first == '-') {
                int64_t value = 0;
                if (const auto [end, error] = std::from_chars(first, last, value); error == std::errc() && end == last)
                    return value >= std::numeric_limits<int32_t>::min() ? _document.Int(static_cast<int32_t>(value))
                                                                       : _document.Int64(value);
            } else {
                uint64_t value = 0;
                if (const auto [end, error] = std::from_chars(first, last, value); error == std::errc() && end == last)
                    return value <= std::numeric_limits<uint32_t>::max() ? _document.Uint(static_cast<uint32_t>(value))
                                                                        : _document.Uint64(value);
            }
            // Beyond 64 bits: a double, as RapidJSON reads it.
        }
        double value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        // from_chars leaves value unchanged here, so strtod converts again, from a copy because it
        // needs a terminating zero. 1e400 gives infinity and is refused by the check below; 1e-400
        // gives zero and is kept.
        if (error == std::errc::result_out_of_range) {
            // Too large (refused below) or too small (zero); strtod tells which.
            value = std::strtod(std::string(first, last).c_str(), nullptr);
        } else if (error != std::errc() || end != last) {
            return false;
        }
        return std::isfinite(value) && _document.Double(value);
    }

    rapidjson::Document& _document;
    bool& _notUtf8;
    int _depth = 0;
};

} // namespace

std::optional<rapidjson::Document> parseJson(std::string_view text, bool* notUtf8)
{
    bool ok = false;
    bool badText = false;
    auto generator = [&](rapidjson::Document& target) {
        rapidjson::MemoryStream stream(text.data(), text.size());
        rapidjson::Reader reader;
        BoundedHandler handler(target, badText);
        // The first flag makes the reader call RawNumber for numbers. The second stops it after
        // the value, so what follows is checked here.
        ok = !reader.Parse<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag>(stream, handler).IsError();
        if (ok) {
            // Only white space may follow the value.
            while (stream.Peek() == ' ' || stream.Peek() == '\n' || stream.Peek() == '\r' || stream.Peek() == '\t')
                stream.Take();
            // The stream also peeks as zero at its end, so a zero byte in the text looks the same.
            // Comparing the position tells them apart: "{}" followed by a zero byte stops at 2 of
            // 3 and is refused.
            ok = stream.Tell() == text.size();
        }
        return ok;
    };
    rapidjson::Document document;
    // Populate takes the built value into the document only when the generator returns true.
    document.Populate(generator);
    if (notUtf8)
        *notUtf8 = badText;
    if (!ok)
        return std::nullopt;
    return document;
}

std::string dumpJson(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    // Text stored before the server checked its input may hold bytes that are not UTF-8; no reply carries them.
    const std::string_view text(buffer.GetString(), buffer.GetSize());
    // JSON's own punctuation is ASCII, so a repair changes only the contents of strings and names.
    return isUtf8(text) ? std::string(text) : repairedUtf8(text);
}

JsonObject::JsonObject()
{
    // A new Document is null, and member lookups need an object.
    _document.SetObject();
}

JsonObject::JsonObject(const JsonObject& other)
{
    // Copies into this object's own allocator, so neither object depends on the other's memory.
    _document.CopyFrom(other._document, _document.GetAllocator());
}

JsonObject& JsonObject::operator=(const JsonObject& other)
{
    if (this != &other)
        _document.CopyFrom(other._document, _document.GetAllocator());
    return *this;
}

// Finds the member or appends a null one. Setting a key again therefore changes its value in place
// and keeps its position. The reference holds only until another member is added, which may move
// the member array.
rapidjson::Value& JsonObject::member(std::string_view key)
{
    auto& allocator = _document.GetAllocator();
    const rapidjson::Value name(rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size())));
    auto found = _document.FindMember(name);
    if (found != _document.MemberEnd())
        return found->value;
    // The key is copied into the allocator, unlike the borrowed lookup name above, because the
    // caller's text may not live as long as the object.
    _document.AddMember(rapidjson::Value(key.data(), static_cast<rapidjson::SizeType>(key.size()), allocator),
                        rapidjson::Value(), allocator);
    return (_document.MemberEnd() - 1)->value;
}

JsonObject& JsonObject::set(std::string_view key, int64_t value)
{
    member(key).SetInt64(value);
    return *this;
}

JsonObject& JsonObject::set(std::string_view key, bool value)
{
    member(key).SetBool(value);
    return *this;
}

JsonObject& JsonObject::set(std::string_view key, std::string_view value)
{
    // Passing the allocator makes RapidJSON copy the text, so the caller's buffer may go away
    // afterwards.
    member(key).SetString(value.data(), static_cast<rapidjson::SizeType>(value.size()), _document.GetAllocator());
    return *this;
}

JsonObject& JsonObject::set(std::string_view key, const rapidjson::Value& value)
{
    member(key).CopyFrom(value, _document.GetAllocator());
    return *this;
}

JsonObject& JsonObject::setNull(std::string_view key)
{
    member(key).SetNull();
    return *this;
}

JsonObject& JsonObject::ensureArray(std::string_view key)
{
    rapidjson::Value& array = member(key);
    // A member of another type, including the null that member has just added, becomes an empty
    // array; an existing array keeps its elements.
    if (!array.IsArray())
        array.SetArray();
    return *this;
}

JsonObject& JsonObject::append(std::string_view key, const rapidjson::Value& value)
{
    ensureArray(key);
    // PushBack moves from its argument, so the caller's value is copied first, with the allocator
    // that owns the array.
    rapidjson::Value copy(value, _document.GetAllocator());
    member(key).PushBack(copy, _document.GetAllocator());
    return *this;
}

JsonObject& JsonObject::appendText(std::string_view key, std::string_view text)
{
    ensureArray(key);
    rapidjson::Value value(text.data(), static_cast<rapidjson::SizeType>(text.size()), _document.GetAllocator());
    member(key).PushBack(value, _document.GetAllocator());
    return *this;
}

} // namespace server
