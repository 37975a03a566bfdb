/*
 * Runs importArticles on generated source tables and checks the rows it leaves in articoli,
 * giacenze and righelistino. A test first calls prepare with the source tables and the SQL that
 * fills the target, then importAll, and then reads the target back with targetRows. Triggers
 * placed in the target force a failure at a chosen article, to show which rows stay and which are
 * undone. Tests that loop over cases call prepare again in each round, so the expected rows are
 * those of that case alone.
 */
#include "tests/import/ImportTest.h"

#include "db/DatabaseError.h"
#include "import/ArticleImport.h"

using testsupport::articleColumns;
using testsupport::articleRow;
using testsupport::SourceRow;
using testsupport::textTable;

namespace {

// Builds the source table under the name that the import selects from.
mdbwriter::Table articles(const std::vector<SourceRow>& rows)
{
    return textTable("Magazzino articoli", articleColumns(), rows);
}

// Makes the codes A01, A02 and so on. The zero keeps text order equal to number order up to 99:
// without it, A10 would sort before A2 and the tenth article would not come tenth.
std::vector<SourceRow> numberedArticles(int count)
{
    std::vector<SourceRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back(articleRow((i < 10 ? "A0" : "A") + std::to_string(i)));
    return rows;
}

// With this set-up a completely imported article shows the counts "2" and "1" in
// articlesWithTheirRows.
const char* const twoWarehousesOneList = "INSERT INTO magazzini (id, nome) VALUES (1, 'Sede'), (2, 'Negozio');"
                                         "INSERT INTO listini (id) VALUES (1);";

// Each article with the number of its stock and price-list rows.
const char* const articlesWithTheirRows =
    "select a.codice, a.descrizione, (select count(*) from giacenze g where g.idarticolo = a.id),"
    " (select count(*) from righelistino r where r.idarticolo = a.id) from articoli a order by a.id";

} // namespace

class ArticleImport : public ImportTest {
protected:
    void importAll()
    {
        // Query2 reads the source, as the missing-column errors under its name show. The other two
        // queries and the database work on the target.
        auto& c = components();
        import::importArticles(c.Query2, c.Query1, c.Query3, c.Database1);
    }
};

// Adds the file format as a parameter to the same fixture, so one test body runs for both kinds of
// source file.
class ArticleFormats : public ArticleImport, public ::testing::WithParamInterface<mdbwriter::Format> {};

TEST_P(ArticleFormats, CopiesEveryColumnAndAddsStockAndPriceListRows)
{
    // The values are chosen to be changed on the way: a comma in a description becomes a blank, so
    // "Vite, 3mm" ends with two blanks in the middle, an apostrophe becomes a backtick, and the
    // VAT code "10,5" is read as 10.5.
    prepare({articles({articleRow("A1", "Vite, 3mm", "pz", "22"), articleRow("B2", "Dado l'esagonale", "kg", "10,5")})},
            "INSERT INTO magazzini (id, nome) VALUES (1, 'Sede'), (2, 'Negozio');"
            "INSERT INTO listini (id) VALUES (1), (2);",
            GetParam());

    importAll();

    EXPECT_EQ(targetRows("select id, codice, descrizione, aliquotaiva, um from articoli order by id"),
              (Rows{{"1", "A1", "Vite  3mm", "22.0", "pz"}, {"2", "B2", "Dado l`esagonale", "10.5", "kg"}}));
    // Two articles and two warehouses give four rows, written article by article, with a stock of
    // zero.
    EXPECT_EQ(targetRows("select idarticolo, idmagazzino, giacenza from giacenze order by id"),
              (Rows{{"1", "1", "0.0"}, {"1", "2", "0.0"}, {"2", "1", "0.0"}, {"2", "2", "0.0"}}));
    // The price-list rows repeat the article's code beside its id, and their four amounts start at
    // zero.
    EXPECT_EQ(targetRows("select idlistino, idarticolo, Articolo, costo, sconto, ricarico, prezzo from righelistino "
                         "order by id"),
              (Rows{{"1", "1", "A1", "0.0", "0.0", "0.0", "0.0"},
                    {"2", "1", "A1", "0.0", "0.0", "0.0", "0.0"},
                    {"1", "2", "B2", "0.0", "0.0", "0.0", "0.0"},
                    {"2", "2", "B2", "0.0", "0.0", "0.0", "0.0"}}));
    // The import must close the queries it opened, also when it succeeds.
    EXPECT_FALSE(components().Query2.Active());
    EXPECT_FALSE(components().Query3.Active());
}

