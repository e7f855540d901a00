/*
 * Turns game happenings into analytics events and passes them to one replaceable transport.
 * Builders put together a colon-separated id from the player data and the item tables and hand it
 * to `trackDesignEvent`; premium currency spent or earned goes through `trackUsedPlutonium` and
 * `trackEarnedPlutonium`. These paths meet in `sink`, which applies the service switch and starts
 * the helper on the first event. A second switch, read through `buildersOff`, stops builders
 * earlier, but the premium currency wrappers near the end do not read it. Nothing is queued, so
 * the transport has to be set before the first event.
 */
#include "module/data/AnalyticsHelper.h"

#include <algorithm>
#include <array>

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/MachineInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"

namespace {

// A function-local static is constructed on first use, so the transport can be set at any time,
// even while other static objects are still being constructed.
AnalyticsHelper::Transport& transport()
{
    static AnalyticsHelper::Transport sent;
    return sent;
}

// The wider of the two switches: it keeps the helper from starting and makes `sink` drop every
// event, whichever method built it.
bool analyticsOff() { return DebugVariables::sharedVariables()->analyticsServiceOff; }
/// Most builders return before building anything while gameplay analytics are off.
bool buildersOff() { return DebugVariables::sharedVariables()->analyticsOff; }

// Indexed by the numeric value of the theme, so the order here has to follow `WorldThemes`. A new
// theme needs its name at the matching place.
constexpr std::array<const char*, 5> kThemeNames = {"Swamp", "Beach", "Snow", "City", "Lagoon"};

/// The spelled-out families use their own word per theme; any theme past the city reads as the lagoon.
std::string themeWord(const char* prefix, WorldThemes theme)
{
    // Values below the swamp also become the lagoon, so the index stays inside the table. The name
    // at index 1 with the prefix "FreeZombies" gives "FreeZombiesBeach".
    const WorldThemes named = theme >= WorldThemeSwamp && theme <= WorldThemeCity ? theme : WorldThemeLagoon;
    return std::string(prefix) + kThemeNames[static_cast<std::size_t>(named)];
}

std::string levelPrefix(const char* category)
{
    // Level 7 gives "Gameplay:ValueAtLevel07" for the category "Gameplay". The padding is a
    // minimum of two digits, so level 105 is written in full as "ValueAtLevel105".
    return QVUtils::sprintf("%s:%s%02d", category, "ValueAtLevel", GameData::sharedData()->playerLevel());
}

std::string equipmentName(int32_t equipmentId)
{
    // The info is dereferenced without a null test below, so an invalid id has to be turned away
    // before the lookup.
    if (!ItemsInfo::isValidEquipment(equipmentId))
        return "";
    return ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(equipmentId))->codeName;
}

/// Secondary guns and special items sell their two upgrade tracks as ammunition and refill upgrades, some
/// levels for premium currency: such a step reports its price as spent. Level n bought is priced at n - 1.
void reportPremiumUpgrade(int32_t equipmentId, int32_t level, CurrencyTypes (*currencyOf)(EquipmentIds, int),
                          int32_t (*priceOf)(EquipmentIds, int))
{
    if (!ItemsInfo::isValidEquipment(equipmentId))
        return;
    // The cast relies on the validity test above, as does the dereference on the next line.
    const auto id = static_cast<EquipmentIds>(equipmentId);
    const EquipmentTypes type = ItemsInfo::infoWithEquipmentId(id)->type;
    // The type test comes first, so the currency table is asked only about secondary guns and
    // special items. `level` is the level just bought and has to be at least 1, since `level - 1`
    // goes straight to the tables.
    if ((type == EquipmentTypeSecondaryGun || type == EquipmentTypeSpecialItem) && currencyOf(id, level - 1) == CurrencyTypePremium)
        AnalyticsHelper::trackUsedPlutoniumForItemUpgrade(priceOf(id, level - 1), equipmentId);
}

std::string machineName(int32_t machineId)
{
    // Machine ids have no validity test here; the null test on the looked-up info takes its place.
    const auto machine = MachineInfo::infoWithMachineId(static_cast<MachineIds>(machineId));
    return machine ? machine->analyticsName : "";
}

// The result can be null for an id without an accessory, so callers test it before reading the
// name, currency or price.
std::shared_ptr<AccessoryInfo> accessoryOf(int32_t accessoryId)
{
    return ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(accessoryId));
}

