#pragma once

#include <cstdint>
#include <span>

namespace mdbwriter::detail {

// XORs data with the RC4 keystream of key. Jet hides part of its header page this way, with a fixed key.
void applyRc4(std::span<const std::uint8_t> key, std::span<std::uint8_t> data);

} // namespace mdbwriter::detail
