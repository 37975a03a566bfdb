// A table of 200,000 rows spans thousands of data pages, more than an inline usage map covers:
// libmdb must find every page through the type 1 map (two bitmap pages in Jet 3) and read every row.

#include "tests/mdbwriter/Anagrafica.h"
#include "tests/mdbwriter/LibmdbFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace mdbwriter {

// Test names show the format, not its bytes.
void PrintTo(Format format, std::ostream* out) { *out << (format == Format::Jet3 ? "Jet3" : "Jet4"); }

namespace test {
namespace {

constexpr std::size_t largeRowCount = 200000;

class LargeTable : public ::testing::TestWithParam<Format> {};

TEST_P(LargeTable, LibmdbReadsEveryRowThroughATypeOneUsageMap)
{
    const testsupport::TempFolder directory;
    const auto file = directory.path() / "PBriv3.mdb";
    const Database database{GetParam(), "", true, {anagraficaTable("Anagrafica Clienti", largeRowCount)}};
    write(database, file);

    const LibmdbFile mdb(file);
    const auto& table = database.tables.front();
    const auto map = mdb.usageMap(table.name);
    ASSERT_EQ(1, map.at(0)) << "the usage map type";
    if (GetParam() == Format::Jet3) {
        EXPECT_NE(0, map.at(5) | map.at(6) | map.at(7) | map.at(8)) << "the second bitmap page";
    }

    const auto conventions = LibmdbFile::conventions(GetParam());
    std::size_t row = 0;
    int differences = 0;
    mdb.forEachRow(table.name, [&](const std::vector<CellDump>& cells) {
        for (std::size_t c = 0; row < table.rows.size() && c < cells.size() && differences < 10; ++c) {
            const auto expected = expectedCell(table.rows[row][c], conventions);
            if (expected != cells[c]) {
                ++differences;
                ADD_FAILURE() << "row " << row + 1 << ", column " << table.columns[c].name << ": expected "
                              << expected.value_or("null") << ", read " << cells[c].value_or("null");
            }
        }
        ++row;
    });
    EXPECT_EQ(largeRowCount, row);
}

INSTANTIATE_TEST_SUITE_P(Formats, LargeTable, ::testing::Values(Format::Jet3, Format::Jet4),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

} // namespace
} // namespace test
} // namespace mdbwriter
