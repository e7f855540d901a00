/*
 * Holds a picture as tightly packed 8-bit RGBA rows, top row first, and moves it to and from PNG
 * with libpng. Encoded bytes pass a signature check, then decodeRgba fills a caller-owned Decoded,
 * and initWithRawData takes over the pixels; plain colour fills end there too. That last step
 * checks that the buffer matches the size, which the pixel accessors rely on. Decoding errors
 * leave libpng by a long jump, which shapes how the decoder is split up.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace engine {

namespace {

constexpr png_uint_32 kMaxSide = 16384;
// Decoded pictures are held whole in memory (4 bytes a pixel): 64 MiB at most, whatever a header claims.
constexpr std::uint64_t kMaxPixels = 4096 * 4096;

// A read position over bytes it does not own; they must outlive the decode. offset never passes
// size, so size - offset cannot wrap.
struct MemoryReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Compared with what is left rather than adding length to offset, which could overflow.
    // png_error does not return, so the copy is not reached.
    if (length > reader->size - reader->offset)
        png_error(png, "picture data ends early");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// libpng requires an error handler not to return; the jump lands at the setjmp in decodeRgba,
// which then reports failure.
void reportError(png_structp png, png_const_charp message)
{
    logMessage("Image", "cannot decode the picture: %s", message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

/// What a decode fills; owned by the caller, so nothing with a destructor lives in the frame libpng may jump
/// back to.
struct Decoded {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<unsigned char> pixels;
    std::vector<png_bytep> rows;
};

/// The samples as stored, expanded to 8-bit RGBA: no gamma or colour-space chunk changes them, since the game's
/// pictures are textures.
bool decodeRgba(png_structp png, png_infop info, MemoryReader& reader, Decoded& out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    // A header may claim any size; refuse pictures no texture could hold before allocating.
    if (out.width > kMaxSide || out.height > kMaxSide
        || static_cast<std::uint64_t>(out.width) * out.height > kMaxPixels) {
        logMessage("Image", "picture too large: %u x %u", out.width, out.height);
        return false;
    }
    const int colour = png_get_color_type(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    // A transparent colour or palette alpha becomes a real alpha channel, so the filler below does
    // not replace it with opaque.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    png_set_scale_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Adds an opaque alpha byte to pictures that have no alpha channel; those that have one keep
    // theirs.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the requests above to info, so the row size read next is that of the converted rows.
    png_read_update_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    // Rows are laid out 4 bytes a pixel, so a width of 100 needs 400; longer rows would be written
    // past their slots.
    if (png_get_rowbytes(png, info) != stride)
        return false;
    out.pixels.resize(stride * out.height);
    out.rows.resize(out.height);
    // The row pointers point into pixels, which must not be resized until reading is done.
    for (png_uint_32 y = 0; y < out.height; ++y)
        out.rows[y] = out.pixels.data() + stride * y;
    png_read_image(png, out.rows.data());
    // Reads on to the closing chunk, so data cut off after the pixels still fails.
    png_read_end(png, nullptr);
    return true;
}

} // namespace

Image* Image::create()
{
    auto* image = new Image();
    image->autorelease();
    return image;
}

bool Image::initWithImageData(const std::vector<unsigned char>& bytes)
{
    // The length is tested first because the signature check reads 8 bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, reportError, ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    Decoded decoded;
    const bool ok = decodeRgba(png, info, reader, decoded);
    // Runs after success and failure alike, since a jump out of the decoder frees nothing by
    // itself.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        return false;
    return initWithRawData(std::move(decoded.pixels), static_cast<int>(decoded.width), static_cast<int>(decoded.height));
}

bool Image::initWithRawData(std::vector<unsigned char> rgba, int width, int height)
{
    // A 2 x 3 picture needs exactly 24 bytes; 0 x 0 with no bytes is accepted. Nothing is assigned
    // before this test, so a refused call keeps the previous picture.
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

bool Image::isOneColour() const
{
    // Compares each later pixel with the first, alpha included; an empty or one-pixel image counts
    // as one colour.
    for (std::size_t at = 4; at + 4 <= _data.size(); at += 4)
        if (!std::equal(_data.begin() + at, _data.begin() + at + 4, _data.begin()))
            return false;
    return true;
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
    // The second 0 is the row stride, which tells libpng that the rows are packed without gaps.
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
    // Four bytes a pixel, row by row: in an image 10 wide, (3,2) starts at (2 * 10 + 3) * 4 = 92.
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

// Reads the header without decoding pixels. On failure width and height stay untouched, and the
// size limits of decodeRgba are not applied here.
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
