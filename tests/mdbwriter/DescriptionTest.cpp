// The JSON description, the mdbwriter tool that writes it, and the demo database the build makes with it.

#include "tests/mdbwriter/ExternalReaders.h"
#include "tests/mdbwriter/LibmdbFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace mdbwriter::test {
namespace {

// Reads in binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, not an exception.
std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed when the statement ends and a program
// started next finds the whole file.
void save(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Every key is given a value other than its default, so a key that was ignored would show up as a
// difference.
TEST(Description, ReadsEveryKeyAndType)
{
    const auto database = parseDescription(R"({
        "format": "jet3", "password": "Segreto€", "compressText": false,
        "tables": [{"name": "Magazzino articoli",
                    "columns": [{"name": "Codice", "type": "text", "size": 20}, {"name": "Note", "type": "memo"},
                                {"name": "Scorta", "type": "long"}, {"name": "Prezzo", "type": "double"},
                                {"name": "Attivo", "type": "boolean"}, {"name": "Unità di misura"}],
                    "rows": [["A001", "Vite", -2147483648, 0.35, true, "pz"],
                             [null, null, 2147483647, 20, false, null]]}]})");
    EXPECT_EQ(Format::Jet3, database.format);
    EXPECT_EQ("Segreto€", database.password);
    EXPECT_FALSE(database.compressText);
    ASSERT_EQ(1u, database.tables.size());
    const auto& table = database.tables.front();
    EXPECT_EQ("Magazzino articoli", table.name);
    // Columns without a "size" are expected to have 255, even those whose type has no use for it.
    // The last one has no "type" either and must become Text.
    const std::vector<std::tuple<std::string, ColumnType, int>> columns{
        {"Codice", ColumnType::Text, 20}, {"Note", ColumnType::Memo, 255}, {"Scorta", ColumnType::Long, 255},
        {"Prezzo", ColumnType::Double, 255}, {"Attivo", ColumnType::Boolean, 255}, {"Unità di misura", ColumnType::Text, 255}};
    // Must stop the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(columns.size(), table.columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
        EXPECT_EQ(columns[c], std::tuple(table.columns[c].name, table.columns[c].type, table.columns[c].size)) << "column " << c + 1;
    // The smallest Long is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would have a wider type than the stored value. The 20 of the JSON is expected as
    // 20.0: comparing values also compares the types they hold, and an integer in the Double
    // column would fail.
    const std::vector<std::vector<Value>> rows{{"A001", "Vite", -2147483647 - 1, 0.35, true, "pz"},
                                               {std::nullopt, std::nullopt, 2147483647, 20.0, false, std::nullopt}};
    EXPECT_EQ(rows, table.rows);
}

TEST(Description, LeavesOutWhatHasADefault)
{
    // Only "tables", the table's "name" and the column's "name" are given; everything checked
    // below is filled in by the parser.
    const auto database = parseDescription(R"({"tables": [{"name": "Vuota", "columns": [{"name": "Campo"}]}]})");
    EXPECT_EQ(Format::Jet4, database.format);
    EXPECT_EQ("", database.password);
    EXPECT_TRUE(database.compressText);
    ASSERT_EQ(1u, database.tables.size());
    // at() throws if the column is missing, where the index on tables is already covered by the
    // check above.
    EXPECT_EQ(ColumnType::Text, database.tables[0].columns.at(0).type);
    EXPECT_EQ(255, database.tables[0].columns.at(0).size);
    EXPECT_TRUE(database.tables[0].rows.empty());
}

TEST(Description, RefusesWhatItCannotRead)
{
    // Each message is a fragment to be found in the error's text, so some leave out the place.
    // Tables, columns and rows are counted from 1 in them. The two numbers that do not fit a Long
    // are one past its limits, 2147483647 and -2147483648.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"tables": [)", "The description is not valid JSON"},
        {R"([])", "The description must be a JSON object"},
        {R"({"format": "jet4"})", "The description lacks \"tables\""},
        {R"({"tables": [], "pasword": "x"})", "The description has the unknown key \"pasword\""},
        {R"({"format": "jet5", "tables": []})", "\"format\" must be \"jet3\" or \"jet4\", not \"jet5\""},
        {R"({"compressText": "yes", "tables": []})", "\"compressText\" must be true or false"},
        {R"({"tables": [{"columns": []}]})", "Table 1 lacks \"name\""},
        {R"({"tables": [{"name": "T", "columns": [{"name": "A", "type": "date"}]}]})", "Table \"T\", column 1 has the unknown type \"date\""},
        {R"({"tables": [{"name": "T", "columns": [{"name": "A", "size": 2.5}]}]})", "Table \"T\", column 1 \"size\" must be a whole number"},
        {R"({"tables": [{"name": "T", "columns": [{"name": "A"}], "rows": [["a", "b"]]}]})", "Table \"T\", row 1 must be an array of 1 values"},
        {R"({"tables": [{"name": "T", "columns": [{"name": "N", "type": "long"}], "rows": [[2147483648]]}]})",
         "Table \"T\", row 1, column \"N\" does not fit a Long"},
        {R"({"tables": [{"name": "T", "columns": [{"name": "N", "type": "long"}], "rows": [[-2147483649]]}]})", "does not fit a Long"},
        {R"({"tables": [{"name": "T", "columns": [{"name": "N", "type": "long"}], "rows": [[1.5]]}]})", "column \"N\" must be a whole number or null"},
        {R"({"tables": [{"name": "T", "columns": [{"name": "B", "type": "boolean"}], "rows": [[1]]}]})", "must be true or false or null"},
        {R"({"tables": [{"name": "T", "columns": [{"name": "A"}], "rows": [[12]]}]})", "column \"A\" must be a string or null"},
    };
    for (const auto& refused : cases) {
        // Only Error counts as a refusal: another exception type leaves the loop and fails the
        // test.
        try {
            parseDescription(refused.json);
            // Reached only when the parser returned without throwing.
            ADD_FAILURE() << "accepted " << refused.json;
        } catch (const Error& error) {
            EXPECT_NE(std::string::npos, std::string(error.what()).find(refused.message)) << error.what();
        }
    }
}

