// Record images against byte layouts written by hand, round trips, and damaged images.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/GameDataRecords.h"
#include "module/data/SaveImage.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace {

// Works for each record type that offers writeImage, and returns the bytes by value because the
// writer is gone once the call ends.
template <typename Record>
std::vector<uint8_t> imageOf(const Record& record)
{
    SaveImageWriter writer;
    record.writeImage(writer);
    return writer.bytes();
}

// Copies through memcpy because packed fields start at unaligned offsets such as 21 or 347, where
// a pointer cast would be undefined. The bytes are taken in the host's own order, so the expected
// numbers assume a little-endian machine. The caller must pass an offset with a whole T behind it.
template <typename T>
T valueAt(const std::vector<uint8_t>& bytes, std::size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Fills a default-constructed record, so a field the reader does not set keeps its default in the
// result. The reader's state is checked with EXPECT, since ASSERT cannot be used in a function
// that returns a value; the record comes back even when the check fails.
template <typename Record>
Record readBack(const std::vector<uint8_t>& bytes, bool expectOk = true)
{
    Record record;
    SaveImageReader reader(bytes);
    record.readImage(reader);
    EXPECT_EQ(reader.ok(), expectOk);
    return record;
}

} // namespace

DATA_TEST(SaveImage, ReadsStopAtTheEndAndFailTheReader)
{
    const std::vector<uint8_t> bytes{1, 2, 3};
    SaveImageReader reader(bytes);
    // Bytes 1 and 2 combine low byte first into 0x0201. One byte is then left, too few for the
    // four-byte read that follows.
    EXPECT_EQ(reader.readUInt16(), 0x0201);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.readInt32(), 0);
    EXPECT_FALSE(reader.ok());
    // Once failed, even a read that would fit answers zero.
    EXPECT_EQ(reader.readUInt8(), 0);

    // The length byte promises five characters but two follow. The result must be empty, not the
    // partial "ab".
    const std::vector<uint8_t> text{5, 'a', 'b'};
    SaveImageReader textReader(text);
    EXPECT_EQ(textReader.readShortText(), "");
    EXPECT_FALSE(textReader.ok());

    // Five entries of two bytes fill the ten bytes exactly, while six would need twelve. Each
    // refusal below gets a fresh reader, so no earlier call can influence its answer.
    const std::vector<uint8_t> entries(10);
    SaveImageReader counts(entries);
    EXPECT_TRUE(counts.canHold(5, 2));
    EXPECT_FALSE(SaveImageReader(entries).canHold(6, 2));
    EXPECT_FALSE(SaveImageReader(entries).canHold(-1, 2));
    // The product is about 120 billion. Worked out in 32 bits it would wrap to -56 and look as if
    // it fitted, so the size has to be computed in a wider type.
    EXPECT_FALSE(SaveImageReader(entries).canHold(INT64_C(0x7FFFFFFF), 56));
}

