// Failures in the middle of a run, driven through the window: what stays in the target, what the
// window reports, and that the same window imports the rest once the cause is gone.

#include "ImportWindowFixture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace {

using testsupport::SourceRow;

bool isArticles(const DataSet& dataSet)
{
    return std::string(dataSet.targetTable) == "articoli";
}

// X01, X02, ... with X the first letter of the data set's table, so that each data set's tenth
// code is its own.
std::string codeOf(const DataSet& dataSet, int number)
{
    char code[8];
    std::snprintf(code, sizeof code, "%c%02d", std::toupper(dataSet.targetTable[0]), number);
    return code;
}

Rows firstCodes(const DataSet& dataSet, int count)
{
    Rows codes;
    for (int number = 1; number <= count; ++number)
        codes.push_back({codeOf(dataSet, number)});
    return codes;
}

SourceRow rowOf(const DataSet& dataSet, const std::string& code)
{
    return isArticles(dataSet) ? testsupport::articleRow(code) : testsupport::contactRow(code, "Nome");
}

constexpr int rowsPerDataSet = 12;

// Every data set with twelve rows; the tenth article gets tenthVatCode when there is one.
std::vector<mdbwriter::Table> twelveRowsPerDataSet(const std::optional<std::string>& tenthVatCode)
{
    std::vector<mdbwriter::Table> tables;
    for (const DataSet& dataSet : dataSets) {
        std::vector<SourceRow> rows;
        for (int number = 1; number <= rowsPerDataSet; ++number)
            rows.push_back(rowOf(dataSet, codeOf(dataSet, number)));
        if (isArticles(dataSet) && tenthVatCode)
            rows[9][3] = tenthVatCode;
        tables.push_back(testsupport::textTable(dataSet.sourceTable, dataSet.sourceColumns, rows));
    }
    return tables;
}

struct TenthRowFailure {
    std::string what;
    std::size_t failingDataSet; // index in dataSets
    std::string targetSql;
    std::optional<std::string> tenthVatCode;
    std::vector<std::string> boxTextParts;
    std::string cure; // what lets a later run through; empty when only another source file would
};

std::vector<TenthRowFailure> tenthRowFailures()
{
    std::vector<TenthRowFailure> failures;
    for (std::size_t index = 0; index < dataSets.size(); ++index) {
        const DataSet& dataSet = dataSets[index];
        const std::string tenth = codeOf(dataSet, 10);
        failures.push_back({std::string("the insert of ") + tenth + " into " + dataSet.targetTable + " is refused",
                            index,
                            std::string("create trigger refuse_tenth before insert on ") + dataSet.targetTable +
                                " when new.codice = '" + tenth + "' begin select raise(abort, 'riga " + tenth +
                                " rifiutata'); end;",
                            std::nullopt,
                            {"riga " + tenth + " rifiutata"},
                            "drop trigger refuse_tenth;"});
    }
    failures.push_back({"the VAT code of A10 is no number", 3, "", "22%", {"'A10'", "'22%'"}, ""});
    return failures;
}

constexpr const char* oneWarehouseOnePriceList =
    "insert into magazzini (id, nome) values (1, 'Sede'); insert into listini (id) values (1);";

// Each article with its one stock row and its one price-list row, by id.
constexpr const char* articlesWithOneRowOfEach =
    "select a.codice from articoli a join giacenze g on g.idarticolo = a.id"
    " join righelistino r on r.idarticolo = a.id order by a.id";

std::string lowerCase(std::string text)
{
    // ASCII letters only: the bytes of a UTF-8 sequence stay as they are.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
    });
    return text;
}

} // namespace

class ImportFailure : public ImportWindowTest {
protected:
    // The parts are looked for regardless of letter case: an engine may name a column as the
    // statement spells it ("order by codice") rather than as the table does.
    void expectExceptionBoxNaming(const std::vector<std::string>& parts)
    {
        ASSERT_EQ(boxes.size(), 1u) << "the exception box, and no Procedura completa";
        EXPECT_EQ(boxes[0].caption, "ProceduraImportazione");
        EXPECT_EQ(boxes[0].flags, vcl::MB_ICONSTOP);
        for (const std::string& part : parts)
            EXPECT_NE(lowerCase(boxes[0].text).find(lowerCase(part)), std::string::npos) << boxes[0].text;
    }
};

