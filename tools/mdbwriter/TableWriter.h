#pragma once

#include "tools/mdbwriter/Bytes.h"
#include "tools/mdbwriter/MdbWriter.h"
#include "tools/mdbwriter/PageFile.h"
#include "tools/mdbwriter/TableLayout.h"

#include <cstdint>

namespace mdbwriter::detail {

// A user table on its pages, with what its definition still needs once the usage maps are placed.
struct WrittenTable {
    TableLayout layout;
    std::uint32_t definitionPage;
    std::uint32_t rowCount;
    Bytes ownedPagesMap;
};

// Reserves the table's definition pages, then writes its rows to data pages (and memos to LVAL
// pages). Throws Error naming the table, row and column of a value the format cannot hold.
WrittenTable writeTable(PageFile& file, const Table& table, bool compressText);

} // namespace mdbwriter::detail
