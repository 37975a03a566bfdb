#pragma once

#include "tools/mdbwriter/Bytes.h"
#include "tools/mdbwriter/DataPages.h"
#include "tools/mdbwriter/PageFile.h"

#include <cstdint>
#include <span>

namespace mdbwriter::detail {

// Stores memo values as Access does: short ones inside the row, others on "LVAL" pages, in one
// row when it fits on a page and as a chain of rows otherwise.
class LongValueWriter {
public:
    explicit LongValueWriter(PageFile& file) : file_(file), pages_(file, longValueOwner) {}

    // Replaces cell with what the row holds for the value: the 12-byte long-value header,
    // followed by the value itself when it stays in the row. Throws Error past 16 MB.
    void store(std::span<const std::uint8_t> value, Bytes& cell);

private:
    PageFile& file_;
    DataPageWriter pages_;
    Bytes piece_;
};

} // namespace mdbwriter::detail
