/*
 * Keeps achievement progress, the counters behind it and a score, restores them from two files at
 * start, and passes progress on to the games service. Game events such as a sale raise a counter,
 * its new total is offered to an achievement's record, and an accepted value puts that record in a
 * queue. Changed counters are written to their file at once, whereas progress stays in memory
 * until the queue is worked through, which reports the records and writes the progress file. A
 * failed write is remembered in a flag, so that a later call can repeat it.
 */
#include "module/net/GameCenterHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventCustom.h"
#include "module/data/GameData.h"
#include "module/platform/JNI.h"
#include "module/util/DebugVariables.h"
#include "module/util/PauseManager.h"
#include "module/util/SaveLoadWrapper.h"

namespace {

const char* const kProgressFile = "jfjdhn3gmpxo";
const char* const kCustomDataFile = "jfjdhn3gmpxm";
// Key of the outer entry under which updateAchievementProgressDataWithDictionary looks for the two
// sections; the sections themselves are keyed by the file names above.
const char* const kCombinedKey = "jfjdhn3gmpxc";

/// The shared keeper once made, for the upload tick, which must not make one.
const GameCenterHelper* sharedMade = nullptr;

// A row's position gives its achievement id, counted from 1, so a row inserted or removed in the
// middle would shift the ids of all rows after it.
struct AchievementRow {
    // The key of the progress in the saved dictionary. Changing it would orphan the progress
    // stored under the old one.
    const char* saveString;
    // The progress that counts as 100 percent. A target of 1 is reported as an unlock and not as
    // steps.
    int32_t target;
    const char* platformId;
};

// The platform ids are the product's identifiers on the games service; ids 7 to 9 have none, and
// 34 to 38 are saved under their platform id.
constexpr std::array<AchievementRow, 38> kAchievements = {{
    {"asd1", 2, "QVACHIEVEMENT00001"},   {"asd2", 1, "QVACHIEVEMENT00002"},   {"asd3", 1, "QVACHIEVEMENT00003"},
    {"asd4", 1, "QVACHIEVEMENT00004"},   {"asd5", 1, "QVACHIEVEMENT00005"},   {"asd6", 7, "QVACHIEVEMENT00006"},
    {"asd7", 1, "-"},                    {"asd8", 10, "-"},                   {"9", 100, "-"},
    {"asd10", 10, "QVACHIEVEMENT00010"}, {"asd11", 20, "QVACHIEVEMENT00011"}, {"asd12", 30, "QVACHIEVEMENT00012"},
    {"asd13", 10000, "QVACHIEVEMENT00013"}, {"asd14", 100000, "QVACHIEVEMENT00014"}, {"asd15", 1000000, "QVACHIEVEMENT00015"},
    {"asd16", 25, "QVACHIEVEMENT00016"}, {"asd17", 100, "QVACHIEVEMENT00017"}, {"asd18", 1000, "QVACHIEVEMENT00018"},
    {"asd19", 250, "QVACHIEVEMENT00019"}, {"asd20", 5000, "QVACHIEVEMENT00020"}, {"asd21", 25000, "QVACHIEVEMENT00021"},
    {"asd22", 1, "QVACHIEVEMENT00022"},  {"asd23", 10, "QVACHIEVEMENT00023"}, {"asd24", 1, "QVACHIEVEMENT00024"},
    {"asd25", 5, "QVACHIEVEMENT00025"},  {"asd26", 500000, "QVACHIEVEMENT00026"}, {"asd27", 250, "QVACHIEVEMENT00027"},
    {"asd28", 50, "QVACHIEVEMENT00028"}, {"asd29", 1, "QVACHIEVEMENT00029"},  {"asd30", 50, "QVACHIEVEMENT00030"},
    {"asd31", 10, "QVACHIEVEMENT00031"}, {"asd32", 100, "QVACHIEVEMENT00032"}, {"asd34", 1, "QVACHIEVEMENT00033"},
    {"QVACHIEVEMENT00034", 20, "QVACHIEVEMENT00034"}, {"QVACHIEVEMENT00035", 50, "QVACHIEVEMENT00035"},
    {"QVACHIEVEMENT00036", 150, "QVACHIEVEMENT00036"}, {"QVACHIEVEMENT00037", 20, "QVACHIEVEMENT00037"},
    {"QVACHIEVEMENT00038", 1, "QVACHIEVEMENT00038"},
}};

/// The guns whose use achievement 6 counts, with their keys in the custom-data file, in file order.
struct GunFlag {
    int32_t equipmentId;
    const char* key;
};
// _gunUsedFlags runs parallel to this table by index, while the file goes by key. Seven entries
// match the target of 7 in the row of achievement 6.
constexpr std::array<GunFlag, 7> kGunFlags = {{{0, "sda1"}, {1, "sda2"}, {4, "sda3"}, {5, "sda4"}, {8, "sda15"}, {7, "sda13"}, {20, "sda5"}}};

/// The achievements the progress file always has a record for, created in this order.
constexpr std::array<AchievementIds, 11> kDefaultAchievements = {19, 20, 21, 16, 17, 18, 30, 28, 13, 14, 15};

// Ids 1 to 38 map to rows 0 to 37; others, such as 0 or 39, give null, which callers have to test
// for.
const AchievementRow* rowOf(AchievementIds id)
{
    return id >= 1 && id <= static_cast<AchievementIds>(kAchievements.size()) ? &kAchievements[static_cast<std::size_t>(id - 1)] : nullptr;
}

bool gamesServiceOff() { return DebugVariables::sharedVariables()->gamesServiceOff; }

} // namespace

