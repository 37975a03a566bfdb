/*
 * Checks the page length, then runs RC4 over one slice of the page and leaves the bytes around it
 * alone.
 */
#include "jet/HeaderScrambling.h"

#include "jet/Rc4.h"

#include <array>
#include <stdexcept>
#include <string>

namespace jet {

namespace {

constexpr std::size_t scrambledOffset = 0x18;
constexpr std::array<std::uint8_t, 4> headerKey{0xC7, 0xDA, 0x39, 0x6B};

} // namespace

void toggleHeaderScrambling(std::span<std::uint8_t> headerPage, Version version)
{
    const std::size_t length = version == Version::Jet3 ? 126 : 128;
    // subspan does not check its range, so this must come first: 24 + 126 = 150 bytes for Jet3,
    // 152 for Jet4.
    if (headerPage.size() < scrambledOffset + length)
        throw std::invalid_argument("A Jet header page holds at least " + std::to_string(scrambledOffset + length) +
                                    " bytes, not " + std::to_string(headerPage.size()));
    rc4(headerKey, headerPage.subspan(scrambledOffset, length));
}

} // namespace jet
