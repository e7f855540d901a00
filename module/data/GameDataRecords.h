#pragma once
// The plain records of the player record, each with the image layout of its save section.
// Construction values are the ones a fresh record has before a restore fills it; the new-player
// values that a missing section gets are applied by GameData.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SaveImageReader;
class SaveImageWriter;
class ZombieInfoForGameplay;

/// The factory counter's state ("KIOSK_INFO", 25 bytes, Base64 without compression).
struct GameDataForKiosk {
    static constexpr std::size_t kImageSize = 25;

    int32_t lastProductId = 0;
    double lastSaveTime = 0;
    bool factoryHintFlag = false;
    double lastPopupTime = 0;
    int32_t kioskLevelValue = 0;
    /// Not saved.
    double popupInterval = 3600.0;
    /// The mysterious zombie kind (31 to 35) whose machine the factory scrolls to when it opens; 0 none. Not saved.
    int32_t pendingMysteriousKind = 0;

    /// The saved fields in image order, for both directions (GameDataRecords.cpp).
    template <typename Io, typename Self>
    static void layout(Io& io, Self& self);
    void writeImage(SaveImageWriter& writer) const;
    void readImage(SaveImageReader& reader);
};

/// The home-base defence ("ZOMBIE_WAVE_INFO").
struct GameDataForZombieWave {
    bool active = false;
    int32_t waveNumber = 0;
    int32_t health = 0;
    int32_t maxHealth = 0;
    int32_t resetCount = 0;
    /// Day stamp of the last restore, "%d-%d-%d-%d-%d-%d".
    std::string resetStamp;

    /// The saved fields in image order, for both directions (GameDataRecords.cpp).
    template <typename Io, typename Self>
    static void layout(Io& io, Self& self);
    void writeImage(SaveImageWriter& writer) const;
    void readImage(SaveImageReader& reader);

    // The wave rules (GameDataWaves.cpp).
    /// Back to wave 0 with full health, one restore used (never below 0); not saved here.
    void restore();
    /// Full defence health.
    void fullHealth();
};

/// One search drone; its 17-byte entry of "DROID_INFO" is read by GameData, which applies the drone rules.
struct GameDataForDroids {
    static constexpr std::size_t kEntrySize = 17;

    int32_t droidType = 0;
    int32_t theme = 0;
    float findInterval = 900.0f;
    bool hasFoundZombies = false;
    float spotX = 0;
    float spotY = 0;
    int32_t droidId = 0;

    /// The saved fields in image order, for both directions (GameDataRecords.cpp).
    template <typename Io, typename Self>
    static void layout(Io& io, Self& self);

    // The drone rules (GameDataDroids.cpp); not saved.
    /// Set with `hasFoundZombies` when the drone was bought already full.
    bool foundAtPurchase = false;
    /// The zombies the drone found.
    std::vector<std::shared_ptr<ZombieInfoForGameplay>> foundZombies;
    /// A new drone of the type with a 900-second interval.
    static std::shared_ptr<GameDataForDroids> create(int32_t droidType);
    /// Sends the drone to an area and takes the area's interval.
    void updateCurrentTheme(int32_t newTheme);
};

/// One accessory the player knows ("ACCESSORY_INFO" entry: 2-character id, bought flag).
struct GameDataForAccessory {
    static constexpr std::size_t kEntrySize = 3;

    int32_t accessoryId = 0;
    std::string textId;
    bool bought = false;
    /// Usable for one hunt after a reward video (not saved; cleared when a hunt ends).
    bool probation = false;

    /// The saved fields in image order, for both directions (GameDataRecords.cpp).
    template <typename Io, typename Self>
    static void layout(Io& io, Self& self);
};

/// One equipment item the player knows ("EQUIPMENT_INFO" entry, 14 bytes).
struct GameDataForEquipment {
    static constexpr std::size_t kEntrySize = 14;