AchievementPtr AchievementData::createWithAchievementId(AchievementIds id)
{
    auto achievement = create();
    achievement->initWithAchievementId(id);
    return achievement;
}

// An id without a row leaves the string fields and the target as constructed. Such a record can
// exist in memory, but an empty save string keeps it out of the progress file.
bool AchievementData::initWithAchievementId(AchievementIds id)
{
    achievementId = id;
    if (const AchievementRow* row = rowOf(id)) {
        saveString = row->saveString;
        platformId = row->platformId;
        target = row->target;
    }
    return true;
}

std::string AchievementData::achievementSaveStringWithId(AchievementIds id)
{
    const AchievementRow* row = rowOf(id);
    return row ? row->saveString : "";
}

// The row's position decides, not the number inside the string: "asd34" is the 33rd row and gives
// 33. Without a match the result is 0, which is no valid id.
AchievementIds AchievementData::achievementIdWithSaveString(const std::string& saveString)
{
    for (std::size_t i = 0; i < kAchievements.size(); ++i) {
        if (saveString == kAchievements[i].saveString)
            return static_cast<AchievementIds>(i + 1);
    }
    return 0;
}

std::shared_ptr<GameCenterHelper> GameCenterHelper::sharedHelper()
{
    // The lambda runs once, on the first call, and sharedMade is set only after create has
    // finished, so the upload tick cannot reach a keeper that is still loading.
    static const std::shared_ptr<GameCenterHelper> helper = [] {
        std::shared_ptr<GameCenterHelper> made = create();
        sharedMade = made.get();
        return made;
    }();
    return helper;
}

std::shared_ptr<GameCenterHelper> GameCenterHelper::create()
{
    std::shared_ptr<GameCenterHelper> helper(new GameCenterHelper());
    helper->init();
    return helper;
}

// Returns a reference to the one stored host, so setGamesServiceHost replaces it for all callers.
// A function left empty in it makes the code fall back to JNI.
GameCenterHelper::GamesServiceHost& GameCenterHelper::gamesServiceHost()
{
    static GamesServiceHost host;
    return host;
}

void GameCenterHelper::setGamesServiceHost(GamesServiceHost host) { gamesServiceHost() = std::move(host); }

bool GameCenterHelper::init()
{
    if (!gamesServiceOff())
        checkIfLeaderboardServerIsResponding();
    // The listener holds only this pointer and goes with the keeper.
    _listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(kConnectionRequestFinished, [this](engine::EventCustom* event) {
        // An event without user data is ignored, as there would be no result to read.
        if (const auto* result = static_cast<const ConnectionResult*>(event->getUserData()))
            connectionFinished(*result);
    }));
    _pendingReports.clear();
    _achievements.clear();
    loadAchievements();
    // Has to come after loadAchievements, which may set _currentScore from the file; in the other
    // order the stored score would win over the debug one.
    if (!DebugVariables::sharedVariables()->keepStoredScore)
        _currentScore = DebugVariables::sharedVariables()->debugStartingScore;
    return true;
}

bool GameCenterHelper::isGameCenterAvailable() const { return isPlayerLoggedIn(); }

bool GameCenterHelper::isPlayerLoggedIn() const
{
    // Tested before the host, so a switched-off service is reported as signed out without asking
    // anyone.
    if (gamesServiceOff())
        return false;
    return gamesServiceHost().isSignedIn ? gamesServiceHost().isSignedIn() : JNI::isSignedIn();
}

void GameCenterHelper::openGameCenterForAchievements() const
{
    if (!gamesServiceOff())
        PauseManager::sharedManager()->popupPaused();
}

