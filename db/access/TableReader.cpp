/*
 * Reads a table through libmdb into a RowTable. The constructor has the definition checked, hands
 * libmdb a catalog entry made here and sorts the columns into three ways of reading, with a slice
 * of one shared buffer for each bound column. readAll() then fetches row after row, libmdb filling
 * the slices, and collects the texts in column order. Nothing records which slice belongs to which
 * column, so both must step through the slices alike.
 */
#include "db/access/TableReader.h"

#include "db/DatabaseError.h"
#include "db/access/LongestText.h"
#include "db/access/MemoText.h"
#include "db/access/TableDefinitionCheck.h"

#include <cstdio>
#include <cstring>

namespace db::access {

TableReader::TableReader(MdbHandle& mdb, const PageReader& pages, const std::string& tableName,
                         std::uint32_t definitionPage)
    : mdb_(mdb), pages_(pages), tableName_(tableName)
{
    const std::string description = "table '" + tableName + "'";
    checkTableDefinition(pages, definitionPage, description);

    // Our own catalog entry, without the property lists that libmdb's catalog would parse.
    entry_.mdb = &mdb;
    // A name too long for the fixed array is cut but still ends in a null; tableName_ keeps the
    // whole name for messages.
    std::snprintf(entry_.object_name, sizeof entry_.object_name, "%s", tableName.c_str());
    entry_.object_type = MDB_TABLE;
    entry_.table_pg = definitionPage;
    // libmdb's table keeps a pointer to its catalog entry, so entry_ is a member, declared before
    // table_ and therefore destroyed after it.
    table_.reset(mdb_read_table(&entry_));
    if (!table_ || !mdb_read_columns(table_.get()))
        throw EDBEngineError("Cannot read " + description + " of " + pages.file().string() +
                             ": the file is damaged (its definition cannot be read)");

    const unsigned columnCount = table_->num_cols;
    std::size_t boundCount = 0;
    for (unsigned i = 0; i < columnCount; ++i) {
        const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i));
        // The names and readings_ each gain one entry per column, so that index i means the same
        // column in both and in libmdb's own array.
        columnNames_.emplace_back(column->name);
        switch (column->col_type) {
        case MDB_BOOL:
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
        case MDB_MONEY:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_DATETIME:
        case MDB_TEXT:
        case MDB_REPID:
        case MDB_NUMERIC:
            readings_.push_back(Reading::bound);
            ++boundCount;
            break;
        case MDB_MEMO:
            readings_.push_back(Reading::memo);
            break;
        default: // Binary, OLE and the kinds libmdb cannot print
            readings_.push_back(Reading::none);
        }
    }
    // libmdb may write up to its bind size into each buffer, whatever the column's type.
    buffers_ = std::make_unique<char[]>(boundCount * bindSize);
    // Only bound columns take a slice: with bound, memo, bound, the third column gets the second
    // slice, at offset bindSize.
    char* buffer = buffers_.get();
    for (unsigned i = 0; i < columnCount; ++i) {
        if (readings_[i] == Reading::bound) {
            // libmdb counts columns from 1 here. No length is asked for, which is why readAll()
            // measures the text itself.
            mdb_bind_column(table_.get(), static_cast<int>(i + 1), buffer, nullptr);
            buffer += bindSize;
        }
    }
}

RowTable TableReader::readAll()
{
    RowTable rows(columnNames_.size());
    // Rewinding lets a further call read the table from its first row again.
    mdb_rewind_table(table_.get());
    while (mdb_fetch_row(table_.get())) {
        const char* buffer = buffers_.get();
        for (std::size_t i = 0; i < readings_.size(); ++i) {
            const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i));
            switch (readings_[i]) {
            case Reading::bound: {
                const std::size_t length = std::strlen(buffer);
                // A text that is too long is refused, not cut. The test counts bytes while the
                // message speaks of characters, since one character can take several bytes in
                // UTF-8.
                if (length > longestTextBytes)
                    throw EDBEngineError("A value in column '" + columnNames_[i] + "' of table '" + tableName_ +
                                         "' is longer than " + std::to_string(longestTextCharacters) + " characters");
                rows.addValue(std::string_view(buffer, length));
                buffer += bindSize;
                break;
            }
            case Reading::memo:
                // The column describes the row just fetched, so its memo has to be read before the
                // next fetch. It has no slice, and the buffer stays where it is.
                rows.addValue(memoText(mdb_, pages_, *column, tableName_));
                break;
            case Reading::none:
                // The empty value must still be added, because endRow() throws unless the row has
                // one value per column.
                rows.addValue({});
                break;
            }
        }
        rows.endRow();
    }
    return rows;
}

} // namespace db::access
