/*
 * Rejects a database description that cannot be stored, before the writer lays out a page.
 * validateDatabase checks the password, then takes the tables in order, each one's name before its
 * columns. The first failure throws Error and ends the pass, so one problem is reported at a time.
 * Lengths come from encoding the text in the target format, and duplicates from inserting
 * case-folded names into a set.
 */
#include "tools/mdbwriter/Validation.h"

#include "tools/mdbwriter/Catalog.h"
#include "tools/mdbwriter/TextEncoder.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>
#include <string>

namespace mdbwriter::detail {
namespace {

constexpr std::size_t maxNameCharacters = 64;
constexpr std::size_t maxPasswordCharacters = 20;
constexpr std::size_t maxColumns = 255;

// libmdb finds tables and columns by name ignoring the case of ASCII letters only.
std::string asciiFolded(std::string_view name)
{
    // Bytes outside A to Z pass through unchanged: "ID" and "id" fold to the same name, while
    // names that differ in the case of an accented letter stay distinct.
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return folded;
}

void validateName(const JetFormat& format, const std::string& name, const std::string& what)
{
    if (name.empty())
        throw Error(fmt::format("{} is empty", what));
    // The encoded bytes are thrown away; the call is made for its character count and for the
    // TextError that reports text the format cannot hold.
    Bytes stored;
    std::size_t characters = 0;
    try {
        characters = TextEncoder(format).encode(name, false, stored);
    } catch (const TextError& error) {
        throw Error(fmt::format("{} \"{}\": {}", what, name, error.describe(format)));
    }
    if (characters > maxNameCharacters)
        throw Error(fmt::format("{} \"{}\" has {} characters; Access names have at most {}", what, name, characters, maxNameCharacters));
}

void validatePassword(const JetFormat& format, const std::string& password)
{
    Bytes stored;
    std::size_t characters = 0;
    try {
        characters = TextEncoder(format).encode(password, false, stored);
    } catch (const TextError& error) {
        throw Error("The database password cannot be stored: " + error.describe(format, false));
    }
    // There is no lower limit: unlike a name, a password is not checked for being empty.
    if (characters > maxPasswordCharacters)
        throw Error(fmt::format("The database password has {} characters; Access allows at most {}", characters, maxPasswordCharacters));
}

void validateColumns(const JetFormat& format, const Table& table)
{
    if (table.columns.empty())
        throw Error(fmt::format("Table \"{}\" has no column", table.name));
    if (table.columns.size() > maxColumns)
        throw Error(fmt::format("Table \"{}\" has {} columns; Access tables have at most {}", table.name, table.columns.size(), maxColumns));
    // The set is new for each table, so two tables may share a column name.
    std::set<std::string> names;
    for (const auto& column : table.columns) {
        validateName(format, column.name, fmt::format("Table \"{}\", column name", table.name));
        if (!names.insert(asciiFolded(column.name)).second)
            throw Error(fmt::format("Table \"{}\" has two columns named \"{}\"", table.name, column.name));
        // The size is checked for Text columns only; on other types it is ignored here.
        if (column.type == ColumnType::Text && (column.size < 1 || column.size > 255))
            throw Error(fmt::format("Table \"{}\", column \"{}\": a Text size must be from 1 to 255 characters, not {}", table.name, column.name, column.size));
    }
}

} // namespace

void validateDatabase(const Database& database, const JetFormat& format)
{
    validatePassword(format, database.password);
    std::set<std::string> names;
    for (const auto& table : database.tables) {
        validateName(format, table.name, "The table name");
        if (asciiFolded(table.name) == asciiFolded(catalogTableName))
            throw Error(fmt::format("The table name \"{}\" is the name of the catalog every Access file holds", table.name));
        if (!names.insert(asciiFolded(table.name)).second)
            throw Error(fmt::format("Two tables are named \"{}\"", table.name));
        validateColumns(format, table);
    }
}

} // namespace mdbwriter::detail
