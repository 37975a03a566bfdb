// Which source rows become contacts, and how they are filled, driven through the window for
// customers, suppliers and the address book at once: their source tables hold the same rows.

#include "ImportWindowFixture.h"

#include <optional>

namespace {

using testsupport::contactRow;
using testsupport::SourceRow;

// The same source, existing and expected rows serve all three target tables; "what" names the case
// in a failure's trace.
struct ContactCase {
    const char* what;
    std::vector<SourceRow> source;
    Rows existing; // codice, RagioneSociale of the rows each target table holds before the run
    Rows expected; // codice, RagioneSociale, nome, indirizzo of each target table, by id
};

// Cleaning turns a comma into a blank and an apostrophe into a backtick, and codes are compared
// after it: "C,3" becomes "C 3", which the target already holds, so that row is dropped. Likewise
// ",,," becomes three blanks, which is no longer empty and stays as the name. Existing rows are
// inserted without nome and indirizzo, hence their "NULL", and come first in id order.
const ContactCase contactCases[] = {
    {"an empty table", {}, {}, {}},
    {"rows without a code are skipped, whatever else they hold",
     {contactRow("", "Senza codice"), contactRow(std::nullopt, "Nullo"), contactRow("C1", "Primo")},
     {},
     {{"C1", "Primo", "Primo", "x"}}},
    {"a code of blanks is a code", {contactRow("  ", "Blank")}, {}, {{"  ", "Blank", "Blank", "x"}}},
    {"existing codes keep their rows, also a code that a new one equals once cleaned",
     {contactRow("C1", "Nuovo"), contactRow("C2", "Nuovo"), contactRow("C,3", "Nuovo"), contactRow("C4", "Nuovo")},
     {{"C2", "Esistente"}, {"C 3", "Esistente"}},
     {{"C2", "Esistente", "NULL", "NULL"},
      {"C 3", "Esistente", "NULL", "NULL"},
      {"C1", "Nuovo", "Nuovo", "x"},
      {"C4", "Nuovo", "Nuovo", "x"}}},
    // Written in code order, so that the winner does not hang on how the source orders equal codes.
    {"of codes equal once cleaned (comma and blank, apostrophe and backtick, twice the same) the first is imported",
     {contactRow("A 1", "spazio"), contactRow("A,1", "virgola"), contactRow("B'1", "apostrofo"),
      contactRow("B`1", "accento"), contactRow("D", "primo"), contactRow("D", "secondo")},
     {},
     {{"A 1", "spazio", "spazio", "x"}, {"B`1", "apostrofo", "apostrofo", "x"}, {"D", "primo", "primo", "x"}}},
    {"an empty name becomes one blank, tested after cleaning",
     {contactRow("N1", ""), contactRow("N2", std::nullopt), contactRow("N3", ",,,"), contactRow("N4", "  ")},
     {},
     {{"N1", " ", " ", "x"}, {"N2", " ", " ", "x"}, {"N3", "   ", "   ", "x"}, {"N4", "  ", "  ", "x"}}},
};

// The fourth data set, the articles, has other columns and is left out.
const std::vector<DataSet> contactDataSets(dataSets.begin(), dataSets.begin() + 3);

// The values go between the quotes unescaped, so an existing row must not hold an apostrophe. Each
// statement ends in a semicolon, so the results for several tables can be joined; no rows give an
// empty string.
std::string insertsOf(const Rows& existing, const char* table)
{
    std::string sql;
    for (const auto& row : existing)
        sql += std::string("insert into ") + table + " (codice, RagioneSociale) values ('" + row[0] + "', '" + row[1] +
               "');";
    return sql;
}

} // namespace

class ContactCases : public ImportWindowTest {};

TEST_F(ContactCases, EveryContactTableGetsTheRowsOfEachCaseAndASecondRunAddsNothing)
{
    std::vector<std::string> linesOfARun;
    for (const DataSet& dataSet : contactDataSets)
        linesOfARun.push_back(dataSet.progressLine);
    linesOfARun.push_back("Terminato");

    for (const ContactCase& c : contactCases) {
        SCOPED_TRACE(c.what);
        std::string existing;
        std::vector<mdbwriter::Table> tables;
        // All three tables are gathered first, because one prepared target and one source file
        // serve the whole case.
        for (const DataSet& dataSet : contactDataSets) {
            existing += insertsOf(c.existing, dataSet.targetTable);
            tables.push_back(testsupport::textTable(dataSet.sourceTable, dataSet.sourceColumns, c.source));
        }
        prepare(existing, std::move(tables));
        tick({"CheckBox1", "CheckBox2", "CheckBox3"});

        // The second run reads the same source, but its codes are now in the target, so the
        // expected rows stay the same.
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            start();
            for (const DataSet& dataSet : contactDataSets) {
                EXPECT_EQ(targetRows(std::string("select codice, RagioneSociale, nome, indirizzo from ") +
                                     dataSet.targetTable + " order by id"),
                          c.expected)
                    << dataSet.targetTable;
            }
            // Counts finished data sets, not rows, and goes on from run to run: 3, then 6, even
            // when nothing was added.
            EXPECT_EQ(form->ImportCount, 3 * run);
        }
        // The list is not emptied between runs, so it ends with eight lines: three data sets and
        // "Terminato", twice.
        std::vector<std::string> linesOfTwoRuns = linesOfARun;
        linesOfTwoRuns.insert(linesOfTwoRuns.end(), linesOfARun.begin(), linesOfARun.end());
        EXPECT_EQ(progressLines(), linesOfTwoRuns);
        // One closing box for each run.
        EXPECT_EQ(boxes.size(), 2u);
    }
}