// Many of the later fields are given their own offset as value, for example 347 at byte 347, so a
// shifted field shows up directly in the failure message.
DATA_TEST(GeneralInfoImage, FieldsSitAtTheirOffsets)
{
    GameDataForGeneralInfo general;
    general.cash = 50;
    general.travelBadges = 2;
    // Needs more than 32 bits, so a total cut to four bytes on its way into the image would be
    // noticed.
    general.cashEarnedTotal = 0x1122334455LL;
    general.cashEarnedSinceLevelUp = 7;
    general.playerLevel = 33;
    general.cashSpentSinceLevelUp = 9;
    general.cashSpentTotal = 0x66778899AALL;
    general.achievementCounter = 27;
    general.missionScores[4] = 115;
    general.productMissionTargets[2] = 148;
    general.openedCardCount = 1;
    general.droidTimers[0] = {1700000000.5, 12.25};
    general.droidTimers[9] = {1.0, 2.0};
    general.levelsBeforePartDrop = 4;
    general.partDropped = true;
    general.mysteriousCaught[4] = true;
    general.perfectHunts[4] = 342;
    general.reservedFlag = true;
    general.totalProductsMade = 347;
    general.zombieCapacity = 400;
    general.machineDataExtended = true;
    general.reservedB = 364;
    general.productionsFinished = 368;
    general.newYearParts[4] = 388;
    general.reservedC = 392;
    general.fireCrackers = 396;

    const auto image = imageOf(general);
    ASSERT_EQ(image.size(), GameDataForGeneralInfo::kImageSize);
    EXPECT_EQ(valueAt<int32_t>(image, 0), 50);
    EXPECT_EQ(valueAt<int32_t>(image, 4), 2);
    EXPECT_EQ(valueAt<int64_t>(image, 8), 0x1122334455LL);
    EXPECT_EQ(valueAt<int64_t>(image, 16), 7);
    EXPECT_EQ(valueAt<int32_t>(image, 24), 33);
    // The spent sums run since-level-up first.
    EXPECT_EQ(valueAt<int64_t>(image, 44), 9);
    EXPECT_EQ(valueAt<int64_t>(image, 52), 0x66778899AALL);
    EXPECT_EQ(valueAt<int32_t>(image, 60), 27);
    EXPECT_EQ(valueAt<int32_t>(image, 112), 115);
    EXPECT_EQ(valueAt<int32_t>(image, 148), 148);
    EXPECT_EQ(valueAt<int32_t>(image, 152), 1);
    EXPECT_EQ(valueAt<double>(image, 156), 1700000000.5);
    EXPECT_EQ(valueAt<double>(image, 164), 12.25);
    // Each timer is a pair of doubles, 16 bytes, and the first starts at 156. Timer 9 therefore
    // starts at 156 + 9 * 16 = 300 and ends at 316, where the next field begins.
    EXPECT_EQ(valueAt<double>(image, 300), 1.0);
    EXPECT_EQ(valueAt<double>(image, 308), 2.0);
    EXPECT_EQ(valueAt<int32_t>(image, 316), 4);
    EXPECT_EQ(image[320], 1);
    EXPECT_EQ(image[325], 1);
    // The flags at 321 to 325 push the four-byte hunt counts to an unaligned start at 326, which
    // puts element 4 at 326 + 4 * 4 = 342. Padding the layout for alignment would move each field
    // after this point.
    EXPECT_EQ(valueAt<int32_t>(image, 342), 342);
    EXPECT_EQ(image[346], 1);
    EXPECT_EQ(valueAt<int32_t>(image, 347), 347);
    EXPECT_EQ(valueAt<int32_t>(image, 351), 400);
    EXPECT_EQ(image[355], 1);
    // Eight bytes between the flag at 355 and the value at 364 are written as zeros and must keep
    // their place. The offset is streamed so that a failure names the byte.
    for (std::size_t offset = 356; offset < 364; ++offset)
        EXPECT_EQ(image[offset], 0) << offset;
    EXPECT_EQ(valueAt<int32_t>(image, 364), 364);
    EXPECT_EQ(valueAt<int32_t>(image, 368), 368);
    EXPECT_EQ(valueAt<int32_t>(image, 388), 388);
    EXPECT_EQ(valueAt<int32_t>(image, 392), 392);
    EXPECT_EQ(valueAt<int32_t>(image, 396), 396);

    // Comparing images instead of records needs no equality operator. A field that was written but
    // not read back would return to its default and change the second image.
    const auto read = readBack<GameDataForGeneralInfo>(image);
    EXPECT_EQ(imageOf(read), image);
}

// The first image is taken before the count is set, so a single byte influenced by it would make
// the two differ. After loading, the count starts again from 0.
DATA_TEST(GeneralInfoImage, TheBossHuntCountIsNoPartOfTheImage)
{
    GameDataForGeneralInfo general;
    general.fireCrackers = 396;
    const auto before = imageOf(general);
    general.bossBattlesStarted = 5;
    const auto image = imageOf(general);
    EXPECT_EQ(image.size(), 400u) << "the section keeps the layout other clients read";
    EXPECT_EQ(image, before);
    EXPECT_EQ(readBack<GameDataForGeneralInfo>(image).bossBattlesStarted, 0);
}

DATA_TEST(GeneralInfoImage, ShortImageFailsTheReader)
{
    std::vector<uint8_t> image = imageOf(GameDataForGeneralInfo{});
    // The last field is a four-byte value at 396, so dropping one byte leaves three and makes that
    // final read fail.
    image.pop_back();
    readBack<GameDataForGeneralInfo>(image, false);
}

