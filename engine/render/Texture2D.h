#pragma once
// A texture: its size in pixels and, when it was made from pixels, those pixels. Headless, nothing is uploaded.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <memory>
#include <string>

namespace engine {

class Image;

/// A picture the renderer can draw from.
class Texture2D : public Ref {
public:
    /// A texture with no size, owned by its creator; initialise it with one of the init functions.
    Texture2D() = default;

    /// Takes the image's size and keeps the image (retained) for its pixels; false for a null or empty image.
    bool initWithImage(Image* image);
    /// A texture of the size whose pixels are not known (pictures read for their size, placeholders).
    bool initWithSize(int pixelsWide, int pixelsHigh);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    /// Size in points: pixels divided by the director's content scale factor.
    Size getContentSize() const;
    /// The pixels, when the texture was made from an image; nullptr otherwise.
    Image* getImage() const { return _image.get(); }
    /// The same pixels held for as long as the handle lives (draw commands keep them past the texture).
    std::shared_ptr<const Image> shareImage() const { return _image; }

    /// The texture cache key, or empty for a texture the cache does not hold.
    const std::string& getKey() const { return _key; }
    void setKey(const std::string& key) { _key = key; }
    /// True for a texture the placeholder mode made up.
    bool isPlaceholder() const { return _placeholder; }
    void setPlaceholder(bool placeholder) { _placeholder = placeholder; }

private:
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    std::shared_ptr<Image> _image; // holds one reference, released with the last handle
    std::string _key;
    bool _placeholder = false;
};

} // namespace engine
