#include "tests/support/PlayerDataFixture.h"

#include "module/data/StoredZombiesSection.h"
#include "tests/support/StoredZombie.h"

#include <gtest/gtest.h>

namespace {

using support::zombie;

std::vector<uint8_t> imageOf(std::vector<StoredZombiePtr> zombies, int total = 0, int fromHunts = 0)
{
    return writeStoredZombiesImage({total, fromHunts, std::move(zombies)});
}

// The bytes of the one entry an image of a single kept zombie carries.
std::vector<uint8_t> entryBytes(const std::vector<uint8_t>& image)
{
    return {image.begin() + 9, image.end() - 4};
}

StoredZombiesImage roundTrip(std::vector<StoredZombiePtr> zombies)
{
    auto read = readStoredZombiesImage(imageOf(std::move(zombies)));
    EXPECT_TRUE(read.has_value());
    return read.value_or(StoredZombiesImage{});
}

} // namespace

DATA_TEST(StoredZombiesSection, EmptyListIsThirteenBytes)
{
    const auto image = imageOf({}, 0x01020304, 7);
    const std::vector<uint8_t> expected{4, 3, 2, 1, 0, 0, 0, 0, 0, 7, 0, 0, 0};
    EXPECT_EQ(image, expected);
}

DATA_TEST(StoredZombiesSection, EntryWidthsFollowQualityAndClass)
{
    struct Case {
        const char* what;
        StoredZombiePtr zombie;
        std::vector<uint8_t> entry;
    };
    // Words: attribute bits 0-2, class 3-5, quality 6-8, kind 9-14.
    const std::vector<Case> cases{
        {"q2 level 1", zombie(7, 2, 1, -1, 0, {}, 3), {0x83, 0x0E}},
        {"q2 level 3", zombie(7, 2, 3), {0x88, 0x0E, 0x03}},
        {"q2 plant 2", zombie(7, 2, 1, 2), {0x88, 0x0E, 0x31}},
        {"q2 experience 1", zombie(7, 2), {}},
        {"q4 level 1", zombie(5, 4, 1, -1, 0, {9}), {0x00, 0x0B, 0x09}},
        {"q4 level 2 plant 0", zombie(5, 4, 2, 0, 0, {9}), {0x08, 0x0B, 0x92, 0x04}},
        {"q5 skills 13, 20", zombie(38, 5, 1, -1, 0, {13, 20}), {0x40, 0x4D, 0x18}},
        {"q3 experience 300 level 4 plant 4", zombie(1, 3, 4, 4, 300), {0xD0, 0x02, 0x2C, 0x01, 0x54, 0x00}},
    };
    for (const Case& c : cases) {
        if (c.entry.empty())
            continue;
        EXPECT_EQ(entryBytes(imageOf({c.zombie})), c.entry) << c.what;
    }
    // With experience 1 the quality-2 zombie takes its word and a uint32.
    EXPECT_EQ(entryBytes(imageOf({zombie(7, 2, 1, -1, 1)})).size(), 6u);
}

DATA_TEST(StoredZombiesSection, QualityFiveExperienceWordCarriesBothSkills)
{
    // experience 5, level 10, plant 1 (p 2), b = 20 - 12, a = 13 - 12.
    const auto entry = entryBytes(imageOf({zombie(36, 5, 10, 1, 5, {13, 20})}));
    ASSERT_EQ(entry.size(), 6u);
    const uint32_t extra = entry[2] | entry[3] << 8 | entry[4] << 16 | uint32_t(entry[5]) << 24;
    EXPECT_EQ(extra, 5u | 10u << 16 | 2u << 20 | 8u << 23 | 1u << 27);
}

DATA_TEST(StoredZombiesSection, QualityOneZombiesAreCountedPerKindInAscendingOrder)
{
    const auto image = imageOf({zombie(7, 1), zombie(2, 1, 5, 3, 9), zombie(7, 1), zombie(7, 1)});
    const std::vector<uint8_t> expected{0, 0, 0, 0, 2, 2, 1, 0, 7, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(image, expected);
    const auto read = readStoredZombiesImage(image);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->zombies.size(), 4u);
    EXPECT_EQ(read->zombies[0]->zombieId, 2);
    // Quality-1 zombies keep only their kind.
    EXPECT_EQ(read->zombies[0]->level, 1);
    EXPECT_EQ(read->zombies[0]->plant, -1);
    EXPECT_EQ(read->zombies[0]->experience, 0);
}

