#include "engine/render/Texture2D.h"

#include "engine/render/Image.h"
#include "engine/scene/Director.h"

namespace engine {

Texture2D::~Texture2D() { safeRelease(_image); }

bool Texture2D::initWithImage(Image* image)
{
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0)
        return false;
    image->retain();
    safeRelease(_image);
    _image = image;
    _pixelsWide = image->getWidth();
    _pixelsHigh = image->getHeight();
    return true;
}

bool Texture2D::initWithSize(int pixelsWide, int pixelsHigh)
{
    if (pixelsWide <= 0 || pixelsHigh <= 0)
        return false;
    safeRelease(_image);
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    return true;
}

Size Texture2D::getContentSize() const
{
    const float scale = Director::instance().getContentScaleFactor();
    return Size(static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh)) / scale;
}

} // namespace engine
