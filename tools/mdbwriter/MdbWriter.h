#pragma once

// Writes Microsoft Access (Jet 3 / Jet 4) database files: the tables, their columns and their rows,
// with no indexes, queries or relationships. It makes the .mdb files that the tests, the demo and
// the benchmarks read through libmdb; libmdb itself can only read.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace mdbwriter {

// Jet3 is Access 97 (Windows-1252 text), Jet4 is Access 2000-2003 (UCS-2 text).
enum class Format { Jet3, Jet4 };

// Text and Memo hold strings, Long an int32, Double a double, Boolean a bool (Yes/No, never null).
enum class ColumnType { Text, Memo, Long, Double, Boolean };

struct Column {
    std::string name;
    ColumnType type = ColumnType::Text;
    int size = 255; // the most characters a Text value holds (1 to 255); ignored by the other types
};

// std::nullopt is null. A Double column also takes an int32.
using Value = std::optional<std::variant<std::string, std::int32_t, double, bool>>;

struct Table {
    std::string name;
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows; // one value per column, in column order
};

struct Database {
    Format format = Format::Jet4;
    std::string password;     // empty: no password; at most 20 characters
    bool compressText = true; // Jet4 only: store text in Access's compressed form where that is shorter
    std::vector<Table> tables;
};

class Error : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// All text (names, values, the password) is UTF-8. Whatever the format cannot hold is refused
// with an Error that names the table, row and column; the file is then left unwritten.
void write(const Database& database, const std::filesystem::path& file);

// Reads the JSON description that the mdbwriter tool takes (see README.md beside this file).
Database parseDescription(const std::string& json);

} // namespace mdbwriter
