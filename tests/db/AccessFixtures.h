#pragma once

#include "tools/mdbwriter/MdbWriter.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace dbtest {

// The Access formats a source may come in, for tests that run on each.
struct SourceFormat {
    const char* name;
    mdbwriter::Format format;
    bool compressText;
};
inline constexpr SourceFormat sourceFormats[] = {
    {"Jet3", mdbwriter::Format::Jet3, false},
    {"Jet4", mdbwriter::Format::Jet4, true},
    {"Jet4Uncompressed", mdbwriter::Format::Jet4, false},
};
inline std::ostream& operator<<(std::ostream& out, const SourceFormat& format)
{
    return out << format.name;
}

inline mdbwriter::Database sourceDatabase(const SourceFormat& format, std::vector<mdbwriter::Table> tables,
                                          std::string password = "")
{
    return {format.format, std::move(password), format.compressText, std::move(tables)};
}

// Writes the database into the folder under the old program's file name; returns its path.
std::filesystem::path writeSource(const std::filesystem::path& folder, const mdbwriter::Database& database,
                                  const std::string& fileName = "PBriv3.mdb");

} // namespace dbtest
