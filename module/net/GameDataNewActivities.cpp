#include "module/net/GameDataNew.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "engine/platform/FileUtils.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/net/JsonReading.h"
#include "module/util/Clock.h"
#include "module/util/QVLog.h"

namespace {

constexpr int32_t kLunchActivity = 95;
constexpr int32_t kDinnerActivity = 97;
constexpr int32_t kFirecrackerActivity = 25;
constexpr int32_t kTravelBadgeActivity = 92;

std::tm localNow()
{
    const std::time_t now = qv::clockSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

/// Minutes since local midnight.
int minuteOfDay(const std::tm& local) { return local.tm_hour * 60 + local.tm_min; }

/// Lunch from 12:00 up to the first minute of 14:00, dinner from 18:00 up to the first minute of 20:00.
bool inMealWindow(const std::tm& local, int firstHour)
{
    return local.tm_hour == firstHour || local.tm_hour == firstHour + 1
           || (local.tm_hour == firstHour + 2 && local.tm_min == 0);
}

void removeFirstActivity(std::vector<ActivityPtr>& activities, int32_t id)
{
    const auto found = std::find_if(activities.begin(), activities.end(), [id](const ActivityPtr& a) { return a->id == id; });
    if (found != activities.end())
        activities.erase(found);
}

/// The activities of a JSON array, bounded, skipping entries that are not objects.
void appendActivities(std::vector<ActivityPtr>& activities, const json11::Json& list, const char* source)
{
    for (const json11::Json& element : list.array_items()) {
        if (activities.size() >= activity_limits::kMostActivities) {
            qv::log("%s: activities past %zu dropped", source, activity_limits::kMostActivities);
            return;
        }
        if (!element.is_object()) {
            qv::log("%s: an activity that is not an object is skipped", source);
            continue;
        }
        auto activity = std::make_shared<ActivityData>();
        activity->json_to(element);
        activities.push_back(std::move(activity));
    }
}

/// The conditions whose progress is one count of the player record; none for the others.
std::optional<int32_t> recordCountOfCondition(int32_t type, const GameData& data)
{
    const auto& general = *data.getGeneralInfo();
    switch (type) {
    case 5: return data.currentCashAmount();
    case 6: return data.playerLevel();
    case 7: return data.getIsVioletZombie() ? 1 : 0;
    case 8: return data.getIsGoldenZombie() ? 1 : 0;
    case 10: return data.getMaxLevelZombie();
    case 11: return general.totalProductsMade;
    case 12: return data.zombiesStoredFromHunts();
    case 22: return data.currentchristmasStockingAmount();
    case 24: return data.currentHappyNewYearPartAmount();
    case 25: return data.currenttravelBadgeAmount();
    case 27: return data.zombiesStoredTotal();
    case 30: return static_cast<int32_t>(static_cast<uint32_t>(general.cashEarnedTotal));
    case 31: return data.currentMachinePartFireCrackerAmount();
    case 33: return general.reservedB;
    case 34: return general.productionsFinished;
    default: return std::nullopt;
    }
}

/// The products the machine of the condition's parameter made, shown with its product's mission icon.
void judgeMachineCondition(ActivityEventData& e, const GameData& data)
{
    const auto machine = data.machineDataWithIdNumber(e.sub);
    if (!machine) {
        e.current = 0;
        return;
    }
    e.current = machine->productCount;
    const ProductIds product =
        ProductsInfo::productIdWithProductType(static_cast<ProductTypes>(machine->productType()), machine->productLevel);
    if (const auto info = ProductsInfo::infoWithProductId(product))
        e.conditionIcon = info->missionIconFrame;
}

} // namespace

void GameDataNew::activityDataloadFromJson(const json11::Json& reply)
{
    _activities.clear();
    const json11::Json& list = reply["eventCategoryForClientList"];
    if (!list.is_null() && !list.is_array())
        qv::log("eventCategoryForClientList is not a list; no server activities");
    appendActivities(_activities, list, "eventCategoryForClientList");
    ActivityDataloadTest();

    // 14:00 still belongs to lunch, 20:00 still to dinner.
    const int minute = minuteOfDay(localNow());
    if (minute >= 14 * 60 + 1 && minute <= 20 * 60)
        removeFirstActivity(_activities, kLunchActivity);
    else
        removeFirstActivity(_activities, kDinnerActivity);

    std::sort(_activities.begin(), _activities.end(),
              [](const ActivityPtr& a, const ActivityPtr& b) { return a->sortWeight > b->sortWeight; });
}

void GameDataNew::ActivityDataloadTest()
{
    if (_builtInActivitiesAdded)
        return;
    const std::string text = engine::FileUtils::instance().getStringFromFile("fixedActivity.json");
    if (text.empty()) {
        qv::log("fixedActivity.json is missing or empty; no built-in activities");
        return;
    }
    const std::size_t before = _activities.size();
    appendActivities(_activities, jsonreading::parseText(text)["fixedActivity"], "fixedActivity.json");
    // A file that gave nothing is tried again on the next call.
    _builtInActivitiesAdded = _activities.size() > before;
}

ActivityPtr GameDataNew::findActidataFroid(int32_t id) const
{
    for (const auto& activity : _activities) {
        if (activity->id == id)
            return activity;
    }
    return nullptr;
}

void GameDataNew::judgeActivityCondition(const ActivityEventPtr& event) const
{
    if (!event)
        return;
    const auto data = GameData::sharedData();
    ActivityEventData& e = *event;
    if (const auto count = recordCountOfCondition(e.type, *data)) {
        e.current = *count;
        return;
    }
    switch (e.type) {
    case 2:
    case 13:
        e.current = 1;
        break;
    case 3:
        e.current = _account->cum_consume;
        break;
    case 14:
        e.current = e.standard;
        break;
    case 15:
    case 16:
    case 17:
    case 18: {
        // A piece the mirror does not hold yet is entered with 0.
        e.current = _account->pieces[pieceIdOfIndex(e.type - 15)];
        break;
    }
    case 20:
    case 21:
    case 26:
        // A standard up to 100000 counts as met; either way the target becomes one.
        if (e.standard != 1) {
            e.current = e.standard <= 100000 ? 1 : 0;
            e.standard = 1;
        }
        break;
    case 28:
        judgeMachineCondition(e, *data);
        break;
    case 29:
        e.current = inMealWindow(localNow(), 12) ? 1 : 0;
        e.standard = 1;
        break;
    case 32:
        e.current = inMealWindow(localNow(), 18) ? 1 : 0;
        e.standard = 1;
        break;
    case 35: {
        const auto& finished = _account->eventFinishedForClientList;
        e.current = static_cast<int32_t>(std::count_if(finished.begin(), finished.end(), [](const EventFinishedForClient& f) {
            return f.event_id.rfind("event21", 0) == 0;
        }));
        break;
    }
    default:
        break;
    }
}

bool GameDataNew::canPlayAD(const ActivityEventPtr& event)
{
    if (!event)
        return true;
    for (const ActivityAwardPtr& award : event->awards) {
        const auto subType = static_cast<uint32_t>(award->subType);
        switch (award->type) {
        case 2:
        case 3:
        case 6:
            return false;
        case 0:
            if (award->num > 39999)
                return false;
            break;
        case 1:
            // Bags and single special kinds are never doubled (negative sub types compare as large).
            if ((subType >= 1 && subType <= 5) || subType >= 8)
                return false;
            break;
        case 5:
            if (award->num > 49)
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

void GameDataNew::activityDataUpdeteFromJson(const std::string& eventId, int32_t activityId, const json11::Json& reply)
{
    // A confirmation repeated for an event already claimed (a replayed reply) must not pay twice.
    if (activityEveentIsOk(eventId)) {
        qv::log("event %s was already claimed; nothing granted", eventId.c_str());
        return;
    }
    _account->eventFinishedForClientList.push_back(EventFinishedForClient{eventId, ""});

    const ActivityPtr activity = findActidataFroid(activityId);
    if (!activity)
        return;
    const auto found = std::find_if(activity->events.begin(), activity->events.end(),
                                    [&eventId](const ActivityEventPtr& event) { return event->id == eventId; });
    if (found == activity->events.end())
        return;
    const ActivityEventPtr event = *found;

    _lastEventAwards.clear();
    bool allValid = true;
    for (const ActivityAwardPtr& award : event->awards) {
        if (!award->valid) {
            allValid = false;
            break;
        }
        getProduct(award, event->doubled);
    }
    if (allValid) {
        _lastEventAwards = event->awards;
        const auto data = GameData::sharedData();
        if (activityId == kFirecrackerActivity)
            data->expendMachinePartFireCrackerAmount(event->standard);
        else if (activityId == kTravelBadgeActivity)
            data->expendtravelBadgeAmount(event->standard);
    }

    const json11::Json& postEvent = reply["postEvent"];
    if (postEvent.is_object()) {
        // The follow-up is a new event: the video was watched for the claim just paid, so its doubling does not
        // carry over (the claim's callback keeps the flag it sent).
        event->doubled = false;
        event->json_to(postEvent);
    }
    else if (!postEvent.is_null())
        qv::log("event %s: postEvent is not an object; the event stays", eventId.c_str());
    // The server holds the event as claimed: its awards must reach it too, not wait for the periodic send.
    PlayerDataServer::sendGrantNow();
}
