#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace db {

// The text of a whole selection, held compactly: one string per row with every value of
// that row laid end to end, and one end offset per value. A source table of 200,000 rows
// of fourteen short text columns costs little more than its text this way.
class RowTable {
public:
    explicit RowTable(std::size_t columnCount) : columnCount_(columnCount) {}

    std::size_t columnCount() const { return columnCount_; }
    std::size_t rowCount() const { return rows_.size(); }

    // Rows are built one value at a time, column by column, and closed with endRow().
    void addValue(std::string_view text);
    void endRow();

    std::string_view value(std::size_t row, std::size_t column) const;

    // Puts the rows in the given order: order[i] is the row that becomes row i.
    void reorder(const std::vector<std::size_t>& order);

private:
    std::size_t columnCount_;
    std::vector<std::string> rows_;
    std::vector<std::uint32_t> ends_;
    std::string pending_;
    std::size_t pendingValues_ = 0;
};

} // namespace db
