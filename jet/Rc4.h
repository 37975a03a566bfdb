#pragma once

#include <cstdint>
#include <span>

namespace jet {

// XORs the bytes in place with the RC4 keystream of key, so the same call scrambles and
// unscrambles. Jet hides part of its header page this way, and a file made with
// "Encrypt database" every other page.
void rc4(std::span<const std::uint8_t> key, std::span<std::uint8_t> bytes);

} // namespace jet
