/*
 * Turns a JSON description into a Database. parseDescription reads the top-level object, and
 * tableOf, columnOf and valueOf work downwards from there, each checking its own part and throwing
 * Error with the "where" text its caller built. Columns are read before rows because each value is
 * converted according to its column's type. Optional keys that are absent leave the defaults of
 * the structs in place.
 */
#include "tools/mdbwriter/MdbWriter.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <limits>
#include <set>

namespace mdbwriter {
namespace {

using Json = nlohmann::json;

// Rejects keys the format does not know: a misspelt key would otherwise be dropped unnoticed.
void checkKeys(const Json& object, const std::set<std::string>& known, const std::string& where)
{
    // This has to come before items(), which on an array yields the indexes as keys and would
    // report an unknown key "0" instead of the real problem.
    if (!object.is_object())
        throw Error(fmt::format("{} must be a JSON object", where));
    for (const auto& [key, value] : object.items())
        if (!known.contains(key))
            throw Error(fmt::format("{} has the unknown key \"{}\"", where, key));
}

// The result refers into object, which must therefore outlive it.
const Json& required(const Json& object, const char* key, const std::string& where)
{
    const auto found = object.find(key);
    if (found == object.end())
        throw Error(fmt::format("{} lacks \"{}\"", where, key));
    return *found;
}

std::string stringOf(const Json& value, const std::string& where)
{
    if (!value.is_string())
        throw Error(fmt::format("{} must be a string", where));
    return value.get<std::string>();
}

Format formatOf(const Json& value)
{
    const auto name = stringOf(value, "\"format\"");
    // The comparison is exact, so "Jet4" with a capital is refused.
    if (name == "jet3")
        return Format::Jet3;
    if (name == "jet4")
        return Format::Jet4;
    throw Error(fmt::format("\"format\" must be \"jet3\" or \"jet4\", not \"{}\"", name));
}

ColumnType typeOf(const Json& value, const std::string& where)
{
    static const std::pair<const char*, ColumnType> types[] = {
        {"text", ColumnType::Text}, {"memo", ColumnType::Memo}, {"long", ColumnType::Long}, {"double", ColumnType::Double}, {"boolean", ColumnType::Boolean}};
    const auto name = stringOf(value, where + " \"type\"");
    for (const auto& [typeName, type] : types)
        if (name == typeName)
            return type;
    throw Error(fmt::format("{} has the unknown type \"{}\" (text, memo, long, double or boolean)", where, name));
}

Column columnOf(const Json& json, const std::string& where)
{
    checkKeys(json, {"name", "type", "size"}, where);
    Column column;
    column.name = stringOf(required(json, "name", where), where + " \"name\"");
    // The key is tested first because operator[] on a const object has undefined behaviour for a
    // missing key. Without "type" the column stays Text.
    if (json.contains("type"))
        column.type = typeOf(json["type"], where);
    if (json.contains("size")) {
        // The parser stores 50.0 as a floating-point number, so only 50 passes here.
        if (!json["size"].is_number_integer())
            throw Error(fmt::format("{} \"size\" must be a whole number", where));
        column.size = json["size"].get<int>();
    }
    return column;
}

Value valueOf(const Json& json, ColumnType type, const std::string& where)
{
    // Checked before the type, so null passes here for a column of any type, Boolean included.
    if (json.is_null())
        return std::nullopt;
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        if (json.is_string())
            return json.get<std::string>();
        // A value of the wrong kind leaves the switch and reaches the common error at the end.
        break;
    case ColumnType::Long:
        if (json.is_number_integer()) {
            constexpr auto largest = std::numeric_limits<std::int32_t>::max();
            constexpr auto smallest = std::numeric_limits<std::int32_t>::min();
            // The parser stores non-negative integers as unsigned and negative ones as signed, so
            // the range is tested in the stored kind. 3000000000 exceeds 2147483647 and is
            // refused; 18446744073709551615 read as a signed number would turn into -1 and wrongly
            // pass.
            const bool fits = json.is_number_unsigned() ? json.get<std::uint64_t>() <= largest
                                                        : json.get<std::int64_t>() >= smallest && json.get<std::int64_t>() <= largest;
            if (!fits)
                throw Error(fmt::format("{} does not fit a Long (a 32-bit integer)", where));
            return static_cast<std::int32_t>(json.get<std::int64_t>());
        }
        break;
    case ColumnType::Double:
        // Whole numbers count too: 3 is stored as 3.0.
        if (json.is_number())
            return json.get<double>();
        break;
    case ColumnType::Boolean:
        if (json.is_boolean())
            return json.get<bool>();
        break;
    }
    // Indexed by the enum's value, so the entries must keep the order of ColumnType: Long is 2 and
    // gives "a whole number".
    static const char* expected[] = {"a string", "a string", "a whole number", "a number", "true or false"};
    throw Error(fmt::format("{} must be {} or null", where, expected[static_cast<int>(type)]));
}

Table tableOf(const Json& json, const std::string& where)
{
    checkKeys(json, {"name", "columns", "rows"}, where);
    Table table;
    table.name = stringOf(required(json, "name", where), where + " \"name\"");
    // Until the name is known, errors can only give the table's position, such as "Table 2"; from
    // here on they give its name.
    const auto context = fmt::format("Table \"{}\"", table.name);
    const auto& columns = required(json, "columns", context);
    if (!columns.is_array())
        throw Error(fmt::format("{} \"columns\" must be an array", context));
    for (std::size_t i = 0; i < columns.size(); ++i)
        table.columns.push_back(columnOf(columns[i], fmt::format("{}, column {}", context, i + 1)));
    // A table without "rows" is valid and simply empty.
    if (!json.contains("rows"))
        return table;
    const auto& rows = json["rows"];
    if (!rows.is_array())
        throw Error(fmt::format("{} \"rows\" must be an array", context));
    table.rows.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto rowContext = fmt::format("{}, row {}", context, r + 1);
        const auto& row = rows[r];
        // The loop below indexes the columns by position in the row, so the lengths must agree. A
        // row cannot leave out trailing values; it has to write null for them.
        if (!row.is_array() || row.size() != table.columns.size())
            throw Error(fmt::format("{} must be an array of {} values", rowContext, table.columns.size()));
        auto& values = table.rows.emplace_back();
        values.reserve(row.size());
        for (std::size_t c = 0; c < row.size(); ++c)
            values.push_back(valueOf(row[c], table.columns[c].type, fmt::format("{}, column \"{}\"", rowContext, table.columns[c].name)));
    }
    return table;
}

} // namespace

Database parseDescription(const std::string& text)
{
    Json json;
    try {
        // The library's exception is turned into Error, so malformed JSON reaches the caller as
        // the same type as the other refusals here.
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw Error(fmt::format("The description is not valid JSON: {}", error.what()));
    }
    checkKeys(json, {"format", "password", "compressText", "tables"}, "The description");
    Database database;
    if (json.contains("format"))
        database.format = formatOf(json["format"]);
    if (json.contains("password"))
        database.password = stringOf(json["password"], "\"password\"");
    if (json.contains("compressText")) {
        if (!json["compressText"].is_boolean())
            throw Error("\"compressText\" must be true or false");
        database.compressText = json["compressText"].get<bool>();
    }
    // The key is mandatory, but an empty array is accepted and gives a database without tables.
    const auto& tables = required(json, "tables", "The description");
    if (!tables.is_array())
        throw Error("\"tables\" must be an array");
    for (std::size_t i = 0; i < tables.size(); ++i)
        database.tables.push_back(tableOf(tables[i], fmt::format("Table {}", i + 1)));
    return database;
}

} // namespace mdbwriter
