// Timed activities: the catalogue each account sees (its next event per chain), and the finish of an event,
// which pays the event's premium awards once per account and names the follow-up event.

#include <cstdint>
#include <mutex>
#include <set>
#include <string_view>

#include <optional>
#include <vector>

#include "server/ErrorCodes.h"
#include "server/FileText.h"
#include "server/ServerJson.h"
#include "server/ServerSettings.h"
#include "server/ServerTime.h"
#include "server/routes/Accounts.h"
#include "server/routes/RouteAreas.h"

namespace server {

namespace {

/// The activities the stand-in runs. An event's "award" and "condition" are written out as JSON texts,
/// as the client reads them; a premium award (type 5) is paid here, the other types by the client.
/// Activity 21 holds its level goals and one share event for each of its twelve words (sub 0 to 11).
constexpr const char* kCatalogue = R"([
 {"id":"10","cycle_type":"1","cycle_config":"weekly","name":"TEXT_ACTIVITY_SPEND","description":"TEXT_ACTIVITY_SPEND_DESC","events":[
  {"id":"event10001","description":"TEXT_ACTIVITY_SPEND_100","preEventId":"void",
   "award":[{"type":5,"num":20}],"condition":{"type":3,"standard":100,"tex1":"Collect","tex2":"Done"}}]},
 {"id":"21","cycle_type":"0","cycle_config":"","name":"TEXT_ACTIVITY_GROWTH","description":"TEXT_ACTIVITY_GROWTH_DESC","events":[
  {"id":"event21001","description":"TEXT_ACTIVITY_LEVEL_5","preEventId":"void",
   "award":[{"type":5,"num":5},{"type":4,"subType":2,"num":50}],"condition":{"type":6,"standard":5,"tex1":"Collect","tex2":"Done"}},
  {"id":"event21002","description":"TEXT_ACTIVITY_LEVEL_10","preEventId":"event21001",
   "award":[{"type":5,"num":10},{"type":0,"subType":5,"num":40}],"condition":{"type":6,"standard":10,"tex1":"Collect","tex2":"Done"}},
  {"id":"event21003","description":"TEXT_ACTIVITY_SHARE","preEventId":"void",
   "award":[{"type":4,"subType":2,"num":20}],"condition":{"type":21,"sub":0,"standard":1,"tex1":"Share","tex2":"Done"}},
  {"id":"event21004","description":"TEXT_ACTIVITY_SHARE","preEventId":"void",
   "award":[{"type":4,"subType":2,"num":20}],"condition":{"type":21,"sub":1,"standard":1,"tex1":"Share","tex2":"Done"}},
  {"id":"event21005","description":"TEXT_ACTIVITY_SHARE","preEventId":"void",
   "award":[{"type":4,"subType":2,"num":20}],"condition":{"type":21,"sub":2,"standard":1,"tex1":"Share","tex2":"Done"}},
  {"id":"event21006","description":"TEXT_ACTIVITY_SHARE","preEventId":"void",
   "award":[{"type":4,"subType":2,"num":20}],"condition":{"type":21,"sub":3,"standard":1,"tex1":"Share","tex2":"Done"}},
  {"id":"event21007","description":"TEXT_ACTIVITY_SHARE","preEventId":"void",
   "award":[{"type":4,"subType":2,"num":20}],"condition":{"type":21,"sub":4,"standard":1,"tex1":"Share","tex2":"Done"}},
  {"id":"event21008","description":"TEXT_ACTIVITY_SHARE","preEventId":"void",
   "award":[{"type":4,"subType":2,"num":20}],"condition":{"type":21,"sub":5,"standard":1,"tex1":"Share","tex2":"Done"}},
  {"id":"event21009","description":"TEXT_ACTIVITY_SHARE","preEventId":"void",
   "award":[{"type":4,"subType":2,"num":20}],"condition":{"type":21,"sub":6,"standard":1,"tex1":"Share","tex2":"Done"}},
  {"id":"event21010","description":"TEXT_ACTIVITY_SHARE","preEventId":"void",
   "award":[{"type":4,"subType":2,"num":20}],"condition":{"type":21,"sub":7,"standard":1,"tex1":"Share","tex2":"Done"}},
  {"id":"event21011","description":"TEXT_ACTIVITY_SHARE","preEventId":"void",
   "award":[{"type":4,"subType":2,"num":20}],"condition":{"type":21,"sub":8,"standard":1,"tex1":"Share","tex2":"Done"}},
  {"id":"event21012","description":"TEXT_ACTIVITY_SHARE","preEventId":"void",
   "award":[{"type":4,"subType":2,"num":20}],"condition":{"type":21,"sub":9,"standard":1,"tex1":"Share","tex2":"Done"}},
  {"id":"event21013","description":"TEXT_ACTIVITY_SHARE","preEventId":"void",
   "award":[{"type":4,"subType":2,"num":20}],"condition":{"type":21,"sub":10,"standard":1,"tex1":"Share","tex2":"Done"}},
  {"id":"event21014","description":"TEXT_ACTIVITY_SHARE","preEventId":"void",
   "award":[{"type":4,"subType":2,"num":20}],"condition":{"type":21,"sub":11,"standard":1,"tex1":"Share","tex2":"Done"}}]},
 {"id":"95","cycle_type":"1","cycle_config":"12:00-14:00","name":"TEXT_ACTIVITY_LUNCH","description":"TEXT_ACTIVITY_LUNCH_DESC","events":[
  {"id":"event95001","description":"TEXT_ACTIVITY_LUNCH_EVENT","preEventId":"void",
   "award":[{"type":5,"num":10},{"type":4,"subType":2,"num":100}],"condition":{"type":29,"standard":1,"tex1":"Collect","tex2":"Done"}}]},
 {"id":"97","cycle_type":"1","cycle_config":"18:00-20:00","name":"TEXT_ACTIVITY_DINNER","description":"TEXT_ACTIVITY_DINNER_DESC","events":[
  {"id":"event97001","description":"TEXT_ACTIVITY_DINNER_EVENT","preEventId":"void",
   "award":[{"type":5,"num":10},{"type":4,"subType":2,"num":100}],"condition":{"type":32,"standard":1,"tex1":"Collect","tex2":"Done"}}]}
])";

