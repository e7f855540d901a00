#pragma once
// The server's state in one SQLite file (write-ahead log). Requests run one at a time, each in one
// transaction, so a request's changes land together or not at all.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// A failed SQLite call; the request that met it is rolled back.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One prepared statement; bind values by position (from 1), then step through the rows.
class Statement {
public:
    /// A statement of its own, finalized at the end.
    Statement(sqlite3* db, std::string_view sql);
    /// A statement kept by the database for its text: reset and handed back at the end.
    Statement(sqlite3* db, sqlite3_stmt* kept, bool& inUse);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;

    Statement& bind(int index, int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<int64_t>(value)); }
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }

    /// Steps to the next row; false when there is none.
    bool next();
    /// Runs a statement that yields no rows.
    void run();

    int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
    bool* _inUse = nullptr;
};

/// The database file. `open` creates the tables a fresh file lacks.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Opens (or creates) the file and runs the schema statements; false with a reason when it cannot.
    bool open(const std::string& path, const std::vector<std::string>& schema, std::string& error);

    /// Runs `work` inside one transaction while holding the database; commits when it returns and rolls
    /// back when it throws (the exception travels on). Inside `batch` on the same thread it is a savepoint
    /// of the batch's transaction instead, undone alone when it throws.
    template <typename Work>
    auto transaction(Work&& work)
    {
        if (_batchOwner == std::this_thread::get_id())
            return batchedTransaction(std::forward<Work>(work));
        std::lock_guard lock(_mutex);
        execute("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                execute("COMMIT");
            } else {
                auto result = work();
                execute("COMMIT");
                return result;
            }
        } catch (...) {
            execute("ROLLBACK");
            throw;
        }
    }

    /// Runs `work`, which makes several `transaction` calls, inside one transaction committed once at the
    /// end: many small requests then share one write of the log. True when it committed; false when any
    /// part of it was lost (a failed commit, or a fault that rolled the whole transaction back), so none of
    /// the answers given inside may be reported as done.
    template <typename Work>
    bool batch(Work&& work)
    {
        std::lock_guard lock(_mutex);
        try {
            execute("BEGIN IMMEDIATE");
        } catch (const DatabaseError&) {
            return false;
        }
        _batchOwner = std::this_thread::get_id();
        _batchLost = false;
        try {
            work();
        } catch (...) {
            _batchLost = true;
        }
        _batchOwner = std::thread::id();
        if (!_batchLost) {
            try {
                execute("COMMIT");
                return true;
            } catch (const DatabaseError&) {
            }
        }
        rollBackIfOpen();
        return false;
    }
    /// A statement on this database; only inside `transaction`. Each text is compiled once and kept (the
    /// texts are the code's own, a fixed set); one already in use gets a copy of its own.
    Statement prepare(std::string_view sql);
    /// Binds the values in order and runs a statement that yields no rows; only inside `transaction`.
    template <typename... Values>
    void run(std::string_view sql, const Values&... values)
    {
        Statement statement = prepare(sql);
        int index = 0;
        (statement.bind(++index, values), ...);
        statement.run();
    }
    /// Binds the values in order and returns the statement before its first row; only inside `transaction`.
    template <typename... Values>
    Statement query(std::string_view sql, const Values&... values)
    {
        Statement statement = prepare(sql);
        int index = 0;
        (statement.bind(++index, values), ...);
        return statement;
    }
    /// Rows changed by the last statement.
    int changes() const;
    int64_t lastInsertId() const;

private:
    void execute(const char* sql);
    /// Rolls back the open transaction, if SQLite has not already done so itself.
    void rollBackIfOpen();
    bool transactionOpen() const;

    template <typename Work>
    auto batchedTransaction(Work&& work)
    {
        // Once the batch's transaction is gone, later work would run outside any transaction and stay
        // written while the batch reports failure: refuse it instead.
        if (_batchLost || !transactionOpen()) {
            _batchLost = true;
            throw DatabaseError("the batch was rolled back");
        }
        execute("SAVEPOINT request");
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                execute("RELEASE request");
            } else {
                auto result = work();
                execute("RELEASE request");
                return result;
            }
        } catch (...) {
            try {
                if (!transactionOpen())
                    throw DatabaseError("the batch's transaction ended");
                execute("ROLLBACK TO request");
                execute("RELEASE request");
            } catch (const DatabaseError&) {
                _batchLost = true;
            }
            throw;
        }
    }

    struct Kept {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };

    /// Called by SQLite after each commit with the pages in the log; wakes the checkpointer when it is long.
    static int walCommitted(void* self, sqlite3*, const char*, int pages);
    void startCheckpointer(const std::string& path);
    void checkpointWhenAsked();

    sqlite3* _db = nullptr;
    std::mutex _mutex;
    /// Copies the log into the file on a connection and thread of its own, so the file's sync never holds
    /// up a request.
    sqlite3* _checkpointDb = nullptr;
    std::thread _checkpointer;
    std::mutex _checkpointMutex;
    std::condition_variable _checkpointWake;
    bool _checkpointWanted = false;
    bool _closing = false;
    /// The thread running `batch`, while it runs.
    std::atomic<std::thread::id> _batchOwner{};
    bool _batchLost = false;
    std::map<std::string, Kept, std::less<>> _kept;
};

} // namespace server
