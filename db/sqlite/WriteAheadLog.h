#pragma once

#include <sqlite3.h>

#include <string>

namespace db::sqlite {

// Runs a connection in write-ahead-log mode for as long as it is open, then gives the file
// back the journal mode it had.
//
// Why: every insert of the import commits on its own, so that each row is final at once.
// In the file's usual rollback-journal mode a commit costs a journal file written, synced
// and deleted plus a sync of the database, about 1 ms on an ordinary disk; hundreds of
// thousands of rows then take many minutes. In write-ahead-log mode a commit is one append
// to the log. With synchronous=NORMAL the log is synced at checkpoints rather than at every
// commit: a committed row is visible at once and survives a crash of the program, and the
// file stays whole even when the machine loses power, when only the last commits before
// the cut can be missing. The import loses nothing by that: the old file is never changed,
// every article lands whole or not at all, and a second run adds exactly the rows that are
// missing. Against synchronous=FULL it imports contacts about three times as fast
// (benchmarks/import).
//
// The mode is the one setting that SQLite keeps in the file, and the product may expect
// its own, so it is restored when the connection closes. Restoring needs the file to
// itself: should another program have it open at that moment, the file stays in log mode,
// which every SQLite since 3.7 reads and writes alike on a local disk. If the mode cannot
// be switched at all (another program holds a lock), the connection works on in the
// file's own mode, only slower.
class WriteAheadLog {
public:
    explicit WriteAheadLog(sqlite3* db);
    ~WriteAheadLog();
    WriteAheadLog(const WriteAheadLog&) = delete;
    WriteAheadLog& operator=(const WriteAheadLog&) = delete;

private:
    sqlite3* db_;
    std::string restoreMode_; // empty when there is nothing to give back
};

} // namespace db::sqlite
