#include "module/data/GameDataRecords.h"

#include <algorithm>

#include "module/data/SaveImage.h"

void GameDataForKiosk::writeImage(SaveImageWriter& writer) const
{
    writer.writeInt32(lastProductId);
    writer.writeFloat64(lastSaveTime);
    writer.writeInt32(kioskLevelValue);
    writer.writeFloat64(lastPopupTime);
    writer.writeBool(factoryHintFlag);
}

void GameDataForKiosk::readImage(SaveImageReader& reader)
{
    lastProductId = reader.readInt32();
    lastSaveTime = reader.readFloat64();
    kioskLevelValue = reader.readInt32();
    lastPopupTime = reader.readFloat64();
    factoryHintFlag = reader.readBool();
}

void GameDataForZombieWave::writeImage(SaveImageWriter& writer) const
{
    writer.writeBool(active);
    writer.writeInt32(waveNumber);
    writer.writeShortText(resetStamp);
    writer.writeInt32(health);
    writer.writeInt32(maxHealth);
    writer.writeInt32(resetCount);
}

void GameDataForZombieWave::readImage(SaveImageReader& reader)
{
    active = reader.readBool();
    waveNumber = reader.readInt32();
    resetStamp = reader.readShortText();
    health = reader.readInt32();
    maxHealth = reader.readInt32();
    resetCount = reader.readInt32();
}

void GameDataForEquipment::writeEntry(SaveImageWriter& writer) const
{
    writer.writeTwoCharId(textId);
    writer.writeUInt8(static_cast<uint8_t>(amount));
    writer.writeFloat64(timeStamp);
    writer.writeBool(bought);
    writer.writeUInt8(upgradeLevel1);
    writer.writeUInt8(upgradeLevel2);
}

void GameDataForEquipment::readEntry(SaveImageReader& reader)
{
    textId = reader.readTwoCharId();
    amount = static_cast<int8_t>(reader.readUInt8());
    timeStamp = reader.readFloat64();
    bought = reader.readBool();
    upgradeLevel1 = reader.readUInt8();
    upgradeLevel2 = reader.readUInt8();
}

void FactoryDataObject::writeEntry(SaveImageWriter& writer) const
{
    writer.writeInt32(plantType);
    writer.writeInt32(resourceSlot);
    writer.writeInt64(productionEnd);
    writer.writeInt32(readyAmount[0]);
    writer.writeUInt8(readyCount);
    writer.writeInt32(cycleYield);
    writer.writeUInt8(plantLevel);
    writer.writeInt64(lastAccrual);
    writer.writeFloat32(accruedAmount);
    writer.writeInt32(speedUpsToday);
    writer.writeFloat32(bonusValue);
    writer.writeFloat32(speedFactor);
}

void FactoryDataObject::readEntry(SaveImageReader& reader)
{
    plantType = reader.readInt32();
    resourceSlot = reader.readInt32();
    // The 64-bit time fields keep only their low 32 bits.
    productionEnd = static_cast<int32_t>(reader.readInt64());
    readyAmount[0] = reader.readInt32();
    readyCount = reader.readUInt8();
    cycleYield = reader.readInt32();
    plantLevel = reader.readUInt8();
    lastAccrual = static_cast<int32_t>(reader.readInt64());
    accruedAmount = reader.readFloat32();
    speedUpsToday = reader.readInt32();
    bonusValue = reader.readFloat32();
    speedFactor = reader.readFloat32();
}

void BossChallengeInfo::writeImage(SaveImageWriter& writer) const
{
    for (const int32_t value : bestResults)
        writer.writeInt32(value);
    for (const bool claimed : milestonesClaimed)
        writer.writeBool(claimed);
}

void BossChallengeInfo::readImage(SaveImageReader& reader)
{
    for (int32_t& value : bestResults)
        value = reader.readInt32();
    for (bool& claimed : milestonesClaimed)
        claimed = reader.readBool();
}

