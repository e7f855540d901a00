// Restoring the player record from section pairs: new-player defaults, round trips of every section,
// the restore's own rules, and damaged or hostile sections.

#include "tests/support/PlayerDataFixture.h"

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/ProductOrderData.h"
#include "module/data/SaveImage.h"
#include "module/data/SectionPacking.h"
#include "module/data/StoredZombiesSection.h"
#include "module/data/tables/DroidTypes.h"
#include "module/data/tables/EquipmentIds.h"
#include "module/guide/TutorialLayer.h"
#include "module/platform/AntiIndulgence.h"
#include "module/net/FyberHelper.h"
#include "module/util/QVUserDefault.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Runs the live player record through its own save and load path and checks the values that come
// out. A test changes the record or fills a SaveImageWriter by hand, turns the bytes into section
// texts, hands them to restore() under their keys, then reads the result through the getters of
// the shared GameData. A key left out of the pairs means a missing section, which takes its
// new-player values. The clock stands at the fixture's `now`, so stamps can be compared exactly.
// Base set-up has to run first, and a pointer or reference taken before a restore may no longer
// show the current record.
class Restore : public PlayerDataTest {
protected:
    void SetUp() override
    {
        // The base goes first because it fixes the clock, the time zone and the writable folder,
        // and the restores below depend on them.
        PlayerDataTest::SetUp();
        data = GameData::sharedData();
        ASSERT_TRUE(data);
        // Sections saved by the tests go to a server that never answers.
        server = std::make_unique<FakeServer>();
        // Sends off whatever batch is still pending from earlier work, so that savedPairs() starts
        // out with the sections this test saves.
        NetDataMgr::getInstance()->Uploaddata();
    }
    void TearDown() override
    {
        // The fake server goes before the base clean-up: its destructor takes back the sender,
        // which holds a pointer to it, and releases the requests it kept.
        server.reset();
        PlayerDataTest::TearDown();
    }

    // An empty object is a valid argument and stands for a player without any saved section.
    void restore(const json11::Json::object& pairs) { data->updateGameProgressWithDictionary(json11::Json(pairs)); }

    /// The texts of every section saved since the last send.
    json11::Json::object savedPairs() { return support::SavedSections::pairs(); }

    /// Saves every section of the record and returns their texts.
    json11::Json::object saveEverything() { return support::SavedSections::saveEverySection(*data); }

    static std::string packed(const SaveImageWriter& writer) { return packSectionImage(writer.bytes()).value(); }

    static std::vector<uint8_t> unpacked(const std::string& text)
    {
        // Text that can't be unpacked comes back as an empty vector, not as an error, so callers
        // assert the size before they index into the result.
        return unpackSectionText(text, 0, "test").value_or(std::vector<uint8_t>{});
    }

    // This is the shared instance, not a copy made for one test. Its contents carry over from test
    // to test, which is why the tests restore before they rely on a value.
    std::shared_ptr<GameData> data;
    std::unique_ptr<FakeServer> server;
};

} // namespace

TEST_F(Restore, NoSectionsMakeANewPlayer)
{
    restore({});
    const auto& general = *data->getGeneralInfo();
    EXPECT_EQ(general.cash, 50);
    EXPECT_EQ(general.playerLevel, 1);
    EXPECT_EQ(general.zombieCapacity, 400);
    EXPECT_EQ(general.openedCardCount, 1);
    EXPECT_TRUE(general.partDropped);
    // The timers start at the time of the restore. An exact comparison of doubles works here
    // because the clock doesn't move during the test.
    for (const DroidSearchTimer& timer : general.droidTimers) {
        EXPECT_EQ(timer.searchStart, kStartTime);
        EXPECT_EQ(timer.searchAdvance, 0);
    }

    ASSERT_EQ(data->normalDroids().size(), 1u);
    EXPECT_EQ(data->normalDroids()[0]->theme, 0);
    EXPECT_EQ(data->normalDroids()[0]->droidId, 1);
    EXPECT_TRUE(data->bossDroids().empty());
    // Buying the drone saved its section.
    EXPECT_TRUE(savedPairs().contains(GameData::kDroidInfoKey));

    ASSERT_EQ(data->getHomeData()->plants.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(data->getHomeData()->plants[i]->plantType, i);
        EXPECT_EQ(data->getHomeData()->plants[i]->resourceSlot, i);
        EXPECT_EQ(data->getHomeData()->plants[i]->plantLevel, 1);
    }

    const auto& equipment = data->equipmentDataArray();
    ASSERT_EQ(equipment.size(), 17u);
    // Of the 17 items a new player owns those with id 0 and id 17; the rest must be present but
    // not bought.
    for (const auto& item : equipment)
        EXPECT_EQ(item->bought, item->equipmentId == 0 || item->equipmentId == 17) << item->equipmentId;
    // The order of the list is that of sortValue, not of equipmentId, so an index into it is not
    // an id.
    EXPECT_TRUE(std::is_sorted(equipment.begin(), equipment.end(),
                               [](const auto& a, const auto& b) { return a->sortValue < b->sortValue; }));
    ASSERT_TRUE(data->equipmentDataWithId(4));
    EXPECT_EQ(data->equipmentDataWithId(4)->textId, "eD");
    // Two ids lead to one object: the comparison is between shared pointers, so 11 has to return
    // the very item that 4 returns, not an equal copy.
    EXPECT_EQ(data->equipmentDataWithId(11), data->equipmentDataWithId(4));

    EXPECT_EQ(data->accessoryDataArray().size(), 42u);
    for (const auto& accessory : data->accessoryDataArray())
        EXPECT_FALSE(accessory->bought);

    // The 51 machines include the placeholder "m~", which has to stay last; just "mA" is owned at
    // the start.
    ASSERT_EQ(data->machineDataArray().size(), 51u);
    for (const auto& machine : data->machineDataArray())
        EXPECT_EQ(machine->bought, machine->textId == "mA") << machine->textId;
    EXPECT_EQ(data->machineDataArray().back()->textId, "m~");

    const auto& misc = *data->getMiscData();
    EXPECT_EQ(misc.primaryWeaponId, 0);
    EXPECT_EQ(misc.secondaryWeaponId, -3);
    EXPECT_EQ(misc.specialEquipmentId, -3);
    EXPECT_EQ(misc.spareCount, 10);
    // Stamps are year-month-day-hour-minute-second without leading zeros. With the clock at 10:30
    // on 5 March, this one is midnight today, the next three are midnight yesterday, and the black
    // market's is 6:00 today.
    EXPECT_EQ(misc.mysteriousWeekStamp, "2024-3-5-0-0-0");
    EXPECT_EQ(misc.halfPriceDayStamp, "2024-3-4-0-0-0");
    EXPECT_EQ(misc.speedUpDayStamp, "2024-3-4-0-0-0");
    EXPECT_EQ(misc.specialBossStamp, "2024-3-4-0-0-0");
    EXPECT_EQ(misc.blackMarketStamp, "2024-3-5-6-0-0");
    EXPECT_EQ(misc.remainingTimes, 2);
    EXPECT_EQ(misc.onlineRewardIndex, 0);
    EXPECT_EQ(misc.createdTime, static_cast<int32_t>(kStartTime));

    EXPECT_EQ(data->getKioskInfo()->kioskLevelValue, 3);
    EXPECT_TRUE(data->getKioskInfo()->factoryHintFlag);
    EXPECT_EQ(data->getKioskInfo()->lastSaveTime, kStartTime);
    EXPECT_TRUE(data->getZombieWaveData()->active);
    EXPECT_EQ(data->getZombieWaveData()->health, 1000);
    EXPECT_EQ(data->getZombieWaveData()->resetStamp, "2024-3-5-0-0-0");
    // Midnight of the current day in seconds: the start time 1709634600 less 10.5 hours, or 37800
    // seconds, gives 1709596800.
    EXPECT_EQ(data->getCompetitionInfo()->dayStamp, 1709596800.0);
    EXPECT_TRUE(data->getStoredZombies().empty());
    EXPECT_TRUE(data->completedTutorials()->empty());
}

