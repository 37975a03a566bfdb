#pragma once

// libmdb, and its handles, each owned once.

// glib first: mdbtools.h includes it inside extern "C", where glib's C++ parts cannot be.
#include <glib.h>

#include <mdbtools.h>

#include <memory>

namespace db::access {

struct MdbCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
using MdbFile = std::unique_ptr<MdbHandle, MdbCloser>;

struct MdbTableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using MdbTable = std::unique_ptr<MdbTableDef, MdbTableFreer>;

} // namespace db::access
