#pragma once
// The one shared player record: everything the player owns and has done, and the rules that change it.
// Every rule saves the section it changed at once. The rules are split over several .cpp files by
// concern (GameDataSections.cpp, GameDataCurrencies.cpp, GameDataStoredZombies.cpp, ...); a rule
// family added later gets its own GameData<Concern>.cpp beside them.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "module/data/GameDataRecords.h"
#include "module/data/StoredZombiesDataObject.h"
#include "module/util/Json.h"

namespace engine {
class EventListenerCustom;
}
class GameDataLonge;
class ProductOrderData;
class SaveImageReader;
class SaveImageWriter;
class ZombieInfoForGameplay;
struct MachinePartsInfo;

/// The player record. Made on first use through `sharedData` and kept for the whole run.
class GameData : public engine::Node {
public:
    /// Keys of the save sections, in restore order.
    static constexpr const char* kTutorialsKey = "TUTORIALS";
    static constexpr const char* kMiscDataKey = "MISC_DATA";
    static constexpr const char* kGeneralInfoKey = "GENERAL_INFO";
    static constexpr const char* kHomeLandKey = "HOME_LAND";
    static constexpr const char* kAccessoryInfoKey = "ACCESSORY_INFO";
    static constexpr const char* kEquipmentInfoKey = "EQUIPMENT_INFO";
    static constexpr const char* kZombieDataKey = "ZOMBIE_DATA";
    static constexpr const char* kKioskInfoKey = "KIOSK_INFO";
    static constexpr const char* kCompetitionInfoKey = "COMPETITION_INFO";
    static constexpr const char* kBossChallengeKey = "BOSS_CHALLENGE";
    static constexpr const char* kMachineDataKey = "MACHINE_DATA";
    static constexpr const char* kZombieWaveInfoKey = "ZOMBIE_WAVE_INFO";
    static constexpr const char* kDroidInfoKey = "DROID_INFO";
    static constexpr const char* kUserDefaultKey = "USER_DEFAULT";
    static constexpr const char* kAdInfoKey = "DATA_AD_INFO";
    /// The pending-order file in the writable folder, and its one key.
    static constexpr const char* kOrderFileName = "poraefodrfdp";

    /// The shared record, made and set up on first use; empty when the engine refuses to initialise it.
    static std::shared_ptr<GameData> sharedData();

    bool init() override;
    /// Paces the online-reward countdown (1 s) and the uploads (10 s) by the wall clock.
    void update(float dt) override;
    /// Sends the pending upload batch and marks the record as in the background.
    void enteredBackground();
    /// Ignores the time spent in the background and runs the account record's foreground checks.
    void enteredForeground();
    /// Drops the player's progress; the next restore rebuilds it. The per-frame update stays stopped.
    void resetCurrentGameProgressWithDefaultData();

    // Tutorials.
    /// The completed tutorial ids, shared.
    const std::shared_ptr<std::set<uint8_t>>& completedTutorials() const { return _completedTutorials; }
    bool isTutorialCompleted(uint8_t tutorialId) const;
    /// Marks the tutorial completed; saves "TUTORIALS" only when it was new.
    void updateTutorialAsCompleted(uint8_t tutorialId);
    /// Forgets the tutorial; saves "TUTORIALS" only when it was there.
    void removeCompletedTutorial(uint8_t tutorialId);

    // Machine ids.
    /// "mA" to "mZ" for 1 to 26, "ma" to "mx" for 27 to 50, "m~" for 52; empty for any other id.
    std::string machineIdStringWithIdNumber(int32_t machineId) const;
    /// The id of a machine text id; 0 when the text is not in the table.
    int32_t machineIdNumberWithString(const std::string& textId) const;
    bool isValidMachineIdString(const std::string& textId) const;
    /// The player's machine with that text id, or empty.
    std::shared_ptr<GameDataForMachine> machineDataWithIdString(const std::string& textId) const;
    /// The player's machines in table order.
    const std::vector<std::shared_ptr<GameDataForMachine>>& machineDataArray() const { return _machines; }

