/*
 * Opens Access files for the tests, finds the reference files by name, and reads a file's bytes
 * for comparison.
 */
#include "AccessSource.h"

#include <fstream>
#include <iterator>

namespace dbtest {

std::unique_ptr<db::Connection> openAccess(const std::filesystem::path& file, const std::string& password)
{
    vcl::TStrings params;
    params.Add("DATABASE NAME=" + file.string());
    params.Add("OPEN MODE=READ/WRITE");
    params.Add("PASSWORD=" + password);
    // The last argument asks for a read-only connection, although the OPEN MODE line says
    // READ/WRITE.
    return db::openConnection("MSACCESS", params, true);
}

bool referenceFilesPresent()
{
    return std::filesystem::is_directory(REFERENCE_MDB_DIR);
}

std::filesystem::path referenceFile(const std::string& name)
{
    return std::filesystem::path(REFERENCE_MDB_DIR) / name;
}

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace dbtest
