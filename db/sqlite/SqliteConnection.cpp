#include "db/sqlite/SqliteConnection.h"

#include "db/DatabaseError.h"
#include "db/rows/RowTableCursor.h"
#include "db/sqlite/DatabaseFile.h"
#include "db/sqlite/SqliteError.h"
#include "db/sqlite/StatementCache.h"
#include "db/sqlite/WriteAheadLog.h"

#include <sqlite3.h>

#include <optional>

namespace db::sqlite {

namespace {

// How long a statement waits for another program's write to end before it fails.
constexpr int busyTimeoutMilliseconds = 5000;

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

Handle openHandle(const std::filesystem::path& file, bool readOnly)
{
    sqlite3* opened = nullptr;
    // Never SQLITE_OPEN_CREATE: a missing database is an error, not a new empty file.
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
    Handle handle(opened);
    if (rc != SQLITE_OK) {
        if (!handle)
            throw EDBEngineError("Cannot open database " + file.string() + ": out of memory");
        throwEngineError(handle.get(), "Cannot open database " + file.string());
    }
    sqlite3_busy_timeout(handle.get(), busyTimeoutMilliseconds);
    sqlite3_extended_result_codes(handle.get(), 1);
    try {
        // Opening reads nothing; this reads the header, so that a file that is not a
        // database fails here rather than at the first statement.
        singleValue(handle.get(), "PRAGMA schema_version");
    } catch (const EDBEngineError&) {
        throwEngineError(handle.get(), "Cannot open database " + file.string());
    }
    return handle;
}

// Selections are read whole when they are opened, and their statement is reset at once.
// SQLite commits an autocommitted insert only once no other statement of the connection
// is still stepping, and a stepping selection holds a read lock on the file. The import
// keeps a lookup open while it inserts, and may leave an existence check open
// indefinitely; reading ahead keeps every insert final at once and never keeps another
// program from writing. It also means a cached statement is never in use by a cursor when
// the next statement of the same text runs.
class SqliteConnection final : public Connection {
public:
    SqliteConnection(const std::filesystem::path& file, bool readOnly)
        : file_(file), handle_(openHandle(file, readOnly)), cache_(handle_.get())
    {
        if (!readOnly)
            log_.emplace(handle_.get());
    }

    ~SqliteConnection() override
    {
        // The log mode is given back only outside a transaction.
        if (!sqlite3_get_autocommit(handle_.get()))
            sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }

    std::unique_ptr<Cursor> select(const std::string& statement, const std::vector<Binding>& bindings) override
    {
        Statement& prepared = cache_.get(statement);
        const int columns = prepared.columnCount();
        std::vector<std::string> names;
        for (int column = 0; column < columns; ++column)
            names.push_back(prepared.columnName(column));
        RowTable rows(static_cast<std::size_t>(columns));
        prepared.run(bindings, [&] {
            for (int column = 0; column < columns; ++column)
                rows.addValue(prepared.columnText(column));
            rows.endRow();
        });
        return std::make_unique<RowTableCursor>(std::move(names), std::move(rows));
    }

    void execute(const std::string& statement, const std::vector<Binding>& bindings) override
    {
        cache_.get(statement).run(bindings, [] {});
    }

    void beginTransaction() override
    {
        // IMMEDIATE takes the write lock now, waiting for it like any insert; a deferred
        // transaction would fail at once when its first write met another program's lock.
        execute("BEGIN IMMEDIATE", {});
    }
    void commitTransaction() override { execute("COMMIT", {}); }
    void rollbackTransaction() override
    {
        // SQLite ends a transaction itself after some failures (a full disk, say); there is
        // then nothing left to roll back, and closing the database must not fail on it.
        if (!sqlite3_get_autocommit(handle_.get()))
            execute("ROLLBACK", {});
    }

private:
    std::filesystem::path file_;
    Handle handle_;
    std::optional<WriteAheadLog> log_;
    StatementCache cache_; // finalised before the journal mode is given back
};

} // namespace

std::unique_ptr<Connection> openConnection(const vcl::TStrings& params, bool readOnly)
{
    return std::make_unique<SqliteConnection>(databaseFile(params), readOnly);
}

} // namespace db::sqlite
