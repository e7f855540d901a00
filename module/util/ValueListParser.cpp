#include "module/util/ValueListParser.h"

#include "engine/platform/FileUtils.h"
#include "module/util/QVLog.h"

#include <pugixml.hpp>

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

// Replays the document as start, text and end events, in document order.
void replay(const pugi::xml_node& node, ValueListParser& parser)
{
    for (const pugi::xml_node& child : node.children()) {
        switch (child.type()) {
        case pugi::node_element:
            parser.startElement(child.name(), child.first_attribute().value());
            replay(child, parser);
            parser.endElement(child.name());
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            parser.textHandler(child.value());
            break;
        default:
            break;
        }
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
    if (!result)
        qv::log("text table %s is malformed at offset %td: %s", fileName.c_str(), result.offset, result.description());
    ValueListParser parser;
    replay(document, parser);
    return std::move(parser.table());
}
