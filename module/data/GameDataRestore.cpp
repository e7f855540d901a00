// Restoring the player record from downloaded sections, in the fixed order; a missing section gets the
// new-player defaults, and so does a damaged one (with a log line), so bad data never crashes the restore.

#include "module/data/GameData.h"
#include "module/data/PlayerDataServer.h"

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Base64.h"
#include "module/data/PlayerDataTime.h"
#include "module/data/SaveImage.h"
#include "module/data/SectionPacking.h"
#include "module/data/StoredZombiesSection.h"
#include "module/data/tables/DroidTypes.h"
#include "module/data/tables/MachineIds.h"
#include "module/data/tables/TutorialIds.h"
#include "module/platform/AntiIndulgence.h"
#include "module/util/Clock.h"
#include "module/util/QVLog.h"
#include "module/util/QVUserDefault.h"

namespace {

// Multiplied by the extended entry size, this gives the unpacked length from which restoreMachines
// takes the entries to carry counters.
constexpr std::size_t kMachineEntryCount = 50;

/// The text of a section that is present.
const std::string* sectionText(const json11::Json& pairs, const char* key)
{
    // A missing key gives json11's null value, so it ends as nullptr just like a value of another
    // type. A present but empty string still gives a pointer. The pointer refers into pairs and
    // must not outlive it.
    const json11::Json& value = pairs[key];
    return value.is_string() ? &value.string_value() : nullptr;
}

/// The unpacked image of a present section, zero-filled up to `fixedLayoutBuffer`: a record image written
/// by an older, shorter layout keeps the fields it has and reads the later ones as 0.
std::optional<std::vector<uint8_t>> unpackedSection(const json11::Json& pairs, const char* key,
                                                    std::size_t fixedLayoutBuffer, std::size_t& unpackedSize)
{
    const std::string* text = sectionText(pairs, key);
    // Callers get the same nullopt for a missing section and for text that does not unpack, and
    // unpackedSize then keeps the value they passed in.
    if (!text)
        return std::nullopt;
    auto image = unpackSectionText(*text, fixedLayoutBuffer, key);
    if (!image)
        return std::nullopt;
    // Taken before the fill, because afterwards the vector's size no longer tells how much was
    // really saved. With a layout of 64 bytes and 40 unpacked, the image grows to 64 while
    // unpackedSize stays 40. A layout of 0 never fills.
    unpackedSize = image->size();
    if (image->size() < fixedLayoutBuffer)
        image->resize(fixedLayoutBuffer, 0);
    return image;
}

void logDamagedImage(const char* key, const SaveImageReader& reader)
{
    // An empty field name means the reader rejected no particular field, so the shorter message is
    // used. The pointer is dereferenced here and must not be null.
    if (*reader.rejectedField())
        qv::log("save section %s is damaged (%s out of range); new-player values instead", key, reader.rejectedField());
    else
        qv::log("save section %s is damaged; new-player values instead", key);
}

void logShortImage(const char* key, const SaveImageReader& reader, std::size_t unpackedSize)
{
    // A position past the unpacked size means the reader went on into the zero fill. With 40 bytes
    // unpacked, stopping at 52 logs the line, while stopping at 40 does not. The values are still
    // kept.
    if (reader.position() > unpackedSize)
        qv::log("save section %s is shorter than its layout; the missing fields read as 0", key);
}

/// Unpacks a present section and runs the reader on it; false (with a log line) when it is damaged,
/// false without one when it is missing. List sections pass no fixed layout buffer: their counts must
/// fit in what was unpacked.
bool readPackedSection(const json11::Json& pairs, const char* key, std::size_t fixedLayoutBuffer,
                       const std::function<bool(SaveImageReader&)>& reader)
{
    std::size_t unpackedSize = 0;
    const auto image = unpackedSection(pairs, key, fixedLayoutBuffer, unpackedSize);
    if (!image)
        return false;
    SaveImageReader imageReader(*image);
    // Damage is either a refusal by the callback or an error in the reader. The callback runs
    // first, so it must check ok() itself before it replaces any player data; this second check
    // comes too late to undo that.
    if (!reader(imageReader) || !imageReader.ok()) {
        logDamagedImage(key, imageReader);
        return false;
    }
    logShortImage(key, imageReader, unpackedSize);
    return true;
}

} // namespace

