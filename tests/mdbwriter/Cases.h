#pragma once

// Databases that exercise the writer: every type, nulls, accents, long memos, many tables and
// columns, many pages, every row length, passwords; each in the formats it applies to.

#include "tools/mdbwriter/MdbWriter.h"

#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace mdbwriter::test {

struct DatabaseCase {
    std::string name;
    std::function<Database()> make;
    std::optional<int> firstTableMapType; // the usage map type the first table must get
};

const std::vector<DatabaseCase>& databaseCases();

// Test names show the case's name, not its bytes.
inline void PrintTo(const DatabaseCase& databaseCase, std::ostream* out) { *out << databaseCase.name; }

std::string repeated(const std::string& piece, std::size_t times);

} // namespace mdbwriter::test
