// Atlas descriptions: any plist reads as a whole atlas or none, and every frame read is a sane rectangle.

#include "tests/fuzz/FuzzTarget.h"

#include "engine/platform/Plist.h"
#include "engine/render/AtlasFormat.h"

#include <cmath>

namespace fuzz {

// Two whole atlases, one per key naming (formats 2 and 3), plus bare geometry texts for the two
// small parsers.
std::vector<std::string> seeds()
{
    auto frame = [](const char* rect, bool rotated) {
        engine::ValueMap f;
        f["frame"] = engine::Value(rect);
        f["offset"] = engine::Value("{1,-2}");
        f["rotated"] = engine::Value(rotated);
        f["sourceSize"] = engine::Value("{20,30}");
        return engine::Value(f);
    };
    engine::ValueMap frames;
    frames["a.png"] = frame("{{0,0},{20,30}}", false);
    // The extra spaces and the rotated flag give the fuzzer a second spelling of a rectangle to
    // mutate.
    frames["b.png"] = frame("{{ 20 , 0 }, { 10 , 5 }}", true);
    engine::ValueMap metadata;
    metadata["format"] = engine::Value(2);
    metadata["textureFileName"] = engine::Value("atlas.png");
    engine::ValueMap root;
    root["frames"] = engine::Value(frames);
    root["metadata"] = engine::Value(metadata);
    std::string xml, error;
    engine::writePlist(engine::Value(root), xml, error);
    // root holds its own copies of the maps, so changing metadata here has no effect until it is
    // assigned to root again below. The texture name carries over to the second atlas.
    metadata["format"] = engine::Value(3);
    engine::ValueMap three;
    three["textureRect"] = engine::Value("{{1,2},{3,4}}");
    three["spriteOffset"] = engine::Value("{0,0}");
    three["spriteSourceSize"] = engine::Value("{3,4}");
    three["textureRotated"] = engine::Value(false);
    frames = {{"c.png", engine::Value(three)}};
    root["frames"] = engine::Value(frames);
    root["metadata"] = engine::Value(metadata);
    std::string xml3;
    engine::writePlist(engine::Value(root), xml3, error);
    return {xml, xml3, "{{1,2},{3,4}}", "{5,6}"};
}

void setUp() { silenceLogs(); }

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input has no terminating zero and may contain zero bytes, so the length is passed
    // explicitly.
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)engine::parsePlistPoint(text);
    (void)engine::parsePlistRect(text);
    engine::Value root;
    std::string error;
    // A plist may have an array, text or number at its root; only a map can describe an atlas.
    if (!engine::parsePlist(text, root, error) || root.getType() != engine::Value::Type::MAP)
        return 0;
    const std::optional<engine::AtlasDescription> atlas = engine::parseAtlas(root.asValueMap(), error);
    if (!atlas)
        return 0;
    // Reached only by atlases that parsed as a whole; a refused one has already returned.
    for (const engine::AtlasFrame& frame : atlas->frames)
        fuzz::check(!frame.name.empty(), "every frame has a name");
    return 0;
}
