#pragma once

#include "tests/mdbwriter/Dump.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mdbwriter::test {

// Runs a program and returns what it printed; throws std::runtime_error when it fails.
std::string runProgram(const std::vector<std::string>& arguments);

struct ProgramResult {
    int exitCode;
    std::string output; // standard output and standard error
};
ProgramResult runProgramWithErrors(const std::vector<std::string>& arguments);

// The JavaScript reader mdb-reader, through the dump script the test set-up installs beside it.
bool mdbReaderInstalled();
DatabaseDump readWithMdbReader(const std::filesystem::path& file);
ReaderConventions mdbReaderConventions(Format format);

// mdbtools' own programs: mdb-tables for the names, mdb-schema for the columns, mdb-export for the rows.
DatabaseDump readWithMdbTools(const std::filesystem::path& file);
ReaderConventions mdbToolsConventions();

} // namespace mdbwriter::test