DATA_TEST(MiscDataImage, EmptyStampsGiveTheFieldTableLength)
{
    // The field table sums to 162 bytes with every stamp empty.
    GameDataForMiscData misc;
    // The expected length holds only while each stamp has no text.
    misc.speedUpDayStamp.clear();
    EXPECT_EQ(imageOf(misc).size(), GameDataForMiscData::kImageSizeWithoutTexts);
    misc.halfPriceDayStamp = "2024-3-0-0-0-0";
    misc.mysteriousWeekStamp = "2024-3-1-0-0-0";
    // An empty stamp already costs its length byte, which is part of the base size. Filling one
    // adds just its characters, 14 for each of these two.
    EXPECT_EQ(imageOf(misc).size(), GameDataForMiscData::kImageSizeWithoutTexts + 14 + 14);
}

DATA_TEST(MiscDataImage, SequentialFieldsMoveWithTheStamps)
{
    GameDataForMiscData misc;
    misc.primaryWeaponId = 4;
    misc.secondaryWeaponId = -3;
    misc.spareCount = 10;
    misc.speedUpDayStamp = "ab";
    misc.blackMarketStamp = "2024-3-5-6-0-0";
    misc.dailyAllowanceA = 7;
    misc.mysteriousWeekStamp = "w";
    misc.mysteriousChances = {0.5, 0.25, 0.125, 1, 2};
    misc.keptFlag = true;
    misc.createdTime = -5;
    misc.lastPlayDay = 31;
    const auto image = imageOf(misc);

    EXPECT_EQ(valueAt<int32_t>(image, 0), 4);
    EXPECT_EQ(valueAt<int32_t>(image, 4), -3);
    EXPECT_EQ(valueAt<int32_t>(image, 24), 10);
    EXPECT_EQ(image[28], 2);
    EXPECT_EQ(image[29], 'a');
    EXPECT_EQ(image[31], 0); // half-price stamp, empty
    EXPECT_EQ(image[32], 0); // special-boss stamp, empty
    EXPECT_EQ(image[33], 14);
    // Byte 33 holds the third stamp's length, so its text runs from 34 to 47 and the next field
    // starts at 48. Longer or shorter stamps shift everything from here on.
    const std::size_t afterStamps = 34 + 14;
    EXPECT_EQ(valueAt<int32_t>(image, afterStamps), 7);
    EXPECT_EQ(image[afterStamps + 20], 1);
    EXPECT_EQ(image[afterStamps + 21], 'w');
    EXPECT_EQ(valueAt<double>(image, afterStamps + 26), 0.5);
    // Skips the five chances (40 bytes) and the 4 + 12 + 4 bytes behind them: 48 + 26 + 40 + 20 =
    // 134.
    const std::size_t keptFlag = afterStamps + 26 + 40 + 4 + 12 + 4;
    EXPECT_EQ(image[keptFlag], 1);
    EXPECT_EQ(valueAt<int32_t>(image, keptFlag + 1), 10); // spare count again
    EXPECT_EQ(valueAt<int64_t>(image, keptFlag + 5), -5); // widened with its sign
    // Addressed from the end, because the total length depends on the stamp texts.
    EXPECT_EQ(valueAt<int32_t>(image, image.size() - 4), 31);

    const auto read = readBack<GameDataForMiscData>(image);
    EXPECT_EQ(read.speedUpDayStamp, "ab");
    EXPECT_EQ(read.createdTime, -5);
    EXPECT_EQ(imageOf(read), image);
}

DATA_TEST(MiscDataImage, TheLaterSpareCountWins)
{
    GameDataForMiscData misc;
    misc.spareCount = 10;
    auto image = imageOf(misc);
    // Position of the second copy when the stamps are empty. In the previous test the flag before
    // it sits at 134 with 17 characters of stamp text ahead; without them it is at 117 and the
    // copy follows at 118.
    const std::size_t second = 118;
    // The count of 10 occupies just the low byte of each copy, so changing that byte turns the
    // copies into 3 and 9. Neither equals the original, which makes it clear which one was used.
    image[24] = 3;
    image[second] = 9;
    EXPECT_EQ(readBack<GameDataForMiscData>(image).spareCount, 9);
}