// Runs every section through the same pattern: an update method builds the record from the image,
// and its false result selects the defaults. Sections are not independent, so their order matters;
// the machines, for one, look at the general record restored before them.
void GameData::updateGameProgressWithDictionary(const json11::Json& pairs)
{
    // The general section is written with this sum already added to its cash, so a leftover would
    // count twice. Cash of 100 with 30 credited is saved as 130; after loading 130, a remaining 30
    // would make the next save 160.
    _unsoldCoinsSavedAsPaid = 0;
    // A new set, so that a missing section leaves no tutorial completed and the update below has a
    // set to insert into.
    _completedTutorials = std::make_shared<std::set<uint8_t>>();
    if (const std::string* text = sectionText(pairs, kTutorialsKey))
        updateCompletedTutorialsWithDictionary(*text);

    if (readPackedSection(pairs, kMiscDataKey, SectionBufferSizes::kMisc, [this](auto& r) { return updateMiscDataWithDictionary(r); }))
        updateLastSpecialAtHalfPrice();
    else
        applyMiscDefaults();

    if (!readPackedSection(pairs, kGeneralInfoKey, SectionBufferSizes::kGeneral,
                           [this](auto& r) { return updateGeneralDataWithDictionary(r); }))
        applyGeneralDefaults();

    if (!readPackedSection(pairs, kHomeLandKey, SectionBufferSizes::kHome, [this](auto& r) { return updateHomeDataWithDictionary(r); }))
        applyHomeDefaults();
    FactoryStarToProduce();

    restoreAccessoriesAndEquipment(pairs);
    restoreStoredZombies(pairs);
    restoreKiosk(pairs);

    // The layout size is 0 because the record holds a history of varying length. New challenges
    // are generated only along with the defaults; the check after this block runs for restored and
    // new challenges alike.
    if (!readPackedSection(pairs, kCompetitionInfoKey, 0, [this](auto& r) { return updateCompetitionDataWithDictionary(r); })) {
        applyCompetitionDefaults();
        generateRandomChallenges();
    }
    checkIfChallengesAreOver();

    if (!readPackedSection(pairs, kBossChallengeKey, SectionBufferSizes::kBossChallenge, [this](auto& r) { return updateBossChallengeTime(r); }))
        _bossChallenge = std::make_shared<BossChallengeInfo>();

    // Must come after the general section, whose machineDataExtended flag helps decide how the
    // machine entries are read.
    restoreMachines(pairs);

    if (!readPackedSection(pairs, kZombieWaveInfoKey, SectionBufferSizes::kZombieWave,
                           [this](auto& r) { return updateZombieWaveDataWithDictionary(r); }))
        applyZombieWaveDefaults();

    restoreDroids(pairs);
    restoreSharedStores(pairs);
}

void GameData::restoreAccessoriesAndEquipment(const json11::Json& pairs)
{
    _accessories.clear();
    if (!readPackedSection(pairs, kAccessoryInfoKey, 0, [this](auto& r) { return updateAccessoryDataWithArray(r); })) {
        // The update method reads straight into the member list, not into a temporary one, so
        // whatever a failed read left there is removed before the defaults go in. On success the
        // update method has already called updateAccessoryDefaultInfo itself.
        _accessories.clear();
        updateAccessoryDefaultInfo();
    }

    _equipment.clear();
    if (!readPackedSection(pairs, kEquipmentInfoKey, 0, [this](auto& r) { return updateEquipmentDataWithArray(r); })) {
        _equipment.clear();
        updateEquipmentDefaultInfo();
    }
}

