// The stored-zombie image: any image is refused or reads as records that write and read back the same.

#include "tests/fuzz/FuzzTarget.h"

#include "module/data/StoredZombiesSection.h"
#include "tests/support/StoredZombie.h"

#include <algorithm>
#include <tuple>

namespace {

using Record = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, std::vector<int32_t>>;

/// The records as a sorted list: writing groups quality-1 zombies by kind, so only the order may change.
std::vector<Record> recordsOf(const StoredZombiesImage& image)
{
    std::vector<Record> records;
    // The first six fields are all int32_t, so the compiler cannot notice two of them swapped:
    // this order must match the names unpacked in the failure text below.
    for (const StoredZombiePtr& z : image.zombies)
        records.emplace_back(z->zombieId, z->quality, z->attribute, z->level, z->plant, z->experience, z->skills);
    // Tuples compare field by field, kind first and skills last. Duplicates stay in the list, so a
    // lost copy of an equal zombie still shows as a difference.
    std::sort(records.begin(), records.end());
    return records;
}

} // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    using support::zombie;
    auto seed = [](StoredZombiesImage image) {
        const std::vector<uint8_t> bytes = writeStoredZombiesImage(image);
        // Built from the byte range rather than a C string, so zero bytes in the image do not cut
        // the seed short.
        return std::string(bytes.begin(), bytes.end());
    };
    return {
        seed({}),
        seed({12, 3, {zombie(3, 1, 1, -1, 0, {}, 0), zombie(3, 1, 1, -1, 0, {}, 0), zombie(9, 1, 1, -1, 0, {}, 0)}}),
        seed({7, 7,
              {zombie(3, 2, 10, 4, 65535, {}, 4), zombie(9, 4, 7, 0, 0, {12}, 1), zombie(40, 5, 3, 2, 0, {21, 22}, 2),
               zombie(5000, 1, 1, -1, 0, {}, 0), zombie(5020, 4, 1, -1, 8, {6}, 0), zombie(33, 3, 2, 1, 9, {}, 3)}}),
    };
}

void setUp() { silenceLogs(); }

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<StoredZombiesImage> read = readStoredZombiesImage(std::span<const uint8_t>(data, size));
    // A refused image is a valid outcome and ends the run.
    if (!read)
        return 0;
    const std::vector<uint8_t> written = writeStoredZombiesImage(*read);
    const std::optional<StoredZombiesImage> back = readStoredZombiesImage(written);
    // Comes first because the checks below dereference the second reading.
    fuzz::check(back.has_value(), "what we write reads");
    // The totals belong to the image, not to any record, so the record comparison would miss them.
    fuzz::check(back->zombiesStoredTotal == read->zombiesStoredTotal
                    && back->zombiesStoredFromHunts == read->zombiesStoredFromHunts,
                "the totals read back as written");
    const std::vector<Record> before = recordsOf(*read);
    const std::vector<Record> after = recordsOf(*back);
    if (before != after) {
        auto text = [](const Record& r) {
            const auto& [kind, quality, attribute, level, plant, experience, skills] = r;
            std::string t = "kind " + std::to_string(kind) + " quality " + std::to_string(quality) + " attribute "
                          + std::to_string(attribute) + " level " + std::to_string(level) + " plant "
                          + std::to_string(plant) + " experience " + std::to_string(experience) + " skills";
            for (const int32_t skill : skills)
                t += " " + std::to_string(skill);
            return t;
        };
        // Finds the first difference in the sorted lists. If three records come back as the first
        // two, i stops at 2 and the third is shown against "(none)".
        std::size_t i = 0;
        while (i < before.size() && i < after.size() && before[i] == after[i])
            ++i;
        fuzz::fail("every record reads back as written",
                   (i < before.size() ? text(before[i]) : std::string("(none)")) + "\n  read back as: "
                       + (i < after.size() ? text(after[i]) : std::string("(none)")));
    }
    // The record comparison ignores order; this one compares bytes, so records already in written
    // order must produce the identical image.
    fuzz::check(writeStoredZombiesImage(*back) == written, "writing is stable");
    return 0;
}
