/*
 * Drives whole import runs through the window: prepare sets up the target database, the old file
 * and a tested connection, tick chooses the check boxes and start clicks the button. The tests
 * then read what a run leaves behind in the progress list, the caught message boxes and the target
 * tables. The count of finished procedures carries over from one start to the next in the same
 * window, so the order of runs within a test matters.
 */
#include "ImportWindowFixture.h"

namespace {

using testsupport::contactRow;

// One row for each source table, so that a count of 1 in a target table shows both that its import
// ran and that a repeated run added nothing.
std::vector<mdbwriter::Table> oneRowPerDataSet()
{
    return {
        testsupport::textTable("Anagrafica Clienti", testsupport::contactColumns(), {contactRow("C1", "Rossi")}),
        testsupport::textTable("Anagrafica Fornitori", testsupport::contactColumns(), {contactRow("F1", "Bianchi")}),
        testsupport::textTable("Report Rubrica", testsupport::contactColumns(), {contactRow("R1", "Verdi")}),
        testsupport::textTable("Magazzino articoli", testsupport::articleColumns(), {{"A1", "Vite", "pz", "22"}}),
    };
}

class ImportRunTest : public ImportWindowTest {};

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
    // One warehouse and one price list exist beforehand, so the single article A1 gets one row in
    // giacenze and one in righelistino, as counted below.
    prepare("insert into magazzini (id, nome) values (1, 'Centrale'); insert into listini (id) values (1);",
            oneRowPerDataSet());
    std::vector<std::string> linesWhileTheBoxWasUp;
    // Replaces the fixture's hook, so it has to fill boxes itself. It reads the list while the box
    // is still up, before the run can add anything more.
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
    // The list grows from 5 lines to 6: a run with nothing ticked adds Terminato alone.
    EXPECT_EQ(progressLines().size(), 6u);

    // A second run of everything adds its lines after the first run's and inserts nothing new.
    tick({"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"});
    start();
    // The 6 lines so far, four imports and another Terminato make 11.
    EXPECT_EQ(progressLines().size(), 11u);
    for (const char* table : {"clienti", "fornitori", "rubrica", "articoli", "giacenze", "righelistino"})
        EXPECT_EQ(rowCount(table), 1u) << table;
}

TEST_F(ImportRunTest, AFailingProcedureStopsTheRunAndKeepsWhatFinishedBeforeIt)
{
    // The trigger makes the third procedure fail on its first insert, with two finished before it
    // and one still to come.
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

    // The two procedures finished before the failure still count, so a run with nothing ticked
    // ends with the usual box.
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
    other.tables = {testsupport::textTable("Anagrafica Clienti", testsupport::contactColumns(), {contactRow("ALTRO", "Neri")})};
    const std::string refused = (root.path() / "copia.mdb").string();
    mdbwriter::write(other, refused);

    testConnection(refused);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Il database impostato non è il database di Brivon 3");

    // The start button still works after the refusal, and the path tried last is the one read:
    // ALTRO arrives, not C1.
    tick({"CheckBox1"});
    start();
    EXPECT_EQ(targetRows("select codice from clienti"), Rows{{"ALTRO"}});
}
