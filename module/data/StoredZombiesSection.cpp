#include "module/data/StoredZombiesSection.h"

#include <algorithm>
#include <map>

#include "module/data/SaveImage.h"
#include "module/data/SaveLayout.h"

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

/// The extra-byte layout an entry word names; null for a class the writer never makes.
const ExtraLayout* extraLayoutOf(uint16_t word)
{
    const int extra = (word >> kClassShift) & 7;
    if (extra > kExperience)
        return nullptr;
    const int32_t quality = (word >> kQualityShift) & 7;
    return &kExtraLayouts[extra][carriesSkills(quality) ? 1 : 0];
}

/// A row of quality-1 zombies of one kind, as saved.
struct CountRow {
    static constexpr std::size_t kEntrySize = 3;

    uint8_t kind = 0;
    uint16_t count = 0;

    template <typename Io, typename Self>
    static void layout(Io& io, Self& self)
    {
        io.u8("row kind", self.kind);
        io.u16("row count", self.count);
    }
};

/// One other zombie, as saved: the word, the kind when too wide for the word, and the extra bytes the
/// word's class and quality call for.
struct SavedEntry {
    static constexpr std::size_t kEntrySize = 2;

    uint16_t word = 0;
    uint16_t wideKind = 0;
    uint32_t extra = 0;

    template <typename Io, typename Self>
    static void layout(Io& io, Self& self)
    {
        io.u16("entry word", self.word);
        if (self.word & kExtendedKindBit)
            io.u16("entry kind", self.wideKind);
        if (const ExtraLayout* layout = extraLayoutOf(self.word))
            io.packed("entry extra", self.extra, layout->bytes);
    }
};

/// The whole section, as saved.
struct SavedSection {
    int32_t zombiesStoredTotal = 0;
    std::vector<CountRow> rows;
    std::vector<SavedEntry> entries;
    int32_t zombiesStoredFromHunts = 0;

    template <typename Io, typename Self>
    static void layout(Io& io, Self& self)
    {
        io.i32("zombiesStoredTotal", self.zombiesStoredTotal);
        io.template values<uint8_t>("count rows", self.rows);
        io.template values<int32_t>("entries", self.entries);
        io.i32("zombiesStoredFromHunts", self.zombiesStoredFromHunts);
    }
};

SavedEntry savedEntryOf(const StoredZombiesDataObject& zombie)
{
    SavedEntry entry;
    const bool extendedKind = zombie.zombieId < 0 || zombie.zombieId > kLargestWordKind;
    const ExtraClass extra = extraClassOf(zombie);
    entry.word = static_cast<uint16_t>((zombie.attribute & 7) | (extra << kClassShift) | ((zombie.quality & 7) << kQualityShift));
    entry.word |= extendedKind ? kExtendedKindBit : static_cast<uint16_t>(zombie.zombieId << kKindShift);
    if (extendedKind)
        entry.wideKind = static_cast<uint16_t>(zombie.zombieId);

    const ExtraLayout& layout = *extraLayoutOf(entry.word);
    if (layout.experience)
        entry.extra |= static_cast<uint32_t>(std::clamp(zombie.experience, 0, 65535));
    if (layout.levelShift >= 0)
        entry.extra |= static_cast<uint32_t>(std::clamp(zombie.level, 0, 15)) << layout.levelShift;
    if (layout.plantShift >= 0)
        entry.extra |= static_cast<uint32_t>(plantField(zombie)) << layout.plantShift;
    if (layout.skillShift >= 0)
        entry.extra |= skillField(zombie) << layout.skillShift;
    return entry;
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

/// The zombie of a saved entry; false when the word names a class the writer never makes.
bool zombieOf(const SavedEntry& entry, StoredZombiesDataObject& zombie)
{
    const ExtraLayout* layout = extraLayoutOf(entry.word);
    if (!layout)
        return false;
    zombie.attribute = entry.word & 7;
    zombie.quality = (entry.word >> kQualityShift) & 7;
    zombie.zombieId = (entry.word & kExtendedKindBit) ? entry.wideKind : (entry.word >> kKindShift) & kLargestWordKind;
    if (layout->experience)
        zombie.experience = static_cast<int32_t>(entry.extra & 0xFFFF);
    if (layout->levelShift >= 0)
        zombie.level = static_cast<int32_t>((entry.extra >> layout->levelShift) & 0xF);
    if (layout->plantShift >= 0)
        zombie.plant = static_cast<int32_t>((entry.extra >> layout->plantShift) & 7) - 1;
    if (layout->skillShift >= 0)
        setSkillsFromField(zombie, entry.extra >> layout->skillShift);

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
    SavedSection section;
    section.zombiesStoredTotal = image.zombiesStoredTotal;
    section.zombiesStoredFromHunts = image.zombiesStoredFromHunts;
    std::map<int32_t, int64_t> qualityOneCounts;
    for (const StoredZombiePtr& zombie : image.zombies) {
        if (savedAsCount(*zombie))
            ++qualityOneCounts[zombie->zombieId];
        else
            section.entries.push_back(savedEntryOf(*zombie));
    }

    // A uint16 count per row: larger counts take several rows of the same kind, and kinds beyond the
    // last row go as entries after the others.
    std::vector<SavedEntry> overflow;
    for (auto [kind, count] : qualityOneCounts) {
        while (count > 0) {
            const int64_t rowCount = std::min<int64_t>(count, kLargestRowCount);
            if (static_cast<int>(section.rows.size()) < kLargestKindRows) {
                section.rows.push_back({static_cast<uint8_t>(kind), static_cast<uint16_t>(rowCount)});
            } else {
                StoredZombiesDataObject plain;
                plain.zombieId = kind;
                overflow.insert(overflow.end(), static_cast<std::size_t>(rowCount), savedEntryOf(plain));
            }
            count -= rowCount;
        }
    }
    section.entries.insert(section.entries.end(), overflow.begin(), overflow.end());

    SaveImageWriter writer(7 * image.zombies.size() + 4 * section.rows.size() + 32);
    writeRecordImage(writer, section);
    return writer.bytes();
}

std::optional<StoredZombiesImage> readStoredZombiesImage(std::span<const uint8_t> bytes)
{
    SaveImageReader reader(bytes);
    SavedSection section;
    readRecordImage(reader, section);
    if (!reader.ok())
        return std::nullopt;

    int64_t zombiesRead = static_cast<int64_t>(section.entries.size());
    for (const CountRow& row : section.rows)
        zombiesRead += row.count;
    if (zombiesRead > kMostZombiesRead)
        return std::nullopt;

    StoredZombiesImage image;
    image.zombiesStoredTotal = section.zombiesStoredTotal;
    image.zombiesStoredFromHunts = section.zombiesStoredFromHunts;
    for (const CountRow& row : section.rows) {
        for (int i = 0; i < row.count; ++i) {
            auto zombie = std::make_shared<StoredZombiesDataObject>();
            zombie->zombieId = row.kind;
            image.zombies.push_back(std::move(zombie));
        }
    }
    for (const SavedEntry& entry : section.entries) {
        auto zombie = std::make_shared<StoredZombiesDataObject>();
        if (!zombieOf(entry, *zombie))
            return std::nullopt;
        image.zombies.push_back(std::move(zombie));
    }
    return image;
}
