// Activity events: the list the server runs and the claims of finished events, each paid once.

#include <ctime>
#include <map>
#include <mutex>

#include "server/ErrorCodes.h"
#include "server/FileText.h"
#include "server/ServerSettings.h"
#include "server/routes/Accounts.h"
#include "server/routes/RouteAreas.h"

namespace server {

namespace {

constexpr std::size_t kLongestEventId = 64;
/// Award type 5 is premium currency, which only the server pays.
constexpr int kPremiumAward = 5;
/// A claim after watching a video pays double.
constexpr int64_t kVideoFactor = 2;

/// The activities of the settings' file and the premium each of their events pays.
struct ActivityCatalogue {
    std::string file;
    rapidjson::Document activities;
    std::map<std::string, int64_t> premiumOfEvent;
};

/// The premium of an event's "award" text (one award object or an array of them, as JSON text).
int64_t premiumOf(const rapidjson::Value& event)
{
    const auto award = event.FindMember("award");
    if (award == event.MemberEnd() || !award->value.IsString())
        return 0;
    const std::optional<rapidjson::Document> awards = parseJson(award->value.GetString());
    if (!awards)
        return 0;
    int64_t premium = 0;
    auto add = [&premium](const rapidjson::Value& one) {
        if (one.IsObject() && one.HasMember("type") && one["type"].IsInt() && one["type"].GetInt() == kPremiumAward
            && one.HasMember("num") && one["num"].IsInt() && one["num"].GetInt() > 0)
            premium += one["num"].GetInt();
    };
    if (awards->IsArray()) {
        for (const rapidjson::Value& one : awards->GetArray())
            add(one);
    } else {
        add(*awards);
    }
    return premium;
}

/// The catalogue, read once per file; a file that is missing or not JSON gives no activities.
const ActivityCatalogue& catalogueOf(const ServerSettings& settings)
{
    static std::mutex mutex;
    static ActivityCatalogue catalogue;
    std::lock_guard lock(mutex);
    if (catalogue.file == settings.activitiesFile && catalogue.activities.IsArray())
        return catalogue;
    catalogue = ActivityCatalogue{};
    catalogue.file = settings.activitiesFile;
    catalogue.activities.SetArray();
    const std::optional<std::string> text = fileText(settings.activitiesFile);
    std::optional<rapidjson::Document> parsed = text ? parseJson(*text) : std::nullopt;
    if (!parsed || !parsed->IsObject() || !parsed->HasMember("eventCategoryForClientList")
        || !(*parsed)["eventCategoryForClientList"].IsArray())
        return catalogue;
    catalogue.activities.CopyFrom((*parsed)["eventCategoryForClientList"], catalogue.activities.GetAllocator());
    for (const rapidjson::Value& activity : catalogue.activities.GetArray()) {
        if (!activity.IsObject() || !activity.HasMember("events") || !activity["events"].IsArray())
            continue;
        for (const rapidjson::Value& event : activity["events"].GetArray()) {
            if (event.IsObject() && event.HasMember("id") && event["id"].IsString())
                catalogue.premiumOfEvent[event["id"].GetString()] = premiumOf(event);
        }
    }
    return catalogue;
}

JsonObject eventList(RequestContext& context)
{
    context.requireString("platform");
    context.requireString("version");
    JsonObject reply;
    reply.set("eventCategoryForClientList", catalogueOf(context.settings).activities);
    return reply;
}

/// The client judges an event's condition itself; the server records the claim once and pays the premium
/// awards of the events it runs (others, such as the client's built-in ones, pay nothing here).
JsonObject eventFinish(RequestContext& context)
{
    const std::string eventId = context.requireText("eventId", kLongestEventId);
    const bool video = context.requireBool("ad");
    context.requireString("platform");
    context.requireString("version");
    Database& db = context.db;
    Statement finished = db.query("SELECT 1 FROM finished_events WHERE account_id = ? AND event_id = ?", context.account.id,
                                  eventId);
    if (finished.next())
        throw RequestError(errors::kAlreadyClaimed, "event already claimed");
    db.run("INSERT INTO finished_events (account_id, event_id, finish_ts) VALUES (?, ?, ?)", context.account.id, eventId,
           std::to_string(static_cast<int64_t>(std::time(nullptr))));
    const ActivityCatalogue& catalogue = catalogueOf(context.settings);
    if (const auto known = catalogue.premiumOfEvent.find(eventId); known != catalogue.premiumOfEvent.end())
        creditPremium(db, context.account.id, video ? known->second * kVideoFactor : known->second);
    JsonObject reply;
    reply.set("jewel_nums", moneyOf(db, context.account.id).balance);
    reply.setNull("postEvent");
    return reply;
}

} // namespace

void registerEventRoutes(RouteTable& table)
{
    table.add("eventv2/list", Access::Session, eventList);
    table.add("eventv2/finish", Access::Session, eventFinish);
    table.addSessionContributor([](RequestContext& context, JsonObject& reply) {
        if (!context.settings.activitiesFile.empty())
            reply.set("eventCategoryForClientList", catalogueOf(context.settings).activities);
    });
}

} // namespace server
