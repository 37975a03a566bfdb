/*
 * Packs rows into pages that fill from both ends: row offsets grow upwards after the header while
 * row bytes grow downwards from the page's end. DataPageWriter offers each row to its current
 * page, takes a new one from the PageFile when that page refuses, and combines page and row number
 * into a pointer.
 */
#include "tools/mdbwriter/DataPages.h"

#include <algorithm>
#include <stdexcept>

namespace mdbwriter::detail {
namespace {

// Row numbers are the low byte of a row pointer.
constexpr std::uint16_t maxRowsPerPage = 255;

} // namespace

PageOwner ownedByTable(std::uint32_t definitionPage)
{
    PageOwner owner{};
    put32(owner.data(), definitionPage);
    return owner;
}

DataPage::DataPage(std::span<std::uint8_t> page, const JetFormat& format, PageOwner owner)
    : page_(page), format_(format), rowsStart_(format.pageSize)
{
    page_[0] = 0x01;
    page_[1] = 0x01;
    put16(&page_[2], static_cast<std::uint16_t>(format.pageSize - format.dataPageHeaderSize()));
    std::copy(owner.begin(), owner.end(), &page_[4]);
}

int DataPage::add(std::span<const std::uint8_t> row)
{
    // Where the offset table would end with this row included. The first row of a Jet 4 page gives
    // 14 + 2 = 16, which leaves 4080 bytes for the row itself.
    const auto offsetsEnd = format_.dataPageHeaderSize() + 2 * (rows_ + 1);
    if (rows_ == maxRowsPerPage || offsetsEnd + row.size() > rowsStart_)
        return -1;
    rowsStart_ -= row.size();
    std::copy(row.begin(), row.end(), &page_[rowsStart_]);
    put16(&page_[offsetsEnd - 2], static_cast<std::uint16_t>(rowsStart_));
    ++rows_;
    put16(&page_[format_.dataRowCountOffset], rows_);
    put16(&page_[2], static_cast<std::uint16_t>(rowsStart_ - offsetsEnd));
    return rows_ - 1;
}

std::uint32_t DataPageWriter::add(std::span<const std::uint8_t> row)
{
    if (row.size() > file_.format().maxPageRowSize())
        throw std::logic_error("a row longer than a data page reached the page writer");
    int number = current_ ? current_->add(row) : -1;
    if (number < 0) {
        // Earlier pages are not tried again, so a later short row does not fill the space left on
        // them.
        const auto page = file_.allocate();
        pages_.push_back(page);
        current_.emplace(file_.page(page), file_.format(), owner_);
        // This cannot return -1, because the length check above ensures that the row fits an empty
        // page.
        number = current_->add(row);
    }
    return pageRow(pages_.back(), static_cast<std::uint8_t>(number));
}

} // namespace mdbwriter::detail