void GameCenterHelper::openGameCenterForLeaderboard() const
{
    if (!gamesServiceOff())
        PauseManager::sharedManager()->popupPaused();
}

double GameCenterHelper::progressForAchievement(AchievementIds id)
{
    if (!gamesServiceOff())
        achievementDataWithAchievementId(id);
    return 0.0;
}

// Finds the record or makes one, so the result is not null and an id has one record at most. The
// linear search is what prevents duplicates; records should be added through here. A lookup that
// must not create anything goes through achievementScore.
AchievementPtr GameCenterHelper::achievementDataWithAchievementId(AchievementIds id)
{
    for (const AchievementPtr& achievement : _achievements) {
        if (achievement->achievementId == id)
            return achievement;
    }
    AchievementPtr made = AchievementData::createWithAchievementId(id);
    _achievements.push_back(made);
    return made;
}

// Changes memory and the queue only; the progress file follows in registerCachedAchievements. Take
// achievement 19, target 250, with 400 stored: a first value of 300 reaches the target and is
// accepted although it lowers the progress, while 200 is refused. Once 300 is in, another 300 is
// refused too and 301 is accepted.
void GameCenterHelper::updateAchievementScoreWithId(AchievementIds id, int32_t value)
{
    const AchievementPtr record = achievementDataWithAchievementId(id);
    // The run's first value may equal or even lower the stored progress; after it, progress only rises.
    const bool accepted = (!record->updated && value >= 1 && (value >= record->progress || value >= record->target))
                          || value > record->progress;
    if (!accepted)
        return;
    record->progress = value;
    record->updated = true;
    // A record waits in the queue once, however often it rises; it is shared with _achievements,
    // so the report uses its latest progress.
    if (std::find(_pendingReports.begin(), _pendingReports.end(), record) == _pendingReports.end())
        _pendingReports.push_back(record);
}

// Empties the queue after reporting and saving. With the games service off the reports are
// skipped, but the progress is still saved and the queue still cleared.
void GameCenterHelper::registerCachedAchievements()
{
    if (_pendingReports.empty())
        return;
    for (const AchievementPtr& record : _pendingReports) {
        // The test keeps a target of 0 from dividing by zero; such a record counts as 0 percent.
        const float ratio = record->target != 0 ? static_cast<float>(record->progress) / static_cast<float>(record->target) : 0.0f;
        const double percent = std::clamp(static_cast<double>(ratio) * 100.0, 0.0, 100.0);
        if (!gamesServiceOff()) {
            if (record->target == 1 && record->progress >= 1) {
                // Steps are whole percents, cut down: 3 of 7 gives 42 and 100 of 250 gives 40. At
                // 1 of 250 the 0.4 percent is cut to 0 and nothing is sent. Progress beyond the
                // target is held at 100.
                if (gamesServiceHost().unlockAchievement)
                    gamesServiceHost().unlockAchievement(record->platformId);
                else
                    JNI::unlockAchievement(record->platformId, [](bool) {});
            } else if (const int steps = static_cast<int>(std::floor(percent)); steps >= 1) {
                if (gamesServiceHost().setAchievementSteps)
                    gamesServiceHost().setAchievementSteps(record->platformId, steps);
                else
                    JNI::setAchievementSteps(record->platformId, steps, [](bool) {});
            }
        }
        saveAchievementData();
    }
    _pendingReports.clear();
}

void GameCenterHelper::checkCompletedAchievements()
{
    GameData::sharedData()->updateAchievements();
    checkIfLeaderboardServerIsResponding();
}

// Reads without making a record, so asking about an unknown id leaves the saved dictionary
// unchanged and gives 0.
int32_t GameCenterHelper::achievementScore(AchievementIds id) const
{
    for (const AchievementPtr& achievement : _achievements) {
        if (achievement->achievementId == id)
            return achievement->progress;
    }
    return 0;
}

std::set<AchievementIds> GameCenterHelper::achievementsToReport() const
{
    std::set<AchievementIds> ids;
    for (const AchievementPtr& record : _pendingReports)
        ids.insert(record->achievementId);
    return ids;
}

// The counter goes to the custom-data file at once because the progress file is written only when
// the queue is worked through. The two counters that follow work the same way.
void GameCenterHelper::armorBroken()
{
    ++_armoursBroken;
    updateAchievementScoreWithId(30, _armoursBroken);
    saveAchievementCustomData();
}

void GameCenterHelper::animalKilled()
{
    ++_animalsKilled;
    updateAchievementScoreWithId(28, _animalsKilled);
    saveAchievementCustomData();
}

