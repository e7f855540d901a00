#include "server/ServerJson.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace server {

namespace {

constexpr int kDeepestNesting = 64;

/// Counts nesting while the reader builds the document, refusing anything deeper than the bound.
class BoundedHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, BoundedHandler> {
public:
    explicit BoundedHandler(rapidjson::Document& document) : _document(document) {}
    bool Null() { return _document.Null(); }
    bool Bool(bool b) { return _document.Bool(b); }
    bool Int(int i) { return _document.Int(i); }
    bool Uint(unsigned u) { return _document.Uint(u); }
    bool Int64(int64_t i) { return _document.Int64(i); }
    bool Uint64(uint64_t u) { return _document.Uint64(u); }
    bool Double(double d) { return _document.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return _document.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return _document.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return _document.Key(s, n, copy); }
    bool StartObject() { return ++_depth <= kDeepestNesting && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType n) { --_depth; return _document.EndObject(n); }
    bool StartArray() { return ++_depth <= kDeepestNesting && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { --_depth; return _document.EndArray(n); }

private:
    rapidjson::Document& _document;
    int _depth = 0;
};

} // namespace

std::optional<rapidjson::Document> parseJson(std::string_view text)
{
    bool ok = false;
    auto generator = [&](rapidjson::Document& target) {
        rapidjson::MemoryStream stream(text.data(), text.size());
        rapidjson::Reader reader;
        BoundedHandler handler(target);
        ok = !reader.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseStopWhenDoneFlag>(stream, handler).IsError();
        if (ok) {
            // Only white space may follow the value.
            while (stream.Peek() == ' ' || stream.Peek() == '\n' || stream.Peek() == '\r' || stream.Peek() == '\t')
                stream.Take();
            ok = stream.Tell() == text.size();
        }
        return ok;
    };
    rapidjson::Document document;
    document.Populate(generator);
    if (!ok)
        return std::nullopt;
    return document;
}

std::string dumpJson(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

JsonObject::JsonObject()
{
    _document.SetObject();
}

JsonObject::JsonObject(const JsonObject& other)
{
    _document.CopyFrom(other._document, _document.GetAllocator());
}

JsonObject& JsonObject::operator=(const JsonObject& other)
{
    if (this != &other)
        _document.CopyFrom(other._document, _document.GetAllocator());
    return *this;
}

rapidjson::Value& JsonObject::member(std::string_view key)
{
    auto& allocator = _document.GetAllocator();
    const rapidjson::Value name(rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size())));
    auto found = _document.FindMember(name);
    if (found != _document.MemberEnd())
        return found->value;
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
    if (!array.IsArray())
        array.SetArray();
    return *this;
}

JsonObject& JsonObject::append(std::string_view key, const rapidjson::Value& value)
{
    ensureArray(key);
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
