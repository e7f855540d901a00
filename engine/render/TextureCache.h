#pragma once
// The texture cache: pictures by key, read once.

#include <map>
#include <string>

namespace engine {

class Image;
class Texture2D;

/// Textures by key. Headless, a picture file is read for its size only (PNG); in the placeholder mode a
/// missing or unreadable picture becomes a texture of its manifest size.
class TextureCache {
public:
    static TextureCache& instance();

    /// The texture of a picture file found through the search paths, cached under the name given;
    /// nullptr (and a log line) when it cannot be had.
    Texture2D* addImage(const std::string& file);
    /// A texture of the image's pixels cached under the key (an existing one is returned as it is).
    Texture2D* addImage(Image* image, const std::string& key);
    /// The cached texture, or nullptr.
    Texture2D* getTextureForKey(const std::string& key) const;
    /// Drops the texture cached under the key; holders keep theirs alive.
    void removeTextureForKey(const std::string& key);
    /// Drops the texture wherever it is cached.
    void removeTexture(Texture2D* texture);
    /// Drops every texture that only the cache holds.
    void removeUnusedTextures();
    /// Drops every texture.
    void removeAllTextures();
    std::size_t count() const { return _textures.size(); }

private:
    TextureCache();
    ~TextureCache();
    Texture2D* insert(const std::string& key, Texture2D* texture);

    std::map<std::string, Texture2D*> _textures;
};

} // namespace engine
