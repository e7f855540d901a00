#include "module/data/StoredZombiesSection.h"

#include <algorithm>
#include <map>

#include "module/data/SaveImage.h"

namespace {

constexpr uint16_t kExtendedKindBit = 0x8000;
constexpr int kLargestWordKind = 63;
constexpr int kLargestCountKind = 255;
constexpr int kLargestKindRows = 255;
constexpr int kLargestRowCount = 65535;
// Far above any real storage (the capacity tops out at 4000): a hostile count never allocates without bound.
constexpr int64_t kMostZombiesRead = 100000;

enum ExtraClass { kNothingExtra = 0, kLevelOrPlant = 1, kExperience = 2 };

int plantField(const StoredZombiesDataObject& zombie)
{
    return zombie.plant >= 0 && zombie.plant <= 4 ? zombie.plant + 1 : 0;
}

ExtraClass extraClassOf(const StoredZombiesDataObject& zombie)
{
    if (zombie.experience > 0)
        return kExperience;
    if (zombie.level > 1 || plantField(zombie) > 0)
        return kLevelOrPlant;
    return kNothingExtra;
}

uint32_t levelField(const StoredZombiesDataObject& zombie)
{
    return static_cast<uint32_t>(std::clamp(zombie.level, 0, 15));
}

uint32_t experienceField(const StoredZombiesDataObject& zombie)
{
    return static_cast<uint32_t>(std::clamp(zombie.experience, 0, 65535));
}

/// The quality-4 skill, 0 when it has none that fits.
uint32_t qualityFourSkill(const StoredZombiesDataObject& zombie)
{
    if (zombie.skills.empty() || zombie.skills[0] < 1 || zombie.skills[0] > 15)
        return 0;
    return static_cast<uint32_t>(zombie.skills[0]);
}

/// A quality-5 skill as its 4-bit offset from 12; 0 (no skill) when missing or out of range.
uint32_t qualityFiveSkill(const StoredZombiesDataObject& zombie, std::size_t index)
{
    if (index >= zombie.skills.size() || zombie.skills[index] < 13 || zombie.skills[index] > 27)
        return 0;
    return static_cast<uint32_t>(zombie.skills[index] - 12);
}

void writeEntry(SaveImageWriter& writer, const StoredZombiesDataObject& zombie)
{
    const bool extendedKind = zombie.zombieId < 0 || zombie.zombieId > kLargestWordKind;
    const ExtraClass extra = extraClassOf(zombie);
    uint16_t word = static_cast<uint16_t>((zombie.attribute & 7) | (extra << 3) | ((zombie.quality & 7) << 6));
    if (extendedKind)
        word |= kExtendedKindBit;
    else
        word |= static_cast<uint16_t>(zombie.zombieId << 9);
    writer.writeUInt16(word);
    if (extendedKind)
        writer.writeUInt16(static_cast<uint16_t>(zombie.zombieId));

    const uint32_t level = levelField(zombie);
    const uint32_t plant = static_cast<uint32_t>(plantField(zombie));
    uint32_t skillBits = 0;
    uint32_t skillBitsCount = 0;
    if (zombie.quality == 4) {
        skillBits = qualityFourSkill(zombie);
        skillBitsCount = 4;
    } else if (zombie.quality == 5) {
        // b in the low nibble, a in the high one.
        skillBits = qualityFiveSkill(zombie, 1) | (qualityFiveSkill(zombie, 0) << 4);
        skillBitsCount = 8;
    }

    switch (extra) {
    case kExperience:
        writer.writeUInt32(experienceField(zombie) | (level << 16) | (plant << 20) | (skillBits << 23));
        break;
    case kLevelOrPlant:
        if (skillBitsCount == 0)
            writer.writeUInt8(static_cast<uint8_t>(level | (plant << 4)));
        else
            writer.writeUInt16(static_cast<uint16_t>(level | (plant << 4) | (skillBits << 7)));
        break;
    case kNothingExtra:
        if (skillBitsCount > 0)
            writer.writeUInt8(static_cast<uint8_t>(skillBits));
        break;
    }
}

void addQualityFiveSkill(StoredZombiesDataObject& zombie, uint32_t nibble)
{
    if (nibble != 0)
        zombie.skills.push_back(static_cast<int32_t>(nibble) + 12);
}

/// Reads one entry; false when the word names a class the writer never makes.
bool readEntry(SaveImageReader& reader, StoredZombiesDataObject& zombie)
{
    const uint16_t word = reader.readUInt16();
    zombie.attribute = word & 7;
    const int extra = (word >> 3) & 7;
    zombie.quality = (word >> 6) & 7;
    zombie.zombieId = (word & kExtendedKindBit) ? reader.readUInt16() : (word >> 9) & 0x3F;
    if (extra > kExperience)
        return false;

    uint32_t bits = 0;
    uint32_t skillBits = 0;
    const bool hasSkills = zombie.quality == 4 || zombie.quality == 5;
    if (extra == kExperience) {
        bits = reader.readUInt32();
        zombie.experience = static_cast<int32_t>(bits & 0xFFFF);
        zombie.level = static_cast<int32_t>((bits >> 16) & 0xF);
        zombie.plant = static_cast<int32_t>((bits >> 20) & 7) - 1;
        skillBits = bits >> 23;
    } else if (extra == kLevelOrPlant) {
        bits = hasSkills ? reader.readUInt16() : reader.readUInt8();
        zombie.level = static_cast<int32_t>(bits & 0xF);
        zombie.plant = static_cast<int32_t>((bits >> 4) & 7) - 1;
        skillBits = bits >> 7;
    } else if (hasSkills) {
        skillBits = reader.readUInt8();
    }

    if (zombie.quality == 4) {
        if ((skillBits & 0xF) != 0)
            zombie.skills.push_back(static_cast<int32_t>(skillBits & 0xF));
    } else if (zombie.quality == 5) {
        addQualityFiveSkill(zombie, (skillBits >> 4) & 0xF);
        addQualityFiveSkill(zombie, skillBits & 0xF);
    }
    // The extra bytes follow the written quality; a kindless entry then becomes a plain quality-1 zombie.
    if (zombie.zombieId == 0) {
        zombie.zombieId = 1;
        zombie.quality = 1;
        zombie.skills.clear();
    }
    zombie.level = std::min(zombie.level, 10);
    return true;
}

} // namespace

