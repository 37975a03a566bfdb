/*
 * Turns a cursor's remaining rows into plain vectors of text that tests can compare directly.
 */
#include "CursorRows.h"

namespace dbtest {

Rows readAll(db::Cursor& cursor)
{
    Rows rows;
    // Fetching comes before reading, so an exhausted cursor gives no rows.
    while (cursor.fetch()) {
        rows.emplace_back();
        for (std::size_t index = 0; index < cursor.columnNames().size(); ++index)
            rows.back().push_back(cursor.text(index));
    }
    return rows;
}

std::vector<std::string> column(const Rows& rows, std::size_t index)
{
    std::vector<std::string> values;
    for (const auto& row : rows)
        values.push_back(row.at(index));
    return values;
}

} // namespace dbtest
