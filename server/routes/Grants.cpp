// Premium grants: "titan/zeus" pays the amount encoded in its code when the reward kind it names allows it,
// "titan/hades" reads the balance.

#include "server/routes/Grants.h"

#include <ctime>

#include "server/ErrorCodes.h"
#include "server/ServerSettings.h"
#include "server/routes/Accounts.h"
#include "server/routes/RewardLimits.h"
#include "server/routes/RouteAreas.h"

namespace server {

namespace {

constexpr std::size_t kLongestCode = 4096;
constexpr std::size_t kLongestGrantId = 64;
/// The client draws each character's value from 0 to 60; the alphabet's last three are never issued.
constexpr std::size_t kHighestPosition = 60;

JsonObject balance(RequestContext& context)
{
    JsonObject reply;
    reply.set("jewel_nums", moneyOf(context.db, context.account.id).balance);
    return reply;
}

JsonObject grant(RequestContext& context)
{
    const std::string code = context.requireString("code");
    if (code.size() > kLongestCode)
        refuseField("code", "is too long");
    if (grantPaidBefore(context))
        return balance(context);
    const std::string& alphabet = context.settings.grantAlphabet;
    int64_t amount = 0;
    for (const char c : code) {
        const std::size_t position = alphabet.find(c);
        if (position == std::string::npos || position > kHighestPosition)
            throw RequestError(errors::kBadGrantCode, "the grant code is not one the server issues");
        amount += static_cast<int64_t>(position);
    }
    // Every grant names its reward kind and pays only an amount one of that kind's rewards pays (doubled where a
    // video may double it): the client draws the amount, so the server must not take it on trust.
    const std::string kind = context.optionalString("reward");
    if (kind.size() > kLongestGrantId)
        refuseField("reward", "is too long");
    if (!rewardAmountAllowed(context.settings.settingsFolder, kind, static_cast<long>(amount)))
        throw RequestError(errors::kRewardNotAllowed, "no reward of this kind pays this amount");
    creditPremium(context.db, context.account.id, amount);
    rememberGrant(context);
    return balance(context);
}

std::string grantIdOf(RequestContext& context)
{
    const std::string id = context.optionalString("grant_id");
    if (id.size() > kLongestGrantId)
        refuseField("grant_id", "is too long");
    return id;
}

} // namespace

bool grantPaidBefore(RequestContext& context)
{
    const std::string id = grantIdOf(context);
    if (id.empty())
        return false;
    Statement row = context.db.query("SELECT path FROM grants WHERE account_id = ? AND grant_id = ?", context.account.id, id);
    if (!row.next())
        return false;
    if (row.text(0) != context.path)
        refuseField("grant_id", "was used by another request");
    return true;
}

void rememberGrant(RequestContext& context)
{
    const std::string id = grantIdOf(context);
    if (id.empty())
        return;
    context.db.run("INSERT INTO grants (account_id, grant_id, path, created) VALUES (?, ?, ?, ?)", context.account.id, id,
                   context.path, static_cast<int64_t>(std::time(nullptr)));
}

void registerGrantRoutes(RouteTable& table)
{
    table.addSchema("CREATE TABLE IF NOT EXISTS grants (account_id INTEGER NOT NULL REFERENCES accounts(id), "
                    "grant_id TEXT NOT NULL, path TEXT NOT NULL, created INTEGER NOT NULL, "
                    "PRIMARY KEY (account_id, grant_id))");
    table.add("titan/hades", Access::Session, balance);
    table.add("titan/zeus", Access::Session, grant);
}

} // namespace server
