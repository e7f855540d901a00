/*
 * Keeps one texture per string key and holds a counted reference to each until it is dropped. A
 * request looks in the map first, and only a miss reads a file, takes an image or makes a
 * placeholder. The new texture then passes through insert, which hands its creation reference to
 * the cache. Callers get a plain pointer and must retain a texture they want to outlive its entry.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kTag = "TextureCache";

} // namespace

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache()
{
    // The constructor runs once for the shared instance, so the purger is registered once. It
    // looks the cache up when called instead of capturing this.
    Director::instance().addCachePurger([] { TextureCache::instance().removeUnusedTextures(); });
}

TextureCache::~TextureCache()
{
    // At exit: what is still shown keeps its own reference, the rest is freed so leak checks stay quiet.
    removeAllTextures();
}

Texture2D* TextureCache::insert(const std::string& key, Texture2D* texture)
{
    texture->setKey(key);
    // The key must not be in the map yet: overwriting an entry would lose the reference held for
    // the old texture. Both addImage overloads check this first.
    _textures[key] = texture; // the cache keeps the creator's reference
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& file)
{
    if (Texture2D* cached = getTextureForKey(file))
        return cached;
    // An empty name fails without a log line, and before placeholder mode could make a picture for
    // it.
    if (file.empty())
        return nullptr;

    FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathForFilename(file);
    int width = 0, height = 0;
    // Only the size is taken from the file, so getImage returns nullptr for such a texture.
    if (!path.empty() && Image::readPngSize(files.getDataFromFile(path), width, height)) {
        auto* texture = new Texture2D();
        if (texture->initWithSize(width, height))
            return insert(file, texture);
        texture->release();
    }

    PlaceholderAssets& placeholders = PlaceholderAssets::instance();
    if (!placeholders.isEnabled()) {
        // Failures are not cached, so the next request for this name tries the file again.
        logMessage(kTag, path.empty() ? "image not found: %s" : "unreadable image: %s", file.c_str());
        return nullptr;
    }
    const Size size = placeholders.sizeFor(file);
    const float scale = Director::instance().getContentScaleFactor();
    auto* texture = new Texture2D();
    // Manifest sizes are in points, textures in pixels. At scale 0.5 a width of 33 gives 16.5 and
    // rounds to 17; 0.4 would round to 0 and is raised to 1.
    texture->initWithSize(std::max(1, static_cast<int>(std::lround(size.width * scale))),
                          std::max(1, static_cast<int>(std::lround(size.height * scale))));
    texture->setPlaceholder(true);
    placeholders.noteSupplied("image", file, size);
    return insert(file, texture);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    if (Texture2D* cached = getTextureForKey(key))
        return cached;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        logMessage(kTag, "empty image for %s", key.c_str());
        return nullptr;
    }
    return insert(key, texture);
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    const auto found = _textures.find(key);
    return found == _textures.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    const auto found = _textures.find(key);
    if (found == _textures.end())
        return;
    Texture2D* texture = found->second;
    _textures.erase(found);
    texture->release();
}

void TextureCache::removeTexture(Texture2D* texture)
{
    // One texture may sit under several keys, so the whole map is scanned and one reference is
    // released for each entry found.
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second == texture) {
            it = _textures.erase(it);
            texture->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of one is the cache's own reference, so nobody else holds the texture and the
        // release frees it.
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures()
{
    for (auto& [key, texture] : _textures)
        texture->release();
    _textures.clear();
}

} // namespace engine
