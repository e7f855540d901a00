// Information that is the same for every player: the clock, the lowest client version, the announcement
// and the settings of the long-range mode. The client asks for some of it before any session (the settings
// at launch), so these paths need none.

#include "server/FileText.h"
#include "server/ServerSettings.h"
#include "server/ServerTime.h"
#include "server/routes/RouteAreas.h"

namespace server {

namespace {

JsonObject sysTime(RequestContext&)
{
    JsonObject reply;
    reply.set("sysTime", serverTimeText());
    return reply;
}

JsonObject minimumVersion(RequestContext& context)
{
    context.requireString("platform");
    JsonObject reply;
    reply.set("version", context.settings.minimumVersion);
    return reply;
}

JsonObject notice(RequestContext& context)
{
    context.requireString("version");
    JsonObject reply;
    reply.set("text", context.settings.noticeText);
    return reply;
}

JsonObject settings(RequestContext& context)
{
    context.requireString("platform");
    context.requireString("version");
    JsonObject reply;
    const std::string& folder = context.settings.settingsFolder;
    // The long-range upgrade and award tables. Their files are named apart from the game's own "longeAct.csv"
    // (its props) and "longAward.csv" (its offer chances), which may share the folder.
    if (!folder.empty()) {
        if (const auto table = fileText(folder + "/longeUpgrades.csv"))
            reply.set("longeAct", *table);
        if (const auto table = fileText(folder + "/longeAwards.csv"))
            reply.set("longeAward", *table);
    }
    return reply;
}

} // namespace

void registerServiceRoutes(RouteTable& table)
{
    table.add("sysTime", Access::Open, sysTime);
    table.add("version/min", Access::Open, minimumVersion);
    table.add("notice/fetch", Access::Open, notice);
    table.add("settings/fetch", Access::Open, settings);
}

} // namespace server
