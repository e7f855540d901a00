#pragma once
// The server's state in one SQLite file (write-ahead log). Requests run one at a time, each in one
// transaction, so a request's changes land together or not at all.

#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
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
    /// back when it throws (the exception travels on).
    template <typename Work>
    auto transaction(Work&& work)
    {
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

    struct Kept {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };

    sqlite3* _db = nullptr;
    std::mutex _mutex;
    std::map<std::string, Kept, std::less<>> _kept;
};

} // namespace server