TEST_F(Restore, AResetThenARestoreFromNothingLeavesExactlyANewPlayer)
{
    restore({});
    data->getGeneralInfo()->cash = 5000;
    data->updateTutorialAsCompleted('q');
    auto caught = std::make_shared<StoredZombiesDataObject>();
    caught->zombieId = 1;
    // The same object is passed twice and the hunt count still becomes 2, so entries are counted,
    // not distinct objects.
    data->addZombiesToStorageWithZombieInfo({caught, caught});
    ASSERT_EQ(data->zombiesStoredFromHunts(), 2);
    auto order = std::make_shared<ProductOrderData>();
    order->orderId = "left over";
    data->addOrderData(order, false);

    // The reset alone empties the orders and drops the general info. Until the next restore
    // getGeneralInfo() is null, so code that runs between the two calls must not dereference it.
    data->resetCurrentGameProgressWithDefaultData();
    EXPECT_TRUE(data->pendingOrders().empty());
    EXPECT_FALSE(data->getGeneralInfo());
    restore({});
    EXPECT_EQ(data->getGeneralInfo()->cash, 50);
    EXPECT_TRUE(data->completedTutorials()->empty());
    EXPECT_TRUE(data->getStoredZombies().empty());
    // The two totals are checked apart from the list, since a cleared list with counters left
    // standing would also look empty above.
    EXPECT_EQ(data->zombiesStoredTotal(), 0);
    EXPECT_EQ(data->zombiesStoredFromHunts(), 0);
    EXPECT_EQ(data->normalDroids().size(), 1u);
    EXPECT_EQ(data->machineDataArray().size(), 51u);
    // The reset leaves the update stopped; the callers carry the game on.
    data->scheduleUpdateWithPriority(-1);
}

TEST_F(Restore, TheDayBeforeTheFirstOfAMonthIsDayZero)
{
    // The clock callback reads `now` at each call, so it has to be changed before the restore that
    // makes the stamps.
    now = 1709287200.0; // 2024-03-01 10:00 UTC
    restore({});
    // The day is lowered by one without borrowing from the month: 1 March gives day 0 of March,
    // not 29 February. Code that reads these stamps has to accept a day of 0.
    EXPECT_EQ(data->getMiscData()->halfPriceDayStamp, "2024-3-0-0-0-0");
}

