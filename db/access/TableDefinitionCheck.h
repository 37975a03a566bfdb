#pragma once

#include "db/access/PageReader.h"

#include <cstdint>
#include <string>

namespace db::access {

// Checks a table's definition before libmdb reads it, since libmdb follows whatever
// counts, offsets and page numbers it finds: the definition's pages form a chain of
// definition pages inside the file; its counts of indexes, columns and names fit in it;
// both usage maps resolve to rows of data pages; and
// every page the table's map names lies inside the file, so that a truncated file fails
// here instead of reading as a table with rows missing. EDBEngineError with the reason
// otherwise.
void checkTableDefinition(const PageReader& pages, std::uint32_t definitionPage, const std::string& description);

} // namespace db::access