    /// The host's version code and version name, and the hardware's device id.
    int32_t currentGameVersionInteger() const;
    std::string currentGameVersionString() const;
    std::string currentDeviceId() const;

    // The city event banner.
    /// True from 21 October 2019 to 3 November 2019 inclusive, local time.
    bool breltoEventIsActivating() const;
    bool needShowBreltoEvent() const { return breltoEventIsActivating() && !_breltoEventShown; }
    void breltoEventShowed() { _breltoEventShown = true; }

    // The member records; empty until the first restore.
    const std::shared_ptr<GameDataForGeneralInfo>& getGeneralInfo() const { return _generalInfo; }
    const std::shared_ptr<GameDataForMiscData>& getMiscData() const { return _miscData; }
    const std::shared_ptr<GameDataForHome>& getHomeData() const { return _home; }
    const std::shared_ptr<GameDataForKiosk>& getKioskInfo() const { return _kiosk; }
    const std::shared_ptr<GameDataForCompetitionInfo>& getCompetitionInfo() const { return _competition; }
    const std::shared_ptr<GameDataForZombieWave>& getZombieWaveData() const { return _zombieWave; }
    const std::shared_ptr<BossChallengeInfo>& bossChallengeInfo() const { return _bossChallenge; }
    const std::vector<std::shared_ptr<GameDataForEquipment>>& equipmentDataArray() const { return _equipment; }
    const std::vector<std::shared_ptr<GameDataForAccessory>>& accessoryDataArray() const { return _accessories; }
    const std::vector<std::shared_ptr<GameDataForDroids>>& normalDroids() const { return _normalDroids; }
    const std::vector<std::shared_ptr<GameDataForDroids>>& bossDroids() const { return _bossDroids; }
    /// The stored zombies in storage order.
    const std::vector<StoredZombiePtr>& getStoredZombies() const { return _storedZombies; }
    int32_t zombiesStoredTotal() const { return _zombiesStoredTotal; }
    int32_t zombiesStoredFromHunts() const { return _zombiesStoredFromHunts; }
    /// The player level from the general record (0 before the first restore).
    int32_t playerLevel() const;
    /// The player levels at which the areas and the leaderboards open.
    static constexpr int32_t levelWhenBeachUnlocks() { return 18; }
    static constexpr int32_t levelWhenSnowUnlocks() { return 32; }
    static constexpr int32_t levelWhenCityUnlocks() { return 46; }
    static constexpr int32_t levelWhenLagoonUnlocks() { return 68; }
    static constexpr int32_t levelWhenLeaderboardsUnlocks() { return 6; }
    /// Whether a shortage of currency opens the shortage popup.
    bool shortagePopupAllowed() const { return _shortagePopupAllowed; }
    bool isInBackground() const { return _inBackground; }
    /// The most old challenges the daily-challenge rules keep.
    int32_t challengeChoiceCount() const { return _challengeChoiceCount; }

    // Saving: each builds its section and hands it to the server client's upload batch.
    void saveCompletedTutorials();
    void saveMiscData();
    void saveGeneralData();
    void saveHomeData();
    void saveAccessoryData();
    void saveEquipmentData();
    void saveZombieData();
    /// Stamps the kiosk's `lastSaveTime` first.
    void saveKioskData();
    void saveCompetitionData();
    void saveBossChallengeTimeData();
    /// Sets `machineDataExtended` and saves "GENERAL_INFO" the first time.
    void saveMachineData();
    void saveZombieWaveData();
    void saveDroidData();
    /// Stamps the machine's `stateTime` and saves "MACHINE_DATA" when asked; nothing for a machine without text id.
    void saveMachineDataWithObject(const std::shared_ptr<GameDataForMachine>& machine, bool save);
    /// The "TUTORIALS" text: the completed ids in ascending order.
    std::string createTutorialsDataDictionary() const;
    /// The finished "ZOMBIE_DATA" text; empty when packing failed.
    std::string createZombieDataArray() const;

