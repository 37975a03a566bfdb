/*
 * Steps forward through the rows of a finished table; text() copies a value out of the row that
 * the last fetch() reached.
 */
#include "db/rows/RowTableCursor.h"

#include "db/DatabaseError.h"

#include <utility>

namespace db {

RowTableCursor::RowTableCursor(std::vector<std::string> columnNames, RowTable rows)
    : columnNames_(std::move(columnNames)), rows_(std::move(rows))
{
}

bool RowTableCursor::fetch()
{
    // At the end next_ stays at the row count, so further calls keep returning false.
    onRow_ = next_ < rows_.rowCount();
    if (onRow_)
        ++next_;
    return onRow_;
}

std::string RowTableCursor::text(std::size_t column) const
{
    if (!onRow_)
        throw EDatabaseError("No current row");
    if (column >= rows_.columnCount())
        throw EDatabaseError("Column number out of range: " + std::to_string(column));
    return std::string(rows_.value(next_ - 1, column));
}

} // namespace db
