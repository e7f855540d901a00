#pragma once
// Reading atlas descriptions: the plist dictionary of frames and metadata (formats 1, 2 and 3).

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One frame of an atlas, as its description gives it.
struct AtlasFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

/// What an atlas description holds.
struct AtlasDescription {
    /// metadata "textureFileName" (or "realTextureFileName"); empty when the description names none.
    std::string textureFileName;
    std::vector<AtlasFrame> frames;
};

/// Reads "{x,y}" (spaces allowed); nothing for any other text.
std::optional<Vec2> parsePlistPoint(const std::string& text);
/// Reads "{{x,y},{w,h}}" (spaces allowed); nothing for any other text.
std::optional<Rect> parsePlistRect(const std::string& text);

/// Reads an atlas dictionary. Any malformed frame makes the whole description malformed:
/// the reason goes to `error` and nothing is returned.
std::optional<AtlasDescription> parseAtlas(const ValueMap& root, std::string& error);

} // namespace engine
