#pragma once
// The placeholder asset mode: the original art does not exist here, so a frame or picture that no file
// holds is supplied with a size from the frame-size manifest, or the default size, and logged once.

#include "engine/base/Geometry.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

/// Placeholder sizes and the mode switch, shared by the frame cache, the texture cache and the fonts.
class PlaceholderAssets {
public:
    /// The manifest read on first need through the search paths; other files can be added.
    static constexpr const char* kManifestFile = "placeholder_frames.txt";
    /// The size of a name the manifest does not list.
    static constexpr Size kDefaultSize{64.0f, 64.0f};

    static PlaceholderAssets& instance();

    /// On by default; tests of missing-asset behaviour switch it off.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    /// Adds the rows of a manifest file found through the search paths; false when there is none.
    bool loadManifest(const std::string& file);
    /// Adds the rows of manifest text ("name width height" per line, '#' starts a comment); a malformed
    /// row is logged and skipped, a later row for a name replaces an earlier one. Returns the rows added.
    int addManifestRows(const std::string& text, const std::string& sourceName);

    /// True when the manifest (read now if it was not yet) lists the name.
    bool isListed(const std::string& name);
    /// The manifest's size for the name, else kDefaultSize.
    Size sizeFor(const std::string& name);
    /// Logs the first time a placeholder of this kind ("frame", "image", "font") is supplied for the name, with
    /// its size unless that is empty.
    void noteSupplied(const std::string& kind, const std::string& name, const Size& size);

    /// Drops the manifest rows and the names logged, and switches the mode back on.
    void reset();

    /// Where a placeholder frame of the name lies in its made-up atlas. Frames of one real atlas never share a
    /// rectangle, and code that tells frames apart by their rectangles relies on it; this place is the name's own.
    static Vec2 frameOrigin(const std::string& name);
    /// FNV-1a of the name: the same on every run and machine, unlike std::hash.
    static uint32_t stableHash(const std::string& name);

private:
    PlaceholderAssets() = default;
    void loadDefaultManifestOnce();

    bool _enabled = true;
    bool _defaultManifestLoaded = false;
    std::unordered_map<std::string, Size> _sizes;
    std::set<std::string> _logged;
};

} // namespace engine
