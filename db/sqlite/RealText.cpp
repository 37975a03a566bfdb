#include "db/sqlite/RealText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace db::sqlite {

std::string realText(double value)
{
    if (value == 0.0)
        return "0"; // also for -0.0, which no user means
    // Fixed notation of a whole double prints every digit: 1e20 is 21 digits, and the
    // largest double has 309; the buffer covers that and the sign.
    std::array<char, 330> buffer{};
    const bool whole = std::isfinite(value) && std::trunc(value) == value;
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    const auto written =
        whole ? std::to_chars(first, last, value, std::chars_format::fixed) : std::to_chars(first, last, value);
    return std::string(first, written.ptr);
}

} // namespace db::sqlite
