// The accessory table: bonuses, prices and looks of what the player wears, the ships and the reward items.

#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"

#include "module/util/QVAllocator.h"
#include "module/util/TextManager.h"

#include <memory>

namespace {

/// The one bonus a row gives.
enum Bonus : uint8_t {
    // Zero, for rows that give no bonus; the amount next to it is then ignored. Rows and the
    // switch in applyBonus name these values by word, so their order and numbers can change
    // freely.
    NoBonus,
    // The amount is a fraction such as 0.05 or 0.15 and reaches the record unrounded.
    Coins,
    HomeProduction,
    // Fills a field of its own and leaves the five per-area product fields alone, so a reader of
    // the record has to take both the general and the area value into account.
    ProductCountAllThemes,
    ProductCountSwamp,
    ProductCountBeach,
    ProductCountSnow,
    ProductCountCity,
    ProductCountLagoon,
    // A whole number, 1 in each row that uses it.
    ZombieCount,
    BossDroidCoolDown,
    StunTimeReduce,
    HighQualityZombie,
    HomelandPlayerHP,
    HarpoonPower,
    JetpackThrust,
    // A plain switch: the amount in the row has no influence on the result.
    CapsDamage,
};

// Single bits, so that one byte of a row can hold both: ids 20 and 25 carry Ship | RewardOnly,
// which is 1 + 2 = 3. A further flag needs the next free bit, 1 << 2.
enum AccessoryFlags : uint8_t {
    Ship = 1 << 0,
    RewardOnly = 1 << 1,
};

// One line of the table below, filled by position. Adding, removing or moving a field means
// changing every row in the same way. The small integer types also act as a range check, because a
// constant that does not fit, such as a price of 40000 in the int16_t, does not compile inside the
// braces.
struct AccessoryRow {
    // The search key. It is independent of the position in the table, where id 1 sits at index 0.
    // Nothing checks for duplicates; the earlier of two equal ids would win.
    int8_t id;
    const char* saveId;
    const char* nameKey;
    // Null means that the name key serves here too. A text is looked up for it only in English; in
    // other languages the label is the name.
    const char* selectKey;
    const char* codeName;
    const char* tabIcon;
    const char* sprite;
    // A second picture drawn from the same row, set only for ids 5 and 8; null for the rest.
    const char* secondSprite;
    Bonus bonus;
    // Holds fractions and whole numbers alike; the bonus kind decides which is meant. Kinds that
    // count lose the part after the point, so 1.5 would act as 1 and 0.5 as nothing.
    float bonusAmount;
    // Copied to the record together with the kind and apart from the one bonus, so a row can have
    // both: id 41 gives 0.05 coins and a hunt effect of 0.3 with kind 1. The other rows hold 0 in
    // both fields.
    float huntEffectValue;
    int8_t huntEffectKind;
    int16_t price;
    // The number of a CurrencyTypes value, cast without a check. The rows use 0, 1 and -1, and
    // each row with -1 has a price of 0.
    int8_t currency;
    // Not unique: ids 24 and 32 share 20, and ids 26, 33 and 36 share 21. Code that sorts by it
    // alone gets no fixed order among those.
    int8_t sortOrder;
    // Null when the row has none. That does not follow from the price: id 29 costs 1100 and has no
    // product id, while id 31 has one at price 0.
    const char* premiumProductId;
    // Any combination of AccessoryFlags. Only these bits decide the result, not the code name: id
    // 27 is called RewardAccessorySeamonster and has no flag set.
    uint8_t flags;
};

// id, save id, name key, select key, code name, tab icon, sprites, bonus and its amount, hunt effect value and
// kind, price, currency, sort order, premium product id, flags; a null select key is the name key itself
constexpr AccessoryRow kAccessories[] = {
    {1, "aC", "TEXT_ACCESSORY_NORMAL_NAME_HUNTING_HAT", "TEXT_ACCESSORY_SELECT_NAME_HUNTING_HAT", "HuntingHat", "accessories_huntinghat_tab.png", "accessories_huntinghat.png", nullptr, Coins, 0.05f, 0, 0, 10000, 0, 2, nullptr, 0},
    {2, "aB", "TEXT_ACCESSORY_NORMAL_NAME_COWBOY_HAT", "TEXT_ACCESSORY_SELECT_NAME_COWBOY_HAT", "CowboyHat", "accessories_cowboyhat_tab.png", "accessories_cowboyhat.png", nullptr, Coins, 0.05f, 0, 0, 5000, 0, 1, nullptr, 0},
    {3, "aD", "TEXT_ACCESSORY_NORMAL_NAME_BANDANA", "TEXT_ACCESSORY_SELECT_NAME_BANDANA", "Bandana", "accessories_scarf_tab.png", "accessories_scarf.png", nullptr, Coins, 0.1f, 0, 0, 150, 1, 4, "product0001", 0},
    {4, "aE", "TEXT_ACCESSORY_NORMAL_NAME_BUSINESS_HAT", "TEXT_ACCESSORY_SELECT_NAME_BUSINESS_HAT", "EmpireBusinessHat", "accessories_black_hat_tab.png", "accessories_black_hat.png", nullptr, ProductCountSwamp, 5, 0, 0, 250, 1, 8, "product0008", 0},
    {5, "aF", "TEXT_ACCESSORY_NORMAL_NAME_CHEF_HAT", "TEXT_ACCESSORY_SELECT_NAME_CHEF_HAT", "ChefHat", "accessories_cook_hat_tab.png", "accessories_cook_hat.png", "accessories_cook_moustaches.png", ZombieCount, 1, 0, 0, 500, 1, 13, "product0002", 0},
    {6, "aG", "TEXT_ACCESSORY_NORMAL_NAME_CHICKEN_SUIT", "TEXT_ACCESSORY_SELECT_NAME_CHICKEN_SUIT", "ChickenSuit", "accessories_chicken_tab.png", "accessories_chicken.png", nullptr, Coins, 0.1f, 0, 0, 150, 1, 5, "product0003", 0},
    {7, "aH", "TEXT_ACCESSORY_NORMAL_NAME_SPIDER_HELMET", "TEXT_ACCESSORY_SELECT_NAME_SPIDER_HELMET", "SpiderHelmet", "accessories_spider_tab.png", "accessories_spider.png", nullptr, Coins, 0.1f, 0, 0, 150, 1, 6, "product0012", 0},
    {8, "aI", "TEXT_ACCESSORY_NORMAL_NAME_GOBLIN_SUIT", "TEXT_ACCESSORY_SELECT_NAME_GOBLIN_SUIT", "GoblinSuit", "accessories_goblin_hat_tab.png", "accessories_goblin_hat.png", "accessories_goblin_legs.png", ZombieCount, 1, 0, 0, 500, 1, 14, "product0010", 0},
    {9, "aJ", "TEXT_ACCESSORY_NORMAL_NAME_WINTER_CAP", "TEXT_ACCESSORY_SELECT_NAME_WINTER_CAP", "WinterCap", "accessories_winter_cap_tab.png", "accessories_winter_cap.png", nullptr, Coins, 0.1f, 0, 0, 150, 1, 3, "product0014", 0},
    {10, "aK", "TEXT_ACCESSORY_NORMAL_NAME_WOLF_HELMET", "TEXT_ACCESSORY_SELECT_NAME_WOLF_HELMET", "WolfHelmet", "accessories_wolf_helmet_tab.png", "accessories_wolf_helmet.png", nullptr, ProductCountSnow, 5, 0, 0, 350, 1, 10, "product0015", 0},
    {11, "aL", "TEXT_ACCESSORY_NORMAL_NAME_THE_DEVIL", "TEXT_ACCESSORY_SELECT_NAME_THE_DEVIL", "DevilSuit", "accessories_devil_tab.png", "accessories_devil.png", nullptr, ZombieCount, 1, 0, 0, 1100, 1, 15, "product0007", 0},
    {12, "aM", "TEXT_ACCESSORY_NORMAL_NAME_THE_MONSTER", "TEXT_ACCESSORY_SELECT_NAME_THE_MONSTER", "FrankensteinSuit", "accessories_frankenstein_tab.png", "accessories_frankenstein.png", nullptr, Coins, 0.15f, 0, 0, 250, 1, 7, "product0009", 0},
    {13, "aN", "TEXT_ACCESSORY_NORMAL_NAME_CITY_ACCESSORY_7", "TEXT_ACCESSORY_SELECT_NAME_CITY_ACCESSORY_7", "CityAccessory1", "accessories_goat_tab.png", "accessories_goat.png", nullptr, ProductCountBeach, 5, 0, 0, 250, 1, 9, "product0006", 0},
    {14, "aO", "TEXT_ACCESSORY_NORMAL_NAME_CITY_ACCESSORY_2", "TEXT_ACCESSORY_SELECT_NAME_CITY_ACCESSORY_2", "CityAccessory2", "accessories_dragon_tab.png", "accessories_dragon.png", nullptr, ZombieCount, 1, 0, 0, 1100, 1, 17, "product0004", 0},
    {15, "aP", "TEXT_ACCESSORY_NORMAL_NAME_CITY_ACCESSORY_5", "TEXT_ACCESSORY_SELECT_NAME_CITY_ACCESSORY_5", "CityAccessory3", "accessories_fast_food_tab.png", "accessories_fast_food.png", nullptr, ProductCountCity, 5, 0, 0, 350, 1, 11, "product0005", 0},
    {16, "aX", "TEXT_ACCESSORY_NORMAL_NAME_STALKER", nullptr, "RewardAccessoryStalker", "accessories_stalker_tab.png", "accessories_stalker.png", nullptr, NoBonus, 0, 0, 0, 0, 0, 50, nullptr, RewardOnly},
    {17, "aY", "TEXT_ACCESSORY_NORMAL_NAME_EXTERMINATOR_1", nullptr, "RewardAccessoryEx1", "accessories_exterminator_1_tab.png", "accessories_exterminator_1.png", nullptr, NoBonus, 0, 0, 0, 0, 0, 51, nullptr, RewardOnly},
    {18, "aZ", "TEXT_ACCESSORY_NORMAL_NAME_EXTERMINATOR_2", nullptr, "RewardAccessoryEx2", "accessories_exterminator_2_tab.png", "accessories_exterminator_2.png", nullptr, NoBonus, 0, 0, 0, 0, 0, 52, nullptr, RewardOnly},
    {19, "aa", "TEXT_ACCESSORY_NORMAL_NAME_MASTER_BAITER", nullptr, "RewardAccessorySausage", "accessories_sausage_tab.png", "accessories_sausage.png", nullptr, Coins, 0.05f, 0, 0, 0, 0, 53, nullptr, 0},
    {20, "ab", "TEXT_ACCESSORY_NORMAL_NAME_SHIP", nullptr, "RewardAccessoryShip2", "accessories_ship_tab.png", "accessories_ship.png", nullptr, NoBonus, 0, 0, 0, 0, 0, 54, nullptr, Ship | RewardOnly},
    {21, "ac", "TEXT_ACCESSORY_NORMAL_NAME_REX", nullptr, "RewardAccessoryRex", "accessories_rex_tab.png", "accessories_rex.png", nullptr, NoBonus, 0, 0, 0, 0, 0, 55, nullptr, RewardOnly},
    {22, "aQ", "TEXT_ACCESSORY_NORMAL_NAME_TANG_SUIT", "TEXT_ACCESSORY_SELECT_NAME_TANG_SUIT", "TangSuit", "accessories_tang_suit_tab.png", "accessories_tang_suit.png", nullptr, BossDroidCoolDown, 0.2f, 0, 0, 1100, 1, 19, "product0013", 0},
    {23, "aR", "TEXT_ACCESSORY_NORMAL_NAME_LANTERN", "TEXT_ACCESSORY_SELECT_NAME_LANTERN", "lantern", "accessories_lantern_tab.png", "accessories_lantern.png", nullptr, BossDroidCoolDown, 0.1f, 0, 0, 250, 1, 18, "product0011", 0},
    {24, "ae", "TEXT_ACCESSORY_NORMAL_NAME_KNIGHT", "TEXT_ACCESSORY_SELECT_NAME_KNIGHT", "Knight", "accessories_knight_tab.png", "accessories_knight.png", nullptr, StunTimeReduce, 0.5f, 0, 0, 1100, 1, 20, "product0017", 0},
    {25, "ad", "TEXT_ACCESSORY_NORMAL_NAME_SHIP_3", nullptr, "RewardAccessoryShip3", "accessories_ship_3_tab.png", "accessories_ship_3.png", nullptr, NoBonus, 0, 0, 0, 0, 0, 56, nullptr, Ship | RewardOnly},
    {26, "af", "TEXT_ACCESSORY_NORMAL_NAME_SUPREME_HUNTER", "TEXT_ACCESSORY_SELECT_NAME_SUPREME_HUNTER", "SupremeHunter", "accessories_scifi_tab.png", "accessories_scifi.png", nullptr, HighQualityZombie, 0.02f, 0, 0, 1600, 1, 21, "product0016", 0},
    {27, "ag", "TEXT_ACCESSORY_NORMAL_NAME_SEAMONSTER", nullptr, "RewardAccessorySeamonster", "accessories_seamonster_tab.png", "accessories_seamonster.png", nullptr, ZombieCount, 1, 0, 0, 1100, 1, 16, "product0018", 0},
    {28, "ah", "TEXT_ACCESSORY_NORMAL_NAME_DIVER_SUIT", nullptr, "AccessoryDiver", "accessories_diver_tab.png", "accessories_diver.png", nullptr, ProductCountLagoon, 5, 0, 0, 500, 1, 12, "product0019", 0},
    {29, "ai", "TEXT_ACCESSORY_NORMAL_NAME_MUTANT", nullptr, "RewardAccessoryMutant", "accessories_mutant_tab.png", "accessories_mutant.png", nullptr, HomelandPlayerHP, 5, 0, 0, 1100, 1, 22, nullptr, 0},
    {30, "aj", "TEXT_ACCESSORY_NORMAL_NAME_PILOT", nullptr, "RewardAccessoryPiLot", "accessories_pilot_tab.png", "accessories_pilot.png", nullptr, HomelandPlayerHP, 5, 0, 0, 1300, 1, 23, "product0020", 0},
    {31, "ak", "TEXT_ACCESSORY_NORMAL_NAME_PUMPKIN", "TEXT_ACCESSORY_SELECT_NAME_PUMPKIN", "Pumpkin", "accessories_pumpkin_tab.png", "accessories_pumpkin.png", nullptr, ProductCountAllThemes, 5, 0, 0, 0, -1, 0, "product0023", 0},
    {32, "aS", "TEXT_ACCESSORY_NORMAL_NAME_REINDEER", "TEXT_ACCESSORY_SELECT_NAME_TANG_SUIT", "reindeer", "accessories_reindeer_tab.png", "accessories_reindeer.png", nullptr, JetpackThrust, 0.2f, 0, 0, 1200, 1, 20, "product0022", 0},
    {33, "aT", "TEXT_ACCESSORY_NORMAL_NAME_CHRISTMAS", "TEXT_ACCESSORY_SELECT_NAME_TANG_SUIT", "christmas", "accessories_christmas_tab.png", "accessories_christmas.png", nullptr, HarpoonPower, 2, 0, 0, 0, -1, 21, nullptr, 0},
    {34, "aU", "TEXT_ACCESSORY_NORMAL_NAME_BIRTHDAY", "TEXT_ACCESSORY_SELECT_NAME_TANG_SUIT", "Birthday", "accessories_birthday_tab.png", "accessories_birthday.png", nullptr, HomeProduction, 0.05f, 0, 0, 0, -1, 22, nullptr, 0},
    {35, "aV", "TEXT_ACCESSORY_NORMAL_NAME_WEALTHGOD", "TEXT_ACCESSORY_SELECT_NAME_TANG_SUIT", "WealthGod", "accessories_wealthGod_tab.png", "accessories_wealthGod.png", nullptr, HomeProduction, 0.2f, 0, 0, 0, -1, 23, nullptr, 0},
    {36, "aW", "TEXT_ACCESSORY_NORMAL_NAME_CLOWN", "TEXT_ACCESSORY_SELECT_NAME_TANG_SUIT", "Clown", "accessories_Clown_tab.png", "accessories_Clown.png", nullptr, CapsDamage, 1, 0, 0, 0, -1, 21, nullptr, 0},
    {37, "am", "TEXT_ACCESSORY_NORMAL_NAME_NAZHA", "TEXT_ACCESSORY_SELECT_NAME_NAZHA", "Nazha", "accessories_nazha_tab.png", "accessories_nazha.png", nullptr, Coins, 0.1f, 0, 0, 0, -1, 24, nullptr, 0},
    {38, "an", "TEXT_ACCESSORY_NORMAL_NAME_MIDAUTUMN", "TEXT_ACCESSORY_SELECT_NAME_MIDAUTUMN", "MidAutumn", "accessories_midautumn_tab.png", "accessories_midautumn.png", nullptr, Coins, 0.1f, 0, 0, 0, -1, 25, nullptr, 0},
    {39, "ao", "TEXT_ACCESSORY_NORMAL_NAME_AIRPLANCAPTAIN", "TEXT_ACCESSORY_SELECT_NAME_AIRPLANCAPTAIN", "AirplanCaptain", "accessories_airplanecaptain_tab.png", "accessories_airplanecaptain.png", nullptr, JetpackThrust, 0.05f, 0, 0, 0, -1, 26, nullptr, 0},
    {40, "ap", "TEXT_ACCESSORY_NORMAL_NAME_ALPINIST", "TEXT_ACCESSORY_SELECT_NAME_ALPINIST", "Alpinist", "accessories_alpinist_tab.png", "accessories_alpinist.png", nullptr, Coins, 0.1f, 0, 0, 0, -1, 27, nullptr, 0},
    {41, "aq", "TEXT_ACCESSORY_NORMAL_NAME_VAMPIRE", "TEXT_ACCESSORY_SELECT_NAME_VAMPIRE", "Vampire", "accessories_vampire_tab.png", "accessories_vampire.png", nullptr, Coins, 0.05f, 0.3f, 1, 0, -1, 28, nullptr, 0},
    {42, "ar", "TEXT_ACCESSORY_NORMAL_NAME_MOUSE", "TEXT_ACCESSORY_SELECT_NAME_MOUSE", "Mouse", "accessories_mouse_tab.png", "accessories_mouse.png", nullptr, ZombieCount, 1, 0, 0, 0, -1, 29, nullptr, 0},
};

// Given to every record except that of id 9, including records of ids without a row.
constexpr const char* kDefaultMissionIcon = "mission_icon_cowboyhat.png";
// The one id with its own mission icon. It is compared with the row's id, so it has to follow if
// that row is ever renumbered.
constexpr int kWinterCap = 9;
constexpr const char* kWinterCapMissionIcon = "mission_icon_wintercap.png";

// The table row of an id, or null when there is none, so callers must test the result. The pointer
// refers to the constant table itself; it stays valid for the whole run and must not be freed.
const AccessoryRow* rowForId(int id)
{
    // A plain scan from the top, so gaps and a different row order do no harm.
    for (const AccessoryRow& row : kAccessories) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

// Writes a row's bonus into the one matching field of the record and leaves the other fields as
// they were. It assigns and does not add up, so it expects a freshly built record.
void applyBonus(AccessoryInfo& info, Bonus bonus, float amount)
{
    // Computed for every kind, but used only by those that count. The cast cuts toward zero: 5.0
    // becomes 5, while 0.05 becomes 0, which is why the fractional kinds below take amount
    // instead.
    const int32_t count = static_cast<int32_t>(amount);
    // There is no default branch, so a compiler that warns about unhandled enum values can point
    // out a new Bonus without a case. Without its case, such a bonus would leave the record
    // unchanged.
    switch (bonus) {
    case NoBonus: break;
    case Coins: info.increaseCoins = amount; break;
    case HomeProduction: info.increaseHomeProduction = amount; break;
    case ProductCountAllThemes: info.increaseProductCountAllThemes = count; break;
    case ProductCountSwamp: info.increaseProductCountSwamp = count; break;
    case ProductCountBeach: info.increaseProductCountBeach = count; break;
    case ProductCountSnow: info.increaseProductCountSnow = count; break;
    case ProductCountCity: info.increaseProductCountCity = count; break;
    case ProductCountLagoon: info.increaseProductCountLagoon = count; break;
    case ZombieCount: info.increaseZombieCount = count; break;
    case BossDroidCoolDown: info.increaseBossDroidCoolDown = amount; break;
    case StunTimeReduce: info.increaseStunTimeReduce = amount; break;
    case HighQualityZombie: info.increaseHighQualityZombie = amount; break;
    case HomelandPlayerHP: info.increaseHomelandPlayerHP = count; break;
    // Takes the amount as it is, although the row for id 33 holds the whole number 2; a fraction
    // would survive here.
    case HarpoonPower: info.increaseHarpoonPower = amount; break;
    case JetpackThrust: info.increaseJetpackThrust = amount; break;
    case CapsDamage: info.capsDamage = true; break;
    }
}

/// The select key's text in English when it has one, else the name.
std::string resolvedSelectName(const std::string& selectKey, const std::string& name)
{
    // The empty key covers a record that no row has filled. Testing the language first also means
    // that other languages never look up the select key.
    if (!TextManager::isEnglish() || selectKey.empty())
        return name;
    // The text may be missing for a key, which the next line has to catch.
    const std::string text = TextManager::sharedManager()->localizedStringForKey(selectKey);
    // An empty text, or one equal to the key, counts as not translated, so the player sees the
    // name and not a raw key. The condition groups as (empty or equal) ? name : text.
    return text.empty() || text == selectKey ? name : text;
}

} // namespace

// Sets defaults, overlays them with the row if the id has one, and turns the select key into a
// label last. An unknown id is no error: the caller still gets a record, never null, holding the
// asked id, coins as currency and the default mission icon.
std::shared_ptr<AccessoryInfo> ItemsInfo::accessoryInfoWithId(AccessoryIds id)
{
    std::shared_ptr<AccessoryInfo> info = qv_managed_allocator<AccessoryInfo>::alloc();
    info->id = id;
    // This and the mission icon must be set before the row is read, because the row's values
    // replace them.
    info->currency = CurrencyTypeCoins;
    info->missionIcon = kDefaultMissionIcon;
    // The pointer lives only inside this block, so nothing below it can touch a missing row.
    if (const AccessoryRow* row = rowForId(id)) {
        info->saveId = row->saveId;
        info->name = TextManager::sharedManager()->localizedStringForKey(row->nameKey);
        // For the moment this field holds a key and not a text. The call after the block replaces
        // it, and no code should read it as a label before that.
        info->selectName = row->selectKey ? row->selectKey : row->nameKey;
        info->codeName = row->codeName;
        info->tabIcon = row->tabIcon;
        if (row->id == kWinterCap)
            info->missionIcon = kWinterCapMissionIcon;
        // The main picture goes in first, so it is at index 0; a second one, if there is one,
        // follows at index 1.
        info->sprites.push_back(row->sprite);
        if (row->secondSprite)
            info->sprites.push_back(row->secondSprite);
        // Only the field of this row's bonus changes. For id 5 that is increaseZombieCount = 1,
        // for id 22 increaseBossDroidCoolDown = 0.2.
        applyBonus(*info, row->bonus, row->bonusAmount);
        info->huntEffectValue = row->huntEffectValue;
        info->huntEffectKind = row->huntEffectKind;
        info->price = row->price;
        // Replaces the coins default even when the row holds -1, so readers must be ready for that
        // value as well.
        info->currency = static_cast<CurrencyTypes>(row->currency);
        info->sortOrder = row->sortOrder;
        // Without an id in the row the field keeps its default.
        if (row->premiumProductId)
            info->premiumProductId = row->premiumProductId;
        // Each test picks out one bit: flags of 3 satisfy both lines, flags of 2 only the second.
        info->isShip = row->flags & Ship;
        info->rewardOnly = row->flags & RewardOnly;
    }
    // Has to come after the name is set, since the name is the fallback. It stands outside the
    // block so that records without a row pass through it too.
    info->selectName = resolvedSelectName(info->selectName, info->name);
    return info;
}
