#pragma once
// Record images of the save sections: little-endian numbers packed byte by byte, no alignment gaps.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// Appends record fields to a growing byte image.
class SaveImageWriter {
public:
    /// Starts an empty image with room reserved for the given number of bytes.
    explicit SaveImageWriter(std::size_t reserve = 0);

    void writeUInt8(uint8_t value);
    void writeBool(bool value) { writeUInt8(value ? 1 : 0); }
    void writeUInt16(uint16_t value);
    void writeInt32(int32_t value);
    void writeUInt32(uint32_t value);
    void writeInt64(int64_t value);
    void writeFloat32(float value);
    void writeFloat64(double value);
    /// One length byte, then the bytes of the text; a text longer than 255 bytes is cut to 255.
    void writeShortText(const std::string& text);
    /// The first two bytes of a text id, zero bytes where the id is shorter.
    void writeTwoCharId(const std::string& textId);
    /// Appends the given number of zero bytes.
    void writeZeros(std::size_t count);

    /// The bytes written so far.
    const std::vector<uint8_t>& bytes() const { return _bytes; }
    std::size_t size() const { return _bytes.size(); }

private:
    std::vector<uint8_t> _bytes;
};

/// Reads record fields from an image, never past its end.
/// A read that does not fit marks the reader failed and answers zero (an empty text),
/// so a caller reads a whole record and then checks `ok()` once.
class SaveImageReader {
public:
    /// Reads from the bytes, which must outlive the reader.
    explicit SaveImageReader(std::span<const uint8_t> bytes);

    uint8_t readUInt8();
    /// Any non-zero byte reads as true.
    bool readBool() { return readUInt8() != 0; }
    uint16_t readUInt16();
    int32_t readInt32();
    uint32_t readUInt32();
    int64_t readInt64();
    float readFloat32();
    double readFloat64();
    std::string readShortText();
    std::string readTwoCharId();
    /// Passes over bytes without reading them.
    void skip(std::size_t count);

    /// Whether count entries of entrySize bytes fit in what is left; a count that cannot fit (or is
    /// negative) marks the reader failed, so a hostile count never drives an allocation or a loop.
    bool canHold(int64_t count, std::size_t entrySize);

    /// Marks the image damaged by a value that cannot be right, named for the log.
    void reject(const char* field);
    /// The field whose value rejected the image; empty when none did.
    const char* rejectedField() const { return _rejectedField; }

    /// False once any read went past the end of the image, a count could not fit or a value was rejected.
    bool ok() const { return !_failed; }
    std::size_t position() const { return _position; }
    std::size_t remaining() const { return _bytes.size() - _position; }

private:
    /// Whether count more bytes are there; marks the reader failed when not.
    bool take(std::size_t count);

    std::span<const uint8_t> _bytes;
    std::size_t _position = 0;
    bool _failed = false;
    const char* _rejectedField = "";
};