TEST_F(Restore, EverySectionRoundTrips)
{
    restore({});
    data->updateTutorialAsCompleted('o');
    data->updateTutorialAsCompleted('A');
    auto& general = *data->getGeneralInfo();
    general.cash = 123456;
    general.playerLevel = 47;
    // The value needs more than 32 bits. Its low 32 bits are all zero, so a writer or reader that
    // cut it to 32 bits would bring back 0.
    general.cashSpentTotal = 1LL << 40;
    general.perfectHunts = {1, 2, 3, 4, 5};
    // 7.5 has an exact binary form, so it can be compared for equality after the round trip, as
    // can the 0.75 further down.
    general.droidTimers[3] = {kStartTime - 50, 7.5};
    auto& misc = *data->getMiscData();
    // The stamp has to lie on the current day. One from an earlier day would set off the daily
    // refill during the restore, and the stamp would be replaced by the present time.
    misc.halfPriceDayStamp = "2024-3-5-9-0-0";
    misc.mysteriousChances[4] = 0.75;
    misc.onlineCountdown = -6;
    // 5 is the day of the month on the fixed clock; another day would make the restore clear the
    // play-time counts.
    misc.lastPlayDay = 5;
    data->getHomeData()->plants[2]->plantLevel = 9;
    data->getHomeData()->plants[2]->productionEnd = static_cast<int32_t>(kStartTime + 600);
    data->getHomeData()->water = 77;
    data->accessoryDataArray()[3]->bought = true;
    data->equipmentDataWithId(8)->amount = 12;
    data->equipmentDataWithId(8)->upgradeLevel2 = 3;
    // The last argument is the number of zombies, so this adds two and the next line one, which
    // gives the total of 3 checked after the restore.
    data->addZombieToStorageWithZombieID(9, 4, 3, 2);
    data->addSpecialZombieToStorageWithZombieID(38, 1);
    data->getKioskInfo()->lastProductId = 551;
    auto challenge = std::make_shared<GameDataForChallengeItem>();
    challenge->type = 3;
    challenge->status = 4;
    // One object serves as both the current challenge and the history entry; the section has to
    // write it in both places.
    data->getCompetitionInfo()->currentChallenge = challenge;
    data->getCompetitionInfo()->history.push_back(challenge);
    data->bossChallengeInfo()->bestResults[7] = 61000;
    data->machineDataWithIdString("mB")->bought = true;
    data->machineDataWithIdString("mB")->productLevel = 2;
    data->machineDataWithIdString("mB")->zombieSlots[1] = {std::make_shared<ZombieDataObject>(ZombieDataObject{2})};
    data->machineDataWithIdString("mB")->productCount = 40;
    data->getZombieWaveData()->waveNumber = 4;
    data->droidBoughtWithType(DroidTypeBoss, true);

    const auto pairs = saveEverything();
    // A copy of the list, not a reference, so the old entries stay at hand for comparison once the
    // restore has rebuilt the storage.
    const auto storedBefore = data->getStoredZombies();
    restore(pairs);

    EXPECT_EQ(*data->completedTutorials(), (std::set<uint8_t>{'A', 'o'}));
    EXPECT_EQ(data->getGeneralInfo()->cash, 123456);
    EXPECT_EQ(data->getGeneralInfo()->playerLevel, 47);
    EXPECT_EQ(data->getGeneralInfo()->cashSpentTotal, 1LL << 40);
    EXPECT_EQ(data->getGeneralInfo()->perfectHunts[4], 5);
    EXPECT_EQ(data->getGeneralInfo()->droidTimers[3].searchAdvance, 7.5);
    // The test never sets this flag. It comes back true because the full save writes machine
    // entries in their extended form, and the flag in the general section says so.
    EXPECT_TRUE(data->getGeneralInfo()->machineDataExtended);
    EXPECT_EQ(data->getMiscData()->halfPriceDayStamp, "2024-3-5-9-0-0");
    EXPECT_EQ(data->getMiscData()->mysteriousChances[4], 0.75);
    EXPECT_EQ(data->getMiscData()->onlineCountdown, -6);
    EXPECT_EQ(data->getHomeData()->plants[2]->plantLevel, 9);
    EXPECT_EQ(data->getHomeData()->plants[2]->productionEnd, static_cast<int32_t>(kStartTime + 600));
    EXPECT_EQ(data->getHomeData()->water, 77);
    EXPECT_EQ(data->accessoryDataArray().size(), 42u);
    EXPECT_EQ(std::count_if(data->accessoryDataArray().begin(), data->accessoryDataArray().end(),
                            [](const auto& a) { return a->bought; }),
              1);
    EXPECT_EQ(data->equipmentDataWithId(8)->amount, 12);
    EXPECT_EQ(data->equipmentDataWithId(8)->upgradeLevel2, 3);
    EXPECT_EQ(data->equipmentDataWithId(8)->ammoId, 15);

    ASSERT_EQ(data->getStoredZombies().size(), storedBefore.size());
    for (std::size_t i = 0; i < storedBefore.size(); ++i) {
        EXPECT_EQ(data->getStoredZombies()[i]->zombieId, storedBefore[i]->zombieId);
        EXPECT_EQ(data->getStoredZombies()[i]->level, storedBefore[i]->level);
        EXPECT_EQ(data->getStoredZombies()[i]->skills, storedBefore[i]->skills);
        EXPECT_EQ(data->getStoredZombies()[i]->statBonus, storedBefore[i]->statBonus);
        // Serials run on from the counter.
        EXPECT_GT(data->getStoredZombies()[i]->serial, storedBefore.back()->serial);
    }
    // The total is worked out again from the entries read, 2 + 1, and must not be added to the
    // count held before the restore.
    EXPECT_EQ(data->zombiesStoredTotal(), 3);

    EXPECT_EQ(data->getKioskInfo()->lastProductId, 551);
    ASSERT_TRUE(data->getCompetitionInfo()->currentChallenge);
    EXPECT_EQ(data->getCompetitionInfo()->currentChallenge->status, 4);
    EXPECT_EQ(data->getCompetitionInfo()->history.size(), 1u);
    EXPECT_EQ(data->bossChallengeInfo()->bestResults[7], 61000);
    const auto machine = data->machineDataWithIdString("mB");
    EXPECT_TRUE(machine->bought);
    EXPECT_EQ(machine->productLevel, 2);
    ASSERT_EQ(machine->zombieSlots[1].size(), 1u);
    EXPECT_EQ(machine->zombieSlots[1][0]->zombieId, 2);
    EXPECT_EQ(machine->productCount, 40);
    EXPECT_EQ(data->getZombieWaveData()->waveNumber, 4);
    // The boss drone bought with `true` comes back in its own list with that flag set, although
    // both kinds of drone share one section.
    ASSERT_EQ(data->bossDroids().size(), 1u);
    EXPECT_TRUE(data->bossDroids()[0]->hasFoundZombies);
    EXPECT_EQ(data->normalDroids().size(), 1u);
}

TEST_F(Restore, TutorialTextsAreSetsOfCharacters)
{
    // This section is plain text, neither packed nor Base64, and an empty text is a valid one with
    // no tutorial done.
    restore({{GameData::kTutorialsKey, ""}});
    EXPECT_TRUE(data->completedTutorials()->empty());
    // Order and repeats in the text carry no meaning: "bab" is read as the set of 'a' and 'b', and
    // writing it again gives the sorted "ab".
    restore({{GameData::kTutorialsKey, "bab"}});
    EXPECT_EQ(*data->completedTutorials(), (std::set<uint8_t>{'a', 'b'}));
    EXPECT_EQ(data->createTutorialsDataDictionary(), "ab");
}

