/*
 * Answers from constant tables, by droid type, what a drone looks like, how many may be owned,
 * what the next one costs and how long its search takes. The three price queries share one lookup,
 * so amount, currency and product id for the same count come from the same row. The boss limit and
 * the search times also depend on the shared GameData and are worked out anew on each call. A
 * DroidSearchInfo takes its interval once, when it is initialised, so a later level or bonus does
 * not change it by itself.
 */
#include "module/data/tables/DroidInfo.h"

#include "module/data/GameData.h"
#include "module/util/QVAllocator.h"

#include <array>

namespace {

// The rows below are filled by position, and all fields but the last are plain strings, so two
// swapped names would still compile and show the wrong picture.
struct DroidLookRow {
    const char* iconBaseFrame;
    const char* radarIconFrame;
    const char* name;
    const char* baseFrame;
    const char* landedBaseFrame;
    const char* motorFrame;
    const char* flameFrame;
    const char* poleHoleFrame;
    const char* pole1Frame;
    const char* pole2Frame;
    const char* radarFrame;
    int8_t radarStyle;
};

constexpr DroidLookRow kNormalDroidLook = {"swamp_droid_icon_base.png", "droid_radar_v1.png", "Droid",
    "droid_1_base.png", "droid_1_base_landed.png", "droid_1_motor.png", "droid_1_flame.png", "droid_1_pole_hole.png",
    "droid_1_pole_1_v_1.png", "droid_1_pole_2_v_1.png", "droid_1_radar_v_1.png", 0};
constexpr DroidLookRow kBossDroidLook = {"swamp_droid_icon_base.png", "droid_radar_v1.png", "Droid",
    "droid_1_base.png", "droid_1_base_landed_b.png", "droid_1_motor.png", "droid_boss_1_flame.png",
    "droid_1_pole_hole.png", "droid_1_pole_1_v_1.png", "droid_1_pole_2_v_1.png", "droid_boss_1_radar_v_1.png", 0};
// Used for each type that is neither normal nor boss. No name is null, and the pole and radar
// frames are those of the normal drone.
constexpr DroidLookRow kOtherDroidLook = {"empty_popup.png", "droid_radar_v1.png", "Droid", "world_map_empty.png",
    "world_map_empty.png", "world_map_empty.png", "world_map_empty.png", "world_map_empty.png",
    "droid_1_pole_1_v_1.png", "droid_1_pole_2_v_1.png", "droid_1_radar_v_1.png", 0};

/// The price of the next drone by the number owned, 0 to 5, then 6 and more.
struct DroidPrice {
    // Holds up to 32767; a larger constant in the braces below is a narrowing error and does not
    // compile.
    int16_t price;
    CurrencyTypes currency;
    // Null where the price has no store product; droidCostJewelProductID turns that into an empty
    // string.
    const char* productId;
};

// The index is the number already owned: with 2 owned, the third drone costs 180 premium under
// product0041. Only the first two are paid in coins.
constexpr std::array<DroidPrice, 7> kNormalDroidPrices = {{
    {790, CurrencyTypeCoins, nullptr},
    {200, CurrencyTypeCoins, nullptr},
    {180, CurrencyTypePremium, "product0041"},
    {390, CurrencyTypePremium, "product0042"},
    {790, CurrencyTypePremium, "product0043"},
    {790, CurrencyTypePremium, "product0044"},
    {790, CurrencyTypePremium, nullptr},
}};
// The first boss drone is priced 0. Row 6 is 0 as well, but six is the highest limit
// maxDroidCountWithDroidType gives, so a price of 0 alone does not mean that another may be
// bought.
constexpr std::array<DroidPrice, 7> kBossDroidPrices = {{
    {0, CurrencyTypePremium, nullptr},
    {180, CurrencyTypePremium, "product0045"},
    {300, CurrencyTypePremium, "product0046"},
    {400, CurrencyTypePremium, "product0047"},
    {600, CurrencyTypePremium, "product0048"},
    {800, CurrencyTypePremium, "product0049"},
    {0, CurrencyTypePremium, nullptr},
}};
constexpr DroidPrice kOtherDroidPrice = {0, CurrencyTypePremium, nullptr};

constexpr int32_t kMaxNormalDroids = 6;
// Six hours, before the cooldown bonus is taken off.
constexpr float kBossSearchSeconds = 21600;
constexpr float kFirstSwampSearchSeconds = 30;
constexpr float kEarlySwampSearchSeconds = 300;
constexpr float kSwampSearchSeconds = 600;
constexpr float kOtherAreaSearchSeconds = 900;
/// Up to this player level, and below this many stored zombies, swamp searches take their first time.
constexpr int kFirstSwampSearchLevel = 4;
// Unsigned to match the size() it is compared with; the 20th stored zombie already ends the first
// time.
constexpr std::size_t kFirstSwampSearchZombies = 20;
/// Below this player level swamp searches take their early time.
constexpr int kEarlySwampSearchLevelLimit = 7;

// Returns a reference into the constant tables, so it stays valid after the call. The count is
// limited before it becomes an unsigned index, as a negative one would otherwise turn into a huge
// index.
const DroidPrice& priceFor(DroidTypes droidType, int ownedCount)
{
    // Counts below zero read as none owned, seven and more as six.
    const std::size_t index = ownedCount < 0 ? 0 : ownedCount > 6 ? 6 : static_cast<std::size_t>(ownedCount);
    switch (droidType) {
    case DroidTypeNormal: return kNormalDroidPrices[index];
    case DroidTypeBoss: return kBossDroidPrices[index];
    default: return kOtherDroidPrice;
    }
}

} // namespace

