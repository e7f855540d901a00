#pragma once
// Reads the text table file: every `string` element is one entry, keyed by its first attribute.

#include "engine/base/Value.h"

#include <string>

/// Builds the text table from an XML file found through the search paths.
class ValueListParser {
public:
    /// The table of the file; empty (or the entries before the fault) when missing or malformed, with a log line.
    static engine::ValueMap dictionaryWithContentsOfFile(const std::string& fileName);

    /// Start of an element: a `string` element opens an entry under the value of its first attribute.
    void startElement(const std::string& name, const std::string& firstAttributeValue);
    /// Character data, added to the open entry whatever element it belongs to.
    void textHandler(const std::string& text);
    /// End of an element: a `string` element stores its entry with the placeholders rewritten.
    void endElement(const std::string& name);

    /// The table built so far.
    engine::ValueMap& table() { return _table; }

private:
    engine::ValueMap _table;
    std::string _currentKey;
    std::string _currentText;
};
