// Saving the sections of the player record: each image packed and handed to the upload batch.

#include "module/data/GameData.h"

#include "engine/base/Base64.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/SaveImage.h"
#include "module/data/SectionPacking.h"
#include "module/data/StoredZombiesSection.h"
#include "module/data/tables/MachineIds.h"
#include "module/util/Clock.h"

void GameData::uploadPackedSection(const char* key, const SaveImageWriter& image)
{
    if (const auto text = packSectionImage(image.bytes()))
        PlayerDataServer::sharedServer().dataUpload(*text, key);
}

std::string GameData::createTutorialsDataDictionary() const
{
    return std::string(_completedTutorials->begin(), _completedTutorials->end());
}

void GameData::saveCompletedTutorials()
{
    PlayerDataServer::sharedServer().dataUpload(createTutorialsDataDictionary(), kTutorialsKey);
}

void GameData::saveMiscData()
{
    if (!_miscData)
        return;
    SaveImageWriter writer(SectionBufferSizes::kMisc);
    _miscData->writeImage(writer);
    uploadPackedSection(kMiscDataKey, writer);
}

void GameData::saveGeneralData()
{
    if (!_generalInfo)
        return;
    SaveImageWriter writer(SectionBufferSizes::kGeneral);
    _generalInfo->writeImage(writer);
    uploadPackedSection(kGeneralInfoKey, writer);
}

void GameData::saveHomeData()
{
    if (!_home)
        return;
    SaveImageWriter writer(SectionBufferSizes::kHome);
    for (const auto& plant : _home->plants)
        plant->writeEntry(writer);
    writer.writeInt32(_home->power);
    writer.writeInt32(_home->smelting);
    writer.writeInt32(_home->laboratory);
    writer.writeInt32(_home->water);
    uploadPackedSection(kHomeLandKey, writer);
}

void GameData::saveAccessoryData()
{
    SaveImageWriter writer(28 * _accessories.size() + 32);
    writer.writeInt32(static_cast<int32_t>(_accessories.size()));
    for (const auto& accessory : _accessories) {
        writer.writeTwoCharId(accessory->textId);
        writer.writeBool(accessory->bought);
    }
    uploadPackedSection(kAccessoryInfoKey, writer);
}

void GameData::saveEquipmentData()
{
    SaveImageWriter writer(56 * _equipment.size() + 32);
    writer.writeInt32(static_cast<int32_t>(_equipment.size()));
    for (const auto& item : _equipment)
        item->writeEntry(writer);
    uploadPackedSection(kEquipmentInfoKey, writer);
}

std::string GameData::createZombieDataArray() const
{
    const StoredZombiesImage image{_zombiesStoredTotal, _zombiesStoredFromHunts, _storedZombies};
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
    _kiosk->lastSaveTime = qv::clockNow();
    SaveImageWriter writer(GameDataForKiosk::kImageSize);
    _kiosk->writeImage(writer);
    PlayerDataServer::sharedServer().dataUpload(engine::base64Encode(writer.bytes()), kKioskInfoKey);
}

void GameData::saveCompetitionData()
{
    if (!_competition)
        return;
    SaveImageWriter writer(80 * _competition->history.size() + 264);
    _competition->writeImage(writer);
    uploadPackedSection(kCompetitionInfoKey, writer);
}

void GameData::saveBossChallengeTimeData()
{
    if (!_bossChallenge)
        return;
    SaveImageWriter writer(SectionBufferSizes::kBossChallenge);
    _bossChallenge->writeImage(writer);
    uploadPackedSection(kBossChallengeKey, writer);
}

void GameData::saveMachineData()
{
    SaveImageWriter writer(SectionBufferSizes::kMachine);
    for (const auto& machine : _machines) {
        if (machine->machineId != MachineIdPlaceholder)
            machine->writeEntry(writer);
    }
    uploadPackedSection(kMachineDataKey, writer);
    if (_generalInfo && !_generalInfo->machineDataExtended) {
        _generalInfo->machineDataExtended = true;
        saveGeneralData();
    }
}

void GameData::saveMachineDataWithObject(const std::shared_ptr<GameDataForMachine>& machine, bool save)
{
    if (!machine || machine->textId.empty())
        return;
    machine->stateTime = qv::clockNow();
    if (save)
        saveMachineData();
}

void GameData::saveZombieWaveData()
{
    if (!_zombieWave)
        return;
    SaveImageWriter writer(SectionBufferSizes::kZombieWave);
    _zombieWave->writeImage(writer);
    uploadPackedSection(kZombieWaveInfoKey, writer);
}

void GameData::saveDroidData()
{
    const std::size_t count = _normalDroids.size() + _bossDroids.size();
    SaveImageWriter writer(44 * count + 32);
    writer.writeInt32(static_cast<int32_t>(count));
    for (const auto* list : {&_normalDroids, &_bossDroids}) {
        for (const auto& droid : *list) {
            writer.writeInt32(droid->droidType);
            writer.writeInt32(droid->theme);
            writer.writeBool(droid->hasFoundZombies);
            writer.writeFloat32(droid->spotX);
            writer.writeFloat32(droid->spotY);
        }
    }
    uploadPackedSection(kDroidInfoKey, writer);
}