std::shared_ptr<DroidInfo> DroidInfo::droidInfoWithDroidType(DroidTypes droidType, int)
{
    const DroidLookRow& look = droidType == DroidTypeNormal ? kNormalDroidLook
        : droidType == DroidTypeBoss                        ? kBossDroidLook
                                                            : kOtherDroidLook;
    std::shared_ptr<DroidInfo> info = qv_managed_allocator<DroidInfo>::alloc();
    info->iconBaseFrame = look.iconBaseFrame;
    info->radarIconFrame = look.radarIconFrame;
    info->name = look.name;
    info->baseFrame = look.baseFrame;
    info->landedBaseFrame = look.landedBaseFrame;
    info->motorFrame = look.motorFrame;
    info->flameFrame = look.flameFrame;
    info->poleHoleFrame = look.poleHoleFrame;
    info->pole1Frame = look.pole1Frame;
    info->pole2Frame = look.pole2Frame;
    info->radarFrame = look.radarFrame;
    info->radarStyle = look.radarStyle;
    return info;
}

// The normal limit is fixed, the boss limit grows with the areas the player's level has reached,
// and other types get 0.
int32_t DroidInfo::maxDroidCountWithDroidType(DroidTypes droidType)
{
    if (droidType == DroidTypeNormal)
        return kMaxNormalDroids;
    if (droidType != DroidTypeBoss)
        return 0;
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const int32_t level = data->playerLevel();
    // The first area level not yet reached decides, so the tests must stay in the order in which
    // the areas unlock.
    if (level < data->levelWhenBeachUnlocks())
        return 1;
    if (level < data->levelWhenSnowUnlocks())
        return 2;
    if (level < data->levelWhenCityUnlocks())
        return 3;
    if (level < data->levelWhenLagoonUnlocks())
        return 4;
    // From the lagoon level on the limit goes from 4 straight to 6, which brings the boss prices
    // for 4 and 5 owned, 600 and 800, within it.
    return 6;
}

int32_t DroidInfo::droidCostWithDroidType(DroidTypes droidType, int ownedCount)
{
    return priceFor(droidType, ownedCount).price;
}

CurrencyTypes DroidInfo::droidCostCurrencyTypeWithDroidType(DroidTypes droidType, int ownedCount)
{
    return priceFor(droidType, ownedCount).currency;
}

std::string DroidInfo::droidCostJewelProductID(DroidTypes droidType, int ownedCount)
{
    const char* productId = priceFor(droidType, ownedCount).productId;
    // Building a std::string from a null pointer is undefined, hence the test. An empty id does
    // not imply coins: the first boss drone is premium and has none.
    return productId ? productId : "";
}

std::string DroidInfo::droidIconFrameWithDroidType(DroidTypes droidType)
{
    return droidType == DroidTypeBoss ? "droid_icon_swamp_b.png" : "droid_icon_swamp.png";
}

int32_t DroidInfo::minimumZombieFindCost(DroidTypes droidType)
{
    return droidType == DroidTypeBoss ? 2 : 1;
}

// Seconds one search takes; 0 for a theme that is not an area and for types other than normal and
// boss.
float DroidInfo::zombieFindIntervalWithDroidType(DroidTypes droidType, WorldThemes theme)
{
    if (!isAreaTheme(theme))
        return 0.0f;
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // The boss time is the same in every area. The bonus is a fraction: 0.25 gives 21600 * 0.75 =
    // 16200 seconds.
    if (droidType == DroidTypeBoss)
        return kBossSearchSeconds * (1.0f - data->statIncreaseBossDroidCoolDown());
    if (droidType != DroidTypeNormal)
        return 0.0f;
    if (theme != WorldThemeSwamp)
        return kOtherAreaSearchSeconds;
    const int32_t level = data->playerLevel();
    // Both conditions must hold. At level 4, 19 stored zombies give 30 seconds and 20 give 300; at
    // level 7 it is 600 whatever the storage.
    if (level <= kFirstSwampSearchLevel && data->getStoredZombies().size() < kFirstSwampSearchZombies)
        return kFirstSwampSearchSeconds;
    return level < kEarlySwampSearchLevelLimit ? kEarlySwampSearchSeconds : kSwampSearchSeconds;
}

std::shared_ptr<DroidSearchInfo> DroidSearchInfo::searchInfoWithDroidType(DroidTypes droidType, WorldThemes theme)
{
    std::shared_ptr<DroidSearchInfo> info = qv_managed_allocator<DroidSearchInfo>::alloc();
    info->initWithDroidType(droidType, theme);
    return info;
}

void DroidSearchInfo::initWithDroidType(DroidTypes type, WorldThemes area)
{
    droidType = type;
    theme = area;
    // Stored as a copy, so type and area changed later need another call here to bring the
    // interval in line.
    interval = DroidInfo::zombieFindIntervalWithDroidType(type, area);
}
