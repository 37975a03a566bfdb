// The MSACCESS driver and the components above it on Access files made by the project's
// writer in a temporary folder, in each format.
#include "AccessFixtures.h"
#include "AccessSource.h"
#include "CursorRows.h"
#include "ErrorText.h"
#include "ItalianLocale.h"

#include "tests/support/ImportComponents.h"
#include "tests/support/TempFolder.h"

#include "db/DatabaseError.h"
#include "db/TDatabase.h"
#include "db/TQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using dbtest::column;
using dbtest::openAccess;
using dbtest::readAll;
using dbtest::Rows;
using dbtest::SourceFormat;
using mdbwriter::ColumnType;
using mdbwriter::Value;

namespace {

constexpr auto engineErrorText = dbtest::errorText<db::EDBEngineError>;

std::string repeated(const std::string& text, std::size_t times)
{
    std::string result;
    for (std::size_t i = 0; i < times; ++i)
        result += text;
    return result;
}

// Names the string type outright, so an empty string goes in as a value of its own and stays apart
// from std::nullopt, which stands for a field left unset.
Value text(const std::string& value)
{
    return value;
}

// GoogleTest builds a new fixture for each test and each entry of sourceFormats, so a test body
// runs three times, each time with a folder_ and a file of its own.
class AccessSource : public ::testing::TestWithParam<SourceFormat> {
protected:
    bool jet3() const { return GetParam().format == mdbwriter::Format::Jet3; }

    // The file name is the default of writeSource, so a second call in the same test would aim at
    // the same path. Tests that need several tables pass them in one call.
    std::filesystem::path write(std::vector<mdbwriter::Table> tables, const std::string& password = "")
    {
        return dbtest::writeSource(folder_.path(), dbtest::sourceDatabase(GetParam(), std::move(tables), password));
    }

    // Opens the file anew for each statement. The temporaries last until the end of the return
    // statement, so readAll has copied the rows out before cursor and connection go.
    Rows select(const std::filesystem::path& file, const std::string& statement)
    {
        return readAll(*openAccess(file)->select(statement, {}));
    }

    // As a member it outlives whatever connection a test body opens on a file inside it.
    testsupport::TempFolder folder_;
};

// The article table of the old program, with one column of each kind the writer makes.
mdbwriter::Table articles(std::vector<std::vector<Value>> rows)
{
    return {"Magazzino articoli",
            {{"Codice", ColumnType::Text, 20},
             {"Descrizione", ColumnType::Text, 255},
             {"Unità di misura", ColumnType::Text, 10},
             {"Codice iva", ColumnType::Long},
             {"Prezzo", ColumnType::Double},
             {"Attivo", ColumnType::Boolean},
             {"Note", ColumnType::Memo}},
            std::move(rows)};
}

} // namespace

