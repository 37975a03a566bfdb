/*
 * Wraps one prepared SQLite statement that can be run repeatedly with different values. The
 * constructor compiles the text; run() binds the values, steps through the result and calls back
 * for each row, and a guard object resets the statement however the run ends. Column values belong
 * to the current row, so they are to be read inside the callback.
 */
#include "db/sqlite/Statement.h"

#include "db/DatabaseError.h"
#include "db/sqlite/RealText.h"
#include "db/sqlite/SqliteError.h"

#include <algorithm>
#include <cstring>

namespace db::sqlite {

namespace {

// SQLite reports a parameter with its prefix, as ":code", while a Binding is named "code". Other
// prefixes, such as "@code", find nothing. The result points into the caller's vector.
const Binding* findBinding(const std::vector<Binding>& bindings, const char* parameterName)
{
    auto found = std::find_if(bindings.begin(), bindings.end(),
                              [&](const Binding& b) { return parameterName[0] == ':' && b.name == parameterName + 1; });
    return found == bindings.end() ? nullptr : &*found;
}

// Resets the statement when a run ends, so that no read lock or unfinished write outlives it.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit()
    {
        // The result is not looked at: after a failed step it only repeats the error that fail()
        // has already put into its message.
        sqlite3_reset(statement_);
        // A reset alone keeps the bindings, which would go on pointing at the caller's texts after
        // those are gone.
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

} // namespace

Statement::Statement(sqlite3* db, std::string text) : db_(db), text_(std::move(text))
{
    sqlite3_stmt* prepared = nullptr;
    const char* tail = nullptr;
    // The length includes the closing null, which spares SQLite a copy of the text. Afterwards
    // tail points into text_, behind the first statement.
    const int rc = sqlite3_prepare_v3(db_, text_.c_str(), static_cast<int>(text_.size() + 1), SQLITE_PREPARE_PERSISTENT,
                                      &prepared, &tail);
    handle_.reset(prepared);
    if (rc != SQLITE_OK)
        fail();
    // SQLite reports success but gives no statement for blank text or a mere comment.
    if (!handle_)
        throw EDBEngineError("The statement is empty: \"" + text_ + "\"");
    // Blanks and semicolons may follow. "DELETE FROM a; DELETE FROM b" leaves " DELETE FROM b" and
    // is refused, as is a comment after the semicolon.
    const std::string rest(tail);
    if (rest.find_first_not_of(" \t\r\n;") != std::string::npos)
        throw EDBEngineError("Only one statement at a time can be run: \"" + text_ + "\"");
}

void Statement::fail() const
{
    throwEngineError(db_, "Statement \"" + text_ + "\" failed");
}

std::string Statement::columnName(int column) const
{
    const char* name = sqlite3_column_name(handle_.get(), column);
    return name ? name : std::string();
}

std::string Statement::columnText(int column) const
{
    sqlite3_stmt* statement = handle_.get();
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return realText(sqlite3_column_double(statement, column));
    default: {
        // Text and blobs are both copied as bytes with their length, so zeros inside them survive.
        // SQLite gives a null pointer for an empty blob, and the length is asked for after the
        // pointer, as it may depend on that call.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    }
}

void Statement::bind(const std::vector<Binding>& bindings)
{
    sqlite3_stmt* statement = handle_.get();
    const int count = sqlite3_bind_parameter_count(statement);
    // SQLite counts parameters from 1, and a name used twice in the text is one parameter, so one
    // value fills both places.
    for (int index = 1; index <= count; ++index) {
        const char* name = sqlite3_bind_parameter_name(statement, index);
        // A bare "?" has no name.
        if (!name)
            throw EDBEngineError("Parameters must be named (\":name\") in \"" + text_ + "\"");
        const Binding* binding = findBinding(bindings, name);
        if (!binding)
            throw EDBEngineError(std::string("No value for parameter '") + (name + 1) + "' in \"" + text_ + "\"");
        // The caller's values live until run() returns, and run() clears the bindings
        // before it does, so SQLite need not copy the text.
        int rc = SQLITE_OK;
        if (const auto* text = std::get_if<std::string>(&binding->value))
            rc = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        else if (const auto* whole = std::get_if<std::int64_t>(&binding->value))
            rc = sqlite3_bind_int64(statement, index, *whole);
        else
            rc = sqlite3_bind_double(statement, index, std::get<double>(binding->value));
        if (rc != SQLITE_OK)
            fail();
    }
    // The reverse test: a value that no parameter takes is an error too, so a misspelt name does
    // not go unnoticed.
    for (const Binding& binding : bindings) {
        if (sqlite3_bind_parameter_index(statement, (":" + binding.name).c_str()) == 0)
            throw EDBEngineError("Parameter '" + binding.name + "' not found in \"" + text_ + "\"");
    }
}

void Statement::run(const std::vector<Binding>& bindings, const std::function<void()>& onRow)
{
    // Stands before bind(), so that values already bound are cleared when a later one fails.
    ResetOnExit resetOnExit(handle_.get());
    bind(bindings);
    for (;;) {
        const int rc = sqlite3_step(handle_.get());
        if (rc == SQLITE_DONE)
            return;
        if (rc != SQLITE_ROW)
            fail();
        // The next step replaces the row, so the callback has to copy what it wants to keep. If it
        // throws, the statement is still reset.
        onRow();
    }
}

std::string singleValue(sqlite3* db, const std::string& text)
{
    Statement statement(db, text);
    std::string value;
    bool first = true;
    // Later rows are stepped through but ignored, so the statement runs to its end. No row gives
    // an empty text, and so does a null.
    statement.run({}, [&] {
        if (first)
            value = statement.columnText(0);
        first = false;
    });
    return value;
}

} // namespace db::sqlite
