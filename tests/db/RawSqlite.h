#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace dbtest {

// A plain SQLite connection of its own, standing for another program that uses the same
// file: it makes the test databases and looks at what the driver left in them.
class RawSqlite {
public:
    explicit RawSqlite(const std::filesystem::path& file, int busyTimeoutMilliseconds = 0);
    ~RawSqlite();
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    void exec(const std::string& sql);
    // The first column of the first row as text; empty when there is no row.
    std::string value(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
};

// Makes the folder's "dati.sqlite" with that schema; returns the file's path.
std::filesystem::path makeTargetDatabase(const std::filesystem::path& folder, const std::string& schema);

} // namespace dbtest
