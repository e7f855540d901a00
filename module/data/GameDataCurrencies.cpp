// Coins, the premium-currency counters, the plant resources and the other stocks of the player record.

#include "module/data/GameData.h"

#include <algorithm>
#include <array>

#include "module/data/AnalyticsHelper.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameState.h"
#include "module/data/PlayerDataRandom.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/PlayerDataTime.h"
#include "module/data/SaturatedCounts.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/util/Clock.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"

namespace {

// Coins of a caught zombie by body template 1 to 112.
constexpr std::array<int32_t, 112> kCashByTemplate{
    20, 20, 20, 20, 20, 10, 20, 0, 10, 10,                  // 1-10
    10, 20, 10, 10, 20, 10, 10, 40, 10, 60,                 // 11-20
    80, 40, 60, 80, 100, 120, 40, 60, 80, 100,              // 21-30
    120, 40, 60, 80, 100, 120, 40, 60, 80, 100,             // 31-40
    120, 10, 10, 10, 10, 10, 10, 10, 10, 10,                // 41-50
    10, 10, 10, 10, 10, 10, 10, 10, 10, 10,                 // 51-60
    10, 10, 10, 10, 10, 10, 10, 10, 10, 10,                 // 61-70
    10, 0, 0, 0, 0, 0, 10, 10, 10, 20,                      // 71-80
    20, 40, 60, 80, 40, 60, 80, 100, 120, 40,               // 81-90
    60, 80, 100, 120, 40, 60, 80, 100, 120, 40,             // 91-100
    60, 80, 100, 120, 0, 0, 0, 0, 0, 20,                    // 101-110
    20, 20,                                                 // 111-112
};
// Applies only outside 1 to 112. A zero inside the table is a real payout of nothing: template 8
// gives 0 coins, while template 113 gives 10.
constexpr int32_t kCashOutsideTemplates = 10;
// These bounds both select the part ids and keep the index into newYearParts valid, because the
// index is the id minus the first bound: part 11 uses slot 2.
constexpr int32_t kFirstNewYearPart = 9;
constexpr int32_t kLastNewYearPart = 13;
// While an activity with this id is found, a catch that misses the travel-badge roll yields part 4
// instead of nothing.
constexpr int32_t kFirecrackerActivity = 25;
// Travel-badge chance of a catch per theme 0 to 4.
constexpr std::array<double, 5> kTravelBadgeChance{0.05, 0.028, 0.035, 0.042, 0.049};

// The bound is exclusive, and the lookup takes the first step that matches, so the table must stay
// in ascending order of the bound.
struct PremiumStep {
    int32_t below;
    int32_t zombies;
};
// Zombies per premium-currency reward by the rewards already earned from zombies.
constexpr std::array<PremiumStep, 7> kZombiesForPremium{{{4, 3}, {7, 4}, {11, 5}, {15, 6}, {19, 7}, {25, 8}, {31, 9}}};

} // namespace

int32_t GameData::currentCashAmount() const
{
    return _generalInfo ? _generalInfo->cash : 0;
}

// The flag decides only whether the amount enters the earned totals; the balance grows either way.
// Zero and negative amounts are ignored, so this method cannot be used to spend.
void GameData::addCashWithAmount(int32_t amount, bool counted)
{
    if (amount <= 0 || !_generalInfo)
        return;
    if (counted) {
        _generalInfo->cashEarnedSinceLevelUp += amount;
        _generalInfo->cashEarnedTotal += amount;
    }
    // The balance goes through saturatedSum, so a very large gain stops at the limit of the type
    // instead of wrapping to a negative balance.
    _generalInfo->cash = saturatedSum(_generalInfo->cash, amount);
    saveGeneralData();
}

