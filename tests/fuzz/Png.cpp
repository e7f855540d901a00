// PNG pictures: any file is refused or decodes within the pixel budget, and a decoded picture saves
// and decodes back to the same pixels.

#include "tests/fuzz/FuzzTarget.h"

#include "engine/render/Image.h"

namespace fuzz {

// Draws a small picture and saves it with the engine's own writer, so the seed is a file the
// decoder should know.
std::vector<std::string> seeds()
{
    std::vector<std::string> found;
    const std::string path = scratchFolder() + "seed.png";
    engine::Image image;
    image.initWithColor(5, 3, engine::Color4B(200, 100, 50, 128));
    // One opaque black pixel among half-transparent ones makes the pixels differ in both colour
    // and alpha.
    image.setPixel(1, 1, engine::Color4B(0, 0, 0, 255));
    if (image.saveToFile(path))
        found.push_back(fileContent(path));
    return found;
}

void setUp() { silenceLogs(); }

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<unsigned char> bytes(data, data + size);
    int width = 0, height = 0;
    (void)engine::Image::readPngSize(bytes, width, height);
    engine::Image image;
    if (!image.initWithImageData(bytes) || image.getWidth() == 0 || image.getHeight() == 0)
        return 0;
    // The cast makes the product 64-bit, as two large int sides could overflow. The limit is on
    // area, not on each side: 8192 by 2048 is exactly 4096 * 4096 and passes.
    fuzz::check(static_cast<long long>(image.getWidth()) * image.getHeight() <= 4096LL * 4096, "within the budget");
    // The name is the same for every input, so the scratch folder doesn't gain a file per run.
    const std::string path = fuzz::scratchFolder() + "round.png";
    fuzz::check(image.saveToFile(path), "a decoded picture saves");
    const std::string saved = fuzz::fileContent(path);
    engine::Image back;
    fuzz::check(back.initWithImageData(std::vector<unsigned char>(saved.begin(), saved.end())), "what we save decodes");
    fuzz::check(back.getWidth() == image.getWidth() && back.getHeight() == image.getHeight()
                    && back.getData() == image.getData(),
                "what we save decodes to the same pixels");
    return 0;
}
