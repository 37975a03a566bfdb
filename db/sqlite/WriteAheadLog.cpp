#include "db/sqlite/WriteAheadLog.h"

#include "db/DatabaseError.h"
#include "db/sqlite/Statement.h"

namespace db::sqlite {

WriteAheadLog::WriteAheadLog(sqlite3* db) : db_(db)
{
    const std::string original = singleValue(db_, "PRAGMA journal_mode");
    if (original != "wal") {
        try {
            if (singleValue(db_, "PRAGMA journal_mode=WAL") == "wal")
                restoreMode_ = original;
        } catch (const EDBEngineError&) {
            // Busy: another program holds a lock. The file's own mode serves, only slower.
        }
    }
    // In the log, NORMAL keeps the file whole through a power cut; a rollback journal needs FULL.
    const bool inLog = original == "wal" || !restoreMode_.empty();
    singleValue(db_, inLog ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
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