const char* launchWord(bool launch) { return launch ? "Launch" : "Continue"; }

// Two overloads rather than a default value: an event sent without a value leaves the field unset,
// which a transport can tell apart from a value of 0.
void designEvent(const std::string& id) { AnalyticsHelper::trackDesignEvent(id); }
void designEvent(const std::string& id, float value) { AnalyticsHelper::trackDesignEvent(id, value); }

} // namespace

// Replaces the earlier transport. An empty one makes `sink` drop events silently, including the
// "StartGame" event that is sent when the helper starts.
void AnalyticsHelper::setTransport(Transport sent) { transport() = std::move(sent); }

void AnalyticsHelper::initializeHelper()
{
    if (analyticsOff() || _initialized)
        return;
    // Has to be set before the call below. `newSessionStarted` comes back here while the flag is
    // false, so the other order would recurse without end.
    _initialized = true;
    newSessionStarted();
}

// Works as an entry point in either state. On a started helper it sends "StartGame" directly; on a
// fresh one it goes through `initializeHelper`, which sets the flag and calls back here, so
// "StartGame" is still sent just once.
void AnalyticsHelper::newSessionStarted()
{
    if (analyticsOff())
        return;
    if (_initialized)
        trackDesignEvent("StartGame");
    else
        initializeHelper();
}

bool AnalyticsHelper::canSendEvents()
{
    if (_initialized)
        return true;
    // The call that starts the helper still answers false, even though the helper is ready
    // afterwards; the next call answers true. This matches `sink`, which gives up the event that
    // triggered the start. With the service switched off the helper does not start, so the answer
    // stays false.
    initializeHelper();
    return false;
}

// The single way out to the transport. The service switch is read again for each event, so turning
// it on in the middle of a run stops events from then on, even with the helper already started.
void AnalyticsHelper::sink(const AnalyticsEvent& event)
{
    if (analyticsOff())
        return;
    // The first event of a run sets the helper up and is itself dropped.
    if (!_initialized) {
        // Starting the helper sends "StartGame" through this same function. The flag is already
        // set by then, so the nested call reaches the transport, and the first thing sent in a run
        // is "StartGame" in place of the event that came in.
        initializeHelper();
        return;
    }
    if (transport())
        transport()(event);
}

// Sets the value explicitly, so a value of 0 is sent as 0. The overload without a value leaves the
// field at its default.
void AnalyticsHelper::trackDesignEvent(const std::string& id, float value)
{
    AnalyticsEvent event;
    event.id = id;
    event.value = value;
    sink(event);
}

void AnalyticsHelper::trackDesignEvent(const std::string& id)
{
    AnalyticsEvent event;
    event.id = id;
    sink(event);
}

void AnalyticsHelper::trackProgressionEventWithPlayerLevel(int32_t level)
{
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Progression;
    // The level travels in `amount`, not in the id as it does for the events built on
    // `levelPrefix`.
    event.amount = level;
    sink(event);
}

void AnalyticsHelper::trackUsedPlutonium(int32_t amount, const std::string& itemType, const std::string& itemId)
{
    // The braces fill the event by position: kind, id, value, amount, item type, item id.
    // Reordering the fields of `AnalyticsEvent` would silently swap the two item strings here and
    // in `trackEarnedPlutonium`.
    sink({AnalyticsEvent::Kind::UsedPremium, "", std::nullopt, amount, itemType, itemId});
}

void AnalyticsHelper::trackEarnedPlutonium(int32_t amount, const std::string& itemType, const std::string& itemId)
{
    sink({AnalyticsEvent::Kind::EarnedPremium, "", std::nullopt, amount, itemType, itemId});
}

// A theme outside the areas reads as the swamp here, while `themeWord` falls back to the lagoon.
// The test comes before the index, which keeps the lookup inside the table.
std::string AnalyticsHelper::themeNameWithTheme(WorldThemes theme)
{
    return kThemeNames[static_cast<std::size_t>(isAreaTheme(theme) ? theme : WorldThemeSwamp)];
}

