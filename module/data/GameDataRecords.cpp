// The save layouts of the records: each record's fields stated once, in image order, and read and
// written through that one statement.

#include "module/data/GameDataRecords.h"

#include "module/data/SaveLayout.h"

using namespace SavedRanges;

// Turns the player's records into save images and back. Each layout template lists the fields in
// byte order; the write methods pass a const record to writeRecordImage and the read methods a
// mutable one to readRecordImage, with Self taking the matching constness. The bytes carry no
// field names, so moving, adding or resizing one line shifts everything after it and older images
// no longer read correctly. The member order in the structs has no such effect. Lists of
// accessories, equipment and drones go through the two list templates at the end.
template <typename Io, typename Self>
void GameDataForKiosk::layout(Io& io, Self& self)
{
    io.i32("lastProductId", self.lastProductId);
    // Floating-point fields are passed with a range from SavedRanges; integers and flags have
    // none.
    io.f64("lastSaveTime", self.lastSaveTime, kTimeStamp);
    io.i32("kioskLevelValue", self.kioskLevelValue);
    io.f64("lastPopupTime", self.lastPopupTime, kTimeStamp);
    io.flag("factoryHintFlag", self.factoryHintFlag);
}

template <typename Io, typename Self>
void GameDataForZombieWave::layout(Io& io, Self& self)
{
    io.flag("active", self.active);
    io.i32("waveNumber", self.waveNumber);
    // The length of this text varies, so the three numbers after it have no fixed offset and are
    // reached only by reading in sequence.
    io.shortText("resetStamp", self.resetStamp);
    io.i32("health", self.health);
    io.i32("maxHealth", self.maxHealth);
    io.i32("resetCount", self.resetCount);
}

template <typename Io, typename Self>
void GameDataForDroids::layout(Io& io, Self& self)
{
    // 4 + 4 + 1 + 4 + 4 bytes make the 17 of kEntrySize. droidId, findInterval and the found
    // zombies are not in the entry, so the reading side has to supply them.
    io.i32("droidType", self.droidType);
    io.i32("theme", self.theme);
    io.flag("hasFoundZombies", self.hasFoundZombies);
    io.f32("spotX", self.spotX, kMapPoint);
    io.f32("spotY", self.spotY, kMapPoint);
}

template <typename Io, typename Self>
void GameDataForAccessory::layout(Io& io, Self& self)
{
    // Two bytes of id and one of flag make the 3-byte entry. accessoryId is not stored and has to
    // be set after reading.
    io.twoCharId("textId", self.textId);
    io.flag("bought", self.bought);
}

template <typename Io, typename Self>
void GameDataForEquipment::layout(Io& io, Self& self)
{
    io.twoCharId("textId", self.textId);
    // Stored as one signed byte, so a stock above 127 has no place in the 14-byte entry (2 + 1 + 8
    // + 1 + 1 + 1).
    io.i8("amount", self.amount);
    io.f64("timeStamp", self.timeStamp, kTimeStamp);
    io.flag("bought", self.bought);
    io.u8("upgradeLevel1", self.upgradeLevel1);
    io.u8("upgradeLevel2", self.upgradeLevel2);
}

template <typename Io, typename Self>
void FactoryDataObject::layout(Io& io, Self& self)
{
    io.i32("plantType", self.plantType);
    io.i32("resourceSlot", self.resourceSlot);
    // Held in 32 bits but saved in 8 bytes, like lastAccrual below. With plain i32 for both, the
    // entry would shrink from the 50 bytes of kEntrySize to 42.
    io.i32Widened("productionEnd", self.productionEnd);
    // The image has room for one of the five amounts; this layout leaves the other four untouched.
    io.i32("readyAmount", self.readyAmount[0]);
    io.u8("readyCount", self.readyCount);
    io.i32("cycleYield", self.cycleYield);
    io.u8("plantLevel", self.plantLevel);
    io.i32Widened("lastAccrual", self.lastAccrual);
    io.f32("accruedAmount", self.accruedAmount, kAmount);
    io.i32("speedUpsToday", self.speedUpsToday);
    io.f32("bonusValue", self.bonusValue, kAmount);
    io.f32("speedFactor", self.speedFactor, kCycleShare);
}

template <typename Io, typename Self>
void GameDataForHome::layout(Io& io, Self& self)
{
    // The plants come first, 50 bytes each, and the four resource totals follow directly. Changing
    // kPlantCount would therefore move the totals as well.
    io.fixedRecords("plants", self.plants, kPlantCount);
    io.i32("power", self.power);
    io.i32("smelting", self.smelting);
    io.i32("laboratory", self.laboratory);
    io.i32("water", self.water);
}

