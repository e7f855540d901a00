#pragma once
// The road of a packed save section: record image -> zlib -> Base64 text, and back.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The section text of a record image: the image and four zero bytes, compressed with zlib and encoded
/// with Base64. Empty when compression fails (nothing is then uploaded and the server keeps its copy).
std::optional<std::string> packSectionImage(const std::vector<uint8_t>& image);

/// The record image of a section text, as many bytes as the stream unpacks to. Empty (with a log line
/// naming the key) when the text is not Base64, not zlib, or unpacks to more than any section holds.
/// The first try uses a buffer of the larger of 16 times the decoded length and `minimumCapacity`;
/// a stream that needs more is unpacked again into a larger buffer rather than cut short.
std::optional<std::vector<uint8_t>> unpackSectionText(const std::string& text, std::size_t minimumCapacity,
                                                      const char* key);
