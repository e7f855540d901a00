/*
 * Turns plist XML into a tree of Value objects and back, with pugixml doing the XML itself. For
 * reading, parsePlist() loads the document, steps inside <plist> and hands the root to a Reader,
 * which calls itself for nested containers. For writing, writePlist() has a Writer build the
 * element tree, then prints that tree as text. Reader and Writer stop at the first failure and
 * keep its reason in their error field, which the public function copies out. The caller's output
 * is assigned only on success, so a failed call leaves it as it was.
 */
#include "engine/platform/Plist.h"

#include "engine/base/Base64.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace engine {

// Decodes the UTF-8 by hand, one character per turn, and checks the resulting code point. Empty
// text passes. Writer relies on this before it hands text to pugixml as a C string: a zero byte
// would cut the text short there, and it is refused here with the other control characters.
bool isXmlText(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        uint32_t code = 0;
        size_t length = 0;
        // The high bits of the lead byte give the length, and its low bits start the code. For C3
        // A9 the lead gives 3, and the next byte makes it (3 << 6) | 0x29 = 0xE9. A stray
        // continuation byte such as 0x80 matches no branch and is refused.
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07;
            length = 4;
        } else {
            return false;
        }
        // Must come before the loop below, which would otherwise read past the end of text cut in
        // the middle of a character.
        if (i + length > size)
            return false;
        for (size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // Indexed by length; entry 0 is unused. A code below the entry was written with more bytes
        // than it needs: C0 80 decodes to 0 with length 2, and 0 < 0x80, so it is refused. The
        // same test turns away surrogates and codes past the end of Unicode.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if ((code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0xFFFE || code == 0xFFFF)
            return false;
        i += length;
    }
    return true;
}

namespace {

// Bounds the recursion of Reader. The root is depth 0, so an element at depth 256 is still read
// and one at 257 is refused.
constexpr int kMaxDepth = 256;

// Exactly the four characters XML counts as white space, whatever the locale. Also the predicate
// that strips line breaks from <data>.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns a view into the caller's text, so it must not outlive that text. Text of nothing but
// spaces gives an empty view.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// ---- reading ----

class Reader {
public:
    // Sets out only on success; on failure the reason is in error. The depth passed in is that of
    // the node itself, so containers pass depth + 1 for their children.
    bool read(const pugi::xml_node& node, Value& out, int depth);
    std::string error;

private:
    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(std::string reason)
    {
        error = std::move(reason);
        return false;
    }
    bool textOf(const pugi::xml_node& node, std::string& text);
    bool readDict(const pugi::xml_node& node, Value& out, int depth);
    bool readArray(const pugi::xml_node& node, Value& out, int depth);
    bool readInteger(std::string_view text, Value& out);
    bool readReal(std::string_view text, Value& out);
};

// The character data of a leaf element; a child element inside it is malformed.
bool Reader::textOf(const pugi::xml_node& node, std::string& text)
{
    // Needed because readDict() passes the same string for key after key.
    text.clear();
    // Text may arrive in several nodes, which are joined in order: a<![CDATA[b]]>c gives "abc".
    // Nodes that are neither text nor elements are passed over.
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            return fail(std::string("element inside <") + node.name() + ">");
    }
    return true;
}

// Containers may hold whitespace between their elements, and nothing else besides elements.
bool isIgnorable(const pugi::xml_node& node)
{
    // The parser keeps white space that is an element's only content, so <dict> </dict> does
    // arrive here with a text node. Text that is not blank answers false, which leaves the caller
    // to report it.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return trimmed(node.value()).empty();
    return node.type() != pugi::node_element;
}

// Expects <key> and value elements in turn, with haveKey telling which comes next. The map is
// built locally and moved to out at the end, so an error halfway leaves out untouched.
bool Reader::readDict(const pugi::xml_node& node, Value& out, int depth)
{
    ValueMap map;
    std::string key;
    bool haveKey = false;
    for (const pugi::xml_node& child : node.children()) {
        if (isIgnorable(child))
            continue;
        if (child.type() != pugi::node_element)
            return fail("text inside <dict>");
        if (!haveKey) {
            if (std::string_view(child.name()) != "key")
                return fail(std::string("<") + child.name() + "> where a <key> belongs");
            if (!textOf(child, key))
                return false;
            haveKey = true;
            continue;
        }
        Value value;
        if (!read(child, value, depth + 1))
            return false;
        // A repeated key is not an error: the later value replaces the earlier one.
        map.insert_or_assign(key, std::move(value));
        haveKey = false;
    }
    // A key still waiting when the children run out has no value to pair with.
    if (haveKey)
        return fail("<key> \"" + key + "\" without a value");
    out = Value(std::move(map));
    return true;
}

