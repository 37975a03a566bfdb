#pragma once

#include "db/Driver.h"

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace db::sqlite {

// One prepared SQL statement of a connection, run as often as needed with new values.
class Statement {
public:
    // Prepares exactly one statement; EDBEngineError when SQLite refuses it or when more follow.
    Statement(sqlite3* db, std::string text);

    const std::string& text() const { return text_; }

    int columnCount() const { return sqlite3_column_count(handle_.get()); }
    std::string columnName(int column) const;
    // The current row's value as text: a null as empty text, an integer as its digits,
    // a REAL as realText() gives it, text and blobs as stored.
    std::string columnText(int column) const;

    // Binds every ":name" parameter from the bindings, runs the statement to its end and
    // calls onRow once per row; the statement is reset afterwards, also after a failure.
    void run(const std::vector<Binding>& bindings, const std::function<void()>& onRow);

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };

    void bind(const std::vector<Binding>& bindings);
    [[noreturn]] void fail() const;

    sqlite3* db_;
    std::string text_;
    std::unique_ptr<sqlite3_stmt, Finalizer> handle_;
};

// Runs a statement that yields one value (such as a PRAGMA) and returns that value as text.
std::string singleValue(sqlite3* db, const std::string& text);

} // namespace db::sqlite