void GameCenterHelper::headshotWithHarpoon()
{
    ++_harpoonHeadshots;
    updateAchievementScoreWithId(37, _harpoonHeadshots);
    saveAchievementCustomData();
}

void GameCenterHelper::productsSold(int32_t count)
{
    if (count <= 0)
        return;
    // Added in 64 bits and then capped: 2147483600 plus 100 would pass the int32 range and becomes
    // 2147483647.
    _productsSoldTotal = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(_productsSoldTotal) + count, INT32_MAX));
    // One total feeds all three sales achievements, with targets of 250, 5000 and 25000, so a
    // total of 6000 completes the first two.
    for (const AchievementIds id : {19, 20, 21})
        updateAchievementScoreWithId(id, _productsSoldTotal);
    saveAchievementCustomData();
}

// The progress is the number of different guns used: after guns 0 and 8 it is 2, and gun 8 again
// leaves it at 2. An id outside the table sets no flag and causes no write; the unchanged count is
// still offered.
void GameCenterHelper::caughtZombieWithEquipmentId(int32_t equipmentId)
{
    bool newlySet = false;
    for (std::size_t i = 0; i < kGunFlags.size(); ++i) {
        if (kGunFlags[i].equipmentId == equipmentId && !_gunUsedFlags[i]) {
            _gunUsedFlags[i] = true;
            newlySet = true;
        }
    }
    updateAchievementScoreWithId(6, static_cast<int32_t>(std::count(_gunUsedFlags.begin(), _gunUsedFlags.end(), true)));
    if (newlySet)
        saveAchievementCustomData();
}

void GameCenterHelper::zombieCardShared() { updateAchievementScoreWithId(38, 1); }

// Defaults come first, so that their records stand at the front in a fixed order and exist even
// when there is no file. Values from the files are set directly, without queueing a report.
void GameCenterHelper::loadAchievements()
{
    loadDefaultAchievementData();
    const engine::ValueMap progress = qv::SaveLoadWrapper::loadDictionary(kProgressFile);
    if (!progress.empty())
        updateAchievementDataWithDictionary(progress);
    const engine::ValueMap custom = qv::SaveLoadWrapper::loadDictionary(kCustomDataFile);
    if (!custom.empty())
        updateAchievementCustomDataWithDictionary(custom);
}

void GameCenterHelper::loadDefaultAchievementData()
{
    for (const AchievementIds id : kDefaultAchievements)
        achievementDataWithAchievementId(id);
}

bool GameCenterHelper::saveAchievementData() const
{
    const bool written = qv::SaveLoadWrapper::writeDictionary(createAchievementDataDictionary(), kProgressFile);
    _progressFileUnwritten = !written;
    return written;
}

bool GameCenterHelper::saveAchievementCustomData() const
{
    // Building the dictionary from memory means a repeated write stores the latest counters, not
    // those of the failed attempt.
    const bool written = qv::SaveLoadWrapper::writeDictionary(createAchievementCustomDataDictionary(), kCustomDataFile);
    _customFileUnwritten = !written;
    return written;
}

// Writes just the files whose last write failed; a success clears the flag inside the save method,
// so calling this repeatedly costs nothing more.
void GameCenterHelper::saveUnwrittenFiles() const
{
    if (_progressFileUnwritten)
        saveAchievementData();
    if (_customFileUnwritten)
        saveAchievementCustomData();
}

void GameCenterHelper::saveUnwrittenFilesOfShared()
{
    // Before the shared keeper exists nothing can be unwritten, and making one here would load the
    // files as a side effect.
    if (sharedMade)
        sharedMade->saveUnwrittenFiles();
}

engine::ValueMap GameCenterHelper::createAchievementDataDictionary() const
{
    engine::ValueMap dictionary;
    for (const AchievementPtr& achievement : _achievements) {
        if (!achievement->saveString.empty())
            dictionary[achievement->saveString] = engine::Value(achievement->progress);
    }
    return dictionary;
}

// The keys have to match those in updateAchievementCustomDataWithDictionary, which reads the same
// dictionary back.
engine::ValueMap GameCenterHelper::createAchievementCustomDataDictionary() const
{
    engine::ValueMap dictionary;
    for (std::size_t i = 0; i < kGunFlags.size(); ++i)
        dictionary[kGunFlags[i].key] = engine::Value(_gunUsedFlags[i]);
    dictionary["sda6"] = engine::Value(_productsSoldTotal);
    dictionary["sda7"] = engine::Value(_animalsKilled);
    dictionary["sda8"] = engine::Value(_armoursBroken);
    dictionary["sda12"] = engine::Value(_harpoonHeadshots);
    dictionary["sda9"] = engine::Value(_carriedOverScore);
    dictionary["sda14"] = engine::Value(_currentScore);
    return dictionary;
}

