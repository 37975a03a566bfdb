#pragma once

// What a reader saw in an Access file, in one shape for every reader, and what it should have seen.

#include "tools/mdbwriter/MdbWriter.h"

#include <optional>
#include <string>
#include <vector>

namespace mdbwriter::test {

struct ColumnDump {
    std::string name;
    std::string type; // text, memo, long, double or boolean
    int size = 0;     // Text only, in the unit the reader reports; 0 for the other types
    bool operator==(const ColumnDump&) const = default;
};

using CellDump = std::optional<std::string>; // nullopt: null

struct TableDump {
    std::string name;
    std::vector<ColumnDump> columns;
    std::vector<std::vector<CellDump>> rows;
};

struct DatabaseDump {
    std::optional<std::string> password; // nullopt: the reader cannot tell
    std::vector<TableDump> tables;
};

// How a reader shows what was written.
struct ReaderConventions {
    std::string (*formatDouble)(double);
    int textSizeUnit = 1;          // what a Text column of one character reports as its size
    bool emptyTextReadsAsNull = false;
    bool readsPassword = false;
};

// Doubles as libmdb prints them (printf "%.16lg" in the C locale) and exactly (shortest round trip).
std::string libmdbDouble(double value);
std::string exactDouble(double value);

CellDump expectedCell(const Value& value, const ReaderConventions& conventions);
DatabaseDump expectedDump(const Database& database, const ReaderConventions& conventions);

// Adds a test failure for each difference, naming the reader, the table, the row and the column.
void expectSameDump(const DatabaseDump& expected, const DatabaseDump& actual, const std::string& reader);

} // namespace mdbwriter::test