DATA_TEST(SmallSectionImages, KioskIsTwentyFiveBytes)
{
    GameDataForKiosk kiosk;
    kiosk.lastProductId = 501;
    kiosk.lastSaveTime = 1000.5;
    kiosk.kioskLevelValue = 3;
    kiosk.lastPopupTime = 2000.25;
    kiosk.factoryHintFlag = true;
    const auto image = imageOf(kiosk);
    // The fields are packed without padding: 4 + 8 + 4 + 8 + 1 = 25. That is why the first double
    // starts at 4 and not at 8.
    ASSERT_EQ(image.size(), GameDataForKiosk::kImageSize);
    EXPECT_EQ(valueAt<int32_t>(image, 0), 501);
    EXPECT_EQ(valueAt<double>(image, 4), 1000.5);
    EXPECT_EQ(valueAt<int32_t>(image, 12), 3);
    EXPECT_EQ(valueAt<double>(image, 16), 2000.25);
    EXPECT_EQ(image[24], 1);
    auto changed = image;
    changed[24] = 0x7F; // any non-zero byte is true
    EXPECT_TRUE(readBack<GameDataForKiosk>(changed).factoryHintFlag);
}

DATA_TEST(SmallSectionImages, ZombieWaveCarriesItsStamp)
{
    GameDataForZombieWave wave;
    wave.active = true;
    wave.waveNumber = 3;
    wave.resetStamp = "2024-1-2-0-0-0";
    wave.health = 900;
    wave.maxHealth = 1000;
    wave.resetCount = 2;
    const auto image = imageOf(wave);
    // Built by hand: the active flag, the wave number as four bytes, then the stamp's length byte,
    // with its 14 characters appended next.
    std::vector<uint8_t> expected{1, 3, 0, 0, 0, 14};
    expected.insert(expected.end(), wave.resetStamp.begin(), wave.resetStamp.end());
    // Appends the three numbers low byte first; 900 is 0x384 and becomes 84 03 00 00.
    for (const int32_t value : {900, 1000, 2})
        for (int i = 0; i < 4; ++i)
            expected.push_back(static_cast<uint8_t>(value >> (8 * i)));
    EXPECT_EQ(image, expected);
    const auto read = readBack<GameDataForZombieWave>(image);
    EXPECT_EQ(read.resetStamp, wave.resetStamp);
    EXPECT_EQ(read.resetCount, 2);
}

DATA_TEST(SmallSectionImages, BossChallengeIsOneHundredThirtyBytes)
{
    BossChallengeInfo boss;
    boss.bestResults[0] = 180000;
    // Entry 24 is the last of the results, at 24 * 4 = 96. The claimed flags start at 100 with one
    // byte each, so flag 29 takes the final byte, 129.
    boss.bestResults[24] = 96;
    boss.milestonesClaimed[0] = true;
    boss.milestonesClaimed[29] = true;
    const auto image = imageOf(boss);
    ASSERT_EQ(image.size(), BossChallengeInfo::kImageSize);
    EXPECT_EQ(valueAt<int32_t>(image, 0), 180000);
    EXPECT_EQ(valueAt<int32_t>(image, 96), 96);
    EXPECT_EQ(image[100], 1);
    EXPECT_EQ(image[129], 1);
    EXPECT_EQ(image[128], 0);
    EXPECT_EQ(imageOf(readBack<BossChallengeInfo>(image)), image);
}

DATA_TEST(SmallSectionImages, PlantEntryIsFiftyBytesWithWidenedTimes)
{
    FactoryDataObject plant;
    plant.plantType = 2;
    plant.resourceSlot = 2;
    plant.productionEnd = -2;
    // Only the first amount has a place in the entry. The 99s must not reach the image, and the
    // other elements read back as 0.
    plant.readyAmount = {16, 99, 99, 99, 99};
    plant.readyCount = 1;
    plant.cycleYield = 21;
    plant.plantLevel = 9;
    plant.lastAccrual = 1700000000;
    plant.accruedAmount = 1.5f;
    plant.speedUpsToday = 3;
    plant.bonusValue = 0.25f;
    plant.speedFactor = 2.0f;
    plant.arsenalTimeFactor = 7; // not saved
    SaveImageWriter writer;
    plant.writeEntry(writer);
    const auto& image = writer.bytes();
    ASSERT_EQ(image.size(), FactoryDataObject::kEntrySize);
    EXPECT_EQ(valueAt<int32_t>(image, 0), 2);
    EXPECT_EQ(valueAt<int32_t>(image, 4), 2);
    EXPECT_EQ(valueAt<int64_t>(image, 8), -2);
    EXPECT_EQ(valueAt<int32_t>(image, 16), 16);
    EXPECT_EQ(image[20], 1);
    EXPECT_EQ(valueAt<int32_t>(image, 21), 21);
    EXPECT_EQ(image[25], 9);
    EXPECT_EQ(valueAt<int64_t>(image, 26), 1700000000);
    EXPECT_EQ(valueAt<float>(image, 34), 1.5f);
    EXPECT_EQ(valueAt<int32_t>(image, 38), 3);
    EXPECT_EQ(valueAt<float>(image, 42), 0.25f);
    EXPECT_EQ(valueAt<float>(image, 46), 2.0f);

    // Only the low 32 bits of the time fields are read back.
    std::vector<uint8_t> wide = image;
    // Byte 12 is the fifth byte of the end time stored at 8 to 15, so it belongs to the upper
    // half. The low half still spells -2, while a full 64-bit read would give another number.
    wide[12] = 0x01;
    FactoryDataObject read;
    SaveImageReader reader(wide);
    read.readEntry(reader);
    EXPECT_EQ(read.productionEnd, -2);
    EXPECT_EQ(read.readyAmount[1], 0);
    EXPECT_EQ(read.arsenalTimeFactor, 0);
}

