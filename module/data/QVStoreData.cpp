/*
 * Fills a reward entry from JSON and works out how it is shown: an icon with its scale, and a
 * display text. json_to reads the fields and ends in initProductName, which picks the icon, while
 * getDescription makes the text on demand from the entry's current fields. Both choose by type
 * first and then, for most types, by sub type. A sub type outside the lists or unknown to the
 * tables gets a general picture, and a general text or none.
 */
#include "module/data/QVStoreData.h"

#include <array>

#include "module/data/GameData.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/ZombieInfoForCards.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/util/JsonUtil.h"
#include "module/util/QVUtils.h"
#include "module/util/TextManager.h"

namespace {

constexpr float kResourceScale = 0.7f;
constexpr float kItemScale = 0.5f;

constexpr std::array<const char*, 4> kResourceIcons = {"resPowerIcons.png", "resSmeltingIcons.png", "reslaboratoryIcons.png",
                                                       "resWaterIcons.png"};
constexpr std::array<const char*, 4> kZombieBagIcons = {"zombies_gift_bag_1.png", "zombies_gift_bag_2.png", "zombies_gift_bag_3.png",
                                                        "zombies_gift_bag_4.png"};
// Sub types 2 and 3 show the pictures in this order on purpose.
constexpr std::array<const char*, 4> kPieceIcons = {"activity_icon_special_zombie_part_1.png", "activity_icon_special_zombie_part_2.png",
                                                    "activity_icon_special_zombie_part_4.png", "activity_icon_special_zombie_part_3.png"};

// Keeps the default sub type -1, and anything past the end, from indexing an icon list.
bool isIndexOf(int32_t subType, std::size_t size)
{
    return subType >= 0 && static_cast<std::size_t>(subType) < size;
}

} // namespace

// Chooses by the arguments, not by the entry's own type and sub type, and changes only icon and
// iconScale. The returned reference is to the icon member, so the next call changes what it shows.
const std::string& QVStoreData::initProductName(int32_t entryType, int32_t entrySubType)
{
    // Stays for whatever the switch leaves alone, such as type 8, or type 3 with sub type 4.
    icon = "currency_shop_coins_1.png";
    switch (entryType) {
    case 0:
        if (isIndexOf(entrySubType, kResourceIcons.size())) {
            icon = kResourceIcons[entrySubType];
            // Branches that set no scale leave iconScale as it was, which is 1.0 in a fresh entry.
            iconScale = kResourceScale;
        } else {
            icon = "activity_icon_resource.png";
        }
        break;
    case 1:
        icon = "activity_icon_resource.png";
        break;
    case 2: {
        const auto zombie = ZombieInfoForProducts::infoWithZombieId(static_cast<ZombieIds>(entrySubType));
        icon = zombie && !zombie->headPicture.empty() ? zombie->headPicture : "gameplay_end_no_zombies_icon.png";
        break;
    }
    case 3:
        if (isIndexOf(entrySubType, kZombieBagIcons.size()))
            icon = kZombieBagIcons[entrySubType];
        break;
    case 4: {
        // The id is checked before it is cast and looked up, so an invalid one takes the trap
        // icon.
        const auto item = ItemsInfo::isValidEquipment(entrySubType) ? ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(entrySubType))
                                                                      : nullptr;
        icon = item && !item->icon.empty() ? item->icon : "equipment_icon_trap.png";
        iconScale = kItemScale;
        break;
    }
    case 5: {
        const auto accessory = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(entrySubType));
        if (accessory && !accessory->tabIcon.empty())
            icon = accessory->tabIcon;
        break;
    }
    case 6:
        if (entrySubType == 0 || entrySubType == 1) {
            icon = entrySubType == 0 ? "currency_shop_coins_1.png" : "activity_icon_glod_bag.png";
            iconScale = kResourceScale;
        }
        break;
    case 7:
        if (isIndexOf(entrySubType, kPieceIcons.size()))
            icon = kPieceIcons[entrySubType];
        break;
    case 9:
        icon = "premium_amount_icon_currency.png";
        break;
    default:
        break;
    }
    return icon;
}

int32_t QVStoreData::zombieChipIdBySubType(int32_t subType)
{
    // Ids run in plain order, unlike the pictures: sub type 2 gives 7 here, while its icon is the
    // part 4 picture.
    constexpr int32_t kFirstPartId = 5;
    return subType >= 0 && subType <= 3 ? kFirstPartId + subType : kFirstPartId;
}

void QVStoreData::json_to(const json11::Json& json)
{
    // A missing type reads as 0, one plant resource, whereas the keys below keep the entry's
    // present value when absent.
    type = json["type"].int_value();
    JsonUtil::takeIntIfPresent(json, "subType", subType);
    JsonUtil::takeIntIfPresent(json, "num", num);
    JsonUtil::takeIntIfPresent(json, "quality", quality);
    JsonUtil::takeIntIfPresent(json, "level", level);
    // Has to follow "level", because both fill the same member and the later one wins.
    JsonUtil::takeIntIfPresent(json, "mask", level);
    JsonUtil::takeFlagIfPresent(json, "valid", valid);
    // Comes last, since the icon depends on the type and sub type just read.
    initProductName(type, subType);
}

std::string QVStoreData::getDescription()
{
    const auto texts = TextManager::sharedManager();
    switch (type) {
    case 0:
        return texts->localizedStringForKey("TEXT_EVENT_TIPS_RESOURCEA");
    case 1:
        // Only sub type 0 names the amount; the default -1 takes the general text.
        return subType != 0 ? texts->localizedStringForKey("TEXT_EVENT_TIPS_RESOURCE")
                            : texts->localizedStringWithNumber("TEXT_NUM_ALLRESOUSE", num);
    case 2: {
        // Every kind gets a card; one without a picture is a kind the tables do not know.
        const auto card = ZombieInfoForCards::infoWithZombieId(static_cast<ZombieIds>(subType));
        if (card && !card->graphicsPicture.empty())
            return ZombieInfoForProducts::zombieNameWithId(static_cast<ZombieIds>(subType));
        return texts->localizedStringForKey("ONE_MYSTERIOUS_ZOMBIE");
    }
    case 3:
        // Text keys count from 1, so sub type 0 asks for the key ending in BAG_1.
        if (isIndexOf(subType, kZombieBagIcons.size()))
            return texts->localizedStringForKey("TEXT_BALCK_MARKET_ZOMBIES_BAG_" + std::to_string(subType + 1));
        return {};
    case 4: {
        // Set here too, so an entry whose type and sub type were assigned without initProductName
        // still gets the item scale.
        iconScale = kItemScale;
        if (!ItemsInfo::isValidEquipment(subType))
            return texts->localizedStringForKey("ONE_MYSTERIOUS_ITEM");
        const auto item = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(subType));
        // Where isEquipment holds, the bare name is shown; other items add the amount, so num 3
        // gives the name followed by " * 3".
        return GameData::isEquipment(subType) ? item->name : QVUtils::sprintf("%s * %d", item->name.c_str(), num);
    }
    case 5: {
        const auto accessory = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(subType));
        return accessory ? accessory->name : texts->localizedStringForKey("ONE_MYSTERIOUS_ITEM");
    }
    case 6:
        if (subType == 1)
            return texts->localizedStringForKey("TEXT_EVENT_TIPS_COIN");
        return subType == 0 ? texts->localizedStringWithNumber("TEXT_NUM_GOLD", num) : std::string();
    case 9:
        return texts->localizedStringWithNumber("TEXT_NUM_DIAMOND", num);
    default:
        return {};
    }
}
