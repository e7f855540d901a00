// The text table file: any file loads without exhausting the stack, and every entry that passes the
// format check can be printed with the arguments it was checked against.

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
    char out[256];
    for (const auto& [key, value] : table) {
        const std::string format = value.asString();
        if (TextManager::formatMatches(format, "ds"))
            std::snprintf(out, sizeof out, format.c_str(), 12345, "text");
        if (TextManager::formatMatches(format, "fd"))
            std::snprintf(out, sizeof out, format.c_str(), 2.5, 7);
        if (TextManager::formatMatches(format, "sss"))
            std::snprintf(out, sizeof out, format.c_str(), "a", "b", "c");
    }
    return 0;
}