constexpr std::size_t kLongestEventId = 64;
/// The client's own activities, which it shows without the server listing them; their events are finished here.
constexpr const char* kBuiltInActivitiesFile = "fixedActivity.json";
/// A video doubles premium awards only up to this amount, as the client offers the video.
constexpr int64_t kMostDoubledPremium = 49;

const rapidjson::Document& catalogue()
{
    static std::once_flag parsed;
    static rapidjson::Document document;
    std::call_once(parsed, [] { document.Parse(kCatalogue); });
    return document;
}

/// The event as the client reads it: award and condition as JSON texts.
JsonObject eventForClient(const rapidjson::Value& event)
{
    JsonObject out;
    out.set("id", event["id"]);
    out.set("description", event["description"]);
    out.set("preEventId", event["preEventId"]);
    out.set("award", dumpJson(event["award"]));
    out.set("condition", dumpJson(event["condition"]));
    return out;
}

bool isFinished(Database& db, int64_t accountId, const std::string& eventId)
{
    return db.query("SELECT 1 FROM finished_events WHERE account_id = ? AND event_id = ?", accountId, eventId).next();
}

/// An event is open when it is not finished and it starts its chain or follows a finished event.
bool isOpen(const std::set<std::string, std::less<>>& finished, const rapidjson::Value& event)
{
    const std::string_view pre = event["preEventId"].GetString();
    return finished.count(std::string_view(event["id"].GetString())) == 0 && (pre == "void" || finished.count(pre) > 0);
}

std::set<std::string, std::less<>> finishedEvents(Database& db, int64_t accountId)
{
    std::set<std::string, std::less<>> finished;
    Statement rows = db.query("SELECT event_id FROM finished_events WHERE account_id = ?", accountId);
    while (rows.next())
        finished.insert(rows.text(0));
    return finished;
}

/// {"eventCategoryForClientList": [...]}: every activity with the account's open events.
void addActivityList(Database& db, int64_t accountId, JsonObject& reply)
{
    // One query for the account rather than one or two per event: every login sends this list.
    const std::set<std::string, std::less<>> finished = finishedEvents(db, accountId);
    reply.ensureArray("eventCategoryForClientList");
    for (const rapidjson::Value& activity : catalogue().GetArray()) {
        JsonObject entry;
        for (const char* key : {"id", "cycle_type", "cycle_config", "name", "description"})
            entry.set(key, activity[key]);
        entry.ensureArray("events");
        for (const rapidjson::Value& event : activity["events"].GetArray()) {
            if (isOpen(finished, event))
                entry.append("events", eventForClient(event));
        }
        reply.append("eventCategoryForClientList", entry);
    }
}

JsonObject list(RequestContext& context)
{
    context.requireString("platform");
    context.requireString("version");
    JsonObject reply;
    addActivityList(context.db, context.account.id, reply);
    return reply;
}

/// The whole number at `key`, or nothing when the object holds none there.
std::optional<int64_t> integerAt(const rapidjson::Value& object, const char* key)
{
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsInt64())
        return std::nullopt;
    return member->value.GetInt64();
}

/// What an event pays here: the sum of its premium awards (type 5), and whether a video may double it.
struct EventPremium {
    int64_t amount = 0;
    bool doublable = true;
};

/// Whether the client offers a video for this award: no items, accessories or pieces, no resources above
/// 39999, no zombie bags or special zombies, no premium above 49 (a missing sub type reads as -3).
bool clientDoubles(const rapidjson::Value& award)
{
    const int64_t type = integerAt(award, "type").value_or(0);
    const int64_t amount = integerAt(award, "num").value_or(0);
    const auto subType = static_cast<uint32_t>(integerAt(award, "subType").value_or(-3));
    switch (type) {
    case 2:
    case 3:
    case 6: return false;
    case 0: return amount <= 39999;
    case 1: return !((subType >= 1 && subType <= 5) || subType >= 8);
    case 5: return amount <= kMostDoubledPremium;
    default: return true;
    }
}

