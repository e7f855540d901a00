/*
 * Runs prepared statements and transactions on one SQLite connection, with a second connection and
 * thread that copy the log into the file. SQL text goes through a cache of compiled statements: a
 * `Statement` borrows one and hands it back when destroyed, or owns a private one and finalizes
 * it. A failed prepare, bind or step throws `DatabaseError`, on which the transaction code rolls
 * back. After a commit SQLite calls a hook that only raises a flag under the checkpoint mutex; the
 * thread does the copying.
 */
#include "server/Database.h"

#include <sqlite3.h>

namespace server {

namespace {

[[noreturn]] void fail(sqlite3* db, const char* what)
{
    throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

} // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : _db(db)
{
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr) != SQLITE_OK)
        fail(db, "prepare");
}

Statement::Statement(sqlite3* db, sqlite3_stmt* kept, bool& inUse) : _db(db), _statement(kept), _inUse(&inUse)
{
    inUse = true;
}

Statement::~Statement()
{
    // Without a flag the statement is owned, or was moved from and is null, which finalize
    // ignores.
    if (!_inUse) {
        sqlite3_finalize(_statement);
        return;
    }
    // Resetting drops the open cursor and clearing forgets the values, so the next borrower of
    // this text starts with no row or binding left over.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
    *_inUse = false;
}

Statement::Statement(Statement&& other) noexcept : _db(other._db), _statement(other._statement), _inUse(other._inUse)
{
    other._statement = nullptr;
    other._inUse = nullptr;
}

Statement& Statement::bind(int index, int64_t value)
{
    if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK)
        fail(_db, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's view may end before
    // the statement is stepped.
    if (sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail(_db, "bind");
    return *this;
}

bool Statement::next()
{
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    fail(_db, "step");
}

void Statement::run()
{
    while (next()) {
    }
}

int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(_statement, column);
}

std::string Statement::text(int column) const
{
    // The text is fetched before its length, as the fetch may convert the column and change its
    // byte count. NULL reads as an empty string; `isNull` tells the two apart.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))) : std::string();
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

namespace {
/// Log pages after which the log is copied into the file (SQLite's own default).
constexpr int kCheckpointPages = 1000;
} // namespace

Database::~Database()
{
    if (_checkpointer.joinable()) {
        {
            // Set under the mutex so the thread cannot check its condition, miss the wake and then
            // sleep through the join.
            std::lock_guard lock(_checkpointMutex);
            _closing = true;
        }
        _checkpointWake.notify_all();
        _checkpointer.join();
    }
    sqlite3_close_v2(_checkpointDb);
    for (auto& [sql, kept] : _kept)
        sqlite3_finalize(kept.statement);
    sqlite3_close_v2(_db);
}

Statement Database::prepare(std::string_view sql)
{
    auto found = _kept.find(sql);
    if (found == _kept.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
            != SQLITE_OK)
            fail(_db, "prepare");
        found = _kept.emplace(std::string(sql), Kept{statement, false}).first;
    }
    // A second use of the same text while the first is still alive must not reset the first one's
    // rows, so it compiles its own. Map nodes stay in place, so the flag a borrower points to
    // survives later insertions.
    if (found->second.inUse)
        return Statement(_db, sql);
    return Statement(_db, found->second.statement, found->second.inUse);
}

bool Database::open(const std::string& path, const std::vector<std::string>& schema, std::string& error)
{
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK) {
        error = _db ? sqlite3_errmsg(_db) : "out of memory";
        return false;
    }
    try {
        std::lock_guard lock(_mutex);
        execute("PRAGMA journal_mode=WAL");
        // NORMAL keeps every committed transaction across a crash of the server in WAL mode; only an
        // operating-system crash can lose the newest ones.
        execute("PRAGMA synchronous=NORMAL");
        execute("PRAGMA foreign_keys=ON");
        sqlite3_busy_timeout(_db, 5000);
        execute("BEGIN IMMEDIATE");
        for (const std::string& statement : schema)
            execute(statement.c_str());
        execute("COMMIT");
    } catch (const DatabaseError& failure) {
        error = failure.what();
        return false;
    }
    startCheckpointer(path);
    return true;
}

void Database::startCheckpointer(const std::string& path)
{
    if (sqlite3_open_v2(path.c_str(), &_checkpointDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        // SQLite's own checkpoints after a commit stay on.
        sqlite3_close_v2(_checkpointDb);
        _checkpointDb = nullptr;
        return;
    }
    sqlite3_busy_timeout(_checkpointDb, 5000);
    _checkpointer = std::thread([this] { checkpointWhenAsked(); });
    // Replaces SQLite's checkpoint after the commit, which would sync the file inside a request.
    sqlite3_wal_hook(_db, &Database::walCommitted, this);
}

int Database::walCommitted(void* self, sqlite3*, const char*, int pages)
{
    // Runs on the committing thread, so it only leaves a request: 999 pages do nothing, 1000 wake
    // the thread. Several commits before it wakes merge into one copy.
    if (pages >= kCheckpointPages) {
        auto* database = static_cast<Database*>(self);
        {
            std::lock_guard lock(database->_checkpointMutex);
            database->_checkpointWanted = true;
        }
        database->_checkpointWake.notify_one();
    }
    return SQLITE_OK;
}

void Database::checkpointWhenAsked()
{
    std::unique_lock lock(_checkpointMutex);
    for (;;) {
        _checkpointWake.wait(lock, [this] { return _checkpointWanted || _closing; });
        if (_closing)
            return;
        // Cleared before the copy, not after, so a commit that asks during the copy brings another
        // round; unlocked so that commit's hook need not wait.
        _checkpointWanted = false;
        lock.unlock();
        // Passive: copies what no reader still needs and never waits for the writer.
        sqlite3_wal_checkpoint_v2(_checkpointDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

void Database::execute(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw DatabaseError(std::string("exec: ") + text);
    }
}

bool Database::transactionOpen() const
{
    // Autocommit is off while a transaction is open; SQLite turns it back on when an error such as
    // a full disk makes it roll back by itself.
    return sqlite3_get_autocommit(_db) == 0;
}

void Database::rollBackIfOpen()
{
    if (!transactionOpen())
        return;
    try {
        execute("ROLLBACK");
    } catch (const DatabaseError&) {
        // Nothing more to undo with: SQLite ends the transaction on a failed rollback.
    }
}

int Database::changes() const
{
    return sqlite3_changes(_db);
}

int64_t Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(_db);
}

} // namespace server