TEST_F(Restore, ListAndHomeSectionsAreWrittenInTheirLayouts)
{
    restore({});
    data->accessoryDataArray()[1]->bought = true;
    // Four different bytes make a mistake in byte order visible: the image has to hold 04 03 02
    // 01. The -2 below does the same for the sign.
    data->getHomeData()->power = 0x01020304;
    data->getHomeData()->water = -2;
    data->normalDroids()[0]->theme = 3;
    data->normalDroids()[0]->spotX = 0.5f;
    data->droidBoughtWithType(DroidTypeBoss, true);
    data->bossDroids()[0]->spotY = -1.0f;
    // Buying a drone saves the drone section by itself, so the mark is set after the edits and
    // before the three saves whose bytes are examined.
    support::SavedSections::mark();
    data->saveAccessoryData();
    data->saveHomeData();
    data->saveDroidData();
    const auto pairs = savedPairs();
    // Reads four bytes, lowest first, as a signed number: FE FF FF FF gives -2. The top byte is
    // widened to unsigned before the shift so that a set high bit doesn't go through a signed int.
    const auto le32 = [](const std::vector<uint8_t>& b, std::size_t at) {
        return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24);
    };
    // Needs at least four bytes, so each use comes after an assertion on the size.
    const auto tail = [](const std::vector<uint8_t>& b) { return std::vector<uint8_t>(b.end() - 4, b.end()); };
    const std::vector<uint8_t> fourZeros(4, 0);

    // Count, then per accessory its 2-character id and the bought byte; the packing's four zero bytes.
    const auto accessories = unpacked(pairs.at(GameData::kAccessoryInfoKey).string_value());
    // 4 bytes of count, 42 entries of 3 bytes and 4 closing zeros make 134.
    ASSERT_EQ(accessories.size(), 4 + 3 * 42 + 4u);
    EXPECT_EQ(le32(accessories, 0), 42);
    const auto& second = *data->accessoryDataArray()[1];
    // Entry i starts at 4 + 3 * i. The second one has its id at 7 and 8 and its bought byte at 9,
    // while the bought byte of the first is at 6.
    EXPECT_EQ(accessories[7], static_cast<uint8_t>(second.textId[0]));
    EXPECT_EQ(accessories[8], static_cast<uint8_t>(second.textId[1]));
    EXPECT_EQ(accessories[9], 1);
    EXPECT_EQ(accessories[6], 0);
    EXPECT_EQ(tail(accessories), fourZeros);

    // Five 50-byte plants, then power, smelting, laboratory and water.
    const auto home = unpacked(pairs.at(GameData::kHomeLandKey).string_value());
    // 250 bytes of plants, 16 of resources and 4 closing zeros make 270. This section has no
    // leading count, so a plant's place follows from its index alone.
    ASSERT_EQ(home.size(), 5 * 50 + 16 + 4u);
    // The last plant starts at 200 with its type, followed by its resource slot; both are 4 for a
    // new player.
    EXPECT_EQ(le32(home, 4 * 50), 4);
    EXPECT_EQ(le32(home, 4 * 50 + 4), 4);
    // The resources start where the plants end: power at 250, smelting at 254, laboratory at 258
    // and water at 262.
    EXPECT_EQ(le32(home, 250), 0x01020304);
    EXPECT_EQ(le32(home, 254), 0);
    EXPECT_EQ(le32(home, 262), -2);

    // The total, then the normal drones and the boss drones, 17 bytes each.
    const auto drones = unpacked(pairs.at(GameData::kDroidInfoKey).string_value());
    ASSERT_EQ(drones.size(), 4 + 2 * 17 + 4u);
    EXPECT_EQ(le32(drones, 0), 2);
    // A drone holds its type, its theme, one flag byte and two floats. With the first drone at 4,
    // the theme is at 8, the flag at 12 and the floats at 13 and 17; the second drone starts at
    // 21.
    EXPECT_EQ(le32(drones, 4), DroidTypeNormal);
    EXPECT_EQ(le32(drones, 8), 3);
    EXPECT_EQ(drones[12], 0);
    // The bit patterns are compared, so the check covers the stored form of the float as well as
    // its value.
    EXPECT_EQ(static_cast<uint32_t>(le32(drones, 13)), std::bit_cast<uint32_t>(0.5f));
    EXPECT_EQ(le32(drones, 21), DroidTypeBoss);
    EXPECT_EQ(drones[29], 1);
    EXPECT_EQ(static_cast<uint32_t>(le32(drones, 34)), std::bit_cast<uint32_t>(-1.0f));
    EXPECT_EQ(tail(drones), fourZeros);
}

TEST_F(Restore, KioskIsBase64OfTwentyFiveBytes)
{
    restore({});
    data->saveKioskData();
    std::vector<uint8_t> bytes;
    // One Base64 step is enough here: the kiosk section isn't compressed and has no four closing
    // zeros, so code that handles sections in general must treat it apart.
    ASSERT_TRUE(engine::base64Decode(savedPairs()[GameData::kKioskInfoKey].string_value(), bytes));
    EXPECT_EQ(bytes.size(), 25u);

    data->getKioskInfo()->kioskLevelValue = 9;
    // Five bytes instead of 25 make the whole section fall back to its defaults. The packed
    // sections differ: a short image there keeps the fields it holds. The 9 set above shows that
    // the old value isn't simply left in place.
    restore({{GameData::kKioskInfoKey, engine::base64Encode(std::string("short"))}});
    EXPECT_EQ(data->getKioskInfo()->kioskLevelValue, 3);
}

TEST_F(Restore, ThePlaceholderMachineIsNeverRead)
{
    // Entries in the extended form are recognised by their length even when the general section is missing.
    SaveImageWriter writer;
    GameDataForMachine bought;
    bought.bought = true;
    // All 51 entries are marked as bought, the placeholder's too, so its false below shows that
    // its entry was passed over while entry 49 was read.
    for (int i = 0; i < 51; ++i)
        bought.writeEntry(writer);
    restore({{GameData::kMachineDataKey, packed(writer)}});
    EXPECT_TRUE(data->machineDataArray()[49]->bought);
    EXPECT_FALSE(data->machineDataArray()[50]->bought);
    EXPECT_EQ(data->machineDataArray()[50]->textId, "m~");
}

TEST_F(Restore, MachineLevelsAreCappedAndShortEntriesReadWithoutCounters)
{
    GameDataForMachine machine;
    machine.productLevel = 7;
    machine.speedLevel = 4;
    machine.productCount = 99;
    // Despite its name this holds entries in the full extended form; they become short in the copy
    // made below.
    SaveImageWriter shortEntries;
    for (int i = 0; i < 50; ++i)
        machine.writeEntry(shortEntries);
    // Cut every entry to its first 31 bytes, as written before the counters existed.
    SaveImageWriter oldForm;
    // The source is stepped through by the extended size and just the first kShortEntrySize bytes
    // of each entry are copied, so the short entries follow one another without gaps.
    for (int i = 0; i < 50; ++i)
        for (std::size_t b = 0; b < GameDataForMachine::kShortEntrySize; ++b)
            oldForm.writeUInt8(shortEntries.bytes()[i * GameDataForMachine::kExtendedEntrySize + b]);
    restore({{GameData::kMachineDataKey, packed(oldForm)}});
    const auto first = data->machineDataWithIdString("mA");
    // The cap depends on the machine: the stored 7 becomes 5 for "mA" and 3 for "mD". The speed
    // level and the count lie past the cut and so read as 0.
    EXPECT_EQ(first->productLevel, 5);
    EXPECT_EQ(first->speedLevel, 0);
    EXPECT_EQ(first->productCount, 0);
    EXPECT_EQ(data->machineDataWithIdString("mD")->productLevel, 3);
}

