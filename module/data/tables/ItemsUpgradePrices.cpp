// Prices of the next level of each upgrade track, and the refill interval of a gun.

#include "module/data/tables/ItemsInfo.h"

#include "module/util/DebugVariables.h"

#include <array>

namespace {

/// Prices of the next level from level 0, level 1 and any other level.
using GeneralPrices = std::array<int32_t, 3>;

struct GeneralUpgradeRow {
    int8_t id;
    GeneralPrices track1;
    GeneralPrices track2;
};

constexpr GeneralUpgradeRow kGeneralUpgrades[] = {
    {1, {1500, 5000, 25000}, {1000, 4000, 20000}},
    {2, {15000, 20000, 150000}, {15000, 20000, 150000}},
    {22, {500, 1500, 8000}, {500, 1500, 10000}},
    {23, {10000, 15000, 150000}, {10000, 15000, 150000}},
};
constexpr GeneralUpgradeRow kOtherGeneralUpgrades = {-1, {100, 300, 3500}, {250, 900, 4000}};

/// Premium prices and product ids of levels 0, 1, 2 and any other level.
struct AmmoUpgradeRow {
    int8_t id;
    std::array<int16_t, 4> prices;
    std::array<const char*, 4> productIds;
};

constexpr AmmoUpgradeRow kAmmoUpgrades[] = {
    {5, {10, 20, 80, 240}, {"product0207", "product0208", "product0209", "product0210"}},
    {7, {20, 30, 90, 240}, {"product0213", "product0214", "product0215", "product0216"}},
    {8, {30, 50, 120, 280}, {"product0219", "product0220", "product0221", "product0222"}},
    // The traps have prices of their own but the product ids of every other id.
    {20, {30, 80, 160, 580}, {"product0201", "product0202", "product0203", "product0204"}},
    {21, {30, 80, 160, 580}, {"product0201", "product0202", "product0203", "product0204"}},
};
constexpr AmmoUpgradeRow kOtherAmmoUpgrades = {-1, {20, 30, 120, 380},
    {"product0201", "product0202", "product0203", "product0204"}};

/// Prices of levels 0 and 1 (coins), 2 and any other level (premium), and the product ids of level 2 and above.
struct RefillUpgradeRow {
    int8_t id;
    std::array<int32_t, 4> prices;
    std::array<const char*, 2> productIds;
};

constexpr RefillUpgradeRow kRefillUpgrades[] = {
    {7, {20000, 100000, 120, 400}, {"product0217", "product0218"}},
    {8, {30000, 100000, 120, 400}, {"product0223", "product0223"}},
    {21, {20000, 200000, 120, 400}, {"product0205", "product0206"}},
    {5, {10000, 60000, 120, 400}, {"product0211", "product0212"}},
};
constexpr RefillUpgradeRow kOtherRefillUpgrades = {-1, {10000, 60000, 120, 400}, {"product0205", "product0206"}};

/// Refill interval = base - step x level, with the short intervals of the tuning switch and the long ones.
struct RefillIntervalRow {
    int8_t id;
    float shortBase;
    float shortStep;
};

constexpr RefillIntervalRow kRefillIntervals[] = {{5, 1200, 240}, {7, 1800, 300}, {8, 1200, 240}};
constexpr RefillIntervalRow kOtherRefillIntervals = {-1, 1800, 300};
constexpr float kLongRefillBase = 3600;
constexpr float kLongRefillStep = 600;

template <typename Row, std::size_t N>
const Row& rowForId(const Row (&rows)[N], const Row& other, int id)
{
    for (const Row& row : rows) {
        if (row.id == id)
            return row;
    }
    return other;
}

/// Column of a general price: level 0, level 1, anything else (negative levels too).
std::size_t generalColumn(int level)
{
    return level == 0 ? 0 : level == 1 ? 1 : 2;
}

/// Column of levels 0, 1 and 2, then one for every other level, negative ones included.
std::size_t leveledColumn(int level)
{
    return static_cast<unsigned>(level) < 3u ? static_cast<std::size_t>(level) : 3;
}

} // namespace

int32_t ItemsInfo::generalUpgrade1PriceForItemId(EquipmentIds id, int level)
{
    return rowForId(kGeneralUpgrades, kOtherGeneralUpgrades, id).track1[generalColumn(level)];
}

int32_t ItemsInfo::generalUpgrade2PriceForItemId(EquipmentIds id, int level)
{
    return rowForId(kGeneralUpgrades, kOtherGeneralUpgrades, id).track2[generalColumn(level)];
}

CurrencyTypes ItemsInfo::ammoUpgradeCurrencyTypeForItemId(EquipmentIds, int)
{
    return CurrencyTypePremium;
}

int32_t ItemsInfo::ammoUpgradePriceForItemId(EquipmentIds id, int level)
{
    return rowForId(kAmmoUpgrades, kOtherAmmoUpgrades, id).prices[leveledColumn(level)];
}

std::string ItemsInfo::ammoUpgradeJewelProductID(EquipmentIds id, int level)
{
    return rowForId(kAmmoUpgrades, kOtherAmmoUpgrades, id).productIds[leveledColumn(level)];
}

CurrencyTypes ItemsInfo::refillTimeUpgradeCurrencyTypeForItemId(EquipmentIds, int level)
{
    return level <= 1 ? CurrencyTypeCoins : CurrencyTypePremium;
}

int32_t ItemsInfo::refillTimeUpgradePriceForItemId(EquipmentIds id, int level)
{
    return rowForId(kRefillUpgrades, kOtherRefillUpgrades, id).prices[leveledColumn(level)];
}

std::string ItemsInfo::refillTimeUpgradeJewelProductID(EquipmentIds id, int level)
{
    if (level == 0 || level == 1)
        return {};
    return rowForId(kRefillUpgrades, kOtherRefillUpgrades, id).productIds[level == 2 ? 0 : 1];
}

float ItemsInfo::refillIntervalForItemId(EquipmentIds id, int refillLevel)
{
    const float level = static_cast<float>(refillLevel);
    if (!DebugVariables::sharedVariables()->realTimings)
        return kLongRefillBase - kLongRefillStep * level;
    const RefillIntervalRow& row = rowForId(kRefillIntervals, kOtherRefillIntervals, id);
    return row.shortBase - row.shortStep * level;
}