void GameData::restoreStoredZombies(const json11::Json& pairs)
{
    _storedZombies.clear();
    _zombiesStoredTotal = 0;
    // Nothing of a previous player survives, and a restore without the section is a new player.
    _zombiesStoredFromHunts = 0;
    // The result can be ignored: the list and both totals are already reset, and
    // updateZombieDataWithArray sets the totals only after the whole image has been read.
    if (const std::string* text = sectionText(pairs, kZombieDataKey))
        updateZombieDataWithArray(*text);
}

void GameData::restoreKiosk(const json11::Json& pairs)
{
    bool kioskRead = false;
    // The kiosk image is plain Base64, matching saveKioskData, so it does not go through
    // readPackedSection. It also gets no zero fill, so the reader sees just the decoded bytes.
    if (const std::string* text = sectionText(pairs, kKioskInfoKey)) {
        std::vector<uint8_t> image;
        const bool decoded = engine::base64Decode(*text, image);
        SaveImageReader reader(image);
        kioskRead = decoded && updateKioskDataWithDictionary(reader);
        if (!kioskRead)
            logDamagedImage(kKioskInfoKey, reader);
    }
    if (!kioskRead)
        applyKioskDefaults();
}

void GameData::restoreDroids(const json11::Json& pairs)
{
    _normalDroids.clear();
    _bossDroids.clear();
    if (!readPackedSection(pairs, kDroidInfoKey, 0, [this](auto& r) { return updateDroidDataWithArray(r); })) {
        _normalDroids.clear();
        _bossDroids.clear();
    }
    // Covers three cases: no section, a damaged one, and a good one that held no normal droid that
    // could be kept. A list with a normal droid in it is left alone.
    if (_normalDroids.empty())
        droidBoughtWithType(DroidTypeNormal, false);
}

/// The key-value store and the rewarded-video counters, which other services keep.
void GameData::restoreSharedStores(const json11::Json& pairs)
{
    // Cleared before looking for the section, so a record without one does not keep the values of
    // whoever played before. The text is handed over as it is, without unpacking.
    QVUserDefault::getInstance()->clear();
    if (const std::string* text = sectionText(pairs, kUserDefaultKey))
        QVUserDefault::getInstance()->setValueDict(*text);

    PlayerDataServer::sharedServer().clearAdData();
    if (const std::string* text = sectionText(pairs, kAdInfoKey)) {
        // If the text does not unpack, the counters simply stay cleared.
        if (const auto image = unpackSectionText(*text, 0, kAdInfoKey))
            PlayerDataServer::sharedServer().updateAdData(*image);
    }
}

// Each byte of the text is one tutorial id, with no encoding around it, as
// createTutorialsDataDictionary writes it. Unknown ids are skipped one by one, so a bad byte does
// not cost the player the others, and repeated ids collapse in the set.
void GameData::updateCompletedTutorialsWithDictionary(const std::string& text)
{
    int skipped = 0;
    for (const char c : text) {
        // Plain char may be signed; the cast turns a byte read as -56 back into id 200.
        const auto id = static_cast<uint8_t>(c);
        if (isTutorialId(id))
            _completedTutorials->insert(id);
        else
            ++skipped;
    }
    if (skipped > 0)
        qv::log("TUTORIALS: %d bytes that name no tutorial skipped", skipped);
}

bool GameData::updateMiscDataWithDictionary(SaveImageReader& reader)
{
    // Built aside and moved into _miscData only once the reader is ok, so a damaged image leaves
    // the member untouched for the defaults. The other single-record readers below keep to the
    // same rule.
    auto misc = std::make_shared<GameDataForMiscData>();
    misc->readImage(reader);
    if (!reader.ok())
        return false;
    // Images without this field read it as 0 from the zero fill; the step is raised so that a
    // restored record starts at 1 or a saved nonzero value.
    if (misc->newLevelPackageStep == 0)
        misc->newLevelPackageStep = 1;
    // A zero creation time, as from a shorter image, becomes the time of this restore.
    if (misc->createdTime == 0)
        misc->createdTime = static_cast<int32_t>(qv::clockSeconds());
    // The saved play times are handed over first, because on a new day the reset below has to come
    // after them and win.
    AntiIndulgence::setAntiIndulgencePlayTime(misc->playTimeWall, misc->playTimeFrames);
    const int today = localTimeOf(qv::clockNow()).tm_mday;
    // Compares the day of the month. With 14 saved and 15 today, both play times go to 0 and 15 is
    // stored. Since tm_mday starts at 1, a saved 0 always counts as a new day.
    if (misc->lastPlayDay != today) {
        misc->lastPlayDay = today;
        misc->playTimeWall = 0;
        misc->playTimeFrames = 0;
        AntiIndulgence::resetAntiIndulgenceData();
    }
    _miscData = std::move(misc);
    return true;
}

