/*
 * Wraps one SQLite handle for direct access to test files: the constructor opens or creates the
 * file, exec runs statements, value reads a single result, and SQLite errors become
 * std::runtime_error.
 */
#include "RawSqlite.h"

#include <stdexcept>

namespace dbtest {

RawSqlite::RawSqlite(const std::filesystem::path& file, int busyTimeoutMilliseconds)
{
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. A failed open still
        // leaves a handle to close.
        std::string message = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw std::runtime_error("Cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db_, busyTimeoutMilliseconds);
}

RawSqlite::~RawSqlite()
{
    sqlite3_close(db_);
}

void RawSqlite::exec(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        // SQLite allocated this text, so it is freed here, after the copy.
        sqlite3_free(error);
        throw std::runtime_error(sql + ": " + message);
    }
}

std::string RawSqlite::value(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    std::string result;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // SQL NULL gives a null pointer and is returned as empty text.
        result = text ? text : "";
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    return result;
}

std::filesystem::path makeTargetDatabase(const std::filesystem::path& folder, const std::string& schema)
{
    const auto file = folder / "dati.sqlite";
    // The temporary connection closes at the end of this statement, before the caller gets the
    // path.
    RawSqlite(file).exec(schema);
    return file;
}

} // namespace dbtest