// The name becomes the end of the test name, as in Formats/AccessSource.LeavesTheFileAsItWas/Jet4.
// GoogleTest needs these names unique and free of spaces and punctuation, which a new entry in
// sourceFormats must respect.
INSTANTIATE_TEST_SUITE_P(Formats, AccessSource, ::testing::ValuesIn(dbtest::sourceFormats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(AccessSource, ReadsEachKindOfValueAsText)
{
    // The rows gather the edge cases: unset fields beside empty texts, a text of spaces only, both
    // ends of the 32-bit range, a memo of 5000 accented letters and one with a line break.
    std::vector<std::vector<Value>> rows = {
        {text("A1"), text("Città di Castello, perché sì"), text("N."), 22, 20.0, true, text("Nota breve")},
        {text("A2"), std::nullopt, text(""), std::nullopt, std::nullopt, false, std::nullopt},
        {text("A3"), text("€ 10,50 l'uno – «offerta»"), text("Kg"), INT32_MIN, 1234.5, true, text(repeated("è", 5000))},
        {text("A4"), text("ÀÉÎÕÛ äöü ß"), text("pz"), 0, 0.1, false, text("")},
        {text("A5"), text("    "), text("m²"), -7, -3.0, true, text("riga 1\r\nriga 2")},
        {text("A6"), text("1e20"), text("l"), INT32_MAX, 1e20, false, text("Ünïcödé")},
    };
    // Jet 3 keeps text in a one-byte code page, which has no room for Polish, Japanese, Greek and
    // Cyrillic letters together. Jet 4 keeps Unicode, so this row is for it alone.
    if (!jet3())
        rows.push_back({text("A7"), text("Łódź 日本語 Ωμέγα"), text("шт"), 1, 2.5, true, text("Ђ€ 漢字")});
    const auto file = write({articles(rows)});

    const Rows read = select(file, "select * from [MAGAZZINO ARTICOLI] order by [CODICE]");
    // Unset and empty fields both read as "", yes/no as "1" or "0". Doubles take a short form:
    // 20.0 gives "20" and 1e20 gives "1e+20".
    Rows expected = {
        {"A1", "Città di Castello, perché sì", "N.", "22", "20", "1", "Nota breve"},
        {"A2", "", "", "", "", "0", ""},
        {"A3", "€ 10,50 l'uno – «offerta»", "Kg", "-2147483648", "1234.5", "1", repeated("è", 5000)},
        {"A4", "ÀÉÎÕÛ äöü ß", "pz", "0", "0.1", "0", ""},
        {"A5", "    ", "m²", "-7", "-3", "1", "riga 1\r\nriga 2"},
        {"A6", "1e20", "l", "2147483647", "1e+20", "0", "Ünïcödé"},
    };
    if (!jet3())
        expected.push_back({"A7", "Łódź 日本語 Ωμέγα", "шт", "1", "2.5", "1", "Ђ€ 漢字"});
    EXPECT_EQ(read, expected);
    // The statement is in lower case, yet the column names must come back spelled as the file has
    // them.
    EXPECT_EQ(openAccess(file)->select("select * from [magazzino articoli]", {})->columnNames(),
              (std::vector<std::string>{"Codice", "Descrizione", "Unità di misura", "Codice iva", "Prezzo", "Attivo",
                                        "Note"}));
}

TEST_P(AccessSource, OrdersByTextWithoutLetterCaseAndKeepsTiesInFileOrder)
{
    const std::vector<std::optional<std::string>> codes = {"9",          "10", "b", "A", "a", "B",
                                                           std::nullopt, "É",  "e", "",  "é", "ä"};
    mdbwriter::Table table{"Anagrafica Clienti", {{"Codice", ColumnType::Text, 20}, {"Riga", ColumnType::Long}}, {}};
    // Riga holds the place of the row in the file, counted from 1, so the expected lists can tell
    // equal codes apart. "A" and "a" are rows 4 and 5 and must stay in that order; the unset code
    // of row 7 ties with the empty one of row 10.
    for (std::size_t i = 0; i < codes.size(); ++i)
        table.rows.push_back({codes[i] ? Value(*codes[i]) : std::nullopt, static_cast<std::int32_t>(i + 1)});
    const auto file = write({table});

    // Text order of the folded codes: empty first, "10" before "9", "e" before "ä" before "é".
    EXPECT_EQ(column(select(file, "select * from [Anagrafica Clienti] order by codice"), 1),
              (std::vector<std::string>{"7", "10", "2", "1", "4", "5", "3", "6", "9", "12", "8", "11"}));
    // Without an order by the rows come as the file holds them.
    EXPECT_EQ(column(select(file, "select * from [Anagrafica Clienti]"), 1),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
}

TEST_P(AccessSource, FindsTablesAndColumnsWhateverTheLetterCaseOfTheirAccents)
{
    const auto file = write({{"Località",
                              {{"Città", ColumnType::Text, 40}, {"Unità di misura", ColumnType::Text, 10}},
                              {{text("Forlì"), text("Kg")}, {text("Ascoli"), text("pz")}, {text("Èze"), text("l")}}}});
    // The statements change the case of the accented letters too, and the second does without
    // brackets, so folding only A to Z would not be enough.
    for (const char* statement : {"select * from [LOCALITÀ] order by [CITTÀ]", "select * from località order by città",
                                  "select * from [Località] order by [Città]"}) {
        SCOPED_TRACE(statement);
        // The pointer from openAccess is gone once this statement ends, while the cursor is read
        // below. The cursor therefore has to keep what it needs from the connection.
        const auto cursor = openAccess(file)->select(statement, {});
        EXPECT_EQ(cursor->columnNames(), (std::vector<std::string>{"Città", "Unità di misura"}));
        // "Èze" comes last because its folded first letter sorts after the plain letters, not
        // beside "e".
        EXPECT_EQ(column(readAll(*cursor), 0), (std::vector<std::string>{"Ascoli", "Forlì", "Èze"}));
    }
    const std::string message = engineErrorText([&] { select(file, "select * from [Localita] order by Citta"); });
    EXPECT_NE(message.find("'Localita'"), std::string::npos) << "accents count: " << message;
}

TEST_P(AccessSource, RefusesAMemoLongerThanItReadsRatherThanCutIt)
{
    // "€" takes three bytes in UTF-8, so these memos fill the longest text exactly and by one more.
    const std::string longest = repeated("€", 64 * 1024);
    // The limit counts bytes: 65536 signs of three bytes make 196608, and one more sign makes
    // 196611. Each memo has its own table, so the refusal of one cannot hide the reading of the
    // other.
    const auto file = write({{"Lunghe", {{"Note", ColumnType::Memo}}, {{text(longest)}}},
                             {"Troppo lunghe", {{"Note", ColumnType::Memo}}, {{text(longest + "€")}}}});

    EXPECT_EQ(select(file, "select * from Lunghe"), (Rows{{longest}}));
    // select both runs the statement and reads the rows, so the error may come at either step.
    const std::string message = engineErrorText([&] { select(file, "select * from [Troppo lunghe]"); });
    EXPECT_NE(message.find("'Note'"), std::string::npos) << message;
    EXPECT_NE(message.find("'Troppo lunghe'"), std::string::npos) << message;
}

TEST_P(AccessSource, ReadsNumbersTheSameWhateverTheUsersLocale)
{
    // Written before the locale changes, so only the reading runs under it.
    const auto file = write({{"Prezzi", {{"Prezzo", ColumnType::Double}}, {{1234.5}, {0.25}, {-1e-5}}}});
    USE_ITALIAN_LOCALE(italian);
    // Italian would write 1234,5 with a comma; the text must keep the point.
    EXPECT_EQ(select(file, "select * from Prezzi"), (Rows{{"1234.5"}, {"0.25"}, {"-1e-05"}}));
}

TEST_P(AccessSource, ReadsATableLargerThanOneUsageMapWindow)
{
    // Some thousand pages in either format: more than one inline usage map covers.
    constexpr int rowCount = 20000;
    mdbwriter::Table table{
        "Anagrafica Fornitori", {{"Codice", ColumnType::Text, 10}, {"Indirizzo", ColumnType::Text, 200}}, {}};
    // The rows go in from the highest code down, so a read that skipped the sorting would fail.
    // The zeros in front make text order agree with number order: "F00009" comes before "F00010".
    // A row has 152 characters, about three million in the table.
    for (int i = rowCount; i > 0; --i) {
        char code[16];
        std::snprintf(code, sizeof code, "F%05d", i);
        table.rows.push_back({text(code), text(repeated("Via Garibaldi ", 10) + code)});
    }
    const auto file = write({table});

    const std::vector<std::string> codes =
        column(select(file, "select * from [Anagrafica Fornitori] order by Codice"), 0);
    // An assertion that stops the test, since front() and back() below need a list that is not
    // empty.
    ASSERT_EQ(codes.size(), static_cast<std::size_t>(rowCount));
    // is_sorted lets equal neighbours pass, so a row read twice is left to the next check, which
    // in turn relies on the order to bring equal codes together.
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << "every row once";
    EXPECT_EQ(codes.front(), "F00001");
    EXPECT_EQ(codes.back(), "F20000");
}

TEST_P(AccessSource, LeavesTheFileAsItWas)
{
    // A memo of 9000 characters does not fit one page of either format, so reading it has to
    // follow the value across pages.
    const auto file = write(
        {articles({{text("A1"), text("Vite"), text("pz"), 22, 0.5, true, text(repeated("x", 9000))}})}, "Segreto");
    const std::string before = dbtest::fileBytes(file);
    const auto modified = std::filesystem::last_write_time(file);
    {
        // The inner block closes the connection before the comparison, so a change made on closing
        // would show as well.
        auto connection = openAccess(file, "Segreto");
        readAll(*connection->select("select * from [Magazzino articoli] order by Codice", {}));
        readAll(*connection->select("select * from MSysObjects", {}));
        EXPECT_THROW(connection->execute("delete from [Magazzino articoli]", {}), db::EDBEngineError);
    }
    EXPECT_EQ(dbtest::fileBytes(file), before);
    // The time catches a rewrite with the same bytes, which the comparison above would miss.
    EXPECT_EQ(std::filesystem::last_write_time(file), modified);
}

TEST_P(AccessSource, ComponentsReadTheSourceAsTheImportDoes)
{
    const auto file = write({articles({{text("B2"), text("Bullone"), text("Kg"), 10, 1.5, true, std::nullopt},
                                       {text("A1"), text("Vite"), std::nullopt, 22, 0.25, false, text("nota")}})},
                            "Segreto");
    // Database2 and Query2 as the main window sets them, with the lines the connection test writes.
    testsupport::ImportComponents components(file, folder_.path(), "Segreto");
    db::TDatabase& source = components.Database2;
    db::TQuery& query = components.Query2;
    query.SetSQL("select * from [Magazzino articoli] order by codice");
    // Opening the query is what connects the database: nothing here opens Database2 itself.
    query.Open();
    ASSERT_TRUE(source.Connected());
    ASSERT_FALSE(query.IsEmpty());

    std::vector<std::string> seen;
    query.First();
    while (!query.Eof()) {
        // The field names differ in case from those in the file, and the number in "Codice iva" is
        // read as text. The unset unit of A1 leaves nothing between its bars: "A1||22|nota".
        seen.push_back(query.FieldByName("CODICE").AsString() + "|" + query.FieldByName("unità di misura").AsString() +
                       "|" + query.FieldByName("Codice IVA").AsString() + "|" + query.FieldByName("note").AsString());
        query.Next();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A1||22|nota", "B2|Kg|10|"}));
    EXPECT_EQ(dbtest::errorText<db::EDatabaseError>([&] { query.FieldByName("Partita iva"); }),
              "Query2: Field 'Partita iva' not found");
    query.Close();
    EXPECT_FALSE(source.Connected()) << "KeepConnection is off";

    // Clearing first drops the password given at the start. The new one differs from "Segreto"
    // only in its first letter, and the failed Open must not leave the database connected.
    source.Params().Clear();
    source.Params().Add("DATABASE NAME=" + file.string());
    source.Params().Add("OPEN MODE=READ/WRITE");
    source.Params().Add("PASSWORD=segreto");
    EXPECT_THROW(query.Open(), db::EDBEngineError);
    EXPECT_FALSE(source.Connected());
}
