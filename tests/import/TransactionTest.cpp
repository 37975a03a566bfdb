/*
 * Checks that db::Transaction keeps a block's inserts only after Commit and undoes them however
 * else the block is left. The fixture writes through the engine's query and reads the file back
 * over a separate connection, which sees committed rows only.
 */
#include "db/Transaction.h"
#include "db/DatabaseError.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "tests/support/SqliteFile.h"
#include "tests/support/TargetDatabase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

class TransactionGuard : public ::testing::Test {
protected:
    TransactionGuard() : dataFolder_(testsupport::makeTargetFolder(folder_.path()))
    {
        // The query finds its database by this shared name, so both must be given the same one.
        database.SetDatabaseName("FBrivon");
        database.DriverName = "STANDARD";
        database.Params().Add("PATH=" + dataFolder_.string());
        query.DatabaseName = "FBrivon";
    }

    void insertWarehouse(int id)
    {
        query.SetSQL("insert into magazzini (id, nome) values (:id, :nome)");
        query.SetParam("id", std::int64_t{id});
        query.SetParam("nome", std::string("M"));
        query.ExecSQL();
    }

    std::vector<std::vector<std::string>> warehouses() const
    {
        return testsupport::SqliteFile(testsupport::targetFile(dataFolder_))
            .rows("select id from magazzini order by id");
    }

    // Members are initialized in this order: the folder must exist before the constructor builds
    // the target in it.
    testsupport::TempFolder folder_;
    std::filesystem::path dataFolder_;
    db::TDatabase database{"Database1"};
    db::TQuery query{"Query1"};
};

} // namespace

TEST_F(TransactionGuard, CommittedStatementsStay)
{
    {
        db::Transaction transaction(database);
        insertWarehouse(1);
        insertWarehouse(2);
        transaction.Commit();
    }
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(warehouses(), (std::vector<std::vector<std::string>>{{"1"}, {"2"}}));
}

TEST_F(TransactionGuard, LeavingWithoutCommitUndoesEverything)
{
    // Inserted with no transaction open, so it outlasts each rollback below and makes the failing
    // statement collide on id 1.
    insertWarehouse(1);
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"end of scope", [] {}},
        {"exception", [] { throw std::runtime_error("interrotto"); }},
        {"failing statement", [this] { insertWarehouse(1); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        try {
            db::Transaction transaction(database);
            // Each round inserts ids 2 and 3 again, which would collide if the round before had
            // left them behind.
            insertWarehouse(2);
            insertWarehouse(3);
            leave();
        } catch (const std::exception&) {
            // the guard has rolled back on the way out
        }
        EXPECT_FALSE(database.InTransaction());
        EXPECT_EQ(warehouses(), (std::vector<std::vector<std::string>>{{"1"}}));
    }
}

// Closing the database ends its transaction; the guard must then neither throw nor roll back again.
TEST_F(TransactionGuard, DatabaseClosedInsideTheGuardIsNoFailure)
{
    // The guard's destructor runs inside the checked block, after Close.
    EXPECT_NO_THROW({
        db::Transaction transaction(database);
        insertWarehouse(2);
        database.Close();
    });
    // The insert was never committed, so closing the database discards it.
    EXPECT_EQ(warehouses(), (std::vector<std::vector<std::string>>{}));
}
