#pragma once
// The server's timed activities: an activity holds events, an event a condition and its awards.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "module/util/Json.h"

/// One reward of an activity event; a black-market offer starts with the same fields.
/// Types: 0 plant resources, 1 zombies, 2 items by string id, 3 accessory, 4 coins, 5 premium currency
/// (paid by the server), 6 collectible pieces.
struct ActivityAwardData {
    int32_t type = 0;
    int32_t subType = -3;
    /// Item or accessory id text of the player data.
    std::string stringId;
    int32_t num = 0;
    /// `num` as read, before level scaling.
    int32_t baseNum = 0;
    int32_t quality = 0;
    int32_t level = 0;
    int32_t zombieId = -1;
    /// An invalid award stops the granting of its event.
    bool valid = true;
    std::string icon;
    std::string nameKey;
    float iconScale = 1.0f;

    virtual ~ActivityAwardData() = default;

    /// Fills the award from its JSON object; keys other than "type" only when present.
    void json_to(const json11::Json& json);
    /// Sets `icon` (and `nameKey`, `iconScale`, `quality` where the kind has them) and answers the icon.
    const std::string& initProductName(int32_t awardType, int32_t awardSubType);
    /// Level-scaled amounts (all plant resources, coins) become `baseNum` x the player level.
    void checknum();
};
using ActivityAwardPtr = std::shared_ptr<ActivityAwardData>;

/// One event of an activity: a condition judged against the player data, and its awards.
struct ActivityEventData {
    std::string id;
    std::string preEventId;
    std::string description;
    /// Shown beside the condition when not empty (finished batches of a machine).
    std::string conditionIcon;
    std::vector<ActivityAwardPtr> awards;
    /// Condition type, its parameter, target and progress.
    int32_t type = 0;
    int32_t sub = -1;
    int32_t standard = 0;
    int32_t current = 0;
    std::string tex1;
    std::string tex2;
    /// A rewarded video doubles the awards.
    bool doubled = false;

    /// Fills the event from its JSON object, whose "award" and "condition" hold JSON texts.
    void json_to(const json11::Json& json);
};
using ActivityEventPtr = std::shared_ptr<ActivityEventData>;

/// One timed activity.
struct ActivityData {
    int32_t id = 0;
    std::string name;
    /// Sprite frame of the activity's tab.
    std::string icon;
    std::string cycle_config;
    int32_t cycle_type = 0;
    std::string description;
    std::vector<ActivityEventPtr> events;
    /// Display order: larger first.
    int32_t sortWeight = 9999;

    /// Fills the activity from its JSON object, then its icon and weight from the id.
    void json_to(const json11::Json& json);
};
using ActivityPtr = std::shared_ptr<ActivityData>;

namespace activity_limits {
/// Bounds on what one server list may make us hold; entries past them are dropped with a log line.
constexpr std::size_t kMostActivities = 256;
constexpr std::size_t kMostEvents = 256;
constexpr std::size_t kMostAwards = 64;
} // namespace activity_limits
