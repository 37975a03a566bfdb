#pragma once

#include "jet/Version.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace db::access {

using JetVersion = jet::Version;

// What the header page of an Access 97-2003 file says, read and checked before libmdb
// sees the file: libmdb 1.0 trusts whatever it reads.
struct JetHeader {
    JetVersion version;
    std::size_t pageSize;           // 2048 (Jet 3) or 4096 (Jet 4)
    std::uint32_t pageCount;        // whole pages in the file
    std::vector<std::uint8_t> page; // page 0 with its scrambled part unscrambled
};

// Reads and checks the header of the file: it exists and can be read, it is a Jet 3 or
// Jet 4 database and holds whole pages, at least the header, the global usage map and the
// catalog's definition. EDBEngineError naming the file otherwise.
JetHeader readJetHeader(const std::filesystem::path& file);

} // namespace db::access