TEST_F(Restore, DronesBeyondTheirMaximumAreSkippedInPlace)
{
    SaveImageWriter writer;
    // The count covers every entry in the image, the ones to be dropped included: seven normal
    // drones, one of an unknown type and one boss drone.
    writer.writeInt32(9);
    const auto entry = [&](int32_t type, int32_t theme, float x) {
        writer.writeInt32(type);
        writer.writeInt32(theme);
        writer.writeBool(false);
        writer.writeFloat32(x);
        writer.writeFloat32(0.5f);
    };
    // The index serves as the x position, so it shows which drones were kept: positions 0 to 5
    // stay and the seventh drone, at 6, is skipped.
    for (int i = 0; i < 7; ++i)
        entry(DroidTypeNormal, 0, static_cast<float>(i));
    entry(77, 0, 70); // no such type: dropped
    entry(DroidTypeBoss, 2, 0.25f);
    SaveImageWriter general;
    GameDataForGeneralInfo record;
    record.playerLevel = 40;
    record.writeImage(general);
    restore({{GameData::kDroidInfoKey, packed(writer)}, {GameData::kGeneralInfoKey, packed(general)}});

    ASSERT_EQ(data->normalDroids().size(), 6u);
    EXPECT_EQ(data->normalDroids()[5]->spotX, 5.0f);
    // The boss drone comes after two dropped entries. It reads correctly only if the reader moves
    // past the full 17 bytes of a drone it doesn't keep.
    ASSERT_EQ(data->bossDroids().size(), 1u);
    EXPECT_EQ(data->bossDroids()[0]->spotX, 0.25f);
    EXPECT_EQ(data->bossDroids()[0]->spotY, 0.5f);
    EXPECT_EQ(data->bossDroids()[0]->theme, 2);
    EXPECT_EQ(data->bossDroids()[0]->droidId, 6);

    // Below the snow's opening level the boss drone searches the swamp.
    SaveImageWriter lowGeneral;
    record.playerLevel = 20;
    record.writeImage(lowGeneral);
    restore({{GameData::kDroidInfoKey, packed(writer)}, {GameData::kGeneralInfoKey, packed(lowGeneral)}});
    EXPECT_EQ(data->bossDroids()[0]->theme, 0);
}

TEST_F(Restore, TheGeneralLayoutEndsAtFourHundredBytesAndTheBossHuntCountStartsAtZero)
{
    GameDataForGeneralInfo record;
    record.cash = 777;
    record.fireCrackers = 9;
    SaveImageWriter general;
    record.writeImage(general);
    ASSERT_EQ(general.size(), 400u);
    // Bytes past the layout (a longer image from elsewhere) are no count.
    std::vector<uint8_t> longer = general.bytes();
    // These bytes would be the number 7 if a reader took them for one more field after the
    // 400-byte layout.
    longer.insert(longer.end(), {7, 0, 0, 0});
    restore({});
    // The 5 in memory and the 7 in the extra bytes tell the possible mistakes apart: the count has
    // to be 0, neither kept from before nor read from the image.
    data->getGeneralInfo()->bossBattlesStarted = 5;
    restore({{GameData::kGeneralInfoKey, packSectionImage(longer).value()}});
    EXPECT_EQ(data->getGeneralInfo()->cash, 777) << "the section is read";
    EXPECT_EQ(data->getGeneralInfo()->fireCrackers, 9);
    EXPECT_EQ(data->getGeneralInfo()->bossBattlesStarted, 0) << "held in memory, read from no section";
}

TEST_F(Restore, AVideoTrialLastsTheRunOnly)
{
    // A trial lent on the map and the app closed before the hunt: the restart finds the loadout that was
    // saved, but neither item on trial, so the hunt would carry the stock alone.
    restore({});
    const auto item = data->equipmentDataWithId(EquipmentIdNetGun);
    ASSERT_TRUE(item);
    item->bought = false;
    item->amount = 2;
    // Buying full ammo lends it for the run. The amount has to stay at the 2 in stock, because
    // that number is saved while the trial mark is not.
    data->buyFullAmmoForEquipment(EquipmentIdNetGun);
    ASSERT_TRUE(item->fullAmmoBought);
    const auto accessory = data->accessoryDataArray()[5];
    accessory->bought = false;
    accessory->probation = true;
    data->getMiscData()->secondaryWeaponId = EquipmentIdNetGun;
    data->getMiscData()->selectedAccessoryId = accessory->accessoryId;

    restore(saveEverything());

    // Looked up again by id, because `item` belongs to the record from before the restore and
    // still has its trial mark.
    const auto restored = data->equipmentDataWithId(EquipmentIdNetGun);
    ASSERT_TRUE(restored);
    EXPECT_FALSE(restored->fullAmmoBought);
    EXPECT_FALSE(restored->bought);
    EXPECT_EQ(restored->amount, 2);
    const auto restoredAccessory = data->accessoryDataWithId(accessory->accessoryId);
    ASSERT_TRUE(restoredAccessory);
    EXPECT_FALSE(restoredAccessory->probation);
    EXPECT_FALSE(restoredAccessory->bought);
    EXPECT_EQ(data->getMiscData()->secondaryWeaponId, EquipmentIdNetGun) << "the loadout is saved";
    EXPECT_EQ(data->getMiscData()->selectedAccessoryId, accessory->accessoryId);
}

