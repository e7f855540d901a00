#pragma once
// The one shared player record: everything the player owns and has done, and the rules that change it.
// Every rule saves the section it changed at once. The rules are split over several .cpp files by
// concern (GameDataSections.cpp, GameDataCurrencies.cpp, GameDataStoredZombies.cpp, ...); a rule
// family added later gets its own GameData<Concern>.cpp beside them.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "module/data/GameDataRecords.h"
#include "module/data/StoredZombiesDataObject.h"
#include "module/data/tables/DroidTypes.h"
#include "module/data/tables/WorldThemes.h"
#include "module/util/Json.h"

namespace engine {
class EventListenerCustom;
}
class GameDataLonge;
class ProductOrderData;
class SaveImageReader;
class SaveImageWriter;
class ZombieInfoForGameplay;
class ZombieInfoForProducts;
class DataNode;
class DroidSearchInfo;
struct ConjureData;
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
    /// Little owls the owl boss has let out with its throws; held in memory only, no section saves it.
    int32_t owlReleaseCounter() const { return _owlReleaseCounter; }
    void addOwlRelease() { ++_owlReleaseCounter; }
    /// The player level from the general record (0 before the first restore).
    int32_t playerLevel() const;
    /// The player levels at which the areas and the leaderboards open.
    static constexpr int32_t levelWhenBeachUnlocks() { return 18; }
    static constexpr int32_t levelWhenSnowUnlocks() { return 32; }
    static constexpr int32_t levelWhenCityUnlocks() { return 46; }
    static constexpr int32_t levelWhenLagoonUnlocks() { return 68; }
    static constexpr int32_t levelWhenLeaderboardsUnlocks() { return 6; }
    /// The most zombies the storage can ever hold; no single grant stores more than this.
    static constexpr int32_t kMostZombieCapacity = 4000;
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
    /// Sets `machineDataExtended` and saves "GENERAL_INFO" the first time. A machine that takes its next
    /// load while its last batch's products wait has those products' coins saved as paid.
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
    void MysteriousCatched(WorldThemes theme);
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
    int32_t activitiesPartToDropFromZombie(WorldThemes theme);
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
    /// The server confirmed the order and its delivery is being made: it leaves the pending list, but stays
    /// in the order file until `ordersSaved` says the save carrying the delivery reached the server, so a
    /// run that ends before that gets the delivery again through the recovery of its next start.
    void settleOrderOnceSaved(const std::string& orderId);
    /// The ids of settled orders whose delivery has not reached the server yet.
    std::vector<std::string> ordersAwaitingSave() const;
    /// The saves carrying these orders' deliveries reached the server: they leave the order file.
    void ordersSaved(const std::vector<std::string>& orderIds);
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
    void droidBoughtWithType(DroidTypes droidType, bool full);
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

    // ---- The game's rules on the record (GameDataSelection.cpp, GameDataSummon.cpp, GameDataMachines.cpp,
    // GameDataEquipment.cpp, GameDataLevels.cpp, GameDataChallenges.cpp, GameDataChallengeTexts.cpp,
    // GameDataStrengthen.cpp, GameDataPlants.cpp, GameDataWaves.cpp, GameDataLeague.cpp, GameDataDroids.cpp,
    // GameDataCounters.cpp). ----

    using ZombieProductList = std::vector<std::shared_ptr<ZombieInfoForProducts>>;
    using ZombieGameplayList = std::vector<std::shared_ptr<ZombieInfoForGameplay>>;

    // Random zombie selection.
    /// The kinds of an area in list order (8: all five areas); the mysterious kind only when asked.
    ZombieProductList arrayWithAllZombiesWithTheme(WorldThemes theme, bool includeMysterious) const;
    ZombieProductList arrayWithAllZombies(bool includeMysterious) const;
    ZombieProductList arrayWithAllEliteZombiesWithTheme(WorldThemes theme) const;
    /// The area's kinds the player level has unlocked.
    ZombieProductList arrayWithCurrentlyUnlockedZombiesWithTheme(WorldThemes theme, bool includeMysterious) const;
    ZombieProductList arrayWithCurrentlyUnlockedEliteZombiesWithTheme(WorldThemes theme) const;
    /// The unlocked kinds of all areas, no mysterious kinds.
    ZombieProductList arrayWithCurrentlyUnlockedZombies() const;
    /// Of those, the kinds whose unlock level lies in the band 1 to 4 (any other band: all).
    ZombieProductList arrayWithCurrentlyUnlockedZombies(int32_t band) const;
    ZombieProductList arrayWithCurrentlyLockedZombies(WorldThemes theme) const;
    /// The locked kind of the area that unlocks first; empty when none.
    std::shared_ptr<ZombieInfoForProducts> nextUnlockedZombie(WorldThemes theme) const;
    ZombieProductList arrayWithCurrentlyFiveStars() const;
    ZombieProductList arrayWithCurrentlyUnlockedBossZombies() const;
    bool MysteriousCatchedAtleastOnce(WorldThemes theme) const;
    int32_t getZombieCountWithZombieId(int32_t zombieId) const;
    /// Minimum and spread of a line-up of the area.
    std::pair<int32_t, int32_t> preferedZombieCountWithTheme(WorldThemes theme);
    /// A line-up whose size lies within the preferred count (at most 501 tries).
    ZombieGameplayList arrayOfRandomZombiesWithTheme(WorldThemes theme);
    /// That line-up shuffled again and cut to its first count zombies.
    ZombieGameplayList arrayOfRandomZombiesWithZombieCount(int32_t count, WorldThemes theme);
    /// A weighted line-up of at most count zombies.
    ZombieGameplayList arrayOfRandomZombiesWithThemeAndCount(WorldThemes theme, int32_t count, bool elite, bool masks);
    /// Boss zombies of the area's boss chain; refills `bossZombieIds`.
    ZombieGameplayList arrayOfBossZombieWithTheme(WorldThemes theme, int32_t count, bool single);
    int32_t numberOfHazardsOnLevel();
    int32_t zombieDifficultyLevelForRandomZombie(const std::shared_ptr<ZombieInfoForGameplay>& zombie) const;
    int32_t zombieHealthLevelForRandomZombie() const { return 1; }
    /// The level itself; 1 for 0 or below.
    int32_t zombieHealthForHealthLevel(int32_t level) const;
    int32_t randomZombieCountWithTheme(WorldThemes theme) const;
    static constexpr int32_t levelWhenPlutoniumZombiesUnlocks() { return 16; }
    static constexpr int32_t levelWhenHalloweenMasksAppear() { return 5; }
    /// The plutonium zombie's body template of the area.
    int32_t plutoniumZombieWithTheme(WorldThemes theme) const;
    /// The boss kind of a boss body template; 1 for any other template.
    int32_t gettypereawboss(int32_t actorTemplate) const;
    /// Counts chances of the challenge in progress when it has the type and sub-type.
    void increaseOpportunityCountBy(int32_t count, int32_t type, int32_t subType);
    void printCurrentRandomZombieArrayWithTheme(WorldThemes theme);
    /// Logs the zombies one line each (kind, template and what each carries); the level builder's debug print.
    void printZombieArrayDescription(const std::vector<std::shared_ptr<ZombieInfoForGameplay>>& zombies) const;
    void printAllZombieCountVariations() const;

    // Summons.
    /// One ordinary summon (quality 4 when guaranteed), stored but not saved; empty without unlocked kinds.
    StoredZombiePtr zombieConjureOnce(bool guaranteed);
    /// count ordinary summons, one of ten or more guaranteed (the first when asked); saves once.
    std::vector<StoredZombiePtr> zombieConjureWithTimes(int32_t count, bool firstGuaranteed);
    /// One zombie of a random unlocked kind with the quality and level, stored but not saved.
    StoredZombiePtr zombieConjureOnce(int32_t level, int32_t quality);
    /// One zombie of the kind (-1: random among the unlocked kinds of the band), stored but not saved.
    StoredZombiePtr zombieConjureOnce(int32_t level, int32_t quality, int32_t zombieId, int32_t band);
    /// count of the above; saves once.
    std::vector<StoredZombiePtr> zombieForceConjureWithTimes(int32_t count, int32_t level, int32_t quality, int32_t zombieId,
                                                             int32_t band);
    /// One step of the weekly mysterious ladder; the results in the order they were made.
    std::vector<std::shared_ptr<ConjureData>> zombieMysteriousConjure();
    /// Restarts the ladder when its week is over.
    void checkAndUpdateMysteriousConjureTime();

    // Machines.
    /// Marks the machine owned; saves "MACHINE_DATA" and "HOME_LAND".
    void buyMachine(const std::shared_ptr<GameDataForMachine>& machine);
    /// Raises the product level below its maximum; saves in any case.
    void buyUpgradeForProduct(const std::shared_ptr<GameDataForMachine>& machine);
    /// Raises the product level like `buyUpgradeForProduct`; no screen calls it.
    void buyUpgradeForCapacity(const std::shared_ptr<GameDataForMachine>& machine);
    /// Raises the speed level below its maximum; no screen calls it.
    void buyUpgradeForSpeed(const std::shared_ptr<GameDataForMachine>& machine);
    void buyUpgradeForProductionAmount(const std::shared_ptr<GameDataForMachine>& machine);
    /// Starts a batch unless one runs; the tenth running machine raises achievement 33.
    void startMachineProduction(const std::shared_ptr<GameDataForMachine>& machine);
    /// Ends the running batch: slots emptied, the finished batches counted. Products of it still unsold
    /// keep it saved as running until they are sold (`WaitingMachineBatch`).
    void machineProductionFinished(const std::shared_ptr<GameDataForMachine>& machine);
    /// A product of the running batch left for the counter, worth `coins`; returns the batch tag its sale names.
    int32_t machineProductReleased(GameDataForMachine& machine, int32_t coins);
    /// A product of the machine's batch `batch` was sold for `coins` (credited by the caller); true when
    /// "MACHINE_DATA" must be saved after the coins.
    bool machineProductSold(int32_t machineId, int32_t batch, int32_t coins);
    /// The running batch counts as finished at the next pay-out.
    void machineBoosted(const std::shared_ptr<GameDataForMachine>& machine);
    /// Pays the products running machines finished while the factory was not shown.
    void updateKioskSceneDataToCurrentTime();
    std::shared_ptr<GameDataForMachine> machineDataWithIdNumber(int32_t machineId) const;
    /// The product of the first machine making the type at its level; 500 when none makes it.
    int32_t currentProductLevelWithProductType(int32_t productType) const;
    /// One data node per bought machine holding its product type.
    std::vector<std::shared_ptr<DataNode>> unlockedProductTypes() const;
    static bool isValidProductId(int32_t productId);
    /// Debug: every machine bought at its top levels.
    void unlockAllMachine();
    /// Recomputes a plant's production from the zombies working in it; saves "HOME_LAND" when asked.
    void setProducPrepareLvup(int32_t plant, bool save);

    // Equipment, ammunition and accessories.
    static int32_t stringIdTranslatedEquipmentId(const std::string& textId);
    static int32_t stringIdTranslatedPropId(const std::string& textId);
    /// The player level from which a black-market item may appear.
    static int32_t stringIdTranslatedPlayLevel(const std::string& textId);
    static bool isValidEquipmentIdString(const std::string& textId);
    static int32_t stringIdTranslatedAccessoryId(const std::string& textId);
    static bool isValidAccessoryIdString(const std::string& textId);
    static int32_t getAccessoryExtraLifeById(int32_t accessoryId);
    std::vector<std::shared_ptr<GameDataForEquipment>> getEquipmentData() const { return _equipment; }
    std::vector<std::shared_ptr<GameDataForAccessory>> getAccessoryData() const { return _accessories; }
    std::shared_ptr<GameDataForAccessory> accessoryDataWithId(int32_t accessoryId) const;
    /// Makes the record of an item the player does not have yet (not saved).
    void addEquipmentWithItemId(int32_t equipmentId);
    /// Makes the record of an accessory the player does not have yet (not saved).
    void addAccessoryWithItemId(int32_t accessoryId);
    void buyEquipmentWithId(int32_t equipmentId);
    void buyFullAmmoForEquipment(int32_t equipmentId);
    /// Adds to the stock, capped unless overMax; stocks stay within 0 to 127.
    void buyFiveAmmoForEquipment(int32_t equipmentId, int32_t count, bool overMax);
    /// Adds to the stock without a cap (within 0 to 127).
    void buyOneAmmoForEquipment(int32_t equipmentId, int32_t count);
    /// The stock cap: by the arsenal's level for the arsenal's products, else by the first upgrade level.
    int32_t getMaxAmmoForEquipmen(int32_t equipmentId) const;
    /// One unit used, never below 0.
    void itemUsedWithEquipmentWithId(int32_t equipmentId);
    void itemPickUpWithEquipmentWithId(int32_t) const {}
    /// The upgrades: each raises a level up to the design maximum and saves, even at the maximum.
    void equipmentUpgradedGeneralLevel1(int32_t equipmentId);
    void equipmentUpgradedGeneralLevel2(int32_t equipmentId);
    void equipmentUpgradedAmmoCount(int32_t equipmentId);
    void equipmentUpgradedRefillRate(int32_t equipmentId);
    void equipmentUpgradedSecondaryWeapon1(int32_t equipmentId);
    void equipmentUpgradedSecondaryWeapon2(int32_t equipmentId);
    /// The selected primary weapon's first level over its maximum; 0 for a weapon without upgrades.
    float currentHarpoonPowerUpgradeRatio() const;
    float weaponDefaultAngleWithId(int32_t equipmentId) const;
    /// The selected primary weapon while it can still be upgraded, else the secondary weapon.
    int32_t getUpgradeWeaponForPowerup() const;
    /// As above, then the last owned item that can still be upgraded.
    int32_t getUpgradeWeaponForPowerup2() const;
    void updateSelectedPrimaryWeaponWithId(int32_t equipmentId);
    void updateSelectedSecondaryWeaponWithId(int32_t equipmentId);
    void updateSelectedSpecialEquipmentWithId(int32_t equipmentId);
    void updateSelectedShipWithId(int32_t accessoryId);
    /// Wears the accessory unless it is a ship.
    void updateSelectedAccessoryWithId(int32_t accessoryId);
    /// Owns the accessory and sums the bonuses again; the plant bonuses recompute the plants.
    void buyAccessoryWithId(int32_t accessoryId, bool silent);
    /// 11 until it is owned, then the first accessory not owned; 2 when all are owned.
    int32_t getUnboughtAccessory() const;
    /// Accessories that count: no ships, reward-only ones once owned.
    int32_t totalNumberOfAccessories() const;
    /// Owned accessories that are not ships.
    int32_t numberOfBoughtAccessories() const;
    /// Debug: every item owned at its top levels with 99 in stock; every accessory owned.
    void unlockAllEquipment();
    void unlockAllAccessories();

    // Player level, unlocks and achievements.
    static constexpr int32_t levelWhenChallengesUnlocks() { return 12; }
    static constexpr int32_t levelWhenCanWatchVideos() { return 4; }
    static constexpr int32_t levelWhenCanWatchVideosForBoost() { return 4; }
    static constexpr int32_t levelWhenCanFreeGetDiamond() { return 6; }
    static constexpr int32_t levelWhenCanFreePlantProduct() { return 10; }
    static int32_t levelWhenThemeUnlocks(WorldThemes theme);
    static int32_t levelWhenMysteriousLevelForThemeUnlocks(WorldThemes theme);
    static std::string themeNameWithTheme(WorldThemes theme);
    /// Sets the level within 1 to 106.
    void setPlayerLevel(int32_t level);
    /// Raises the level (up to 106) and clears the per-level counters.
    void playerLeveledUp();
    void updateOpenedZombieCardAmount(int32_t count);
    /// The theme's perfect hunts; any other theme counts as the lagoon.
    int32_t perfectHuntsForTheme(WorldThemes theme) const;
    void addPerfectHuntsForTheme(WorldThemes theme, int32_t count);
    int32_t scoreFromAllZombiesWithTheme(WorldThemes theme) const { return theme == WorldThemeSwamp ? 10 : 30; }
    bool allowBonusMission() const { return false; }
    bool givePlayerACatchingMission() const;
    /// Reports every achievement's score to the games service, which only raises them.
    void updateAchievements() const;

    // Daily challenges.
    std::shared_ptr<GameDataForChallengeItem> getCurrentChallengeData() const;
    /// The current challenge while it is in progress, else empty.
    std::shared_ptr<GameDataForChallengeItem> getCurrentChallengeDataInProgress() const;
    bool isAnyChallengeRunning() const;
    /// False during a zombie wave; else whether the challenge in progress has the type and sub-type.
    bool matchesCurrentChallengeType(int32_t type, int32_t subType) const;
    /// Starts the challenge's hour; an equipment challenge hands out its weapon or trap and stock.
    void challengeAcceptedWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge);
    void acceptFirstChallenge();
    void challengeChangedWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge);
    /// Exchanges the challenge for a new task (once: `changed` is set).
    void changeChallengeToNewWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge);
    /// The claim is pressed: kept in memory until the slot machine it opens pays (`payChallengeClaim`), so a
    /// claim never reaches the server without its prizes.
    void challengeRewardClaimedWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge);
    /// The claim's spin pays: marks the reward taken (once), lets the next day's challenge come and saves.
    /// False when no claim waited.
    bool payChallengeClaim();
    /// The claim's machine closed unspun: the challenge stays claimable.
    void dropChallengeClaim() { _challengeClaimToPay.reset(); }
    bool isChallengeClaimWaiting() const { return _challengeClaimToPay != nullptr; }
    void challengeFinishAnimationPlayed();
    void challengeSkipToNextDay();
    /// The challenge fails now with score 0.
    void challengeCanceledWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge);
    void challengeSkippedWithData(const std::shared_ptr<GameDataForChallengeItem>& challenge);
    /// Scores a matching challenge in progress with time left; a success raises the counts.
    void increaseChallengeScoreBy(int32_t points, int32_t type, int32_t subType);
    void updateChallengeScoreTo(int32_t score, int32_t type, int32_t subType);
    /// A hunt of the running challenge ended: its level chances move to the last level's.
    void increaseCompletedLevelCountForChallenge();
    void addTestChallengePoint();
    int32_t numberOfChallengesCompleted() const;
    int32_t randomChallengeDifficulty() const;
    static constexpr int32_t challengeMaxTimeLimit() { return 3600; }
    /// Today's local midnight in seconds.
    double timeStampForMidnight() const;
    /// The next challenge, avoiding the types of the history (newest last).
    std::shared_ptr<GameDataForChallengeItem> randomChallengeWithOldChallenges(
        const std::vector<std::shared_ptr<GameDataForChallengeItem>>& history);

    // Challenge icons of the hunt.
    void resetChallengeIcons();
    bool shouldAddChallengeIconForMulticatch() const { return challengeIconShown(1); }
    bool shouldAddChallengeIconForHazard() const { return challengeIconShown(2); }
    bool shouldAddChallengeIconForHeadshot() const { return challengeIconShown(3); }
    bool shouldAddChallengeIconForArmor() const { return challengeIconShown(4); }
    bool shouldAddChallengeIconForCatchWithCertainEquipment() const { return challengeIconShown(5); }
    bool shouldAddChallengeIconForPerfectHunt() const { return challengeIconShown(6); }
    bool shouldAddChallengeIconForCatchingSmallZombies() const { return challengeIconShown(7); }
    bool shouldAddChallengeIconForCatchingBigZombies() const { return challengeIconShown(8); }
    bool shouldAddChallengeIconForStunnedByZombie() const { return challengeIconShown(9); }
    bool shouldAddChallengeIconForNailToGround() const { return challengeIconShown(10); }
    bool shouldAddChallengeIconForCollectCoins() const { return challengeIconShown(11); }
    bool shouldAddChallengeIconForMachineParts() const { return challengeIconShown(12); }
    bool shouldAddChallengeIconForScareZombies() const { return challengeIconShown(13); }
    bool shouldAddChallengeIconForFeedBrains() const { return challengeIconShown(14); }
    /// The equipment of the type-5 challenge in progress; -3 otherwise.
    int32_t challengeActiveForEquipment() const;
    void printOldChallenges() const {}

    // Strengthening and stored-zombie lists (none of these saves "ZOMBIE_DATA").
    /// Base stat 0 to 4 (strength, power, intelligence, agility, master) by quality, level and attribute.
    static int32_t baseStatOfZombie(const StoredZombiesDataObject& zombie, int32_t stat);
    /// Feeds the foods to the target, removes them from storage and recomputes the target's plant.
    void StoredZombiesReinforcement(const StoredZombiePtr& target, const std::vector<StoredZombiePtr>& foods, int32_t multiplier);
    /// The whole part of the foods' worth for the target.
    int32_t ExGet(const StoredZombiePtr& target, const std::vector<StoredZombiePtr>& foods) const;
    /// The levels the target would gain with that much more experience.
    int32_t LevelGet(const StoredZombiePtr& target, int32_t gained) const;
    /// Experience from the level to the next; 0 outside 1 to 10.
    int32_t GetMaxExpWithLevel(int32_t level) const;
    /// 1 when a zombie with the serial was removed, else 0.
    int32_t removeStoredZombiesByID(int32_t serial);
    std::vector<StoredZombiePtr> sortStoredZombiesByLevel() const;
    std::vector<StoredZombiePtr> sortStoredZombiesByLevelReverse() const;
    std::vector<StoredZombiePtr> sortStoredZombiesByQuality() const;
    std::vector<StoredZombiePtr> sortStoredZombiesByQualityReverse() const;
    std::vector<StoredZombiePtr> sortStoredZombiesByStrength() const;
    std::vector<StoredZombiePtr> sortStoredZombiesByPower() const;
    std::vector<StoredZombiePtr> sortStoredZombiesByIntelligence() const;
    std::vector<StoredZombiePtr> sortStoredZombiesByAgile() const;
    std::vector<StoredZombiePtr> sortStoredZombiesByStrengthReverse() const;
    std::vector<StoredZombiePtr> sortStoredZombiesByPowerReverse() const;
    std::vector<StoredZombiePtr> sortStoredZombiesByIntelligenceReverse() const;
    std::vector<StoredZombiePtr> sortStoredZombiesByAgileReverse() const;
    std::vector<StoredZombiePtr> sortStoredZombiesByMaster(int32_t row) const;
    std::vector<StoredZombiePtr> sortStoredZombiesByMasterReverse(int32_t row) const;
    std::vector<StoredZombiePtr> GetStoredZombiesByLevelWithIds(const std::vector<int32_t>& kinds, bool reverse) const;
    std::vector<StoredZombiePtr> GetStoredZombiesByQualityWithIds(const std::vector<int32_t>& kinds, bool reverse) const;
    std::vector<StoredZombiePtr> GetStoredZombiesByStrengthWithIds(const std::vector<int32_t>& kinds, bool reverse) const;
    std::vector<StoredZombiePtr> GetStoredZombiesByPowerWithIds(const std::vector<int32_t>& kinds, bool reverse) const;
    std::vector<StoredZombiePtr> GetStoredZombiesByIntelligenceWithIds(const std::vector<int32_t>& kinds, bool reverse) const;
    std::vector<StoredZombiePtr> GetStoredZombiesByAgileWithIds(const std::vector<int32_t>& kinds, bool reverse) const;
    std::vector<StoredZombiePtr> GetStoredZombiesByMasterWithIds(const std::vector<int32_t>& kinds, bool reverse, int32_t row) const;
    /// All zombies, those of the kind first.
    std::vector<StoredZombiePtr> sortStoredZombiesForFeedZombies(int32_t kind) const;
    /// The quality-1 zombies in stacks of up to 20 per kind, the kind's stacks first.
    std::vector<std::vector<StoredZombiePtr>> getQualityOneLevelOneZombieCount(int32_t kind) const;
    /// Up to 10 zombies proposed as food for a zombie of the kind.
    std::vector<StoredZombiePtr> GetStroedZombiesForFeedZombies(int32_t kind) const;
    bool playerHasMysteriousZombie() const;
    int32_t GetCurrentUpgradeZombieId() const;
    bool getIsVioletZombie() const;
    bool getIsGoldenZombie() const;
    int32_t getMaxLevelZombie() const;

    // Home-base production.
    /// What `getProductionPrepare` previews for a worker list.
    struct ProductionPreview {
        int32_t own = 0;
        int32_t other = 0;
        /// Plants 0 to 3: the cycle's yield; arsenal: the row's minutes.
        int32_t yieldOrMinutes = 0;
        /// Plants 0 to 3: the cycle's minutes; arsenal: the minutes saved.
        int32_t cycleOrSavedMinutes = 0;
        int32_t bonus = 0;
        int32_t timeBonus = 0;
    };
    /// Puts the workers to work in the plant and recomputes its production; saves.
    void setProductionpPrepare(int32_t plant, const std::vector<StoredZombiePtr>& workers, int32_t arsenalRow);
    ProductionPreview getProductionPrepare(int32_t plant, const std::vector<StoredZombiePtr>& workers, int32_t arsenalRow) const;
    /// The arsenal's product row, while it is not producing.
    void StartProductionType(int32_t plant, int32_t row);
    /// Starts a cycle when the plant has workers and no waiting output; a resume never starts the arsenal.
    void StartProduction(int32_t plant, bool resume);
    /// Finishes the cycles whose end has passed.
    void FactoryTimerCallback();
    /// Finishes a cycle now.
    void factoryREsGEg(int32_t plant);
    /// Banks the output made so far at the current yield.
    void FactoryTimerCallbackLastRes(int32_t plant);
    /// Moves the ready output to the player: the amount, or 1 (arsenal, or gathered already), 2 or 0.
    int32_t gatherProduction(int32_t plant);
    bool CouldGetRes() const;
    /// Reserves a speed-up of a producing plant 0 to 3; 1 when reserved.
    int32_t ToSpeedUpProduction(int32_t plant);
    /// Completes the reserved speed-up: the cycle finishes now (counted when paid).
    int32_t ToSpeedUpProductionBack(int32_t plant, bool paid);
    bool CheckCanSpeedUp(int32_t plant) const;
    /// A paid speed-up found again after its cycle ended (its reply was lost): the plant's stock takes what the
    /// speed-up would have brought, the ended cycle's booked product (one cycle's yield once that was gathered);
    /// answers the amount given.
    int32_t grantSpeedUpAfterItsCycle(int32_t plant);
    /// The premium price of finishing the cycle now.
    int32_t priceSpeedUpProduction(int32_t plant) const;
    /// Clears the gathered mark, so the plant can gather and speed up again.
    void setcanSpeedUp(int32_t plant);
    /// Tests every plant's level-up (player level and resources); the given plant's answer.
    bool plantCouldLvup(int32_t plant);
    /// The stored zombies working in the plant, in storage order.
    std::vector<StoredZombiePtr> workersOf(int32_t plant) const;
    /// Brings damaged home data back into range (plant levels, far end stamps, ready amounts, stocks, workers
    /// claimed twice or by no plant), logs each repair and saves what changed; answers whether anything did.
    bool repairHomeData();
    /// The highest level of plants 0 to 3, and the arsenal's level.
    int32_t getGameDataForHomeAnyLeve() const;
    int32_t getGameDataForHomeWeaponsLeve() const;
    /// A random resource amount for rewards: 20 to 65 per count times the level of the resource's plant.
    int32_t getResourceBaseNumber(int32_t resourceType, int32_t count) const;
    /// Moves the speed-up day stamp to now; answers 1.
    int32_t updetToSpeedUpProductionNewDaty();
    static bool isEquipment(int32_t equipmentId);
    static bool isCostEquipment(int32_t) { return true; }
    /// Called with `CouldGetRes` whenever a cycle finishes; empty for none.
    void setGatherReadyCallback(std::function<void(bool)> callback) { _gatherReadyCallback = std::move(callback); }
    int32_t pendingSpeedUpPlant() const { return _pendingSpeedUpPlant; }
    /// The record of plant 0 to 4, or empty.
    std::shared_ptr<FactoryDataObject> plantData(int32_t plant) const;
    /// The stock of plant resource 0 to 3 (power, smelting, laboratory, water), or empty.
    int32_t* homeResource(int32_t slot) const;
    /// The home base gives up a speed-up it asked for (-1: none pending).
    void clearPendingSpeedUp() { _pendingSpeedUpPlant = -1; }
    /// The home base's refresh after a gather flight; empty for none.
    void setHomeRefreshCallback(std::function<void(int)> callback) { _homeRefreshCallback = std::move(callback); }
    void callHomeRefresh(int value) const
    {
        if (_homeRefreshCallback)
            _homeRefreshCallback(value);
    }

    // Zombie waves and rewards.
    /// Normal, elite and boss zombies of a wave; (0, 0, 0) beyond the table.
    std::vector<int32_t> getZombieNumbersByCurrentWaveNumber(int32_t wave) const;
    /// The waves open at the player level.
    int32_t getMaxWaveForZombieWaves() const;
    /// The player level that opens more waves.
    int32_t getLevelForNextWave(int32_t wavesOpen) const;
    /// The defence base of the player level plus 2 per owned accessory; 0 while the base is 0.
    int32_t getHomelandDurabilityMax() const;
    /// The daily reset of the wave state (days in UTC+8).
    void checkRestoreTime();
    /// Grants every reward of the running hunt's wave rewards.
    void claimRewardFromZombieWaveReward();
    /// The damage of one stun by its reason.
    int32_t getDamageByReasn(int32_t reason) const;
    /// Clears the try-out marks of every item and accessory.
    void clearProbation();
    /// A new zombie of the kind, quality (1 to 5) and level (1 to 10; 1 for quality 1) with attribute and skills, not stored.
    StoredZombiePtr makeRewardZombie(int32_t zombieId, int32_t quality, int32_t level);

    // League and competition helpers.
    /// Seconds left of the competition day; 0 (and the day's check) when it is over.
    int32_t timeLeftForCompetitionToday();
    void resetWinStreak();
    /// The rank the games service reported; the pair the player last saw is kept beside it.
    void updatePlayerGlobalRank(int32_t rank, int32_t value);
    /// The rank display caught up: the seen pair becomes the current one.
    void playerRefreshedRank();
    void checkLeagueRewards() const {}

    // Search drones.
    /// Normal drones for 100, both lists for 0, boss drones for any other type.
    std::vector<std::shared_ptr<GameDataForDroids>> getDroidData(DroidTypes droidType) const;
    /// Drones of a type (0: all) in all areas, in one area, and those of an area still searching.
    int32_t currentDroidCountForDroidType(DroidTypes droidType) const;
    int32_t currentDroidCountWithWorldTheme(WorldThemes theme, DroidTypes droidType) const;
    int32_t currentSearchingDroidCountWithWorldTheme(WorldThemes theme) const;
    DroidTypes droidTypeForWorldTheme(WorldThemes) const { return DroidTypeNormal; }
    std::shared_ptr<GameDataForDroids> droidWithDroidId(int32_t droidId) const;
    /// The search state of the area, or empty when no drone of the type searches it.
    std::shared_ptr<DroidSearchInfo> nextDroidToFindZombiesWithTheme(DroidTypes droidType, WorldThemes theme) const;
    /// The area whose search ends first, or empty.
    std::shared_ptr<DroidSearchInfo> nextDroidToFindZombies() const;
    /// Every normal drone has found (true without drones); any drone has found or the next search is over.
    bool allDroidsHaveFoundZombies() const;
    bool droidsHaveFoundZombies() const;
    /// Seconds until the area's last drone has found.
    int32_t timeUntilAllDroidsFindZombiesWithTheme(WorldThemes theme) const;
    /// The longest of the five areas, plus 60 s when padded and above 0.
    int32_t timeUntilAllZombiesFound(bool pad) const;
    /// Finishes one area's search at once.
    void makeDroidFindOneZombie();
    /// Leaves one normal drone whose search ends 3 seconds from now.
    void resetFirstDroidForWorldMapTutorial();

    // Timed counters and day stamps.
    /// 1 when the black market is due for new offers (its stamp moves to the next 6:00 or 18:00).
    int32_t checkBlackMarketUpdateTime();
    int32_t getUpdateNum() const;
    void addUpdateNum();
    void initUpdateNum();
    void setButtonId(int32_t index) { _blackMarketOfferIndex = index; }
    int32_t blackMarketOfferIndex() const { return _blackMarketOfferIndex; }
    /// 1 when the special boss's stamp lies on an earlier day (UTC+8).
    int32_t checkSpecialBossCD() const;
    void updateLastSpecialBossCDTime();
    int32_t tenRemainingtimes() const;
    /// The single-summon countdown: one less, and back to 9.
    void removeOneRemainingtimes();
    void resetOneRemainingtimes();
    /// Whole days from the creation day's local midnight to today's.
    int32_t HowManyDays() const;
    /// The day within the sign-in week, 0 to 6.
    int32_t checkHowManyDays();
    int32_t checkSpecialConjure() const { return 0; }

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

    // Section builders: each appends its record's image to the writer, by the record's one layout.
    void createMiscDataDictionary(SaveImageWriter& writer) const;
    void createGeneralDataDictionary(SaveImageWriter& writer) const;
    void createHomeDataDictionary(SaveImageWriter& writer) const;
    void createAccessoryDataArray(SaveImageWriter& writer) const;
    void createEquipmentDataArray(SaveImageWriter& writer) const;
    void createKioskDataDictionary(SaveImageWriter& writer) const;
    void createCompetitionDataDictionary(SaveImageWriter& writer) const;
    void createBossChallengeTime(SaveImageWriter& writer) const;
    /// One machine's entry of "MACHINE_DATA", the four counters included.
    void createMachineDataDictionaryWithData(const GameDataForMachine& machine, SaveImageWriter& writer) const;
    void createZombieWaveDataDictionary(SaveImageWriter& writer) const;
    /// The normal drones, then the boss drones, after their total count.
    void createDroidDataArray(SaveImageWriter& writer) const;

    // Section readers, by the same layouts; false when the image is truncated, a count cannot fit or a
    // value lies outside what the field can hold.
    /// Reads one machine's entry; the counters only when the image carries them.
    bool updateMachineDataWithDictionary(GameDataForMachine& machine, SaveImageReader& reader, bool withCounters);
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
    // Steps of the restore, in its order (GameDataRestore.cpp).
    void restoreAccessoriesAndEquipment(const json11::Json& pairs);
    void restoreStoredZombies(const json11::Json& pairs);
    void restoreKiosk(const json11::Json& pairs);
    void restoreMachines(const json11::Json& pairs);
    void restoreDroids(const json11::Json& pairs);
    void restoreSharedStores(const json11::Json& pairs);
    /// Whether a restored drone of the type is kept beside the drones already read.
    bool restoredDroidFits(int32_t droidType) const;
    /// A restored drone's area: area 0 while the player level is below the area's opening level.
    int32_t restoredDroidTheme(int32_t theme) const;
    /// The find interval of a drone type in an area.
    static float droidFindInterval(DroidTypes droidType, WorldThemes theme);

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
    /// Coins of products still on the counter whose batch a newer one replaced in "MACHINE_DATA": the
    /// general section is saved with them already credited, so a restart loses none. Not saved.
    int32_t _unsoldCoinsSavedAsPaid = 0;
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
    /// A pressed challenge claim whose spin has not paid yet (never saved).
    std::shared_ptr<GameDataForChallengeItem> _challengeClaimToPay;
    int32_t _storedZombieSerial = 0;
    std::shared_ptr<GameDataForHome> _home;
    std::vector<std::shared_ptr<ProductOrderData>> _pendingOrders;
    std::vector<std::shared_ptr<ProductOrderData>> _ordersAwaitingSave;
    /// The last write of the order file failed; the upload tick tries again.
    bool _orderFileUnwritten = false;

    // Run-time values of single rules.
    int32_t _zombiesUntilPartDrop = 0;
    int32_t _owlReleaseCounter = 0;
    std::shared_ptr<MachinePartsInfo> _partsNeededTotal;
    std::shared_ptr<MachinePartsInfo> _partsSpentTotal;
    std::shared_ptr<MachinePartsInfo> _partsAffordable;
    std::shared_ptr<GameDataLonge> _longData;
    AccessoryStatTotals _accessoryTotals;
    std::vector<int32_t> _bossZombieIds;

    // ---- Run-time values and steps of the game's rules (see the public block of the same name). ----
    struct WorkerSums {
        float production = 0;
        float time = 0;
        float quality = 0;
        float level = 0;
        float own = 0;
        float other = 0;
    };
    void applyLineUpFeatures(ZombieGameplayList& lineUp, WorldThemes theme, bool fixedCount);
    int32_t randomUnlockedZombieKind(int32_t band) const;
    int32_t challengeDifficultyForHistory(const std::vector<std::shared_ptr<GameDataForChallengeItem>>& history) const;
    bool challengeIconShown(int32_t type) const;
    float foodSumForTarget(const StoredZombiesDataObject& target, const std::vector<StoredZombiePtr>& foods) const;
    WorkerSums workerSums(int32_t plant, const std::vector<StoredZombiePtr>& workers, int32_t row) const;
    int32_t cycleYieldOf(const FactoryDataObject& plant, const WorkerSums& sums) const;
    void applyWorkerSums(int32_t plant, const WorkerSums& sums);
    void clearPlantProduction(FactoryDataObject& plant);
    void raiseUpgradeLevel(GameDataForEquipment& item, bool first) const;
    bool isEquipmentComplete(const GameDataForEquipment& item) const;
    void updateSelection(int32_t GameDataForMiscData::*field, int32_t id);
    double elapsedSearchTime(WorldThemes theme) const;
    /// The seconds of a day stamp read as local time (the text logged first); empty when damaged.
    static std::optional<int64_t> parsedDayStamp(const std::string& stamp);
    /// Whether the stamp's day (UTC+8) lies before today's; a damaged stamp counts as long past.
    static bool dayStampBeforeTodayUtc8(const std::string& stamp);

    std::array<bool, 15> _challengeIcons{};
    int32_t _challengeEquipment = -3;
    int32_t _pendingSpeedUpPlant = -1;
    std::function<void(bool)> _gatherReadyCallback;
    std::function<void(int)> _homeRefreshCallback;
    int32_t _blackMarketOfferIndex = 0;
};
