// Opening a session: the access token names the account (an empty one makes a new account), and the reply
// carries everything the server holds for it.

#include <ctime>

#include "server/ErrorCodes.h"
#include "server/Secrets.h"
#include "server/ServerSettings.h"
#include "server/routes/Accounts.h"
#include "server/routes/RouteAreas.h"
#include "server/routes/Saves.h"

namespace server {

namespace {

constexpr std::size_t kLongestToken = 128;
constexpr std::size_t kLongestDeviceId = 128;

// What newSession needs about the account, whether it was just made or looked up. The access token
// is kept here as plain text for the reply, while the accounts table receives its digest.
struct OpenedAccount {
    int64_t id = 0;
    std::string userId;
    std::string accessToken;
    std::string nickname;
};

// Makes the account row with the configured starting balance. The player gets the access token
// through the session reply; it cannot be read back from the table, which holds the digest.
OpenedAccount createAccount(RequestContext& context, const std::string& deviceId)
{
    OpenedAccount account;
    // Appended, not "u" + text: GCC 12 warns falsely about that concatenation in optimised builds.
    account.userId = "u";
    account.userId += randomToken().substr(0, 15);
    account.accessToken = randomToken();
    // The nickname takes the four characters after the leading "u": a user id that begins "u3fa9"
    // gives "Hunter3fa9".
    account.nickname = "Hunter" + account.userId.substr(1, 4);
    context.db.run("INSERT INTO accounts (user_id, access_digest, nickname, jewel_nums, device_id, created) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   account.userId, digestOf(account.accessToken), account.nickname, context.settings.startingBalance,
                   deviceId, static_cast<int64_t>(std::time(nullptr)));
    // Read right after the insert, since another insert on this connection would change the
    // answer.
    account.id = context.db.lastInsertId();
    return account;
}

// Looks the account up by the digest of the token. A token that matches nothing is an error and
// does not fall back to making an account.
OpenedAccount findAccount(RequestContext& context, const std::string& accessToken)
{
    Statement row = context.db.query("SELECT id, user_id, nickname FROM accounts WHERE access_digest = ?",
                                     digestOf(accessToken));
    if (!row.next())
        throw RequestError(errors::kUnknownAccount, "unknown access token");
    return OpenedAccount{row.integer(0), row.text(1), accessToken, row.text(2)};
}

// Serves both login paths; sdkLogin only adds a required field. The request fields are checked
// before the first write, so a malformed request leaves no account or session behind.
JsonObject newSession(RequestContext& context, bool sdkLogin)
{
    const std::string accessToken = context.requireString("accessToken");
    if (accessToken.size() > kLongestToken)
        refuseField("accessToken", "is too long");
    const rapidjson::Value& device = context.requireObject("userData");
    const auto deviceId = device.FindMember("deviceId");
    // The order matters: the member must exist before its value is read, and must be a string
    // before its length is.
    if (deviceId == device.MemberEnd() || !deviceId->value.IsString()
        || deviceId->value.GetStringLength() > kLongestDeviceId)
        refuseField("userData", "needs a \"deviceId\" string");
    context.requireString("platform");
    context.requireString("version");
    if (sdkLogin)
        context.requireString("sdk_token");

    // The device id is stored only when the account is made; a login with an existing token does
    // not update it.
    const OpenedAccount account = accessToken.empty() ? createAccount(context, deviceId->value.GetString())
                                                      : findAccount(context, accessToken);
    // One live session per account: a new login ends the one before.
    const std::string sessionToken = randomToken();
    // Has to run before the insert, or it would delete the new session as well.
    context.db.run("DELETE FROM sessions WHERE account_id = ?", account.id);
    context.db.run("INSERT INTO sessions (token_digest, account_id, created) VALUES (?, ?, ?)", digestOf(sessionToken),
                   account.id, static_cast<int64_t>(std::time(nullptr)));
    // The route is open, so the account is filled in here from the login itself. It must be set
    // before the contributors run, as they are handed this context.
    context.account = Account{account.id, account.userId};

    JsonObject reply;
    reply.set("user", account.userId);
    reply.set("sessionToken", sessionToken);
    reply.set("accessToken", account.accessToken);
    JsonObject basicInfo;
    basicInfo.set("nickname", account.nickname);
    reply.set("ggUserBasicInfoDataForClient", basicInfo);
    reply.set("accountInfoResponse", accountInfo(context.db, account.id));
    // pieceList answers an object that wraps the list under this same key; taking the inner value
    // avoids nesting the key twice.
    reply.set("pieceInfoForClientList", pieceList(context.db, account.id).value()["pieceInfoForClientList"]);
    // A new account has no sections yet: without "dataDownloadPairs" the device keeps what it has.
    JsonObject sections = savedSections(context.db, account.id);
    if (!sections.value().ObjectEmpty())
        reply.set("dataDownloadPairs", sections);
    // Other route areas add their own parts last, when the account is known and the basic reply is
    // in place.
    for (const SessionContributor& contribute : context.routes.sessionContributors())
        contribute(context, reply);
    return reply;
}

} // namespace

// Both paths are open because the caller has no session yet; they share newSession and differ only
// in the flag.
void registerSessionRoutes(RouteTable& table)
{
    table.add("newSessionV2", Access::Open, [](RequestContext& context) { return newSession(context, false); });
    table.add("newSessionSDK", Access::Open, [](RequestContext& context) { return newSession(context, true); });
}

} // namespace server