TEST_F(Restore, HomeLandAlwaysReadsFivePlants)
{
    SaveImageWriter six;
    // Each plant gets a level one above its index, so a level shows which stored plant was read:
    // index 4 has level 5.
    for (int i = 0; i < 6; ++i) {
        FactoryDataObject plant;
        plant.plantType = i;
        plant.resourceSlot = i;
        plant.plantLevel = static_cast<uint8_t>(i + 1);
        plant.writeEntry(six);
    }
    for (int32_t value : {1, 2, 3, 4})
        six.writeInt32(value);
    restore({{GameData::kHomeLandKey, packed(six)}});
    ASSERT_EQ(data->getHomeData()->plants.size(), 5u);
    EXPECT_EQ(data->getHomeData()->plants[4]->plantLevel, 5);
    // The four resources are read from where the sixth plant begins.
    EXPECT_EQ(data->getHomeData()->power, 5);
    EXPECT_EQ(data->getHomeData()->smelting, 5);

    // Four plants: the fifth is read from the resources and what lies past the image reads as 0.
    SaveImageWriter four;
    for (int i = 0; i < 4; ++i) {
        FactoryDataObject plant;
        plant.plantType = i;
        plant.plantLevel = 3;
        plant.writeEntry(four);
    }
    for (int32_t value : {7, 8, 9, 10})
        four.writeInt32(value);
    restore({{GameData::kHomeLandKey, packed(four)}});
    ASSERT_EQ(data->getHomeData()->plants.size(), 5u);
    EXPECT_EQ(data->getHomeData()->plants[3]->plantLevel, 3);
    // Four plants end at 200, where the fifth is expected, so the first two resources, 7 and 8,
    // are taken as its type and slot. Offset 250 is past the end of the image, which gives 0 for
    // power and water.
    EXPECT_EQ(data->getHomeData()->plants[4]->plantType, 7);
    EXPECT_EQ(data->getHomeData()->plants[4]->resourceSlot, 8);
    EXPECT_EQ(data->getHomeData()->power, 0);
    EXPECT_EQ(data->getHomeData()->water, 0);
}

TEST_F(Restore, DamagedSectionsGiveThatSectionsDefaults)
{
    restore({});
    data->getGeneralInfo()->cash = 999;
    data->saveGeneralData();
    const std::vector<uint8_t> general = unpacked(savedPairs()[GameData::kGeneralInfoKey].string_value());
    ASSERT_EQ(general.size(), GameDataForGeneralInfo::kImageSize + 4); // the image and four zero bytes

    SaveImageWriter hostileAccessories;
    // The count claims over two billion entries and none follow, so a reader has to check it
    // against the bytes that are left before it loops or reserves memory.
    hostileAccessories.writeInt32(0x7FFFFFFF);
    SaveImageWriter hostileCompetition;
    GameDataForCompetitionInfo competition;
    competition.writeImage(hostileCompetition);
    std::vector<uint8_t> competitionBytes = hostileCompetition.bytes();
    // The byte is changed in the finished image, at an offset tied to the competition layout; a
    // change to that layout has to move it as well.
    competitionBytes[44] = 0x7F;

    struct Case {
        const char* what;
        json11::Json::object pairs;
    };
    const std::vector<Case> cases{
        {"not Base64", {{GameData::kGeneralInfoKey, "%%%not base64%%%"}}},
        {"not zlib", {{GameData::kGeneralInfoKey, engine::base64Encode(std::string("plain bytes"))}}},
        {"hostile counts",
         {{GameData::kAccessoryInfoKey, packed(hostileAccessories)},
          {GameData::kCompetitionInfoKey, packSectionImage(competitionBytes).value()},
          {GameData::kEquipmentInfoKey, packed(hostileAccessories)},
          {GameData::kDroidInfoKey, packed(hostileAccessories)}}},
        {"zombies not a section", {{GameData::kZombieDataKey, "AAAA"}}},
    };
    // Each round passes the damaged sections alone. All the others are missing and take their
    // defaults too, which is why one set of checks fits every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restore(c.pairs);
        EXPECT_EQ(data->getGeneralInfo()->cash, 50);
        EXPECT_EQ(data->accessoryDataArray().size(), 42u);
        EXPECT_EQ(data->equipmentDataArray().size(), 17u);
        EXPECT_EQ(data->normalDroids().size(), 1u);
        EXPECT_TRUE(data->getCompetitionInfo()->history.empty());
        EXPECT_TRUE(data->getStoredZombies().empty());
    }
}

TEST_F(Restore, ANonFiniteOrOutOfRangeFloatIsDamage)
{
    // Each case is the player's own saved section with one float replaced; the section must come back
    // with its new-player values and a log line naming the field, never carry the value into the rules.
    restore({});
    // Each section gets a value that differs from its default. Without that, a section that was
    // reset couldn't be told from one that was read.
    data->getHomeData()->plants[0]->plantLevel = 7;
    data->getGeneralInfo()->cash = 999;
    data->getKioskInfo()->kioskLevelValue = 9;
    data->equipmentDataArray()[0]->amount = 42;
    data->machineDataWithIdString("mB")->bought = true;
    data->droidBoughtWithType(DroidTypeNormal, false);
    ASSERT_EQ(data->normalDroids().size(), 2u);
    data->getCompetitionInfo()->winStreak = 6;
    const json11::Json::object saved = saveEverything();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* key;
        const char* field;
        std::size_t offset;
        bool single;
        double value;
        std::function<bool()> hasDefaults;
    };
    // The offsets follow the layouts. 50 + 34 is in the second plant, yet the first plant has to
    // lose its level too, as one bad float discards the whole section; 47 + 3 is in the second
    // machine entry, "mB". Values such as 2e3 and -1.0 are finite and still count as damage
    // because they lie outside the field's range.
    const std::vector<Case> cases{
        {GameData::kHomeLandKey, "speedFactor", 46, true, nan, [&] { return data->getHomeData()->plants[0]->plantLevel == 1; }},
        {GameData::kHomeLandKey, "speedFactor", 46, true, 2e3, [&] { return data->getHomeData()->plants[0]->plantLevel == 1; }},
        {GameData::kHomeLandKey, "accruedAmount", 50 + 34, true, 1e30, [&] { return data->getHomeData()->plants[0]->plantLevel == 1; }},
        {GameData::kGeneralInfoKey, "searchStart", 156, false, inf, [&] { return data->getGeneralInfo()->cash == 50; }},
        {GameData::kEquipmentInfoKey, "timeStamp", 4 + 3, false, nan, [&] { return data->equipmentDataArray()[0]->amount != 42; }},
        {GameData::kCompetitionInfoKey, "dayStamp", 16, false, -inf, [&] { return data->getCompetitionInfo()->winStreak == 0; }},
        {GameData::kMachineDataKey, "stateTime", 47 + 3, false, 1e300, [&] { return !data->machineDataWithIdString("mB")->bought; }},
        {GameData::kDroidInfoKey, "spotX", 4 + 9, true, nan, [&] { return data->normalDroids().size() == 1; }},
        {GameData::kKioskInfoKey, "lastSaveTime", 4, false, -1.0, [&] { return data->getKioskInfo()->kioskLevelValue == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.field + " " + std::to_string(c.value));
        const std::string& text = saved.at(c.key).string_value();
        const bool kiosk = std::string(c.key) == GameData::kKioskInfoKey;
        std::vector<uint8_t> image;
        if (kiosk)
            ASSERT_TRUE(engine::base64Decode(text, image));
        else
            image = unpacked(text);
        // Leaves room for the wider, 8-byte write at any offset in the table, and stops the test
        // if the text couldn't be unpacked and the image is empty.
        ASSERT_GT(image.size(), c.offset + 8);
        if (c.single) {
            // The float's bits are written lowest byte first, as in the section: 2000 is
            // 0x44FA0000 and becomes 00 00 FA 44.
            const auto bits = std::bit_cast<uint32_t>(static_cast<float>(c.value));
            for (int i = 0; i < 4; ++i)
                image[c.offset + i] = static_cast<uint8_t>(bits >> (8 * i));
        } else {
            const auto bits = std::bit_cast<uint64_t>(c.value);
            for (int i = 0; i < 8; ++i)
                image[c.offset + i] = static_cast<uint8_t>(bits >> (8 * i));
        }
        const std::string damaged = kiosk ? engine::base64Encode(image) : packSectionImage(image).value();

        std::vector<std::string> lines;
        // The sink writes into `lines`, which lives for one round, so it is removed right after
        // the restore and before any check.
        engine::setLogSink([&](const std::string&, const std::string& line) { lines.push_back(line); });
        // The other sections stay as saved, so a reset can be traced to the one that was changed.
        json11::Json::object pairs = saved;
        pairs[c.key] = damaged;
        restore(pairs);
        engine::setLogSink(nullptr);

        EXPECT_TRUE(c.hasDefaults());
        const std::string expected = std::string("save section ") + c.key + " is damaged (" + c.field + " out of range)";
        // The message has to stand at the start of a line; text after it is allowed.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(expected) == 0; }))
            << expected;
        // Checked in each case, also when another section was damaged, since the limit of 10 has
        // to hold for whatever plants end up in the record.
        for (const auto& plant : data->getHomeData()->plants)
            EXPECT_TRUE(std::isfinite(plant->speedFactor) && plant->speedFactor <= 10);
    }
}

