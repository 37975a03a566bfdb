#pragma once

#include "tools/mdbwriter/Bytes.h"
#include "tools/mdbwriter/PageFile.h"
#include "tools/mdbwriter/TableLayout.h"
#include "tools/mdbwriter/TextEncoder.h"

#include <cstdint>

namespace mdbwriter::detail {

// What a table definition records about the table's contents.
struct TableContents {
    std::uint32_t rowCount = 0;
    std::uint32_t ownedPagesMap = 0; // row pointers of the two usage maps
    std::uint32_t freePagesMap = 0;
};

// The definition of a table without indexes as one stream: the first page's 8-byte page header
// (filled in by writeTableDefinition), the table fields, the column descriptors, the column names
// and the end mark. Names are stored uncompressed, as Access stores them.
Bytes buildTableDefinition(const JetFormat& format, const TableLayout& layout, const TableContents& contents);

// Pages a definition of this many bytes takes: each page after the first continues at byte 8.
std::uint32_t tableDefinitionPageCount(const JetFormat& format, std::size_t definitionSize);

// Spreads the definition over the consecutive pages starting at firstPage and chains them.
void writeTableDefinition(PageFile& file, std::uint32_t firstPage, const Bytes& definition);

} // namespace mdbwriter::detail
