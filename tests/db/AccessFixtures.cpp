/*
 * Joins folder and file name, has the writer put the database there and returns the path.
 */
#include "AccessFixtures.h"

namespace dbtest {

std::filesystem::path writeSource(const std::filesystem::path& folder, const mdbwriter::Database& database,
                                  const std::string& fileName)
{
    const auto file = folder / fileName;
    mdbwriter::write(database, file);
    return file;
}

} // namespace dbtest
