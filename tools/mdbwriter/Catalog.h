#pragma once

#include "tools/mdbwriter/DataPages.h"
#include "tools/mdbwriter/PageFile.h"
#include "tools/mdbwriter/TableLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mdbwriter::detail {

// MSysObjects, the catalog of every object in the file. Its definition is always on page 2.
inline constexpr const char* catalogTableName = "MSysObjects";
inline constexpr std::uint32_t catalogDefinitionPage = 2;

// Access's column set for MSysObjects, in Access's numbering.
TableLayout catalogLayout(const JetFormat& format);

struct UserTableEntry {
    std::string name;
    std::uint32_t definitionPage;
};

// Writes the catalog's rows: the containers Access keeps, MSysObjects itself and one row per user
// table, dated `created` (days since 1899-12-30). Returns the number of rows.
std::uint32_t writeCatalogRows(DataPageWriter& pages, const TableLayout& layout, const std::vector<UserTableEntry>& tables, double created);

} // namespace mdbwriter::detail