// The mirror of addCashWithAmount: the flag feeds the spent totals, and amounts below 1 do
// nothing.
void GameData::removeCashWithAmount(int32_t amount, bool counted)
{
    if (amount < 1 || !_generalInfo)
        return;
    if (counted) {
        _generalInfo->cashSpentSinceLevelUp += amount;
        _generalInfo->cashSpentTotal += amount;
    }
    // A shortfall empties the balance instead of refusing the removal: 30 coins minus 50 leaves 0.
    // A caller that must have the full price has to compare it with currentCashAmount()
    // beforehand.
    const int32_t cash = std::max(0, _generalInfo->cash - amount);
    if (cash == _generalInfo->cash)
        return;
    _generalInfo->cash = cash;
    saveGeneralData();
}

// Overwrites the balance without touching the earned, spent or bought totals, so it suits setting
// a known value, not recording a gain. An unchanged value costs no save.
void GameData::updateCurrentCashAmount(int32_t value)
{
    if (!_generalInfo || _generalInfo->cash == value)
        return;
    _generalInfo->cash = value;
    saveGeneralData();
}

// Bought coins have their own pair of totals and stay out of the earned ones, so
// earnedCashSinceLastLevelup() does not rise with a purchase.
void GameData::cashBoughtWithAmount(int32_t amount)
{
    if (!_generalInfo)
        return;
    _generalInfo->cashBoughtSinceLevelUp = saturatedSum(_generalInfo->cashBoughtSinceLevelUp, amount);
    _generalInfo->cashBoughtTotal = saturatedSum(_generalInfo->cashBoughtTotal, amount);
    if (amount <= 0)
        return;
    _generalInfo->cash = saturatedSum(_generalInfo->cash, amount);
    saveGeneralData();
}

int64_t GameData::earnedCashSinceLastLevelup() const
{
    return _generalInfo ? _generalInfo->cashEarnedSinceLevelUp : 0;
}

// Templates count from 1 and the array from 0, so template 21 reads index 20 and pays 80. The
// range check has to come before the lookup.
int32_t GameData::cashAmountForZombieTemplate(int32_t actorTemplate)
{
    if (actorTemplate < 1 || actorTemplate > static_cast<int32_t>(kCashByTemplate.size()))
        return kCashOutsideTemplates;
    return kCashByTemplate[actorTemplate - 1];
}

int32_t GameData::cashAmountForZombieInfo(const ZombieInfoForGameplay& zombie) const
{
    return cashAmountForZombieTemplate(zombie.actorTemplate);
}

// The premium balance cannot be changed through this method or the next two: they ignore the
// amount and only show a message.
void GameData::updateCurrentPremiumCurrencyAmount(int32_t)
{
    displayTipsMsg("debug updateCurrentPremiumCurrencyAmount  error  ");
}

void GameData::addPremiumCurrencyWithAmount(int32_t)
{
    displayTipsMsg("debug  addPremiumCurrencyWithAmount  error  ");
}

void GameData::removePremiumCurrencyWithAmount(int32_t)
{
    displayTipsMsg("debug removePremiumCurrencyWithAmount  error  ");
}

// Rank-up rewards are only reported to analytics. Unlike the rewards from zombies and level-ups
// below, they leave no counter in the player record and need no save.
void GameData::addEarnedPremiumCurrencyFromRankUp(int32_t amount)
{
    if (amount > 0)
        AnalyticsHelper::trackEarnedPlutoniumFromRankUp(amount);
}

// The counter raised here also drives neededZombieCountForPremiumCurrency(), so recording a reward
// can make the following one cost more catches.
void GameData::addEarnedPremiumCurrencyFromZombies(int32_t amount)
{
    if (amount <= 0 || !_generalInfo)
        return;
    _generalInfo->premiumFromZombies = saturatedSum(_generalInfo->premiumFromZombies, amount);
    AnalyticsHelper::trackEarnedPlutoniumFromZombies(amount);
    saveGeneralData();
}

void GameData::addEarnedPremiumCurrencyFromLevelups(int32_t amount)
{
    if (amount <= 0 || !_generalInfo)
        return;
    _generalInfo->premiumFromLevelUps = saturatedSum(_generalInfo->premiumFromLevelUps, amount);
    AnalyticsHelper::trackEarnedPlutoniumFromLevelup(amount);
    saveGeneralData();
}