std::string AnalyticsHelper::tutorialStringWithTutorialId(int32_t tutorialId)
{
    static constexpr std::array<const char*, 8> kTutorials = {"TutorialIntro",         "TutorialHarpoon",  "TutorialBaits",
                                                              "TutorialZombieUsage",   "TutorialEquipmentShop", "TutorialWorldMap",
                                                              "TutorialUpgradeMachine", "TutorialDroidTransfer"};
    // The position in the table is the tutorial id: 0 is "TutorialIntro" and 7 is
    // "TutorialDroidTransfer", while -1 and 8 give "NotDefined". The lower bound is tested before
    // the cast, which would turn a negative id into a huge index. New tutorials go at the end, or
    // the existing ids change their names.
    return tutorialId >= 0 && tutorialId < static_cast<int32_t>(kTutorials.size()) ? kTutorials[static_cast<std::size_t>(tutorialId)]
                                                                                    : "NotDefined";
}

// Gameplay.

void AnalyticsHelper::trackGameplayCatchEvent(int32_t equipmentId, int32_t count, WorldThemes theme)
{
    if (buildersOff())
        return;
    // The count is the value and the rest is the id. Three catches at level 7 in the swamp give an
    // id that starts with "Gameplay:ValueAtLevel07:CatchWith", goes on with the code name of the
    // equipment and ends with ":Swamp", with the value 3.
    designEvent(levelPrefix("Gameplay") + ":CatchWith" + equipmentName(equipmentId) + ":" + themeNameWithTheme(theme),
                static_cast<float>(count));
}

void AnalyticsHelper::trackGameplayStartEventWithTheme(WorldThemes theme)
{
    if (!buildersOff())
        designEvent(levelPrefix("Gameplay") + ":StartedLevel:" + themeNameWithTheme(theme));
}

void AnalyticsHelper::trackGameplayCompletedEventWithCatchPercentage(float percentage, WorldThemes theme)
{
    if (!buildersOff())
        designEvent(levelPrefix("Gameplay") + ":CompletedLevel:" + themeNameWithTheme(theme), percentage);
}

// Differs from the completed event only in the word "LeftLevel", so the two can be compared level
// by level and theme by theme. The percentage is passed on as it comes, without scaling or
// clamping.
void AnalyticsHelper::trackGameplayLeftEventWithCatchPercentage(float percentage, WorldThemes theme)
{
    if (!buildersOff())
        designEvent(levelPrefix("Gameplay") + ":LeftLevel:" + themeNameWithTheme(theme), percentage);
}

// The events for this zombie have a fixed prefix without the player level, so they add up over all
// levels.
void AnalyticsHelper::trackCaughtPlutoniumZombieWithItemId(int32_t equipmentId, WorldThemes theme)
{
    if (!buildersOff())
        designEvent("Gameplay:PlutZombie:CatchWith" + equipmentName(equipmentId) + ":" + themeNameWithTheme(theme));
}

void AnalyticsHelper::trackSpawnedPlutoniumZombieWithTheme(WorldThemes theme)
{
    if (!buildersOff())
        designEvent("Gameplay:PlutZombie:Spawned:" + themeNameWithTheme(theme));
}

void AnalyticsHelper::trackEscapedPlutoniumZombieWithTheme(WorldThemes theme)
{
    if (!buildersOff())
        designEvent("Gameplay:PlutZombie:Escaped:" + themeNameWithTheme(theme));
}

// The number is part of the id and there is no value, so each distinct number of minutes is an
// event of its own: 5 gives "GameplayTime:Minutes5". The hours below work the same way.
void AnalyticsHelper::trackGameplayTimePassedInMinutes(int32_t minutes)
{
    if (!buildersOff())
        designEvent(QVUtils::sprintf("%s:Minutes%d", "GameplayTime", minutes));
}

void AnalyticsHelper::trackGameplayTimePassedInHours(int32_t hours)
{
    if (!buildersOff())
        designEvent(QVUtils::sprintf("%s:Hours%d", "GameplayTime", hours));
}

// Navigation.

void AnalyticsHelper::trackNavigationFacebookPage(bool launch)
{
    // `launchWord` supplies the last part of the id, so one flag splits the event into
    // "Navigation:FBPage:Launch" and "Navigation:FBPage:Continue". The methods below that take
    // `launch` do the same.
    if (!buildersOff())
        designEvent(std::string("Navigation:FBPage:") + launchWord(launch));
}

void AnalyticsHelper::trackNavigationTwitterPage(bool launch)
{
    if (!buildersOff())
        designEvent(std::string("Navigation:TwitterPage:") + launchWord(launch));
}

