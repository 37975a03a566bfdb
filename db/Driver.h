#pragma once

// The seam between the data-access components and the database engines.
// A driver turns a database's parameter lines into a connection; the
// components above never see an engine handle.

#include "vcl/Strings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace db {

// A bound parameter's value: text, or a number (whole or not).
using Value = std::variant<std::string, std::int64_t, double>;

struct Binding {
    std::string name; // as written in the statement after ':'
    Value value;
};

// The rows of one selection, read forward once. It starts before its first row.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual const std::vector<std::string>& columnNames() const = 0;
    // Moves to the next row; false once the last row has been passed.
    virtual bool fetch() = 0;
    // The current row's value in that column as UTF-8 text: a null reads as empty text,
    // a whole number as its decimal digits.
    virtual std::string text(std::size_t column) const = 0;
};

// Destroying a connection discards a transaction still open on it.
class Connection {
public:
    virtual ~Connection() = default;
    virtual std::unique_ptr<Cursor> select(const std::string& statement, const std::vector<Binding>& bindings) = 0;
    virtual void execute(const std::string& statement, const std::vector<Binding>& bindings) = 0;
    virtual void beginTransaction() = 0;
    virtual void commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;
};

// Connects through the named driver ("STANDARD" or "MSACCESS"); throws EDBEngineError.
std::unique_ptr<Connection> openConnection(const std::string& driverName, const vcl::TStrings& params, bool readOnly);

} // namespace db
