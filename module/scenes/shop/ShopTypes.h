#pragma once
// The numbers the shop, its sub-views and its dialogs share with the scenes that open them.

#include <cstdint>

/// The shop's views; any value not listed shows the equipment.
enum ShopViews : int32_t {
    SHOP_VIEW_MAIN_MENU = 0,
    SHOP_VIEW_EXTRAS = 1,
    SHOP_VIEW_CONSUMABLES = 2,
    SHOP_VIEW_DRONES = 3,
    SHOP_VIEW_SQUEEZERS = 7,
    SHOP_VIEW_ZOMBIE_CARDS = 8,
    SHOP_VIEW_EQUIPMENT = 9,
    SHOP_VIEW_STRENGTHEN = 10,
    SHOP_VIEW_SUMMON = 11,
};

/// The shop's tab ids: 1..7, 16, 17 equipment; 8..15, 18 consumables; 50..91 accessories; 94..143 squeezers.
using TabButtons = int32_t;
/// The tab ids of the views without a tab strip.
inline constexpr TabButtons kTabZombieCards = 20;
inline constexpr TabButtons kTabStrengthen = 21;
inline constexpr TabButtons kTabMainMenu = 49;
inline constexpr TabButtons kTabDrones = 92;
inline constexpr TabButtons kTabSummon = 93;
/// The first squeezer tab; a squeezer tab's machine is its id minus this, plus one.
inline constexpr TabButtons kTabFirstSqueezer = 94;

/// The kinds of tab content.
enum ShopSubViewTypes : int32_t {
    SHOP_SUBVIEW_NONE = 0,
    SHOP_SUBVIEW_HARPOONS = 1,
    SHOP_SUBVIEW_GUNS = 2,
    SHOP_SUBVIEW_CONSUMABLES = 3,
    SHOP_SUBVIEW_AMMO = 5,
    SHOP_SUBVIEW_JETPACKS = 6,
    SHOP_SUBVIEW_ACCESSORIES = 7,
    SHOP_SUBVIEW_SQUEEZERS = 8,
    SHOP_SUBVIEW_MAIN_MENU = 11,
    SHOP_SUBVIEW_DRONES = 12,
    SHOP_SUBVIEW_SUMMON = 13,
};

/// Button ids of the shop.
namespace shopbutton {
inline constexpr int32_t kBuy = 5050;
inline constexpr int32_t kBossDrone = 5051;
inline constexpr int32_t kSummonOnce = 5053;
inline constexpr int32_t kSummonTen = 5054;
inline constexpr int32_t kUpgradeTrack1 = 5056;
inline constexpr int32_t kUpgradeTrack2 = 5057;
inline constexpr int32_t kAccessoryHelp = 5059;
inline constexpr int32_t kStrengthenHelp = 5060;
inline constexpr int32_t kEquipmentHelp = 5061;
inline constexpr int32_t kMenu = 5062;
inline constexpr int32_t kSettings = 5063;
inline constexpr int32_t kSectionEquipment = 5064;
inline constexpr int32_t kSectionSummon = 5068;
inline constexpr int32_t kSectionConsumables = 5069;
inline constexpr int32_t kSectionExtras = 5071;
inline constexpr int32_t kSectionSqueezers = 5072;
inline constexpr int32_t kSectionStrengthen = 5073;
inline constexpr int32_t kStrengthenAutoChoice = 5074;
inline constexpr int32_t kStrengthenTarget = 5075;
inline constexpr int32_t kStrengthenExecute = 5076;
inline constexpr int32_t kShip2 = 5077;
inline constexpr int32_t kShip3 = 5078;
inline constexpr int32_t kStrengthenVideo = 5080;
/// Not a button: the back key closes the shop.
inline constexpr int32_t kBackKeyCloses = 5081;
} // namespace shopbutton

/// Popup types of the shop's popups.
namespace shoppopup {
inline constexpr int32_t kShop = 0;
inline constexpr int32_t kShortage = 2;
inline constexpr int32_t kSummonResult = 8;
inline constexpr int32_t kMysteriousSummon = 9;
inline constexpr int32_t kZombieList = 14;
inline constexpr int32_t kUpgradeResult = 15;
inline constexpr int32_t kBlackMarket = 25;
} // namespace shoppopup

/// Placing-screen codes of the shop's premium orders.
namespace shoporder {
inline constexpr int32_t kBlackMarket = 13;
inline constexpr int32_t kShortage = 18;
inline constexpr int32_t kSummonResult = 19;
inline constexpr int32_t kMysteriousSummon = 20;
inline constexpr int32_t kShop = 21;
} // namespace shoporder

/// The zombie list dialog's views.
enum ZombieListView : int32_t {
    ZOMBIE_LIST_EMPTY = 0,
    ZOMBIE_LIST_UPGRADE_TARGET = 1,
    ZOMBIE_LIST_FEED = 2,
    ZOMBIE_LIST_PLANT_WORKERS = 3,
    ZOMBIE_LIST_SQUEEZER = 4,
    ZOMBIE_LIST_WAREHOUSE = 5,
};

/// The zombie list dialog's row orders.
enum OrderBy : int32_t {
    ORDER_BY_LEVEL = 0,
    ORDER_BY_QUALITY = 1,
    ORDER_BY_STRENGTH = 2,
    ORDER_BY_POWER = 3,
    ORDER_BY_INTELLIGENCE = 4,
    ORDER_BY_AGILITY = 5,
    ORDER_BY_MASTER = 6,
};

/// A stored zombie's assigned plant beyond the five plants.
namespace zombieplace {
inline constexpr int32_t kFree = -1;
inline constexpr int32_t kStrengthenTarget = 10;
inline constexpr int32_t kFood = 11;
} // namespace zombieplace

/// The products of the home base shown by the parts progress item.
enum FactoryProductType : int32_t {
    FACTORY_PRODUCT_POWER = 0,
    FACTORY_PRODUCT_SMELTING = 1,
    FACTORY_PRODUCT_LABORATORY = 2,
    FACTORY_PRODUCT_WATER = 3,
};