void AnalyticsHelper::trackNavigationMoreGames(bool launch)
{
    if (!buildersOff())
        designEvent(std::string("Navigation:MoreGames:") + launchWord(launch));
}

void AnalyticsHelper::trackNavigationCredits(bool launch)
{
    if (!buildersOff())
        designEvent(std::string("Navigation:Credits:") + launchWord(launch));
}

void AnalyticsHelper::trackNavigationPlayButton(bool launch)
{
    if (!buildersOff())
        designEvent(std::string("Navigation:PlayButton:") + launchWord(launch));
}

void AnalyticsHelper::trackNavigationToMainMenu(bool fromDriveThru)
{
    if (!buildersOff())
        designEvent(std::string("Navigation:ToMainMenu:") + (fromDriveThru ? "FromDriveThru" : "FromWorldMap"));
}

void AnalyticsHelper::trackNavigationGameCenter(bool fromMainMenu)
{
    if (!buildersOff())
        designEvent(std::string("Navigation:GameCenterOpened:") + (fromMainMenu ? "FromMainMenu" : "FromEndingScreen"));
}

// The amount is sent as a float, which holds whole numbers exactly only up to 16,777,216; larger
// amounts are rounded. The same holds for the other amounts sent as event values.
void AnalyticsHelper::trackNavigationGetMoreCoins(int32_t amount)
{
    if (!buildersOff())
        designEvent("Navigation:GetMoreCoins", static_cast<float>(amount));
}

void AnalyticsHelper::trackNavigationGetMorePlutonium(int32_t amount)
{
    if (!buildersOff())
        designEvent("Navigation:GetMorePlutonium", static_cast<float>(amount));
}

void AnalyticsHelper::trackBuyItemEventForWatchVideoForZombiesWithTheme(WorldThemes theme)
{
    // Uses `themeWord`, so the theme is joined to the word without a colon and the id keeps two
    // parts, as in "Navigation:FreeZombiesCity".
    if (!buildersOff())
        designEvent("Navigation:" + themeWord("FreeZombies", theme));
}

void AnalyticsHelper::trackZombieCardShare(int32_t zombieId)
{
    if (!buildersOff())
        designEvent(QVUtils::sprintf("Navigation:zombieCardShared%d", zombieId));
}

// The one-line reports from here on have a fixed id and no value, so they only count how often
// something happened. Telling a first login from a later one is left to the caller.
void AnalyticsHelper::trackFacebookFirstLogin() { if (!buildersOff()) designEvent("Navigation:FacebookLogin"); }
void AnalyticsHelper::trackFacebookFirstLogout() { if (!buildersOff()) designEvent("Navigation:FacebookLogout"); }
void AnalyticsHelper::trackFacebookDeclinedPermissions() { if (!buildersOff()) designEvent("Navigation:FacebookDeclinedPerms"); }
void AnalyticsHelper::trackFacebookGrantedPermissions() { if (!buildersOff()) designEvent("Navigation:FacebookGrantedPerms"); }
void AnalyticsHelper::trackResetGameProgress() { if (!buildersOff()) designEvent("Navigation:GameProgressReset"); }
void AnalyticsHelper::trackNavigationPerfectScoreSharedViaFacebook() { if (!buildersOff()) designEvent("Navigation:PerfectHuntSharedFacebook"); }
// The twitter share reports under the same id as the facebook one, as it always did.
void AnalyticsHelper::trackNavigationPerfectScoreSharedViaTwitter() { if (!buildersOff()) designEvent("Navigation:PerfectHuntSharedFacebook"); }
void AnalyticsHelper::trackCodeRedeemTry() { if (!buildersOff()) designEvent("Navigation:CodeRedeemingTried"); }
// The cloud events join their last word with an underscore, which keeps them at two
// colon-separated parts like the other fixed navigation ids.
void AnalyticsHelper::trackCloudEventOutdatedVersion() { if (!buildersOff()) designEvent("Navigation:CloudEvent_outdatedVersion"); }
void AnalyticsHelper::trackCloudEventManualLoad() { if (!buildersOff()) designEvent("Navigation:CloudEvent_manualLoad"); }
void AnalyticsHelper::trackCloudEventManualSave() { if (!buildersOff()) designEvent("Navigation:CloudEvent_manualSave"); }
void AnalyticsHelper::trackCloudEventAutomaticLoad() { if (!buildersOff()) designEvent("Navigation:CloudEvent_automaticLoad"); }

