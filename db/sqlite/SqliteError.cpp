/*
 * Turns the connection's last failure into an exception, so it must run before another call
 * replaces that failure.
 */
#include "db/sqlite/SqliteError.h"

#include "db/DatabaseError.h"

namespace db::sqlite {

void throwEngineError(sqlite3* db, const std::string& doing)
{
    std::string message = doing + ": " + sqlite3_errmsg(db);
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY.
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        message += " (another program is writing to the database; try again once it has finished)";
    throw EDBEngineError(message);
}

} // namespace db::sqlite
