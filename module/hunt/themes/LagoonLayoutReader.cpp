// The lagoon's reader of layout documents: each command of the array is applied to the level when it is read;
// unknown or malformed commands are skipped and missing values read as 0 or false.
#include "module/hunt/themes/Catch_lagoon.h"

#include "module/hunt/themes/LayoutDocument.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace layout_document {

namespace {

/// Farther than any level reaches, as the compiled-in layouts' limit.
constexpr double kFarthest = 50000.0;

// Counts brackets without parsing, so parse can turn a document away before json11 starts
// descending into it. Brackets inside strings do not count: [{"a":"]["}] gives 2. The result is
// the deepest point reached, not the depth left at the end.
int nestingDepth(const std::string& text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string and
            // expose its brackets to the count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}

} // namespace

// Both failures look alike to the caller: a null Json and a text in error. json11 writes error
// only when it fails, so pass in an empty string if it is tested afterwards. The depth in the
// message is plain text and has to follow kDeepestNesting by hand.
json11::Json parse(const std::string& text, std::string& error)
{
    if (nestingDepth(text) > kDeepestNesting) {
        error = "nested deeper than 64 levels";
        return json11::Json();
    }
    return json11::Json::parse(text, error);
}

// json11 answers a lookup on a missing key, or on something that is no object, with a null value,
// so the type test covers those cases too. The clamp happens in double, before the narrowing:
// 1e300 becomes 50000 and stays a valid float.
float number(const json11::Json& command, const std::string& key)
{
    const json11::Json& value = command[key];
    if (!value.is_number())
        return 0.0f;
    const double read = value.number_value();
    // A literal such as 1e999 can be read as infinity; it becomes 0 here and not the limit of
    // 50000.
    if (!std::isfinite(read))
        return 0.0f;
    return static_cast<float>(std::clamp(read, -kFarthest, kFarthest));
}

// Lengths cannot be negative: -20 gives 0, while 60000 gives 50000 through number.
float size(const json11::Json& command, const std::string& key) { return std::max(0.0f, number(command, key)); }

// Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. The limit in number keeps the cast within
// the range of int.
int whole(const json11::Json& command, const std::string& key) { return static_cast<int>(number(command, key)); }

// Accepts a JSON true only; the number 1 reads as false. numberFlag is the counterpart for keys
// written as numbers.
bool flag(const json11::Json& command, const std::string& key)
{
    const json11::Json& value = command[key];
    return value.is_bool() && value.bool_value();
}

// Here 1 is true and a JSON true is false, the reverse of flag. The two are not interchangeable:
// each handler below picks the one that fits how its key is written.
bool numberFlag(const json11::Json& command, const std::string& key)
{
    // Tested before any narrowing: a value too small for a float is still not 0.
    const json11::Json& value = command[key];
    return value.is_number() && std::isfinite(value.number_value()) && value.number_value() != 0.0;
}

} // namespace layout_document

namespace {

using namespace layout_document;

engine::Vec2 pointOf(const json11::Json& command)
{
    const json11::Json& at = command["position"];
    return {number(at, "x"), number(at, "y")};
}

// The corner may be negative, but width and height go through size, so the rectangle never has a
// negative extent.
engine::Rect rectOf(const json11::Json& command)
{
    const json11::Json& rect = command["rect"];
    return {number(rect, "x"), number(rect, "y"), size(rect, "width"), size(rect, "height")};
}

using Handler = std::function<void(Catch_lagoon&, const json11::Json&)>;

// Maps the "type" string of a command to the level call it makes. The table is built on the first
// call and shared afterwards; the lambdas capture nothing and get the level as an argument, so one
// table serves every level.
const std::map<std::string, Handler>& commands()
{
    static const std::map<std::string, Handler> table = {
        {"addGroundBlockWithId",
         [](Catch_lagoon& level, const json11::Json& c) {
             level.addGroundBlockWithId(whole(c, "blockId"), pointOf(c), flag(c, "flipped"));
         }},
        {"addFlatGroundToPosition",
         [](Catch_lagoon& level, const json11::Json& c) { level.addFlatGroundToPosition(pointOf(c), size(c, "length")); }},
        {"addGameElementWithType",
         [](Catch_lagoon& level, const json11::Json& c) {
             level.addGameElementWithType(whole(c, "elementType"), pointOf(c), size(c, "variationWidth"));
         }},
        {"addRoofJumpAreaToPosition",
         [](Catch_lagoon& level, const json11::Json& c) {
             // areaFacingRight must be a number: 1 faces right, while a JSON true would read as
             // false. The last argument is fixed and cannot be set from the document.
             level.addRoofJumpAreaToPosition(pointOf(c), size(c, "width"), numberFlag(c, "areaFacingRight"), false);
         }},
        {"addRoofLandingAreaToPosition",
         [](Catch_lagoon& level, const json11::Json& c) {
             level.addRoofLandingAreaToPosition(pointOf(c), size(c, "width"), numberFlag(c, "canAlwaysLandHere"));
         }},
        {"addRoofEscapePointToPosition",
         [](Catch_lagoon& level, const json11::Json& c) {
             level.addRoofEscapePointToPosition(pointOf(c), flag(c, "isPrecise"));
         }},
        {"addAreaForDecorationObjectsToPosition",
         [](Catch_lagoon& level, const json11::Json& c) {
             level.addAreaForDecorationObjectsToPosition(pointOf(c), size(c, "areaWidth"), flag(c, "branches"));
         }},
        {"addHazardArea", [](Catch_lagoon& level, const json11::Json& c) { level.addHazardArea(rectOf(c)); }},
        {"addDockArea", [](Catch_lagoon& level, const json11::Json& c) { level.addDockArea(rectOf(c)); }},
        {"addBottomFishArea", [](Catch_lagoon& level, const json11::Json& c) { level.addBottomFishArea(rectOf(c)); }},
    };
    return table;
}

} // namespace

// Commands run in document order. An element that is no object has a null "type" and is passed
// over like one whose type is not a string, and the rest of the array still runs.
void Catch_lagoon::createLevelObjectsWithJsonData(json11::Json& data)
{
    if (!data.is_array())
        return;
    const auto& table = commands();
    for (const json11::Json& command : data.array_items()) {
        const json11::Json& type = command["type"];
        if (!type.is_string())
            continue;
        const auto handler = table.find(type.string_value());
        if (handler != table.end())
            handler->second(*this, command);
    }
}
