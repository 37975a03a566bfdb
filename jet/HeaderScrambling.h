#pragma once

#include "jet/Version.h"

#include <cstdint>
#include <span>

namespace jet {

// Every header page, with a password or without, keeps the bytes from 0x18 on (126 in Jet3,
// 128 in Jet4) under RC4 with the fixed key C7 DA 39 6B; the offsets of the header's fields
// refer to the unscrambled page. The same call scrambles and unscrambles that part, in place.
// std::invalid_argument when the page is too short to hold it.
void toggleHeaderScrambling(std::span<std::uint8_t> headerPage, Version version);

} // namespace jet
