#pragma once

#include "tools/mdbwriter/Bytes.h"
#include "tools/mdbwriter/JetFormat.h"
#include "tools/mdbwriter/TableLayout.h"

#include <cstdint>
#include <span>

namespace mdbwriter::detail {

// One value as stored. A Yes/No column has no bytes: present is its value.
struct Cell {
    bool present = false; // false: null
    std::span<const std::uint8_t> bytes;
};

// Builds a stored row from one cell per column: column count, fixed area, variable data, the
// offset table (with Jet 3's jump table) and the null bitmap. Throws Error when the row cannot
// be laid out in the format.
void encodeRow(const JetFormat& format, const TableLayout& layout, std::span<const Cell> cells, Bytes& row);

} // namespace mdbwriter::detail