template <typename Io, typename Self>
void BossChallengeInfo::layout(Io& io, Self& self)
{
    // 25 results of 4 bytes and 30 flags of 1 byte give the 130 of kImageSize, so the array sizes
    // in the struct are part of the save format.
    for (auto& value : self.bestResults)
        io.i32("bestResults", value);
    for (auto& claimed : self.milestonesClaimed)
        io.flag("milestonesClaimed", claimed);
}

// No text or list occurs here, so every field has a fixed offset and the sum is exactly the 400
// bytes of kImageSize. A new saved value would break that sum, even when added at the end.
template <typename Io, typename Self>
void GameDataForGeneralInfo::layout(Io& io, Self& self)
{
    io.i32("cash", self.cash);
    io.i32("travelBadges", self.travelBadges);
    io.i64("cashEarnedTotal", self.cashEarnedTotal);
    io.i64("cashEarnedSinceLevelUp", self.cashEarnedSinceLevelUp);
    io.i32("playerLevel", self.playerLevel);
    io.i32("reservedA", self.reservedA);
    io.i32("levelCounterC", self.levelCounterC);
    io.i32("cashBoughtSinceLevelUp", self.cashBoughtSinceLevelUp);
    io.i32("cashBoughtTotal", self.cashBoughtTotal);
    // Spent sums run since-level-up first, unlike the earned sums.
    io.i64("cashSpentSinceLevelUp", self.cashSpentSinceLevelUp);
    io.i64("cashSpentTotal", self.cashSpentTotal);
    io.i32("achievementCounter", self.achievementCounter);
    io.i32("levelCounterA", self.levelCounterA);
    io.i32("zombiesTowardPremium", self.zombiesTowardPremium);
    io.i32("premiumFromZombies", self.premiumFromZombies);
    io.i32("premiumFromLevelUps", self.premiumFromLevelUps);
    io.i32("storedSinceLevelUp", self.storedSinceLevelUp);
    io.i32("storedTotal", self.storedTotal);
    io.i32("levelStartsSinceLevelUp", self.levelStartsSinceLevelUp);
    io.i32("levelStartsTotal", self.levelStartsTotal);
    for (auto& value : self.missionScores)
        io.i32("missionScores", value);
    for (auto& value : self.missionBaseScores)
        io.i32("missionBaseScores", value);
    io.i32("anyProductMissionTarget", self.anyProductMissionTarget);
    for (auto& value : self.productMissionTargets)
        io.i32("productMissionTargets", value);
    io.i32("openedCardCount", self.openedCardCount);
    // Start and advance alternate, 16 bytes per timer and 160 for the ten. Two separate loops
    // would give the same length with the values in other places, which a check of the size would
    // not reveal.
    for (auto& timer : self.droidTimers) {
        io.f64("searchStart", timer.searchStart, kTimeStamp);
        io.f64("searchAdvance", timer.searchAdvance, kSeconds);
    }
    io.i32("levelsBeforePartDrop", self.levelsBeforePartDrop);
    io.flag("partDropped", self.partDropped);
    for (auto& caught : self.mysteriousCaught)
        io.flag("mysteriousCaught", caught);
    for (auto& value : self.perfectHunts)
        io.i32("perfectHunts", value);
    io.flag("reservedFlag", self.reservedFlag);
    io.i32("totalProductsMade", self.totalProductsMade);
    io.i32("zombieCapacity", self.zombieCapacity);
    // Tells whether the machine entries carry their counters, so it has to be known before
    // GameDataForMachine::readEntry is called. writeEntry writes the long form, and an image
    // holding such entries needs true here.
    io.flag("machineDataExtended", self.machineDataExtended);
    // The fields above end at byte 356. These 8 bytes put reservedB at 364 and keep the total at
    // 400.
    io.padding(8);
    io.i32("reservedB", self.reservedB);
    io.i32("productionsFinished", self.productionsFinished);
    for (auto& value : self.newYearParts)
        io.i32("newYearParts", value);
    io.i32("reservedC", self.reservedC);
    io.i32("fireCrackers", self.fireCrackers);
}