// Purchases with game currencies.

void AnalyticsHelper::trackBuyItemEventForMachine(int32_t machineId)
{
    if (!buildersOff())
        designEvent("BuyItem:Coins:" + machineName(machineId) + "Buy");
}

void AnalyticsHelper::trackBuyItemEventForMachineUpgrade(int32_t machineId, int32_t level)
{
    // Level 3 ends the id in "Upgrade:UpgradeLevel3"; the level is not padded here, unlike the
    // player level in `levelPrefix`.
    if (!buildersOff())
        designEvent("BuyItem:Coins:" + machineName(machineId) + "Upgrade:" + QVUtils::sprintf("UpgradeLevel%d", level));
}

void AnalyticsHelper::trackBuyItemPlutoniumEventForBoostMachine(int32_t machineId, int32_t amount)
{
    if (buildersOff())
        return;
    // Sends two events: a design event with the amount as its value and a spend event of the type
    // "SqueezerBoost". A caller that also reported the spend itself would count it twice.
    designEvent("BuyItem:Plutonium:" + machineName(machineId) + "Boost", static_cast<float>(amount));
    trackUsedPlutoniumForSqueezerBoost(amount, machineId);
}

void AnalyticsHelper::trackBuyItemEventForEquipment(int32_t equipmentId, bool premium)
{
    if (buildersOff())
        return;
    designEvent(std::string("BuyItem:") + (premium ? "Plutonium" : "Coins") + ":" + equipmentName(equipmentId) + "Buy");
    // `equipmentName` copes with an invalid id, but the price is read through the info pointer, so
    // the id is tested again. An invalid id still sends the design event above, without a spend
    // event.
    if (premium && ItemsInfo::isValidEquipment(equipmentId))
        trackUsedPlutoniumForUnlockItem(ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(equipmentId))->premiumPrice, equipmentId);
}

void AnalyticsHelper::trackBuyItemEventForEquipmentUpgrade1(int32_t equipmentId, int32_t level)
{
    if (buildersOff())
        return;
    // The id reads "Coins" whatever the currency; a step paid in premium currency shows up through
    // the extra event from the next call.
    designEvent("BuyItem:Coins:" + equipmentName(equipmentId) + "Upgrade1:" + QVUtils::sprintf("UpgradeLevel%d", level));
    // For level 2 the ammunition tables are asked at index 1. If that step costs 5 in premium
    // currency, a spend event of the type "ItemUpgrade" with the amount 5 follows the design
    // event.
    reportPremiumUpgrade(equipmentId, level, ItemsInfo::ammoUpgradeCurrencyTypeForItemId, ItemsInfo::ammoUpgradePriceForItemId);
}

void AnalyticsHelper::trackBuyItemEventForEquipmentUpgrade2(int32_t equipmentId, int32_t level)
{
    if (buildersOff())
        return;
    designEvent("BuyItem:Coins:" + equipmentName(equipmentId) + "Upgrade2:" + QVUtils::sprintf("UpgradeLevel%d", level));
    // The second track goes through the same helper with the refill time tables. Currency and
    // price functions have to come from the same track, or a step would be reported at the price
    // of the other one.
    reportPremiumUpgrade(equipmentId, level, ItemsInfo::refillTimeUpgradeCurrencyTypeForItemId, ItemsInfo::refillTimeUpgradePriceForItemId);
}

void AnalyticsHelper::trackBuyItemEventForAccessory(int32_t accessoryId)
{
    if (buildersOff())
        return;
    const auto accessory = accessoryOf(accessoryId);
    // True only with an accessory at hand, which is what allows the price to be read below without
    // another null test. An unknown accessory is still reported, under "Coins" and without a spend
    // event.
    const bool premium = accessory && accessory->currency == CurrencyTypePremium;
    designEvent(std::string("BuyItem:") + (premium ? "Plutonium" : "Coins") + ":" + (accessory ? accessory->codeName : "") + "Buy");
    if (premium)
        trackUsedPlutoniumForBuyAccessory(accessory->price, accessoryId);
}

void AnalyticsHelper::trackBuyItemEventForFindZombiesWithTheme(WorldThemes theme, int32_t amount)
{
    if (buildersOff())
        return;
    designEvent("BuyItem:Plutonium:" + themeWord("FindZombiesFrom", theme), static_cast<float>(amount));
    // The spend event names the theme through `themeNameWithTheme`, so it carries the bare theme
    // name, while the design event above carries the joined word.
    trackUsedPlutoniumForFindZombies(amount, theme);
}

