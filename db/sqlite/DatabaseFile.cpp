/*
 * Turns the PATH parameter into the path of the database file, testing the folder before the file
 * so that the message names the first thing missing.
 */
#include "db/sqlite/DatabaseFile.h"

#include "db/DatabaseError.h"

namespace db::sqlite {

std::filesystem::path databaseFile(const vcl::TStrings& params)
{
    const std::string folderText = params.Values("PATH");
    if (folderText.empty())
        throw EDBEngineError("No database folder given: the PATH parameter is empty");
    const std::filesystem::path folder(folderText);
    std::error_code error;
    // With an error code the test gives false instead of throwing its own exception type.
    if (!std::filesystem::is_directory(folder, error))
        throw EDBEngineError("Database folder not found: " + folderText);
    const std::filesystem::path file = folder / "dati.sqlite";
    if (!std::filesystem::is_regular_file(file, error))
        throw EDBEngineError("Database file not found: " + file.string());
    return file;
}

} // namespace db::sqlite