// Goes the whole way round: the tool writes the file from the JSON, libmdb reads it back, and the
// expectation is computed from the same JSON by the parser in this process.
TEST(Tool, WritesTheDescribedDatabase)
{
    const testsupport::TempFolder directory;
    const std::string json = R"({"format": "jet3", "tables": [
        {"name": "Report Rubrica", "columns": [{"name": "Codice", "size": 10}, {"name": "Città"}, {"name": "Numero", "type": "long"}],
         "rows": [["R001", "Forlì", 1], ["", null, null]]}]})";
    save(directory.path() / "PBriv3.json", json);
    // The program's error stream is joined to its output, so the empty output expected below means
    // that it printed nothing on either stream.
    const auto result = runProgramWithErrors({MDBWRITER_CLI, (directory.path() / "PBriv3.json").string(), (directory.path() / "PBriv3.mdb").string()});
    // Stops here on failure, as there may be no database to open, and shows what the tool printed.
    ASSERT_EQ(0, result.exitCode) << result.output;
    EXPECT_EQ("", result.output);
    expectSameDump(expectedDump(parseDescription(json), LibmdbFile::conventions(Format::Jet3)), LibmdbFile(directory.path() / "PBriv3.mdb").dump(), "libmdb");
}

TEST(Tool, ReportsWhatIsWrongAndWritesNothing)
{
    const testsupport::TempFolder directory;
    const auto description = directory.path() / "PBriv3.json";
    // Greek letters are not in Windows-1252, so a Jet 3 table cannot bear this name. The JSON
    // itself is valid, which takes the run past the parser and up to the writer.
    save(description, R"({"format": "jet3", "tables": [{"name": "Ελλάδα", "columns": [{"name": "A"}]}]})");
    const auto output = directory.path() / "PBriv3.mdb";
    // Wrong usage exits with 2, a failure during the work with 1. The messages name the file
    // concerned, so they are put together from the temporary paths.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {{MDBWRITER_CLI}, 2, "Usage: mdbwriter DESCRIPTION.json OUTPUT.mdb"},
        {{MDBWRITER_CLI, (directory.path() / "manca.json").string(), output.string()}, 1, "cannot read " + (directory.path() / "manca.json").string()},
        {{MDBWRITER_CLI, description.string(), output.string()}, 1, description.string() + ": The table name \"Ελλάδα\""},
    };
    // The runs share one output path, and its absence is checked after each, so a file left by one
    // run cannot be taken for the work of a later one.
    for (const auto& run : cases) {
        const auto result = runProgramWithErrors(run.arguments);
        EXPECT_EQ(run.exitCode, result.exitCode) << result.output;
        EXPECT_NE(std::string::npos, result.output.find(run.message)) << result.output;
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

// The build writes the demo's PBriv3.mdb from demo-data/PBriv3.json.
TEST(Demo, DatabaseHoldsItsDescription)
{
    const auto description = parseDescription(contentsOf(DEMO_DESCRIPTION));
    // Must hold before the comparison, which reads the file by the conventions of Jet 4.
    ASSERT_EQ(Format::Jet4, description.format);
    expectSameDump(expectedDump(description, LibmdbFile::conventions(Format::Jet4)), LibmdbFile(DEMO_MDB).dump(), "libmdb");
}

} // namespace
} // namespace mdbwriter::test
