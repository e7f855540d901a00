#include "module/data/StoredZombiesSection.h"

#include <algorithm>
#include <map>

#include "module/data/SaveImage.h"

namespace {

// The entry word: attribute bits 0-2, class bits 3-5, quality bits 6-8, kind bits 9-14, bit 15 for a
// kind too wide for those six bits (it then follows the word as a uint16).
constexpr int kClassShift = 3;
constexpr int kQualityShift = 6;
constexpr int kKindShift = 9;
constexpr uint16_t kExtendedKindBit = 0x8000;
constexpr int kLargestWordKind = 63;
constexpr int kLargestCountKind = 255;
constexpr int kLargestKindRows = 255;
constexpr int kLargestRowCount = 65535;
constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 10;
constexpr int kHighestPlant = 4;
// Far above any real storage (the capacity tops out at 4000): a hostile count never allocates without bound.
constexpr int64_t kMostZombiesRead = 100000;

enum ExtraClass { kNothingExtra = 0, kLevelOrPlant = 1, kExperience = 2 };

/// Where the fields of an entry's extra bytes sit; a shift of -1 means the field is not there.
struct ExtraLayout {
    std::size_t bytes;
    int levelShift;
    int plantShift;
    /// Experience in bits 0-15.
    bool experience;
    /// Quality 4: its skill in 4 bits; quality 5: the second skill, then the first, 4 bits each.
    int skillShift;
};

/// By class, then without and with skills (qualities 4 and 5). Writer and reader both follow these rows.
constexpr ExtraLayout kExtraLayouts[3][2] = {
    {{0, -1, -1, false, -1}, {1, -1, -1, false, 0}},
    {{1, 0, 4, false, -1}, {2, 0, 4, false, 7}},
    {{4, 16, 20, true, -1}, {4, 16, 20, true, 23}},
};

bool carriesSkills(int32_t quality)
{
    return quality == 4 || quality == 5;
}

/// Quality-1 zombies of the kinds a count row can name keep only their kind.
bool savedAsCount(const StoredZombiesDataObject& zombie)
{
    return zombie.quality == 1 && zombie.zombieId >= 0 && zombie.zombieId <= kLargestCountKind;
}

int plantField(const StoredZombiesDataObject& zombie)
{
    return zombie.plant >= 0 && zombie.plant <= kHighestPlant ? zombie.plant + 1 : 0;
}

ExtraClass extraClassOf(const StoredZombiesDataObject& zombie)
{
    if (zombie.experience > 0)
        return kExperience;
    if (zombie.level > 1 || plantField(zombie) > 0)
        return kLevelOrPlant;
    return kNothingExtra;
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

uint32_t skillField(const StoredZombiesDataObject& zombie)
{
    if (zombie.quality == 4)
        return qualityFourSkill(zombie);
    if (zombie.quality == 5)
        return qualityFiveSkill(zombie, 1) | (qualityFiveSkill(zombie, 0) << 4);
    return 0;
}

void addQualityFiveSkill(StoredZombiesDataObject& zombie, uint32_t nibble)
{
    if (nibble != 0)
        zombie.skills.push_back(static_cast<int32_t>(nibble) + 12);
}

void setSkillsFromField(StoredZombiesDataObject& zombie, uint32_t skillBits)
{
    if (zombie.quality == 4) {
        if ((skillBits & 0xF) != 0)
            zombie.skills.push_back(static_cast<int32_t>(skillBits & 0xF));
    } else if (zombie.quality == 5) {
        addQualityFiveSkill(zombie, (skillBits >> 4) & 0xF);
        addQualityFiveSkill(zombie, skillBits & 0xF);
    }
}

void writeBits(SaveImageWriter& writer, uint32_t bits, std::size_t bytes)
{
    if (bytes == 1)
        writer.writeUInt8(static_cast<uint8_t>(bits));
    else if (bytes == 2)
        writer.writeUInt16(static_cast<uint16_t>(bits));
    else if (bytes == 4)
        writer.writeUInt32(bits);
}

uint32_t readBits(SaveImageReader& reader, std::size_t bytes)
{
    if (bytes == 1)
        return reader.readUInt8();
    if (bytes == 2)
        return reader.readUInt16();
    if (bytes == 4)
        return reader.readUInt32();
    return 0;
}

void writeEntry(SaveImageWriter& writer, const StoredZombiesDataObject& zombie)
{
    const bool extendedKind = zombie.zombieId < 0 || zombie.zombieId > kLargestWordKind;
    const ExtraClass extra = extraClassOf(zombie);
    auto word = static_cast<uint16_t>((zombie.attribute & 7) | (extra << kClassShift) | ((zombie.quality & 7) << kQualityShift));
    word |= extendedKind ? kExtendedKindBit : static_cast<uint16_t>(zombie.zombieId << kKindShift);
    writer.writeUInt16(word);
    if (extendedKind)
        writer.writeUInt16(static_cast<uint16_t>(zombie.zombieId));

    const ExtraLayout& layout = kExtraLayouts[extra][carriesSkills(zombie.quality) ? 1 : 0];
    uint32_t bits = 0;
    if (layout.experience)
        bits |= static_cast<uint32_t>(std::clamp(zombie.experience, 0, 65535));
    if (layout.levelShift >= 0)
        bits |= static_cast<uint32_t>(std::clamp(zombie.level, 0, 15)) << layout.levelShift;
    if (layout.plantShift >= 0)
        bits |= static_cast<uint32_t>(plantField(zombie)) << layout.plantShift;
    if (layout.skillShift >= 0)
        bits |= skillField(zombie) << layout.skillShift;
    writeBits(writer, bits, layout.bytes);
}

/// Brings a read entry to what a save keeps, so that reading, writing and reading again give the same
/// zombie: a level below 1 would be written as "no level", a plant field of 6 or 7 as "no plant", and a
/// quality-1 zombie of a counted kind keeps only its kind.
void keepWhatASaveKeeps(StoredZombiesDataObject& zombie)
{
    zombie.level = std::clamp(zombie.level, kLowestLevel, kHighestLevel);
    if (zombie.plant > kHighestPlant)
        zombie.plant = -1;
    if (savedAsCount(zombie)) {
        StoredZombiesDataObject plain;
        plain.zombieId = zombie.zombieId;
        zombie = plain;
    }
}

/// Reads one entry; false when the word names a class the writer never makes.
bool readEntry(SaveImageReader& reader, StoredZombiesDataObject& zombie)
{
    const uint16_t word = reader.readUInt16();
    zombie.attribute = word & 7;
    const int extra = (word >> kClassShift) & 7;
    zombie.quality = (word >> kQualityShift) & 7;
    zombie.zombieId = (word & kExtendedKindBit) ? reader.readUInt16() : (word >> kKindShift) & kLargestWordKind;
    if (extra > kExperience)
        return false;

    // The extra bytes follow the written quality.
    const ExtraLayout& layout = kExtraLayouts[extra][carriesSkills(zombie.quality) ? 1 : 0];
    const uint32_t bits = readBits(reader, layout.bytes);
    if (layout.experience)
        zombie.experience = static_cast<int32_t>(bits & 0xFFFF);
    if (layout.levelShift >= 0)
        zombie.level = static_cast<int32_t>((bits >> layout.levelShift) & 0xF);
    if (layout.plantShift >= 0)
        zombie.plant = static_cast<int32_t>((bits >> layout.plantShift) & 7) - 1;
    if (layout.skillShift >= 0)
        setSkillsFromField(zombie, bits >> layout.skillShift);

    // A kindless entry becomes a plain quality-1 zombie.
    if (zombie.zombieId == 0) {
        zombie.zombieId = 1;
        zombie.quality = 1;
    }
    keepWhatASaveKeeps(zombie);
    return true;
}

} // namespace

std::vector<uint8_t> writeStoredZombiesImage(const StoredZombiesImage& image)
{
    std::map<int32_t, int64_t> qualityOneCounts;
    std::vector<const StoredZombiesDataObject*> entries;
    for (const StoredZombiePtr& zombie : image.zombies) {
        if (savedAsCount(*zombie))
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
