/*
 * Makes a uniquely named folder on construction and deletes it on destruction.
 */
#include "DiskFolder.h"

#include <stdexcept>
#include <string>

#include <stdlib.h>

DiskFolder::DiskFolder()
{
    // mkdtemp writes the real name over the X's in place, so pattern holds the folder's path
    // afterwards.
    std::string pattern = (std::filesystem::current_path() / "db_benchmark.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot make a folder from " + pattern);
    path_ = pattern;
}

DiskFolder::~DiskFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