bool GameData::updateGeneralDataWithDictionary(SaveImageReader& reader)
{
    auto general = std::make_shared<GameDataForGeneralInfo>();
    general->readImage(reader);
    if (!reader.ok())
        return false;
    _generalInfo = std::move(general);
    return true;
}

bool GameData::updateHomeDataWithDictionary(SaveImageReader& reader)
{
    auto home = std::make_shared<GameDataForHome>();
    home->readImage(reader);
    if (!reader.ok())
        return false;
    // The daily counts are zeroed on the new object before it becomes _home, so they are reset
    // only when the image was read without error.
    if (checkToSpeedUpProductionNewDaty() == 1) {
        for (const auto& plant : home->plants)
            plant->speedUpsToday = 0;
    }
    _home = std::move(home);
    return true;
}

bool GameData::updateAccessoryDataWithArray(SaveImageReader& reader)
{
    readRecordList(reader, _accessories);
    if (!reader.ok())
        return false;
    // The id is worked out from the text id on each restore, replacing whatever the record held.
    // This happens before the default info is applied.
    for (const auto& accessory : _accessories)
        accessory->accessoryId = accessoryIdWithIdString(accessory->textId);
    updateAccessoryDefaultInfo();
    return true;
}

bool GameData::updateEquipmentDataWithArray(SaveImageReader& reader)
{
    readRecordList(reader, _equipment);
    if (!reader.ok())
        return false;
    // One text id yields all three ids, each through its own lookup.
    for (const auto& item : _equipment) {
        item->equipmentId = equipmentIdWithIdString(item->textId);
        item->ammoId = ammoIdWithIdString(item->textId);
        item->infoId = equipmentInfoWithIdString(item->textId);
    }
    updateEquipmentDefaultInfo();
    return true;
}

bool GameData::updateKioskDataWithDictionary(SaveImageReader& reader)
{
    auto kiosk = std::make_shared<GameDataForKiosk>();
    kiosk->readImage(reader);
    if (!reader.ok())
        return false;
    _kiosk = std::move(kiosk);
    return true;
}

bool GameData::updateCompetitionDataWithDictionary(SaveImageReader& reader)
{
    auto competition = std::make_shared<GameDataForCompetitionInfo>();
    competition->readImage(reader);
    if (!reader.ok())
        return false;
    const double now = qv::clockNow();
    // A stamp ahead of the clock, as after the device's time was set back, is pulled to today's
    // midnight. If it is 15:00 on the 10th and the stamp says the 12th, it becomes 00:00 on the
    // 10th. Past stamps stay as saved.
    if (competition->dayStamp > now)
        competition->dayStamp = localMidnightOf(now);
    _competition = std::move(competition);
    return true;
}

bool GameData::updateBossChallengeTime(SaveImageReader& reader)
{
    auto boss = std::make_shared<BossChallengeInfo>();
    boss->readImage(reader);
    if (!reader.ok())
        return false;
    _bossChallenge = std::move(boss);
    return true;
}

bool GameData::updateZombieWaveDataWithDictionary(SaveImageReader& reader)
{
    auto wave = std::make_shared<GameDataForZombieWave>();
    wave->readImage(reader);
    if (!reader.ok())
        return false;
    _zombieWave = std::move(wave);
    return true;
}