// The numbers and flags take 157 bytes and each of the five empty stamps takes one more, which
// gives the 162 of kImageSizeWithoutTexts. Everything after the first stamp shifts with the
// lengths of the texts.
template <typename Io, typename Self>
void GameDataForMiscData::layout(Io& io, Self& self)
{
    io.i32("primaryWeaponId", self.primaryWeaponId);
    io.i32("secondaryWeaponId", self.secondaryWeaponId);
    io.i32("specialEquipmentId", self.specialEquipmentId);
    io.i32("selectedAccessoryId", self.selectedAccessoryId);
    io.i32("selectedShipId", self.selectedShipId);
    io.i32("updateNum", self.updateNum);
    io.i32("spareCount", self.spareCount);
    io.shortText("speedUpDayStamp", self.speedUpDayStamp);
    io.shortText("halfPriceDayStamp", self.halfPriceDayStamp);
    io.shortText("specialBossStamp", self.specialBossStamp);
    io.shortText("blackMarketStamp", self.blackMarketStamp);
    io.i32("dailyAllowanceA", self.dailyAllowanceA);
    io.i32("dailyAllowanceB", self.dailyAllowanceB);
    io.i32("blackMarketBuysLeft", self.blackMarketBuysLeft);
    io.i32("remainingTimes", self.remainingTimes);
    io.i32("mysteriousSummons", self.mysteriousSummons);
    io.shortText("mysteriousWeekStamp", self.mysteriousWeekStamp);
    io.i32("mysteriousSummonsB", self.mysteriousSummonsB);
    // The array length is not written, so the five chances always take 40 bytes; the same holds
    // for the three keptValues.
    for (auto& chance : self.mysteriousChances)
        io.f64("mysteriousChances", chance, kChance);
    io.i32("specialPartDropValue", self.specialPartDropValue);
    for (auto& value : self.keptValues)
        io.i32("keptValues", value);
    io.i32("lastMapZombieKind", self.lastMapZombieKind);
    io.flag("keptFlag", self.keptFlag);
    // The image carries the spare count twice; the later copy wins on reading.
    io.i32("spareCount", self.spareCount);
    io.i32Widened("createdTime", self.createdTime);
    io.i32("newLevelPackageStep", self.newLevelPackageStep);
    io.i32("signInDay", self.signInDay);
    io.i32("signInValueB", self.signInValueB);
    io.i32("onlineRewardIndex", self.onlineRewardIndex);
    io.i32("onlineCountdown", self.onlineCountdown);
    io.i32("playTimeWall", self.playTimeWall);
    io.i32("playTimeFrames", self.playTimeFrames);
    io.i32("lastPlayDay", self.lastPlayDay);
}

// Eleven 4-byte numbers, one 8-byte time and four flags make the 56 bytes of kEntrySize. The last
// three flags stand together at the end, apart from rewardClaimed.
template <typename Io, typename Self>
void GameDataForChallengeItem::layout(Io& io, Self& self)
{
    io.i32("type", self.type);
    io.i32("subType", self.subType);
    io.i32("timeLimit", self.timeLimit);
    io.f64("startTime", self.startTime, kTimeStamp);
    io.i32("target", self.target);
    io.i32("score", self.score);
    io.flag("rewardClaimed", self.rewardClaimed);
    io.i32("status", self.status);
    io.i32("difficulty", self.difficulty);
    io.i32("opportunities", self.opportunities);
    io.i32("levelsCompleted", self.levelsCompleted);
    io.i32("lastLevelOpportunities", self.lastLevelOpportunities);
    io.i32("levelOpportunities", self.levelOpportunities);
    io.flag("timedOut", self.timedOut);
    io.flag("changed", self.changed);
    io.flag("finishShown", self.finishShown);
}

template <typename Io, typename Self>
void GameDataForCompetitionInfo::layout(Io& io, Self& self)
{
    io.i32("competitionValueA", self.competitionValueA);
    io.i32("winStreak", self.winStreak);
    io.i32("successCount", self.successCount);
    io.i32("failCount", self.failCount);
    io.f64("dayStamp", self.dayStamp, kTimeStamp);
    for (auto& value : self.rankValues)
        io.i32("rankValues", value);
    io.flag("rankFlag", self.rankFlag);
    // The fields above take a fixed 41 bytes, but the list grows with the number of challenges.
    // The current challenge can be found only after the whole list is read.
    io.records("history", self.history);
    // The pointer is null in a fresh record, so this goes through optionalRecord and not as a
    // plain entry.
    io.optionalRecord("currentChallenge", self.currentChallenge);
}

// The same layout serves both entry sizes: 31 bytes without the counters and 47 with them. The
// counters have to stay last, since a short entry is simply a long one that stops before them.
template <typename Io, typename Self>
void GameDataForMachine::layout(Io& io, Self& self, bool withCounters)
{
    io.flag("bought", self.bought);
    io.u8("productLevel", self.productLevel);
    io.u8("speedLevel", self.speedLevel);
    io.f64("stateTime", self.stateTime, kTimeStamp);
    io.flag("boosted", self.boosted);
    io.flag("producing", self.producing);
    io.f64("productionStart", self.productionStart, kTimeStamp);
    io.u8("machineValueA", self.machineValueA);
    io.u8("machineValueB", self.machineValueB);
    // The restore names each entry by its place in the table, not by this id.
    io.untrustedTwoCharId("textId", self.textId);
    // The fields above take 25 bytes and each of the three slots 2, which gives the 31 of
    // kShortEntrySize, however many zombies a slot's vector holds.
    for (auto& slot : self.zombieSlots)
        io.zombieSlot("zombieSlots", slot);
    // A short entry ends here. Reading on would take the first 16 bytes of the next machine as
    // counters and misplace every entry after it.
    if (!withCounters)
        return;
    io.i32("productCount", self.productCount);
    io.i32("machineCounterB", self.machineCounterB);
    io.i32("machineCounterC", self.machineCounterC);
    io.i32("machineCounterD", self.machineCounterD);
}