    // Restoring.
    /// Rebuilds the whole record from section key/text pairs in restore order; a missing or damaged
    /// section gets the new-player defaults.
    void updateGameProgressWithDictionary(const json11::Json& pairs);
    /// Adds every missing accessory, sorts the list by design order and recomputes the accessory bonuses.
    void updateAccessoryDefaultInfo();
    /// Adds every missing equipment item and sorts the list by design order.
    void updateEquipmentDefaultInfo();
    /// Makes machine `textId` for the restore: read from the section's entries when given (their four
    /// counters too when the entries carry them), else with new-player values.
    void machineDataWithIdString(const std::string& textId, SaveImageReader* entries, bool withCounters);

    // Stored zombies.
    /// Adds the bonus of one skill to the zombie's stat bonuses.
    static void setZombieStatIncrease(StoredZombiesDataObject& zombie, int32_t skill);
    /// Gives the zombie the next serial number of this run.
    void setStoreZombieOnlyID(StoredZombiesDataObject& zombie);
    /// Stores one zombie of the gameplay record's kind by the catch rules.
    void addZombieToStorageWithZombieInfo(const std::shared_ptr<ZombieInfoForGameplay>& zombie);
    /// Stores count zombies of the kind by the catch rules and writes the last one's quality and level back.
    void addZombieToStorageWithZombieInfo(const std::shared_ptr<ZombieInfoForGameplay>& zombie, int32_t count);
    /// Stores a hunt's catches; kinds not yet unlocked are dropped but counted in the totals.
    void addZombiesToStorageWithZombieInfo(const std::vector<StoredZombiePtr>& caught);
    /// Stores count zombies of a kind and quality, the level by the catch rule.
    std::vector<StoredZombiePtr> addZombieToStorageWithZombieID(int32_t zombieId, int32_t quality, int32_t count);
    /// Stores count zombies of a kind, quality and level (1 for quality 1); returns the new records.
    std::vector<StoredZombiePtr> addZombieToStorageWithZombieID(int32_t zombieId, int32_t quality, int32_t level,
                                                                int32_t count);
    /// Stores count special zombies (kinds 36 to 41) with quality 5, level 1 and their fixed skills.
    void addSpecialZombieToStorageWithZombieID(int32_t zombieId, int32_t count);
    /// Hands ten random boss zombies to the running hunt's catch list.
    void addZombieToStorageForBoss(const std::shared_ptr<ZombieInfoForGameplay>& zombie);
    void storeZombieSetQuality(StoredZombiesDataObject& zombie);
    void storeZombieSetLevel(StoredZombiesDataObject& zombie);
    void storeZombieSetAttribute(StoredZombiesDataObject& zombie);
    void storeZombieSetSkill(StoredZombiesDataObject& zombie);
    void bossZombieSetQuality(StoredZombiesDataObject& zombie);
    void bossZombieSetLevel(StoredZombiesDataObject& zombie);
    /// The first stored zombie of the kind, or empty.
    StoredZombiePtr getStoredZombieDataWithZombieId(int32_t zombieId) const;
    /// For a valid kind: marks the stored one, or stores the given record when none is there.
    void replaceStoredZombieWithDataObject(const StoredZombiePtr& zombie);
    /// Replaces the whole storage list and saves.
    void replaceStoredZombiesWithArray(const std::vector<StoredZombiePtr>& zombies);
    /// Quality descending, then level descending.
    void sortStoredZombies();
    /// Kinds 1 to 29, 31 to 35, 5000, 5010 and 5020.
    static bool isValidZombieId(int32_t zombieId);
    void raiseCaughtZombiesCount();
    void raiseLevelStartTimeCount();
    /// Marks the mysterious zombie of themes 0 to 4 as caught (no save of its own).
    void MysteriousCatched(int32_t theme);
    /// The accessories' high-quality zombie bonus, as `updateStatIncreaseValues` last summed it.
    float statIncreaseHighQualityZombie() const { return _accessoryTotals.highQualityBonus; }
    /// A boss kind drawn by weight from the last boss line-up's kinds; kind 1 before any line-up.
    int32_t getbossidrandom();
    /// The boss kinds of the last boss line-up.
    std::vector<int32_t>& bossZombieIds() { return _bossZombieIds; }

