#pragma once
// An RGBA picture in memory: decoded from PNG bytes, read back from a render texture, saved as PNG.

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Width x height pixels of 8-bit RGBA, rows from the top.
class Image : public Ref {
public:
    /// An empty image (0 x 0), autoreleased.
    static Image* create();
    /// An empty image owned by its creator (a local image needs no release pool).
    Image() = default;

    /// Decodes PNG bytes; false (and the image unchanged) when they are not a readable PNG.
    bool initWithImageData(const std::vector<unsigned char>& bytes);
    /// Takes the pixels of a width x height RGBA picture; false when the size does not match.
    bool initWithRawData(std::vector<unsigned char> rgba, int width, int height);
    /// Fills a new width x height picture with one colour.
    bool initWithColor(int width, int height, const Color4B& color);

    /// Writes the picture as a PNG file; false when it cannot be written.
    bool saveToFile(const std::string& path) const;

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    /// RGBA bytes, 4 per pixel, rows from the top.
    const std::vector<unsigned char>& getData() const { return _data; }
    std::vector<unsigned char>& data() { return _data; }
    /// The pixel at column x and row y counted from the top; transparent black outside the picture.
    Color4B pixelAt(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);
    /// Every pixel holds the same RGBA bytes (so does a picture without pixels).
    bool isOneColour() const;

    /// Reads only the size stored in PNG bytes; false when they are not a PNG.
    static bool readPngSize(const std::vector<unsigned char>& bytes, int& width, int& height);

private:
    int _width = 0;
    int _height = 0;
    std::vector<unsigned char> _data;
};

} // namespace engine
