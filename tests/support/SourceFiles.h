#pragma once

#include "tools/mdbwriter/MdbWriter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// One text value of a source row; nullopt stands for a null.
using SourceValue = std::optional<std::string>;
using SourceRow = std::vector<SourceValue>;

// The fourteen columns of each of the old program's contact tables, in their order.
const std::vector<std::string>& contactColumns();
// The columns of "Magazzino articoli" that the import reads, in their order.
const std::vector<std::string>& articleColumns();

// A source table whose columns are all text.
mdbwriter::Table textTable(std::string name, const std::vector<std::string>& columns,
                           const std::vector<SourceRow>& rows);

// The same table with one of its columns left out, values and all.
mdbwriter::Table textTableWithout(std::string name, std::vector<std::string> columns, const std::string& missingColumn,
                                  std::vector<SourceRow> rows);

// Writes the tables into folder/PBriv3.mdb, the file name the window asks for, without a
// password; returns the file's path.
std::filesystem::path writeSourceFile(const std::filesystem::path& folder, std::vector<mdbwriter::Table> tables,
                                      mdbwriter::Format format = mdbwriter::Format::Jet4);

} // namespace testsupport