    /// Units held of a consumable, never below 0.
    int8_t amount = 0;
    double timeStamp = 0;
    bool bought = false;
    uint8_t upgradeLevel1 = 0;
    uint8_t upgradeLevel2 = 0;
    std::string textId;
    int32_t equipmentId = 0;
    int32_t ammoId = 0;
    int32_t sortValue = 0;
    /// The design-record key derived from the text id.
    std::string infoId;
    /// On trial: a reward video lent a full stock for the coming hunt, which carries the item with 5 whether
    /// owned or not (not saved; cleared when a hunt ends).
    bool fullAmmoBought = false;

    /// The saved fields in image order, for both directions (GameDataRecords.cpp).
    template <typename Io, typename Self>
    static void layout(Io& io, Self& self);
    /// Writes the saved fields of the entry.
    void writeEntry(SaveImageWriter& writer) const;
    /// Reads the saved fields of the entry; the design fields are the caller's.
    void readEntry(SaveImageReader& reader);
};

/// One home-base plant (its 50-byte entry of "HOME_LAND").
struct FactoryDataObject {
    static constexpr std::size_t kEntrySize = 50;

    int32_t plantType = 5;
    int32_t resourceSlot = -1;
    /// Only the first is saved.
    std::array<int32_t, 5> readyAmount{};
    uint8_t readyCount = 0;
    /// -1 while the plant has no workers.
    int32_t cycleYield = -1;
    /// Not saved.
    float arsenalTimeFactor = 0;
    float bonusValue = 0;
    float speedFactor = 0;
    /// 1 to 9.
    uint8_t plantLevel = 1;
    /// Seconds since the epoch; 0 while idle.
    int32_t productionEnd = 0;
    int32_t lastAccrual = 0;
    float accruedAmount = 0;
    /// Cleared on a new day.
    int32_t speedUpsToday = 0;
    /// Not saved.
    bool gathered = false;
    /// Not saved.
    bool canLevelUp = false;

    /// The saved fields in image order, for both directions (GameDataRecords.cpp).
    template <typename Io, typename Self>
    static void layout(Io& io, Self& self);
    void writeEntry(SaveImageWriter& writer) const;
    void readEntry(SaveImageReader& reader);
};

/// The five plants and the four plant resources ("HOME_LAND").
struct GameDataForHome {
    static constexpr int kPlantCount = 5;

    std::vector<std::shared_ptr<FactoryDataObject>> plants;
    int32_t power = 0;
    int32_t smelting = 0;
    int32_t laboratory = 0;
    int32_t water = 0;

    /// The saved fields in image order, for both directions (GameDataRecords.cpp): exactly five plants
    /// are read, whatever number an image was written with.
    template <typename Io, typename Self>
    static void layout(Io& io, Self& self);
    void writeImage(SaveImageWriter& writer) const;
    void readImage(SaveImageReader& reader);
};

/// Best results against the bosses of the boss challenges and the milestones claimed ("BOSS_CHALLENGE", 130 bytes).
struct BossChallengeInfo {
    static constexpr std::size_t kImageSize = 130;

    std::array<int32_t, 25> bestResults{};
    std::array<bool, 30> milestonesClaimed{};

    /// The saved fields in image order, for both directions (GameDataRecords.cpp).
    template <typename Io, typename Self>
    static void layout(Io& io, Self& self);
    void writeImage(SaveImageWriter& writer) const;
    void readImage(SaveImageReader& reader);
};

/// One drone search timer of the general record.
struct DroidSearchTimer {
    double searchStart = 0;
    /// Seconds credited to the search.
    double searchAdvance = 0;
};

/// Cash, level, counters, drone timers and capacity ("GENERAL_INFO", 400 bytes). Construction values are all 0.
struct GameDataForGeneralInfo {
    static constexpr std::size_t kImageSize = 400;

