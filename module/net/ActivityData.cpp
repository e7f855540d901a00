/*
 * Turns the JSON of timed activities into objects and picks a picture for each. An activity reads
 * its events, and an event reads its awards and its condition, both of which arrive as JSON inside
 * a text and are parsed a second time. Input of the wrong kind is mostly logged and replaced by
 * defaults or skipped, and lists are cut at fixed limits. Awards settle their picture while being
 * read, whereas amounts that depend on the player's level are worked out later by checknum.
 */
#include "module/net/ActivityData.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "module/data/GameData.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/net/JsonReading.h"
#include "module/util/JsonUtil.h"
#include "module/util/QVLog.h"

namespace {

// The picture and sort weight of one known activity, found by its id.
struct ActivityLook {
    int32_t id;
    const char* icon;
    int32_t weight;
};
// Keep the size equal to the number of rows. A size that is too large adds empty rows with id 0
// and a null icon, and an activity whose id reads as 0 would match one of them.
constexpr std::array<ActivityLook, 17> kActivityLooks = {{
    {10, "jewel_expend.png", 2},
    {21, "jewel_share.png", 21},
    {22, "activity_22.png", 22},
    {23, "activity_22.png", 22},
    {25, "activity_25.png", 22},
    {50, "jewel_share.png", 5},
    {60, "activity_icon_special_zombie_activity_icon.png", 0},
    {9998, "activity_icon_special_zombie_activity_icon.png", 0},
    {90, "jewel_share.png", 6},
    {91, "jewel_share.png", 7},
    {92, "activity_travelBadge.png", 8},
    {93, "activity_humter.png", 19},
    {94, "activity_94.png", 18},
    {95, "activity_95.png", 20},
    {97, "activity_95.png", 20},
    {96, "activity_96.png", 16},
    {99, "activity_99.png", 15},
}};

constexpr float kResourceScale = 0.7f;
constexpr float kZombieScale = 0.6f;
constexpr float kTrapScale = 0.5f;

// Indexed directly by the award's subtype, like the item icons below, so the range checks in
// initProductName must follow the table lengths.
constexpr std::array<const char*, 4> kResourceIcons = {"resPowerIcons.png", "resSmeltingIcons.png", "reslaboratoryIcons.png",
                                                       "resWaterIcons.png"};
constexpr std::array<const char*, 8> kItemIcons = {
    "equipment_icon_bait_super.png",      "equipment_icon_bait_tranquilizer.png", "equipment_icon_iron_drug.png",
    "equipment_icon_net_gun_ammo.png",    "equipment_icon_tesla_ammo.png",        "equipment_icon_tranquilizer_ammo.png",
    "equipment_icon_trap.png",            "equipment_icon_trap_flying.png",
};
// Pieces 3 and 4 show the pictures in this order on purpose.
constexpr std::array<const char*, 4> kPieceIcons = {"activity_icon_special_zombie_part_1.png", "activity_icon_special_zombie_part_2.png",
                                                    "activity_icon_special_zombie_part_4.png", "activity_icon_special_zombie_part_3.png"};

// Both ends are included.
bool inRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

/// The awards of an "award" text: an array of award objects, or one award object (anything else reads as
/// one award from an empty object).
std::vector<ActivityAwardPtr> awardsOfText(const std::string& text, const std::string& eventId)
{
    const json11::Json parsed = jsonreading::parseText(text);
    std::vector<ActivityAwardPtr> awards;
    const auto addAward = [&awards](const json11::Json& json) {
        auto award = std::make_shared<ActivityAwardData>();
        award->json_to(json);
        awards.push_back(std::move(award));
    };
    // An empty text comes through here as well and gives one award with default values, so the
    // result is not empty in this case.
    if (!parsed.is_array()) {
        addAward(parsed);
        return awards;
    }
    for (const json11::Json& element : parsed.array_items()) {
        // Checked before the element is looked at, so the rest of the list is dropped with a
        // single log entry. Skipped elements do not count towards the limit.
        if (awards.size() == activity_limits::kMostAwards) {
            qv::log("event %s: awards past %zu dropped", eventId.c_str(), activity_limits::kMostAwards);
            break;
        }
        if (!element.is_object()) {
            qv::log("event %s: an award that is not an object is skipped", eventId.c_str());
            continue;
        }
        addAward(element);
    }
    return awards;
}

} // namespace

