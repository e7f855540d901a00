/*
 * Takes a texture's pixel size from an image, which it keeps, or from bare numbers; rejected input
 * returns false before anything changes.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/Image.h"
#include "engine/scene/Director.h"

namespace engine {

bool Texture2D::initWithImage(Image* image)
{
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0)
        return false;
    image->retain();
    // The deleter gives back the reference retained above once the last shared pointer goes.
    _image = std::shared_ptr<Image>(image, [](Image* held) { held->release(); });
    _pixelsWide = image->getWidth();
    _pixelsHigh = image->getHeight();
    return true;
}

bool Texture2D::initWithSize(int pixelsWide, int pixelsHigh)
{
    if (pixelsWide <= 0 || pixelsHigh <= 0)
        return false;
    _image.reset();
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    return true;
}

Size Texture2D::getContentSize() const
{
    const float scale = Director::instance().getContentScaleFactor();
    // At scale factor 2, 200 by 100 pixels measure 100 by 50.
    return Size(static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh)) / scale;
}

} // namespace engine