bool GameData::updateZombieDataWithArray(const std::string& text)
{
    _storedZombies.clear();
    const auto bytes = unpackSectionText(text, 0, kZombieDataKey);
    // Two steps can fail: unpacking the text, and reading the image inside it. Only the second is
    // logged here.
    const auto image = bytes ? readStoredZombiesImage(*bytes) : std::nullopt;
    if (!image) {
        if (bytes)
            qv::log("save section %s is damaged; no stored zombies instead", kZombieDataKey);
        return false;
    }
    _zombiesStoredTotal = image->zombiesStoredTotal;
    _zombiesStoredFromHunts = image->zombiesStoredFromHunts;
    for (const StoredZombiePtr& zombie : image->zombies) {
        // Stat increases are applied again from the saved skills, one call per skill, before the
        // zombie gets its id and joins the list.
        for (const int32_t skill : zombie->skills)
            setZombieStatIncrease(*zombie, skill);
        setStoreZombieOnlyID(*zombie);
        _storedZombies.push_back(zombie);
    }
    return true;
}

void GameData::restoreMachines(const json11::Json& pairs)
{
    _machines.clear();
    std::size_t unpackedSize = 0;
    // Calls unpackedSection directly, since the size before the zero fill is needed below to tell
    // whether the counters were saved; the filled image would look long enough in any case.
    const auto image = unpackedSection(pairs, kMachineDataKey, SectionBufferSizes::kMachine, unpackedSize);
    if (image) {
        SaveImageReader reader(*image);
        // The flag can be lost with a damaged general section; an image long enough for the
        // counters carries them either way.
        const bool withCounters = (_generalInfo && _generalInfo->machineDataExtended)
                                  || unpackedSize >= kMachineEntryCount * GameDataForMachine::kExtendedEntrySize;
        // One reader runs through all the entries, so the order of this loop decides which bytes
        // go to which machine.
        for (int32_t id = MachineIdFirst; id <= MachineIdLast; ++id)
            machineDataWithIdString(machineIdStringWithIdNumber(id), &reader, withCounters);
        if (reader.ok()) {
            logShortImage(kMachineDataKey, reader, unpackedSize);
            // The placeholder is not in the image, because saveMachineData skips it, so it is
            // created without a reader after the others.
            machineDataWithIdString(machineIdStringWithIdNumber(MachineIdPlaceholder), nullptr, false);
            return;
        }
        logDamagedImage(kMachineDataKey, reader);
        // Damage shows only after the loop, when machines may already hold wrong values. All of
        // them are dropped and made anew without a reader, the ones before the damage included.
        _machines.clear();
    }
    for (int32_t id = MachineIdFirst; id <= MachineIdLast; ++id)
        machineDataWithIdString(machineIdStringWithIdNumber(id), nullptr, false);
    machineDataWithIdString(machineIdStringWithIdNumber(MachineIdPlaceholder), nullptr, false);
}

bool GameData::updateDroidDataWithArray(SaveImageReader& reader)
{
    _normalDroids.clear();
    _bossDroids.clear();
    std::vector<std::shared_ptr<GameDataForDroids>> entries;
    readRecordList(reader, entries);
    if (!reader.ok())
        return false;
    // Numbers the kept droids without gaps across both lists. If a normal droid, one over the
    // maximum and a boss droid are read, the normal one gets 0 and the boss 1.
    int32_t kept = 0;
    for (auto& droid : entries) {
        // A drone beyond its type's maximum is dropped whole; the entries after it keep their places.
        if (!restoredDroidFits(droid->droidType))
            continue;
        droid->droidId = kept;
        // The theme is settled first because the find interval is looked up by type and theme.
        droid->theme = restoredDroidTheme(droid->theme);
        droid->findInterval = droidFindInterval(static_cast<DroidTypes>(droid->droidType), static_cast<WorldThemes>(droid->theme));
        if (droid->droidType == DroidTypeBoss) {
            _bossDroids.push_back(std::move(droid));
            ++kept;
        } else if (droid->droidType == DroidTypeNormal) {
            _normalDroids.push_back(std::move(droid));
            ++kept;
        }
    }
    return true;
}
