// The ad-limit settings document the game downloads at start: a file of the settings folder served as is.

#include <fstream>
#include <sstream>

#include "server/ServerSettings.h"
#include "server/routes/RouteAreas.h"

namespace server {

namespace {

/// The document is small; anything larger in the folder is not what the game should read.
constexpr std::streamoff kLargestDocument = 64 * 1024;

PlainReply adLimits(const PlainRequest&, Database&, const ServerSettings& settings)
{
    if (settings.settingsFolder.empty())
        return {404, "text/plain; charset=utf-8", "no settings folder"};
    std::ifstream file(settings.settingsFolder + "/ad_limits_ios.txt", std::ios::binary | std::ios::ate);
    if (!file || file.tellg() > kLargestDocument)
        return {404, "text/plain; charset=utf-8", "no ad-limit document"};
    file.seekg(0);
    std::ostringstream text;
    text << file.rdbuf();
    return {200, "text/plain; charset=utf-8", text.str()};
}

} // namespace

void registerAdLimitRoutes(RouteTable& table)
{
    table.addPlain("GET", "/quenvari/ad_limits_ios.txt", adLimits);
}

} // namespace server
