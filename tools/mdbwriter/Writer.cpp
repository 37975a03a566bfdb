/*
 * Builds the whole database in a PageFile and saves it as the last step. The order matters: a
 * table's rows are written first, which gives the definition page that its catalog entry needs,
 * and the catalog's rows follow. Only then are the usage map rows added, because each table
 * definition records where its two map rows ended up. The global usage map and the header page
 * close the sequence.
 */
#include "tools/mdbwriter/MdbWriter.h"

#include "tools/mdbwriter/Catalog.h"
#include "tools/mdbwriter/DataPages.h"
#include "tools/mdbwriter/HeaderPage.h"
#include "tools/mdbwriter/PageFile.h"
#include "tools/mdbwriter/TableDefinition.h"
#include "tools/mdbwriter/TableWriter.h"
#include "tools/mdbwriter/UsageMap.h"
#include "tools/mdbwriter/Validation.h"

#include <chrono>

namespace mdbwriter {
namespace {

using namespace detail;

// Access dates count days from 1899-12-30, which is 25569 days before the Unix epoch.
double accessDateNow()
{
    // The clock counts from the Unix epoch in UTC, so the result is not local time. Noon on
    // 1970-01-01 is 43200 seconds, which gives 25569.5.
    const auto sinceEpoch = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch());
    return sinceEpoch.count() / 86400.0 + 25569.0;
}

// Holds references, so the layouts and maps it points to must outlive it and must not move.
struct PlacedTable {
    const TableLayout& layout;
    std::uint32_t definitionPage;
    std::uint32_t rowCount;
    const Bytes& ownedPagesMap;
};

} // namespace

void write(const Database& database, const std::filesystem::path& file)
{
    const auto& format = JetFormat::of(database.format);
    validateDatabase(database, format);

    PageFile pages(format);
    pages.allocate(catalogDefinitionPage + 1); // the header, the global usage map, the catalog's definition

    std::vector<WrittenTable> tables;
    tables.reserve(database.tables.size());
    for (const auto& table : database.tables)
        tables.push_back(writeTable(pages, table, database.compressText));

    const auto created = accessDateNow();
    const auto catalog = catalogLayout(format);
    std::vector<UserTableEntry> entries;
    // The two lists pair up by index, since tables was filled in the order of database.tables.
    for (std::size_t i = 0; i < tables.size(); ++i)
        entries.push_back({database.tables[i].name, tables[i].definitionPage});
    DataPageWriter catalogPages(pages, ownedByTable(catalogDefinitionPage));
    const auto catalogRows = writeCatalogRows(catalogPages, catalog, entries, created);
    const auto catalogMap = ownedPagesMap(pages, catalogPages.pages());

    // The usage maps go last, on pages of their own, two rows per table: its pages and its free space.
    std::vector<PlacedTable> placed{{catalog, catalogDefinitionPage, catalogRows, catalogMap}};
    for (const auto& table : tables)
        placed.push_back({table.layout, table.definitionPage, table.rowCount, table.ownedPagesMap});
    DataPageWriter maps(pages, ownedByTable(0));
    const auto noFreeSpace = emptyMap(format);
    for (const auto& table : placed) {
        // Braced initialisers run from left to right, so the owned-pages row is added before the
        // free-space row.
        TableContents contents{table.rowCount, maps.add(table.ownedPagesMap), maps.add(noFreeSpace)};
        writeTableDefinition(pages, table.definitionPage, buildTableDefinition(format, table.layout, contents));
    }

    writeGlobalUsageMap(pages);
    writeHeaderPage(pages, database.password, created);
    pages.save(file);
}

} // namespace mdbwriter
