// Requests answered together share one database transaction: each request still lands whole or not at all,
// and a batch that does not commit must not let any of its answers count as done.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "server/Database.h"
#include "tests/support/TempFolder.h"

namespace {

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(db.open(folder.file("batch.db"), {"CREATE TABLE IF NOT EXISTS t (v INTEGER)"}, error)) << error;
    }

    void insert(int value)
    {
        db.transaction([&] { db.run("INSERT INTO t (v) VALUES (?)", static_cast<int64_t>(value)); });
    }

    std::string values()
    {
        return db.transaction([&] {
            std::string all;
            server::Statement rows = db.query("SELECT v FROM t ORDER BY v");
            while (rows.next())
                all += std::to_string(rows.integer(0)) + " ";
            return all;
        });
    }

    support::TempFolder folder;
    server::Database db;
};

TEST_F(BatchTest, ARefusedRequestIsUndoneAloneAndTheOthersCommit)
{
    int refusals = 0;
    const bool committed = db.batch([&] {
        insert(1);
        try {
            db.transaction([&] {
                db.run("INSERT INTO t (v) VALUES (?)", int64_t{2});
                throw std::runtime_error("refused");
            });
        } catch (const std::runtime_error&) {
            ++refusals;
        }
        insert(3);
    });
    EXPECT_TRUE(committed);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(values(), "1 3 ");
}

TEST_F(BatchTest, ABatchWhoseTransactionEndedKeepsNothingAndRefusesTheRest)
{
    insert(0);
    int refusedAfter = 0;
    const bool committed = db.batch([&] {
        insert(1);
        // What SQLite does by itself on some faults (a full disk, an I/O error): the whole transaction is gone.
        try {
            db.transaction([&] { db.run("ROLLBACK"); });
        } catch (const server::DatabaseError&) {
            // Its own end fails too: there is no savepoint left to release.
        }
        try {
            insert(2);
        } catch (const server::DatabaseError&) {
            ++refusedAfter;
        }
    });
    EXPECT_FALSE(committed);
    EXPECT_EQ(refusedAfter, 1);
    // Neither the request before the fault nor the one after it stayed written.
    EXPECT_EQ(values(), "0 ");
}

TEST_F(BatchTest, WorkThatThrowsOutOfTheBatchRollsAllOfItBack)
{
    const bool committed = db.batch([&] {
        insert(1);
        throw std::runtime_error("lost");
    });
    EXPECT_FALSE(committed);
    EXPECT_EQ(values(), "");
    // The database is usable again afterwards, batched or not.
    EXPECT_TRUE(db.batch([&] { insert(4); }));
    insert(5);
    EXPECT_EQ(values(), "4 5 ");
}

} // namespace
