#pragma once

#include "db/access/Mdb.h"
#include "db/access/PageReader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace db::access {

struct CatalogTable {
    std::string name;
    std::uint32_t definitionPage;
};

// The tables that the file's catalog (MSysObjects, defined at page 2) lists, system
// tables included. Read through TableReader, so that it is checked as any table is, and
// without libmdb's catalog reader, which also parses every object's property list without
// checking its lengths. EDBEngineError when the catalog is damaged.
std::vector<CatalogTable> readCatalog(MdbHandle& mdb, const PageReader& pages);

// The table of that name, letter case ignored with Unicode folding; none when it is not there.
const CatalogTable* findTable(const std::vector<CatalogTable>& tables, const std::string& name);

} // namespace db::access
