#pragma once
// Conversion between the engine's variant values and JSON values.

#include <cstdint>
#include <string>

#include "engine/base/Value.h"
#include "module/util/Json.h"

/// Ints travel as JSON strings "INT<digits>" so that they come back as ints, not doubles.
class JsonUtil {
public:
    /// One value: a string, "INT%d" for an int, a number for a float or double, a bool, an array, an
    /// object; other kinds give null.
    static void generateElementForObject(const engine::Value& value, json11::Json& out);
    /// A new array of the converted elements.
    static void generateElementForArray(const engine::ValueVector& values, json11::Json& out);
    /// A new object of the converted entries.
    static void generateElementForDict(const engine::ValueMap& values, json11::Json& out);
    /// Adds the converted entries to the given object (keys already there keep their values).
    static void mygenerateElementForDict(const engine::ValueMap& values, json11::Json& out);

    /// The entries of a JSON object as engine values; keys already in the map keep their values.
    static void ConvertJsonObjectToValueMap(const json11::Json& object, engine::ValueMap& out);
    /// The items of a JSON array as engine values, appended to the vector.
    static void ConvertJsonArrayToValueMap(const json11::Json& array, engine::ValueVector& out);

    // Optional members of server objects: the field changes only when the object has the key.
    /// The member's int value.
    static void takeIntIfPresent(const json11::Json& object, const std::string& key, int32_t& field);
    /// True when the member's int value is not 0.
    static void takeFlagIfPresent(const json11::Json& object, const std::string& key, bool& field);
    /// The member's text.
    static void takeTextIfPresent(const json11::Json& object, const std::string& key, std::string& field);

private:
    /// One JSON value as an engine value.
    static engine::Value valueOf(const json11::Json& json);
};
