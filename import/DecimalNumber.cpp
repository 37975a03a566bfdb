/*
 * Trims blanks, turns a decimal comma into a point and checks each character, so that from_chars
 * sees only digits and at most one point.
 */
#include "import/DecimalNumber.h"

#include <charconv>
#include <string>

namespace import {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view withoutBlanksAround(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<double> decimalNumber(std::string_view text)
{
    std::string digits(withoutBlanksAround(text));
    const auto separator = digits.find_first_of(".,");
    if (separator != std::string::npos) {
        // Digits are needed on both sides: ".5" and "5." give no number.
        if (separator == 0 || separator + 1 == digits.size())
            return std::nullopt;
        digits[separator] = '.';
    }
    // from_chars alone would also take a sign, "inf", "nan" and exponents.
    if (digits.empty())
        return std::nullopt;
    // Without a separator, npos equals no index and every character must be a digit. In "1.234,5"
    // the point is the separator, so the comma is refused.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != separator && !isDigit(digits[i]))
            return std::nullopt;
    }

    double number = 0;
    const char* end = digits.data() + digits.size();
    const auto [parsedTo, error] = std::from_chars(digits.data(), end, number, std::chars_format::fixed);
    // Digits that overflow a double end here, without a number.
    if (error != std::errc() || parsedTo != end)
        return std::nullopt;
    return number;
}

} // namespace import