void GameDataForKiosk::writeImage(SaveImageWriter& writer) const { writeRecordImage(writer, *this); }
void GameDataForKiosk::readImage(SaveImageReader& reader) { readRecordImage(reader, *this); }
void GameDataForZombieWave::writeImage(SaveImageWriter& writer) const { writeRecordImage(writer, *this); }
void GameDataForZombieWave::readImage(SaveImageReader& reader) { readRecordImage(reader, *this); }
// Entry methods belong to records that repeat within a section or sit inside another record; Image
// methods belong to a record that forms a section of its own.
void GameDataForEquipment::writeEntry(SaveImageWriter& writer) const { writeRecordImage(writer, *this); }
void GameDataForEquipment::readEntry(SaveImageReader& reader) { readRecordImage(reader, *this); }
void FactoryDataObject::writeEntry(SaveImageWriter& writer) const { writeRecordImage(writer, *this); }
void FactoryDataObject::readEntry(SaveImageReader& reader) { readRecordImage(reader, *this); }
void GameDataForHome::writeImage(SaveImageWriter& writer) const { writeRecordImage(writer, *this); }
void GameDataForHome::readImage(SaveImageReader& reader) { readRecordImage(reader, *this); }
void BossChallengeInfo::writeImage(SaveImageWriter& writer) const { writeRecordImage(writer, *this); }
void BossChallengeInfo::readImage(SaveImageReader& reader) { readRecordImage(reader, *this); }
void GameDataForGeneralInfo::writeImage(SaveImageWriter& writer) const { writeRecordImage(writer, *this); }
void GameDataForGeneralInfo::readImage(SaveImageReader& reader) { readRecordImage(reader, *this); }
void GameDataForMiscData::writeImage(SaveImageWriter& writer) const { writeRecordImage(writer, *this); }
void GameDataForMiscData::readImage(SaveImageReader& reader) { readRecordImage(reader, *this); }
void GameDataForChallengeItem::writeEntry(SaveImageWriter& writer) const { writeRecordImage(writer, *this); }
void GameDataForChallengeItem::readEntry(SaveImageReader& reader) { readRecordImage(reader, *this); }
void GameDataForCompetitionInfo::writeImage(SaveImageWriter& writer) const { writeRecordImage(writer, *this); }
void GameDataForCompetitionInfo::readImage(SaveImageReader& reader) { readRecordImage(reader, *this); }
// The true is fixed, so a machine read from a 31-byte entry is written back with 47 bytes.
void GameDataForMachine::writeEntry(SaveImageWriter& writer) const { writeRecordImage(writer, *this, true); }
// The entry holds no mark of its own length, so the caller has to say which form the image uses,
// and must give the same answer for each machine in it.
void GameDataForMachine::readEntry(SaveImageReader& reader, bool withCounters) { readRecordImage(reader, *this, withCounters); }

// Uses the same records call as the challenge history. Because the entry type is a template
// parameter, a change to a record's layout reaches its list without an edit here.
template <typename Record>
void writeRecordList(SaveImageWriter& writer, const std::vector<std::shared_ptr<Record>>& list)
{
    ImageOut(writer).records("entries", list);
}

template <typename Record>
void readRecordList(SaveImageReader& reader, std::vector<std::shared_ptr<Record>>& list)
{
    ImageIn(reader).records("entries", list);
}

// The bodies of both templates are in this source file, so other sources can link only to the
// record types instantiated here. A list of another type needs its own pair of lines, or the link
// fails.
template void writeRecordList(SaveImageWriter&, const std::vector<std::shared_ptr<GameDataForAccessory>>&);
template void readRecordList(SaveImageReader&, std::vector<std::shared_ptr<GameDataForAccessory>>&);
template void writeRecordList(SaveImageWriter&, const std::vector<std::shared_ptr<GameDataForEquipment>>&);
template void readRecordList(SaveImageReader&, std::vector<std::shared_ptr<GameDataForEquipment>>&);
template void writeRecordList(SaveImageWriter&, const std::vector<std::shared_ptr<GameDataForDroids>>&);
template void readRecordList(SaveImageReader&, std::vector<std::shared_ptr<GameDataForDroids>>&);
