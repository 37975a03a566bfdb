#pragma once

#include "db/Driver.h"
#include "db/rows/RowTable.h"

#include <string>
#include <vector>

namespace db {

// A cursor over a selection that was read whole when it was opened.
class RowTableCursor : public Cursor {
public:
    RowTableCursor(std::vector<std::string> columnNames, RowTable rows);

    const std::vector<std::string>& columnNames() const override { return columnNames_; }
    bool fetch() override;
    std::string text(std::size_t column) const override;

private:
    std::vector<std::string> columnNames_;
    RowTable rows_;
    std::size_t next_ = 0; // the row that fetch() moves to
    bool onRow_ = false;
};

} // namespace db
