#include "AccessSource.h"

#include <cstdlib>

namespace dbtest {

std::unique_ptr<db::Connection> openAccess(const std::filesystem::path& file, const std::string& password)
{
    vcl::TStrings params;
    params.Add("DATABASE NAME=" + file.string());
    params.Add("OPEN MODE=READ/WRITE");
    params.Add("PASSWORD=" + password);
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

bool underCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

} // namespace dbtest