void GameDataForGeneralInfo::writeImage(SaveImageWriter& writer) const
{
    writer.writeInt32(cash);
    writer.writeInt32(travelBadges);
    writer.writeInt64(cashEarnedTotal);
    writer.writeInt64(cashEarnedSinceLevelUp);
    writer.writeInt32(playerLevel);
    writer.writeInt32(reservedA);
    writer.writeInt32(levelCounterC);
    writer.writeInt32(cashBoughtSinceLevelUp);
    writer.writeInt32(cashBoughtTotal);
    // Spent sums run since-level-up first, unlike the earned sums.
    writer.writeInt64(cashSpentSinceLevelUp);
    writer.writeInt64(cashSpentTotal);
    writer.writeInt32(achievementCounter);
    writer.writeInt32(levelCounterA);
    writer.writeInt32(zombiesTowardPremium);
    writer.writeInt32(premiumFromZombies);
    writer.writeInt32(premiumFromLevelUps);
    writer.writeInt32(storedSinceLevelUp);
    writer.writeInt32(storedTotal);
    writer.writeInt32(levelStartsSinceLevelUp);
    writer.writeInt32(levelStartsTotal);
    for (const int32_t value : missionScores)
        writer.writeInt32(value);
    for (const int32_t value : missionBaseScores)
        writer.writeInt32(value);
    for (const int32_t value : missionStates)
        writer.writeInt32(value);
    writer.writeInt32(openedCardCount);
    for (const DroidSearchTimer& timer : droidTimers) {
        writer.writeFloat64(timer.searchStart);
        writer.writeFloat64(timer.searchAdvance);
    }
    writer.writeInt32(levelsBeforePartDrop);
    writer.writeBool(partDropped);
    for (const bool caught : mysteriousCaught)
        writer.writeBool(caught);
    for (const int32_t value : perfectHunts)
        writer.writeInt32(value);
    writer.writeBool(reservedFlag);
    writer.writeInt32(totalProductsMade);
    writer.writeInt32(zombieCapacity);
    writer.writeBool(machineDataExtended);
    writer.writeZeros(8);
    writer.writeInt32(reservedB);
    writer.writeInt32(productionsFinished);
    for (const int32_t value : newYearParts)
        writer.writeInt32(value);
    writer.writeInt32(reservedC);
    writer.writeInt32(fireCrackers);
}

void GameDataForGeneralInfo::readImage(SaveImageReader& reader)
{
    cash = reader.readInt32();
    travelBadges = reader.readInt32();
    cashEarnedTotal = reader.readInt64();
    cashEarnedSinceLevelUp = reader.readInt64();
    playerLevel = reader.readInt32();
    reservedA = reader.readInt32();
    levelCounterC = reader.readInt32();
    cashBoughtSinceLevelUp = reader.readInt32();
    cashBoughtTotal = reader.readInt32();
    cashSpentSinceLevelUp = reader.readInt64();
    cashSpentTotal = reader.readInt64();
    achievementCounter = reader.readInt32();
    levelCounterA = reader.readInt32();
    zombiesTowardPremium = reader.readInt32();
    premiumFromZombies = reader.readInt32();
    premiumFromLevelUps = reader.readInt32();
    storedSinceLevelUp = reader.readInt32();
    storedTotal = reader.readInt32();
    levelStartsSinceLevelUp = reader.readInt32();
    levelStartsTotal = reader.readInt32();
    for (int32_t& value : missionScores)
        value = reader.readInt32();
    for (int32_t& value : missionBaseScores)
        value = reader.readInt32();
    for (int32_t& value : missionStates)
        value = reader.readInt32();
    openedCardCount = reader.readInt32();
    for (DroidSearchTimer& timer : droidTimers) {
        timer.searchStart = reader.readFloat64();
        timer.searchAdvance = reader.readFloat64();
    }
    levelsBeforePartDrop = reader.readInt32();
    partDropped = reader.readBool();
    for (bool& caught : mysteriousCaught)
        caught = reader.readBool();
    for (int32_t& value : perfectHunts)
        value = reader.readInt32();
    reservedFlag = reader.readBool();
    totalProductsMade = reader.readInt32();
    zombieCapacity = reader.readInt32();
    machineDataExtended = reader.readBool();
    reader.skip(8);
    reservedB = reader.readInt32();
    productionsFinished = reader.readInt32();
    for (int32_t& value : newYearParts)
        value = reader.readInt32();
    reservedC = reader.readInt32();
    fireCrackers = reader.readInt32();
}

