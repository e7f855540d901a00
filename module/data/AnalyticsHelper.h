#pragma once
// Analytics events: each builder makes an event id of category, sub-category and item joined by colons and
// hands it to one of five sinks. No analytics kit stands behind the sinks in this edition; a transport
// attached there is the one place events would leave.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "module/data/tables/WorldThemes.h"

struct GameDataForChallengeItem;

/// One event as it reaches a sink.
struct AnalyticsEvent {
    enum class Kind { Design, Progression, UsedPremium, EarnedPremium };
    Kind kind = Kind::Design;
    /// The design event id, empty for the other kinds.
    std::string id;
    std::optional<float> value;
    /// The progression event's level, or the resource event's amount.
    int32_t amount = 0;
    std::string itemType;
    std::string itemId;
};

/// Builders and sinks of the game's analytics events (main thread only).
class AnalyticsHelper {
public:
    using Transport = std::function<void(const AnalyticsEvent&)>;

    /// Where events go once the helper is initialised; none drops them.
    static void setTransport(Transport transport);
    static bool isInitialized() { return _initialized; }
    /// Back to a run that sent nothing yet (tests).
    static void resetForNewRun() { _initialized = false; }

    // Set-up.
    static void initializeHelper();
    static void newSessionStarted();
    static bool canSendEvents();

    // The five sinks.
    static void trackDesignEvent(const std::string& id, float value);
    static void trackDesignEvent(const std::string& id);
    static void trackProgressionEventWithPlayerLevel(int32_t level);
    static void trackUsedPlutonium(int32_t amount, const std::string& itemType, const std::string& itemId);
    static void trackEarnedPlutonium(int32_t amount, const std::string& itemType, const std::string& itemId);

    // Names.
    /// "Swamp", "Beach", "Snow", "City", "Lagoon"; any other theme "Swamp".
    static std::string themeNameWithTheme(WorldThemes theme);
    static std::string tutorialStringWithTutorialId(int32_t tutorialId);

    // Gameplay.
    static void trackGameplayCatchEvent(int32_t equipmentId, int32_t count, WorldThemes theme);
    static void trackGameplayStartEventWithTheme(WorldThemes theme);
    static void trackGameplayCompletedEventWithCatchPercentage(float percentage, WorldThemes theme);
    static void trackGameplayLeftEventWithCatchPercentage(float percentage, WorldThemes theme);
    static void trackCaughtPlutoniumZombieWithItemId(int32_t equipmentId, WorldThemes theme);
    static void trackSpawnedPlutoniumZombieWithTheme(WorldThemes theme);
    static void trackEscapedPlutoniumZombieWithTheme(WorldThemes theme);
    static void trackGameplayTimePassedInMinutes(int32_t minutes);
    static void trackGameplayTimePassedInHours(int32_t hours);

    // Navigation.
    static void trackNavigationFacebookPage(bool launch);
    static void trackNavigationTwitterPage(bool launch);
    static void trackNavigationMoreGames(bool launch);
    static void trackNavigationCredits(bool launch);
    static void trackNavigationPlayButton(bool launch);
    static void trackNavigationToMainMenu(bool fromDriveThru);
    static void trackNavigationGameCenter(bool fromMainMenu);
    static void trackNavigationGetMoreCoins(int32_t amount);
    static void trackNavigationGetMorePlutonium(int32_t amount);
    static void trackBuyItemEventForWatchVideoForZombiesWithTheme(WorldThemes theme);
    static void trackZombieCardShare(int32_t zombieId);
    static void trackFacebookFirstLogin();
    static void trackFacebookFirstLogout();
    static void trackFacebookDeclinedPermissions();
    static void trackFacebookGrantedPermissions();
    static void trackResetGameProgress();
    static void trackNavigationPerfectScoreSharedViaFacebook();
    static void trackNavigationPerfectScoreSharedViaTwitter();
    static void trackCodeRedeemTry();
    static void trackCloudEventOutdatedVersion();
    static void trackCloudEventManualLoad();
    static void trackCloudEventManualSave();
    static void trackCloudEventAutomaticLoad();