// A missing type reads as 0, while the other members keep their present values when absent.
void ActivityAwardData::json_to(const json11::Json& json)
{
    type = json["type"].int_value();
    JsonUtil::takeIntIfPresent(json, "subType", subType);
    JsonUtil::takeIntIfPresent(json, "num", num);
    JsonUtil::takeIntIfPresent(json, "quality", quality);
    JsonUtil::takeIntIfPresent(json, "level", level);
    JsonUtil::takeTextIfPresent(json, "stringId", stringId);
    JsonUtil::takeFlagIfPresent(json, "valid", valid);
    // Keeps the amount as sent, because checknum overwrites num.
    baseNum = num;
    // Must come after the reading: it looks up accessories by stringId, and for some zombie awards
    // it replaces the quality just read.
    initProductName(type, subType);
}

namespace {

/// Zombie awards: conjures, zombie bags and special zombies; the special ones are of quality 5.
void setZombieAwardLook(ActivityAwardData& award, int32_t awardSubType)
{
    // A subtype not covered below leaves the icon empty, as the caller cleared it.
    std::string& icon = award.icon;
    if (awardSubType == 0 || awardSubType == 1 || awardSubType == 7) {
        icon = "gameplay_end_no_zombies_icon.png";
        award.iconScale = kZombieScale;
    } else if (inRange(awardSubType, 2, 5)) {
        // Subtypes 2 to 5 map to bags 1 to 4, so subtype 3 shows zombies_gift_bag_2.png. The name
        // key uses the same number.
        const int bag = awardSubType - 1;
        icon = "zombies_gift_bag_" + std::to_string(bag) + ".png";
        award.nameKey = "TEXT_BALCK_MARKET_ZOMBIES_BAG_" + std::to_string(bag);
    } else if (awardSubType == 6) {
        icon = "zombie_head_1.png";
    } else if (inRange(awardSubType, 8, 11)) {
        // Subtypes 8 to 11 map to heads 1 to 4.
        icon = "zombie_head_special_" + std::to_string(awardSubType - 7) + ".png";
    } else if (awardSubType == 12) {
        icon = "zombie_head_special_5.png";
        award.quality = 5;
    } else if (awardSubType == 13) {
        icon = "zombie_head_special_1.png";
        award.quality = 5;
    } else if (awardSubType == 14) {
        icon = "zombie_head_special_6.png";
        award.quality = 5;
    }
}

} // namespace

// Chooses the picture, and for some awards also the scale and the name key. It returns a reference
// to the icon member, which the next call changes.
const std::string& ActivityAwardData::initProductName(int32_t awardType, int32_t awardSubType)
{
    // Only the icon is reset, so a type or subtype without a picture ends up with an empty one.
    // Scale and name key keep earlier values unless the chosen case sets them.
    icon.clear();
    switch (awardType) {
    case 0:
        if (inRange(awardSubType, 0, 3)) {
            icon = kResourceIcons[awardSubType];
            iconScale = kResourceScale;
        } else if (awardSubType == 4 || awardSubType == 5) {
            icon = "activity_icon_resource.png";
        }
        break;
    case 1:
        setZombieAwardLook(*this, awardSubType);
        break;
    case 2:
        // A subtype outside the table falls back to the hat picture instead of reading past its
        // end.
        icon = inRange(awardSubType, 0, 7) ? kItemIcons[awardSubType] : "accessories_cowboyhat_tab.png";
        if (awardSubType == 6)
            iconScale = kTrapScale;
        break;
    case 3: {
        // A stringId takes precedence; the subtype serves as the accessory id when there is none.
        const int32_t accessoryId = stringId.empty() ? awardSubType : GameData::stringIdTranslatedAccessoryId(stringId);
        // For an unknown accessory the icon stays empty and the name key unchanged.
        if (const auto accessory = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(accessoryId))) {
            icon = accessory->tabIcon;
            nameKey = accessory->name;
        }
        break;
    }
    case 4:
        icon = "currency_shop_coins_1.png";
        iconScale = kResourceScale;
        break;
    case 5:
        icon = "premium_amount_icon_currency.png";
        break;
    case 6:
        if (inRange(awardSubType, 1, 4))
            icon = kPieceIcons[awardSubType - 1];
        break;
    default:
        break;
    }
    return icon;
}

