/*
 * Works out in which order the rows should stand, without touching the table: it folds the
 * column's texts into keys and sorts row numbers by them.
 */
#include "db/access/RowSorter.h"

#include "db/access/CaseFold.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace db::access {

std::vector<std::size_t> sortedOrder(const RowTable& rows, std::size_t column)
{
    std::vector<std::string> keys;
    keys.reserve(rows.rowCount());
    for (std::size_t row = 0; row < rows.rowCount(); ++row)
        keys.push_back(caseFolded(rows.value(row, column)));
    std::vector<std::size_t> order(rows.rowCount());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Row numbers start in file order and the sort is stable: keys b, a, b give 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

} // namespace db::access
