// Boss challenges: the start, each account's best time per challenge and the rankings of those times.

#include <algorithm>

#include "server/routes/Accounts.h"
#include "server/routes/RouteAreas.h"

namespace server {

namespace {

/// A challenge lasts 180 s; a time is in milliseconds.
constexpr int64_t kLongestChallenge = 180000;
constexpr int64_t kHighestLevel = 1000;
/// Rows in one ranking page.
constexpr int64_t kLargestPage = 100;

/// A ranking code: map 1-5 times 100 plus boss 1-5.
int64_t requireRankingCode(RequestContext& context)
{
    // The range alone would let through codes such as 200 or 299. The remainder must be 1 to 5 as
    // well: 305 is map 3, boss 5, while 200 leaves 0 and is refused.
    const int64_t code = context.requireInt("type", 101, 505);
    if (code % 100 < 1 || code % 100 > 5)
        refuseField("type", "is not a boss challenge");
    return code;
}

// Both ranking queries must select user_id, nickname, level and time in this order. The rank is
// passed in because each query arrives at it differently.
JsonObject rankingRow(int64_t rank, const Statement& row)
{
    JsonObject entry;
    entry.set("rank", rank);
    entry.set("userId", row.text(0));
    entry.set("nickname", row.text(1));
    entry.set("level", row.integer(2));
    entry.set("time", row.integer(3));
    return entry;
}

JsonObject start(RequestContext& context)
{
    const std::string map = context.requireString("map");
    // The length is tested first, so map[3] exists when it is read. Nothing is stored at the start
    // of a challenge.
    if (map.size() != 4 || map.compare(0, 3, "map") != 0 || map[3] < '1' || map[3] > '5')
        refuseField("map", "must be map1 to map5");
    return balanceReply(context.db, context.account.id);
}

JsonObject commit(RequestContext& context)
{
    const int64_t code = requireRankingCode(context);
    const int64_t level = context.requireInt("level", 0, kHighestLevel);
    const int64_t time = context.requireInt("time", 1, kLongestChallenge);
    // Only a strictly shorter time replaces the stored one, and its level comes with it. With
    // 92000 stored, 95000 or another 92000 changes nothing, while 90000 is taken. An update keeps
    // the row's rowid, which the rankings use to order equal times.
    context.db.run("INSERT INTO boss_times (account_id, type, level, time) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT (account_id, type) DO UPDATE SET level = excluded.level, time = excluded.time "
                   "WHERE excluded.time < boss_times.time",
                   context.account.id, code, level, time);
    // The reply is the same empty object whether or not the time was an improvement.
    return JsonObject();
}

/// Ranks "start" to "end", counted from 1 and both included; ties keep the order they were set in.
JsonObject ranking(RequestContext& context)
{
    const int64_t code = requireRankingCode(context);
    const int64_t first = std::max<int64_t>(1, context.requireInt("start", 0, 1000000));
    const int64_t last = context.requireInt("end", 0, 1000000);
    // Ranks 11 to 20 give a count of 10 and an offset of 10; 1 to 500 is cut to 100 rows. An end
    // before the start must become 0, since SQLite reads a negative LIMIT as no limit.
    const int64_t count = std::clamp<int64_t>(last - first + 1, 0, kLargestPage);

    JsonObject reply;
    reply.ensureArray("rankingForClients");
    Statement rows = context.db.query(
        "SELECT accounts.user_id, accounts.nickname, boss_times.level, boss_times.time FROM boss_times "
        "JOIN accounts ON accounts.id = boss_times.account_id WHERE boss_times.type = ? "
        "ORDER BY boss_times.time, boss_times.rowid LIMIT ? OFFSET ?",
        code, count, first - 1);
    for (int64_t rank = first; rows.next(); ++rank)
        reply.append("rankingForClients", rankingRow(rank, rows));

    // The caller's rank is one more than the number of rows ahead of it, wherever the requested
    // page lies. The tie rule has to match the page's ORDER BY, or the two ranks would disagree.
    // With 80000, 90000 and a later row of 90000 as the caller's, two are ahead and the rank is 3.
    Statement own = context.db.query(
        "SELECT accounts.user_id, accounts.nickname, mine.level, mine.time, "
        "(SELECT COUNT(*) FROM boss_times other WHERE other.type = mine.type AND "
        "(other.time < mine.time OR (other.time = mine.time AND other.rowid < mine.rowid))) "
        "FROM boss_times mine JOIN accounts ON accounts.id = mine.account_id WHERE mine.type = ? AND mine.account_id = ?",
        code, context.account.id);
    if (own.next())
        reply.set("self", rankingRow(own.integer(4) + 1, own));
    else
        reply.setNull("self");
    return reply;
}

} // namespace

void registerBossRoutes(RouteTable& table)
{
    // The primary key on account and type is the conflict target that commit relies on.
    table.addSchema("CREATE TABLE IF NOT EXISTS boss_times (account_id INTEGER NOT NULL REFERENCES accounts(id), "
                    "type INTEGER NOT NULL, level INTEGER NOT NULL, time INTEGER NOT NULL, PRIMARY KEY (account_id, type))");
    // Serves the ranking page and the count of faster rows, which both select by type and compare
    // times.
    table.addSchema("CREATE INDEX IF NOT EXISTS boss_times_by_time ON boss_times(type, time)");
    table.add("boss/XChallenge", Access::Session, start);
    table.add("boss/commit", Access::Session, commit);
    table.add("boss/ranking", Access::Session, ranking);
}

} // namespace server
