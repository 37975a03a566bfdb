/*
 * Opens a SQLite file, runs scripts on it and returns query results as text. Failures of SQLite
 * become std::runtime_error, with the SQL text added when a statement fails. The value() method
 * goes through rows(), so both show values and errors alike.
 */
#include "tests/support/SqliteFile.h"

#include <sqlite3.h>

#include <stdexcept>

namespace testsupport {

namespace {

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

} // namespace

void SqliteFile::Close::operator()(sqlite3* handle) const
{
    sqlite3_close(handle);
}

SqliteFile::SqliteFile(const std::filesystem::path& file)
{
    sqlite3* handle = nullptr;
    const int result = sqlite3_open(file.c_str(), &handle);
    handle_.reset(handle); // sqlite3_open hands out a handle even when it fails
    if (result != SQLITE_OK)
        throw std::runtime_error("Cannot open " + file.string() + ": " + sqlite3_errmsg(handle));
}

void SqliteFile::execute(const std::string& script)
{
    char* message = nullptr;
    if (sqlite3_exec(handle_.get(), script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copies the message before sqlite3_free releases it.
        const std::string text = message ? message : "unknown failure";
        sqlite3_free(message);
        throw std::runtime_error(text + " in: " + script);
    }
}

std::vector<std::vector<std::string>> SqliteFile::rows(const std::string& selection)
{
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(handle_.get(), selection.c_str(), -1, &prepared, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(handle_.get())) + " in: " + selection);
    // Owned from here on, so the statement is finalized even when an exception leaves the method;
    // sqlite3_close refuses to close a connection with open statements.
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(prepared);

    std::vector<std::vector<std::string>> result;
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::vector<std::string>& row = result.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
            // SQLite's text is valid only until the next step, so it is copied into the row. A
            // null pointer means SQL NULL, which then looks the same as the text "NULL".
            const unsigned char* text = sqlite3_column_text(statement.get(), column);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
    }
    // The loop also ends on an error, so only SQLITE_DONE proves that the rows are complete.
    if (step != SQLITE_DONE)
        throw std::runtime_error(std::string(sqlite3_errmsg(handle_.get())) + " in: " + selection);
    return result;
}

std::string SqliteFile::value(const std::string& selection)
{
    const auto all = rows(selection);
    return all.empty() || all.front().empty() ? std::string() : all.front().front();
}

} // namespace testsupport
