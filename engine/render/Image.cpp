#include "engine/render/Image.h"

#include "engine/base/Log.h"

#include <png.h>

#include <cstring>

namespace engine {

namespace {

constexpr png_uint_32 kMaxSide = 16384;
// Decoded pictures are held whole in memory (4 bytes a pixel): 64 MiB at most, whatever a header claims.
constexpr std::uint64_t kMaxPixels = 4096 * 4096;

} // namespace

Image* Image::create()
{
    auto* image = new Image();
    image->autorelease();
    return image;
}

bool Image::initWithImageData(const std::vector<unsigned char>& bytes)
{
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return false;
    // A header may claim any size; refuse pictures no texture could hold before allocating.
    if (png.width > kMaxSide || png.height > kMaxSide
        || static_cast<std::uint64_t>(png.width) * png.height > kMaxPixels) {
        logMessage("Image", "picture too large: %u x %u", png.width, png.height);
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    return initWithRawData(std::move(pixels), static_cast<int>(png.width), static_cast<int>(png.height));
}

bool Image::initWithRawData(std::vector<unsigned char> rgba, int width, int height)
{
    if (width < 0 || height < 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    _width = width;
    _height = height;
    _data = std::move(rgba);
    return true;
}

bool Image::initWithColor(int width, int height, const Color4B& color)
{
    if (width < 0 || height < 0)
        return false;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    return initWithRawData(std::move(pixels), width, height);
}

bool Image::saveToFile(const std::string& path) const
{
    if (_width <= 0 || _height <= 0) {
        logMessage("Image", "cannot save an empty image to %s", path.c_str());
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(_width);
    png.height = static_cast<png_uint_32>(_height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, _data.data(), 0, nullptr)) {
        logMessage("Image", "cannot write %s: %s", path.c_str(), png.message);
        return false;
    }
    return true;
}

Color4B Image::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return Color4B(0, 0, 0, 0);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    return Color4B(_data[i], _data[i + 1], _data[i + 2], _data[i + 3]);
}

void Image::setPixel(int x, int y, const Color4B& color)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    _data[i] = color.r;
    _data[i + 1] = color.g;
    _data[i + 2] = color.b;
    _data[i + 3] = color.a;
}

bool Image::readPngSize(const std::vector<unsigned char>& bytes, int& width, int& height)
{
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return false;
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    png_image_free(&png);
    return true;
}

} // namespace engine