int32_t GameData::currentZombieCountForPremiumCurrency() const
{
    return _generalInfo ? _generalInfo->zombiesTowardPremium : 0;
}

// A negative count is stored as zero, so progress toward the next reward never starts below
// nothing.
void GameData::updateCurrentZombieCountForPremiumCurrency(int32_t count)
{
    if (!_generalInfo)
        return;
    _generalInfo->zombiesTowardPremium = std::max(0, count);
    saveGeneralData();
}

// Finds the first step whose bound lies above the rewards earned so far; the flag asks about the
// reward after the current one. With 3 rewards earned the answer is 3 zombies, and with the flag
// set 4 is looked up, which falls into the next step and gives 4. From 31 rewards on it stays at
// 10.
int32_t GameData::neededZombieCountForPremiumCurrency(bool next) const
{
    const int32_t earned = (_generalInfo ? _generalInfo->premiumFromZombies : 0) + (next ? 1 : 0);
    for (const PremiumStep& step : kZombiesForPremium) {
        if (earned < step.below)
            return step.zombies;
    }
    return 10;
}

// Routes a part id to the stock that holds it. Both records must exist before any part is handled,
// even though a single case uses at most one of them. Unknown ids are ignored.
void GameData::addMachinePartWithId(int32_t partId, int32_t amount, int32_t from)
{
    if (!_home || !_generalInfo)
        return;
    switch (partId) {
    case 0:
        addMachinePart1Amount(amount);
        break;
    case 1:
        addMachinekSmelting(amount);
        break;
    case 2:
        addMachinePart2Amount(amount);
        break;
    case 3:
        addMachinePart3Amount(amount);
        break;
    case 4:
        addMachinePartFireCrackerAmount(amount);
        break;
    // These four parts are not added to a local stock here. The server is asked to grant them, and
    // the callback only shows its message when the outcome kind is not zero.
    case 5:
    case 6:
    case 7:
    case 8:
        PlayerDataServer::sharedServer().pieceGet(partId, amount, from, [](const ErrorNetMsg& outcome) {
            if (outcome.kind != 0)
                displayTipsMsg(outcome.message);
        });
        break;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
        addHappyNewYearPartPartAmount(partId, amount);
        break;
    case 14:
        // Loading comes first because the next line dereferences the record without a check. The
        // battery count is then uploaded rather than saved with the general or home data.
        loadLongData();
        _longData->battery = saturatedSum(_longData->battery, amount);
        PlayerDataServer::sharedServer().longeUpload();
        break;
    case 15:
        addtravelBadgeAmount(amount);
        break;
    case 16:
        PlayerDataServer::sharedServer().titanHermes(nullptr, 1, premium_kinds::kMachinePart);
        break;
    default:
        break;
    }
}

// The reference points into the home record, so callers check _home before they form it. The floor
// matters only where negative amounts are let through: 20 in stock plus -50 gives 0 with the floor
// and -30 without it.
void GameData::addToHomeResource(int32_t& resource, int32_t amount, bool floorAtZero)
{
    resource = saturatedSum(resource, amount);
    if (floorAtZero)
        resource = std::max(0, resource);
    saveHomeData();
}

// Stores the value as given, with no floor, and skips the save when nothing changes. The same rule
// about checking _home first applies.
void GameData::updateHomeResource(int32_t& resource, int32_t value)
{
    if (resource == value)
        return;
    resource = value;
    saveHomeData();
}

// The numbered parts do not follow the field order: part 1 is power, part 2 the laboratory stock
// and part 3 water. Only positive amounts are accepted, so no floor is requested.
void GameData::addMachinePart1Amount(int32_t amount)
{
    if (amount > 0 && _home)
        addToHomeResource(_home->power, amount, false);
}

void GameData::addMachinePart2Amount(int32_t amount)
{
    if (amount > 0 && _home)
        addToHomeResource(_home->laboratory, amount, false);
}