    // Coins.
    int32_t currentCashAmount() const;
    /// Adds a positive amount; counted amounts also raise the earned sums.
    void addCashWithAmount(int32_t amount, bool counted);
    /// Takes at most the balance; counted amounts raise the spent sums; saves only when cash changed.
    void removeCashWithAmount(int32_t amount, bool counted);
    void updateCurrentCashAmount(int32_t value);
    /// Counts coins obtained by purchase; a positive amount is also added to the balance.
    void cashBoughtWithAmount(int32_t amount);
    int64_t earnedCashSinceLastLevelup() const;
    float globalMoneyRatio() const { return 1.0f; }
    /// The coin value of a caught zombie by its body template; 10 outside the templates.
    int32_t cashAmountForZombieInfo(const ZombieInfoForGameplay& zombie) const;
    /// The coin value of a body template.
    static int32_t cashAmountForZombieTemplate(int32_t actorTemplate);

    // Premium currency: held by the server; the local operations are inert.
    int32_t currentPremiumCurrencyAmount() const { return 0; }
    void updateCurrentPremiumCurrencyAmount(int32_t amount);
    void addPremiumCurrencyWithAmount(int32_t amount);
    void removePremiumCurrencyWithAmount(int32_t amount);
    void addEarnedPremiumCurrencyFromRankUp(int32_t amount);
    void addEarnedPremiumCurrencyFromZombies(int32_t amount);
    void addEarnedPremiumCurrencyFromLevelups(int32_t amount);
    int32_t currentZombieCountForPremiumCurrency() const;
    void updateCurrentZombieCountForPremiumCurrency(int32_t count);
    /// Zombies needed for the next premium-currency reward of a hunt.
    int32_t neededZombieCountForPremiumCurrency(bool next) const;

    // Stocks.
    /// Adds to the stock a `MachinePartIds` value names; `from` tells the server where a special part came from.
    void addMachinePartWithId(int32_t partId, int32_t amount, int32_t from);
    /// Takes machine parts from the four plant resources, never below 0.
    void removeMachineParts(const std::shared_ptr<MachinePartsInfo>& parts);
    void addMachinePart1Amount(int32_t amount);
    void addMachinePart2Amount(int32_t amount);
    void addMachinePart3Amount(int32_t amount);
    void addMachinekSmelting(int32_t amount);
    void addMachinekAllres(int32_t amount);
    void updateCurrentMachinePart1Amount(int32_t value);
    void updateCurrentMachinePart2Amount(int32_t value);
    void updateCurrentMachinePart3Amount(int32_t value);
    void updateCurrentMachinePart4Amount(int32_t value);
    int32_t currentMachinePart1Amount() const;
    int32_t currentMachinePart2Amount() const;
    int32_t currentMachinePart3Amount() const;
    int32_t currentMachinekSmelting() const;
    int32_t machinePart1Cost() const { return 10; }
    int32_t machinePart2Cost() const { return 20; }
    int32_t machinePart3Cost() const { return 30; }
    void addMachinePartFireCrackerAmount(int32_t amount);
    void expendMachinePartFireCrackerAmount(int32_t amount);
    int32_t currentMachinePartFireCrackerAmount() const;
    void addtravelBadgeAmount(int32_t amount);
    void expendtravelBadgeAmount(int32_t amount);
    int32_t currenttravelBadgeAmount() const;
    /// For ids 9 to 13, adds to that new-year counter; saves "GENERAL_INFO" for any id.
    void addHappyNewYearPartPartAmount(int32_t partId, int32_t amount);
    void expendHappyNewYearPartAmount(int32_t partId, int32_t amount);
    int32_t currentHappyNewYearPartAmount(int32_t partId) const;
    /// Changes nothing and saves "GENERAL_INFO".
    void addHappyNewYearPartPartAmount(int32_t amount);
    int32_t currentHappyNewYearPartAmount() const { return 0; }
    bool hasEnoughNewYearPartAmount(int32_t) const { return false; }
    void expendHappyNewYearPartAmount(int32_t) {}
    /// Saves "GENERAL_INFO" for a positive amount; no stocking count exists.
    void addchristmasStockingAmount(int32_t amount);
    int32_t currentchristmasStockingAmount() const { return 0; }
    void expendchristmasStockingAmount(int32_t) {}
    void expendSpecialZombiePartAmount(int32_t, int32_t) {}
    int32_t numberOfPlutoniumWithZombieId(int32_t) const { return 5; }
    int32_t currentzombieMaxLimit() const;
    /// Raises the stored-zombie capacity, capped at 4000.
    void adddzombieMaxLimit(int32_t amount);