void AnalyticsHelper::trackBuyItemEventForWatchVideoWithTheme(WorldThemes theme, int32_t amount)
{
    // Only a design event is sent, although the id names premium currency; nothing is added to the
    // spent or earned totals.
    if (!buildersOff())
        designEvent("BuyItem:Plutonium:" + themeWord("WatchVideo", theme), static_cast<float>(amount));
}

void AnalyticsHelper::trackBuyItemEventForWatchVideoOnKiosk(int32_t amount)
{
    if (!buildersOff())
        designEvent("BuyItem:Plutonium:WatchVideoKiosk", static_cast<float>(amount));
}

void AnalyticsHelper::trackBuyItemEventForAmmoStock(int32_t equipmentId)
{
    // Carries no amount and sends no spend event; `trackUsedPlutoniumForAmmoStock` reports the
    // price and has to be called separately.
    if (!buildersOff())
        designEvent("BuyItem:Plutonium:" + equipmentName(equipmentId) + "AmmoStocked");
}

void AnalyticsHelper::trackBuyItemEventForSingleAmmoStock(int32_t equipmentId)
{
    if (!buildersOff())
        designEvent("BuyItem:Plutonium:" + equipmentName(equipmentId) + "AmmoStockedSingle");
}

void AnalyticsHelper::trackBuyItemEventForDroid(int32_t number)
{
    if (!buildersOff())
        designEvent(QVUtils::sprintf("BuyItem:Plutonium:DroidBought%d", number));
}

// Tutorials, challenges and mysterious levels.

void AnalyticsHelper::trackTutorialStartEventWithTutorialId(int32_t tutorialId)
{
    if (!buildersOff())
        designEvent("Tutorial:" + tutorialStringWithTutorialId(tutorialId) + ":Begin");
}

void AnalyticsHelper::trackTutorialTaskEventWithTutorialId(int32_t tutorialId, int32_t task)
{
    // Tutorial 2 with task 3 gives "Tutorial:TutorialBaits:Task03".
    if (!buildersOff())
        designEvent("Tutorial:" + tutorialStringWithTutorialId(tutorialId) + QVUtils::sprintf(":Task%02d", task));
}

void AnalyticsHelper::trackTutorialEndEventWithTutorialId(int32_t tutorialId)
{
    if (!buildersOff())
        designEvent("Tutorial:" + tutorialStringWithTutorialId(tutorialId) + ":End");
}

void AnalyticsHelper::trackChallengeChangedEventWithChallengeItem(const GameDataForChallengeItem& challenge)
{
    if (buildersOff())
        return;
    // Each change is sent twice, once under the name of the challenge and once under "Any" for
    // totals per difficulty. "Any" and the difficulty are joined without a colon, so a difficulty
    // named "Hard" would give "ChallengeChanged:AnyHard". Started and finished challenges follow
    // the same pattern.
    designEvent("ChallengeChanged:" + challenge.trackingNameString() + ":" + challenge.difficultyNameString());
    designEvent("ChallengeChanged:Any" + challenge.difficultyNameString());
}

void AnalyticsHelper::trackChallengeStartedEventWithChallengeItem(const GameDataForChallengeItem& challenge)
{
    if (buildersOff())
        return;
    designEvent("ChallengeStarted:" + challenge.trackingNameString() + ":" + challenge.difficultyNameString());
    designEvent("ChallengeStarted:Any" + challenge.difficultyNameString());
}

void AnalyticsHelper::trackChallengeFinishedEventWithChallengeItem(const GameDataForChallengeItem& challenge, bool success)
{
    if (buildersOff())
        return;
    const std::string outcome = success ? "ChallengeCompleted" : "ChallengeFailed";
    // The number of completed levels goes out with both events and with either outcome, so a
    // failed challenge also shows how far the player got.
    const auto completions = static_cast<float>(challenge.levelsCompleted);
    designEvent(outcome + ":" + challenge.trackingNameString() + ":" + challenge.difficultyNameString(), completions);
    designEvent(outcome + ":Any" + challenge.difficultyNameString(), completions);
}

void AnalyticsHelper::trackMysteriousLevelStart(WorldThemes theme)
{
    if (!buildersOff())
        designEvent("Mysterious:Start:" + themeNameWithTheme(theme));
}

