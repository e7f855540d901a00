/*
 * Keeps sprite frames by name in two maps, one for frames loaded or added and one for made-up
 * placeholders, and holds one reference for each entry. Loading parses a description, settles the
 * texture name, then adds the frames one by one, noting the description each came from so that
 * removal by file can find them. Lookups try the first map, and turn to placeholders only when
 * that mode is on. Adding, replacing and removing frames raise a revision number, which
 * NumberedSpriteFrames compares to know when its kept answers are stale.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/render/AtlasFormat.h"
#include "engine/render/DescriptionFile.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

constexpr const char* kTag = "SpriteFrameCache";

std::string defaultTextureName(const std::string& plist)
{
    const std::size_t dot = plist.rfind('.');
    const std::size_t slash = plist.rfind('/');
    // A dot counts only after the last slash: "ui/hero.plist" gives "ui/hero.png", while
    // "v1.2/hero" has no extension and gives "v1.2/hero.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

/// The texture name relative to the description's folder, as the description gives it.
std::string textureBesidePlist(const std::string& plist, const std::string& texture)
{
    // For "ui/hero.plist" and "hero.png" this gives "ui/hero.png"; without a folder to add, or
    // with an empty or absolute texture name, the name is returned unchanged.
    const std::size_t slash = plist.rfind('/');
    if (slash == std::string::npos || texture.empty() || texture.front() == '/')
        return texture;
    return plist.substr(0, slash + 1) + texture;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance()
{
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::SpriteFrameCache()
{
    Director::instance().addCachePurger([] { SpriteFrameCache::instance().removeUnusedSpriteFrames(); });
}

SpriteFrameCache::~SpriteFrameCache()
{
    // At exit: what is still shown keeps its own reference, the rest is freed so leak checks stay quiet.
    removeSpriteFrames();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return loadAtlas(plist, nullptr); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    return loadAtlas(plist, &textureFile);
}

bool SpriteFrameCache::loadAtlas(const std::string& plist, const std::string* textureFile)
{
    // This comes before the texture is considered, so loading the same description again with
    // another texture file succeeds but changes nothing.
    if (_loadedFiles.count(plist))
        return true;
    std::string error;
    std::optional<AtlasDescription> atlas;
    if (const std::optional<ValueMap> description = readDescriptionFile(plist, error))
        atlas = parseAtlas(*description, error);
    if (!atlas) {
        logMessage(kTag, "atlas %s: %s", plist.c_str(), error.c_str());
        return false;
    }
    std::string texture;
    if (textureFile)
        texture = *textureFile;
    else if (!atlas->textureFileName.empty())
        texture = textureBesidePlist(plist, atlas->textureFileName);
    else
        texture = defaultTextureName(plist);
    // Headless the texture's pixels are never needed, so the picture is not read: frames load without it.

    for (const AtlasFrame& entry : atlas->frames) {
        SpriteFrame* frame = SpriteFrame::create(texture, entry.rect, entry.rotated, entry.offset, entry.originalSize);
        addSpriteFrame(frame, entry.name);
        // Must follow addSpriteFrame, which erases any source recorded for the name.
        _frameSource[entry.name] = plist;
    }
    _loadedFiles.insert(plist);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return _loadedFiles.count(plist) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    for (auto it = _frames.begin(); it != _frames.end();) {
        const auto source = _frameSource.find(it->first);
        // Taken before eraseFrame, which invalidates the iterator of the erased entry only.
        auto next = std::next(it);
        if (source != _frameSource.end() && source->second == plist)
            eraseFrame(_frames, it);
        it = next;
    }
    // eraseFrame clears this mark when it removes a frame; the erase here covers a description
    // that has no frames left, such as one whose names were all replaced by another file.
    _loadedFiles.erase(plist);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame)
        return;
    // Retained before the old entry is released, so adding the same frame again under its name
    // cannot free it in between.
    frame->retain();
    frame->setName(name);
    ++_revision;
    auto [it, inserted] = _frames.try_emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
    _frameSource.erase(name);
}

void SpriteFrameCache::eraseFrame(std::map<std::string, SpriteFrame*>& frames,
                                  std::map<std::string, SpriteFrame*>::iterator it)
{
    const auto source = _frameSource.find(it->first);
    // Sources describe _frames only. A placeholder may share its name with a frame loaded later,
    // and dropping it must not mark that frame's description as unloaded.
    if (&frames == &_frames && source != _frameSource.end()) {
        // A description with a frame gone is no longer loaded whole; adding it again reloads it.
        _loadedFiles.erase(source->second);
        _frameSource.erase(source);
    }
    ++_revision;
    it->second->release();
    frames.erase(it);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    if (const auto it = _frames.find(name); it != _frames.end())
        eraseFrame(_frames, it);
    if (const auto it = _placeholders.find(name); it != _placeholders.end())
        eraseFrame(_placeholders, it);
}

void SpriteFrameCache::removeSpriteFrames()
{
    for (auto& [name, frame] : _frames)
        frame->release();
    for (auto& [name, frame] : _placeholders)
        frame->release();
    _frames.clear();
    _placeholders.clear();
    _frameSource.clear();
    _loadedFiles.clear();
    ++_revision;
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto* frames : {&_frames, &_placeholders}) {
        for (auto it = frames->begin(); it != frames->end();) {
            auto next = std::next(it);
            // A count of one is the cache's own reference; a frame stored under two names counts
            // at least two and stays.
            if (it->second->referenceCount() == 1)
                eraseFrame(*frames, it);
            it = next;
        }
    }
}

const SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& textureName, const Rect& rect, bool rotated) const
{
    for (const auto& [name, frame] : _frames) {
        if (frame->getTextureName() == textureName && frame->getRect() == rect && frame->isRotated() == rotated)
            return frame;
    }
    return nullptr;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name)
{
    // Searched first, so an atlas loaded after a placeholder was made takes over the name.
    if (const auto it = _frames.find(name); it != _frames.end())
        return it->second;
    PlaceholderAssets& placeholders = PlaceholderAssets::instance();
    // Placeholders made earlier stay in their map while the mode is off, but are not returned.
    if (!placeholders.isEnabled() || name.empty())
        return nullptr;
    if (const auto it = _placeholders.find(name); it != _placeholders.end())
        return it->second;
    const Size size = placeholders.sizeFor(name);
    SpriteFrame* frame = SpriteFrame::create(name, Rect(PlaceholderAssets::frameOrigin(name), size));
    frame->retain();
    frame->setName(name);
    frame->setPlaceholder(true);
    // The revision stays as it is: with the mode on, this name has had no earlier answer that the
    // new frame could contradict.
    _placeholders[name] = frame;
    placeholders.noteSupplied("frame", name, size);
    return frame;
}

NumberedSpriteFrames::NumberedSpriteFrames(std::string pattern, int first, int last)
    : _pattern(std::move(pattern)), _first(first)
{
    // A range of 3 to 7 gives 5 slots; a last number below the first gives none, and frame() then
    // asks the cache for every number.
    const std::size_t count = last >= first ? static_cast<std::size_t>(last - first) + 1 : 0;
    _frames.assign(count, nullptr);
    _known.assign(count, false);
}

std::string NumberedSpriteFrames::nameFor(int number) const
{
    char name[256];
    const int length = std::snprintf(name, sizeof name, _pattern.c_str(), number);
    if (length < 0)
        return {};
    if (static_cast<std::size_t>(length) < sizeof name)
        return std::string(name, static_cast<std::size_t>(length));
    // snprintf returns the length the whole name needs, without the terminator. A 300-character
    // name is therefore formatted again into 301 bytes, and the terminator is then dropped.
    std::string longer(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(longer.data(), longer.size(), _pattern.c_str(), number);
    longer.pop_back();
    return longer;
}

SpriteFrame* NumberedSpriteFrames::frame(int number)
{
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    // Unsigned, as number - first may overflow an int.
    if (number < _first || static_cast<std::size_t>(number) - static_cast<std::size_t>(_first) >= _frames.size())
        return cache.getSpriteFrameByName(nameFor(number));
    const bool placeholders = PlaceholderAssets::instance().isEnabled();
    // The slots hold frames without retaining them. The cache raises its revision whenever it
    // releases a frame, so this test also keeps a pointer from outliving the cache's reference
    // unnoticed.
    if (cache.revision() != _revision || placeholders != _placeholders) {
        std::fill(_known.begin(), _known.end(), false);
        _revision = cache.revision();
        _placeholders = placeholders;
    }
    const std::size_t slot = static_cast<std::size_t>(number) - static_cast<std::size_t>(_first);
    // A separate flag is needed because nullptr is a valid answer: a missing frame is remembered
    // too and not searched for again until the answers are reset.
    if (!_known[slot]) {
        // A placeholder made by this lookup answers only its own name, so the kept answers stay valid.
        _frames[slot] = cache.getSpriteFrameByName(nameFor(number));
        _known[slot] = true;
    }
    return _frames[slot];
}

} // namespace engine