    // Machine-part totals and drops.
    /// Parts needed for every upgrade of every machine; computed once per run.
    std::shared_ptr<MachinePartsInfo> totalMachinePartsNeeded();
    /// Parts the bought machines' upgrades consumed; computed once per run.
    std::shared_ptr<MachinePartsInfo> totalMachinePartsSpent();
    /// Parts still missing for the next upgrades the coins would pay; computed once per run.
    std::shared_ptr<MachinePartsInfo> totalMachinePartsPlayerCouldSpent();
    int32_t TotalMachinePartsSpent(const std::shared_ptr<GameDataForMachine>&) const { return 0; }
    void updateTotalMachinePartsSpent() {}
    void updateTotalMachinePartsPlayerCouldSpent() {}
    /// 0, 2 or 3: a part still short of its need; -1 when none is.
    int32_t randomMachinePartId();
    /// Starts a hunt's machine-part drop; answers the hunts still to wait or the zombies to catch.
    int32_t playerEnteredLevel(int32_t zombieCount);
    void calculateNewMachinePartDropRate();
    int32_t machinePartIdToDropFromZombie();
    int32_t numberOfLevelsBeforeMachinePartDrop() const;
    /// 15 (travel badge), 4 (firecracker) or -1.
    int32_t activitiesPartToDropFromZombie(int32_t theme);
    /// 5 to 8 in boss hunts, else -1.
    int32_t specialZombiePartToDropFromZombie();
    int32_t FirecrackerToDropFromZombie() const { return -1; }
    /// Refills the daily allowances on a new day (days counted in UTC+8).
    void updateLastSpecialAtHalfPrice();

    // Pending premium-currency orders.
    /// Appends the order and rewrites the order file; false when the file could not be written (the
    /// order stays pending in memory and the next write carries it).
    bool addOrderData(const std::shared_ptr<ProductOrderData>& order, bool flag);
    /// Removes the first order with the id and rewrites the file; nothing when none matches.
    void removeOrderDaataById(const std::string& orderId);
    std::shared_ptr<ProductOrderData> getProductOrderByid(const std::string& orderId) const;
    std::shared_ptr<ProductOrderData> getProductOrderProductId(const std::string& productId) const;
    const std::vector<std::shared_ptr<ProductOrderData>>& pendingOrders() const { return _pendingOrders; }
    /// Reads the order file when no order is pending.
    void loadOrderData();
    /// Writes the order file; false when the write failed.
    bool saveOrderData();
    /// The order file's dictionary: one row text per pending order under the file's key.
    engine::ValueMap createOrderDataDictionary() const;
    void updateOrderDataWithDictionary(const engine::ValueVector& values);
    /// Empties the pending list and rewrites the file.
    void clearOrderData();

