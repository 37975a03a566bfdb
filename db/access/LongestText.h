#pragma once

#include <cstddef>

namespace db::access {

// The longest text value the driver reads: more than any Access text or memo column holds
// in practice. A longer value is an error, never cut.
constexpr std::size_t longestTextCharacters = 64 * 1024;
// The most UTF-8 bytes that many characters take: Jet 4 text is UCS-2 and Jet 3 text a
// single-byte code page, so no character takes more than three.
constexpr std::size_t longestTextBytes = 3 * longestTextCharacters;
// libmdb's bind size, and the size of every buffer given to it: the longest text, room for
// one more character so that a value libmdb had to cut is longer than the longest text,
// and the terminator.
constexpr std::size_t bindSize = longestTextBytes + 4 + 1;

} // namespace db::access
