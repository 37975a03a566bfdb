#pragma once

// The main window shown in a working folder with a target database and an old file, its
// connection tested: ready for the start button.

#include "WindowFixture.h"

#include "tests/support/SourceFiles.h"
#include "tests/support/SqliteFile.h"
#include "tests/support/TargetDatabase.h"
#include "tests/support/TempFolder.h"

#include <QCheckBox>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

using Rows = std::vector<std::vector<std::string>>;

// One of the four data sets a run can copy: the check box that selects it, where it is read
// and written, and the line that reports it finished.
struct DataSet {
    const char* checkBox;
    const char* sourceTable;
    const std::vector<std::string>& sourceColumns;
    const char* targetTable;
    const char* progressLine;
};

// In the order a run takes them.
inline const std::vector<DataSet> dataSets = {
    {"CheckBox1", "Anagrafica Clienti", testsupport::contactColumns(), "clienti", "Importazione clienti"},
    {"CheckBox2", "Anagrafica Fornitori", testsupport::contactColumns(), "fornitori", "Importazione fornitori"},
    {"CheckBox3", "Report Rubrica", testsupport::contactColumns(), "rubrica", "Importazione rubrica"},
    {"CheckBox4", "Magazzino articoli", testsupport::articleColumns(), "articoli", "Importazione articoli"},
};

// Every article by id: codice, descrizione, um, aliquotaiva, the warehouses of its stock rows
// and the price lists (with "Articolo") of its price-list rows, each in the order of their ids.
inline constexpr const char* articlesWithTheirRows =
    "select a.codice, a.descrizione, a.um, a.aliquotaiva,"
    " ifnull((select group_concat(idmagazzino, ' ') from"
    "   (select idmagazzino from giacenze g where g.idarticolo = a.id order by g.id)), ''),"
    " ifnull((select group_concat(idlistino || '=' || Articolo, ' ') from"
    "   (select idlistino, Articolo from righelistino r where r.idarticolo = a.id order by r.id)), '')"
    " from articoli a order by a.id";

// Stock and price-list rows that point at no article: what a wrong id read back would leave.
inline constexpr const char* rowsOfNoArticle =
    "select (select count(*) from giacenze where idarticolo not in (select id from articoli)),"
    " (select count(*) from righelistino where idarticolo not in (select id from articoli))";

class ImportWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ::setenv("BRIVON3_PASSWORD", "", 1);
        previousFolder = std::filesystem::current_path();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        std::filesystem::current_path(previousFolder);
        ::unsetenv("BRIVON3_PASSWORD");
    }

    // Every call gets a working folder of its own, so that a test can try one setting after
    // another: "Dati" with a target database made from the schema and targetSql, PBriv3.mdb
    // made from the tables (under the password, which the program is then given), and a new
    // window shown there with the connection tested.
    void prepare(const std::string& targetSql, std::vector<mdbwriter::Table> tables,
                 mdbwriter::Format format = mdbwriter::Format::Jet4, const std::string& password = {})
    {
        form.reset();
        boxes.clear();
        workingFolder = root.path() / std::to_string(++settings);
        std::filesystem::create_directory(workingFolder);
        std::filesystem::current_path(workingFolder);
        ::setenv("BRIVON3_PASSWORD", password.c_str(), 1);
        dataFolder = testsupport::makeTargetFolder(workingFolder, targetSql);
        source = testsupport::writeSourceFile(workingFolder, std::move(tables), format, password);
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
        for (const DataSet& dataSet : dataSets)
            control<QCheckBox>(dataSet.checkBox)->setChecked(false);
        for (const char* name : names)
            control<QCheckBox>(name)->setChecked(true);
    }
    void tickAll()
    {
        for (const DataSet& dataSet : dataSets)
            control<QCheckBox>(dataSet.checkBox)->setChecked(true);
    }

    void start() { QTest::mouseClick(button("LMDButton1"), Qt::LeftButton); }

    std::vector<std::string> progressLines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < progressList()->count(); ++i)
            lines.push_back(progressList()->item(i)->text().toStdString());
        return lines;
    }

    // Read straight from the target file, beside the window's own connection.
    Rows targetRows(const std::string& selection) const
    {
        return testsupport::SqliteFile(testsupport::targetFile(dataFolder)).rows(selection);
    }
    std::size_t rowCount(const std::string& table) const { return targetRows("select * from " + table).size(); }
    void changeTarget(const std::string& script) const
    {
        testsupport::SqliteFile(testsupport::targetFile(dataFolder)).execute(script);
    }

    testsupport::TempFolder root;
    std::filesystem::path previousFolder;
    std::filesystem::path workingFolder;
    std::filesystem::path dataFolder;
    std::filesystem::path source;

private:
    int settings = 0;
};