DATA_TEST(StoredZombiesSection, FullRecordsRoundTrip)
{
    const std::vector<StoredZombiePtr> zombies{
        zombie(3, 2, 10, 4, 65535, {}, 4), zombie(4, 3, 2), zombie(9, 4, 7, 0, 0, {12}, 1),
        zombie(9, 4, 1, -1, 77, {1}), zombie(40, 5, 3, 2, 0, {21, 22}, 2), zombie(41, 5, 1, -1, 0, {23, 24}),
    };
    const auto read = roundTrip(zombies);
    ASSERT_EQ(read.zombies.size(), zombies.size());
    for (std::size_t i = 0; i < zombies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.zombies[i]->zombieId, zombies[i]->zombieId);
        EXPECT_EQ(read.zombies[i]->quality, zombies[i]->quality);
        EXPECT_EQ(read.zombies[i]->attribute, zombies[i]->attribute);
        EXPECT_EQ(read.zombies[i]->level, zombies[i]->level);
        EXPECT_EQ(read.zombies[i]->plant, zombies[i]->plant);
        EXPECT_EQ(read.zombies[i]->experience, zombies[i]->experience);
        EXPECT_EQ(read.zombies[i]->skills, zombies[i]->skills);
    }
}

DATA_TEST(StoredZombiesSection, KindsBeyondTheWordFieldSurvive)
{
    const auto read = roundTrip({zombie(5000, 1), zombie(5010, 2, 3, 1, 0, {}, 2), zombie(5020, 4, 1, -1, 8, {6}),
                                 zombie(33, 2)});
    ASSERT_EQ(read.zombies.size(), 4u);
    EXPECT_EQ(read.zombies[0]->zombieId, 5000);
    EXPECT_EQ(read.zombies[0]->quality, 1);
    EXPECT_EQ(read.zombies[1]->zombieId, 5010);
    EXPECT_EQ(read.zombies[1]->level, 3);
    EXPECT_EQ(read.zombies[1]->plant, 1);
    EXPECT_EQ(read.zombies[1]->attribute, 2);
    EXPECT_EQ(read.zombies[2]->zombieId, 5020);
    EXPECT_EQ(read.zombies[2]->experience, 8);
    EXPECT_EQ(read.zombies[2]->skills, std::vector<int32_t>{6});
    EXPECT_EQ(read.zombies[3]->zombieId, 33);
}

DATA_TEST(StoredZombiesSection, ImagesOfTheOldFormStayReadable)
{
    // Written by hand: total 9, kind 3 x2 in quality 1, then a q2 kind 12 level 5 entry, a q4 kind 0 entry
    // (read as kind 1, quality 1, its skill byte still passed over) and a q3 entry at level 12 (read as 10).
    const std::vector<uint8_t> image{
        9, 0, 0, 0, 1, 3, 2, 0,         // header and one kind row
        3, 0, 0, 0,                     // three entries
        0x88, 0x18, 0x05,               // q2 kind 12 class 1 level 5
        0x00, 0x01, 0x04,               // q4 kind 0 class 0 skill 4
        0xC8, 0x04, 0x0C,               // q3 kind 2 class 1 level 12
        4, 0, 0, 0,
    };
    const auto read = readStoredZombiesImage(image);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->zombiesStoredTotal, 9);
    EXPECT_EQ(read->zombiesStoredFromHunts, 4);
    ASSERT_EQ(read->zombies.size(), 5u);
    EXPECT_EQ(read->zombies[1]->zombieId, 3);
    EXPECT_EQ(read->zombies[2]->zombieId, 12);
    EXPECT_EQ(read->zombies[2]->quality, 2);
    EXPECT_EQ(read->zombies[2]->level, 5);
    EXPECT_EQ(read->zombies[3]->zombieId, 1);
    EXPECT_EQ(read->zombies[3]->quality, 1);
    EXPECT_TRUE(read->zombies[3]->skills.empty());
    EXPECT_EQ(read->zombies[4]->zombieId, 2);
    EXPECT_EQ(read->zombies[4]->quality, 3);
    EXPECT_EQ(read->zombies[4]->level, 10);
}

DATA_TEST(StoredZombiesSection, QualityFiveWithFewerThanTwoSkillsKeepsWhatItHas)
{
    const auto read = roundTrip({zombie(20, 5), zombie(21, 5, 1, -1, 0, {14}), zombie(22, 5, 4, -1, 0, {15})});
    ASSERT_EQ(read.zombies.size(), 3u);
    EXPECT_TRUE(read.zombies[0]->skills.empty());
    EXPECT_EQ(read.zombies[1]->skills, std::vector<int32_t>{14});
    EXPECT_EQ(read.zombies[2]->skills, std::vector<int32_t>{15});
}

DATA_TEST(StoredZombiesSection, DamagedImagesAreRejected)
{
    const auto good = imageOf({zombie(7, 1), zombie(3, 2, 3), zombie(9, 4, 1, -1, 5, {3})}, 3, 1);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases{
        {"empty", {}},
        {"cut by one byte", {good.begin(), good.end() - 1}},
        {"cut inside an entry", {good.begin(), good.begin() + 14}},
        {"kind rows beyond the data", {0, 0, 0, 0, 200, 1, 1, 0}},
        {"hostile entry count", {0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}},
        {"negative entry count", {0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0}},
        {"class never written", {0, 0, 0, 0, 0, 1, 0, 0, 0, 0x98, 0x0E, 0, 0, 0, 0}},
    };
    // Quality-1 rows of 65535 each, past any real storage.
    std::vector<uint8_t> huge{0, 0, 0, 0, 2, 1, 0xFF, 0xFF, 2, 0x30, 0x75, 0, 0, 0, 0, 0, 0, 0, 0};
    auto large = readStoredZombiesImage(huge);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->zombies.size(), 65535u + 30000u);
    std::vector<uint8_t> tooMany{0, 0, 0, 0, 2, 1, 0xFF, 0xFF, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    cases.push_back({"more zombies than any storage", tooMany});
    for (const Case& c : cases)
        EXPECT_FALSE(readStoredZombiesImage(c.bytes).has_value()) << c.what;
}

