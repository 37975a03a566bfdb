#pragma once

#include <sqlite3.h>

#include <string>

namespace db::sqlite {

// Raises EDBEngineError for the connection's last failure: what was being done, then SQLite's own text.
[[noreturn]] void throwEngineError(sqlite3* db, const std::string& doing);

} // namespace db::sqlite
