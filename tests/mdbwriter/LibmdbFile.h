#pragma once

#include "tests/mdbwriter/Dump.h"

#include <mdbtools.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mdbwriter::test {

// An Access file opened through libmdb's C API, read the way the program reads it: catalog, table
// definitions, bound columns row by row (and each row's null bitmap, since binding shows null and
// empty text alike).
class LibmdbFile {
public:
    explicit LibmdbFile(const std::filesystem::path& file); // throws std::runtime_error

    DatabaseDump dump() const;
    // Hands each row of a table to visit, in storage order, without keeping them.
    void forEachRow(const std::string& table, const std::function<void(const std::vector<CellDump>&)>& visit) const;
    // A table's owned-pages usage map as libmdb read it: byte 0 is its type, 0 inline or 1 by reference.
    std::vector<std::uint8_t> usageMap(const std::string& table) const;

    static ReaderConventions conventions(Format format);

private:
    MdbCatalogEntry* entry(const std::string& table) const;

    struct Closer {
        void operator()(MdbHandle* handle) const { mdb_close(handle); }
    };
    std::unique_ptr<MdbHandle, Closer> handle_;
};

} // namespace mdbwriter::test