/// The premium an event pays. Its "award" is a list or one award on its own, and in the client's built-in
/// file that value is JSON text: an unread text would finish the event unpaid. A video doubles the premium
/// only where the client offers one, so a finish claiming a video the client never showed pays it once.
EventPremium premiumOf(const rapidjson::Value& event)
{
    const auto member = event.FindMember("award");
    if (member == event.MemberEnd())
        return {};
    std::optional<rapidjson::Document> parsed;
    const rapidjson::Value* awards = &member->value;
    if (awards->IsString()) {
        parsed = parseJson(std::string_view(awards->GetString(), awards->GetStringLength()));
        if (!parsed)
            return {};
        awards = &*parsed;
    }
    EventPremium premium;
    const auto add = [&](const rapidjson::Value& award) {
        if (!award.IsObject())
            return;
        premium.doublable = premium.doublable && clientDoubles(award);
        const std::optional<int64_t> type = integerAt(award, "type");
        const std::optional<int64_t> amount = integerAt(award, "num");
        if (type == 5 && amount)
            premium.amount += *amount;
    };
    if (awards->IsArray()) {
        for (const rapidjson::Value& award : awards->GetArray())
            add(award);
    } else {
        add(*awards);
    }
    return premium;
}

bool hasText(const rapidjson::Value& object, const char* key)
{
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsString();
}

/// The event of that id among the activities, and its activity; both left as they are when none has it.
void findEvent(const rapidjson::Value& activities, const std::string& eventId, const rapidjson::Value*& found,
               const rapidjson::Value*& activityOfEvent)
{
    if (!activities.IsArray())
        return;
    for (const rapidjson::Value& activity : activities.GetArray()) {
        if (!activity.IsObject() || !activity.HasMember("events") || !activity["events"].IsArray())
            continue;
        for (const rapidjson::Value& event : activity["events"].GetArray()) {
            if (event.IsObject() && hasText(event, "id") && hasText(event, "preEventId") && eventId == event["id"].GetString()) {
                found = &event;
                activityOfEvent = &activity;
            }
        }
    }
}

/// The activities of the client's built-in file in the settings folder; an empty array without one.
rapidjson::Document builtInActivities(const std::string& folder)
{
    rapidjson::Document activities;
    activities.SetArray();
    if (folder.empty())
        return activities;
    const auto text = fileText(folder + "/" + kBuiltInActivitiesFile);
    if (!text)
        return activities;
    rapidjson::Document file;
    file.Parse(text->c_str(), text->size());
    if (file.IsObject() && file.HasMember("fixedActivity") && file["fixedActivity"].IsArray())
        activities.CopyFrom(file["fixedActivity"], activities.GetAllocator());
    return activities;
}

JsonObject finish(RequestContext& context)
{
    const std::string eventId = context.requireText("eventId", kLongestEventId);
    const bool ad = context.requireBool("ad");
    context.requireString("platform");
    context.requireString("version");

    const rapidjson::Value* found = nullptr;
    const rapidjson::Value* activityOfEvent = nullptr;
    findEvent(catalogue(), eventId, found, activityOfEvent);
    const rapidjson::Document builtIn = builtInActivities(context.settings.settingsFolder);
    if (!found)
        findEvent(builtIn, eventId, found, activityOfEvent);
    if (!found)
        throw RequestError(errors::kNothingDue, "no such event");
    if (isFinished(context.db, context.account.id, eventId))
        throw RequestError(errors::kAlreadyClaimed, "the event was already finished");
    if (!isOpen(finishedEvents(context.db, context.account.id), *found))
        throw RequestError(errors::kNothingDue, "the event before it is not finished");

    const EventPremium paid = premiumOf(*found);
    const int64_t premium = ad && paid.doublable ? paid.amount * 2 : paid.amount;
    if (premium > 0)
        creditPremium(context.db, context.account.id, premium);
    context.db.run("INSERT INTO finished_events (account_id, event_id, finish_ts) VALUES (?, ?, ?)", context.account.id, eventId,
                   serverTimeText());

    JsonObject reply = balanceReply(context.db, context.account.id);
    reply.setNull("postEvent");
    for (const rapidjson::Value& event : (*activityOfEvent)["events"].GetArray()) {
        if (event.IsObject() && hasText(event, "preEventId") && eventId == event["preEventId"].GetString()
            && hasText(event, "description") && event.HasMember("award") && event.HasMember("condition"))
            reply.set("postEvent", eventForClient(event));
    }
    return reply;
}

} // namespace

void registerActivityRoutes(RouteTable& table)
{
    table.add("eventv2/list", Access::Session, list);
    table.add("eventv2/finish", Access::Session, finish);
    table.addSessionContributor([](RequestContext& context, JsonObject& reply) { addActivityList(context.db, context.account.id, reply); });
}

} // namespace server
