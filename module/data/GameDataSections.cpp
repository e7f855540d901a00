// Saving the sections of the player record: each image packed and handed to the upload batch.

#include "module/data/GameData.h"

#include <algorithm>

#include "engine/base/Base64.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/SaturatedCounts.h"
#include "module/data/SaveImage.h"
#include "module/data/SectionPacking.h"
#include "module/data/StoredZombiesSection.h"
#include "module/data/tables/MachineIds.h"
#include "module/util/Clock.h"

namespace {

// True only when no slot holds an entry; saveMachineData uses it to see whether a new load has
// been put in.
bool isEmpty(const std::array<std::vector<std::shared_ptr<ZombieDataObject>>, GameDataForMachine::kSlotCount>& slots)
{
    return std::all_of(slots.begin(), slots.end(), [](const auto& slot) { return slot.empty(); });
}

} // namespace

void GameData::uploadPackedSection(const char* key, const SaveImageWriter& image)
{
    // If packing gives nothing, there is no upload, so the batch never receives an empty text for
    // the section.
    if (const auto text = packSectionImage(image.bytes()))
        PlayerDataServer::sharedServer().dataUpload(*text, key);
}

std::string GameData::createTutorialsDataDictionary() const
{
    // The set is ordered and free of duplicates, so completing 3 and then 1 gives the bytes 1, 3.
    // The text is uploaded unpacked, and the restore reads it the same way.
    return std::string(_completedTutorials->begin(), _completedTutorials->end());
}

void GameData::saveCompletedTutorials()
{
    PlayerDataServer::sharedServer().dataUpload(createTutorialsDataDictionary(), kTutorialsKey);
}

void GameData::createMiscDataDictionary(SaveImageWriter& writer) const
{
    // Like the other writers of a single record, this needs the record to exist; the save methods
    // check that before calling.
    _miscData->writeImage(writer);
}

void GameData::createGeneralDataDictionary(SaveImageWriter& writer) const
{
    // Each waiting batch is a production already counted as finished whose last products are
    // unsold. With none waiting and no credited coins, the live record is written unchanged.
    const auto waiting = std::count_if(_machines.begin(), _machines.end(), [](const auto& machine) { return machine->waitingBatch != nullptr; });
    if (waiting == 0 && _unsoldCoinsSavedAsPaid == 0) {
        _generalInfo->writeImage(writer);
        return;
    }
    // On disk a batch ends with the sale of its last product (its entry still runs until then), and the
    // products of replaced batches count as sold.
    GameDataForGeneralInfo saved = *_generalInfo;
    // With 10 finished and 2 waiting, 8 are saved; the count never drops below 0. The adjustments
    // touch only the copy, so the running game keeps its own figures.
    saved.productionsFinished = std::max(saved.productionsFinished - static_cast<int32_t>(waiting), 0);
    saved.cash = saturatedSum(saved.cash, _unsoldCoinsSavedAsPaid);
    saved.cashEarnedTotal += _unsoldCoinsSavedAsPaid;
    saved.cashEarnedSinceLevelUp += _unsoldCoinsSavedAsPaid;
    saved.writeImage(writer);
}

void GameData::createHomeDataDictionary(SaveImageWriter& writer) const
{
    _home->writeImage(writer);
}

void GameData::createAccessoryDataArray(SaveImageWriter& writer) const
{
    writeRecordList(writer, _accessories);
}

void GameData::createEquipmentDataArray(SaveImageWriter& writer) const
{
    writeRecordList(writer, _equipment);
}

void GameData::createKioskDataDictionary(SaveImageWriter& writer) const
{
    _kiosk->writeImage(writer);
}

void GameData::createCompetitionDataDictionary(SaveImageWriter& writer) const
{
    _competition->writeImage(writer);
}

void GameData::createBossChallengeTime(SaveImageWriter& writer) const
{
    _bossChallenge->writeImage(writer);
}

void GameData::createMachineDataDictionaryWithData(const GameDataForMachine& machine, SaveImageWriter& writer) const
{
    machine.writeEntry(writer);
}

void GameData::createZombieWaveDataDictionary(SaveImageWriter& writer) const
{
    _zombieWave->writeImage(writer);
}

void GameData::createDroidDataArray(SaveImageWriter& writer) const
{
    // Copies the pointers, not the droids. Normal droids come first, so the renumbering on restore
    // gives them the lower ids.
    std::vector<std::shared_ptr<GameDataForDroids>> droids(_normalDroids);
    droids.insert(droids.end(), _bossDroids.begin(), _bossDroids.end());
    writeRecordList(writer, droids);
}

void GameData::saveMiscData()
{
    if (!_miscData)
        return;
    // The restore uses the same constant as the layout size for its zero fill, so both sides must
    // change together. The other fixed-size sections work this way too.
    SaveImageWriter writer(SectionBufferSizes::kMisc);
    createMiscDataDictionary(writer);
    uploadPackedSection(kMiscDataKey, writer);
}

void GameData::saveGeneralData()
{
    if (!_generalInfo)
        return;
    SaveImageWriter writer(SectionBufferSizes::kGeneral);
    createGeneralDataDictionary(writer);
    uploadPackedSection(kGeneralInfoKey, writer);
}

void GameData::saveHomeData()
{
    if (!_home)
        return;
    SaveImageWriter writer(SectionBufferSizes::kHome);
    createHomeDataDictionary(writer);
    uploadPackedSection(kHomeLandKey, writer);
}

void GameData::saveAccessoryData()
{
    // The size follows the list: 10 accessories give 312, an empty list 32. An empty list is still
    // uploaded.
    SaveImageWriter writer(28 * _accessories.size() + 32);
    createAccessoryDataArray(writer);
    uploadPackedSection(kAccessoryInfoKey, writer);
}

