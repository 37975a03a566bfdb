#pragma once

#include "db/Driver.h"

#include <string>
#include <vector>

namespace dbtest {

using Rows = std::vector<std::vector<std::string>>;

// Every remaining row of the cursor, each value as text.
Rows readAll(db::Cursor& cursor);

// The values of one column of the rows.
std::vector<std::string> column(const Rows& rows, std::size_t index);

} // namespace dbtest
