/*
 * Runs the contact import on real source and target files and compares what the target database
 * holds afterwards. A test hands its source tables to prepare, calls importKind and reads the
 * result with targetRows; the order is fixed, because the import's queries exist only once prepare
 * has set them up. One parameterized test crosses the three kinds with both file formats, and the
 * others that import use kind 1.
 */
#include "tests/import/ImportTest.h"

#include "db/DatabaseError.h"
#include "import/ContactImport.h"
#include "tests/support/TargetDatabase.h"

#include <algorithm>
#include <stdexcept>

using testsupport::contactColumns;
using testsupport::contactRow;
using testsupport::SourceRow;
using testsupport::textTable;

namespace {

// What a kind must map to, written out apart from import::contactKind, so that a progress line or
// table changed there shows as a mismatch here.
struct KindCase {
    int kind;
    const char* sourceTable;
    const char* targetTable;
    const char* progressLine;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KindCase; without it a failure would print the struct as raw bytes.
void PrintTo(const KindCase& kind, std::ostream* out)
{
    *out << kind.sourceTable;
}

const KindCase kinds[] = {
    {1, "Anagrafica Clienti", "clienti", "Importazione clienti"},
    {2, "Anagrafica Fornitori", "fornitori", "Importazione fornitori"},
    {3, "Report Rubrica", "rubrica", "Importazione rubrica"},
};

const std::string targetColumns = testsupport::contactTargetColumns;

mdbwriter::Table customers(const std::vector<SourceRow>& rows)
{
    return textTable("Anagrafica Clienti", contactColumns(), rows);
}

} // namespace

class ContactImport : public ImportTest {
protected:
    // Needs a prepare call first, since components() dereferences a pointer that is empty until
    // then. Query2 is the one that reads the source, hence its name in the field errors expected
    // below.
    void importKind(int kind)
    {
        import::importContacts(import::contactKind(kind), components().Query2, components().Query1);
    }
};

std::string kindAndFormatName(const ::testing::TestParamInfo<std::tuple<KindCase, mdbwriter::Format>>& info)
{
    return std::get<0>(info.param).targetTable + formatName(std::get<1>(info.param));
}

class ContactKinds : public ContactImport,
                     public ::testing::WithParamInterface<std::tuple<KindCase, mdbwriter::Format>> {};

// Each kind reads its own source table, writes its own target table, and puts every source
// column into its own target column.
TEST_P(ContactKinds, CopiesEveryColumnOfItsOwnTableOnly)
{
    const auto [kind, format] = GetParam();
    std::vector<mdbwriter::Table> tables;
    // All three source tables go into one file, so reading the wrong one would succeed and show by
    // its code: for kind 1, the customers' table holds C1 and the others not-fornitori and
    // not-rubrica.
    for (const KindCase& other : kinds) {
        const std::string code = other.kind == kind.kind ? "C1" : std::string("not-") + other.targetTable;
        tables.push_back(
            textTable(other.sourceTable, contactColumns(),
                      {{code, "Rossi Srl", "Via Roma 1", "00100", "Città di Castello", "Italia", "PG", "075 111",
                        "075 222", "333 333", "info@rossi.it", "www.rossi.it", "RSSMRA80A01H501U", "01234567890"}}));
    }
    prepare(std::move(tables), {}, format);

    importKind(kind.kind);

    // The order is that of the target columns: the name appears twice because it fills both
    // RagioneSociale and nome, and PG comes before Italia, the reverse of the source.
    EXPECT_EQ(
        targetRows("select " + targetColumns + " from " + kind.targetTable),
        (Rows{{"C1", "Rossi Srl", "Rossi Srl", "Via Roma 1", "00100", "Città di Castello", "PG", "Italia", "075 111",
               "075 222", "333 333", "RSSMRA80A01H501U", "01234567890", "info@rossi.it", "www.rossi.it"}}));
    for (const KindCase& other : kinds) {
        if (other.kind != kind.kind) {
            EXPECT_EQ(targetRows(std::string("select codice from ") + other.targetTable), Rows{}) << other.targetTable;
        }
    }
    EXPECT_FALSE(components().Query2.Active());
    EXPECT_STREQ(import::contactKind(kind.kind).progressLine, kind.progressLine);
}

INSTANTIATE_TEST_SUITE_P(KindsAndFormats, ContactKinds,
                         ::testing::Combine(::testing::ValuesIn(kinds),
                                            ::testing::Values(mdbwriter::Format::Jet3, mdbwriter::Format::Jet4)),
                         kindAndFormatName);

TEST_F(ContactImport, OnlyKindsOneToThreeExist)
{
    for (int kind : {0, 4, -1})
        EXPECT_THROW(import::contactKind(kind), std::invalid_argument) << kind;
}

// Which source rows become target rows, given what the target table holds already.
TEST_F(ContactImport, InsertsNewCodesOnlyAndLeavesExistingRowsAlone)
{
    struct Case {
        const char* what;
        std::vector<SourceRow> source;
        const char* existing;
        Rows expected; // codice, RagioneSociale, indirizzo by id
    };
    // An x is the address contactRow supplies, NULL one the import did not fill, which tells an
    // inserted row from an existing one. In the fourth case C2 was there first and has the lowest
    // id, so it leads; in the last, C,1 is cleaned to C 1, which exists already, and nothing is
    // inserted.
    const std::vector<Case> cases = {
        {"empty table", {}, "", {}},
        {"empty codes are skipped, whatever else the row holds",
         {contactRow("", "Senza codice"), contactRow("C1", "Primo"), SourceRow(contactColumns().size(), std::nullopt)},
         "",
         {{"C1", "Primo", "x"}}},
        {"a code of blanks is a code", {contactRow("  ", "Blank")}, "", {{"  ", "Blank", "x"}}},
        {"existing codes keep their rows",
         {contactRow("C1", "Nuovo"), contactRow("C2", "Nuovo"), contactRow("C3", "Nuovo")},
         "INSERT INTO clienti (codice, RagioneSociale, indirizzo) VALUES ('C2', 'Esistente', NULL);",
         {{"C2", "Esistente", "NULL"}, {"C1", "Nuovo", "x"}, {"C3", "Nuovo", "x"}}},
        {"the cleaned code is the one looked up",
         {contactRow("C,1", "Nuovo"), contactRow("D'1", "Nuovo")},
         "INSERT INTO clienti (codice, RagioneSociale) VALUES ('C 1', 'Esistente'), ('D`1', 'Esistente');",
         {{"C 1", "Esistente", "NULL"}, {"D`1", "Esistente", "NULL"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare({customers(c.source)}, c.existing);
        importKind(1);
        EXPECT_EQ(targetRows("select codice, RagioneSociale, indirizzo from clienti order by id"), c.expected);
        EXPECT_FALSE(components().Query2.Active());
    }
}

// Codes that are one after cleaning: the first in the selection's order is imported.
TEST_F(ContactImport, FirstOfCodesEqualAfterCleaningWins)
{
    // Six rows come down to three codes: A,1 and A 1 both end as A 1, B'1 and B`1 both as B`1, and
    // D is there twice.
    prepare({customers({contactRow("A,1", "virgola"), contactRow("A 1", "spazio"), contactRow("B'1", "apostrofo"),
                        contactRow("B`1", "accento"), contactRow("D", "primo D"), contactRow("D", "secondo D")})});
    Rows expected;
    // Which twin comes first depends on how the engine sorts punctuation and ties, so the engine
    // is asked for the order. The sort must match the import's, or the expected winners could
    // differ from the imported ones.
    for (const auto& row :
         sourceRows("select * from [Anagrafica Clienti] order by codice", {"Codice", "Denominazione"})) {
        std::string code = row[0];
        std::replace(code.begin(), code.end(), ',', ' ');
        std::replace(code.begin(), code.end(), '\'', '`');
        if (std::none_of(expected.begin(), expected.end(), [&](const auto& e) { return e[0] == code; }))
            expected.push_back({code, row[1]});
    }
    ASSERT_EQ(expected.size(), 3u);

    importKind(1);

    EXPECT_EQ(targetRows("select codice, RagioneSociale from clienti order by id"), expected);
}

// Commas and apostrophes are replaced in the free-text columns only.
TEST_F(ContactImport, CleansCodeNameAddressCityEmailAndWebOnly)
{
    prepare({customers({SourceRow(contactColumns().size(), "a,b'c")})});

    importKind(1);

    const std::string cleaned = "a b`c";
    const std::string asRead = "a,b'c";
    // The cleaned texts stand at code, both names, address, city, email and web; the postcode
    // between address and city stays as read.
    EXPECT_EQ(targetRows("select " + targetColumns + " from clienti"),
              (Rows{{cleaned, cleaned, cleaned, cleaned, asRead, cleaned, asRead, asRead, asRead, asRead, asRead,
                     asRead, asRead, cleaned, cleaned}}));
}

// A null or empty name is stored as one blank, while a name with characters in it is only cleaned,
// one for one: three commas give three blanks.
TEST_F(ContactImport, EmptyNameBecomesOneBlankAfterCleaning)
{
    struct Case {
        std::optional<std::string> name;
        std::string expected;
    };
    const std::vector<Case> cases = {{"", " "}, {std::nullopt, " "}, {",,,", "   "}, {"'", "`"}, {"  ", "  "}};
    std::vector<SourceRow> rows;
    Rows expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // C0 to C4 sort as text in the order of the cases, which the final selection relies on;
        // with an eleventh case, C10 would sort before C2.
        const std::string code = "C" + std::to_string(i);
        SourceRow row = contactRow(code, "");
        row[1] = cases[i].name;
        rows.push_back(row);
        expected.push_back({code, cases[i].expected, cases[i].expected});
    }
    prepare({customers(rows)});

    importKind(1);

    EXPECT_EQ(targetRows("select codice, RagioneSociale, nome from clienti order by codice"), expected);
}

// Nulls in the source read as empty text and go in as empty text, not as nulls.
TEST_F(ContactImport, NullColumnsBecomeEmptyTexts)
{
    SourceRow row(contactColumns().size(), std::nullopt);
    row[0] = "C1";
    prepare({customers({row})});

    importKind(1);

    // Fifteen target columns for fourteen source columns, as the name fills two, and those two
    // hold the blank that stands for an empty name. A real null would read as NULL and not match.
    Rows expected{std::vector<std::string>(15, "")};
    expected[0][0] = "C1";
    expected[0][1] = expected[0][2] = " ";
    EXPECT_EQ(targetRows("select " + targetColumns + " from clienti"), expected);
}

TEST_F(ContactImport, SecondRunAddsNothing)
{
    prepare({customers({contactRow("C1", "Uno"), contactRow("C2", "Due")})});

    importKind(1);
    // Whole rows are compared, so a second run that rewrote a column would show too; the count of
    // two below rules out a match of two empty results.
    const Rows afterFirst = targetRows("select * from clienti order by id");
    importKind(1);

    EXPECT_EQ(targetRows("select * from clienti order by id"), afterFirst);
    EXPECT_EQ(afterFirst.size(), 2u);
}

TEST_F(ContactImport, FailureAtTenthRowKeepsTheNineBefore)
{
    std::vector<SourceRow> rows;
    // The zero keeps text order equal to number order: unpadded, C10 would sort right after C1 and
    // the trigger would stop the import after one row instead of nine.
    for (int i = 1; i <= 12; ++i)
        rows.push_back(contactRow((i < 10 ? "C0" : "C") + std::to_string(i), "Nome"));
    prepare({customers(rows)}, "CREATE TRIGGER refuse_c10 BEFORE INSERT ON clienti WHEN NEW.codice = 'C10' "
                               "BEGIN SELECT RAISE(ABORT, 'codice C10 rifiutato'); END;");

    try {
        importKind(1);
        FAIL() << "the refused insert did not fail";
    } catch (const db::EDBEngineError& error) {
        EXPECT_NE(std::string(error.what()).find("codice C10 rifiutato"), std::string::npos) << error.what();
    }

    EXPECT_EQ(targetRows("select codice from clienti order by id"),
              (Rows{{"C01"}, {"C02"}, {"C03"}, {"C04"}, {"C05"}, {"C06"}, {"C07"}, {"C08"}, {"C09"}}));
}

// Only "Codice" is read of a row without a code, so a missing column shows at the first coded row.
TEST_F(ContactImport, MissingColumnFailsAtFirstRowWithCode)
{
    struct Case {
        const char* missingColumn;
        std::vector<std::string> codes;
        const char* error; // nullptr: no failure
    };
    const std::vector<Case> cases = {
        {"Partita iva", {"", ""}, nullptr},
        {"Partita iva", {"", "", "C1"}, "Query2: Field 'Partita iva' not found"},
        {"Città", {"C1"}, "Query2: Field 'Città' not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.missingColumn) + " missing, " + std::to_string(c.codes.size()) + " rows");
        std::vector<SourceRow> rows;
        for (const std::string& code : c.codes)
            rows.push_back(contactRow(code, "Nome"));
        prepare({testsupport::textTableWithout("Anagrafica Clienti", contactColumns(), c.missingColumn, rows)});
        if (c.error)
            expectFailure<db::EDatabaseError>([&] { importKind(1); }, c.error);
        else
            EXPECT_NO_THROW(importKind(1));
        EXPECT_EQ(targetRows("select codice from clienti"), Rows{});
    }
}

// The selection sorts by the code, so without that column it cannot even be opened.
TEST_F(ContactImport, MissingCodeColumnFailsAtTheSelection)
{
    // The table has no rows, so the failure cannot come from reading one; it is an engine error,
    // not a failed field lookup.
    prepare({testsupport::textTableWithout("Anagrafica Clienti", contactColumns(), "Codice", {})});
    EXPECT_THROW(importKind(1), db::EDBEngineError);
}