void GameDataForMiscData::writeImage(SaveImageWriter& writer) const
{
    writer.writeInt32(primaryWeaponId);
    writer.writeInt32(secondaryWeaponId);
    writer.writeInt32(specialEquipmentId);
    writer.writeInt32(selectedAccessoryId);
    writer.writeInt32(selectedShipId);
    writer.writeInt32(updateNum);
    writer.writeInt32(spareCount);
    writer.writeShortText(speedUpDayStamp);
    writer.writeShortText(halfPriceDayStamp);
    writer.writeShortText(specialBossStamp);
    writer.writeShortText(blackMarketStamp);
    writer.writeInt32(dailyAllowanceA);
    writer.writeInt32(dailyAllowanceB);
    writer.writeInt32(blackMarketBuysLeft);
    writer.writeInt32(remainingTimes);
    writer.writeInt32(mysteriousSummons);
    writer.writeShortText(mysteriousWeekStamp);
    writer.writeInt32(mysteriousSummonsB);
    for (const double chance : mysteriousChances)
        writer.writeFloat64(chance);
    writer.writeInt32(specialPartDropValue);
    for (const int32_t value : keptValues)
        writer.writeInt32(value);
    writer.writeInt32(lastMapZombieKind);
    writer.writeBool(keptFlag);
    writer.writeInt32(spareCount);
    writer.writeInt64(createdTime);
    writer.writeInt32(newLevelPackageStep);
    writer.writeInt32(signInDay);
    writer.writeInt32(signInValueB);
    writer.writeInt32(onlineRewardIndex);
    writer.writeInt32(onlineCountdown);
    writer.writeInt32(playTimeWall);
    writer.writeInt32(playTimeFrames);
    writer.writeInt32(lastPlayDay);
}

void GameDataForMiscData::readImage(SaveImageReader& reader)
{
    primaryWeaponId = reader.readInt32();
    secondaryWeaponId = reader.readInt32();
    specialEquipmentId = reader.readInt32();
    selectedAccessoryId = reader.readInt32();
    selectedShipId = reader.readInt32();
    updateNum = reader.readInt32();
    spareCount = reader.readInt32();
    speedUpDayStamp = reader.readShortText();
    halfPriceDayStamp = reader.readShortText();
    specialBossStamp = reader.readShortText();
    blackMarketStamp = reader.readShortText();
    dailyAllowanceA = reader.readInt32();
    dailyAllowanceB = reader.readInt32();
    blackMarketBuysLeft = reader.readInt32();
    remainingTimes = reader.readInt32();
    mysteriousSummons = reader.readInt32();
    mysteriousWeekStamp = reader.readShortText();
    mysteriousSummonsB = reader.readInt32();
    for (double& chance : mysteriousChances)
        chance = reader.readFloat64();
    specialPartDropValue = reader.readInt32();
    for (int32_t& value : keptValues)
        value = reader.readInt32();
    lastMapZombieKind = reader.readInt32();
    keptFlag = reader.readBool();
    spareCount = reader.readInt32();
    createdTime = static_cast<int32_t>(reader.readInt64());
    newLevelPackageStep = reader.readInt32();
    signInDay = reader.readInt32();
    signInValueB = reader.readInt32();
    onlineRewardIndex = reader.readInt32();
    onlineCountdown = reader.readInt32();
    playTimeWall = reader.readInt32();
    playTimeFrames = reader.readInt32();
    lastPlayDay = reader.readInt32();
}

void GameDataForChallengeItem::writeEntry(SaveImageWriter& writer) const
{
    writer.writeInt32(type);
    writer.writeInt32(subType);
    writer.writeInt32(timeLimit);
    writer.writeFloat64(startTime);
    writer.writeInt32(target);
    writer.writeInt32(score);
    writer.writeBool(rewardClaimed);
    writer.writeInt32(status);
    writer.writeInt32(difficulty);
    writer.writeInt32(opportunities);
    writer.writeInt32(levelsCompleted);
    writer.writeInt32(lastLevelOpportunities);
    writer.writeInt32(levelOpportunities);
    writer.writeBool(timedOut);
    writer.writeBool(changed);
    writer.writeBool(finishShown);
}

