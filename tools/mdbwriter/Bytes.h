#pragma once

// Little-endian integers and doubles in byte buffers: every number in a Jet file is stored so.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace mdbwriter::detail {

static_assert(std::endian::native == std::endian::little, "the page layout is written for little-endian hosts");

using Bytes = std::vector<std::uint8_t>;

inline void put16(std::uint8_t* at, std::uint16_t value) { std::memcpy(at, &value, 2); }
inline void put32(std::uint8_t* at, std::uint32_t value) { std::memcpy(at, &value, 4); }
inline void putDouble(std::uint8_t* at, double value) { std::memcpy(at, &value, 8); }

inline void append8(Bytes& out, std::uint8_t value) { out.push_back(value); }
inline void append16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void append32(Bytes& out, std::uint32_t value)
{
    append16(out, static_cast<std::uint16_t>(value));
    append16(out, static_cast<std::uint16_t>(value >> 16));
}
inline void appendDouble(Bytes& out, double value)
{
    const auto at = out.size();
    out.resize(at + 8);
    putDouble(out.data() + at, value);
}
inline void appendBytes(Bytes& out, std::span<const std::uint8_t> bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// A row pointer: the page in bits 8-31, the row on that page in bits 0-7.
inline std::uint32_t pageRow(std::uint32_t page, std::uint8_t row) { return page << 8 | row; }

} // namespace mdbwriter::detail