// Scales two kinds of award by the player's level. It starts from baseNum and not num, so repeated
// calls do not compound: 50 at level 12 gives 600 each time.
void ActivityAwardData::checknum()
{
    if ((type == 0 && subType == 5) || (type == 4 && subType == 2))
        num = jsonreading::saturatedProduct(baseNum, GameData::sharedData()->playerLevel());
}

void ActivityEventData::json_to(const json11::Json& json)
{
    description = json["description"].string_value();
    // Read early because the log messages below name the event by it.
    id = json["id"].string_value();
    const std::string& pre = json["preEventId"].string_value();
    // The word "void" stands for no preceding event and leaves preEventId as it was.
    if (pre != "void")
        preEventId = pre;

    // Both members carry JSON as text; anything else reads as an empty text (one default award, no condition).
    if (!json["award"].is_string())
        qv::log("event %s: award is not a text; read as empty", id.c_str());
    if (!json["condition"].is_string())
        qv::log("event %s: condition is not a text; read as empty", id.c_str());
    awards = awardsOfText(json["award"].string_value(), id);

    const json11::Json condition = jsonreading::parseText(json["condition"].string_value());
    type = condition["type"].int_value();
    // Tested for presence so that a missing sub keeps its default rather than turning into 0.
    if (condition.hasObject("sub"))
        sub = condition["sub"].int_value();
    // Read after type, since type 30 scales it below: 5 becomes 50000.
    standard = condition["standard"].int_value();
    tex1 = condition["tex1"].string_value();
    tex2 = condition["tex2"].string_value();
    // Coin targets of type 30 come in units of 10000.
    if (type == 30)
        standard = jsonreading::saturatedProduct(standard, 10000);
}

void ActivityData::json_to(const json11::Json& json)
{
    if (!json["id"].is_string())
        qv::log("activity id is not a decimal text; read as 0");
    // Read first, because both the log messages and the table search at the end depend on it.
    id = jsonreading::decimalTextAsInt32(json["id"]);
    cycle_type = jsonreading::decimalTextAsInt32(json["cycle_type"]);
    cycle_config = json["cycle_config"].string_value();
    name = json["name"].string_value();
    description = json["description"].string_value();
    // A missing list is accepted silently, while one of another kind is logged. In both cases
    // array_items() is empty and the loop does not run.
    if (!json["events"].is_null() && !json["events"].is_array())
        qv::log("activity %d: events is not a list; no events", id);
    for (const json11::Json& element : json["events"].array_items()) {
        if (events.size() == activity_limits::kMostEvents) {
            qv::log("activity %d: events past %zu dropped", id, activity_limits::kMostEvents);
            break;
        }
        if (!element.is_object()) {
            qv::log("activity %d: an event that is not an object is skipped", id);
            continue;
        }
        auto event = std::make_shared<ActivityEventData>();
        event->json_to(element);
        // Events are appended, so reading twice into the same object would add to the first set.
        events.push_back(std::move(event));
    }
    // Stays for ids that are not in the table; their sortWeight is left untouched.
    icon = "jewel_share.png";
    for (const ActivityLook& look : kActivityLooks) {
        if (look.id == id) {
            icon = look.icon;
            sortWeight = look.weight;
            break;
        }
    }
}
