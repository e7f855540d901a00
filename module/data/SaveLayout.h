#pragma once
// One statement of each save layout. A record lists its saved fields once, in image order, in a static
// `layout(io, record)` template; `ImageOut` writes the fields that list names and `ImageIn` reads them
// back, so the writer and the reader of a section cannot drift apart. Field names travel with the
// fields so that a damaged section can say which field gave it away.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "module/data/SaveImage.h"

/// The values a saved floating-point field may hold. A value outside (NaN and infinities included)
/// makes the section damaged on reading; the writer keeps its own images inside, so they always read back.
struct SavedRange {
    double lowest;
    double highest;

    /// False for NaN as well.
    constexpr bool holds(double value) const { return value >= lowest && value <= highest; }
    /// The nearest value inside; NaN becomes the lowest.
    constexpr double nearest(double value) const
    {
        return value >= lowest ? std::min(value, highest) : lowest;
    }
};

namespace SavedRanges {
/// Seconds since 1970, 0 for none: the rules turn them into 32-bit second counts.
inline constexpr SavedRange kTimeStamp{0.0, 2147483647.0};
/// A signed number of seconds.
inline constexpr SavedRange kSeconds{-2147483648.0, 2147483647.0};
/// An amount the rules turn into a 32-bit count, with room for the table values added to it.
inline constexpr SavedRange kAmount{-1e9, 1e9};
/// A share of a production cycle saved by the workers; a little above 1 is reachable with many workers.
inline constexpr SavedRange kCycleShare{0.0, 10.0};
/// A summon chance: it grows by a step after each miss and goes back to its row after a hit.
inline constexpr SavedRange kChance{0.0, 100.0};
/// A point on the world map.
inline constexpr SavedRange kMapPoint{-1e7, 1e7};
} // namespace SavedRanges

/// Writes the fields a layout names, in its order.
class ImageOut {
public:
    static constexpr bool kReading = false;

    explicit ImageOut(SaveImageWriter& writer) : _writer(writer) {}

    void flag(const char*, bool value) { _writer.writeBool(value); }
    void u8(const char*, uint8_t value) { _writer.writeUInt8(value); }
    void u16(const char*, uint16_t value) { _writer.writeUInt16(value); }
    /// An unsigned value in 0, 1, 2 or 4 bytes, a width the entry's earlier fields decide.
    void packed(const char*, uint32_t value, std::size_t bytes)
    {
        if (bytes == 1)
            _writer.writeUInt8(static_cast<uint8_t>(value));
        else if (bytes == 2)
            _writer.writeUInt16(static_cast<uint16_t>(value));
        else if (bytes == 4)
            _writer.writeUInt32(value);
    }
    /// A signed byte, stored as its two's-complement byte.
    void i8(const char*, int8_t value) { _writer.writeUInt8(static_cast<uint8_t>(value)); }
    void i32(const char*, int32_t value) { _writer.writeInt32(value); }
    void i64(const char*, int64_t value) { _writer.writeInt64(value); }
    /// A 32-bit value saved widened to 64 bits with its sign; only the low 32 bits are read back.
    void i32Widened(const char*, int32_t value) { _writer.writeInt64(value); }
    void f32(const char* name, float value, SavedRange range);
    void f64(const char* name, double value, SavedRange range);
    void shortText(const char*, const std::string& text) { _writer.writeShortText(text); }
    void twoCharId(const char*, const std::string& textId) { _writer.writeTwoCharId(textId); }
    /// Written but passed over on reading: the reader names the record by its place instead.
    void untrustedTwoCharId(const char*, const std::string& textId) { _writer.writeTwoCharId(textId); }
    /// Bytes that carry nothing.
    void padding(std::size_t count) { _writer.writeZeros(count); }

    /// One record, by its own layout.
    template <typename Record, typename... Extra>
    void record(const Record& entry, Extra... extra)
    {
        Record::layout(*this, entry, extra...);
    }

    /// An int32 count, then the entries.
    template <typename Record>
    void records(const char*, const std::vector<std::shared_ptr<Record>>& list)
    {
        _writer.writeInt32(static_cast<int32_t>(list.size()));
        for (const auto& entry : list)
            record(*entry);
    }

    /// A count of the type `Count`, then entries held by value.
    template <typename Count, typename Record>
    void values(const char*, const std::vector<Record>& list)
    {
        const auto count = static_cast<Count>(list.size());
        writeCount(count);
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
            record(list[i]);
    }

    /// Entries without a count: the reader reads a fixed number of them.
    template <typename Record>
    void fixedRecords(const char*, const std::vector<std::shared_ptr<Record>>& list, std::size_t)
    {
        for (const auto& entry : list)
            record(*entry);
    }

    /// A presence flag, then the record when present.
    template <typename Record>
    void optionalRecord(const char*, const std::shared_ptr<Record>& entry)
    {
        _writer.writeBool(entry != nullptr);
        if (entry)
            record(*entry);
    }