std::vector<uint8_t> writeStoredZombiesImage(const StoredZombiesImage& image)
{
    std::map<int32_t, int64_t> qualityOneCounts;
    std::vector<const StoredZombiesDataObject*> entries;
    for (const StoredZombiePtr& zombie : image.zombies) {
        if (zombie->quality == 1 && zombie->zombieId >= 0 && zombie->zombieId <= kLargestCountKind)
            ++qualityOneCounts[zombie->zombieId];
        else
            entries.push_back(zombie.get());
    }

    // A uint16 count per row: larger counts take several rows of the same kind.
    std::vector<std::pair<uint8_t, uint16_t>> rows;
    std::vector<StoredZombiesDataObject> overflow;
    for (auto [kind, count] : qualityOneCounts) {
        while (count > 0) {
            const int64_t rowCount = std::min<int64_t>(count, kLargestRowCount);
            if (static_cast<int>(rows.size()) < kLargestKindRows) {
                rows.emplace_back(static_cast<uint8_t>(kind), static_cast<uint16_t>(rowCount));
            } else {
                StoredZombiesDataObject plain;
                plain.zombieId = kind;
                overflow.insert(overflow.end(), static_cast<std::size_t>(rowCount), plain);
            }
            count -= rowCount;
        }
    }

    SaveImageWriter writer(7 * image.zombies.size() + 4 * rows.size() + 32);
    writer.writeInt32(image.zombiesStoredTotal);
    writer.writeUInt8(static_cast<uint8_t>(rows.size()));
    for (const auto& [kind, count] : rows) {
        writer.writeUInt8(kind);
        writer.writeUInt16(count);
    }
    writer.writeInt32(static_cast<int32_t>(entries.size() + overflow.size()));
    for (const StoredZombiesDataObject* zombie : entries)
        writeEntry(writer, *zombie);
    for (const StoredZombiesDataObject& zombie : overflow)
        writeEntry(writer, zombie);
    writer.writeInt32(image.zombiesStoredFromHunts);
    return writer.bytes();
}

std::optional<StoredZombiesImage> readStoredZombiesImage(std::span<const uint8_t> bytes)
{
    SaveImageReader reader(bytes);
    StoredZombiesImage image;
    image.zombiesStoredTotal = reader.readInt32();

    const int rowCount = reader.readUInt8();
    if (!reader.canHold(rowCount, 3))
        return std::nullopt;
    int64_t zombiesRead = 0;
    for (int row = 0; row < rowCount; ++row) {
        const int32_t kind = reader.readUInt8();
        const int count = reader.readUInt16();
        zombiesRead += count;
        if (zombiesRead > kMostZombiesRead)
            return std::nullopt;
        for (int i = 0; i < count; ++i) {
            auto zombie = std::make_shared<StoredZombiesDataObject>();
            zombie->zombieId = kind;
            image.zombies.push_back(std::move(zombie));
        }
    }

    const int32_t entryCount = reader.readInt32();
    if (!reader.canHold(entryCount, 2) || zombiesRead + entryCount > kMostZombiesRead)
        return std::nullopt;
    for (int32_t i = 0; i < entryCount; ++i) {
        auto zombie = std::make_shared<StoredZombiesDataObject>();
        if (!readEntry(reader, *zombie) || !reader.ok())
            return std::nullopt;
        image.zombies.push_back(std::move(zombie));
    }
    image.zombiesStoredFromHunts = reader.readInt32();
    if (!reader.ok())
        return std::nullopt;
    return image;
}
