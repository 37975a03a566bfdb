#pragma once

#include <cstdint>
#include <span>

namespace db::access {

// RC4 over the bytes in place. Jet scrambles its header page with it (and, in files made
// with "Encrypt database", every other page); the same call scrambles and unscrambles.
void rc4(std::span<const std::uint8_t> key, std::span<std::uint8_t> bytes);

} // namespace db::access