// All four ticked, one data set failing at its tenth row: the rows before it stay, the data sets
// before it are whole, the ones after it do not run, and only the finished ones are reported.
TEST_F(ImportFailure, AFailureAtTheTenthRowKeepsTheNineBeforeItAndStopsTheRun)
{
    for (const TenthRowFailure& failure : tenthRowFailures()) {
        SCOPED_TRACE(failure.what);
        prepare(oneWarehouseOnePriceList + failure.targetSql, twelveRowsPerDataSet(failure.tenthVatCode));
        tickAll();
        start();

        std::vector<std::string> finishedLines;
        for (std::size_t index = 0; index < dataSets.size(); ++index) {
            const DataSet& dataSet = dataSets[index];
            const int kept = index < failure.failingDataSet ? rowsPerDataSet : index == failure.failingDataSet ? 9 : 0;
            EXPECT_EQ(targetRows(std::string("select codice from ") + dataSet.targetTable + " order by id"),
                      firstCodes(dataSet, kept))
                << dataSet.targetTable;
            if (isArticles(dataSet)) {
                EXPECT_EQ(targetRows(articlesWithOneRowOfEach), firstCodes(dataSet, kept));
            }
            if (index < failure.failingDataSet)
                finishedLines.push_back(dataSet.progressLine);
        }
        EXPECT_EQ(progressLines(), finishedLines);
        EXPECT_EQ(form->ImportCount, static_cast<int>(failure.failingDataSet));
        expectExceptionBoxNaming(failure.boxTextParts);

        if (failure.cure.empty())
            continue;
        changeTarget(failure.cure);
        start();
        for (const DataSet& dataSet : dataSets) {
            EXPECT_EQ(targetRows(std::string("select codice from ") + dataSet.targetTable + " order by id"),
                      firstCodes(dataSet, rowsPerDataSet))
                << "after the cure, " << dataSet.targetTable;
        }
        EXPECT_EQ(targetRows(articlesWithOneRowOfEach), firstCodes(dataSets.back(), rowsPerDataSet));
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].text, "Procedura completa");
        EXPECT_EQ(progressLines().back(), "Terminato");
    }
}

// Of a row without a code only "Codice" is read, so a missing column shows at the first row with
// a code. "Codice" itself sorts the selection, which therefore fails as it opens, rows or none.
TEST_F(ImportFailure, AMissingColumnFailsAtTheFirstRowWithACodeAndAMissingCodeAtOnce)
{
    struct Case {
        std::size_t dataSet; // index in dataSets
        const char* missingColumn;
        std::vector<std::string> codes;
        bool fails;
    };
    const Case cases[] = {
        {0, "Partita iva", {"", ""}, false},
        {0, "Partita iva", {"", "", "C1"}, true},
        {2, "Città", {"R1"}, true},
        {3, "Codice iva", {"", ""}, false},
        {3, "Unità di misura", {"", "A1"}, true},
        {1, "Codice", {}, true},
        {3, "Codice", {"A1"}, true},
    };
    for (const Case& c : cases) {
        const DataSet& dataSet = dataSets[c.dataSet];
        SCOPED_TRACE(std::string(dataSet.sourceTable) + " without \"" + c.missingColumn + "\", " +
                     std::to_string(c.codes.size()) + " rows");
        std::vector<SourceRow> rows;
        for (const std::string& code : c.codes)
            rows.push_back(rowOf(dataSet, code));
        prepare(oneWarehouseOnePriceList, {testsupport::textTableWithout(dataSet.sourceTable, dataSet.sourceColumns,
                                                                         c.missingColumn, rows)});
        tick({dataSet.checkBox});
        start();

        EXPECT_EQ(rowCount(dataSet.targetTable), 0u);
        if (c.fails) {
            expectExceptionBoxNaming({c.missingColumn});
            EXPECT_EQ(progressLines(), std::vector<std::string>{});
            EXPECT_EQ(form->ImportCount, 0);
        } else {
            EXPECT_EQ(progressLines(), (std::vector<std::string>{dataSet.progressLine, "Terminato"}));
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "Procedura completa");
        }
    }
}

// An article lands with all its rows or not at all, so that a later run can still complete it.
TEST_F(ImportFailure, AnArticleWhoseThirdStockRowFailsLeavesNoTraceWhileTheOnesBeforeItStayWhole)
{
    const DataSet& articles = dataSets.back();
    prepare("insert into magazzini (id, nome) values (1, 'Sede'), (2, 'Negozio'), (5, 'Deposito');"
            "insert into listini (id) values (1);"
            "create trigger refuse_third before insert on giacenze"
            " when new.idmagazzino = 5 and new.idarticolo = (select id from articoli where codice = 'A2')"
            " begin select raise(abort, 'giacenza rifiutata'); end;",
            {testsupport::textTable(articles.sourceTable, articles.sourceColumns,
                                    {testsupport::articleRow("A1"), testsupport::articleRow("A2"),
                                     testsupport::articleRow("A3")})});
    tick({articles.checkBox});
    start();

    EXPECT_EQ(targetRows(articlesWithTheirRows), (Rows{{"A1", "Articolo", "pz", "22.0", "1 2 5", "1=A1"}}));
    EXPECT_EQ(targetRows(rowsOfNoArticle), (Rows{{"0", "0"}}));
    EXPECT_EQ(progressLines(), std::vector<std::string>{});
    EXPECT_EQ(form->ImportCount, 0);
    expectExceptionBoxNaming({"giacenza rifiutata"});

    changeTarget("drop trigger refuse_third;");
    start();

    EXPECT_EQ(targetRows(articlesWithTheirRows), (Rows{{"A1", "Articolo", "pz", "22.0", "1 2 5", "1=A1"},
                                                       {"A2", "Articolo", "pz", "22.0", "1 2 5", "1=A2"},
                                                       {"A3", "Articolo", "pz", "22.0", "1 2 5", "1=A3"}}));
    EXPECT_EQ(progressLines(), (std::vector<std::string>{articles.progressLine, "Terminato"}));
}
