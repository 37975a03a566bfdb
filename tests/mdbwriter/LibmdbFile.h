#pragma once

#include "tests/mdbwriter/Dump.h"

#include <mdbtools.h>

#include <filesystem>
#include <memory>
#include <string>

namespace mdbwriter::test {

// An Access file opened through libmdb's C API, read the way the program reads it: catalog, table
// definitions, bound columns row by row (and each row's null bitmap, since binding shows null and
// empty text alike).
class LibmdbFile {
public:
    explicit LibmdbFile(const std::filesystem::path& file); // throws std::runtime_error

    DatabaseDump dump() const;
    // The type byte of a table's owned-pages usage map: 0 inline, 1 by reference.
    int usageMapType(const std::string& table) const;

    static ReaderConventions conventions(Format format);

private:
    struct Closer {
        void operator()(MdbHandle* handle) const { mdb_close(handle); }
    };
    std::unique_ptr<MdbHandle, Closer> handle_;
};

} // namespace mdbwriter::test
