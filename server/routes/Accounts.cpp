// Accounts and the requests that act on them: binding a login, renaming, the perfect-hunt count and its award.

#include "server/routes/Accounts.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "server/ErrorCodes.h"
#include "server/Secrets.h"
#include "server/routes/RouteAreas.h"

namespace server {

namespace {

/// A claim of the ten-perfect award needs ten more perfect hunts than the claims before it.
constexpr int64_t kPerfectHuntsPerAward = 10;
constexpr int64_t kPremiumPerTenAward = 1;
constexpr std::size_t kLongestName = 48;
constexpr std::size_t kLongestLogin = 254;
/// Wrong bind passwords: the first few are free, then each one locks the login twice as long as the one before.
constexpr int64_t kFreeBindTries = 5;
// Failure 5 locks for 1000 ms, failure 6 for 2000 ms and failure 14 for 512000 ms. Failure 15
// would give 1024000 ms and is held at the 900000 ms ceiling, as is each one after it.
constexpr int64_t kFirstBindLockMs = 1000;
constexpr int64_t kLongestBindLockMs = 15 * 60 * 1000;

// Milliseconds since the epoch from the system clock, not a steady one: lock ends are stored in
// the database and must still compare correctly after a restart.
int64_t wallClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

/// The lock a login gets after its `failures`-th wrong password in a row (0 while tries are free).
int64_t bindLockMs(int64_t failures)
{
    if (failures < kFreeBindTries)
        return 0;
    // Capping the shift at 20 keeps the product small (1000 << 20 is about 1.05 billion). An
    // uncapped count would in time shift past the width of int64_t, which is undefined.
    const int64_t doublings = std::min<int64_t>(failures - kFreeBindTries, 20);
    return std::min(kLongestBindLockMs, kFirstBindLockMs << doublings);
}

// The form check is strict about case because the text itself is salted and digested: the same
// digits in lower case would not match what was stored.
bool isPasswordDigest(const std::string& text)
{
    if (text.size() != 32)
        return false;
    for (const char c : text) {
        // std::isdigit is undefined for negative values, which a plain char can hold for bytes
        // above 127, hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F'))
            return false;
    }
    return true;
}

/// "bind/v2": a login new to the server is bound to the caller's account; a login bound to another account,
/// with the right password, answers that account so the client can switch to it.
JsonObject bind(RequestContext& context)
{
    const std::string userId = context.requireText("userId", 64);
    const std::string login = context.requireText("bindId", kLongestLogin);
    context.requireString("udid");
    const std::string password = context.requireString("bindPassword");
    if (!isPasswordDigest(password))
        refuseField("bindPassword", "must be 32 upper-case hexadecimal characters");
    // The writes below go by context.account.id; the sent userId only has to agree with it.
    if (userId != context.account.userId)
        refuseField("userId", "is not the session's account");

    Database& db = context.db;
    // Columns by index: 0 id, 1 user_id, 2 bind_salt, 3 bind_digest. bind_id is UNIQUE, so there
    // is one row at most.
    Statement bound = db.query("SELECT id, user_id, bind_salt, bind_digest FROM accounts WHERE bind_id = ?", login);
    JsonObject reply;
    if (!bound.next()) {
        const std::string salt = randomToken();
        // The salt goes in front of the password here and in the check below; both must keep that
        // order. An account row holds one login, so binding a second one replaces the first.
        db.run("UPDATE accounts SET bind_id = ?, bind_salt = ?, bind_digest = ? WHERE id = ?", login, salt,
               digestOf(salt + password), context.account.id);
        reply.set("userId", context.account.userId);
        reply.set("newAccess", "");
        return reply;
    }
    // The refusals below commit, so the count of wrong tries survives them; a locked login is refused
    // whatever the password, without counting.
    Statement tries = db.query("SELECT failures, locked_until FROM bind_failures WHERE bind_id = ?", login);
    // The lock time is read only when a row was found. Rows are written with failures of at least
    // 1, so failures > 0 also means that the row exists.
    const int64_t failures = tries.next() ? tries.integer(0) : 0;
    const int64_t lockedUntil = failures > 0 ? tries.integer(1) : 0;
    const int64_t now = wallClockMs();
    // The lock ends at the stored moment itself: a try made exactly then is checked normally.
    if (now < lockedUntil)
        return refusalReply(errors::kWrongPassword, "too many wrong passwords for this login; try again later");
    if (digestOf(bound.text(2) + password) != bound.text(3)) {
        const int64_t lock = bindLockMs(failures + 1);
        // The first wrong password inserts the row and later ones overwrite it. The fourth stores
        // failures 4 with locked_until 0, the fifth stores 5 with now + 1000. Waiting out a lock
        // does not lower the count, so the next wrong password locks for longer.
        db.run("INSERT INTO bind_failures (bind_id, failures, locked_until) VALUES (?, ?, ?) "
               "ON CONFLICT (bind_id) DO UPDATE SET failures = excluded.failures, locked_until = excluded.locked_until",
               login, failures + 1, lock > 0 ? now + lock : 0);
        return refusalReply(errors::kWrongPassword, "wrong password for this login");
    }
    // A right password clears the count, so the next mistake starts again at 1 with free tries.
    if (failures > 0)
        db.run("DELETE FROM bind_failures WHERE bind_id = ?", login);
    const int64_t owner = bound.integer(0);
    reply.set("userId", bound.text(1));
    // The login already belongs to the caller, so there is no account to switch to and the access
    // digest stays as it is.
    if (owner == context.account.id) {
        reply.set("newAccess", "");
        return reply;
    }
    // Only digests are kept, so the other account's way in is a fresh access token.
    const std::string access = randomToken();
    // The account has a single access_digest, so this replaces the former token: a device still
    // holding that one no longer matches the account. Rows in sessions are not touched here.
    db.run("UPDATE accounts SET access_digest = ? WHERE id = ?", digestOf(access), owner);
    reply.set("newAccess", access);
    return reply;
}

// Nicknames carry no UNIQUE constraint, so two accounts may share one. The reply is the unchanged
// balance.
JsonObject rename(RequestContext& context)
{
    const std::string name = context.requireText("newName", kLongestName);
    context.db.run("UPDATE accounts SET nickname = ? WHERE id = ?", name, context.account.id);
    return balanceReply(context.db, context.account.id);
}

JsonObject perfect(RequestContext& context)
{
    // The database does the addition, so no count read earlier can overwrite a newer one; the new
    // value is then read back for the reply.
    context.db.run("UPDATE accounts SET perfect_nums = perfect_nums + 1 WHERE id = ?", context.account.id);
    Statement row = context.db.query("SELECT perfect_nums FROM accounts WHERE id = ?", context.account.id);
    row.next();
    JsonObject reply;
    reply.set("perfect_nums", row.integer(0));
    return reply;
}

JsonObject tenAward(RequestContext& context)
{
    Database& db = context.db;
    Statement row = db.query("SELECT perfect_nums, ten_awards FROM accounts WHERE id = ?", context.account.id);
    row.next();
    // The hunt count is not used up by a claim; the threshold rises instead. With no claims 10
    // hunts are needed, with one claim 20, so an account at 25 hunts can claim twice and is
    // refused the third time. The refusal comes before either write.
    if (row.integer(0) < (row.integer(1) + 1) * kPerfectHuntsPerAward)
        throw RequestError(errors::kNothingDue, "no award due");
    db.run("UPDATE accounts SET ten_awards = ten_awards + 1 WHERE id = ?", context.account.id);
    creditPremium(db, context.account.id, kPremiumPerTenAward);
    JsonObject reply;
    reply.set("jewel_nums", moneyOf(db, context.account.id).balance);
    return reply;
}

} // namespace

// An id without a row gives zero balance and zero spent, not an error.
Money moneyOf(Database& db, int64_t accountId)
{
    Statement row = db.query("SELECT jewel_nums, cum_consume FROM accounts WHERE id = ?", accountId);
    if (!row.next())
        return {};
    return {row.integer(0), row.integer(1)};
}

// An id without a row changes nothing and is not reported to the caller.
void creditPremium(Database& db, int64_t accountId, int64_t amount)
{
    db.run("UPDATE accounts SET jewel_nums = jewel_nums + ? WHERE id = ?", amount, accountId);
}

bool chargePremium(Database& db, int64_t accountId, int64_t amount)
{
    // The balance test sits inside the UPDATE, so check and deduction cannot drift apart. With a
    // balance of 30, charging 20 leaves 10 and adds 20 to the spending; charging 40 matches no
    // row. The numbered parameters let the one bound amount serve three places.
    db.run("UPDATE accounts SET jewel_nums = jewel_nums - ?1, cum_consume = cum_consume + ?1 WHERE id = ?2 AND jewel_nums >= ?1",
           amount, accountId);
    // The change count belongs to the latest write, so it has to be read before another statement
    // writes.
    return db.changes() == 1;
}

JsonObject balanceReply(Database& db, int64_t accountId)
{
    const Money money = moneyOf(db, accountId);
    JsonObject reply;
    reply.set("jewel_nums", money.balance);
    reply.set("cum_consume", money.spent);
    return reply;
}

int64_t pieceCount(Database& db, int64_t accountId, const std::string& pieceId)
{
    Statement row = db.query("SELECT count FROM pieces WHERE account_id = ? AND piece_id = ?", accountId, pieceId);
    return row.next() ? row.integer(0) : 0;
}

JsonObject pieceList(Database& db, int64_t accountId)
{
    JsonObject reply;
    // The array is made before the loop so that an account without pieces still gets the key, with
    // an empty list.
    reply.ensureArray("pieceInfoForClientList");
    Statement rows = db.query("SELECT piece_id, count FROM pieces WHERE account_id = ? ORDER BY piece_id", accountId);
    while (rows.next()) {
        JsonObject piece;
        piece.set("piece_id", rows.text(0));
        piece.set("piece_nums", rows.integer(1));
        reply.append("pieceInfoForClientList", piece);
    }
    return reply;
}

// Gathers the account row, titles, finished events and pieces. Without an account row the scalar
// fields are left out, while the lists and the pieces object are still set.
JsonObject accountInfo(Database& db, int64_t accountId)
{
    JsonObject info;
    Statement row = db.query("SELECT jewel_nums, cum_consume, perfect_nums, invalid_flg, invalid_res FROM accounts WHERE id = ?",
                             accountId);
    if (row.next()) {
        info.set("jewel_nums", row.integer(0));
        info.set("cum_consume", row.integer(1));
        info.set("perfect_nums", row.integer(2));
        info.set("invalid_flg", row.text(3));
        info.set("invalid_res", row.text(4));
    }
    info.ensureArray("designation_ids");
    Statement titles = db.query("SELECT designation_id FROM designations WHERE account_id = ? ORDER BY claimed, designation_id",
                                accountId);
    while (titles.next())
        info.appendText("designation_ids", titles.text(0));
    info.ensureArray("eventFinishedForClientList");
    // finish_ts is text, so rowid is what gives the order in which the events were recorded.
    Statement events = db.query("SELECT event_id, finish_ts FROM finished_events WHERE account_id = ? ORDER BY rowid", accountId);
    while (events.next()) {
        JsonObject event;
        event.set("event_id", events.text(0));
        event.set("finish_ts", events.text(1));
        info.append("eventFinishedForClientList", event);
    }
    // Unlike pieceList, this is one object keyed by piece id with the count as value. The primary
    // key of pieces rules out a repeated key.
    JsonObject pieces;
    Statement counts = db.query("SELECT piece_id, count FROM pieces WHERE account_id = ? ORDER BY piece_id", accountId);
    while (counts.next())
        pieces.set(counts.text(0), counts.integer(1));
    info.set("pieceInfoForClient", pieces);
    return info;
}

void registerAccountTables(RouteTable& table)
{
    // IF NOT EXISTS leaves an existing table as it stands, so a column added to this text does not
    // reach a database that already has the table. bind_id may be NULL in many rows despite
    // UNIQUE, which is how unbound accounts coexist.
    table.addSchema("CREATE TABLE IF NOT EXISTS accounts ("
                    "id INTEGER PRIMARY KEY, user_id TEXT NOT NULL UNIQUE, access_digest TEXT NOT NULL UNIQUE, "
                    "nickname TEXT NOT NULL DEFAULT '', jewel_nums INTEGER NOT NULL DEFAULT 0, "
                    "cum_consume INTEGER NOT NULL DEFAULT 0, perfect_nums INTEGER NOT NULL DEFAULT 0, "
                    "ten_awards INTEGER NOT NULL DEFAULT 0, invalid_flg TEXT NOT NULL DEFAULT '', "
                    "invalid_res TEXT NOT NULL DEFAULT '', bind_id TEXT UNIQUE, bind_salt TEXT, bind_digest TEXT, "
                    "device_id TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL)");
    // Keyed by login, not by the account that tries, so wrong passwords sent from several accounts
    // add up to one count.
    table.addSchema("CREATE TABLE IF NOT EXISTS bind_failures (bind_id TEXT PRIMARY KEY, failures INTEGER NOT NULL, "
                    "locked_until INTEGER NOT NULL)");
    table.addSchema("CREATE TABLE IF NOT EXISTS sessions (token_digest TEXT PRIMARY KEY, "
                    "account_id INTEGER NOT NULL REFERENCES accounts(id), created INTEGER NOT NULL)");
    table.addSchema("CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions(account_id)");
    table.addSchema("CREATE TABLE IF NOT EXISTS pieces (account_id INTEGER NOT NULL REFERENCES accounts(id), "
                    "piece_id TEXT NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (account_id, piece_id))");
    table.addSchema("CREATE TABLE IF NOT EXISTS designations (account_id INTEGER NOT NULL REFERENCES accounts(id), "
                    "designation_id TEXT NOT NULL, claimed INTEGER NOT NULL, PRIMARY KEY (account_id, designation_id))");
    // The primary key lets an account record an event once; a second insert fails.
    table.addSchema("CREATE TABLE IF NOT EXISTS finished_events (account_id INTEGER NOT NULL REFERENCES accounts(id), "
                    "event_id TEXT NOT NULL, finish_ts TEXT NOT NULL, PRIMARY KEY (account_id, event_id))");
}

// The handlers read context.account without checking it, so their routes need Access::Session.
void registerAccountRoutes(RouteTable& table)
{
    table.add("bind/v2", Access::Session, bind);
    table.add("account/rename", Access::Session, rename);
    table.add("account/perfect", Access::Session, perfect);
    table.add("account/tenAward", Access::Session, tenAward);
}

} // namespace server
