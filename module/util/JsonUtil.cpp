/*
 * Converts engine values to JSON and back, recursing through arrays and maps. On the way out
 * generateElementForObject picks the form and hands containers to the array and dict methods,
 * which call it again for each element; on the way back valueOf works the same way with the two
 * Convert methods. Integers travel as tagged text, 42 as "INT42", while bytes, unsigned values and
 * floats travel as numbers and return as doubles. The take methods stand apart and read single
 * members of an object.
 */
#include "module/util/JsonUtil.h"

#include <utility>

#include "module/util/QVUtils.h"

void JsonUtil::generateElementForObject(const engine::Value& value, json11::Json& out)
{
    using Type = engine::Value::Type;
    switch (value.getType()) {
    case Type::STRING:
        out = json11::Json(value.asString());
        break;
    case Type::INTEGER:
        out = json11::Json("INT" + std::to_string(value.asInt()));
        break;
    case Type::BYTE:
    case Type::UNSIGNED:
    case Type::FLOAT:
    case Type::DOUBLE:
        out = json11::Json(value.asDouble());
        break;
    case Type::BOOLEAN:
        out = json11::Json(value.asBool());
        break;
    case Type::VECTOR:
        generateElementForArray(value.asValueVector(), out);
        break;
    case Type::MAP:
        generateElementForDict(value.asValueMap(), out);
        break;
    default:
        out = json11::Json();
        break;
    }
}

void JsonUtil::generateElementForArray(const engine::ValueVector& values, json11::Json& out)
{
    // Has to start as an array: inster ignores other kinds, so a null value here would drop each
    // element.
    json11::Json array = json11::Json::array{};
    for (const engine::Value& value : values) {
        json11::Json element;
        generateElementForObject(value, element);
        array.inster(element);
    }
    out = array;
}

void JsonUtil::generateElementForDict(const engine::ValueMap& values, json11::Json& out)
{
    json11::Json object = json11::Json::object{};
    mygenerateElementForDict(values, object);
    out = object;
}

// The caller must pass an object in out, or inster drops each entry.
void JsonUtil::mygenerateElementForDict(const engine::ValueMap& values, json11::Json& out)
{
    for (const auto& [key, value] : values) {
        json11::Json element;
        generateElementForObject(value, element);
        out.inster(key, element);
    }
}

engine::Value JsonUtil::valueOf(const json11::Json& json)
{
    switch (json.type()) {
    case json11::Json::STRING: {
        const std::string& text = json.string_value();
        // compare copes with texts shorter than three characters: "IN" just does not match. For
        // "INT42" leadingInt receives "42".
        if (text.compare(0, 3, "INT") == 0)
            return engine::Value(QVUtils::leadingInt(text.c_str() + 3));
        return engine::Value(text);
    }
    case json11::Json::NUMBER:
        return engine::Value(json.number_value());
    case json11::Json::BOOL:
        return engine::Value(json.bool_value());
    case json11::Json::ARRAY: {
        engine::ValueVector items;
        ConvertJsonArrayToValueMap(json, items);
        return engine::Value(std::move(items));
    }
    case json11::Json::OBJECT: {
        engine::ValueMap entries;
        ConvertJsonObjectToValueMap(json, entries);
        return engine::Value(std::move(entries));
    }
    default:
        return engine::Value();
    }
}

void JsonUtil::ConvertJsonObjectToValueMap(const json11::Json& object, engine::ValueMap& out)
{
    // For a value that is not an object object_items is empty, so out stays as it is.
    for (const auto& [key, item] : object.object_items())
        out.emplace(key, valueOf(item));
}

void JsonUtil::ConvertJsonArrayToValueMap(const json11::Json& array, engine::ValueVector& out)
{
    for (const json11::Json& item : array.array_items())
        out.push_back(valueOf(item));
}

void JsonUtil::takeIntIfPresent(const json11::Json& object, const std::string& key, int32_t& field)
{
    // A key that holds another kind still changes the field, because int_value gives 0 for it.
    if (object.hasObject(key))
        field = object[key].int_value();
}

void JsonUtil::takeFlagIfPresent(const json11::Json& object, const std::string& key, bool& field)
{
    if (object.hasObject(key))
        field = object[key].int_value() != 0;
}

void JsonUtil::takeTextIfPresent(const json11::Json& object, const std::string& key, std::string& field)
{
    // The text is taken as it stands, without the INT decoding done in valueOf.
    if (object.hasObject(key))
        field = object[key].string_value();
}