    // The long-range record.
    /// Makes the long-range record when there is none.
    void loadLongData();
    const std::shared_ptr<GameDataLonge>& longData() const { return _longData; }

    // Rules of other families the restore runs; each lives in its family's file.
    void updateStatIncreaseValues();
    void FactoryStarToProduce();
    /// 1 when the misc record's speed-up day stamp lies on an earlier day (UTC+8) than now.
    int32_t checkToSpeedUpProductionNewDaty() const;
    void generateRandomChallenges();
    void checkIfChallengesAreOver();
    /// Adds a drone of the type unless the type is full; saves "DROID_INFO".
    void droidBoughtWithType(int32_t droidType, bool full);
    /// The largest drone id over both lists, 0 with none.
    int32_t highestDroidId() const;
    int32_t accessoryIdWithIdString(const std::string& textId) const;
    int32_t equipmentIdWithIdString(const std::string& textId) const;
    int32_t ammoIdWithIdString(const std::string& textId) const;
    std::string equipmentInfoWithIdString(const std::string& textId) const;
    /// The player's record whose item or ammunition is the id, or empty when the player has none.
    std::shared_ptr<GameDataForEquipment> equipmentDataWithId(int32_t equipmentId) const;

    /// The owned accessories' bonuses, summed by `updateStatIncreaseValues`.
    struct AccessoryStatTotals {
        float coinBonus = 0;
        int32_t productCountBonus = 0;
        std::array<int32_t, 5> themeProductBonus{};
        int32_t zombieCountBonus = 0;
        float bossDroneCooldownBonus = 0;
        float stunTimeReduction = 0;
        float highQualityBonus = 0;
        int32_t homeDefenceHealthBonus = 0;
        float weaponBonus = 0;
        float jetpackBonus = 0;
        float plantOutputBonus = 0;
        bool damageProtection = false;
    };
    const AccessoryStatTotals& accessoryStatTotals() const { return _accessoryTotals; }
    float statIncreaseCoins() const { return _accessoryTotals.coinBonus; }
    int32_t statIncreaseProductCount() const { return _accessoryTotals.productCountBonus; }
    int32_t statIncreaseProductCountSwamp() const { return _accessoryTotals.themeProductBonus[0]; }
    int32_t statIncreaseProductCountBeach() const { return _accessoryTotals.themeProductBonus[1]; }
    int32_t statIncreaseProductCountSnow() const { return _accessoryTotals.themeProductBonus[2]; }
    int32_t statIncreaseProductCountCity() const { return _accessoryTotals.themeProductBonus[3]; }
    int32_t statIncreaseProductCountLagoon() const { return _accessoryTotals.themeProductBonus[4]; }
    int32_t statIncreaseZombieCount() const { return _accessoryTotals.zombieCountBonus; }
    float statIncreaseBossDroidCoolDown() const { return _accessoryTotals.bossDroneCooldownBonus; }
    float statIncreaseStunTimeReduce() const { return _accessoryTotals.stunTimeReduction; }
    int32_t statIncreaseHomelandPlayerHP() const { return _accessoryTotals.homeDefenceHealthBonus; }

private:
    GameData() = default;
    template <typename T>
    friend class qv_engine_allocator;

    void _init();
    void _initMachineIds();

    /// Packs a record image and hands it to the upload batch under the key.
    void uploadPackedSection(const char* key, const SaveImageWriter& image);

    // New-player defaults of the sections.
    void applyMiscDefaults();
    void applyGeneralDefaults();
    void applyHomeDefaults();
    void applyKioskDefaults();
    void applyCompetitionDefaults();
    void applyZombieWaveDefaults();