    // Purchases with game currencies.
    static void trackBuyItemEventForMachine(int32_t machineId);
    static void trackBuyItemEventForMachineUpgrade(int32_t machineId, int32_t level);
    static void trackBuyItemPlutoniumEventForBoostMachine(int32_t machineId, int32_t amount);
    static void trackBuyItemEventForEquipment(int32_t equipmentId, bool premium);
    static void trackBuyItemEventForEquipmentUpgrade1(int32_t equipmentId, int32_t level);
    static void trackBuyItemEventForEquipmentUpgrade2(int32_t equipmentId, int32_t level);
    static void trackBuyItemEventForAccessory(int32_t accessoryId);
    static void trackBuyItemEventForFindZombiesWithTheme(WorldThemes theme, int32_t amount);
    static void trackBuyItemEventForWatchVideoWithTheme(WorldThemes theme, int32_t amount);
    static void trackBuyItemEventForWatchVideoOnKiosk(int32_t amount);
    static void trackBuyItemEventForAmmoStock(int32_t equipmentId);
    static void trackBuyItemEventForSingleAmmoStock(int32_t equipmentId);
    static void trackBuyItemEventForDroid(int32_t number);

    // Tutorials, challenges and mysterious levels.
    static void trackTutorialStartEventWithTutorialId(int32_t tutorialId);
    static void trackTutorialTaskEventWithTutorialId(int32_t tutorialId, int32_t task);
    static void trackTutorialEndEventWithTutorialId(int32_t tutorialId);
    static void trackChallengeChangedEventWithChallengeItem(const GameDataForChallengeItem& challenge);
    static void trackChallengeStartedEventWithChallengeItem(const GameDataForChallengeItem& challenge);
    static void trackChallengeFinishedEventWithChallengeItem(const GameDataForChallengeItem& challenge, bool success);
    static void trackMysteriousLevelStart(WorldThemes theme);
    static void trackMysteriousLevelGivenUp(WorldThemes theme);
    static void trackMysteriousLevelContinue(WorldThemes theme);
    static void trackMysteriousLevelFail(WorldThemes theme, int32_t attempts);
    static void trackMysteriousLevelSuccess(WorldThemes theme, int32_t attempts);
    /// The statistics of the level being left, read before the level-up clears them (up to level 105).
    static void trackCurrentLevelUpInformation();

    // Premium currency spent and earned (amount first).
    static void trackUsedPlutoniumForSqueezerBoost(int32_t amount, int32_t machineId);
    static void trackUsedPlutoniumForUnlockItem(int32_t amount, int32_t equipmentId);
    static void trackUsedPlutoniumForItemUpgrade(int32_t amount, int32_t equipmentId);
    static void trackUsedPlutoniumForFindZombies(int32_t amount, WorldThemes theme);
    static void trackUsedPlutoniumForBuyAccessory(int32_t amount, int32_t accessoryId);
    static void trackUsedPlutoniumForAmmoStock(int32_t amount, const std::string& itemName);
    static void trackUsedPlutoniumForDrone(int32_t amount, int32_t number);
    static void trackUsedPlutoniumForBossDrone(int32_t amount, int32_t number);
    static void trackUsedPlutoniumForSqueezerParts(int32_t amount, const std::string& name);
    static void trackUsedPlutoniumForExchange(int32_t amount);
    static void trackUsedPlutoniumForZombieConjure(int32_t amount);
    static void trackUsedPlutoniumForHomelandBoost(int32_t amount, const std::string& name);
    static void trackUsedPlutoniumForResurrection(int32_t amount);
    static void trackUsedPlutoniumForRefreshBlackMarket(int32_t amount);
    static void trackUsedPlutoniumForBlackMarketItem(int32_t amount, const std::string& name);
    static void trackUsedPlutoniumForMysteriousContinue(int32_t amount, WorldThemes theme);
    static void trackUsedPlutoniumForMysteriousLure(int32_t amount, WorldThemes theme);
    static void trackEarnedPlutoniumFromLevelup(int32_t amount);
    static void trackEarnedPlutoniumFromRankUp(int32_t amount);
    static void trackEarnedPlutoniumFromSlotMachine(int32_t amount);
    static void trackEarnedPlutoniumFromZombies(int32_t amount);
    static void trackEarnedPlutoniumFromPlutoniumZombie(int32_t amount);

private:
    /// Sends an event through the sinks' common road.
    static void sink(const AnalyticsEvent& event);

    static inline bool _initialized = false;
};
