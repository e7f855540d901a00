/*
 * Converts bytes to Base64 text and back, trading three bytes for four characters through a 24-bit
 * group held in a uint32_t. The decode table is computed at compile time from the same alphabet
 * the encoder indexes, so the two directions always agree. The decoder gathers its bytes in a
 * local vector and hands them over once the whole text has passed.
 */
#include "engine/base/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> makeDecodeTable()
{
    std::array<int8_t, 256> table{};
    table.fill(kInvalid);
    for (int i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> kDecodeTable = makeDecodeTable();

} // namespace

std::string base64Encode(std::span<const uint8_t> bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits. The single byte 0x4D gives the digits 19 and 16, so
        // the text is "TQ==".
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::string base64Encode(std::string_view bytes)
{
    return base64Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

bool base64Decode(std::string_view text, std::vector<uint8_t>& out)
{
    out.clear();
    if (text.size() % 4 != 0)
        return false;
    size_t padding = 0;
    // The length is a multiple of 4 here, so non-empty text has at least four characters and
    // size() - 2 is a valid index.
    if (!text.empty() && text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t digits = last ? 4 - padding : 4;
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            int8_t digit = 0;
            if (k < digits) {
                // The cast keeps characters above 127 from becoming negative indexes. '=' is not
                // in the alphabet, so one outside the counted padding reads as kInvalid and fails.
                digit = kDecodeTable[static_cast<uint8_t>(text[i + k])];
                if (digit == kInvalid)
                    return false;
            }
            group = (group << 6) | static_cast<uint32_t>(digit);
        }
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        if (digits > 2)
            bytes.push_back(static_cast<uint8_t>(group >> 8));
        if (digits > 3)
            bytes.push_back(static_cast<uint8_t>(group));
    }
    out = std::move(bytes);
    return true;
}

} // namespace engine