void AnalyticsHelper::trackMysteriousLevelGivenUp(WorldThemes theme)
{
    if (!buildersOff())
        designEvent("Mysterious:GaveUp:" + themeNameWithTheme(theme));
}

void AnalyticsHelper::trackMysteriousLevelContinue(WorldThemes theme)
{
    if (!buildersOff())
        designEvent("Mysterious:Continue:" + themeNameWithTheme(theme));
}

void AnalyticsHelper::trackMysteriousLevelFail(WorldThemes theme, int32_t attempts)
{
    // Attempts are grouped from 3 upwards to limit the number of different ids: 1 gives "Failed1",
    // 2 gives "Failed2", and 3 or 10 both give "Failed3". There is no lower limit, so 0 would read
    // "Failed0".
    if (!buildersOff())
        designEvent(QVUtils::sprintf("Mysterious:Failed%d:", std::min(attempts, 3)) + themeNameWithTheme(theme));
}

void AnalyticsHelper::trackMysteriousLevelSuccess(WorldThemes theme, int32_t attempts)
{
    if (!buildersOff())
        designEvent(QVUtils::sprintf("Mysterious:Success%d:", std::min(attempts, 3)) + themeNameWithTheme(theme));
}

void AnalyticsHelper::trackCurrentLevelUpInformation()
{
    const auto data = GameData::sharedData();
    const int32_t level = data->playerLevel();
    // Levels above 105 report nothing at all, not even the single event below; level 105 itself is
    // still reported.
    if (level > 105)
        return;
    const std::string prefix = QVUtils::sprintf("%s:%s%02d:", "LevelUp", "ValueAtLevel", level);
    // The one builder that still sends something with gameplay analytics off: a single
    // "LevelsPlayed" event. Its value is then a fixed 1, not the counter of level starts used
    // further down.
    if (buildersOff()) {
        designEvent(prefix + "LevelsPlayed", 1.0f);
        return;
    }
    // Both records are read without a null test, so the player data has to hold them when this is
    // called. The counters are taken as they stand now; a caller that resets the ones kept since
    // the last level up has to do so afterwards.
    const GameDataForGeneralInfo& general = *data->getGeneralInfo();
    const GameDataForCompetitionInfo& competition = *data->getCompetitionInfo();
    trackProgressionEventWithPlayerLevel(level);
    // Doubles give counters of different types one common form. The two premium sources are added
    // after the first is cast to double, so the sum cannot overflow an integer.
    const std::pair<const char*, double> counters[] = {
        {"ZombiesCaught", general.storedSinceLevelUp},
        {"ZombiesCaughtLifetime", general.storedTotal},
        {"EarnedCoins", static_cast<double>(general.cashEarnedSinceLevelUp)},
        {"EarnedCoinsLifetime", static_cast<double>(general.cashEarnedTotal)},
        {"UsedCoins", static_cast<double>(general.cashSpentSinceLevelUp)},
        {"UsedCoinsLifetime", static_cast<double>(general.cashSpentTotal)},
        {"EarnedPlutoniumLifetime", static_cast<double>(general.premiumFromZombies) + general.premiumFromLevelUps},
        {"UsedPlutonium", general.levelCounterA},
        {"UsedPlutoniumLifetime", general.achievementCounter},
        {"LevelsPlayed", general.levelStartsSinceLevelUp},
        {"LevelsPlayedLifetime", general.levelStartsTotal},
        {"ChallengesCompleted", competition.successCount},
        {"ChallengesFailed", competition.failCount},
    };
    // Sends one design event per row, such as "LevelUp:ValueAtLevel07:EarnedCoins", in addition to
    // the progression event above. The narrowing to float happens only here.
    for (const auto& [word, value] : counters)
        designEvent(prefix + word, static_cast<float>(value));
}

// Premium currency spent and earned.

void AnalyticsHelper::trackUsedPlutoniumForSqueezerBoost(int32_t amount, int32_t machineId) { trackUsedPlutonium(amount, "SqueezerBoost", machineName(machineId)); }
// The wrappers from here on leave `buildersOff` alone, so a direct call is reported even with
// gameplay analytics off, as long as the service itself is on. Called from a builder above, they
// are covered by that builder's own test.
void AnalyticsHelper::trackUsedPlutoniumForUnlockItem(int32_t amount, int32_t equipmentId) { trackUsedPlutonium(amount, "ItemUnlock", equipmentName(equipmentId)); }
void AnalyticsHelper::trackUsedPlutoniumForItemUpgrade(int32_t amount, int32_t equipmentId) { trackUsedPlutonium(amount, "ItemUpgrade", equipmentName(equipmentId)); }
void AnalyticsHelper::trackUsedPlutoniumForFindZombies(int32_t amount, WorldThemes theme) { trackUsedPlutonium(amount, "FindZombies", themeNameWithTheme(theme)); }

