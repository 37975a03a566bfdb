#pragma once

#include "db/rows/RowTable.h"

#include <cstddef>
#include <vector>

namespace db::access {

// The order of the rows by the text of one column, as RowTable::reorder takes it: text
// order, not number order (codes are text, so "10" comes before "9"), letter case ignored
// with Unicode folding, and rows with equal keys in the order of the file.
std::vector<std::size_t> sortedOrder(const RowTable& rows, std::size_t column);

} // namespace db::access