    int32_t cash = 0;
    int32_t travelBadges = 0;
    int64_t cashEarnedTotal = 0;
    int64_t cashEarnedSinceLevelUp = 0;
    int32_t playerLevel = 0;
    int32_t reservedA = 0;
    int32_t levelCounterC = 0;
    int32_t cashBoughtSinceLevelUp = 0;
    int32_t cashBoughtTotal = 0;
    int64_t cashSpentSinceLevelUp = 0;
    int64_t cashSpentTotal = 0;
    /// The score reported for achievement 27; only a restored save sets it.
    int32_t achievementCounter = 0;
    int32_t levelCounterA = 0;
    int32_t zombiesTowardPremium = 0;
    int32_t premiumFromZombies = 0;
    int32_t premiumFromLevelUps = 0;
    int32_t storedSinceLevelUp = 0;
    int32_t storedTotal = 0;
    int32_t levelStartsSinceLevelUp = 0;
    int32_t levelStartsTotal = 0;
    std::array<int32_t, 5> missionScores{};
    std::array<int32_t, 5> missionBaseScores{};
    /// Settled target of the level's sell-any ratio mission; 0 when none is settled.
    int32_t anyProductMissionTarget = 0;
    /// Settled targets of sell-product-type ratio missions at index 0, 1, and 2 or higher; 0 when none.
    std::array<int32_t, 3> productMissionTargets{};
    int32_t openedCardCount = 0;
    /// The normal drone of theme t uses timer t.
    std::array<DroidSearchTimer, 10> droidTimers{};
    int32_t levelsBeforePartDrop = 0;
    bool partDropped = false;
    std::array<bool, 5> mysteriousCaught{};
    std::array<int32_t, 5> perfectHunts{};
    bool reservedFlag = false;
    int32_t totalProductsMade = 0;
    int32_t zombieCapacity = 0;
    /// "MACHINE_DATA" carries the four counters per machine.
    bool machineDataExtended = false;
    int32_t reservedB = 0;
    int32_t productionsFinished = 0;
    /// The five holiday machine parts (part ids 9 to 13).
    std::array<int32_t, 5> newYearParts{};
    int32_t reservedC = 0;
    int32_t fireCrackers = 0;
    /// Boss-drone hunts started. The section's layout has no place for it: held in memory only, never in the image,
    /// so the saved section stays the one other clients read; a restore's record starts it at 0.
    int32_t bossBattlesStarted = 0;

    /// The saved fields in image order, for both directions (GameDataRecords.cpp).
    template <typename Io, typename Self>
    static void layout(Io& io, Self& self);
    void writeImage(SaveImageWriter& writer) const;
    void readImage(SaveImageReader& reader);
};

/// Selections, day stamps, daily counters and summon chances ("MISC_DATA", sequential with short texts).
struct GameDataForMiscData {
    /// The image with every day stamp empty.
    static constexpr std::size_t kImageSizeWithoutTexts = 162;

    int32_t primaryWeaponId = -1;
    /// -3 for none.
    int32_t secondaryWeaponId = -1;
    /// -3 for none.
    int32_t specialEquipmentId = -1;
    int32_t selectedAccessoryId = 0;
    int32_t selectedShipId = 0;
    int32_t updateNum = 0;
    /// Written twice in the image; the later copy wins on reading.
    int32_t spareCount = 0;
    std::string speedUpDayStamp;
    std::string halfPriceDayStamp;
    std::string specialBossStamp;
    std::string blackMarketStamp;
    int32_t dailyAllowanceA = 10;
    int32_t dailyAllowanceB = 5;
    int32_t blackMarketBuysLeft = 5;
    int32_t remainingTimes = 2;
    /// Step of the mysterious-summon ladder this week, 0 to 23.
    int32_t mysteriousSummons = 0;
    std::string mysteriousWeekStamp;
    int32_t mysteriousSummonsB = 0;
    std::array<double, 5> mysteriousChances{0.02, 0.01, 0.02, 0.02, 0.03};
    /// The special kind (36 to 39) whose part drops at weight 1 instead of 3; only a restored save sets it.
    int32_t specialPartDropValue = 0;
    std::array<int32_t, 3> keptValues{};
    int32_t lastMapZombieKind = 0;
    bool keptFlag = false;
    /// Seconds since the epoch when the record was first made; saved widened to 64 bits.
    int32_t createdTime = 0;
    int32_t newLevelPackageStep = 1;
    int32_t signInDay = 0;
    int32_t signInValueB = 0;
    int32_t onlineRewardIndex = 1;
    /// Counted down each second to -6.
    int32_t onlineCountdown = 0;
    int32_t playTimeWall = 0;
    int32_t playTimeFrames = 0;
    /// Day of month of the last play.
    int32_t lastPlayDay = 0;