    // Section readers; false when the image is truncated or a count cannot fit.
    bool updateMiscDataWithDictionary(SaveImageReader& reader);
    bool updateGeneralDataWithDictionary(SaveImageReader& reader);
    bool updateHomeDataWithDictionary(SaveImageReader& reader);
    bool updateAccessoryDataWithArray(SaveImageReader& reader);
    bool updateEquipmentDataWithArray(SaveImageReader& reader);
    bool updateKioskDataWithDictionary(SaveImageReader& reader);
    bool updateCompetitionDataWithDictionary(SaveImageReader& reader);
    bool updateBossChallengeTime(SaveImageReader& reader);
    bool updateZombieWaveDataWithDictionary(SaveImageReader& reader);
    bool updateDroidDataWithArray(SaveImageReader& reader);
    void updateCompletedTutorialsWithDictionary(const std::string& text);
    /// Appends the zombies of a section text to the (emptied) list; false when the text is damaged.
    bool updateZombieDataWithArray(const std::string& text);
    void restoreMachines(const json11::Json& pairs);
    /// Whether a restored drone of the type is kept beside the drones already read.
    bool restoredDroidFits(int32_t droidType) const;
    /// A restored drone's area: area 0 while the player level is below the area's opening level.
    int32_t restoredDroidTheme(int32_t theme) const;
    /// The find interval of a drone type in an area.
    static float droidFindInterval(int32_t droidType, int32_t theme);

    // Steps of the storing rules.
    StoredZombiePtr makeStoredZombie(int32_t zombieId);
    void appendStoredZombie(const StoredZombiePtr& zombie);
    void raiseStoredCounters();
    void addToHomeResource(int32_t& resource, int32_t amount, bool floorAtZero);
    void updateHomeResource(int32_t& resource, int32_t value);

    std::vector<engine::EventListenerCustom*> _eventListeners;
    std::vector<std::shared_ptr<GameDataForEquipment>> _equipment;
    std::vector<std::shared_ptr<GameDataForAccessory>> _accessories;
    std::vector<std::shared_ptr<GameDataForDroids>> _normalDroids;
    std::vector<std::shared_ptr<GameDataForDroids>> _bossDroids;
    std::vector<std::shared_ptr<GameDataForMachine>> _machines;
    std::shared_ptr<std::set<uint8_t>> _completedTutorials = std::make_shared<std::set<uint8_t>>();
    int32_t _zombiesStoredTotal = 0;
    int32_t _zombiesStoredFromHunts = 0;
    std::shared_ptr<BossChallengeInfo> _bossChallenge;
    std::shared_ptr<GameDataForGeneralInfo> _generalInfo;
    std::shared_ptr<GameDataForKiosk> _kiosk;
    std::vector<StoredZombiePtr> _storedZombies;
    std::shared_ptr<GameDataForMiscData> _miscData;
    std::shared_ptr<GameDataForZombieWave> _zombieWave;
    double _lastUpdateTime = 0;
    float _secondAccumulator = 0;
    float _saveAccumulator = 0;
    bool _inBackground = false;
    bool _shortagePopupAllowed = true;
    std::map<int32_t, std::string> _machineIds;
    bool _breltoEventShown = false;
    int32_t _challengeChoiceCount = 5;
    std::shared_ptr<GameDataForCompetitionInfo> _competition;
    int32_t _storedZombieSerial = 0;
    std::shared_ptr<GameDataForHome> _home;
    std::vector<std::shared_ptr<ProductOrderData>> _pendingOrders;
    /// The last write of the order file failed; the upload tick tries again.
    bool _orderFileUnwritten = false;

    // Run-time values of single rules.
    int32_t _zombiesUntilPartDrop = 0;
    std::shared_ptr<MachinePartsInfo> _partsNeededTotal;
    std::shared_ptr<MachinePartsInfo> _partsSpentTotal;
    std::shared_ptr<MachinePartsInfo> _partsAffordable;
    std::shared_ptr<GameDataLonge> _longData;
    AccessoryStatTotals _accessoryTotals;
    std::vector<int32_t> _bossZombieIds;
};
