/*
 * Shuffles a 256-byte table by the key, then draws one keystream byte from it per data byte; each
 * call starts the keystream afresh.
 */
#include "jet/Rc4.h"

#include <array>
#include <numeric>
#include <utility>

namespace jet {

void rc4(std::span<const std::uint8_t> key, std::span<std::uint8_t> bytes)
{
    std::array<std::uint8_t, 256> state{};
    std::iota(state.begin(), state.end(), 0);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        // The key repeats over the 256 steps and must not be empty. The cast wraps the sum at 256,
        // keeping j a valid index.
        j = static_cast<std::uint8_t>(j + state[i] + key[i % key.size()]);
        std::swap(state[i], state[j]);
    }
    std::uint8_t i = 0;
    j = 0;
    for (std::uint8_t& byte : bytes) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + state[i]);
        std::swap(state[i], state[j]);
        byte ^= state[static_cast<std::uint8_t>(state[i] + state[j])];
    }
}

} // namespace jet