void GameDataForChallengeItem::readEntry(SaveImageReader& reader)
{
    type = reader.readInt32();
    subType = reader.readInt32();
    timeLimit = reader.readInt32();
    startTime = reader.readFloat64();
    target = reader.readInt32();
    score = reader.readInt32();
    rewardClaimed = reader.readBool();
    status = reader.readInt32();
    difficulty = reader.readInt32();
    opportunities = reader.readInt32();
    levelsCompleted = reader.readInt32();
    lastLevelOpportunities = reader.readInt32();
    levelOpportunities = reader.readInt32();
    timedOut = reader.readBool();
    changed = reader.readBool();
    finishShown = reader.readBool();
}

void GameDataForCompetitionInfo::writeImage(SaveImageWriter& writer) const
{
    writer.writeInt32(competitionValueA);
    writer.writeInt32(winStreak);
    writer.writeInt32(successCount);
    writer.writeInt32(failCount);
    writer.writeFloat64(dayStamp);
    for (const int32_t value : rankValues)
        writer.writeInt32(value);
    writer.writeBool(rankFlag);
    writer.writeInt32(static_cast<int32_t>(history.size()));
    for (const auto& item : history)
        item->writeEntry(writer);
    writer.writeBool(currentChallenge != nullptr);
    if (currentChallenge)
        currentChallenge->writeEntry(writer);
}

void GameDataForCompetitionInfo::readImage(SaveImageReader& reader)
{
    competitionValueA = reader.readInt32();
    winStreak = reader.readInt32();
    successCount = reader.readInt32();
    failCount = reader.readInt32();
    dayStamp = reader.readFloat64();
    for (int32_t& value : rankValues)
        value = reader.readInt32();
    rankFlag = reader.readBool();
    history.clear();
    const int32_t count = reader.readInt32();
    if (!reader.canHold(count, GameDataForChallengeItem::kEntrySize))
        return;
    for (int32_t i = 0; i < count; ++i) {
        auto item = std::make_shared<GameDataForChallengeItem>();
        item->readEntry(reader);
        history.push_back(std::move(item));
    }
    currentChallenge.reset();
    if (reader.readBool()) {
        currentChallenge = std::make_shared<GameDataForChallengeItem>();
        currentChallenge->readEntry(reader);
    }
}

void GameDataForMachine::writeEntry(SaveImageWriter& writer) const
{
    writer.writeBool(bought);
    writer.writeUInt8(productLevel);
    writer.writeUInt8(speedLevel);
    writer.writeFloat64(stateTime);
    writer.writeBool(boosted);
    writer.writeBool(producing);
    writer.writeFloat64(productionStart);
    writer.writeUInt8(machineValueA);
    writer.writeUInt8(machineValueB);
    writer.writeTwoCharId(textId);
    for (const auto& slot : zombieSlots) {
        writer.writeUInt8(slot.empty() ? 0 : static_cast<uint8_t>(slot.front()->zombieId));
        writer.writeUInt8(static_cast<uint8_t>(std::min<std::size_t>(slot.size(), 255)));
    }
    writer.writeInt32(productCount);
    writer.writeInt32(machineCounterB);
    writer.writeInt32(machineCounterC);
    writer.writeInt32(machineCounterD);
}

void GameDataForMachine::readEntry(SaveImageReader& reader, bool withCounters)
{
    bought = reader.readBool();
    productLevel = reader.readUInt8();
    speedLevel = reader.readUInt8();
    stateTime = reader.readFloat64();
    boosted = reader.readBool();
    producing = reader.readBool();
    productionStart = reader.readFloat64();
    machineValueA = reader.readUInt8();
    machineValueB = reader.readUInt8();
    // The entry's own id is not trusted: the restore names each entry by its place in the table.
    reader.skip(2);
    for (auto& slot : zombieSlots) {
        const int32_t kind = reader.readUInt8();
        const int count = reader.readUInt8();
        slot.clear();
        for (int i = 0; i < count; ++i)
            slot.push_back(std::make_shared<ZombieDataObject>(ZombieDataObject{kind}));
    }
    if (!withCounters)
        return;
    productCount = reader.readInt32();
    machineCounterB = reader.readInt32();
    machineCounterC = reader.readInt32();
    machineCounterD = reader.readInt32();
}