INSTANTIATE_TEST_SUITE_P(Formats, ArticleFormats, ::testing::Values(mdbwriter::Format::Jet3, mdbwriter::Format::Jet4),
                         [](const auto& info) { return formatName(info.param); });

// Which source rows become articles, given what "articoli" holds already.
TEST_F(ArticleImport, InsertsNewCodesOnlyAndLeavesExistingArticlesAlone)
{
    struct Case {
        const char* what;
        std::vector<SourceRow> source;
        const char* existing;
        Rows expected; // codice, descrizione, stock rows, price-list rows, by id
    };
    // In the case of A2, the existing article has id 7, so the new ones get higher ids and are
    // listed after it although A1 sorts first. Its counts stay "1" and "0": the import does not
    // fill in rows for an article it did not insert. In the last case "A,1" does not match "A 1",
    // so both remain.
    const std::vector<Case> cases = {
        {"empty table", {}, "", {}},
        {"empty codes are skipped, whatever else the row holds",
         {articleRow("", "Senza codice"), {std::nullopt, "Nullo", "pz", "22"}, articleRow("A1", "Primo")},
         "",
         {{"A1", "Primo", "2", "1"}}},
        {"a code of blanks is a code", {articleRow(" ", "Blank")}, "", {{" ", "Blank", "2", "1"}}},
        {"an existing article keeps its rows, even when some are missing",
         {articleRow("A1", "Nuovo"), articleRow("A2", "Nuovo"), articleRow("A3", "Nuovo")},
         "INSERT INTO articoli (id, codice, descrizione) VALUES (7, 'A2', 'Esistente');"
         "INSERT INTO giacenze (idarticolo, idmagazzino, giacenza) VALUES (7, 1, 5);",
         {{"A2", "Esistente", "1", "0"}, {"A1", "Nuovo", "2", "1"}, {"A3", "Nuovo", "2", "1"}}},
        {"the code is looked up as read, not cleaned",
         {articleRow("A,1", "Nuovo")},
         "INSERT INTO articoli (codice, descrizione) VALUES ('A 1', 'Esistente');",
         {{"A 1", "Esistente", "0", "0"}, {"A,1", "Nuovo", "2", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The warehouses and the price list are inserted first, then what the case itself adds to
        // the target.
        prepare({articles(c.source)}, std::string(twoWarehousesOneList) + c.existing);
        importAll();
        EXPECT_EQ(targetRows(articlesWithTheirRows), c.expected);
        EXPECT_FALSE(components().Query2.Active());
    }
}

TEST_F(ArticleImport, FirstOfTwoRowsWithTheSameCodeWins)
{
    prepare({articles({articleRow("A1", "uno"), articleRow("A1", "due")})}, twoWarehousesOneList);
    // Sorting by code does not settle which of two equal codes comes first. The test therefore
    // asks the source in the same order and expects that description, instead of assuming "uno".
    const std::string first =
        sourceRows("select * from [Magazzino articoli] order by codice", {"Descrizione"}).front().front();

    importAll();

    EXPECT_EQ(targetRows(articlesWithTheirRows), (Rows{{"A1", first, "2", "1"}}));
}

// Only the description is cleaned; the code and the unit go in as read. Defaults come after cleaning.
TEST_F(ArticleImport, CleansTheDescriptionAndFillsEmptyValues)
{
    // Empty and NULL values get the same defaults: a blank, "N." and 20. In D3 the commas become
    // three blanks, which count as a value, so no default replaces them. The unit " " is likewise
    // kept.
    prepare({articles({
                {"D1", "", "", ""},
                {"D2", std::nullopt, std::nullopt, std::nullopt},
                {"D3", ",,,", "pz", "4"},
                {"D4", "l'olio, extra", "m,'q", "22"},
                {"D,'5", "x", " ", "22"},
            })},
            "INSERT INTO listini (id) VALUES (1);");

    importAll();

    // The single price list gives one joined row per article. Its Articolo column must hold the
    // code as read, so "D,'5" keeps its comma and apostrophe.
    EXPECT_EQ(targetRows("select a.codice, a.descrizione, a.um, a.aliquotaiva, r.Articolo from articoli a"
                         " join righelistino r on r.idarticolo = a.id order by a.codice"),
              (Rows{{"D,'5", "x", " ", "22.0", "D,'5"},
                    {"D1", " ", "N.", "20.0", "D1"},
                    {"D2", " ", "N.", "20.0", "D2"},
                    {"D3", "   ", "pz", "4.0", "D3"},
                    {"D4", "l`olio  extra", "m,'q", "22.0", "D4"}}));
}

TEST_F(ArticleImport, VatCodeIsReadAsANumberWithPointOrComma)
{
    // Blanks around a number are accepted, and "0" stays 0 instead of becoming the default of 20,
    // which is for empty values.
    prepare({articles({articleRow("V1", "x", "pz", "22"), articleRow("V2", "x", "pz", "10,5"),
                       articleRow("V3", "x", "pz", "10.5"), articleRow("V4", "x", "pz", " 4 "),
                       articleRow("V5", "x", "pz", "0")})});

    importAll();

    EXPECT_EQ(targetRows("select codice, aliquotaiva from articoli order by codice"),
              (Rows{{"V1", "22.0"}, {"V2", "10.5"}, {"V3", "10.5"}, {"V4", "4.0"}, {"V5", "0.0"}}));
}

TEST_F(ArticleImport, VatCodeThatIsNoNumberStopsAtItsArticle)
{
    // The single blank is not an empty value, so it is refused and does not get the default;
    // "1,2,5" has one separator too many.
    for (const std::string vatCode : {"22%", "A", " ", "1,2,5"}) {
        SCOPED_TRACE(vatCode);
        prepare({articles({articleRow("A1"), articleRow("A2", "Secondo", "pz", vatCode), articleRow("A3")})},
                twoWarehousesOneList);

        expectFailure<db::EDatabaseError>([&] { importAll(); },
                                          "Articolo 'A2': il codice IVA '" + vatCode + "' non è un numero");

        // A1 was finished before the failure and stays. A2 is not inserted, and A3 is not reached.
        EXPECT_EQ(targetRows(articlesWithTheirRows), (Rows{{"A1", "Articolo", "2", "1"}}));
        // The query above starts from articoli and cannot show stock rows without an article, so
        // the whole table is counted too: 2 rows, both for A1.
        EXPECT_EQ(targetRows("select count(*) from giacenze"), Rows{{"2"}});
    }
}

// Each new article gets one stock row per warehouse and one row per price list, in id order,
// all pointing at the id that "articoli" gave it.
TEST_F(ArticleImport, OneStockRowPerWarehouseAndOneRowPerPriceList)
{
    struct Case {
        std::vector<int> warehouses;
        std::vector<int> priceLists;
    };
    // Either side may be empty without affecting the other. The warehouses 1, 2 and 5 have a gap,
    // so a row numbered by counting would show 3 in place of 5.
    const std::vector<Case> cases = {{{}, {1, 2}}, {{1, 2}, {}}, {{1, 2, 5}, {1, 2}}, {{}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.warehouses) + " " + ::testing::PrintToString(c.priceLists));
        // An id once given is not given again: the first new article gets 3, not 2.
        std::string existing = "INSERT INTO articoli (codice) VALUES ('OLD'), ('GONE');"
                               "DELETE FROM articoli WHERE codice = 'GONE';";
        // Written in reverse, so that only the lookups' order makes them come out in id order.
        for (auto id = c.warehouses.rbegin(); id != c.warehouses.rend(); ++id)
            existing += "INSERT INTO magazzini (id, nome) VALUES (" + std::to_string(*id) + ", 'M');";
        for (auto id = c.priceLists.rbegin(); id != c.priceLists.rend(); ++id)
            existing += "INSERT INTO listini (id) VALUES (" + std::to_string(*id) + ");";
        prepare({articles({articleRow("A1"), articleRow("A2")})}, existing);

        importAll();

        Rows stock;
        Rows priceListRows;
        // Builds the expected rows in the order of writing: article by article, and within an
        // article by warehouse or price list. The actual rows are read by their own id, so a
        // different order of writing would fail.
        for (const auto& [articleId, code] : {std::pair{"3", "A1"}, std::pair{"4", "A2"}}) {
            for (int warehouse : c.warehouses)
                stock.push_back({articleId, std::to_string(warehouse), "0.0"});
            for (int priceList : c.priceLists)
                priceListRows.push_back({std::to_string(priceList), articleId, code, "0.0", "0.0", "0.0", "0.0"});
        }
        EXPECT_EQ(targetRows("select id, codice from articoli order by id"),
                  (Rows{{"1", "OLD"}, {"3", "A1"}, {"4", "A2"}}));
        EXPECT_EQ(targetRows("select idarticolo, idmagazzino, giacenza from giacenze order by id"), stock);
        EXPECT_EQ(targetRows("select idlistino, idarticolo, Articolo, costo, sconto, ricarico, prezzo"
                             " from righelistino order by id"),
                  priceListRows);
    }
}

TEST_F(ArticleImport, SecondRunAddsNothing)
{
    prepare({articles({articleRow("A1"), articleRow("A2")})}, twoWarehousesOneList);

    importAll();
    const Rows afterFirst = targetRows(articlesWithTheirRows);
    importAll();

    EXPECT_EQ(targetRows(articlesWithTheirRows), afterFirst);
    // Two empty results would also be equal, so this makes sure that the first run did import the
    // articles.
    EXPECT_EQ(afterFirst.size(), 2u);
}

TEST_F(ArticleImport, FailureAtTenthArticleKeepsTheNineBeforeWithTheirRows)
{
    // The trigger aborts the insert of A10, so the engine itself reports the failure in the middle
    // of the run; A11 and A12 are there to show that the import stops.
    prepare({articles(numberedArticles(12))},
            std::string(twoWarehousesOneList) +
                "CREATE TRIGGER refuse_a10 BEFORE INSERT ON articoli WHEN NEW.codice = 'A10' "
                "BEGIN SELECT RAISE(ABORT, 'articolo A10 rifiutato'); END;");

    try {
        importAll();
        FAIL() << "the refused insert did not fail";
    } catch (const db::EDBEngineError& error) {
        // Checks for the trigger's own text within the message, which must survive on its way
        // through the driver.
        EXPECT_NE(std::string(error.what()).find("articolo A10 rifiutato"), std::string::npos) << error.what();
    }

    Rows expected;
    // The nine codes before A10 are made by the same function, so they match the source; row[0] is
    // the code.
    for (const SourceRow& row : numberedArticles(9))
        expected.push_back({*row[0], "Articolo", "2", "1"});
    EXPECT_EQ(targetRows(articlesWithTheirRows), expected);
}

// An article lands with all its rows or not at all, so that a later run can still complete it.
TEST_F(ArticleImport, ArticleWhoseThirdStockRowFailsLeavesNoTrace)
{
    // The refusal comes at warehouse 5 of A2, when the article and its stock rows for warehouses 1
    // and 2 are already written. Those must be undone together.
    prepare({articles({articleRow("A1"), articleRow("A2"), articleRow("A3")})},
            "INSERT INTO magazzini (id, nome) VALUES (1, 'A'), (2, 'B'), (5, 'C');"
            "INSERT INTO listini (id) VALUES (1);"
            "CREATE TRIGGER refuse_third BEFORE INSERT ON giacenze"
            " WHEN NEW.idmagazzino = 5 AND NEW.idarticolo = (SELECT id FROM articoli WHERE codice = 'A2')"
            " BEGIN SELECT RAISE(ABORT, 'giacenza rifiutata'); END;");

    EXPECT_THROW(importAll(), db::EDBEngineError);

    EXPECT_EQ(targetRows(articlesWithTheirRows), (Rows{{"A1", "Articolo", "3", "1"}}));
    // Three stock rows and one price-list row are A1's alone. Rows left over from A2 would raise
    // these counts even though its article is gone.
    EXPECT_EQ(targetRows("select count(*) from giacenze"), Rows{{"3"}});
    EXPECT_EQ(targetRows("select count(*) from righelistino"), Rows{{"1"}});

    // With the cause removed, the second run skips A1, which exists, and imports A2 and A3 in
    // full. Had A2's article row stayed behind, it would be skipped too and remain incomplete.
    changeTarget("DROP TRIGGER refuse_third;");
    importAll();

    EXPECT_EQ(targetRows(articlesWithTheirRows),
              (Rows{{"A1", "Articolo", "3", "1"}, {"A2", "Articolo", "3", "1"}, {"A3", "Articolo", "3", "1"}}));
}

// Without the new article's id no stock or price-list row can point at it.
TEST_F(ArticleImport, ArticleNotFoundAfterItsInsertFailsWithoutRows)
{
    // The trigger changes the code right after the insert, so looking A2 up by its code finds
    // nothing although the insert succeeded.
    prepare({articles({articleRow("A1"), articleRow("A2"), articleRow("A3")})},
            std::string(twoWarehousesOneList) +
                "CREATE TRIGGER rename_a2 AFTER INSERT ON articoli WHEN NEW.codice = 'A2'"
                " BEGIN UPDATE articoli SET codice = 'A2-altrove' WHERE id = NEW.id; END;");

    expectFailure<db::EDBEngineError>([&] { importAll(); },
                                      "Articolo 'A2': appena inserito, non si ritrova nella tabella articoli");

    // The renamed row "A2-altrove" must be gone as well, which shows that the insert was rolled
    // back and not just left without its rows.
    EXPECT_EQ(targetRows(articlesWithTheirRows), (Rows{{"A1", "Articolo", "2", "1"}}));
    EXPECT_EQ(targetRows("select count(*) from giacenze"), Rows{{"2"}});
    EXPECT_EQ(targetRows("select count(*) from righelistino"), Rows{{"1"}});
}

// Only "Codice" is read of a row without a code, so a missing column shows at the first coded row.
TEST_F(ArticleImport, MissingColumnFailsAtFirstRowWithCode)
{
    struct Case {
        const char* missingColumn;
        std::vector<std::string> codes;
        const char* error; // nullptr: no failure
    };
    // The first two cases lack the same column. With two empty codes the run succeeds, because
    // neither row is read further; the added "A1" then makes it fail.
    const std::vector<Case> cases = {
        {"Codice iva", {"", ""}, nullptr},
        {"Codice iva", {"", "", "A1"}, "Query2: Field 'Codice iva' not found"},
        {"Unità di misura", {"A1"}, "Query2: Field 'Unità di misura' not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.missingColumn) + " missing, " + std::to_string(c.codes.size()) + " rows");
        std::vector<SourceRow> rows;
        for (const std::string& code : c.codes)
            rows.push_back(articleRow(code));
        prepare({testsupport::textTableWithout("Magazzino articoli", articleColumns(), c.missingColumn, rows)},
                twoWarehousesOneList);
        if (c.error)
            expectFailure<db::EDatabaseError>([&] { importAll(); }, c.error);
        else
            EXPECT_NO_THROW(importAll());
        // The missing column is met while the row is being read, before its insert, so articoli
        // stays empty in the failing cases too.
        EXPECT_EQ(targetRows("select codice from articoli"), Rows{});
    }
}

// The selection sorts by the code, so without that column it cannot even be opened.
TEST_F(ArticleImport, MissingCodeColumnFailsAtTheSelection)
{
    // The table has no rows, so the error can come only from opening the selection and not from
    // reading a field.
    prepare({testsupport::textTableWithout("Magazzino articoli", articleColumns(), "Codice", {})});
    EXPECT_THROW(importAll(), db::EDBEngineError);
}
