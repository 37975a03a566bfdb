/*
 * Makes a uniquely named folder with mkdtemp, which replaces the XXXXXX in the string itself, and
 * removes it at destruction without throwing.
 */
#include "TempFolder.h"

#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace dbtest {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "db_tests.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot make a temporary folder from " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace dbtest