void GameData::addMachinePart3Amount(int32_t amount)
{
    if (amount > 0 && _home)
        addToHomeResource(_home->water, amount, false);
}

// Unlike the three parts above, smelting accepts negative amounts, so this method also spends it;
// the floor keeps an overdraw at zero.
void GameData::addMachinekSmelting(int32_t amount)
{
    if (_home)
        addToHomeResource(_home->smelting, amount, true);
}

void GameData::addMachinekAllres(int32_t amount)
{
    if (!_home)
        return;
    // Each stock is floored on its own, so one that runs short does not affect the others: -30
    // turns 20 power into 0 and 50 water into 20. The single save after the loop covers all four.
    for (int32_t* resource : {&_home->power, &_home->smelting, &_home->laboratory, &_home->water})
        *resource = std::max(0, saturatedSum(*resource, amount));
    saveHomeData();
}

void GameData::updateCurrentMachinePart1Amount(int32_t value)
{
    if (_home)
        updateHomeResource(_home->power, value);
}

void GameData::updateCurrentMachinePart2Amount(int32_t value)
{
    if (_home)
        updateHomeResource(_home->laboratory, value);
}

void GameData::updateCurrentMachinePart3Amount(int32_t value)
{
    if (_home)
        updateHomeResource(_home->water, value);
}

// Part 4 means smelting here, while id 4 in addMachinePartWithId() means firecrackers; the two
// numberings are not interchangeable.
void GameData::updateCurrentMachinePart4Amount(int32_t value)
{
    if (_home)
        updateHomeResource(_home->smelting, value);
}

int32_t GameData::currentMachinePart1Amount() const
{
    return _home ? _home->power : 0;
}

int32_t GameData::currentMachinePart2Amount() const
{
    return _home ? _home->laboratory : 0;
}

int32_t GameData::currentMachinePart3Amount() const
{
    return _home ? _home->water : 0;
}

int32_t GameData::currentMachinekSmelting() const
{
    return _home ? _home->smelting : 0;
}

void GameData::addMachinePartFireCrackerAmount(int32_t amount)
{
    if (amount <= 0 || !_generalInfo)
        return;
    _generalInfo->fireCrackers = saturatedSum(_generalInfo->fireCrackers, amount);
    saveGeneralData();
}

void GameData::expendMachinePartFireCrackerAmount(int32_t amount)
{
    if (amount <= 0 || !_generalInfo)
        return;
    _generalInfo->fireCrackers -= amount;
    saveGeneralData();
}

int32_t GameData::currentMachinePartFireCrackerAmount() const
{
    return _generalInfo ? _generalInfo->fireCrackers : 0;
}

void GameData::addtravelBadgeAmount(int32_t amount)
{
    if (amount <= 0 || !_generalInfo)
        return;
    _generalInfo->travelBadges = saturatedSum(_generalInfo->travelBadges, amount);
    saveGeneralData();
}

void GameData::expendtravelBadgeAmount(int32_t amount)
{
    if (amount <= 0 || !_generalInfo)
        return;
    _generalInfo->travelBadges -= amount;
    saveGeneralData();
}

int32_t GameData::currenttravelBadgeAmount() const
{
    return _generalInfo ? _generalInfo->travelBadges : 0;
}

// Takes both signs, because spending goes through here with a negated amount. An id outside 9 to
// 13 leaves the stocks unchanged.
void GameData::addHappyNewYearPartPartAmount(int32_t partId, int32_t amount)
{
    if (!_generalInfo)
        return;
    if (partId >= kFirstNewYearPart && partId <= kLastNewYearPart)
        _generalInfo->newYearParts[partId - kFirstNewYearPart] = saturatedSum(_generalInfo->newYearParts[partId - kFirstNewYearPart], amount);
    saveGeneralData();
}

void GameData::expendHappyNewYearPartAmount(int32_t partId, int32_t amount)
{
    addHappyNewYearPartPartAmount(partId, -amount);
}