    /// A machine slot: the kind of its first zombie (0 when empty) and the number of zombies, a byte each.
    template <typename Zombie>
    void zombieSlot(const char*, const std::vector<std::shared_ptr<Zombie>>& slot)
    {
        _writer.writeUInt8(slot.empty() ? 0 : static_cast<uint8_t>(slot.front()->zombieId));
        _writer.writeUInt8(static_cast<uint8_t>(std::min<std::size_t>(slot.size(), 255)));
    }

private:
    void writeCount(uint8_t count) { _writer.writeUInt8(count); }
    void writeCount(int32_t count) { _writer.writeInt32(count); }

    SaveImageWriter& _writer;
};

/// Reads the fields a layout names, in its order, never past the end of the image. A value outside its
/// range rejects the image (the reader then reports not ok, naming the field).
class ImageIn {
public:
    static constexpr bool kReading = true;

    explicit ImageIn(SaveImageReader& reader) : _reader(reader) {}

    void flag(const char*, bool& value) { value = _reader.readBool(); }
    void u8(const char*, uint8_t& value) { value = _reader.readUInt8(); }
    void u16(const char*, uint16_t& value) { value = _reader.readUInt16(); }
    void packed(const char*, uint32_t& value, std::size_t bytes)
    {
        value = bytes == 1 ? _reader.readUInt8() : bytes == 2 ? _reader.readUInt16() : bytes == 4 ? _reader.readUInt32() : 0;
    }
    void i8(const char*, int8_t& value) { value = static_cast<int8_t>(_reader.readUInt8()); }
    void i32(const char*, int32_t& value) { value = _reader.readInt32(); }
    void i64(const char*, int64_t& value) { value = _reader.readInt64(); }
    void i32Widened(const char*, int32_t& value) { value = static_cast<int32_t>(_reader.readInt64()); }
    void f32(const char* name, float& value, SavedRange range);
    void f64(const char* name, double& value, SavedRange range);
    void shortText(const char*, std::string& text) { text = _reader.readShortText(); }
    void twoCharId(const char*, std::string& textId) { textId = _reader.readTwoCharId(); }
    void untrustedTwoCharId(const char*, const std::string&) { _reader.skip(2); }
    void padding(std::size_t count) { _reader.skip(count); }

    template <typename Record, typename... Extra>
    void record(Record& entry, Extra... extra)
    {
        Record::layout(*this, entry, extra...);
    }

    /// A count that cannot fit in what is left rejects the image before anything is allocated.
    template <typename Record>
    void records(const char*, std::vector<std::shared_ptr<Record>>& list)
    {
        list.clear();
        const int32_t count = _reader.readInt32();
        if (!_reader.canHold(count, Record::kEntrySize))
            return;
        appendRecords(list, static_cast<std::size_t>(count));
    }

    /// Like `records`, a count that cannot fit in what is left rejects the image before anything is allocated.
    template <typename Count, typename Record>
    void values(const char*, std::vector<Record>& list)
    {
        list.clear();
        const int64_t count = readCount(Count{});
        if (!_reader.canHold(count, Record::kEntrySize))
            return;
        list.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < list.size() && _reader.ok(); ++i)
            record(list[i]);
    }

    template <typename Record>
    void fixedRecords(const char*, std::vector<std::shared_ptr<Record>>& list, std::size_t count)
    {
        list.clear();
        appendRecords(list, count);
    }

    template <typename Record>
    void optionalRecord(const char*, std::shared_ptr<Record>& entry)
    {
        entry.reset();
        if (!_reader.readBool())
            return;
        entry = std::make_shared<Record>();
        record(*entry);
    }

    template <typename Zombie>
    void zombieSlot(const char*, std::vector<std::shared_ptr<Zombie>>& slot)
    {
        const int32_t kind = _reader.readUInt8();
        const int count = _reader.readUInt8();
        slot.clear();
        for (int i = 0; i < count; ++i)
            slot.push_back(std::make_shared<Zombie>(Zombie{kind}));
    }

private:
    template <typename Record>
    void appendRecords(std::vector<std::shared_ptr<Record>>& list, std::size_t count)
    {
        for (std::size_t i = 0; i < count && _reader.ok(); ++i) {
            auto entry = std::make_shared<Record>();
            record(*entry);
            list.push_back(std::move(entry));
        }
    }

    int64_t readCount(uint8_t) { return _reader.readUInt8(); }
    int64_t readCount(int32_t) { return _reader.readInt32(); }

    SaveImageReader& _reader;
};

/// The image of a record by its layout.
template <typename Record, typename... Extra>
void writeRecordImage(SaveImageWriter& writer, const Record& record, Extra... extra)
{
    ImageOut out(writer);
    out.record(record, extra...);
}

/// Reads a record by its layout; check the reader's `ok()` afterwards.
template <typename Record, typename... Extra>
void readRecordImage(SaveImageReader& reader, Record& record, Extra... extra)
{
    ImageIn in(reader);
    in.record(record, extra...);
}
