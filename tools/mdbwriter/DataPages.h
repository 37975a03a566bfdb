#pragma once

#include "tools/mdbwriter/Bytes.h"
#include "tools/mdbwriter/PageFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mdbwriter::detail {

// The four bytes after a data page's free-space count: the page of the owning table's definition,
// or the text "LVAL" on pages of long values.
using PageOwner = std::array<std::uint8_t, 4>;
PageOwner ownedByTable(std::uint32_t definitionPage);
inline constexpr PageOwner longValueOwner{'L', 'V', 'A', 'L'};

// Lays rows on one data page: row 0 at the end of the page, each further row just before the
// previous one, their offsets after the header.
class DataPage {
public:
    // Formats the page as an empty data page.
    DataPage(std::span<std::uint8_t> page, const JetFormat& format, PageOwner owner);
    // Stores the row and returns its number on the page, or -1 when the page has no room for it.
    int add(std::span<const std::uint8_t> row);

private:
    std::span<std::uint8_t> page_;
    const JetFormat& format_;
    std::uint16_t rows_ = 0;
    std::size_t rowsStart_;
};

// Appends the rows of one owner to data pages, starting a new page when a row no longer fits.
class DataPageWriter {
public:
    DataPageWriter(PageFile& file, PageOwner owner) : file_(file), owner_(owner) {}

    // Returns the row pointer of the stored row. The row must fit on an empty page.
    std::uint32_t add(std::span<const std::uint8_t> row);
    const JetFormat& format() const { return file_.format(); }
    // The pages written so far, in ascending order.
    const std::vector<std::uint32_t>& pages() const { return pages_; }

private:
    PageFile& file_;
    PageOwner owner_;
    std::vector<std::uint32_t> pages_;
    std::optional<DataPage> current_;
};

} // namespace mdbwriter::detail