DATA_TEST(SmallSectionImages, EquipmentEntryIsFourteenBytes)
{
    GameDataForEquipment item;
    // The two letters are stored without a length byte, so the id has to be exactly two characters
    // for the later offsets to hold.
    item.textId = "eB";
    item.amount = -2;
    item.timeStamp = 12345.5;
    item.bought = true;
    item.upgradeLevel1 = 3;
    item.upgradeLevel2 = 4;
    SaveImageWriter writer;
    item.writeEntry(writer);
    const auto& image = writer.bytes();
    ASSERT_EQ(image.size(), GameDataForEquipment::kEntrySize);
    EXPECT_EQ(image[0], 'e');
    EXPECT_EQ(image[1], 'B');
    // The amount takes a single signed byte: -2 is stored as 0xFE and must regain its sign on
    // reading. Values outside -128 to 127 do not fit.
    EXPECT_EQ(image[2], 0xFE);
    EXPECT_EQ(valueAt<double>(image, 3), 12345.5);
    EXPECT_EQ(image[11], 1);
    EXPECT_EQ(image[12], 3);
    EXPECT_EQ(image[13], 4);
    GameDataForEquipment read;
    SaveImageReader reader(image);
    read.readEntry(reader);
    EXPECT_EQ(read.textId, "eB");
    EXPECT_EQ(read.amount, -2);
    EXPECT_EQ(read.upgradeLevel2, 4);
}

DATA_TEST(CompetitionImage, ChallengesFollowTheirCountAndTheCurrentFlag)
{
    GameDataForCompetitionInfo competition;
    competition.winStreak = 2;
    competition.dayStamp = 86400.0 * 19000;
    competition.rankValues = {1, 2, 3, 4};
    competition.rankFlag = true;
    auto item = std::make_shared<GameDataForChallengeItem>();
    item->type = 12;
    item->startTime = 5.5;
    item->status = 4;
    item->difficulty = 1;
    item->finishShown = true;
    item->points = 70;
    item->endTime = 99;
    // The same object is listed twice and also set as current. Each mention is written out as a
    // full entry, so the image holds three copies.
    competition.history = {item, item};
    competition.currentChallenge = item;

    const auto image = imageOf(competition);
    // A fixed part of 45 bytes ending in the history count, two entries of 56, one flag for the
    // current challenge, and its 56 bytes: 214 in all.
    ASSERT_EQ(image.size(), 45u + 2 * 56 + 1 + 56);
    EXPECT_EQ(valueAt<double>(image, 16), competition.dayStamp);
    EXPECT_EQ(valueAt<int32_t>(image, 24), 1);
    EXPECT_EQ(image[40], 1);
    EXPECT_EQ(valueAt<int32_t>(image, 41), 2);
    // First challenge entry at 45.
    EXPECT_EQ(valueAt<int32_t>(image, 45), 12);
    EXPECT_EQ(valueAt<double>(image, 45 + 12), 5.5);
    EXPECT_EQ(valueAt<int32_t>(image, 45 + 29), 4);
    EXPECT_EQ(valueAt<int32_t>(image, 45 + 33), 1);
    EXPECT_EQ(image[45 + 55], 1);
    EXPECT_EQ(image[45 + 112], 1); // has current

    const auto read = readBack<GameDataForCompetitionInfo>(image);
    ASSERT_EQ(read.history.size(), 2u);
    ASSERT_TRUE(read.currentChallenge);
    EXPECT_EQ(read.currentChallenge->status, 4);
    // Points and end time were set to 70 and 99 above but are not part of an entry, so they come
    // back as 0.
    EXPECT_EQ(read.currentChallenge->points, 0);
    EXPECT_EQ(read.currentChallenge->endTime, 0);
    EXPECT_TRUE(read.history[1]->finishShown);

    GameDataForCompetitionInfo none;
    const auto bare = imageOf(none);
    // Without a current challenge the image ends at its flag: 45 + 1 bytes.
    EXPECT_EQ(bare.size(), 46u);
    EXPECT_FALSE(readBack<GameDataForCompetitionInfo>(bare).currentChallenge);
}

