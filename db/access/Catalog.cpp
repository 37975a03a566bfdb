/*
 * Builds the list of tables by reading the catalog as an ordinary table whose definition page is
 * fixed, then answers lookups by name. readCatalog finds the columns it needs by name, takes their
 * values as text and keeps only the rows whose type marks a table; findTable searches the finished
 * list.
 */
#include "db/access/Catalog.h"

#include "db/DatabaseError.h"
#include "db/access/CaseFold.h"
#include "db/access/TableReader.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace db::access {

namespace {

constexpr std::uint32_t catalogDefinitionPage = 2;
constexpr long tableObjectType = MDB_TABLE;

std::size_t catalogColumn(const PageReader& pages, const std::vector<std::string>& names, const std::string& wanted)
{
    const auto found = findFolded(names, wanted);
    if (!found)
        throw EDBEngineError("Cannot read the table catalog of " + pages.file().string() +
                             ": the file is damaged (the catalog has no column " + wanted + ")");
    return *found;
}

// A whole number as libmdb prints it; none when the text is not one.
std::optional<long> number(std::string_view text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops at the 'a' and empty text is an error, so both
    // give none.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::vector<CatalogTable> readCatalog(MdbHandle& mdb, const PageReader& pages)
{
    TableReader reader(mdb, pages, "MSysObjects", catalogDefinitionPage);
    const std::size_t idColumn = catalogColumn(pages, reader.columnNames(), "Id");
    const std::size_t nameColumn = catalogColumn(pages, reader.columnNames(), "Name");
    const std::size_t typeColumn = catalogColumn(pages, reader.columnNames(), "Type");
    const RowTable rows = reader.readAll();

    std::vector<CatalogTable> tables;
    for (std::size_t row = 0; row < rows.rowCount(); ++row) {
        const auto type = number(rows.value(row, typeColumn));
        // A negative id masks correctly too: -2147483646 is 0x80000002 in its low 32 bits, which
        // leaves page 2.
        const auto id = number(rows.value(row, idColumn));
        // The low seven bits give the kind of object; the low three bytes of the id, the
        // page of a table's definition.
        if (type && id && (*type & 0x7F) == tableObjectType)
            tables.push_back({std::string(rows.value(row, nameColumn)), static_cast<std::uint32_t>(*id & 0x00FFFFFF)});
    }
    return tables;
}

const CatalogTable* findTable(const std::vector<CatalogTable>& tables, const std::string& name)
{
    const std::string folded = caseFolded(name);
    auto found = std::find_if(tables.begin(), tables.end(),
                              [&](const CatalogTable& table) { return caseFolded(table.name) == folded; });
    // The pointer aims into the caller's vector, so it is good only while that vector lives
    // unchanged.
    return found == tables.end() ? nullptr : &*found;
}

} // namespace db::access
