#pragma once

#include "db/access/Mdb.h"
#include "db/access/PageReader.h"

#include <string>

namespace db::access {

// The text of a Memo column in the row libmdb has just fetched, read here rather than by
// libmdb: libmdb reads a memo whose page pointers are damaged as empty text, loops for
// ever on a chain of empty pieces that points back at itself, and cuts a long memo at its
// bind size without a word. Here a damaged memo or one longer than longestTextCharacters
// is an EDBEngineError that names the column and the table.
std::string memoText(MdbHandle& mdb, const PageReader& pages, const MdbColumn& column, const std::string& tableName);

} // namespace db::access