namespace {

/// An image of no count rows and the one entry given (word, then its extra bytes), trailer 0.
std::vector<uint8_t> oneEntryImage(std::vector<uint8_t> entry)
{
    std::vector<uint8_t> image{0, 0, 0, 0, 0, 1, 0, 0, 0};
    image.insert(image.end(), entry.begin(), entry.end());
    image.insert(image.end(), {0, 0, 0, 0});
    return image;
}

void expectSameZombie(const StoredZombiesDataObject& a, const StoredZombiesDataObject& b)
{
    EXPECT_EQ(a.zombieId, b.zombieId);
    EXPECT_EQ(a.quality, b.quality);
    EXPECT_EQ(a.attribute, b.attribute);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.plant, b.plant);
    EXPECT_EQ(a.experience, b.experience);
    EXPECT_EQ(a.skills, b.skills);
}

/// Reads the image, writes what it read and reads that again: the two readings must agree. False when
/// the image was refused, so a caller sees an entry it expected to be read.
bool expectStableRoundTrip(const std::vector<uint8_t>& image)
{
    const auto first = readStoredZombiesImage(image);
    if (!first)
        return false;
    const auto second = readStoredZombiesImage(writeStoredZombiesImage(*first));
    EXPECT_TRUE(second) << "its write-back was refused";
    if (second && second->zombies.size() == first->zombies.size()) {
        for (std::size_t i = 0; i < first->zombies.size(); ++i)
            expectSameZombie(*first->zombies[i], *second->zombies[i]);
    } else if (second) {
        ADD_FAILURE() << first->zombies.size() << " zombies read, " << second->zombies.size() << " after the write-back";
    }
    return true;
}

/// Reads a hand-made image the writer could have made; a refusal fails the calling test.
void expectReadAndStable(const std::vector<uint8_t>& image)
{
    EXPECT_TRUE(expectStableRoundTrip(image)) << "the image was refused";
}

} // namespace

DATA_TEST(StoredZombiesSection, ReadingKeepsOnlyWhatASaveCanWriteBack)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> entry;
        int level;
        int plant;
    };
    // A quality-2 kind-7 entry of class 1 (word 0x0E88) and its one byte: level in bits 0-3, plant + 1 in bits 4-6.
    const std::vector<Case> cases{
        {"level 0", {0x88, 0x0E, 0x00}, 1, -1},
        {"plant field 6", {0x88, 0x0E, 0x61}, 1, -1},
        {"plant field 7", {0x88, 0x0E, 0x73}, 3, -1},
        {"plant field 5 is plant 4", {0x88, 0x0E, 0x52}, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = oneEntryImage(c.entry);
        const auto read = readStoredZombiesImage(image);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->zombies.size(), 1u);
        EXPECT_EQ(read->zombies[0]->level, c.level);
        EXPECT_EQ(read->zombies[0]->plant, c.plant);
        expectReadAndStable(image);
    }

    // A quality-1 entry is written back as a count of its kind, so it keeps only its kind on reading.
    const auto qualityOne = readStoredZombiesImage(oneEntryImage({0x4B, 0x0E, 0x05}));
    ASSERT_TRUE(qualityOne);
    EXPECT_EQ(qualityOne->zombies[0]->quality, 1);
    EXPECT_EQ(qualityOne->zombies[0]->level, 1);
    EXPECT_EQ(qualityOne->zombies[0]->attribute, 0);
}

DATA_TEST(StoredZombiesSection, EveryEntryWordReadsTheSameAfterAWriteBack)
{
    // Every word, plain and with the wide-kind bit, under extra bytes of all zeros, all ones and a mix.
    const std::vector<std::vector<uint8_t>> extras{
        {0, 0, 0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0x00, 0x13, 0xF6, 0x5A, 0xE7, 0x7C}};
    // Only a word of class 3 to 7 (bits 3-5), which the writer never makes, is refused.
    int read = 0;
    for (uint32_t word = 0; word <= 0xFFFF; ++word) {
        const bool written = ((word >> 3) & 7) <= 2;
        for (const auto& extra : extras) {
            std::vector<uint8_t> entry{static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
            entry.insert(entry.end(), extra.begin(), extra.end());
            SCOPED_TRACE(word);
            const bool accepted = expectStableRoundTrip(oneEntryImage(entry));
            EXPECT_EQ(accepted, written);
            read += accepted ? 1 : 0;
            if (HasFailure())
                return;
        }
    }
    EXPECT_EQ(read, 3 * 65536 * 3 / 8);
}