DATA_TEST(CompetitionImage, ACountThatCannotFitFailsWithoutAllocating)
{
    auto image = imageOf(GameDataForCompetitionInfo{});
    // Bytes 41 to 44 hold the history count, low byte first, and now read 0x7FFFFFFF. Just one
    // byte follows, so the count must be refused before it is used to size the history.
    image[41] = 0xFF;
    image[42] = 0xFF;
    image[43] = 0xFF;
    image[44] = 0x7F;
    const auto read = readBack<GameDataForCompetitionInfo>(image, false);
    EXPECT_TRUE(read.history.empty());
}

DATA_TEST(MachineImage, EntriesAreFortySevenOrThirtyOneBytes)
{
    GameDataForMachine machine;
    machine.textId = "mC";
    machine.bought = true;
    machine.productLevel = 7;
    machine.speedLevel = 2;
    machine.stateTime = 100.5;
    machine.boosted = true;
    machine.producing = true;
    machine.productionStart = 200.25;
    machine.machineValueA = 5;
    machine.machineValueB = 6;
    // A slot is saved as one zombie id and a count, not as a list, so the zombies sharing a slot
    // need the same id.
    machine.zombieSlots[0] = {std::make_shared<ZombieDataObject>(ZombieDataObject{9}),
                              std::make_shared<ZombieDataObject>(ZombieDataObject{9})};
    machine.zombieSlots[2] = {std::make_shared<ZombieDataObject>(ZombieDataObject{33})};
    machine.productCount = 31;
    machine.machineCounterB = 35;
    machine.machineCounterC = 39;
    machine.machineCounterD = 43;
    SaveImageWriter writer;
    machine.writeEntry(writer);
    const auto& image = writer.bytes();
    ASSERT_EQ(image.size(), GameDataForMachine::kExtendedEntrySize);
    const std::vector<uint8_t> head{1, 7, 2};
    EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 3), head);
    EXPECT_EQ(valueAt<double>(image, 3), 100.5);
    EXPECT_EQ(image[11], 1); // boosted
    EXPECT_EQ(image[12], 1); // producing
    EXPECT_EQ(valueAt<double>(image, 13), 200.25);
    EXPECT_EQ(image[21], 5);
    EXPECT_EQ(image[22], 6);
    EXPECT_EQ(image[23], 'm');
    EXPECT_EQ(image[24], 'C');
    // Id and count for each of the three slots: two of 9, an empty slot as 0, 0, and one of 33.
    const std::vector<uint8_t> slots{9, 2, 0, 0, 33, 1};
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 25, image.begin() + 31), slots);
    // The four counters add 4 * 4 = 16 bytes to the short entry's 31, giving 47. Each holds its
    // own offset as value.
    EXPECT_EQ(valueAt<int32_t>(image, 31), 31);
    EXPECT_EQ(valueAt<int32_t>(image, 43), 43);

    // An entry written before the counters existed is 31 bytes and reads them as 0.
    const std::vector<uint8_t> shortEntry(image.begin(), image.begin() + GameDataForMachine::kShortEntrySize);
    GameDataForMachine read;
    SaveImageReader reader(shortEntry);
    // The flag tells the reader whether counters follow. Passing true here would ask for 16 bytes
    // that the short entry does not have.
    read.readEntry(reader, false);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(read.productCount, 0);
    ASSERT_EQ(read.zombieSlots[0].size(), 2u);
    // The count of 2 is expanded again into two zombie objects, both with the stored id.
    EXPECT_EQ(read.zombieSlots[0][1]->zombieId, 9);
    EXPECT_TRUE(read.zombieSlots[1].empty());
    EXPECT_EQ(read.zombieSlots[2][0]->zombieId, 33);
}
