/*
 * Builds SQLite files for tests by running SQL scripts through SqliteFile. makeTargetFolder
 * creates the folder, passes the schema's text to makeTargetFile and then opens the resulting file
 * again for the extra SQL. targetFile holds the one file name that they share.
 */
#include "tests/support/TargetDatabase.h"

#include "tests/support/SqliteFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace {

std::string fileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read " + file.string());
    std::ostringstream text;
    // An empty file inserts nothing and sets only text's failbit, so the result is an empty
    // string, not an exception.
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::filesystem::path targetFile(const std::filesystem::path& dataFolder)
{
    return dataFolder / "dati.sqlite";
}

std::filesystem::path makeTargetFile(const std::filesystem::path& dataFolder, const std::string& script)
{
    const std::filesystem::path file = targetFile(dataFolder);
    // The SqliteFile is a temporary, destroyed at the end of this statement, before the path is
    // returned.
    SqliteFile(file).execute(script);
    return file;
}

std::filesystem::path makeTargetFolder(const std::filesystem::path& root, const std::string& extraSql)
{
    const std::filesystem::path dataFolder = root / "Dati";
    std::filesystem::create_directories(dataFolder);
    const std::filesystem::path file = makeTargetFile(dataFolder, fileText(DATI_SCHEMA_PATH));
    if (!extraSql.empty())
        SqliteFile(file).execute(extraSql);
    return dataFolder;
}

} // namespace testsupport
