#pragma once
// The sprite-frame cache: frames by name, loaded from atlas descriptions and removed by file.

#include "engine/base/Geometry.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

/// Frames by name. In the placeholder mode a name no atlas holds gets a made-up frame (manifest size or
/// the default, logged once per name, the same frame on every lookup); with the mode off it is missing.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    /// Loads the frames of an atlas description (a plist found through the search paths) on the texture it
    /// names, or on the description's name with ".png" when it names none. A file loaded already is kept
    /// as it is. A missing or malformed description logs and loads nothing (false).
    bool addSpriteFramesWithFile(const std::string& plist);
    /// As above, on the given texture file whatever the description names.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    /// True when the description's frames are loaded.
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    /// Removes the frames a description loaded (those another file replaced since stay).
    void removeSpriteFramesFromFile(const std::string& plist);

    /// Adds or replaces a frame under the name (retained).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Removes one frame.
    void removeSpriteFrameByName(const std::string& name);
    /// Removes every frame, placeholders included.
    void removeSpriteFrames();
    /// Removes the frames nothing but the cache holds.
    void removeUnusedSpriteFrames();

    /// The frame of the name; a placeholder in the placeholder mode, otherwise nullptr when no atlas has it.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    /// A frame a loaded atlas or addSpriteFrame supplied with this texture, rectangle and rotation (the first
    /// by name), or nullptr.
    const SpriteFrame* findSpriteFrame(const std::string& textureName, const Rect& rect, bool rotated) const;
    /// True when a loaded atlas or addSpriteFrame supplied the name (placeholders do not count).
    bool hasSpriteFrame(const std::string& name) const { return _frames.count(name) != 0; }
    /// How many named frames the cache holds (a long run checks that it does not grow).
    std::size_t frameCount() const { return _frames.size(); }
    /// How many made-up frames the cache holds: one per name asked for, so bounded by the names in use.
    std::size_t placeholderCount() const { return _placeholders.size(); }
    /// Changes whenever a name may answer otherwise (a frame added, replaced or removed), so an answer kept
    /// since an equal revision, with the placeholder mode as it was, is still the cache's answer.
    std::uint64_t revision() const { return _revision; }

private:
    SpriteFrameCache();
    ~SpriteFrameCache();
    bool loadAtlas(const std::string& plist, const std::string* textureFile);
    void eraseFrame(std::map<std::string, SpriteFrame*>& frames, std::map<std::string, SpriteFrame*>::iterator it);

    std::map<std::string, SpriteFrame*> _frames;
    std::map<std::string, SpriteFrame*> _placeholders;
    /// Which description loaded each frame, so removal by file removes only its own.
    std::map<std::string, std::string> _frameSource;
    std::set<std::string> _loadedFiles;
    std::uint64_t _revision = 0;
};

/// The frames of a name pattern with one number ("mark_%d.png") over a range, each looked up by name once
/// while the cache keeps its answers: a picture stepped through its frames every frame pays neither the
/// formatting nor the search for it. A number outside the range is looked up every time.
class NumberedSpriteFrames {
public:
    NumberedSpriteFrames(std::string pattern, int first, int last);

    /// What SpriteFrameCache::getSpriteFrameByName answers for the pattern with the number.
    SpriteFrame* frame(int number);

private:
    std::string nameFor(int number) const;

    std::string _pattern;
    int _first;
    std::vector<SpriteFrame*> _frames;
    std::vector<bool> _known;
    std::uint64_t _revision = 0;
    bool _placeholders = false;
};

} // namespace engine