TEST_F(Restore, AFloatARuleMadeNonFiniteIsSavedInsideItsRangeSoTheSectionStillReads)
{
    restore({});
    // A level that isn't the default shows that the section was really read back. Had the bad
    // factor been written as it is, the reader would have thrown the whole section away and the
    // level would be 1.
    data->getHomeData()->plants[2]->plantLevel = 6;
    data->getHomeData()->plants[2]->speedFactor = std::numeric_limits<float>::quiet_NaN();
    data->getHomeData()->plants[3]->bonusValue = 3e9f;
    data->getKioskInfo()->lastPopupTime = std::numeric_limits<double>::infinity();
    // Clears the sections saved by the restore above, so savedPairs() gives back the two saved
    // next.
    NetDataMgr::getInstance()->Uploaddata();
    data->saveHomeData();
    data->saveKioskData();
    restore(savedPairs());
    EXPECT_EQ(data->getHomeData()->plants[2]->plantLevel, 6);
    // On saving, a value that is not a number becomes 0, while one too large is lowered to the top
    // of its range: 3e9 to 1e9, and infinity to 2147483647.
    EXPECT_EQ(data->getHomeData()->plants[2]->speedFactor, 0.0f);
    EXPECT_EQ(data->getHomeData()->plants[3]->bonusValue, 1e9f);
    EXPECT_EQ(data->getKioskInfo()->lastPopupTime, 2147483647.0);
}

TEST_F(Restore, AnImageShorterThanItsLayoutKeepsItsFieldsAndReadsTheRestAsZero)
{
    // Images of older, shorter layouts: what they hold is kept, the fields past their end read as 0.
    GameDataForGeneralInfo general;
    general.cash = 999;
    general.playerLevel = 30;
    general.openedCardCount = 6;
    general.fireCrackers = 12;
    SaveImageWriter generalImage;
    general.writeImage(generalImage);
    // 300 of the 400 bytes: the cash, the level and the card count lie before the cut, the
    // capacity and the fire crackers after it.
    const std::vector<uint8_t> generalHead(generalImage.bytes().begin(), generalImage.bytes().begin() + 300);

    GameDataForMiscData misc;
    misc.primaryWeaponId = 4;
    misc.halfPriceDayStamp = "2024-3-5-9-0-0";
    misc.keptFlag = true;
    misc.spareCount = 7;
    // This value and the step of 3 lie past the cut. They differ from what the reading rules fill
    // in, so they would show up if they were read after all.
    misc.createdTime = 1000;
    misc.newLevelPackageStep = 3;
    SaveImageWriter miscImage;
    misc.writeImage(miscImage);
    // Cut after the second spare count, before the creation time and everything after it.
    const std::size_t miscHeadSize = miscImage.size() - 8 - 8 * 4;
    const std::vector<uint8_t> miscHead(miscImage.bytes().begin(), miscImage.bytes().begin() + miscHeadSize);

    GameDataForMachine machine;
    machine.bought = true;
    machine.productLevel = 2;
    // Three entries in the form before the counters (the general image above lacks the flag).
    SaveImageWriter entry;
    machine.writeEntry(entry);
    SaveImageWriter machines;
    for (int i = 0; i < 3; ++i)
        for (std::size_t b = 0; b < GameDataForMachine::kShortEntrySize; ++b)
            machines.writeUInt8(entry.bytes()[b]);

    restore({{GameData::kGeneralInfoKey, packSectionImage(generalHead).value()},
             {GameData::kMiscDataKey, packSectionImage(miscHead).value()},
             {GameData::kMachineDataKey, packed(machines)}});

    EXPECT_EQ(data->getGeneralInfo()->cash, 999);
    EXPECT_EQ(data->getGeneralInfo()->playerLevel, 30);
    EXPECT_EQ(data->getGeneralInfo()->openedCardCount, 6);
    // The result is 0, not the 400 of a new player: fields missing from a section that can be read
    // are not filled with defaults unless a reading rule does so.
    EXPECT_EQ(data->getGeneralInfo()->zombieCapacity, 0);
    EXPECT_EQ(data->getGeneralInfo()->fireCrackers, 0);

    const auto& readMisc = *data->getMiscData();
    EXPECT_EQ(readMisc.primaryWeaponId, 4);
    EXPECT_EQ(readMisc.spareCount, 7);
    EXPECT_TRUE(readMisc.keptFlag);
    // The reading rules fill what an older image lacks.
    EXPECT_EQ(readMisc.createdTime, static_cast<int32_t>(kStartTime));
    EXPECT_EQ(readMisc.newLevelPackageStep, 1);
    EXPECT_EQ(readMisc.lastPlayDay, 5);

    ASSERT_EQ(data->machineDataArray().size(), 51u);
    EXPECT_TRUE(data->machineDataWithIdString("mC")->bought);
    EXPECT_EQ(data->machineDataWithIdString("mC")->productLevel, 2);
    // "mD" is the fourth machine and the image holds three, so it reads as zeros.
    EXPECT_FALSE(data->machineDataWithIdString("mD")->bought);
    EXPECT_EQ(data->machineDataWithIdString("mD")->productLevel, 0);
}