void GameCenterHelper::updateAchievementDataWithDictionary(const engine::ValueMap& dictionary)
{
    for (const auto& [key, value] : dictionary) {
        const AchievementIds id = AchievementData::achievementIdWithSaveString(key);
        // Keys without a row are skipped, so an unfamiliar entry in a file creates no record.
        if (id == 0)
            continue;
        const AchievementPtr record = achievementDataWithAchievementId(id);
        // A value that cannot be read as an integer leaves the record's progress as it is.
        if (QVUtils::isValueIntCompatible(value))
            record->progress = QVUtils::getIntFromValue(value);
    }
}

// Merges into what is in memory: absent, wrongly typed, zero or negative entries leave a counter
// alone. A caller that wants the dictionary to replace the counters has to zero them beforehand.
void GameCenterHelper::updateAchievementCustomDataWithDictionary(const engine::ValueMap& dictionary)
{
    for (std::size_t i = 0; i < kGunFlags.size(); ++i) {
        const auto found = dictionary.find(kGunFlags[i].key);
        if (found == dictionary.end())
            continue;
        const engine::Value::Type type = found->second.getType();
        // Other types, text for instance, leave the flag as it was.
        if (type == engine::Value::Type::INTEGER || type == engine::Value::Type::BOOLEAN)
            _gunUsedFlags[i] = found->second.asBool();
    }
    const auto positiveCounter = [&dictionary](const char* key, int32_t& field) {
        const engine::Value value = QVUtils::getFromDictionary(dictionary, key);
        if (QVUtils::isValueIntCompatible(value) && QVUtils::getIntFromValue(value) > 0)
            field = QVUtils::getIntFromValue(value);
    };
    positiveCounter("sda6", _productsSoldTotal);
    positiveCounter("sda7", _animalsKilled);
    positiveCounter("sda8", _armoursBroken);
    positiveCounter("sda12", _harpoonHeadshots);

    const engine::Value score = QVUtils::getFromDictionary(dictionary, "sda14");
    // Presence is judged apart from the value: with "sda14" at 0 and "sda9" at 500, the score is
    // left unchanged and the 500 is ignored.
    const bool scorePresent = QVUtils::isValueIntCompatible(score);
    if (scorePresent && QVUtils::getIntFromValue(score) > 0)
        _currentScore = QVUtils::getIntFromValue(score);
    // The carried-over score only counts in files that do not yet hold the score itself.
    if (!scorePresent)
        positiveCounter("sda9", _carriedOverScore);
}

engine::ValueMap GameCenterHelper::getAchievementProgressDataDictionary() const
{
    return {{kProgressFile, engine::Value(createAchievementDataDictionary())},
            {kCustomDataFile, engine::Value(createAchievementCustomDataDictionary())}};
}

// The reset and the defaults come before the checks, so a dictionary without the combined map
// still discards the current state. The two sections are then applied independently, and one may
// be absent.
void GameCenterHelper::updateAchievementProgressDataWithDictionary(const engine::ValueMap& dictionary)
{
    resetAchievements();
    loadDefaultAchievementData();
    const engine::Value combined = QVUtils::getFromDictionary(dictionary, kCombinedKey);
    if (combined.getType() != engine::Value::Type::MAP)
        return;
    const engine::ValueMap& inner = combined.asValueMap();
    const engine::Value progress = QVUtils::getFromDictionary(inner, kProgressFile);
    if (progress.getType() == engine::Value::Type::MAP)
        updateAchievementDataWithDictionary(progress.asValueMap());
    const engine::Value custom = QVUtils::getFromDictionary(inner, kCustomDataFile);
    if (custom.getType() == engine::Value::Type::MAP)
        updateAchievementCustomDataWithDictionary(custom.asValueMap());
}

void GameCenterHelper::resetToDefaultProgress()
{
    // Cleared before loading because the load takes over positive counters only and could not
    // bring one back to zero by itself.
    _gunUsedFlags.fill(false);
    _productsSoldTotal = _animalsKilled = _armoursBroken = _harpoonHeadshots = 0;
    _currentScore = _carriedOverScore = 0;
    // The queue shares its records with _achievements, so both are emptied together; a record left
    // waiting would otherwise be reported with progress from before the reset.
    _pendingReports.clear();
    _achievements.clear();
    loadAchievements();
}
