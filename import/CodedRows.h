#pragma once

#include <functional>
#include <string>

namespace db {
class TQuery;
}

namespace import {

// Runs the selection on the source query and hands the "Codice" of each row to handleRow,
// in the selection's order, skipping the rows whose code is empty. The query stands on the
// row meanwhile, so handleRow reads the row's other columns from it; a row without a code has
// nothing else read. The query is closed after the last row; a failure leaves it open.
void forEachCodedRow(db::TQuery& source, const std::string& selection,
                     const std::function<void(std::string code)>& handleRow);

} // namespace import