TEST_F(Restore, AZombieSectionThatUnpacksFarBeyondSixteenTimesItsSizeIsKept)
{
    restore({});
    // Thousands of alike entries compress far better than 16 to 1.
    TutorialLayer::setCurrentTutorial('o');
    data->addZombieToStorageWithZombieID(3, 2, 2, 4000);
    // The current tutorial is state outside the record and would carry over into later tests, so
    // it is put back as soon as the zombies are added.
    TutorialLayer::setCurrentTutorial(0);
    data->saveZombieData();
    const std::string text = savedPairs()[GameData::kZombieDataKey].string_value();
    std::vector<uint8_t> packedBytes;
    ASSERT_TRUE(engine::base64Decode(text, packedBytes));
    // Compared with the compressed bytes, not with the Base64 text, which is a third longer. The
    // assertion makes sure the sample really is beyond the factor of 16.
    ASSERT_GT(unpacked(text).size(), 16 * packedBytes.size());
    restore({{GameData::kZombieDataKey, text}});
    EXPECT_EQ(data->getStoredZombies().size(), 4000u);
}

TEST_F(Restore, MiscReadingRulesAndTheDailyRefill)
{
    GameDataForMiscData misc;
    misc.newLevelPackageStep = 0;
    misc.createdTime = 0;
    // These counts survive the first restore because the record's play day is the clock's day, the
    // 5th.
    misc.playTimeWall = 300;
    misc.playTimeFrames = 200;
    misc.lastPlayDay = 5; // today
    // 18:00 of 4 March in UTC+8, the day before.
    misc.halfPriceDayStamp = "2024-3-4-10-0-0";
    misc.dailyAllowanceA = 0;
    misc.blackMarketBuysLeft = 1;
    SaveImageWriter writer;
    misc.writeImage(writer);
    restore({{GameData::kMiscDataKey, packed(writer)}});
    const auto& read = *data->getMiscData();
    EXPECT_EQ(read.newLevelPackageStep, 1);
    EXPECT_EQ(read.createdTime, static_cast<int32_t>(kStartTime));
    EXPECT_EQ(AntiIndulgence::playSeconds(), 300);
    EXPECT_EQ(AntiIndulgence::frameSeconds(), 200);
    // The stamp lies on yesterday (UTC+8 days): the allowances are refilled and the stamp is now.
    EXPECT_EQ(read.dailyAllowanceA, 10);
    EXPECT_EQ(read.blackMarketBuysLeft, 5);
    EXPECT_EQ(read.halfPriceDayStamp, "2024-3-5-10-30-0");

    // Another day of month resets the play-time counters.
    misc.lastPlayDay = 4;
    // Today's stamp leaves the daily refill out of play, so this restore tests the play-time rule
    // alone; that the allowance stays at 0 below shows the two rules work apart.
    misc.halfPriceDayStamp = "2024-3-5-9-0-0";
    SaveImageWriter other;
    misc.writeImage(other);
    restore({{GameData::kMiscDataKey, packed(other)}});
    EXPECT_EQ(data->getMiscData()->lastPlayDay, 5);
    EXPECT_EQ(AntiIndulgence::playSeconds(), 0);
    // The record's own counts are zeroed too, so the next save does not bring back yesterday's play time.
    EXPECT_EQ(data->getMiscData()->playTimeWall, 0);
    EXPECT_EQ(data->getMiscData()->playTimeFrames, 0);
    EXPECT_EQ(data->getMiscData()->dailyAllowanceA, 0);
}

TEST_F(Restore, AFutureChallengeDayBecomesTodaysMidnight)
{
    GameDataForCompetitionInfo competition;
    // Five days ahead of the clock. The stamp must not stay in the future, so it is brought back
    // to midnight of the clock's own day.
    competition.dayStamp = kStartTime + 5 * 86400;
    SaveImageWriter writer;
    competition.writeImage(writer);
    restore({{GameData::kCompetitionInfoKey, packed(writer)}});
    EXPECT_EQ(data->getCompetitionInfo()->dayStamp, 1709596800.0);
}

TEST_F(Restore, TheKeyValueStoreAndTheAdCountersComeBackToo)
{
    // An uploader that does nothing keeps changes to the store from being sent. The store is a
    // shared instance, so the uploader is taken out again at the end.
    QVUserDefault::getInstance()->setUploader([](const std::string&, const std::string&) {});
    // The first placement's count, then the counts up to the day of the month the record was written (the 5th).
    SaveImageWriter ad;
    ad.writeInt32(3);
    ad.writeZeros(20 * 4);
    ad.writeInt32(5);
    // The key-value section is plain JSON text, while the ad counters are a packed image like most
    // of the record.
    restore({{GameData::kUserDefaultKey, R"({"seen":true})"}, {GameData::kAdInfoKey, packed(ad)}});
    EXPECT_TRUE(QVUserDefault::getInstance()->getBoolForKey("seen"));
    // Placements are numbered from 1, so the first count in the image belongs to placement 1.
    EXPECT_EQ(FyberHelper::sharedHelper()->viewsToday(1), 3);
    // Both stores live outside the record, yet a restore without their sections has to clear them;
    // otherwise one player's values would show up for the next.
    restore({});
    EXPECT_FALSE(QVUserDefault::getInstance()->getBoolForKey("seen"));
    EXPECT_EQ(FyberHelper::sharedHelper()->viewsToday(1), 0);
    QVUserDefault::getInstance()->setUploader(nullptr);
}
