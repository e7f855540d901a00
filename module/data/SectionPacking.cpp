/*
 * Turns a section's record image into Base64 text and back; each failure is logged and gives an
 * empty optional. Packing sizes its buffer once, from the worst case, while unpacking does not
 * know the size beforehand and tries ever larger buffers up to a fixed limit.
 */
#include "module/data/SectionPacking.h"

#include <algorithm>
#include <zlib.h>

#include "engine/base/Base64.h"
#include "module/util/QVLog.h"
#include "module/util/ZlibPacking.h"

namespace {

// No section comes near this; a stream that unpacks beyond it is refused rather than followed.
constexpr std::size_t kLargestUnpackedSection = 4 * 1024 * 1024;

} // namespace

std::optional<std::string> packSectionImage(const std::vector<uint8_t>& image)
{
    std::vector<uint8_t> input(image);
    input.insert(input.end(), 4, 0);
    // Worst-case size, so that the output fits whatever the image holds; after the call it holds
    // the size used, and the resize drops the slack before encoding.
    unsigned long packedLength = compressBound(static_cast<uLong>(input.size()));
    std::vector<uint8_t> packed(packedLength);
    const int result = qv::zcompress(input.data(), input.size(), packed.data(), &packedLength);
    if (result != Z_OK) {
        qv::log("save section not packed: zlib %d", result);
        return std::nullopt;
    }
    packed.resize(packedLength);
    return engine::base64Encode(packed);
}

std::optional<std::vector<uint8_t>> unpackSectionText(const std::string& text, std::size_t minimumCapacity,
                                                      const char* key)
{
    std::vector<uint8_t> packed;
    if (!engine::base64Decode(text, packed) || packed.empty()) {
        qv::log("save section %s is not Base64", key);
        return std::nullopt;
    }
    std::size_t capacity = std::max(16 * packed.size(), minimumCapacity);
    while (true) {
        std::vector<uint8_t> image(capacity);
        // Goes in as the room available and comes out as the bytes unpacked, so each try sets it
        // afresh.
        unsigned long length = capacity;
        const int result = qv::zdecompress(packed.data(), packed.size(), image.data(), &length);
        if (result == Z_OK) {
            image.resize(length);
            return image;
        }
        // Only Z_BUF_ERROR earns another try. With 100 packed bytes and a minimum of 312, the
        // tries use 1600, 6400 and so on, the last one cut to 4194304.
        if (result != Z_BUF_ERROR || capacity >= kLargestUnpackedSection) {
            qv::log("save section %s does not unpack: zlib %d", key, result);
            return std::nullopt;
        }
        capacity = std::min(capacity * 4, kLargestUnpackedSection);
    }
}