// An id outside the range reads as an empty stock, which also keeps the index inside the array.
int32_t GameData::currentHappyNewYearPartAmount(int32_t partId) const
{
    if (!_generalInfo || partId < kFirstNewYearPart || partId > kLastNewYearPart)
        return 0;
    return _generalInfo->newYearParts[partId - kFirstNewYearPart];
}

void GameData::addHappyNewYearPartPartAmount(int32_t)
{
    saveGeneralData();
}

void GameData::addchristmasStockingAmount(int32_t amount)
{
    if (amount > 0)
        saveGeneralData();
}

int32_t GameData::currentzombieMaxLimit() const
{
    return _generalInfo ? _generalInfo->zombieCapacity : 0;
}

void GameData::adddzombieMaxLimit(int32_t amount)
{
    if (amount <= 0 || !_generalInfo)
        return;
    // The sum saturates before the cap is applied, so an oversized amount ends at the cap rather
    // than wrapping to a negative capacity.
    _generalInfo->zombieCapacity = std::min(GameData::kMostZombieCapacity, saturatedSum(_generalInfo->zombieCapacity, amount));
    saveGeneralData();
}

// Returns a part id for addMachinePartWithId(), or -1 for no drop. Players below level 4 get
// nothing.
int32_t GameData::activitiesPartToDropFromZombie(WorldThemes theme)
{
    if (playerLevel() < 4)
        return -1;
    const int32_t fallback = PlayerDataServer::sharedServer().findActidataFroid(kFirecrackerActivity) ? 4 : -1;
    // The theme indexes the chance table below, so a theme that is not an area must leave here; it
    // gets no firecracker either, even during the activity.
    if (!isAreaTheme(theme))
        return -1;
    // One roll decides between the badge and the fallback: in theme 2 a roll of up to 0.035 gives
    // part 15, and a higher one gives part 4 during the activity or -1 otherwise.
    return PlayerDataRandom::uniform() <= kTravelBadgeChance[theme] ? 15 : fallback;
}

// Draws one of parts 5 to 8 during a boss hunt by filling a list with weighted copies and picking
// an entry evenly.
int32_t GameData::specialZombiePartToDropFromZombie()
{
    if (!GameState::sharedState()->bossHunt)
        return -1;
    std::vector<int32_t> parts;
    for (int32_t kind = 36; kind <= 39; ++kind) {
        const int32_t part = kind - 31;
        // The kind stored in the misc data gets one copy and the others three. If 37 is stored,
        // the list has 10 entries and part 6 comes up once in ten, the others three times in ten.
        // Without a match all four are equally likely.
        const int weight = _miscData && _miscData->specialPartDropValue == kind ? 1 : 3;
        parts.insert(parts.end(), weight, part);
    }
    return parts[PlayerDataRandom::below(static_cast<int32_t>(parts.size()))];
}

// Refills the daily allowances once the day in UTC+8 has moved past the stamped one. A stamp from
// today or from the future changes nothing.
void GameData::updateLastSpecialAtHalfPrice()
{
    if (!_miscData)
        return;
    qv::log("StringToTime src Str: %s", _miscData->halfPriceDayStamp.c_str());
    // A stamp that does not read as a date counts as long ago, so the allowances are refilled.
    const int64_t stamp = timeFromDayStamp(_miscData->halfPriceDayStamp).value_or(0);
    const int64_t now = qv::clockSeconds();
    if (dayNumberUtc8(stamp) >= dayNumberUtc8(now))
        return;
    // These amounts equal the ones applyMiscDefaults() gives a new player, so a change to a daily
    // allowance belongs in both places.
    _miscData->dailyAllowanceA = 10;
    _miscData->dailyAllowanceB = 5;
    _miscData->blackMarketBuysLeft = 5;
    _miscData->halfPriceDayStamp = dayStampText(localTimeOf(static_cast<double>(now)));
    saveMiscData();
}
