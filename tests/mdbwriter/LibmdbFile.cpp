/*
 * Reads an Access file through libmdb into plain dumps that tests compare with what they wrote.
 * The constructor opens the file and loads the catalog, and the other methods look their tables up
 * in it. Both dump() and forEachRow() end in visitRows(), which binds one buffer per column,
 * fetches row by row and asks each row's null bitmap which values are null. The bind size belongs
 * to the shared handle, so it is set again for each table visited.
 */
#include "tests/mdbwriter/LibmdbFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fmt/format.h>
#include <stdexcept>
#include <vector>

namespace mdbwriter::test {
namespace {

// Room for the longest memo the tests write (70,000 two-byte characters in UTF-8).
constexpr std::size_t memoBindSize = 256 * 1024;
// Room for any other value: 255 characters of up to three UTF-8 bytes, or a number.
constexpr std::size_t valueBindSize = 1024;

struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TablePointer = std::unique_ptr<MdbTableDef, TableFreer>;

// Only a Text column reports its size. A type outside the list becomes text such as "type 7"
// instead of an error, so it shows up as a difference when dumps are compared.
ColumnDump columnDump(const MdbColumn& column)
{
    switch (column.col_type) {
    case MDB_TEXT:
        return {column.name, "text", column.col_size};
    case MDB_MEMO:
        return {column.name, "memo"};
    case MDB_LONGINT:
        return {column.name, "long"};
    case MDB_DOUBLE:
        return {column.name, "double"};
    case MDB_BOOL:
        return {column.name, "boolean"};
    default:
        return {column.name, fmt::format("type {}", column.col_type)};
    }
}

TablePointer readTable(MdbCatalogEntry* entry)
{
    TablePointer table(mdb_read_table(entry));
    if (!table)
        throw std::runtime_error(fmt::format("libmdb cannot read the definition of {}", entry->object_name));
    // mdb_read_table leaves the column list unread; columnOf() depends on this second call.
    mdb_read_columns(table.get());
    return table;
}

// Counts from 0. The index must be below num_cols, because g_ptr_array_index checks no bounds.
const MdbColumn& columnOf(const MdbTableDef& table, unsigned index)
{
    return *static_cast<const MdbColumn*>(g_ptr_array_index(table.columns, index));
}

// Reads every row of the table through bound columns, as the program does.
std::size_t visitRows(MdbHandle* handle, MdbTableDef& table, const std::function<void(const std::vector<CellDump>&)>& visit)
{
    // The bind size is one for the whole handle, so a single memo column makes every buffer 256
    // KiB: 262,144 bytes, enough for 70,000 x 2 = 140,000.
    bool hasMemo = false;
    for (unsigned i = 0; i < table.num_cols; ++i)
        hasMemo = hasMemo || columnOf(table, i).col_type == MDB_MEMO;
    // libmdb writes up to its bind size into every bound buffer.
    const auto bindSize = hasMemo ? memoBindSize : valueBindSize;
    mdb_set_bind_size(handle, bindSize);
    // libmdb keeps the addresses of these buffers and lengths once bound, so neither vector may be
    // resized before the last fetch.
    std::vector<std::vector<char>> buffers(table.num_cols, std::vector<char>(bindSize));
    std::vector<int> lengths(table.num_cols);
    // libmdb numbers bound columns from 1, while columnOf() and the vectors count from 0.
    for (unsigned i = 0; i < table.num_cols; ++i)
        mdb_bind_column(&table, static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);

    std::vector<MdbField> fields(table.num_cols);
    std::vector<CellDump> row(table.num_cols);
    std::size_t count = 0;
    mdb_rewind_table(&table);
    while (mdb_fetch_row(&table)) {
        // The fetched row is still on libmdb's current page: read its null bitmap there.
        int start = 0;
        // mdb_fetch_row has already moved cur_row past the row it read, hence the minus one. The
        // mask keeps the low 13 bits of the start as the offset in the page: 0x4FA0 becomes
        // 0x0FA0.
        size_t length = 0;
        if (mdb_find_row(handle, static_cast<int>(table.cur_row) - 1, &start, &length) != 0 ||
            mdb_crack_row(&table, start & 0x1FFF, length, fields.data()) < 0)
            throw std::runtime_error(fmt::format("libmdb cannot take apart a row of {}", table.name));
        for (unsigned i = 0; i < table.num_cols; ++i) {
            // Jet keeps a Boolean's value in the null bitmap itself, so there the null flag means
            // false, not a missing value. An empty text is not null and becomes an empty string of
            // length 0.
            if (fields[i].is_null && columnOf(table, i).col_type != MDB_BOOL)
                row[i].reset();
            else
                row[i].emplace(buffers[i].data(), static_cast<std::size_t>(lengths[i]));
        }
        // The same vector is refilled for the next row, so a visitor that wants to keep a row must
        // copy it, as tableDump() does.
        visit(row);
        ++count;
    }
    EXPECT_EQ(table.num_rows, count) << "the row count in the definition of " << table.name;
    return count;
}

TableDump tableDump(MdbHandle* handle, MdbCatalogEntry* entry)
{
    const auto table = readTable(entry);
    TableDump dump{entry->object_name, {}, {}};
    for (unsigned i = 0; i < table->num_cols; ++i)
        dump.columns.push_back(columnDump(columnOf(*table, i)));
    visitRows(handle, *table, [&](const std::vector<CellDump>& row) { dump.rows.push_back(row); });
    return dump;
}

} // namespace

// If reading the catalog throws, handle_ is already built, so its Closer still closes the file.
LibmdbFile::LibmdbFile(const std::filesystem::path& file) : handle_(mdb_open(file.c_str(), MDB_NOFLAGS))
{
    if (!handle_)
        throw std::runtime_error("libmdb cannot open " + file.string());
    if (!mdb_read_catalog(handle_.get(), MDB_TABLE))
        throw std::runtime_error("libmdb cannot read the catalog of " + file.string());
    // libmdb prints doubles with printf, which follows LC_NUMERIC.
    std::setlocale(LC_NUMERIC, "C");
}

ReaderConventions LibmdbFile::conventions(Format format)
{
    // libmdb reports a Text column's size in bytes, as stored.
    return {libmdbDouble, format == Format::Jet4 ? 2 : 1, false, false};
}

DatabaseDump LibmdbFile::dump() const
{
    DatabaseDump dump;
    for (unsigned i = 0; i < handle_->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(handle_->catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            dump.tables.push_back(tableDump(handle_.get(), entry));
    }
    return dump;
}

// The entry belongs to the handle's catalog: callers must not free it or use it after the
// LibmdbFile is gone.
MdbCatalogEntry* LibmdbFile::entry(const std::string& name) const
{
    auto* entry = mdb_get_catalogentry_by_name(handle_.get(), name.c_str());
    if (!entry)
        throw std::runtime_error("libmdb finds no table " + name);
    return entry;
}

void LibmdbFile::forEachRow(const std::string& name, const std::function<void(const std::vector<CellDump>&)>& visit) const
{
    // The temporary table lives until the end of this statement, so it outlasts the whole visit.
    visitRows(handle_.get(), *readTable(entry(name)), visit);
}

std::vector<std::uint8_t> LibmdbFile::usageMap(const std::string& name) const
{
    const auto table = readTable(entry(name));
    if (table->map_sz == 0)
        throw std::runtime_error("libmdb cannot read the usage map of " + name);
    // Copies the bytes, because the map is freed with the table on return.
    return {table->usage_map, table->usage_map + table->map_sz};
}

} // namespace mdbwriter::test