void GameData::saveEquipmentData()
{
    SaveImageWriter writer(56 * _equipment.size() + 32);
    createEquipmentDataArray(writer);
    uploadPackedSection(kEquipmentInfoKey, writer);
}

std::string GameData::createZombieDataArray() const
{
    const StoredZombiesImage image{_zombiesStoredTotal, _zombiesStoredFromHunts, _storedZombies};
    // An empty string stands for an image that could not be packed; saveZombieData then uploads
    // nothing.
    return packSectionImage(writeStoredZombiesImage(image)).value_or(std::string());
}

void GameData::saveZombieData()
{
    const std::string text = createZombieDataArray();
    if (!text.empty())
        PlayerDataServer::sharedServer().dataUpload(text, kZombieDataKey);
}

void GameData::saveKioskData()
{
    if (!_kiosk)
        return;
    // Stamped before writing, so the image is made from the record with the new time.
    _kiosk->lastSaveTime = qv::clockNow();
    SaveImageWriter writer(GameDataForKiosk::kImageSize);
    createKioskDataDictionary(writer);
    // Base64 without packing, which is what restoreKiosk expects; the two must stay in step.
    PlayerDataServer::sharedServer().dataUpload(engine::base64Encode(writer.bytes()), kKioskInfoKey);
}

void GameData::saveCompetitionData()
{
    if (!_competition)
        return;
    // Sized by the history: 3 entries give 504.
    SaveImageWriter writer(80 * _competition->history.size() + 264);
    createCompetitionDataDictionary(writer);
    uploadPackedSection(kCompetitionInfoKey, writer);
}

void GameData::saveBossChallengeTimeData()
{
    if (!_bossChallenge)
        return;
    SaveImageWriter writer(SectionBufferSizes::kBossChallenge);
    createBossChallengeTime(writer);
    uploadPackedSection(kBossChallengeKey, writer);
}

// Writes each machine so that a restart loses no unsold product and pays for none twice. Entries
// follow the order of _machines, and the restore reads them back by ascending id.
void GameData::saveMachineData()
{
    SaveImageWriter writer(SectionBufferSizes::kMachine);
    bool credited = false;
    for (const auto& machine : _machines) {
        // The restore creates the placeholder without reading an entry, so writing one here would
        // break the match between entries and machines.
        if (machine->machineId == MachineIdPlaceholder)
            continue;
        if (machine->waitingBatch && (machine->producing || !isEmpty(machine->zombieSlots))) {
            // The entry now holds the machine's next load: the last batch's products still on the counter
            // go to disk as paid, since a restart can no longer make them again.
            _unsoldCoinsSavedAsPaid = saturatedSum(_unsoldCoinsSavedAsPaid, machine->waitingBatch->unsoldCoins);
            // Dropped once credited; otherwise the next save would add the same coins again, and
            // the general section would still count the batch as unfinished.
            machine->waitingBatch.reset();
            credited = true;
        }
        const auto& waiting = machine->waitingBatch;
        // The live entry can be written as it is unless a running batch has unsold products or an
        // ended batch is waiting.
        if (!(machine->producing && machine->unsoldProducts > 0) && !waiting) {
            createMachineDataDictionaryWithData(*machine, writer);
            continue;
        }
        // Only what was paid counts as released on disk (coins are saved at each sale), and an ended batch
        // with products still unsold stays running there, so a restart makes those again.
        GameDataForMachine paid = *machine;
        int32_t unsold = machine->unsoldProducts;
        // A batch still waiting here means the machine is idle with empty slots, or it would have
        // been credited above. The copy therefore takes the batch's own start, slots and counts
        // and is marked as producing.
        if (waiting) {
            paid.producing = true;
            paid.boosted = waiting->boosted;
            paid.productionStart = waiting->productionStart;
            paid.machineValueA = waiting->released;
            paid.zombieSlots = waiting->zombieSlots;
            paid.productCount = waiting->productCount;
            unsold = waiting->unsoldProducts;
        }
        // With 8 released and 3 unsold, 5 go to disk. The floor of 0 comes before the cast, since
        // 2 released and 3 unsold would otherwise turn -1 into 255.
        paid.machineValueA = static_cast<uint8_t>(std::max(paid.machineValueA - unsold, 0));
        createMachineDataDictionaryWithData(paid, writer);
    }
    uploadPackedSection(kMachineDataKey, writer);
    // Credited coins reach the disk through the general section, so it is saved as well. It is
    // also saved the first time the flag is set, which tells restoreMachines that the entries
    // carry counters.
    if (_generalInfo && (credited || !_generalInfo->machineDataExtended)) {
        _generalInfo->machineDataExtended = true;
        saveGeneralData();
    }
}

void GameData::saveMachineDataWithObject(const std::shared_ptr<GameDataForMachine>& machine, bool save)
{
    if (!machine || machine->textId.empty())
        return;
    // The time is set even when save is false, and then goes out with a later save. Saving writes
    // all machines, not just this one.
    machine->stateTime = qv::clockNow();
    if (save)
        saveMachineData();
}

void GameData::saveZombieWaveData()
{
    if (!_zombieWave)
        return;
    SaveImageWriter writer(SectionBufferSizes::kZombieWave);
    createZombieWaveDataDictionary(writer);
    uploadPackedSection(kZombieWaveInfoKey, writer);
}

void GameData::saveDroidData()
{
    // Both lists share one section: 2 normal droids and 1 boss droid give 164.
    SaveImageWriter writer(44 * (_normalDroids.size() + _bossDroids.size()) + 32);
    createDroidDataArray(writer);
    uploadPackedSection(kDroidInfoKey, writer);
}
