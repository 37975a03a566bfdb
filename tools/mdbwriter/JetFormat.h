#pragma once

#include "tools/mdbwriter/MdbWriter.h"

#include <cstddef>
#include <cstdint>

namespace mdbwriter::detail {

// The sizes and offsets in which the two Jet versions differ.
struct JetFormat {
    Format format;
    const char* name;                  // for messages
    std::size_t pageSize;
    std::size_t dataRowCountOffset;    // the row count of a data page; the row offsets follow it
    std::size_t maxRowSize;            // the longest table row Access accepts
    std::size_t columnDescriptorSize;  // one column in a table definition
    std::size_t usageMapRowSize;       // the map rows Access writes: 128 or 64 bitmap bytes after 5
    std::size_t maxPages;              // 1 GB (Jet 3) or 2 GB (Jet 4)
    std::uint16_t codePage;            // the code page of Jet 3 text (and of the header)
    std::uint16_t sortOrder;           // "General"

    bool isJet4() const { return format == Format::Jet4; }
    // Bytes before the first row offset of a data page.
    std::size_t dataPageHeaderSize() const { return dataRowCountOffset + 2; }
    // The longest row a data page holds: the whole page but its header and one row offset.
    std::size_t maxPageRowSize() const { return pageSize - dataPageHeaderSize() - 2; }
    // Pages an inline (type 0) usage map covers.
    std::size_t inlineMapPages() const { return (usageMapRowSize - 5) * 8; }
    // Pages one 0x05 bitmap page of a type 1 usage map covers.
    std::size_t bitmapPagePages() const { return (pageSize - 4) * 8; }

    static const JetFormat& of(Format format);
};

} // namespace mdbwriter::detail
