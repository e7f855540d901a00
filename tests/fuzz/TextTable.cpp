// The text table file: any file loads without exhausting the stack, loads the same each time into texts
// only, and every entry that passes the format check prints with the arguments it was checked against.

#include "tests/fuzz/FuzzTarget.h"

#include "module/util/TextManager.h"
#include "module/util/ValueListParser.h"

#include <fstream>

namespace fuzz {

std::vector<std::string> seeds()
{
    return {fileContent(sourceFolder() + "/assets/values/texts.xml"),
            fileContent(sourceFolder() + "/tests/module/util/fixtures/values/texts.xml"),
            fileContent(sourceFolder() + "/tests/module/util/fixtures/values/broken.xml")};
}

void setUp() { silenceLogs(); }

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::scratchFolder() + "texts.xml";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const engine::ValueMap table = ValueListParser::dictionaryWithContentsOfFile(path);
    fuzz::check(ValueListParser::dictionaryWithContentsOfFile(path) == table, "a file loads the same each time");
    char out[256];
    for (const auto& [key, value] : table) {
        fuzz::check(value.getType() == engine::Value::Type::STRING, "every entry is a text", key);
        const std::string format = value.asString();
        if (TextManager::formatMatches(format, "ds"))
            fuzz::check(std::snprintf(out, sizeof out, format.c_str(), 12345, "text") >= 0, "a checked format prints", format);
        if (TextManager::formatMatches(format, "fd"))
            fuzz::check(std::snprintf(out, sizeof out, format.c_str(), 2.5, 7) >= 0, "a checked format prints", format);
        if (TextManager::formatMatches(format, "sss"))
            fuzz::check(std::snprintf(out, sizeof out, format.c_str(), "a", "b", "c") >= 0, "a checked format prints", format);
        // Text without a conversion checks against any arguments, since none is read.
        if (format.find('%') == std::string::npos)
            fuzz::check(TextManager::formatMatches(format, "ds"), "a plain text fits any arguments", format);
    }
    return 0;
}
