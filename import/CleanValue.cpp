/*
 * Replaces characters one for one, so the length stays: "l'olio, extra" becomes "l`olio  extra"
 * with two blanks.
 */
#include "import/CleanValue.h"

#include <algorithm>

std::string CleanValue(std::string value)
{
    std::replace(value.begin(), value.end(), ',', ' ');
    std::replace(value.begin(), value.end(), '\'', '`');
    return value;
}
