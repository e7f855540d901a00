/*
 * Packs numbers and short texts into a byte vector and reads them back. The writer only appends;
 * the reader moves a position through bytes it does not own and asks take before it touches them.
 * Once a read does not fit, a count is refused or a value is rejected, the failure stays, and
 * later reads answer zero or an empty text without moving. Fields carry no tags, so both sides
 * must name the same ones in the same order.
 */
#include "module/data/SaveImage.h"

#include <algorithm>
#include <bit>

namespace {

template <typename T>
void appendLittleEndian(std::vector<uint8_t>& bytes, T value)
{
    using U = std::make_unsigned_t<T>;
    // Shifting works on the unsigned bits, so a negative number keeps its two's-complement bytes:
    // int32 -2 becomes FE FF FF FF.
    U bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
        bits = static_cast<U>(bits >> 8);
    }
}

template <typename T>
T fromLittleEndian(const uint8_t* data)
{
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    // Starts from the highest byte: 34 12 gives 0x12 and then 0x1234.
    for (std::size_t i = sizeof(T); i-- > 0;)
        bits = static_cast<U>((bits << 8) | data[i]);
    return static_cast<T>(bits);
}

} // namespace

SaveImageWriter::SaveImageWriter(std::size_t reserve)
{
    _bytes.reserve(reserve);
}

void SaveImageWriter::writeUInt8(uint8_t value)
{
    _bytes.push_back(value);
}

void SaveImageWriter::writeUInt16(uint16_t value)
{
    appendLittleEndian(_bytes, value);
}

void SaveImageWriter::writeInt32(int32_t value)
{
    appendLittleEndian(_bytes, value);
}

void SaveImageWriter::writeUInt32(uint32_t value)
{
    appendLittleEndian(_bytes, value);
}

void SaveImageWriter::writeInt64(int64_t value)
{
    appendLittleEndian(_bytes, value);
}

void SaveImageWriter::writeFloat32(float value)
{
    appendLittleEndian(_bytes, std::bit_cast<uint32_t>(value));
}

void SaveImageWriter::writeFloat64(double value)
{
    appendLittleEndian(_bytes, std::bit_cast<uint64_t>(value));
}

void SaveImageWriter::writeShortText(const std::string& text)
{
    const std::size_t length = std::min<std::size_t>(text.size(), 255);
    _bytes.push_back(static_cast<uint8_t>(length));
    _bytes.insert(_bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

void SaveImageWriter::writeTwoCharId(const std::string& textId)
{
    for (std::size_t i = 0; i < 2; ++i)
        _bytes.push_back(i < textId.size() ? static_cast<uint8_t>(textId[i]) : 0);
}

void SaveImageWriter::writeZeros(std::size_t count)
{
    _bytes.insert(_bytes.end(), count, 0);
}

SaveImageReader::SaveImageReader(std::span<const uint8_t> bytes) : _bytes(bytes)
{
}

bool SaveImageReader::take(std::size_t count)
{
    // Comparing with what is left avoids adding count to the position, which could overflow. This
    // is only a check; the caller moves the position itself.
    if (_failed || count > remaining()) {
        _failed = true;
        return false;
    }
    return true;
}

uint8_t SaveImageReader::readUInt8()
{
    if (!take(1))
        return 0;
    return _bytes[_position++];
}

uint16_t SaveImageReader::readUInt16()
{
    if (!take(2))
        return 0;
    const auto value = fromLittleEndian<uint16_t>(_bytes.data() + _position);
    _position += 2;
    return value;
}

int32_t SaveImageReader::readInt32()
{
    return static_cast<int32_t>(readUInt32());
}

uint32_t SaveImageReader::readUInt32()
{
    if (!take(4))
        return 0;
    const auto value = fromLittleEndian<uint32_t>(_bytes.data() + _position);
    _position += 4;
    return value;
}

int64_t SaveImageReader::readInt64()
{
    if (!take(8))
        return 0;
    const auto value = fromLittleEndian<int64_t>(_bytes.data() + _position);
    _position += 8;
    return value;
}

float SaveImageReader::readFloat32()
{
    return std::bit_cast<float>(readUInt32());
}

double SaveImageReader::readFloat64()
{
    return std::bit_cast<double>(static_cast<uint64_t>(readInt64()));
}

std::string SaveImageReader::readShortText()
{
    const std::size_t length = readUInt8();
    // If the length byte itself was not there, length is 0 and this still refuses, because the
    // failure is already recorded.
    if (!take(length))
        return {};
    std::string text(reinterpret_cast<const char*>(_bytes.data() + _position), length);
    _position += length;
    return text;
}

std::string SaveImageReader::readTwoCharId()
{
    if (!take(2))
        return {};
    std::string id;
    for (std::size_t i = 0; i < 2; ++i) {
        const char c = static_cast<char>(_bytes[_position + i]);
        // Drops the zero bytes that fill up a shorter id, so 'A' followed by 0 comes back as "A".
        if (c != '\0')
            id.push_back(c);
    }
    _position += 2;
    return id;
}

void SaveImageReader::skip(std::size_t count)
{
    if (take(count))
        _position += count;
}

bool SaveImageReader::canHold(int64_t count, std::size_t entrySize)
{
    // Dividing what is left avoids overflow in count * entrySize: with 10 bytes left and entries
    // of 4, a count of 2 passes and 3 fails. An entry size of 0 skips the division and sets no
    // upper limit.
    if (_failed || count < 0 || (entrySize > 0 && static_cast<uint64_t>(count) > remaining() / entrySize)) {
        _failed = true;
        return false;
    }
    return true;
}

void SaveImageReader::reject(const char* field)
{
    // The first failure wins: a rejection after an overrun or an earlier rejection leaves the name
    // as it was. Only the pointer is kept, so the name's text must stay alive as long as it may be
    // asked for.
    if (!_failed)
        _rejectedField = field;
    _failed = true;
}
