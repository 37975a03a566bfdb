/*
 * Pins down which texts import::decimalNumber reads as a number and which give std::nullopt.
 */
#include "import/DecimalNumber.h"

#include <gtest/gtest.h>

#include <utility>

TEST(DecimalNumber, ReadsWholeNumbersAndDecimalsWithPointOrComma)
{
    // Blanks and tabs around the number are ignored, so "\t21,0\t" gives 21.
    const std::pair<const char*, double> cases[] = {
        {"22", 22}, {"0", 0},         {"04", 4},  {"10,5", 10.5}, {"10.5", 10.5},
        {" 4 ", 4}, {"\t21,0\t", 21}, {"  7", 7}, {"0.25", 0.25}, {"123456789012", 123456789012.0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(import::decimalNumber(text), number) << '"' << text << '"';
}

TEST(DecimalNumber, HasNoNumberForAnythingElse)
{
    // A separator needs digits on both sides and may occur once; a trailing newline is not
    // trimmed.
    for (const char* text : {"", " ", "22%", "A", "IVA 22", "2 2", "1,2,5", "1.2,5", "1..2", ",5", "5,", ".", "-4",
                             "+4", "1e3", "0x10", "inf", "nan", "22\n"})
        EXPECT_EQ(import::decimalNumber(text), std::nullopt) << '"' << text << '"';
}
