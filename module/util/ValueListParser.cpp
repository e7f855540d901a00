#include "module/util/ValueListParser.h"

#include "engine/platform/FileUtils.h"
#include "module/util/QVLog.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstring>
#include <set>
#include <string_view>
#include <vector>

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Only these positional forms are rewritten; texts must use their arguments in the caller's order.
std::string rewritten(std::string text)
{
    replaceAll(text, "%1$d", "%d");
    replaceAll(text, "%2$d", "%d");
    replaceAll(text, "%1$s", "%s");
    replaceAll(text, "\\\"", "\"");
    replaceAll(text, "\\'", "'");
    replaceAll(text, "\\n", "\n");
    return text;
}

using OpenElements = std::set<pugi::xml_node>;

// Position just after the raw token that starts at `at` and ends with `terminator`; npos when it never ends.
size_t afterToken(const std::string& content, size_t at, const char* terminator)
{
    const size_t end = content.find(terminator, at);
    return end == std::string::npos ? end : end + std::strlen(terminator);
}

// Position after the start tag whose name begins at `at` (quoted values may hold '>'); npos when it never
// ends. `selfClosed` tells whether it ended with "/>".
size_t afterStartTag(const std::string& content, size_t at, bool& selfClosed)
{
    char quote = 0;
    for (; at < content.size(); ++at) {
        const char ch = content[at];
        if (quote) {
            quote = ch == quote ? 0 : quote;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == '>') {
            selfClosed = content[at - 1] == '/';
            return at + 1;
        }
    }
    return std::string::npos;
}

// A failed parse leaves a partial tree in which the elements still open at the fault are the last
// child, its last child and so on. An event parser never ends them, so their entries were not read:
// this finds them by reading the raw text after the last node for the end tags that did close some.
OpenElements elementsLeftOpen(const pugi::xml_document& document, const std::string& content,
                              pugi::xml_encoding encoding)
{
    std::vector<pugi::xml_node> chain;
    pugi::xml_node last = document.last_child();
    for (; last && last.type() == pugi::node_element; last = last.last_child())
        chain.push_back(last);
    const OpenElements allOfThem(chain.begin(), chain.end());
    // Offsets point into the raw text only when it was not converted from another encoding.
    if (chain.empty() || encoding != pugi::encoding_utf8)
        return allOfThem;
    const pugi::xml_node lastNode = last ? last : chain.back();
    if (lastNode.offset_debug() < 0)
        return allOfThem;
    size_t at = static_cast<size_t>(lastNode.offset_debug());
    size_t closed = 0;
    if (lastNode.type() == pugi::node_element) {
        bool selfClosed = false;
        at = afterStartTag(content, at, selfClosed);
        closed = selfClosed ? 1 : 0;
    } else if (lastNode.type() == pugi::node_cdata) {
        at = afterToken(content, at, "]]>");
    } else {
        at = content.find('<', at);
    }
    // After the last node only end tags, comments and instructions can stand before the fault.
    while (at < content.size() && closed < chain.size()) {
        if (content.compare(at, 4, "<!--") == 0) {
            at = afterToken(content, at, "-->");
        } else if (content.compare(at, 2, "<?") == 0) {
            at = afterToken(content, at, "?>");
        } else if (content.compare(at, 2, "</") == 0) {
            const std::string expected = chain[chain.size() - 1 - closed].name();
            size_t end = at + 2 + expected.size();
            if (content.compare(at + 2, expected.size(), expected) != 0)
                break;
            end = content.find_first_not_of(" \t\r\n", end);
            if (end == std::string::npos || content[end] != '>')
                break;
            ++closed;
            at = end + 1;
        } else if (std::string_view(" \t\r\n").find(content[at]) != std::string_view::npos) {
            ++at;
        } else {
            break;
        }
    }
    return OpenElements(chain.begin(), chain.end() - static_cast<std::ptrdiff_t>(closed));
}

// Replays the document as start, text and end events, in document order; elements left open by a
// fault get no end event. Walks the tree by its links rather than by recursion, so a file of deeply
// nested elements cannot exhaust the stack.
void replay(const pugi::xml_node& root, ValueListParser& parser, const OpenElements& open)
{
    pugi::xml_node node = root.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            parser.startElement(node.name(), node.first_attribute().value());
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            if (!open.count(node))
                parser.endElement(node.name());
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            parser.textHandler(node.value());
        }
        // Climb past every element whose children are done, ending each.
        while (!node.next_sibling() && node.parent() != root) {
            node = node.parent();
            if (!open.count(node))
                parser.endElement(node.name());
        }
        node = node.next_sibling();
    }
}

} // namespace

void ValueListParser::startElement(const std::string& name, const std::string& firstAttributeValue)
{
    if (name != "string")
        return;
    _currentKey = firstAttributeValue;
    _currentText.clear();
}

void ValueListParser::textHandler(const std::string& text)
{
    _currentText += text;
}

void ValueListParser::endElement(const std::string& name)
{
    if (name != "string")
        return;
    _table[_currentKey] = engine::Value(rewritten(_currentText));
    _currentKey.clear();
    _currentText.clear();
}

engine::ValueMap ValueListParser::dictionaryWithContentsOfFile(const std::string& fileName)
{
    const engine::FileUtils& files = engine::FileUtils::instance();
    const std::string path = files.fullPathForFilename(fileName);
    if (path.empty()) {
        qv::log("text table %s not found", fileName.c_str());
        return {};
    }
    bool found = false;
    const std::string content = files.getStringFromFile(path, &found);
    pugi::xml_document document;
    // Character data is kept exactly, spaces included; entities are resolved.
    const pugi::xml_parse_result result = document.load_buffer(content.data(), content.size(),
                                                               pugi::parse_default | pugi::parse_ws_pcdata);
    OpenElements open;
    if (!result) {
        qv::log("text table %s is malformed at offset %td: %s", fileName.c_str(), result.offset, result.description());
        open = elementsLeftOpen(document, content, result.encoding);
    }
    ValueListParser parser;
    replay(document, parser, open);
    return std::move(parser.table());
}