// Keeps document order. One bad item fails the whole array rather than being left out.
bool Reader::readArray(const pugi::xml_node& node, Value& out, int depth)
{
    ValueVector vector;
    for (const pugi::xml_node& child : node.children()) {
        if (isIgnorable(child))
            continue;
        if (child.type() != pugi::node_element)
            return fail("text inside <array>");
        Value value;
        if (!read(child, value, depth + 1))
            return false;
        vector.push_back(std::move(value));
    }
    out = Value(std::move(vector));
    return true;
}

// Picks the narrowest type that holds the number: 7 becomes an int, 3000000000 an unsigned int,
// and 5000000000 or -3000000000 a double. A double is exact only up to 2^53, so larger integers
// may be rounded.
bool Reader::readInteger(std::string_view text, Value& out)
{
    text = trimmed(text);
    // std::from_chars accepts a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Digits beyond a long long, such as 9223372036854775808, are read again as a double.
    // readReal() also repeats the check for trailing characters, which has not been made at this
    // point.
    if (ec == std::errc::result_out_of_range)
        return readReal(text, out);
    // Comparing end with the end of the text refuses "12abc", where from_chars stops happily after
    // 12. Empty text fails through ec.
    if (ec != std::errc() || end != text.data() + text.size())
        return fail("<integer> \"" + std::string(text) + "\" is not a number");
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
        out = Value(static_cast<int>(number));
    else if (number > 0 && number <= std::numeric_limits<unsigned int>::max())
        out = Value(static_cast<unsigned int>(number));
    else
        out = Value(static_cast<double>(number));
    return true;
}

bool Reader::readReal(std::string_view text, Value& out)
{
    text = trimmed(text);
    // Also what lets the "+infinity" written by realText() be read, since from_chars knows
    // "infinity" and "nan" but no plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Out of range still yields infinity or zero, which is the nearest a double can hold.
    if ((ec != std::errc() && ec != std::errc::result_out_of_range) || end != text.data() + text.size()) {
        // Appended piece by piece: GCC 12 at -O3 takes the chained + of a quote and a view for an overlapping copy.
        std::string message = "\"";
        message.append(text).append("\" is not a real number");
        return fail(message);
    }
    out = Value(number);
    return true;
}

// Chooses by element name, which is case-sensitive. Containers are handled before textOf() is
// called, because textOf() refuses child elements.
bool Reader::read(const pugi::xml_node& node, Value& out, int depth)
{
    if (depth > kMaxDepth)
        return fail("nested too deeply");
    const std::string_view name = node.name();
    if (name == "dict")
        return readDict(node, out, depth);
    if (name == "array")
        return readArray(node, out, depth);
    // Only the name counts here; whatever the element contains is not looked at.
    if (name == "true" || name == "false") {
        out = Value(name == "true");
        return true;
    }
    std::string text;
    if (!textOf(node, text))
        return false;
    // A date stays the text it was, neither checked nor converted, and would be written back as a
    // <string>. Spaces around the text are kept.
    if (name == "string" || name == "date") {
        out = Value(std::move(text));
        return true;
    }
    if (name == "integer")
        return readInteger(text, out);
    if (name == "real")
        return readReal(text, out);
    if (name == "data") {
        // Writers wrap long data in lines; the line breaks are not part of it.
        text.erase(std::remove_if(text.begin(), text.end(), isSpace), text.end());
        // The decoded bytes go into a string by range, so zero bytes survive. "YW", a line break
        // and "Jj" become "YWJj" and then the three bytes "abc".
        std::vector<uint8_t> bytes;
        if (!base64Decode(text, bytes))
            return fail("<data> is not Base64");
        out = Value(std::string(bytes.begin(), bytes.end()));
        return true;
    }
    return fail("unknown element <" + std::string(name) + ">");
}

// ---- writing ----

