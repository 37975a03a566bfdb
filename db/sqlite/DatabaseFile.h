#pragma once

#include "vcl/Strings.h"

#include <filesystem>

namespace db::sqlite {

// The database file "dati.sqlite" in the folder of the "PATH=" line. EDBEngineError, naming
// what is missing, when the line is empty or the folder or the file does not exist: the
// driver opens an existing database only and never makes one.
std::filesystem::path databaseFile(const vcl::TStrings& params);

} // namespace db::sqlite
