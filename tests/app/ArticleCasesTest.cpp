// Which source rows become articles, how they are filled and which stock and price-list rows
// they get, driven through the window.

#include "ImportWindowFixture.h"

#include <optional>

namespace {

using testsupport::articleRow;
using testsupport::SourceRow;

// One import scenario: the source rows, the target before the run and the articles it must hold
// afterwards.
struct ArticleCase {
    const char* what;
    std::vector<SourceRow> source;
    std::string target; // warehouses, price lists and articles there before the run
    // Each row holds code, description, unit, VAT rate, warehouse ids, and price lists as
    // id=Articolo. Articles that were there before the run come first, then the new ones in import
    // order.
    Rows expected;      // articlesWithTheirRows
};

constexpr const char* twoWarehouses = "insert into magazzini (id, nome) values (1, 'Sede'), (2, 'Negozio');";
constexpr const char* onePriceList = "insert into listini (id) values (1);";
// Has to stay above articleCases, which copies it: both are initialized at run time, in the order
// they are defined.
const std::string twoWarehousesOnePriceList = std::string(twoWarehouses) + onePriceList;

// Unlike a contact's code, an article's code is not cleaned, so "C,1" is new although "C 1"
// exists. The default description applies only to an empty text: ",,," becomes three blanks and is
// kept, while "" becomes one blank. An empty VAT code becomes "20" and reads back as "20.0".
// Article A2 has stock in warehouse 2 only and no price-list row, and it must stay so, because an
// existing code is skipped before any row is added. The second "D" is skipped likewise, since the
// first was committed before it is looked up.
const ArticleCase articleCases[] = {
    {"an empty table", {}, twoWarehousesOnePriceList, {}},
    {"rows without a code are skipped, a code of blanks is a code",
     {articleRow("", "Senza codice"), articleRow(std::nullopt, "Nullo"), articleRow(" ", "Blank"),
      articleRow("A1", "Primo")},
     twoWarehousesOnePriceList,
     {{" ", "Blank", "pz", "22.0", "1 2", "1= "}, {"A1", "Primo", "pz", "22.0", "1 2", "1=A1"}}},
    {"an existing article keeps its rows, even with some missing",
     {articleRow("A1"), articleRow("A2"), articleRow("A3")},
     twoWarehousesOnePriceList +
         "insert into articoli (id, codice, descrizione, um, aliquotaiva) values (7, 'A2', 'Esistente', 'kg', 4);"
         "insert into giacenze (idarticolo, idmagazzino, giacenza) values (7, 2, 5);",
     {{"A2", "Esistente", "kg", "4.0", "2", ""},
      {"A1", "Articolo", "pz", "22.0", "1 2", "1=A1"},
      {"A3", "Articolo", "pz", "22.0", "1 2", "1=A3"}}},
    {"the code is used as read, so codes that differ in a comma or an apostrophe are different articles",
     {articleRow("A 1", "spazio"), articleRow("A,1", "virgola"), articleRow("B'1", "apostrofo"),
      articleRow("B`1", "accento"), articleRow("C,1", "nuovo")},
     twoWarehousesOnePriceList + "insert into articoli (codice, descrizione) values ('C 1', 'Esistente');",
     {{"C 1", "Esistente", "NULL", "NULL", "", ""},
      {"A 1", "spazio", "pz", "22.0", "1 2", "1=A 1"},
      {"A,1", "virgola", "pz", "22.0", "1 2", "1=A,1"},
      {"B'1", "apostrofo", "pz", "22.0", "1 2", "1=B'1"},
      {"B`1", "accento", "pz", "22.0", "1 2", "1=B`1"},
      {"C,1", "nuovo", "pz", "22.0", "1 2", "1=C,1"}}},
    {"of two rows with the same code the first is imported, with its rows",
     {articleRow("D", "primo"), articleRow("D", "secondo")},
     twoWarehousesOnePriceList,
     {{"D", "primo", "pz", "22.0", "1 2", "1=D"}}},
    {"empty values get their defaults, the description after cleaning; the unit is not cleaned",
     {articleRow("E1", "", "", ""), articleRow("E2", std::nullopt, std::nullopt, std::nullopt),
      articleRow("E3", ",,,", "pz", "4"), articleRow("E4", "l'olio, extra", "m,'q", "22"),
      articleRow("E5", "x", " ", "22")},
     onePriceList,
     {{"E1", " ", "N.", "20.0", "", "1=E1"},
      {"E2", " ", "N.", "20.0", "", "1=E2"},
      {"E3", "   ", "pz", "4.0", "", "1=E3"},
      {"E4", "l`olio  extra", "m,'q", "22.0", "", "1=E4"},
      {"E5", "x", " ", "22.0", "", "1=E5"}}},
    {"no warehouse: price-list rows only",
     {articleRow("A1")},
     "insert into listini (id) values (1), (2);",
     {{"A1", "Articolo", "pz", "22.0", "", "1=A1 2=A1"}}},
    {"no price list: stock rows only",
     {articleRow("A1")},
     twoWarehouses,
     {{"A1", "Articolo", "pz", "22.0", "1 2", ""}}},
};

} // namespace

class ArticleCases : public ImportWindowTest {};

// Runs every case twice on the same target and expects the same rows both times, which shows that
// the second run finds each code and skips it.
TEST_F(ArticleCases, EachCaseGivesItsArticlesWithTheirRowsAndASecondRunAddsNothing)
{
    for (const ArticleCase& c : articleCases) {
        SCOPED_TRACE(c.what);
        // Relies on the article data set being the last entry of dataSets.
        const DataSet& articles = dataSets.back();
        // Every case expects its counts from zero, so prepare has to give each one a fresh start,
        // not only new tables.
        prepare(c.target, {testsupport::textTable(articles.sourceTable, articles.sourceColumns, c.source)});
        tick({articles.checkBox});

        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            start();
            // Compared after each run, so a failure tells whether the first import went wrong or
            // the second one added or changed something.
            EXPECT_EQ(targetRows(articlesWithTheirRows), c.expected);
            EXPECT_EQ(targetRows(rowsOfNoArticle), (Rows{{"0", "0"}}));
            // The count rises by one per run, even when the source is empty or every article is
            // skipped.
            EXPECT_EQ(form->ImportCount, run);
        }
        // Both runs add to the same progress list: the article line and "Terminato", twice over,
        // also when nothing was imported.
        EXPECT_EQ(progressLines(), (std::vector<std::string>{articles.progressLine, "Terminato", articles.progressLine,
                                                             "Terminato"}));
        // One box per run.
        EXPECT_EQ(boxes.size(), 2u);
    }
}
