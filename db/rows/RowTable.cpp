/*
 * Builds rows in pending_ and stores each closed row as one string. The end offsets of all rows
 * share one flat array with columnCount_ entries per row, so a row's offsets are found by
 * multiplication alone.
 */
#include "db/rows/RowTable.h"

#include "db/DatabaseError.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace db {

void RowTable::addValue(std::string_view text)
{
    // Offsets have 32 bits and count from the start of their row, so the limit holds for one row,
    // not for the table.
    if (pending_.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
        throw EDBEngineError("A row of the selection is larger than 4 GiB");
    pending_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(pending_.size()));
    ++pendingValues_;
}

void RowTable::endRow()
{
    // One value too few or too many would shift the offsets of every later row.
    if (pendingValues_ != columnCount_)
        throw std::logic_error("RowTable: a row needs one value per column");
    // A copy sized to the row; the builder keeps its capacity for the next one.
    rows_.emplace_back(pending_);
    pending_.clear();
    pendingValues_ = 0;
}

std::string_view RowTable::value(std::size_t row, std::size_t column) const
{
    const std::size_t at = row * columnCount_ + column;
    // A value begins where the one before it ends: "ab", "" and "cde" have the ends 2, 2 and 5, so
    // column 2 is bytes 2 to 4.
    const std::uint32_t begin = column == 0 ? 0 : ends_[at - 1];
    return std::string_view(rows_[row]).substr(begin, ends_[at] - begin);
}

void RowTable::reorder(const std::vector<std::size_t>& order)
{
    std::vector<std::string> rows;
    std::vector<std::uint32_t> ends;
    rows.reserve(rows_.size());
    ends.reserve(ends_.size());
    for (std::size_t from : order) {
        // The text is moved out, so order must name each row exactly once.
        rows.push_back(std::move(rows_[from]));
        const auto first = ends_.begin() + static_cast<std::ptrdiff_t>(from * columnCount_);
        ends.insert(ends.end(), first, first + static_cast<std::ptrdiff_t>(columnCount_));
    }
    rows_ = std::move(rows);
    ends_ = std::move(ends);
}

} // namespace db