    /// The saved fields in image order, for both directions (GameDataRecords.cpp).
    template <typename Io, typename Self>
    static void layout(Io& io, Self& self);
    void writeImage(SaveImageWriter& writer) const;
    void readImage(SaveImageReader& reader);
};

/// One daily challenge (a 56-byte entry of "COMPETITION_INFO").
struct GameDataForChallengeItem {
    static constexpr std::size_t kEntrySize = 56;

    int32_t type = 0;
    int32_t subType = 0;
    /// Seconds.
    int32_t timeLimit = 0;
    double startTime = 0;
    int32_t target = 0;
    int32_t score = 0;
    bool rewardClaimed = false;
    /// 0 new, 1 changed, 2 success, 3 failed, 4 in progress, 5 canceled.
    int32_t status = 0;
    int32_t difficulty = 1;
    int32_t opportunities = 0;
    int32_t levelsCompleted = 0;
    int32_t lastLevelOpportunities = 0;
    int32_t levelOpportunities = 0;
    bool timedOut = false;
    bool changed = false;
    bool finishShown = false;
    /// Not saved.
    int32_t points = 0;
    /// Not saved.
    double endTime = 0;

    /// The saved fields in image order, for both directions (GameDataRecords.cpp).
    template <typename Io, typename Self>
    static void layout(Io& io, Self& self);
    void writeEntry(SaveImageWriter& writer) const;
    void readEntry(SaveImageReader& reader);

    // The daily-challenge rules (GameDataChallenges.cpp, GameDataChallengeTexts.cpp).
    /// A fresh challenge: type and sub-type 0, difficulty 1, an hour's time limit.
    void init();
    std::shared_ptr<GameDataForChallengeItem> copy() const;
    /// Copies every field of the other challenge.
    void updateDataWithData(const GameDataForChallengeItem& other);
    /// Seconds left of a challenge in progress; a challenge whose hour ran out fails here.
    int32_t timeLeftForChallenge();
    /// Seconds until a failed challenge is offered again; it becomes new here when they are over.
    int32_t timeUntilChallengeRefresh();
    /// Adds points, never past the target.
    void increaseScore(int32_t points);
    /// Sets the score, never past the target; reaching it is a success.
    void updateCurrentScoreTo(int32_t score);
    void challengeCanceled() { score = 0; }
    std::string titleString() const;
    std::string descriptionString() const;
    std::string titleLabelForProgressBar() const;
    std::string trackingNameString() const;
    std::string iconFrameName() const;
    std::string statusString() const;
    std::string difficultyNameString() const;
    void printDescription() const {}
};

/// League values and the daily challenges ("COMPETITION_INFO"). Construction values are all 0.
struct GameDataForCompetitionInfo {
    int32_t competitionValueA = 0;
    int32_t winStreak = 0;
    int32_t successCount = 0;
    int32_t failCount = 0;
    /// Midnight of the day the challenges belong to.
    double dayStamp = 0;
    std::array<int32_t, 4> rankValues{};
    bool rankFlag = false;
    std::vector<std::shared_ptr<GameDataForChallengeItem>> history;
    std::shared_ptr<GameDataForChallengeItem> currentChallenge;
    /// Not saved.
    bool nextDayFlag = false;