void AnalyticsHelper::trackUsedPlutoniumForBuyAccessory(int32_t amount, int32_t accessoryId)
{
    // Looked up again from the id because callers pass only price and id. An unknown accessory
    // still reports its amount.
    const auto accessory = accessoryOf(accessoryId);
    trackUsedPlutonium(amount, "Accessory", accessory ? accessory->codeName : "");
}

void AnalyticsHelper::trackUsedPlutoniumForAmmoStock(int32_t amount, const std::string& itemName) { trackUsedPlutonium(amount, "AmmoStock", itemName); }
// The number becomes part of the item id, as in "Drone2", so each one is totalled separately under
// the type "Drone".
void AnalyticsHelper::trackUsedPlutoniumForDrone(int32_t amount, int32_t number) { trackUsedPlutonium(amount, "Drone", QVUtils::sprintf("Drone%d", number)); }
void AnalyticsHelper::trackUsedPlutoniumForBossDrone(int32_t amount, int32_t number) { trackUsedPlutonium(amount, "BossDrone", QVUtils::sprintf("BossDrone%d", number)); }
void AnalyticsHelper::trackUsedPlutoniumForSqueezerParts(int32_t amount, const std::string& name) { trackUsedPlutonium(amount, "SqueezerParts", name); }
void AnalyticsHelper::trackUsedPlutoniumForExchange(int32_t amount) { trackUsedPlutonium(amount, "Exchange", ""); }
void AnalyticsHelper::trackUsedPlutoniumForZombieConjure(int32_t amount) { trackUsedPlutonium(amount, "ZombieConjure", ""); }
void AnalyticsHelper::trackUsedPlutoniumForHomelandBoost(int32_t amount, const std::string& name) { trackUsedPlutonium(amount, "HomelandBoost", name); }
void AnalyticsHelper::trackUsedPlutoniumForResurrection(int32_t amount) { trackUsedPlutonium(amount, "Resurrection", ""); }
void AnalyticsHelper::trackUsedPlutoniumForRefreshBlackMarket(int32_t amount) { trackUsedPlutonium(amount, "RefreshBlackMarket", ""); }
void AnalyticsHelper::trackUsedPlutoniumForBlackMarketItem(int32_t amount, const std::string& name) { trackUsedPlutonium(amount, "BlackMarket", name); }
// The theme serves as the item id here, so spending is split by area within one item type.
void AnalyticsHelper::trackUsedPlutoniumForMysteriousContinue(int32_t amount, WorldThemes theme) { trackUsedPlutonium(amount, "MysteriousContinue", themeNameWithTheme(theme)); }
void AnalyticsHelper::trackUsedPlutoniumForMysteriousLure(int32_t amount, WorldThemes theme) { trackUsedPlutonium(amount, "MysteriousLure", themeNameWithTheme(theme)); }
// Earned amounts share the item type "Gameplay" and differ in the item id, which names the source.
// Spending works the other way round, with the type naming the purpose.
void AnalyticsHelper::trackEarnedPlutoniumFromLevelup(int32_t amount) { trackEarnedPlutonium(amount, "Gameplay", "LevelUp"); }
void AnalyticsHelper::trackEarnedPlutoniumFromRankUp(int32_t amount) { trackEarnedPlutonium(amount, "Gameplay", "RankUp"); }
void AnalyticsHelper::trackEarnedPlutoniumFromSlotMachine(int32_t amount) { trackEarnedPlutonium(amount, "Gameplay", "SlotMachine"); }
void AnalyticsHelper::trackEarnedPlutoniumFromZombies(int32_t amount) { trackEarnedPlutonium(amount, "Gameplay", "Zombies"); }
void AnalyticsHelper::trackEarnedPlutoniumFromPlutoniumZombie(int32_t amount) { trackEarnedPlutonium(amount, "Gameplay", "PlutoniumZombie"); }
