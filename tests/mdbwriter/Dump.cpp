/*
 * Turns a database description into the dump that a given reader should produce, and compares that
 * dump with the one it did produce. The conventions carry the differences between readers: how
 * doubles are printed, the unit of text sizes, whether empty text looks like null and whether the
 * password can be read. Cells become strings or nullopt before the comparison, so it needs no
 * knowledge of types.
 */
#include "tests/mdbwriter/Dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fmt/format.h>

namespace mdbwriter::test {
namespace {

// These names are what the readers' column types are compared with, so they must match the strings
// that the readers put in their dumps.
const char* typeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Text:
        return "text";
    case ColumnType::Memo:
        return "memo";
    case ColumnType::Long:
        return "long";
    case ColumnType::Double:
        return "double";
    case ColumnType::Boolean:
        return "boolean";
    }
    return "?";
}

// Long texts make unreadable messages: show their length and a head.
std::string shown(const CellDump& cell)
{
    if (!cell)
        return "null";
    // Sizes are in bytes: 80 are shown whole, while 81 give the first 40 and the count. The cut
    // may fall inside a character of several bytes.
    if (cell->size() <= 80)
        return '"' + *cell + '"';
    return fmt::format("\"{}...\" ({} bytes)", cell->substr(0, 40), cell->size());
}

} // namespace

// Sixteen significant digits: 0.1 prints as "0.1". Two doubles that differ only beyond that print
// alike.
std::string libmdbDouble(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.16lg", value);
    return text;
}

// Seventeen significant digits are enough to tell any two finite doubles apart, at the price of
// longer texts: 0.1 prints as "0.10000000000000001".
std::string exactDouble(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

CellDump expectedCell(const Value& value, const ReaderConventions& conventions)
{
    if (!value)
        return std::nullopt;
    // An empty text turns into null only for readers that cannot tell them apart; for the others
    // it stays an empty string.
    if (const auto* text = std::get_if<std::string>(&*value))
        return text->empty() && conventions.emptyTextReadsAsNull ? CellDump{} : CellDump{*text};
    // Also serves an integer given for a Double column: 20 becomes "20", which is what both double
    // formats print for 20.0.
    if (const auto* whole = std::get_if<std::int32_t>(&*value))
        return std::to_string(*whole);
    if (const auto* real = std::get_if<double>(&*value))
        return conventions.formatDouble(*real);
    return std::get<bool>(*value) ? "1" : "0";
}

DatabaseDump expectedDump(const Database& database, const ReaderConventions& conventions)
{
    DatabaseDump dump;
    // Left as nullopt otherwise, which equals the nullopt of a reader that reports no password.
    if (conventions.readsPassword)
        dump.password = database.password;
    for (const auto& table : database.tables) {
        auto& tableDump = dump.tables.emplace_back();
        tableDump.name = table.name;
        // The size is scaled to the reader's unit: a Text column of 20 is expected as 40 where a
        // character counts as 2. Other types are expected as 0.
        for (const auto& column : table.columns)
            tableDump.columns.push_back({column.name, typeName(column.type), column.type == ColumnType::Text ? column.size * conventions.textSizeUnit : 0});
        for (const auto& row : table.rows) {
            auto& cells = tableDump.rows.emplace_back();
            for (const auto& value : row)
                cells.push_back(expectedCell(value, conventions));
        }
    }
    return dump;
}

// Tables, columns and rows are matched by position, so a different order counts as a difference. A
// wrong count ends the comparison, because the loops use one index for both sides; it returns from
// this function only, and the calling test goes on.
void expectSameDump(const DatabaseDump& expected, const DatabaseDump& actual, const std::string& reader)
{
    EXPECT_EQ(expected.password, actual.password) << reader << ": the stored password";
    ASSERT_EQ(expected.tables.size(), actual.tables.size()) << reader << ": the number of tables";
    for (std::size_t t = 0; t < expected.tables.size(); ++t) {
        const auto& want = expected.tables[t];
        const auto& got = actual.tables[t];
        const auto where = fmt::format("{}, table {} \"{}\"", reader, t + 1, want.name);
        EXPECT_EQ(want.name, got.name) << where;
        ASSERT_EQ(want.columns.size(), got.columns.size()) << where << ": the number of columns";
        for (std::size_t c = 0; c < want.columns.size(); ++c) {
            EXPECT_EQ(want.columns[c].name, got.columns[c].name) << where << ", column " << c + 1;
            EXPECT_EQ(want.columns[c].type, got.columns[c].type) << where << ", column \"" << want.columns[c].name << '"';
            EXPECT_EQ(want.columns[c].size, got.columns[c].size) << where << ", size of column \"" << want.columns[c].name << '"';
        }
        ASSERT_EQ(want.rows.size(), got.rows.size()) << where << ": the number of rows";
        // After ten differing cells the rest of the table is skipped, so one systematic error does
        // not flood the log. The count starts again with the next table.
        int differences = 0;
        for (std::size_t r = 0; r < want.rows.size() && differences < 10; ++r) {
            ASSERT_EQ(want.rows[r].size(), got.rows[r].size()) << where << ", row " << r + 1;
            for (std::size_t c = 0; c < want.rows[r].size() && differences < 10; ++c) {
                if (want.rows[r][c] != got.rows[r][c]) {
                    ++differences;
                    ADD_FAILURE() << where << ", row " << r + 1 << ", column \"" << want.columns[c].name << "\": expected "
                                  << shown(want.rows[r][c]) << ", read " << shown(got.rows[r][c]);
                }
            }
        }
    }
}

} // namespace mdbwriter::test
