#include "WindowFixture.h"

#include "tests/support/SourceFiles.h"
#include "tests/support/SqliteFile.h"
#include "tests/support/TargetDatabase.h"
#include "tests/support/TempFolder.h"

#include <QCheckBox>

#include <cstdlib>
#include <filesystem>

namespace {

using testsupport::SourceRow;

SourceRow contact(const std::string& code, const std::string& name)
{
    SourceRow row(testsupport::contactColumns().size(), std::string());
    row[0] = code;
    row[1] = name;
    return row;
}

std::vector<mdbwriter::Table> oneRowPerDataSet()
{
    return {
        testsupport::textTable("Anagrafica Clienti", testsupport::contactColumns(), {contact("C1", "Rossi")}),
        testsupport::textTable("Anagrafica Fornitori", testsupport::contactColumns(), {contact("F1", "Bianchi")}),
        testsupport::textTable("Report Rubrica", testsupport::contactColumns(), {contact("R1", "Verdi")}),
        testsupport::textTable("Magazzino articoli", testsupport::articleColumns(), {{"A1", "Vite", "pz", "22"}}),
    };
}

// The window shown in a working folder with a target database and an old file, tested and ready.
class ImportRunTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ::setenv("BRIVON3_PASSWORD", "", 1);
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(root.path());
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        std::filesystem::current_path(previousFolder);
        ::unsetenv("BRIVON3_PASSWORD");
    }

    void prepare(const std::string& targetSql, std::vector<mdbwriter::Table> tables)
    {
        dataFolder = testsupport::makeTargetFolder(root.path(), targetSql);
        source = testsupport::writeSourceFile(root.path(), std::move(tables));
        showWindow();
        testConnection(source.string());
        ASSERT_TRUE(button("LMDButton1")->isEnabled());
    }

    void testConnection(const std::string& path)
    {
        pathBox()->setText(QString::fromStdString(path));
        QTest::mouseClick(button("LMDButton3"), Qt::LeftButton);
    }

    void tick(std::initializer_list<const char*> names)
    {
        for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
            control<QCheckBox>(name)->setChecked(false);
        for (const char* name : names)
            control<QCheckBox>(name)->setChecked(true);
    }

    void start() { QTest::mouseClick(button("LMDButton1"), Qt::LeftButton); }

    std::vector<std::string> progressLines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < progressList()->count(); ++i)
            lines.push_back(progressList()->item(i)->text().toStdString());
        return lines;
    }

    std::size_t rowCount(const std::string& table)
    {
        return testsupport::SqliteFile(testsupport::targetFile(dataFolder)).rows("select * from " + table).size();
    }

    testsupport::TempFolder root;
    std::filesystem::path previousFolder;
    std::filesystem::path dataFolder;
    std::filesystem::path source;
};

const std::vector<std::string> allFourLines = {"Importazione clienti", "Importazione fornitori", "Importazione rubrica",
                                               "Importazione articoli"};

} // namespace

TEST_F(ImportRunTest, NothingTickedBeforeAnyProcedureFinishedShowsNothing)
{
    prepare("", oneRowPerDataSet());
    tick({});
    start();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(progressLines().empty());
}

TEST_F(ImportRunTest, AllFourRunInOrderThenTheBoxThenTerminato)
{
    prepare("insert into magazzini (id, nome) values (1, 'Centrale'); insert into listini (id) values (1);",
            oneRowPerDataSet());
    std::vector<std::string> linesWhileTheBoxWasUp;
    vcl::MessageBoxHook = [&](const vcl::MessageBoxRequest& request) {
        boxes.push_back(request);
        linesWhileTheBoxWasUp = progressLines();
    };
    tick({"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"});
    start();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Procedura completa");
    EXPECT_EQ(boxes[0].caption, "Procedura di importazione");
    EXPECT_EQ(boxes[0].flags, vcl::MB_OK);
    EXPECT_EQ(linesWhileTheBoxWasUp, allFourLines) << "Terminato comes only after the box is closed";
    auto expected = allFourLines;
    expected.push_back("Terminato");
    EXPECT_EQ(progressLines(), expected);
    EXPECT_EQ(form->ImportCount, 4);
    for (const char* table : {"clienti", "fornitori", "rubrica", "articoli", "giacenze", "righelistino"})
        EXPECT_EQ(rowCount(table), 1u) << table;

    // Nothing ticked now, but procedures have finished since the window was shown.
    tick({});
    start();
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(progressLines().back(), "Terminato");
    EXPECT_EQ(progressLines().size(), 6u);

    // A second run of everything adds its lines after the first run's and inserts nothing new.
    tick({"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"});
    start();
    EXPECT_EQ(progressLines().size(), 11u);
    for (const char* table : {"clienti", "fornitori", "rubrica", "articoli", "giacenze", "righelistino"})
        EXPECT_EQ(rowCount(table), 1u) << table;
}

TEST_F(ImportRunTest, AFailingProcedureStopsTheRunAndKeepsWhatFinishedBeforeIt)
{
    prepare("create trigger rubrica_bloccata before insert on rubrica begin select raise(abort, 'rubrica bloccata'); end;",
            oneRowPerDataSet());
    tick({"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"});
    start();

    EXPECT_EQ(progressLines(), (std::vector<std::string>{"Importazione clienti", "Importazione fornitori"}));
    ASSERT_EQ(boxes.size(), 1u) << "the exception box only, no Procedura completa";
    EXPECT_EQ(boxes[0].caption, "ProceduraImportazione");
    EXPECT_EQ(boxes[0].flags, vcl::MB_ICONSTOP);
    EXPECT_NE(boxes[0].text.find("rubrica bloccata"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(form->ImportCount, 2);
    EXPECT_EQ(rowCount("articoli"), 0u) << "the article import did not run";
    EXPECT_TRUE(button("LMDButton1")->isEnabled());

    tick({});
    start();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Procedura completa");
}

TEST_F(ImportRunTest, AnImportAfterARefusedNameReadsTheRefusedPath)
{
    prepare("", oneRowPerDataSet());
    // Another old file, whose name the check refuses.
    mdbwriter::Database other;
    other.tables = {testsupport::textTable("Anagrafica Clienti", testsupport::contactColumns(), {contact("ALTRO", "Neri")})};
    const std::string refused = (root.path() / "copia.mdb").string();
    mdbwriter::write(other, refused);

    testConnection(refused);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Il database impostato non è il database di Brivon 3");

    tick({"CheckBox1"});
    start();
    const auto codes = testsupport::SqliteFile(testsupport::targetFile(dataFolder)).rows("select codice from clienti");
    EXPECT_EQ(codes, (std::vector<std::vector<std::string>>{{"ALTRO"}}));
}