    /// The saved fields in image order, for both directions (GameDataRecords.cpp).
    template <typename Io, typename Self>
    static void layout(Io& io, Self& self);
    /// Writes fields 1 to 7, the challenge list and the current challenge.
    void writeImage(SaveImageWriter& writer) const;
    /// Reads the whole image; a challenge count that cannot fit fails the reader.
    void readImage(SaveImageReader& reader);
};

/// One zombie loaded into a machine slot.
struct ZombieDataObject {
    int32_t zombieId = 0;
};

/// A machine's ended batch whose last products still wait in the pipes or on the counter, as it stood at
/// its last release. Not saved as such: the machine's entry is written as this batch still running, with
/// only the paid products released, until the last of them is sold or the machine takes its next load; a
/// restart then makes the unsold ones again instead of losing them.
struct WaitingMachineBatch {
    bool boosted = false;
    double productionStart = 0;
    uint8_t released = 0;
    std::array<std::vector<std::shared_ptr<ZombieDataObject>>, 3> zombieSlots;
    /// The machine's finished-batch count before this batch ended; the products of the batch carry it.
    int32_t productCount = 0;
    int32_t unsoldProducts = 0;
    int32_t unsoldCoins = 0;
};

/// The player's record of one juice machine (its entry of "MACHINE_DATA" is 31 or 47 bytes).
struct GameDataForMachine {
    static constexpr std::size_t kShortEntrySize = 31;
    static constexpr std::size_t kExtendedEntrySize = 47;
    static constexpr int kSlotCount = 3;

    std::string textId;
    int32_t machineId = 0;
    /// Copied from the machine's design record at every load; index 5 is the product type.
    std::array<int32_t, 9> designValues{};
    bool bought = false;
    uint8_t productLevel = 0;
    uint8_t speedLevel = 0;
    double stateTime = 0;
    bool producing = false;
    /// Products of the running production already paid by the factory's pay-out.
    uint8_t machineValueA = 0;
    bool boosted = false;
    /// Products paid while the factory was not shown.
    uint8_t machineValueB = 0;
    double productionStart = 0;
    std::array<std::vector<std::shared_ptr<ZombieDataObject>>, kSlotCount> zombieSlots;
    int32_t productCount = 0;
    int32_t machineCounterB = 0;
    int32_t machineCounterC = 0;
    int32_t machineCounterD = 0;
    /// Released products of the running batch not yet sold (in the pipes or on the counter), and their
    /// coins. Not saved: the saved released count leaves them out, so a restart makes them again instead
    /// of losing or paying them twice.
    int32_t unsoldProducts = 0;
    int32_t unsoldCoins = 0;
    /// Set from the end of a batch with unsold products until they are sold or the next load. Not saved.
    std::shared_ptr<WaitingMachineBatch> waitingBatch;

    /// The product type among the design values.
    int32_t productType() const { return designValues[5]; }

    /// The saved fields in image order, for both directions (GameDataRecords.cpp); an entry of an older
    /// image lacks the four counters.
    template <typename Io, typename Self>
    static void layout(Io& io, Self& self, bool withCounters);
    /// Writes the 47-byte entry, the four counters included.
    void writeEntry(SaveImageWriter& writer) const;
    /// Reads one entry; the counters only when the image carries them.
    void readEntry(SaveImageReader& reader, bool withCounters);
};

/// The list sections ("ACCESSORY_INFO", "EQUIPMENT_INFO", "DROID_INFO"): an int32 count, then the
/// entries by their layout. Reading empties the list first; a count that cannot fit fails the reader.
template <typename Record>
void writeRecordList(SaveImageWriter& writer, const std::vector<std::shared_ptr<Record>>& list);
template <typename Record>
void readRecordList(SaveImageReader& reader, std::vector<std::shared_ptr<Record>>& list);
