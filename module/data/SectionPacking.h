#pragma once
// The road of a packed save section: record image -> zlib -> Base64 text, and back.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Buffer sizes of the packed sections of fixed layout: what their writers reserve, and what their
/// readers unpack into at least, zero-filled, so that fields past a shorter image read as 0.
struct SectionBufferSizes {
    static constexpr std::size_t kMisc = 312;
    static constexpr std::size_t kGeneral = 440;
    static constexpr std::size_t kHome = 488;
    static constexpr std::size_t kBossChallenge = 164;
    static constexpr std::size_t kMachine = 6560;
    static constexpr std::size_t kZombieWave = 64;
};

/// The section text of a record image: the image and four zero bytes, compressed with zlib and encoded
/// with Base64. Empty when compression fails (nothing is then uploaded and the server keeps its copy).
std::optional<std::string> packSectionImage(const std::vector<uint8_t>& image);

/// The record image of a section text, as many bytes as the stream unpacks to. Empty (with a log line
/// naming the key) when the text is not Base64, not zlib, or unpacks to more than any section holds.
/// The first try uses a buffer of the larger of 16 times the decoded length and `minimumCapacity`;
/// a stream that needs more is unpacked again into a larger buffer rather than cut short.
std::optional<std::vector<uint8_t>> unpackSectionText(const std::string& text, std::size_t minimumCapacity,
                                                      const char* key);
