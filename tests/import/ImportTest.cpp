/*
 * Sets up the files an import test works on and reads them back. prepare has to come first: it
 * writes the source, builds the target folder and connects the components, and the target helpers
 * then use the folder it remembered.
 */
#include "tests/import/ImportTest.h"

#include "tests/support/SqliteFile.h"
#include "tests/support/TargetDatabase.h"

void ImportTest::prepare(std::vector<mdbwriter::Table> sourceTables, const std::string& extraSql,
                         mdbwriter::Format format)
{
    // A test may try several settings one after the other, each in a folder of its own.
    components_.reset();
    // The counter goes up before use, so the first setting lands in folder "1" and a second call
    // in "2".
    const auto root = folder_.path() / std::to_string(++settings_);
    std::filesystem::create_directory(root);
    const auto sourceFile = testsupport::writeSourceFile(root, std::move(sourceTables), format);
    dataFolder_ = testsupport::makeTargetFolder(root, extraSql);
    components_ = std::make_unique<testsupport::ImportComponents>(sourceFile, dataFolder_);
}

Rows ImportTest::targetRows(const std::string& selection) const
{
    return testsupport::SqliteFile(testsupport::targetFile(dataFolder_)).rows(selection);
}

void ImportTest::changeTarget(const std::string& script) const
{
    testsupport::SqliteFile(testsupport::targetFile(dataFolder_)).execute(script);
}

Rows ImportTest::sourceRows(const std::string& selection, const std::vector<std::string>& columns)
{
    // A query of its own, so the components' Query1 and Query2 keep their state.
    db::TQuery query("SourceReader");
    query.DatabaseName = "Brivon3";
    query.SetSQL(selection);
    query.Open();
    Rows rows;
    for (query.First(); !query.Eof(); query.Next()) {
        auto& row = rows.emplace_back();
        for (const std::string& column : columns)
            row.push_back(query.FieldByName(column).AsString());
    }
    query.Close();
    return rows;
}
