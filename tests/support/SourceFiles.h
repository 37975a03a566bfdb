#pragma once

#include "tools/mdbwriter/MdbWriter.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

inline std::string formatName(mdbwriter::Format format)
{
    return format == mdbwriter::Format::Jet3 ? "Jet3" : "Jet4";
}

// One text value of a source row; nullopt stands for a null.
using SourceValue = std::optional<std::string>;
using SourceRow = std::vector<SourceValue>;

// The fourteen columns of each of the old program's contact tables, in their order.
const std::vector<std::string>& contactColumns();
// The columns of "Magazzino articoli" that the import reads, in their order.
const std::vector<std::string>& articleColumns();

// A contact row of the given code and name whose other twelve columns all hold rest.
SourceRow contactRow(SourceValue code, SourceValue name, const std::string& rest = "x");
// An article row: code, description, unit, VAT code.
SourceRow articleRow(SourceValue code, SourceValue description = "Articolo", SourceValue unit = "pz",
                     SourceValue vatCode = "22");

// A source table whose columns are all text.
mdbwriter::Table textTable(std::string name, const std::vector<std::string>& columns,
                           const std::vector<SourceRow>& rows);

// The same table with one of its columns left out, values and all.
mdbwriter::Table textTableWithout(std::string name, std::vector<std::string> columns, const std::string& missingColumn,
                                  std::vector<SourceRow> rows);

// Writes the tables into folder/PBriv3.mdb, the file name the window asks for, protected by
// the password unless it is empty; returns the file's path.
std::filesystem::path writeSourceFile(const std::filesystem::path& folder, std::vector<mdbwriter::Table> tables,
                                      mdbwriter::Format format = mdbwriter::Format::Jet4,
                                      const std::string& password = {});

} // namespace testsupport

namespace mdbwriter {
// How the test framework shows a format in test names and messages.
inline void PrintTo(Format format, std::ostream* out)
{
    *out << testsupport::formatName(format);
}
} // namespace mdbwriter
