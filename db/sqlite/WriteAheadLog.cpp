#include "db/sqlite/WriteAheadLog.h"

#include "db/DatabaseError.h"
#include "db/sqlite/Statement.h"

namespace db::sqlite {

WriteAheadLog::WriteAheadLog(sqlite3* db) : db_(db)
{
    singleValue(db_, "PRAGMA synchronous=FULL");
    const std::string original = singleValue(db_, "PRAGMA journal_mode");
    if (original == "wal")
        return;
    try {
        if (singleValue(db_, "PRAGMA journal_mode=WAL") == "wal")
            restoreMode_ = original;
    } catch (const EDBEngineError&) {
        // Busy: another program holds a lock. The file's own mode serves, only slower.
    }
}

WriteAheadLog::~WriteAheadLog()
{
    if (restoreMode_.empty())
        return;
    try {
        singleValue(db_, "PRAGMA journal_mode=" + restoreMode_);
    } catch (const EDBEngineError&) {
        // Another connection is still using the file; the log mode stays until it closes.
    }
}

} // namespace db::sqlite
