#pragma once

#include <optional>
#include <string_view>

namespace import {

// The number written in text such as "22", "10,5", "10.5" or " 4 ": digits with at most one
// decimal separator ("." or ",") followed by more digits, blanks allowed around them.
// Anything else ("22%", "A", "", "-4", "1e3") has no number. Independent of the locale.
std::optional<double> decimalNumber(std::string_view text);

} // namespace import
