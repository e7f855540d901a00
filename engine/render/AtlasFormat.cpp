/*
 * Turns a plist atlas dictionary into a list of frames sorted by name, or into an error text and
 * nothing else. parseAtlas settles the format number first, because it decides which keys
 * readFrame looks up, then walks the frames and adds one more entry for each alias. Points and
 * rectangles arrive as brace strings, which pass from readPoint and readRect through the two
 * parsePlist functions to readNumbers. One bad frame ends the whole run, so a caller never gets a
 * partly filled atlas.
 */
#include "engine/render/AtlasFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

/// The numbers of a brace expression such as "{{1,2},{3,4}}", checking the nesting shape as it goes.
std::optional<std::vector<float>> readNumbers(const std::string& text, int groups, int perGroup)
{
    // Blanks are dropped before parsing, so "{ 1, 2 }" and "{1,2}" read alike.
    std::string compact;
    for (const char c : text) {
        if (c != ' ' && c != '\t')
            compact.push_back(c);
    }
    std::size_t pos = 0;
    // Steps over the character only when it comes next. On a mismatch or at the end of the text
    // pos stays where it was.
    auto expect = [&](char c) {
        if (pos < compact.size() && compact[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };
    std::vector<float> numbers;
    auto readGroup = [&] {
        if (!expect('{'))
            return false;
        for (int i = 0; i < perGroup; ++i) {
            if (i > 0 && !expect(','))
                return false;
            float value = 0.0f;
            const char* first = compact.data() + pos;
            // from_chars ignores the locale, so the decimal point reads the same everywhere. It
            // stops at the first character outside the number: "{1.5x,2}" gives 1.5, and the x
            // then fails the next expect.
            const auto [end, ec] = std::from_chars(first, compact.data() + compact.size(), value);
            // from_chars also accepts "inf" and "nan", which must not reach the frame geometry.
            if (ec != std::errc() || !std::isfinite(value))
                return false;
            pos += static_cast<std::size_t>(end - first);
            numbers.push_back(value);
        }
        return expect('}');
    };
    // A single group has no outer braces: "{5,7}" gives 5, 7. With two groups the same reader runs
    // twice inside one more pair, so "{{1,2},{3,4}}" gives 1, 2, 3, 4.
    if (groups == 1) {
        if (!readGroup())
            return std::nullopt;
    } else {
        if (!expect('{'))
            return std::nullopt;
        for (int g = 0; g < groups; ++g) {
            if ((g > 0 && !expect(',')) || !readGroup())
                return std::nullopt;
        }
        if (!expect('}'))
            return std::nullopt;
    }
    // Text left over after the last brace fails: "{1,2}}" stops at position 5 of 6.
    if (pos != compact.size())
        return std::nullopt;
    return numbers;
}

// The reference points into the map when the key exists, so the map must outlive it. An absent key
// reads as the null value.
const Value& field(const ValueMap& map, const char* key)
{
    const auto found = map.find(key);
    return found == map.end() ? Value::Null : found->second;
}

// An absent key, a value that is not a string and unreadable text all give false and leave out
// untouched. readFrame relies on this for its optional size.
bool readPoint(const ValueMap& map, const char* key, Vec2& out)
{
    const Value& value = field(map, key);
    if (value.getType() != Value::Type::STRING)
        return false;
    const std::optional<Vec2> point = parsePlistPoint(value.asString());
    if (point)
        out = *point;
    return point.has_value();
}

bool readRect(const ValueMap& map, const char* key, Rect& out)
{
    const Value& value = field(map, key);
    if (value.getType() != Value::Type::STRING)
        return false;
    const std::optional<Rect> rect = parsePlistRect(value.asString());
    if (rect)
        out = *rect;
    return rect.has_value();
}

bool isBoolean(const Value& value) { return value.getType() == Value::Type::BOOLEAN; }

/// Reads one frame of format 1, 2 or 3; false when a field it needs is missing or unreadable.
bool readFrame(const ValueMap& entry, int format, AtlasFrame& frame)
{
    Vec2 sourceSize;
    if (format == 3) {
        const Value& rotated = field(entry, "textureRotated");
        // The rotation flag may be absent, but when present it has to be a real boolean; a number
        // or a string fails the frame.
        if (!readRect(entry, "textureRect", frame.rect) || !readPoint(entry, "spriteOffset", frame.offset) ||
            !readPoint(entry, "spriteSourceSize", sourceSize) || (!rotated.isNull() && !isBoolean(rotated)))
            return false;
        Vec2 spriteSize;
        // spriteSize is optional. When readable it replaces the size from textureRect and keeps
        // the origin.
        if (readPoint(entry, "spriteSize", spriteSize))
            frame.rect.size = Size(spriteSize.x, spriteSize.y);
        frame.rotated = rotated.asBool();
    } else {
        const Value& rotated = field(entry, "rotated");
        if (!readRect(entry, "frame", frame.rect) || !readPoint(entry, "offset", frame.offset) ||
            !readPoint(entry, "sourceSize", sourceSize) || (!rotated.isNull() && !isBoolean(rotated)))
            return false;
        // In format 1 the flag is checked for its type but never turns the frame.
        frame.rotated = format == 2 && rotated.asBool();
    }
    frame.originalSize = Size(sourceSize.x, sourceSize.y);
    // Zero sizes pass and negative ones fail. Origins and offsets may be negative.
    return frame.rect.size.width >= 0.0f && frame.rect.size.height >= 0.0f && frame.originalSize.width >= 0.0f &&
           frame.originalSize.height >= 0.0f;
}

} // namespace

std::optional<Vec2> parsePlistPoint(const std::string& text)
{
    const auto numbers = readNumbers(text, 1, 2);
    if (!numbers)
        return std::nullopt;
    return Vec2((*numbers)[0], (*numbers)[1]);
}

std::optional<Rect> parsePlistRect(const std::string& text)
{
    const auto numbers = readNumbers(text, 2, 2);
    if (!numbers)
        return std::nullopt;
    return Rect((*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]);
}

std::optional<AtlasDescription> parseAtlas(const ValueMap& root, std::string& error)
{
    const Value& frames = field(root, "frames");
    if (frames.getType() != Value::Type::MAP) {
        error = "no \"frames\" dictionary";
        return std::nullopt;
    }
    AtlasDescription atlas;
    // Stays 2 when there is no metadata or the metadata gives no format.
    int format = 2;
    const Value& metadata = field(root, "metadata");
    if (metadata.getType() == Value::Type::MAP) {
        const ValueMap& meta = metadata.asValueMap();
        const Value& formatValue = field(meta, "format");
        if (!formatValue.isNull())
            format = formatValue.asInt();
        atlas.textureFileName = field(meta, "textureFileName").asString();
        if (atlas.textureFileName.empty())
            atlas.textureFileName = field(meta, "realTextureFileName").asString();
    } else if (!metadata.isNull()) {
        error = "\"metadata\" is not a dictionary";
        return std::nullopt;
    }
    // Checked before the frames are read, so readFrame can treat everything that is not 3 as the
    // key layout of formats 1 and 2.
    if (format < 1 || format > 3) {
        error = "unsupported format " + std::to_string(format);
        return std::nullopt;
    }

    for (const auto& [name, entryValue] : frames.asValueMap()) {
        if (entryValue.getType() != Value::Type::MAP) {
            error = "frame \"" + name + "\" is not a dictionary";
            return std::nullopt;
        }
        AtlasFrame frame;
        frame.name = name;
        if (!readFrame(entryValue.asValueMap(), format, frame)) {
            error = "frame \"" + name + "\" is malformed";
            return std::nullopt;
        }
        atlas.frames.push_back(frame);
        // Format 3 lists other names for the same picture.
        const Value& aliases = field(entryValue.asValueMap(), "aliases");
        for (const Value& alias : aliases.asValueVector()) {
            if (alias.getType() != Value::Type::STRING || alias.asString().empty()) {
                error = "frame \"" + name + "\" has a malformed alias";
                return std::nullopt;
            }
            // An alias differs from its frame in the name only: a frame "a" with aliases "b" and
            // "c" adds three entries.
            AtlasFrame copy = frame;
            copy.name = alias.asString();
            atlas.frames.push_back(std::move(copy));
        }
    }
    // The dictionary has no order; a sorted list keeps loading reproducible.
    std::sort(atlas.frames.begin(), atlas.frames.end(),
              [](const AtlasFrame& a, const AtlasFrame& b) { return a.name < b.name; });
    // An alias may repeat a name already in the list. Both entries stay, next to each other, in an
    // order the sort does not promise.
    return atlas;
}

} // namespace engine
