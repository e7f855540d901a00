// Property lists (atlases, particles, the order file and stored settings are plists): what parses and
// can be written must read back to the same value, and writing it again must give the same text.

#include "tests/fuzz/FuzzTarget.h"

#include "engine/base/Value.h"
#include "engine/platform/Plist.h"


namespace fuzz {

std::vector<std::string> seeds()
{
    std::vector<std::string> found = assetContents("assets/placeholder", ".plist");
    engine::ValueMap all;
    all["int"] = engine::Value(-7);
    all["big"] = engine::Value(4000000000u);
    all["real"] = engine::Value(0.1);
    all["float"] = engine::Value(1.5f);
    all["yes"] = engine::Value(true);
    all["bytes"] = engine::Value(std::string("\x01\xff\0x", 4));
    all["list"] = engine::Value(engine::ValueVector{engine::Value("a"), engine::Value(engine::ValueMap{})});
    std::string xml, error;
    if (engine::writePlist(engine::Value(all), xml, error))
        found.push_back(xml);
    return found;
}

void setUp() { silenceLogs(); }

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Value root;
    std::string error;
    if (!engine::parsePlist(text, root, error))
        return 0;
    std::string written;
    // A key that is not XML text cannot be written; the writer says so rather than writing a broken file.
    if (!engine::writePlist(root, written, error))
        return 0;
    engine::Value back;
    fuzz::check(engine::parsePlist(written, back, error), "what we write parses", error + "\n" + written);
    fuzz::check(back == root, "what we write reads back the same", written);
    std::string again;
    fuzz::check(engine::writePlist(back, again, error) && again == written, "writing is stable", again);
    return 0;
}
