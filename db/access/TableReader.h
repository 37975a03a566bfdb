#pragma once

#include "db/access/Mdb.h"
#include "db/access/PageReader.h"
#include "db/rows/RowTable.h"

#include <memory>
#include <string>
#include <vector>

namespace db::access {

// Reads one table of the file whole, each value as UTF-8 text: numbers as libmdb prints
// them in the "C" locale (a whole Double as "20", a Long as its digits), Yes/No as "1" or
// "0", dates as "YYYY-MM-DD hh:mm:ss", a null and an empty text both as empty text. Binary,
// OLE and the column kinds libmdb cannot print hold no text and read as empty text.
class TableReader {
public:
    // Checks the table's definition and reads its columns; EDBEngineError when it is damaged.
    TableReader(MdbHandle& mdb, const PageReader& pages, const std::string& tableName, std::uint32_t definitionPage);

    const std::vector<std::string>& columnNames() const { return columnNames_; }

    // Every row, in the order of the file. A value longer than longestTextCharacters, or a
    // damaged memo, is an EDBEngineError naming the column and the table.
    RowTable readAll();

private:
    enum class Reading { bound, memo, none };

    MdbHandle& mdb_;
    const PageReader& pages_;
    std::string tableName_;
    MdbCatalogEntry entry_{};
    MdbTable table_;
    std::vector<std::string> columnNames_;
    std::vector<Reading> readings_;
    std::unique_ptr<char[]> buffers_; // bindSize bytes for each bound column
};

} // namespace db::access