// Shortest text that reads back as the same number of its own type.
template <typename T>
std::string realText(T number)
{
    // Spelled out so that readReal() can take these texts back.
    if (std::isnan(number))
        return "nan";
    if (std::isinf(number))
        return number > 0 ? "+infinity" : "-infinity";
    // The shortest text of a double takes at most 24 characters, so the conversion cannot run out
    // of room. Working in T matters: 0.1f widened to double first would print as
    // 0.10000000149011612.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// An xml_node is a handle, so the copy passed in still changes the document. Text must have no
// zero bytes, as c_str() ends at the first. Empty text makes an element without a child, which
// textOf() reads back as "".
void appendText(pugi::xml_node parent, const char* name, const std::string& text)
{
    pugi::xml_node element = parent.append_child(name);
    if (!text.empty())
        element.append_child(pugi::node_pcdata).set_value(text.c_str());
}

class Writer {
public:
    // Appends the value under parent. False comes only from a dictionary key that cannot be
    // written, here or deeper down; the tree is then half built and must be dropped.
    bool write(pugi::xml_node parent, const Value& value);
    std::string error;

private:
    bool writeKey(pugi::xml_node dict, const std::string& key);
};

// A string value that is not XML text can fall back to <data>, but a key has no such second form,
// so it fails the document.
bool Writer::writeKey(pugi::xml_node dict, const std::string& key)
{
    if (!isXmlText(key)) {
        error = "a dictionary key is not valid XML text";
        return false;
    }
    appendText(dict, "key", key);
    return true;
}

bool Writer::write(pugi::xml_node parent, const Value& value)
{
    switch (value.getType()) {
    // Writes nothing and still succeeds, so empty items vanish from an array and later ones move
    // up: [1, empty, 2] reads back as [1, 2].
    case Value::Type::NONE: return true;
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
    case Value::Type::UNSIGNED: appendText(parent, "integer", value.asString()); return true;
    // A float is written in its own shortest form, so 0.1f reads back as 0.1.
    case Value::Type::FLOAT: appendText(parent, "real", realText(value.asFloat())); return true;
    case Value::Type::DOUBLE: appendText(parent, "real", realText(value.asDouble())); return true;
    case Value::Type::BOOLEAN: parent.append_child(value.asBool() ? "true" : "false"); return true;
    case Value::Type::STRING: {
        const std::string text = value.asString();
        // Both forms read back as a STRING, so the choice does not show after a round trip.
        if (isXmlText(text))
            appendText(parent, "string", text);
        else
            appendText(parent, "data", base64Encode(text));
        return true;
    }
    case Value::Type::VECTOR: {
        pugi::xml_node array = parent.append_child("array");
        for (const Value& item : value.asValueVector())
            if (!write(array, item))
                return false;
        return true;
    }
    case Value::Type::MAP: {
        pugi::xml_node dict = parent.append_child("dict");
        // Empty values are dropped before their keys are written; a key left without a value would
        // make readDict() refuse the file. Pointers are sorted so that the values need not be
        // copied.
        std::vector<const ValueMap::value_type*> entries;
        for (const auto& entry : value.asValueMap())
            if (!entry.second.isNull())
                entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        // The order matters: the key must come directly before its value, and a refused key stops
        // the write before its value is added.
        for (const auto* entry : entries)
            if (!writeKey(dict, entry->first) || !write(dict, entry->second))
                return false;
        return true;
    }
    case Value::Type::INT_KEY_MAP: {
        pugi::xml_node dict = parent.append_child("dict");
        std::vector<const ValueMapIntKey::value_type*> entries;
        for (const auto& entry : value.asValueMapIntKey())
            if (!entry.second.isNull())
                entries.push_back(&entry);
        // Sorted as numbers, before the keys become text, so 9 comes before 10. Reading the file
        // gives a MAP with the text keys "9" and "10", not an int-key map.
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        for (const auto* entry : entries)
            if (!writeKey(dict, std::to_string(entry->first)) || !write(dict, entry->second))
                return false;
        return true;
    }
    }
    return true;
}

} // namespace

bool parsePlist(std::string_view xml, Value& root, std::string& error)
{
    pugi::xml_document document;
    // Line ends stay as written so that text with '\r' reads back unchanged; whitespace-only
    // strings are kept.
    const unsigned options = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return false;
    }
    pugi::xml_node top = document.document_element();
    // A root without the <plist> wrapper is accepted too and skips this block.
    if (std::string_view(top.name()) == "plist") {
        pugi::xml_node only;
        for (const pugi::xml_node& child : top.children()) {
            if (isIgnorable(child))
                continue;
            // The handle tests false until an element is stored in it, so this catches a second
            // element as well as stray text.
            if (child.type() != pugi::node_element || only) {
                error = "<plist> must hold exactly one element";
                return false;
            }
            only = child;
        }
        // An empty <plist> leaves a null handle here. Its name is "", so the root check below
        // refuses it.
        top = only;
    }
    const std::string_view name = top.name();
    if (name != "dict" && name != "array") {
        error = "the root is not a <dict> or an <array>";
        return false;
    }
    Reader reader;
    // The root starts at depth 0, and its type was checked above because read() alone would also
    // accept a lone <string>.
    if (!reader.read(top, root, 0)) {
        error = reader.error;
        return false;
    }
    return true;
}

// The root type is checked first because Writer would accept a bare number or string, which
// parsePlist() then refuses as a root.
bool writePlist(const Value& root, std::string& xml, std::string& error)
{
    if (root.getType() != Value::Type::MAP && root.getType() != Value::Type::VECTOR
        && root.getType() != Value::Type::INT_KEY_MAP) {
        error = "only a dictionary or an array can be the root of a plist";
        return false;
    }
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    Writer writer;
    if (!writer.write(plist, root)) {
        error = writer.error;
        return false;
    }
    std::ostringstream stream;
    document.save(stream, "\t", pugi::format_indent, pugi::encoding_utf8);
    // Reached only once the whole tree was built, so a refused key leaves the caller's xml
    // unchanged.
    xml = stream.str();
    return true;
}

} // namespace engine
