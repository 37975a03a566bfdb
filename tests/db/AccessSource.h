#pragma once

#include "TestEnvironment.h"

#include "db/Driver.h"

#include <filesystem>
#include <memory>
#include <string>

namespace dbtest {

// Connects to an Access file through the MSACCESS driver with the parameter lines the
// connection test writes.
std::unique_ptr<db::Connection> openAccess(const std::filesystem::path& file, const std::string& password = "");

// Whether the folder of the real Access-made files is there. Outside CI a missing folder
// skips the tests that need it; under CI it fails them.
bool referenceFilesPresent();
std::filesystem::path referenceFile(const std::string& name);

// The bytes of a file, to show that reading it left it as it was.
std::string fileBytes(const std::filesystem::path& file);

} // namespace dbtest

// For the first line of a test that reads the reference files.
#define REQUIRE_REFERENCE_FILES()                                                                                      \
    do {                                                                                                               \
        if (!dbtest::referenceFilesPresent())                                                                          \
            SKIP_OR_FAIL("The reference files are missing: " << dbtest::referenceFile(""));                            \
    } while (false)
